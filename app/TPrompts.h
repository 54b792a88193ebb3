#pragma once

#include "printing/TPrintSetupDialog.h"

#include <QString>
#include <QStringList>

class QWidget;
struct TLabelRunChoice;

enum TSaveAnswer { saYes, saNo, saCancel };
// A page of one bound item about to print a sheet a record: lay out a sheet of labels first,
// print as it is, or neither.
enum TSheetAnswer { shLabelLayout, shPagePerRecord, shCancel };

// What the file-name prompt shows; Filter uses "description|pattern" pairs.
struct TFileNamePrompt {
    QString Filter;
    QString DefaultExt;
    QString Title;
    QString InitialDir;
    bool Save = false;
};

// The questions, messages and dialogs the main window puts to the user; tests answer them.
class TPrompts : public TPrintDialogPrompt {
public:
    virtual ~TPrompts() = default;
    // "Confirm": "Changes are not saved! Save them now?"; closing the box answers saCancel.
    virtual TSaveAnswer AskSaveChanges(QWidget* Parent) = 0;
    // FileName goes in and, when the user confirms, comes back as the chosen full name.
    virtual bool GetFileName(QWidget* Parent, QString& FileName, const TFileNamePrompt& Prompt) = 0;
    virtual void ShowError(QWidget* Parent, const QString& Text) = 0;
    virtual void ShowAbout(QWidget* Parent, const QString& Title, const QString& Text) = 0;
    // Why nothing can print ("No printer is installed", the spooler's state), then "Print the
    // page to a PDF file instead?"; true for Yes.
    virtual bool AskPrintToPdf(QWidget* Parent, const QString& Reason) = 0;
    // "There is no default printer. Print on:" with the printers to choose from; Name comes
    // back as the chosen one when the user confirms.
    virtual bool ChoosePrinter(QWidget* Parent, const QStringList& Names, QString& Name) = 0;
    // The resolution of an exported graphic: Dpi goes in and, when the user confirms, comes back
    // as the chosen one.
    virtual bool AskResolution(QWidget* Parent, int& Dpi) = 0;
    // "This document reads its data from "File", outside its own folder. Read that file?"; true
    // for Yes.
    virtual bool AskReadOutsideData(QWidget* Parent, const QString& File) = 0;
    // "Print labels" before a run of labels: the start label, the copies of each label and the
    // serial numbers. Choice goes in and, when the user confirms, comes back as chosen.
    virtual bool AskLabelRun(QWidget* Parent, TLabelRunChoice& Choice) = 0;
    // "This page prints one label a sheet: N records make N sheets. Put a label per record on a
    // sheet of labels instead?" with Label layout..., One per page and Cancel.
    virtual TSheetAnswer AskSheetOfLabels(QWidget* Parent, const QString& Records) = 0;
    // What would not scan (Text: how many, the first lines of the report) with "Print anyway"
    // and "Go back", Go back the default; true for Print anyway.
    virtual bool AskPrintUnscannable(QWidget* Parent, const QString& Text) = 0;
};

// The platform's message boxes and file dialogs.
class TDialogPrompts : public TPrompts {
public:
    TSaveAnswer AskSaveChanges(QWidget* Parent) override;
    bool GetFileName(QWidget* Parent, QString& FileName, const TFileNamePrompt& Prompt) override;
    void ShowError(QWidget* Parent, const QString& Text) override;
    void ShowAbout(QWidget* Parent, const QString& Title, const QString& Text) override;
    bool AskPrintToPdf(QWidget* Parent, const QString& Reason) override;
    bool ChoosePrinter(QWidget* Parent, const QStringList& Names, QString& Name) override;
    bool AskResolution(QWidget* Parent, int& Dpi) override;
    bool AskReadOutsideData(QWidget* Parent, const QString& File) override;
    bool AskLabelRun(QWidget* Parent, TLabelRunChoice& Choice) override;
    TSheetAnswer AskSheetOfLabels(QWidget* Parent, const QString& Records) override;
    bool AskPrintUnscannable(QWidget* Parent, const QString& Text) override;
    bool RunPrintDialog(QWidget* Owner, QPrinter& Printer,
                        const TPrintDialogRequest& Request) override;
};

// "Tessmira (*.TSM)|*.TSM" becomes the dialog filter "Tessmira (*.TSM)".
QString DialogFilter(const QString& Filter);
// "*.TSM" becomes the suffix "TSM" that the dialog adds to a name typed without one.
QString DialogSuffix(const QString& DefaultExt);
