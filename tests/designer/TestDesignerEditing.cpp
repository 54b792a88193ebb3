// Editing on the design surface as a person does it: clicks, drags, keys, on a real page with
// barcode items, through the offscreen platform.

#include "designer/TDesignPanel.h"
#include "designer/TDesigner.h"
#include "designer/TGrabHandle.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"

#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

namespace {

// A shown panel with an active designer on a page holding items at the given bounds.
struct TSurface {
    TDesignPanel Panel;
    std::unique_ptr<TReportPage> Page = std::make_unique<TReportPage>();
    std::unique_ptr<TPageView> PageView;
    TDesigner Designer;
    std::vector<TBarcodeItem*> Items;

    explicit TSurface(const std::vector<QRect>& Bounds) {
        for (const QRect& B : Bounds) {
            auto& Item =
                static_cast<TBarcodeItem&>(Page->InsertItem(std::make_unique<TBarcodeItem>()));
            Item.SetBounds(B.x(), B.y(), B.width(), B.height());
            Items.push_back(&Item);
        }
        PageView = std::make_unique<TPageView>(*Page);
        Panel.resize(900, 700);
        Panel.show();
        Designer.SetDesignPanel(&Panel);
        Designer.SetDesignControl(PageView.get());
        Designer.SetActive(true);
        QVERIFY(QTest::qWaitForWindowExposed(&Panel));
        Panel.setFocus();
    }
    ~TSurface() {
        Designer.SetActive(false);
        PageView.reset();
        Page.reset();
    }

    // The view that shows item Index, where a person clicks it.
    TItemView* View(std::size_t Index) const { return PageView->ViewOf(*Items[Index]); }
    std::vector<QObject*> Selection() const {
        std::vector<QObject*> Result;
        for (int I = 0; I < Designer.SelectedComponents().Count(); ++I)
            Result.push_back(Designer.SelectedComponents().Items(I));
        return Result;
    }
    std::vector<TGrabHandle*> VisibleHandles() const {
        std::vector<TGrabHandle*> Result;
        for (TGrabHandle* Handle : PageView->findChildren<TGrabHandle*>())
            if (Handle->isVisible())
                Result.push_back(Handle);
        return Result;
    }
    TGrabHandle* Handle(int Index) const {
        for (TGrabHandle* H : VisibleHandles())
            if (H->Position() == Index)
                return H;
        return nullptr;
    }
    // The visible handle Index's fill, border and place; invalid values when it is not shown.
    QColor Fill(int Index) const {
        const TGrabHandle* H = Handle(Index);
        return H != nullptr ? H->Fill() : QColor();
    }
    QColor Border(int Index) const {
        const TGrabHandle* H = Handle(Index);
        return H != nullptr ? H->Border() : QColor();
    }
    QRect Place(int Index) const {
        const TGrabHandle* H = Handle(Index);
        return H != nullptr ? H->geometry() : QRect();
    }
    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(&Panel, static_cast<Qt::Key>(Key), Modifiers);
    }
};

// Presses at From on Widget, moves by Offset (in two steps, as a hand does) and releases.
void Drag(QWidget* Widget, QPoint From, QPoint Offset,
          Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QTest::mousePress(Widget, Qt::LeftButton, Modifiers, From);
    QTest::mouseMove(Widget, From + Offset / 2);
    QTest::mouseMove(Widget, From + Offset);
    QTest::mouseRelease(Widget, Qt::LeftButton, Modifiers, From + Offset);
}

} // namespace

class TestDesignerEditing : public QObject {
    Q_OBJECT
private slots:
    void ClickSelectsAndShowsHandles();
    void DragsSnapToTheGrid();
    void UnsnappedDragsFollowThePixel();
    void DragTipsInThePageUnit();
    void DragEndsWhenTheWindowLosesTheMouse();
    void ShiftAndCtrlClicks();
    void RubberBandSelectsWhatItTouches();
    void ResizeByHandleFlipsPastTheOppositeEdge();
    void KeysEditAndNavigate();
    void DeleteKeepsThePage();
    void SelectAllShowsCornerHandles();
    void ScrollingIsAChange();
    void DestroyingThePageEndsTheDesign();
};

