#include "AppFixture.h"
#include "app/ApplicationCommands.h"
#include "app/CommandRegistry.h"
#include "app/MenuBarBuilder.h"
#include "app/NoChartWindow.h"
#include "app/Shortcuts.h"
#include "app/WebSite.h"
#include "base/Preferences.h"
#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "design/DesignWindow.h"
#include "windows/Browser.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

struct Row {
    QString path, position, name, kind, index, caption, shortcut, icon, autoEnable;
};

QList<Row> goldenRows() {
    QList<Row> rows;
    QFile f(testDataPath(QStringLiteral("menus/menubar-golden.txt")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QString& line : splitTextLines(QString::fromUtf8(f.readAll()))) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList c = line.split(u'\t');
        EXPECT_EQ(c.size(), 9) << line.toStdString();
        if (c.size() == 9) rows.append({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]});
    }
    return rows;
}

QString kindOf(const QAction* a) {
    if (a->isSeparator()) return QStringLiteral("separator");
    if (a->menu()) return QStringLiteral("submenu");
    return a->property("menuKind").toString();
}

// The built bar, walked in order as rows of the golden table.
void walk(const QList<QAction*>& actions, const QString& path, QList<Row>& out,
          QList<const QAction*>& items) {
    int position = 0;
    for (const QAction* a : actions) {
        const QVariant index = a->property("index");
        out.append({path, QString::number(++position), a->objectName(), kindOf(a),
                    index.isValid() ? QString::number(index.toInt()) : QString(),
                    a->isSeparator() && a->text().isEmpty() ? QStringLiteral("-") : a->text(), QString(),
                    a->property("iconName").toString(),
                    a->property("autoEnable").toBool() ? QStringLiteral("on") : QStringLiteral("off")});
        items.append(a);
        if (a->menu())
            walk(a->menu()->actions(), path.isEmpty() ? a->objectName() : path + u'/' + a->objectName(), out,
                 items);
    }
}

class MenuBar : public ::testing::Test {
protected:
    MenuCatalogue catalogue = MenuCatalogue::load();
    CommandRegistry registry;
};

// Every menu and item as the tables of the documented bar give it: place, name, kind, index,
// caption with its exact characters, shortcut, picture and auto-enable.
TEST_F(MenuBar, BuildsEveryItemOfTheDocumentedBar) {
    QMenuBar bar;
    MenuBarBuilder(catalogue, registry).build(bar, nullptr);
    QList<Row> built;
    QList<const QAction*> items;
    walk(bar.actions(), QString(), built, items);
    const QList<Row> golden = goldenRows();
    ASSERT_EQ(built.size(), golden.size());
    for (int i = 0; i < golden.size(); ++i) {
        const Row& g = golden[i];
        const Row& b = built[i];
        const std::string where = (g.path + u'/' + g.name).toStdString();
        EXPECT_EQ(b.path, g.path) << where;
        EXPECT_EQ(b.position, g.position) << where;
        EXPECT_EQ(b.name, g.name) << where;
        EXPECT_EQ(b.kind, g.kind) << where;
        EXPECT_EQ(b.index, g.index) << where;
        EXPECT_EQ(b.caption, g.caption) << where;
        EXPECT_EQ(items[i]->shortcut(), Shortcuts::toKeySequence(g.shortcut))
            << where << " " << g.shortcut.toStdString();
        EXPECT_EQ(b.icon, g.icon) << where;
        EXPECT_EQ(items[i]->icon().isNull(), g.icon.isEmpty()) << where;
        EXPECT_EQ(b.autoEnable, g.autoEnable) << where;
    }
    QStringList menus;
    for (const QAction* a : bar.actions())
        menus << a->objectName();
    EXPECT_EQ(menus,
              QStringList({"TheFileMenu", "mnuImpExp", "mninsert", "TheEditMenu", "ToolbarMenu", "mnuView",
                           "palmenu", "MarkupHeader", "mnuPrefs", "TheHelpMenu", "WindowsMenu"}));
    const QAction* quit = findMenuItem(bar, QStringLiteral("FileQuit"));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->menuRole(), QAction::QuitRole);
    EXPECT_EQ(findMenuItem(bar, QStringLiteral("mnuChangeLang"))->menuRole(), QAction::PreferencesRole);
}

