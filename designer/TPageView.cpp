#include "designer/TPageView.h"

#include "common/Rounding.h"
#include "designer/DesignScheme.h"
#include "designer/TItemView.h"
#include "document/Colors.h"
#include "document/DataMerge.h"
#include "document/TBarcodeItem.h"
#include "document/TPrintable.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

namespace {

// A length in pixels as a coordinate; what no widget can reach (huge, not a number, from a
// damaged document) is capped.
int Pixel(long double Value) {
    return ClampedPixels(Value, MaxPixelCoordinate);
}

// One line of a ruler: where it stands, its pen (none when the zoom leaves it out) and its label.
struct TRulerMark {
    int At = 0;
    const TDesignPen* Pen = nullptr;
    bool Labelled = false;
    long long Label = 0;
};

// How far right of or below its line a label may reach.
constexpr int LabelReach = 64;

// The lines 1 .. Count of one direction of a ruler, about Step pixels apart: vertical lines run
// from y = 0 to Length, horizontal ones from x = 0. Only the lines whose line or label can touch
// Area are drawn, so a huge page costs no more than a small one.
template <typename TMarkAt>
void PaintRulerLines(QPainter& Canvas, const QRect& Area, bool Vertical, int Length,
                     long long Count, long double Step, const TMarkAt& MarkAt) {
    if (!(Step > 0) || Count < 1)
        return;
    const long double Low = Vertical ? Area.left() : Area.top();
    const long double High = Vertical ? Area.right() : Area.bottom();
    const long double FirstNear = std::floor((Low - LabelReach) / Step) - 1;
    const long double LastNear = std::ceil(High / Step) + 1;
    if (LastNear < 1 || FirstNear > Count)
        return;
    const long long First = FirstNear < 1 ? 1 : static_cast<long long>(FirstNear);
    const long long Last = LastNear > Count ? Count : static_cast<long long>(LastNear);
    const int Ascent = Canvas.fontMetrics().ascent();
    for (long long I = First; I <= Last; ++I) {
        const TRulerMark Mark = MarkAt(I);
        if (Mark.Pen != nullptr)
            DrawDesignLine(Canvas, Vertical ? QPoint(Mark.At, 0) : QPoint(0, Mark.At),
                           Vertical ? QPoint(Mark.At, Length) : QPoint(Length, Mark.At), *Mark.Pen,
                           Area);
        // Text stands with the top of its cell at the given point.
        if (Mark.Labelled)
            Canvas.drawText(Vertical ? QPoint(Mark.At + 2, 2 + Ascent)
                                     : QPoint(2, Mark.At + 2 + Ascent),
                            QString::number(Mark.Label));
    }
}

// How much of white lies over a repeat: its ink shows at a third of its strength, a repeat and no
// item to edit.
constexpr int RepeatFade = 170;

// The repeats' images together hold at most this many pixels (64 MiB); labels past them show only
// their outline.
constexpr std::int64_t MaxRepeatPixels = std::int64_t{16} << 20;

// The records a view was given, as a merge that only shows them reads their columns.
class TShownSource final : public TDataSource {
public:
    explicit TShownSource(const TSheetRecords& Records) : FRecords(Records) {}
    const std::vector<QString>& Columns() const override { return FRecords.Columns; }
    void Rewind() override { FNext = 0; }
    bool Next(TCsvRecord& Record) override {
        if (FNext >= FRecords.Records.size())
            return false;
        Record = FRecords.Records[FNext++];
        return true;
    }
    bool Sequence() const override { return FRecords.Sequence; }

private:
    const TSheetRecords& FRecords;
    std::size_t FNext = 0;
};

// What the merge put on a page's barcode items: the same values draw the same label.
std::vector<std::string> FilledValues(const TReportPage& Page) {
    std::vector<std::string> Values;
    for (const TBarcodeItem* Item : ItemsOf<TBarcodeItem>(Page))
        for (const std::string* Value :
             {&Item->BarcodeText(), &Item->TitleRow1(), &Item->TitleRow2()})
            Values.push_back(*Value);
    return Values;
}

} // namespace

TPageView::TPageView(TReportPage& Page, QWidget* Parent) : QWidget(Parent), FPage(Page) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    FPage.SetOnSurface(true);
    resize(FPage.Width(), FPage.Height());
    for (std::size_t I = 0; I < FPage.ItemCount(); ++I)
        AddView(FPage.Item(I));
    FPage.SetOnChange([this](TPageChangeKind Kind, TPrintable* Item) { PageChanged(Kind, Item); });
}

