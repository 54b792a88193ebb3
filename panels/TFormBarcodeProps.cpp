/*
 * Builds the dock panel that shows and edits one barcode item's title rows, font, symbology, text,
 * data field, angle, position, size, module width and bar height. LoadBarcode fills the widgets
 * from an item under FUpdating, so that the signals this sets off do not apply anything back. Each
 * user change ends in ApplyChanges, which emits ApplyRequested; ApplyTo then copies the panel's
 * values onto each item the caller passes. FLoadedLengths, FLoadedModule and FLoadedBarHeight keep
 * what was loaded, so that ApplyTo writes positions, module and bar height only when the user
 * changed them. ShowEncoded and ShowSize add the remarks and the red warnings under the fields.
 */
#include "panels/TFormBarcodeProps.h"

#include "barcode/ExactValue.h"
#include "barcode/TBarcodeEngine.h"
#include "common/Messages.h"
#include "common/Rounding.h"
#include "common/TException.h"
#include "common/Text1252.h"
#include "common/Units.h"
#include "document/TBarcodeItem.h"
#include "panels/TPanelFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// Taken from the symbology table at compile time, so the panel does not pull in the encoders.
constexpr auto BarcodeTypeNames = [] {
    // Filled in a lambda that runs at once, so the table of names is a constant array indexed like
    // BarcodeTypeTable.
    std::array<const char*, BarcodeTypeCount> Names{};
    for (std::size_t I = 0; I < BarcodeTypeCount; ++I)
        Names[I] = BarcodeTypeTable[I].DisplayName;
    return Names;
}();

// A font box that asks for the width of its entries, as other lists do, rather than for a fixed
// fourteen letters; the closed box shows no icon, so it needs no room for one.
class TFontNameBox : public QFontComboBox {
public:
    // Takes the plain combo box's hint and subtracts the icon width from it.
    QSize sizeHint() const override { return QComboBox::sizeHint() - QSize(iconSize().width(), 0); }
};

// Calls the given QFont setter, such as &QFont::setBold, on a copy of the box's own font, so the
// caption shows the style it stands for.
QCheckBox* StyledCheckBox(const QString& Caption, void (QFont::*SetStyle)(bool)) {
    auto* Box = new QCheckBox(Caption);
    QFont Font = Box->font();
    (Font.*SetStyle)(true);
    Box->setFont(Font);
    return Box;
}

// All six length fields go through here, so they share the same minimum width.
TLengthField* LengthField(bool AllowNegative) {
    auto* Field = new TLengthField(AllowNegative);
    Field->setMinimumWidth(54);
    return Field;
}

// The position and size fields: caption, whether it may be negative, and the length of the item
// it shows, in the panel's order.
struct TLengthRow {
    const char* Caption;
    bool Position;
    // Which of TPrintableSize's values the field reads and writes; the array's order must match
    // LengthFields().
    TPrintableSize::TSizeValue Index;
};
constexpr std::array<TLengthRow, 4> LengthRows = {{
    {"X", true, TPrintableSize::svLeft},
    {"Y", true, TPrintableSize::svTop},
    {"Height", false, TPrintableSize::svHeight},
    {"Width", false, TPrintableSize::svWidth},
}};
// One row for each value of TPrintableSize, so the loops over LengthRows cover the whole size.
static_assert(LengthRows.size() == TPrintableSize::SizeValueCount);

// The narrowest module each symbology scans at and its nominal one (0: none), in mm. EAN and
// UPC: 0.330 mm at 100 %, at least 80 % (0.264 mm), GS1 General Specifications; the
// others: the usual 7.5 mil (0.191 mm) floor of low-density printing.
struct TModuleLimit {
    TBarcodeType Type;
    double NominalMm;
    double MinimumMm;
};
constexpr std::array<TModuleLimit, 7> RetailModules = {{
    {bcCodeEAN8, 0.330, 0.264},
    {bcCodeEAN13, 0.330, 0.264},
    {bcCodeUPC_A, 0.330, 0.264},
    {bcCodeUPC_E0, 0.330, 0.264},
    {bcCodeUPC_E1, 0.330, 0.264},
    {bcCodeUPC_Supp2, 0.330, 0.264},
    {bcCodeUPC_Supp5, 0.330, 0.264},
}};
// The lookup returns this row for every symbology missing from RetailModules; its NominalMm of 0
// keeps the magnification label hidden.
constexpr TModuleLimit OtherModules = {bcCode128B, 0, 0.191};
// Holds the 80 % rule for the first row: 0.8 × 0.330 = 0.264.
static_assert(RetailModules[0].MinimumMm == 0.8 * RetailModules[0].NominalMm);

// A linear search of seven rows, which is enough for a per-change lookup.
const TModuleLimit& ModuleLimit(TBarcodeType Type) {
    for (const TModuleLimit& Row : RetailModules)
        if (Row.Type == Type)
            return Row;
    return OtherModules;
}

// Bars shorter than this do not take a hand scanner's line held a little askew: at least 5 mm,
// and 15 % of the symbol's length (the bar height ISO/IEC 16388 asks of Code 39).
constexpr double MinimumBarMm = 5;
constexpr double MinimumBarShare = 0.15;

