// The designer's input: the filter over the page, its items and the panel, mouse selection,
// the move, resize and rubber-band drags, the keyboard, deletion, tool tips and the context menu.

#include "common/Messages.h"
#include "common/Rounding.h"
#include "common/TException.h"
#include "designer/TDesignPanel.h"
#include "designer/TDesigner.h"
#include "designer/TDragOutline.h"
#include "designer/TGrabHandle.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "document/DesignGrid.h"
#include "document/StreamClasses.h"
#include "document/TPrintable.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Handles the designer's input through an event filter on the design panel, its viewport and every
// designable control, which consumes or passes each event. A left or right press selects, and a
// left press can also begin a drag: a move for the pressed control and its selected siblings, or a
// rubber band from the root or with Ctrl. A grab handle begins a resize through StartSizing.
// StartDrag fills FDrag and grabs the mouse, UpdateDrag and DragPhase redraw the outlines and
// tips, and FinishDrag commits or drops the drag. On a page that snaps to its grid, items move and
// resize in native units and are written back exactly. Keys move, resize, walk, reselect or delete
// the selection.
bool CanMove(const QObject* Component) {
    return (DesignLocks(*Component) & dlNoMove) == 0;
}

bool CanResize(const QObject* Component) {
    return (DesignLocks(*Component) & dlNoResize) == 0;
}

// Items keep their stored position in step with their pixels; other controls just move.
void SetControlBounds(QWidget& Control, const QRect& Bounds) {
    // qobject_cast gives null for any control that is not a TItemView, so those take the rectangle
    // as their plain geometry.
    if (auto* View = qobject_cast<TItemView*>(&Control))
        View->Item().SetBounds(Bounds.x(), Bounds.y(), Bounds.width(), Bounds.height());
    else
        Control.setGeometry(Bounds);
}

// A native length across (Horizontal) or down as a pixel coordinate at Scale's resolution and
// zoom, rounded as an item's own pixel bounds are; and a pixel distance as native.
int PixelOf(const TUnitBase& Scale, bool Horizontal, long double Native) {
    // The converted pixel value goes through ClampedPixels with MaxPixelCoordinate as its limit,
    // so a far native position does not become an arbitrary int.
    return ClampedPixels(Scale.NativeToUnits(TPageUnit::Pixels, Horizontal, Native),
                         MaxPixelCoordinate);
}
long double NativeOf(const TUnitBase& Scale, bool Horizontal, int Pixels) {
    // No rounding here: the result stays a long double, so offsets added to native values keep
    // their fraction.
    return Scale.UnitsToNative(TPageUnit::Pixels, Horizontal, Pixels);
}

// One axis of an item: where it starts and how long it is, native.
struct TSpan {
    long double Start;
    long double Length;
};

// The axis with its near (left or top) or far edge moved by Delta onto the nearest line of
// Step; turned over when that edge passes the other, which stays exactly where it was.
TSpan ResizedSpan(TSpan S, bool Near, bool Far, long double Delta, long double Step) {
    // Near edge: for Start 10, Length 20 (End 30), Delta 7 and Step 5, OnGrid(17) gives 15 and the
    // span is {15, 15}. With Delta 28, OnGrid(38) gives 40, past End, so the span turns over to
    // {30, 10}.
    if (Near) {
        const long double End = S.Start + S.Length;
        const long double At = OnGrid(S.Start + Delta, Step);
        return At <= End ? TSpan{At, End - At} : TSpan{End, At - End};
    }
    // Far edge: for Start 10, Length 20, Delta -27 and Step 5, OnGrid(3) gives 5, before Start, so
    // the span turns over to {5, 5} and Start 10 stays the far end.
    if (Far) {
        const long double At = OnGrid(S.Start + S.Length + Delta, Step);
        return At >= S.Start ? TSpan{S.Start, At - S.Start} : TSpan{At, S.Start - At};
    }
    // A handle that moves neither edge of this axis leaves the span as it was, so a side handle
    // resizes one axis only.
    return S;
}

// The control's outline while it is dragged: its bounds moved by Offset, left and top one
// pixel further in.
QRect DragOutlineOf(const QRect& Bounds, const QPoint& Offset) {
    // For Bounds (10, 10, 40, 20) the outline is (11, 11, 39, 19). Its right edge stays at pixel
    // 49 and its bottom at 29, so only the left and top edges move in.
    return QRect(Bounds.left() + 1, Bounds.top() + 1, Bounds.width() - 1, Bounds.height() - 1)
        .translated(Offset);
}

// The pixels from A to B, both included, whichever corner each is. (QRect::normalized() would
// move the corners of a rectangle given backwards by a pixel.)
QRect Spanned(const QPoint& A, const QPoint& B) {
    // For A (5, 8) and B (2, 3) the rectangle runs from (2, 3) to (5, 8), which is 4 pixels wide
    // and 6 high with both corners included.
    return QRect(QPoint(std::min(A.x(), B.x()), std::min(A.y(), B.y())),
                 QPoint(std::max(A.x(), B.x()), std::max(A.y(), B.y())));
}

// Left, top, right, bottom with right and bottom exclusive, as the neighbour search measures.
struct TEdges {
    int L, T, R, B;
};

// One quarter turn maps (x, y) to (-y, x); the exclusive edges stay exclusive.
TEdges Turned(TEdges E, int Turns) {
    // For {0, 0, 10, 4}, which covers x 0..9 and y 0..3, one turn gives {-3, 0, 1, 10}. The new x
    // runs from -3 to 0 and the new y from 0 to 9.
    for (int I = 0; I < Turns; ++I)
        E = TEdges{-(E.B - 1), E.L, -E.T + 1, E.R};
    return E;
}