TPageView::~TPageView() {
    FPage.SetOnChange(nullptr);
    FPage.SetOnSurface(false);
    // The item views go first, while the page they show is still known.
    for (auto& [Item, View] : FViews)
        delete View;
    FViews.clear();
}

TItemView* TPageView::ViewOf(const TPrintable& Item) const {
    const auto Found = FViews.find(&Item);
    return Found != FViews.end() ? Found->second : nullptr;
}

TPrintable* TPageView::ItemOf(const QObject* Component) {
    const auto* View = qobject_cast<const TItemView*>(Component);
    return View != nullptr ? &View->Item() : nullptr;
}

void TPageView::ShowRecords(std::shared_ptr<const TSheetRecords> Records) {
    if (Records != FRecords)
        FRepeatsStale = true;
    FRecords = std::move(Records);
    // The window hands the records over after every step, also one that changed what the page
    // does not announce, such as the label order.
    if (ShownLayout())
        update();
}

void TPageView::PageChanged(TPageChangeKind Kind, TPrintable* Item) {
    FRepeatsStale = true;
    // The repeats show every change of an item.
    if (Kind != pkPage && Kind != pkPageBounds && ShownLayout())
        update();
    switch (Kind) {
    case pkPage:
        update();
        break;
    case pkPageBounds:
        resize(FPage.Width(), FPage.Height());
        update();
        break;
    case pkItem:
        if (TItemView* View = Item != nullptr ? ViewOf(*Item) : nullptr)
            View->ItemChanged();
        break;
    case pkItemBounds:
        if (TItemView* View = Item != nullptr ? ViewOf(*Item) : nullptr)
            View->setGeometry(Item->Bounds());
        break;
    case pkItemAdded:
        if (Item != nullptr)
            AddView(*Item);
        break;
    case pkItemGone:
        if (Item != nullptr)
            if (const auto Found = FViews.find(Item); Found != FViews.end()) {
                TItemView* View = Found->second;
                FViews.erase(Found);
                delete View;
            }
        break;
    case pkStacking:
        if (Item != nullptr)
            Stack(*Item);
        break;
    }
}

void TPageView::AddView(TPrintable& Item) {
    if (ViewOf(Item) != nullptr)
        return;
    auto* View = new TItemView(Item, this);
    FViews.emplace(&Item, View);
    View->setGeometry(Item.Bounds());
    View->show();
    Stack(Item);
}

void TPageView::Stack(const TPrintable& Item) {
    TItemView* View = ViewOf(Item);
    const std::optional<std::size_t> At = FPage.IndexOf(Item);
    if (View == nullptr || !At)
        return;
    // Under the view of the item above it; the top item's view above all others.
    if (*At + 1 < FPage.ItemCount()) {
        if (TItemView* Above = ViewOf(FPage.Item(*At + 1)))
            View->stackUnder(Above);
    } else {
        View->raise();
    }
}

void TPageView::paintEvent(QPaintEvent* Event) {
    QPainter Canvas(this);
    Paint(Canvas, Event->rect());
}

long double TPageView::PixelValue(TPageGeometry::TPageValue Index) const {
    return FPage.Page().NativeToUnits(TPageUnit::Pixels, Index >= TPageGeometry::pvWidth,
                                      FPage.Page().NativeValue(Index));
}

long double TPageView::NativePixels(bool Horizontal, long double Value) const {
    return FPage.Page().NativeToUnits(TPageUnit::Pixels, Horizontal, Value);
}

std::optional<TLabelLayout> TPageView::ShownLayout() const {
    const TLabelLayout Layout = TLabelLayout::Of(FPage);
    if (!Layout.Labels())
        return std::nullopt;
    try {
        Layout.Check();
    } catch (const std::exception&) {
        // Labels without room, or too many for a sheet: the page shows its margins as it always
        // did, and a run says what is wrong.
        return std::nullopt;
    }
    return Layout;
}

QRect TPageView::LabelRect(const TLabelLayout& Layout, std::int64_t Index) const {
    const TLabelLayout::TCell Cell = Layout.Cell(Index);
    const int Left = Pixel(NativePixels(true, Cell.Left));
    const int Top = Pixel(NativePixels(false, Cell.Top));
    return {QPoint(Left, Top), QPoint(Pixel(NativePixels(true, Cell.Left + Layout.Width)) - 1,
                                      Pixel(NativePixels(false, Cell.Top + Layout.Height)) - 1)};
}

