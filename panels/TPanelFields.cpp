#include "panels/TPanelFields.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

void MarkNoTextCommands(QWidget* Field) {
    Field->setProperty(NoTextCommandsProperty, true);
}

void NameFields(std::initializer_list<TNamedField> Fields) {
    for (const TNamedField& Named : Fields) {
        Named.Field->setObjectName(QLatin1String(Named.Name));
        if (Named.Tip != nullptr)
            Named.Field->setToolTip(QString::fromUtf8(Named.Tip));
    }
}

void CompactGrid(QGridLayout* Grid) {
    Grid->setContentsMargins(6, 4, 6, 6);
    Grid->setHorizontalSpacing(6);
    Grid->setVerticalSpacing(2);
}

void NarrowList(QComboBox* List) {
    List->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    List->setMinimumContentsLength(3);
    List->view()->setTextElideMode(Qt::ElideNone);
    List->view()->setMinimumWidth(List->view()->sizeHintForColumn(0));
}

void RoomFor(QComboBox* List, std::initializer_list<QString> Samples) {
    const int Minimum = List->minimumSizeHint().width();
    const QFontMetrics Metrics(List->font());
    int Widest = 0;
    for (const QString& Sample : Samples)
        Widest = std::max(Widest, Metrics.horizontalAdvance(Sample));
    // The list counts its contents in widths of an "x".
    const int Chars = static_cast<int>(
        std::ceil(static_cast<double>(Widest) /
                  static_cast<double>(std::max(1, Metrics.horizontalAdvance(QLatin1Char('x'))))));
    List->setMinimumContentsLength(Chars);
    List->setMinimumWidth(std::max(List->minimumWidth(), Minimum));
}

namespace {

// The panel's scroller asks for its body's width and a vertical scroll bar's beside it, so that
// the bar, when the dock is too low for the body, takes nothing from the fields. It follows the
// body when a caption changes (another unit).
class TPanelScroller : public QScrollArea {
public:
    QSize sizeHint() const override {
        return {WithBar(widget()->sizeHint().width()), QScrollArea::sizeHint().height()};
    }
    QSize minimumSizeHint() const override {
        return {WithBar(widget()->minimumSizeHint().width()),
                QScrollArea::minimumSizeHint().height()};
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == widget() && Event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(Watched, Event);
    }

private:
    int WithBar(int Width) const {
        return Width + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    }
};

// A list or number field takes the wheel only while it has the keyboard focus; otherwise the
// wheel scrolls the panel, as it would over a label, and changes nothing the user did not aim at.
class TWheelGuard : public QObject {
public:
    explicit TWheelGuard(QScrollArea* Area) : QObject(Area), FArea(Area) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        auto* Field = qobject_cast<QWidget*>(Watched);
        if (Event->type() != QEvent::Wheel || Field == nullptr || Field->hasFocus())
            return false;
        QCoreApplication::sendEvent(FArea->verticalScrollBar(), Event);
        return true;
    }

private:
    QScrollArea* FArea;
};

void SelectOnFocus(QAbstractSpinBox* Field, const QFocusEvent* Event) {
    // A click places the editor's cursor after the focus arrived; select once it has.
    if (Event->reason() != Qt::ActiveWindowFocusReason && Event->reason() != Qt::PopupFocusReason)
        QTimer::singleShot(0, Field, [Field] {
            if (Field->hasFocus())
                Field->selectAll();
        });
}

} // namespace

void SetPanelBody(QDockWidget* Panel, QWidget* Body) {
    auto* Scroller = new TPanelScroller;
    Scroller->setFrameShape(QFrame::NoFrame);
    Scroller->setWidgetResizable(true);
    Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Scroller->setWidget(Body);
    auto* Guard = new TWheelGuard(Scroller);
    QList<QWidget*> Fields;
    for (QComboBox* List : Body->findChildren<QComboBox*>())
        Fields << List;
    for (QAbstractSpinBox* Number : Body->findChildren<QAbstractSpinBox*>())
        Fields << Number;
    for (QWidget* Field : Fields) {
        // The wheel gives no focus either: a click or Tab does.
        Field->setFocusPolicy(Qt::StrongFocus);
        Field->installEventFilter(Guard);
    }
    Panel->setWidget(Scroller);
}