// The distance of K from the middle of R's left edge; 0 when K spans that middle point
// across the axis and overlaps R along it.
std::int64_t NeighbourDistance(const TEdges& R, const TEdges& K) {
    // This is the squared distance from the point P, taken at R's left edge and halfway down R, to
    // the nearest pixel of K. Dx is zero once K reaches P's column. The 64-bit values keep the
    // squares of int coordinates from overflowing. Example: R {20, 0, 30, 10} gives P (20, 5); K
    // {5, 12, 15, 20} gives Dx 5 and Dy 7, so the distance is 74.
    const std::int64_t Px = R.L;
    const std::int64_t Py = (R.T + R.B) / 2;
    const std::int64_t Dx = std::max<std::int64_t>(0, Px - K.R);
    const std::int64_t Dy = std::max<std::int64_t>({0, K.T - Py, Py - K.B});
    return Dx * Dx + Dy * Dy;
}

// Decides whether K lies in the arrow's direction from R, after both have been turned so that the
// arrow points left.
bool AcceptedNeighbour(const TEdges& R, const TEdges& K) {
    // K ends wholly left of R. It is refused if it lies farther above or below R than it lies to
    // the left, which leaves a 45-degree cone. Example: R {20, 0, 30, 10} and K {5, -30, 15, -20}
    // have a gap of 5 but lie 20 above, so K is refused.
    if (K.R < R.L) {
        const int Gap = R.L - K.R;
        if (K.B < R.T && R.T - K.B > Gap)
            return false;
        if (R.B < K.T && K.T - R.B > Gap)
            return false;
        return true;
    }
    // K overlaps R or touches it: it has to share both ranges with R, and its middle has to lie
    // left of R's middle. For R {20, 0, 30, 10}, whose middle is 25, K {10, 2, 24, 8} has its
    // middle at 17 and is accepted.
    if (R.R < K.L || K.B < R.T || K.T > R.B)
        return false;
    return (K.L + K.R) / 2 < (R.L + R.R) / 2;
}

} // namespace

// Returning true consumes the event, so the watched control never sees it. Returning false lets
// the event through unchanged.
bool TDesigner::eventFilter(QObject* Watched, QEvent* Event) {
    auto* Widget = qobject_cast<QWidget*>(Watched);
    // When the designer is inactive or has no panel, every event passes untouched.
    if (!FActive || Widget == nullptr || FDesignPanel == nullptr)
        return false;
    QWidget* Viewport = FDesignPanel->viewport();
    const bool IsPanel = Widget == FDesignPanel;
    const bool Designed = IsDesignable(Widget);
    if (!IsPanel && Widget != Viewport && !Designed)
        return false; // handles, outlines and anything else on the page
    switch (Event->type()) {
    // Only children added to the design control itself are watched here. A child added deeper down
    // is not.
    case QEvent::ChildAdded:
        // New and pasted items are designable at once.
        if (Widget == FDesignControl)
            if (auto* Child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(Event)->child()))
                Watch(Child);
        return false;
    case QEvent::Move:
    case QEvent::Resize:
        // The handles are placed through a queued call, so they are set once control returns to
        // the event loop. The QPointer turns null if the control is destroyed before the call
        // runs, and then no entry matches. The event still passes to the control.
        if (Designed && Widget != FDesignControl)
            QMetaObject::invokeMethod(
                this,
                [this, Control = QPointer<QWidget>(Widget)] {
                    for (TSelCtrlItem& Entry : FSelection)
                        if (Control != nullptr && Entry.Component == Control)
                            PlaceHandlesOf(Entry);
                },
                Qt::QueuedConnection);
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The designer's focused state follows the panel alone, not the viewport or the items.
        if (IsPanel)
            SetFocused(FDesignPanel->hasFocus());
        // Alt+Tab or a popup takes the focus, and the mouse with it: a drag ends as Esc ends it.
        if (IsPanel && Event->type() == QEvent::FocusOut)
            CancelDrag();
        return false;
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
        // The window lost the mouse in the middle of a drag.
        CancelDrag();
        return false;
    // Every context-menu event is consumed, so a mouse-reason event opens nothing here, and the
    // menu is never opened twice.
    case QEvent::ContextMenu:
        // A mouse's menu opens on the right button's release; the keyboard's comes here.
        CancelDrag();
        if (static_cast<QContextMenuEvent*>(Event)->reason() == QContextMenuEvent::Keyboard)
            ShowContextMenu(QPoint(), true);
        return true;
    case QEvent::KeyPress:
        // FilterKey returns true, so every key press on the panel, the viewport or a designed
        // control is consumed, and so is every release.
        return FilterKey(*static_cast<QKeyEvent*>(Event));
    case QEvent::KeyRelease:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // Mouse events on the panel itself pass on. Those on the viewport and on designed controls
        // all go to FilterMouse.
        if (IsPanel)
            return false;
        return FilterMouse(Widget, *static_cast<QMouseEvent*>(Event));
    case QEvent::Wheel:
        // Ctrl with a vertical wheel turn sends one zoom step, +1 or -1, whatever the size of the
        // turn. Other wheel events are consumed everywhere except on the panel.
        if (auto* Wheel = static_cast<QWheelEvent*>(Event);
            !IsPanel && (Wheel->modifiers() & Qt::ControlModifier) != 0 &&
            Wheel->angleDelta().y() != 0) {
            emit OnZoomWheel(Wheel->angleDelta().y() > 0 ? 1 : -1);
            return true;
        }
        return !IsPanel;
    // Drag-and-drop events are consumed on the viewport and the controls, so the designed page
    // never receives a drop.
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return !IsPanel;
    case QEvent::ToolTip:
        // The tip is shown only for a designed control other than the root, only when no drag is
        // running, and only when dhComponent is among the hints.
        if (Designed && Widget != FDesignControl && FDrag.Kind == dkNone &&
            (FHints & dhComponent) != 0) {
            // The Qt class name is the fallback. An item whose stream class is known shows that
            // class's stream name instead.
            QString Class = QString::fromLatin1(Widget->metaObject()->className());
            QString Text;
            if (auto* View = qobject_cast<TItemView*>(Widget)) {
                if (const TStreamClass* Stream = StreamClassOf(View->Item()))
                    Class =
                        QString::fromLatin1(Stream->StreamName().data(),
                                            static_cast<qsizetype>(Stream->StreamName().size()));
                // Why the item's symbol would not scan, under its name.
                if (View->CheckFailed())
                    Text = QLatin1Char('\n') + View->toolTip();
            }
            // The tip reads "name: class", plus a second line with the item's check failure when
            // there is one. Returning true keeps Qt from showing the widget's own tool tip.
            QToolTip::showText(static_cast<QHelpEvent*>(Event)->globalPos(),
                               Widget->objectName() + QStringLiteral(": ") + Class + Text, Widget);
            return true;
        }
        return !IsPanel;
    default:
        return false;
    }
}

