// The start window driven as the user drives it: its outcomes, captions and pages, the sample,
// template and recent pages, and what is left behind when a chart cannot be opened.
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "app/StartWindow.h"
#include "chart/ChartFile.h"
#include "chart/ChartSaving.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "formats/MotifFile.h"
#include "windows/frmLaunch.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Each test drives the window through launch() or launchResult(): both hand the dialog harness an
// act, then call StartWindow::showLauncher(), and the act runs while the window is up. The
// harness's log, dialogs.shown, builds up over a test, so tests that launch more than once clear
// it or compare counts.
class LaunchWindow : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        useChartFolders();
        app->bShowContext = false;
        // Empty sample and template folders of the test's own, without the bundled content.
        for (QString* folder : {&app->folder_samples, &app->folder_templates}) {
            *folder = tmp.filePath(QFileInfo(*folder).fileName() + QStringLiteral(" (test)"));
            // Only the last part of each path is kept, so a folder ending in "abc" becomes "abc
            // (test)" under tmp. The loop goes through pointers, so the app's own settings change
            // and the window lists what a test puts there.
            QDir().mkpath(*folder);
        }
    }
    void TearDown() override {
        // The charts go first, while everything the base fixture set up still stands.
        closeAllCharts();
        AppFixture::TearDown();
    }

    // A small chart file with one red stitch.
    static void writeChart(const QString& path, int w = 12, int h = 9) {
        // Palette entries count from 1 here: palTotalcols is 1 and the one colour sits at index 1,
        // which is also the last argument of SetFull().
        Chart chart;
        chart.ChartWidth = w;
        chart.ChartHeight = h;
        chart.palTotalcols = 1;
        chart.palRGB[1] = QColor(200, 30, 30);
        chart.palNumber[1] = QStringLiteral("321");
        chart.palName[1] = QStringLiteral("Red");
        chart.SetFull(2, 3, 1);
        ChartSaveOptions options;
        options.bShowThumbs = false;
        options.M_deficon = 2;
        // A failed ASSERT leaves only this helper, not the test that called it. The test is marked
        // failed but runs on without the file, so later failures there may stem from this one.
        ASSERT_TRUE(SaveChart(chart, path, options)) << qPrintable(path);
    }

    // Runs the start window; act gets it filled, as the user would see it.
    void launch(std::function<void(frmLaunch&)> act) {
        // The cast is unchecked and relies on the launcher being the first dialog to come up after
        // this call. Returning the dialog's own result keeps whatever the act did to it, such as
        // reject(), instead of forcing another outcome.
        dialogs.act([act](QDialog& d) {
            act(static_cast<frmLaunch&>(d));
            return int(d.result());
        });
        StartWindow::showLauncher(*app);
    }

    // Like launch(), but hands back the window's Result as it stood when the act ended. It is
    // copied out inside the act because the reference to the window is good only there.
    int launchResult(std::function<void(frmLaunch&)> act) {
        // A value that no test expects, so an act that never ran shows up as a failed comparison
        // instead of passing for 0.
        int result = -99;
        dialogs.act([act, &result](QDialog& d) {
            auto& w = static_cast<frmLaunch&>(d);
            act(w);
            result = w.Result;
            return int(d.result());
        });
        StartWindow::showLauncher(*app);
        return result;
    }

    QString samples() const { return app->folder_samples; }
};

