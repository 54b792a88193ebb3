/*
 * Attaches a page to a design panel and makes it editable. Activate hosts the design control on
 * the panel, registers the panel so that no second designer can take it, and installs this object
 * as event filter on the panel, its viewport, the control and the control's children. Deactivate
 * undoes each of those steps. The selection is a vector of entries, each holding up to eight grab
 * handles. Add and Remove call SelectionChanged, which places the handles and emits
 * OnChangeSelection, or, between BeginBatch and EndBatch, notes that a change is pending so that
 * only one notification goes out. The panel and the control can only be set while the designer is
 * inactive.
 */
#include "designer/TDesigner.h"

#include "common/Messages.h"
#include "common/TException.h"
#include "designer/TDesignPanel.h"
#include "designer/TDragOutline.h"
#include "designer/TGrabHandle.h"
#include "designer/TItemView.h"

#include <QHash>
#include <QScrollBar>

#include <algorithm>
#include <string>

namespace {

// The panels that host an active designer's page, so that a second designer cannot take one.
QHash<const TDesignPanel*, const TDesigner*>& PanelUsers() {
    // Activate adds the panel's entry; Deactivate, or the destruction of the panel, removes it.
    static QHash<const TDesignPanel*, const TDesigner*> Users;
    return Users;
}

const QColor HandleColor(0, 0, 0);
const QColor MultiSelectHandleColor(128, 128, 128);
const QColor InactiveHandleColor(128, 128, 128);
const QColor InactiveHandleBorderColor(0, 0, 0);
const QColor LockedHandleColor(255, 0, 0);

} // namespace

std::uint32_t DesignLocks(const QObject& Component) {
    // Only the low 16 bits count; a component without the property has toUInt 0, which means no
    // locks.
    return Component.property("DesignInfo").toUInt() & 0xFFFF;
}

int TDesignerSelectedComponents::Count() const {
    // An inactive designer reports an empty selection, so Items raises for every index.
    return FOwner.FActive ? static_cast<int>(FOwner.FSelection.size()) : 0;
}

QObject* TDesignerSelectedComponents::Items(int Index) const {
    if (Index < 0 || Index >= Count())
        Raise(Msg::ListIndexOutOfBounds, {std::to_string(Index)});
    return FOwner.FSelection[static_cast<std::size_t>(Index)].Component;
}

TDesigner::TDesigner(QObject* Parent) : QObject(Parent) {}

TDesigner::~TDesigner() {
    QObject::disconnect(FControlWatch);
    // FControlWatch is dropped first, so DesignControlDestroyed cannot run during the teardown.
    if (FActive) {
        // Quietly: nobody listens to a designer that is going.
        blockSignals(true);
        Deactivate();
    }
}

void TDesigner::SetDesignPanel(TDesignPanel* Value) {
    if (FActive)
        Raise(Msg::DesignerMustBeInactive);
    FDesignPanel = Value;
}

void TDesigner::SetDesignControl(QWidget* Value) {
    if (FActive)
        Raise(Msg::DesignerMustBeInactive);
    // Drops the destroyed link to the previous control; the new one clears FDesignControl through
    // DesignControlDestroyed if it goes first.
    QObject::disconnect(FControlWatch);
    FDesignControl = Value;
    if (Value != nullptr)
        FControlWatch =
            connect(Value, &QObject::destroyed, this, &TDesigner::DesignControlDestroyed);
}

void TDesigner::SetActive(bool Value) {
    // Setting the current state again does nothing and emits nothing.
    if (Value == FActive)
        return;
    if (Value)
        Activate();
    else
        Deactivate();
}

