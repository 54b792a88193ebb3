#include "AppTestSupport.h"

#include "app/TFormMain.h"
#include "app/TPrompts.h"
#include "app/WindowShared.h"
#include "common/Messages.h"
#include "common/TException.h"
#include "common/Text1252.h"
#include "designer/TDesignPanel.h"
#include "designer/TDesigner.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "docops/PageDescription.h"
#include "document/DocumentStream.h"
#include "document/LabelLayout.h"
#include "document/StreamClasses.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "panels/TFormBarcodeProps.h"
#include "panels/TFormDataSource.h"
#include "panels/TFormPageProps.h"
#include "panels/TPanelFields.h"
#include "tests/panels/PanelTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest>
#include <functional>

namespace {

using TWindow = TMetricWindow;

// Text is Latin-1: its letters beyond ASCII come as the keys of a keyboard that has them.
void Keys(QWidget* Field, const char* Text, Qt::Key Last) {
    for (const char* Ch = Text; *Ch != '\0'; ++Ch) {
        const auto Code = static_cast<unsigned char>(*Ch);
        if (Code < 128)
            QTest::keyClick(Field, *Ch);
        else
            QTest::sendKeyEvent(QTest::Click, Field, Qt::Key(Code), QString(QChar(Code)), {});
    }
    if (Last != Qt::Key_unknown)
        QTest::keyClick(Field, Last);
}

struct TItemSpec {
    const char* Title;
    TBarcodeType Type;
    const char* Text;
    const char* Font;
    int Points;
    long double Width, Height; // millimetres
};

// Inserts an item with the Insert barcode command and gives it its own values, each item in a
// row of its own so that a click finds it.
TBarcodeItem* AddItem(TFormMain& F, const TItemSpec& Spec) {
    F.A_BarcodeItem->trigger();
    const std::vector<TBarcodeItem*> Items = ItemsOf<TBarcodeItem>(*F.Page());
    TBarcodeItem* Item = Items.back();
    Item->SetBounds(50, 50 + 90 * (static_cast<int>(Items.size()) - 1), 100, 50);
    Item->SetTitleRow1(Spec.Title);
    Item->SetBarcodeType(Spec.Type);
    Item->SetBarcodeText(Spec.Text);
    TFont Font = Item->Font();
    Font.Name = QString::fromLatin1(Spec.Font);
    Font.SetSize(Spec.Points, 96);
    Item->SetFont(Font);
    Item->Size().SetWidth(Spec.Width);
    Item->Size().SetHeight(Spec.Height);
    // Insert selected the item and showed it as it was inserted; with the page selected again, a
    // click on the item shows the values set here.
    F.Designer1->SelectOnly(F.PageView());
    return Item;
}

// What an apply writes, in one line: type, text, title rows, angle, font, size.
QString Describe(const TBarcodeItem& Item) {
    const TFont Font = Item.Font();
    return QStringLiteral("%1 '%2' %3/%4 %5 %6 %7pt %8x%9")
        .arg(QString::fromLatin1(BarcodeTypeTable[Item.BarcodeType()].DisplayName),
             FromCp1252(Item.BarcodeText()), FromCp1252(Item.TitleRow1()),
             FromCp1252(Item.TitleRow2()))
        .arg(BarcodeAngleDegrees[Item.Angle()])
        .arg(Font.Name)
        .arg(Font.Size(96))
        .arg(double(Item.Size().Width()))
        .arg(double(Item.Size().Height()));
}

// One notch of the mouse wheel, turned towards the user, over the middle of Target.
void Wheel(QWidget* Target) {
    const QPointF At(Target->width() / 2.0, Target->height() / 2.0);
    QWheelEvent Event(At, Target->mapToGlobal(At), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Target, &Event);
}

void Click(QWidget* Target, Qt::KeyboardModifiers Modifiers = {}) {
    QTest::mouseClick(Target, Qt::LeftButton, Modifiers, QPoint(5, 5));
}

// Where the surface shows the item, to be clicked as a person clicks it.
QWidget* ViewOf(const TFormMain& F, const TPrintable* Item) {
    return F.PageView()->ViewOf(*Item);
}

// File > Data source as a person opens it, the dialog active; nullptr when none shows.
TFormDataSource* OpenDataSource(TFormMain& F) {
    F.A_DataSource->trigger();
    TFormDataSource* Dialog = F.FormDataSource;
    if (Dialog == nullptr || !Dialog->isVisible())
        return nullptr;
    Dialog->activateWindow();
    QApplication::setActiveWindow(Dialog);
    return QTest::qWaitForWindowActive(Dialog) ? Dialog : nullptr;
}

// A button of the dialog clicked; once it closes, the main window is active again, as the window
// manager makes it.
void Press(TFormDataSource& Dialog, QDialogButtonBox::StandardButton Button) {
    QTest::mouseClick(Dialog.Buttons->button(Button), Qt::LeftButton);
    if (QWidget* Main = Dialog.parentWidget(); Main != nullptr && !Dialog.isVisible()) {
        Main->activateWindow();
        QApplication::setActiveWindow(Main);
        QVERIFY(QTest::qWaitForWindowActive(Main));
        Idle();
    }
}

// What an item shows: "text|title 1|title 2" of a record, "-" for what it stores, "+mark" when
// its screen image has the blue record mark.
QString Shown(const TFormMain& F, TBarcodeItem* Item) {
    if (Item == nullptr)
        return QStringLiteral("gone");
    const std::optional<TShownValues> Values = Item->ShownValues();
    const QString Text =
        Values ? FromCp1252(Values->BarcodeText + '|' + Values->TitleRow1 + '|' + Values->TitleRow2)
               : QStringLiteral("-");
    const QImage Screen = ViewOf(F, Item)->grab().toImage();
    for (int Y = 0; Y < Screen.height(); ++Y)
        for (int X = 0; X < Screen.width(); ++X)
            if (Screen.pixelColor(X, Y) == QColor(0, 90, 220))
                return Text + "+mark";
    return Text;
}

} // namespace

class TestPropertyPanels : public QObject {
    Q_OBJECT

