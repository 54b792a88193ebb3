// The item views of the design surface: what each shows of its barcode item, its corner marks
// and its frame, drawn as the item widget drew them, at 96 pixels per inch.

#include "../document/PageTestSupport.h"

#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"

#include <QFontMetrics>
#include <QImage>
#include <QtTest>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

bool IsBlack(const QImage& Image, int X, int Y) {
    return Image.pixelColor(X, Y) == QColor(Qt::black);
}

// Rows from Top down to the first one whose pixel in column X is not black.
int BlackRun(const QImage& Image, int X, int Top) {
    int Y = Top;
    while (Y < Image.height() && IsBlack(Image, X, Y))
        ++Y;
    return Y - Top;
}

} // namespace

class TestItemView : public QObject {
    Q_OBJECT

private slots:
    void NewItemStretchesItsPictureOver97Pixels();
    void ColorFillsTheItemButNotTheSpaces();
    void TitleRowsTakeTheirHeight();
    void TurnedBarcodeTakesTheLowestPixels();
    void CornerMarksAndFrame();
    void PictureKeepsItsSizeAtEveryZoom();
};

// 100 x 50 pixels: the content rectangle is 1, 1, 99, 49; the 95-unit EAN-13 picture is centred
// at L = (100 - 95) div 2 - 2 = 0 over W + 2 = 97 pixels, 48 high, so it is round(48 * 95 / 97)
// = 47 units high and the bars 47 - 7 = 40 units, 40 * 48 / 47 = 40.85 pixels: rows 1 to 41.
void TestItemView::NewItemStretchesItsPictureOver97Pixels() {
    const TFixedSystem System(false);
    TReportPage Page;
    const TPageView View(Page);
    TBarcodeItem* Item = NewItem(Page);
    const QImage Image = View.ViewOf(*Item)->grab().toImage();
    QCOMPARE(Image.size(), QSize(100, 50));
    // Guard bars at units 0 and 94 end at pixels 1.02 and 97; the spaces next to them are white.
    const std::pair<int, bool> Columns[] = {{0, true},  {1, false},  {95, false},
                                            {96, true}, {97, false}, {98, false}};
    for (const auto& [X, Bar] : Columns)
        QVERIFY2(IsBlack(Image, X, 20) == Bar, qPrintable(QString::number(X)));
    // Column 0 also carries the corner marks in rows 0 to 3 and 46 to 49.
    QCOMPARE(BlackRun(Image, 0, 0), 42);
    QVERIFY(!IsBlack(Image, 0, 42) && !IsBlack(Image, 0, 45));
    QCOMPARE(Item->Barcode().Height(), 40);
    QCOMPARE(Item->Barcode().Text(), std::string(13, '0'));
}

void TestItemView::ColorFillsTheItemButNotTheSpaces() {
    const TFixedSystem System(false);
    TReportPage Page;
    const TPageView View(Page);
    TBarcodeItem* Item = NewItem(Page);
    Item->SetColor(0x00FFFF); // clYellow
    const QImage Image = View.ViewOf(*Item)->grab().toImage();
    QCOMPARE(Image.pixelColor(98, 20), QColor(Qt::yellow));
    QCOMPARE(Image.pixelColor(50, 0), QColor(Qt::yellow)); // the border is the window colour
    QCOMPARE(Image.pixelColor(1, 20), QColor(Qt::white));  // the space after the first bar
    // The boxes behind the digits, units 3 to 44 and 49 to 91 of the text band.
    for (int X = 4; X < 93; X += X == 44 ? 7 : 1)
        QVERIFY2(Image.pixelColor(X, 46) != QColor(Qt::yellow), qPrintable(QString::number(X)));
}

// Each title row takes its text height and one pixel; with both rows using up the item, only
// background and titles are drawn.
void TestItemView::TitleRowsTakeTheirHeight() {
    const TFixedSystem System(false);
    TReportPage Page;
    const TPageView View(Page);
    const int RowHeight = QFontMetrics(Page.Font().ToQFont()).height() + 1;
    struct TCase {
        const char* Row1;
        const char* Row2;
        int Height;
        int BarTop; // -1: no barcode
    };
    const TCase Cases[] = {{"", "", 50, 1},
                           {"Title", "", 50, 1 + RowHeight},
                           {"", "Title", 50, 1 + RowHeight},
                           {"Title", "Sub", 80, 1 + 2 * RowHeight},
                           {"Title", "Sub", 2 * RowHeight + 1, -1}};
    for (const TCase& C : Cases) {
        TBarcodeItem* Item = NewItem(Page, {100, C.Height});
        Item->SetTitleRow1(C.Row1);
        Item->SetTitleRow2(C.Row2);
        const QImage Image = View.ViewOf(*Item)->grab().toImage();
        // Column 0 holds the first guard bar; the corner marks cover rows 0 to 3.
        int Top = 4;
        while (Top < C.Height - 4 && !IsBlack(Image, 0, Top))
            ++Top;
        const int Expected = C.BarTop < 0 ? C.Height - 4 : std::max(C.BarTop, 4);
        QVERIFY2(Top == Expected,
                 qPrintable(QStringLiteral("%1/%2: %3").arg(C.Row1, C.Row2).arg(Top)));
        Page.DeleteItem(*Item);
    }
}

