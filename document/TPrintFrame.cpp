/*
 * Stores a frame's line switches, colour, style and width, and paints the lines that are switched
 * on as filled bands. Each setter stores its value and then calls the change callback. A copy
 * takes the lines but never that callback. PaintFrame converts the point width into device pixels
 * with Thickness, once per axis.
 */
#include "document/TPrintFrame.h"

#include "common/Rounding.h"
#include "common/Units.h"
#include "document/Colors.h"

#include <QPainter>
#include <QRect>

#include <algorithm>

// Neither FOnChange is copied nor Changed called, so the target keeps whoever it tells and no one
// hears of the copy.
TPrintFrame& TPrintFrame::operator=(const TPrintFrame& Other) {
    FColor = Other.FColor;
    FDraw = Other.FDraw;
    FStyle = Other.FStyle;
    FWidth = Other.FWidth;
    return *this;
}

void TPrintFrame::Changed() {
    if (FOnChange)
        FOnChange();
}

void TPrintFrame::SetColor(TColor Value) {
    FColor = Value;
    Changed();
}

void TPrintFrame::SetDrawLine(TFrameLine Line, bool Value) {
    FDraw[Line] = Value;
    Changed();
}

void TPrintFrame::SetStyle(TPenStyle Value) {
    FStyle = Value;
    Changed();
}

void TPrintFrame::SetWidth(std::int32_t Value) {
    FWidth = Value;
    Changed();
}

std::int32_t TPrintFrame::Thickness(long double Scale) const {
    if (FWidth == -1)
        return 1;
    // Points to inches (/72), to native units (NativePerInch), then to device pixels (Scale). A
    // width of 0 gives 0 pixels and draws nothing.
    const long double Pixels = Scale / 72 * NativePerInch * FWidth;
    // A positive width that comes out thinner than one pixel still draws one.
    if (FWidth >= 1 && Pixels < 1)
        return 1;
    // A negative width below -1 draws nothing, as an inverted band does; a width no device can
    // draw is capped rather than overflowing the conversion.
    return std::max(ClampedPixels(Pixels, 1000000), 0);
}

void TPrintFrame::PaintFrame(QPainter& Canvas, const QRect& Rect, long double ScaleX,
                             long double ScaleY) const {
    // Left and right lines are as thick as the x scale gives, top and bottom as the y scale gives.
    // The bands overlap at the corners.
    const std::int32_t Tv = Thickness(ScaleX);
    const std::int32_t Th = Thickness(ScaleY);
    const QColor Color = ToQColor(FColor);
    const int L = Rect.x();
    const int T = Rect.y();
    const int R = Rect.x() + Rect.width();
    const int B = Rect.y() + Rect.height();
    // Lines are filled bands; an empty or inverted band draws nothing.
    const auto Fill = [&](int X1, int Y1, int X2, int Y2) {
        if (X2 > X1 && Y2 > Y1)
            Canvas.fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), Color);
    };
    if (FDraw[flTop])
        Fill(L, T, R, T + Th);
    if (FDraw[flBottom])
        Fill(L, B - Th, R, B);
    if (FDraw[flLeft])
        Fill(L, T, L + Tv, B);
    if (FDraw[flRight])
        Fill(R - Tv, T, R, B);
}
