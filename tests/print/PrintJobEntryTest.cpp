// The print commands: the window's chart stays exactly as it was whatever the print does, the
// range and counts reach the print settings window, and the window is left usable.
#include "ChartWindows.h"
#include "PrintSettingsFakePages.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "chart/LayerXml.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "pdf/PDFSettings.h"
#include "print/ui/PrintCommands.h"
#include "print/ui/PrintCopy.h"
#include "print/ui/frmPrintSettings.h"
#include "windows/Browser.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>

namespace {

// What of a chart a print must leave untouched.
struct ChartPicture {
    int width, height;
    CellPlane s1, s2, dir;
    std::vector<QString> layers;
    int palTotalcols;
    bool operator==(const ChartPicture&) const = default;
};

ChartPicture pictureOf(const Chart& c) {
    ChartPicture p{c.ChartWidth, c.ChartHeight, c.Stitches1, c.Stitches2, c.StitchesDir, {}, c.palTotalcols};
    for (const LayerRow& r : c.layerRows)
        p.layers.push_back(r.data + r.kind + (r.visible ? "v" : "h"));
    return p;
}

class PrintJobEntryTest : public ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        if (!app->pdfSetts) app->pdfSetts = std::make_unique<PDFSettings>();
        pages.folder = app->folder_temp;
        // Stitches only in the lower right part, and a stitch layer over them.
        win->Add_Stitch(100, 80, Chart::kFull, 1);
        win->Add_Stitch(110, 85, Chart::kFull, 2);
        LayerXml::Document d;
        d.props.left = 90;
        d.props.top = 70;
        d.props.chartwidth = 4;
        d.props.chartheight = 4;
        d.props.uid = QStringLiteral("1000");
        d.stitches = {{0, 0, 0, 3, 0}};
        LayerRow row;
        row.data = LayerXml::write(d);
        row.id = QStringLiteral("77");
        win->layerRows.push_back(row);
        win->layerRowsChanged();
    }
    // The print settings window as the command opens it: its state is noted, then what the
    // action does runs on it.
    void onWindow(std::function<void(frmPrintSettings&)> action) {
        dialogs.act([this, action](QDialog& d) {
            auto* f = qobject_cast<frmPrintSettings*>(&d);
            if (!f) return int(QDialog::Rejected);
            seen = true;
            range = QRect(QPoint(f->startx, f->starty), QPoint(f->endx, f->endy));
            copySize = QSize(f->printing->chart.ChartWidth, f->printing->chart.ChartHeight);
            listEnabled = win->listPal()->isEnabled();
            stitchesCounted = f->printing->usage.Count_Stitches[1] + f->printing->usage.Count_Stitches[2] +
                              f->printing->usage.Count_Stitches[3];
            f->pageSource = std::ref(pages);
            f->Event_Activate();
            if (action) action(*f);
            f->reject();
            return int(QDialog::Rejected);
        });
    }
    bool run(const char* command) {
        return app->commandRegistry().run(QString::fromLatin1(command), -1, win, app.get());
    }
    FakePages pages;
    bool seen = false;
    QRect range;
    QSize copySize;
    bool listEnabled = true;
    qint64 stitchesCounted = 0;
};

} // namespace

TEST_F(PrintJobEntryTest, UsedAreaPrintShrinksTheCopyAndLeavesTheChart) {
    for (const bool undoOn : {true, false}) {
        win->undoHistory().settings.mAllowUndo = undoOn;
        const ChartPicture before = pictureOf(*win);
        seen = false;
        onWindow([](frmPrintSettings& f) { f.btnPrint_action(); });
        ASSERT_TRUE(run("mnuPrintUsedOnly"));
        ASSERT_TRUE(seen) << undoOn;
        EXPECT_EQ(range.topLeft(), QPoint(0, 0));
        EXPECT_LT(copySize.width(), 120);
        EXPECT_LT(copySize.height(), 90);
        EXPECT_EQ(range, QRect(QPoint(0, 0), copySize));
        EXPECT_EQ(stitchesCounted, 3) << "the layer's stitch merged into the copy and counted";
        EXPECT_FALSE(listEnabled);
        EXPECT_TRUE(pictureOf(*win) == before) << "undo " << undoOn;
        EXPECT_TRUE(win->listPal()->isEnabled());
        EXPECT_TRUE(win->maingrid()->isEnabled());
    }
}

