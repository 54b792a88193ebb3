/*
 * A dialog that lays out a label sheet. It edits FSheet, a page built from the caller's page with
 * TReportPage::HeadOf, and ApplyTo later copies the geometry and label settings onto a page.
 * Choosing a stock row applies that product to FSheet and reloads the fields. Editing a field
 * stores the value through FieldChange and clears the stock selection. FLoading keeps these two
 * paths from triggering each other. After each change ShowLayout rechecks the layout, shows the
 * label size or why the labels do not fit, enables OK only when they fit, and repaints the sheet
 * picture.
 */
#include "panels/TFormLabelLayout.h"

#include "document/LabelLayout.h"
#include "document/LabelStock.h"
#include "document/TReportPage.h"
#include "panels/TPanelFields.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>

namespace {

// How lengths show in each page unit, indexed by TPageUnit: the page panel's unit names, with
// decimals enough for the vendors' figures (hundredths of a millimetre, 1/64 inch).
struct TUnitShow {
    const char* Suffix;
    int Decimals;
};
constexpr std::array<TUnitShow, 5> UnitShows = {{
    {" mm", 2},
    {" in", 4},
    {" px", 1},
    {" ch", 2},
    {"", 1},
}};
// Keeps this table the same length as PageUnitNames, so every unit has a suffix and a decimal
// count.
static_assert(UnitShows.size() == PageUnitNames.size());

const TUnitShow& ShowOf(TPageUnit Unit) {
    // The unit's enum value is used directly as the table index.
    return UnitShows[static_cast<std::size_t>(Unit)];
}

// A length as a person writes it: no trailing zeros, no point without decimals.
QString Figure(long double Value, int Decimals) {
    // Examples: 63.50 becomes "63.5" and 2.0000 becomes "2". For -0.001 at two decimals, "-0.00"
    // loses its zeros and point to "-0", which the last line turns into "0".
    QString Text = QString::number(static_cast<double>(Value), 'f', Decimals);
    if (Text.contains(QLatin1Char('.'))) {
        while (Text.endsWith(QLatin1Char('0')))
            Text.chop(1);
        if (Text.endsWith(QLatin1Char('.')))
            Text.chop(1);
    }
    return Text == QStringLiteral("-0") ? QStringLiteral("0") : Text;
}

QString Size(long double Width, long double Height, int Decimals, const char* Suffix) {
    return Figure(Width, Decimals) + QStringLiteral(" x ") + Figure(Height, Decimals) +
           QString::fromLatin1(Suffix);
}

QString Text(std::string_view Value) {
    // The size is passed explicitly, so the view needs no terminating null.
    return QString::fromLatin1(Value.data(), static_cast<qsizetype>(Value.size()));
}

// The stock list's columns: vendor, code, paper, label size in the vendor's unit, labels a sheet.
QStringList StockCells(const TLabelStock& Row) {
    // Any paper that is neither A4 nor Letter shows as Roll.
    const QString Paper = Row.Paper == TPaperSize::A4       ? QStringLiteral("A4")
                          : Row.Paper == TPaperSize::Letter ? QStringLiteral("Letter")
                                                            : QStringLiteral("Roll");
    const char* Unit = Row.Unit == suInches ? " in" : " mm";
    // Five decimals with the trailing zeros trimmed show a vendor's figure as written, such as
    // 63.5 or 2.625.
    return {Text(Row.Vendor), Text(Row.Code), Paper, Size(Row.Width, Row.Height, 5, Unit),
            QStringLiteral("%1 x %2").arg(Row.Columns).arg(Row.Rows)};
}

QDoubleSpinBox* LengthField(TPageUnit Unit) {
    auto* Field = new QDoubleSpinBox;
    const TUnitShow& Show = ShowOf(Unit);
    Field->setDecimals(Show.Decimals);
    // The range is in the page's unit, as the fields show lengths in that unit.
    Field->setRange(0, 10000);
    // A step of 0.05 for inches and 1 for every other unit.
    Field->setSingleStep(Unit == TPageUnit::Inches ? 0.05 : 1);
    Field->setSuffix(QString::fromLatin1(Show.Suffix));
    Field->setMinimumWidth(90);
    return Field;
}

QSpinBox* CountField(int Limit) {
    auto* Field = new QSpinBox;
    // Counts start at one, so a sheet never has zero columns or rows.
    Field->setRange(1, Limit);
    Field->setMinimumWidth(70);
    return Field;
}

// The sheet in small: the paper, its labels, the first filled and the second outlined, so that
// the order they fill in shows. Labels without room leave the space between the margins hatched.
class TSheetPicture : public QWidget {
public:
    explicit TSheetPicture(const TReportPage& Sheet) : FSheet(Sheet) {
        setMinimumSize(220, 280);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    // The paper is scaled to fit the widget with 4 pixels to spare on each side and is centred.
    // For example, a 210 by 297 paper in a 228 by 288 widget scales by min(220/210, 280/297),
    // about 0.943. It is drawn about 198 by 280, offset by 15 and 4.
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        const TPageGeometry& G = FSheet.Page();
        const long double PaperWidth = G.NativeValue(TPageGeometry::pvWidth);
        const long double PaperLength = G.NativeValue(TPageGeometry::pvLength);
        // The negated test also rejects a NaN size, so nothing is drawn for paper without a usable
        // size.
        if (!(PaperWidth > 0 && PaperLength > 0))
            return;
        const long double Scale =
            std::min((width() - 8) / PaperWidth, (height() - 8) / PaperLength);
        const QPointF Origin((width() - static_cast<double>(PaperWidth * Scale)) / 2,
                             (height() - static_cast<double>(PaperLength * Scale)) / 2);
        const auto Area = [&](long double Left, long double Top, long double Width,
                              long double Height) {
            return QRectF(Origin.x() + static_cast<double>(Left * Scale),
                          Origin.y() + static_cast<double>(Top * Scale),
                          static_cast<double>(Width * Scale), static_cast<double>(Height * Scale));
        };
        P.setPen(QColor(90, 90, 90));
        P.setBrush(Qt::white);
        P.drawRect(Area(0, 0, PaperWidth, PaperLength));
        const TLabelLayout L = TLabelLayout::Of(FSheet);
        bool Room = true;
        try {
            // Check throws when the labels do not fit; any std::exception counts as no room.
            L.Check();
        } catch (const std::exception&) {
            Room = false;
        }
        if (!Room) {
            P.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
            P.setBrush(QBrush(QColor(200, 0, 0, 60), Qt::BDiagPattern));
            // The hatched area runs from the layout's left and top edges to the paper's right and
            // bottom margins.
            P.drawRect(Area(L.Left, L.Top,
                            PaperWidth - L.Left - G.NativeValue(TPageGeometry::pvRightMargin),
                            PaperLength - L.Top - G.NativeValue(TPageGeometry::pvBottomMargin)));
            return;
        }
        P.setPen(QColor(150, 150, 150));
        P.setBrush(QColor(232, 236, 242));
        // Every label is drawn pale first; the first two are then drawn over it.
        for (std::int64_t I = 0; I < L.Count(); ++I) {
            const TLabelLayout::TCell C = L.Cell(I);
            P.drawRect(Area(C.Left, C.Top, L.Width, L.Height));
        }
        for (std::int64_t I = 0; I < std::min<std::int64_t>(L.Count(), 2); ++I) {
            const TLabelLayout::TCell C = L.Cell(I);
            const QRectF Label = Area(C.Left, C.Top, L.Width, L.Height);
            const bool First = I == 0;
            P.setPen(QPen(QColor(0, 90, 220), First ? 1 : 2));
            P.setBrush(First ? QBrush(QColor(0, 90, 220)) : QBrush(Qt::NoBrush));
            P.drawRect(Label);
            // A number is drawn only where the label is at least 12 pixels each way.
            if (Label.height() >= 12 && Label.width() >= 12) {
                P.setPen(First ? Qt::white : QColor(0, 90, 220));
                P.drawText(Label, Qt::AlignCenter, QString::number(I + 1));
            }
        }
    }

private:
    // A reference, so each repaint shows the sheet as it is at that moment.
    const TReportPage& FSheet;
};

} // namespace

