#include "app/TFormMain.h"

#include "app/RecordNavigator.h"
#include "app/TLockKeys.h"
#include "app/TPrompts.h"
#include "app/WindowShared.h"
#include "common/Messages.h"
#include "common/Rounding.h"
#include "common/TException.h"
#include "designer/TDesignManager.h"
#include "designer/TDesignPanel.h"
#include "designer/TDesigner.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "docops/DocumentFile.h"
#include "docops/DocumentHistory.h"
#include "docops/ItemCommands.h"
#include "document/DataMerge.h"
#include "document/DocumentStream.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "panels/TFormBarcodeProps.h"
#include "panels/TFormCalibration.h"
#include "panels/TFormDataSource.h"
#include "panels/TFormPageProps.h"
#include "panels/TPanelFields.h"
#include "printing/GraphicExport.h"
#include "printing/PrintRuns.h"
#include "printing/TPrintSetupDialog.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QUndoStack>

#include <exception>
#include <vector>

namespace {

const QString WindowGeometryKey = QStringLiteral("MainWindow/Geometry");
const QString WindowStateKey = QStringLiteral("MainWindow/State");
// How long the status bar tells what a command did, in milliseconds.
constexpr int StatusMessageTime = 10000;

} // namespace

TFormMain::TFormMain(std::unique_ptr<TPrompts> Prompts, QWidget* Parent)
    : QMainWindow(Parent), FPrompts(std::move(Prompts)) {
    Q_INIT_RESOURCE(tessmira);
    if (FPrompts == nullptr)
        FPrompts = std::make_unique<TDialogPrompts>();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(WindowCaption);
    // A window the user placed before takes its place again when shown.
    if (const QScreen* Screen = screen())
        resize(FirstWindowSize(Screen->availableGeometry().size()));
    setDockOptions(QMainWindow::AnimatedDocks);

    DesignPanel1 = new TDesignPanel(this);
    DesignPanel1->setObjectName(QStringLiteral("DesignPanel1"));
    setCentralWidget(DesignPanel1);
    Designer1 = new TDesigner(this);
    Designer1->setObjectName(QStringLiteral("Designer1"));
    Designer1->SetDesignPanel(DesignPanel1);
    // The manager first, so that it hears of every change before the window's handlers do.
    DesignManager1 = new TDesignManager(this);
    DesignManager1->setObjectName(QStringLiteral("DesignManager1"));
    DesignManager1->AddDesigner(Designer1);
    connect(Designer1, &TDesigner::OnChangeSelection, this, &TFormMain::Designer1ChangeSelection);
    connect(Designer1, &TDesigner::OnChange, this, &TFormMain::Designer1Change);
    connect(Designer1, &TDesigner::OnZoomWheel, this,
            [this](int Steps) { RunCommand([this, Steps] { ZoomBy(Steps); }); });
    // Del leaves the page selected, where the change above marks nothing: the items are gone.
    connect(Designer1, &TDesigner::OnDelete, this,
            [this] { RecordStep(QStringLiteral("Delete")); });

    FHistory = std::make_unique<TDocumentHistory>();
    // The printer answered for the marks: they are checked at it.
    FCheckMarks.OnTarget = [this] {
        if (!FDestroying)
            RefreshCheckMarks();
    };
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    // Where the surface stands in the data source; the document never stores it.
    RecordNavigator1 = new TRecordNavigator(this);
    addToolBar(RecordNavigator1);
    RecordNavigator1->OnGo = [this](std::int64_t Record) {
        RunCommand([this, Record] {
            FDataPreview.SetRecord(Record);
            ShowDataPreview();
        });
    };

    FPage = NewDocumentPage();
    FPageView = new TPageView(*FPage);
    FHistory->Reset(*FPage);
    // Undoing a step selects what it put back, and shows the page's values as they are again.
    FHistory->OnRestored = [this](const std::vector<TPrintable*>& Restored) {
        FormPageProps->LoadPage(FPage.get());
        if (!Restored.empty()) {
            std::vector<QObject*> Views;
            for (const TPrintable* Item : Restored)
                Views.push_back(FPageView->ViewOf(*Item));
            Designer1->SelectList(Views);
        }
        ShowDataPreview();
    };
    QUndoStack* Steps = &FHistory->Steps();
    // The modified state follows the steps: undoing back to the file's state clears it.
    connect(Steps, &QUndoStack::cleanChanged, this, [this](bool Clean) { FModified = !Clean; });
    const auto Named = [](const QString& Verb, const QString& Step) {
        return Step.isEmpty() ? Verb : Verb + QLatin1Char(' ') + Step;
    };
    connect(Steps, &QUndoStack::undoTextChanged, this, [this, Named](const QString& Step) {
        A_Undo->setText(Named(QStringLiteral("Undo"), Step));
    });
    connect(Steps, &QUndoStack::redoTextChanged, this, [this, Named](const QString& Step) {
        A_Redo->setText(Named(QStringLiteral("Redo"), Step));
    });
    connect(Steps, &QUndoStack::canUndoChanged, A_Undo, &QAction::setEnabled);
    connect(Steps, &QUndoStack::canRedoChanged, A_Redo, &QAction::setEnabled);
    A_Undo->setEnabled(false);
    A_Redo->setEnabled(false);

    FormBarcodeProps = new TFormBarcodeProps(this);
    FormBarcodeProps->hide();
    FormPageProps = new TFormPageProps(this);
    FormPageProps->hide();
    connect(FormBarcodeProps, &TFormBarcodeProps::ApplyRequested, this,
            [this] { RunCommand([this] { ApplyBarcodeProps(); }); });
    connect(FormPageProps, &TFormPageProps::ApplyRequested, this,
            [this] { RunCommand([this] { ApplyPageProps(); }); });

    // Asking another program's clipboard for its formats is a round trip: ask once per change.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { FClipboardTextKnown = false; });
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TFormMain::UpdateActions);
}

