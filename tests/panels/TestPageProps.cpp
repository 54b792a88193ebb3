#include "PanelTestSupport.h"

#include "document/TReportPage.h"
#include "panels/TFormPageProps.h"
#include "panels/TPanelFields.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <array>
#include <functional>
#include <vector>

class TestPageProps : public QObject {
    Q_OBJECT
private slots:
    void ListsFilledFieldsEmptyAtCreation();
    void LoadShowsTheUnitsDecimalsAndNeverApplies();
    void UserEventsThatApply();
    void ApplyWritesOnlyTheLengthsTyped();
    void NumberFieldsSelectAllOnEntry();
    void EnableControlsLeavesLabelsAlone();
};

// Names and order from the paper type table; the orientation values are the ordinals.
void TestPageProps::ListsFilledFieldsEmptyAtCreation() {
    TFormPageProps Panel;
    const QComboBox& PaperList = Field<QComboBox>(Panel, "CB_PaperTypes");
    const QComboBox& Orientation = Field<QComboBox>(Panel, "CB_Orientation");
    QCOMPARE(PaperList.count(), 70);
    const std::pair<int, const char*> Papers[] = {{0, "Default size"},
                                                  {1, "Letter 8 1/2 x 11 in"},
                                                  {9, "A4 210 x 297 mm"},
                                                  {69, "Custom Size"}};
    for (const auto& [Index, Name] : Papers)
        QCOMPARE(PaperList.itemText(Index), QString::fromLatin1(Name));
    QCOMPARE(Orientation.count(), 2);
    QCOMPARE(Orientation.itemText(1), QStringLiteral("Landscape"));
    QCOMPARE(Orientation.itemData(1).toInt(), 1);
    QCOMPARE(PaperList.currentText(), QString());
    QCOMPARE(Orientation.currentText(), QString());
    for (const char* Name : {"E_Width", "E_Length", "E_MTop", "E_MLeft", "E_MBottom", "E_MRight"})
        QCOMPARE(Field<TLengthField>(Panel, Name).text(), QString());
}

// A new metric page is A4 portrait with 10 mm margins. Shown to the unit's decimals: mm to 0.01,
// inches to 0.001 (A4 210 x 297 mm is 8.268 x 11.693 in; 12.5 mm is 0.492 in, 13.5 mm 0.531 in,
// 12.49 mm 0.492 in, 12.51 mm 0.493 in); each caption names the unit.
void TestPageProps::LoadShowsTheUnitsDecimalsAndNeverApplies() {
    const TMetricSystem Metric;
    TReportPage Page;
    TPageGeometry& Paper = Page.Page();
    Paper.SetTopMargin(12.5L);
    Paper.SetLeftMargin(13.5L);
    Paper.SetBottomMargin(12.49L);
    Paper.SetRightMargin(12.51L);
    TFormPageProps Panel;
    QSignalSpy Applied(&Panel, &TFormPageProps::ApplyRequested);
    const QList<QWidget*> Fields = {
        &Field<QWidget>(Panel, "E_Width"),       &Field<QWidget>(Panel, "E_Length"),
        &Field<QWidget>(Panel, "CB_PaperTypes"), &Field<QWidget>(Panel, "CB_Orientation"),
        &Field<QWidget>(Panel, "E_MTop"),        &Field<QWidget>(Panel, "E_MLeft"),
        &Field<QWidget>(Panel, "E_MBottom"),     &Field<QWidget>(Panel, "E_MRight")};
    const auto Shown = [&Fields] {
        QStringList Texts;
        for (QWidget* Widget : Fields)
            Texts << (qobject_cast<QComboBox*>(Widget) != nullptr
                          ? qobject_cast<QComboBox*>(Widget)->currentText()
                          : qobject_cast<QAbstractSpinBox*>(Widget)->text());
        return Texts;
    };
    // The captions of the fields that have one, in the order of Fields.
    const auto Captions = [&Panel, &Fields] {
        QStringList Texts;
        for (QWidget* Widget : Fields)
            for (const QLabel* Label : Panel.findChildren<QLabel*>())
                if (Label->buddy() == Widget)
                    Texts << Label->text();
        return Texts.join(QStringLiteral(", "));
    };
    const QStringList InMm = {"210.00", "297.00", "A4 210 x 297 mm", "Portrait",
                              "12.50",  "13.50",  "12.49",           "12.51"};
    const QStringList InInches = {"8.268", "11.693", "A4 210 x 297 mm", "Portrait",
                                  "0.492", "0.531",  "0.492",           "0.493"};
    const QStringList Cleared(Fields.size(), QString());
    const QString MmCaptions =
        QStringLiteral("Width (mm), Length (mm), Top (mm), Left (mm), Bottom (mm), Right (mm)");
    const QString InchCaptions =
        QStringLiteral("Width (in), Length (in), Top (in), Left (in), Bottom (in), Right (in)");
    struct TRow {
        bool Loaded; // the page, or nullptr
        TPageUnit Unit;
        QStringList Expected;
        QString Captions;
    };
    // Loading again after clearing must bring back values equal to the ones shown before; the
    // fields follow a change of the page's unit, and cleared ones keep the last unit's captions.
    const TRow Rows[] = {{true, TPageUnit::MM, InMm, MmCaptions},
                         {false, TPageUnit::MM, Cleared, MmCaptions},
                         {true, TPageUnit::MM, InMm, MmCaptions},
                         {true, TPageUnit::Inches, InInches, InchCaptions},
                         {false, TPageUnit::Inches, Cleared, InchCaptions},
                         {true, TPageUnit::MM, InMm, MmCaptions}};
    for (const TRow& Row : Rows) {
        Page.SetUnits(Row.Unit);
        Panel.LoadPage(Row.Loaded ? &Page : nullptr);
        QCOMPARE(Shown(), Row.Expected);
        QCOMPARE(Captions(), Row.Captions);
    }
    QCOMPARE(Applied.count(), 0);
    QVERIFY(!Panel.Updating());
}

