#include "AppTestSupport.h"

#include "app/TFormMain.h"
#include "app/TPrompts.h"
#include "app/WindowShared.h"
#include "designer/TDesignManager.h"
#include "designer/TDesignPanel.h"
#include "designer/TDesigner.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "panels/TFormBarcodeProps.h"
#include "panels/TFormPageProps.h"
#include "panels/TPanelFields.h"
#include "tests/panels/PanelTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <QtTest>
#include <deque>
#include <functional>
#include <optional>

namespace {

// Lets the event loop wait once, which is when the commands' enabled states are brought up to date.
struct TWindow {
    TRecordingPrompts* Prompts = new TRecordingPrompts;
    TFormMain Form{std::unique_ptr<TPrompts>(Prompts)};

    TWindow() {
        // An unscripted unsaved-changes question is cancelled.
        Prompts->SaveDefault = saCancel;
        Form.show();
        QApplication::setActiveWindow(&Form);
        if (!QTest::qWaitForWindowActive(&Form))
            qWarning("main window did not become active");
        Idle();
    }
};

// What a menu shows: captions with their shortcuts, "-" for a separator.
QStringList MenuEntries(const QList<QAction*>& Actions) {
    QStringList Entries;
    for (const QAction* Action : Actions) {
        if (Action->isSeparator())
            Entries << QStringLiteral("-");
        else if (Action->shortcut().isEmpty())
            Entries << Action->text();
        else
            Entries << Action->text() + " [" + Action->shortcut().toString() + "]";
    }
    return Entries;
}

} // namespace

class TestFormMain : public QObject {
    Q_OBJECT
private slots:
    void MenusToolBarAndContextMenuInOrder();
    void StartUpDocksAndLoadsPanels();
    void FirstWindowFitsTheScreen();
    void SavedWindowSizeWins();
    void SaveOnlyWhileModified();
    void SaveFailureLeavesStateAlone();
    void QuerySaveOnNew_data();
    void QuerySaveOnNew();
    void QuerySaveOnClose_data();
    void QuerySaveOnClose();
    void StandardKeysReachTheirCommands();
    void OpenFailuresKeepThePage();
    void EditCommandsOnTextFields();
    void EditCommandsEnableRules();
    void ViewTogglesPanels();
    void StatusBarIndicators();
    void ConfirmBoxButtons();
    void DialogFilterAndSuffix();
    void ZoomIsAViewChange();
};