// ---- Mouse ----

bool TDesigner::FilterMouse(QWidget* Target, QMouseEvent& Event) {
    // FilterMouse consumes every mouse event it receives, whatever the button or type.
    const QPoint Global = Event.globalPosition().toPoint();
    // Another widget took the mouse without a word: the drag ends as Esc ends it.
    if (FDrag.Kind != dkNone && QWidget::mouseGrabber() != FDrag.Container)
        CancelDrag();
    switch (Event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The press moves focus to the panel, so the keys that follow reach FilterKey.
        FDesignPanel->setFocus(Qt::MouseFocusReason);
        QToolTip::hideText();
        // Double clicks and the middle button change nothing.
        if (Event.type() == QEvent::MouseButtonPress &&
            (Event.button() == Qt::LeftButton || Event.button() == Qt::RightButton))
            MousePress(Target, Event);
        return true;
    case QEvent::MouseButtonRelease:
        // Only a left release ends a drag, committing it, after which the selection's handles are
        // shown again. A right release opens the menu even during a drag, and ShowContextMenu
        // cancels that drag first.
        if (Event.button() == Qt::LeftButton && FDrag.Kind != dkNone) {
            FinishDrag(true);
            SetHandlesShown(true);
        }
        if (Event.button() == Qt::RightButton)
            ShowContextMenu(Global, false);
        return true;
    case QEvent::MouseMove:
        if (FDrag.Kind != dkNone)
            UpdateDrag(Global);
        else
            ComponentHint(Target, Global);
        return true;
    default:
        return true;
    }
}

void TDesigner::MousePress(QWidget* Target, QMouseEvent& Event) {
    // A press on the bare viewport leaves the selection unchanged. The hit is the nearest
    // designable object at or above the target.
    if (Target == FDesignPanel->viewport())
        return;
    QObject* Hit = nullptr;
    for (QObject* O = Target; O != nullptr && Hit == nullptr; O = O->parent())
        if (IsDesignable(O))
            Hit = O;
    if (Hit == nullptr)
        return;
    QWidget* Root = FDesignControl;
    const bool Left = Event.button() == Qt::LeftButton;
    const Qt::KeyboardModifiers Modifiers = Event.modifiers();
    const QPoint Global = Event.globalPosition().toPoint();
    // Shift toggles the hit in the selection. The root is not added to a selection that already
    // has entries, and an emptied selection falls back to the root alone.
    if (Modifiers & Qt::ShiftModifier) {
        BeginBatch();
        if (IsSelected(Hit))
            Remove(Hit);
        else if (!(Hit == Root && !FSelection.empty()))
            Add(Hit);
        if (FSelection.empty())
            Add(Root);
        EndBatch();
        return;
    }
    // A press on the root, or any press with Ctrl, selects the root alone. A left press then
    // starts a rubber band over it.
    if (Target == Root || (Modifiers & Qt::ControlModifier)) {
        SelectOnly(Root);
        if (Left)
            StartDrag(dkRubberBand, Root, Global);
        return;
    }
    std::vector<QObject*> List;
    if (IsSelected(Hit)) {
        BeginBatch();
        for (std::size_t I = FSelection.size(); I-- > 0;)
            if (I < FSelection.size() && FSelection[I].Component->parent() != Hit->parent())
                Remove(FSelection[I].Component);
        EndBatch();
        for (const TSelCtrlItem& Entry : FSelection)
            List.push_back(Entry.Component);
    } else {
        List = {Hit};
    }
    // A left press on a movable hit drops the locked entries, hides the handles and moves the rest
    // within the hit's parent. Any other press only selects the list.
    if (Left && CanMove(Hit) && std::any_of(List.begin(), List.end(), CanMove)) {
        List.erase(
            std::remove_if(List.begin(), List.end(), [](const QObject* C) { return !CanMove(C); }),
            List.end());
        SetHandlesShown(false);
        SelectList(List);
        StartDrag(dkMove, static_cast<QWidget*>(Hit)->parentWidget(), Global);
    } else {
        SelectList(List);
    }
}

void TDesigner::StartSizing(TGrabHandle& Handle, const QPoint& Global) {
    // Called from a grab handle rather than the event filter, so it checks here that the designer
    // is active.
    if (!FActive)
        return;
    for (TSelCtrlItem& Entry : FSelection) {
        if (Entry.Component != Handle.Control())
            continue;
        // The corner handles of a multiple selection do not react.
        if (Entry.Mode != dmSingle)
            return;
        FDesignPanel->setFocus(Qt::MouseFocusReason);
        QWidget* Control = Handle.Control();
        if (!CanResize(Control))
            return;
        SetHandlesShown(false);
        SelectOnly(Control);
        // Resized and Handle are set before StartDrag, which reads Resized to take the item's
        // native bounds. The axis locks come after it because StartDrag clears them. Its first
        // phase has a zero offset, so the locks do not matter there yet.
        FDrag.Resized = Control;
        FDrag.Handle = Handle.Position();
        const TGrabHandleRow& Row = GrabHandles[Handle.Position()];
        StartDrag(dkResize, Control->parentWidget(), Global);
        // An edge's handle moves that edge only.
        FDrag.XLocked = !Row.Left && !Row.Right;
        FDrag.YLocked = !Row.Top && !Row.Bottom;
        return;
    }
}

