// A print job end to end, headless: previews with page lists and page files, printing to a PDF
// file through the print-dialog callback, the page range, the page map and refused layouts. The
// page renderer's drawing is not looked at here, only which pages are made and where they go.
#include "print/Print.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/Usage.h"
#include "print/PageLayout.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Routines::setLogFolders(dir.path(), dir.path());
        chart.ChartWidth = 100;
        chart.ChartHeight = 30;
        chart.palTotalcols = 4;
        for (int i = 0; i <= 4; ++i) {
            chart.palRGB[std::size_t(i)] = chart.palrgbalt[std::size_t(i)] =
                QColor::fromHsv(60 * i, 200, 200);
            chart.palNumber[std::size_t(i)] = QString::number(300 + i);
        }
        // A Letter set-up at 72 dpi; half quality keeps the page picture at 612 x 759.
        setup.setOutputFormat(QPrinter::PdfFormat);
        setup.setPageSize(QPageSize(QPageSize::Letter));
        setup.setResolution(72);
        job.ps = &setup;
        job.prefs.folder_temp = temp();
        job.prefs.OverridePrintQuality = 0.5;
        job.usage = &usage;
        usage.Count_Stitches.fill(1); // every thread in use: one key row each
    }
    void TearDown() override { Routines::setLogFolders({}, {}); }

    QString temp() const { return dir.filePath(QStringLiteral("temp")); }
    QString log() const {
        QFile f(dir.filePath(QStringLiteral("stitchdebug.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void plant(const QString& name) const {
        QDir().mkpath(temp());
        QFile f(QDir(temp()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    bool inTemp(const QString& name) const { return QFile::exists(QDir(temp()).filePath(name)); }

    // The key lines a page of this job holds, as Print works them out.
    int keyLines() const {
        ChartPageInputs in;
        in.width = 612;
        in.height = 759;
        in.scale = 0.5;
        in.columns = 40;
        in.keyFontSize = job.prefs.PrintedKeySize;
        return chartPageLayout(in).keyLines;
    }

    // Columns 0..99 at 40 a page: three pages across, one row.
    static PrintRequest whole() {
        PrintRequest r;
        r.x2 = 99;
        r.y2 = 29;
        r.columns = 40;
        return r;
    }

    QTemporaryDir dir;
    Chart chart;
    DesignViewState view;
    SymbolSheet sheet;
    SymbolTilePrefs tilePrefs;
    SymbolTiles tiles{chart, sheet, tilePrefs};
    RenderSettings settings = RenderSettings::defaults();
    ChartUsage usage;
    QPrinter setup;
    PrintJob job{chart, view, tiles, settings};
};

TEST_F(PrintJobTest, PreviewWritesEveryPageAsAFileAndKeepsOtherFiles) {
    chart.palTotalcols = keyLines() + 3; // two key pages: K - 1 lines, then 4
    for (const char* name : {"old.PNG", "Page07.png", "page3.PNG", "notes.txt", "Page01.png.bak"})
        plant(QString::fromLatin1(name));
    PrintRequest r = whole();
    r.pageFiles = 2;
    EXPECT_EQ(job.Print(r), 3);
    EXPECT_FALSE(job.bPrinting);
    // Three chart pages and two key pages, then the page map: the files are a printout too.
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(inTemp(pageFileName(k))) << k;
    EXPECT_FALSE(inTemp(QStringLiteral("Page07.png")));
    EXPECT_FALSE(inTemp(QStringLiteral("page3.PNG")));
    for (const char* kept : {"old.PNG", "notes.txt", "Page01.png.bak"})
        EXPECT_TRUE(inTemp(QString::fromLatin1(kept))) << kept;

    EXPECT_EQ(job.p.size(), QSize(612, 759));
    EXPECT_EQ(QImage(QDir(temp()).filePath(QStringLiteral("Page01.png"))).size(), job.p.size());
    EXPECT_EQ(QImage(QDir(temp()).filePath(QStringLiteral("Page05.png"))).size(), job.p.size());
    EXPECT_EQ(QImage(QDir(temp()).filePath(QStringLiteral("Page06.png"))).size(), job.p.size());
    // Without the map option the key's last page ends the files.
    job.prefs.m_printmap = false;
    EXPECT_EQ(job.Print(r), 3);
    EXPECT_TRUE(inTemp(pageFileName(5)));
    EXPECT_FALSE(inTemp(pageFileName(6)));
    job.prefs.m_printmap = true;
    // Page k at index k - 1: the wanted page in full, the others as placeholders.
    ASSERT_EQ(job.pages.size(), 5);
    EXPECT_EQ(job.pages[0].size(), job.p.size());
    for (int k = 1; k < 5; ++k)
        EXPECT_EQ(job.pages[k].size(), QSize(1, 1)) << k;
    EXPECT_TRUE(job.pages2.isEmpty()); // the page map's copies: no map follows a preview
    EXPECT_EQ(job.pagesAcross, 3);
    EXPECT_EQ(job.pagesDown, 1);
    EXPECT_TRUE(job.prevonleft.isEmpty());
    // 612 / 40 = 15.3 pixels a cell, the picture as wide as the 612-dot sheet at 72 dpi.
    EXPECT_TRUE(job.debugstitchwidthininches.startsWith(QStringLiteral("0.21")));
    EXPECT_TRUE(job.debugstitchwidthininches.endsWith(QStringLiteral("in Sq.")));
}

// The printed square's size reads "?" until a count works it out, and a refused count leaves the
// last one worked out.
TEST_F(PrintJobTest, TheSquareSizeTextIsAQuestionMarkUntilACountWorksItOut) {
    EXPECT_EQ(job.debugstitchwidthininches, QStringLiteral("?"));
    // The most the preference takes, under the chart's title: no two key lines fit, so the print is
    // refused.
    chart.ChartTitle = QStringLiteral("Roses");
    job.prefs.PrintedKeySize = 200;
    EXPECT_EQ(job.Print(whole()), 0);
    ASSERT_TRUE(log().contains(QStringLiteral("Print refused"))) << log().toStdString();
    EXPECT_EQ(job.debugstitchwidthininches, QStringLiteral("?"));
    job.prefs.PrintedKeySize = PrintJob(chart, view, tiles, settings).prefs.PrintedKeySize;
    PrintRequest r = whole();
    r.pageFiles = 1;
    EXPECT_EQ(job.Print(r), 3);
    const QString worked = job.debugstitchwidthininches;
    EXPECT_TRUE(worked.endsWith(QStringLiteral("in Sq."))) << worked.toStdString();
    job.prefs.PrintedKeySize = 200;
    EXPECT_EQ(job.Print(r), 0);
    EXPECT_EQ(job.debugstitchwidthininches, worked);
}

TEST_F(PrintJobTest, AChartPageFileMayFailAKeyPageFileMayNot) {
    // A folder in the way of a page file: the file cannot be written, and no clean-up removes it.
    for (const int blocked : {2, 4}) {
        QDir(temp()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QDir(temp()).filePath(pageFileName(blocked))));
        QFile::remove(dir.filePath(QStringLiteral("stitchdebug.txt")));
        PrintRequest r = whole();
        r.pageFiles = 2;
        EXPECT_EQ(job.Print(r), blocked == 2 ? 3 : 0) << blocked;
        EXPECT_TRUE(log().contains(QStringLiteral("Could not save"))) << blocked;
        EXPECT_TRUE(inTemp(pageFileName(3))) << blocked;
        EXPECT_FALSE(job.bPrinting);
    }
}

TEST_F(PrintJobTest, PreviewPageIsCountedFromZero) {
    plant(QStringLiteral("Page09.png"));
    chart.palTotalcols = keyLines() + 3;
    for (const int wanted : {0, 1, 2, 3, 4, 9}) {
        PrintRequest r = whole();
        r.pageWanted = wanted;
        EXPECT_EQ(job.Print(r), 3) << wanted;
        ASSERT_EQ(job.pages.size(), 5) << wanted;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(job.pages[k].size(), k == wanted ? job.p.size() : QSize(1, 1)) << wanted << " " << k;
    }
    // Without page files the folder is left alone.
    EXPECT_TRUE(inTemp(QStringLiteral("Page09.png")));
    EXPECT_FALSE(inTemp(QStringLiteral("Page01.png")));
}

TEST_F(PrintJobTest, LeftNeighbourLabelsAndCancel) {
    chart.ChartHeight = 60; // rows 0..59 at 49 a page: two rows of pages
    PrintRequest r = whole();
    r.y2 = 59;
    r.printKey = false;
    QStringList labels;
    job.userCancelled = [&] {
        labels << job.prevonleft;
        return false;
    };
    EXPECT_EQ(job.Print(r), 6);
    EXPECT_EQ(labels, (QStringList{QStringLiteral(" "), QStringLiteral("< 1 "), QStringLiteral("< 2 "),
                                   QStringLiteral(" "), QStringLiteral("< 4 "), QStringLiteral("< 5 ")}));
    EXPECT_EQ(job.pagesAcross, 3);
    EXPECT_EQ(job.pagesDown, 2);

    // A cancel leaves out the rest of its row of pages; the next row still comes.
    job.userCancelled = [] { return true; };
    EXPECT_EQ(job.Print(r), 2);
    EXPECT_EQ(job.pagesDown, 2);
}

TEST_F(PrintJobTest, PrinterPrintsOnlyTheChosenRangeAndEndsWithTheMap) {
    // Three chart pages and one key page (page 4); the map (0 here) ends every printout of all
    // pages, a range of them included, and shows every chart page. The trace names every sheet as
    // it is printed.
    struct Case {
        const char* name;
        int first, last;
        bool map;
        int wanted; // 1-based, 0 all
        QList<int> sheets;
    };
    const Case cases[] = {
        {"all", 0, 0, true, 0, {1, 2, 3, 4, 0}},
        {"all, no map", 0, 0, false, 0, {1, 2, 3, 4}},
        {"range 1-4 is all", 1, 4, true, 0, {1, 2, 3, 4, 0}},
        {"range 2-3", 2, 3, true, 0, {2, 3, 0}},
        {"range 3-4", 3, 4, true, 0, {3, 4, 0}},
        {"range 2-3, no map", 2, 3, false, 0, {2, 3}},
        {"the key page alone", 4, 4, true, 0, {4, 0}},
        {"page 2 alone", 0, 0, true, 2, {2}},
        {"page 4 alone", 0, 0, true, 4, {4}},
        {"page 2 outside the range", 3, 4, true, 2, {}},
    };
    const bool wasDebug = Routines::bDebug;
    Routines::bDebug = true;
    int run = 0;
    for (const Case& c : cases) {
        QFile::remove(dir.filePath(QStringLiteral("stitchdebug.txt")));
        const QString out = dir.filePath(QStringLiteral("out%1.pdf").arg(run++));
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setOutputFileName(out);
        job.prefs.OverridePrintQuality = 0.25;
        job.prefs.m_printmap = c.map;
        job.askPrinter = [&] { return PrinterChoice{&pdf, c.first, c.last}; };
        PrintRequest r = whole();
        r.preview = false;
        r.pageWanted = c.wanted;
        EXPECT_EQ(job.Print(r), 3) << c.name;
        EXPECT_EQ(job.pages.size(), 4) << c.name;
        EXPECT_EQ(job.pages2.size(), c.sheets.contains(0) ? 3 : 0) << c.name;
        QList<int> printed;
        for (const QString& line : log().split(u'\n')) {
            if (line.contains(QStringLiteral("Printing the page map")))
                printed << 0;
            else if (const qsizetype at = line.indexOf(QStringLiteral("Printing page ")); at >= 0)
                printed << line.mid(at + 14).trimmed().toInt();
        }
        EXPECT_EQ(printed, c.sheets) << c.name;
        if (c.sheets.isEmpty()) {
            EXPECT_FALSE(QFile::exists(out)) << c.name;
            continue;
        }
        QPdfDocument doc;
        ASSERT_EQ(doc.load(out), QPdfDocument::Error::None) << c.name;
        EXPECT_EQ(doc.pageCount(), c.sheets.size()) << c.name;
    }
    Routines::bDebug = wasDebug;
}

// A print to a PDF file is written through a writer of its own: its pages keep the printer's page
// set-up (size, orientation, resolution, grey), and a file that cannot be made is named as the cause.
TEST_F(PrintJobTest, APdfFileKeepsThePrintersPageSetUpAndNamesAFailure) {
    const struct Case {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        int dpi;
    } cases[] = {
        {"Letter, portrait, 72 dpi", QPageSize::Letter, QPageLayout::Portrait, 72},
        {"A4, landscape, 150 dpi", QPageSize::A4, QPageLayout::Landscape, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = dir.filePath(QStringLiteral("sheets.pdf"));
        QPrinter pdf;
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageSize(QPageSize(c.size));
        pdf.setPageOrientation(c.orientation);
        pdf.setResolution(c.dpi);
        pdf.setOutputFileName(out);
        job.askPrinter = [&] { return PrinterChoice{&pdf, 0, 0}; };
        PrintRequest r = whole();
        r.preview = false;
        EXPECT_GT(job.Print(r), 0);
        EXPECT_TRUE(job.outputFailure.isEmpty()) << job.outputFailure.toStdString();
        QPdfDocument doc;
        ASSERT_EQ(doc.load(out), QPdfDocument::Error::None);
        const QSizeF expected = pdf.pageLayout().fullRectPoints().size();
        for (int page = 0; page < doc.pageCount(); ++page) {
            EXPECT_NEAR(doc.pagePointSize(page).width(), expected.width(), 1.0) << page;
            EXPECT_NEAR(doc.pagePointSize(page).height(), expected.height(), 1.0) << page;
        }
        EXPECT_EQ(pdf.outputFileName(), out) << "the dialog shows the user's own name next time";
    }

    // Grey asked for in the print dialog's options: no coloured pixel on the sheets.
    const QString grey = dir.filePath(QStringLiteral("grey.pdf"));
    QPrinter greyPrinter;
    greyPrinter.setOutputFormat(QPrinter::PdfFormat);
    greyPrinter.setResolution(72);
    greyPrinter.setColorMode(QPrinter::GrayScale);
    greyPrinter.setOutputFileName(grey);
    job.askPrinter = [&] { return PrinterChoice{&greyPrinter, 1, 1}; };
    PrintRequest first = whole();
    first.preview = false;
    EXPECT_GT(job.Print(first), 0);
    QPdfDocument greyDoc;
    ASSERT_EQ(greyDoc.load(grey), QPdfDocument::Error::None);
    const QImage sheet = greyDoc.render(0, (greyDoc.pagePointSize(0) / 2).toSize());
    ASSERT_FALSE(sheet.isNull());
    int coloured = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const QColor c = sheet.pixelColor(x, y);
            coloured +=
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 8;
        }
    EXPECT_EQ(coloured, 0);

    const QString nowhere = dir.filePath(QStringLiteral("gone/sheets.pdf"));
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(nowhere);
    job.askPrinter = [&] { return PrinterChoice{&pdf, 0, 0}; };
    PrintRequest r = whole();
    r.preview = false;
    EXPECT_EQ(job.Print(r), 0);
    EXPECT_EQ(job.outputFailure, QStringLiteral("No such file or directory"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
}

TEST_F(PrintJobTest, CancelledDialogPrintsNothing) {
    bool printingWhileAsked = false;
    job.askPrinter = [&] {
        printingWhileAsked = job.bPrinting;
        return PrinterChoice{};
    };
    PrintRequest r = whole();
    r.preview = false;
    EXPECT_EQ(job.Print(r), 0);
    EXPECT_TRUE(printingWhileAsked);
    EXPECT_FALSE(job.bPrinting);
    EXPECT_TRUE(job.pages.isEmpty());
}

TEST_F(PrintJobTest, RefusedLayoutsAndRanges) {
    struct Case {
        const char* name;
        int overlap;
        int keySize;
        bool noKey;
        int y2;
        int result;
    };
    const Case cases[] = {
        {"overlap 5", 5, 18, false, 29, 3},
        {"overlap as wide as a page", 40, 18, false, 29, 0},
        {"overlap 60", 60, 18, false, 29, 0},
        {"negative overlap", -1, 18, false, 29, 0},
        {"one key line a page", 0, 700, false, 29, 0},
        {"one key line but no key", 0, 700, true, 29, 3},
        {"one row", 0, 18, false, 0, 0},
    };
    for (const Case& c : cases) {
        QFile::remove(dir.filePath(QStringLiteral("stitchdebug.txt")));
        job.prefs.printoverlap = c.overlap;
        job.prefs.PrintedKeySize = c.keySize;
        PrintRequest r = whole();
        r.noKey = c.noKey;
        r.y2 = c.y2;
        EXPECT_EQ(job.Print(r), c.result) << c.name;
        EXPECT_FALSE(job.bPrinting) << c.name;
        EXPECT_EQ(log().contains(QStringLiteral("Print refused")), c.result == 0)
            << c.name << ": " << log().toStdString();
    }
    // With overlap 5 the second page starts at column 35, the third at 70.
    job.prefs.printoverlap = 5;
    job.prefs.PrintedKeySize = 18;
    EXPECT_EQ(job.Print(whole()), 3);
}

TEST_F(PrintJobTest, PageFilesNeedATemporaryFolder) {
    job.prefs.folder_temp.clear();
    PrintRequest r = whole();
    r.pageFiles = 2;
    EXPECT_EQ(job.Print(r), 0);
    EXPECT_FALSE(job.bPrinting);
    EXPECT_TRUE(log().contains(QStringLiteral("Exception in Print")));
}

TEST_F(PrintJobTest, ACallFromInsideTheYieldIsRefused) {
    int nested = -1;
    job.yield = [&] {
        if (nested < 0) nested = job.Print(whole());
    };
    EXPECT_EQ(job.Print(whole()), 3);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(job.pages.size(), 4); // the outer call's pages, untouched by the refused one
    EXPECT_TRUE(log().contains(QStringLiteral("already running")));
}

TEST_F(PrintJobTest, KeyOnlyReturnsNoChartPages) {
    PrintRequest r = whole();
    r.printChart = false;
    EXPECT_EQ(job.Print(r), 0);
    ASSERT_EQ(job.pages.size(), 1);
    EXPECT_EQ(job.pages[0].size(), job.p.size());
}

TEST_F(PrintJobTest, PageCopies) {
    job.appendpage(QImage());
    job.append2(QImage());
    EXPECT_TRUE(job.pages.isEmpty());
    EXPECT_TRUE(job.pages2.isEmpty());
    QImage pic(100, 82, QImage::Format_ARGB32);
    pic.fill(Qt::red);
    job.appendpage(pic);
    job.append2(pic);
    pic.fill(Qt::blue); // the lists hold copies
    ASSERT_EQ(job.pages.size(), 1);
    EXPECT_EQ(job.pages[0].size(), QSize(100, 82));
    EXPECT_EQ(job.pages[0].pixel(5, 5), QColor(Qt::red).rgb());
    ASSERT_EQ(job.pages2.size(), 1);
    EXPECT_EQ(job.pages2[0].size(), QSize(25, 20));
    EXPECT_EQ(job.pages2[0].pixel(5, 5), QColor(Qt::red).rgb());
    job.append2(QImage(3, 3, QImage::Format_RGB32)); // no pixels at a quarter
    EXPECT_EQ(job.pages2.size(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("Error in append2")));
}

TEST_F(PrintJobTest, PageCopySizes) {
    struct Case {
        QSize page, full, quarter;
    } const cases[] = {{QSize(2480, 3508), QSize(2480, 3508), QSize(620, 877)},
                       {QSize(1001, 1003), QSize(1001, 1003), QSize(250, 250)},
                       {QSize(1, 1), QSize(1, 1), QSize()}};
    for (const Case& c : cases) {
        job.pages.clear();
        job.pages2.clear();
        QImage page(c.page, QImage::Format_ARGB32);
        page.fill(Qt::green);
        job.appendpage(page);
        job.append2(page);
        // A 1 x 1 placeholder still keeps the page's place in pages.
        ASSERT_EQ(job.pages.size(), 1);
        EXPECT_EQ(job.pages[0].size(), c.full);
        EXPECT_EQ(job.pages2.size(), c.quarter.isEmpty() ? 0 : 1);
        if (!job.pages2.isEmpty()) EXPECT_EQ(job.pages2[0].size(), c.quarter);
    }
}

} // namespace

// The page map and the colourways sheet as pictures, for looking at by hand:
//   test_print --gtest_also_run_disabled_tests --gtest_filter='*PrintPictures*'
// They are written to the folder in KESTROVA_SCREENS (nothing is written without it).
namespace {

QImage pdfPage(const QString& path, int page, int width) {
    QPdfDocument doc;
    if (doc.load(path) != QPdfDocument::Error::None || page >= doc.pageCount()) return {};
    const QSizeF points = doc.pagePointSize(page);
    return doc.render(page, QSize(width, int(width * points.height() / points.width())));
}

using PrintPictures = PrintJobTest;

TEST_F(PrintPictures, DISABLED_Screenshot) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    QDir().mkpath(folder);
    const QDir out(folder);
    chart.ChartHeight = 60;
    const QString map = dir.filePath(QStringLiteral("map.pdf"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setOutputFileName(map);
    job.askPrinter = [&] { return PrinterChoice{&pdf, 0, 0}; };
    PrintRequest r = whole();
    r.y2 = 59;
    r.preview = false;
    EXPECT_EQ(job.Print(r), 6);
    EXPECT_TRUE(pdfPage(map, 7, 800).save(out.filePath(QStringLiteral("print-pagemap.png"))));
    EXPECT_TRUE(pdfPage(map, 6, 800).save(out.filePath(QStringLiteral("print-keypage.png"))));
}

} // namespace
