#include "../document/PageTestSupport.h"
#include "PanelTestSupport.h"

#include "common/Messages.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "panels/TFormDataSource.h"

#include <QBrush>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Tabs into a field, which selects what it holds, types over it and leaves it with Enter.
void TypeInto(QWidget& Field, const QString& Text) {
    Field.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(&Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&Field, Text);
    QTest::keyClick(&Field, Qt::Key_Return);
}

// A CSV of a column sku with Count EAN-13 numbers, Bad (from 1, 0 for none) holding a letter.
QString WritePrices(const QTemporaryDir& Dir, const char* Name, int Count, int Bad) {
    QByteArray Csv = "sku,price\n";
    for (int Record = 1; Record <= Count; ++Record)
        Csv += QByteArray(Record == Bad ? "59012341234A" : "590123412345") + ",1." +
               QByteArray::number(Record) + "\n";
    const QString Path = Dir.filePath(QString::fromLatin1(Name));
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly) || File.write(Csv) != Csv.size())
        qWarning("cannot write %s", qPrintable(Path));
    return Path;
}

} // namespace

class TestDataSource : public QObject {
    Q_OBJECT
private slots:
    void SaysHowManyRecordsAndMarksRefusedOnes();
};

// The dialog on a page whose EAN-13 item takes the column sku, as a person fills it in: the count
// under the table, and the rows shown that a print would refuse (a letter in an EAN-13) marked
// with the print's own message. A sequence has no column sku: nothing of it is marked.
void TestDataSource::SaysHowManyRecordsAndMarksRefusedOnes() {
    const TFixedSystem System(false);
    const QTemporaryDir Dir;
    TReportPage Page;
    TBarcodeItem* Item = NewItem(Page);
    Item->SetBarcodeType(bcCodeEAN13);
    Item->SetDataField(QStringLiteral("sku"));
    // The message as a print says it; record 2 is on line 3, after the header.
    const QString Refused = QStringLiteral("Record 2 (line 3), column \"sku\": ") +
                            QString::fromUtf8(Msg::BarcodeMustBeNumeric);
    struct TRow {
        const char* Name;
        std::function<void(TFormDataSource&)> Choose;
        QString Count;
        int RefusedRow; // from 0 in the table; -1 for none
    };
    const TRow Rows[] = {
        {"30 prices",
         [&](TFormDataSource& D) { TypeInto(*D.E_FileName, WritePrices(Dir, "a.csv", 30, 0)); },
         "30 records", -1},
        {"one price",
         [&](TFormDataSource& D) { TypeInto(*D.E_FileName, WritePrices(Dir, "b.csv", 1, 0)); },
         "1 record", -1},
        {"a letter in the second",
         [&](TFormDataSource& D) { TypeInto(*D.E_FileName, WritePrices(Dir, "c.csv", 30, 2)); },
         "30 records; 1 of those shown would be refused", 1},
        // Past the ten rows shown: counted, not marked.
        {"a letter in the twelfth",
         [&](TFormDataSource& D) { TypeInto(*D.E_FileName, WritePrices(Dir, "d.csv", 12, 12)); },
         "12 records", -1},
        {"a sequence of 25",
         [](TFormDataSource& D) {
             QTest::mouseClick(D.RB_Sequence, Qt::LeftButton);
             TypeInto(*D.E_To, QStringLiteral("25"));
         },
         "25 records", -1},
    };
    for (const TRow& Row : Rows) {
        TFormDataSource Dialog(Page, Dir.path(), {});
        Dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Dialog));
        QTest::mouseClick(Dialog.RB_CsvFile, Qt::LeftButton);
        Row.Choose(Dialog);
        QVERIFY2(Dialog.L_Error->isHidden(), qPrintable(Dialog.L_Error->text()));
        QCOMPARE(Dialog.L_Count->text(), Row.Count);
        for (int Shown = 0; Shown < Dialog.G_Preview->rowCount(); ++Shown) {
            const QTableWidgetItem* Cell = Dialog.G_Preview->item(Shown, 0);
            QVERIFY(Cell != nullptr);
            QCOMPARE(Cell->toolTip(), Shown == Row.RefusedRow ? Refused : QString());
            QCOMPARE(Cell->background().style() != Qt::NoBrush, Shown == Row.RefusedRow);
        }
    }
}

QTEST_MAIN(TestDataSource)
#include "TestDataSource.moc"
