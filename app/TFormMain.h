#pragma once

#include "app/CheckMarks.h"
#include "app/DataPreview.h"
#include "app/TPrompts.h"
#include "document/DataMerge.h"

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QAction;
class QInputDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QUndoStack;
class QTimer;
class QToolBar;
class TDesignPanel;
class TDesignManager;
class TDesigner;
class TDocumentHistory;
class TFormBarcodeProps;
class TFormCalibration;
class TFormCheckReport;
struct TCheckGate;
struct TCheckTarget;
struct TItemCheck;
class TFormDataSource;
class TFormLabelLayout;
struct TPrintOutcome;
class TFormPageProps;
class TLockKeys;
class TPageView;
class TPrintable;
class TRecordNavigator;
class TReportPage;
class TDataSource;

// The application shell: the one page being edited, its file name and modified state, and every
// command of the program.
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // Prompts default to the platform's message boxes and file dialogs.
    explicit TFormMain(std::unique_ptr<TPrompts> Prompts = nullptr, QWidget* Parent = nullptr);
    ~TFormMain() override;

    TReportPage* Page() const { return FPage.get(); }
    TPageView* PageView() const { return FPageView; }
    const QString& FileName() const { return FFileName; }
    bool Modified() const { return FModified; }
    QUndoStack* UndoStack() const;
    // A change of the document is done: when the stored document differs from what the last
    // step left, it becomes one undo step named Caption, and the document is modified.
    // ByKey: a step of a run of key presses, which joins the one before on the same items.
    void RecordStep(const QString& Caption, bool ByKey = false);
    // Shows the document Bytes hold in place of the page, without steps or a file name.
    void RestoreDocument(const std::string& Bytes);
    // The red marks of the surface's items that would not scan as designed.
    const TCheckMarks& CheckMarks() const { return FCheckMarks; }
    // The operation that item and property changes use to mark the document.
    void SetModified(bool Value);

    // Opens a document file in place of the current page (Open after its dialog); a file that
    // cannot be read changes nothing.
    void OpenFile(const QString& Name);
    // A file named at start-up; one that cannot be opened is named in the error shown.
    void OpenStartupFile(const QString& Name);

    // Whether unsaved changes may be dropped; asks the user when there are any.
    bool QuerySave();

    // Copies the barcode properties panel's values to every selected barcode item and reloads
    // the panel from the first; marks the document modified unless an item refused a value.
    void ApplyBarcodeProps();
    // Writes the page properties panel's values to the page and shows what the page made of them.
    void ApplyPageProps();

    // Runs one command; an error ends it and is shown in a message box, and the program goes on.
    void RunCommand(const std::function<void()>& Command);

    TDesigner* Designer1 = nullptr;
    TDesignManager* DesignManager1 = nullptr;
    TDesignPanel* DesignPanel1 = nullptr;
    TFormBarcodeProps* FormBarcodeProps = nullptr;
    TFormPageProps* FormPageProps = nullptr;
    // File > Data source: the dialog last opened, until the next one.
    TFormDataSource* FormDataSource = nullptr;
    TFormCalibration* FormCalibration = nullptr;
    // File > Check page, and Go back before a print: the one report, kept while the window is.
    TFormCheckReport* FormCheckReport = nullptr;
    // File > Label layout: the dialog last opened, until the next one.
    TFormLabelLayout* FormLabelLayout = nullptr;
    // View > Grid step: the dialog last opened, until the next one.
    QInputDialog* D_GridStep = nullptr;
    QToolBar* ToolBar1 = nullptr;
    TRecordNavigator* RecordNavigator1 = nullptr;
    QLabel* L_Modified = nullptr;
    QLabel* L_CapsLock = nullptr;
    QLabel* L_NumLock = nullptr;
    QLabel* L_Clock = nullptr;
    QLabel* L_Zoom = nullptr;
    // File > Open Recent: the recent documents, then "Clear list".
    QMenu* M_Recent = nullptr;
    QMenu* POP_DesignerPanel = nullptr;

    QAction* A_Undo = nullptr;
    QAction* A_Redo = nullptr;
    QAction* A_New = nullptr;
    QAction* A_Open = nullptr;
    QAction* A_Save = nullptr;
    QAction* A_SaveAs = nullptr;
    QAction* A_GraphExport = nullptr;
    QAction* A_Print = nullptr;
    QAction* A_PrintPreview = nullptr;
    QAction* A_PrintPdf = nullptr;
    QAction* A_CheckPage = nullptr;
    QAction* A_PrinterSetup = nullptr;
    QAction* A_DataSource = nullptr;
    QAction* A_Calibration = nullptr;
    QAction* A_LabelLayout = nullptr;
    QAction* A_Close = nullptr;
    QAction* A_ShowBarcodeProps = nullptr;
    QAction* A_ShowPageProps = nullptr;
    QAction* A_ZoomIn = nullptr;
    QAction* A_ZoomOut = nullptr;
    QAction* A_ZoomActual = nullptr;
    QAction* A_ZoomFit = nullptr;
    // View > Snap to grid and Grid step: the page's snapping and step, each a step of the document.
    QAction* A_SnapToGrid = nullptr;
    QAction* A_GridStep = nullptr;
    QAction* A_BarcodeItem = nullptr;
    QAction* A_DeleteItem = nullptr;
    QAction* A_EditCut = nullptr;
    QAction* A_EditCopy = nullptr;
    QAction* A_Paste = nullptr;
    QAction* A_EditSelectAll = nullptr;
    // Edit > Arrange: align to the first selected item, distribute between the outermost.
    QAction* A_AlignLeft = nullptr;
    QAction* A_AlignRight = nullptr;
    QAction* A_AlignTop = nullptr;
    QAction* A_AlignBottom = nullptr;
    QAction* A_AlignCentreH = nullptr;
    QAction* A_AlignCentreV = nullptr;
    QAction* A_DistributeH = nullptr;
    QAction* A_DistributeV = nullptr;
    QAction* A_About = nullptr;
    QAction* MI_Exit = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    // Undo and Redo in a panel field whose typing is applied go to the document.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();

    void A_NewExecute();
    // Closes the document, asking to save changes first, and leaves an empty new page.
    void A_CloseExecute();
    void A_OpenExecute();
    void A_SaveExecute();
    void A_SaveAsExecute();
    void A_GraphExportExecute();
    void A_PrintExecute();
    void A_PrintPreviewExecute();
    void A_PrintPdfExecute();
    void A_PrinterSetupExecute();
    // Checks the page as a print would, every record of its data source, at its printer, and
    // shows the report.
    void A_CheckPageExecute();
    // CheckRun on the page with a progress window that can cancel it; Cancelled says it was.
    std::vector<TItemCheck> CheckRunShown(TDataSource* Data, const TRunOptions& Options,
                                          const TCheckTarget& Target, bool& Cancelled);
    // What would not scan at Dpi, asked before a print: true to print anyway. Go back opens the
    // report on Checks.
    bool AskUnscannable(const std::vector<TItemCheck>& Checks, int Dpi);
    void ShowCheckReport(std::vector<TItemCheck> Checks, int Dpi);
    // Selects the page's item a report row came from and scrolls it into view.
    void ShowChecked(const TItemCheck& Check);
    void RefreshCheckMarks();
    // The check before Print and Print to PDF: AskUnscannable.
    TCheckGate PrintGate();
    // Opens the Data source dialog; OK sets the page's source and merge mode as one step.
    void A_DataSourceExecute();
    void FormDataSourceAccept();
    void A_CalibrationExecute();
    void FormCalibrationAccept();
    // Opens the Label layout dialog on the page's layout; OK applies it as one step.
    void A_LabelLayoutExecute();
    void FormLabelLayoutAccept();
    void A_BarcodeItemExecute();
    void A_DeleteItemExecute();
    void A_EditCutExecute();
    void A_EditCopyExecute();
    void A_PasteExecute();
    void A_EditSelectAllExecute();
    void A_AlignLeftExecute();
    void A_AlignRightExecute();
    void A_AlignTopExecute();
    void A_AlignBottomExecute();
    void A_AlignCentreHExecute();
    void A_AlignCentreVExecute();
    void A_DistributeHExecute();
    void A_DistributeVExecute();
    // Runs Arrange on the selected items, in selection order, as one step named Caption.
    void ArrangeSelection(const QString& Caption,
                          const std::function<void(std::span<TPrintable* const>)>& Arrange);
    void A_AboutExecute();
    void A_UndoExecute();
    void A_RedoExecute();
    void A_ZoomInExecute();
    void A_ZoomOutExecute();
    void A_ZoomActualExecute();
    void A_ZoomFitExecute();
    void A_SnapToGridExecute();
    // Asks for the step in the page's unit; OK sets it as one step, refusing what the page cannot
    // take.
    void A_GridStepExecute();
    void GridStepAccept(double Typed);
    // Steps zoom levels in (positive) or out; a view change, not a change of the document.
    void ZoomBy(int Steps);
    // Opens a document of the recent list; one that is gone leaves the list with a message.
    void OpenRecent(const QString& Name);
    void FillRecentMenu();

    // The update handlers, run whenever the application is about to wait for events.
    void UpdateActions();
    void A_SaveUpdate();
    void A_GraphExportUpdate();
    void A_DeleteItemUpdate();
    void A_EditCopyUpdate();
    void A_PasteUpdate();
    void A_EditSelectAllUpdate();
    void A_ShowPropsUpdate();
    void A_ArrangeUpdate();
    void A_SnapToGridUpdate();

    void Designer1ChangeSelection();
    void Designer1Change();

    void SaveToFile(bool AlwaysAsk);
    void InstallPage(std::unique_ptr<TReportPage> NewPage);
    // Puts a page read from the file Name in place of the current one, as the saved document.
    void ShowDocument(const QString& Name, std::unique_ptr<TReportPage> Page);
    void SetFileCaption();
    // Where the page's data file is found: the document's folder, or the current one before the
    // document has a file.
    QString DocumentFolder() const;
    // The page's data source read (again, when it changed): its columns in the Data field list,
    // its first record on the bound items.
    void ShowDataPreview();
    // Whether the page's data source may be read, asking the user about a file outside the
    // document's folder; false when the user declines.
    bool DataSourceAllowed();
    // A page of labels, one with a data source or one printing "${serial}" asks "Print labels"
    // first, Data being its source; false when the user cancels. A change of the serial numbers
    // is a step of the document.
    bool AskRunOptions(TDataSource* Data, TRunOptions& Options);
    bool SheetPerRecordMeant(const TDataSource* Data);
    // A run reached the printer: the next run starts at the first label again, and the serial
    // number it continues from is kept in the page, said after what the status bar says.
    void RunPrinted(const TPrintOutcome& Outcome);
    // The focused control of the window or of one of its panels; nullptr otherwise.
    QWidget* ActiveControl() const;
    // Where an Edit command goes: the focused text field (Field; Edit its editor, which a
    // drop-down list lacks), else the design surface (Surface) when it has the focus.
    struct TEditTarget {
        QWidget* Field = nullptr;
        QLineEdit* Edit = nullptr;
        bool Surface = false;
    };
    TEditTarget EditTarget() const;
    bool DesignPanelActive(const QWidget* Control) const;
    // The selection holds exactly one component and it is a barcode item.
    bool SingleBarcodeSelected() const;
    bool ClipboardHasText();
    void BlinkModified();
    void Tick();

    std::unique_ptr<TPrompts> FPrompts;
    std::unique_ptr<TReportPage> FPage;
    // The page on the design surface; replaced with the page.
    TPageView* FPageView = nullptr;
    QString FFileName;
    bool FModified = false;
    std::unique_ptr<TDocumentHistory> FHistory;
    // Shows the page at Value per cent.
    void SetViewZoom(std::int32_t Value);
    // Tells in the status bar, for a while, what a command did.
    void ShowDone(const char* Text, std::initializer_list<std::string_view> Args);
    // Where a job went, Sent naming the printer and the job; a stopped printer is said.
    void ShowSpooled(const TPrintOutcome& Outcome, const char* Sent);
    bool FShownOnce = false;
    bool FDestroying = false;
    TLockKeys* FLockKeys = nullptr;
    QTimer* FBlinkTimer = nullptr;
    bool FBlinkOn = true;
    bool FClipboardTextKnown = false;
    bool FClipboardHasText = false;
    TDataPreview FDataPreview;
    TCheckMarks FCheckMarks;
    // The file outside the document's folder that the user allowed its data to come from.
    QString FAllowedData;
    // The last run's options for the document of that file name, for this session only.
    QString FRunDocument;
    // The document for which a sheet a record was confirmed.
    std::optional<QString> FSheetPerRecordFor;
    TRunOptions FRunOptions;
};