void TDesigner::Activate() {
    QWidget* Control = FDesignControl;
    TDesignPanel* Panel = FDesignPanel;
    // Every check comes before any state is touched, so a raise leaves the designer inactive with
    // nothing changed. The control must have no parent widget, since the panel hosts it.
    if (Control == nullptr)
        Raise(Msg::DesignControlNotSpecified);
    if (Control->parentWidget() != nullptr)
        Raise(Msg::DesignControlParentMustBeNil);
    if (Panel == nullptr)
        Raise(Msg::DesignPanelNotSpecified);
    // A panel already registered by this designer passes the check.
    if (const TDesigner* User = PanelUsers().value(Panel); User != nullptr && User != this)
        Raise(Msg::DesignPanelUsedByAnother, {Panel->objectName().toStdString()});
    // While FBusy is set, DesignControlDestroyed returns at once.
    FBusy = true;
    PanelUsers().insert(Panel, this);
    // Deactivate moves the control back to this position once the panel has let it go.
    FSavedPos = Control->pos();
    Control->move(0, 0);
    Panel->Host(Control);
    Watch(Panel);
    Watch(Panel->viewport());
    Watch(Control);
    // Only the child widgets present now get the filter.
    for (QObject* Child : Control->children())
        if (auto* Widget = qobject_cast<QWidget*>(Child))
            Watch(Widget);
    // Scrolling the surface counts as a change of the design.
    for (QScrollBar* Bar : {Panel->horizontalScrollBar(), Panel->verticalScrollBar()})
        FPanelWatch.push_back(
            connect(Bar, &QScrollBar::valueChanged, this, [this] { Modified(); }));
    // A destroyed panel cannot be unhosted or unwatched, so this only forgets it and marks the
    // designer inactive; no OnActiveChange is emitted.
    FPanelWatch.push_back(connect(Panel, &QObject::destroyed, this, [this] {
        PanelUsers().remove(FDesignPanel);
        FActive = false;
        FSelection.clear();
    }));
    Panel->viewport()->update();
    FFocused = Panel->hasFocus();
    FHandlesShown = true;
    FBusy = false;
    // FActive is set before Add so that SelectedComponents already counts the control when
    // OnChangeSelection fires. The control itself gets no grab handles.
    FActive = true;
    Add(Control);
    emit OnActiveChange();
    if (FFocused)
        emit OnFocused();
}

void TDesigner::Deactivate() {
    // The drag ends before anything is torn down. Removing from the back inside a batch gives a
    // single OnChangeSelection for the whole selection.
    CancelDrag();
    FHandlesShown = false;
    if (!FSelection.empty()) {
        BeginBatch();
        while (!FSelection.empty())
            Remove(FSelection.back().Component);
        EndBatch();
    }
    for (const QMetaObject::Connection& Connection : FPanelWatch)
        QObject::disconnect(Connection);
    FPanelWatch.clear();
    // Either pointer may already be null if its object was destroyed.
    TDesignPanel* Panel = FDesignPanel;
    QWidget* Control = FDesignControl;
    if (Control != nullptr) {
        Unwatch(Control);
        for (QObject* Child : Control->children())
            if (auto* Widget = qobject_cast<QWidget*>(Child))
                Unwatch(Widget);
    }
    if (Panel != nullptr) {
        Unwatch(Panel);
        Unwatch(Panel->viewport());
        // The control is handed back and moved to its saved place only when the panel still hosts
        // it.
        if (Control != nullptr && Panel->Hosted() == Control) {
            Panel->Unhost();
            Control->move(FSavedPos);
        }
        PanelUsers().remove(Panel);
        Panel->viewport()->update();
    }
    FActive = false;
    emit OnActiveChange();
}

void TDesigner::Watch(QWidget* Control) {
    Control->installEventFilter(this);
}

void TDesigner::Unwatch(QWidget* Control) {
    Control->removeEventFilter(this);
}

void TDesigner::DesignControlDestroyed() {
    if (FBusy)
        return;
    // A control being destroyed is not handed back; it leaves its panel by itself.
    QObject::disconnect(FControlWatch);
    // With FDesignControl null, Deactivate skips unwatching and unhosting the control.
    FDesignControl = nullptr;
    if (FActive)
        Deactivate();
}

// ---- Selection ----

bool TDesigner::IsDesignable(const QObject* Component) const {
    if (Component == nullptr || FDesignControl == nullptr)
        return false;
    if (Component == FDesignControl)
        return true;
    // Only the design control itself and its direct children that are TItemView can be selected.
    return Component->parent() == FDesignControl && qobject_cast<const TItemView*>(Component);
}