    // Undo reads the document's items back by their stored class name.
    TStreamClassRegistration FBarcodeItems{BarcodeItemClass()};

private slots:
    void PageEditsShowWhatThePageMadeOfThem();
    void TabbingAppliesOnEveryNumberFieldLeft();
    void SelectionEnablesAndLoadsTheBarcodePanel();
    void BarcodeEditsReachEverySelectedItem();
    void FontNamesOutsideTheListAreKept();
    void WheelChangesOnlyTheFocusedField();
    void FocusStaysOutOfThePagePanel();
    void TypingIsAppliedOrKept();
    void EncodedTextShowsUnderTheField();
    void UndoAndRedoStepThroughEveryChange();
    void DataSourceDialogStoresTheChoice();
    void DataFieldAndSurfaceFollowTheSource();
    void LabelsShowTheSheetsRecords();
    void PanelsShowTheirTextWhole();
};

// One user on one window, step by step. Paper sizes in millimetres from the paper table: A4 210 x
// 297, Letter 215.9 x 279.4, shown to the hundredth.
void TestPropertyPanels::PageEditsShowWhatThePageMadeOfThem() {
    TWindow W;
    TFormMain& F = W.Form;
    TFormPageProps& P = *F.FormPageProps;
    TLengthField& Width = Field<TLengthField>(P, "E_Width");
    QComboBox& Papers = Field<QComboBox>(P, "CB_PaperTypes");
    QComboBox& Orientation = Field<QComboBox>(P, "CB_Orientation");
    TLengthField& Top = Field<TLengthField>(P, "E_MTop");
    TNumberField& Reduction = Field<TNumberField>(P, "E_BarReduction");
    struct TRow {
        const char* Name;
        QWidget* Field;
        std::function<void(QWidget*)> Act;
        const char* Shown; // width x length, paper type, orientation, top margin
        const char* Held;  // the page's width x length
        bool Modified;
    };
    const auto Type = [](const char* Text, Qt::Key Last) {
        return [Text, Last](QWidget* Field) { Keys(Field, Text, Last); };
    };
    const auto HomeDown = [](QWidget* Field) {
        QTest::keyClick(Field, Qt::Key_Home);
        QTest::keyClick(Field, Qt::Key_Down);
    };
    // clang-format off
    const TRow Rows[] = {
        {"loaded at start", &Width, Type("", Qt::Key_unknown),
         "210.00 x 297.00, A4 210 x 297 mm, Portrait, 10.00, 0", "210 x 297, 0", false},
        {"Landscape turns A4", &Orientation, Type("", Qt::Key_Down),
         "297.00 x 210.00, A4 210 x 297 mm, Landscape, 10.00, 0", "297 x 210, 0", true},
        {"Portrait again", &Orientation, Type("", Qt::Key_Up),
         "210.00 x 297.00, A4 210 x 297 mm, Portrait, 10.00, 0", "210 x 297, 0", true},
        {"typed width on A4 is not taken", &Width, Type("500", Qt::Key_Return),
         "210.00 x 297.00, A4 210 x 297 mm, Portrait, 10.00, 0", "210 x 297, 0", true},
        {"Default size, then Letter", &Papers, HomeDown,
         "215.90 x 279.40, Letter 8 1/2 x 11 in, Portrait, 10.00, 0", "215.9 x 279.4, 0", true},
        {"Custom Size keeps Letter's size", &Papers, Type("", Qt::Key_End),
         "215.90 x 279.40, Custom Size, Portrait, 10.00, 0", "215.9 x 279.4, 0", true},
        {"typed width on Custom is taken", &Width, Type("150", Qt::Key_Tab),
         "150.00 x 279.40, Custom Size, Portrait, 10.00, 0", "150 x 279.4, 0", true},
        {"Landscape does not turn Custom", &Orientation, Type("", Qt::Key_Down),
         "150.00 x 279.40, Custom Size, Landscape, 10.00, 0", "150 x 279.4, 0", true},
        {"Enter in a margin", &Top, Type("25", Qt::Key_Enter),
         "150.00 x 279.40, Custom Size, Landscape, 25.00, 0", "150 x 279.4, 0", true},
        {"bar reduction", &Reduction, Type("2", Qt::Key_Return),
         "150.00 x 279.40, Custom Size, Landscape, 25.00, 2", "150 x 279.4, 2", true},
    };
    // clang-format on
    for (const TRow& Row : Rows) {
        QVERIFY2(Enter(Row.Field), Row.Name);
        Row.Act(Row.Field);
        const QString Shown =
            QStringLiteral("%1 x %2, %3, %4, %5, %6")
                .arg(Width.text(), Field<TLengthField>(P, "E_Length").text(), Papers.currentText(),
                     Orientation.currentText(), Top.text(), Reduction.text());
        QCOMPARE(Shown, QString::fromLatin1(Row.Shown));
        const TPageGeometry& Paper = F.Page()->Page();
        const QString Held = QStringLiteral("%1 x %2, %3")
                                 .arg(double(Paper.Width()))
                                 .arg(double(Paper.Length()))
                                 .arg(F.Page()->PrinterSettings().BarWidthReduction);
        QCOMPARE(Held, QString::fromLatin1(Row.Held));
        QVERIFY2(F.Modified() == Row.Modified, Row.Name);
    }
    QCOMPARE(double(F.Page()->Page().TopMargin()), 25.0);
    QCOMPARE(W.Prompts->Errors, QStringList());
}

// Tab order E_Width, E_Length, CB_Orientation, E_MTop, E_MLeft, E_MBottom, E_MRight: seven Tabs
// leave six number fields and one list. New loads the panel without marking anything.
void TestPropertyPanels::TabbingAppliesOnEveryNumberFieldLeft() {
    TWindow W;
    TFormMain& F = W.Form;
    TLengthField& Width = Field<TLengthField>(*F.FormPageProps, "E_Width");
    QSignalSpy Applied(F.FormPageProps, &TFormPageProps::ApplyRequested);
    QVERIFY(Enter(&Width));
    for (int I = 0; I < 7; ++I)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(Applied.count(), 6);
    QVERIFY(F.Modified());
    QTest::keyClick(&F, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!F.Modified());
    QCOMPARE(Width.text(), QStringLiteral("210.00"));
    QCOMPARE(Applied.count(), 6);
}

