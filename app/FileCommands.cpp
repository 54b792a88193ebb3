// The main window's file commands: new, open, open recent, save and save as, and the question
// about unsaved changes.

#include "app/TFormMain.h"

#include "app/TRecentFiles.h"
#include "app/WindowShared.h"
#include "common/Messages.h"
#include "common/TException.h"
#include "designer/TDesignManager.h"
#include "designer/TDesigner.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "docops/DocumentFile.h"
#include "docops/DocumentHistory.h"
#include "docops/ItemCommands.h"
#include "document/DataMerge.h"
#include "document/DocumentStream.h"
#include "document/TReportPage.h"
#include "panels/TFormBarcodeProps.h"
#include "panels/TFormCalibration.h"
#include "panels/TFormDataSource.h"
#include "panels/TFormPageProps.h"
#include "panels/TPanelFields.h"
#include "printing/GraphicExport.h"
#include "printing/PrintRuns.h"
#include "printing/TPrintSetupDialog.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

const QString DocumentFilter = QStringLiteral("Tessmira (*.TSM)|*.TSM");
const QString DocumentExt = QStringLiteral("*.TSM");

} // namespace

bool TFormMain::QuerySave() {
    if (!FModified)
        return true;
    switch (FPrompts->AskSaveChanges(this)) {
    case saYes:
        // Cancelling the save dialog still lets the caller go on; an error does not.
        A_SaveExecute();
        return true;
    case saNo:
        return true;
    case saCancel:
        break;
    }
    return false;
}

void TFormMain::A_NewExecute() {
    if (!QuerySave())
        return;
    FFileName.clear();
    setWindowTitle(WindowCaption);
    InstallPage(NewDocumentPage());
    FHistory->Reset(*FPage);
    SetModified(false);
}

void TFormMain::A_CloseExecute() {
    // One document a window: what remains after closing it is a new page, as New leaves.
    A_NewExecute();
}

void TFormMain::A_OpenExecute() {
    if (!QuerySave())
        return;
    QString Name;
    if (!FPrompts->GetFileName(
            this, Name,
            {DocumentFilter, DocumentExt, QStringLiteral("Open"), QDir::currentPath(), false}))
        return;
    OpenFile(Name);
}

void TFormMain::OpenFile(const QString& Name) {
    // The file is read completely before the current page is given up, so a file that cannot be
    // read leaves the page, its file name and its modified state as they were.
    ShowDocument(Name, ReadDocument(Name));
}

void TFormMain::OpenStartupFile(const QString& Name) {
    // Kept whole, so that the recent list and Save name the file from any folder.
    const QString Path = QFileInfo(Name).absoluteFilePath();
    RunCommand([&] { ShowDocument(Path, ReadNamedDocument(Path, Name)); });
}

void TFormMain::ShowDocument(const QString& Name, std::unique_ptr<TReportPage> Page) {
    // Before the page is shown: its data file is found beside the document.
    FFileName = Name;
    InstallPage(std::move(Page));
    FHistory->Reset(*FPage);
    SetModified(false);
    SetFileCaption();
    TRecentFiles().Add(Name);
    FillRecentMenu();
}

void TFormMain::FillRecentMenu() {
    // An entry may be filling the menu anew from its own triggered signal: it goes later.
    for (QAction* Old : M_Recent->actions()) {
        M_Recent->removeAction(Old);
        Old->deleteLater();
    }
    const QStringList Files = TRecentFiles().Files();
    for (qsizetype I = 0; I < Files.size(); ++I) {
        const QString& Name = Files[I];
        QAction* Entry = M_Recent->addAction(
            QStringLiteral("&%1 %2").arg(I + 1).arg(QFileInfo(Name).fileName()));
        Entry->setData(Name);
        Entry->setStatusTip(Name);
        connect(Entry, &QAction::triggered, this,
                [this, Name] { RunCommand([this, Name] { OpenRecent(Name); }); });
    }
    M_Recent->addSeparator();
    QAction* Clear = M_Recent->addAction(QStringLiteral("Clear list"));
    Clear->setEnabled(!Files.isEmpty());
    connect(Clear, &QAction::triggered, this, [this] {
        TRecentFiles().Clear();
        FillRecentMenu();
    });
}

void TFormMain::OpenRecent(const QString& Name) {
    if (!QFileInfo::exists(Name)) {
        TRecentFiles().Remove(Name);
        FillRecentMenu();
        Raise(Msg::RecentFileMissing, {Name.toStdString()});
    }
    if (!QuerySave())
        return;
    OpenFile(Name);
}

void TFormMain::SaveToFile(bool AlwaysAsk) {
    QString Name = FFileName;
    if (AlwaysAsk || Name.isEmpty()) {
        if (!FPrompts->GetFileName(this, Name,
                                   {DocumentFilter, DocumentExt, QStringLiteral("Save as"),
                                    QDir::currentPath(), true}))
            return;
    }
    // A data file named from the document's folder is named from the new one: the same file.
    const QString Source = FPage->DataSource();
    FPage->SetDataSource(MovedDataSource(Source, DocumentFolder(), QFileInfo(Name).absolutePath()));
    try {
        WriteDocument(*FPage, Name);
    } catch (...) {
        FPage->SetDataSource(Source);
        throw;
    }
    // The data source named from the new folder is no step either.
    FHistory->Rebase();
    FFileName = Name;
    ShowDataPreview();
    SetModified(false);
    SetFileCaption();
    TRecentFiles().Add(Name);
    FillRecentMenu();
}

void TFormMain::A_SaveExecute() {
    SaveToFile(false);
}

void TFormMain::A_SaveAsExecute() {
    SaveToFile(true);
}

void TFormMain::SetFileCaption() {
    setWindowTitle(WindowCaption + " [" + FFileName + "]");
}
