// The colourways sheet: its measures and the sheets it takes.
#include "print/ColourwaysSheet.h"

#include "chart/Chart.h"
#include "render/DesignViewState.h"
#include "render/RenderSettings.h"

#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the measures of the colourways sheet on fixed numbers, then prints charts to PDF and
// compares the sheet count that PrintColorways returns with the pages in the file. The printing
// test takes its row capacity from colourwaysSheetLayout, so its cases follow the layout if that
// changes. A disabled test prints a coloured sample and saves it as a picture for viewing.
TEST(ColourwaysSheet, Measures) {
    const ColourwaysSheetLayout l = colourwaysSheetLayout(2400, 3150, 300);
    EXPECT_EQ(l.a, 150);
    // The sum is 226.5 and the half is dropped. Row tops build on the result: rowTop(2) is 226 + 2
    // * 150 = 526.
    EXPECT_EQ(l.c, 226); // 31.5 + 37.5 + 157.5
    EXPECT_EQ(l.d, 67);
    EXPECT_EQ(l.b, 478);
    EXPECT_EQ(l.rows, 19); // (3150 - 75 - 150) / 150
    EXPECT_DOUBLE_EQ(l.boxLeft(0), 142);
    // Boxes repeat every b + d = 478 + 67 = 545 pixels.
    EXPECT_DOUBLE_EQ(l.boxLeft(3), 142 + 3 * 545);
    EXPECT_EQ(l.rowTop(2), 526);
    // Four boxes and five gaps fill all but half a row height at each side.
    EXPECT_NEAR(l.boxLeft(3) + l.b + l.d, 2400 - l.a / 2.0, 4);
}

TEST(ColourwaysSheet, OneRowAnEntryOverAsManySheetsAsNeeded) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Chart chart;
    DesignViewState view;
    const RenderSettings settings;
    int rows = 0;
    {
        // The probe prints nothing; it only supplies width, height and resolution. Its mode,
        // format and page size must match those of the printer in the loop, or rows would not be
        // the capacity of the printed sheets.
        QPrinter probe(QPrinter::HighResolution);
        probe.setOutputFormat(QPrinter::PdfFormat);
        probe.setPageSize(QPageSize(QPageSize::A4));
        rows = colourwaysSheetLayout(probe.width(), probe.height(), probe.logicalDpiY()).rows;
    }
    ASSERT_GT(rows, 5);
    struct Case {
        int entries;
        int sheets;
    };
    int run = 0;
    // The cases sit on both sides of a full sheet. With 19 rows, for example, 19 entries fit one
    // sheet, 20 need two and 39 need three.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{rows, 1}, Case{rows + 1, 2}, Case{2 * rows + 1, 3}}) {
        chart.palTotalcols = c.entries;
        // Palette entries count from 1, so an entry's index runs up to palTotalcols itself.
        for (int i = 1; i <= c.entries; ++i)
            chart.palNumber[std::size_t(i)] = QStringLiteral("3 1%1").arg(i);
        // A file name of its own for each case keeps the existence check below from seeing another
        // case's output.
        const QString out = dir.filePath(QStringLiteral("sheet%1.pdf").arg(run++));
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setOutputFileName(out);
        EXPECT_EQ(PrintColorways(chart, view, settings, pdf, QStringLiteral("/home/me/Roses.chart")),
                  c.sheets)
            << c.entries;
        if (c.sheets == 0) {
            // An empty palette must not even create the file, so there is nothing to load.
            EXPECT_FALSE(QFile::exists(out));
            continue;
        }
        QPdfDocument doc;
        ASSERT_EQ(doc.load(out), QPdfDocument::Error::None);
        EXPECT_EQ(doc.pageCount(), c.sheets) << c.entries;
    }
}

} // namespace

// The sheet as a picture, for looking at by hand (see PrintJobTest.cpp).
namespace {

// Runs only when disabled tests are asked for and KESTROVA_SCREENS names the target folder.
TEST(ColourwaysSheetPictures, DISABLED_Screenshot) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    QTemporaryDir dir;
    Chart chart;
    DesignViewState view;
    RenderSettings settings = RenderSettings::defaults();
    chart.palTotalcols = 5;
    for (int i = 0; i <= 5; ++i) {
        const auto s = std::size_t(i);
        chart.palRGB[s] = QColor::fromHsv(50 * i, 180, 220);
        chart.palNumber[s] = QStringLiteral("3 1%1").arg(i);
        chart.palSymbol[s] = i;
        view.palRGBcolorway[1][s] = QColor::fromHsv(50 * i + 20, 180, 220);
        view.palNumColorway[1][s] = QStringLiteral("W%1").arg(i);
        // Colourway 2 repeats the chart's own colours and numbers while 1 and 3 differ, so the
        // sheet shows both kinds.
        view.palRGBcolorway[2][s] = chart.palRGB[s];
        view.palNumColorway[2][s] = chart.palNumber[s];
        view.palRGBcolorway[3][s] = QColor::fromHsv(50 * i + 40, 100, 150);
        view.palNumColorway[3][s] = QStringLiteral("E %1").arg(i);
    }
    QImage sym(64, 64, QImage::Format_ARGB32);
    sym.fill(Qt::transparent);
    {
        // The block ends the painter before sym is copied into the settings.
        QPainter g(&sym);
        g.setPen(QPen(Qt::black, 6));
        g.drawEllipse(12, 12, 40, 40);
    }
    // Each slot gets the same ring, so whichever index palSymbol holds finds a picture.
    settings.colsymsorig.fill(sym);
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setOutputFileName(path);
    EXPECT_EQ(PrintColorways(chart, view, settings, pdf, QStringLiteral("Roses.chart")), 1);
    QPdfDocument doc;
    ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
    EXPECT_TRUE(
        doc.render(0, QSize(800, 1131)).save(QDir(folder).filePath(QStringLiteral("print-colourways.png"))));
}

} // namespace
