// The bulk run: every chart of a folder, and nothing else, as a PDF beside it; the folder's files
// untouched and no chart window left open, however a step ends.
#include "ChartWindows.h"
#include "PrintSettingsFakePages.h"

#include "app/Kestrova.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "print/ui/frmPrintSettings.h"

#include <QDir>
#include <QCoreApplication>
#include <QEvent>
#include <QDirIterator>
#include <QListWidget>
#include <QPdfDocument>

#include <map>

namespace {

// Runs the bulk mode of frmPrintSettings over a folder of charts and checks the PDFs, the other
// files, the progress rows and the charts left open. SetUp fills the folder, bulk() makes a form
// that draws its pages from FakePages, and a test then queues the folder in dialogs before it
// calls btnPrint_action. The queued answer must come first, because the action asks for the folder
// while it runs. rows() reads the current form, so it needs a bulk() before it.
class BulkPdfTest : public ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        if (!app->pdfSetts) app->pdfSetts = std::make_unique<PDFSettings>();
        app->bPrinterSetup = true;
        pages.folder = app->folder_temp;
        folder = QDir(documents()).filePath("charts");
        QDir().mkpath(folder + "/sub");
        win->Add_Stitch(3, 4, Chart::kFull, 1);
        // Two charts at the top level, with the extension in different case, are the ones a run
        // should take; the one in a subfolder and the hidden one must be left out.
        for (const char* name : {"Rose.chart", "Tulip.CHART", "sub/x.chart", ".h.chart"})
            ASSERT_TRUE(win->SaveChart(QDir(folder).filePath(QString::fromLatin1(name)), false, false, false, false));
        writeAll(QDir(folder).filePath("notes.txt"), "notes");
        writeAll(QDir(folder).filePath("canary.txt"), "the user's own canary");
    }
    // PDFs are left out so that a snapshot taken before a run can equal one taken after it. Hidden
    // files and subfolders are included, so a change to .h.chart or sub/x.chart would show too.
    std::map<QString, QByteArray> files() const {
        std::map<QString, QByteArray> out;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (!f.endsWith(".pdf")) out[f] = readAll(f);
        }
        return out;
    }
    int openCharts() const {
        // Windows released with deleteLater live on until their deferred delete event is
        // delivered, so these events are sent before counting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int n = 0;
        for (DesignWindow* w : app->charts)
            n += w != nullptr;
        return n;
    }
    frmPrintSettings& bulk() {
        // A second call destroys the form of the first, so references from an earlier bulk() must
        // not be used after it.
        form = std::make_unique<frmPrintSettings>(true, win);
        form->parentwin = win;
        // The form gets a reference and not a copy, so what a test sets on pages after bulk()
        // still takes effect in the run.
        form->pageSource = std::ref(pages);
        form->Event_Activate();
        return *form;
    }
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < form->lstFiles->count(); ++i)
            out << form->lstFiles->item(i)->text();
        return out;
    }
    void TearDown() override {
        // The form holds a plain pointer to win, so it goes before the base class tears down.
        form.reset();
        ChartWindowTest::TearDown();
    }
    // Declared before form and therefore destroyed after it, which keeps the form's reference to
    // pages valid.
    FakePages pages;
    QString folder;
    std::unique_ptr<frmPrintSettings> form;
};

} // namespace

TEST_F(BulkPdfTest, ChartsOfTheFolderBecomePdfsAndNothingElseChanges) {
    // Taken before the form exists, so the comparison covers everything from its activation to the
    // end of the run.
    const auto before = files();
    EXPECT_EQ(frmPrintSettings::bulkCandidates(folder), QStringList({"Rose.chart", "Tulip.CHART"}));
    frmPrintSettings& f = bulk();
    EXPECT_EQ(f.btnPrint->caption(), "Export:");
    EXPECT_TRUE(f.SegmentedControl1->isHidden());
    EXPECT_EQ(f.windowTitle(), "Convert a folder of Charts into PDFs");
    dialogs.answer(folder);
    f.btnPrint_action();
    for (const char* pdf : {"Rose.chart.pdf", "Tulip.CHART.pdf"}) {
        QPdfDocument doc;
        ASSERT_EQ(doc.load(QDir(folder).filePath(QString::fromLatin1(pdf))), QPdfDocument::Error::None) << pdf;
        EXPECT_EQ(doc.pageCount(), 5) << pdf;
    }
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("sub/x.chart.pdf")));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(".h.chart.pdf")));
    EXPECT_TRUE(files() == before) << "every file of the folder byte for byte as it was";
    EXPECT_EQ(openCharts(), 1);
    EXPECT_TRUE(rows().contains("PDF Saved as Rose.chart.pdf"));
    EXPECT_TRUE(rows().contains("PDF Saved as Tulip.CHART.pdf"));
    EXPECT_FALSE(rows().join("\n").contains("notes.txt"));
}

