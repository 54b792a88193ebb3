#pragma once

#include "designer/TPageView.h"
#include "document/TBarcodeItem.h"

#include <QLabel>
#include <QString>

// What the main window's files share.

inline const QString WindowCaption = QStringLiteral("Tessmira");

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