// A move, a resize or a rubber band under way ends as Esc ends it when another window becomes
// active, a popup opens or another widget takes the mouse: the mouse is free, nothing moved, and
// the rest of the gesture changes nothing.
void TestDesignerEditing::DragEndsWhenTheWindowLosesTheMouse() {
    enum TGesture { gMove, gResize, gBand };
    enum TLoss { lOtherWindow, lPopup, lGrab };
    const struct {
        const char* Name;
        TGesture Gesture;
        TLoss Loss;
    } Rows[] = {
        {"move, another window", gMove, lOtherWindow},
        {"resize, a popup", gResize, lPopup},
        {"rubber band, a grab", gBand, lGrab},
        {"move, a grab", gMove, lGrab},
    };
    for (const auto& Row : Rows) {
        TSurface S({QRect(50, 60, 100, 50)});
        QApplication::setActiveWindow(&S.Panel);
        QVERIFY(QTest::qWaitForWindowActive(&S.Panel));
        QTest::mouseClick(S.View(0), Qt::LeftButton, {}, QPoint(10, 10));
        QSignalSpy Changes(&S.Designer, &TDesigner::OnChange);
        QWidget* Target = S.PageView.get();
        if (Row.Gesture == gMove)
            Target = S.View(0);
        else if (Row.Gesture == gResize)
            Target = S.Handle(4);
        QVERIFY2(Target != nullptr, Row.Name);
        const QPoint From = Row.Gesture == gBand ? QPoint(300, 300) : QPoint(2, 2);
        QTest::mousePress(Target, Qt::LeftButton, {}, From);
        QTest::mouseMove(Target, From + QPoint(20, 20));
        QVERIFY2(QWidget::mouseGrabber() != nullptr, Row.Name);
        QWidget Other;
        QMenu Menu;
        Menu.addAction(QStringLiteral("Entry"));
        switch (Row.Loss) {
        case lOtherWindow:
            Other.show();
            QApplication::setActiveWindow(&Other);
            QVERIFY(QTest::qWaitForWindowActive(&Other));
            break;
        case lPopup:
            Menu.popup(QPoint(400, 400));
            QVERIFY(QTest::qWaitForWindowExposed(&Menu));
            Menu.close();
            break;
        case lGrab:
            Other.show();
            Other.grabMouse();
            Other.releaseMouse();
            break;
        }
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QTest::mouseMove(Target, From + QPoint(40, 40));
        QTest::mouseRelease(Target, Qt::LeftButton, {}, From + QPoint(40, 40));
        QCOMPARE(S.Items[0]->Bounds(), QRect(50, 60, 100, 50));
        QCOMPARE(Changes.count(), 0);
        // The press of a band selected the page; the cancelled band selects nothing more.
        QCOMPARE(S.Selection(), std::vector<QObject*>{Row.Gesture == gBand
                                                          ? static_cast<QObject*>(S.PageView.get())
                                                          : S.View(0)});
    }
}

