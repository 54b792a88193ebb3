/*
 * Builds the dockable page-properties panel and moves values between its fields and a TReportPage.
 * LoadPage fills the fields with FUpdating set, so the list and spin signals this provokes do not
 * ask for an apply. Otherwise every list change, spin, field exit or Return goes through
 * ApplyChanges, which emits ApplyRequested. ApplyTo always writes paper type, orientation and bar
 * reduction, but writes a length only when its field differs from the value LoadPage recorded in
 * FLoadedLengths. PageLengthRows ties each entry of LengthFields, by position, to a page value and
 * its direction.
 */
#include "panels/TFormPageProps.h"

#include "document/DefaultPaper.h"
#include "document/TReportPage.h"
#include "panels/TPanelFields.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <array>

namespace {

// Used for the bar reduction field only.
TNumberField* NumberField() {
    auto* Field = new TNumberField;
    Field->setMinimumWidth(53);
    return Field;
}

// Used for the width, length and four margin fields.
TLengthField* LengthField() {
    auto* Field = new TLengthField(false);
    Field->setMinimumWidth(54);
    return Field;
}

// The paper's size and margin fields: caption and the page's length it shows, in the panel's
// order; horizontal as the page measures it (the Characters unit differs across and down).
struct TPageLengthRow {
    // The caption text, to which ShowUnit adds the unit's name.
    const char* Caption;
    // The page value that LoadPage reads and ApplyTo writes for this field.
    TPageGeometry::TPageValue Index;
    // Passed to TypedToNative, so a typed value is converted in the direction the page measures
    // it.
    bool Horizontal;
};
// Must keep the order of LengthFields() and FLengthLabels, because every loop over these arrays
// pairs them by the same index I.
constexpr std::array<TPageLengthRow, 6> PageLengthRows = {{
    {"Width", TPageGeometry::pvWidth, true},
    {"Length", TPageGeometry::pvLength, false},
    {"Top", TPageGeometry::pvTopMargin, false},
    {"Left", TPageGeometry::pvLeftMargin, true},
    {"Bottom", TPageGeometry::pvBottomMargin, false},
    {"Right", TPageGeometry::pvRightMargin, true},
}};
// Every length of the page but the column space, which the label layout sets.
static_assert(PageLengthRows.size() == TPageGeometry::PageValueCount - 1);
// The page's own rule: the width and what lies across the paper are horizontal.
static_assert([] {
    // Checked at compile time: the check holds only if every value from pvWidth onward in the enum
    // is horizontal and every value before it is not, so Top and Bottom sit below pvWidth, and
    // Width, Left and Right sit at or above it.
    for (const TPageLengthRow& Row : PageLengthRows)
        if (Row.Horizontal != (Row.Index >= TPageGeometry::pvWidth))
            return false;
    return true;
}());

// Stores Native as it is: through the page's unit it would be multiplied back and could miss the
// tenth of a millimetre it was typed as.
void SetNativeLength(TPageGeometry& Paper, TPageGeometry::TPageValue Index, long double Native) {
    // The value is set while the page's unit is Native, and RestoreUnits comes after it so that
    // the page keeps the unit it had before.
    Paper.BeginPixelUnits();
    Paper.SetUnits(TPageUnit::Native);
    Paper.SetPageValue(Index, Native);
    Paper.RestoreUnits();
}

} // namespace

