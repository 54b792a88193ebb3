#include "PanelTestSupport.h"

#include "common/Messages.h"
#include "common/TException.h"
#include "document/LabelLayout.h"
#include "document/LabelStock.h"
#include "document/TReportPage.h"
#include "panels/TFormLabelLayout.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <functional>

namespace {

// Tabs into a field, which selects what it holds, and types over it.
void TypeInto(QWidget& Field, const char* Text) {
    Field.clearFocus();
    Field.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(&Field, QString::fromLatin1(Text));
}

// Clicks the first row of the stock list that the filter leaves shown.
void PickFirstShown(QTableWidget& List) {
    for (int R = 0; R < List.rowCount(); ++R)
        if (!List.isRowHidden(R)) {
            QTest::mouseClick(List.viewport(), Qt::LeftButton, {},
                              List.visualItemRect(List.item(R, 1)).center());
            return;
        }
}

int ShownRows(const QTableWidget& List) {
    int Shown = 0;
    for (int R = 0; R < List.rowCount(); ++R)
        Shown += List.isRowHidden(R) ? 0 : 1;
    return Shown;
}

} // namespace

class TestLabelLayout : public QObject {
    Q_OBJECT
private slots:
    void FiguresFollowEveryChange();
};

// One person's way through the dialog on a new metric page (A4, 10 mm margins, one label).
void TestLabelLayout::FiguresFollowEveryChange() {
    const TMetricSystem Metric;
    TReportPage Page;
    TFormLabelLayout Dialog(Page);
    Dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Dialog));
    auto& Filter = Field<QLineEdit>(Dialog, "E_Filter");
    auto& Stock = Field<QTableWidget>(Dialog, "G_Stock");
    auto& Columns = Field<QSpinBox>(Dialog, "E_Columns");
    auto& RowGap = Field<QDoubleSpinBox>(Dialog, "E_RowSpace");
    auto& Left = Field<QDoubleSpinBox>(Dialog, "E_MLeft");
    auto& Order = Field<QComboBox>(Dialog, "CB_Order");
    const QLabel& Size = Field<QLabel>(Dialog, "L_LabelSize");
    const QPushButton& Ok =
        *Field<QDialogButtonBox>(Dialog, "Buttons").button(QDialogButtonBox::Ok);
    const QString NoRoom = QString::fromStdString(Format(Msg::LabelsNoRoom, {"4", "7"}));
    const int AllRows = static_cast<int>(LabelStock.size());

    struct TStep {
        std::function<void()> Do;
        QString Shown; // the label size, or why there is none
        int Listed;    // stock rows the filter leaves
        int Picked;    // stock rows chosen
        int Across;    // columns the field shows
    };
    const TStep Steps[] = {
        // 210 - 2 x 10 by 297 - 2 x 10 mm.
        {[] {}, "190 x 277 mm", AllRows, 0, 1},
        // Typed in small letters; L7160 is 63.5 x 38.1 mm, 3 x 7 (Avery's template).
        {[&] { QTest::keyClicks(&Filter, "l7160"); }, "190 x 277 mm", 1, 0, 1},
        {[&] { PickFirstShown(Stock); }, "63.5 x 38.1 mm", 1, 1, 3},
        // (210 - 2 x 7.25 - 3 x 2.5) / 4 = 47: the figures are no longer the product's.
        {[&] { TypeInto(Columns, "4"); }, "47 x 38.1 mm", 1, 0, 4},
        // (297 - 2 x 15.15 - 6 x 2) / 7 = 36.3857.
        {[&] { TypeInto(RowGap, "2"); }, "47 x 36.39 mm", 1, 0, 4},
        {[&] { TypeInto(Left, "200"); }, NoRoom, 1, 0, 4},
        {[&] { TypeInto(Left, "7.25"); }, "47 x 36.39 mm", 1, 0, 4},
        {[&] { QTest::keyClick(&Order, Qt::Key_Down); }, "47 x 36.39 mm", 1, 0, 4},
        // Emptied, the filter lists every product again; Zweckform 3422 is 70 x 35 mm, 3 x 8.
        {[&] {
             Filter.clear();
             QTest::keyClicks(&Filter, "zweckform 70 x 35");
         },
         "47 x 36.39 mm", 1, 0, 4},
        {[&] { PickFirstShown(Stock); }, "70 x 35 mm", 1, 1, 3},
    };
    for (const TStep& Step : Steps) {
        Step.Do();
        QCOMPARE(Size.text(), Step.Shown);
        QCOMPARE(Ok.isEnabled(), Step.Shown != NoRoom);
        QCOMPARE(ShownRows(Stock), Step.Listed);
        QCOMPARE(Stock.selectedItems().size() / Stock.columnCount(), Step.Picked);
        QCOMPARE(Columns.value(), Step.Across);
    }

    // The order chosen before the product stays: 3422's labels, filled down the columns.
    Dialog.ApplyTo(Page);
    const TLabelLayout L = TLabelLayout::Of(Page);
    QCOMPARE(Page.Page().PaperSize(), TPaperSize::A4);
    QCOMPARE(L.Columns, 3);
    QCOMPARE(L.Rows, 8);
    QCOMPARE(L.Order, loColumns);
    QVERIFY(qAbs(double(L.Width) - 700) < 1e-9);
    QVERIFY(qAbs(double(L.Height) - 350) < 1e-9);
    QVERIFY(qAbs(double(L.Top) - 85) < 1e-9); // (297 - 8 x 35) / 2 mm
}

QTEST_MAIN(TestLabelLayout)
#include "TestLabelLayout.moc"