TFormLabelLayout::TFormLabelLayout(const TReportPage& Page, QWidget* Parent)
    : QDialog(Parent), FSheet(TReportPage::HeadOf(Page)) {
    setObjectName(QStringLiteral("FormLabelLayout"));
    setWindowTitle(QStringLiteral("Label layout"));
    // The unit is read once, so the fields' suffixes and decimals are fixed for the dialog's life.
    const TPageUnit Unit = FSheet->Units();

    E_Filter = new QLineEdit;
    E_Filter->setPlaceholderText(QStringLiteral("Type a product code or a size"));
    E_Filter->setClearButtonEnabled(true);
    // Row R is LabelStock[R]. The filter only hides rows and never reorders them, which is what
    // lets G_StockSelect index LabelStock by row.
    G_Stock = new QTableWidget(static_cast<int>(LabelStock.size()), 5);
    G_Stock->setHorizontalHeaderLabels({QStringLiteral("Vendor"), QStringLiteral("Code"),
                                        QStringLiteral("Paper"), QStringLiteral("Label size"),
                                        QStringLiteral("Labels")});
    for (std::size_t R = 0; R < LabelStock.size(); ++R) {
        const QStringList Cells = StockCells(LabelStock[R]);
        for (int C = 0; C < Cells.size(); ++C)
            G_Stock->setItem(static_cast<int>(R), C, new QTableWidgetItem(Cells[C]));
    }
    G_Stock->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_Stock->setSelectionBehavior(QAbstractItemView::SelectRows);
    G_Stock->setSelectionMode(QAbstractItemView::SingleSelection);
    G_Stock->verticalHeader()->hide();
    G_Stock->horizontalHeader()->setStretchLastSection(true);
    // The columns are sized before the header length is measured for the minimum width below.
    G_Stock->resizeColumnsToContents();
    // The list is as wide as its columns: it scrolls only down.
    G_Stock->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every column shown whole beside the scroll bar.
    G_Stock->setMinimumWidth(G_Stock->horizontalHeader()->length() +
                             G_Stock->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                             2 * G_Stock->frameWidth() + 8);
    L_Paper = new QLabel;
    E_Columns = CountField(1000);
    // Columns are capped at 1000 and rows at MaxLabelRows.
    E_Rows = CountField(MaxLabelRows);
    E_ColumnSpace = LengthField(Unit);
    E_RowSpace = LengthField(Unit);
    E_MTop = LengthField(Unit);
    E_MLeft = LengthField(Unit);
    E_MBottom = LengthField(Unit);
    E_MRight = LengthField(Unit);
    CB_Order = new QComboBox;
    CB_Order->addItem(QStringLiteral("Across, row by row"));
    CB_Order->addItem(QStringLiteral("Down, column by column"));
    W_Sheet = new TSheetPicture(*FSheet);
    L_LabelSize = new QLabel;
    L_LabelSize->setWordWrap(true);
    L_LabelSize->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the reason the labels do not fit, which takes two lines.
    L_LabelSize->setMinimumHeight(2 * L_LabelSize->fontMetrics().lineSpacing() + 2);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    NameFields({{E_Filter, "E_Filter"},
                {G_Stock, "G_Stock"},
                {L_Paper, "L_Paper"},
                {E_Columns, "E_Columns"},
                {E_Rows, "E_Rows"},
                {E_ColumnSpace, "E_ColumnSpace"},
                {E_RowSpace, "E_RowSpace"},
                {E_MTop, "E_MTop"},
                {E_MLeft, "E_MLeft"},
                {E_MBottom, "E_MBottom"},
                {E_MRight, "E_MRight"},
                {CB_Order, "CB_Order"},
                {W_Sheet, "W_Sheet"},
                {L_LabelSize, "L_LabelSize"},
                {Buttons, "Buttons"}});

    auto* Stock = new QGroupBox(QStringLiteral("Label products"));
    auto* StockColumn = new QVBoxLayout(Stock);
    StockColumn->addWidget(E_Filter);
    StockColumn->addWidget(G_Stock, 1);

    auto* Figures = new QGroupBox(QStringLiteral("Layout"));
    auto* Grid = new QGridLayout(Figures);
    Grid->addWidget(new QLabel(QStringLiteral("Paper")), 0, 0);
    Grid->addWidget(L_Paper, 0, 1, 1, 3);
    // Places two caption and field pairs side by side on one grid row.
    const auto Row = [Grid](int At, const char* First, QWidget* FirstField, const char* Second,
                            QWidget* SecondField) {
        Grid->addWidget(new QLabel(QString::fromLatin1(First)), At, 0);
        Grid->addWidget(FirstField, At, 1);
        Grid->addWidget(new QLabel(QString::fromLatin1(Second)), At, 2);
        Grid->addWidget(SecondField, At, 3);
    };
    Row(1, "Columns", E_Columns, "Rows", E_Rows);
    Row(2, "Column gap", E_ColumnSpace, "Row gap", E_RowSpace);
    Row(3, "Top margin", E_MTop, "Left margin", E_MLeft);
    Row(4, "Bottom margin", E_MBottom, "Right margin", E_MRight);
    Grid->addWidget(new QLabel(QStringLiteral("Fill order")), 5, 0);
    Grid->addWidget(CB_Order, 5, 1, 1, 3);

    auto* Right = new QVBoxLayout;
    Right->addWidget(Figures);
    Right->addWidget(W_Sheet, 1);
    auto* SizeRow = new QHBoxLayout;
    SizeRow->addWidget(new QLabel(QStringLiteral("Label size")), 0, Qt::AlignTop);
    SizeRow->addWidget(L_LabelSize, 1);
    Right->addLayout(SizeRow);
    auto* Columns = new QHBoxLayout;
    Columns->addWidget(Stock, 1);
    Columns->addLayout(Right);
    auto* Column = new QVBoxLayout(this);
    Column->addLayout(Columns, 1);
    Column->addWidget(Buttons);
    resize(960, 620);

    // Filled and shown before the connections exist, so loading stores nothing back.
    LoadFields();
    ShowLayout();

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(E_Filter, &QLineEdit::textChanged, this, &TFormLabelLayout::E_FilterChange);
    connect(G_Stock, &QTableWidget::itemSelectionChanged, this, &TFormLabelLayout::G_StockSelect);
    // Sheet and Paper are captured by reference and stay valid because FSheet keeps the same page
    // for the dialog's life.
    TReportPage& Sheet = *FSheet;
    TPageGeometry& Paper = Sheet.Page();
    connect(E_Columns, &QSpinBox::valueChanged, this,
            [this, &Paper](int V) { FieldChange([&Paper, V] { Paper.SetColumns(V); }); });
    connect(E_Rows, &QSpinBox::valueChanged, this,
            [this, &Sheet](int V) { FieldChange([&Sheet, V] { Sheet.SetLabelRows(V); }); });
    connect(E_RowSpace, &QDoubleSpinBox::valueChanged, this, [this, &Sheet](double V) {
        FieldChange([&Sheet, V] {
            // The row gap is a label setting kept in native units, so it is converted. The page
            // values further down take the field's figure as it stands, as LoadFields also shows
            // them.
            Sheet.SetLabelRowSpace(Sheet.Page().UnitsToNative(Sheet.Units(), false, V));
        });
    });
    connect(CB_Order, &QComboBox::currentIndexChanged, this, [this, &Sheet](int V) {
        // The combo's items are in the order of TLabelOrder's values.
        FieldChange([&Sheet, V] { Sheet.SetLabelOrder(static_cast<TLabelOrder>(V)); });
    });
    for (const auto& [Field, Index] : {std::pair{E_ColumnSpace, TPageGeometry::pvColumnSpace},
                                       std::pair{E_MTop, TPageGeometry::pvTopMargin},
                                       std::pair{E_MLeft, TPageGeometry::pvLeftMargin},
                                       std::pair{E_MBottom, TPageGeometry::pvBottomMargin},
                                       std::pair{E_MRight, TPageGeometry::pvRightMargin}})
        connect(Field, &QDoubleSpinBox::valueChanged, this, [this, &Paper, Index](double V) {
            FieldChange([&Paper, Index, V] { Paper.SetPageValue(Index, V); });
        });
}

