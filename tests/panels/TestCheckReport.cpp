// The Check page report as a person reads it: the summary line, one row for each outcome that
// would not scan with its reasons below, and a click on a row or a reason choosing its outcome.

#include "panels/TFormCheckReport.h"

#include <QLabel>
#include <QTreeWidget>
#include <QtTest>

#include <array>

namespace {

TItemCheck Outcome(const char* Name, std::int64_t Record, std::vector<std::string> Reasons) {
    TItemCheck Check;
    Check.ItemName = Name;
    Check.Record = Record;
    Check.Reasons = std::move(Reasons);
    return Check;
}

} // namespace

class TestCheckReport : public QObject {
    Q_OBJECT

private slots:
    void SummaryAndRows();
};

// Each row: the outcomes shown, the summary (Msg::CheckSummary...), the failing rows' titles
// (the item's name and " (record N)" as CheckLine gives them) and their reasons' count.
void TestCheckReport::SummaryAndRows() {
    struct TRow {
        std::vector<TItemCheck> Checks;
        int Dpi;
        const char* Summary;
        QStringList Titles;
        int FirstReasons;
    };
    const std::array<TRow, 3> Rows = {{
        {{}, 203, "The page has no barcode to check", {}, 0},
        {{Outcome("EAN 1", 0, {})}, 300, "Every barcode would scan at 300 dpi", {}, 0},
        {{Outcome("EAN 1", 0, {}), Outcome("Item 2", 3, {"a decoder cannot read it", "short"}),
          Outcome("Item 2", 4, {"short"})},
         203,
         "2 of 3 barcodes would not scan at 203 dpi",
         {"Item 2 (record 3)", "Item 2 (record 4)"},
         2},
    }};
    for (const TRow& Row : Rows) {
        TFormCheckReport Report;
        std::vector<const TItemCheck*> Chosen;
        Report.OnChoose = [&Chosen](const TItemCheck& Check) { Chosen.push_back(&Check); };
        Report.ShowChecks(Row.Checks, Row.Dpi);
        Report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Report));
        QCOMPARE(Report.L_Summary->text(), QString::fromLatin1(Row.Summary));
        QStringList Titles;
        for (int I = 0; I < Report.TV_Failures->topLevelItemCount(); ++I)
            Titles << Report.TV_Failures->topLevelItem(I)->text(0);
        QCOMPARE(Titles, Row.Titles);
        if (Titles.isEmpty())
            continue;
        QTreeWidgetItem* First = Report.TV_Failures->topLevelItem(0);
        QCOMPARE(First->childCount(), Row.FirstReasons);
        // A reason stands for its outcome too: the second outcome of the row, the first failing.
        QTreeWidgetItem* Reason = First->child(0);
        QTest::mouseClick(Report.TV_Failures->viewport(), Qt::LeftButton, {},
                          Report.TV_Failures->visualItemRect(Reason).center());
        QCOMPARE(Chosen.size(), std::size_t(1));
        QCOMPARE(Chosen[0]->Record, Row.Checks[1].Record);
    }
}

QTEST_MAIN(TestCheckReport)
#include "TestCheckReport.moc"
