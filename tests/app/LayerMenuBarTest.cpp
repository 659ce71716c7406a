// The layer editors' menu bar: the main bar's menus under the same names, most of them hidden.
#include "AppFixture.h"
#include "app/MenuBarBuilder.h"
#include "app/MenuPass.h"
#include "base/Routines.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/MenuEnabling.h"
#include "windows/OnionSkin.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Opens the application for each test and offers a layer editor window on request. The tests look
// items up by object name, since a hidden menu's actions stay in the bar and can still be read and
// triggered.
class LayerMenuBar : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
    }
    void TearDown() override {
        // Charts still open are closed before the base class takes down its own state.
        closeAllCharts();
        AppFixture::TearDown();
    }
    // Makes a 40 by 30 layer editor and returns its window from the slot the application reports.
    // A negative slot means it could not be made; that is recorded as a failure and gives null, so
    // callers assert the pointer before using it. EXPECT is used because gtest's ASSERT macros
    // need a function that returns void.
    DesignWindow* editor() {
        const int slot = app->CreateNewLayerEditor(40, 30, 14);
        EXPECT_GE(slot, 0);
        return slot >= 0 ? app->charts[size_t(slot)] : nullptr;
    }
    // Object names in bar or menu order, with hidden actions and separators included, so a
    // comparison checks both the contents and the order.
    static QStringList names(const QList<QAction*>& actions) {
        QStringList out;
        for (const QAction* a : actions)
            out << a->objectName();
        return out;
    }
    QString logText() const { return readText(QDir(documents()).filePath(QStringLiteral("stitchdebug.txt"))); }
};

TEST_F(LayerMenuBar, TwelveMenusInBarOrderOfWhichFourShow) {
    DesignWindow* win = editor();
    ASSERT_NE(win, nullptr);
    const QList<QAction*> menus = win->menuBar()->actions();
    EXPECT_EQ(names(menus),
              (QStringList{"TheFileMenu", "mnuImpExp", "mninsert", "TheEditMenu", "ToolbarMenu", "mnuView",
                           "palmenu", "MarkupHeader", "mnuPrefs", "TheHelpMenu", "WindowsMenu", "UntitledMenu0"}));
    // QAction::isVisible tells the action's own flag, not whether it is on the screen, so the
    // window need not be shown for this.
    QStringList shown, captions;
    for (const QAction* a : menus)
        if (a->isVisible()) {
            shown << a->objectName();
            captions << a->text();
        }
    EXPECT_EQ(shown, (QStringList{"TheFileMenu", "TheEditMenu", "mnuView", "UntitledMenu0"}));
    EXPECT_EQ(captions, (QStringList{"&File", "&Edit", "View", ""}));
    // The last of the four visible menus has no caption and no entries, yet it must still have a
    // menu object behind it.
    ASSERT_NE(menus.last()->menu(), nullptr);
    EXPECT_TRUE(menus.last()->menu()->actions().isEmpty());
    // Hidden in the shown File menu.
    for (const char* name : {"mnuLaunch", "FileOpen", "mnuRecent2"})
        EXPECT_FALSE(findMenuItem(*win->menuBar(), QString::fromLatin1(name))->isVisible()) << name;
    // An ordinary chart window keeps the main bar.
    const int plain = app->CreateNewDoc(20, 20, 14.0, true, false, false, false, false);
    // The main bar has the same menus without UntitledMenu0, hence 11 and not 12.
    ASSERT_GE(plain, 0);
    EXPECT_EQ(app->charts[size_t(plain)]->menuBar()->actions().size(), 11);
}

