/*
 * Keeps one design scheme for the whole process, chosen from the primary screen's colour depth the
 * first time it is asked for unless SetDesignScheme set it first. It also draws one-pixel lines
 * and rectangle outlines in a dash pattern by filling runs of pixels with fillRect, clipped to a
 * rectangle. The pattern position is returned from each line, so DrawDesignRect can carry it
 * around the four sides as one figure.
 */
#include "designer/DesignScheme.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>

namespace {

// Empty until SetDesignScheme fills it; DesignScheme fills it on first use, so it is never read
// empty.
std::optional<TDesignScheme>& CurrentScheme() {
    static std::optional<TDesignScheme> Scheme;
    return Scheme;
}

// On and off lengths of a one-pixel line in each style, beginning with a dash; solid lines have
// none.
std::span<const int> PatternOf(TPenStyle Style) {
    // Even-indexed parts are drawn and odd-indexed parts are gaps; each pattern's period is the
    // sum of its parts: 24 for Dash, DashDot and DashDotDot, 6 for Dot.
    static constexpr int Dash[] = {18, 6};
    static constexpr int Dot[] = {3, 3};
    static constexpr int DashDot[] = {9, 6, 3, 6};
    static constexpr int DashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (Style) {
    case psDash:
        return Dash;
    case psDot:
        return Dot;
    case psDashDot:
        return DashDot;
    case psDashDotDot:
        return DashDotDot;
    default:
        // An empty span gives DrawDesignLine a period of 0, which it draws as one unbroken run.
        return {};
    }
}

int Sign(int Value) {
    // -1, 0 or 1; the direction the line steps in along its axis.
    return (Value > 0) - (Value < 0);
}

} // namespace

QFont TDesignScheme::LabelFont() const {
    // A small sans font stands in for the Windows bitmap font of that name, drawn as crisply.
    QFont Font(QStringLiteral("Small Fonts"));
    Font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    Font.setPointSize(6);
    return Font;
}

TDesignScheme TDesignScheme::Of(TDesignSchemeKind Kind) {
    TDesignScheme Scheme;
    Scheme.Kind = Kind;
    if (Kind == TDesignSchemeKind::Light) {
        Scheme.RulerMinor = {psSolid, QColor(249, 249, 249)};
        Scheme.RulerMajor = {psSolid, QColor(240, 240, 240)};
        Scheme.LabelColor = QColor(112, 112, 112);
        Scheme.Margin = {psDot, QColor(128, 128, 255)};
        Scheme.LabelEdge = Scheme.Margin;
        Scheme.DesignedLabel = {psSolid, QColor(64, 64, 255)};
    } else {
        Scheme.RulerMinor = {psDot, QColor(192, 192, 192)};
        Scheme.RulerMajor = {psSolid, QColor(192, 192, 192)};
        Scheme.LabelColor = QColor(192, 192, 192);
        Scheme.Margin = {psDash, QColor(128, 128, 128)};
        Scheme.LabelEdge = Scheme.Margin;
        Scheme.DesignedLabel = {psSolid, QColor(0, 0, 0)};
    }
    return Scheme;
}

TDesignSchemeKind SchemeForColorDepth(int BitsPerPixel) {
    // Depths of 1 to 8 bits give Classic; 24 bits gives Light, and so do 0 and negative depths.
    return BitsPerPixel > 0 && BitsPerPixel <= 8 ? TDesignSchemeKind::Classic
                                                 : TDesignSchemeKind::Light;
}

const TDesignScheme& DesignScheme() {
    if (!CurrentScheme())
        ChooseDesignScheme();
    return *CurrentScheme();
}

void ChooseDesignScheme() {
    // Without an application object or a primary screen the depth passed on is 0, which gives
    // Light.
    const QScreen* Screen =
        QGuiApplication::instance() != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    SetDesignScheme(SchemeForColorDepth(Screen != nullptr ? Screen->depth() : 0));
}

void SetDesignScheme(TDesignSchemeKind Kind) {
    CurrentScheme() = TDesignScheme::Of(Kind);
}

