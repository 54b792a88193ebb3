// The main window's command set: its actions, menus, tool bar and status bar, and when each
// command can run.

#include "app/TFormMain.h"

#include "app/TLockKeys.h"
#include "app/TPrompts.h"
#include "app/WindowShared.h"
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
#include "panels/TFormBarcodeProps.h"
#include "panels/TFormCalibration.h"
#include "panels/TFormDataSource.h"
#include "panels/TFormPageProps.h"
#include "panels/TPanelFields.h"
#include "printing/GraphicExport.h"
#include "printing/PrintRuns.h"
#include "printing/TPrintSetupDialog.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace {

// One row of the command table. CreateActions turns each row into a QAction and stores it in the
// member Field points to.
struct TActionSpec {
    // A pointer to the TFormMain member that receives the created action. CreateActions assigns it
    // through this->*Field, so every listed member is set once the loop ends.
    QAction* TFormMain::*Field;
    const char* Name;
    const char* Caption;
    const char* Hint;             // "" for none
    const char* Shortcut;         // "" for none
    const char* Category;         // "" for none
    int Image;                    // index into ActionImages, -1 for none
    void (TFormMain::*Execute)(); // nullptr: the action is wired by hand
};

// A shortcut of QKeySequence's standard keys: the key GNOME and KDE bind, shown in the menu and
// taken also where the desktop binds none (Qt's own scheme has none for Exit and Save as), and
// whatever else the desktop binds to it.
struct TActionKey {
    // The member whose shortcut list the ActionKeys loop replaces. The action must already exist,
    // so CreateActions runs this loop after the table loop.
    QAction* TFormMain::*Field;
    QKeySequence::StandardKey Standard; // QKeySequence::UnknownKey: Fallback alone
    // Goes first in the shortcut list, so it becomes the action's primary shortcut and the one the
    // menu shows. The static_assert in CreateActions requires that it is never empty.
    const char* Fallback;
};

// One icon: a theme name tried first, and a bundled resource used when the theme has no such icon
// or no theme name is given.
struct TActionImage {
    const char* ThemeName; // freedesktop icon name; "" where the naming scheme has none
    const char* Resource;  // bundled fallback
};

// IL_Actions: new, open, save, export graphic, print, insert barcode, delete, undo, redo, check
// page.
constexpr std::array<TActionImage, 10> ActionImages = {{
    {"document-new", ":/icons/new.svg"},
    {"document-open", ":/icons/open.svg"},
    {"document-save", ":/icons/save.svg"},
    {"", ":/icons/export.svg"},
    {"document-print", ":/icons/print.svg"},
    {"", ":/icons/barcode.svg"},
    {"edit-delete", ":/icons/delete.svg"},
    {"edit-undo", ":/icons/undo.svg"},
    {"edit-redo", ":/icons/redo.svg"},
    {"", ":/icons/check.svg"},
}};

// Image must lie within 0..9, because std::array's operator[] does no bounds check. CreateActions
// only calls this for rows with Image >= 0.
QIcon ActionIcon(int Image) {
    const TActionImage& Entry = ActionImages[static_cast<std::size_t>(Image)];
    const QIcon Bundled(QString::fromLatin1(Entry.Resource));
    // A row with an empty theme name always gets its bundled icon; index 3 (export), for example,
    // always gets export.svg. For the other rows, QIcon::fromTheme falls back to Bundled when the
    // desktop theme lacks the name.
    if (*Entry.ThemeName == '\0')
        return Bundled;
    return QIcon::fromTheme(QString::fromLatin1(Entry.ThemeName), Bundled);
}

// The focused field as the Edit commands see it: a line edit, spin box or combo box.
struct TTextField {
    // The widget the Edit commands treat as focused: a line edit itself, or the spin box or combo
    // box that holds one.
    QWidget* Field = nullptr;
    // The line edit that holds the text. QComboBox::lineEdit returns null for a non-editable combo
    // box, so this can be null while Field is set.
    QLineEdit* Edit = nullptr;
};

