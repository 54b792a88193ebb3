/*
 * Drives File > Label layout as a user would, once for each row of a table. One row picks Avery
 * stock through the dialog's filter and the other types the columns, rows and spacing. After OK,
 * each row checks the page's columns, rows and label size, that exactly one undo step was added
 * and that the document is modified. Undo must restore the written page stream byte for byte, and
 * Redo must restore the applied one. All rows share one window, and each ends undone so the next
 * starts from the same one-label page.
 */
#include "AppTestSupport.h"

#include "app/TFormMain.h"
#include "document/DocumentStream.h"
#include "document/LabelLayout.h"
#include "document/TReportPage.h"
#include "panels/TFormLabelLayout.h"
#include "tests/panels/PanelTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QUndoStack>
#include <QtTest>

#include <functional>

namespace {

using TWindow = TMetricWindow;

// The command as the File menu offers it; nullptr when the menu lacks it.
QAction* MenuCommand(const TFormMain& F, const QString& Menu, const QString& Caption) {
    // Only top-level menus are searched, and both texts must match exactly, ampersand and ellipsis
    // included.
    for (QAction* Top : F.menuBar()->actions())
        if (Top->menu() != nullptr && Top->text() == Menu)
            for (QAction* Item : Top->menu()->actions())
                if (Item->text() == Caption)
                    return Item;
    return nullptr;
}

void TypeInto(QWidget& Field, const char* Text) {
    // Clearing focus and then focusing with a tab reason makes a Qt spin box select its whole
    // text, so the typed keys replace the old value instead of adding to it.
    Field.clearFocus();
    Field.setFocus(Qt::TabFocusReason);
    // Lets the focus-in handling finish before the keys arrive.
    QCoreApplication::processEvents();
    QTest::keyClicks(&Field, QString::fromLatin1(Text));
}

} // namespace

class TestLabelLayoutCommand : public QObject {
    Q_OBJECT
private slots:
    void LayoutIsOneStepOfTheDocument();
};

// A new metric page is A4 with 10 mm margins and one label. Each layout is applied with OK, put
// back with Undo and done again with Redo.
void TestLabelLayoutCommand::LayoutIsOneStepOfTheDocument() {
    TWindow W;
    TFormMain& F = W.Form;
    QAction* Command = MenuCommand(F, QStringLiteral("&File"), QStringLiteral("Label layout..."));
    QVERIFY(Command != nullptr);
    struct TRow {
        std::function<void(TFormLabelLayout&)> Choose;
        std::int32_t Columns, Rows;
        long double Width, Height; // mm
    };
    const TRow Rows[] = {
        // Avery L7160: 3 x 7 labels of 63.5 x 38.1 mm (Avery's template).
        {[](TFormLabelLayout& D) {
             QTest::keyClicks(&Field<QLineEdit>(D, "E_Filter"), "L7160");
             QTableWidget& List = Field<QTableWidget>(D, "G_Stock");
             // The filter hides rows that don't match, and every visible row is clicked, so with
             // one match that row ends up selected.
             for (int R = 0; R < List.rowCount(); ++R)
                 if (!List.isRowHidden(R))
                     QTest::mouseClick(List.viewport(), Qt::LeftButton, {},
                                       List.visualItemRect(List.item(R, 0)).center());
         },
         3, 7, 63.5L, 38.1L},
        // (210 - 2 x 10 - 5) / 2 = 92.5 by (297 - 2 x 10 - 4 x 4) / 5 = 52.2 mm.
        {[](TFormLabelLayout& D) {
             TypeInto(Field<QSpinBox>(D, "E_Columns"), "2");
             TypeInto(Field<QSpinBox>(D, "E_Rows"), "5");
             TypeInto(Field<QDoubleSpinBox>(D, "E_ColumnSpace"), "5");
             TypeInto(Field<QDoubleSpinBox>(D, "E_RowSpace"), "4");
         },
         2, 5, 92.5L, 52.2L},
    };
    for (const TRow& Row : Rows) {
        // Taken before the dialog opens, so the Undo check compares against the page as it was.
        const std::string Before = WritePageStream(*F.Page());
        const int Steps = F.UndoStack()->index();
        Command->trigger();
        TFormLabelLayout* D = F.FormLabelLayout;
        QVERIFY(D != nullptr && D->isVisible());
        // As the window manager gives a dialog that opens the keyboard.
        D->activateWindow();
        QApplication::setActiveWindow(D);
        QVERIFY(QTest::qWaitForWindowActive(D));
        Row.Choose(*D);
        QTest::mouseClick(Field<QDialogButtonBox>(*D, "Buttons").button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        QVERIFY(!D->isVisible());
        QCOMPARE(W.Prompts->Errors, QStringList());
        const TLabelLayout L = TLabelLayout::Of(*F.Page());
        QCOMPARE(F.Page()->Page().PaperSize(), TPaperSize::A4);
        QCOMPARE(L.Columns, Row.Columns);
        QCOMPARE(L.Rows, Row.Rows);
        // Layout sizes are in native tenths of a millimetre, so 63.5 mm is expected as 635.
        QVERIFY(qAbs(double(L.Width - Row.Width * 10)) < 1e-9);
        QVERIFY(qAbs(double(L.Height - Row.Height * 10)) < 1e-9);
        QCOMPARE(F.UndoStack()->index(), Steps + 1);
        QCOMPARE(F.A_Undo->text(), QStringLiteral("Undo Label layout"));
        QVERIFY(F.Modified());
        const std::string After = WritePageStream(*F.Page());
        F.A_Undo->trigger();
        QVERIFY(WritePageStream(*F.Page()) == Before);
        // After Undo the page is back to its single label.
        QCOMPARE(TLabelLayout::Of(*F.Page()).Count(), 1);
        F.A_Redo->trigger();
        QVERIFY(WritePageStream(*F.Page()) == After);
        // Undoing again leaves the fresh page, whose 10 mm margins the next row's expected sizes
        // assume.
        F.A_Undo->trigger();
    }
}

QTEST_MAIN(TestLabelLayoutCommand)
#include "TestLabelLayoutCommand.moc"
