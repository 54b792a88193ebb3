#include "PanelTestSupport.h"

#include "document/TBarcodeItem.h"
#include "panels/TFormBarcodeProps.h"
#include "panels/TFormPageProps.h"
#include "panels/TPanelFields.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <vector>

namespace {

// Everything the panel shows, in the order of its fields.
QStringList Shown(const TFormBarcodeProps& P) {
    QStringList Texts;
    for (const char* Name : {"E_TitleRow1", "E_TitleRow2", "E_Barcode"})
        Texts << Field<QLineEdit>(P, Name).text();
    for (const char* Name :
         {"CB_DataField", "CB_Angle", "CB_BarcodeType", "E_FontName", "E_FontSize"})
        Texts << Field<QComboBox>(P, Name).currentText();
    for (const char* Name :
         {"CB_FontBold", "CB_FontItalic", "CB_FontUnderline", "CB_FontStrikeout"})
        Texts << (Field<QCheckBox>(P, Name).isChecked() ? "x" : "");
    for (const char* Name : {"E_Left", "E_Top", "E_Height", "E_Width"})
        Texts << Field<TLengthField>(P, Name).text();
    Texts << (Field<QCheckBox>(P, "CB_Checksum").isChecked() ? "x" : "");
    return Texts;
}

} // namespace

class TestBarcodeProps : public QObject {
    Q_OBJECT
private slots:
    void ListsFilledFieldsEmptyAtCreation();
    void LoadShowsTheItemAndNeverApplies();
    void UserEventsThatApply();
    void FontSizeAndStyleAsApplied();
    void EnableControlsLeavesLabelsAlone();
    void EveryFieldHasAToolTip();
    void SizeFieldsSetTheSymbol();
};

// Names from the symbology table and the angle names, in enumeration order.
void TestBarcodeProps::ListsFilledFieldsEmptyAtCreation() {
    TFormBarcodeProps Panel;
    const QComboBox& TypeList = Field<QComboBox>(Panel, "CB_BarcodeType");
    const QComboBox& AngleList = Field<QComboBox>(Panel, "CB_Angle");
    QCOMPARE(TypeList.count(), 23);
    const std::pair<int, const char*> Types[] = {
        {0, "2_5_interleaved"}, {bcCodeEAN13, "EAN13"}, {22, "EAN128C"}};
    for (const auto& [Index, Name] : Types)
        QCOMPARE(TypeList.itemText(Index), QString::fromLatin1(Name));
    QStringList Angles;
    for (int I = 0; I < AngleList.count(); ++I)
        Angles << AngleList.itemText(I);
    QCOMPARE(Angles, QStringList({"0", "90", "180", "270"}));
    QCOMPARE(Shown(Panel), QStringList(17, QString()));
}

