// Context help in the help browser: which page a topic opens, the browser made again after the
// user closed it, the switch, Back, Print, and the pages it refuses to show.
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "app/ContextHelp.h"
#include "app/WebSite.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "windows/Browser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class HelpBrowserTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->folder_support = QDir(documents()).filePath(QStringLiteral("kestrova"));
        page("context/01.html", "<p>index</p>");
        page("context/prefs/prefs.html", "<p>preferences</p><a href='../estimate.html'>estimate</a>"
                                         "<a href='https://kestrova.org/help/'>site</a>"
                                         "<a href='https://elsewhere.example/'>other</a>");
        page("context/prefs.html", "<p>older flat page</p>");
        page("context/estimate.html", "<p>estimate</p>");
    }
    void TearDown() override {
        delete app->frmHelpPages.data();
        AppFixture::TearDown();
    }
    void page(const char* name, const char* html) {
        const QString path = QDir(app->folder_support).filePath(QString::fromLatin1(name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeAll(path, html);
    }
    QString context(const char* name) const {
        return QDir(app->folder_support).filePath(QStringLiteral("context/") + QString::fromLatin1(name));
    }
    // A modal dialog of that size, moved there once shown, as the desktop would put it.
    static void showModal(QDialog& dialog, QSize size, QPoint at) {
        dialog.setModal(true);
        dialog.resize(size);
        dialog.show();
        QCoreApplication::processEvents();
        dialog.move(at);
        QCoreApplication::processEvents();
    }
    QString shownFile() const { return app->frmHelpPages->HTMLViewer1->source().toLocalFile(); }
    QString log() const { return readText(QDir(documents()).filePath(QStringLiteral("stitchdebug.txt"))); }
};

TEST_F(HelpBrowserTest, TopicPageInItsFolderFirstThenTheFlatOne) {
    app->ShowContext(QStringLiteral("prefs"));
    ASSERT_TRUE(app->frmHelpPages);
    EXPECT_TRUE(app->frmHelpPages->isVisible());
    EXPECT_EQ(shownFile(), context("prefs/prefs.html"));
    EXPECT_EQ(app->frmHelpPages->thepage, context("prefs/prefs.html"));
    EXPECT_TRUE(app->frmHelpPages->HTMLViewer1->toPlainText().contains(QLatin1String("preferences")));
    EXPECT_EQ(app->frmHelpPages->windowTitle(), Routines::gProgName() + QStringLiteral(" prefs"));
    app->ShowContext(QStringLiteral("estimate"));
    EXPECT_EQ(shownFile(), context("estimate.html"));
    EXPECT_EQ(app->frmHelpPages->windowTitle(), Routines::gProgName() + QStringLiteral(" estimate"));
}

TEST_F(HelpBrowserTest, PreferencesCommandShowsThePrefsPage) {
    ASSERT_TRUE(app->commandRegistry().run("mnuPrefsDialog", -1, nullptr, app.get()));
    ASSERT_TRUE(app->frmHelpPages);
    EXPECT_EQ(shownFile(), context("prefs/prefs.html"));
}

// The wizard and a picture file open the "import" page first; the clipboard import does not.
TEST_F(HelpBrowserTest, ImportCommandsShowTheImportPage) {
    page("context/import.html", "<p>picture import</p>");
    for (const char* item : {"Import2", "Import1", "Import3"}) {
        delete app->frmHelpPages.data();
        dialogs.clear();
        ASSERT_TRUE(app->commandRegistry().run(QString::fromLatin1(item), -1, nullptr, app.get())) << item;
        if (QLatin1String(item) == QLatin1String("Import3")) {
            EXPECT_FALSE(app->frmHelpPages) << item;
            continue;
        }
        ASSERT_TRUE(app->frmHelpPages) << item;
        EXPECT_EQ(shownFile(), context("import.html")) << item;
    }
}

// The help window's own Edit menu: Copy while text is selected, Select All on the page.
TEST_F(HelpBrowserTest, EditMenuCopiesAndSelectsThePage) {
    app->ShowContext(QStringLiteral("prefs"));
    Browser& browser = *app->frmHelpPages;
    ASSERT_NE(browser.EditCopy, nullptr);
    ASSERT_NE(browser.EditSelectAll, nullptr);
    EXPECT_FALSE(browser.EditCopy->isEnabled());
    browser.EditSelectAll->trigger();
    EXPECT_TRUE(browser.HTMLViewer1->textCursor().hasSelection());
    EXPECT_TRUE(browser.EditCopy->isEnabled());
    QGuiApplication::clipboard()->clear();
    browser.EditCopy->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QLatin1String("preferences")));
    // The page starts below the menu.
    EXPECT_GE(browser.HTMLViewer1->geometry().top(), browser.EditMenu->geometry().bottom());
}

