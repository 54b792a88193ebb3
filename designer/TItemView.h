#pragma once

#include <QWidget>

class TPageView;
class TPrintable;

// An item on the design surface: its content as the item draws it, its corner marks, its frame
// and, while it shows a data merge's record, the record's mark. Its bounds are the item's pixel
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

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TPrintable& FItem;
};
