#pragma once

#include "document/DataMerge.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// What a run of labels asks before it prints: what the page offers, and the user's answers.
struct TLabelRunChoice {
    // The labels of one sheet, the data source's columns (none without a source), and whether
    // the page prints "${serial}".
    std::int64_t Slots = 1;
    QStringList Columns;
    bool UsesSerial = false;
    TRunOptions Options;
    // The page's serial numbers: the next one, what each label adds, the digits it is padded to.
    std::int32_t SerialNumber = 1;
    std::int32_t SerialStep = 1;
    std::int32_t SerialDigits = 0;
};

// "Print labels": where on the first sheet a run begins, how many of each label it prints, and
// the serial numbers it carries on. It changes nothing: the main window prints with the answers.
class TFormPrintLabels : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrintLabels(const TLabelRunChoice& Choice, QWidget* Parent = nullptr);

    TLabelRunChoice ChoiceValue() const;

private:
    void ShowSerialSample();

    TLabelRunChoice FChoice;
    QSpinBox* E_Start = nullptr;
    QRadioButton* RB_Copies = nullptr;
    QSpinBox* E_Copies = nullptr;
    QRadioButton* RB_CopiesFrom = nullptr;
    QComboBox* CB_CopiesFrom = nullptr;
    QGroupBox* GB_Serial = nullptr;
    QSpinBox* E_SerialNumber = nullptr;
    QSpinBox* E_SerialStep = nullptr;
    QSpinBox* E_SerialDigits = nullptr;
    // The first labels' numbers as they print.
    QLabel* L_SerialSample = nullptr;
    QDialogButtonBox* Buttons = nullptr;
};