TEST_F(LaunchWindow, RowsCaptionsAndPages) {
    launch([](frmLaunch& w) {
        QStringList rows;
        for (int i = 0; i < w.ChoicesList->count(); ++i)
            rows << w.ChoicesList->item(i)->text();
        EXPECT_EQ(rows, (QStringList{"New", "Convert Image", "Crochet/C2C", "Open Recent", "Sample Charts",
                                     "Templates", "Quick Start (Eng)", "Ask us.."}));
        EXPECT_EQ(w.ChoicesList->currentRow(), 0);
        EXPECT_EQ(w.btnOK->caption(), QStringLiteral("OK"));
        struct Row {
            int row, page;
            const char* caption;
        };
        // Row and page numbers differ: rows 2 and 6 share page 6 and are told apart by the
        // caption, Browse or OK. Row 0 comes last because the window starts there, so choosing it
        // is a real change only after another row.
        for (const Row& r : {Row{1, 1, "OK"}, Row{2, 6, "Browse"}, Row{3, 3, "Open"}, Row{4, 4, "Open"},
                             Row{5, 5, "OK"}, Row{6, 6, "OK"}, Row{7, 7, "Email"}, Row{0, 0, "OK"}}) {
            w.ChoicesList->setCurrentRow(r.row);
            EXPECT_EQ(w.PagePanel1->currentIndex(), r.page) << r.row;
            EXPECT_EQ(w.btnOK->caption(), QString::fromLatin1(r.caption)) << r.row;
        }
        EXPECT_EQ(w.size(), QSize(651, 452));
        EXPECT_EQ(w.popTempHPI->currentText(), QStringLiteral("14"));
        // isVisibleTo() asks whether the button would show along with its window, so a window not
        // yet on screen does not make the check pass by itself.
        EXPECT_FALSE(w.btnQuit->isVisibleTo(&w));
        // The buttons' captions are in the system's font at its own size, as every other text of the window.
        for (const iconButton* b : w.findChildren<iconButton*>())
            EXPECT_EQ(b->textSize(), 0.0f) << b->objectName().toStdString();
        // Anchors: the bottom row follows the bottom edge and the lists grow.
        w.show();
        // From 651 x 452 to 800 x 600 the window gains 149 in width and 148 in height, the amounts
        // added in the geometry checks below.
        w.resize(800, 600);
        QCoreApplication::processEvents();
        // The OK button moves by both amounts and keeps its size, the choices list grows in height
        // only, and the page panel grows both ways. BevelButton2 keeps its place within its
        // parent.
        EXPECT_EQ(w.btnOK->geometry(), QRect(489 + 149, 404 + 148, 142, 28));
        EXPECT_EQ(w.ChoicesList->geometry(), QRect(0, 56, 198, 336 + 148));
        EXPECT_EQ(w.PagePanel1->geometry(), QRect(200, 56, 451 + 149, 336 + 148));
        EXPECT_EQ(w.BevelButton2->geometry().topLeft(), QPoint(7, 311));
    });
}

// Below their rows the lists keep their own colours, light or dark, and an empty list is wholly
// that colour: the recent, sample and template lists of a fresh start are empty.
TEST_F(LaunchWindow, ListsPaintTheAreaBelowTheirRows) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        launch([dark](frmLaunch& w) {
            // The theme is switched inside the act, when the window already exists, so the lists
            // have to follow a change and not just start out in the right colours.
            Theme::setMyDarkMode(dark);
            w.show();
            w.resize(800, 600);
            // The choice is the row of ChoicesList that brings up the page holding the list, since
            // a list on a hidden page would not be laid out for the grab. The templates list is
            // expected to have the same light colour in both modes.
            const struct {
                const char* name;
                QListWidget* list;
                int choice;
                QColor below;
                bool empty;
            } lists[] = {
                {"choices", w.ChoicesList, 0, dark ? Theme::darkcolor() : QColor(240, 240, 240), false},
                {"recents", w.recentslist, 3, dark ? QColor(0x10, 0x10, 0x10) : QColor(0xF0, 0xF0, 0xFF), true},
                {"samples", w.Samples, 4, dark ? QColor(0x10, 0x10, 0x10) : QColor(0xF0, 0xF0, 0xFF), true},
                {"templates", w.Templates, 5, QColor(0xF0, 0xF0, 0xFF), true},
            };
            for (const auto& l : lists) {
                SCOPED_TRACE(l.name);
                w.ChoicesList->setCurrentRow(l.choice);
                QCoreApplication::processEvents();
                Theme::setMyDarkMode(dark);
                EXPECT_EQ(l.list->count() == 0, l.empty);
                // Grabbing the viewport instead of the list leaves the frame out of the picture,
                // so the sampled points lie on the area where rows are painted.
                const QImage shot = l.list->viewport()->grab().toImage();
                // Three pixels in from the edges, and at the left, middle and right, so a fill
                // that covers only part of the width is caught too.
                const int bottom = shot.height() - 3;
                for (const QPoint p : {QPoint(3, bottom), QPoint(shot.width() / 2, bottom),
                                       QPoint(shot.width() - 3, bottom)})
                    EXPECT_EQ(QColor(shot.pixel(p)), l.below) << p.x() << "," << p.y();
                // An empty list is also sampled near its top, where the first row would otherwise
                // be.
                if (l.empty) EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, 3)), l.below);
            }
            w.ChoicesList->setCurrentRow(0);
        });
    }
    // The mode is global to the program, so left dark it would carry over into the tests that run
    // after this one.
    Theme::setMyDarkMode(false);
}