// Leaving a number field applies whether or not it was changed; Enter applies and stops there;
// every spin and every pick in a list applies at once.
void TestPageProps::UserEventsThatApply() {
    const TMetricSystem Metric;
    TReportPage Page;
    TFormPageProps Panel;
    Panel.LoadPage(&Page);
    QVERIFY(ShowActive(Panel));
    QSignalSpy Applied(&Panel, &TFormPageProps::ApplyRequested);
    QSignalSpy Finished(&Field<TLengthField>(Panel, "E_MTop"), &QAbstractSpinBox::editingFinished);
    QWidget Other;
    struct TRow {
        const char* Name;
        QWidget* Field;
        std::function<void(QWidget*)> Act;
        int Applies;
    };
    const TRow Rows[] = {
        {"Tab out untouched", &Field<TLengthField>(Panel, "E_Width"),
         [](QWidget* F) { QTest::keyClick(F, Qt::Key_Tab); }, 1},
        {"typing alone", &Field<TLengthField>(Panel, "E_Length"),
         [](QWidget* F) { QTest::keyClicks(F, "25"); }, 0},
        {"typing and Enter", &Field<TLengthField>(Panel, "E_MTop"),
         [&Finished](QWidget* F) {
             QTest::keyClicks(F, "25");
             QTest::keyClick(F, Qt::Key_Return);
             // The field finishes its editing on Enter, or when it loses the focus.
             QCOMPARE(Finished.count(), 0);
             QCOMPARE(qobject_cast<QAbstractSpinBox*>(F)->text(), QStringLiteral("25"));
         },
         1},
        {"Up arrow", &Field<TLengthField>(Panel, "E_MLeft"),
         [](QWidget* F) { QTest::keyClick(F, Qt::Key_Up); }, 1},
        {"up button", &Field<TLengthField>(Panel, "E_MBottom"),
         [](QWidget* F) {
             QTest::mouseClick(F, Qt::LeftButton, {}, UpButton(qobject_cast<QAbstractSpinBox*>(F)));
         },
         1},
        {"up button of the bar reduction", &Field<TNumberField>(Panel, "E_BarReduction"),
         [](QWidget* F) {
             QTest::mouseClick(F, Qt::LeftButton, {}, UpButton(qobject_cast<QAbstractSpinBox*>(F)));
         },
         1},
        {"pick in a list", &Field<QComboBox>(Panel, "CB_Orientation"),
         [](QWidget* F) { QTest::keyClick(F, Qt::Key_Down); }, 1},
        {"another window and back", &Field<TLengthField>(Panel, "E_MRight"),
         [&Other, &Panel](QWidget*) {
             Other.show();
             Other.activateWindow();
             QVERIFY(QTest::qWaitForWindowActive(&Other));
             Panel.activateWindow();
             QVERIFY(QTest::qWaitForWindowActive(&Panel));
         },
         0},
        {"disabled while focused", &Field<TLengthField>(Panel, "E_Width"),
         [&Panel](QWidget*) { Panel.EnableControls(false); }, 0},
    };
    for (const TRow& Row : Rows) {
        QVERIFY2(Enter(Row.Field), Row.Name);
        Applied.clear();
        Row.Act(Row.Field);
        QVERIFY2(Applied.count() == Row.Applies, Row.Name);
    }
}