// Lengths show in the item's unit, mm here, to the hundredth: 12.25 mm as "12.25", 12.756 as
// "12.76"; the item sits at 0, 0 as created. The title bytes are Windows-1252.
void TestBarcodeProps::LoadShowsTheItemAndNeverApplies() {
    const TMetricSystem Metric;
    TBarcodeItem Item;
    Item.SetTitleRow1("K\xE4se");
    Item.SetTitleRow2("500 g");
    Item.SetBarcodeType(bcCodeEAN8);
    Item.SetBarcodeText("1234567");
    Item.SetAngle(ba180);
    Item.SetChecksum(false);
    TFont Font = Item.Font();
    Font.Name = QStringLiteral("dejavu sans");
    Font.SetSize(12, 96);
    Font.Style.Include(fsBold);
    Font.Style.Include(fsUnderline);
    Item.SetFont(Font);
    Item.Size().SetWidth(30.25L);
    TFormBarcodeProps Panel;
    const QComboBox& FontName = Field<QComboBox>(Panel, "E_FontName");
    const QComboBox& DataField = Field<QComboBox>(Panel, "CB_DataField");
    QSignalSpy Applied(&Panel, &TFormBarcodeProps::ApplyRequested);
    struct TRow {
        long double Height;
        const char* Name;
        const char* Shown;     // E_Height
        const char* FontShown; // the list's entry, compared without regard to case
    };
    // A family that is not installed is shown with what fontconfig puts in its place: Liberation
    // Sans, Arial's metric twin, and DejaVu Sans for anything else.
    const TRow Rows[] = {
        {12.25L, "dejavu sans", "12.25", "DejaVu Sans"},
        {12.75L, "DEJAVU SANS", "12.75", "DejaVu Sans"},
        {12.75L, "Arial", "12.75", "Arial (substituted by Liberation Sans)"},
        {12.756L, "No Such Font", "12.76", "No Such Font (substituted by DejaVu Sans)"}};
    const int Installed = FontName.count();
    for (const TRow& Row : Rows) {
        Item.Size().SetHeight(Row.Height);
        Font.Name = QString::fromLatin1(Row.Name);
        Item.SetFont(Font);
        Panel.LoadBarcode(&Item);
        QCOMPARE(Shown(Panel),
                 QStringList({"Käse", "500 g", "1234567", "(none)", "180", "EAN8", Row.FontShown,
                              "12", "x", "", "x", "", "0.00", "0.00", Row.Shown, "30.25", ""}));
    }
    // The Data field list: "(none)", the source's columns, "#" unless a column has that name,
    // and the item's own field where the columns lack it.
    struct TFieldRow {
        std::vector<QString> Columns;
        const char* Field;
        const char* Entries; // > the one shown
    };
    const TFieldRow Fields[] = {
        {{}, "", "(none)|# > (none)"},
        {{"sku", "name"}, "sku", "(none)|sku|name|# > sku"},
        {{"#", "sku"}, "#", "(none)|#|sku > #"},
        {{"sku"}, "price", "(none)|sku|#|price > price"},
    };
    for (const TFieldRow& Row : Fields) {
        Panel.SetDataColumns(Row.Columns);
        Item.SetDataField(QString::fromLatin1(Row.Field));
        Panel.LoadBarcode(&Item);
        QStringList Entries;
        for (int I = 0; I < DataField.count(); ++I)
            Entries << DataField.itemText(I);
        QCOMPARE(Entries.join('|') + " > " + DataField.currentText(),
                 QString::fromLatin1(Row.Entries));
        QCOMPARE(Panel.DataFieldValue(), QString::fromLatin1(Row.Field));
    }
    Panel.LoadBarcode(nullptr);
    QCOMPARE(Shown(Panel), QStringList(17, QString()));
    QCOMPARE(FontName.count(), Installed); // the entry of its own is gone
    QCOMPARE(Applied.count(), 0);
    QVERIFY(!Panel.Updating());
}

// Text and number fields apply on Enter (which stops there) and on leaving after typing; lists,
// boxes, check boxes and spins apply at once.
void TestBarcodeProps::UserEventsThatApply() {
    const TMetricSystem Metric;
    TBarcodeItem Item;
    TFormBarcodeProps Panel;
    Panel.LoadBarcode(&Item);
    QVERIFY(ShowActive(Panel));
    QSignalSpy Applied(&Panel, &TFormBarcodeProps::ApplyRequested);
    QLineEdit& Barcode = Field<QLineEdit>(Panel, "E_Barcode");
    QSignalSpy Returned(&Barcode, &QLineEdit::returnPressed);
    const auto Keys = [](const char* Text, Qt::Key Last) {
        return [Text, Last](QWidget* F) {
            QTest::keyClicks(F, Text);
            if (Last != Qt::Key_unknown)
                QTest::keyClick(F, Last);
        };
    };
    struct TRow {
        const char* Name;
        QWidget* Field;
        std::function<void(QWidget*)> Act;
        int Applies;
    };
    const TRow Rows[] = {
        {"text and Enter", &Barcode, Keys("12345", Qt::Key_Return), 1},
        {"text and Tab", &Field<QLineEdit>(Panel, "E_TitleRow1"), Keys("Row", Qt::Key_Tab), 1},
        {"Tab untouched", &Field<QLineEdit>(Panel, "E_TitleRow2"), Keys("", Qt::Key_Tab), 0},
        {"number and Tab", &Field<TLengthField>(Panel, "E_Height"), Keys("7.7", Qt::Key_Tab), 1},
        {"number untouched", &Field<TLengthField>(Panel, "E_Height"), Keys("", Qt::Key_Tab), 0},
        {"number and Enter", &Field<TLengthField>(Panel, "E_Width"), Keys("", Qt::Key_Enter), 1},
        {"Up arrow", &Field<TLengthField>(Panel, "E_Width"), Keys("", Qt::Key_Up), 1},
        {"X and Enter", &Field<TLengthField>(Panel, "E_Left"), Keys("3", Qt::Key_Return), 1},
        {"Y and Tab", &Field<TLengthField>(Panel, "E_Top"), Keys("4.25", Qt::Key_Tab), 1},
        {"check box", &Field<QCheckBox>(Panel, "CB_Checksum"), Keys(" ", Qt::Key_unknown), 1},
        {"angle list", &Field<QComboBox>(Panel, "CB_Angle"), Keys("", Qt::Key_Down), 1},
        {"data field list", &Field<QComboBox>(Panel, "CB_DataField"), Keys("", Qt::Key_Down), 1},
        {"font size typed", &Field<QComboBox>(Panel, "E_FontSize"), Keys("14", Qt::Key_unknown), 2},
        {"font name", &Field<QComboBox>(Panel, "E_FontName"), Keys("", Qt::Key_Down), 1},
    };
    for (const TRow& Row : Rows) {
        QVERIFY2(Enter(Row.Field), Row.Name);
        Applied.clear();
        Row.Act(Row.Field);
        QVERIFY2(Applied.count() == Row.Applies, Row.Name);
    }
    QCOMPARE(Returned.count(), 0);
    QCOMPARE(Barcode.text(), QStringLiteral("12345"));
}