TFormLabelLayout::~TFormLabelLayout() = default;

void TFormLabelLayout::ApplyTo(TReportPage& Page) const {
    Page.Page().Assign(FSheet->Page());
    // Another paper sizes the page anew.
    Page.Page().ApplyToControl();
    Page.SetLabelRows(FSheet->LabelRows());
    Page.SetLabelRowSpace(FSheet->LabelRowSpace());
    Page.SetLabelOrder(FSheet->LabelOrder());
}

void TFormLabelLayout::E_FilterChange() {
    // Every word typed is somewhere in the row: "avery 63.5" finds Avery's 63.5 mm labels.
    const QStringList Words = E_Filter->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int R = 0; R < G_Stock->rowCount(); ++R) {
        QString Cells;
        for (int C = 0; C < G_Stock->columnCount(); ++C)
            Cells += G_Stock->item(R, C)->text() + QLatin1Char(' ');
        const bool Shown = std::all_of(Words.begin(), Words.end(), [&Cells](const QString& Word) {
            return Cells.contains(Word, Qt::CaseInsensitive);
        });
        G_Stock->setRowHidden(R, !Shown);
    }
}

void TFormLabelLayout::G_StockSelect() {
    // Set while FieldChange clears the selection, so that clearing does not apply a product.
    if (FLoading)
        return;
    const QList<QTableWidgetItem*> Chosen = G_Stock->selectedItems();
    if (Chosen.isEmpty())
        return;
    // Single selection, so the first selected item's row is the chosen product.
    ApplyLabelStock(LabelStock[static_cast<std::size_t>(Chosen.front()->row())], *FSheet);
    // LoadFields runs with FLoading set, so its setValue calls do not reach FieldChange and clear
    // the selection just made.
    LoadFields();
    ShowLayout();
}

