#include "PanelTestSupport.h"

#include "panels/TFormPrintLabels.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <functional>

namespace {

// A run of an Avery L7160 sheet (3 x 7 labels) from a CSV with the columns v and copies, on a
// page that prints "${serial}" from 1.
TLabelRunChoice SheetOfLabels() {
    TLabelRunChoice Choice;
    Choice.Slots = 21;
    Choice.Columns = {QStringLiteral("v"), QStringLiteral("copies")};
    Choice.UsesSerial = true;
    return Choice;
}

QString Said(const TLabelRunChoice& C) {
    return QStringLiteral("start %1, copies %2 or from \"%3\", serial %4 step %5 digits %6")
        .arg(C.Options.Start)
        .arg(C.Options.Copies)
        .arg(C.Options.CopiesFrom)
        .arg(C.SerialNumber)
        .arg(C.SerialStep)
        .arg(C.SerialDigits);
}

// Tabs into a number field, which selects its number, and types over it.
void TypeInto(QSpinBox& Field, const char* Text) {
    Field.setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&Field, QString::fromLatin1(Text));
}

} // namespace

class TestPrintLabels : public QObject {
    Q_OBJECT
private slots:
    void WhatIsTypedIsWhatRuns();
    void FieldsShownForWhatThePageUses();
};

// The dialog as a person fills it and closes it with Enter or Escape.
void TestPrintLabels::WhatIsTypedIsWhatRuns() {
    using TAct = std::function<void(TFormPrintLabels&)>;
    struct TRow {
        const char* Name;
        TAct Act;
        int Key;
        const char* Expected; // as Said puts it; empty: cancelled
        const char* Sample;   // the serial numbers the dialog shows
    };
    const TRow Rows[] = {
        {"untouched", [](TFormPrintLabels&) {}, Qt::Key_Return,
         "start 1, copies 1 or from \"\", serial 1 step 1 digits 0", "1, 2, 3, ..."},
        // Start has the focus with its number selected, as the dialog opens.
        {"start at 5",
         [](TFormPrintLabels&) { QTest::keyClicks(QApplication::focusWidget(), "5"); },
         Qt::Key_Return, "start 5, copies 1 or from \"\", serial 1 step 1 digits 0",
         "1, 2, 3, ..."},
        // The sheet has 21 labels: the 0 of 30 is refused as it is typed.
        {"start beyond the sheet",
         [](TFormPrintLabels& F) { TypeInto(Field<QSpinBox>(F, "E_Start"), "30"); }, Qt::Key_Return,
         "start 3, copies 1 or from \"\", serial 1 step 1 digits 0", "1, 2, 3, ..."},
        {"two of each", [](TFormPrintLabels& F) { TypeInto(Field<QSpinBox>(F, "E_Copies"), "2"); },
         Qt::Key_Return, "start 1, copies 2 or from \"\", serial 1 step 1 digits 0",
         "1, 2, 3, ..."},
        // The second column of the source, picked with the arrow key.
        {"copies from a column",
         [](TFormPrintLabels& F) {
             QTest::mouseClick(&Field<QRadioButton>(F, "RB_CopiesFrom"), Qt::LeftButton);
             Field<QComboBox>(F, "CB_CopiesFrom").setFocus(Qt::TabFocusReason);
             QTest::keyClick(&Field<QComboBox>(F, "CB_CopiesFrom"), Qt::Key_Down);
         },
         Qt::Key_Return, "start 1, copies 1 or from \"copies\", serial 1 step 1 digits 0",
         "1, 2, 3, ..."},
        // 11, 11 + 10, 11 + 20, padded to six digits.
        {"serial numbers",
         [](TFormPrintLabels& F) {
             TypeInto(Field<QSpinBox>(F, "E_SerialNumber"), "11");
             TypeInto(Field<QSpinBox>(F, "E_SerialStep"), "10");
             TypeInto(Field<QSpinBox>(F, "E_SerialDigits"), "6");
         },
         Qt::Key_Return, "start 1, copies 1 or from \"\", serial 11 step 10 digits 6",
         "000011, 000021, 000031, ..."},
        {"Escape", [](TFormPrintLabels& F) { TypeInto(Field<QSpinBox>(F, "E_Copies"), "2"); },
         Qt::Key_Escape, "", "1, 2, 3, ..."},
    };
    for (const TRow& Row : Rows) {
        TFormPrintLabels Form(SheetOfLabels());
        Form.show();
        QVERIFY(QTest::qWaitForWindowActive(&Form));
        Row.Act(Form);
        QCOMPARE(Field<QLabel>(Form, "L_SerialSample").text(), QString::fromUtf8(Row.Sample));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Row.Key));
        QVERIFY2(!Form.isVisible(), Row.Name);
        const QString Expected = QString::fromUtf8(Row.Expected);
        QCOMPARE(Form.result(), Expected.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        if (!Expected.isEmpty())
            QCOMPARE(Said(Form.ChoiceValue()), Expected);
    }
}

// Copies from a column, and the choice between it and a number, only with a data source; the
// serial numbers only on a page printing "${serial}".
void TestPrintLabels::FieldsShownForWhatThePageUses() {
    struct TRow {
        QStringList Columns;
        bool UsesSerial;
        bool CopiesFromShown;
        bool SerialShown;
    };
    const TRow Rows[] = {
        {{"v"}, true, true, true},
        {{}, true, false, true},
        {{"v"}, false, true, false},
        {{}, false, false, false},
    };
    for (const TRow& Row : Rows) {
        TLabelRunChoice Choice = SheetOfLabels();
        Choice.Columns = Row.Columns;
        Choice.UsesSerial = Row.UsesSerial;
        TFormPrintLabels Form(Choice);
        QCOMPARE(Field<QRadioButton>(Form, "RB_CopiesFrom").isVisibleTo(&Form),
                 Row.CopiesFromShown);
        QCOMPARE(Field<QComboBox>(Form, "CB_CopiesFrom").isVisibleTo(&Form), Row.CopiesFromShown);
        QCOMPARE(Field<QRadioButton>(Form, "RB_Copies").isVisibleTo(&Form), Row.CopiesFromShown);
        QCOMPARE(Field<QGroupBox>(Form, "GB_Serial").isVisibleTo(&Form), Row.SerialShown);
        QVERIFY(Field<QSpinBox>(Form, "E_Copies").isVisibleTo(&Form));
    }
}

QTEST_MAIN(TestPrintLabels)
#include "TestPrintLabels.moc"
