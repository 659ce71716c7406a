// Context help as a first start has it (the shipped pages installed, context help on): each
// command that has a help page shows it, in front of the modal window the command runs; F1 and
// the Help key open the help from a chart window.
#include "ChartWindows.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "platform/PopupMenu.h"
#include "windows/Browser.h"
#include "windows/frmFramedView.h"
#include "windows/frmOnionAdjust.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

namespace {

class ContextHelpTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        ASSERT_TRUE(app->bShowContext);
        ASSERT_TRUE(
            QFileInfo(QDir(app->folder_support).filePath(QStringLiteral("context/01.html"))).isFile());
        win = openTestChart(*app, 40, 30, 3);
        ASSERT_NE(win, nullptr);
        win->show();
        platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
    }
    void TearDown() override {
        platform::setPopupChooser({});
        delete app->frmHelpPages.data();
        closeAllCharts();
        AppFixture::TearDown();
    }
    // The help file shown, from the context folder on ("" without a help window).
    QString shown() const {
        if (!app->frmHelpPages || !app->frmHelpPages->isVisible()) return {};
        const QString file = app->frmHelpPages->HTMLViewer1->source().toLocalFile();
        const QString root = QDir(app->folder_support).filePath(QStringLiteral("context/"));
        return file.startsWith(root) ? file.mid(root.size()) : file;
    }
    void trigger(const char* item) {
        win->Event_EnableMenuItems();
        QAction* a = win->menuItem(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }

    DesignWindow* win = nullptr;
};

// Closes each modal dialog the command runs once it is up, noting whether the help window showing
// then lay in front of it as its own.
struct ModalCloser {
    explicit ModalCloser(Kestrova& app) {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this, &app] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal) return;
            ++closed;
            helpInFront = app.frmHelpPages && app.frmHelpPages->isVisible() &&
                          app.frmHelpPages->parentWidget() == modal;
            modal->reject();
        });
        timer.start();
    }
    QTimer timer;
    int closed = 0;
    bool helpInFront = false;
};

TEST_F(ContextHelpTest, EachCommandShowsItsPage) {
    const struct {
        const char* what;
        const char* page;
        std::function<void()> run;
    } cases[] = {
        {"a click on the top ruler", "guides/guides.html",
         [&] { QTest::mouseClick(win->hRuler(), Qt::LeftButton, {}, QPoint(25, 5)); }},
        {"a click on the side ruler", "guides/guides.html",
         [&] { QTest::mouseClick(win->vRuler(), Qt::LeftButton, {}, QPoint(5, 25)); }},
        {"View > tracing picture", "onion/onion.html", [&] { trigger("mnuOnionSkin"); }},
        {"the selection menu", "copy/copy.html",
         [&] {
             win->StartSelector(2, 2, 10, 10);
             win->doselectmenu();
         }},
        {"Search and Replace...", "search/search.html", [&] { trigger("mnuSearchReplace"); }},
        {"Framed View", "frame/frame.html",
         [&] {
             trigger("mnuFramed");
             for (QWidget* w : QApplication::topLevelWidgets())
                 if (auto* v = qobject_cast<frmFramedView*>(w)) v->close();
         }},
        {"the PDF export", "pdf/pdf.html", [&] { trigger("mnuVector"); }},
    };
    for (const auto& c : cases) {
        delete app->frmHelpPages.data();
        dialogs.clear();
        c.run();
        EXPECT_EQ(shown().toStdString(), c.page) << c.what;
    }
}

// The commands that run a modal window of their own bring the help in front of it.
TEST_F(ContextHelpTest, HelpOfAModalCommandComesInFrontOfIt) {
    const struct {
        const char* what;
        const char* page;
        std::function<void()> run;
    } cases[] = {
        {"Add a Thread...", "palette/palette.html", [&] { trigger("PaletteAddaColor"); }},
        {"the status bar's symbol item", "symbol/symbol.html",
         [&] {
             win->currcolor = 2;
             QTest::mouseClick(win->StatusBar()->GetButton(QStringLiteral("st_Symbol")), Qt::LeftButton);
         }},
    };
    for (const auto& c : cases) {
        delete app->frmHelpPages.data();
        ModalCloser closer(*app);
        c.run();
        EXPECT_EQ(closer.closed, 1) << c.what;
        EXPECT_TRUE(closer.helpInFront) << c.what;
        // Once the window is closed, the help stays open as a window of its own.
        EXPECT_EQ(shown().toStdString(), c.page) << c.what;
        ASSERT_TRUE(app->frmHelpPages) << c.what;
        EXPECT_EQ(app->frmHelpPages->parentWidget(), nullptr) << c.what;
    }
}

// The preferences page, and the estimates page the Length tab brings, come in front of the
// preferences dialog, where they take clicks; the help stays open on its own afterwards.
TEST_F(ContextHelpTest, PreferencesHelpComesInFrontOfTheDialog) {
    for (const char* item : {"mnuPrefsDialog", "mPrefs2"}) {
        SCOPED_TRACE(item);
        const bool prefsPage = QLatin1String(item) == QLatin1String("mnuPrefsDialog");
        delete app->frmHelpPages.data();
        bool pageInFront = false, estimateInFront = false;
        QString estimatePage;
        dialogs.clear();
        dialogs.act([&](QDialog& d) {
            d.setModal(true);
            d.show();
            QApplication::processEvents();
            const auto helpInFront = [&] {
                return app->frmHelpPages && app->frmHelpPages->isVisible() &&
                       app->frmHelpPages->parentWidget() == &d;
            };
            pageInFront = helpInFront();
            QApplication::setActiveWindow(&d);
            auto* tabs = d.findChild<QTabWidget*>(QStringLiteral("preftabs"));
            EXPECT_NE(tabs, nullptr);
            if (tabs) tabs->setCurrentIndex(1);
            QApplication::processEvents();
            estimateInFront = helpInFront();
            // The page already up takes the new one without taking the keys: Escape still
            // closes the dialog, not the help.
            if (prefsPage) EXPECT_EQ(QApplication::activeWindow(), &d);
            estimatePage = shown();
            d.reject();
            return int(QDialog::Rejected);
        });
        trigger(item);
        // Only the application's command opens the preferences page with the dialog.
        EXPECT_EQ(pageInFront, prefsPage);
        EXPECT_TRUE(estimateInFront);
        EXPECT_EQ(estimatePage.toStdString(), "estimate/estimate.html");
        ASSERT_TRUE(app->frmHelpPages);
        EXPECT_EQ(app->frmHelpPages->parentWidget(), nullptr);
    }
}

