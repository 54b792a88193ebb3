#include "AppTestSupport.h"

#include "app/TFormMain.h"
#include "common/Rounding.h"
#include "designer/TDesignPanel.h"
#include "designer/TDesigner.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "docops/DocumentFile.h"
#include "document/DocumentStream.h"
#include "document/StreamClasses.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "panels/TFormBarcodeProps.h"
#include "panels/TPanelFields.h"
#include "tests/panels/PanelTestSupport.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLabel>
#include <QUndoStack>
#include <QtTest>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using TWindow = TMetricWindow;

void Click(QWidget* Target, Qt::KeyboardModifiers Modifiers = {}) {
    QTest::mouseClick(Target, Qt::LeftButton, Modifiers, QPoint(5, 5));
}

// Inserts an item with the Insert barcode command and places it at Left, Top, Width x Height
// native units.
TBarcodeItem* AddItem(TFormMain& F, std::array<long double, 4> Native) {
    F.A_BarcodeItem->trigger();
    TBarcodeItem* Item = ItemsOf<TBarcodeItem>(*F.Page()).back();
    TPrintableSize& Size = Item->Size();
    std::vector<long double> Values = Size.WriteValues();
    Values[TPrintableSize::svLeft] = Native[0];
    Values[TPrintableSize::svTop] = Native[1];
    Values[TPrintableSize::svWidth] = Native[2];
    Values[TPrintableSize::svHeight] = Native[3];
    Size.ReadValues(Values);
    Size.ApplyToControl();
    F.RecordStep(QStringLiteral("Move"));
    return Item;
}

// The page as the document file stores it, read back into a page of its own.
std::unique_ptr<TReportPage> Stored(const TFormMain& F) {
    std::unique_ptr<TReportPage> Page = NewDocumentPage();
    ReadPageStream(WritePageStream(*F.Page()), *Page);
    return Page;
}

// "left,top" of every stored item, in native units.
QString StoredCorners(const TFormMain& F) {
    const std::unique_ptr<TReportPage> Page = Stored(F);
    QStringList Corners;
    for (const TBarcodeItem* Item : ItemsOf<TBarcodeItem>(*Page))
        Corners << QStringLiteral("%1,%2")
                       .arg(double(Item->Size().NativeValue(TPrintableSize::svLeft)))
                       .arg(double(Item->Size().NativeValue(TPrintableSize::svTop)));
    return Corners.join(' ');
}

// View > Grid step, as a person answers it: Typed in its field and Enter. The dialog's label, or
// an empty text when no dialog opened.
QString TypeGridStep(TFormMain& F, const char* Typed) {
    F.A_GridStep->trigger();
    auto* Dialog = F.findChild<QInputDialog*>(QStringLiteral("D_GridStep"));
    if (Dialog == nullptr || !Dialog->isVisible())
        return {};
    auto* Spin = Dialog->findChild<QDoubleSpinBox*>();
    if (Spin == nullptr)
        return {};
    const QString Label = Dialog->labelText();
    QTest::keyClick(Spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Spin, QString::fromLatin1(Typed));
    QTest::keyClick(Spin, Qt::Key_Return);
    return Label;
}

} // namespace

class TestArrangeCommands : public QObject {
    Q_OBJECT
private slots:
    void TypedLengthsPlaceTheItemExactly();
    void AlignAndDistributeThreeItems();
    void GridCommandsAreStepsOfTheDocument();
    void DragsKeepToTheGridExactly();

private:
    // Reading back the stored page and undoing read items of this class.
    TStreamClassRegistration FBarcodeItems{BarcodeItemClass()};
};

