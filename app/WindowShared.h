#pragma once

#include "designer/TPageView.h"
#include "document/TBarcodeItem.h"

#include <QLabel>
#include <QSize>
#include <QString>

// What the main window's files share.

inline const QString WindowCaption = QStringLiteral("Tessmira");

// The first window's size: 1024 x 700, room for both panels and a page area a label fits in; on a
// screen (its available part) narrower or lower than that, four fifths of it that way.
inline QSize FirstWindowSize(const QSize& Available) {
    constexpr QSize Wanted(1024, 700);
    // Four fifths of a whole number is never a half: rounding to nearest needs no tie rule.
    const auto Fit = [](int Room, int Want) { return Room >= Want ? Want : (Room * 4 + 2) / 5; };
    return {Fit(Available.width(), Wanted.width()), Fit(Available.height(), Wanted.height())};
}

// The barcode item a component of the design surface shows, or nullptr.
inline TBarcodeItem* AsBarcodeItem(const QObject* Component) {
    return dynamic_cast<TBarcodeItem*>(TPageView::ItemOf(Component));
}

// True for an item's view; the page is not one.
inline bool IsPrintable(const QObject* Component) {
    return TPageView::ItemOf(Component) != nullptr;
}

inline void SetText(QLabel* Label, const QString& Text) {
    if (Label->text() != Text)
        Label->setText(Text);
}
