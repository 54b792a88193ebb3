#pragma once

#include <QWidget>

class QPainter;
class TPageView;
class TPrintable;

// What an item shows on the design surface without its editing marks, in a W by H pixel area at
// 0, 0 of Canvas: its colour, its content and its frame. The page view paints the repeats of a
// label layout with it.
void PaintItemLook(QPainter& Canvas, TPrintable& Item, int W, int H);

// An item on the design surface: its content as the item draws it, its corner marks, its frame,
// while it shows a data merge's record, the record's mark and, while its symbol would not scan
// as printed, a red mark whose tool tip says why. Its bounds are the item's pixel
// bounds; its name, the item's.
class TItemView : public QWidget {
    Q_OBJECT
public:
    TItemView(TPrintable& Item, TPageView* Page);

    TPrintable& Item() const { return FItem; }
    TPageView* PageView() const;
    // The item's look or name changed.
    void ItemChanged();
    // Takes the item off its page, and so this view off the surface.
    void Remove();
    // Why the item's symbol would not scan, one reason a line; empty while it would.
    void SetCheckFailure(const QString& Reasons);
    bool CheckFailed() const { return !FCheckFailure.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TPrintable& FItem;
    QString FCheckFailure;
};