TEST_F(LayerMenuBar, HiddenMenusKeepTheirItemsByName) {
    DesignWindow* win = editor();
    ASSERT_NE(win, nullptr);
    const QMenuBar& bar = *win->menuBar();
    for (const char* name : {"mnuPrefsDialog", "win3", "UntitledMenu0", "palChangeComments", "mnuSearch",
                             "mnuResetPrefs", "mViewMarkupColour", "mnuCustomTB"})
        EXPECT_NE(findMenuItem(bar, QString::fromLatin1(name)), nullptr) << name;
    // These must be absent altogether, not just hidden: a lookup by name gives null.
    for (const char* name : {"mnuManual", "mnuChangeLang", "mnuProgressMarker", "mnuNew2019", "mnuWhere"})
        EXPECT_EQ(findMenuItem(bar, QString::fromLatin1(name)), nullptr) << name;

    QStringList sizes;
    QList<int> indexes;
    // The size entries carry their number twice, as caption and as index property, and the two
    // lists must agree entry by entry.
    for (const QAction* a : findMenuItem(bar, QStringLiteral("mPalPaletteHeight"))->menu()->actions()) {
        sizes << a->text();
        indexes << a->property("index").toInt();
    }
    EXPECT_EQ(sizes, (QStringList{"10", "12", "14", "16", "18", "20", "22", "24"}));
    EXPECT_EQ(indexes, (QList<int>{10, 12, 14, 16, 18, 20, 22, 24}));
    // The 18 is matched against the index property and is not a position: the entry found is the
    // fifth of the eight. Triggering it must reach the application and set its palette size.
    findMenuItem(bar, QStringLiteral("PalSize"), 18)->trigger();
    EXPECT_EQ(app->palsize, 18);

    // The whole Help menu in order, with its single separator line under its own name.
    const QStringList help = names(findMenuItem(bar, QStringLiteral("TheHelpMenu"))->menu()->actions());
    EXPECT_EQ(help, (QStringList{"Help", "mnuHowTo", "mnuSearch", "mAboutHelpmchecknew", "aboutWeb",
                                 "HelpAboutKestrova", "UntitledSeparator10", "mnuThread", "mnuSymbol"}));
    EXPECT_TRUE(findMenuItem(bar, QStringLiteral("UntitledSeparator10"))->isSeparator());
    // The trailing space is part of the caption and must be kept.
    EXPECT_EQ(findMenuItem(bar, QStringLiteral("Help"))->text(), QStringLiteral("Help "));
    EXPECT_TRUE(findMenuItem(bar, QStringLiteral("mnuSearch"))->isEnabled());
}

TEST_F(LayerMenuBar, ShortcutsComeFromTheEditorsTable) {
    DesignWindow* win = editor();
    ASSERT_NE(win, nullptr);
    const QMenuBar& bar = *win->menuBar();
    QStringList palette;
    // Only items with a shortcut are gathered, so one that gains a shortcut unexpectedly fails the
    // comparison just as a lost one does.
    for (const QAction* a : findMenuItem(bar, QStringLiteral("palmenu"))->menu()->actions())
        if (!a->shortcut().isEmpty()) palette << a->objectName() + u' ' + a->shortcut().toString();
    EXPECT_EQ(palette, (QStringList{"PaletteAddaColor Ctrl+Shift+T", "PaletteFlashActiveColor Ctrl+F",
                                    "mnuSearchReplace Ctrl+H"}));
    // Empty keys mean that the item must have no shortcut: an empty key sequence turns into an
    // empty string. The portable text form is compared, which does not vary with the platform or
    // language.
    const struct {
        const char* item;
        const char* keys;
    } cases[] = {{"FileOpen", "Ctrl+O"},        {"WinMinimise", "Ctrl+Alt+M"}, {"EditUndo", "Ctrl+Z"},
                 {"EditFlipLR", "Ctrl+Shift+H"}, {"mEditPasteLayer", ""},        {"RotateClipboard", ""},
                 {"mnuInsertPicture", "Ctrl+Shift+I"}};
    for (const auto& c : cases)
        EXPECT_EQ(findMenuItem(bar, QString::fromLatin1(c.item))->shortcut().toString(),
                  QString::fromLatin1(c.keys))
            << c.item;
}

// One description serves every editor; each gets a bar of its own.
TEST_F(LayerMenuBar, TwoEditorsDescribeTheBarOnce) {
    // The count is not tied to this test's application, so earlier tests may have raised it
    // already; only the difference is checked. Two editors must add one description, not two.
    const int before = MenuCatalogue::layerBarsDescribed();
    DesignWindow* a = editor();
    DesignWindow* b = editor();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(MenuCatalogue::layerBarsDescribed() - before, 1);
    // Sharing the description must not mean sharing the bar: each window has its own QMenuBar,
    // with the same number of menus.
    EXPECT_NE(a->menuBar(), b->menuBar());
    EXPECT_EQ(a->menuBar()->actions().size(), b->menuBar()->actions().size());
}