// The Result values checked here are 0 for leaving with Escape, 5 for a default chart, 1 for the
// new-chart dialog and 4 for the quick start page.
TEST_F(LaunchWindow, Outcomes) {
    // Escape: nothing made.
    EXPECT_EQ(launchResult([](frmLaunch& w) {
                  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                  // sendEvent() delivers at once and does not take ownership, so the event can
                  // live on the stack and the window needs no keyboard focus.
                  QCoreApplication::sendEvent(&w, &esc);
              }),
              0);
    EXPECT_EQ(app->openChartCount(), 0);

    // Default settings: a chart of the preferred size.
    app->iDefWidth = 120;
    app->iDefHeight = 80;
    // DoAction() is what the tests call in place of pressing OK. Nothing is chosen first, so this
    // also checks that row 0 and its preset option lead to the default chart.
    EXPECT_EQ(launchResult([](frmLaunch& w) { w.DoAction(); }), 5);
    ASSERT_EQ(app->openChartCount(), 1);
    EXPECT_EQ(app->charts[0]->ChartWidth, 120);
    EXPECT_EQ(app->charts[0]->ChartHeight, 80);
    closeAllCharts();

    // Choose your design size: the new-chart dialog.
    dialogs.clear();
    EXPECT_EQ(launchResult([](frmLaunch& w) {
                  w.chNewDialog->setChecked(true);
                  w.DoAction();
              }),
              1);
    // The launcher is logged as well, so at least two entries are needed before the last one can
    // be the new-chart dialog.
    ASSERT_GE(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown.back().kind, QStringLiteral("dialog"));
    EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("dlgNewSize"));
    closeAllCharts();

    // Quick start: the help page in the browser, the window left open.
    dialogs.clear();
    bool closed = false;
    EXPECT_EQ(launchResult([&closed](frmLaunch& w) {
                  // The flag lives outside the act, so a close that comes after the act, but
                  // before showLauncher() returns, is noticed as well.
                  QObject::connect(&w, &QDialog::finished, [&closed] { closed = true; });
                  w.ChoicesList->setCurrentRow(6);
                  w.DoAction();
              }),
              4);
    EXPECT_FALSE(closed);
    EXPECT_EQ(dialogs.openedUrls().size(), 1);
    EXPECT_EQ(app->openChartCount(), 0);
}

TEST_F(LaunchWindow, ThePrintButtonPrintsTheHelpPageShown) {
    const QString pdf = tmp.filePath(QStringLiteral("help.pdf"));
    launch([&](frmLaunch& w) {
        w.ChoicesList->setCurrentRow(6);
        // Known text is put on the page so that there is something to print whatever the help page
        // itself holds.
        w.contexty->setHtml(QStringLiteral("<p>Starting a chart</p>"));
        // Cancelled: nothing printed.
        dialogs.act([](QDialog&) { return int(QDialog::Rejected); });
        emit w.BevelButton2->action();
        EXPECT_FALSE(QFileInfo::exists(pdf));
        dialogs.act([pdf](QDialog& d) {
            // A cast to a reference throws if some other dialog came up, so the test fails here
            // instead of going on with the wrong type.
            auto& print = dynamic_cast<QPrintDialog&>(d);
            // The printer is turned to a PDF file before the dialog is accepted, so the job needs
            // no real printer and leaves a file to look at.
            print.printer()->setOutputFormat(QPrinter::PdfFormat);
            print.printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        emit w.BevelButton2->action();
    });
    // The file's first bytes are enough to show that a PDF document was written.
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));
    EXPECT_FALSE(dialogs.shown.isEmpty());
}

