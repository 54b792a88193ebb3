/*
 * Dialog for a label run: the label to start at, copies of each label as a fixed count or from a
 * record column, and serial numbers. It starts from a TLabelRunChoice, and ChoiceValue returns a
 * copy of it with the dialog's values written in; members the dialog does not show pass through
 * unchanged from FChoice. Each stored value is clamped into its field's range when the dialog is
 * built. The serial group is visible only when the choice uses serials, and its sample line
 * follows every serial field change.
 */
#include "panels/TFormPrintLabels.h"

#include "document/TPagePrinterSettings.h"
#include "document/TReportPage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace {

// Value is clamped before the casts to int; for example, a stored value of 500 with Max 99 shows
// as 99. Min and Max must fit in int.
QSpinBox* NumberField(const char* Name, std::int64_t Min, std::int64_t Max, std::int64_t Value,
                      QWidget* Parent) {
    auto* Field = new QSpinBox(Parent);
    Field->setObjectName(QString::fromLatin1(Name));
    Field->setRange(static_cast<int>(Min), static_cast<int>(Max));
    Field->setValue(static_cast<int>(std::clamp(Value, Min, Max)));
    return Field;
}

} // namespace

TFormPrintLabels::TFormPrintLabels(const TLabelRunChoice& Choice, QWidget* Parent)
    : QDialog(Parent), FChoice(Choice) {
    setObjectName(QStringLiteral("FormPrintLabels"));
    setWindowTitle(QStringLiteral("Print labels"));
    // At least 1, so the start range 1 to Slots stays valid when Choice.Slots is 0; the suffix
    // then reads " of 1".
    const std::int64_t Slots = std::max<std::int64_t>(1, Choice.Slots);
    E_Start =
        NumberField("E_Start", 1, std::min<std::int64_t>(Slots, std::numeric_limits<int>::max()),
                    Choice.Options.Start, this);
    E_Start->setSuffix(QStringLiteral(" of %1").arg(Slots));
    RB_Copies = new QRadioButton(QStringLiteral("C&opies of each label:"), this);
    RB_Copies->setObjectName(QStringLiteral("RB_Copies"));
    E_Copies = NumberField("E_Copies", 1, MaxCopies, Choice.Options.Copies, this);
    RB_CopiesFrom = new QRadioButton(QStringLiteral("Copies from the co&lumn:"), this);
    RB_CopiesFrom->setObjectName(QStringLiteral("RB_CopiesFrom"));
    CB_CopiesFrom = new QComboBox(this);
    CB_CopiesFrom->setObjectName(QStringLiteral("CB_CopiesFrom"));
    CB_CopiesFrom->addItems(Choice.Columns);
    // indexOf gives -1 for a column that is not in the list; the list then shows its first entry.
    const int Column = static_cast<int>(Choice.Columns.indexOf(Choice.Options.CopiesFrom));
    CB_CopiesFrom->setCurrentIndex(std::max(0, Column));
    (Column >= 0 && !Choice.Options.CopiesFrom.isEmpty() ? RB_CopiesFrom : RB_Copies)
        ->setChecked(true);

    GB_Serial = new QGroupBox(QStringLiteral("Serial numbers"), this);
    GB_Serial->setObjectName(QStringLiteral("GB_Serial"));
    // A stored number below 0 is shown as it is, not raised behind the user's back.
    E_SerialNumber =
        NumberField("E_SerialNumber", std::min(0, Choice.SerialNumber),
                    std::numeric_limits<std::int32_t>::max(), Choice.SerialNumber, GB_Serial);
    E_SerialStep = NumberField("E_SerialStep", 1, MaxSerialStep, Choice.SerialStep, GB_Serial);
    E_SerialDigits =
        NumberField("E_SerialDigits", 0, MaxSerialDigits, Choice.SerialDigits, GB_Serial);
    L_SerialSample = new QLabel(GB_Serial);
    L_SerialSample->setObjectName(QStringLiteral("L_SerialSample"));
    auto* Serial = new QFormLayout(GB_Serial);
    Serial->addRow(QStringLiteral("&Next number:"), E_SerialNumber);
    Serial->addRow(QStringLiteral("&Step:"), E_SerialStep);
    Serial->addRow(QStringLiteral("Zero-padded to &digits:"), E_SerialDigits);
    Serial->addRow(QStringLiteral("Prints:"), L_SerialSample);
    GB_Serial->setVisible(Choice.UsesSerial);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));

    auto* Fields = new QFormLayout;
    Fields->addRow(QStringLiteral("S&tart at label:"), E_Start);
    // Copies from a column need records to read them from; without, there is nothing to choose.
    if (Choice.Columns.isEmpty()) {
        Fields->addRow(QStringLiteral("C&opies of each label:"), E_Copies);
        for (QWidget* Unused :
             std::initializer_list<QWidget*>{RB_Copies, RB_CopiesFrom, CB_CopiesFrom})
            Unused->hide();
    } else {
        Fields->addRow(RB_Copies, E_Copies);
        Fields->addRow(RB_CopiesFrom, CB_CopiesFrom);
    }
    auto* Hint = new QLabel(QStringLiteral("Start further on to use the rest of a sheet that is "
                                           "partly used. Each copy takes the next label."),
                            this);
    Hint->setWordWrap(true);
    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Fields);
    Layout->addWidget(Hint);
    Layout->addWidget(GB_Serial);
    Layout->addWidget(Buttons);

    // Connected to RB_Copies only: the two radio buttons share a parent and are auto-exclusive, so
    // one toggles whenever the other does.
    const auto ShowCopies = [this] {
        E_Copies->setEnabled(RB_Copies->isChecked());
        CB_CopiesFrom->setEnabled(RB_CopiesFrom->isChecked());
    };
    connect(RB_Copies, &QRadioButton::toggled, this, ShowCopies);
    // Picking a column means copies from it.
    connect(CB_CopiesFrom, &QComboBox::activated, this,
            [this] { RB_CopiesFrom->setChecked(true); });
    for (QSpinBox* Field : {E_SerialNumber, E_SerialStep, E_SerialDigits})
        connect(Field, &QSpinBox::valueChanged, this, [this] { ShowSerialSample(); });
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Applies the enabled state once for the initial check, which was set before the connection
    // was made.
    ShowCopies();
    ShowSerialSample();
    // The whole start value is selected, so typing replaces it.
    E_Start->setFocus();
    E_Start->selectAll();
}