// Returns an empty result for a null control, for one marked with NoTextCommandsProperty, and for
// any widget that is not one of the three kinds. The swap to the parent comes first, so the
// property is read from the box rather than from its inner editor.
TTextField TextFieldOf(QWidget* Control) {
    if (Control == nullptr)
        return {};
    // The editor inside a spin box or combo box stands for its box.
    if (qobject_cast<QLineEdit*>(Control) != nullptr && Control->parentWidget() != nullptr &&
        (qobject_cast<QAbstractSpinBox*>(Control->parentWidget()) != nullptr ||
         qobject_cast<QComboBox*>(Control->parentWidget()) != nullptr))
        Control = Control->parentWidget();
    // Because the swap has already happened, marking a spin box or combo box also covers the
    // editor inside it.
    if (Control->property(NoTextCommandsProperty).toBool())
        return {};
    if (auto* Edit = qobject_cast<QLineEdit*>(Control))
        return {Edit, Edit};
    // The spin box's editor is found as a child widget, because QAbstractSpinBox::lineEdit is
    // protected.
    if (auto* Spin = qobject_cast<QAbstractSpinBox*>(Control))
        return {Spin, Spin->findChild<QLineEdit*>()};
    if (auto* Combo = qobject_cast<QComboBox*>(Control))
        return {Combo, Combo->lineEdit()};
    return {};
}

// Leaves the action untouched when its state already matches, so the repeated update passes in
// UpdateActions only touch actions whose state really changes.
void SetEnabled(QAction* Action, bool Value) {
    if (Action->isEnabled() != Value)
        Action->setEnabled(Value);
}

// At least Width pixels, wider where the font needs it to show Sample whole.
QLabel* StatusLabel(int Width, const QString& Sample) {
    // Created without a parent; addPermanentWidget in CreateStatusBar reparents it to the status
    // bar.
    auto* Label = new QLabel;
    // The sample's width plus 12 pixels of margin, or Width if that is larger. For Width 56 and
    // "100%" measuring 30 px, 42 < 56 gives 56. If a larger font measures it at 50 px, the label
    // gets 62.
    Label->setFixedWidth(std::max(Width, Label->fontMetrics().horizontalAdvance(Sample) + 12));
    Label->setAlignment(Qt::AlignCenter);
    return Label;
}

} // namespace

