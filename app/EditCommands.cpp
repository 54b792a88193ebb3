// The main window's edit and view commands: insert, delete, the clipboard, select all, export
// of a barcode graphic, undo and redo, zoom and about.

#include "app/TFormMain.h"

#include "app/WindowShared.h"
#include "common/Messages.h"
#include "designer/TDesignManager.h"
#include "designer/TDesigner.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "docops/DocumentFile.h"
#include "docops/DocumentHistory.h"
#include "docops/ItemCommands.h"
#include "document/DataMerge.h"
#include "document/DocumentStream.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "panels/TFormBarcodeProps.h"
#include "panels/TFormCalibration.h"
#include "panels/TFormDataSource.h"
#include "panels/TFormPageProps.h"
#include "panels/TPanelFields.h"
#include "printing/GraphicExport.h"
#include "printing/PrintRuns.h"
#include "printing/TPrintSetupDialog.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The zoom levels Zoom in and Zoom out step through, in per cent of the page's size; the page
// takes 1 to 300.
constexpr std::array<int, 12> ZoomLevels = {25, 33, 50, 67, 75, 100, 125, 150, 175, 200, 250, 300};
// ZoomBy looks levels up with upper_bound and lower_bound, which need the array sorted. Every
// level must also be a zoom the page accepts.
static_assert(std::is_sorted(ZoomLevels.begin(), ZoomLevels.end()) && ZoomLevels.front() >= 1 &&
              ZoomLevels.back() <= 300);

} // namespace

// Runs only with exactly one barcode item selected. It proposes a PNG file name and then asks for
// a resolution. Cancelling either prompt writes nothing; otherwise the item's graphic is written
// to the chosen file and the user is told its path.
void TFormMain::A_GraphExportExecute() {
    TBarcodeItem* Selected =
        SingleBarcodeSelected() ? AsBarcodeItem(Designer1->SelectedComponents().Items(0)) : nullptr;
    if (Selected == nullptr)
        return;
    TBarcodeItem& Item = *Selected;
    // Named after the item, beside the document.
    QString Name =
        (Item.Name().isEmpty() ? QStringLiteral("barcode") : Item.Name()) + QStringLiteral(".png");
    // With a saved document the proposed file sits in that document's folder. An unsaved document
    // proposes the bare file name only.
    if (!FFileName.isEmpty())
        Name = QFileInfo(FFileName).dir().filePath(Name);
    if (!FPrompts->GetFileName(
            this, Name,
            {QStringLiteral("PNG image (*.png)|*.png|SVG drawing (*.svg)|*.svg|PDF document "
                            "(*.pdf)|*.pdf"),
             QStringLiteral("*.png"), QString::fromUtf8(Msg::ExportGraphicCaption),
             QDir::currentPath(), true}))
        return;
    // Also the dot grid of an SVG or PDF, which have no dots of their own.
    int Dpi = DefaultGraphicDpi;
    if (!FPrompts->AskResolution(this, Dpi))
        return;
    ExportItemGraphic(Item, Name, Dpi);
    ShowDone(Msg::GraphicWritten, {Name.toStdString()});
}

// The undo step and the modified state are recorded even when InsertBarcodeItem returns null.
void TFormMain::A_BarcodeItemExecute() {
    // The new item is what the user works on next: the barcode panel shows it, Delete takes it.
    TBarcodeItem* Inserted = InsertBarcodeItem(*FPage);
    if (Inserted != nullptr)
        Designer1->SelectOnly(FPageView->ViewOf(*Inserted));
    RecordStep(QStringLiteral("Insert"));
    SetModified(true);
}

// The item pointers are all gathered before any item is deleted. The loop therefore never walks a
// selection that the deletions may change. The step is recorded even when nothing was selected.
void TFormMain::A_DeleteItemExecute() {
    const TDesignerSelectedComponents& Selection = Designer1->SelectedComponents();
    std::vector<TPrintable*> Items;
    for (int I = 0; I < Selection.Count(); ++I)
        if (TPrintable* Item = TPageView::ItemOf(Selection.Items(I)))
            Items.push_back(Item);
    for (TPrintable* Item : Items)
        FPage->DeleteItem(*Item);
    RecordStep(QStringLiteral("Delete"));
    SetModified(true);
}