// With no page asked for, the index of the site the start-up probe settled on, mirror included.
TEST_F(HelpBrowserTest, IndexFallbackFollowsTheMirror) {
    WebSite::setSites(QStringLiteral("https://kestrova.org"), QStringLiteral("https://mirror.kestrova.org"));
    WebSite::switchToMirror();
    Browser browser;
    browser.Event_Activate();
    WebSite::setSites(QString::fromLatin1(WebSite::kPrimary), QString::fromLatin1(WebSite::kMirror));
    EXPECT_EQ(dialogs.openedUrls(), QStringList{"https://mirror.kestrova.org/index.html"});
}

// Context help asked for by a modal window (the launch window) opens in front of it, as its own.
TEST_F(HelpBrowserTest, ContextHelpOfAModalWindowOpensInFrontOfIt) {
    QDialog modal;
    modal.setModal(true);
    modal.show();
    app->ShowContext(QStringLiteral("prefs"), &modal);
    ASSERT_TRUE(app->frmHelpPages);
    EXPECT_EQ(app->frmHelpPages->parentWidget(), &modal);
    EXPECT_TRUE(app->frmHelpPages->isWindow());
    EXPECT_TRUE(app->frmHelpPages->isVisible());
    EXPECT_EQ(shownFile(), context("prefs/prefs.html"));
    // The page goes with its window.
    modal.close();
    delete app->frmHelpPages.data();
}

// The help a dialog asks for stands clear of it, so that the dialog's buttons stay in reach, both
// when the help opens and when it was already open over where the dialog comes up.
TEST_F(HelpBrowserTest, HelpStandsClearOfTheDialogThatAskedForIt) {
    const auto showAt = [](QDialog& dialog, QPoint at) { showModal(dialog, QSize(100, 80), at); };
    QDialog first;
    showAt(first, QPoint(0, 0));
    app->ShowContext(QStringLiteral("prefs"), &first);
    ASSERT_TRUE(app->frmHelpPages);
    Browser& browser = *app->frmHelpPages;
    QCoreApplication::processEvents();
    EXPECT_FALSE(browser.frameGeometry().intersects(first.frameGeometry()));
    first.close();

    // A dialog opening where the help stands, with the help already shown.
    QDialog second;
    showAt(second, browser.frameGeometry().topLeft() + QPoint(10, 10));
    ContextHelp::keepOver(second);
    QCoreApplication::processEvents();
    EXPECT_FALSE(browser.frameGeometry().intersects(second.frameGeometry()));

    // Put clear of the dialog by the user, it stays there.
    const QPoint put = browser.pos();
    app->ShowContext(QStringLiteral("estimate"), &second);
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.pos(), put);
    second.close();

    // No side with room for the whole window: narrowed beside the dialog rather than over it.
    QDialog tall;
    const QRect free = browser.screen()->availableGeometry();
    showModal(tall, QSize(free.width() / 3, free.height() - 60), QPoint(free.left() + free.width() / 3, free.top()));
    app->ShowContext(QStringLiteral("prefs"), &tall);
    QCoreApplication::processEvents();
    EXPECT_FALSE(browser.frameGeometry().intersects(tall.frameGeometry()));
    EXPECT_TRUE(free.contains(browser.frameGeometry()));
    EXPECT_GE(browser.width(), browser.minimumWidth());
    tall.close();
    delete app->frmHelpPages.data();
}