// The wizard shows the import page in front of itself; the clipboard import shows no page, and
// a help page already up comes in front of its import window.
TEST_F(ContextHelpTest, ImportHelpComesInFrontOfTheImportWindows) {
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    QGuiApplication::clipboard()->setImage(picture);
    const struct {
        const char* item;
        bool helpUpBefore;
        const char* page;
    } cases[] = {{"Import2", false, "import/import.html"}, {"Import3", false, ""}, {"Import3", true, "prefs/prefs.html"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        delete app->frmHelpPages.data();
        if (c.helpUpBefore) app->ShowContext(QStringLiteral("prefs"));
        bool inFront = false;
        dialogs.clear();
        dialogs.act([&](QDialog& d) {
            d.setModal(true);
            d.show();
            QApplication::processEvents();
            inFront = app->frmHelpPages && app->frmHelpPages->isVisible() &&
                      app->frmHelpPages->parentWidget() == &d;
            d.reject();
            return int(QDialog::Rejected);
        });
        trigger(c.item);
        EXPECT_EQ(inFront, *c.page != 0);
        EXPECT_EQ(shown().toStdString(), c.page);
    }
}

// The help shown beside the work leaves the keys with the chart: after a selection, Copy and Paste
// from the Edit menu, Escape still ends the paste.
TEST_F(ContextHelpTest, KeysStayWithTheChartAfterItsHelpShows) {
    win->activateWindow();
    QApplication::setActiveWindow(win);
    win->maingrid()->setFocus();
    for (int x = 2; x < 5; ++x)
        win->SetFull(x, 2, 1);
    win->SetDrawMode(DrawMode::Select);
    win->StartSelector(2, 2, 4, 2);
    win->doselectmenu(); // as a drag of the select tool ends, with the help of copying
    trigger("mEditmEditCopy");
    trigger("EditPaste");
    ASSERT_EQ(win->iDrawMode, DrawMode::Paste);
    ASSERT_FALSE(shown().isEmpty());
    EXPECT_EQ(QApplication::activeWindow(), win);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
}

// The shipped pages name buttons and controls by the captions their windows show.
TEST_F(ContextHelpTest, PagesNameControlsByTheirCaptions) {
    QString save;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&save] {
        auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!chooser) return;
        if (auto* button = chooser->findChild<iconButton*>(QStringLiteral("btnAdd"))) save = button->caption();
        chooser->reject();
    });
    closer.start();
    trigger("PaletteAddaColor");
    closer.stop();
    ASSERT_FALSE(save.isEmpty());
    ASSERT_EQ(shown(), QStringLiteral("palette/palette.html"));
    const QString palette = app->frmHelpPages->HTMLViewer1->toPlainText().simplified();
    EXPECT_TRUE(palette.contains(QStringLiteral("press ") + save + u'.')) << palette.toStdString();

    frmOnionAdjust adjust;
    const QList<QLabel*> labels = adjust.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    app->ShowContext(QStringLiteral("onion"), win);
    ASSERT_EQ(shown(), QStringLiteral("onion/onion.html"));
    const QString onion = app->frmHelpPages->HTMLViewer1->toPlainText().simplified();
    for (const QLabel* label : labels)
        if (!label->text().isEmpty())
            EXPECT_TRUE(onion.contains(label->text())) << label->text().toStdString();
    EXPECT_FALSE(onion.contains(QStringLiteral("fainter"))) << "Adjust has no control for that";
}

TEST_F(ContextHelpTest, NothingWhenContextHelpIsOff) {
    delete app->frmHelpPages.data();
    app->bShowContext = false;
    QTest::mouseClick(win->hRuler(), Qt::LeftButton, {}, QPoint(25, 5));
    trigger("mnuSearchReplace");
    EXPECT_TRUE(app->frmHelpPages.isNull());
}

// F1, and the Help key where the keyboard has one, open the help pages from anywhere in a chart
// window: the canvas and the palette list pass them on as they pass the tool keys.
TEST_F(ContextHelpTest, F1OpensTheHelpFromAChartWindow) {
    const struct {
        const char* what;
        QWidget* target;
        Qt::Key key;
    } cases[] = {{"F1 in the canvas", win->maingrid(), Qt::Key_F1},
                 {"F1 in the palette list", win->listPal(), Qt::Key_F1},
                 {"Help in the window", win, Qt::Key_Help}};
    app->bShowContext = false; // the help pages are asked for, whatever context help says
    for (const auto& c : cases) {
        delete app->frmHelpPages.data();
        const int mode = win->iDrawMode;
        QTest::keyClick(c.target, c.key);
        EXPECT_EQ(shown(), QStringLiteral("01.html")) << c.what;
        EXPECT_EQ(win->iDrawMode, mode) << c.what;
    }
}

} // namespace