void TDesigner::ComponentHint(QWidget* Target, const QPoint&) {
    // FLastHinted tracks the control whose tip may be showing. Moving onto the root or onto a
    // different control hides the current tip.
    if (Target == FDesignPanel->viewport())
        return;
    QWidget* Hit = nullptr;
    for (QWidget* W = Target; W != nullptr && Hit == nullptr; W = W->parentWidget())
        if (IsDesignable(W))
            Hit = W;
    if (Hit == FDesignControl) {
        QToolTip::hideText();
        FLastHinted = nullptr;
    } else if (Hit != FLastHinted) {
        // Qt shows the new component's tip after its pause, through the tool-tip event.
        QToolTip::hideText();
        FLastHinted = Hit;
    }
}

// ---- Drags ----

TDesigner::TNativeRect TDesigner::NativeBounds(const TPrintable& Item) {
    // The item's current place and size in native units, read from its size values.
    const TPrintableSize& Size = Item.Size();
    return {Size.NativeValue(TPrintableSize::svLeft), Size.NativeValue(TPrintableSize::svTop),
            Size.NativeValue(TPrintableSize::svWidth), Size.NativeValue(TPrintableSize::svHeight)};
}

void TDesigner::SetNativeBounds(TPrintable& Item, const TNativeRect& Bounds) {
    TPrintableSize& Size = Item.Size();
    // All of the size's write values are read, so every value other than the four bounds is
    // written back unchanged. ApplyToControl then brings the control's pixels in line with the
    // item.
    std::vector<long double> Values = Size.WriteValues();
    Values[TPrintableSize::svLeft] = Bounds.Left;
    Values[TPrintableSize::svTop] = Bounds.Top;
    Values[TPrintableSize::svWidth] = Bounds.Width;
    Values[TPrintableSize::svHeight] = Bounds.Height;
    Size.ReadValues(Values);
    Size.ApplyToControl();
}

void TDesigner::StartDrag(TDragKind Kind, QWidget* Container, const QPoint& Global) {
    // StartDrag records where the drag began, grabs the mouse and draws the first phase.
    // FDrag.Kind is set only at the end, just before that first phase.
    QToolTip::hideText();
    FDrag.Container = Container;
    QWidget* Viewport = FDesignPanel->viewport();
    const QRect Visible(Viewport->mapToGlobal(QPoint(0, 0)), Viewport->size());
    const QRect Area(Container->mapToGlobal(QPoint(0, 0)), Container->size());
    // Confine is the part of the container that the viewport shows, in global coordinates. The
    // start point, and every later point through Confined, is clamped into it. When the two do not
    // overlap, nothing is clamped.
    FDrag.Confine = Visible & Area;
    FDrag.Start = Global;
    if (!FDrag.Confine.isEmpty())
        FDrag.Start = QPoint(std::clamp(Global.x(), FDrag.Confine.left(), FDrag.Confine.right()),
                             std::clamp(Global.y(), FDrag.Confine.top(), FDrag.Confine.bottom()));
    FDrag.Last = FDrag.Start;
    FDrag.XLocked = false;
    FDrag.YLocked = false;
    FDrag.Offset = QPoint();
    FDrag.Outlines.clear();
    // FilterMouse cancels the drag when the grab moves to another widget, and FinishDrag releases
    // it.
    Container->grabMouse();
    // The begin phase: the outlines to draw, then drawn as an update with no offset would.
    const int Outlines = Kind == dkMove ? static_cast<int>(FSelection.size()) : 1;
    // A rubber band never snaps. A resize snaps only for an item.
    FDrag.Snaps = Kind != dkRubberBand && SnapToGrid();
    FDrag.Step = FDrag.Snaps ? GridStepOf(*ShownPage()) : 0;
    FDrag.Move = {};
    constexpr long double Far = std::numeric_limits<long double>::max();
    // The largest long double marks MinNative as unset. If no moved control is an item, Left keeps
    // that value, and SnapDrag then leaves the move at zero.
    FDrag.MinNative = {Far, Far, 0, 0};
    if (Kind == dkMove) {
        FDrag.Moved.clear();
        // MinTopLeft is the selection's top-left in pixels, which the position tip shows when not
        // snapping.
        FDrag.MinTopLeft = QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
        for (const TSelCtrlItem& Entry : FSelection)
            if (auto* Control = qobject_cast<QWidget*>(Entry.Component)) {
                // Each moved control keeps its pixel geometry at the start and, for an item, its
                // native bounds. Every later phase is computed from these, not from the control's
                // current place.
                TMovedControl Moved{Control, Control->geometry(), false, {}};
                if (const TPrintable* Item = TPageView::ItemOf(Control)) {
                    Moved.IsItem = true;
                    Moved.Native = NativeBounds(*Item);
                    FDrag.MinNative.Left = std::min(FDrag.MinNative.Left, Moved.Native.Left);
                    FDrag.MinNative.Top = std::min(FDrag.MinNative.Top, Moved.Native.Top);
                }
                FDrag.Moved.push_back(Moved);
                FDrag.MinTopLeft.setX(std::min(FDrag.MinTopLeft.x(), Control->x()));
                FDrag.MinTopLeft.setY(std::min(FDrag.MinTopLeft.y(), Control->y()));
            }
    }
    if (Kind == dkResize)
        if (const TPrintable* Item = TPageView::ItemOf(FDrag.Resized.data()))
            FDrag.ResizeFrom = NativeBounds(*Item);
    FDrag.ResizeTo = FDrag.ResizeFrom;
    // Only items have a place on the page's grid.
    if (Kind == dkResize && TPageView::ItemOf(FDrag.Resized.data()) == nullptr)
        FDrag.Snaps = false;
    for (int I = 0; I < Outlines; ++I)
        FDrag.Outlines.push_back(std::make_unique<TDragOutline>(
            *Container, Kind == dkRubberBand ? 1 : 2, Kind == dkRubberBand));
    FDrag.Kind = Kind;
    DragPhase(FDrag.Start);
}