// CreateMenus and CreateToolBar read the members this function fills, so it has to run first. Each
// action is parented to the window. Rows with a handler have their triggered signal routed through
// RunCommand. The two rows without one, the panel toggles, are connected at the end.
void TFormMain::CreateActions() {
    // The command table: caption, hint, shortcut, category, image and handler of every action.
    static constexpr std::array<TActionSpec, 39> ActionTable = {{
        {&TFormMain::A_Undo, "A_Undo", "Undo", "Undo the last change", "Ctrl+Z", "Edit", 7,
         &TFormMain::A_UndoExecute},
        {&TFormMain::A_Redo, "A_Redo", "Redo", "Redo the change undone", "Ctrl+Y", "Edit", 8,
         &TFormMain::A_RedoExecute},
        {&TFormMain::A_New, "A_New", "New", "Create a new barcode page", "Ctrl+N", "File", 0,
         &TFormMain::A_NewExecute},
        {&TFormMain::A_Open, "A_Open", "Open", "Open barcode page file", "Ctrl+O", "File", 1,
         &TFormMain::A_OpenExecute},
        {&TFormMain::A_Save, "A_Save", "Save", "Save page to file", "Ctrl+S", "File", 2,
         &TFormMain::A_SaveExecute},
        {&TFormMain::A_SaveAs, "A_SaveAs", "Save as...", "", "", "File", -1,
         &TFormMain::A_SaveAsExecute},
        {&TFormMain::A_GraphExport, "A_GraphExport", "Export barcode graphic...",
         "Export barcode graphic", "", "File", 3, &TFormMain::A_GraphExportExecute},
        {&TFormMain::A_Print, "A_Print", "Print", "Print page to printer", "Ctrl+P", "File", 4,
         &TFormMain::A_PrintExecute},
        {&TFormMain::A_PrintPreview, "A_PrintPreview", "Print preview...",
         "Show the page as it prints", "", "File", -1, &TFormMain::A_PrintPreviewExecute},
        {&TFormMain::A_PrintPdf, "A_PrintPdf", "Print to PDF...", "Print page to a PDF file", "",
         "File", -1, &TFormMain::A_PrintPdfExecute},
        {&TFormMain::A_CheckPage, "A_CheckPage", "Check page",
         "Check that every barcode would scan as the page prints", "F7", "File", 9,
         &TFormMain::A_CheckPageExecute},
        {&TFormMain::A_PrinterSetup, "A_PrinterSetup", "Printer setup...", "", "", "File", -1,
         &TFormMain::A_PrinterSetupExecute},
        {&TFormMain::A_DataSource, "A_DataSource", "Data source...",
         "Choose the records that fill the page's barcodes", "", "File", -1,
         &TFormMain::A_DataSourceExecute},
        {&TFormMain::A_Calibration, "A_Calibration", "Printer calibration...",
         "Move the print on a printer to where it belongs", "", "File", -1,
         &TFormMain::A_CalibrationExecute},
        {&TFormMain::A_LabelLayout, "A_LabelLayout", "Label layout...",
         "Cut the page into labels: a label product, or columns, rows, gaps and margins", "",
         "File", -1, &TFormMain::A_LabelLayoutExecute},
        {&TFormMain::A_Close, "A_Close", "Close", "Close the page and start a new one", "", "File",
         -1, &TFormMain::A_CloseExecute},
        {&TFormMain::A_ShowBarcodeProps, "A_ShowBarcodeProps", "Barcode properties", "", "", "View",
         -1, nullptr},
        {&TFormMain::A_ShowPageProps, "A_ShowPageProps", "Page properties", "", "", "View", -1,
         nullptr},
        {&TFormMain::A_ZoomIn, "A_ZoomIn", "Zoom in", "Show the page larger", "Ctrl++", "View", -1,
         &TFormMain::A_ZoomInExecute},
        {&TFormMain::A_ZoomOut, "A_ZoomOut", "Zoom out", "Show the page smaller", "Ctrl+-", "View",
         -1, &TFormMain::A_ZoomOutExecute},
        {&TFormMain::A_ZoomActual, "A_ZoomActual", "Actual size", "Show the page at 100 %",
         "Ctrl+0", "View", -1, &TFormMain::A_ZoomActualExecute},
        {&TFormMain::A_ZoomFit, "A_ZoomFit", "Fit page", "Show the whole page", "", "View", -1,
         &TFormMain::A_ZoomFitExecute},
        {&TFormMain::A_SnapToGrid, "A_SnapToGrid", "Snap to grid",
         "Put dragged items and edges on the page's grid", "", "View", -1,
         &TFormMain::A_SnapToGridExecute},
        {&TFormMain::A_GridStep, "A_GridStep", "Grid step...",
         "The step of the page's grid, in the page's unit", "", "View", -1,
         &TFormMain::A_GridStepExecute},
        {&TFormMain::A_BarcodeItem, "A_BarcodeItem", "Insert barcode", "Insert barcode", "", "Edit",
         5, &TFormMain::A_BarcodeItemExecute},
        {&TFormMain::A_DeleteItem, "A_DeleteItem", "Delete", "Delete selected items", "", "Edit", 6,
         &TFormMain::A_DeleteItemExecute},
        {&TFormMain::A_EditCut, "A_EditCut", "C&ut", "", "Ctrl+X", "Edit", -1,
         &TFormMain::A_EditCutExecute},
        {&TFormMain::A_EditCopy, "A_EditCopy", "&Copy", "", "Ctrl+C", "Edit", -1,
         &TFormMain::A_EditCopyExecute},
        {&TFormMain::A_Paste, "A_Paste", "&Paste", "", "Ctrl+V", "Edit", -1,
         &TFormMain::A_PasteExecute},
        {&TFormMain::A_EditSelectAll, "A_EditSelectAll", "Select &all", "", "Ctrl+A", "Edit", -1,
         &TFormMain::A_EditSelectAllExecute},
        {&TFormMain::A_AlignLeft, "A_AlignLeft", "Align &left",
         "Line the selected items' left edges up with the first selected", "", "Edit", -1,
         &TFormMain::A_AlignLeftExecute},
        {&TFormMain::A_AlignRight, "A_AlignRight", "Align &right",
         "Line the selected items' right edges up with the first selected", "", "Edit", -1,
         &TFormMain::A_AlignRightExecute},
        {&TFormMain::A_AlignTop, "A_AlignTop", "Align &top",
         "Line the selected items' top edges up with the first selected", "", "Edit", -1,
         &TFormMain::A_AlignTopExecute},
        {&TFormMain::A_AlignBottom, "A_AlignBottom", "Align &bottom",
         "Line the selected items' bottom edges up with the first selected", "", "Edit", -1,
         &TFormMain::A_AlignBottomExecute},
        {&TFormMain::A_AlignCentreH, "A_AlignCentreH", "Centre &horizontally",
         "Move the selected items sideways to the first selected one's centre", "", "Edit", -1,
         &TFormMain::A_AlignCentreHExecute},
        {&TFormMain::A_AlignCentreV, "A_AlignCentreV", "Centre &vertically",
         "Move the selected items up or down to the first selected one's centre", "", "Edit", -1,
         &TFormMain::A_AlignCentreVExecute},
        {&TFormMain::A_DistributeH, "A_DistributeH", "&Distribute horizontally",
         "Equal gaps across between the leftmost and the rightmost selected item", "", "Edit", -1,
         &TFormMain::A_DistributeHExecute},
        {&TFormMain::A_DistributeV, "A_DistributeV", "Distribute v&ertically",
         "Equal gaps down between the topmost and the lowest selected item", "", "Edit", -1,
         &TFormMain::A_DistributeVExecute},
        {&TFormMain::A_About, "A_About", "About...", "", "", "", -1, &TFormMain::A_AboutExecute},
    }};
    for (const TActionSpec& Spec : ActionTable) {
        auto* Action = new QAction(QString::fromLatin1(Spec.Caption), this);
        Action->setObjectName(QString::fromLatin1(Spec.Name));
        // An empty hint leaves both the tool tip and the status tip unset.
        const QString Hint = QString::fromLatin1(Spec.Hint);
        if (!Hint.isEmpty()) {
            Action->setToolTip(Hint);
            Action->setStatusTip(Hint);
        }
        // The shortcut is parsed from its portable text form, e.g. "Ctrl+Z". An empty string
        // leaves the action without a shortcut until a later step sets one.
        if (*Spec.Shortcut != '\0')
            Action->setShortcut(QKeySequence(QString::fromLatin1(Spec.Shortcut)));
        // Stored as a dynamic property even when empty; the About row gets an empty category.
        Action->setProperty("category", QString::fromLatin1(Spec.Category));
        if (Spec.Image >= 0)
            Action->setIcon(ActionIcon(Spec.Image));
        // This pointer-to-member assignment is what makes A_Undo, A_New and the others usable
        // after the loop.
        this->*Spec.Field = Action;
        // Execute is copied into both lambdas, so each action calls its own handler. The call
        // happens inside RunCommand, the same path the dialog accepts take.
        if (const auto Execute = Spec.Execute)
            connect(Action, &QAction::triggered, this,
                    [this, Execute] { RunCommand([this, Execute] { (this->*Execute)(); }); });
    }
    // Not in the table: Exit calls QWidget::close directly rather than going through RunCommand.
    MI_Exit = new QAction(QStringLiteral("Exit"), this);
    MI_Exit->setObjectName(QStringLiteral("MI_Exit"));
    connect(MI_Exit, &QAction::triggered, this, &QWidget::close);

    // Insert is no standard key.
    static constexpr std::array<TActionKey, 5> ActionKeys = {{
        {&TFormMain::A_SaveAs, QKeySequence::SaveAs, "Ctrl+Shift+S"},
        {&TFormMain::A_Close, QKeySequence::Close, "Ctrl+W"},
        {&TFormMain::MI_Exit, QKeySequence::Quit, "Ctrl+Q"},
        {&TFormMain::A_BarcodeItem, QKeySequence::UnknownKey, "Ins"},
        {&TFormMain::A_DeleteItem, QKeySequence::Delete, "Del"},
    }};
    // A compile-time check that every row has a fallback, so each shortcut list starts with a real
    // key sequence.
    static_assert(std::ranges::all_of(ActionKeys,
                                      [](const TActionKey& Row) { return *Row.Fallback != '\0'; }));
    // setShortcuts replaces whatever the table gave the action. For Save as, the list starts with
    // Ctrl+Shift+S and then gets each binding of QKeySequence::SaveAs that is not already present.
    // With UnknownKey, keyBindings returns an empty list, so Insert keeps only "Ins".
    for (const TActionKey& Row : ActionKeys) {
        // The key the menu shows first; the desktop's others work too.
        QList<QKeySequence> Keys{QKeySequence(QString::fromLatin1(Row.Fallback))};
        // The contains check skips a desktop binding equal to the fallback, so no key appears
        // twice in the list.
        for (const QKeySequence& Bound : QKeySequence::keyBindings(Row.Standard))
            if (!Keys.contains(Bound))
                Keys << Bound;
        (this->*Row.Field)->setShortcuts(Keys);
    }
    // Ins and Del are the page's keys while it has the focus (CreateMenus); in a panel they stay
    // the field's, and in a list, which has no text to delete, they do nothing.
    for (QAction* Action : {A_BarcodeItem, A_DeleteItem})
        Action->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    // The barcode panel's action starts checked and the page panel's unchecked. A_ShowPropsUpdate
    // later aligns both with the panels' real visibility.
    A_ShowBarcodeProps->setCheckable(true);
    A_ShowBarcodeProps->setChecked(true);
    A_ShowPageProps->setCheckable(true);
    // Qt flips the check state when the action triggers, and A_SnapToGridExecute flips the page's
    // setting, so the two change together. A_SnapToGridUpdate re-aligns them whenever the page's
    // setting changes by other means.
    A_SnapToGrid->setCheckable(true);

    // Ctrl+Shift+Z redoes too, as in most programs.
    A_Redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    // The panel toggles are connected directly rather than through RunCommand, and they record no
    // step: they only show or hide a panel.
    connect(A_ShowBarcodeProps, &QAction::triggered, this,
            [this](bool Checked) { FormBarcodeProps->setVisible(Checked); });
    connect(A_ShowPageProps, &QAction::triggered, this,
            [this](bool Checked) { FormPageProps->setVisible(Checked); });
}

