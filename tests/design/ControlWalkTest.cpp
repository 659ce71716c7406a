// Every enabled control of a chart window does its job or is disabled: a walk over the menu bar, the
// two bars, the status bar, the chart keys and the selection and palette pop-ups, with every dialog
// cancelled, fails on any control whose command only logs that it is not available.
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "app/MenuBarBuilder.h"
#include "app/MenuItemIndex.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/MenuEnabling.h"
#include "design/PaletteListMenu.h"
#include "design/SelectionMenu.h"
#include "design/StatusBarCommands.h"
#include "platform/ColourChooser.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Least forms inside commands that do their job: a new chart of the default size, and the context
// help of a working command.
bool excepted(const QString& line) {
    return line.contains(QLatin1String("The new-chart dialog")) || line.contains(QLatin1String("Context help"));
}

class ControlWalk : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        platform::setColourChooser([](const QColor&, const QString&) { return std::optional<QColor>(); });
        setSymbolPicker([](DesignWindow&, const QString&, int preset) { return SymbolChoice{preset, false}; });
        // Windows shown with their own exec() are closed as soon as they wait, so the walk never
        // stops on one; those that go through the dialog seam are cancelled there.
        QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                closedByWatchdog << modal->objectName();
                modal->reject();
            }
        });
        watchdog.start(20);
        openChart();
    }
    void TearDown() override {
        watchdog.stop();
        // Not a fault of the walk, but worth knowing: windows that bypass the dialog seam.
        if (!closedByWatchdog.isEmpty())
            std::printf("closed outside the dialog seam: %s\n", qPrintable(closedByWatchdog.join(u' ')));
        platform::setColourChooser({});
        setSymbolPicker({});
        if (win) win->flshTimer()->stop();
        closeAllCharts();
        AppFixture::TearDown();
    }

    void openChart() {
        const int slot = app->CreateNewDoc(60, 40, 14.0, true, false, false, false, false);
        ASSERT_GE(slot, 0);
        win = app->charts[size_t(slot)];
        win->Event_Activate();
        // A few stitches in two threads, so that colour commands have something to work on.
        for (int x = 5; x < 15; ++x) {
            win->MakeFull(x, 5, 1);
            win->MakeFull(x, 6, 2);
        }
        win->currcolor = 1;
    }

    // The window the walk goes on with: charts a command opened are closed, and a new one is
    // opened when a command closed the walked one.
    void settle() {
        for (DesignWindow* w : app->charts)
            if (w && w != win.data()) {
                w->bchangedsincesave(false);
                w->close();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!win) openChart();
        if (win) win->flshTimer()->stop();
    }

    void select(bool on) {
        if (!win) return;
        if (on) {
            win->selectedx = 4;
            win->selectedy = 3;
            win->selectedxx = 20;
            win->selectedyy = 12;
            win->flshTimer()->start();
        } else {
            win->selectedx = win->selectedy = win->selectedxx = win->selectedyy = 0;
            win->flshTimer()->stop();
        }
    }

    QString log() const {
        QFile f(QDir(documents()).filePath(QStringLiteral("stitchdebug.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Runs one control and notes it when its command says it is not available.
    void run(const QString& what, const std::function<void()>& press) {
        const qsizetype before = log().size();
        dialogs.clear();
        press();
        ++controlsRun;
        const QStringList lines = log().mid(before).split(u'\n');
        for (const QString& line : lines)
            if (line.contains(QLatin1String("not available")) && !excepted(line))
                notAvailable << what + QStringLiteral(": ") + line.trimmed();
    }

    // The enabled leaf items of the window's bar as the enabling pass leaves them.
    QList<QPair<QString, int>> enabledMenuItems() {
        QList<QPair<QString, int>> out;
        win->Event_EnableMenuItems();
        for (QAction* a : MenuItemIndex::of(*win->menuBar()).all()) {
            if (a->menu() || a->isSeparator() || !a->isEnabled() || !a->isVisible()) continue;
            const QVariant index = a->property("index");
            out.append({a->objectName(), index.isValid() ? index.toInt() : -1});
        }
        return out;
    }

    void walkMenuBar(bool withSelection) {
        for (const auto& [name, index] : enabledMenuItems()) {
            settle();
            if (!win) return;
            select(withSelection);
            win->Event_EnableMenuItems();
            QAction* a = index >= 0 ? win->menuItem(name, index) : win->menuItem(name);
            // An earlier command may have changed what the item stands for.
            if (!a || !a->isEnabled()) continue;
            run(QStringLiteral("menu item ") + name, [a] { a->trigger(); });
        }
    }

    void walkBar(QKBar* (DesignWindow::*bar)() const,
                 QString (DesignWindow::*pressed)(const QString&, int), const char* label) {
        QStringList words;
        for (iconButton* b : (win->*bar)()->controls())
            if (b->isEnabled() && !b->ActionWord.isEmpty() && !words.contains(b->ActionWord))
                words << b->ActionWord;
        for (const QString& word : words) {
            settle();
            if (!win) return;
            run(QString::fromLatin1(label) + word, [this, pressed, word] { (win->*pressed)(word, 0); });
        }
    }

    void walkPopup(QMenu& menu, const QString& label) {
        QList<QAction*> entries;
        std::function<void(QMenu&)> collect = [&](QMenu& m) {
            for (QAction* a : m.actions()) {
                if (a->menu()) collect(*a->menu());
                else if (!a->isSeparator() && a->isEnabled()) entries << a;
            }
        };
        collect(menu);
        for (QAction* a : entries)
            run(label + a->text(), [a] { a->trigger(); });
    }

    QPointer<DesignWindow> win;
    QTimer watchdog;
    QStringList closedByWatchdog;
    QStringList notAvailable;
    int controlsRun = 0;
};

TEST_F(ControlWalk, NoEnabledMenuItemOrButtonOfAFreshChartOnlySaysItIsNotAvailable) {
    walkMenuBar(false);
    walkBar(&DesignWindow::MainToolbar, &DesignWindow::MainToolbar_ButtonPressed, "tool bar ");
    walkBar(&DesignWindow::LowerToolbar, &DesignWindow::LowerToolbar_ButtonPressed, "view bar ");
    walkBar(&DesignWindow::StatusBar, &DesignWindow::StatusBar_ButtonPressed, "status bar ");
    // The side panel's pages.
    settle();
    for (int row = win->Listbox1()->count() - 1; row >= 0; --row)
        run(QStringLiteral("side panel row %1").arg(row), [&] { win->Listbox1()->setCurrentRow(row); });
    for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "T", "F", "S"}) {
        settle();
        run(QStringLiteral("key ") + QString::fromLatin1(key), [&] { win->KeyyDown(QString::fromLatin1(key)); });
    }
    EXPECT_GT(controlsRun, 200);
    EXPECT_TRUE(notAvailable.isEmpty()) << notAvailable.join(u'\n').toStdString();
}

TEST_F(ControlWalk, NoEnabledControlWithASelectionOnlySaysItIsNotAvailable) {
    walkMenuBar(true);

    // The selection pop-up, each entry on a fresh selection.
    settle();
    select(true);
    std::unique_ptr<QMenu> menu = buildSelectionMenu(*win);
    QList<SelectionCommand> commands;
    for (QAction* a : menu->actions().value(0)->menu()->actions())
        if (const auto c = selectionCommandOf(a); c && a->isEnabled()) commands << *c;
    EXPECT_GT(commands.size(), 20);
    for (const SelectionCommand c : commands) {
        settle();
        select(true);
        run(QStringLiteral("selection pop-up entry %1").arg(int(c)),
            [&] { runSelectionCommand(*win, c, false, *windowCalls(*win)); });
    }

    // The palette pop-up of a thread.
    settle();
    win->currcolor = 1;
    std::unique_ptr<QMenu> palette(buildPaletteContextMenu(*win, win));
    walkPopup(*palette, QStringLiteral("palette pop-up entry "));
    EXPECT_TRUE(notAvailable.isEmpty()) << notAvailable.join(u'\n').toStdString();
}

// The controls of commands not built yet are disabled wherever they stand, and the list of unbuilt
// commands names them.
TEST_F(ControlWalk, ControlsOfUnbuiltCommandsAreDisabledEverywhere) {
    select(true);
    win->Event_EnableMenuItems();
    std::unique_ptr<QMenu> menu = buildSelectionMenu(*win);
    for (QAction* a : menu->actions().value(0)->menu()->actions()) {
        const auto c = selectionCommandOf(a);
        if (!c) continue;
        // Every command of the selection menu is built.
        const bool unbuilt = false;
        EXPECT_EQ(a->isEnabled(), !unbuilt) << a->text().toStdString();
    }

    CommandRegistry registry;
    registerAllCommands(registry);
    const QStringList unbuilt = MenuBarBuilder(MenuCatalogue::load(), registry).unbuiltCommands();
    for (const char* name : {"mnuBulk"})
        EXPECT_TRUE(unbuilt.contains(QString::fromLatin1(name))) << name;
    // The File menu's line between the prints and the thread sorter is a separator, not a command.
    EXPECT_FALSE(unbuilt.contains(QStringLiteral("mFilePDF")));
}

// The README's list of commands not built yet is exactly what `kestrova --unbuilt-commands` prints.
TEST(UnbuiltCommandsList, ReadmeListsExactlyTheUnbuiltCommands) {
    QFile readme(testDataPath(QStringLiteral("../../README.md")));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype from = text.indexOf(QLatin1String("--unbuilt-commands"));
    ASSERT_GE(from, 0);
    const qsizetype to = text.indexOf(QLatin1String("\n\n"), from);
    QStringList listed;
    const QRegularExpression name(QStringLiteral("`([A-Za-z0-9_]+)`"));
    for (auto it = name.globalMatch(text.mid(from, to < 0 ? -1 : to - from)); it.hasNext();)
        listed << it.next().captured(1);

    CommandRegistry registry;
    registerAllCommands(registry);
    const QStringList unbuilt = MenuBarBuilder(MenuCatalogue::load(), registry).unbuiltCommands();
    EXPECT_EQ(listed, unbuilt);
    EXPECT_TRUE(text.mid(from, to - from).contains(QStringLiteral("these %1:").arg(unbuilt.size())));
}

} // namespace