void TFormLabelLayout::FieldChange(const std::function<void()>& Store) {
    // Ignores the change signals that LoadFields causes while it fills the fields.
    if (FLoading)
        return;
    // The value is stored first; the sheet then no longer matches a listed product, so the
    // selection is cleared.
    Store();
    {
        const QScopedValueRollback Loading(FLoading, true);
        G_Stock->clearSelection();
    }
    ShowLayout();
}

void TFormLabelLayout::LoadFields() {
    // QScopedValueRollback restores FLoading's earlier value on return, even if a setter throws.
    const QScopedValueRollback Loading(FLoading, true);
    const TPageGeometry& Paper = FSheet->Page();
    E_Columns->setValue(Paper.Columns());
    E_Rows->setValue(FSheet->LabelRows());
    E_ColumnSpace->setValue(static_cast<double>(Paper.ColumnSpace()));
    E_RowSpace->setValue(
        static_cast<double>(Paper.NativeToUnits(FSheet->Units(), false, FSheet->LabelRowSpace())));
    E_MTop->setValue(static_cast<double>(Paper.TopMargin()));
    E_MLeft->setValue(static_cast<double>(Paper.LeftMargin()));
    E_MBottom->setValue(static_cast<double>(Paper.BottomMargin()));
    E_MRight->setValue(static_cast<double>(Paper.RightMargin()));
    CB_Order->setCurrentIndex(static_cast<int>(FSheet->LabelOrder()));
}