// The enabling pass finds every item it names, the hidden menus' too.
TEST_F(LayerMenuBar, EnablingPassRunsWithoutAMissingItem) {
    // Debug is switched on before the editor is made, so it is already in force when the enabling
    // pass runs and the log is read.
    Routines::bDebug = true;
    DesignWindow* win = editor();
    ASSERT_NE(win, nullptr);
    // With markup off, the pass must change the item's caption to offer showing it, which the last
    // check reads back.
    app->bShowMarkup = false;
    win->Event_EnableMenuItems();
    EXPECT_FALSE(logText().contains(QStringLiteral("Error in menu enabling"))) << logText().toStdString();
    // The pass may change items inside hidden menus, but it must not bring such a menu back into
    // view.
    EXPECT_FALSE(findMenuItem(*win->menuBar(), QStringLiteral("mnuPrefs"))->isVisible());
    EXPECT_EQ(findMenuItem(*win->menuBar(), QStringLiteral("mnuHideMarkup"))->text(), QStringLiteral("Show Markup"));
}

// A shortcut inside a hidden menu still reaches its command.
TEST_F(LayerMenuBar, ShortcutOfAHiddenMenuStillWorks) {
    DesignWindow* win = editor();
    ASSERT_NE(win, nullptr);
    // Qt matches a window's shortcuts only while that window is active, so it is shown and
    // activated, and the test waits for that before sending the key.
    win->show();
    win->activateWindow();
    QApplication::setActiveWindow(win);
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    QAction* minimise = findMenuItem(*win->menuBar(), QStringLiteral("WinMinimise"));
    ASSERT_NE(minimise, nullptr);
    int fired = 0;
    // Counts the signal itself. If two actions in the window shared the shortcut, Qt would find it
    // ambiguous and trigger neither, leaving the count at 0.
    QObject::connect(minimise, &QAction::triggered, [&fired] { ++fired; });
    QTest::keyClick(win, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(fired, 1);
    // The count shows that the key reached the action; the minimised window shows that the
    // action's command ran.
    EXPECT_TRUE(win->isMinimized());
}

// The editors' bar is a bar of its own: a tracing picture laid under a chart ticks Onion Skin in
// the chart windows, not in a layer editor, which has none.
TEST_F(LayerMenuBar, OnionSkinMarkOfTheChartStaysOutOfTheEditors) {
    const int plain = app->CreateNewDoc(20, 20, 14.0, true, false, false, false, false);
    ASSERT_GE(plain, 0);
    DesignWindow* chart = app->charts[size_t(plain)];
    const QString picture = tmp.filePath(QStringLiteral("trace.png"));
    // Written to disk because the dialog is given a path and not an image.
    QImage pic(20, 20, QImage::Format_RGB32);
    pic.fill(Qt::red);
    ASSERT_TRUE(pic.save(picture));
    // The handler must be in place before the menu item is triggered, as it works the dialog that
    // the item opens. It chooses the picture, sends the button's action signal as a press would,
    // and hands back the result the dialog then holds.
    dialogs.act([&picture](QDialog& d) {
        auto& onion = static_cast<OnionSkin&>(d);
        onion.choose(picture);
        emit onion.PushButton1()->action();
        return int(onion.result());
    });
    findMenuItem(*chart->menuBar(), QStringLiteral("mnuOnionSkin"))->trigger();
    // Asserted first, since without a picture laid under the chart the ticks below would prove
    // nothing.
    ASSERT_FALSE(chart->OnionPic.isNull());
    EXPECT_TRUE(findMenuItem(*chart->menuBar(), QStringLiteral("mViewOnionSkin"))->isChecked());

    DesignWindow* win = editor();
    ASSERT_NE(win, nullptr);
    // Called directly so that the editor's marks are brought up to date while the chart still has
    // its picture. The editor has none of its own, so its item must stay unticked.
    win->Event_Activate();
    EXPECT_TRUE(win->OnionPic.isNull());
    EXPECT_FALSE(findMenuItem(*win->menuBar(), QStringLiteral("mViewOnionSkin"))->isChecked());
    // and the chart window keeps its mark when it is active again
    chart->Event_Activate();
    EXPECT_TRUE(findMenuItem(*chart->menuBar(), QStringLiteral("mViewOnionSkin"))->isChecked());
}

} // namespace
