#include "docops/ItemCommands.h"

#include "common/TException.h"
#include "common/Text1252.h"
#include "document/DocumentStream.h"
#include "document/LabelLayout.h"
#include "document/TBarcodeItem.h"
#include "document/TClipboard.h"
#include "document/TPrintable.h"
#include "document/TReportPage.h"
#include "printing/GraphicExport.h"

#include <algorithm>
#include <cmath>

TBarcodeItem* InsertBarcodeItem(TReportPage& Page) {
    QRect Bounds(50, 50, 100, 50);
    // On a sheet of labels the new item goes inside the first label, which all the others
    // repeat: elsewhere the sheet would refuse to print it.
    if (const TLabelLayout Layout = TLabelLayout::Of(Page); Layout.Labels()) {
        const auto Pixels = [&Page](bool Across, long double Native, bool Up) {
            const long double P = Page.Page().NativeToUnits(TPageUnit::Pixels, Across, Native);
            return static_cast<int>(Up ? std::ceil(P) : std::floor(P));
        };
        const QRect Label(QPoint(Pixels(true, Layout.Left, true), Pixels(false, Layout.Top, true)),
                          QPoint(Pixels(true, Layout.Left + Layout.Width, false) - 1,
                                 Pixels(false, Layout.Top + Layout.Height, false) - 1));
        if (!Label.contains(Bounds)) {
            constexpr int Inset = 4;
            Bounds = QRect(Label.left() + Inset, Label.top() + Inset,
                           std::clamp(Label.width() - 2 * Inset, 1, Bounds.width()),
                           std::clamp(Label.height() - 2 * Inset, 1, Bounds.height()));
        }
    }
    auto Created = std::make_unique<TBarcodeItem>();
    Created->SetTop(Bounds.top());
    Created->SetLeft(Bounds.left());
    Created->SetWidth(Bounds.width());
    Created->SetHeight(Bounds.height());
    auto& Item = static_cast<TBarcodeItem&>(Page.InsertItem(std::move(Created)));
    Item.SetEnabled(true);
    Item.SetBarcodeType(bcCodeEAN13);
    return &Item;
}

namespace {

// A barcode as other programs paste it: its picture as it prints, at its true size, and the
// text its bars encode, both with the record the surface shows. An item whose settings cannot
// be encoded travels without them.
std::vector<TClipboardFormat> ForOtherPrograms(TBarcodeItem& Item) {
    try {
        const TShownItem Shown = ShownItem(Item);
        TBarcodeEngine Engine = static_cast<const TBarcodeItem&>(*Shown.Item).Barcode();
        Engine.EncodePattern();
        return {{QStringLiteral("image/png"), ItemGraphic(Item, gfPng, DefaultGraphicDpi)},
                {QStringLiteral("image/svg+xml"), ItemGraphic(Item, gfSvg, DefaultGraphicDpi)},
                {QStringLiteral("text/plain"), FromCp1252(Engine.Text()).toUtf8()}};
    } catch (const TException&) {
        return {};
    }
}

} // namespace

// The component itself keeps its stored values, so that a paste stays bound to the data.
void PutComponentOnClipboard(TPrintable& Item) {
    if (auto* Barcode = dynamic_cast<TBarcodeItem*>(&Item))
        TClipboard::Instance().PutComponent(*Barcode, ForOtherPrograms(*Barcode));
    else
        TClipboard::Instance().PutComponent(Item);
}

bool ClipboardHasComponent() {
    return TClipboard::Instance().HasComponent();
}

TBarcodeItem* PasteComponent(TReportPage& Page) {
    TPrintable* Item = TClipboard::Instance().GetComponent(Page);
    if (Item == nullptr)
        return nullptr;
    // Only barcode items belong on the page; anything else read from the clipboard goes again.
    auto* Pasted = dynamic_cast<TBarcodeItem*>(Item);
    if (Pasted == nullptr) {
        Page.DeleteItem(*Item);
        return nullptr;
    }
    const auto Covers = [&Page, Pasted] {
        for (std::size_t I = 0; I < Page.ItemCount(); ++I)
            if (const TPrintable& Other = Page.Item(I);
                &Other != Pasted && Other.Bounds() == Pasted->Bounds())
                return true;
        return false;
    };
    // Eight pixels, a step that shows at any zoom; bounded, as a page holds a bounded number of
    // items.
    constexpr int GridStep = 8;
    for (std::size_t Tries = 0; Covers() && Tries < MaxItemsPerPage; ++Tries) {
        const QRect B = Pasted->Bounds();
        Pasted->SetBounds(B.x() + GridStep, B.y() + GridStep, B.width(), B.height());
    }
    return Pasted;
}
