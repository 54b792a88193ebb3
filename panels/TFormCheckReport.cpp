/*
 * Builds the report of a print check. CheckSummary turns the outcomes into the bold first line.
 * ShowChecks stores the outcomes in FChecks and lists each failing one as a warning row, with its
 * reasons as child lines. Every row and reason line carries its outcome's index in FChecks under
 * CheckRole. A click or activation therefore goes through RowChosen back to the stored outcome and
 * on to OnChoose. The indices point into FChecks, so ShowChecks replaces the outcomes and the rows
 * together.
 */
#include "panels/TFormCheckReport.h"

#include "common/Messages.h"
#include "common/TException.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The outcome a row stands for, as an index into the shown checks.
constexpr int CheckRole = Qt::UserRole + 1;

} // namespace

// An empty list gives the "none" message rather than a pass. For example, 5 checks of which 2 fail
// at 300 dpi give CheckSummaryFails with "2", "5" and "300".
QString CheckSummary(const std::vector<TItemCheck>& Checks, int Dpi) {
    if (Checks.empty())
        return QString::fromUtf8(Msg::CheckSummaryNone);
    const auto Failures = std::count_if(Checks.begin(), Checks.end(),
                                        [](const TItemCheck& C) { return !C.Passes(); });
    const std::string Text =
        Failures == 0
            ? Format(Msg::CheckSummaryPasses, {std::to_string(Dpi)})
            : Format(Msg::CheckSummaryFails, {std::to_string(Failures),
                                              std::to_string(Checks.size()), std::to_string(Dpi)});
    return QString::fromStdString(Text);
}

TFormCheckReport::TFormCheckReport(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("FormCheckReport"));
    setWindowTitle(QString::fromUtf8(Msg::CheckReportCaption));
    setModal(false);
    resize(760, 320);
    auto* Layout = new QVBoxLayout(this);
    L_Summary = new QLabel(this);
    L_Summary->setObjectName(QStringLiteral("L_Summary"));
    QFont Bold = L_Summary->font();
    Bold.setBold(true);
    L_Summary->setFont(Bold);
    L_Summary->setWordWrap(true);
    Layout->addWidget(L_Summary);
    TV_Failures = new QTreeWidget(this);
    TV_Failures->setObjectName(QStringLiteral("TV_Failures"));
    TV_Failures->setHeaderHidden(true);
    TV_Failures->setColumnCount(1);
    // A reason is read whole: never cut short, the list scrolls sideways where one is longer.
    TV_Failures->setTextElideMode(Qt::ElideNone);
    TV_Failures->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TV_Failures->header()->setStretchLastSection(false);
    Layout->addWidget(TV_Failures, 1);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    Layout->addWidget(Buttons);
    // Close only hides the dialog, so its object, stored outcomes and rows stay for the next
    // ShowChecks.
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    connect(TV_Failures, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* Row) { RowChosen(Row); });
    // Activation also covers the keyboard, so a row can be chosen without the mouse.
    connect(TV_Failures, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* Row) { RowChosen(Row); });
}

void TFormCheckReport::ShowChecks(std::vector<TItemCheck> Checks, int Dpi) {
    FChecks = std::move(Checks);
    L_Summary->setText(CheckSummary(FChecks, Dpi));
    // The old rows go before the new ones are added, because their stored indices referred to the
    // outcomes just replaced.
    TV_Failures->clear();
    for (std::size_t I = 0; I < FChecks.size(); ++I) {
        const TItemCheck& Check = FChecks[I];
        if (Check.Passes())
            continue;
        std::string Title = Check.ItemName;
        // Only a Record above zero adds the record number to the title; zero or less leaves just
        // the item name.
        if (Check.Record > 0)
            Title += Format(Msg::CheckRecord, {std::to_string(Check.Record)});
        auto* Row = new QTreeWidgetItem(TV_Failures, {QString::fromStdString(Title)});
        Row->setData(0, CheckRole, static_cast<qulonglong>(I));
        Row->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
        // A copy, so the extra line for an unread outcome never changes the stored outcome.
        std::vector<std::string> Reasons = Check.Reasons;
        if (Check.Unread)
            Reasons.emplace_back(Msg::CheckNotDecodable);
        for (const std::string& Reason : Reasons) {
            auto* Line = new QTreeWidgetItem(Row, {QString::fromStdString(Reason)});
            Line->setData(0, CheckRole, static_cast<qulonglong>(I));
            // Reasons are not elided, so the tooltip repeats a line that may run past the visible
            // width.
            Line->setToolTip(0, Line->text(0));
        }
        Row->setExpanded(true);
    }
}

void TFormCheckReport::RowChosen(QTreeWidgetItem* Row) {
    if (Row == nullptr || !OnChoose)
        return;
    const auto I = static_cast<std::size_t>(Row->data(0, CheckRole).toULongLong());
    // The bounds check keeps an index that does not fit FChecks from being used.
    if (I < FChecks.size())
        OnChoose(FChecks[I]);
}