void TFormLabelLayout::ShowLayout() {
    const TPageGeometry& Paper = FSheet->Page();
    const TUnitShow& Show = ShowOf(FSheet->Units());
    // A named paper's name says its size; another paper's size is said in the page's unit.
    QString PaperText = Text(PaperSizeName(Paper.PaperSize()));
    if (!IsNamedPaperSize(Paper.PaperSize()))
        PaperText +=
            QLatin1Char(' ') + Size(Paper.Width(), Paper.Length(), Show.Decimals, Show.Suffix);
    L_Paper->setText(PaperText);
    const TLabelLayout L = TLabelLayout::Of(*FSheet);
    bool Room = true;
    try {
        L.Check();
        // Width is converted as a horizontal length and height as a vertical one.
        const long double Width = Paper.NativeToUnits(FSheet->Units(), true, L.Width);
        const long double Height = Paper.NativeToUnits(FSheet->Units(), false, L.Height);
        L_LabelSize->setText(Size(Width, Height, Show.Decimals, Show.Suffix));
        L_LabelSize->setStyleSheet(QString());
    } catch (const std::exception& Error) {
        Room = false;
        L_LabelSize->setText(QString::fromStdString(Error.what()));
        L_LabelSize->setStyleSheet(QStringLiteral("color: #c80000"));
    }
    // OK is enabled only while Check passes.
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(Room);
    W_Sheet->update();
}