void TPageView::Paint(QPainter& Canvas, const QRect& Area) {
    Canvas.fillRect(rect(), FPage.Enabled() ? QColor(Qt::white) : QColor(192, 192, 192));
    if (FPage.Page().Ruler())
        PaintRuler(Canvas, Area);
    if (const std::optional<TLabelLayout> Layout = ShownLayout()) {
        // The grid of labels stands in for the margin rectangle.
        const std::array<std::int32_t, 4> For{FPage.LabelOrder(), FPage.SerialNumber(),
                                              FPage.SerialStep(), FPage.SerialDigits()};
        if (FRepeatsStale || For != FRepeatsFor) {
            RenderRepeats(*Layout);
            FRepeatsStale = false;
            FRepeatsFor = For;
        }
        PaintRepeats(Canvas, Area);
        PaintLabelGrid(Canvas, Area, *Layout);
        PaintFrame(Canvas, Area);
        // The marks above the top margin stay: they show the columns where a ruler is read.
        PaintColumnMarks(Canvas, Area);
        return;
    }
    FRepeats.clear();
    const TDesignScheme& Scheme = DesignScheme();
    using G = TPageGeometry;
    DrawDesignRect(Canvas, Pixel(PixelValue(G::pvLeftMargin)), Pixel(PixelValue(G::pvTopMargin)),
                   width() - Pixel(PixelValue(G::pvRightMargin)),
                   height() - Pixel(PixelValue(G::pvBottomMargin)), Scheme.Margin, Area);
    PaintFrame(Canvas, Area);
    PaintColumnMarks(Canvas, Area);
}

void TPageView::PaintLabelGrid(QPainter& Canvas, const QRect& Area, const TLabelLayout& Layout) {
    // Columns and rows apart, so that a sheet of thousands of labels costs only those in Area.
    struct TSpan {
        int From = 0;
        int To = 0; // not included
        bool Near = false;
    };
    const auto SpanOf = [this](bool Horizontal, long double Start, long double Size, int Low,
                               int High) {
        TSpan Span{Pixel(NativePixels(Horizontal, Start)),
                   Pixel(NativePixels(Horizontal, Start + Size))};
        Span.Near = std::max(Span.From, Span.To) >= Low && std::min(Span.From, Span.To) <= High;
        return Span;
    };
    std::vector<TSpan> Across;
    std::vector<TSpan> Down;
    for (std::int32_t C = 0; C < Layout.Columns; ++C)
        Across.push_back(SpanOf(true, Layout.Left + (Layout.Width + Layout.ColumnSpace) * C,
                                Layout.Width, Area.left(), Area.right()));
    for (std::int32_t R = 0; R < Layout.Rows; ++R)
        Down.push_back(SpanOf(false, Layout.Top + (Layout.Height + Layout.RowSpace) * R,
                              Layout.Height, Area.top(), Area.bottom()));
    const TDesignScheme& Scheme = DesignScheme();
    for (std::size_t R = 0; R < Down.size(); ++R) {
        if (!Down[R].Near)
            continue;
        for (std::size_t C = R == 0 ? 1 : 0; C < Across.size(); ++C)
            if (Across[C].Near)
                DrawDesignRect(Canvas, Across[C].From, Down[R].From, Across[C].To, Down[R].To,
                               Scheme.LabelEdge, Area);
    }
    // The label the user designs.
    const QRect First = LabelRect(Layout, 0);
    DrawDesignRect(Canvas, First.left(), First.top(), First.right() + 1, First.bottom() + 1,
                   Scheme.DesignedLabel, Area);
}

void TPageView::PaintRepeats(QPainter& Canvas, const QRect& Area) {
    for (const TRepeat& Repeat : FRepeats)
        if (Repeat.Cell.intersects(Area))
            Canvas.drawImage(Repeat.Cell.topLeft(), Repeat.Look);
}