// The panel applied as the main window does: written to the page, then loaded again. A length
// the user left alone keeps its native value exactly, however the field rounds it; a typed one
// is stored as typed. Natives: a tenth of a millimetre, so 12.7 mm and 0.5 in (12.7 mm) are both
// 127, the margin File > Label layout takes from a label product; a new metric page has 100.
void TestPageProps::ApplyWritesOnlyTheLengthsTyped() {
    const TMetricSystem Metric;
    using TMargins = std::array<long double, 4>; // top, left, bottom, right
    struct TRow {
        const char* Name;
        TPageUnit Unit;
        long double Margin; // all four, before
        const char* Target;
        const char* Typed;
        Qt::Key Last;
        TMargins After;
    };
    // clang-format off
    const TRow Rows[] = {
        {"mm, Landscape", TPageUnit::MM, 127, "CB_Orientation", "", Qt::Key_Down,
         {127, 127, 127, 127}},
        {"inches, Landscape", TPageUnit::Inches, 127, "CB_Orientation", "", Qt::Key_Down,
         {127, 127, 127, 127}},
        {"inches, Tab out of a margin", TPageUnit::Inches, 127, "E_MLeft", "", Qt::Key_Tab,
         {127, 127, 127, 127}},
        {"mm, another paper", TPageUnit::MM, 127, "CB_PaperTypes", "", Qt::Key_Up,
         {127, 127, 127, 127}},
        {"mm, 12.7 typed", TPageUnit::MM, 100, "E_MTop", "12.7", Qt::Key_Return,
         {127, 100, 100, 100}},
        {"inches, 0.5 typed", TPageUnit::Inches, 100, "E_MBottom", "0.5", Qt::Key_Return,
         {100, 100, 127, 100}},
        // 100 native shows as 0.394 in: typing what the field showed leaves the page alone.
        {"inches, 0.394 typed", TPageUnit::Inches, 100, "E_MRight", "0.394", Qt::Key_Tab,
         {100, 100, 100, 100}},
        // 0.395 in is 395 thousandths of 254 native.
        {"inches, 0.395 typed", TPageUnit::Inches, 100, "E_MRight", "0.395", Qt::Key_Tab,
         {100, 100, 100, 100.33L}},
    };
    // clang-format on
    for (const TRow& Row : Rows) {
        TReportPage Page;
        TPageGeometry& Paper = Page.Page();
        std::vector<long double> Natives = Paper.WriteValues();
        for (const auto Index : {TPageGeometry::pvTopMargin, TPageGeometry::pvLeftMargin,
                                 TPageGeometry::pvBottomMargin, TPageGeometry::pvRightMargin})
            Natives[Index] = Row.Margin;
        Paper.ReadValues(Natives);
        Page.SetUnits(Row.Unit);
        TFormPageProps Panel;
        connect(&Panel, &TFormPageProps::ApplyRequested, &Panel, [&Panel, &Page] {
            Panel.ApplyTo(Page);
            Panel.LoadPage(&Page);
        });
        Panel.LoadPage(&Page);
        QVERIFY2(ShowActive(Panel), Row.Name);
        QWidget& Target = Field<QWidget>(Panel, Row.Target);
        QVERIFY2(Enter(&Target), Row.Name);
        QTest::keyClicks(&Target, QString::fromLatin1(Row.Typed));
        QTest::keyClick(&Target, Row.Last);
        const TMargins After = {Paper.NativeValue(TPageGeometry::pvTopMargin),
                                Paper.NativeValue(TPageGeometry::pvLeftMargin),
                                Paper.NativeValue(TPageGeometry::pvBottomMargin),
                                Paper.NativeValue(TPageGeometry::pvRightMargin)};
        QVERIFY2(After == Row.After, Row.Name);
    }
}

void TestPageProps::NumberFieldsSelectAllOnEntry() {
    const TMetricSystem Metric;
    TReportPage Page;
    TFormPageProps Panel;
    Panel.LoadPage(&Page);
    QVERIFY(ShowActive(Panel));
    QComboBox& Papers = Field<QComboBox>(Panel, "CB_PaperTypes");
    const TLengthField& Width = Field<TLengthField>(Panel, "E_Width");
    const TLengthField& Right = Field<TLengthField>(Panel, "E_MRight");
    QVERIFY(Enter(&Papers));
    QTest::keyClick(&Papers, Qt::Key_Tab);
    QTRY_COMPARE(Width.Editor()->selectedText(), QStringLiteral("210.00"));
    QTest::mouseClick(Right.Editor(), Qt::LeftButton, {}, Right.Editor()->rect().center());
    QTRY_COMPARE(Right.Editor()->selectedText(), QStringLiteral("10.00"));
}

// The panel's own layout lists the eight fields; labels and group boxes are not among them.
void TestPageProps::EnableControlsLeavesLabelsAlone() {
    TFormPageProps Panel;
    const char* const Fields[] = {"CB_PaperTypes", "CB_Orientation", "E_Width",   "E_Length",
                                  "E_MTop",        "E_MLeft",        "E_MBottom", "E_MRight"};
    for (const bool Enabled : {false, true}) {
        Panel.EnableControls(Enabled);
        for (const char* Name : Fields)
            QCOMPARE(Field<QWidget>(Panel, Name).isEnabled(), Enabled);
        for (const QLabel* Label : Panel.findChildren<QLabel*>())
            QVERIFY(Label->isEnabled());
    }
}

QTEST_MAIN(TestPageProps)
#include "TestPageProps.moc"