TNumberField::TNumberField(QWidget* Parent) : QSpinBox(Parent) {
    setRange(0, 10000);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

int TNumberField::Value() const {
    return cleanText().isEmpty() ? 0 : value();
}

void TNumberField::stepBy(int Steps) {
    QSpinBox::stepBy(Steps);
    emit Spun();
}

void TNumberField::focusInEvent(QFocusEvent* Event) {
    QSpinBox::focusInEvent(Event);
    SelectOnFocus(this, Event);
}

namespace {

// A metre, or its equal in the unit: longer than any label stock or sheet.
constexpr long double LongestNative = 10000;

} // namespace

TLengthField::TLengthField(bool AllowNegative, QWidget* Parent)
    : QDoubleSpinBox(Parent), FAllowNegative(AllowNegative) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // "12.5" reads the same in every locale; a comma would be taken for thousands.
    setLocale(QLocale::c());
    SetUnit(FUnit);
}

void TLengthField::SetUnit(TPageUnit Unit) {
    FUnit = Unit;
    const TUnitShown& Shown = UnitShown(Unit);
    const long double PerUnit = Shown.NativePerUnit != 0 ? Shown.NativePerUnit : 1;
    const double Longest = static_cast<double>(LongestNative / PerUnit);
    setDecimals(Shown.Decimals);
    setRange(FAllowNegative ? -Longest : 0, Longest);
    // One step of the arrows: a tenth of a millimetre, a hundredth of an inch, a pixel.
    setSingleStep(Unit == TPageUnit::Inches ? 0.01 : Unit == TPageUnit::MM ? 0.1 : 1);
}

long double TLengthField::Value() const {
    return Empty() ? 0 : static_cast<long double>(value());
}

void TLengthField::stepBy(int Steps) {
    QDoubleSpinBox::stepBy(Steps);
    emit Spun();
}

void TLengthField::focusInEvent(QFocusEvent* Event) {
    QDoubleSpinBox::focusInEvent(Event);
    SelectOnFocus(this, Event);
}

TFieldEvent FieldEventOf(const QEvent* Event) {
    switch (Event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const Qt::FocusReason Reason = static_cast<const QFocusEvent*>(Event)->reason();
        if (Reason == Qt::ActiveWindowFocusReason && Event->type() == QEvent::FocusOut)
            return feLeaveWindow;
        if (Reason == Qt::ActiveWindowFocusReason || Reason == Qt::PopupFocusReason)
            return feNone;
        return Event->type() == QEvent::FocusIn ? feEnter : feExit;
    }
    case QEvent::KeyPress: {
        const int Key = static_cast<const QKeyEvent*>(Event)->key();
        return Key == Qt::Key_Return || Key == Qt::Key_Enter ? feReturnKey : feNone;
    }
    default:
        return feNone;
    }
}

QLineEdit* FieldEditor(QWidget* Field) {
    if (auto* Edit = qobject_cast<QLineEdit*>(Field))
        return Edit;
    if (auto* Number = qobject_cast<TNumberField*>(Field))
        return Number->Editor();
    if (auto* Length = qobject_cast<TLengthField*>(Field))
        return Length->Editor();
    return nullptr;
}

namespace {

bool HoldsTyping(QWidget* Field) {
    const QLineEdit* Editor = FieldEditor(Field);
    return Editor != nullptr && Field->hasFocus() && Editor->isModified();
}

} // namespace

void LoadText(QLineEdit* Field, const QString& Text) {
    if (!HoldsTyping(Field))
        Field->setText(Text);
}

void LoadNumber(TNumberField* Field, int Value) {
    if (!HoldsTyping(Field))
        Field->setValue(Value);
}

void LoadLength(TLengthField* Field, long double Value) {
    if (!HoldsTyping(Field))
        Field->setValue(static_cast<double>(Value));
}

void ForgetTyping(QWidget* Panel) {
    for (QLineEdit* Editor : Panel->findChildren<QLineEdit*>())
        Editor->setModified(false);
}