void TPageView::RenderRepeats(const TLabelLayout& Layout) {
    FRepeats.clear();
    const QRect First = LabelRect(Layout, 0);
    std::int64_t Shown = std::min(Layout.Count(), MaxShownLabels);
    std::int64_t Pixels = 0;
    try {
        // The merge fills a copy: the page's own items keep their values, and show the first
        // label's record themselves.
        TReportPage Copy(FPage);
        const std::vector<TBarcodeItem*> Barcodes = ItemsOf<TBarcodeItem>(Copy);
        for (TBarcodeItem* Item : Barcodes)
            Item->SetShownValues(std::nullopt);
        std::optional<TShownSource> Source;
        if (FRecords)
            Source.emplace(*FRecords);
        std::unique_ptr<TMergeRun> Run;
        try {
            Run = std::make_unique<TMergeRun>(Copy, Source ? &*Source : nullptr);
        } catch (const std::exception&) {
            // Items the merge refuses show as they are stored.
        }
        // A sheet leaves the labels past its last record empty.
        if (Run && FRecords)
            Shown = std::min<std::int64_t>(Shown, std::ssize(FRecords->Records));
        std::vector<std::string> LastValues;
        for (std::int64_t K = 1; K < Shown; ++K) {
            const QRect Cell = LabelRect(Layout, K);
            if (Cell.isEmpty())
                continue;
            if (Run)
                Run->ShowRecord(FRecords ? FRecords->Records[static_cast<std::size_t>(K)]
                                         : TCsvRecord{{}, K + 1, 0},
                                K);
            // A label that shows what the one before it shows shares its image.
            std::vector<std::string> Values = FilledValues(Copy);
            if (!FRepeats.empty() && Values == LastValues &&
                FRepeats.back().Look.size() == Cell.size()) {
                FRepeats.push_back({Cell, FRepeats.back().Look});
                continue;
            }
            Pixels += std::int64_t{Cell.width()} * Cell.height();
            if (Pixels > MaxRepeatPixels)
                break;
            LastValues = std::move(Values);
            QImage Look(Cell.size(), QImage::Format_ARGB32_Premultiplied);
            Look.fill(Qt::transparent);
            QPainter Canvas(&Look);
            // Each item where the first label has it, moved with the label; the label's edge
            // clips it.
            for (std::size_t I = 0; I < Copy.ItemCount(); ++I) {
                TPrintable& Item = Copy.Item(I);
                const QRect Bounds = Item.Bounds();
                Canvas.save();
                Canvas.translate(Bounds.topLeft() - First.topLeft());
                PaintItemLook(Canvas, Item, Bounds.width(), Bounds.height());
                Canvas.restore();
            }
            // White over what was painted greys it; the page shows through the rest.
            Canvas.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            Canvas.fillRect(Look.rect(), QColor(255, 255, 255, RepeatFade));
            Canvas.end();
            FRepeats.push_back({Cell, std::move(Look)});
        }
    } catch (const std::exception&) {
        // Whatever drew stays; a paint handler lets nothing escape.
    }
}

void TPageView::PaintRuler(QPainter& Canvas, const QRect& Area) {
    const TDesignScheme& Scheme = DesignScheme();
    const long double P = FPage.Page().Resolution();
    const long double Z = FPage.Zoom();
    const int W = width();
    const int H = height();
    if (!(P > 0))
        return;
    Canvas.save();
    Canvas.setFont(Scheme.LabelFont());
    Canvas.setPen(Scheme.LabelColor);
    Canvas.setBrush(Qt::NoBrush);
    const auto Count = [](long double Value) {
        return Value == Value ? static_cast<long long>(std::nearbyint(std::min(Value, 1e15L))) : 0;
    };
    switch (FPage.Page().Units()) {
    case TPageUnit::MM: {
        // A line every 5 mm; every centimetre a major line with its number.
        const auto MarkAt = [&](long long I) {
            TRulerMark Mark;
            Mark.At = Pixel(I * P * Z / 508);
            const bool Major = I % 2 == 0;
            if (Major)
                Mark.Pen = &Scheme.RulerMajor;
            else if (Z >= 60)
                Mark.Pen = &Scheme.RulerMinor;
            Mark.Labelled = Major && Z >= 60;
            Mark.Label = I / 2;
            return Mark;
        };
        PaintRulerLines(Canvas, Area, true, H, Count(W * 508 / (P * Z)), P * Z / 508, MarkAt);
        PaintRulerLines(Canvas, Area, false, W, Count(H * 508 / (P * Z)), P * Z / 508, MarkAt);
        break;
    }
    case TPageUnit::Inches: {
        // A line every quarter inch; every inch a major line with its number at any zoom.
        const auto MarkAt = [&](long long I) {
            TRulerMark Mark;
            Mark.At = Pixel(I * P / 4 * Z / 100);
            const bool Major = I % 4 == 0;
            if (Major)
                Mark.Pen = &Scheme.RulerMajor;
            else if (Z >= 50)
                Mark.Pen = &Scheme.RulerMinor;
            Mark.Labelled = Major;
            Mark.Label = I / 4;
            return Mark;
        };
        PaintRulerLines(Canvas, Area, true, H, Count(W / P / Z * 400), P / 4 * Z / 100, MarkAt);
        PaintRulerLines(Canvas, Area, false, W, Count(H / P / Z * 400), P / 4 * Z / 100, MarkAt);
        break;
    }
    case TPageUnit::Characters: {
        // Cells of the page font: a vertical line every ten cells, a horizontal one every row.
        const std::int32_t Points = std::abs(FPage.Font().Size(FPage.Page().Resolution()));
        const long double S = Points != 0 ? Points : 10;
        const long double CellWidth = 80 / S / 2.54L;
        const long double CellHeight = 145.3L / S / 2.54L;
        static const TDesignPen Dotted{psDot, QColor(192, 192, 192)};
        PaintRulerLines(
            Canvas, Area, true, H, Count(W / P * 25.4L / CellWidth / 10), CellWidth * P / 2.54L,
            [&](long long I) {
                return TRulerMark{Pixel(CellWidth * I * P / 2.54L), &Dotted, true, I * 10};
            });
        PaintRulerLines(Canvas, Area, false, W, Count(H / P * 25.4L / CellHeight),
                        CellHeight * P / 25.4L, [&](long long J) {
                            return TRulerMark{Pixel(CellHeight * J * P / 25.4L), &Dotted, true, J};
                        });
        break;
    }
    case TPageUnit::Pixels:
    case TPageUnit::Native:
        break;
    }
    Canvas.restore();
}