// A value typed into X, Y, Width or Height and Enter: the stored item holds exactly that length
// in native units (a tenth of a millimetre; an inch is 254), as one undo step.
void TestArrangeCommands::TypedLengthsPlaceTheItemExactly() {
    TWindow W;
    TFormMain& F = W.Form;
    struct TRow {
        TPageUnit Unit;
        const char* Field;
        const char* Typed;
        TPrintableSize::TSizeValue Index;
        long double Native;
        const char* Caption; // the field's label
    };
    // Native: the typed value times 10 for mm, times 254 for inches.
    const TRow Rows[] = {
        {TPageUnit::MM, "E_Left", "12.34", TPrintableSize::svLeft, 123.4L, "X (mm)"},
        {TPageUnit::MM, "E_Top", "7.5", TPrintableSize::svTop, 75, "Y (mm)"},
        {TPageUnit::MM, "E_Width", "40.25", TPrintableSize::svWidth, 402.5L, "Width (mm)"},
        {TPageUnit::MM, "E_Height", "15", TPrintableSize::svHeight, 150, "Height (mm)"},
        {TPageUnit::Inches, "E_Left", "1.125", TPrintableSize::svLeft, 285.75L, "X (in)"},
        {TPageUnit::Inches, "E_Width", "2.001", TPrintableSize::svWidth, 508.254L, "Width (in)"},
        {TPageUnit::Inches, "E_Top", "0.3", TPrintableSize::svTop, 76.2L, "Y (in)"},
    };
    for (const TRow& Row : Rows) {
        F.A_New->trigger();
        F.Page()->SetUnits(Row.Unit);
        TBarcodeItem* Item = AddItem(F, {100, 100, 300, 200});
        Click(F.PageView()->ViewOf(*Item));
        const int Steps = F.UndoStack()->index();
        TLengthField& Length = Field<TLengthField>(*F.FormBarcodeProps, Row.Field);
        bool Captioned = false;
        for (const QLabel* Label : F.FormBarcodeProps->findChildren<QLabel*>())
            Captioned = Captioned || Label->text() == QString::fromLatin1(Row.Caption);
        QVERIFY2(Captioned, Row.Caption);
        QVERIFY2(Enter(&Length), Row.Typed);
        QTest::keyClick(&Length, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&Length, QString::fromLatin1(Row.Typed));
        QTest::keyClick(&Length, Qt::Key_Return);
        const std::unique_ptr<TReportPage> Page = Stored(F);
        const TBarcodeItem* Read = ItemsOf<TBarcodeItem>(*Page).front();
        QVERIFY2(Read->Size().NativeValue(Row.Index) == Row.Native, Row.Typed);
        QCOMPARE(F.UndoStack()->index(), Steps + 1);
        // The panel shows it back as typed, under the unit's name.
        QCOMPARE(Length.value(), QString::fromLatin1(Row.Typed).toDouble());
        // With the typing applied, Ctrl+Z in the field takes the step back (to AddItem's
        // length) and Ctrl+Y in it does it again, as the Edit menu would.
        const auto StoredLength = [&F, &Row] {
            return ItemsOf<TBarcodeItem>(*Stored(F)).front()->Size().NativeValue(Row.Index);
        };
        QTest::keyClick(&Length, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(StoredLength() == (std::array<long double, 4>{200, 100, 100, 300}[Row.Index]),
                 Row.Typed);
        // The undo gives the surface the focus; the user goes back into the field.
        QVERIFY(Enter(&Length));
        QTest::keyClick(&Length, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY2(StoredLength() == Row.Native, Row.Typed);
    }
    QCOMPARE(W.Prompts->Errors, QStringList());
}

// Three items A, B, C selected in that order, at (left, top, width x height) A 100, 100, 400 x
// 200; B 300, 500, 200 x 100; C 800, 900, 300 x 300 native. Align lines B and C up with A;
// Distribute keeps the outermost and gives equal gaps: across 100..1100 holds 900 of widths, gaps
// 50; down 100..1200 holds 600 of heights, gaps 250. Each is one step, and Undo puts them back.
void TestArrangeCommands::AlignAndDistributeThreeItems() {
    TWindow W;
    TFormMain& F = W.Form;
    const QList<TBarcodeItem*> Items = {AddItem(F, {100, 100, 400, 200}),
                                        AddItem(F, {300, 500, 200, 100}),
                                        AddItem(F, {800, 900, 300, 300})};
    Click(F.PageView()->ViewOf(*Items[0]));
    Click(F.PageView()->ViewOf(*Items[1]), Qt::ShiftModifier);
    Idle();
    QVERIFY(F.A_AlignLeft->isEnabled());
    QVERIFY(!F.A_DistributeH->isEnabled());
    Click(F.PageView()->ViewOf(*Items[2]), Qt::ShiftModifier);
    Idle();
    QVERIFY(F.A_DistributeH->isEnabled());
    const QString Before = StoredCorners(F);
    QCOMPARE(Before, QStringLiteral("100,100 300,500 800,900"));
    struct TRow {
        QAction* Action;
        const char* Corners; // left,top of A, B, C
    };
    const TRow Rows[] = {
        {F.A_AlignLeft, "100,100 100,500 100,900"},
        {F.A_AlignRight, "100,100 300,500 200,900"}, // right edge 500
        {F.A_AlignTop, "100,100 300,100 800,100"},
        {F.A_AlignBottom, "100,100 300,200 800,0"},    // bottom edge 300
        {F.A_AlignCentreH, "100,100 200,500 150,900"}, // centre 300 across
        {F.A_AlignCentreV, "100,100 300,150 800,50"},  // centre 200 down
        {F.A_DistributeH, "100,100 550,500 800,900"},  // A ends 500, gap 50
        {F.A_DistributeV, "100,100 300,550 800,900"},  // A ends 300, gap 250
    };
    for (const TRow& Row : Rows) {
        // Undo put copies of the items back: select them anew, in the same order, from the page
        // alone (a click on a selected item keeps the selection).
        const std::vector<TBarcodeItem*> Now = ItemsOf<TBarcodeItem>(*F.Page());
        Click(F.PageView());
        Click(F.PageView()->ViewOf(*Now[0]));
        Click(F.PageView()->ViewOf(*Now[1]), Qt::ShiftModifier);
        Click(F.PageView()->ViewOf(*Now[2]), Qt::ShiftModifier);
        const int Steps = F.UndoStack()->index();
        Row.Action->trigger();
        QCOMPARE(StoredCorners(F), QString::fromLatin1(Row.Corners));
        QCOMPARE(F.UndoStack()->index(), Steps + 1);
        F.A_Undo->trigger();
        QCOMPARE(StoredCorners(F), Before);
    }
    QCOMPARE(W.Prompts->Errors, QStringList());
}

// View > Grid step asks in the page's unit and stores the typed step natively (mm times 10, inches
// times 254) as one step "Grid step"; 0 or less, or more than A4's 210 mm width, is refused with
// the page's message and changes nothing. View > Snap to grid turns the page's snapping off and on
// again, a step "Snap to grid" each, and its check mark follows the page, also through Undo.
void TestArrangeCommands::GridCommandsAreStepsOfTheDocument() {
    TWindow W;
    TFormMain& F = W.Form;
    const QString TooLarge = QStringLiteral(
        "The grid step must be more than 0 and at most 210.00 mm, the page's width or length");
    struct TRow {
        TPageUnit Unit;
        const char* Typed;
        const char* Label;
        long double Native; // the page's GridStep after it: 0, the unit's own, when refused
        bool Refused;
    };
    const TRow Rows[] = {
        {TPageUnit::MM, "0.1", "Grid step (mm)", 1, false},
        {TPageUnit::MM, "2.5", "Grid step (mm)", 25, false},
        {TPageUnit::Inches, "0.125", "Grid step (in)", 31.75L, false},
        {TPageUnit::MM, "0", "Grid step (mm)", 0, true},
        {TPageUnit::MM, "-3", "Grid step (mm)", 0, true},
        {TPageUnit::MM, "250", "Grid step (mm)", 0, true},
    };
    for (const TRow& Row : Rows) {
        F.A_New->trigger();
        F.Page()->SetUnits(Row.Unit);
        W.Prompts->Errors.clear();
        const int Steps = F.UndoStack()->index();
        QCOMPARE(TypeGridStep(F, Row.Typed), QString::fromLatin1(Row.Label));
        QVERIFY2(F.Page()->GridStep() == Row.Native, Row.Typed);
        QCOMPARE(W.Prompts->Errors, Row.Refused ? QStringList{TooLarge} : QStringList());
        QCOMPARE(F.UndoStack()->index(), Steps + (Row.Refused ? 0 : 1));
        if (!Row.Refused)
            QCOMPARE(F.A_Undo->text(), QStringLiteral("Undo Grid step"));
    }
    F.A_New->trigger();
    for (const bool Snaps : {false, true}) {
        Idle();
        QCOMPARE(F.A_SnapToGrid->isChecked(), !Snaps);
        const int Steps = F.UndoStack()->index();
        F.A_SnapToGrid->trigger();
        QCOMPARE(F.Page()->SnapToGrid(), Snaps);
        QCOMPARE(F.UndoStack()->index(), Steps + 1);
        QCOMPARE(F.A_Undo->text(), QStringLiteral("Undo Snap to grid"));
        QVERIFY(F.Modified());
    }
    F.A_Undo->trigger();
    QVERIFY(!F.Page()->SnapToGrid());
    Idle();
    QVERIFY(!F.A_SnapToGrid->isChecked());
}

// A 70 x 29.7 mm label pitch on a 0.1 mm grid set through the window: an item at 60.5, 20.2 mm
// dragged 36 px right and down (36 x 254 / 96 = 95.25 native) lands at 700.25, 297.25 -> 700, 297
// exactly, as the document stores it; on the default 1 mm grid at 700, 300; with snapping off at
// the pixel it reached, 605 / 2.6458 = 228.66 -> 229 + 36 = 265 px across, 202 -> 76 + 36 = 112
// down. Alt+Right then moves it by one step, Ctrl+Right by a pixel. Each is one step "Move".
void TestArrangeCommands::DragsKeepToTheGridExactly() {
    TWindow W;
    TFormMain& F = W.Form;
    const QPoint By(36, 36);
    // Room for 70 mm across at 100 %: the panels go, as View lets a person put them away.
    F.A_ShowBarcodeProps->trigger();
    F.A_ShowPageProps->trigger();
    QTRY_VERIFY(F.DesignPanel1->viewport()->width() > 300);
    struct TRow {
        const char* Step; // typed into Grid step; none for the unit's
        bool Snap;
        std::optional<QPointF> Native; // left, top stored; none for the pixel's own value
        long double AltRight;          // what Alt+Right adds
    };
    const TRow Rows[] = {
        {"0.1", true, QPointF(700, 297), 1},
        {nullptr, true, QPointF(700, 300), 10},
        {nullptr, false, std::nullopt, 10},
    };
    for (const TRow& Row : Rows) {
        F.A_New->trigger();
        if (Row.Step != nullptr)
            QCOMPARE(TypeGridStep(F, Row.Step), QStringLiteral("Grid step (mm)"));
        if (!Row.Snap)
            F.A_SnapToGrid->trigger();
        AddItem(F, {605, 202, 300, 150});
        TItemView* View = F.PageView()->ViewOf(*ItemsOf<TBarcodeItem>(*F.Page()).front());
        const QPoint From = View->mapTo(F.PageView(), QPoint(2, 2));
        const int Steps = F.UndoStack()->index();
        QTest::mousePress(View, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(F.PageView(), From + By / 2);
        QTest::mouseMove(F.PageView(), From + By);
        QTest::mouseRelease(F.PageView(), Qt::LeftButton, {}, From + By);
        QCOMPARE(F.UndoStack()->index(), Steps + 1);
        QCOMPARE(F.A_Undo->text(), QStringLiteral("Undo Move"));
        const auto StoredSize = [&F] {
            return ItemsOf<TBarcodeItem>(*Stored(F)).front()->Size().WriteValues();
        };
        std::vector<long double> Values = StoredSize();
        const long double Left = Values[TPrintableSize::svLeft];
        const long double Top = Values[TPrintableSize::svTop];
        if (Row.Native) {
            QVERIFY2(Left == Row.Native->x() && Top == Row.Native->y(),
                     qPrintable(QStringLiteral("%1, %2").arg(double(Left)).arg(double(Top))));
        } else {
            QCOMPARE(F.Page()->Item(0).Bounds().topLeft(), QPoint(265, 112));
            QVERIFY(std::fabs(double(Left) - 265 * 254 / 96.0) < 1e-9);
            QVERIFY(std::fabs(double(Top) - 112 * 254 / 96.0) < 1e-9);
        }
        // Snapped, the width and height stay exactly as they were.
        QVERIFY(!Row.Snap || (Values[TPrintableSize::svWidth] == 300 &&
                              Values[TPrintableSize::svHeight] == 150));
        QTest::keyClick(F.DesignPanel1, Qt::Key_Right, Qt::AltModifier);
        QVERIFY(StoredSize()[TPrintableSize::svLeft] == Left + Row.AltRight);
        QCOMPARE(F.UndoStack()->index(), Steps + 2);
        QTest::keyClick(F.DesignPanel1, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(F.Page()->Item(0).Left(), RoundToInt((Left + Row.AltRight) * 96 / 254) + 1);
    }
    QCOMPARE(W.Prompts->Errors, QStringList());
}

QTEST_MAIN(TestArrangeCommands)
#include "TestArrangeCommands.moc"