TLabelRunChoice TFormPrintLabels::ChoiceValue() const {
    // Starts from the stored choice, so members such as Slots, Columns and UsesSerial are returned
    // as given.
    TLabelRunChoice Chosen = FChoice;
    Chosen.Options.Start = E_Start->value();
    Chosen.Options.Copies = E_Copies->value();
    Chosen.Options.CopiesFrom =
        RB_CopiesFrom->isChecked() ? CB_CopiesFrom->currentText() : QString();
    Chosen.SerialNumber = E_SerialNumber->value();
    Chosen.SerialStep = E_SerialStep->value();
    Chosen.SerialDigits = E_SerialDigits->value();
    return Chosen;
}

void TFormPrintLabels::ShowSerialSample() {
    QStringList Numbers;
    // The first three numbers printed; for example, number 7, step 5 and 3 digits give "007, 012,
    // 017, ...". The step is multiplied as std::int64_t, so the sum does not overflow int near the
    // top of the range.
    for (std::int64_t I = 0; I < 3; ++I)
        Numbers << QString::number(E_SerialNumber->value() + I * E_SerialStep->value())
                       .rightJustified(E_SerialDigits->value(), QLatin1Char('0'));
    L_SerialSample->setText(Numbers.join(QStringLiteral(", ")) + QStringLiteral(", ..."));
}