// Puts the same actions into several menus, so a menu entry, a pop-up entry and a tool button
// share one enabled state and one handler.
void TFormMain::CreateMenus() {
    QMenu* File = menuBar()->addMenu(QStringLiteral("&File"));
    File->addAction(A_New);
    File->addSeparator();
    File->addAction(A_Open);
    // The recent-files submenu gets an object name, like the window's other named widgets.
    M_Recent = File->addMenu(QStringLiteral("Open Recent"));
    M_Recent->setObjectName(QStringLiteral("M_Recent"));
    // The list is filled now and again each time the submenu opens, so it reflects the latest
    // files.
    connect(M_Recent, &QMenu::aboutToShow, this, &TFormMain::FillRecentMenu);
    FillRecentMenu();
    File->addSeparator();
    File->addActions({A_Save, A_SaveAs, A_GraphExport});
    File->addSeparator();
    File->addActions({A_Print, A_PrintPreview, A_PrintPdf, A_CheckPage, A_PrinterSetup,
                      A_Calibration, A_DataSource});
    File->addAction(A_LabelLayout);
    File->addSeparator();
    File->addActions({A_Close, MI_Exit});

    QMenu* Edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    Edit->addActions({A_Undo, A_Redo});
    Edit->addSeparator();
    Edit->addActions({A_BarcodeItem, A_DeleteItem});
    Edit->addSeparator();
    Edit->addActions({A_EditCut, A_EditCopy, A_Paste});
    Edit->addSeparator();
    Edit->addAction(A_EditSelectAll);
    QMenu* Arrange = Edit->addMenu(QStringLiteral("A&rrange"));
    Arrange->setObjectName(QStringLiteral("M_Arrange"));
    Arrange->addActions(
        {A_AlignLeft, A_AlignRight, A_AlignTop, A_AlignBottom, A_AlignCentreH, A_AlignCentreV});
    Arrange->addSeparator();
    Arrange->addActions({A_DistributeH, A_DistributeV});

    QMenu* View = menuBar()->addMenu(QStringLiteral("&View"));
    View->addActions({A_ShowBarcodeProps, A_ShowPageProps});
    View->addSeparator();
    View->addActions({A_ZoomIn, A_ZoomOut, A_ZoomActual, A_ZoomFit});
    View->addSeparator();
    View->addActions({A_SnapToGrid, A_GridStep});

    QMenu* Help = menuBar()->addMenu(QStringLiteral("&Help"));
    Help->addAction(A_About);

    // Ins and Del have a WidgetWithChildrenShortcut context. Adding the two actions here ties
    // their keys to the design panel and its children, so they fire only while the focus is inside
    // it.
    DesignPanel1->addActions({A_BarcodeItem, A_DeleteItem});
    POP_DesignerPanel = new QMenu(this);
    POP_DesignerPanel->setObjectName(QStringLiteral("POP_DesignerPanel"));
    // The pop-up reuses the window's actions, so its entries follow the same enable updates as the
    // Edit menu.
    POP_DesignerPanel->addActions({A_BarcodeItem, A_DeleteItem});
    POP_DesignerPanel->addSeparator();
    POP_DesignerPanel->addAction(A_GraphExport);
    POP_DesignerPanel->addSeparator();
    POP_DesignerPanel->addActions({A_EditCut, A_EditCopy, A_Paste});
    POP_DesignerPanel->addSeparator();
    POP_DesignerPanel->addAction(A_EditSelectAll);
    // The surface's menu is the designer's: it opens it on a right release or the menu key.
    Designer1->SetPopupMenu(POP_DesignerPanel);
}