// The panel is usable only while every selected component is a barcode item; loading it changes
// neither the items nor the modified state.
void TestPropertyPanels::SelectionEnablesAndLoadsTheBarcodePanel() {
    TWindow W;
    TFormMain& F = W.Form;
    TFormBarcodeProps& P = *F.FormBarcodeProps;
    const QLineEdit& Barcode = Field<QLineEdit>(P, "E_Barcode");
    TBarcodeItem* A =
        AddItem(F, {"Apples", bcCodeEAN13, "590123412345", "DejaVu Sans", 10, 40, 20});
    TBarcodeItem* B = AddItem(F, {"Pears", bcCode39, "PEARS", "Liberation Serif", 12, 30, 15});
    const QString Before = Describe(*A) + Describe(*B);
    F.SetModified(false);
    struct TRow {
        const char* Name;
        QWidget* Target;
        Qt::KeyboardModifiers Modifiers;
        bool Enabled;
        const char* Title;
    };
    const TRow Rows[] = {
        {"click an item", ViewOf(F, A), {}, true, "Apples"},
        {"shift-click a second", ViewOf(F, B), Qt::ShiftModifier, true, "Apples"},
        {"click the page", F.PageView(), {}, false, ""},
        {"shift-click an item with the page", ViewOf(F, B), Qt::ShiftModifier, false, ""},
        {"click the other item", ViewOf(F, B), {}, true, "Pears"},
    };
    for (const TRow& Row : Rows) {
        Click(Row.Target, Row.Modifiers);
        QVERIFY2(Barcode.isEnabled() == Row.Enabled, Row.Name);
        QVERIFY2(Field<QLineEdit>(P, "E_TitleRow1").text() == QString::fromLatin1(Row.Title),
                 Row.Name);
    }
    QCOMPARE(Barcode.text(), QStringLiteral("PEARS"));
    QCOMPARE(Field<QComboBox>(P, "CB_BarcodeType").currentText(), QStringLiteral("Code39"));
    QCOMPARE(Field<QComboBox>(P, "E_FontName").currentText(), QStringLiteral("Liberation Serif"));
    QCOMPARE(Field<QComboBox>(P, "E_FontSize").currentText(), QStringLiteral("12"));
    // Pears is 30 mm wide (AddItem above), shown in the page's mm to the hundredth.
    QCOMPARE(Field<TLengthField>(P, "E_Width").text(), QStringLiteral("30.00"));
    QCOMPARE(Describe(*A) + Describe(*B), Before);
    QVERIFY(!F.Modified());
}

// Three items selected, the first a Code128B item: every change copies all of the panel's values
// to all three. An empty font size is refused before any item changes; an item that refuses a
// value stops the walk there; either way the panel shows what the first item holds, the
// modified state stays, the error is shown, and the next edit works.
void TestPropertyPanels::BarcodeEditsReachEverySelectedItem() {
    TWindow W;
    TFormMain& F = W.Form;
    TFormBarcodeProps& P = *F.FormBarcodeProps;
    const QList<TBarcodeItem*> Items = {
        AddItem(F, {"Apples", bcCode128B, "Apples 1", "DejaVu Sans", 10, 40, 20}),
        AddItem(F, {"Pears", bcCodeEAN13, "590123412345", "Liberation Serif", 12, 30, 15}),
        AddItem(F, {"Plums", bcCode39, "PLUMS", "Liberation Mono", 8, 50, 25})};
    Click(ViewOf(F, Items[0]));
    Click(ViewOf(F, Items[1]), Qt::ShiftModifier);
    Click(ViewOf(F, Items[2]), Qt::ShiftModifier);
    QCOMPARE(F.Designer1->SelectedComponents().Count(), 3);
    QLineEdit& Barcode = Field<QLineEdit>(P, "E_Barcode");
    QComboBox& Types = Field<QComboBox>(P, "CB_BarcodeType");
    QComboBox& FontSize = Field<QComboBox>(P, "E_FontSize");
    QComboBox& Angle = Field<QComboBox>(P, "CB_Angle");
    TLengthField& Height = Field<TLengthField>(P, "E_Height");
    const auto Type = [](const char* Text, Qt::Key Last) {
        return [Text, Last](QWidget* Field) {
            QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
            Keys(Field, Text, Last);
        };
    };
    struct TRow {
        const char* Name;
        QWidget* Field;
        std::function<void(QWidget*)> Act;
        const char* First;  // the first item, and what the panel shows
        const char* Others; // the second and third item
        bool Modified;
    };
    // clang-format off
    const TRow Rows[] = {
        {"pick a symbology", &Types, [](QWidget* L) { QTest::keyClick(L, Qt::Key_Up); },
         "Code128A 'Apples 1' Apples/ 0 DejaVu Sans 10pt 40x20",
         "Code128A 'Apples 1' Apples/ 0 DejaVu Sans 10pt 40x20", true},
        {"text and Enter", &Barcode, Type("590123", Qt::Key_Return),
         "Code128A '590123' Apples/ 0 DejaVu Sans 10pt 40x20",
         "Code128A '590123' Apples/ 0 DejaVu Sans 10pt 40x20", true},
        {"title and Tab", &Field<QLineEdit>(P, "E_TitleRow2"), Type("1 kg", Qt::Key_Tab),
         "Code128A '590123' Apples/1 kg 0 DejaVu Sans 10pt 40x20",
         "Code128A '590123' Apples/1 kg 0 DejaVu Sans 10pt 40x20", true},
        {"angle 90", &Angle, [](QWidget* L) { QTest::keyClick(L, Qt::Key_Down); },
         "Code128A '590123' Apples/1 kg 90 DejaVu Sans 10pt 40x20",
         "Code128A '590123' Apples/1 kg 90 DejaVu Sans 10pt 40x20", true},
        {"font size emptied is refused", &FontSize,
         [&F, &Type](QWidget* B) { F.SetModified(false); Type("", Qt::Key_Backspace)(B); },
         "Code128A '590123' Apples/1 kg 90 DejaVu Sans 10pt 40x20",
         "Code128A '590123' Apples/1 kg 90 DejaVu Sans 10pt 40x20", false},
        {"height spun up", &Height, [](QWidget* N) { QTest::keyClick(N, Qt::Key_Up); },
         "Code128A '590123' Apples/1 kg 90 DejaVu Sans 10pt 40x20.1",
         "Code128A '590123' Apples/1 kg 90 DejaVu Sans 10pt 40x20.1", true},
        {"letters, taken by Code128A", &Barcode, Type("ABC", Qt::Key_Tab),
         "Code128A 'ABC' Apples/1 kg 90 DejaVu Sans 10pt 40x20.1",
         "Code128A 'ABC' Apples/1 kg 90 DejaVu Sans 10pt 40x20.1", true},
        {"refused at the first item", &Types,
         [&F](QWidget* L) { F.SetModified(false); QTest::keyClick(L, Qt::Key_Home); },
         "2_5_interleaved '' Apples/1 kg 90 DejaVu Sans 10pt 40x20.1",
         "Code128A 'ABC' Apples/1 kg 90 DejaVu Sans 10pt 40x20.1", false},
        {"the next edit works", &Barcode, Type("1234", Qt::Key_Return),
         "2_5_interleaved '1234' Apples/1 kg 90 DejaVu Sans 10pt 40x20.1",
         "2_5_interleaved '1234' Apples/1 kg 90 DejaVu Sans 10pt 40x20.1", true},
    };
    // clang-format on
    for (const TRow& Row : Rows) {
        QVERIFY2(Enter(Row.Field), Row.Name);
        Row.Act(Row.Field);
        QCOMPARE(Describe(*Items[0]), QString::fromLatin1(Row.First));
        for (const TBarcodeItem* Item : {Items[1], Items[2]})
            QCOMPARE(Describe(*Item), QString::fromLatin1(Row.Others));
        QVERIFY2(F.Modified() == Row.Modified, Row.Name);
        // The panel shows the first item as it now is.
        QCOMPARE(Barcode.text(), FromCp1252(Items[0]->BarcodeText()));
        QCOMPARE(Types.currentIndex(), int(Items[0]->BarcodeType()));
        QCOMPARE(FontSize.currentText(), QString::number(Items[0]->Font().Size(96)));
    }
    QCOMPARE(W.Prompts->Errors,
             QStringList({"\"\" is not a valid font size", "Barcode must be numeric"}));
}