QPoint TDesigner::Confined(QPoint Global) const {
    // Example: with Start (100, 50) and XLocked, a pointer at (130, 70) inside Confine gives (100,
    // 70), so an edge handle follows the pointer on one axis only.
    if (!FDrag.Confine.isEmpty())
        Global = QPoint(std::clamp(Global.x(), FDrag.Confine.left(), FDrag.Confine.right()),
                        std::clamp(Global.y(), FDrag.Confine.top(), FDrag.Confine.bottom()));
    return {FDrag.XLocked ? FDrag.Start.x() : Global.x(),
            FDrag.YLocked ? FDrag.Start.y() : Global.y()};
}

bool TDesigner::SnapToGrid() const {
    const TReportPage* Page = ShownPage();
    return Page != nullptr && Page->SnapToGrid();
}

const TReportPage* TDesigner::ShownPage() const {
    const auto* View = qobject_cast<const TPageView*>(FDesignControl.data());
    return View != nullptr ? &View->Page() : nullptr;
}

// Computes the snapped native move or resize for this pixel offset. It is called only while
// FDrag.Snaps holds.
void TDesigner::SnapDrag(const QPoint& Offset) {
    const TReportPage* Page = ShownPage();
    if (Page == nullptr)
        return;
    const TUnitBase& Scale = Page->Page();
    // A press that has not moved yet moves nothing, even off the grid.
    const bool Still = Offset.isNull();
    if (FDrag.Kind == dkMove) {
        // The whole group moves by one native delta. The group's top-left (MinNative) lands on a
        // grid line, and the other items keep their places relative to it. Example: MinNative.Left
        // 12 and an offset worth 7 native units with Step 5 give OnGrid(19) = 20, so Move.Left is
        // 8.
        const TNativeRect& From = FDrag.MinNative;
        FDrag.Move = {};
        if (!Still && From.Left != std::numeric_limits<long double>::max()) {
            FDrag.Move.Left =
                OnGrid(From.Left + NativeOf(Scale, true, Offset.x()), FDrag.Step) - From.Left;
            FDrag.Move.Top =
                OnGrid(From.Top + NativeOf(Scale, false, Offset.y()), FDrag.Step) - From.Top;
        }
    } else if (FDrag.Kind == dkResize) {
        const TNativeRect& From = FDrag.ResizeFrom;
        FDrag.ResizeTo = From;
        if (Still)
            return;
        const TGrabHandleRow& Row = GrabHandles[FDrag.Handle];
        // Each axis uses the handle's flags for its near and far edge. A side handle leaves the
        // other axis as ResizeFrom had it.
        const TSpan X = ResizedSpan({From.Left, From.Width}, Row.Left, Row.Right,
                                    NativeOf(Scale, true, Offset.x()), FDrag.Step);
        const TSpan Y = ResizedSpan({From.Top, From.Height}, Row.Top, Row.Bottom,
                                    NativeOf(Scale, false, Offset.y()), FDrag.Step);
        FDrag.ResizeTo = {X.Start, Y.Start, X.Length, Y.Length};
    }
}

QRect TDesigner::MovedRect(std::size_t Index) const {
    const TMovedControl& M = FDrag.Moved[Index];
    const TReportPage* Page = ShownPage();
    // A control that is not snapped, not an item, or not on a shown page moves by the raw pixel
    // offset.
    if (!FDrag.Snaps || !M.IsItem || Page == nullptr)
        return M.Bounds.translated(FDrag.Offset);
    const TUnitBase& Scale = Page->Page();
    // A snapped item's pixel place comes from its native place plus the group's native move. Its
    // pixel size is kept from the start.
    return {PixelOf(Scale, true, M.Native.Left + FDrag.Move.Left),
            PixelOf(Scale, false, M.Native.Top + FDrag.Move.Top), M.Bounds.width(),
            M.Bounds.height()};
}

void TDesigner::UpdateDrag(const QPoint& Global) {
    const QPoint Point = Confined(Global);
    // After confinement and the axis locks, a repeat of the last point does nothing, so moves
    // outside Confine cost nothing.
    if (Point == FDrag.Last)
        return;
    FDrag.Last = Point;
    DragPhase(Point);
}

void TDesigner::DragPhase(const QPoint& Point) {
    FDrag.Offset = Point - FDrag.Start;
    switch (FDrag.Kind) {
    case dkRubberBand: {
        // The band is kept in container coordinates, between the confined start and the current
        // point.
        const QPoint A = FDrag.Container->mapFromGlobal(FDrag.Start);
        const QPoint B = FDrag.Container->mapFromGlobal(Point);
        FDrag.Outlines.front()->SetRect(Spanned(A, B));
        break;
    }
    case dkMove: {
        if (FDrag.Snaps)
            SnapDrag(FDrag.Offset);
        for (std::size_t I = 0; I < FDrag.Moved.size() && I < FDrag.Outlines.size(); ++I)
            FDrag.Outlines[I]->SetRect(DragOutlineOf(MovedRect(I), QPoint()));
        // The position tip reads the group's top-left: in native units when snapping, otherwise as
        // MinTopLeft plus the pixel offset. Either way it uses the first moved control's units.
        if ((FHints & dhMove) == 0 || FDrag.Moved.empty())
            break;
        const TPrintable* Item = TPageView::ItemOf(FDrag.Moved.front().Control);
        if (FDrag.Snaps && Item != nullptr)
            ShowDragTip(DragTipNative(Msg::DragTipPosition, *Item,
                                      FDrag.MinNative.Left + FDrag.Move.Left,
                                      FDrag.MinNative.Top + FDrag.Move.Top));
        else
            ShowDragTip(DragTipText(Msg::DragTipPosition, FDrag.Moved.front().Control,
                                    FDrag.MinTopLeft + FDrag.Offset));
        break;
    }
    case dkResize: {
        const TPrintable* Item = TPageView::ItemOf(FDrag.Resized.data());
        const TReportPage* Page = ShownPage();
        if (FDrag.Snaps && Item != nullptr && Page != nullptr) {
            SnapDrag(FDrag.Offset);
            const TNativeRect& To = FDrag.ResizeTo;
            const TUnitBase& Scale = Page->Page();
            // The snapped outline is the pixel form of ResizeTo, with width and height held at
            // zero or above.
            const QRect New(PixelOf(Scale, true, To.Left), PixelOf(Scale, false, To.Top),
                            std::max(PixelOf(Scale, true, To.Width), 0),
                            std::max(PixelOf(Scale, false, To.Height), 0));
            FDrag.Outlines.front()->SetRect(DragOutlineOf(New, QPoint()));
            if (FHints & dhSize)
                ShowDragTip(DragTipNative(Msg::DragTipSize, *Item, To.Width, To.Height));
            break;
        }
        // An unsnapped resize, or a resize of a plain control, moves the pixel edges directly.
        const QRect New = ResizedRect(FDrag.Offset);
        FDrag.Outlines.front()->SetRect(DragOutlineOf(New, QPoint()));
        if (FHints & dhSize)
            ShowDragTip(
                DragTipText(Msg::DragTipSize, FDrag.Resized, QPoint(New.width(), New.height())));
        break;
    }
    case dkNone:
        break;
    }
}