TEST_F(PrintJobEntryTest, AFailureInsideThePrintLeavesTheChart) {
    win->undoHistory().settings.mAllowUndo = false;
    const ChartPicture before = pictureOf(*win);
    dialogs.act([](QDialog&) -> int { throw std::runtime_error("injected"); });
    EXPECT_TRUE(run("FilePrint"));
    EXPECT_TRUE(pictureOf(*win) == before);
    EXPECT_TRUE(win->listPal()->isEnabled());
    EXPECT_TRUE(win->maingrid()->isEnabled());
    // A failing page source inside the window does the same.
    pages.fail = true;
    onWindow([](frmPrintSettings& f) { f.btnPrint_action(); });
    run("mnuPrintUsedOnly");
    EXPECT_TRUE(seen);
    EXPECT_TRUE(pictureOf(*win) == before);
}

TEST_F(PrintJobEntryTest, WholeChartAndSelectionRanges) {
    onWindow({});
    run("FilePrint");
    EXPECT_EQ(range, QRect(0, 0, 120, 90));
    EXPECT_EQ(copySize, QSize(120, 90));
    win->selectedx = 10;
    win->selectedy = 12;
    win->selectedxx = 30;
    win->selectedyy = 20;
    onWindow([this](frmPrintSettings& f) {
        EXPECT_TRUE(f.bselected);
        EXPECT_TRUE(f.chkUsedOnly->isHidden());
        f.updatelabels(false);
        const PrintRequest& r = pages.calls.last();
        EXPECT_EQ(QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2)), QRect(QPoint(10, 12), QPoint(30, 20)));
    });
    run("mnuPrintSelection");
    EXPECT_EQ(range, QRect(QPoint(10, 12), QPoint(30, 20)));
}

TEST_F(PrintJobEntryTest, NarrowRangesAndDeclinedDuplicatesOpenNoWindow) {
    win->selectedx = win->selectedxx = 10;
    win->selectedy = 0;
    win->selectedyy = 20;
    onWindow({});
    run("mnuPrintSelection");
    EXPECT_FALSE(seen) << "one column";
    dialogs.clear();
    win->palSymbol[2] = win->palSymbol[1];
    dialogs.answer(1); // "No"
    onWindow({});
    run("FilePrint");
    EXPECT_FALSE(seen);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "One or more symbol has been used twice. Continue anyway?");
    dialogs.clear();
    dialogs.answer(0); // "Yes"
    onWindow({});
    run("FilePrint");
    EXPECT_TRUE(seen);
}