TEST_F(LaunchWindow, ARecentMotifOpensAsFromTheFileMenu) {
    Chart source;
    source.palTotalcols = 1;
    source.palRGB[1] = QColor(255, 0, 0);
    source.palNumber[1] = QStringLiteral("321");
    source.SetFull(4, 4, 1);
    const QString motif = QDir(app->folder_mycharts).filePath(QStringLiteral("Leaf.motif"));
    // Columns 3 to 8 and rows 2 to 6 are cut out, ends included, which makes 6 x 5. The stitch at
    // 4, 4 moves to 4 - 3 = 1 and 4 - 2 = 2, where the checks below look for it with palette entry
    // 1.
    saveasalphamotif(source, 3, 8, 2, 6, motif);
    app->recentfiles = QStringList{motif};
    EXPECT_EQ(launchResult([](frmLaunch& w) {
                  w.ChoicesList->setCurrentRow(3);
                  ASSERT_EQ(w.recentslist->count(), 1);
                  w.recentslist->setCurrentRow(0);
                  w.DoAction();
              }),
              -1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(app->openChartCount(), 1);
    DesignWindow* win = app->charts[app->iActiveDoc];
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->ChartWidth, 6);
    EXPECT_EQ(win->ChartHeight, 5);
    EXPECT_EQ(win->cul1(1, 2), 1);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Leaf.motif"));
    // A motif has no chart file of its own yet: Save asks where.
    EXPECT_FALSE(win->bSavedAlready);
}

TEST_F(LaunchWindow, ConvertImageClosesOnlyWithAChartOpen) {
    // The wizard runs (and is cancelled here), then the choice looks at the slots.
    auto convert = [this] {
        // Counts the import wizards logged so far. The log is not cleared between the two runs, so
        // each run compares with the count from before it.
        const auto wizards = [this] {
            int n = 0;
            for (const ShownDialog& d : dialogs.shown)
                n += d.kind == u"dialog" && d.text == u"frmImportWiz";
            return n;
        };
        const int before = wizards();
        bool closed = false;
        const int result = launchResult([&closed](frmLaunch& w) {
            QObject::connect(&w, &QDialog::finished, [&closed] { closed = true; });
            w.ChoicesList->setCurrentRow(1);
            w.DoAction();
            EXPECT_EQ(w.PagePanel1->currentIndex(), 1);
        });
        // Result is 0 whether or not the window closes, so only the finished signal tells the two
        // cases apart.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(wizards(), before + 1);
        return closed;
    };
    EXPECT_FALSE(convert());
    // One open chart is the only difference between the two runs, and it is enough to make the
    // same choice close the window.
    ASSERT_GE(app->CreateNewDoc(10, 10, 14, false, false, false, false, false), 0);
    EXPECT_TRUE(convert());
}

TEST_F(LaunchWindow, SampleOpensVisibleAndIsRecent) {
    writeChart(QDir(samples()).filePath(QStringLiteral("b.chart")));
    // The sizes differ, 30 wide here against 12 for b.chart, so the width checked at the end
    // proves which file was opened. The capital extension must be accepted as well.
    writeChart(QDir(samples()).filePath(QStringLiteral("A.CHART")), 30, 20);
    // The copy holds a valid chart, so it is kept out of the list because of its extension and not
    // its contents.
    QFile::copy(QDir(samples()).filePath(QStringLiteral("b.chart")), QDir(samples()).filePath(QStringLiteral("c.border")));
    EXPECT_EQ(launchResult([](frmLaunch& w) {
                  ASSERT_EQ(w.Samples->count(), 2);
                  EXPECT_EQ(w.Samples->item(0)->text(), QStringLiteral("A.CHART"));
                  w.ChoicesList->setCurrentRow(4);
                  w.Samples->setCurrentRow(0);
                  w.DoAction();
              }),
              -1);
    ASSERT_EQ(app->openChartCount(), 1);
    DesignWindow* win = app->charts[0];
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->ChartWidth, 30);
    EXPECT_EQ(QFileInfo(app->recentfiles.value(0)).fileName(), QStringLiteral("A.CHART"));
}

