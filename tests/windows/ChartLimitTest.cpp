// Four charts open, the most there can be: every command that makes or opens a chart, reached as
// the user reaches it from the front chart window (its menu item, its key, the start window's
// choice), stands greyed with the reason or says the reason, and no fifth chart is made.
#include "AppFixture.h"
#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "windows/frmLaunch.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <functional>

namespace {

class ChartLimit : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        useChartFolders();
        app->bShowContext = false;
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(app->CreateNewDoc(20, 20, 14.0, true, false, false, false, false), i);
        win = app->charts[0];
        win->activateWindow();
        QApplication::setActiveWindow(win);
        win->maingrid()->setFocus();
        // Something to paste, for Paste as new chart.
        win->SetFull(1, 1, 1);
        win->StartSelector(0, 0, 3, 3);
        app->CopyToInternalClip(win->thisinstance);
        win->Kill_Selector();
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    void trigger(const char* item) {
        win->Event_EnableMenuItems();
        QAction* a = win->menuItem(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods) {
        QTest::keyClick(win->maingrid(), k, mods);
        QCoreApplication::processEvents(); // the message comes once the key is through
    }
    DesignWindow* win = nullptr;
};

TEST_F(ChartLimit, EveryWayToAFifthChartIsGreyedOrSaysWhy) {
    const QString why = Kestrova::fourChartsText();
    // Greyed with the reason as their tool tip.
    win->Event_EnableMenuItems();
    for (const char* name : {"FileOpen", "FileNew", "mnuRecent2", "Import1", "Import2", "Import3"}) {
        QAction* item = win->menuItem(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_FALSE(item->isEnabled()) << name;
        EXPECT_EQ(item->toolTip(), why) << name;
    }
    // Each of these says the reason, once, and makes nothing.
    const struct {
        const char* way;
        std::function<void()> run;
    } ways[] = {
        {"Ctrl+O (File > Open)", [&] { key(Qt::Key_O, Qt::ControlModifier); }},
        {"Ctrl+N (File > New)", [&] { key(Qt::Key_N, Qt::ControlModifier); }},
        {"Ctrl+I (Image Import Wizard)", [&] { key(Qt::Key_I, Qt::ControlModifier); }},
        {"File > AutoSaves...", [&] { trigger("mnuAutoSaves"); }},
        {"File > Sample Charts...", [&] { trigger("FileOpenSample"); }},
        {"Ctrl+B (File > New Border)", [&] { key(Qt::Key_B, Qt::ControlModifier); }},
        {"File > New Alphabet...", [&] { trigger("mnuNewAlpa"); }},
        {"Ctrl+T (File > New Plastic Canvas)", [&] { key(Qt::Key_T, Qt::ControlModifier); }},
        {"Ctrl+K (File > New Knitting Layout)", [&] { key(Qt::Key_K, Qt::ControlModifier); }},
        {"Import/Export > Open PCStitch .PAT", [&] { trigger("ImportPC4"); }},
        {"Import/Export > Scan an Image...", [&] { trigger("AdvancedImageImportScananImage"); }},
        {"Edit > Add a border", [&] { trigger("mnuBorder"); }},
        {"Edit > Paste as new chart", [&] { trigger("EditPasteasnewchart"); }},
        {"Launch Wizard, double-click on Convert Image",
         [&] {
             dialogs.act([](QDialog& d) {
                 auto& w = static_cast<frmLaunch&>(d);
                 w.show();
                 QCoreApplication::processEvents();
                 QListWidget* rows = w.ChoicesList;
                 rows->setCurrentRow(1);
                 const QPoint at = rows->visualItemRect(rows->item(1)).center();
                 // As a mouse does it: a click, then the second press that makes it a double-click.
                 QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at);
                 QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, at);
                 return int(d.result());
             });
             trigger("mnuLaunch");
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        dialogs.clear();
        w.run();
        EXPECT_EQ(dialogs.messages(), QStringList{why}) << qPrintable(dialogs.messages().join(u'|'));
        EXPECT_EQ(app->openChartCount(), 4);
    }
}

} // namespace
