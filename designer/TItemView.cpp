#include "designer/TItemView.h"

#include "common/Units.h"
#include "designer/TPageView.h"
#include "document/Colors.h"
#include "document/TBarcodeItem.h"
#include "document/TPrintable.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <initializer_list>

namespace {

// A line through axis-parallel points, each segment from its start point up to but not including
// its end point, one pixel wide.
void Polyline(QPainter& Canvas, std::initializer_list<QPoint> Points, const QColor& Color) {
    const QPoint* From = Points.begin();
    for (const QPoint* To = From + 1; To != Points.end(); From = To++) {
        const QPoint Step((To->x() > From->x()) - (To->x() < From->x()),
                          (To->y() > From->y()) - (To->y() < From->y()));
        if (Step.isNull() || (Step.x() != 0 && Step.y() != 0))
            continue;
        const QPoint Last = *To - Step;
        Canvas.fillRect(QRect(QPoint(std::min(From->x(), Last.x()), std::min(From->y(), Last.y())),
                              QPoint(std::max(From->x(), Last.x()), std::max(From->y(), Last.y()))),
                        Color);
    }
}

// A dashed blue frame inside the item and a blue tab at its top right corner: what the item shows
// is a record's, not what it stores.
void PaintRecordMark(QPainter& Canvas, const QRect& Area) {
    if (Area.width() < 8 || Area.height() < 8)
        return;
    const QColor Blue(0, 90, 220);
    Canvas.save();
    QPen Dashed(Blue, 1, Qt::DashLine);
    Canvas.setPen(Dashed);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawRect(Area.adjusted(2, 2, -3, -3));
    const int Tab = std::min(9, Area.height() / 3);
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(Blue);
    const QPoint Corner = Area.topRight() + QPoint(-2, 2);
    Canvas.drawPolygon(QPolygon({Corner, Corner - QPoint(Tab, 0), Corner + QPoint(0, Tab)}));
    Canvas.restore();
}

// A red disc with a white bar and dot at the top left corner: the symbol would not scan as
// printed. Apart from the record's blue tab at the other corner.
void PaintCheckMark(QPainter& Canvas, const QRect& Area) {
    if (Area.width() < 12 || Area.height() < 12)
        return;
    const int Size = std::min(13, std::min(Area.width(), Area.height()) / 2) | 1;
    const QRect Disc(Area.left() + 2, Area.top() + 2, Size, Size);
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing);
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(QColor(210, 20, 20));
    Canvas.drawEllipse(Disc);
    const int X = Disc.center().x();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.fillRect(QRect(X - 1 + (Size > 9 ? 0 : 1), Disc.top() + 2, Size > 9 ? 2 : 1, Size - 7),
                    Qt::white);
    Canvas.fillRect(QRect(X - 1 + (Size > 9 ? 0 : 1), Disc.bottom() - 3, Size > 9 ? 2 : 1, 2),
                    Qt::white);
    Canvas.restore();
}

} // namespace

TItemView::TItemView(TPrintable& Item, TPageView* Page) : QWidget(Page), FItem(Item) {
    // It paints every pixel in the item's colour first: what lies under it needs no painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(Item.Name());
}

TPageView* TItemView::PageView() const {
    return qobject_cast<TPageView*>(parentWidget());
}

void TItemView::ItemChanged() {
    if (objectName() != FItem.Name())
        setObjectName(FItem.Name());
    update();
}

void TItemView::SetCheckFailure(const QString& Reasons) {
    if (Reasons == FCheckFailure)
        return;
    FCheckFailure = Reasons;
    setToolTip(Reasons);
    update();
}

void TItemView::Remove() {
    if (TReportPage* Page = FItem.ReportPage())
        Page->DeleteItem(FItem); // which takes this view away
}

namespace {

// The content is laid out at 100 % and scaled to the item's W x H, so that its bars and text
// keep their printed size at every zoom.
void PaintContent(QPainter& Canvas, TPrintable& Item, int W, int H) {
    Canvas.fillRect(QRect(0, 0, W, H), ToQColor(Item.Color()));
    auto* Barcode = dynamic_cast<TBarcodeItem*>(&Item);
    const QSize Actual = Item.Size().ActualPixelSize();
    if (Barcode == nullptr || Actual.isEmpty())
        return;
    Canvas.save();
    Canvas.scale(double(W) / Actual.width(), double(H) / Actual.height());
    Barcode->PaintShownInRect(Canvas, QRect(1, 1, Actual.width() - 2, Actual.height() - 2));
    Canvas.restore();
}

void PaintFrame(QPainter& Canvas, const TPrintable& Item, int W, int H) {
    const TPrintableSize& Size = Item.Size();
    const long double Scale = Item.Zoom() * (Size.Resolution() / NativePerInch) / 100;
    Item.Frame().PaintFrame(Canvas, QRect(0, 0, W - 1, H - 1), Scale, Scale);
}

} // namespace

void PaintItemLook(QPainter& Canvas, TPrintable& Item, int W, int H) {
    PaintContent(Canvas, Item, W, H);
    PaintFrame(Canvas, Item, W, H);
}

void TItemView::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    const int W = width();
    const int H = height();
    PaintContent(Canvas, FItem, W, H);
    // Corner marks show the outline of every item, also of one whose content is empty.
    const QColor Black(Qt::black);
    Polyline(Canvas, {{0, 3}, {0, 0}, {3, 0}}, Black);
    Polyline(Canvas, {{0, H - 4}, {0, H - 1}, {3, H - 1}}, Black);
    Polyline(Canvas, {{W - 4, 0}, {W - 1, 0}, {W - 1, 3}}, Black);
    Polyline(Canvas, {{W - 4, H - 1}, {W - 1, H - 1}, {W - 1, H - 4}}, Black);
    PaintFrame(Canvas, FItem, W, H);
    const auto* Barcode = dynamic_cast<const TBarcodeItem*>(&FItem);
    if (Barcode != nullptr && Barcode->ShownValues())
        PaintRecordMark(Canvas, rect());
    if (CheckFailed())
        PaintCheckMark(Canvas, rect());
}