// An unselected item pressed without modifiers becomes the only selection at once; after the
// release it shows eight black 5 by 5 handles centred on its outline (e = 2, left 50, top 50,
// width 100, height 50 computed by hand); with no movement nothing changed.
void TestDesignerEditing::ClickSelectsAndShowsHandles() {
    TSurface S({QRect(50, 50, 100, 50)});
    QSignalSpy Selections(&S.Designer, &TDesigner::OnChangeSelection);
    QSignalSpy Changes(&S.Designer, &TDesigner::OnChange);
    QTest::mousePress(S.View(0), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(Selections.count(), 1);
    QCOMPARE(S.Selection(), std::vector<QObject*>{S.View(0)});
    QTest::mouseRelease(S.View(0), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(Changes.count(), 0);
    const QPoint Expected[8] = {{48, 48},  {98, 48}, {147, 48}, {147, 73},
                                {147, 97}, {98, 97}, {48, 97},  {48, 73}};
    QCOMPARE(S.VisibleHandles().size(), std::size_t(8));
    for (int I = 0; I < 8; ++I) {
        QCOMPARE(S.Place(I), QRect(Expected[I], QSize(5, 5)));
        QCOMPARE(S.Fill(I), QColor(Qt::black));
    }
    // Without the focus the handles turn grey with a black border.
    S.Panel.clearFocus();
    QTRY_COMPARE(S.Fill(0), QColor(128, 128, 128));
    QCOMPARE(S.Border(0), QColor(Qt::black));
}

// With the page's snapping on, a drag puts the item's stored top left, or the dragged edge, on the
// nearest multiple of the grid step, exactly; off, the pointer's pixel stands. The item starts at
// 50, 60 px, 100 x 50 px: at 96 pixels per inch and 254 native units an inch a pixel is 2.6458
// native, so it stands at 132.29, 158.75 native and its right edge at 396.88.
void TestDesignerEditing::DragsSnapToTheGrid() {
    constexpr int Move = -1; // no handle: the item itself is dragged
    const struct {
        TPageUnit Unit;
        long double GridStep; // the page's own; 0 for the unit's
        int Handle;
        int Offset; // pixels, right and down
        // Native, what the drop stores: the left (none: exactly as before), and the top for a
        // move, the right edge for a resize.
        std::optional<long double> Left;
        long double Second;
    } Rows[] = {
        // 132.29 + 3 x 2.6458 = 140.23 -> 140; 158.75 + 7.94 = 166.69 -> 170 on the 1 mm grid.
        {TPageUnit::MM, 0, Move, 3, 140, 170},
        // 132.29 - 13.23 = 119.06 -> 120; 158.75 - 13.23 = 145.52 -> 150.
        {TPageUnit::MM, 0, Move, -5, 120, 150},
        // 132.29 + 52.92 = 185.21 -> 190; 158.75 + 52.92 = 211.67 -> 210.
        {TPageUnit::MM, 0, Move, 20, 190, 210},
        // The 0.05 in grid of 12.7 native: 140.23 / 12.7 = 11.04 -> 139.7; 166.69 / 12.7 = 13.13
        // -> 13 x 12.7 = 165.1.
        {TPageUnit::Inches, 0, Move, 3, 11 * 12.7L, 13 * 12.7L},
        // A 0.1 mm grid: 140.23 -> 140, 166.69 -> 167.
        {TPageUnit::MM, 1, Move, 3, 140, 167},
        // The right edge's handle 20 px on: 396.88 + 52.92 = 449.79 -> 450; the left stays.
        {TPageUnit::MM, 0, 3, 20, std::nullopt, 450},
    };
    for (const auto& Row : Rows) {
        TSurface S({QRect(50, 60, 100, 50)});
        S.Page->SetUnits(Row.Unit);
        S.Page->SetGridStep(Row.GridStep);
        QVERIFY(S.Page->SnapToGrid()); // as a new page has it
        QTest::mouseClick(S.View(0), Qt::LeftButton, {}, QPoint(5, 5));
        QSignalSpy Changes(&S.Designer, &TDesigner::OnChange);
        const long double Before = S.Items[0]->Size().NativeValue(TPrintableSize::svLeft);
        QWidget* Grabbed =
            Row.Handle == Move ? static_cast<QWidget*>(S.View(0)) : S.Handle(Row.Handle);
        QVERIFY(Grabbed != nullptr);
        const QPoint From = Grabbed->mapTo(S.PageView.get(), QPoint(2, 2));
        QTest::mousePress(Grabbed, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(S.PageView.get(), From + QPoint(Row.Offset, Row.Offset) / 2);
        QTest::mouseMove(S.PageView.get(), From + QPoint(Row.Offset, Row.Offset));
        QTest::mouseRelease(S.PageView.get(), Qt::LeftButton, {},
                            From + QPoint(Row.Offset, Row.Offset));
        const TPrintableSize& Size = S.Items[0]->Size();
        const long double L = Size.NativeValue(TPrintableSize::svLeft);
        const long double Second = Row.Handle == Move
                                       ? Size.NativeValue(TPrintableSize::svTop)
                                       : L + Size.NativeValue(TPrintableSize::svWidth);
        QVERIFY2(L == Row.Left.value_or(Before) && Second == Row.Second,
                 qPrintable(QStringLiteral("%1, %2")
                                .arg(double(L), 0, 'g', 17)
                                .arg(double(Second), 0, 'g', 17)));
        QCOMPARE(Changes.count(), 1);
        QCOMPARE(S.VisibleHandles().size(), std::size_t(8));
    }
}

// Snapping off, or a press that does not move: the item stands at the pointer's pixel, as the
// pixel converts (3 px on: 53, 63 px = 140.23, 166.69 native), or stays where it was, off the grid
// as it is, with no change.
void TestDesignerEditing::UnsnappedDragsFollowThePixel() {
    const struct {
        bool Snap;
        int Offset;
        QPoint At;
        int Changes;
    } Rows[] = {{false, 3, {53, 63}, 1}, {false, -5, {45, 55}, 1}, {true, 0, {50, 60}, 0}};
    for (const auto& Row : Rows) {
        TSurface S({QRect(50, 60, 100, 50)});
        S.Page->SetUnits(TPageUnit::MM);
        S.Page->SetSnapToGrid(Row.Snap);
        QSignalSpy Changes(&S.Designer, &TDesigner::OnChange);
        Drag(S.View(0), QPoint(20, 20), QPoint(Row.Offset, Row.Offset));
        QCOMPARE(S.Items[0]->Bounds().topLeft(), Row.At);
        const TPrintableSize& Size = S.Items[0]->Size();
        QCOMPARE(double(Size.NativeValue(TPrintableSize::svLeft)), Row.At.x() * 254 / 96.0);
        QCOMPARE(double(Size.NativeValue(TPrintableSize::svTop)), Row.At.y() * 254 / 96.0);
        QCOMPARE(Changes.count(), Row.Changes);
    }
}

// The tip beside a dragged item gives its top left or its size in the page's unit, named. An item
// at 48, 64, 96 x 48 pixels (96 per inch, 254 native units in an inch) moved by 16, 16 stands at
// 64, 80 px = 16.93, 21.17 mm = 0.667, 0.833 in; its right edge dragged 24 px makes it 120 x 48 px
// = 31.75 x 12.70 mm = 1.250 x 0.500 in. Snapped, the tip shows the grid's place: 16.93, 21.17 mm
// to 17, 21 mm; 0.667, 0.833 in to 0.65, 0.85 in on the 0.05 in grid; the right edge at 12.7 +
// 31.75 = 44.45 mm to 44 mm, a width of 31.30 mm.
void TestDesignerEditing::DragTipsInThePageUnit() {
    const struct {
        TPageUnit Unit;
        bool Snap;
        bool Resize;
        const char* Tip;
    } Rows[] = {{TPageUnit::MM, false, false, "16.93, 21.17 mm"},
                {TPageUnit::Inches, false, false, "0.667, 0.833 in"},
                {TPageUnit::MM, false, true, "31.75 x 12.70 mm"},
                {TPageUnit::Inches, false, true, "1.250 x 0.500 in"},
                {TPageUnit::MM, true, false, "17.00, 21.00 mm"},
                {TPageUnit::Inches, true, false, "0.650, 0.850 in"},
                {TPageUnit::MM, true, true, "31.30 x 12.70 mm"}};
    for (const auto& Row : Rows) {
        TSurface S({QRect(48, 64, 96, 48)});
        S.Page->SetUnits(Row.Unit);
        S.Page->SetSnapToGrid(Row.Snap);
        QTest::mouseClick(S.View(0), Qt::LeftButton, {}, QPoint(5, 5));
        QWidget* Grabbed = Row.Resize ? static_cast<QWidget*>(S.Handle(3)) : S.View(0);
        QVERIFY(Grabbed != nullptr);
        const QPoint From = Grabbed->mapTo(S.PageView.get(), QPoint(2, 2));
        const QPoint By = Row.Resize ? QPoint(24, 0) : QPoint(16, 16);
        QTest::mousePress(Grabbed, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(S.PageView.get(), From + By / 2);
        QTest::mouseMove(S.PageView.get(), From + By);
        QCOMPARE(QToolTip::text(), QString::fromLatin1(Row.Tip));
        QTest::mouseRelease(S.PageView.get(), Qt::LeftButton, {}, From + By);
    }
}

void TestDesignerEditing::ShiftAndCtrlClicks() {
    TSurface S({QRect(50, 50, 100, 50), QRect(300, 50, 100, 50)});
    QObject* Page = S.PageView.get();
    QTest::mouseClick(S.View(0), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    QCOMPARE(S.Selection(), (std::vector<QObject*>{Page, S.View(0)}));
    // The item is shown with grey corner handles only; the page shows none.
    QCOMPARE(S.VisibleHandles().size(), std::size_t(4));
    QCOMPARE(S.Fill(0), QColor(128, 128, 128));
    QTest::mouseClick(S.View(1), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(S.Selection(), std::vector<QObject*>{S.View(1)});
    // Shift-clicking the only selected item leaves the page selected.
    QTest::mouseClick(S.View(1), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    QCOMPARE(S.Selection(), std::vector<QObject*>{Page});
    // Pressing beside the page changes nothing.
    QTest::mouseClick(S.View(0), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(S.Panel.viewport(), Qt::LeftButton, {}, QPoint(880, 20));
    QCOMPARE(S.Selection(), std::vector<QObject*>{S.View(0)});
}

// The band takes every item whose bounds it touches, edges included (right = left + width),
// and leaves the page alone when it touches nothing.
void TestDesignerEditing::RubberBandSelectsWhatItTouches() {
    TSurface S({QRect(50, 50, 100, 50), QRect(300, 50, 100, 50)});
    QObject* Page = S.PageView.get();
    // From the page at (160, 120) up to (150, 100): the first item's bottom-right corner.
    Drag(S.PageView.get(), QPoint(160, 120), QPoint(-10, -20));
    QCOMPARE(S.Selection(), std::vector<QObject*>{S.View(0)});
    Drag(S.PageView.get(), QPoint(160, 120), QPoint(100, 100));
    QCOMPARE(S.Selection(), std::vector<QObject*>{Page});
    // Ctrl-dragging from inside an item bands too: here across both items.
    Drag(S.View(0), QPoint(10, 10), QPoint(300, 0), Qt::ControlModifier);
    QCOMPARE(S.Selection(), (std::vector<QObject*>{S.View(0), S.View(1)}));
}

// Left 50, width 100; the middle-right handle dragged 120 to the left puts the right edge at
// 30, left of the left edge: the rectangle turns over to left 30, width 20.
void TestDesignerEditing::ResizeByHandleFlipsPastTheOppositeEdge() {
    TSurface S({QRect(50, 50, 100, 50)});
    QTest::mouseClick(S.View(0), Qt::LeftButton, {}, QPoint(5, 5));
    QSignalSpy Changes(&S.Designer, &TDesigner::OnChange);
    TGrabHandle* Right = S.Handle(3);
    QVERIFY(Right != nullptr);
    const QPoint At = S.Place(3).center();
    QTest::mousePress(Right, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(S.PageView.get(), At + QPoint(-60, 7));
    QTest::mouseMove(S.PageView.get(), At + QPoint(-120, 7));
    QTest::mouseRelease(S.PageView.get(), Qt::LeftButton, {}, At + QPoint(-120, 7));
    QCOMPARE(S.Items[0]->Bounds(), QRect(30, 50, 20, 50));
    QCOMPARE(Changes.count(), 1);
}

void TestDesignerEditing::KeysEditAndNavigate() {
    // Three items in creation order: a, b to its right, c below a.
    TSurface S({QRect(50, 50, 1, 40), QRect(200, 50, 40, 40), QRect(50, 200, 40, 40)});
    QObject* Page = S.PageView.get();
    QSignalSpy Changes(&S.Designer, &TDesigner::OnChange);
    // Tab with only the page selected does nothing.
    S.Key(Qt::Key_Tab);
    QCOMPARE(S.Selection(), std::vector<QObject*>{Page});
    QTest::mouseClick(S.View(0), Qt::LeftButton, {}, QPoint(0, 5));
    // Shift+Left: width 1 becomes 0, and stays 0.
    S.Key(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(S.Items[0]->Width(), 0);
    S.Key(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(S.Items[0]->Width(), 0);
    S.Key(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(S.Items[0]->Width(), 1);
    // Ctrl+Right moves by one pixel, one change per press.
    S.Key(Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(S.Items[0]->Bounds().topLeft(), QPoint(51, 50));
    QCOMPARE(Changes.count(), 4);
    // Alt+arrows move by one step of the page's grid exactly (1 mm, 10 native, on a mm page; a set
    // step of 0.1 mm is 1 native), Shift+Alt+arrows resize by one: from 51 px = 134.94 native.
    S.Page->SetUnits(TPageUnit::MM);
    const TPrintableSize& Size = S.Items[0]->Size();
    const long double Left = Size.NativeValue(TPrintableSize::svLeft);
    const long double Top = Size.NativeValue(TPrintableSize::svTop);
    const long double Height = Size.NativeValue(TPrintableSize::svHeight);
    S.Key(Qt::Key_Right, Qt::AltModifier);
    QVERIFY(Size.NativeValue(TPrintableSize::svLeft) == Left + 10);
    S.Page->SetGridStep(1);
    S.Key(Qt::Key_Up, Qt::AltModifier);
    QVERIFY(Size.NativeValue(TPrintableSize::svTop) == Top - 1);
    S.Key(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    QVERIFY(Size.NativeValue(TPrintableSize::svHeight) == Height + 1);
    QVERIFY(Size.NativeValue(TPrintableSize::svLeft) == Left + 10);
    S.Page->SetGridStep(0);
    QCOMPARE(Changes.count(), 7);
    // Plain arrows select the nearest neighbour: right of a is b, below a is c.
    S.Key(Qt::Key_Right);
    QCOMPARE(S.Selection(), std::vector<QObject*>{S.View(1)});
    S.Key(Qt::Key_Left);
    QCOMPARE(S.Selection(), std::vector<QObject*>{S.View(0)});
    S.Key(Qt::Key_Down);
    QCOMPARE(S.Selection(), std::vector<QObject*>{S.View(2)});
    S.Key(Qt::Key_Down); // nothing below c
    QCOMPARE(S.Selection(), std::vector<QObject*>{S.View(2)});
    // Tab goes on in creation order and wraps; Shift+Tab goes back.
    S.Key(Qt::Key_Tab);
    QCOMPARE(S.Selection(), std::vector<QObject*>{S.View(0)});
    S.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(S.Selection(), std::vector<QObject*>{S.View(2)});
    // Esc selects the page.
    S.Key(Qt::Key_Escape);
    QCOMPARE(S.Selection(), std::vector<QObject*>{Page});
    QCOMPARE(Changes.count(), 7);
}

void TestDesignerEditing::DeleteKeepsThePage() {
    TSurface S({QRect(50, 50, 100, 50), QRect(300, 50, 100, 50)});
    QObject* Page = S.PageView.get();
    QTest::mouseClick(S.View(0), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    QSignalSpy Selections(&S.Designer, &TDesigner::OnChangeSelection);
    QSignalSpy Changes(&S.Designer, &TDesigner::OnChange);
    QPointer<TItemView> Deleted = S.View(0);
    S.Key(Qt::Key_Delete);
    QVERIFY(Deleted.isNull());
    QCOMPARE(S.Selection(), std::vector<QObject*>{Page});
    QCOMPARE(Selections.count(), 1);
    QCOMPARE(Changes.count(), 1);
    // With the page alone, Del does nothing.
    S.Key(Qt::Key_Delete);
    QCOMPARE(ItemsOf<TBarcodeItem>(*S.Page).size(), std::size_t(1));
    QCOMPARE(Changes.count(), 1);
    // Taken off the page from outside, each selected item reports on its own.
    S.Designer.SelectAll();
    Selections.clear();
    S.Page->DeleteItem(*S.Items[1]);
    QCOMPARE(Selections.count(), 1);
    QCOMPARE(S.Selection(), std::vector<QObject*>{Page});
}

void TestDesignerEditing::SelectAllShowsCornerHandles() {
    TSurface S({QRect(50, 50, 100, 50), QRect(300, 50, 100, 50)});
    QSignalSpy Selections(&S.Designer, &TDesigner::OnChangeSelection);
    S.Designer.SelectAll();
    QCOMPARE(Selections.count(), 1);
    QCOMPARE(S.Selection(), (std::vector<QObject*>{S.PageView.get(), S.View(0), S.View(1)}));
    // Corners only, inside the outline (e = 0): the first item's top-left one at (50, 50).
    QCOMPARE(S.VisibleHandles().size(), std::size_t(8));
    for (int I = 0; I < 8; ++I)
        QCOMPARE(S.Fill(I), I % 2 == 0 ? QColor(128, 128, 128) : QColor());
    QCOMPARE(S.Place(0).y(), 50);
    S.Designer.SelectAll();
    QCOMPARE(Selections.count(), 1);
}

void TestDesignerEditing::ScrollingIsAChange() {
    TSurface S({});
    S.Panel.resize(300, 300);
    QTRY_VERIFY(S.Panel.verticalScrollBar()->maximum() > 0);
    QSignalSpy Changes(&S.Designer, &TDesigner::OnChange);
    S.Panel.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(Changes.count(), 1);
    S.Panel.verticalScrollBar()->setValue(S.Panel.verticalScrollBar()->value());
    QCOMPARE(Changes.count(), 1);
}

// The page's view goes with a selected item on it (the handles are its children too), then the
// page: the designer deactivates and nothing is freed twice.
void TestDesignerEditing::DestroyingThePageEndsTheDesign() {
    TSurface S({QRect(50, 50, 100, 50), QRect(300, 50, 100, 50)});
    S.Designer.SelectAll();
    QTest::mouseClick(S.View(1), Qt::LeftButton, {}, QPoint(5, 5));
    S.PageView.reset();
    S.Page.reset();
    QVERIFY(!S.Designer.Active());
    QCOMPARE(S.Designer.SelectedComponents().Count(), 0);
    QCOMPARE(S.Panel.Hosted(), nullptr);
}

QTEST_MAIN(TestDesignerEditing)
#include "TestDesignerEditing.moc"