// Documents name fonts this machine may lack ("Arial" where only Liberation Sans is installed):
// the font box shows the item's own name with what stands in for it, and an edit elsewhere in
// the panel keeps each item's name.
void TestPropertyPanels::FontNamesOutsideTheListAreKept() {
    TWindow W;
    TFormMain& F = W.Form;
    TFormBarcodeProps& P = *F.FormBarcodeProps;
    TBarcodeItem* Item = AddItem(F, {"Apples", bcCode128B, "Apples 1", "No Such Font", 10, 40, 20});
    Click(ViewOf(F, Item));
    QCOMPARE(Field<QComboBox>(P, "E_FontName").currentText(),
             QStringLiteral("No Such Font (substituted by DejaVu Sans)"));
    QLineEdit& Barcode = Field<QLineEdit>(P, "E_Barcode");
    QVERIFY(Enter(&Barcode));
    QTest::keyClick(&Barcode, Qt::Key_A, Qt::ControlModifier);
    Keys(&Barcode, "Pears 2", Qt::Key_Return);
    QCOMPARE(Item->BarcodeText(), std::string("Pears 2"));
    QCOMPARE(Item->Font().Name, QStringLiteral("No Such Font"));
    QVERIFY(F.Modified());
}

// A wheel turn over a list or number field of either panel changes nothing while the design
// surface has the focus, however it scrolls the panel; with the field focused it changes the
// value, and the selected item or the paper with it.
void TestPropertyPanels::WheelChangesOnlyTheFocusedField() {
    TWindow W;
    TFormMain& F = W.Form;
    TBarcodeItem* A =
        AddItem(F, {"Apples", bcCodeEAN13, "590123412345", "DejaVu Sans", 10, 40, 20});
    const auto State = [&F, A] {
        return Describe(*A) +
               QStringLiteral(" margin %1").arg(double(F.Page()->Page().TopMargin()));
    };
    QComboBox& Types = Field<QComboBox>(*F.FormBarcodeProps, "CB_BarcodeType");
    TLengthField& Height = Field<TLengthField>(*F.FormBarcodeProps, "E_Height");
    TLengthField& Top = Field<TLengthField>(*F.FormPageProps, "E_MTop");
    struct TRow {
        const char* Name;
        QWidget* Field;
        bool Focused;
    };
    const TRow Rows[] = {
        {"type list", &Types, false},
        {"angle list", &Field<QComboBox>(*F.FormBarcodeProps, "CB_Angle"), false},
        {"height", &Height, false},
        {"top margin", &Top, false},
        {"paper list", &Field<QComboBox>(*F.FormPageProps, "CB_PaperTypes"), false},
        {"focused type list", &Types, true},
        {"focused height", &Height, true},
        {"focused top margin", &Top, true},
    };
    for (const TRow& Row : Rows) {
        Click(ViewOf(F, A));
        Idle();
        if (Row.Focused)
            QVERIFY2(Enter(Row.Field), Row.Name);
        const QString Before = State();
        Wheel(Row.Field);
        Idle();
        QVERIFY2((State() != Before) == Row.Focused, Row.Name);
    }
    QCOMPARE(W.Prompts->Errors, QStringList());
}

// Deleting the item while its text field has the focus disables that field; the focus goes to the
// design surface, not into the page panel, where the next arrow key would change the paper.
void TestPropertyPanels::FocusStaysOutOfThePagePanel() {
    TWindow W;
    TFormMain& F = W.Form;
    TBarcodeItem* A =
        AddItem(F, {"Apples", bcCodeEAN13, "590123412345", "DejaVu Sans", 10, 40, 20});
    Click(ViewOf(F, A));
    Idle();
    QLineEdit& Barcode = Field<QLineEdit>(*F.FormBarcodeProps, "E_Barcode");
    QVERIFY(Enter(&Barcode));
    QTest::keyClicks(&Barcode, "9");
    QTest::mouseClick(F.ToolBar1->widgetForAction(F.A_DeleteItem), Qt::LeftButton);
    QVERIFY(ItemsOf<TBarcodeItem>(*F.Page()).empty());
    QWidget* Focused = QApplication::focusWidget();
    QVERIFY(Focused != nullptr);
    QVERIFY(!F.FormPageProps->isAncestorOf(Focused));
    const TPaperSize Paper = F.Page()->Page().PaperSize();
    const TPrinterOrientation Orientation = F.Page()->Page().Orientation();
    QTest::keyClick(Focused, Qt::Key_Down);
    Idle();
    QCOMPARE(F.Page()->Page().PaperSize(), Paper);
    QCOMPARE(F.Page()->Page().Orientation(), Orientation);
    QCOMPARE(W.Prompts->Errors, QStringList());
}