// Text in a focused edit field is cut as text. On the design surface, a single selected barcode
// item is copied to the clipboard and then removed through Delete, so the undo step is named
// "Delete".
void TFormMain::A_EditCutExecute() {
    if (const TEditTarget Target = EditTarget(); Target.Edit != nullptr) {
        Target.Edit->cut();
    } else if (Target.Surface && SingleBarcodeSelected()) {
        if (TBarcodeItem* Item = AsBarcodeItem(Designer1->SelectedComponents().Items(0)))
            PutComponentOnClipboard(*Item);
        A_DeleteItemExecute();
    }
}

void TFormMain::A_EditCopyExecute() {
    if (const TEditTarget Target = EditTarget(); Target.Edit != nullptr)
        Target.Edit->copy();
    else if (Target.Surface && SingleBarcodeSelected())
        if (TBarcodeItem* Item = AsBarcodeItem(Designer1->SelectedComponents().Items(0)))
            PutComponentOnClipboard(*Item);
}

// On the surface, a step is recorded and the page marked modified only when PasteComponent returns
// a new item. The pasted item becomes the only selection.
void TFormMain::A_PasteExecute() {
    if (const TEditTarget Target = EditTarget(); Target.Edit != nullptr) {
        Target.Edit->paste();
    } else if (Target.Surface) {
        if (TBarcodeItem* Pasted = PasteComponent(*FPage)) {
            Designer1->SelectOnly(FPageView->ViewOf(*Pasted));
            RecordStep(QStringLiteral("Paste"));
            SetModified(true);
        }
    }
}

// A focused spin box selects its own text; otherwise a text field's text is selected, or every
// item on the surface.
void TFormMain::A_EditSelectAllExecute() {
    const TEditTarget Target = EditTarget();
    if (auto* Spin = qobject_cast<QAbstractSpinBox*>(Target.Field))
        Spin->selectAll();
    else if (Target.Edit != nullptr)
        Target.Edit->selectAll();
    else if (Target.Surface)
        Designer1->SelectAll();
}

void TFormMain::A_UndoExecute() {
    FHistory->Steps().undo();
}

void TFormMain::A_RedoExecute() {
    FHistory->Steps().redo();
}

// Steps only by its sign, to the next listed level. From 100 a step in gives 125 (upper_bound) and
// a step out gives 75 (lower_bound points at 100, one back). From 110 the two steps give 125 and
// 100. At 300 a step in and at 25 a step out stay put, and zero steps keep the zoom.
void TFormMain::ZoomBy(int Steps) {
    const int Now = FPage->Zoom();
    int Next = Now;
    if (Steps > 0) {
        const auto* Up = std::upper_bound(ZoomLevels.begin(), ZoomLevels.end(), Now);
        Next = Up != ZoomLevels.end() ? *Up : ZoomLevels.back();
    } else if (Steps < 0) {
        const auto* Down = std::lower_bound(ZoomLevels.begin(), ZoomLevels.end(), Now);
        Next = Down != ZoomLevels.begin() ? *(Down - 1) : ZoomLevels.front();
    }
    SetViewZoom(Next);
}

void TFormMain::A_ZoomInExecute() {
    ZoomBy(1);
}

void TFormMain::A_ZoomOutExecute() {
    ZoomBy(-1);
}

void TFormMain::A_ZoomActualExecute() {
    SetViewZoom(100);
}

void TFormMain::A_ZoomFitExecute() {
    // The page's size at 100 % against the room the surface shows, whole per cent, 1 to 300.
    const double Zoom = FPage->Zoom();
    const QSize Room = DesignPanel1->viewport()->size();
    // FPage->Width() and Height() are taken at the current zoom, so multiplying by Zoom gives per
    // cent; the std::max guards against a zero size. For example, at 100 % with room of 600 by 500
    // and a page of 800 by 1000, the two ratios are 75 and 50. The lower, 50, wins, so the whole
    // page fits.
    const double Fit = std::min(Room.width() * Zoom / std::max(1, FPage->Width()),
                                Room.height() * Zoom / std::max(1, FPage->Height()));
    SetViewZoom(std::clamp(static_cast<int>(std::floor(Fit)), 1, 300));
}

void TFormMain::A_AboutExecute() {
    FPrompts->ShowAbout(
        this, QStringLiteral("About Tessmira"),
        QStringLiteral("<b>Tessmira</b> %1<br>Designs and prints pages of barcodes.")
            .arg(QCoreApplication::applicationVersion()));
}
