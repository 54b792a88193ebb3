// The main window's Arrange commands: align the selected items to the first selected, and spread
// them with equal gaps.

#include "app/TFormMain.h"

#include "app/WindowShared.h"
#include "designer/TDesigner.h"
#include "docops/ArrangeItems.h"
#include "panels/TFormBarcodeProps.h"

#include <QAction>

#include <vector>

namespace {

// Align needs an item to line up with and one to move; Distribute one between the outermost two.
constexpr int AlignMinimum = 2;
// Both thresholds are compared in A_ArrangeUpdate against the count of selected printable items:
// with two selected, the Align commands are enabled and the Distribute ones are not.
constexpr int DistributeMinimum = 3;

} // namespace

// Gathers the printable items behind the selected components in selection order, skipping any
// selected component that ItemOf maps to no item. It hands that list to Arrange, records an undo
// step named Caption and refreshes the barcode panel. Each Align and Distribute command is a
// one-line call of this with its own caption and arrange function.
void TFormMain::ArrangeSelection(const QString& Caption,
                                 const std::function<void(std::span<TPrintable* const>)>& Arrange) {
    const TDesignerSelectedComponents& Selection = Designer1->SelectedComponents();
    std::vector<TPrintable*> Items;
    for (int I = 0; I < Selection.Count(); ++I)
        if (TPrintable* Item = TPageView::ItemOf(Selection.Items(I)))
            Items.push_back(Item);
    Arrange(Items);
    // Nothing moved (already in line): no step, and the document stays as it was.
    RecordStep(Caption);
    // The panel is reloaded only when the first selected component is itself a barcode item, so
    // that the values it shows match the item after the move.
    if (!Items.empty())
        if (TBarcodeItem* First = AsBarcodeItem(Selection.Items(0)))
            FormBarcodeProps->LoadBarcode(First);
}

void TFormMain::A_AlignLeftExecute() {
    ArrangeSelection(QStringLiteral("Align left"),
                     [](std::span<TPrintable* const> Items) { AlignItems(Items, aeLeft); });
}

void TFormMain::A_AlignRightExecute() {
    ArrangeSelection(QStringLiteral("Align right"),
                     [](std::span<TPrintable* const> Items) { AlignItems(Items, aeRight); });
}

void TFormMain::A_AlignTopExecute() {
    ArrangeSelection(QStringLiteral("Align top"),
                     [](std::span<TPrintable* const> Items) { AlignItems(Items, aeTop); });
}

void TFormMain::A_AlignBottomExecute() {
    ArrangeSelection(QStringLiteral("Align bottom"),
                     [](std::span<TPrintable* const> Items) { AlignItems(Items, aeBottom); });
}

void TFormMain::A_AlignCentreHExecute() {
    ArrangeSelection(QStringLiteral("Centre horizontally"),
                     [](std::span<TPrintable* const> Items) { AlignItems(Items, aeCentreH); });
}

void TFormMain::A_AlignCentreVExecute() {
    ArrangeSelection(QStringLiteral("Centre vertically"),
                     [](std::span<TPrintable* const> Items) { AlignItems(Items, aeCentreV); });
}

// The second argument picks the direction: true spreads along the horizontal, false along the
// vertical, as the two captions name them.
void TFormMain::A_DistributeHExecute() {
    ArrangeSelection(QStringLiteral("Distribute horizontally"),
                     [](std::span<TPrintable* const> Items) { DistributeItems(Items, true); });
}

void TFormMain::A_DistributeVExecute() {
    ArrangeSelection(QStringLiteral("Distribute vertically"),
                     [](std::span<TPrintable* const> Items) { DistributeItems(Items, false); });
}

// Counts the selected components that IsPrintable accepts and enables Align at two or more and
// Distribute at three or more. With one item selected, all eight commands are disabled.
void TFormMain::A_ArrangeUpdate() {
    const TDesignerSelectedComponents& Selection = Designer1->SelectedComponents();
    int Items = 0;
    for (int I = 0; I < Selection.Count(); ++I)
        if (IsPrintable(Selection.Items(I)))
            ++Items;
    for (QAction* Action :
         {A_AlignLeft, A_AlignRight, A_AlignTop, A_AlignBottom, A_AlignCentreH, A_AlignCentreV})
        if (Action->isEnabled() != (Items >= AlignMinimum))
            Action->setEnabled(Items >= AlignMinimum);
    for (QAction* Action : {A_DistributeH, A_DistributeV})
        if (Action->isEnabled() != (Items >= DistributeMinimum))
            Action->setEnabled(Items >= DistributeMinimum);
}