// A page list that only took the focus has a current row but no row picked: its button and a
// double-click on its choice open nothing until the user picks a row.
TEST_F(LaunchWindow, NothingOpensUntilARowIsPicked) {
    writeChart(QDir(samples()).filePath(QStringLiteral("s.chart")));
    writeChart(QDir(app->folder_templates).filePath(QStringLiteral("t.chart")));
    const QString recent = QDir(app->folder_mycharts).filePath(QStringLiteral("r.chart"));
    writeChart(recent);
    app->recentfiles = QStringList{recent};
    launch([](frmLaunch& w) {
        w.show();
        // A widget gets the keyboard focus only in the active window, so the window is made active
        // before the lists ask for it.
        QApplication::setActiveWindow(&w);
        for (const auto& [row, list] : {std::pair{3, w.recentslist}, std::pair{4, w.Samples}, std::pair{5, w.Templates}}) {
            SCOPED_TRACE(row);
            w.ChoicesList->setCurrentRow(row);
            ASSERT_GT(list->count(), 0);
            // What the list does when it takes the focus with no current row.
            list->setFocus();
            QCoreApplication::processEvents();
            // NoUpdate moves the current row without selecting it. This gives the same state where
            // the focus event did not set a current row, for instance when the platform would not
            // activate the window.
            if (list->currentRow() < 0) list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
            // The state under test: a current row with nothing selected. Without this check the
            // rest could pass or fail for another reason.
            ASSERT_TRUE(list->selectedItems().isEmpty());
            w.DoAction();
            // The signal is sent by hand with the chosen row's item, as a double-click on the
            // choice would send it.
            emit w.ChoicesList->itemDoubleClicked(w.ChoicesList->currentItem());
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(w.btnOK->CaptionVisible);
        }
        // The act showed the window itself and nothing in it closed it, so it is dismissed here
        // before the act ends.
        w.reject();
    });
    EXPECT_EQ(app->openChartCount(), 0);
}

TEST_F(LaunchWindow, FailuresLeaveNoHiddenWindowAndTheCaption) {
    writeChart(QDir(samples()).filePath(QStringLiteral("good.chart")));
    QFile bad(QDir(samples()).filePath(QStringLiteral("bad.chart")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Plain text under a chart's extension: the file gets listed, and fails only when it is
    // loaded. It sorts before good.chart, so the two are rows 0 and 1.
    bad.write("this is not a chart file at all");
    bad.close();

    // A chart that does not load: "problem", the window stays, no hidden chart left behind.
    launch([this](frmLaunch& w) {
        w.ChoicesList->setCurrentRow(4);
        w.Samples->setCurrentRow(0); // bad.chart
        w.DoAction();
        EXPECT_EQ(w.Result, 0);
        EXPECT_EQ(w.btnOK->caption(), QStringLiteral("Open"));
        EXPECT_TRUE(w.btnOK->CaptionVisible);
        // Windows released with deleteLater() wait for the event loop, so the pending deletions
        // are carried out now and the count is taken after them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(app->openChartCount(), 0);
    });
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("problem")));

    // Every slot taken: the four-chart message; nothing more is made.
    for (int i = 0; i < Kestrova::kMaxCharts; ++i)
        ASSERT_GE(app->CreateNewDoc(10, 10, 14, false, false, false, false, false), 0);
    // Drops the "problem" message of the first half, since the check below compares the whole list
    // of messages with a single text.
    dialogs.clear();
    launch([](frmLaunch& w) {
        w.ChoicesList->setCurrentRow(4);
        w.Samples->setCurrentRow(1); // good.chart
        w.DoAction();
        EXPECT_EQ(w.Result, 0);
        EXPECT_EQ(w.btnOK->caption(), QStringLiteral("Open"));
    });
    EXPECT_EQ(dialogs.messages(), QStringList{Kestrova::fourChartsText()});
    EXPECT_EQ(app->openChartCount(), Kestrova::kMaxCharts);
}

