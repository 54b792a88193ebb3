#include "PanelTestSupport.h"

#include "document/TReportPage.h"
#include "panels/TFormPageProps.h"
#include "panels/TPanelFields.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

class TestPageProps : public QObject {
    Q_OBJECT
private slots:
    void ListsFilledFieldsEmptyAtCreation();
    void LoadShowsWholeUnitsAndNeverApplies();
    void UserEventsThatApply();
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
        QCOMPARE(Field<TNumberField>(Panel, Name).text(), QString());
}

// A new metric page is A4 portrait with 10 mm margins; halves of a unit go to the even neighbour.
void TestPageProps::LoadShowsWholeUnitsAndNeverApplies() {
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
                          : qobject_cast<QSpinBox*>(Widget)->text());
        return Texts;
    };
    const QStringList Loaded = {"210", "297", "A4 210 x 297 mm", "Portrait", "12", "14",
                                "12",  "13"};
    const QStringList Cleared(Fields.size(), QString());
    // Loading again after clearing must bring back values equal to the ones shown before.
    const std::pair<const TReportPage*, QStringList> Rows[] = {
        {&Page, Loaded}, {nullptr, Cleared}, {&Page, Loaded}};
    for (const auto& [From, Expected] : Rows) {
        Panel.LoadPage(From);
        QCOMPARE(Shown(), Expected);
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
    QSignalSpy Finished(&Field<TNumberField>(Panel, "E_MTop"), &QAbstractSpinBox::editingFinished);
    QWidget Other;
    struct TRow {
        const char* Name;
        QWidget* Field;
        std::function<void(QWidget*)> Act;
        int Applies;
    };
    const TRow Rows[] = {
        {"Tab out untouched", &Field<TNumberField>(Panel, "E_Width"),
         [](QWidget* F) { QTest::keyClick(F, Qt::Key_Tab); }, 1},
        {"typing alone", &Field<TNumberField>(Panel, "E_Length"),
         [](QWidget* F) { QTest::keyClicks(F, "25"); }, 0},
        {"typing and Enter", &Field<TNumberField>(Panel, "E_MTop"),
         [&Finished](QWidget* F) {
             QTest::keyClicks(F, "25");
             QTest::keyClick(F, Qt::Key_Return);
             // The field finishes its editing on Enter, or when it loses the focus.
             QCOMPARE(Finished.count(), 0);
             QCOMPARE(qobject_cast<QSpinBox*>(F)->text(), QStringLiteral("25"));
         },
         1},
        {"Up arrow", &Field<TNumberField>(Panel, "E_MLeft"),
         [](QWidget* F) { QTest::keyClick(F, Qt::Key_Up); }, 1},
        {"up button", &Field<TNumberField>(Panel, "E_MBottom"),
         [](QWidget* F) {
             QTest::mouseClick(F, Qt::LeftButton, {}, UpButton(qobject_cast<QSpinBox*>(F)));
         },
         1},
        {"pick in a list", &Field<QComboBox>(Panel, "CB_Orientation"),
         [](QWidget* F) { QTest::keyClick(F, Qt::Key_Down); }, 1},
        {"another window and back", &Field<TNumberField>(Panel, "E_MRight"),
         [&Other, &Panel](QWidget*) {
             Other.show();
             Other.activateWindow();
             QVERIFY(QTest::qWaitForWindowActive(&Other));
             Panel.activateWindow();
             QVERIFY(QTest::qWaitForWindowActive(&Panel));
         },
         0},
        {"disabled while focused", &Field<TNumberField>(Panel, "E_Width"),
         [&Panel](QWidget*) { Panel.EnableControls(false); }, 0},
    };
    for (const TRow& Row : Rows) {
        QVERIFY2(Enter(Row.Field), Row.Name);
        Applied.clear();
        Row.Act(Row.Field);
        QVERIFY2(Applied.count() == Row.Applies, Row.Name);
    }
}

void TestPageProps::NumberFieldsSelectAllOnEntry() {
    const TMetricSystem Metric;
    TReportPage Page;
    TFormPageProps Panel;
    Panel.LoadPage(&Page);
    QVERIFY(ShowActive(Panel));
    QComboBox& Papers = Field<QComboBox>(Panel, "CB_PaperTypes");
    const TNumberField& Width = Field<TNumberField>(Panel, "E_Width");
    const TNumberField& Right = Field<TNumberField>(Panel, "E_MRight");
    QVERIFY(Enter(&Papers));
    QTest::keyClick(&Papers, Qt::Key_Tab);
    QTRY_COMPARE(Width.Editor()->selectedText(), QStringLiteral("210"));
    QTest::mouseClick(Right.Editor(), Qt::LeftButton, {}, Right.Editor()->rect().center());
    QTRY_COMPARE(Right.Editor()->selectedText(), QStringLiteral("10"));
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
