#pragma once

#include "document/TPageGeometry.h"
#include "document/TReportPage.h"

#include <QWidget>

#include <unordered_map>

class TItemView;
class TPrintable;

// The page on the design surface: the white sheet with the ruler of the page's unit, the margin
// rectangle, the page frame and the column marks, and over it a view of each item in stacking
// order. It shows the page as the page changes, and never changes it itself; while it exists
// the page stands at 0, 0 as the surface shows it.
class TPageView : public QWidget {
    Q_OBJECT
public:
    explicit TPageView(TReportPage& Page, QWidget* Parent = nullptr);
    ~TPageView() override;

    TReportPage& Page() const { return FPage; }
    // The view of an item of the page; nullptr for none.
    TItemView* ViewOf(const TPrintable& Item) const;
    // The item a component of the surface shows: an item view's; nullptr for anything else.
    static TPrintable* ItemOf(const QObject* Component);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void PageChanged(TPageChangeKind Kind, TPrintable* Item);
    void AddView(TPrintable& Item);
    // Puts the item's view at the item's place in the stacking order.
    void Stack(const TPrintable& Item);

    // The design-time look within Area.
    void Paint(QPainter& Canvas, const QRect& Area);
    void PaintRuler(QPainter& Canvas, const QRect& Area);
    void PaintFrameAndColumns(QPainter& Canvas, const QRect& Area);
    // A length of the geometry in pixels at the page's resolution and zoom, not rounded.
    long double PixelValue(TPageGeometry::TPageValue Index) const;

    TReportPage& FPage;
    std::unordered_map<const TPrintable*, TItemView*> FViews;
};