// The record number, offered unless the source has a column of that name.
const QString RecordNumberField = QStringLiteral("#");

} // namespace

// Creates the widgets, lays them out, sets the tab order, loads an empty state, and only then
// connects the signals that apply changes.
TFormBarcodeProps::TFormBarcodeProps(QWidget* Parent) : QDockWidget(Parent) {
    setObjectName(QStringLiteral("FormBarcodeProps"));
    setWindowTitle(QStringLiteral("Barcode properties"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    E_TitleRow1 = new QLineEdit;
    E_TitleRow2 = new QLineEdit;
    E_FontName = new TFontNameBox;
    E_FontName->setEditable(false);
    // With setMinimumContentsLength(3), the closed box can shrink far below its longest family
    // name, while RoomFor below keeps space for a substituted font's entry.
    E_FontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    E_FontName->setMinimumContentsLength(3);
    E_FontName->setMinimumWidth(133);
    // A document made on Windows names Arial, which a Linux machine substitutes.
    RoomFor(E_FontName,
            {QString::fromStdString(Format(Msg::SubstitutedFont, {"Arial", "Liberation Sans"}))});
    E_FontSize = new QComboBox;
    E_FontSize->setEditable(true);
    E_FontSize->setInsertPolicy(QComboBox::NoInsert);
    // Every keystroke is applied; completing "1" to "10" would apply a size nobody typed.
    E_FontSize->setCompleter(nullptr);
    E_FontSize->setMinimumWidth(49);
    for (const int Size : QFontDatabase::standardSizes())
        E_FontSize->addItem(QString::number(Size));
    MarkNoTextCommands(E_FontName);
    MarkNoTextCommands(E_FontSize);
    CB_FontBold = StyledCheckBox(QStringLiteral("Bold"), &QFont::setBold);
    CB_FontItalic = StyledCheckBox(QStringLiteral("Italic"), &QFont::setItalic);
    CB_FontUnderline = StyledCheckBox(QStringLiteral("Underline"), &QFont::setUnderline);
    CB_FontStrikeout = StyledCheckBox(QStringLiteral("Strike out"), &QFont::setStrikeOut);

    E_Barcode = new QLineEdit;
    L_Encoded = new QLabel;
    // Italic, so that it reads as a remark on the field above rather than the next field's name.
    QFont Remark = L_Encoded->font();
    Remark.setItalic(true);
    L_Encoded->setFont(Remark);
    L_Encoded->setWordWrap(true);
    L_Encoded->setTextInteractionFlags(Qt::TextSelectableByMouse);
    L_Encoded->hide();
    CB_DataField = new QComboBox;
    // Beside a column, a field may join several and add serial numbers and dates; Enter applies
    // what is typed.
    CB_DataField->setEditable(true);
    // A data field typed and confirmed with Enter is added at the bottom of the list and selected,
    // so the signal connected below applies it.
    CB_DataField->setInsertPolicy(QComboBox::InsertAtBottom);
    CB_DataField->setToolTip(QString::fromUtf8(Msg::DataFieldHint));
    NarrowList(CB_DataField);
    CB_BarcodeType = new QComboBox;
    CB_BarcodeType->setMaxVisibleItems(20);
    // The box was just created, so the clear only makes sure that the indexes match
    // BarcodeTypeTable and the angle names from 0 up, as LoadBarcode and ApplyTo cast them.
    CB_BarcodeType->clear();
    for (const char* Name : BarcodeTypeNames)
        CB_BarcodeType->addItem(QString::fromLatin1(Name));
    NarrowList(CB_BarcodeType);
    CB_Angle = new QComboBox;
    CB_Angle->clear();
    for (const std::string_view Name : BarcodeAngleNames)
        CB_Angle->addItem(QString::fromLatin1(Name.data(), static_cast<qsizetype>(Name.size())));
    // The Position flag lets X and Y go negative; Height and Width take no negatives.
    E_Left = LengthField(LengthRows[0].Position);
    E_Top = LengthField(LengthRows[1].Position);
    E_Height = LengthField(LengthRows[2].Position);
    E_Width = LengthField(LengthRows[3].Position);
    for (QLabel*& Label : FLengthLabels)
        Label = new QLabel;
    // The module is shown in mm whatever the page's unit, so ShowUnit never changes its unit.
    E_Module = LengthField(false);
    // Hundredths of a mm would not tell 0.33 from 0.3302.
    E_Module->setDecimals(3);
    E_BarHeight = LengthField(false);
    L_Magnification = new QLabel;
    L_BarHeight = new QLabel;
    L_SizeWarning = new QLabel;
    L_SizeWarning->setWordWrap(true);
    L_SizeWarning->setStyleSheet(QStringLiteral("color: #c00000"));
    L_SizeWarning->hide();
    CB_Checksum = new QCheckBox(QStringLiteral("Checksum"));
    NameFields(
        {{E_TitleRow1, "E_TitleRow1",
          "The first line of text above the barcode; ${column}, ${#}, ${serial} and ${date} take "
          "the record's values"},
         {E_TitleRow2, "E_TitleRow2",
          "The second line of text above the barcode, filled as the first"},
         {E_FontName, "E_FontName", "The title rows' font"},
         {E_FontSize, "E_FontSize", "The title rows' size in points"},
         {CB_FontBold, "CB_FontBold", "Bold title rows"},
         {CB_FontItalic, "CB_FontItalic", "Italic title rows"},
         {CB_FontUnderline, "CB_FontUnderline", "Underlined title rows"},
         {CB_FontStrikeout, "CB_FontStrikeout", "Struck-out title rows"},
         {E_Barcode, "E_Barcode", "The text the barcode carries when no data field is chosen"},
         {L_Encoded, "L_Encoded"},
         {CB_DataField, "CB_DataField"},
         {CB_BarcodeType, "CB_BarcodeType",
          "The symbology: what scanners read and which characters it takes"},
         {CB_Angle, "CB_Angle", "The barcode's rotation in degrees"},
         {E_Left, "E_Left", "The item's distance from the paper's left edge, in the page's unit"},
         {E_Top, "E_Top", "The item's distance from the paper's top edge, in the page's unit"},
         {E_Height, "E_Height",
          "The item's height, title rows and readable text included, in the page's unit"},
         {E_Width, "E_Width", "The item's width, in the page's unit"},
         {E_Module, "E_Module",
          "The narrow bar's width in mm; it is a whole number of the item's pixels"},
         {E_BarHeight, "E_BarHeight",
          "The bars' height in the page's unit; the item grows or shrinks to give it"},
         {L_Magnification, "L_Magnification"},
         {L_SizeWarning, "L_SizeWarning"},
         {CB_Checksum, "CB_Checksum",
          "Adds the symbology's check digit to the text (EAN and UPC need it)"}});

    auto* Title = new QGroupBox(QStringLiteral("Article title"));
    auto* TitleGrid = new QGridLayout(Title);
    CompactGrid(TitleGrid);
    TitleGrid->addWidget(new QLabel(QStringLiteral("Row 1")), 0, 0, 1, 2);
    TitleGrid->addWidget(E_TitleRow1, 1, 0, 1, 2);
    TitleGrid->addWidget(new QLabel(QStringLiteral("Row 2")), 2, 0, 1, 2);
    TitleGrid->addWidget(E_TitleRow2, 3, 0, 1, 2);
    // The font name has the row to itself: a substituted font's entry is long.
    TitleGrid->addWidget(new QLabel(QStringLiteral("Font name")), 4, 0, 1, 2);
    TitleGrid->addWidget(E_FontName, 5, 0, 1, 2);
    TitleGrid->addWidget(new QLabel(QStringLiteral("Font size")), 6, 0);
    TitleGrid->addWidget(E_FontSize, 6, 1);
    TitleGrid->addWidget(CB_FontBold, 7, 0);
    TitleGrid->addWidget(CB_FontItalic, 7, 1);
    TitleGrid->addWidget(CB_FontUnderline, 8, 0);
    TitleGrid->addWidget(CB_FontStrikeout, 8, 1);
    TitleGrid->setColumnStretch(0, 1);

    auto* Barcode = new QGroupBox(QStringLiteral("Barcode"));
    auto* BarcodeGrid = new QGridLayout(Barcode);
    CompactGrid(BarcodeGrid);
    BarcodeGrid->addWidget(new QLabel(QStringLiteral("Text")), 0, 0, 1, 2);
    BarcodeGrid->addWidget(E_Barcode, 1, 0, 1, 2);
    BarcodeGrid->addWidget(L_Encoded, 2, 0, 1, 2);
    BarcodeGrid->addWidget(new QLabel(QStringLiteral("Data field")), 3, 0, 1, 2);
    BarcodeGrid->addWidget(CB_DataField, 4, 0, 1, 2);
    BarcodeGrid->addWidget(new QLabel(QStringLiteral("Barcode type")), 5, 0, 1, 2);
    BarcodeGrid->addWidget(CB_BarcodeType, 6, 0, 1, 2);
    BarcodeGrid->addWidget(new QLabel(QStringLiteral("Angle")), 7, 0);
    BarcodeGrid->addWidget(CB_Angle, 8, 0);
    // X and Y above Height and Width, two to a row, each captioned above its field.
    const std::array<TLengthField*, 4> Lengths = LengthFields();
    for (std::size_t I = 0; I < Lengths.size(); ++I) {
        // Two fields to a row, each taking a caption row and a field row: I = 0, 1 go to rows 9
        // and 10, and I = 2, 3 to rows 11 and 12, in columns 0 and 1.
        const int Row = 9 + static_cast<int>(I / 2) * 2;
        const int Col = static_cast<int>(I % 2);
        BarcodeGrid->addWidget(FLengthLabels[I], Row, Col);
        BarcodeGrid->addWidget(Lengths[I], Row + 1, Col);
    }
    BarcodeGrid->addWidget(new QLabel(QStringLiteral("Module (mm)")), 13, 0);
    BarcodeGrid->addWidget(L_BarHeight, 13, 1);
    auto* ModuleRow = new QHBoxLayout;
    ModuleRow->setContentsMargins(0, 0, 0, 0);
    ModuleRow->addWidget(E_Module, 1);
    ModuleRow->addWidget(L_Magnification);
    BarcodeGrid->addLayout(ModuleRow, 14, 0);
    BarcodeGrid->addWidget(E_BarHeight, 14, 1);
    BarcodeGrid->addWidget(L_SizeWarning, 15, 0, 1, 2);
    BarcodeGrid->addWidget(CB_Checksum, 16, 0, 1, 2);
    BarcodeGrid->setRowStretch(17, 1);
    // Two columns of equal fields, whatever width the font name gives the panel.
    BarcodeGrid->setColumnStretch(0, 1);
    BarcodeGrid->setColumnStretch(1, 1);
    // Captions and units start at the system's unit until an item's page unit replaces them in
    // LoadBarcode.
    ShowUnit(SystemUnits());

    auto* Body = new QWidget;
    auto* Column = new QVBoxLayout(Body);
    Column->setContentsMargins(4, 4, 4, 4);
    Column->setSpacing(4);
    Column->addWidget(Title);
    Column->addWidget(Barcode, 1);
    Body->setMinimumWidth(206);
    SetPanelBody(this, Body);

    setTabOrder(E_TitleRow1, E_TitleRow2);
    setTabOrder(E_TitleRow2, E_FontName);
    setTabOrder(E_FontName, E_FontSize);
    setTabOrder(E_FontSize, CB_FontBold);
    setTabOrder(CB_FontBold, CB_FontItalic);
    setTabOrder(CB_FontItalic, CB_FontUnderline);
    setTabOrder(CB_FontUnderline, CB_FontStrikeout);
    setTabOrder(CB_FontStrikeout, E_Barcode);
    setTabOrder(E_Barcode, CB_DataField);
    setTabOrder(CB_DataField, CB_Angle);
    setTabOrder(CB_Angle, CB_BarcodeType);
    setTabOrder(CB_BarcodeType, E_Left);
    setTabOrder(E_Left, E_Top);
    setTabOrder(E_Top, E_Height);
    setTabOrder(E_Height, E_Width);
    setTabOrder(E_Width, E_Module);
    setTabOrder(E_Module, E_BarHeight);
    setTabOrder(E_BarHeight, CB_Checksum);

    // The size list follows the font before the change is applied.
    connect(E_FontName, &QComboBox::currentIndexChanged, this,
            &TFormBarcodeProps::E_FontNameChange);

    // Created with its lists filled and its fields empty.
    LoadBarcode(nullptr);

    // Connected after the size-list refresh above, so that a font change applies the size list's
    // text only after it has been put back.
    connect(E_FontName, &QComboBox::currentIndexChanged, this,
            &TFormBarcodeProps::CB_BarcodeTypeChange);
    connect(E_FontSize, &QComboBox::currentTextChanged, this,
            &TFormBarcodeProps::CB_BarcodeTypeChange);
    for (QComboBox* List : {CB_DataField, CB_Angle, CB_BarcodeType})
        connect(List, &QComboBox::currentIndexChanged, this,
                &TFormBarcodeProps::CB_BarcodeTypeChange);
    for (QCheckBox* Box :
         {CB_FontBold, CB_FontItalic, CB_FontUnderline, CB_FontStrikeout, CB_Checksum})
        connect(Box, &QCheckBox::toggled, this, &TFormBarcodeProps::CB_BarcodeTypeChange);
    // The four length fields and the module and bar-height fields apply as soon as they are spun;
    // typing in them applies through the event filter below.
    for (TLengthField* Field : LengthFields())
        connect(Field, &TLengthField::Spun, this, &TFormBarcodeProps::E_HeightSpinBtnDownClick);
    for (TLengthField* Field : {E_Module, E_BarHeight})
        connect(Field, &TLengthField::Spun, this, &TFormBarcodeProps::E_HeightSpinBtnDownClick);
    // Only these fields get enter, exit and Return handling; the lists and boxes apply through
    // their own signals.
    for (QWidget* Field :
         std::initializer_list<QWidget*>{E_TitleRow1, E_TitleRow2, E_Barcode, E_Left, E_Top,
                                         E_Height, E_Width, E_Module, E_BarHeight})
        Field->installEventFilter(this);
}

// The labels stay enabled; only the fields that take input are switched.
void TFormBarcodeProps::EnableControls(bool Enabled) {
    for (QWidget* Field : std::initializer_list<QWidget*>{
             E_TitleRow1, E_TitleRow2, E_FontName, E_FontSize, CB_FontBold, CB_FontItalic,
             CB_FontUnderline, CB_FontStrikeout, E_Barcode, CB_DataField, CB_Angle, CB_BarcodeType,
             E_Left, E_Top, E_Height, E_Width, E_Module, E_BarHeight, CB_Checksum})
        Field->setEnabled(Enabled);
}

// Returns at once when a load or apply is already under way, so the signals fired by the widgets'
// setters cannot reload it half-way.
void TFormBarcodeProps::LoadBarcode(const TBarcodeItem* Item) {
    if (FUpdating)
        return;
    // Restored even if a getter throws, so a failed load does not leave the panel deaf to the
    // user.
    const QScopedValueRollback Loading(FUpdating, true);
    if (Item != nullptr) {
        LoadText(E_TitleRow1, FromCp1252(Item->TitleRow1()));
        LoadText(E_TitleRow2, FromCp1252(Item->TitleRow2()));
        LoadText(E_Barcode, FromCp1252(Item->BarcodeText()));
        FillDataFields(Item->DataField());
        // The angle and type lists hold their enums in declaration order, so each enum value is
        // the list's index.
        CB_Angle->setCurrentIndex(static_cast<int>(Item->Angle()));
        CB_BarcodeType->setCurrentIndex(static_cast<int>(Item->BarcodeType()));
        const TFont Font = Item->Font();
        ShowFontName(Font.Name);
        // Font.Size needs the item's resolution to turn its stored size into points.
        E_FontSize->setEditText(QString::number(Font.Size(Item->Size().Resolution())));
        CB_FontBold->setChecked(Font.Style.Contains(fsBold));
        CB_FontItalic->setChecked(Font.Style.Contains(fsItalic));
        CB_FontUnderline->setChecked(Font.Style.Contains(fsUnderline));
        CB_FontStrikeout->setChecked(Font.Style.Contains(fsStrikeOut));
        const TPrintableSize& Size = Item->Size();
        ShowUnit(Size.Units());
        const std::array<TLengthField*, 4> Lengths = LengthFields();
        // For each field, the loaded value is stored after a round trip through the field's text.
        // At two decimals, for example, 12.3456 is kept as 12.35, so ApplyTo's comparison with
        // value() sees no change until the user makes one.
        for (std::size_t I = 0; I < Lengths.size(); ++I) {
            const long double Value = Size.GetSizeValue(LengthRows[I].Index);
            LoadLength(Lengths[I], Value);
            // As the field shows it, whether or not it holds typing now.
            FLoadedLengths[I] =
                Lengths[I]->valueFromText(Lengths[I]->textFromValue(static_cast<double>(Value)));
        }
        CB_Checksum->setChecked(Item->Checksum());
        // ModuleNative() divided by 10 is treated as mm here, as it is in ShowSize.
        LoadLength(E_Module, Item->ModuleNative() / 10);
        FLoadedModule = E_Module->valueFromText(E_Module->textFromValue(E_Module->value()));
        // The bars lie along the item's width when BarsAlongHeight() is false, so that flag picks
        // which axis the native length is converted on.
        LoadLength(E_BarHeight, Size.NativeToUnits(Size.Units(), !Item->BarsAlongHeight(),
                                                   Item->BarHeightNative()));
        FLoadedBarHeight =
            E_BarHeight->valueFromText(E_BarHeight->textFromValue(E_BarHeight->value()));
    } else {
        E_TitleRow1->clear();
        E_TitleRow2->clear();
        E_Barcode->clear();
        FillDataFields(QString());
        // FillDataFields selects "(none)"; index -1 leaves no field chosen, and ApplyTo then does
        // not write one.
        CB_DataField->setCurrentIndex(-1);
        CB_Angle->setCurrentIndex(-1);
        CB_BarcodeType->setCurrentIndex(-1);
        ShowFontName(QString());
        // Clearing the index alone would leave the typed text, which FontSizeValue reads.
        E_FontSize->setCurrentIndex(-1);
        E_FontSize->clearEditText();
        for (QCheckBox* Box : {CB_FontBold, CB_FontItalic, CB_FontUnderline, CB_FontStrikeout})
            Box->setChecked(false);
        for (TLengthField* Field : LengthFields())
            Field->clear();
        E_Module->clear();
        E_BarHeight->clear();
        CB_Checksum->setChecked(false);
    }
    // Both run on the null path as well, so the remark and warnings of the previous item are
    // hidden.
    ShowEncoded(Item);
    ShowSize(Item);
}

// Rewrites every length caption with the unit's name and switches each field's unit only where it
// differs.
void TFormBarcodeProps::ShowUnit(TPageUnit Unit) {
    const QString Name = QString::fromLatin1(UnitShown(Unit).Name.data(),
                                             static_cast<qsizetype>(UnitShown(Unit).Name.size()));
    const std::array<TLengthField*, 4> Lengths = LengthFields();
    for (std::size_t I = 0; I < Lengths.size(); ++I) {
        FLengthLabels[I]->setText(
            QStringLiteral("%1 (%2)").arg(QLatin1String(LengthRows[I].Caption), Name));
        if (Lengths[I]->Unit() != Unit)
            Lengths[I]->SetUnit(Unit);
    }
    L_BarHeight->setText(QStringLiteral("Bar height (%1)").arg(Name));
    if (E_BarHeight->Unit() != Unit)
        E_BarHeight->SetUnit(Unit);
}

// Collects the bar-height and module warnings and the magnification for Item; a null Item hides
// all of them.
void TFormBarcodeProps::ShowSize(const TBarcodeItem* Item) {
    QStringList Warnings;
    QString Shown;
    if (Item != nullptr) {
        const TModuleLimit& Limit = ModuleLimit(Item->BarcodeType());
        const double ModuleMm = static_cast<double>(Item->ModuleNative()) / 10;
        // Only symbologies with a nominal module get a magnification: a 0.264 mm module against
        // 0.330 shows 80.
        if (Limit.NominalMm > 0)
            Shown = QString::fromStdString(
                Format(Msg::Magnification,
                       {std::to_string(RoundToInt(ModuleMm / Limit.NominalMm * 100))}));
        const auto Mm = [](double Value) { return QString::number(Value, 'f', 2).toStdString(); };
        // The item holds only settings its engine takes; one it still refuses has no length.
        double SymbolMm = 0;
        try {
            // Engine.Width() is in the item's pixels; native units per pixel (NativePerInch /
            // resolution), divided by 10, turn it into mm.
            TBarcodeEngine Engine = Item->Barcode();
            SymbolMm = static_cast<double>(NativePerInch / Item->Size().Resolution() / 10 *
                                           Engine.Width());
        } catch (const TException&) {
        }
        const double BarMm = static_cast<double>(Item->BarHeightNative()) / 10;
        // The 5 mm floor governs short symbols. A 20 mm symbol needs max(5, 3) = 5 mm of bar, and
        // a 40 mm one needs max(5, 6) = 6 mm. When the engine threw, SymbolMm stays 0 and the
        // floor alone applies.
        const double NeededMm = std::max(MinimumBarMm, MinimumBarShare * SymbolMm);
        if (BarMm < NeededMm)
            Warnings << QString::fromStdString(
                Format(Msg::BarsTooShort, {Mm(BarMm), Mm(NeededMm)}));
        // Non-retail symbologies are held to OtherModules' 0.191 mm; the values are shown to three
        // decimals, like E_Module.
        if (ModuleMm < Limit.MinimumMm)
            Warnings << QString::fromStdString(Format(
                Msg::ModuleTooNarrow, {QString::number(ModuleMm, 'f', 3).toStdString(),
                                       BarcodeTypeTable[Item->BarcodeType()].DisplayName,
                                       QString::number(Limit.MinimumMm, 'f', 3).toStdString()}));
    }
    L_Magnification->setText(Shown);
    L_Magnification->setVisible(!Shown.isEmpty());
    L_SizeWarning->setText(Warnings.join(QLatin1Char('\n')));
    L_SizeWarning->setVisible(!Warnings.isEmpty());
}

// Shows how the symbol encodes the text when that differs from the stored text, or else any
// problem ExactValueProblem finds with the exact text; shows nothing when neither applies or the
// engine throws.
void TFormBarcodeProps::ShowEncoded(const TBarcodeItem* Item) {
    std::string Note;
    if (Item != nullptr) {
        // The item holds only texts its engine takes; one it still refuses shows nothing here.
        try {
            const std::string Encoded = EncodedText(Item->Barcode());
            if (Encoded != Item->BarcodeText())
                Note = Format(Msg::EncodedAs, {FromCp1252(Encoded).toStdString()});
            else
                Note = ExactValueProblem(Item->Barcode(), Item->BarcodeText());
        } catch (const TException&) {
        }
    }
    // The problem is a phrase for the end of a message; on its own it starts a sentence.
    QString Shown = QString::fromStdString(Note);
    if (!Shown.isEmpty())
        Shown[0] = Shown[0].toUpper();
    L_Encoded->setText(Shown);
    L_Encoded->setVisible(!Shown.isEmpty());
}

// The font size check runs first and throws, so a refused size leaves every item untouched.
void TFormBarcodeProps::ApplyTo(TBarcodeItem& Item) const {
    if (FontSizeValue() < 1)
        Raise(Msg::InvalidFontSize, {E_FontSize->currentText().toStdString()});
    Item.SetTitleRow1(ToCp1252(E_TitleRow1->text()));
    Item.SetTitleRow2(ToCp1252(E_TitleRow2->text()));
    // Starts from the item's own font, so that only what the panel names replaces it.
    TFont Font = Item.Font();
    // An empty box (several items, no font shown) must not take their names away.
    if (const QString Name = FontNameValue(); !Name.isEmpty())
        Font.Name = Name;
    Font.SetSize(FontSizeValue(), Item.Size().Resolution());
    Font.Style = FontStyleValue();
    Item.SetFont(Font);
    // An index of -1 (no selection) leaves the item's own type; the data field and the angle
    // follow the same rule below.
    if (const int Type = CB_BarcodeType->currentIndex(); Type >= 0)
        Item.SetBarcodeType(static_cast<TBarcodeType>(Type));
    Item.SetBarcodeText(ToCp1252(E_Barcode->text()));
    if (CB_DataField->currentIndex() >= 0)
        Item.SetDataField(DataFieldValue());
    if (const int Angle = CB_Angle->currentIndex(); Angle >= 0)
        Item.SetAngle(static_cast<TBarcodeAngle>(Angle));
    TPrintableSize& Size = Item.Size();
    // All four values are written back together through ReadValues, so changed and unchanged ones
    // are read as one set.
    std::vector<long double> Natives = Size.WriteValues();
    bool Moved = false;
    const std::array<TLengthField*, 4> Lengths = LengthFields();
    // Height and Width are written whenever they are filled, whereas X and Y are written only when
    // they differ from what was loaded; an empty field writes nothing.
    for (std::size_t I = 0; I < Lengths.size(); ++I)
        if (!Lengths[I]->Empty() &&
            (!LengthRows[I].Position || Lengths[I]->value() != FLoadedLengths[I])) {
            const auto Index = LengthRows[I].Index;
            Natives[Index] =
                TypedToNative(Size, TPrintableSize::IsHorizontal(Index), Lengths[I]->Value());
            Moved = true;
        }
    // ApplyToControl runs only when a value changed, so applying a font alone leaves the geometry
    // as it was.
    if (Moved) {
        Size.ReadValues(Natives);
        Size.ApplyToControl();
    }
    Item.SetChecksum(CB_Checksum->isChecked());
    // The nearest whole number of the item's pixels, at least one.
    const long double NativePerPixel = NativePerInch / Size.Resolution();
    // Compared with the loaded value after its round trip through the text, so a module shown
    // unchanged is not rounded again to pixels.
    if (!E_Module->Empty() && E_Module->value() != FLoadedModule) {
        // The typed value times 10 is divided by native units per pixel and rounded; a typed 0
        // still gives 1 pixel through std::max.
        Item.SetModul(std::max(1, RoundToInt(E_Module->Value() * 10 / NativePerPixel)));
        // A symbol wider than its item would print cut or with narrower modules: the item
        // widens to the screen's W + 2 pixels for it.
        TBarcodeEngine Engine = Item.Barcode();
        const long double Needed = (Engine.Width() + 2) * NativePerPixel;
        // Only items whose bars run along the height are widened to fit; the width is never
        // reduced here.
        if (Item.BarsAlongHeight() && Size.NativeValue(TPrintableSize::svWidth) < Needed) {
            Natives = Size.WriteValues();
            Natives[TPrintableSize::svWidth] = Needed;
            Size.ReadValues(Natives);
            Size.ApplyToControl();
        }
    }
    // The title rows and text keep their depth; the item's extent along the bars takes the rest.
    if (!E_BarHeight->Empty() && E_BarHeight->value() != FLoadedBarHeight) {
        // The typed bar length plus BarDepthTaken, the depth the title rows and text take, becomes
        // the item's width or height, whichever runs along the bars.
        const bool Horizontal = !Item.BarsAlongHeight();
        const auto Index = Horizontal ? TPrintableSize::svWidth : TPrintableSize::svHeight;
        Natives = Size.WriteValues();
        Natives[Index] =
            TypedToNative(Size, Horizontal, E_BarHeight->Value()) + Item.BarDepthTaken();
        Size.ReadValues(Natives);
        Size.ApplyToControl();
    }
}

// The guard keeps the signals fired by LoadBarcode and SetDataColumns from asking for an apply of
// their own.
void TFormBarcodeProps::ApplyChanges() {
    if (FUpdating)
        return;
    // What is applied is no longer typing to keep: the reload that follows shows the result.
    ForgetTyping(this);
    emit ApplyRequested();
}

int TFormBarcodeProps::FontSizeValue() const {
    bool Ok = false;
    // The whole text must parse: "12" gives 12, while "12pt" or an empty box gives -1; 0 passes
    // here and ApplyTo refuses it.
    const int Size = E_FontSize->currentText().toInt(&Ok);
    return Ok ? Size : -1;
}

TFontStyles TFormBarcodeProps::FontStyleValue() const {
    TFontStyles Style;
    for (const auto& [Box, Flag] :
         {std::pair{CB_FontBold, fsBold}, std::pair{CB_FontItalic, fsItalic},
          std::pair{CB_FontUnderline, fsUnderline}, std::pair{CB_FontStrikeout, fsStrikeOut}})
        if (Box->isChecked())
            Style.Include(Flag);
    return Style;
}

// Index 0 is "(none)" and -1 is no selection; both give an empty name.
QString TFormBarcodeProps::DataFieldValue() const {
    return CB_DataField->currentIndex() > 0 ? CB_DataField->currentText() : QString();
}

// An unchanged list returns early, which keeps the user's typing in the combo box.
void TFormBarcodeProps::SetDataColumns(std::vector<QString> Columns) {
    if (Columns == FDataColumns)
        return;
    FDataColumns = std::move(Columns);
    const QScopedValueRollback Loading(FUpdating, true);
    // FillDataFields always selects an entry, "(none)" when the name is empty; restoring -1
    // afterwards keeps several differing items' fields untouched.
    const int Shown = CB_DataField->currentIndex();
    FillDataFields(DataFieldValue());
    if (Shown < 0)
        CB_DataField->setCurrentIndex(-1);
}

void TFormBarcodeProps::FillDataFields(const QString& Field) {
    // With columns "Name" and "Code" and Field "Price", the list becomes "(none)", "Name", "Code",
    // "#", "Price", and index 4 is selected.
    QStringList Entries{QStringLiteral("(none)")};
    for (const QString& Column : FDataColumns)
        Entries << Column;
    // A source column named "#" is offered once, as the column.
    if (!Entries.contains(RecordNumberField))
        Entries << RecordNumberField;
    // A field the source lacks stays, so that applying the panel keeps it.
    if (!Field.isEmpty() && Entries.indexOf(Field, 1) < 0)
        Entries << Field;
    // The list is rebuilt only when an entry differs, so equal reloads do not reset the editable
    // box's text or popup.
    bool Same = CB_DataField->count() == Entries.size();
    for (int I = 0; Same && I < CB_DataField->count(); ++I)
        Same = CB_DataField->itemText(I) == Entries[I];
    if (!Same) {
        CB_DataField->clear();
        CB_DataField->addItems(Entries);
    }
    // The search starts at 1, so a field whose name matches the "(none)" text is found at its own
    // entry and not at index 0.
    CB_DataField->setCurrentIndex(Field.isEmpty() ? 0
                                                  : static_cast<int>(Entries.indexOf(Field, 1)));
}

void TFormBarcodeProps::CB_BarcodeTypeChange() {
    ApplyChanges();
}

void TFormBarcodeProps::E_HeightSpinBtnDownClick() {
    ApplyChanges();
}

// Clearing the modified flag on entry lets the exit handler tell a field the user typed in from
// one they only passed through.
void TFormBarcodeProps::E_TitleRow1Enter(QWidget* Sender) {
    if (QLineEdit* Editor = FieldEditor(Sender))
        Editor->setModified(false);
}

void TFormBarcodeProps::E_TitleRow1Exit(QWidget* Sender) {
    // Disabling the focused field moves the focus away; that is no edit of the user's.
    if (!Sender->isEnabled())
        return;
    // Applies only after typing, so tabbing through fields does not reload the panel.
    if (QLineEdit* Editor = FieldEditor(Sender); Editor != nullptr && Editor->isModified())
        ApplyChanges();
}

void TFormBarcodeProps::E_TitleRow1KeyPress() {
    ApplyChanges();
}

// The substitute's name comes from QFontInfo, which gives the family Qt actually resolves for the
// requested name.
void TFormBarcodeProps::ShowFontName(const QString& Name) {
    // The font list may have been filled anew since (fonts installed): only this entry goes.
    if (!FOwnFontEntry.isEmpty() && E_FontName->itemText(0) == FOwnFontEntry)
        E_FontName->removeItem(0);
    FOwnFontName.clear();
    FOwnFontEntry.clear();
    // MatchFixedString compares without regard to case, so "arial" selects an installed "Arial".
    int Index = Name.isEmpty() ? -1 : E_FontName->findText(Name, Qt::MatchFixedString);
    if (Index < 0 && !Name.isEmpty()) {
        FOwnFontName = Name;
        FOwnFontEntry = QString::fromStdString(
            Format(Msg::SubstitutedFont,
                   {Name.toStdString(), QFontInfo(QFont(Name)).family().toStdString()}));
        E_FontName->insertItem(0, FOwnFontEntry);
        Index = 0;
    }
    E_FontName->setCurrentIndex(Index);
}

// Maps the top entry's descriptive text back to the family it was made for, so ApplyTo stores that
// family and not the message.
QString TFormBarcodeProps::FontNameValue() const {
    if (E_FontName->currentIndex() < 0)
        return {};
    if (!FOwnFontEntry.isEmpty() && E_FontName->currentText() == FOwnFontEntry)
        return FOwnFontName;
    return E_FontName->currentText();
}

void TFormBarcodeProps::E_FontNameChange() {
    const QString Shown = E_FontSize->currentText();
    // Blocked while the list is rebuilt, so the clear and the adds fire no currentTextChanged,
    // which would apply a passing size.
    const QSignalBlocker Quiet(E_FontSize);
    QList<int> Sizes = QFontDatabase::pointSizes(FontNameValue());
    if (Sizes.isEmpty())
        Sizes = QFontDatabase::standardSizes();
    E_FontSize->clear();
    for (const int Size : Sizes)
        E_FontSize->addItem(QString::number(Size));
    // Leaves no entry selected and puts the earlier text back, so a size the new font does not
    // list is kept as typed.
    E_FontSize->setCurrentIndex(-1);
    E_FontSize->setEditText(Shown);
}

// Handles only widgets that FieldEditor resolves to a line editor; every other widget and event
// passes to QDockWidget unchanged.
bool TFormBarcodeProps::eventFilter(QObject* Watched, QEvent* Event) {
    auto* Field = qobject_cast<QWidget*>(Watched);
    if (Field == nullptr || FieldEditor(Field) == nullptr)
        return QDockWidget::eventFilter(Watched, Event);
    switch (FieldEventOf(Event)) {
    case feEnter:
        E_TitleRow1Enter(Field);
        break;
    case feExit:
    // Leaving the window counts as leaving the field, so typing is applied before focus goes to
    // another window.
    case feLeaveWindow:
        E_TitleRow1Exit(Field);
        break;
    case feReturnKey:
        // The key stops here: the field never sees it.
        E_TitleRow1KeyPress();
        return true;
    case feNone:
        break;
    }
    return QDockWidget::eventFilter(Watched, Event);
}