QRect TDesigner::ResizedRect(const QPoint& Offset) const {
    const QWidget* Resized = FDrag.Resized.data();
    if (Resized == nullptr)
        return {};
    // Right and Bottom are exclusive, one past the last pixel. Example: geometry (10, 10, 40, 20)
    // gives R 50. A left handle dragged by +55 makes L 65, past R, so after the swap the rectangle
    // is (50, 10, 15, 20).
    const QRect B = Resized->geometry();
    int L = B.x();
    int T = B.y();
    int R = B.x() + B.width();
    int Bottom = B.y() + B.height();
    const TGrabHandleRow& Row = GrabHandles[FDrag.Handle];
    if (Row.Left)
        L += Offset.x();
    if (Row.Top)
        T += Offset.y();
    if (Row.Right)
        R += Offset.x();
    if (Row.Bottom)
        Bottom += Offset.y();
    // Dragging an edge past the opposite one turns the rectangle over.
    if (L > R)
        std::swap(L, R);
    if (T > Bottom)
        std::swap(T, Bottom);
    return {L, T, R - L, Bottom - T};
}

QString TDesigner::DragTipText(const char* Text, const QWidget* Control, const QPoint& Pixels) {
    const TPrintable* Item = TPageView::ItemOf(Control);
    // A control that is not an item shows its pixels as "x, y".
    if (Item == nullptr)
        return QStringLiteral("%1, %2").arg(Pixels.x()).arg(Pixels.y());
    // The pixels as the item's own unit would read them once dropped there: through native units,
    // at the item's resolution and zoom.
    const TPrintableSize& Size = Item->Size();
    return DragTipNative(Text, *Item, Size.UnitsToNative(TPageUnit::Pixels, true, Pixels.x()),
                         Size.UnitsToNative(TPageUnit::Pixels, false, Pixels.y()));
}

QString TDesigner::DragTipNative(const char* Text, const TPrintable& Item, long double X,
                                 long double Y) {
    const TPrintableSize& Size = Item.Size();
    const auto Shown = [&Size](bool Horizontal, long double Native) {
        // Both values are shown in the item's own unit and passed, with that unit's name, to Text
        // as its format.
        return ShownLength(Size.NativeToUnits(Size.Units(), Horizontal, Native), Size.Units());
    };
    return QString::fromStdString(
        Format(Text, {Shown(true, X), Shown(false, Y), UnitShown(Size.Units()).Name}));
}

void TDesigner::ShowDragTip(const QString& Text) {
    // The tip sits 20 pixels below the last confined point. The largest int as its display time
    // keeps it shown until it is hidden or replaced.
    QToolTip::showText(FDrag.Last + QPoint(0, 20), Text, FDrag.Container, QRect(), 0x7FFFFFFF);
}

void TDesigner::FinishDrag(bool Commit) {
    // Kind is cleared first, so a CancelDrag reached while this runs (for instance from an
    // UngrabMouse that the release sends) returns at once.
    const TDragKind Kind = FDrag.Kind;
    FDrag.Kind = dkNone;
    QToolTip::hideText();
    QWidget* Container = FDrag.Container;
    // Whatever the phase does, the grab, the outlines and the confinement go.
    struct TCleanup {
        TDesigner& D;
        QWidget* Container;
        // The destructor runs on every way out of FinishDrag, committed or not.
        ~TCleanup() {
            if (Container != nullptr && QWidget::mouseGrabber() == Container)
                Container->releaseMouse();
            D.FDrag.Outlines.clear();
            D.FDrag.Confine = QRect();
        }
    } Cleanup{*this, Container};
    if (!Commit || Container == nullptr)
        return;
    switch (Kind) {
    case dkRubberBand: {
        const QRect Band =
            Spanned(Container->mapFromGlobal(FDrag.Start), Container->mapFromGlobal(FDrag.Last));
        FDrag.Outlines.clear();
        BeginBatch();
        const QObjectList Children = Container->children();
        // A child is selected when it touches or overlaps the band. Its right and bottom are
        // exclusive, so a control ending exactly where the band begins still counts.
        for (QObject* Child : Children) {
            auto* Control = qobject_cast<QWidget*>(Child);
            if (Control == nullptr || !IsDesignable(Control))
                continue;
            const int CR = Control->x() + Control->width();
            const int CB = Control->y() + Control->height();
            const bool Outside = CR < Band.left() || Band.right() < Control->x() ||
                                 CB < Band.top() || Band.bottom() < Control->y();
            if (!Outside)
                Add(Control);
        }
        // The rubber band began with the root selected alone. Once any control joins, the root
        // leaves.
        if (FSelection.size() > 1)
            Remove(FDesignControl);
        EndBatch();
        break;
    }
    case dkMove: {
        FDrag.Outlines.clear();
        // A press without a pixel offset moves nothing, even when snapping would move an off-grid
        // item.
        if (FDrag.Offset.isNull())
            break;
        // Snapped items take their native place exactly, not one read back from pixels.
        bool Moved = false;
        for (const TMovedControl& M : FDrag.Moved) {
            QWidget* Control = M.Control.data();
            if (Control == nullptr || !CanMove(Control))
                continue;
            TPrintable* Item = TPageView::ItemOf(Control);
            if (FDrag.Snaps && M.IsItem && Item != nullptr) {
                // A snapped item is skipped when the snapped move is zero in both axes. Any other
                // control that is not snapped moves by the pixel offset.
                if (FDrag.Move == TNativeRect{})
                    continue;
                SetNativeBounds(*Item,
                                {M.Native.Left + FDrag.Move.Left, M.Native.Top + FDrag.Move.Top,
                                 M.Native.Width, M.Native.Height});
            } else {
                SetControlBounds(*Control, M.Bounds.translated(FDrag.Offset));
            }
            Moved = true;
        }
        // The change is reported once for the whole group, and only when something moved.
        if (Moved)
            Modified(dcMove);
        break;
    }
    case dkResize: {
        FDrag.Outlines.clear();
        QWidget* Resized = FDrag.Resized.data();
        TPrintable* Item = TPageView::ItemOf(Resized);
        if (FDrag.Snaps && Item != nullptr) {
            const TNativeRect& To = FDrag.ResizeTo;
            // A snapped resize is written only if the native bounds changed. An unsnapped one is
            // written only if the pixel geometry changed.
            if (To != FDrag.ResizeFrom) {
                SetNativeBounds(*Item, To);
                Resized->repaint();
                Modified(dcResize);
            }
            break;
        }
        const QRect New = ResizedRect(FDrag.Offset);
        if (Resized != nullptr && New != Resized->geometry()) {
            SetControlBounds(*Resized, New);
            Resized->repaint();
            Modified(dcResize);
        }
        break;
    }
    case dkNone:
        break;
    }
}

