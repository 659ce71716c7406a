// Pictures of every menu of a chart window's bar opened, and of the submenus with pictures, for
// looking at by hand on a real display (Xvfb will do):
//   KESTROVA_SCREENS=dir QT_QPA_PLATFORM=xcb test_design --gtest_also_run_disabled_tests \
//       --gtest_filter='*MenuPictures*'
// Nothing is written without KESTROVA_SCREENS.
#include "AppFixture.h"
#include "design/DesignWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

namespace {

using MenuPictures = AppFixture;

void shoot(const QString& folder, const QString& name) {
    QTest::qWait(150);
    QScreen* screen = QGuiApplication::primaryScreen();
    screen->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG");
}

TEST_F(MenuPictures, DISABLED_EveryMenuOpened) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    app->Event_Open();
    const int slot = app->CreateNewDoc(60, 40, 14.0, true, false, false, false, false);
    ASSERT_GE(slot, 0);
    DesignWindow* win = app->charts[slot];
    win->setWindowTitle(QStringLiteral("sampler.chart"));
    win->setwinmenu();
    win->move(0, 0);
    win->resize(1280, 900);
    win->show();
    win->activateWindow();
    QTest::qWait(300);
    QMenuBar* bar = win->menuBar();
    const QStringList withPictures = {QStringLiteral("mToolbarBrush"),  QStringLiteral("Buttons"),
                                      QStringLiteral("mnuHardOptions"), QStringLiteral("CIRC"),
                                      QStringLiteral("Autoout1"),       QStringLiteral("clothsytle"),
                                      QStringLiteral("Rulers"),         QStringLiteral("mnuHpiChoice")};
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        menu->popup(bar->mapToGlobal(bar->actionGeometry(top).bottomLeft()));
        shoot(folder, QStringLiteral("menu-") + top->objectName());
        // The submenus that show pictures or checks, opened beside their menu.
        for (QAction* item : menu->actions()) {
            if (!item->menu() || !withPictures.contains(item->objectName())) continue;
            menu->setActiveAction(item);
            item->menu()->popup(menu->mapToGlobal(menu->actionGeometry(item).topRight()));
            shoot(folder, QStringLiteral("submenu-") + item->objectName());
            item->menu()->hide();
        }
        menu->hide();
    }
    closeAllCharts();
}

} // namespace