// At 90 degrees the 95 pixels of the barcode stand at the bottom of the item, across its width,
// and read from bottom to top: the first guard bar is the lowest row.
void TestItemView::TurnedBarcodeTakesTheLowestPixels() {
    const TFixedSystem System(false);
    TReportPage Page;
    const TPageView View(Page);
    TBarcodeItem* Item = NewItem(Page, {100, 150});
    Item->SetAngle(ba90);
    const QImage Image = View.ViewOf(*Item)->grab().toImage();
    const auto BlackInRow = [&Image](int Y) {
        for (int X = 1; X < 99; ++X)
            if (IsBlack(Image, X, Y))
                return true;
        return false;
    };
    // Rows 149 - 95 = 54 to 148 carry the barcode, one unit per row.
    QVERIFY(!BlackInRow(53));
    QVERIFY(BlackInRow(54));  // end guard
    QVERIFY(!BlackInRow(55)); // its space
    QVERIFY(!BlackInRow(147));
    QVERIFY(BlackInRow(148)); // start guard
}

// Corner marks at the four corners (a line's end point is not drawn) and the frame over the
// content: at 96 pixels per inch a frame of width 2 is 3 pixels thick.
void TestItemView::CornerMarksAndFrame() {
    const TFixedSystem System(false);
    TReportPage Page;
    const TPageView View(Page);
    TBarcodeItem* Item = NewItem(Page);
    // Wide enough that the centred barcode keeps off the one-pixel border.
    Item->SetBounds(10, 10, 120, 30);
    const QImage Marks = View.ViewOf(*Item)->grab().toImage();
    const auto Black = [&Marks](QPoint P) { return Marks.pixelColor(P) == QColor(Qt::black); };
    // Top left: (0,3)-(0,0)-(3,0) covers x = 0 for y = 0..3 and y = 0 for x = 0..2.
    const QPoint On[] = {{0, 0},   {0, 3},   {2, 0},   {0, 26},   {0, 28},   {2, 29},
                         {116, 0}, {119, 2}, {119, 0}, {116, 29}, {119, 29}, {119, 27}};
    const QPoint Off[] = {{3, 0},   {0, 4},   {3, 29},   {0, 25},
                          {115, 0}, {119, 3}, {115, 29}, {119, 25}};
    for (const QPoint& P : On)
        QVERIFY2(Black(P), qPrintable(QStringLiteral("on %1,%2").arg(P.x()).arg(P.y())));
    for (const QPoint& P : Off)
        QVERIFY2(!Black(P), qPrintable(QStringLiteral("off %1,%2").arg(P.x()).arg(P.y())));

    Item->Frame().SetDrawLeft(true);
    Item->Frame().SetWidth(2);
    Item->Frame().SetColor(0x0000FF); // red
    QImage Framed = View.ViewOf(*Item)->grab().toImage();
    for (int X = 0; X < 5; ++X)
        QVERIFY2((Framed.pixelColor(X, 15) == QColor(Qt::red)) == (X < 3),
                 qPrintable(QString::number(X)));
    Item->Frame().SetWidth(0);
    QVERIFY(View.ViewOf(*Item)->grab().toImage().pixelColor(1, 15) != QColor(Qt::red));
}

// The item of 100 x 50 pixels at 100 % draws its 97-pixel picture (see the first test) scaled
// with the zoom, so it keeps its printed size on the screen: in the bars' middle row the ink
// spans 97 * zoom / 100 pixels, and from 100 % up all 30 bars of an EAN-13 stay apart (3 guard
// patterns of 2 bars and 12 digits of 2), each zoom / 100 times its width at 100 %, give or
// take the pixel that the 97 / 95 stretch rounds at 100 %.
void TestItemView::PictureKeepsItsSizeAtEveryZoom() {
    const TFixedSystem System(false);
    TReportPage Page;
    const TPageView View(Page);
    TBarcodeItem* Item = NewItem(Page);
    // The widths of the black runs in row Y, and the span from the first black pixel to the last.
    const auto BarsInRow = [&View, Item](int Y) {
        const QImage Image = View.ViewOf(*Item)->grab().toImage();
        std::vector<int> Runs;
        int First = -1;
        int Last = -1;
        for (int X = 0; X < Image.width(); ++X)
            if (IsBlack(Image, X, Y)) {
                if (Last != X - 1 || First < 0)
                    Runs.push_back(0);
                ++Runs.back();
                First = First < 0 ? X : First;
                Last = X;
            }
        return std::pair(Runs, Last - First + 1);
    };
    const auto [Bars100, Span100] = BarsInRow(20);
    QCOMPARE(Span100, 97);
    QCOMPARE(Bars100.size(), std::size_t(30));
    for (const int Zoom : {50, 200, 300}) {
        Page.SetZoom(Zoom);
        const auto [Bars, Span] = BarsInRow(20 * Zoom / 100);
        QVERIFY2(std::abs(Span - 97 * Zoom / 100) <= 1, qPrintable(QString::number(Span)));
        if (Zoom < 100)
            continue;
        QCOMPARE(Bars.size(), Bars100.size());
        for (std::size_t I = 0; I < Bars.size(); ++I)
            QVERIFY2(std::abs(Bars[I] - Bars100[I] * Zoom / 100) <= Zoom / 100,
                     qPrintable(QStringLiteral("bar %1 at %2 %").arg(I).arg(Zoom)));
    }
}

QTEST_MAIN(TestItemView)
#include "TestItemView.moc"