TEST_F(PrintJobEntryTest, PrintShowsItsContextHelpFirst) {
    const QDir context(QDir(app->folder_support).filePath(QStringLiteral("context")));
    ASSERT_TRUE(QDir().mkpath(context.filePath(QStringLiteral("print"))));
    for (const char* page : {"01.html", "print/print.html"}) {
        QFile f(context.filePath(QString::fromLatin1(page)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body>Printing</body></html>");
    }
    app->bShowContext = true;
    QString shownWithWindow;
    onWindow([&](frmPrintSettings&) {
        shownWithWindow = app->frmHelpPages ? app->frmHelpPages->thepage : QString();
    });
    run("FilePrint");
    ASSERT_TRUE(seen);
    EXPECT_TRUE(shownWithWindow.endsWith(QStringLiteral("print/print.html"))) << qPrintable(shownWithWindow);
    // It comes before the duplicate-symbol question, so a print declined there has shown it too.
    if (app->frmHelpPages) app->frmHelpPages->close();
    delete app->frmHelpPages.data();
    seen = false;
    const auto ownSymbol = win->palSymbol[2];
    win->palSymbol[2] = win->palSymbol[1];
    dialogs.answer(1); // "No"
    run("FilePrint");
    EXPECT_FALSE(seen);
    ASSERT_TRUE(app->frmHelpPages);
    EXPECT_TRUE(app->frmHelpPages->thepage.endsWith(QStringLiteral("print/print.html")));
    // Switched off in the preferences: no help.
    delete app->frmHelpPages.data();
    app->bShowContext = false;
    win->palSymbol[2] = ownSymbol;
    onWindow({});
    run("FilePrint");
    EXPECT_TRUE(seen);
    EXPECT_FALSE(app->frmHelpPages);
}

TEST_F(PrintJobEntryTest, ReadOnlyChartKeepsItsCanvasDisabled) {
    win->bReadOnly = true;
    onWindow({});
    run("FilePrint");
    EXPECT_TRUE(seen);
    EXPECT_TRUE(win->listPal()->isEnabled());
    EXPECT_FALSE(win->maingrid()->isEnabled());
}

TEST_F(PrintJobEntryTest, OnePageSetUpIsSharedAndKept) {
    onWindow({});
    run("FilePrint");
    QPrinter* first = app->ps.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(app->bPrinterSetup);
    onWindow({});
    run("FilePrint");
    EXPECT_EQ(app->ps.get(), first);
}

TEST_F(PrintJobEntryTest, PrintCommandsAreBuilt) {
    for (const char* name : {"FilePrint", "mnuPrintSelection", "mnuPrintUsedOnly", "mnuBulkPDF"})
        EXPECT_TRUE(app->commandRegistry().hasWindowCommand(QString::fromLatin1(name))) << name;
    // The page set-up works without a chart and sets up the printer every chart shares.
    EXPECT_TRUE(app->commandRegistry().run(QStringLiteral("FilePrinterSetup"), -1, nullptr, app.get()));
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.last().text, "pageSetupDialog");
    EXPECT_NE(app->ps, nullptr);
}

// Page Setup with a chart in front is the chart window's: the system's print dialog once, on the
// printer every chart shares, whatever it answers; the page set-up dialog is for no chart at all.
TEST_F(PrintJobEntryTest, PageSetupWithAChartInFrontShowsThePrintDialogOnce) {
    app->ps.reset();
    app->bPrinterSetup = false;
    dialogs.clear();
    QPrinter* seenPrinter = nullptr;
    dialogs.act([&](QDialog& d) {
        if (auto* pd = qobject_cast<QPrintDialog*>(&d)) seenPrinter = pd->printer();
        return int(QDialog::Rejected);
    });
    win->Event_EnableMenuItems();
    QAction* item = win->menuItem(QStringLiteral("FilePrinterSetup"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "printDialog");
    ASSERT_NE(app->ps, nullptr);
    EXPECT_EQ(seenPrinter, app->ps.get());
    EXPECT_TRUE(app->bPrinterSetup);
    // The printer set up is the one the next print uses.
    QPrinter* first = app->ps.get();
    item->trigger();
    EXPECT_EQ(app->ps.get(), first);
}

// The colourways sheet prints on the printer its own dialog chose (here a PDF file), not on the
// printer charts share; a cancelled dialog or an empty palette prints nothing.
TEST_F(PrintJobEntryTest, ColourwaysSheetPrintsOnItsOwnPrinter) {
    QTemporaryDir dir;
    const QString target = dir.filePath("colourways.pdf");
    QPrinter* shared = app->ps.get();
    win->palTotalcols = 30;
    dialogs.act([&](QDialog& d) {
        auto& pd = dynamic_cast<QPrintDialog&>(d);
        EXPECT_NE(pd.printer(), shared);
        pd.printer()->setOutputFormat(QPrinter::PdfFormat);
        pd.printer()->setOutputFileName(target);
        return int(QDialog::Accepted);
    });
    run("mnuColorways");
    QPdfDocument doc;
    ASSERT_EQ(doc.load(target), QPdfDocument::Error::None);
    EXPECT_GE(doc.pageCount(), 1);
    EXPECT_EQ(app->ps.get(), shared);

    dialogs.clear();
    run("mnuColorways"); // cancelled: no act given
    EXPECT_EQ(dialogs.shown.size(), 1);
    dialogs.clear();
    win->palTotalcols = 0;
    run("mnuColorways");
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The chart window's thread list is disabled under the print window but still shows its threads.
TEST_F(PrintJobEntryTest, TheThreadListStaysInViewWhileThePrintWindowIsOpen) {
    auto coloursIn = [](const QImage& pic) {
        QSet<QRgb> colours;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x)
                colours.insert(pic.pixel(x, y));
        return colours.size();
    };
    win->show();
    QCoreApplication::processEvents();
    const int enabled = coloursIn(win->listPal()->grab().toImage());
    int during = 0;
    onWindow([&](frmPrintSettings&) { during = coloursIn(win->listPal()->grab().toImage()); });
    run("FilePrint");
    ASSERT_TRUE(seen);
    EXPECT_FALSE(listEnabled);
    ASSERT_GT(enabled, 10);
    EXPECT_GT(during, 10) << "the list went blank";
}