TEST_F(BulkPdfTest, AFailedStepStillClosesItsChart) {
    pages.fail = true;
    frmPrintSettings& f = bulk();
    dialogs.answer(folder);
    f.btnPrint_action();
    // The count is the same as after a successful run: a chart whose pages fail must be closed as
    // well.
    EXPECT_EQ(openCharts(), 1);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("Rose.chart.pdf")));
    EXPECT_TRUE(rows().contains("Processing: " + QDir(folder).filePath("Tulip.CHART")))
        << "the run went on with the next chart";
    EXPECT_FALSE(rows().join("\n").contains("PDF Saved"));
}

TEST_F(BulkPdfTest, HoveringOverCancelGoesOnAClickStops) {
    frmPrintSettings& f = bulk();
    // The signal is sent from inside the page source, so it arrives in the middle of a run. Tulip
    // is the second chart, so its PDF shows that hovering did not end the loop.
    pages.onCall = [&f] {
        emit f.btncancel->ButtonMouseOver(QString(), 0, QString(), QString());
    };
    dialogs.answer(folder);
    f.btnPrint_action();
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("Tulip.CHART.pdf")));

    // Without removing the first run's PDFs, the checks below could not tell which run wrote them.
    QFile::remove(QDir(folder).filePath("Rose.chart.pdf"));
    QFile::remove(QDir(folder).filePath("Tulip.CHART.pdf"));
    frmPrintSettings& g = bulk();
    // This replaces the callback that captured f, whose form the bulk() above has destroyed. The
    // click comes while Rose is in hand, so Rose is completed and Tulip is not started.
    pages.onCall = [&g] { emit g.btncancel->action(); };
    dialogs.answer(folder);
    g.btnPrint_action();
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("Rose.chart.pdf"))) << "the chart in hand is finished";
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("Tulip.CHART.pdf")));
    EXPECT_EQ(openCharts(), 1);
}

TEST_F(BulkPdfTest, ThreeHundredPagesMakeThreeHundredPdfPages) {
    // Leaves Rose.chart as the only candidate, so the run produces a single PDF.
    QFile::remove(QDir(folder).filePath("Tulip.CHART"));
    pages.chartPages = 300;
    pages.keyPages = 0;
    pages.size = QSize(60, 80);
    frmPrintSettings& f = bulk();
    dialogs.answer(folder);
    f.btnPrint_action();
    QPdfDocument doc;
    ASSERT_EQ(doc.load(QDir(folder).filePath("Rose.chart.pdf")), QPdfDocument::Error::None);
    EXPECT_EQ(doc.pageCount(), 300);
}

TEST_F(BulkPdfTest, RefusedFolders) {
    frmPrintSettings& f = bulk();
    f.btnPrint_action(); // chooser cancelled
    EXPECT_TRUE(dialogs.wasShown("Cannot use that folder"));
    const QString empty = QDir(documents()).filePath("empty");
    QDir().mkpath(empty);
    writeAll(QDir(empty).filePath("canary.txt"), "x");
    frmPrintSettings& g = bulk();
    dialogs.answer(empty);
    g.btnPrint_action();
    EXPECT_TRUE(dialogs.wasShown("No charts found"));
    EXPECT_EQ(readAll(QDir(empty).filePath("canary.txt")), "x");
    // The canary alone remains: a refused folder gains no PDF and no leftover file.
    EXPECT_EQ(QDir(empty).entryList(QDir::Files).size(), 1);
}