// Opened for a window that is no dialog (a chart), the help stands beside it on the screen too,
// not where the platform puts a new window; shown already, it stays where it is.
TEST_F(HelpBrowserTest, HelpOpensBesideTheChartThatAskedForIt) {
    QWidget chart;
    chart.resize(300, 200);
    chart.show();
    QCoreApplication::processEvents();
    chart.move(0, 0);
    QCoreApplication::processEvents();
    app->ShowContext(QStringLiteral("estimate"), &chart);
    ASSERT_TRUE(app->frmHelpPages);
    Browser& browser = *app->frmHelpPages;
    QCoreApplication::processEvents();
    const QRect free = browser.screen()->availableGeometry();
    EXPECT_FALSE(browser.frameGeometry().intersects(chart.frameGeometry()));
    EXPECT_TRUE(free.contains(browser.frameGeometry()));

    browser.move(chart.pos());
    QCoreApplication::processEvents();
    const QPoint put = browser.pos();
    app->ShowContext(QStringLiteral("prefs"), &chart);
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.pos(), put);
    delete app->frmHelpPages.data();
}

// Narrowed to fit beside a tall dialog, the help gets its size back at the next request, unless
// the user has resized it meanwhile.
TEST_F(HelpBrowserTest, ANarrowedHelpWindowWidensAgainAtTheNextRequest) {
    QWidget chart;
    chart.resize(100, 80);
    chart.show();
    app->ShowContext(QStringLiteral("estimate"), &chart);
    ASSERT_TRUE(app->frmHelpPages);
    Browser& browser = *app->frmHelpPages;
    QCoreApplication::processEvents();
    const QSize own = browser.size();
    const QRect free = browser.screen()->availableGeometry();
    const auto narrowBesideATallDialog = [&] {
        QDialog tall;
        showModal(tall, QSize(free.width() / 3, free.height() - 60),
                  QPoint(free.left() + free.width() / 3, free.top()));
        app->ShowContext(QStringLiteral("prefs"), &tall);
        QCoreApplication::processEvents();
        EXPECT_LT(browser.width(), own.width());
        tall.close();
        QCoreApplication::processEvents();
    };
    narrowBesideATallDialog();
    app->ShowContext(QStringLiteral("estimate"), &chart);
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.size(), own);
    EXPECT_TRUE(free.contains(browser.frameGeometry()));

    // A small dialog with room beside it: the whole window again.
    narrowBesideATallDialog();
    QDialog small;
    showModal(small, QSize(100, 80), free.topLeft());
    app->ShowContext(QStringLiteral("prefs"), &small);
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.size(), own);
    EXPECT_FALSE(browser.frameGeometry().intersects(small.frameGeometry()));
    small.close();

    // Resized by the user after the narrowing, it keeps the user's size.
    narrowBesideATallDialog();
    const QSize chosen(browser.width() - 20, browser.height());
    browser.resize(chosen);
    app->ShowContext(QStringLiteral("estimate"), &chart);
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.size(), chosen);
    delete app->frmHelpPages.data();
}

TEST_F(HelpBrowserTest, NothingWhenOffUninstalledMissingOrNotAWord) {
    const struct {
        const char* page;
        bool on;
        bool installed;
    } cases[] = {
        {"prefs", false, true},    // switched off
        {"prefs", true, false},    // no "01.html": pages not installed
        {"nosuchpage", true, true},
        {"../prefs", true, true},
        {"prefs/prefs", true, true},
    };
    for (const auto& c : cases) {
        app->bShowContext = c.on;
        if (!c.installed) QFile::rename(context("01.html"), context("01.off"));
        app->ShowContext(QString::fromLatin1(c.page));
        EXPECT_FALSE(app->frmHelpPages) << c.page;
        if (!c.installed) QFile::rename(context("01.off"), context("01.html"));
    }
}