void TestBarcodeProps::FontSizeAndStyleAsApplied() {
    TFormBarcodeProps Panel;
    const std::pair<const char*, int> Sizes[] = {{"", -1}, {"abc", -1}, {"14", 14}, {"9x", -1}};
    for (const auto& [Text, Size] : Sizes) {
        Field<QComboBox>(Panel, "E_FontSize").setEditText(QString::fromLatin1(Text));
        QCOMPARE(Panel.FontSizeValue(), Size);
    }
    struct TRow {
        bool Bold, Italic, Underline, StrikeOut;
    };
    const TRow Rows[] = {{false, false, false, false},
                         {true, false, true, false},
                         {false, true, false, true},
                         {true, true, true, true}};
    for (const TRow& Row : Rows) {
        Field<QCheckBox>(Panel, "CB_FontBold").setChecked(Row.Bold);
        Field<QCheckBox>(Panel, "CB_FontItalic").setChecked(Row.Italic);
        Field<QCheckBox>(Panel, "CB_FontUnderline").setChecked(Row.Underline);
        Field<QCheckBox>(Panel, "CB_FontStrikeout").setChecked(Row.StrikeOut);
        const TFontStyles Style = Panel.FontStyleValue();
        QCOMPARE(Style.Contains(fsBold), Row.Bold);
        QCOMPARE(Style.Contains(fsItalic), Row.Italic);
        QCOMPARE(Style.Contains(fsUnderline), Row.Underline);
        QCOMPARE(Style.Contains(fsStrikeOut), Row.StrikeOut);
    }
}

// The nineteen fields in the panel's own order; labels and group boxes are not among them.
void TestBarcodeProps::EnableControlsLeavesLabelsAlone() {
    TFormBarcodeProps Panel;
    const char* const Fields[] = {
        "E_TitleRow1",   "E_TitleRow2",      "E_FontName",       "E_FontSize", "CB_FontBold",
        "CB_FontItalic", "CB_FontUnderline", "CB_FontStrikeout", "E_Barcode",  "CB_DataField",
        "CB_Angle",      "CB_BarcodeType",   "E_Left",           "E_Top",      "E_Height",
        "E_Width",       "E_Module",         "E_BarHeight",      "CB_Checksum"};
    for (const bool Enabled : {false, true}) {
        Panel.EnableControls(Enabled);
        for (const char* Name : Fields)
            QCOMPARE(Field<QWidget>(Panel, Name).isEnabled(), Enabled);
        for (const QLabel* Label : Panel.findChildren<QLabel*>())
            QVERIFY(Label->isEnabled());
    }
}

// Every field of both panels says what it is for when the mouse rests on it.
void TestBarcodeProps::EveryFieldHasAToolTip() {
    TFormBarcodeProps Barcode;
    TFormPageProps Page;
    for (const QWidget* Panel : {static_cast<QWidget*>(&Barcode), static_cast<QWidget*>(&Page)})
        for (const QWidget* Field : Panel->findChildren<QWidget*>()) {
            const bool Input = qobject_cast<const QAbstractSpinBox*>(Field) != nullptr ||
                               qobject_cast<const QComboBox*>(Field) != nullptr ||
                               qobject_cast<const QCheckBox*>(Field) != nullptr ||
                               (qobject_cast<const QLineEdit*>(Field) != nullptr &&
                                qobject_cast<const QAbstractSpinBox*>(Field->parent()) == nullptr &&
                                qobject_cast<const QComboBox*>(Field->parent()) == nullptr);
            if (Input)
                QVERIFY2(!Field->toolTip().isEmpty(), qPrintable(Field->objectName()));
        }
}

