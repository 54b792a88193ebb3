/*
 * Builds the barcode sample page for the printing tests and checks a printed sheet of it against
 * the page rendered directly. PlaceSampleItems places the items in SampleItems order and frames
 * the page. SampleSheetFaults depends on both: it pairs items with entries by index, decodes each
 * symbol from the sheet, compares its ink extent with the reference image and finds three of the
 * frame's lines. Lengths are native tenths of a millimetre, converted to sheet pixels.
 */
#include "SamplePage.h"

#include "../barcode/Decode.h"
#include "Spooler.h"

#include "common/Rounding.h"
#include "document/TReportPage.h"
#include "printing/TPaintDevicePrintJob.h"

#include <cstdlib>

namespace {

// 254 native units make an inch, so 500 at 300 dpi is 500 / 254 * 300 = 590.6, rounded to 591.
int Pixels(long double Native, int Dpi) {
    return RoundToInt(Native / 254 * Dpi);
}

// The first dark pixel from Start stepping by Step; -1 when the line has none.
int FirstInk(const QImage& Sheet, QPoint Start, QPoint Step) {
    // The scan stops at the image's edge, so it never reads outside the image. The result is the
    // coordinate the step moves along.
    for (QPoint P = Start; Sheet.rect().contains(P); P += Step)
        if (qGray(Sheet.pixel(P)) < 128)
            return Step.x() != 0 ? P.x() : P.y();
    return -1;
}

} // namespace

TBarcodeItem* PlaceItem(TReportPage& Page, QRect Pixels, TBarcodeType Type, const char* Text,
                        TBarcodeAngle Angle) {
    auto Created = std::make_unique<TBarcodeItem>();
    Created->SetBounds(Pixels.x(), Pixels.y(), Pixels.width(), Pixels.height());
    auto* Item = static_cast<TBarcodeItem*>(&Page.InsertItem(std::move(Created)));
    Item->SetBarcodeType(Type);
    Item->SetBarcodeText(Text);
    Item->SetAngle(Angle);
    return Item;
}

std::vector<TBarcodeItem*> PlaceSampleItems(TReportPage& Page) {
    std::vector<TBarcodeItem*> Items;
    // Placing in SampleItems order makes Items[I] belong to SampleItems[I].
    for (const TSampleItem& S : SampleItems) {
        Items.push_back(PlaceItem(Page, S.Pixels, S.Type, S.Text, S.Angle));
        Items.back()->SetTitleRow1(S.Title);
    }
    // All four sides are drawn so the printed sheet has lines at the margins for the frame checks
    // to find.
    TPrintFrame& Frame = Page.Frame();
    Frame.SetDrawLeft(true);
    Frame.SetDrawTop(true);
    Frame.SetDrawRight(true);
    Frame.SetDrawBottom(true);
    return Items;
}

QRect SheetRect(const TPrintable& Item, int Dpi, int Margin) {
    const TPrintableSize& S = Item.Size();
    return QRect(Pixels(S.NativeValue(TPrintableSize::svLeft), Dpi),
                 Pixels(S.NativeValue(TPrintableSize::svTop), Dpi),
                 Pixels(S.NativeValue(TPrintableSize::svWidth), Dpi),
                 Pixels(S.NativeValue(TPrintableSize::svHeight), Dpi))
        .adjusted(-Margin, -Margin, Margin, Margin);
}

QStringList SampleSheetFaults(const QImage& Sheet, TReportPage& Page, int Dpi) {
    QStringList Faults;
    // Half a millimetre in whole pixels: at 300 dpi, 5 * 300 / 254 = 5.
    const auto Near = [&Faults, Tolerance = Dpi * 5 / 254](const QString& What, int Actual,
                                                           int Expected) {
        if (std::abs(Actual - Expected) > Tolerance)
            Faults << QStringLiteral("%1 at %2, not %3").arg(What).arg(Actual).arg(Expected);
    };
    const QImage Reference = TPaintDevicePrintJob::RenderImage(Page, Dpi);
    // pdftoppm rounds the sheet up to whole pixels, the render job to the nearest.
    Near(QStringLiteral("sheet's width"), Sheet.width(), Reference.width());
    Near(QStringLiteral("sheet's height"), Sheet.height(), Reference.height());
    const std::vector<TBarcodeItem*> Items = ItemsOf<TBarcodeItem>(Page);
    // With another count the pairing by index below would run past the items, so checking stops
    // here.
    if (std::size_t(Items.size()) != SampleItems.size())
        return Faults << QStringLiteral("%1 items on the page").arg(Items.size());
    for (std::size_t I = 0; I < SampleItems.size(); ++I) {
        const QString Name = QString::fromLatin1(SampleItems[I].Text);
        // The item is grown by an eighth of an inch on each side, 37 pixels at 300 dpi.
        const QRect Around = SheetRect(*Items[I], Dpi, Dpi / 8);
        const std::vector<std::string> Read = DecodeImage(Sheet.copy(Around));
        if (Read != std::vector<std::string>{SampleItems[I].Decoded})
            Faults << QStringLiteral("%1 read as %2 of %3 symbols")
                          .arg(Name,
                               QString::fromStdString(Read.empty() ? "nothing" : Read.front()))
                          .arg(Read.size());
        const QRect Printed = InkBounds(Sheet, Around);
        const QRect Expected = InkBounds(Reference, Around);
        Near(Name + QStringLiteral(" left"), Printed.left(), Expected.left());
        Near(Name + QStringLiteral(" top"), Printed.top(), Expected.top());
        Near(Name + QStringLiteral(" right"), Printed.right(), Expected.right());
        Near(Name + QStringLiteral(" bottom"), Printed.bottom(), Expected.bottom());
    }
    // The frame's lines lie on the margins, measured from the sheet's edges.
    const TPageGeometry& G = Page.Page();
    // Each line is the first dark pixel met scanning inward from an edge along the sheet's middle
    // row or column.
    const QPoint Middle(Sheet.width() / 2, Sheet.height() / 2);
    Near(QStringLiteral("frame's left line"), FirstInk(Sheet, {0, Middle.y()}, {1, 0}),
         Pixels(G.NativeValue(TPageGeometry::pvLeftMargin), Dpi));
    Near(QStringLiteral("frame's top line"), FirstInk(Sheet, {Middle.x(), 0}, {0, 1}),
         Pixels(G.NativeValue(TPageGeometry::pvTopMargin), Dpi));
    // The right line is measured back from the last column: a right margin of 100 native units at
    // 300 dpi expects ink at width - 1 - 118.
    Near(QStringLiteral("frame's right line"),
         FirstInk(Sheet, {Sheet.width() - 1, Middle.y()}, {-1, 0}),
         Sheet.width() - 1 - Pixels(G.NativeValue(TPageGeometry::pvRightMargin), Dpi));
    return Faults;
}