// Built from actions created by CreateActions. The icons are 24 px, and the buttons have a fixed
// size so the bar's spacing stays even.
void TFormMain::CreateToolBar() {
    // The object name lets QMainWindow::saveState tell the tool bar apart from others.
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->addActions({A_New, A_Open, A_Save, A_GraphExport, A_Print, A_CheckPage});
    ToolBar1->addSeparator();
    ToolBar1->addActions({A_BarcodeItem, A_DeleteItem});
    ToolBar1->addSeparator();
    ToolBar1->addActions({A_Undo, A_Redo});
    for (QAction* Action : ToolBar1->actions())
        if (auto* Button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(Action))) {
            // Only entries whose widget is a QToolButton are resized. The cast skips the
            // separators.
            Button->setFixedSize(31, 30);
            Button->setAutoRaise(true);
        }
}

// L_Modified is a normal widget on the left, where temporary status messages can cover it. The
// permanent labels stay at the right in the order zoom, Caps, Num, clock.
void TFormMain::CreateStatusBar() {
    // Each sample passed to StatusLabel below is the text shape its label will show, so none of
    // them is cut off.
    L_Modified = new QLabel(QStringLiteral(" "));
    L_Modified->setObjectName(QStringLiteral("L_Modified"));
    L_Modified->setFixedWidth(88);
    QFont Bold = L_Modified->font();
    Bold.setBold(true);
    L_Modified->setFont(Bold);
    statusBar()->addWidget(L_Modified);

    L_CapsLock = StatusLabel(104, QStringLiteral("Caps: Off"));
    L_CapsLock->setObjectName(QStringLiteral("L_CapsLock"));
    L_NumLock = StatusLabel(104, QStringLiteral("Num: Off"));
    L_NumLock->setObjectName(QStringLiteral("L_NumLock"));
    L_Clock = StatusLabel(104, QStringLiteral("00/00/00 00:00:00"));
    L_Clock->setObjectName(QStringLiteral("L_Clock"));
    L_Zoom = StatusLabel(56, QStringLiteral("100%"));
    L_Zoom->setObjectName(QStringLiteral("L_Zoom"));
    statusBar()->addPermanentWidget(L_Zoom);
    statusBar()->addPermanentWidget(L_CapsLock);
    statusBar()->addPermanentWidget(L_NumLock);
    statusBar()->addPermanentWidget(L_Clock);

    // Read by UpdateActions for the Caps and Num labels.
    FLockKeys = new TLockKeys(this);
    // An application-wide filter: eventFilter sees events for every object but acts only on
    // ShortcutOverride events of the focused widget.
    QCoreApplication::instance()->installEventFilter(this);
    // Runs only while the document is modified; A_SaveUpdate starts and stops it.
    FBlinkTimer = new QTimer(this);
    FBlinkTimer->setInterval(500);
    connect(FBlinkTimer, &QTimer::timeout, this, &TFormMain::BlinkModified);
    // Called once so the label starts in a known state before the first timeout. Tick below fills
    // the clock at once instead of one second later.
    BlinkModified();
    // Parented to the window, so it is destroyed with it and needs no member.
    auto* Clock = new QTimer(this);
    Clock->setInterval(1000);
    connect(Clock, &QTimer::timeout, this, &TFormMain::Tick);
    Clock->start();
    Tick();
}