TFormPageProps::TFormPageProps(QWidget* Parent) : QDockWidget(Parent) {
    setObjectName(QStringLiteral("FormPageProps"));
    setWindowTitle(QStringLiteral("Page properties"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    CB_PaperTypes = new QComboBox;
    CB_PaperTypes->setUpdatesEnabled(false);
    CB_PaperTypes->clear();
    // One item per TPaperSize in enum order, so a combo index is the TPaperSize value itself;
    // LoadPage and ApplyTo cast between the two.
    for (std::size_t I = 0; I < PaperSizeCount; ++I) {
        const std::string_view Name = PaperSizeName(static_cast<TPaperSize>(I));
        CB_PaperTypes->addItem(
            QString::fromLatin1(Name.data(), static_cast<qsizetype>(Name.size())));
    }
    CB_PaperTypes->setUpdatesEnabled(true);
    NarrowList(CB_PaperTypes);
    // The papers most pages are on; longer names show whole in the open list.
    const auto PaperName = [](TPaperSize Size) {
        const std::string_view Name = PaperSizeName(Size);
        return QString::fromLatin1(Name.data(), static_cast<qsizetype>(Name.size()));
    };
    RoomFor(CB_PaperTypes, {PaperName(TPaperSize::A4), PaperName(TPaperSize::Letter)});

    E_Width = LengthField();
    E_Length = LengthField();
    CB_Orientation = new QComboBox;
    CB_Orientation->setUpdatesEnabled(false);
    // Index 0 and 1 must follow TPrinterOrientation's order, since ApplyTo casts the index and
    // LoadPage casts the orientation back.
    CB_Orientation->addItem(QStringLiteral("Portrait"), 0);
    CB_Orientation->addItem(QStringLiteral("Landscape"), 1);
    CB_Orientation->setUpdatesEnabled(true);
    E_MTop = LengthField();
    E_MLeft = LengthField();
    E_MBottom = LengthField();
    E_MRight = LengthField();
    // Each caption the field's buddy, so that a screen reader names the field by it.
    const std::array<TLengthField*, 6> Lengths = LengthFields();
    for (std::size_t I = 0; I < Lengths.size(); ++I) {
        // ShowUnit sets the caption text later; here each caption is only created and paired with
        // its field.
        FLengthLabels[I] = new QLabel;
        FLengthLabels[I]->setBuddy(Lengths[I]);
    }
    E_BarReduction = NumberField();
    // Bar reduction is a whole number of printer dots from 0 to 99.
    E_BarReduction->setRange(0, 99);
    E_BarReduction->setToolTip(
        QStringLiteral("Printer dots each bar gives to its space, for printers that spread ink"));
    NameFields(
        {{CB_PaperTypes, "CB_PaperTypes",
          "The paper the page is laid out on; Custom takes the width and length below"},
         {E_Width, "E_Width", "The paper's width, in the page's unit"},
         {E_Length, "E_Length", "The paper's length, in the page's unit"},
         {CB_Orientation, "CB_Orientation", "Portrait, or the paper turned a quarter to landscape"},
         {E_MTop, "E_MTop", "The margin from the paper's top edge, in the page's unit"},
         {E_MLeft, "E_MLeft", "The margin from the paper's left edge, in the page's unit"},
         {E_MBottom, "E_MBottom", "The margin from the paper's bottom edge, in the page's unit"},
         {E_MRight, "E_MRight", "The margin from the paper's right edge, in the page's unit"},
         {E_BarReduction, "E_BarReduction",
          "Printer dots taken off every bar and given to the space after it, for printers that "
          "spread ink"}});

    auto* Paper = new QGroupBox(QStringLiteral("Paper"));
    auto* PaperGrid = new QGridLayout(Paper);
    CompactGrid(PaperGrid);
    PaperGrid->addWidget(new QLabel(QStringLiteral("Type")), 0, 0, 1, 2);
    PaperGrid->addWidget(CB_PaperTypes, 1, 0, 1, 2);
    // Captions 0 and 1 are Width and Length, in the order of PageLengthRows.
    PaperGrid->addWidget(FLengthLabels[0], 2, 0);
    PaperGrid->addWidget(FLengthLabels[1], 2, 1);
    PaperGrid->addWidget(E_Width, 3, 0);
    PaperGrid->addWidget(E_Length, 3, 1);
    PaperGrid->addWidget(new QLabel(QStringLiteral("Orientation")), 4, 0, 1, 2);
    PaperGrid->addWidget(CB_Orientation, 5, 0, 1, 2);

    auto* Margins = new QGroupBox(QStringLiteral("Margins"));
    auto* MarginGrid = new QGridLayout(Margins);
    CompactGrid(MarginGrid);
    // Captions 2 to 5 are Top, Left, Bottom and Right, matching E_MTop, E_MLeft, E_MBottom and
    // E_MRight.
    MarginGrid->addWidget(FLengthLabels[2], 0, 0);
    MarginGrid->addWidget(FLengthLabels[3], 0, 1);
    MarginGrid->addWidget(E_MTop, 1, 0);
    MarginGrid->addWidget(E_MLeft, 1, 1);
    MarginGrid->addWidget(FLengthLabels[4], 2, 0);
    MarginGrid->addWidget(FLengthLabels[5], 2, 1);
    MarginGrid->addWidget(E_MBottom, 3, 0);
    MarginGrid->addWidget(E_MRight, 3, 1);

    auto* Printing = new QGroupBox(QStringLiteral("Printing"));
    auto* PrintingGrid = new QGridLayout(Printing);
    CompactGrid(PrintingGrid);
    PrintingGrid->addWidget(new QLabel(QStringLiteral("Bar reduction (dots)")), 0, 0, 1, 2);
    PrintingGrid->addWidget(E_BarReduction, 1, 0);
    // The empty row takes the spare height, so the printing fields stay at the top of their group.
    PrintingGrid->setRowStretch(2, 1);

    auto* Body = new QWidget;
    auto* Column = new QVBoxLayout(Body);
    Column->setContentsMargins(4, 4, 4, 4);
    Column->setSpacing(4);
    Column->addWidget(Paper);
    Column->addWidget(Margins);
    Column->addWidget(Printing, 1);
    Body->setMinimumWidth(134);
    SetPanelBody(this, Body);

    // Tab order follows the panel from top to bottom, the width before the length and each margin
    // in its row.
    setTabOrder(CB_PaperTypes, E_Width);
    setTabOrder(E_Width, E_Length);
    setTabOrder(E_Length, CB_Orientation);
    setTabOrder(CB_Orientation, E_MTop);
    setTabOrder(E_MTop, E_MLeft);
    setTabOrder(E_MLeft, E_MBottom);
    setTabOrder(E_MBottom, E_MRight);
    setTabOrder(E_MRight, E_BarReduction);

    // Captions for the unit a new page starts with, until a page is loaded.
    ShowUnit(SystemUnits());
    // Created with its lists filled and its fields empty.
    LoadPage(nullptr);

    // Connected only after the first LoadPage, so filling the lists and clearing the fields asks
    // for no apply.
    for (QComboBox* List : {CB_PaperTypes, CB_Orientation})
        connect(List, &QComboBox::currentIndexChanged, this, &TFormPageProps::CB_PaperTypesChange);
    for (TLengthField* Field : LengthFields()) {
        connect(Field, &TLengthField::Spun, this, &TFormPageProps::CB_PaperTypesChange);
        // The filter turns focus loss and Return in the field into applies; see eventFilter.
        Field->installEventFilter(this);
    }
    connect(E_BarReduction, &TNumberField::Spun, this, &TFormPageProps::CB_PaperTypesChange);
    E_BarReduction->installEventFilter(this);
}

void TFormPageProps::EnableControls(bool Enabled) {
    for (QWidget* Field :
         std::initializer_list<QWidget*>{CB_PaperTypes, CB_Orientation, E_Width, E_Length, E_MTop,
                                         E_MLeft, E_MBottom, E_MRight, E_BarReduction})
        Field->setEnabled(Enabled);
}

void TFormPageProps::ApplyTo(TReportPage& Page) const {
    TPageGeometry& Paper = Page.Page();
    // A cleared list has index -1 and leaves the paper size as it is.
    if (const int Size = CB_PaperTypes->currentIndex(); Size >= 0) {
        const TPaperSize Chosen = static_cast<TPaperSize>(Size);
        const TPrinterPaper Printer = DefaultPrinterPaper();
        // Reads the default printer only when Default is newly chosen, no printer is named in the
        // page's settings and that printer reports a positive width and length. Choosing Default
        // again, or any other paper, goes through SetPaperSize.
        if (Chosen == TPaperSize::Default && Paper.PaperSize() != Chosen &&
            Page.PrinterSettings().PrinterName.empty() && Printer.Width > 0 && Printer.Length > 0)
            Paper.SetDefaultPaper(Printer.Width, Printer.Length);
        else
            Paper.SetPaperSize(Chosen);
    }
    // As with the paper type, -1 leaves the orientation unchanged.
    if (const int Orientation = CB_Orientation->currentIndex(); Orientation >= 0)
        Paper.SetOrientation(static_cast<TPrinterOrientation>(Orientation));
    // The width and length are taken on a Custom page only, as the page's setters decide.
    const std::array<TLengthField*, 6> Lengths = LengthFields();
    // Skips a cleared field and a field still equal to what it showed when loaded. For example, if
    // the page stores 210.04 and the field shows 210.0, FLoadedLengths holds 210.0, so an
    // untouched field keeps 210.04 on the page.
    for (std::size_t I = 0; I < Lengths.size(); ++I)
        if (!Lengths[I]->Empty() && Lengths[I]->value() != FLoadedLengths[I])
            SetNativeLength(
                Paper, PageLengthRows[I].Index,
                TypedToNative(Paper, PageLengthRows[I].Horizontal, Lengths[I]->Value()));
    // Written on every apply, whether or not the user changed it.
    Page.PrinterSettings().BarWidthReduction = E_BarReduction->Value();
}

void TFormPageProps::LoadPage(const TReportPage* Page) {
    // A load that starts while another load or update runs returns at once and does nothing.
    if (FUpdating)
        return;
    // Restores FUpdating on every way out of this method.
    const QScopedValueRollback Loading(FUpdating, true);
    if (Page != nullptr) {
        const TPageGeometry& Paper = Page->Page();
        // Set before the lengths are loaded, so each field formats its value in the page's unit.
        ShowUnit(Paper.Units());
        const std::array<TLengthField*, 6> Lengths = LengthFields();
        for (std::size_t I = 0; I < Lengths.size(); ++I) {
            const long double Value = Paper.GetPageValue(PageLengthRows[I].Index);
            LoadLength(Lengths[I], Value);
            // As the field shows it, whether or not it holds typing now.
            FLoadedLengths[I] =
                Lengths[I]->valueFromText(Lengths[I]->textFromValue(static_cast<double>(Value)));
        }
        CB_PaperTypes->setCurrentIndex(static_cast<int>(Paper.PaperSize()));
        CB_Orientation->setCurrentIndex(static_cast<int>(Paper.Orientation()));
        LoadNumber(E_BarReduction, Page->PrinterSettings().BarWidthReduction);
    } else {
        // With no page, both lists show no selection, and ApplyTo then leaves the paper and
        // orientation as they are.
        CB_PaperTypes->setCurrentIndex(-1);
        CB_Orientation->setCurrentIndex(-1);
        for (TLengthField* Field : LengthFields())
            Field->clear();
        E_BarReduction->clear();
    }
}

void TFormPageProps::ShowUnit(TPageUnit Unit) {
    const QString Name = QString::fromLatin1(UnitShown(Unit).Name.data(),
                                             static_cast<qsizetype>(UnitShown(Unit).Name.size()));
    const std::array<TLengthField*, 6> Lengths = LengthFields();
    for (std::size_t I = 0; I < Lengths.size(); ++I) {
        // For example "Top (mm)", when the unit's shown name is mm.
        FLengthLabels[I]->setText(
            QStringLiteral("%1 (%2)").arg(QLatin1String(PageLengthRows[I].Caption), Name));
        // SetUnit is called only when the field's unit differs from Unit.
        if (Lengths[I]->Unit() != Unit)
            Lengths[I]->SetUnit(Unit);
    }
}

void TFormPageProps::ApplyChanges() {
    // Changes made by LoadPage itself are not sent back to the page.
    if (FUpdating)
        return;
    ForgetTyping(this);
    emit ApplyRequested();
}

void TFormPageProps::CB_PaperTypesChange() {
    ApplyChanges();
}

// Called on a field's exit and on a window change that follows typing.
void TFormPageProps::E_WidthExit(QWidget* Sender) {
    // Disabling the focused field moves the focus away; that is no edit of the user's.
    if (Sender->isEnabled())
        ApplyChanges();
}

void TFormPageProps::E_WidthKeyPress() {
    ApplyChanges();
}

bool TFormPageProps::eventFilter(QObject* Watched, QEvent* Event) {
    // Only spin boxes are handled; any other watched object goes straight to the base filter.
    auto* Field = qobject_cast<QAbstractSpinBox*>(Watched);
    if (Field == nullptr)
        return QDockWidget::eventFilter(Watched, Event);
    switch (FieldEventOf(Event)) {
    case feExit:
        E_WidthExit(Field);
        break;
    case feLeaveWindow:
        // Only typing is applied when another window takes the focus; a look elsewhere is not.
        if (FieldEditor(Field) != nullptr && FieldEditor(Field)->isModified())
            E_WidthExit(Field);
        break;
    case feReturnKey:
        // The key stops here: the field never sees it.
        E_WidthKeyPress();
        // Returning true consumes the event, so the field never receives the key.
        return true;
    case feEnter:
    case feNone:
        break;
    }
    return QDockWidget::eventFilter(Watched, Event);
}
