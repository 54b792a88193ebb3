/*
 * Builds a hidden-by-default toolbar of first, previous, next and last buttons around a position
 * label. Each click works out a target record from the position that the last ShowPlace stored,
 * and hands it to OnGo when OnGo is set. ShowPlace shows or hides the bar, writes the label and
 * enables only the buttons that lead somewhere.
 */
#include "app/RecordNavigator.h"

#include "common/Messages.h"
#include "common/TException.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include <string>

TRecordNavigator::TRecordNavigator(QWidget* Parent) : QToolBar(Parent) {
    setObjectName(QStringLiteral("RecordNavigator"));
    setWindowTitle(QStringLiteral("Records"));
    setMovable(false);
    const auto Button = [this](const char* Name, const QString& Tip, QStyle::StandardPixmap Icon,
                               const std::function<std::int64_t()>& Target) {
        auto* B = new QToolButton(this);
        B->setObjectName(QString::fromLatin1(Name));
        B->setToolTip(Tip);
        B->setIcon(style()->standardIcon(Icon));
        B->setAutoRaise(true);
        // Target runs at click time, so the buttons follow the latest FRecord and FCount rather
        // than the values at construction.
        connect(B, &QToolButton::clicked, this, [this, Target] {
            if (OnGo)
                OnGo(Target());
        });
        addWidget(B);
        return B;
    };
    B_First = Button("B_First", QStringLiteral("First record"), QStyle::SP_MediaSkipBackward,
                     [] { return std::int64_t{1}; });
    B_Prior = Button("B_Prior", QStringLiteral("Previous record"), QStyle::SP_MediaSeekBackward,
                     [this] { return FRecord - 1; });
    L_Record = new QLabel(this);
    L_Record->setObjectName(QStringLiteral("L_Record"));
    L_Record->setContentsMargins(6, 0, 6, 0);
    addWidget(L_Record);
    B_Next = Button("B_Next", QStringLiteral("Next record"), QStyle::SP_MediaSeekForward,
                    [this] { return FRecord + 1; });
    B_Last = Button("B_Last", QStringLiteral("Last record"), QStyle::SP_MediaSkipForward,
                    [this] { return FCount; });
    // Starts hidden with every button disabled: record 0 and count 0 fail each enabling test
    // below.
    ShowPlace(false, 0, 0, false);
}

void TRecordNavigator::ShowPlace(bool Source, std::int64_t Record, std::int64_t Count,
                                 bool Capped) {
    FRecord = Record;
    FCount = Count;
    setVisible(Source);
    const std::string N = std::to_string(Record);
    const std::string M = std::to_string(Count);
    L_Record->setText(QString::fromStdString(
        Count == 0 ? std::string(Msg::NoRecordsShown)
                   : Format(Capped ? Msg::RecordOfMore : Msg::RecordOf, {N, M})));
    // At record 1, First and Prior are disabled, so Prior never asks for record 0.
    B_First->setEnabled(Record > 1);
    B_Prior->setEnabled(Record > 1);
    // When Capped, Next stays on past Count: at record 50 of 50, Next asks for 51.
    B_Next->setEnabled(Count > 0 && (Capped || Record < Count));
    // The last record of a source counted only in part is not known.
    B_Last->setEnabled(!Capped && Record < Count);
}
