#pragma once

#include "common/TCsvReader.h"
#include "document/LabelLayout.h"
#include "document/TPageGeometry.h"
#include "document/TReportPage.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class TItemView;
class TPrintable;

// A data source's records as the labels of a sheet show them: label k shows Records[k].
struct TSheetRecords {
    std::vector<QString> Columns;
    bool Sequence = false;
    std::vector<TCsvRecord> Records;
};

// At most this many labels of a sheet (the first one with them) show the design: a sheet of small
// labels is still drawn at once. The grid shows every label.
inline constexpr std::int64_t MaxShownLabels = 500;

// The page on the design surface: the white sheet with the ruler of the page's unit, the margin
// rectangle, the page frame and the column marks, and over it a view of each item in stacking
// order. A page of labels shows the grid of labels in place of the margin rectangle; the items
// stand on the first label, and every other label shows them greyed as it prints them, with the
// next record. It shows the page as the page changes, and never changes it itself; while it exists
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
    // The records the labels show; none without a data source, when the labels show the items
    // as they are. The view keeps them until others come.
    void ShowRecords(std::shared_ptr<const TSheetRecords> Records);
    // The pixels of the Index-th label of the page's layout (in fill order).
    QRect LabelRect(const TLabelLayout& Layout, std::int64_t Index) const;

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
    void PaintFrame(QPainter& Canvas, const QRect& Area);
    void PaintColumnMarks(QPainter& Canvas, const QRect& Area);
    // The outline of every label within Area; the first label's stronger.
    void PaintLabelGrid(QPainter& Canvas, const QRect& Area, const TLabelLayout& Layout);
    void PaintRepeats(QPainter& Canvas, const QRect& Area);
    // Draws the repeats anew into their images.
    void RenderRepeats(const TLabelLayout& Layout);
    // The page's layout when it has room for more than one label; none for a page as it always
    // was.
    std::optional<TLabelLayout> ShownLayout() const;
    // A length of the geometry in pixels at the page's resolution and zoom, not rounded.
    long double PixelValue(TPageGeometry::TPageValue Index) const;
    // A native length across (Horizontal) or down the page in pixels, not rounded.
    long double NativePixels(bool Horizontal, long double Value) const;

    TReportPage& FPage;
    std::unordered_map<const TPrintable*, TItemView*> FViews;
    std::shared_ptr<const TSheetRecords> FRecords;
    // A label's repeat: where it stands and its greyed look. Labels showing the same share one
    // image.
    struct TRepeat {
        QRect Cell;
        QImage Look;
    };
    std::vector<TRepeat> FRepeats;
    // The repeats are drawn again at the next paint, not at each change.
    bool FRepeatsStale = true;
    // The page's values the repeats were drawn with that it changes without telling: the label
    // order, the serial number, its step and digits.
    std::array<std::int32_t, 4> FRepeatsFor{};
};
