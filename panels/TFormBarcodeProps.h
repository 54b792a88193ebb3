#pragma once

#include "document/TFont.h"
#include "document/TUnitBase.h"

#include <QDockWidget>
#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class TBarcodeItem;
class TLengthField;

// Dockable tool window with the properties of the selected barcode items. It holds no item data:
// it is loaded from one item, and every change the user makes asks the main window to copy all
// its values to every selected barcode item (ApplyRequested), after which the main window loads
// it again.
class TFormBarcodeProps : public QDockWidget {
    Q_OBJECT
public:
    explicit TFormBarcodeProps(QWidget* Parent = nullptr);

    void EnableControls(bool Enabled);
    // nullptr clears every field. Nothing is written to the item.
    void LoadBarcode(const TBarcodeItem* Item);
    // Asks for the values to be applied, unless the panel is being loaded.
    void ApplyChanges();
    // Every value of the panel onto Item: title rows, font, symbology, text, data field, angle,
    // size and check digit, each through the item's validating setter; X and Y only when the user
    // changed them since the panel was loaded, so that a change of font does not stack several
    // selected items on the first. An empty or unreadable font size is refused before anything
    // changes.
    void ApplyTo(TBarcodeItem& Item) const;
    bool Updating() const { return FUpdating; }

    // The font size box as a whole number of points; -1 when it is empty or no number.
    int FontSizeValue() const;
    // The style boxes, ticked ones added in the order bold, italic, underline, strike-out.
    TFontStyles FontStyleValue() const;
    // The family the font box names: an installed one, or the item's own when this machine only
    // has a substitute for it; empty when the box shows none.
    QString FontNameValue() const;
    // The column the Data field list names; empty for "(none)".
    QString DataFieldValue() const;
    // The columns of the page's data source, which the Data field list offers; none when the page
    // has no source or it cannot be read.
    void SetDataColumns(std::vector<QString> Columns);

signals:
    void ApplyRequested();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Each named as its member, which is how scripts and tests find it in the panel.
    QLineEdit* E_TitleRow1 = nullptr;
    QLineEdit* E_TitleRow2 = nullptr;
    QFontComboBox* E_FontName = nullptr;
    QComboBox* E_FontSize = nullptr;
    QCheckBox* CB_FontBold = nullptr;
    QCheckBox* CB_FontItalic = nullptr;
    QCheckBox* CB_FontUnderline = nullptr;
    QCheckBox* CB_FontStrikeout = nullptr;
    QLineEdit* E_Barcode = nullptr;
    // What the symbol holds of the item's text where that differs from it ("Encoded as ..."), or
    // why a text that prints as it is would not scan; hidden otherwise.
    QLabel* L_Encoded = nullptr;
    QComboBox* CB_DataField = nullptr;
    QComboBox* CB_BarcodeType = nullptr;
    QComboBox* CB_Angle = nullptr;
    // Position and size in the item's unit, which is its page's.
    TLengthField* E_Left = nullptr;
    TLengthField* E_Top = nullptr;
    TLengthField* E_Height = nullptr;
    TLengthField* E_Width = nullptr;
    // The fields' captions, which name the unit.
    std::array<QLabel*, 4> FLengthLabels{};
    // The narrow module in mm and the bars' length in the page's unit, each what prints at the
    // item's pixels; typing either sets what decides it (Modul, the item's extent along the bars).
    TLengthField* E_Module = nullptr;
    TLengthField* E_BarHeight = nullptr;
    QLabel* L_Magnification = nullptr;
    QLabel* L_BarHeight = nullptr;
    // Red, and hidden while the bars and the module are large enough to scan.
    QLabel* L_SizeWarning = nullptr;
    QCheckBox* CB_Checksum = nullptr;

    void CB_BarcodeTypeChange();
    void E_HeightSpinBtnDownClick();
    void E_TitleRow1Enter(QWidget* Sender);
    void E_TitleRow1Exit(QWidget* Sender);
    // Enter in a text or number field applies; the key is swallowed.
    void E_TitleRow1KeyPress();
    // Offers the sizes of the chosen font, keeping the size shown.
    void E_FontNameChange();
    // Selects Name in the font box; a family that is not installed gets an entry of its own at
    // the top, saying what stands in for it, until another font is shown.
    void ShowFontName(const QString& Name);
    // "(none)", the columns, "#", and Field where the columns lack it, with Field selected.
    void FillDataFields(const QString& Field);
    void ShowEncoded(const TBarcodeItem* Item);
    void ShowSize(const TBarcodeItem* Item);

    // The four length fields with what each showed when loaded, in the order of the captions.
    std::array<TLengthField*, 4> LengthFields() const { return {E_Left, E_Top, E_Height, E_Width}; }
    void ShowUnit(TPageUnit Unit);
    std::array<double, 4> FLoadedLengths{};
    double FLoadedModule = 0;
    double FLoadedBarHeight = 0;

    bool FUpdating = false;
    QString FOwnFontName;  // the family of the entry at the top, when there is one
    QString FOwnFontEntry; // that entry's text
    std::vector<QString> FDataColumns;
};