void TPageView::PaintFrame(QPainter& Canvas, const QRect& Area) {
    using G = TPageGeometry;
    const long double LM = PixelValue(G::pvLeftMargin);
    const long double TM = PixelValue(G::pvTopMargin);
    const long double RM = PixelValue(G::pvRightMargin);
    const long double BM = PixelValue(G::pvBottomMargin);
    const long double PW = PixelValue(G::pvWidth);
    const long double PL = PixelValue(G::pvLength);
    const int Left = Pixel(LM);
    const int Top = Pixel(TM);
    const int Right = Pixel(PW - RM) - 1;
    const int Bottom = Pixel(PL - BM) - 1;
    const TPrintFrame& Frame = FPage.Frame();
    const TDesignPen FramePen{Frame.Style(), ToQColor(Frame.Color())};
    if (Frame.DrawTop())
        DrawDesignLine(Canvas, {Left, Top}, {Right, Top}, FramePen, Area);
    if (Frame.DrawBottom())
        DrawDesignLine(Canvas, {Left, Bottom}, {Right, Bottom}, FramePen, Area);
    if (Frame.DrawLeft())
        DrawDesignLine(Canvas, {Left, Top}, {Left, Bottom}, FramePen, Area);
    if (Frame.DrawRight())
        DrawDesignLine(Canvas, {Right, Top}, {Right, Bottom}, FramePen, Area);
}

void TPageView::PaintColumnMarks(QPainter& Canvas, const QRect& Area) {
    using G = TPageGeometry;
    const long double LM = PixelValue(G::pvLeftMargin);
    const long double RM = PixelValue(G::pvRightMargin);
    const long double PW = PixelValue(G::pvWidth);
    const int Top = Pixel(PixelValue(G::pvTopMargin));
    // Two marks at each column boundary, down from the top edge to the top margin: where column
    // F ends and where column F + 1 starts.
    const std::int32_t Columns = FPage.Page().Columns();
    if (Columns < 2)
        return;
    const long double Space = PixelValue(G::pvColumnSpace);
    const long double Column = Pixel((PW - LM - RM - Space * (Columns - 1)) / Columns);
    const TDesignPen& Pen = DesignScheme().Margin;
    const auto EndOf = [&](long double F) { return Pixel(LM + Column * F + Space * (F - 1)); };
    const auto StartOf = [&](long double F) { return Pixel(LM + (Column + Space) * F); };
    const auto Mark = [&](int X) { DrawDesignLine(Canvas, {X, 0}, {X, Top}, Pen, Area); };
    // Both marks move by Pace from one boundary to the next.
    const long double Pace = Column + Space;
    if (!(Pace == Pace))
        return;
    if (std::fabs(Pace) < 1) {
        // Marks less than a pixel apart cover every column between the first and the last.
        const auto Cover = [&](int From, int To) {
            const auto [Low, High] = std::minmax(From, To);
            for (int X = std::max(Low, Area.left()); X <= std::min(High, Area.right()); ++X)
                Mark(X);
        };
        Cover(EndOf(1), EndOf(Columns - 1));
        Cover(StartOf(1), StartOf(Columns - 1));
        return;
    }
    // Only the boundaries whose marks can fall into the area.
    const long double Reach = std::fabs(Space) + 2;
    long double FirstNear = (Area.left() - LM - Reach) / Pace;
    long double LastNear = (Area.right() - LM + Reach) / Pace;
    if (Pace < 0)
        std::swap(FirstNear, LastNear);
    const long double First = std::max(1.0L, std::floor(FirstNear));
    const long double Last = std::min<long double>(Columns - 1, std::ceil(LastNear));
    for (long double F = First; F <= Last; ++F) {
        Mark(EndOf(F));
        Mark(StartOf(F));
    }
}