// Expected entries come from the command table and menu layout of the window's design; Print
// preview, Print to PDF and Check page follow Print (Check page on the tool bar too, with F7 as in
// the README), Data source follows Printer setup, Label layout follows Data source; Arrange ends
// the Edit menu; the grid's two commands end the View menu. The keys of
// Save as, Close and Exit are GNOME's and KDE's; Insert barcode and Delete are on the Edit menu
// with Ins and Del, as the README says.
void TestFormMain::MenusToolBarAndContextMenuInOrder() {
    TWindow W;
    const QList<std::pair<QString, QStringList>> Expected = {
        {"&File",
         {"New [Ctrl+N]",
          "-",
          "Open [Ctrl+O]",
          "Open Recent",
          "-",
          "Save [Ctrl+S]",
          "Save as... [Ctrl+Shift+S]",
          "Export barcode graphic...",
          "-",
          "Print [Ctrl+P]",
          "Print preview...",
          "Print to PDF...",
          "Check page [F7]",
          "Printer setup...",
          "Printer calibration...",
          "Data source...",
          "Label layout...",
          "-",
          "Close [Ctrl+W]",
          "Exit [Ctrl+Q]"}},
        {"&Edit",
         {"Undo [Ctrl+Z]", "Redo [Ctrl+Y]", "-", "Insert barcode [Ins]", "Delete [Del]", "-",
          "C&ut [Ctrl+X]", "&Copy [Ctrl+C]", "&Paste [Ctrl+V]", "-", "Select &all [Ctrl+A]",
          "A&rrange"}},
        {"&View",
         {"Barcode properties", "Page properties", "-", "Zoom in [Ctrl++]", "Zoom out [Ctrl+-]",
          "Actual size [Ctrl+0]", "Fit page", "-", "Snap to grid", "Grid step..."}},
        {"&Help", {"About..."}},
        {"POP_DesignerPanel",
         {"Insert barcode [Ins]", "Delete [Del]", "-", "Export barcode graphic...", "-",
          "C&ut [Ctrl+X]", "&Copy [Ctrl+C]", "&Paste [Ctrl+V]", "-", "Select &all [Ctrl+A]"}},
        {"ToolBar1",
         {"New [Ctrl+N]", "Open [Ctrl+O]", "Save [Ctrl+S]", "Export barcode graphic...",
          "Print [Ctrl+P]", "Check page [F7]", "-", "Insert barcode [Ins]", "Delete [Del]", "-",
          "Undo [Ctrl+Z]", "Redo [Ctrl+Y]"}},
        // Edit > Arrange: the alignments, then the two spreads.
        {"M_Arrange",
         {"Align &left", "Align &right", "Align &top", "Align &bottom", "Centre &horizontally",
          "Centre &vertically", "-", "&Distribute horizontally", "Distribute v&ertically"}},
    };
    QList<std::pair<QString, QList<QAction*>>> Actual;
    for (QAction* Menu : W.Form.menuBar()->actions())
        Actual << std::pair{Menu->text(), Menu->menu()->actions()};
    Actual << std::pair{QStringLiteral("POP_DesignerPanel"), W.Form.POP_DesignerPanel->actions()};
    Actual << std::pair{QStringLiteral("ToolBar1"), W.Form.ToolBar1->actions()};
    Actual << std::pair{QStringLiteral("M_Arrange"),
                        W.Form.findChild<QMenu*>(QStringLiteral("M_Arrange"))->actions()};
    QCOMPARE(Actual.size(), Expected.size());
    for (qsizetype I = 0; I < Expected.size(); ++I) {
        QCOMPARE(Actual[I].first, Expected[I].first);
        QCOMPARE(MenuEntries(Actual[I].second), Expected[I].second);
    }
    for (QAction* Action : W.Form.ToolBar1->actions())
        QVERIFY(Action->isSeparator() || !Action->icon().isNull());
}