TEST_F(LaunchWindow, TemplatesMakeCharts) {
    const QDir t(app->folder_templates);
    writeChart(t.filePath(QStringLiteral("zz.chart")), 40, 30);
    QImage roses(8, 8, QImage::Format_RGB32);
    roses.fill(Qt::magenta);
    ASSERT_TRUE(roses.save(t.filePath(QStringLiteral("roses.PNG"))));
    QFile xml(t.filePath(QStringLiteral("templates.xml")));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    // These five entries follow zz.chart in the list, so they are rows 1 to 5 in the order
    // written, and roses.PNG gets no row of its own. That gives the six rows that pick() asserts.
    xml.write(R"(<T><TEMPLATE><DESCRIPTION>Plain</DESCRIPTION><WIDTH>100</WIDTH><HEIGHT>70</HEIGHT></TEMPLATE>
<TEMPLATE><DESCRIPTION>Oval</DESCRIPTION><BACKGROUND>OVAL</BACKGROUND><BORDER>10</BORDER><WIDTH>140</WIDTH><HEIGHT>140</HEIGHT></TEMPLATE>
<TEMPLATE><DESCRIPTION>Roses</DESCRIPTION><BACKGROUND>roses.PNG</BACKGROUND><BORDER>5</BORDER><WIDTH>50</WIDTH><HEIGHT>50</HEIGHT></TEMPLATE>
<TEMPLATE><DESCRIPTION>Outside</DESCRIPTION><BACKGROUND>../roses.png</BACKGROUND><WIDTH>50</WIDTH><HEIGHT>50</HEIGHT></TEMPLATE>
<TEMPLATE><DESCRIPTION>Empty</DESCRIPTION><WIDTH>0</WIDTH><HEIGHT>50</HEIGHT></TEMPLATE></T>)");
    xml.close();

    // Starts a fresh window for each pick, chooses a count by its index in popTempHPI and then a
    // template by its row, and returns the window's Result. A template that opened gives -1, one
    // that failed 0.
    auto pick = [this](int row, int countIndex) {
        return launchResult([row, countIndex](frmLaunch& w) {
            ASSERT_EQ(w.Templates->count(), 6);
            EXPECT_EQ(w.Templates->item(0)->text(), QStringLiteral("zz.chart")) << "chart files first";
            w.ChoicesList->setCurrentRow(5);
            w.popTempHPI->setCurrentIndex(countIndex);
            w.Templates->setCurrentRow(row);
            w.DoAction();
        });
    };
    // 100 x 70 at 28: 200 x 140.
    EXPECT_EQ(pick(1, 8), -1);
    DesignWindow* plain = app->charts[app->iActiveDoc];
    EXPECT_EQ(plain->ChartWidth, 200);
    EXPECT_EQ(plain->ChartHeight, 140);
    EXPECT_EQ(plain->hpival, 28);
    EXPECT_EQ(plain->ChartTitle, QStringLiteral("Untitled"));
    closeAllCharts();

    EXPECT_EQ(pick(2, 2), -1);
    DesignWindow* oval = app->charts[app->iActiveDoc];
    EXPECT_EQ(oval->ApertureType, QStringLiteral("Oval"));
    EXPECT_EQ(oval->ApertureBorder, 10);
    EXPECT_FALSE(oval->OnionPic.isNull());
    closeAllCharts();

    // A picture as background leaves the aperture at None with a border of 0, although the entry
    // gives a border of 5. The oval above did take its 10.
    EXPECT_EQ(pick(3, 2), -1);
    DesignWindow* rose = app->charts[app->iActiveDoc];
    EXPECT_EQ(rose->ApertureType, QStringLiteral("None"));
    EXPECT_EQ(rose->ApertureBorder, 0);
    // The fill colour of roses.PNG shows that it is the file's own picture that was loaded.
    EXPECT_EQ(rose->OnionPic.pixelColor(0, 0), QColor(Qt::magenta));
    closeAllCharts();

    // The chart is still made and Result is still -1; only the background picture is left out.
    EXPECT_EQ(pick(4, 2), -1);
    EXPECT_TRUE(app->charts[app->iActiveDoc]->OnionPic.isNull()) << "a picture outside the folder is not read";
    closeAllCharts();

    dialogs.clear();
    // A width of 0 is refused with a message, and no chart is left open.
    EXPECT_EQ(pick(5, 2), 0);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("problem")));
    EXPECT_EQ(app->openChartCount(), 0);

    // A chart template opens untitled, tied to no file, and stays out of the recent files.
    app->recentfiles.clear();
    EXPECT_EQ(pick(0, 2), -1);
    DesignWindow* copy = app->charts[app->iActiveDoc];
    EXPECT_EQ(copy->ChartWidth, 40);
    EXPECT_TRUE(copy->m_originalname.isEmpty());
    EXPECT_EQ(copy->ChartTitle, QStringLiteral("Untitled"));
    EXPECT_FALSE(app->recentfiles.join(u'|').contains(QStringLiteral("zz.chart")));
}