// Refreshes every enabled and checked state, plus the lock-key and zoom labels. It can run often
// because SetEnabled and the update helpers only write what has changed.
void TFormMain::UpdateActions() {
    A_SaveUpdate();
    A_GraphExportUpdate();
    A_DeleteItemUpdate();
    A_EditCopyUpdate();
    A_PasteUpdate();
    A_EditSelectAllUpdate();
    A_ShowPropsUpdate();
    A_ArrangeUpdate();
    A_SnapToGridUpdate();
    SetText(L_CapsLock,
            FLockKeys->CapsLock() ? QStringLiteral("Caps: On") : QStringLiteral("Caps: Off"));
    SetText(L_NumLock,
            FLockKeys->NumLock() ? QStringLiteral("Num: On") : QStringLiteral("Num: Off"));
    // Shows the page's zoom with a percent sign; a zoom of 150 reads "150%".
    SetText(L_Zoom, QStringLiteral("%1%").arg(FPage->Zoom()));
}

// Save is enabled only while the document is modified.
void TFormMain::A_SaveUpdate() {
    SetEnabled(A_Save, FModified);
    const QString Text = FModified ? QStringLiteral("Modified") : QString();
    // Returns early when the text is unchanged, so repeated updates neither restart the blink
    // timer nor reset its phase.
    if (L_Modified->text() == Text)
        return;
    L_Modified->setText(Text);
    // On a change, the blink phase is reset and applied at once. The timer then runs only while
    // the text says "Modified". After a save, the text becomes empty and the timer stops.
    FBlinkOn = true;
    BlinkModified();
    if (FModified)
        FBlinkTimer->start();
    else
        FBlinkTimer->stop();
}