void TestFormMain::StartUpDocksAndLoadsPanels() {
    // The first start: no window place kept from an earlier one.
    QSettings().remove(QStringLiteral("MainWindow"));
    TWindow W;
    TFormMain& F = W.Form;
    QCOMPARE(F.windowTitle(), QStringLiteral("Tessmira"));
    // The offscreen platform's screen is 800 x 800: narrower than 1024, so four fifths of its
    // width, and high enough for 700.
    QCOMPARE(F.screen()->availableGeometry().size(), QSize(800, 800));
    QCOMPARE(F.size(), QSize(640, 700));
    QCOMPARE(F.dockWidgetArea(F.FormBarcodeProps), Qt::LeftDockWidgetArea);
    QCOMPARE(F.dockWidgetArea(F.FormPageProps), Qt::RightDockWidgetArea);
    QVERIFY(F.FormBarcodeProps->isVisible() && F.FormPageProps->isVisible());
    QVERIFY(!Field<QLineEdit>(*F.FormBarcodeProps, "E_Barcode").isEnabled());
    QVERIFY(Field<QComboBox>(*F.FormPageProps, "CB_PaperTypes").isEnabled());
    QVERIFY(F.Designer1->Active());
    QCOMPARE(F.Designer1->DesignControl(), static_cast<QWidget*>(F.PageView()));
    QCOMPARE(F.DesignPanel1->Hosted(), static_cast<QWidget*>(F.PageView()));
    QCOMPARE(&F.PageView()->Page(), F.Page());
    // Activation selects the page itself, which is no item: nothing to export or delete.
    QCOMPARE(F.Designer1->SelectedComponents().Count(), 1);
    QVERIFY(F.Page()->PrintIfEmpty());
    QVERIFY(!F.A_GraphExport->isEnabled());
    QVERIFY(!F.A_DeleteItem->isEnabled());
    QVERIFY(F.A_ShowBarcodeProps->isChecked() && F.A_ShowPageProps->isChecked());
    QVERIFY(!F.Modified());
    QCOMPARE(F.DesignManager1->CurrentDesigner(), F.Designer1);
    // The right button's release on the page opens the surface's menu.
    QTest::mouseClick(F.PageView(), Qt::RightButton, {}, QPoint(100, 100));
    QTRY_VERIFY(F.POP_DesignerPanel->isVisible());
    F.POP_DesignerPanel->hide();
    // A new page is designed at once, by the manager's current designer.
    QTest::keyClick(&F, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(F.Designer1->DesignControl(), static_cast<QWidget*>(F.PageView()));
    QCOMPARE(&F.PageView()->Page(), F.Page());
    QCOMPARE(F.DesignManager1->CurrentDesigner(), F.Designer1);
}

// 1024 x 700 where the screen has room for it, else four fifths of the screen that way, rounded to
// the nearest pixel (worked out by hand).
void TestFormMain::FirstWindowFitsTheScreen() {
    struct TRow {
        QSize Available, Window;
    };
    const TRow Rows[] = {
        {{1920, 1050}, {1024, 700}}, {{1024, 700}, {1024, 700}}, {{800, 600}, {640, 480}},
        {{1366, 650}, {1024, 520}},  {{1023, 699}, {818, 559}},  {{1000, 2000}, {800, 700}},
    };
    for (const TRow& Row : Rows)
        QCOMPARE(FirstWindowSize(Row.Available), Row.Window);
}

// The size a window had when it was closed comes back with the next one, over the first size.
void TestFormMain::SavedWindowSizeWins() {
    QSettings().remove(QStringLiteral("MainWindow"));
    {
        TWindow Before;
        Before.Form.resize(900, 650);
        QVERIFY(Before.Form.close());
    }
    TWindow W;
    QCOMPARE(W.Form.size(), QSize(900, 650));
    QSettings().remove(QStringLiteral("MainWindow"));
}

void TestFormMain::SaveOnlyWhileModified() {
    TWindow W;
    TFormMain& F = W.Form;
    QVERIFY(!F.A_Save->isEnabled());
    QVERIFY(F.A_SaveAs->isEnabled());
    QCOMPARE(F.findChild<QLabel*>("L_Modified")->text(), QString());
    QTest::keyClick(&F, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(W.Prompts->FilePrompts.size(), 0);

    F.SetModified(true);
    Idle();
    QVERIFY(F.A_Save->isEnabled());
    QVERIFY(F.A_SaveAs->isEnabled());
    QCOMPARE(F.L_Modified->text(), QStringLiteral("Modified"));
    W.Prompts->FileAnswers = {std::nullopt};
    QTest::keyClick(&F, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(W.Prompts->FilePrompts.size(), 1);
    const TFileNamePrompt& Asked = W.Prompts->FilePrompts[0];
    QVERIFY(Asked.Save);
    QCOMPARE(Asked.Title, QStringLiteral("Save as"));
    QCOMPARE(Asked.Filter, QStringLiteral("Tessmira (*.TSM)|*.TSM"));
    QCOMPARE(Asked.DefaultExt, QStringLiteral("*.TSM"));
    QCOMPARE(Asked.InitialDir, QDir::currentPath());
    QCOMPARE(W.Prompts->StartNames[0], QString());
    QVERIFY(F.Modified());
    QCOMPARE(F.windowTitle(), QStringLiteral("Tessmira"));
}

// A file that cannot be created is neither created nor remembered.
void TestFormMain::SaveFailureLeavesStateAlone() {
    TWindow W;
    TFormMain& F = W.Form;
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("no-such-folder/labels.TSM");
    F.SetModified(true);
    W.Prompts->FileAnswers = {Path};
    F.A_SaveAs->trigger();
    QCOMPARE(W.Prompts->Errors.size(), 1);
    QVERIFY(W.Prompts->Errors[0].startsWith("Cannot create file \"" + Path + "\". "));
    QVERIFY(!QFile::exists(Path));
    QVERIFY(F.Modified());
    QCOMPARE(F.FileName(), QString());
    QCOMPARE(F.windowTitle(), QStringLiteral("Tessmira"));
}

void TestFormMain::QuerySaveOnNew_data() {
    QTest::addColumn<bool>("Modified");
    QTest::addColumn<int>("Answer");
    QTest::addColumn<bool>("DialogCancelled");
    QTest::addColumn<int>("Questions");
    QTest::addColumn<int>("SaveDialogs");
    QTest::addColumn<bool>("Replaced");
    QTest::addRow("unmodified: no question") << false << int(saCancel) << false << 0 << 0 << true;
    QTest::addRow("No drops the changes") << true << int(saNo) << false << 1 << 0 << true;
    QTest::addRow("Cancel keeps the page") << true << int(saCancel) << false << 1 << 0 << false;
    QTest::addRow("Yes, save dialog cancelled, goes on")
        << true << int(saYes) << true << 1 << 1 << true;
    // A save that fails ends the command with its error, before anything is dropped.
    QTest::addRow("Yes, save fails, stops") << true << int(saYes) << false << 1 << 1 << false;
}

void TestFormMain::QuerySaveOnNew() {
    QFETCH(bool, Modified);
    QFETCH(int, Answer);
    QFETCH(bool, DialogCancelled);
    QFETCH(int, Questions);
    QFETCH(int, SaveDialogs);
    QFETCH(bool, Replaced);
    TWindow W;
    TFormMain& F = W.Form;
    QTemporaryDir Dir;
    F.SetModified(Modified);
    Idle();
    W.Prompts->SaveAnswers = {TSaveAnswer(Answer)};
    // The chosen file lies in a folder that does not exist, so a save fails.
    W.Prompts->FileAnswers = {DialogCancelled ? std::nullopt
                                              : std::optional(Dir.filePath("none/a.TSM"))};
    // The page's view goes with the page it shows.
    const QPointer<TPageView> OldView = F.PageView();
    QTest::keyClick(&F, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(W.Prompts->SaveQuestions, Questions);
    QCOMPARE(W.Prompts->FilePrompts.size(), SaveDialogs);
    QCOMPARE(OldView.isNull(), Replaced);
    QCOMPARE(F.Modified(), Modified && !Replaced);
    QCOMPARE(F.windowTitle(), QStringLiteral("Tessmira"));
    QVERIFY(F.Page() != nullptr && F.Page()->PrintIfEmpty());
    QCOMPARE(F.Designer1->DesignControl(), static_cast<QWidget*>(F.PageView()));
    QCOMPARE(&F.PageView()->Page(), F.Page());
    QVERIFY(F.Designer1->Active());
    QVERIFY(Field<QComboBox>(*F.FormPageProps, "CB_PaperTypes").isEnabled());
    Idle();
    QCOMPARE(F.L_Modified->text(), F.Modified() ? QStringLiteral("Modified") : QString());
}

void TestFormMain::QuerySaveOnClose_data() {
    QTest::addColumn<bool>("Modified");
    QTest::addColumn<int>("Answer");
    QTest::addColumn<int>("Questions");
    QTest::addColumn<bool>("Closed");
    QTest::addRow("unmodified") << false << int(saCancel) << 0 << true;
    QTest::addRow("No") << true << int(saNo) << 1 << true;
    QTest::addRow("Cancel") << true << int(saCancel) << 1 << false;
    QTest::addRow("Yes, dialog cancelled") << true << int(saYes) << 1 << true;
}

void TestFormMain::QuerySaveOnClose() {
    QFETCH(bool, Modified);
    QFETCH(int, Answer);
    QFETCH(int, Questions);
    QFETCH(bool, Closed);
    TWindow W;
    W.Form.SetModified(Modified);
    W.Prompts->SaveAnswers = {TSaveAnswer(Answer)};
    W.Form.MI_Exit->trigger();
    QCOMPARE(W.Prompts->SaveQuestions, Questions);
    QCOMPARE(W.Form.isVisible(), !Closed);
    QCOMPARE(W.Prompts->FilePrompts.size(), Answer == saYes ? 1 : 0);
}

// Each key pressed as a person would, on a window with one new (selected) item, changes unsaved
// and thrown away when asked. Del in a text field edits the text and leaves the item.
void TestFormMain::StandardKeysReachTheirCommands() {
    struct TRow {
        const char* Name;
        // The barcode panel's field with the focus, "123" typed into a text field and the cursor
        // home; nullptr: the surface.
        const char* Field;
        QKeyCombination Key;
        std::size_t Items;
        int Questions;
        QStringList Dialogs; // the file dialogs' titles
        bool Closed;
        QString Typed; // what the text field holds afterwards
    };
    const TRow Rows[] = {
        {"Ins inserts", nullptr, Qt::Key_Insert, 2, 0, {}, false, {}},
        {"Del deletes", nullptr, Qt::Key_Delete, 0, 0, {}, false, {}},
        {"Del in a field", "E_Barcode", Qt::Key_Delete, 1, 0, {}, false, "23"},
        // A list has no text to delete: Del there is no command for the page either.
        {"Del in a list", "CB_BarcodeType", Qt::Key_Delete, 1, 0, {}, false, {}},
        {"Ctrl+Shift+S saves as",
         nullptr,
         Qt::CTRL | Qt::SHIFT | Qt::Key_S,
         1,
         0,
         {"Save as"},
         false,
         {}},
        // Close asks about the changes and leaves an empty new page.
        {"Ctrl+W closes", nullptr, Qt::CTRL | Qt::Key_W, 0, 1, {}, false, {}},
        {"Ctrl+Q exits", nullptr, Qt::CTRL | Qt::Key_Q, 1, 1, {}, true, {}},
    };
    for (const TRow& Row : Rows) {
        TWindow W;
        TFormMain& F = W.Form;
        W.Prompts->SaveDefault = saNo;
        F.A_BarcodeItem->trigger();
        QWidget* Focus = Row.Field != nullptr ? &Field<QWidget>(*F.FormBarcodeProps, Row.Field)
                                              : static_cast<QWidget*>(F.DesignPanel1);
        auto* Text = qobject_cast<QLineEdit*>(Focus);
        Focus->setFocus();
        QTRY_VERIFY2(Focus->hasFocus(), Row.Name);
        if (Text != nullptr) {
            QTest::keyClicks(Text, "123");
            QTest::keyClick(Text, Qt::Key_Home);
        }
        Idle();
        QTest::keyClick(Focus, Row.Key.key(), Row.Key.keyboardModifiers());
        QCOMPARE(ItemsOf<TBarcodeItem>(*F.Page()).size(), Row.Items);
        QCOMPARE(W.Prompts->SaveQuestions, Row.Questions);
        QStringList Dialogs;
        for (const TFileNamePrompt& Prompt : W.Prompts->FilePrompts)
            Dialogs << Prompt.Title;
        QCOMPARE(Dialogs, Row.Dialogs);
        QCOMPARE(F.isVisible(), !Row.Closed);
        if (Text != nullptr)
            QCOMPARE(Text->text(), Row.Typed);
    }
}

void TestFormMain::OpenFailuresKeepThePage() {
    TWindow W;
    TFormMain& F = W.Form;
    QTemporaryDir Dir;
    const QString Missing = Dir.filePath("missing.TSM");
    const QString Present = Dir.filePath("present.TSM");
    QFile File(Present);
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write("TPF0");
    File.close();
    F.SetModified(true);
    const TReportPage* const Page = F.Page();
    W.Prompts->SaveAnswers = {saNo, saNo, saNo};
    W.Prompts->FileAnswers = {std::nullopt, Missing, Present};
    for (int I = 0; I < 3; ++I)
        QTest::keyClick(&F, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(W.Prompts->FilePrompts.size(), 3);
    QCOMPARE(W.Prompts->FilePrompts[0].Title, QStringLiteral("Open"));
    QVERIFY(!W.Prompts->FilePrompts[0].Save);
    QCOMPARE(W.Prompts->Errors,
             QStringList({"Cannot open file \"" + Missing + "\". No such file or directory",
                          "Stream read error"}));
    QCOMPARE(F.Page(), Page);
    QVERIFY(F.Modified());
    QCOMPARE(F.FileName(), QString());
    QCOMPARE(F.windowTitle(), QStringLiteral("Tessmira"));
    QVERIFY(F.Designer1->Active());
    QVERIFY(Field<QComboBox>(*F.FormPageProps, "CB_PaperTypes").isEnabled());
}

// The Edit commands act on the focused field's text, chosen from the Edit menu or by shortcut.
void TestFormMain::EditCommandsOnTextFields() {
    TWindow W;
    TFormMain& F = W.Form;
    QAbstractSpinBox* Top = &Field<TLengthField>(*F.FormPageProps, "E_MTop");
    auto* Edit = Top->findChild<QLineEdit*>();
    Top->setFocus();
    QTRY_VERIFY(Top->hasFocus());
    // The field selects the page's 10 mm on entry, so typing replaces it.
    QTRY_COMPARE(Edit->selectedText(), QStringLiteral("10.00"));
    QTest::keyClicks(Top, "123");
    Idle();
    F.A_EditSelectAll->trigger();
    QCOMPARE(Edit->selectedText(), QStringLiteral("123"));
    QGuiApplication::clipboard()->clear();
    F.A_EditCopy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("123"));
    F.A_EditCut->trigger();
    QCOMPARE(Edit->text(), QString());
    Idle();
    F.A_Paste->trigger();
    QCOMPARE(Edit->text(), QStringLiteral("123"));
    QTest::keyClick(Top, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Top, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(Edit->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("123"));
    QVERIFY(!F.Modified());
}

void TestFormMain::EditCommandsEnableRules() {
    TWindow W;
    TFormMain& F = W.Form;
    QLineEdit Elsewhere;
    Elsewhere.show();
    QVERIFY(QTest::qWaitForWindowActive(&Elsewhere));
    struct TRow {
        const char* Name;
        QWidget* Focus;
        bool ClipboardText;
        bool CutCopy, Paste, SelectAll;
    };
    TLengthField& Width = Field<TLengthField>(*F.FormPageProps, "E_Width");
    QComboBox& Papers = Field<QComboBox>(*F.FormPageProps, "CB_PaperTypes");
    // The page alone is selected, so the design panel has nothing to cut or copy.
    const TRow Rows[] = {
        {"design panel", F.DesignPanel1, true, false, false, true},
        {"number field, text on clipboard", &Width, true, true, true, true},
        {"number field, empty clipboard", &Width, false, true, false, true},
        {"drop-down list", &Papers, true, true, true, true},
        {"another window's field", &Elsewhere, true, false, false, false},
    };
    for (const TRow& Row : Rows) {
        if (Row.ClipboardText)
            QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        else
            QGuiApplication::clipboard()->clear();
        Row.Focus->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Row.Focus->window()));
        Row.Focus->setFocus();
        QTRY_VERIFY2(Row.Focus->hasFocus(), Row.Name);
        Idle();
        QVERIFY2(F.A_EditCut->isEnabled() == Row.CutCopy, Row.Name);
        QVERIFY2(F.A_EditCopy->isEnabled() == Row.CutCopy, Row.Name);
        QVERIFY2(F.A_Paste->isEnabled() == Row.Paste, Row.Name);
        QVERIFY2(F.A_EditSelectAll->isEnabled() == Row.SelectAll, Row.Name);
    }
    // The font boxes are not text fields for the Edit commands.
    F.FormBarcodeProps->EnableControls(true);
    F.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&F));
    QComboBox& FontName = Field<QComboBox>(*F.FormBarcodeProps, "E_FontName");
    FontName.setFocus();
    QTRY_VERIFY(FontName.hasFocus());
    Idle();
    QVERIFY(!F.A_EditCopy->isEnabled());
    QVERIFY(!F.A_EditSelectAll->isEnabled());
    QLineEdit& Barcode = Field<QLineEdit>(*F.FormBarcodeProps, "E_Barcode");
    Barcode.setFocus();
    QTRY_VERIFY(Barcode.hasFocus());
    Idle();
    QVERIFY(F.A_EditCopy->isEnabled());
}

void TestFormMain::ViewTogglesPanels() {
    TWindow W;
    TFormMain& F = W.Form;
    F.A_ShowBarcodeProps->trigger();
    QVERIFY(F.FormBarcodeProps->isHidden());
    Idle();
    QVERIFY(!F.A_ShowBarcodeProps->isChecked());
    F.A_ShowBarcodeProps->trigger();
    QVERIFY(!F.FormBarcodeProps->isHidden());
    // Closing a panel by its own close button clears the mark at the next idle moment.
    F.FormPageProps->close();
    QVERIFY(F.A_ShowPageProps->isChecked());
    Idle();
    QVERIFY(!F.A_ShowPageProps->isChecked());
    QVERIFY(!F.Modified());
}

void TestFormMain::StatusBarIndicators() {
    TWindow W;
    TFormMain& F = W.Form;
    QVERIFY(QRegularExpression(R"(^\d\d/\d\d/\d\d \d\d:\d\d:\d\d$)")
                .match(F.L_Clock->text())
                .hasMatch());
    QCOMPARE(F.L_CapsLock->text(), QStringLiteral("Caps: Off"));
    QCOMPARE(F.L_NumLock->text(), QStringLiteral("Num: Off"));
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        QSKIP("the lock keys come from the X server's indicators here");
    // Without an X server the lock keys are followed from their presses.
    const QString Expected[] = {"Caps: On", "Caps: Off"};
    for (const QString& Text : Expected) {
        QTest::keyClick(F.windowHandle(), Qt::Key_CapsLock);
        Idle();
        QCOMPARE(F.L_CapsLock->text(), Text);
    }
    QTest::keyClick(F.windowHandle(), Qt::Key_NumLock);
    Idle();
    QCOMPARE(F.L_NumLock->text(), QStringLiteral("Num: On"));
}

// The real confirmation box: caption, text, buttons, Yes by Enter, Cancel by Esc.
void TestFormMain::ConfirmBoxButtons() {
    const std::pair<Qt::Key, TSaveAnswer> Rows[] = {{Qt::Key_Return, saYes},
                                                    {Qt::Key_Escape, saCancel}};
    for (const auto& [Key, Answer] : Rows) {
        QStringList Seen;
        QTimer::singleShot(0, [&Seen, Key = Key] {
            auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(Box != nullptr);
            QStringList Buttons;
            for (QAbstractButton* Button : Box->buttons())
                Buttons << Button->text();
            Buttons.sort();
            Seen << Box->windowTitle() << Box->text() << Buttons;
            QTest::keyClick(Box, Key);
        });
        TDialogPrompts Prompts;
        QCOMPARE(Prompts.AskSaveChanges(nullptr), Answer);
        QCOMPARE(Seen, QStringList({"Confirm", "Changes are not saved! Save them now?", "&No",
                                    "&Yes", "Cancel"}));
    }
}

void TestFormMain::DialogFilterAndSuffix() {
    QCOMPARE(DialogFilter("Tessmira (*.TSM)|*.TSM"), QStringLiteral("Tessmira (*.TSM)"));
    QCOMPARE(DialogFilter("Pictures|*.png;*.bmp|All|*"),
             QStringLiteral("Pictures (*.png *.bmp);;All (*)"));
    QCOMPARE(DialogSuffix("*.TSM"), QStringLiteral("TSM"));
}

// Zoom in and out step through the levels (100 -> 125 -> 150), Actual size goes back to 100,
// Ctrl and the wheel over the page step too, and Fit page shows the whole page. Items and the
// page follow on the surface; their stored bounds and the modified state do not change, and the
// status bar shows the zoom.
void TestFormMain::ZoomIsAViewChange() {
    TWindow W;
    TFormMain& F = W.Form;
    F.A_BarcodeItem->trigger();
    const std::vector<TBarcodeItem*> Items = ItemsOf<TBarcodeItem>(*F.Page());
    QVERIFY(!Items.empty());
    TBarcodeItem* Item = Items.front();
    F.SetModified(false);
    const auto Stored = [Item] {
        const TPrintableSize& S = Item->Size();
        return QStringLiteral("%1 %2 %3 %4")
            .arg(double(S.NativeValue(TPrintableSize::svLeft)))
            .arg(double(S.NativeValue(TPrintableSize::svTop)))
            .arg(double(S.NativeValue(TPrintableSize::svWidth)))
            .arg(double(S.NativeValue(TPrintableSize::svHeight)));
    };
    const QString Before = Stored();
    const auto Key = [&F](Qt::Key K) {
        return [&F, K] { QTest::keyClick(&F, K, Qt::ControlModifier); };
    };
    const auto Wheel = [&F, Item](int Delta) {
        return [&F, Item, Delta] {
            QWidget* View = F.PageView()->ViewOf(*Item);
            const QPointF At(5, 5);
            QWheelEvent Event(At, View->mapToGlobal(At), QPoint(), QPoint(0, Delta), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(View, &Event);
        };
    };
    struct TRow {
        const char* Name;
        std::function<void()> Act;
        int Zoom; // 0: whatever fits
    };
    const TRow Rows[] = {
        {"Ctrl++", Key(Qt::Key_Plus), 125},
        {"Ctrl++ again", Key(Qt::Key_Plus), 150},
        {"Ctrl+-", Key(Qt::Key_Minus), 125},
        {"Ctrl+0", Key(Qt::Key_0), 100},
        {"Ctrl and the wheel up", Wheel(120), 125},
        {"Ctrl and the wheel down", Wheel(-120), 100},
        {"Fit page", [&F] { F.A_ZoomFit->trigger(); }, 0},
    };
    for (const TRow& Row : Rows) {
        Idle();
        Row.Act();
        Idle();
        const int Zoom = F.Page()->Zoom();
        if (Row.Zoom != 0) {
            QCOMPARE(Zoom, Row.Zoom);
            // The inserted item is 100 x 50 pixels at 100 %.
            QCOMPARE(Item->Width(), 100 * Zoom / 100);
        } else {
            const QSize Room = F.DesignPanel1->viewport()->size();
            QVERIFY2(F.Page()->Width() <= Room.width() && F.Page()->Height() <= Room.height(),
                     Row.Name);
        }
        QCOMPARE(F.L_Zoom->text(), QStringLiteral("%1%").arg(Zoom));
        QCOMPARE(Stored(), Before);
        QVERIFY2(!F.Modified(), Row.Name);
    }
}

QTEST_MAIN(TestFormMain)
#include "TestFormMain.moc"
