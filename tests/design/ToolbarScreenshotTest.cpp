// Pictures of the tool bar and view bar of each chart kind, light and dark, and of each option
// pop-up, for looking at by hand:
//   test_design --gtest_also_run_disabled_tests --gtest_filter='*ToolbarPictures*'
// They are written to the folder in KESTROVA_SCREENS (nothing is written without it).
#include "AppFixture.h"
#include "controls/QKBar.h"
#include "controls/Theme.h"
#include "design/DesignWindow.h"
#include "platform/PopupMenu.h"

#include <QDir>
#include <QMenu>
#include <QPainter>

namespace {

using ToolbarPictures = AppFixture;

// The grabbed menus get this palette put on them by hand in the pop-up choosers. Window and Base
// share one dark grey, and the three text roles share one light grey.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2A, 0x2A, 0x2E));
    p.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2E));
    p.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    return p;
}

TEST_F(ToolbarPictures, DISABLED_Screenshot) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    QDir().mkpath(folder);
    // Setting 1 puts captions on the tool buttons. It has to be set before SetupBars lays the bars
    // out.
    app->toolbarshortcuts = 1;
    const struct {
        bool knit, plastic;
        const char* name;
    } kinds[] = {{false, false, "cross"}, {true, false, "knitting"}, {false, true, "plastic"}};
    // The pop-up choosers further down capture this by reference and read it when a menu opens.
    bool dark = false;
    for (const auto& kind : kinds) {
        const int slot = app->CreateNewDoc(60, 50, 14.0, true, kind.knit, kind.plastic, false, false);
        DesignWindow* win = app->charts[slot];
        win->Event_Activate();
        for (bool d : {false, true}) {
            dark = d;
            Theme::setMyDarkMode(d);
            // The bars are set up again after each change of mode, and a tool and a view are then
            // selected so that both pictures show a pressed button.
            win->SetupBars(false);
            win->Toolbar_handler_full(QStringLiteral("KNOTS"));
            win->LowerToolbar()->SelectButton(QStringLiteral("Colo blocks"));
            const QImage top = win->MainToolbar()->grab().toImage();
            const QImage view = win->LowerToolbar()->grab().toImage();
            // The tool bar goes on top and the view bar below it, so the heights add up and the
            // wider bar sets the width. A new QImage holds undefined pixels, hence the white fill
            // before drawing.
            QImage both(std::max(top.width(), view.width()), top.height() + view.height(),
                        QImage::Format_RGB32);
            both.fill(Qt::white);
            {
                // The inner block ends the painter before the image is saved.
                QPainter g(&both);
                g.drawImage(0, 0, top);
                g.drawImage(0, top.height(), view);
            }
            // Three chart kinds in two modes give six files, such as bars-cross-light.png.
            both.save(QDir(folder).filePath(
                QStringLiteral("bars-%1-%2.png").arg(QString::fromLatin1(kind.name), d ? "dark" : "light")));
        }
        Theme::setMyDarkMode(false);
    }
    DesignWindow* win = app->charts[0];
    for (bool d : {false, true}) {
        dark = d;
        Theme::setMyDarkMode(d);
        for (const char* tool :
             {"BEADY", "BUTTONS", "HARDANGER", "SOLSHAPES", "AUTOOUT2", "SELECTAREATOP", "FOOLDFIL"}) {
            // The chooser receives the filled menu, saves its picture and returns null, which
            // counts as dismissing it, so no option is applied.
            platform::setPopupChooser([&, tool](QMenu& menu, const QPoint&) -> QAction* {
                if (dark) menu.setPalette(darkPalette());
                // The menu is sized to its entries here, because the grab takes the widget at its
                // current size.
                menu.adjustSize();
                menu.grab().save(QDir(folder).filePath(
                    QStringLiteral("popup-%1-%2.png")
                        .arg(QString::fromLatin1(tool).toLower(), dark ? "dark" : "light")));
                return nullptr;
            });
            win->Toolbar_handler_full(QString::fromLatin1(tool));
        }
        // These pop-ups belong to the view bar, whose commands go through doKiller2 instead of the
        // tool handler.
        for (const char* command : {"zoom", "Colorways", "HPI", "Grid"}) {
            platform::setPopupChooser([&, command](QMenu& menu, const QPoint&) -> QAction* {
                if (dark) menu.setPalette(darkPalette());
                menu.adjustSize();
                menu.grab().save(QDir(folder).filePath(
                    QStringLiteral("popup-%1-%2.png")
                        .arg(QString::fromLatin1(command).toLower(), dark ? "dark" : "light")));
                return nullptr;
            });
            win->doKiller2(QString::fromLatin1(command));
        }
    }
    Theme::setMyDarkMode(false);
    // The last chooser refers to locals of this test, so it is replaced before they go out of
    // scope.
    platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
    closeAllCharts();
}

} // namespace