// Export needs exactly one selected barcode; two barcodes, or none, disable it.
void TFormMain::A_GraphExportUpdate() {
    SetEnabled(A_GraphExport, SingleBarcodeSelected());
}

// Enabled when at least one selected component passes IsPrintable. An empty selection disables it.
void TFormMain::A_DeleteItemUpdate() {
    const TDesignerSelectedComponents& Selection = Designer1->SelectedComponents();
    bool Any = false;
    // The loop stops at the first printable component.
    for (int I = 0; I < Selection.Count() && !Any; ++I)
        Any = IsPrintable(Selection.Items(I));
    SetEnabled(A_DeleteItem, Any);
}

// Cut and Copy share one condition. A focused text field always allows them. On the design
// surface, exactly one barcode must be selected. With the focus anywhere else, both are disabled.
void TFormMain::A_EditCopyUpdate() {
    const TEditTarget Target = EditTarget();
    const bool Enabled = Target.Field != nullptr || (Target.Surface && SingleBarcodeSelected());
    SetEnabled(A_EditCut, Enabled);
    SetEnabled(A_EditCopy, Enabled);
}

// The clipboard's state is read once and cached until FClipboardTextKnown is cleared. A null mime
// data counts as no text.
bool TFormMain::ClipboardHasText() {
    if (!FClipboardTextKnown) {
        // QGuiApplication::clipboard() gives the application's shared clipboard.
        const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
        FClipboardHasText = Data != nullptr && Data->hasText();
        FClipboardTextKnown = true;
    }
    return FClipboardHasText;
}

void TFormMain::A_PasteUpdate() {
    const TEditTarget Target = EditTarget();
    const bool Enabled =
        Target.Field != nullptr ? ClipboardHasText() : Target.Surface && ClipboardHasComponent();
    // The clipboard is only checked for the target that has focus: text for a field, a component
    // for the surface. Anything else disables Paste.
    SetEnabled(A_Paste, Enabled);
}