bool TDesigner::IsSelected(const QObject* Component) const {
    return std::any_of(FSelection.begin(), FSelection.end(),
                       [Component](const TSelCtrlItem& E) { return E.Component == Component; });
}

void TDesigner::Add(QObject* Component) {
    if (IsSelected(Component))
        return;
    if (!IsDesignable(Component))
        Raise(Msg::ComponentCannotBeSelected, {Component->objectName().toStdString()});
    TSelCtrlItem Entry{Component, {}, dmNone};
    auto* Control = qobject_cast<QWidget*>(Component);
    // Only a child widget gets handles, one for each TGrabPosition 0 .. 7; the design control and
    // a component that is not a widget have none.
    if (Component != FDesignControl && Control != nullptr && Control->parentWidget() != nullptr)
        for (int I = 0; I < 8; ++I)
            Entry.Handles[static_cast<std::size_t>(I)] =
                new TGrabHandle(*this, Control, static_cast<TGrabPosition>(I));
    FSelection.push_back(Entry);
    // A destroyed component leaves the selection at once, whoever destroys it.
    connect(Component, &QObject::destroyed, this, &TDesigner::ComponentDestroyed);
    SelectionChanged();
}

void TDesigner::Remove(QObject* Component) {
    const auto It =
        std::find_if(FSelection.begin(), FSelection.end(),
                     [Component](const TSelCtrlItem& E) { return E.Component == Component; });
    if (It == FSelection.end())
        return;
    // QPointer: the handles are the page's children and may be going with it.
    for (const QPointer<TGrabHandle>& Handle : It->Handles)
        delete Handle.data();
    // The link is dropped so that selecting the component again connects it only once.
    QObject::disconnect(Component, &QObject::destroyed, this, &TDesigner::ComponentDestroyed);
    FSelection.erase(It);
    SelectionChanged();
}

void TDesigner::SelectOnly(QObject* Component) {
    BeginBatch();
    // Example: from [A, B, C], SelectOnly(B) removes A, then C, leaving [B]. If the component was
    // not selected, everything is removed and it is added. When it already was the only item, no
    // notification follows, since nothing is pending.
    while (!FSelection.empty() && FSelection.front().Component != Component)
        Remove(FSelection.front().Component);
    while (FSelection.size() > 1)
        Remove(FSelection.back().Component);
    if (FSelection.empty())
        Add(Component);
    EndBatch();
}

void TDesigner::SelectList(const std::vector<QObject*>& List) {
    BeginBatch();
    // Going backwards keeps the indices of entries not yet visited valid as entries are erased.
    // Add then skips what is kept, so new items follow in List's order.
    for (std::size_t I = FSelection.size(); I-- > 0;)
        if (std::find(List.begin(), List.end(), FSelection[I].Component) == List.end())
            Remove(FSelection[I].Component);
    for (QObject* Component : List)
        Add(Component);
    EndBatch();
}

void TDesigner::EndBatch() {
    // Extra EndBatch calls cannot take FBatch below zero; the pending change is reported when the
    // outermost batch closes.
    if (FBatch > 0)
        --FBatch;
    if (FBatch == 0 && FPending)
        SelectionChanged();
}

void TDesigner::SelectionChanged() {
    if (FBatch > 0) {
        FPending = true;
        return;
    }
    FPending = false;
    PlaceHandles();
    emit OnChangeSelection();
}

void TDesigner::ComponentDestroyed(QObject* Component) {
    // Outside any batch: whoever destroys a selected component, the change is reported at once.
    const int Batch = FBatch;
    FBatch = 0;
    Remove(Component);
    FBatch = Batch;
}

QObject* TDesigner::Current() const {
    // The most recently added component, or nullptr for an empty selection.
    return FSelection.empty() ? nullptr : FSelection.back().Component;
}

void TDesigner::SelectAll() {
    if (!FActive)
        Raise(Msg::DesignerMustBeActive);
    QWidget* Control = FDesignControl;
    if (Control == nullptr)
        return;
    BeginBatch();
    // Copied: every item added gives the page eight handles more.
    const QObjectList Children = Control->children();
    for (QObject* Child : Children)
        if (IsDesignable(Child))
            Add(Child);
    EndBatch();
}

// ---- Grab handles ----