// Qt fires neither of two actions with one shortcut, so each sequence belongs to one item; and
// none is a sequence the common Linux desktops keep for themselves.
TEST_F(MenuBar, NoShortcutTwiceInABarAndNoneTheDesktopTakes) {
    QMenuBar bar;
    MenuBarBuilder(catalogue, registry).build(bar, nullptr);
    QHash<QKeySequence, QString> owner;
    QList<QAction*> all = bar.findChildren<QAction*>();
    int withShortcut = 0;
    for (const QAction* a : all) {
        if (a->shortcut().isEmpty()) continue;
        ++withShortcut;
        EXPECT_FALSE(owner.contains(a->shortcut()))
            << a->objectName().toStdString() << " and " << owner.value(a->shortcut()).toStdString()
            << " share " << a->shortcut().toString().toStdString();
        owner.insert(a->shortcut(), a->objectName());
    }
    EXPECT_EQ(withShortcut, 38);
    const QKeySequence desktop[] = {
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Delete),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Left),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Right),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Tab),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Backspace),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Escape),
    };
    for (const QKeySequence& s : desktop)
        EXPECT_FALSE(owner.contains(s))
            << owner.value(s).toStdString() << " uses " << s.toString().toStdString();
}

TEST_F(MenuBar, FindsItemsByNameWithoutCaseAndArraysByIndex) {
    QMenuBar bar;
    MenuBarBuilder(catalogue, registry).build(bar, nullptr);
    const struct {
        const char* name;
        int index; // -1: by name alone
        const char* caption;
    } cases[] = {
        {"style", 0, "1"},          // built as "Style"
        {"STYLE", 8, "Knitting 1"}, // built as "style"
        {"style", 10, "9"},
        {"tb", 0, "[]"}, // built as "TB"
        {"shaper", 2, "4 ply"},
        {"mnuHPI", 27, "13.5 thing"},
        {"mnuHPI", 200, "100 per in"},
        {"PalSize", 24, "24"},
        {"mViewHighLiteColour", 1, "Highlight Color..."},
        {"mnuresetPrefs", -1, "Reset All Preferences"},
        {"mnuchangeLang", -1, "Change Language to English"},
        {"clothsytle", -1, "Style"},
        {"TheHelpMenu", -1, "Help "},
        {"mnuVector", 0, "Export  (PDF)"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QAction* a = c.index < 0 ? findMenuItem(bar, name) : findMenuItem(bar, name, c.index);
        ASSERT_NE(a, nullptr) << c.name << " " << c.index;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.name << " " << c.index;
    }
    EXPECT_EQ(findMenuItem(bar, QStringLiteral("style"), 3), nullptr);
    EXPECT_EQ(findMenuItem(bar, QStringLiteral("PalSize"), 11), nullptr);
    EXPECT_EQ(findMenuItems(bar, QStringLiteral("Style")).size(), 17);
    EXPECT_EQ(findMenuItems(bar, QStringLiteral("mnuHPI")).size(), 31);
}

// One picture per name, opened once however many items show it.
TEST_F(MenuBar, PicturesAreOpenedOnceAndShared) {
    const QImage first = catalogue.picture(QStringLiteral("A_Button"));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(catalogue.picture(QStringLiteral("A_Button")).cacheKey(), first.cacheKey());
    const QImage cloth = catalogue.picture(QStringLiteral("aid_Cloth1"));
    EXPECT_EQ(cloth.size(), QSize(48, 48)); // a tile of the cloth texture too
    EXPECT_TRUE(catalogue.picture(QStringLiteral("no_such_picture")).isNull());
}

// A bad table fails the load with the file and line, not a half-built bar.
TEST_F(MenuBar, BadTablesFailNamingFileAndLine) {
    const QString good = "M\t\tplain\t\t\"Menu\"\t\t\ton\t\n";
    const struct {
        const char* row;
        const char* message;
    } cases[] = {
        {"A\tNoSuchMenu\tplain\t\t\"a\"\t\t\ton\t", "t.txt line 2: no parent NoSuchMenu"},
        {"A\tM\tmagic\t\t\"a\"\t\t\ton\t", "t.txt line 2: unknown kind magic"},
        {"A\tM\tplain\t\t\"a\"\tCmd+F1\t\ton\t", "t.txt line 2: bad shortcut Cmd+F1"},
        {"A\tM\tplain\t\t@noSuchText\t\t\ton\t", "t.txt line 2: no text Strings.noSuchText"},
        {"A\tM\tplain\t\ta\t\t\ton\t", "t.txt line 2: caption is neither @key nor quoted"},
        {"A\tM\tplain\tx\t\"a\"\t\t\ton\t", "t.txt line 2: bad index x"},
        {"A\tM\tplain\t\t\"a\"\t\t\tmaybe\t", "t.txt line 2: auto is neither on nor off"},
        {"A\tM\tplain", "t.txt line 2: 3 columns, not 9"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        writeAll(dir.filePath(QStringLiteral("menubar.txt")), "t.txt\n");
        writeAll(dir.filePath(QStringLiteral("t.txt")), (good + QString::fromLatin1(c.row) + u'\n').toUtf8());
        try {
            MenuCatalogue::load(dir.path());
            ADD_FAILURE() << "no failure for " << c.row;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Items bind by name: the window's command first, then the application's; an item no area has a
// command for is shown disabled and listed among the commands not built yet.
TEST_F(MenuBar, ItemsWithoutACommandAreDisabledAndListed) {
    registry.addApp(QStringLiteral("FileOpen"), [](Kestrova&) {});
    registry.add(QStringLiteral("FileSave"), [](DesignWindow&) {});
    registry.addIndexed(QStringLiteral("style"), [](DesignWindow&, int) {});
    QMenuBar bar;
    MenuBarBuilder builder(catalogue, registry);
    builder.build(bar, nullptr);
    EXPECT_TRUE(findMenuItem(bar, QStringLiteral("FileOpen"))->isEnabled());
    // Window commands have nothing to work on in the bar with no chart.
    EXPECT_FALSE(findMenuItem(bar, QStringLiteral("FileSave"))->isEnabled());
    EXPECT_FALSE(findMenuItem(bar, QStringLiteral("Style"), 4)->isEnabled());
    const QAction* unbuilt = findMenuItem(bar, QStringLiteral("mnuBulk"));
    EXPECT_FALSE(unbuilt->isEnabled());
    EXPECT_TRUE(unbuilt->isVisible());
    // The File menu itself stays reachable with no chart open.
    EXPECT_TRUE(findMenuItem(bar, QStringLiteral("TheFileMenu"))->isEnabled());

    const QStringList unbuilt2 = builder.unbuiltCommands();
    EXPECT_TRUE(unbuilt2.contains(QStringLiteral("mnuBulk")));
    EXPECT_FALSE(unbuilt2.contains(QStringLiteral("FileOpen")));
    EXPECT_FALSE(unbuilt2.contains(QStringLiteral("FileSave")));
    EXPECT_FALSE(unbuilt2.contains(QStringLiteral("Style"), Qt::CaseInsensitive));
    for (const char* notACommand : {"TheFileMenu", "mnuRecent2", "UntitledItem01", "DelTextBox"})
        EXPECT_FALSE(unbuilt2.contains(QString::fromLatin1(notACommand))) << notACommand;
    // A control array built under two spellings is one command.
    EXPECT_EQ(
        unbuilt2.filter(QRegularExpression(QStringLiteral("^tb$"), QRegularExpression::CaseInsensitiveOption))
            .size(),
        1);
}

// ---- with the application object ----

using MenuBarApp = AppFixture;

TEST_F(MenuBarApp, RunsTheWindowsCommandBeforeTheApplications) {
    CommandRegistry registry;
    QString ran;
    registry.addApp(QStringLiteral("Both"), [&ran](Kestrova&) { ran += "app "; });
    registry.add(QStringLiteral("both"), [&ran](DesignWindow&) { ran += "window "; });
    registry.addAppIndexed(QStringLiteral("recent"), [&ran](Kestrova&, int i) { ran += QString::number(i); });
    registry.addApp(QStringLiteral("Throws"), [](Kestrova&) -> void { throw std::runtime_error("boom"); });
    DesignWindow win;
    EXPECT_TRUE(registry.run(QStringLiteral("BOTH"), -1, &win, app.get()));
    EXPECT_TRUE(registry.run(QStringLiteral("both"), -1, nullptr, app.get()));
    EXPECT_TRUE(registry.run(QStringLiteral("Recent"), 3, &win, app.get()));
    EXPECT_EQ(ran, QStringLiteral("window app 3"));
    EXPECT_FALSE(registry.run(QStringLiteral("nothing"), -1, &win, app.get()));
    EXPECT_TRUE(registry.run(QStringLiteral("Throws"), -1, nullptr, app.get())); // logged, not passed on
}

// File > Open Recent lists the recent files still on disk, each under its place in the list.
TEST_F(MenuBarApp, OpenRecentLeavesOutFilesThatAreGone) {
    app->Event_Open();
    app->showNoChartWindow();
    QMenuBar& bar = *app->noChartWindow()->menuBar();
    const QString kept0 = tmp.filePath(QStringLiteral("Rose.chart"));
    const QString kept2 = tmp.filePath(QStringLiteral("Tulip.chart"));
    writeAll(kept0, "x");
    writeAll(kept2, "x");
    app->recentfiles[0] = kept0;
    app->recentfiles[1] = tmp.filePath(QStringLiteral("Deleted.chart"));
    app->recentfiles[2] = kept2;
    QAction* head = findMenuItem(bar, QStringLiteral("mnuRecent2"));
    ASSERT_TRUE(head && head->menu());
    emit head->menu()->aboutToShow(); // what opening the submenu does
    QStringList captions;
    QList<int> indexes;
    for (QAction* a : head->menu()->actions()) {
        captions << a->text().section(QStringLiteral("  - "), 0, 0);
        indexes << a->property("index").toInt();
    }
    EXPECT_EQ(captions, (QStringList{"Rose.chart", "Tulip.chart"}));
    EXPECT_EQ(indexes, (QList<int>{0, 2}));
}

// With no chart open, the File menu's line between the prints and the thread sorter is a plain
// separator as in a chart window, not a greyed "PDF".
TEST_F(MenuBarApp, PdfItemIsASeparatorWithoutAChart) {
    app->Event_Open();
    app->showNoChartWindow();
    QAction* pdf = findMenuItem(*app->noChartWindow()->menuBar(), QStringLiteral("mFilePDF"));
    ASSERT_NE(pdf, nullptr);
    EXPECT_TRUE(pdf->isSeparator());
    EXPECT_TRUE(pdf->text().isEmpty()) << pdf->text().toStdString();
}

// The Help menu draws both of its back-to-back separator lines before the editors.
TEST_F(MenuBarApp, HelpMenuShowsBothSeparatorsBeforeTheEditors) {
    app->Event_Open();
    app->showNoChartWindow();
    QAction* head = findMenuItem(*app->noChartWindow()->menuBar(), QStringLiteral("TheHelpMenu"));
    ASSERT_TRUE(head && head->menu());
    QMenu& help = *head->menu();
    help.popup(QPoint(0, 0));
    QMenuBar& bar = *app->noChartWindow()->menuBar();
    QAction* first = findMenuItem(bar, QStringLiteral("UntitledSeparator10"));
    QAction* second = findMenuItem(bar, QStringLiteral("UntitledItem1"));
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->isSeparator() && second->isSeparator());
    const QRect a = help.actionGeometry(first), b = help.actionGeometry(second);
    EXPECT_GT(a.height(), 0);
    EXPECT_GT(b.height(), 0);
    EXPECT_GE(b.top(), a.bottom()); // drawn under the first, not folded into it
    help.hide();
}

// Help pages open in the desktop's browser through the dialog seam, from the program's own host
// over https only.
TEST_F(MenuBarApp, HelpItemsAskTheSeamToOpenTheirPage) {
    const struct {
        const char* item;
        const char* url;
    } cases[] = {
        {"mnuManual", "https://kestrova.org/help/manual.pdf"},
        {"mAboutHelpmchecknew", "https://kestrova.org/latest.html"},
        {"aboutWeb", "https://kestrova.org/"},
        {"mnuNew2019", "https://kestrova.org/gallery/newin2019/index.html"},
        {"mnuNew2020", "https://kestrova.org/gallery/newin2020/index.html"},
    };
    app->Event_Open();
    app->showNoChartWindow();
    QMenuBar& bar = *app->noChartWindow()->menuBar();
    for (const auto& c : cases) {
        dialogs.clear();
        QAction* item = findMenuItem(bar, QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        ASSERT_TRUE(item->isEnabled()) << c.item;
        item->trigger();
        EXPECT_EQ(dialogs.openedUrls(), QStringList(QString::fromLatin1(c.url))) << c.item;
    }
    for (const char* refused :
         {"http://kestrova.org/help/", "https://example.org/help/", "https://kestrova.org.evil.example/",
          "file:///etc/passwd", "https://user@kestrova.org/", "https://kestrova.org:8443/"}) {
        dialogs.clear();
        EXPECT_FALSE(HelpPages::open(QUrl(QString::fromLatin1(refused)))) << refused;
        EXPECT_TRUE(dialogs.openedUrls().isEmpty()) << refused;
    }
}

// With the start-up probe on the mirror, the site's pages follow it; the two new-features pages
// stay on the primary site, where they live.
TEST_F(MenuBarApp, NewFeaturesPagesStayOnThePrimarySiteWhenOnTheMirror) {
    struct BackToPrimary {
        ~BackToPrimary() { WebSite::setSites(QString::fromLatin1(WebSite::kPrimary), QString::fromLatin1(WebSite::kMirror)); }
    } restore;
    const struct {
        const char* item;
        const char* url;
    } cases[] = {
        {"mnuManual", "https://mirror.kestrova.org/help/manual.pdf"},
        {"aboutWeb", "https://mirror.kestrova.org/"},
        {"mnuNew2019", "https://kestrova.org/gallery/newin2019/index.html"},
        {"mnuNew2020", "https://kestrova.org/gallery/newin2020/index.html"},
    };
    app->Event_Open();
    app->showNoChartWindow();
    // As the probe leaves it when the primary does not answer.
    WebSite::switchToMirror();
    ASSERT_TRUE(WebSite::onMirror());
    QMenuBar& bar = *app->noChartWindow()->menuBar();
    for (const auto& c : cases) {
        dialogs.clear();
        QAction* item = findMenuItem(bar, QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        item->trigger();
        EXPECT_EQ(dialogs.openedUrls().join(u' ').toStdString(), c.url) << c.item;
    }
}

// Without a browser that can open a page, the user is told so with the address to open by hand; a
// page the desktop opened says nothing more.
TEST_F(MenuBarApp, HelpPageWithoutABrowserShowsItsAddress) {
    app->Event_Open();
    app->showNoChartWindow();
    QMenuBar& bar = *app->noChartWindow()->menuBar();
    for (const bool fails : {true, false}) {
        dialogs.clear();
        dialogs.urlFails = fails;
        findMenuItem(bar, QStringLiteral("mnuManual"))->trigger();
        const QStringList shown = dialogs.messages();
        if (!fails) {
            EXPECT_TRUE(shown.isEmpty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QStringLiteral("https://kestrova.org/help/manual.pdf"))) << shown[0].toStdString();
        EXPECT_FALSE(shown[0].contains(QStringLiteral("XXX")));
    }
}

// Help > Help and "How to?" show the pages installed with the support files in the help window,
// whatever the context-help switch; the site is asked for only when they are not installed.
TEST_F(MenuBarApp, HelpAndHowToOpenTheInstalledPages) {
    app->Event_Open();
    app->showNoChartWindow();
    app->bShowContext = false;
    QMenuBar& bar = *app->noChartWindow()->menuBar();
    const QDir context(QDir(app->folder_support).filePath(QStringLiteral("context")));
    ASSERT_TRUE(QFileInfo(context.filePath(QStringLiteral("01.html"))).isFile());
    const struct {
        const char* item;
        const char* page;
        const char* web;
    } cases[] = {
        {"Help", "01.html", "https://kestrova.org/help/"},
        {"mnuHowTo", "howto.html", "https://kestrova.org/Howto/howto.html"},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        findMenuItem(bar, QString::fromLatin1(c.item))->trigger();
        EXPECT_TRUE(dialogs.openedUrls().isEmpty()) << c.item;
        ASSERT_TRUE(app->frmHelpPages) << c.item;
        EXPECT_TRUE(app->frmHelpPages->isVisible());
        EXPECT_EQ(app->frmHelpPages->HTMLViewer1->source().toLocalFile(), context.filePath(QString::fromLatin1(c.page)))
            << c.item;
        EXPECT_FALSE(app->frmHelpPages->HTMLViewer1->toPlainText().isEmpty());
    }
    delete app->frmHelpPages.data();
    // Without the pages: the site, as before.
    ASSERT_TRUE(QDir(context).removeRecursively());
    for (const auto& c : cases) {
        dialogs.clear();
        findMenuItem(bar, QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(dialogs.openedUrls(), QStringList(QString::fromLatin1(c.web))) << c.item;
        EXPECT_FALSE(app->frmHelpPages);
    }
}

// "Where did I save my charts?" opens the log with the desktop's opener; without one the user is
// told where the file is, not that a web browser failed.
TEST_F(MenuBarApp, SaveLogOpensLocallyOrShowsItsPath) {
    app->Event_Open();
    app->showNoChartWindow();
    QMenuBar& bar = *app->noChartWindow()->menuBar();
    const QString log = QDir(app->folder_appdata).filePath(QStringLiteral("Savedfiles.log"));
    writeAll(log, "a chart\n");
    for (const bool fails : {false, true}) {
        dialogs.clear();
        dialogs.urlFails = fails;
        findMenuItem(bar, QStringLiteral("mnuWhere"))->trigger();
        EXPECT_EQ(dialogs.openedUrls(), QStringList(QUrl::fromLocalFile(log).toString()));
        const QStringList shown = dialogs.messages();
        if (!fails) {
            EXPECT_TRUE(shown.isEmpty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QDir::toNativeSeparators(log))) << shown[0].toStdString();
        EXPECT_FALSE(shown[0].contains(QStringLiteral("web browser"))) << shown[0].toStdString();
        EXPECT_FALSE(shown[0].contains(QStringLiteral("XXX")));
    }
}

// The thread library editor opens from its Help item, through the seam for the program's windows.
TEST_F(MenuBarApp, ThreadEditorItemOpensTheEditor) {
    ASSERT_EQ(app->CreateNewDoc(30, 20, 14.0, true, false, false, false, false), 0);
    DesignWindow* win = app->charts[0];
    win->Event_EnableMenuItems();
    QAction* item = win->menuItem(QStringLiteral("mnuThread"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    dialogs.clear();
    item->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("dialog"));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("frmEditThreads"));
    closeAllCharts();
}

// With no chart open the program keeps a window with the bar; File > New and Open work from it.
TEST_F(MenuBarApp, WithNoChartOpenFileNewAndOpenWork) {
    app->Event_Open();
    useChartFolders();
    app->openStartupDocuments({documents() + QStringLiteral("/missing.chart")});
    ASSERT_EQ(app->openChartCount(), 0);
    NoChartWindow* window = app->noChartWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QMenuBar& bar = *window->menuBar();

    QAction* newItem = findMenuItem(bar, QStringLiteral("FileNew"));
    ASSERT_TRUE(newItem->isEnabled());
    dialogs.answer(QVariantMap{{QStringLiteral("button"), QStringLiteral("btnOK")}}); // the new-chart dialog
    newItem->trigger();
    ASSERT_EQ(app->openChartCount(), 1);
    EXPECT_FALSE(window->isVisible());
    closeAllCharts();

    const QString path = documents() + QStringLiteral("/opened.chart");
    Chart chart;
    chart.ChartWidth = 12;
    chart.ChartHeight = 9;
    ChartSaveOptions options;
    options.bShowThumbs = false;
    options.bUserSave = false;
    options.M_deficon = 2;
    options.cipherKey = app->ChartCipherKey.toLatin1();
    ASSERT_TRUE(SaveChartWithLayers(chart, path, options).ok);
    QAction* open = findMenuItem(bar, QStringLiteral("FileOpen"));
    ASSERT_TRUE(open->isEnabled());
    dialogs.answer(path);
    open->trigger();
    ASSERT_EQ(app->openChartCount(), 1);
    EXPECT_EQ(app->charts[0]->ChartWidth, 12);
    closeAllCharts();
}

// Choosing a cloth ticks that cloth alone, whichever spelling its member was built under; the
// palette sizes are plain choices and show no box that nothing ever ticks.
TEST_F(MenuBarApp, ClothChoiceTicksItsItemAndPaletteSizesShowNoBox) {
    app->Event_Open();
    ASSERT_EQ(app->CreateNewDoc(20, 20, 14.0, true, false, false, false, false), 0);
    DesignWindow* win = app->charts[0];
    win->Event_Activate();
    const QList<QAction*> cloths = findMenuItems(*win->menuBar(), QStringLiteral("style"));
    ASSERT_EQ(cloths.size(), 17);
    for (QAction* cloth : cloths) {
        const int index = cloth->property("index").toInt();
        SCOPED_TRACE(index);
        win->Event_EnableMenuItems();
        ASSERT_TRUE(cloth->isEnabled());
        cloth->trigger();
        ASSERT_EQ(win->UserSelectedCloth, index);
        QList<int> ticked;
        for (const QAction* a : cloths)
            if (a->isChecked()) ticked << a->property("index").toInt();
        EXPECT_EQ(ticked, QList<int>{index});
    }
    const QList<QAction*> sizes = findMenuItems(*win->menuBar(), QStringLiteral("PalSize"));
    ASSERT_EQ(sizes.size(), 8);
    for (QAction* size : sizes) {
        win->Event_EnableMenuItems();
        size->trigger();
        EXPECT_EQ(app->palsize, size->property("index").toInt());
        for (const QAction* a : sizes)
            EXPECT_FALSE(a->isCheckable()) << a->text().toStdString();
    }
    closeAllCharts();
}

// The language is kept in the preferences file; the program quits to take it up.
TEST_F(MenuBarApp, ChangeLanguageStoresThePreference) {
    app->Event_Open();
    bool quit = false;
    QObject::connect(app.get(), &Kestrova::lastChartClosed, [&quit] { quit = true; });
    ASSERT_TRUE(app->commandRegistry().run(QStringLiteral("mnuChangeLang"), -1, nullptr, app.get()));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("The app needs to shut down to make this change")));
    EXPECT_TRUE(quit);
    EXPECT_TRUE(readText(Preferences::PrefsFile()).contains(QStringLiteral("Language = en\r\n")));
}

} // namespace