TEST_F(HelpBrowserTest, ClosedBrowserIsMadeAgainOnTheNextRequest) {
    app->ShowContext(QStringLiteral("prefs"));
    ASSERT_TRUE(app->frmHelpPages);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(app->frmHelpPages.data(), &escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(app->frmHelpPages);
    app->ShowContext(QStringLiteral("estimate"));
    ASSERT_TRUE(app->frmHelpPages);
    EXPECT_TRUE(app->frmHelpPages->isVisible());
    EXPECT_EQ(shownFile(), context("estimate.html"));
}

TEST_F(HelpBrowserTest, SwitchOffKeepsThePageUntilTickedAgain) {
    app->ShowContext(QStringLiteral("prefs"));
    Browser& browser = *app->frmHelpPages;
    browser.CheckBox1->click();
    EXPECT_FALSE(app->bShowContext);
    app->ShowContext(QStringLiteral("estimate"));
    EXPECT_EQ(shownFile(), context("prefs/prefs.html"));
    browser.CheckBox1->click();
    EXPECT_TRUE(app->bShowContext);
    app->ShowContext(QStringLiteral("estimate"));
    EXPECT_EQ(shownFile(), context("estimate.html"));
}

TEST_F(HelpBrowserTest, LinksBackAndActivation) {
    app->ShowContext(QStringLiteral("prefs"));
    Browser& browser = *app->frmHelpPages;
    // A local link inside the support folder is followed; Back returns.
    emit browser.HTMLViewer1->anchorClicked(QUrl(QStringLiteral("../estimate.html")));
    EXPECT_EQ(shownFile(), context("estimate.html"));
    browser.goBack->click();
    EXPECT_EQ(shownFile(), context("prefs/prefs.html"));
    // Activation keeps the page the user went to.
    emit browser.HTMLViewer1->anchorClicked(QUrl(QStringLiteral("../estimate.html")));
    browser.Event_Activate();
    EXPECT_EQ(shownFile(), context("estimate.html"));
    // The program's site goes to the desktop; another host and files outside are refused.
    emit browser.HTMLViewer1->anchorClicked(QUrl(QStringLiteral("https://kestrova.org/help/")));
    emit browser.HTMLViewer1->anchorClicked(QUrl(QStringLiteral("https://elsewhere.example/")));
    const QString outside = tmp.filePath(QStringLiteral("outside.html"));
    writeAll(outside, "<p>outside</p>");
    emit browser.HTMLViewer1->anchorClicked(QUrl::fromLocalFile(outside));
    browser.load(outside);
    EXPECT_EQ(dialogs.openedUrls(), QStringList{"https://kestrova.org/help/"});
    EXPECT_EQ(shownFile(), context("estimate.html"));
    EXPECT_TRUE(log().contains(outside));
    EXPECT_TRUE(log().contains(QLatin1String("elsewhere.example")));
}

TEST_F(HelpBrowserTest, PrintGoesThroughThePrintDialog) {
    app->ShowContext(QStringLiteral("prefs"));
    const QString pdf = tmp.filePath(QStringLiteral("page.pdf"));
    dialogs.act([](QDialog&) { return int(QDialog::Rejected); });
    app->frmHelpPages->BevelButton2->click();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    dialogs.act([pdf](QDialog& d) {
        auto& print = dynamic_cast<QPrintDialog&>(d);
        print.printer()->setOutputFormat(QPrinter::PdfFormat);
        print.printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    app->frmHelpPages->BevelButton2->click();
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));
}

TEST_F(HelpBrowserTest, OtherKeysReachTheViewer) {
    app->ShowContext(QStringLiteral("prefs"));
    Browser& browser = *app->frmHelpPages;
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(browser.HTMLViewer1, &selectAll);
    EXPECT_TRUE(browser.HTMLViewer1->textCursor().hasSelection());
    EXPECT_TRUE(browser.isVisible());
}

// A page reached by a link stays when the user comes back to the help window; a new request
// still shows its page, and so does an activation after an opener set another page.
TEST_F(HelpBrowserTest, ComingBackKeepsThePageReachedByALink) {
    app->ShowContext(QStringLiteral("prefs"));
    Browser& browser = *app->frmHelpPages;
    auto comeBack = [&browser] {
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        QCoreApplication::processEvents();
        browser.activateWindow();
        QApplication::setActiveWindow(&browser);
        QCoreApplication::processEvents();
    };
    emit browser.HTMLViewer1->anchorClicked(QUrl(QStringLiteral("../estimate.html")));
    ASSERT_EQ(shownFile(), context("estimate.html"));
    comeBack();
    EXPECT_TRUE(browser.isActiveWindow());
    EXPECT_EQ(shownFile(), context("estimate.html"));
    EXPECT_TRUE(browser.HTMLViewer1->toPlainText().contains(QLatin1String("estimate")));
    app->ShowContext(QStringLiteral("prefs"));
    EXPECT_EQ(shownFile(), context("prefs/prefs.html"));
    browser.thepage = context("estimate.html");
    comeBack();
    EXPECT_EQ(shownFile(), context("estimate.html"));
}

} // namespace