// Typing in a panel field is the user's: leaving it for the page or for another window applies
// it; a reload of the panel because the surface scrolled leaves it in the field, unapplied,
// until Enter applies it.
void TestPropertyPanels::TypingIsAppliedOrKept() {
    TWindow W;
    TFormMain& F = W.Form;
    TFormBarcodeProps& P = *F.FormBarcodeProps;
    TBarcodeItem* A = AddItem(F, {"Apples", bcCode128B, "Apples 1", "DejaVu Sans", 10, 40, 20});
    QWidget Other;
    QScrollBar* Scroll = F.DesignPanel1->verticalScrollBar();
    QLineEdit& Barcode = Field<QLineEdit>(P, "E_Barcode");
    struct TRow {
        const char* Name;
        QLineEdit* Field;
        const char* Typed;
        std::function<void()> Then;
        const char* Barcode; // the item's text and title row afterwards
        const char* Title;
        const char* Shown; // the field's text afterwards: empty once the page is selected
    };
    const TRow Rows[] = {
        {"the page clicked", &Barcode, "Pears 2", [&F] { Click(F.PageView()); }, "Pears 2",
         "Apples", ""},
        {"another window", &Field<QLineEdit>(P, "E_TitleRow1"), "Plums",
         [&Other, &F] {
             Other.show();
             QApplication::setActiveWindow(&Other);
             QVERIFY(QTest::qWaitForWindowActive(&Other));
             QApplication::setActiveWindow(&F);
             QVERIFY(QTest::qWaitForWindowActive(&F));
         },
         "Pears 2", "Plums", "Plums"},
        {"the surface scrolled", &Barcode, "777",
         [Scroll] {
             const int Before = Scroll->value();
             Scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
             QVERIFY(Scroll->value() != Before);
         },
         "Pears 2", "Plums", "777"},
        {"then Enter", &Barcode, nullptr, [&Barcode] { QTest::keyClick(&Barcode, Qt::Key_Return); },
         "777", "Plums", "777"},
    };
    for (const TRow& Row : Rows) {
        if (Row.Typed != nullptr) {
            Click(ViewOf(F, A));
            Idle();
            QVERIFY2(Enter(Row.Field), Row.Name);
            QTest::keyClick(Row.Field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(Row.Field, Row.Typed);
        }
        Row.Then();
        Idle();
        QCOMPARE(A->BarcodeText(), std::string(Row.Barcode));
        QCOMPARE(A->TitleRow1(), std::string(Row.Title));
        QCOMPARE(Row.Field->text(), QString::fromLatin1(Row.Shown));
    }
    QCOMPARE(W.Prompts->Errors, QStringList());
}

// Typed into the panel, a text is the item's as typed, and the line under the field says what the
// bars hold where that differs (ExactValue's encoded texts: zbar reads them), or why a text
// printed as typed would not scan.
void TestPropertyPanels::EncodedTextShowsUnderTheField() {
    TWindow W;
    TFormMain& F = W.Form;
    TFormBarcodeProps& P = *F.FormBarcodeProps;
    TBarcodeItem* Ean = AddItem(F, {"Apples", bcCodeEAN13, "", "DejaVu Sans", 10, 40, 20});
    TBarcodeItem* Code39 = AddItem(F, {"Pears", bcCode39, "", "DejaVu Sans", 10, 40, 20});
    TBarcodeItem* Code128 = AddItem(F, {"Plums", bcCode128B, "", "DejaVu Sans", 10, 40, 20});
    QLineEdit& Barcode = Field<QLineEdit>(P, "E_Barcode");
    const QLabel& Encoded = Field<QLabel>(P, "L_Encoded");
    struct TRow {
        TBarcodeItem* Item;
        const char* Typed;
        const char* Shown; // empty: the line is hidden
    };
    const TRow Rows[] = {
        {Ean, "4006381", "Encoded as 0000040063812"},
        {Ean, "40063813339399", "Encoded as 0063813339392"},
        {Ean, "4006381333939", "Check digit 9 where 1 is right"},
        {Ean, "4006381333931", ""},
        {Code39, "item-42", "Encoded as -42"},
        {Code128, "Cr\350me br\373l\351e", "Encoded as Cr me br l e"},
    };
    for (const TRow& Row : Rows) {
        Click(ViewOf(F, Row.Item));
        QVERIFY(Enter(&Barcode));
        QTest::keyClick(&Barcode, Qt::Key_A, Qt::ControlModifier);
        Keys(&Barcode, Row.Typed, Qt::Key_Return);
        QCOMPARE(Row.Item->BarcodeText(), std::string(Row.Typed));
        QCOMPARE(Encoded.text(), QString::fromLatin1(Row.Shown));
        QCOMPARE(Encoded.isVisible(), *Row.Shown != '\0');
    }
    QCOMPARE(W.Prompts->Errors, QStringList());
}

// Insert, a move by drag, a panel edit and a delete are four steps, named on the Undo command;
// Ctrl+Z four times gives back the document's bytes before each step, down to the saved state,
// where the document is no longer modified; Ctrl+Y four times brings every step back.
void TestPropertyPanels::UndoAndRedoStepThroughEveryChange() {
    TWindow W;
    TFormMain& F = W.Form;
    QLineEdit& Barcode = Field<QLineEdit>(*F.FormBarcodeProps, "E_Barcode");
    TLengthField& Top = Field<TLengthField>(*F.FormPageProps, "E_MTop");
    const auto Bytes = [&F] { return WritePageStream(*F.Page()); };
    const auto Item = [&F]() -> TBarcodeItem* {
        const std::vector<TBarcodeItem*> Items = ItemsOf<TBarcodeItem>(*F.Page());
        return Items.empty() ? nullptr : Items.front();
    };
    const auto Surface = [&F](Qt::Key Key, Qt::KeyboardModifier Modifier, int Times) {
        for (int I = 0; I < Times; ++I)
            QTest::keyClick(F.DesignPanel1, Key, Modifier);
    };
    struct TRow {
        const char* Step; // as the Undo command names it
        std::function<void()> Act;
    };
    const TRow Rows[] = {
        {"Insert",
         [&] { QTest::mouseClick(F.ToolBar1->widgetForAction(F.A_BarcodeItem), Qt::LeftButton); }},
        {"Move",
         [&] {
             QWidget* View = ViewOf(F, Item());
             QTest::mousePress(View, Qt::LeftButton, {}, QPoint(10, 10));
             QTest::mouseMove(View, QPoint(22, 22));
             QTest::mouseMove(View, QPoint(34, 34));
             QTest::mouseRelease(View, Qt::LeftButton, {}, QPoint(34, 34));
         }},
        // A run of key presses on the same items is one step; a resize by key is another.
        {"Move", [&] { Surface(Qt::Key_Right, Qt::ControlModifier, 3); }},
        {"Resize", [&] { Surface(Qt::Key_Down, Qt::ShiftModifier, 2); }},
        {"Barcode properties",
         [&] {
             QVERIFY(Enter(&Barcode));
             QTest::keyClicks(&Barcode, "590123412345");
             QTest::keyClick(&Barcode, Qt::Key_Return);
         }},
        {"Page properties",
         [&] {
             QVERIFY(Enter(&Top));
             Keys(&Top, "25", Qt::Key_Return);
         }},
        {"Delete",
         [&] {
             Idle();
             QTest::mouseClick(F.ToolBar1->widgetForAction(F.A_DeleteItem), Qt::LeftButton);
         }},
    };
    F.SetModified(false);
    std::vector<std::string> States{Bytes()};
    for (const TRow& Row : Rows) {
        Row.Act();
        QVERIFY2(Bytes() != States.back(), Row.Step);
        QCOMPARE(F.A_Undo->text(), QStringLiteral("Undo ") + Row.Step);
        States.push_back(Bytes());
    }
    QCOMPARE(std::size_t(F.UndoStack()->count()), std::size(Rows));
    // Each undo is taken at another zoom than its step was: a zoom is a view, not a step.
    for (std::size_t Step = std::size(Rows); Step-- > 0;) {
        QCOMPARE(F.A_Undo->text(), QStringLiteral("Undo ") + Rows[Step].Step);
        QVERIFY(F.Modified());
        QTest::keyClick(&F, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(&F, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&F, Qt::Key_0, Qt::ControlModifier);
        QVERIFY2(Bytes() == States[Step], Rows[Step].Step);
        // What the undo put back is selected again.
        if (Step > 0)
            QCOMPARE(F.Designer1->SelectedComponents().Items(0), ViewOf(F, Item()));
    }
    QVERIFY(!F.Modified());
    QVERIFY(!F.A_Undo->isEnabled());
    for (std::size_t Step = 0; Step < std::size(Rows); ++Step) {
        QCOMPARE(F.A_Redo->text(), QStringLiteral("Redo ") + Rows[Step].Step);
        QTest::keyClick(&F, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY2(Bytes() == States[Step + 1], Rows[Step].Step);
        QVERIFY(F.Modified());
    }
    QCOMPARE(W.Prompts->Errors, QStringList());
}

// File > Data source on a document saved beside labels.csv (columns sku and name, three records):
// the dialog opens with the page's choice and shows the first records of a choice or why it
// cannot be read; OK stores the choice as one step, the file relative to the document's folder;
// Cancel and a refused OK store nothing.
void TestPropertyPanels::DataSourceDialogStoresTheChoice() {
    TWindow W;
    TFormMain& F = W.Form;
    QTemporaryDir Dir;
    const QString Csv = Dir.filePath(QStringLiteral("labels.csv"));
    const QString Missing = Dir.filePath(QStringLiteral("missing.csv"));
    W.Prompts->FileAnswer = Dir.filePath(QStringLiteral("labels.TSM"));
    WriteLabels(W.Prompts->FileAnswer, "{}", "sku,name\n1,Apples\n2,Pears\n3,Plums\n");
    F.A_Open->trigger();
    const QString Unreadable = QString::fromStdString(
        Format(Msg::CannotOpenFile, {Missing.toStdString(), "No such file or directory"}));
    struct TRow {
        std::function<void(TFormDataSource&)> Choose;
        QDialogButtonBox::StandardButton Button;
        QString Shown; // the choice it opened with > the records shown, or why none are
        const char* Stored;
        bool Step;
    };
    const TRow Rows[] = {
        {[&](TFormDataSource& D) {
             Click(D.RB_CsvFile);
             W.Prompts->FileAnswer = Csv;
             Click(D.B_Browse);
             QTest::keyClick(D.CB_MergeMode, Qt::Key_Down);
         },
         QDialogButtonBox::Ok, "None > sku,name x3", "labels.csv mmRecordPerItem", true},
        {[](TFormDataSource& D) { Click(D.RB_Sequence); }, QDialogButtonBox::Cancel,
         "CSV file " + Csv + " > # x10", "labels.csv mmRecordPerItem", false},
        {[&](TFormDataSource& D) {
             D.E_FileName->setFocus();
             QTest::keyClick(D.E_FileName, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(D.E_FileName, qPrintable(Missing));
             QTest::keyClick(D.E_FileName, Qt::Key_Tab);
         },
         QDialogButtonBox::Ok, "CSV file " + Csv + " > " + Unreadable, "labels.csv mmRecordPerItem",
         false},
        {[](TFormDataSource& D) {
             Click(D.RB_Sequence);
             QTest::keyClick(D.E_To, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(D.E_To, "5");
         },
         QDialogButtonBox::Ok, "CSV file " + Csv + " > # x5", "sequence:1:5:1 mmRecordPerItem",
         true},
    };
    for (const TRow& Row : Rows) {
        F.SetModified(false);
        W.Prompts->Errors.clear();
        const std::string Before = WritePageStream(*F.Page());
        const int Steps = F.UndoStack()->count();
        TFormDataSource* D = OpenDataSource(F);
        QVERIFY(D != nullptr);
        QString Shown =
            D->RB_None->isChecked() ? QStringLiteral("None") : "CSV file " + D->E_FileName->text();
        Row.Choose(*D);
        QStringList Columns;
        for (int C = 0; C < D->G_Preview->columnCount(); ++C)
            Columns << D->G_Preview->horizontalHeaderItem(C)->text();
        Shown += " > " +
                 (D->L_Error->isVisible()
                      ? D->L_Error->text()
                      : Columns.join(',') + QStringLiteral(" x%1").arg(D->G_Preview->rowCount()));
        QCOMPARE(Shown, Row.Shown);
        Press(*D, Row.Button);
        const bool Refused = D->L_Error->isVisible();
        QCOMPARE(W.Prompts->Errors, Refused ? QStringList{Unreadable} : QStringList());
        QCOMPARE(D->isVisible(), Refused);
        if (Refused)
            Press(*D, QDialogButtonBox::Cancel);
        const TReportPage& Page = *F.Page();
        QCOMPARE(Page.DataSource() + ' ' + MergeModeNames[Page.MergeMode()].data(),
                 QString::fromLatin1(Row.Stored));
        QCOMPARE(WritePageStream(Page) != Before, Row.Step);
        QCOMPARE(F.Modified(), Row.Step);
        QCOMPARE(F.UndoStack()->count(), Steps + int(Row.Step));
        QCOMPARE(F.A_Undo->text(), QStringLiteral("Undo Data source"));
    }
    QCOMPARE(DialogFilter(W.Prompts->FilePrompts.last().Filter),
             QStringLiteral("CSV files (*.csv *.txt);;All files (*)"));

    // Saved into another folder, the document still names the same file.
    TFormDataSource* D = OpenDataSource(F);
    QVERIFY(D != nullptr);
    Click(D->RB_CsvFile);
    W.Prompts->FileAnswer = Csv;
    Click(D->B_Browse);
    Press(*D, QDialogButtonBox::Ok);
    QCOMPARE(F.Page()->DataSource(), QStringLiteral("labels.csv"));
    QVERIFY(QDir(Dir.path()).mkdir(QStringLiteral("copies")));
    W.Prompts->FileAnswer = Dir.filePath(QStringLiteral("copies/labels.TSM"));
    F.A_SaveAs->trigger();
    QCOMPARE(F.Page()->DataSource(), QStringLiteral("../labels.csv"));
    QVERIFY(!F.Modified());
    QCOMPARE(F.A_Undo->text(), QStringLiteral("Undo Data source"));
    QCOMPARE(W.Prompts->Errors, QStringList());
}

// With labels.csv as the data source, the Data field list offers "(none)", its columns and "#";
// a pick is stored, and a field the source lacks stays. Bound items show the first record as the
// merge puts it, marked: A its field and placeholders, C its stored text, as an EAN-13 refuses the
// first value of code. Showing changes no stored byte; without a source nothing shows, and an undo
// brings it back.
void TestPropertyPanels::DataFieldAndSurfaceFollowTheSource() {
    TWindow W;
    TFormMain& F = W.Form;
    QTemporaryDir Dir;
    W.Prompts->FileAnswer = Dir.filePath(QStringLiteral("labels.TSM"));
    const std::string Saved =
        WriteLabels(W.Prompts->FileAnswer,
                    R"({"properties": {"DataSource": "labels.csv"}, "items": [
            {"name": "A", "properties": {"BarcodeText": "590123412345", "DataField": "sku",
             "TitleRow1": "${name}", "TitleRow2": "No. ${#:3}"}, "bounds": [50, 50, 200, 100]},
            {"name": "B", "properties": {"BarcodeText": "590123412345"},
             "bounds": [50, 200, 200, 100]},
            {"name": "C", "properties": {"BarcodeText": "590123412345", "DataField": "code"},
             "bounds": [50, 350, 200, 100]}]})",
                    "sku,name,code\n400638133393,Pears,12AB\n978014300723,Plums,34CD\n");
    F.A_Open->trigger();
    QVERIFY(WritePageStream(*F.Page()) == Saved);
    const auto Item = [&F](const char* Name) {
        return dynamic_cast<TBarcodeItem*>(F.Page()->FindItem(QString::fromLatin1(Name)));
    };
    QComboBox* List = &Field<QComboBox>(*F.FormBarcodeProps, "CB_DataField");
    const auto Pick = [List](Qt::Key Key) {
        QVERIFY(Enter(List));
        QTest::keyClick(List, Key);
    };
    struct TRow {
        const char* Name;
        std::function<void()> Act;
        const char* Entries;              // of the list, with B selected > the one shown
        std::array<const char*, 3> Shown; // A, B, C
    };
    const char* const A = "400638133393|Pears|No. 001+mark";
    const char* const C = "590123412345||+mark";
    const TRow Rows[] = {
        {"B clicked",
         [&] { Click(ViewOf(F, Item("B"))); },
         "(none)|sku|name|code|# > (none)",
         {A, "-", C}},
        {"sku picked",
         [&] { Pick(Qt::Key_Down); },
         "(none)|sku|name|code|# > sku",
         {A, "400638133393||+mark", C}},
        {"no source",
         [&] {
             TFormDataSource* D = OpenDataSource(F);
             QVERIFY(D != nullptr);
             Click(D->RB_None);
             Press(*D, QDialogButtonBox::Ok);
         },
         "(none)|#|sku > sku",
         {"-", "-", "-"}},
        {"undone",
         [&] { QTest::keyClick(&F, Qt::Key_Z, Qt::ControlModifier); },
         "(none)|sku|name|code|# > sku",
         {A, "400638133393||+mark", C}},
        {"(none) picked",
         [&] { Pick(Qt::Key_Up); },
         "(none)|sku|name|code|# > (none)",
         {A, "-", C}},
    };
    for (const TRow& Row : Rows) {
        Row.Act();
        QStringList Entries;
        for (int I = 0; I < List->count(); ++I)
            Entries << List->itemText(I);
        QCOMPARE(Entries.join('|') + " > " + List->currentText(), QString::fromLatin1(Row.Entries));
        const QString Dump = QString::fromStdString(DumpDocumentText(WritePageStream(*F.Page())));
        QCOMPARE(Dump.contains("items[1].DataField = \"sku\""), List->currentText() == "sku");
        for (std::size_t I = 0; I < Row.Shown.size(); ++I)
            QCOMPARE(Shown(F, Item(std::array{"A", "B", "C"}[I])),
                     QString::fromLatin1(Row.Shown[I]));
    }
    QCOMPARE(Item("A")->BarcodeText(), std::string("590123412345"));
    QCOMPARE(W.Prompts->Errors, QStringList());
}

// A page of 3 x 7 labels reading labels.csv: the item on the first label shows record 1, label K
// shows record K + 1 (the CSV rows below), and the labels past the last record stay empty. Each
// label is compared with the same label of the page storing that record's value, without a
// source. Without the source every label shows the stored value; undoing brings the records back.
void TestPropertyPanels::LabelsShowTheSheetsRecords() {
    TWindow W;
    TFormMain& F = W.Form;
    QTemporaryDir Dir;
    W.Prompts->FileAnswer = Dir.filePath(QStringLiteral("labels.TSM"));
    WriteLabels(W.Prompts->FileAnswer,
                R"({"properties": {"DataSource": "labels.csv", "Page.Columns": 3, "LabelRows": 7},
                "items": [{"name": "A", "properties": {"BarcodeText": "590123412345",
                "DataField": "sku"}, "bounds": [50, 50, 200, 90]}]})",
                "sku\n400638133393\n978014300723\n871234567890\n");
    F.A_Open->trigger();
    QCOMPARE(TLabelLayout::Of(*F.Page()).Count(), std::int64_t{21});
    auto* A = dynamic_cast<TBarcodeItem*>(F.Page()->FindItem(QStringLiteral("A")));
    QVERIFY(A != nullptr);
    // Label K's part where the item stands, as the surface shows it.
    const auto Part = [](TPageView& View, const TPrintable& Item, std::int64_t K) {
        const TLabelLayout L = TLabelLayout::Of(View.Page());
        const QPoint At = View.LabelRect(L, K).topLeft() + Item.Bounds().topLeft() -
                          View.LabelRect(L, 0).topLeft();
        return View.grab(QRect(At, Item.Bounds().size())).toImage();
    };
    // Label K of the page storing Value in A, without a source.
    const auto Stored = [&](const char* Value, std::int64_t K) {
        TReportPage Page(*F.Page());
        Page.SetDataSource(QString());
        auto* Item = dynamic_cast<TBarcodeItem*>(Page.FindItem(QStringLiteral("A")));
        Item->SetDataField(QString());
        Item->SetBarcodeText(Value);
        TPageView View(Page);
        return Part(View, *Item, K);
    };
    struct TRow {
        const char* Name;
        std::function<void()> Act;
        const char* First;                 // what A shows
        std::array<const char*, 3> Labels; // labels 1 to 3; nullptr: empty
    };
    const std::array<const char*, 3> Records{"978014300723", "871234567890", nullptr};
    const std::array<const char*, 3> Same{"590123412345", "590123412345", "590123412345"};
    const TRow Rows[] = {
        {"opened", [] {}, "400638133393||+mark", Records},
        {"no source",
         [&] {
             TFormDataSource* D = OpenDataSource(F);
             QVERIFY(D != nullptr);
             Click(D->RB_None);
             Press(*D, QDialogButtonBox::Ok);
         },
         "-", Same},
        {"undone", [&] { QTest::keyClick(&F, Qt::Key_Z, Qt::ControlModifier); },
         "400638133393||+mark", Records},
    };
    for (const TRow& Row : Rows) {
        Row.Act();
        QCOMPARE(Shown(F, A), QString::fromLatin1(Row.First));
        for (std::int64_t K = 1; K <= 3; ++K) {
            const char* Value = Row.Labels[static_cast<std::size_t>(K - 1)];
            const QImage Got = Part(*F.PageView(), *A, K);
            if (Value != nullptr) {
                QVERIFY2(
                    Got == Stored(Value, K),
                    qPrintable(QStringLiteral("%1: label %2").arg(QLatin1String(Row.Name)).arg(K)));
                continue;
            }
            // An empty label holds no grey of a repeat.
            bool Grey = false;
            for (int Y = 0; Y < Got.height(); ++Y)
                for (int X = 0; X < Got.width(); ++X)
                    Grey = Grey || Got.pixelColor(X, Y) == QColor(170, 170, 170);
            QVERIFY2(!Grey, Row.Name);
        }
    }
    QCOMPARE(W.Prompts->Errors, QStringList());
}

