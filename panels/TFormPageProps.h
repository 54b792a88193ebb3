#pragma once

#include "document/TUnitBase.h"

#include <QDockWidget>

#include <array>

class QComboBox;
class QLabel;
class TLengthField;
class TNumberField;
class TReportPage;

// Dockable tool window with the page's paper, margins and bar width reduction. It holds no page
// data: it is loaded from the page, and every change the user makes asks the main window to write
// its values back (ApplyRequested), after which the main window loads it again.
class TFormPageProps : public QDockWidget {
    Q_OBJECT
public:
    explicit TFormPageProps(QWidget* Parent = nullptr);

    void EnableControls(bool Enabled);
    // nullptr clears every field.
    void LoadPage(const TReportPage* Page);
    // The panel's values onto Page: paper type, orientation and bar reduction, and of the width,
    // length and four margins those the user changed since the panel was loaded, so that a length
    // the fields show rounded to the unit's decimals keeps what is stored. "Default size" takes
    // the default printer's paper, which it prints on, unless Printer setup chose another printer.
    void ApplyTo(TReportPage& Page) const;
    // Asks for the values to be applied, unless the panel is being loaded.
    void ApplyChanges();
    bool Updating() const { return FUpdating; }

signals:
    void ApplyRequested();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Each named as its member, which is how scripts and tests find it in the panel.
    QComboBox* CB_PaperTypes = nullptr;
    // The paper's size and margins in the page's unit.
    TLengthField* E_Width = nullptr;
    TLengthField* E_Length = nullptr;
    QComboBox* CB_Orientation = nullptr;
    TLengthField* E_MTop = nullptr;
    TLengthField* E_MLeft = nullptr;
    TLengthField* E_MBottom = nullptr;
    TLengthField* E_MRight = nullptr;
    TNumberField* E_BarReduction = nullptr;
    // The length fields' captions, which name the unit.
    std::array<QLabel*, 6> FLengthLabels{};

    void CB_PaperTypesChange();
    void E_WidthExit(QWidget* Sender);
    // Enter in a number field applies; the key is swallowed.
    void E_WidthKeyPress();

    // The six length fields with what each showed when loaded, in the order of the captions.
    std::array<TLengthField*, 6> LengthFields() const {
        return {E_Width, E_Length, E_MTop, E_MLeft, E_MBottom, E_MRight};
    }
    void ShowUnit(TPageUnit Unit);
    std::array<double, 6> FLoadedLengths{};

    bool FUpdating = false;
};
