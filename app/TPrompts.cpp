/*
 * Puts the program's questions to the user through modal Qt dialogs: message boxes, a file dialog,
 * input dialogs, the label-run form and the platform print dialog. Each method builds its dialog,
 * runs it with exec, and turns the clicked button or the accepted state into its return value.
 * In-out arguments (FileName, Dpi, Name, Choice) are written only when the dialog is accepted.
 * DialogFilter and DialogSuffix turn the "description|pattern" filter and a "*.ext" default
 * extension into the forms QFileDialog takes.
 */
#include "app/TPrompts.h"

#include "common/Messages.h"
#include "common/TException.h"
#include "panels/TFormPrintLabels.h"
#include "printing/GraphicExport.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

TSaveAnswer TDialogPrompts::AskSaveChanges(QWidget* Parent) {
    QMessageBox Box(QMessageBox::Question, QString::fromUtf8(Msg::ConfirmCaption),
                    QString::fromUtf8(Msg::SaveChangesQuestion), QMessageBox::NoButton, Parent);
    QPushButton* Yes = Box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* No = Box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton* Cancel = Box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    Box.setDefaultButton(Yes);
    Box.setEscapeButton(Cancel);
    Box.exec();
    // Escape clicks Cancel; any close that is not a click on Yes or No also ends in saCancel.
    if (Box.clickedButton() == Yes)
        return saYes;
    if (Box.clickedButton() == No)
        return saNo;
    return saCancel;
}