void TDesigner::CancelDrag() {
    if (FDrag.Kind == dkNone)
        return;
    FinishDrag(false);
    // The handles hidden for a move or resize come back after the cancel.
    SetHandlesShown(true);
}

// ---- Keyboard ----

bool TDesigner::FilterKey(QKeyEvent& Event) {
    // The keypad modifier is removed, so keypad arrows compare the same as the others, including
    // KeyArrow's NoModifier check.
    const Qt::KeyboardModifiers Modifiers = Event.modifiers() & ~Qt::KeypadModifier;
    switch (Event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        KeyTab(Event.key() == Qt::Key_Backtab || (Modifiers & Qt::ShiftModifier));
        break;
    case Qt::Key_Escape:
        KeyEscape();
        break;
    case Qt::Key_Left:
        KeyArrow(-1, 0, Modifiers);
        break;
    case Qt::Key_Up:
        KeyArrow(0, -1, Modifiers);
        break;
    case Qt::Key_Right:
        KeyArrow(1, 0, Modifiers);
        break;
    case Qt::Key_Down:
        KeyArrow(0, 1, Modifiers);
        break;
    case Qt::Key_Delete:
        DeleteSelection();
        break;
    default:
        break;
    }
    return true;
}

// KeyArrow uses Shift to resize and Ctrl to move by one pixel, and Alt to move by one grid step,
// or to resize by one with Shift. A plain arrow selects a neighbour.
void TDesigner::KeyArrow(int Dx, int Dy, Qt::KeyboardModifiers Modifiers) {
    if (FSelection.empty())
        return;
    CancelDrag();
    const bool Shift = Modifiers & Qt::ShiftModifier;
    const bool Ctrl = Modifiers & Qt::ControlModifier;
    // Alt: by one step of the page's grid, exactly, rather than by a pixel.
    const bool Alt = Modifiers & Qt::AltModifier;
    QObject* Cur = Current();
    if (Shift || Ctrl || Alt) {
        // The root is never moved or resized from the keyboard.
        if (Cur == FDesignControl)
            return;
        const QObject* Parent = Cur->parent();
        BeginBatch();
        // Entries that do not share the current object's parent, or that are locked for the
        // change, are dropped first. The loop runs backwards, with the same bound guard as in
        // MousePress.
        for (std::size_t I = FSelection.size(); I-- > 0;) {
            if (I >= FSelection.size())
                continue;
            QObject* C = FSelection[I].Component;
            if (C->parent() != Parent || (Shift ? !CanResize(C) : !CanMove(C)))
                Remove(C);
        }
        EndBatch();
        if (FSelection.empty())
            return;
        std::vector<QPointer<QWidget>> Controls;
        for (const TSelCtrlItem& Entry : FSelection)
            Controls.emplace_back(qobject_cast<QWidget*>(Entry.Component));
        const TReportPage* Page = ShownPage();
        // With no shown page the step is 0, and items fall back to pixel moves.
        const long double Step = Page != nullptr ? GridStepOf(*Page) : 0;
        for (const QPointer<QWidget>& Guarded : Controls) {
            QWidget* Control = Guarded.data();
            if (Control == nullptr)
                continue;
            if (TPrintable* Item = TPageView::ItemOf(Control); Alt && Item != nullptr && Step > 0) {
                // Only the length the key changes is touched; the others stay exactly.
                TNativeRect B = NativeBounds(*Item);
                long double& X = Shift ? B.Width : B.Left;
                long double& Y = Shift ? B.Height : B.Top;
                // Example: Left 10, Step 5 and Dx -1 give 5. A width or height that would go below
                // 0 becomes 0, and a position may.
                if (Dx != 0)
                    X = Shift ? std::max(X + Dx * Step, 0.0L) : X + Dx * Step;
                if (Dy != 0)
                    Y = Shift ? std::max(Y + Dy * Step, 0.0L) : Y + Dy * Step;
                SetNativeBounds(*Item, B);
                continue;
            }
            const QRect B = Control->geometry();
            if (Shift)
                SetControlBounds(*Control, QRect(B.x(), B.y(), std::max(B.width() + Dx, 0),
                                                 std::max(B.height() + Dy, 0)));
            else
                SetControlBounds(*Control, B.translated(Dx, Dy));
        }
        Modified(Shift ? dcResize : dcMove, true);
    } else if (Modifiers == Qt::NoModifier && Cur != FDesignControl) {
        SelectNeighbour(Dx, Dy);
    }
}