namespace {

// Whether Widget, shown inside the scroller's Viewport, shows all of its text: within the viewport,
// a caption as wide as it asks, a field's text no wider than the room its frame leaves (the line
// edit keeps 2 pixels each side; a list draws into its edit field).
bool ShowsTextWhole(const QWidget* Widget, const QWidget* Viewport) {
    if (!Viewport->rect().contains(QRect(Widget->mapTo(Viewport, QPoint()), Widget->size())))
        return false;
    const QFontMetrics Metrics(Widget->font());
    if (const auto* Label = qobject_cast<const QLabel*>(Widget))
        return Label->wordWrap() || Label->width() >= Label->sizeHint().width();
    if (const auto* Box = qobject_cast<const QCheckBox*>(Widget))
        return Box->width() >= Box->sizeHint().width();
    if (const auto* Edit = qobject_cast<const QLineEdit*>(Widget)) {
        const int Frame =
            Edit->hasFrame() ? Edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const QMargins Text = Edit->textMargins();
        const int Room = Edit->contentsRect().width() - 2 * Frame - 4 - Text.left() - Text.right();
        return Metrics.horizontalAdvance(Edit->text()) <= Room;
    }
    if (const auto* List = qobject_cast<const QComboBox*>(Widget); List && !List->isEditable()) {
        QStyleOptionComboBox Option;
        Option.initFrom(List);
        Option.frame = List->hasFrame();
        const QRect Field = List->style()->subControlRect(QStyle::CC_ComboBox, &Option,
                                                          QStyle::SC_ComboBoxEditField, List);
        return Metrics.horizontalAdvance(List->currentText()) <= Field.width();
    }
    return true;
}

} // namespace