bool TDialogPrompts::GetFileName(QWidget* Parent, QString& FileName,
                                 const TFileNamePrompt& Prompt) {
    QFileDialog Dialog(Parent, Prompt.Title, Prompt.InitialDir, DialogFilter(Prompt.Filter));
    Dialog.setAcceptMode(Prompt.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    Dialog.setFileMode(Prompt.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // "*.TSM" becomes "TSM", which the dialog appends to a name typed without a suffix.
    Dialog.setDefaultSuffix(DialogSuffix(Prompt.DefaultExt));
    if (!FileName.isEmpty())
        Dialog.selectFile(FileName);
    // A cancelled dialog, or one with nothing selected, leaves FileName as it came in.
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return false;
    FileName = Dialog.selectedFiles().constFirst();
    return true;
}

bool TDialogPrompts::AskPrintUnscannable(QWidget* Parent, const QString& Text) {
    QMessageBox Box(QMessageBox::Warning, QString::fromUtf8(Msg::CheckAskCaption), Text,
                    QMessageBox::NoButton, Parent);
    Box.setObjectName(QStringLiteral("D_Unscannable"));
    QPushButton* Print =
        Box.addButton(QString::fromUtf8(Msg::CheckPrintAnyway), QMessageBox::AcceptRole);
    QPushButton* Back = Box.addButton(QString::fromUtf8(Msg::CheckGoBack), QMessageBox::RejectRole);
    Print->setObjectName(QStringLiteral("B_PrintAnyway"));
    Back->setObjectName(QStringLiteral("B_GoBack"));
    // A label that would not scan costs more than a second look.
    Box.setDefaultButton(Back);
    Box.setEscapeButton(Back);
    Box.exec();
    // Escape and closing the box both count as Go back, so only a click on Print anyway returns
    // true.
    return Box.clickedButton() == Print;
}

void TDialogPrompts::ShowError(QWidget* Parent, const QString& Text) {
    QMessageBox::critical(Parent, QApplication::applicationDisplayName(), Text);
}

void TDialogPrompts::ShowAbout(QWidget* Parent, const QString& Title, const QString& Text) {
    QMessageBox::about(Parent, Title, Text);
}

QString DialogFilter(const QString& Filter) {
    // For example, "A (*.a)|*.a;*.b|B|*.c" gives the pairs (A (*.a), *.a;*.b) and (B, *.c). The
    // first description already has a "(", so it stays as it is. The second becomes "B (*.c)", and
    // the result is "A (*.a);;B (*.c)". A trailing description with no pattern is dropped, and an
    // empty Filter gives an empty string.
    const QStringList Parts = Filter.split(QLatin1Char('|'));
    QStringList Filters;
    for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
        QString Patterns = Parts[I + 1];
        Patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString& Description = Parts[I];
        Filters << (Description.contains(QLatin1Char('(')) ? Description
                                                           : Description + " (" + Patterns + ")");
    }
    return Filters.join(QStringLiteral(";;"));
}

QString DialogSuffix(const QString& DefaultExt) {
    QString Suffix = DefaultExt;
    // Strips any run of leading '*' and '.' characters, so "*.TSM" and "..TSM" both become "TSM";
    // an empty DefaultExt stays empty.
    while (Suffix.startsWith(QLatin1Char('*')) || Suffix.startsWith(QLatin1Char('.')))
        Suffix.remove(0, 1);
    return Suffix;
}

bool TDialogPrompts::AskResolution(QWidget* Parent, int& Dpi) {
    bool Ok = false;
    const int Chosen = QInputDialog::getInt(Parent, QString::fromUtf8(Msg::ExportGraphicCaption),
                                            QString::fromUtf8(Msg::ExportResolutionPrompt), Dpi,
                                            MinGraphicDpi, MaxGraphicDpi, 1, &Ok);
    if (Ok)
        Dpi = Chosen;
    return Ok;
}

bool TDialogPrompts::AskPrintToPdf(QWidget* Parent, const QString& Reason) {
    return QMessageBox::question(
               Parent, QApplication::applicationDisplayName(),
               QString::fromStdString(Format(Msg::PrintToPdfQuestion, {Reason.toStdString()})),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

bool TDialogPrompts::AskReadOutsideData(QWidget* Parent, const QString& File) {
    return QMessageBox::question(
               Parent, QApplication::applicationDisplayName(),
               QString::fromStdString(Format(Msg::AllowOutsideDataQuestion, {File.toStdString()})),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool TDialogPrompts::ChoosePrinter(QWidget* Parent, const QStringList& Names, QString& Name) {
    bool Ok = false;
    const QString Chosen =
        QInputDialog::getItem(Parent, QString::fromUtf8(Msg::ChoosePrinterCaption),
                              QString::fromUtf8(Msg::ChoosePrinterPrompt), Names, 0, false, &Ok);
    if (Ok)
        Name = Chosen;
    // Name is set on every accept, even when empty (for example with no Names), but an empty
    // choice still returns false.
    return Ok && !Chosen.isEmpty();
}

bool TDialogPrompts::AskLabelRun(QWidget* Parent, TLabelRunChoice& Choice) {
    TFormPrintLabels Form(Choice, Parent);
    // The form starts from the incoming Choice; Choice is replaced only when the form is accepted.
    if (Form.exec() != QDialog::Accepted)
        return false;
    Choice = Form.ChoiceValue();
    return true;
}

TSheetAnswer TDialogPrompts::AskSheetOfLabels(QWidget* Parent, const QString& Records) {
    QMessageBox Box(QMessageBox::Question, QApplication::applicationDisplayName(),
                    QString::fromStdString(Format(Msg::SheetOfLabelsQuestion,
                                                  {Records.toStdString(), Records.toStdString()})),
                    QMessageBox::NoButton, Parent);
    QPushButton* Layout =
        Box.addButton(QString::fromUtf8(Msg::SheetOfLabelsLayout), QMessageBox::AcceptRole);
    QPushButton* Pages =
        Box.addButton(QString::fromUtf8(Msg::SheetOfLabelsPages), QMessageBox::DestructiveRole);
    Box.addButton(QMessageBox::Cancel);
    Box.setDefaultButton(Layout);
    Box.exec();
    if (Box.clickedButton() == Layout)
        return shLabelLayout;
    // Cancel, Escape or closing the box all give shCancel.
    return Box.clickedButton() == Pages ? shPagePerRecord : shCancel;
}

bool TDialogPrompts::RunPrintDialog(QWidget* Owner, QPrinter& Printer,
                                    const TPrintDialogRequest& Request) {
    // Hands the whole job to the platform print dialog and returns its result unchanged.
    return ExecPlatformPrintDialog(Owner, Printer, Request);
}