// Typed one after another into an EAN-13 at 96 px/in, where a drawing unit prints as one item
// pixel, 0.26458 mm (25.4 / 96); each applied edit goes to the item and the panel reloads.
void TestBarcodeProps::SizeFieldsSetTheSymbol() {
    const TMetricSystem Metric;
    TBarcodeItem Item;
    Item.SetBarcodeText("590123412345");
    TFormBarcodeProps Panel;
    QObject::connect(&Panel, &TFormBarcodeProps::ApplyRequested, [&] {
        Panel.ApplyTo(Item);
        Panel.LoadBarcode(&Item);
    });
    Panel.LoadBarcode(&Item);
    QVERIFY(ShowActive(Panel));
    constexpr long double Pixel = 254.0L / 96; // native units
    constexpr long double NoCheck = -1;
    struct TRow {
        const char* Field;
        const char* Typed;
        int Modul;
        long double Width;  // native; NoCheck leaves it
        long double Height; // native; NoCheck leaves it
        const char* Magnification;
        bool Warning;
    };
    const TRow Rows[] = {
        // 30 mm tall, no title rows: the bars keep 300 less EAN's 7-unit text band.
        {"E_Height", "30", 1, NoCheck, 300, "80 %", false},
        // 0.53 / 0.26458 = 2.003: Modul 2; 95 modules of 2 pixels and the screen's 2 need
        // 192 pixels, so the 100-pixel item widens; 2 x 0.26458 / 0.330 = 160 %.
        {"E_Module", "0.53", 2, 192 * Pixel, 300, "160 %", false},
        // 0.33 / 0.26458 = 1.247: Modul 1, 0.2646 mm, 80 % of GS1's 0.330 mm; the item stays.
        {"E_Module", "0.33", 1, 192 * Pixel, 300, "80 %", false},
        // 20 mm of bars and the 7 pixels of the digits' band below them.
        {"E_BarHeight", "20", 1, NoCheck, 200 + 7 * Pixel, "80 %", false},
        // Two title rows on the tall item leave it be; made 12 mm tall, the rows (two lines of
        // the title font, each above 10 pixels) leave less than 5 mm of bars, taller again enough.
        // Every edit applies the Height field as shown, 21.85 mm.
        {"E_TitleRow1", "Cheese", 1, NoCheck, 218.5, "80 %", false},
        {"E_TitleRow2", "500 g", 1, NoCheck, 218.5, "80 %", false},
        {"E_Height", "12", 1, NoCheck, 120, "80 %", true},
        {"E_Height", "40", 1, NoCheck, 400, "80 %", false},
        // Under GS1's 80 % minimum of 0.264 mm: no whole pixel is, Modul 1 is the least.
        {"E_Module", "0.1", 1, NoCheck, 400, "80 %", false},
    };
    for (const TRow& Row : Rows) {
        QWidget& Typed = Field<QWidget>(Panel, Row.Field);
        QVERIFY2(Enter(&Typed), Row.Field);
        // The field may still have the focus from the row before: its text is selected anew.
        QTest::keyClick(&Typed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&Typed, QString::fromLatin1(Row.Typed));
        QTest::keyClick(&Typed, Qt::Key_Return);
        const TPrintableSize& Size = Item.Size();
        QCOMPARE(Item.Modul(), Row.Modul);
        if (Row.Width != NoCheck)
            QCOMPARE(double(Size.NativeValue(TPrintableSize::svWidth)), double(Row.Width));
        if (Row.Height != NoCheck)
            QCOMPARE(double(Size.NativeValue(TPrintableSize::svHeight)), double(Row.Height));
        QCOMPARE(Field<QLabel>(Panel, "L_Magnification").text(),
                 QString::fromLatin1(Row.Magnification));
        QVERIFY2(Field<QLabel>(Panel, "L_SizeWarning").isVisible() == Row.Warning, Row.Typed);
    }
}

QTEST_MAIN(TestBarcodeProps)
#include "TestBarcodeProps.moc"