TFormMain::~TFormMain() {
    FDestroying = true;
    // The stack goes with the window's children, after this part of the window: its signals
    // must reach nothing here then.
    FHistory->Steps().blockSignals(true);
    // The panels outlive this part of the window; a field losing the focus must not apply.
    FormBarcodeProps->disconnect(this);
    FormPageProps->disconnect(this);
    // As on New and Open, the designer lets go of the page (and its selection) before it goes.
    RunCommand([this] { Designer1->SetActive(false); });
    delete FPageView;
    FPage.reset();
}

void TFormMain::RunCommand(const std::function<void()>& Command) {
    try {
        Command();
    } catch (const std::exception& Error) {
        FPrompts->ShowError(this, QString::fromStdString(Error.what()));
    }
}

void TFormMain::SetModified(bool Value) {
    FModified = Value;
    // Saved, opened or new: undoing back to here is back to the file.
    if (!Value && FHistory != nullptr)
        FHistory->Steps().setClean();
}

QUndoStack* TFormMain::UndoStack() const {
    return &FHistory->Steps();
}

void TFormMain::RecordStep(const QString& Caption, bool ByKey) {
    if (!FHistory->Record(Caption, ByKey))
        return;
    FModified = true;
    ShowDataPreview();
}

void TFormMain::RestoreDocument(const std::string& Bytes) {
    std::unique_ptr<TReportPage> Page = NewDocumentPage();
    ReadPageStream(Bytes, *Page);
    InstallPage(std::move(Page));
    FHistory->Reset(*FPage);
}

void TFormMain::SetViewZoom(std::int32_t Value) {
    FPage->SetZoom(Value);
    // The page stores its zoom, but a zoom is no change of the document: no step, no mark.
    FHistory->Rebase();
}

void TFormMain::ShowDone(const char* Text, std::initializer_list<std::string_view> Args) {
    statusBar()->showMessage(QString::fromStdString(Format(Text, Args)), StatusMessageTime);
}

void TFormMain::ApplyBarcodeProps() {
    const TDesignerSelectedComponents& Selection = Designer1->SelectedComponents();
    const TFormBarcodeProps& Panel = *FormBarcodeProps;
    // The panel shows what the first item made of the values, also after an item refused one.
    const auto ReloadPanel = [this, &Selection] {
        if (Selection.Count() > 0)
            if (TBarcodeItem* First = AsBarcodeItem(Selection.Items(0)))
                FormBarcodeProps->LoadBarcode(First);
    };
    try {
        for (int I = 0; I < Selection.Count(); ++I)
            if (TBarcodeItem* Item = AsBarcodeItem(Selection.Items(I)))
                Panel.ApplyTo(*Item);
    } catch (...) {
        ReloadPanel();
        // The items before the one that refused have changed.
        ShowDataPreview();
        throw;
    }
    ReloadPanel();
    RecordStep(QStringLiteral("Barcode properties"));
    SetModified(true);
}

void TFormMain::ApplyPageProps() {
    FormPageProps->ApplyTo(*FPage);
    FormPageProps->LoadPage(FPage.get());
    RecordStep(QStringLiteral("Page properties"));
    SetModified(true);
}