// Enabled for any focused text field, or when the focus is on the design surface.
void TFormMain::A_EditSelectAllUpdate() {
    const TEditTarget Target = EditTarget();
    SetEnabled(A_EditSelectAll, Target.Field != nullptr || Target.Surface);
}

// Updates each check in either direction, so a panel shown or hidden by other means is reflected.
// isHidden reports only an explicit hide, so a panel inside a hidden parent still counts as shown.
void TFormMain::A_ShowPropsUpdate() {
    for (const auto& [Action, Panel] :
         {std::pair<QAction*, QWidget*>{A_ShowBarcodeProps, FormBarcodeProps},
          std::pair<QAction*, QWidget*>{A_ShowPageProps, FormPageProps}})
        if (Action->isChecked() == Panel->isHidden())
            Action->setChecked(!Panel->isHidden());
}

void TFormMain::A_SnapToGridUpdate() {
    // The page's own setting, also after an undo or another document.
    if (A_SnapToGrid->isChecked() != FPage->SnapToGrid())
        A_SnapToGrid->setChecked(FPage->SnapToGrid());
}

// Walks the parent chain from the focused widget up. It returns that widget only if this window is
// an ancestor, so focus in an unrelated top-level window gives nullptr.
QWidget* TFormMain::ActiveControl() const {
    // A floating panel is a window of its own but still a child of the main window.
    for (QWidget* W = QApplication::focusWidget(); W != nullptr; W = W->parentWidget())
        if (W == this)
            return QApplication::focusWidget();
    return nullptr;
}

// True when Control is DesignPanel1 or any descendant of it. A null control gives false.
bool TFormMain::DesignPanelActive(const QWidget* Control) const {
    for (const QWidget* W = Control; W != nullptr; W = W->parentWidget())
        if (W == DesignPanel1)
            return true;
    return false;
}

// True only for a selection of exactly one item that is a barcode.
bool TFormMain::SingleBarcodeSelected() const {
    const TDesignerSelectedComponents& Selection = Designer1->SelectedComponents();
    return Selection.Count() == 1 && AsBarcodeItem(Selection.Items(0)) != nullptr;
}

// Qt sends ShortcutOverride to the focused widget before running a shortcut; a widget that accepts
// it gets the key as typing instead. Returning true keeps the event away from the field, so the
// override stays unaccepted and the window's Undo or Redo fires. Returning false lets the field
// claim the key.
bool TFormMain::eventFilter(QObject* Watched, QEvent* Event) {
    // Any other event, or one for a widget without the focus, goes to the normal filter chain.
    if (Event->type() != QEvent::ShortcutOverride || Watched != QApplication::focusWidget())
        return QMainWindow::eventFilter(Watched, Event);
    // The pressed combination is compared with every shortcut of Undo and Redo, so Ctrl+Shift+Z is
    // caught as well as Ctrl+Y.
    const QKeySequence Pressed(static_cast<QKeyEvent*>(Event)->keyCombination());
    // Other keys pass on untouched.
    if (!A_Undo->shortcuts().contains(Pressed) && !A_Redo->shortcuts().contains(Pressed))
        return false;
    // A field keeps its own typing to undo until it is applied (panels then clear its modified
    // flag); after that the keys undo the document's steps, as the Edit menu does. Left
    // unaccepted, the override lets the window's key act.
    const TEditTarget Target = EditTarget();
    // A field with unapplied typing (isModified true) gives false and undoes its own text. A field
    // with no pending edit gives true, so the document's history is used. Focus outside a text
    // field gives false.
    return Target.Edit != nullptr && !Target.Edit->isModified();
}

// Edit commands resolve their target here. A recognised text field wins. Otherwise only the
// Surface flag is set, when the focus lies in the design panel. With no focus in this window,
// everything is empty and the Edit commands disable.
TFormMain::TEditTarget TFormMain::EditTarget() const {
    QWidget* Control = ActiveControl();
    // A field marked with NoTextCommandsProperty yields no field here, so its commands fall
    // through to the surface test.
    if (const TTextField Field = TextFieldOf(Control); Field.Field != nullptr)
        return {Field.Field, Field.Edit, false};
    // A marked field that sits inside the design panel therefore counts as the surface.
    return {nullptr, nullptr, DesignPanelActive(Control)};
}