void TDesigner::PlaceHandles() {
    for (TSelCtrlItem& Entry : FSelection)
        PlaceHandlesOf(Entry);
}

void TDesigner::PlaceHandlesOf(TSelCtrlItem& Entry) {
    auto* Control = qobject_cast<QWidget*>(Entry.Component);
    // Entries without handles, which are the design control and anything that is not a widget, are
    // left alone.
    if (Control == nullptr || Entry.Handles[0] == nullptr)
        return;
    // None while handles are hidden or for the design control; single when it is the only selected
    // item; multiple otherwise.
    Entry.Mode = !FHandlesShown || Entry.Component == FDesignControl ? dmNone
                 : FSelection.size() == 1                            ? dmSingle
                                                                     : dmMultiple;
    const std::uint32_t Locks = DesignLocks(*Control);
    QColor Fill;
    QColor Border;
    // Unfocused, a single selection shows grey handles with black borders. Focused, a red fill
    // marks a component that may not be moved and a red border one that may not be resized.
    if (!FFocused && Entry.Mode == dmSingle) {
        Fill = InactiveHandleColor;
        Border = InactiveHandleBorderColor;
    } else {
        Fill = Entry.Mode == dmSingle ? HandleColor : MultiSelectHandleColor;
        Border = Fill;
        if (FFocused && (Locks & dlNoMove) != 0)
            Fill = LockedHandleColor;
        if (FFocused && (Locks & dlNoResize) != 0)
            Border = LockedHandleColor;
    }
    const QRect B = Control->geometry();
    const int L = B.x();
    const int T = B.y();
    const int W = B.width();
    const int H = B.height();
    // A single selection's handles sit 2 pixels outside the control; a multiple selection's sit
    // flush with its edges. Example: L 10, W 20, single: the left handles are at x 8, the middle
    // ones at 10 + 10 - 2 = 18 and the right ones at 10 + 20 + 2 - 5 = 27.
    const int E = Entry.Mode == dmSingle ? 2 : 0;
    const std::array<QPoint, 8> At = {QPoint(L - E, T - E),
                                      QPoint(L + W / 2 - 2, T - E),
                                      QPoint(L + W + E - 5, T - E),
                                      QPoint(L + W + E - 5, T + H / 2 - 2),
                                      QPoint(L + W + E - 5, T + H + E - 5),
                                      QPoint(L + W / 2 - 2, T + H + E - 5),
                                      QPoint(L - E, T + H + E - 5),
                                      QPoint(L - E, T + H / 2 - 2)};
    // Resize cursors show only on a single selection that is not locked against resizing.
    const bool Sizable = Entry.Mode == dmSingle && (Locks & dlNoResize) == 0;
    for (std::size_t I = 0; I < GrabHandles.size(); ++I) {
        TGrabHandle* Handle = Entry.Handles[I];
        if (Handle == nullptr)
            continue;
        // A multiple selection shows only its corner handles; dmNone hides every handle.
        const bool Visible =
            Entry.Mode == dmSingle || (Entry.Mode == dmMultiple && GrabHandles[I].Corner());
        if (!Visible) {
            Handle->hide();
            continue;
        }
        Handle->move(At[I]);
        Handle->SetColors(Fill, Border);
        Handle->setCursor(Sizable ? GrabHandles[I].Cursor : Qt::ArrowCursor);
        // Raised so that handles stay above sibling controls.
        Handle->raise();
        Handle->show();
    }
}

void TDesigner::SetHandlesShown(bool Value) {
    if (FHandlesShown == Value)
        return;
    FHandlesShown = Value;
    PlaceHandles();
}

void TDesigner::SetFocused(bool Value) {
    if (FFocused == Value)
        return;
    FFocused = Value;
    PlaceHandles();
    // OnFocused fires only when focus is gained.
    if (Value)
        emit OnFocused();
}

void TDesigner::Modified(TDesignChange Change, bool ByKey) {
    // Stored before OnChange so that its receivers can read LastChange and LastChangeByKey; a
    // scroll reaches here as dcOther, not by key.
    FLastChange = Change;
    FLastChangeByKey = ByKey;
    PlaceHandles();
    emit OnChange();
}