TEST_F(LaunchWindow, RecentsOpenAndDeleteToTrash) {
    const QString a = QDir(app->folder_mycharts).filePath(QStringLiteral("a.chart"));
    const QString b = QDir(app->folder_mycharts).filePath(QStringLiteral("b.chart"));
    writeChart(a);
    writeChart(b, 20, 20);
    for (const auto& [path, year] : {std::pair{a, 2020}, std::pair{b, 2023}}) {
        QFile f(path);
        // Qt sets a file's time only while the file is open, and ReadWrite, unlike WriteOnly
        // alone, does not empty it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime(QDate(year, 1, 2), QTime(10, 0)), QFileDevice::FileModificationTime);
    }
    // The list goes from older to newer with an empty entry between. The window must drop the
    // empty one and show the newer b.chart first, whatever the order here.
    app->recentfiles = QStringList{a, QString(), b};
    // The user's data folder, where the trash lives, exists on any desktop.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    dialogs.answer(0); // Yes, delete
    launch([&](frmLaunch& w) {
        ASSERT_EQ(w.recentslist->count(), 2);
        EXPECT_TRUE(w.recentslist->item(0)->text().startsWith(QStringLiteral("b.chart  - ")));
        // Row 1 is a.chart, the older file. The answer queued above confirms the question, and
        // both the row and the file are gone by the time the call returns.
        w.recentslist_CellClick(1);
        EXPECT_EQ(w.recentslist->count(), 1);
        EXPECT_FALSE(QFileInfo::exists(a));
    });
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Delete file:  a.chart?")});

    // A second window fills its list anew, so a count of 1 shows that the deleted file was
    // forgotten and not merely taken off the first window's list.
    EXPECT_EQ(launchResult([](frmLaunch& w) {
                  ASSERT_EQ(w.recentslist->count(), 1);
                  w.ChoicesList->setCurrentRow(3);
                  w.recentslist->setCurrentRow(0);
                  w.DoAction();
              }),
              -1);
    ASSERT_EQ(app->openChartCount(), 1);
    EXPECT_TRUE(app->charts[app->iActiveDoc]->isVisible());
    // b.chart was written 20 wide and a.chart with the default 12, so this tells which one opened.
    EXPECT_EQ(app->charts[app->iActiveDoc]->ChartWidth, 20);
}

TEST_F(LaunchWindow, ShownAtStartUpUnlessAChartIsNamed) {
    const QString chart = QDir(app->folder_mycharts).filePath(QStringLiteral("named.chart"));
    writeChart(chart);
    // Looks for the launcher by name in the log, so the log has to be cleared between cases or an
    // earlier window would still count.
    auto launcherShown = [this] {
        for (const ShownDialog& d : dialogs.shown)
            if (d.kind == u"dialog" && d.text == u"frmLaunch") return true;
        return false;
    };
    app->openStartupDocuments({chart});
    EXPECT_FALSE(launcherShown());
    EXPECT_EQ(app->openChartCount(), 1);
    closeAllCharts();

    // Any other file named at start is what the user came for too: a border, a motif, a picture
    // (its import window comes up instead) or a thread list.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString png = QDir(app->folder_mycharts).filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(picture.save(png));
    for (const QString& file : {testDataPath(QStringLiteral("../../resources/support/borders/Vine.border")),
                                testDataPath(QStringLiteral("../../resources/support/motifs/Flowers/Rose.motif")),
                                png, testDataPath(QStringLiteral("../../resources/support/threads/DMC.threads"))}) {
        dialogs.clear();
        app->openStartupDocuments({file});
        EXPECT_FALSE(launcherShown()) << qPrintable(file);
        // Not each of these files ends up as a chart, so either one open chart or some dialog
        // counts as the file having been dealt with.
        EXPECT_TRUE(app->openChartCount() == 1 || !dialogs.shown.isEmpty()) << qPrintable(file) << " was not opened";
        closeAllCharts();
    }

    // Nothing named: the window; dismissed, nothing is opened and the bar stays reachable.
    dialogs.clear();
    app->openStartupDocuments({});
    EXPECT_TRUE(launcherShown());
    EXPECT_EQ(app->openChartCount(), 0);
    ASSERT_NE(app->noChartWindow(), nullptr);

    // Told not to: the default chart as before.
    dialogs.clear();
    StartWindow::setDontShowLauncher(*app, true);
    app->openStartupDocuments({});
    EXPECT_FALSE(launcherShown());
    EXPECT_EQ(app->openChartCount(), 1);

    // A document opened while the window is up closes it, its Result kept.
    closeAllCharts();
    // Undoes the setting made just above, so the last part runs with the launcher allowed again.
    StartWindow::setDontShowLauncher(*app, false);
    dialogs.clear();
    launch([this, chart](frmLaunch& w) {
        // Set by hand to a value other than the initial 0, so that a close which reset it would be
        // noticed.
        w.Result = 4;
        bool closed = false;
        QObject::connect(&w, &QDialog::finished, [&closed] { closed = true; });
        w.show();
        app->Event_OpenDocument(chart);
        // Either sign will do: the finished signal or the window no longer being visible.
        EXPECT_TRUE(closed || !w.isVisible());
        EXPECT_EQ(w.Result, 4);
    });
    EXPECT_EQ(app->openChartCount(), 1);
}

} // namespace