// The first window on a screen of 1024 x 700 or more (WindowShared.h), with an Arial item
// selected, as a document made on Windows has it: substituted here, its entry is the font box's
// longest. Every caption, tick box and field of both panels shows its text whole.
void TestPropertyPanels::PanelsShowTheirTextWhole() {
    QSettings().remove(QStringLiteral("MainWindow"));
    const TMetricSystem Metric;
    TFormMain F{std::make_unique<TRecordingPrompts>()};
    F.resize(FirstWindowSize(QSize(1280, 800)));
    F.show();
    QApplication::setActiveWindow(&F);
    QVERIFY(QTest::qWaitForWindowActive(&F));
    TBarcodeItem* A = AddItem(F, {"Apples", bcCodeEAN13, "590123412345", "Arial", 10, 40, 20});
    Click(ViewOf(F, A));
    Idle();
    QCOMPARE(Field<QComboBox>(*F.FormBarcodeProps, "E_FontName").currentText(),
             QStringLiteral("Arial (substituted by Liberation Sans)"));
    const QDockWidget* const Panels[] = {F.FormBarcodeProps, F.FormPageProps};
    for (const QDockWidget* Panel : Panels) {
        const QWidget* Viewport = Panel->findChild<QScrollArea*>()->viewport();
        QStringList Cut;
        for (const QWidget* Widget : Panel->findChildren<QWidget*>())
            if (Widget->isVisibleTo(Viewport) && Viewport->isAncestorOf(Widget) &&
                !ShowsTextWhole(Widget, Viewport))
                Cut << QStringLiteral("%1 %2").arg(QLatin1String(Widget->metaObject()->className()),
                                                   Widget->objectName());
        QVERIFY2(Cut.isEmpty(), qPrintable(Panel->objectName() + ": " + Cut.join(", ")));
    }
    // The page view keeps room for a label: a third of the window at least.
    QVERIFY(F.DesignPanel1->width() * 3 >= F.width());
}

QTEST_MAIN(TestPropertyPanels)
#include "TestPropertyPanels.moc"