void TFormMain::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    if (FShownOnce)
        return;
    FShownOnce = true;
    RunCommand([this] {
        Designer1->SetDesignControl(FPageView);
        Designer1->SetActive(true);
        DesignManager1->SetCurrentDesigner(DesignManager1->Designers(0));
        FormPageProps->LoadPage(FPage.get());
        FormPageProps->EnableControls(true);
        addDockWidget(Qt::LeftDockWidgetArea, FormBarcodeProps);
        addDockWidget(Qt::RightDockWidgetArea, FormPageProps);
        // Each panel as wide as its captions and fields ask, the font and paper names whole,
        // while the page view keeps two fifths of the window; on a smaller window the panels
        // share the rest in proportion, down to their minimum widths.
        int Barcode = FormBarcodeProps->sizeHint().width();
        int Paper = FormPageProps->sizeHint().width();
        if (const int Room = RoundToInt(width() * 0.6); Barcode + Paper > Room) {
            Barcode = RoundToInt(static_cast<double>(Barcode) * Room / (Barcode + Paper));
            Paper = Room - Barcode;
        }
        resizeDocks({FormBarcodeProps, FormPageProps}, {Barcode, Paper}, Qt::Horizontal);
        FormBarcodeProps->show();
        FormPageProps->show();
        const QSettings Settings;
        restoreGeometry(Settings.value(WindowGeometryKey).toByteArray());
        restoreState(Settings.value(WindowStateKey).toByteArray());
        // The navigator follows the page's data source, not the last session.
        RecordNavigator1->setVisible(FDataPreview.Open());
    });
}

void TFormMain::closeEvent(QCloseEvent* Event) {
    bool MayClose = false;
    RunCommand([this, &MayClose] { MayClose = QuerySave(); });
    if (!MayClose) {
        Event->ignore();
        return;
    }
    // The next start opens the window where it was, its panels as they were.
    QSettings Settings;
    Settings.setValue(WindowGeometryKey, saveGeometry());
    Settings.setValue(WindowStateKey, saveState());
    Event->accept();
}

void TFormMain::InstallPage(std::unique_ptr<TReportPage> NewPage) {
    Designer1->SetActive(false);
    Designer1->SetDesignControl(nullptr);
    FormPageProps->LoadPage(nullptr);
    FormPageProps->EnableControls(false);
    delete FPageView;
    FPage = std::move(NewPage);
    FPageView = new TPageView(*FPage);
    FAllowedData.clear();
    Designer1->SetDesignControl(FPageView);
    Designer1->SetActive(true);
    DesignManager1->SetCurrentDesigner(DesignManager1->Designers(0));
    FormPageProps->LoadPage(FPage.get());
    FormPageProps->EnableControls(true);
    ShowDataPreview();
}

QString TFormMain::DocumentFolder() const {
    return FFileName.isEmpty() ? QDir::currentPath() : QFileInfo(FFileName).absolutePath();
}

void TFormMain::ShowDataPreview() {
    // A file outside the document's folder is not read until the user allows it.
    const QString Outside = DataSourceOutside(*FPage, DocumentFolder());
    FDataPreview.Read(*FPage, DocumentFolder(), Outside.isEmpty() || Outside == FAllowedData);
    FormBarcodeProps->SetDataColumns(FDataPreview.Columns());
    FDataPreview.Show(*FPage);
    FPageView->ShowRecords(FDataPreview.SheetRecords());
    RecordNavigator1->ShowPlace(FDataPreview.Open(), FDataPreview.Record(), FDataPreview.Count(),
                                FDataPreview.Capped());
    // After every change and undo: the marks follow the page.
    RefreshCheckMarks();
}

void TFormMain::Designer1ChangeSelection() {
    if (FDestroying)
        return;
    const TDesignerSelectedComponents& Selection = Designer1->SelectedComponents();
    bool Usable = Selection.Count() > 0;
    for (int I = 0; I < Selection.Count() && Usable; ++I)
        Usable = AsBarcodeItem(Selection.Items(I)) != nullptr;
    // A field that is disabled under the keyboard would pass the focus on to the next one, in
    // the page panel, where an arrow key changes the paper: the surface takes it instead.
    if (!Usable && FormBarcodeProps->isAncestorOf(QApplication::focusWidget()))
        DesignPanel1->setFocus(Qt::OtherFocusReason);
    FormBarcodeProps->EnableControls(Usable);
    FormBarcodeProps->LoadBarcode(Usable ? AsBarcodeItem(Selection.Items(0)) : nullptr);
}

void TFormMain::Designer1Change() {
    // A move or resize on the surface is a step; a scroll changes no stored value and makes none.
    RecordStep(Designer1->LastChange() == dcResize ? QStringLiteral("Resize")
                                                   : QStringLiteral("Move"),
               Designer1->LastChangeByKey());
    const TDesignerSelectedComponents& Selection = Designer1->SelectedComponents();
    if (Selection.Count() == 0)
        return;
    TBarcodeItem* First = AsBarcodeItem(Selection.Items(0));
    if (First == nullptr)
        return;
    FormBarcodeProps->LoadBarcode(First);
    SetModified(true);
}

void TFormMain::BlinkModified() {
    QPalette Palette = L_Modified->palette();
    Palette.setColor(QPalette::WindowText,
                     FBlinkOn ? QColor(Qt::red) : Palette.color(QPalette::Window));
    L_Modified->setPalette(Palette);
    FBlinkOn = !FBlinkOn;
}

void TFormMain::Tick() {
    SetText(L_Clock, QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss")));
    FLockKeys->Refresh();
}
