#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class TReportPage;

// "Label layout": how the page is cut into labels, taken from a label product of the stock list or
// from figures of the user's own: columns and rows, the gaps between them, the four margins and
// the order the labels fill in. A picture of the sheet and the label size follow every change; OK
// stays disabled while the labels have no room. It changes nothing: the main window applies it on
// OK.
class TFormLabelLayout : public QDialog {
    Q_OBJECT
public:
    explicit TFormLabelLayout(const TReportPage& Page, QWidget* Parent = nullptr);
    ~TFormLabelLayout() override;

    // The paper, margins, columns, rows, gaps and order onto Page.
    void ApplyTo(TReportPage& Page) const;

private:
    // Each named as its member, which is how tests find it in the dialog.
    QLineEdit* E_Filter = nullptr;
    QTableWidget* G_Stock = nullptr;
    QLabel* L_Paper = nullptr;
    QSpinBox* E_Columns = nullptr;
    QSpinBox* E_Rows = nullptr;
    QDoubleSpinBox* E_ColumnSpace = nullptr;
    QDoubleSpinBox* E_RowSpace = nullptr;
    QDoubleSpinBox* E_MTop = nullptr;
    QDoubleSpinBox* E_MLeft = nullptr;
    QDoubleSpinBox* E_MBottom = nullptr;
    QDoubleSpinBox* E_MRight = nullptr;
    QComboBox* CB_Order = nullptr;
    QWidget* W_Sheet = nullptr;
    QLabel* L_LabelSize = nullptr;
    QDialogButtonBox* Buttons = nullptr;

    void E_FilterChange();
    void G_StockSelect();
    // A field the user changed goes onto the sheet; the stock row no longer describes it.
    void FieldChange(const std::function<void()>& Store);
    void LoadFields();
    void ShowLayout();

    // The page's own values as the dialog has made them so far.
    std::unique_ptr<TReportPage> FSheet;
    bool FLoading = false;
};
