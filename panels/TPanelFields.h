#pragma once

#include "document/TUnitBase.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QString>

#include <initializer_list>
#include <utility>

class QComboBox;
class QDockWidget;
class QEvent;
class QGridLayout;
class QLineEdit;
class QWidget;

// Panel fields that take focus but are not text fields for the Edit commands (the font boxes)
// carry this dynamic property set to true.
inline constexpr char NoTextCommandsProperty[] = "tessmiraNoTextCommands";

void MarkNoTextCommands(QWidget* Field);

// A field, the name of the panel's member that holds it, and what its tool tip says of it.
struct TNamedField {
    QWidget* Field;
    const char* Name;
    const char* Tip = nullptr;
};

// Gives each field its object name, by which scripts and tests find it in the panel, and its
// tool tip.
void NameFields(std::initializer_list<TNamedField> Fields);

// Compact spacing for the fields of a panel's group box.
void CompactGrid(QGridLayout* Grid);

// A list or box that takes the width its layout gives it rather than that of its longest entry;
// the open list still shows entries whole.
void NarrowList(QComboBox* List);

// A list's preferred width shows the widest of Samples whole, which the panel's default width then
// makes room for; its minimum width stays, so that the panel can still be narrowed.
void RoomFor(QComboBox* List, std::initializer_list<QString> Samples);

// Puts the panel's fields into it, scrolling when the dock is lower than they need. The dock is
// never narrower than the fields' minimum, a vertical scroll bar beside them, and prefers the
// width their captions and fields ask for. Its lists and number fields take the mouse wheel only
// while they have the keyboard focus.
void SetPanelBody(QDockWidget* Panel, QWidget* Body);

// A whole number from 0 to 10000 that selects its whole text when entered and reports every
// step of its spin buttons, arrow keys and wheel.
class TNumberField : public QSpinBox {
    Q_OBJECT
public:
    explicit TNumberField(QWidget* Parent = nullptr);

    // An empty field reads as 0.
    int Value() const;
    QLineEdit* Editor() const { return lineEdit(); }

    void stepBy(int Steps) override;

signals:
    void Spun();

protected:
    void focusInEvent(QFocusEvent* Event) override;
};

// A length in a page's unit, with the decimals the unit needs; otherwise as TNumberField.
class TLengthField : public QDoubleSpinBox {
    Q_OBJECT
public:
    // AllowNegative: a position, which may lie left of or above the page.
    explicit TLengthField(bool AllowNegative, QWidget* Parent = nullptr);

    // Takes the unit's decimals and range; the value shown stays.
    void SetUnit(TPageUnit Unit);
    TPageUnit Unit() const { return FUnit; }
    // An empty field reads as 0.
    long double Value() const;
    bool Empty() const { return cleanText().isEmpty(); }
    QLineEdit* Editor() const { return lineEdit(); }

    void stepBy(int Steps) override;

signals:
    void Spun();

protected:
    void focusInEvent(QFocusEvent* Event) override;

private:
    bool FAllowNegative;
    TPageUnit FUnit = TPageUnit::MM;
};

// What an event on a panel field means to its panel. Focus that moves to another window or to a
// popup and comes back is no entering or leaving: the field stays the window's active control;
// but what was typed before another window took the focus is the user's to keep (feLeaveWindow).
enum TFieldEvent { feNone, feEnter, feExit, feReturnKey, feLeaveWindow };
TFieldEvent FieldEventOf(const QEvent* Event);

// The editor of a text or number field, whose modified mark records typing; nullptr otherwise.
QLineEdit* FieldEditor(QWidget* Field);

// Loading a panel shows the object's value in a field, unless the field has the focus and holds
// typing not yet applied (a scroll or a click reloads the panel meanwhile).
void LoadText(QLineEdit* Field, const QString& Text);
void LoadNumber(TNumberField* Field, int Value);
void LoadLength(TLengthField* Field, long double Value);

// Forgets the typing in every text and number field below Panel: it has been applied.
void ForgetTyping(QWidget* Panel);
