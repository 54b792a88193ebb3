/*
 * Stores each printer's two print offsets in the user's QSettings, under a group named after the
 * queue. CalibrationOf reads both offsets and turns any missing, unreadable, non-finite or
 * over-limit value into 0. SetCalibration checks both offsets against CalibrationLimit before it
 * touches the settings. It then removes the keys for an all-zero calibration, or writes and syncs
 * them, raising when the settings report an error.
 */
#include "printing/Calibration.h"

#include "common/Messages.h"
#include "common/TException.h"

#include <QSettings>

#include <cmath>
#include <string>

namespace {

// The window's settings file, also for tessmira-cli, which prints on the same printers.
constexpr const char* Organization = "Tessmira";
constexpr const char* Application = "Tessmira";

QString Key(const QString& Printer, const char* Name) {
    // A queue's name holds no slash, which would open a group.
    return QStringLiteral("Calibration/%1/%2")
        .arg(QString(Printer).replace(QLatin1Char('/'), QLatin1Char('_')), QLatin1String(Name));
}

// Ok stays false when the key is absent, so a printer never calibrated reads as 0. A stored 60 is
// over the limit of 50 and also reads as 0.
long double Offset(const QSettings& Settings, const QString& Printer, const char* Name) {
    bool Ok = false;
    const double Value = Settings.value(Key(Printer, Name)).toDouble(&Ok);
    // A damaged setting moves nothing.
    return Ok && std::isfinite(Value) && std::abs(Value) <= CalibrationLimit ? Value : 0;
}

} // namespace

TCalibration CalibrationOf(const QString& Printer) {
    const QSettings Settings{QString::fromLatin1(Organization), QString::fromLatin1(Application)};
    return {Offset(Settings, Printer, "OffsetX"), Offset(Settings, Printer, "OffsetY")};
}

void SetCalibration(const QString& Printer, const TCalibration& Value) {
    // Both offsets are checked before anything is written, so one bad value leaves the stored pair
    // as it was.
    for (const long double Offset : {Value.OffsetX, Value.OffsetY})
        if (!std::isfinite(Offset) || std::abs(Offset) > CalibrationLimit)
            Raise(Msg::CalibrationOutOfRange, {std::to_string(static_cast<int>(CalibrationLimit)),
                                               std::to_string(static_cast<int>(CalibrationLimit))});
    QSettings Settings{QString::fromLatin1(Organization), QString::fromLatin1(Application)};
    // Zero offsets are removed rather than stored, since a missing key already reads back as 0.
    if (Value == TCalibration{}) {
        Settings.remove(Key(Printer, "OffsetX"));
        Settings.remove(Key(Printer, "OffsetY"));
        return;
    }
    Settings.setValue(Key(Printer, "OffsetX"), static_cast<double>(Value.OffsetX));
    Settings.setValue(Key(Printer, "OffsetY"), static_cast<double>(Value.OffsetY));
    // Writing is flushed here, so status() reports a file that cannot be written instead of that
    // failure going unseen.
    Settings.sync();
    if (Settings.status() != QSettings::NoError)
        Raise(Msg::CannotCreateFile,
              {Settings.fileName().toStdString(), "The settings cannot be written"});
}