void TDesigner::SelectNeighbour(int Dx, int Dy) {
    auto* Cur = qobject_cast<QWidget*>(Current());
    if (Cur == nullptr || Cur->parentWidget() == nullptr)
        return;
    // Turned so that the arrow points to the left.
    const int Turns = Dx < 0 ? 0 : Dy < 0 ? 3 : Dx > 0 ? 2 : 1;
    const auto EdgesOf = [Turns](const QWidget& W) {
        return Turned(TEdges{W.x(), W.y(), W.x() + W.width(), W.y() + W.height()}, Turns);
    };
    const TEdges R = EdgesOf(*Cur);
    QWidget* Best = nullptr;
    std::int64_t BestDistance = 0;
    // Only the current control's siblings are candidates. On equal distances the first in child
    // order stays, because the comparison is strict.
    for (QObject* Child : Cur->parentWidget()->children()) {
        auto* Candidate = qobject_cast<QWidget*>(Child);
        if (Candidate == nullptr || Candidate == Cur || !IsDesignable(Candidate))
            continue;
        const TEdges K = EdgesOf(*Candidate);
        if (!AcceptedNeighbour(R, K))
            continue;
        const std::int64_t Distance = NeighbourDistance(R, K);
        if (Best == nullptr || Distance < BestDistance) {
            Best = Candidate;
            BestDistance = Distance;
        }
    }
    if (Best != nullptr)
        SelectOnly(Best);
}

void TDesigner::KeyTab(bool Backward) {
    CancelDrag();
    QObject* Cur = Current();
    QWidget* Root = FDesignControl.data();
    // Tab acts only when the current object is a designable direct child of the root and the root
    // has at least two of them.
    if (Cur == nullptr || Root == nullptr || Cur == Root)
        return;
    std::vector<QObject*> Owned;
    for (QObject* Child : Root->children())
        if (IsDesignable(Child))
            Owned.push_back(Child);
    const auto It = std::find(Owned.begin(), Owned.end(), Cur);
    if (It == Owned.end() || Owned.size() < 2)
        return;
    const std::size_t N = Owned.size();
    const std::size_t At = static_cast<std::size_t>(It - Owned.begin());
    // The cycle wraps. Example: with 4 children and the first current, backward selects the
    // fourth.
    SelectOnly(Owned[Backward ? (At + N - 1) % N : (At + 1) % N]);
}

void TDesigner::KeyEscape() {
    // Esc cancels a running drag first. Otherwise it selects the nearest designable ancestor of
    // the current object, or the root.
    if (FDrag.Kind != dkNone) {
        CancelDrag();
        return;
    }
    QObject* Target = nullptr;
    if (QObject* Cur = Current(); Cur != nullptr && Cur != FDesignControl)
        for (QObject* O = Cur->parent(); O != nullptr && Target == nullptr; O = O->parent())
            if (IsDesignable(O))
                Target = O;
    SelectOnly(Target != nullptr ? Target : FDesignControl.data());
}

void TDesigner::DeleteSelection() {
    CancelDrag();
    std::vector<QObject*> Doomed;
    // The root is never deleted.
    for (const TSelCtrlItem& Entry : FSelection)
        if (Entry.Component != FDesignControl)
            Doomed.push_back(Entry.Component);
    if (Doomed.empty())
        return;
    std::vector<const QObject*> Locked;
    for (const QObject* C : Doomed) {
        // A component counts as locked if it, or any of its direct widget children, carries
        // dlNoDelete.
        bool Any = (DesignLocks(*C) & dlNoDelete) != 0;
        for (const QObject* Child : C->children())
            Any =
                Any || (qobject_cast<const QWidget*>(Child) && (DesignLocks(*Child) & dlNoDelete));
        if (Any)
            Locked.push_back(C);
    }
    // One locked component is reported with its name, and several are reported without names.
    // Either way the report comes before anything is removed.
    if (Locked.size() == 1)
        Raise(Msg::ComponentLocked, {Locked.front()->objectName().toStdString()});
    if (Locked.size() > 1)
        Raise(Msg::ComponentsLocked);
    BeginBatch();
    // From the last entry to the first; each one leaves the selection before it goes.
    for (std::size_t I = FSelection.size(); I-- > 0;) {
        if (I >= FSelection.size() || FSelection[I].Component == FDesignControl)
            continue;
        QObject* C = FSelection[I].Component;
        Remove(C);
        // An item leaves its page, which takes its view away.
        if (auto* View = qobject_cast<TItemView*>(C))
            View->Remove();
        else
            delete C;
    }
    EndBatch();
    // OnDelete is sent before Modified, both once for the whole deletion.
    emit OnDelete();
    Modified();
}

// ---- Context menu ----

void TDesigner::ShowContextMenu(const QPoint& Global, bool FromKeyboard) {
    CancelDrag();
    if (FPopupMenu == nullptr)
        return;
    QPoint At = Global;
    // From the keyboard, the menu opens at the top-right corner of a single selected control when
    // FComponentContextPopup is set. Otherwise it opens at the viewport's top-left.
    if (FromKeyboard) {
        auto* Only =
            FSelection.size() == 1 ? qobject_cast<QWidget*>(FSelection.front().Component) : nullptr;
        if (FComponentContextPopup && Only != nullptr && Only != FDesignControl)
            At = Only->mapToGlobal(QPoint(Only->width(), 0));
        else
            At = FDesignPanel->viewport()->mapToGlobal(QPoint(0, 0));
    }
    FPopupMenu->popup(At);
}