namespace {

// Four charts open: every way to another chart says why it cannot, and none makes a fifth. The
// File menu's items stand disabled with the reason as their tool tip.
TEST_F(LaunchWindow, FourChartsOpenAndEveryWayInSaysWhy) {
    for (int i = 0; i < 4; ++i) ASSERT_GE(app->CreateNewDoc(20, 20, 14.0, true, false, false, false, false), 0);
    DesignWindow* win = app->charts[0];
    const QString why = Kestrova::fourChartsText();
    // The states are worked out when this is called, so it runs after the fourth chart is open and
    // before the items are looked at.
    win->Event_EnableMenuItems();
    for (const char* name : {"FileOpen", "FileNew", "Import1", "Import2", "Import3"}) {
        QAction* item = win->menuItem(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_FALSE(item->isEnabled()) << name;
        EXPECT_EQ(item->toolTip(), why) << name;
    }
    const QString chart = QDir(app->folder_mycharts).filePath(QStringLiteral("fifth.chart"));
    // The file is a real, loadable chart, so a refusal can only come from the lack of a free slot.
    writeChart(chart);
    // Each entry is one way to ask for another chart. The Import2 command is run through the
    // registry, so it has to refuse by itself even though its menu item is disabled.
    const std::function<void()> ways[] = {
        [&] { launch([](frmLaunch& w) { w.ChoicesList->setCurrentRow(1); w.DoAction(); }); }, // Convert Image
        [&] { launch([](frmLaunch& w) { w.ChoicesList->setCurrentRow(0); w.DoAction(); }); }, // New
        [&] { app->Event_OpenDocument(chart); },                                             // dropped, or at start
        [&] { app->commandRegistry().run(QStringLiteral("Import2"), -1, nullptr, app.get()); },
        [&] { app->PasteAsNew(); },
    };
    for (const auto& way : ways) {
        // The difference of the two addresses is the index in the array, so a failure names the
        // way that caused it.
        SCOPED_TRACE(&way - ways);
        // Cleared for each way, so the message found afterwards was given by this one and not by
        // the one before.
        dialogs.clear();
        way();
        EXPECT_TRUE(dialogs.wasShown(why)) << qPrintable(dialogs.messages().join(u'\n'));
        EXPECT_EQ(app->openChartCount(), 4);
    }
    // One closed: the items come back, without the reason.
    closeAllCharts();
    ASSERT_GE(app->CreateNewDoc(20, 20, 14.0, true, false, false, false, false), 0);
    // The window is fetched from its slot again, because win still points to a chart that has just
    // been closed.
    app->charts[0]->Event_EnableMenuItems();
    EXPECT_TRUE(app->charts[0]->menuItem(QStringLiteral("FileOpen"))->isEnabled());
    EXPECT_NE(app->charts[0]->menuItem(QStringLiteral("FileOpen"))->toolTip(), why);
}

} // namespace
