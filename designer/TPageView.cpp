#include "designer/TPageView.h"

#include "common/Rounding.h"
#include "designer/DesignScheme.h"
#include "designer/TItemView.h"
#include "document/Colors.h"
#include "document/TPrintable.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

void TPageView::PageChanged(TPageChangeKind Kind, TPrintable* Item) {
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

void TPageView::Paint(QPainter& Canvas, const QRect& Area) {
    Canvas.fillRect(rect(), FPage.Enabled() ? QColor(Qt::white) : QColor(192, 192, 192));
    if (FPage.Page().Ruler())
        PaintRuler(Canvas, Area);
    const TDesignScheme& Scheme = DesignScheme();
    using G = TPageGeometry;
    DrawDesignRect(Canvas, Pixel(PixelValue(G::pvLeftMargin)), Pixel(PixelValue(G::pvTopMargin)),
                   width() - Pixel(PixelValue(G::pvRightMargin)),
                   height() - Pixel(PixelValue(G::pvBottomMargin)), Scheme.Margin, Area);
    PaintFrameAndColumns(Canvas, Area);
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

void TPageView::PaintFrameAndColumns(QPainter& Canvas, const QRect& Area) {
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