int DrawDesignLine(QPainter& Canvas, QPoint From, QPoint To, const TDesignPen& Pen,
                   const QRect& Clip, int Phase) {
    const bool Horizontal = From.y() == To.y();
    // A point, a diagonal line or a clear pen draws nothing and returns Phase unchanged, not
    // advanced by the length.
    if (From == To || (!Horizontal && From.x() != To.x()) || Pen.Style == psClear)
        return Phase;
    // Pixel K of the line lies at Start + K * Step along the line, at Across the other way.
    const int Start = Horizontal ? From.x() : From.y();
    const int Step = Sign(Horizontal ? To.x() - From.x() : To.y() - From.y());
    const int Length = std::abs(Horizontal ? To.x() - From.x() : To.y() - From.y());
    const int Across = Horizontal ? From.y() : From.x();
    const std::span<const int> Pattern = PatternOf(Pen.Style);
    int Period = 0;
    for (const int Part : Pattern)
        Period += Part;
    // For Dash (period 24), a Phase of 20 and a Length of 10 give (20 + 10) % 24 = 6; a solid pen
    // returns Phase + Length without wrapping.
    const int After = Period > 0 ? (Phase + Length) % Period : Phase + Length;

    const int AcrossMin = Horizontal ? Clip.top() : Clip.left();
    const int AcrossMax = Horizontal ? Clip.bottom() : Clip.right();
    // A line wholly outside the clip still advances the pattern, so the sides that follow stay in
    // step.
    if (Across < AcrossMin || Across > AcrossMax)
        return After;
    const int AlongMin = Horizontal ? Clip.left() : Clip.top();
    const int AlongMax = Horizontal ? Clip.right() : Clip.bottom();
    // First and Last are the indices K of the first and last pixels inside the clip, worked out in
    // long long so that the differences cannot overflow int. Example: Start 10, Step 1, Length 50,
    // clip columns 15 .. 40 give First 5 and Last min(49, 30) = 30.
    const long long First =
        std::max(0LL, Step > 0 ? 0LL + AlongMin - Start : 0LL + Start - AlongMax);
    const long long Last =
        std::min(Length - 1LL, Step > 0 ? 0LL + AlongMax - Start : 0LL + Start - AlongMin);

    const auto Fill = [&](long long K, long long Count) {
        const int A = static_cast<int>(Start + Step * K);
        const int B = static_cast<int>(Start + Step * (K + Count - 1));
        // A line stepping backwards gives A > B; ordering them lets the two corner points build
        // the QRect one pixel thick.
        const auto [Low, High] = std::minmax(A, B);
        Canvas.fillRect(Horizontal ? QRect(QPoint(Low, Across), QPoint(High, Across))
                                   : QRect(QPoint(Across, Low), QPoint(Across, High)),
                        Pen.Color);
    };
    if (Period == 0) {
        if (First <= Last)
            Fill(First, Last - First + 1);
        return After;
    }
    for (long long K = First; K <= Last;) {
        // Where pixel K falls in the pattern: part Index with Left pixels of it still to go.
        long long Position = (Phase + K) % Period;
        std::size_t Index = 0;
        while (Position >= Pattern[Index])
            Position -= Pattern[Index++];
        const long long Left = Pattern[Index] - Position;
        if (Index % 2 == 0)
            Fill(K, std::min(Left, Last - K + 1));
        K += Left;
    }
    return After;
}

void DrawDesignRect(QPainter& Canvas, int Left, int Top, int Right, int Bottom,
                    const TDesignPen& Pen, const QRect& Clip) {
    if (Right < Left)
        std::swap(Left, Right);
    if (Bottom < Top)
        std::swap(Top, Bottom);
    // A rectangle with no width or no height draws nothing.
    if (Right == Left || Bottom == Top)
        return;
    // The corners of the outline itself: the last column and row are Right - 1 and Bottom - 1.
    const QPoint TopLeft(Left, Top);
    const QPoint TopRight(Right - 1, Top);
    const QPoint BottomRight(Right - 1, Bottom - 1);
    const QPoint BottomLeft(Left, Bottom - 1);
    // A rectangle one pixel thin is a single line, each of its pixels drawn once.
    if (Right - Left == 1) {
        DrawDesignLine(Canvas, TopLeft, QPoint(Left, Bottom), Pen, Clip);
        return;
    }
    if (Bottom - Top == 1) {
        DrawDesignLine(Canvas, TopLeft, QPoint(Right, Top), Pen, Clip);
        return;
    }
    // Each side runs from its corner up to, but not including, the next corner, so every corner
    // pixel is drawn once and the pattern flows on around it; the last side stops short of
    // TopLeft, which the first side drew.
    int Phase = DrawDesignLine(Canvas, TopLeft, TopRight, Pen, Clip);
    Phase = DrawDesignLine(Canvas, TopRight, BottomRight, Pen, Clip, Phase);
    Phase = DrawDesignLine(Canvas, BottomRight, BottomLeft, Pen, Clip, Phase);
    DrawDesignLine(Canvas, BottomLeft, TopLeft, Pen, Clip, Phase);
}
