#pragma once

#include "printing/PrintCheck.h"

#include <QDialog>

#include <functional>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// "Check page": what a print would make of the page's barcodes at the printer's resolution. A
// summary line, then each outcome that would not scan, with its record, its reasons below it.
// Choosing a row hands its outcome to OnChoose, which shows the item it came from. Not modal:
// the page can be mended while it stays open.
class TFormCheckReport : public QDialog {
    Q_OBJECT
public:
    explicit TFormCheckReport(QWidget* Parent = nullptr);

    // Shows Checks made at Dpi in place of what was shown.
    void ShowChecks(std::vector<TItemCheck> Checks, int Dpi);
    const std::vector<TItemCheck>& Checks() const { return FChecks; }

    std::function<void(const TItemCheck& Check)> OnChoose;

    QLabel* L_Summary = nullptr;
    QTreeWidget* TV_Failures = nullptr;
    QDialogButtonBox* Buttons = nullptr;

private:
    void RowChosen(QTreeWidgetItem* Row);

    std::vector<TItemCheck> FChecks;
};

// The report's first line: how many of Checks would not scan at Dpi, or that every one would.
QString CheckSummary(const std::vector<TItemCheck>& Checks, int Dpi);
