// The pattern book's page map: its pictures are the chart pages themselves, drawn small, and must
// show what the book's own chart pages show. Each box of the map is cut from the rendered map page
// and set beside the chart page it stands for, rendered from the book at the same size.
#include "pdf/PdfExport.h"
#include "pdf/PdfPageMap.h"

#include "chart/Chart.h"
#include "pdf/PDFSettings.h"
#include "render/SymbolFont.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

QImage renderPage(QPdfDocument& doc, int page, QSize size) {
    const QImage drawn = doc.render(page, size);
    QImage paper(drawn.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, drawn);
    return paper;
}

// Both pictures averaged over blocks of block x block pixels: what the eye sees of a thumbnail,
// without the renderers' different ways with edges a pixel wide.
struct Difference {
    double mean = 0;  // mean channel difference of the blocks, 0 to 255
    double stray = 0; // the share of blocks with a channel more than 60 apart
};
Difference compare(const QImage& a, const QImage& b, int block) {
    Difference d;
    const int bw = std::min(a.width(), b.width()) / block, bh = std::min(a.height(), b.height()) / block;
    long long sum = 0, count = 0, stray = 0, blocks = 0;
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            int ca[3] = {0, 0, 0}, cb[3] = {0, 0, 0};
            for (int y = by * block; y < (by + 1) * block; ++y)
                for (int x = bx * block; x < (bx + 1) * block; ++x) {
                    const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
                    ca[0] += qRed(pa), ca[1] += qGreen(pa), ca[2] += qBlue(pa);
                    cb[0] += qRed(pb), cb[1] += qGreen(pb), cb[2] += qBlue(pb);
                }
            int worst = 0;
            for (int k = 0; k < 3; ++k) {
                const int diff = std::abs(ca[k] - cb[k]) / (block * block);
                sum += diff;
                ++count;
                worst = std::max(worst, diff);
            }
            ++blocks;
            stray += worst > 60;
        }
    d.mean = count > 0 ? double(sum) / double(count) : 0;
    d.stray = blocks > 0 ? double(stray) / double(blocks) : 0;
    return d;
}

class PdfPageMapPictures : public ::testing::Test {
protected:
    void SetUp() override {
        SymbolFont::applyDefaultSymbolMapping();
        ASSERT_TRUE(SymbolFont::activate());
        sheet.folder_support = support.path();
        sheet.dosymbols(false, false);
        ASSERT_TRUE(sheet.isLoaded());
        // 100 x 100 cells in bands of 20 colours, some empty, some split: 2 x 2 pages of 50.
        chart.ChartWidth = chart.ChartHeight = 100;
        chart.palTotalcols = 20;
        chart.palRGB[0] = QColor(0xF5, 0xF0, 0xE1);
        for (int j = 1; j <= 20; ++j) {
            chart.palRGB[size_t(j)] = chart.palrgbalt[size_t(j)] = QColor::fromHsv((j * 37) % 360, 200, 60 + j * 9);
            chart.palSymbol[size_t(j)] = 64 + j;
            chart.palNumber[size_t(j)] = QString::number(300 + j);
        }
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                if ((x / 10 + y / 10) % 7 == 3) continue;
                const int c = 1 + (x / 6 + y / 9) % 20;
                chart.SetFull(x, y, c);
                if ((x + y) % 5 == 0) {
                    chart.SetCul2(x, y, 1 + (c + 7) % 20);
                    chart.SetHSDir(x, y, 1 + x % 2);
                }
            }
        settings.pdfTitleWanted = false;
        settings.bkey = false;
        settings.bPageMap = true;
        settings.gmaxwid = 50;
    }

    QTemporaryDir support, out;
    SymbolSheet sheet;
    Chart chart;
    SymbolTilePrefs tilePrefs;
    SymbolTiles tiles{chart, sheet, tilePrefs};
    PDFSettings settings;
    PdfDialogChoices choices;
    PdfExportPrefs prefs;
};

// The map's pictures show each page's cells; the numbers, texts and marks round them are too small
// there to tell apart, and are left out. So the cells' area is compared.
TEST_F(PdfPageMapPictures, ShowWhatTheChartPagesShow) {
    // Colour blocks, symbols, symbols on colour, the stitched look, with and without overlap.
    const struct {
        int style;
        int overlap;
    } cases[] = {{0, 0}, {1, 0}, {3, 2}, {4, 0}, {1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("style %1, overlap %2").arg(c.style).arg(c.overlap).toStdString());
        PDFSettings s = settings;
        s.pdfOverlap = c.overlap;
        choices.chkOptions.fill(false);
        choices.chkOptions[size_t(c.style)] = true;
        const QString path = out.filePath(QStringLiteral("map%1-%2.pdf").arg(c.style).arg(c.overlap));
        const int pages = exportPdfBook(chart, tiles, s, choices, prefs, path, false);
        const int across = c.overlap > 0 ? 3 : 2; // 50 a page less the overlap: a third column
        const int chartPages = across * 2;
        ASSERT_EQ(pages, chartPages + 1);
        QPdfDocument doc;
        ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
        const QSizeF a4 = doc.pagePointSize(chartPages);
        // The map page at 3 pixels a point; each box is a chart page's picture.
        constexpr double kScale = 3;
        const QImage map = renderPage(doc, chartPages, (a4 * kScale).toSize());
        const PdfPageMapLayout layout =
            pdfPageMapLayout(a4, QSizeF(int(a4.width() / 4), int(a4.height() / 4)), across, 2, chartPages);
        const PdfCapacity cap = pdfPageCapacity(a4, s, 100, false, false, false, 0);
        for (int n = 0; n < chartPages; ++n) {
            SCOPED_TRACE(n);
            const QRectF box = layout.cell(n / across, n % across);
            // The page's cells, in pixels of the box as the map page shows it.
            const double k = box.width() / a4.width() * kScale;
            const int cols = n % across == across - 1 ? 100 - (50 - c.overlap) * (across - 1) : 50;
            const int rows = n / across == 0 ? cap.rowsPerPage : 100 - cap.rowsPerPage + c.overlap;
            const QRect cells = QRectF(cap.leftMargin * k, cap.topMargin * k, cols * cap.squareSize * k,
                                       std::min(rows, 100) * cap.squareSizeY * k)
                                    .toAlignedRect()
                                    .adjusted(2, 2, -2, -2);
            const QImage shown = map.copy(cells.translated(QPointF(box.x() * kScale, box.y() * kScale).toPoint()));
            // The page itself, drawn four times as large and averaged down: its hairlines as thin
            // as they are.
            const QSize boxPixels(int(std::lround(a4.width() * k)), int(std::lround(a4.height() * k)));
            const QImage page = renderPage(doc, n, boxPixels * 4)
                                    .scaled(boxPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .copy(cells);
            // Blocks of two cells: a symbol's strokes averaged as the eye averages them.
            const Difference d = compare(shown, page, std::max(2, int(2 * cap.squareSize * k)));
            // The page's hairline grid and red centre lines are left out of the map's pictures, so
            // the map is a little lighter than the page, never another picture.
            EXPECT_LT(d.mean, 18.0);
            EXPECT_LT(d.stray, 0.08);
        }
    }
}

// The spread of a picture's grey levels: a flat cell colour has none, a black symbol on paper much.
double greySpread(const QImage& picture) {
    double sum = 0, squares = 0;
    const double n = double(picture.width()) * picture.height();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const double g = qGray(picture.pixel(x, y));
            sum += g;
            squares += g * g;
        }
    return n > 0 ? std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n))) : 0;
}

int darkest(const QImage& picture) {
    int least = 255;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            least = std::min(least, qGray(picture.pixel(x, y)));
    return least;
}

// Each box is the whole page: its symbols, not their mean colour, and the title printed above the
// cells.
TEST_F(PdfPageMapPictures, AreThePagesThemselvesWithSymbolsAndTexts) {
    chart.ChartTitle = QStringLiteral("Roses in Winter");
    const struct {
        int style;
        bool title;
    } cases[] = {{1, true}, {2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        PDFSettings s = settings;
        s.pdfTitleWanted = c.title;
        s.m_PdfPagenos = true;
        choices.chkOptions.fill(false);
        choices.chkOptions[size_t(c.style)] = true;
        const QString path = out.filePath(QStringLiteral("whole%1.pdf").arg(c.style));
        const int pages = exportPdfBook(chart, tiles, s, choices, prefs, path, false);
        ASSERT_EQ(pages, 5);
        QPdfDocument doc;
        ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
        const QSizeF a4 = doc.pagePointSize(4);
        constexpr double kScale = 3;
        const QImage map = renderPage(doc, 4, (a4 * kScale).toSize());
        const PdfPageMapLayout layout = pdfPageMapLayout(a4, QSizeF(int(a4.width() / 4), int(a4.height() / 4)), 2, 2, 4);
        const PdfCapacity cap = pdfPageCapacity(a4, s, 100, c.title, false, false, 0);
        for (int n = 0; n < 4; ++n) {
            SCOPED_TRACE(n);
            const QRectF box = layout.cell(n / 2, n % 2);
            const double k = box.width() / a4.width() * kScale;
            const QSize boxPixels(int(std::lround(a4.width() * k)), int(std::lround(a4.height() * k)));
            const QPoint at = QPointF(box.x() * kScale, box.y() * kScale).toPoint();
            const QImage page = renderPage(doc, n, boxPixels * 4)
                                    .scaled(boxPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Ten cells of the first row, inside their grid lines.
            const double top = cap.titleBand + cap.topMargin;
            const QRect cells = QRectF(cap.leftMargin * k, top * k, 10 * cap.squareSize * k, cap.squareSizeY * k)
                                    .toAlignedRect()
                                    .adjusted(1, 1, -1, -1);
            const double pageSpread = greySpread(page.copy(cells));
            ASSERT_GT(pageSpread, 20.0);
            EXPECT_GT(greySpread(map.copy(cells.translated(at))), pageSpread * 0.5);
            // The margin above the cells: the title stands there on the page and in its picture.
            const QRect above = QRectF(0, 0, boxPixels.width(), top * k).toAlignedRect().adjusted(2, 2, -2, -2);
            if (c.title) {
                ASSERT_LT(darkest(page.copy(above)), 140);
                EXPECT_LT(darkest(map.copy(above.translated(at))), 170);
            }
        }
    }
}

// A book stopped while its map's pictures are still being drawn, by Cancel or by a failure,
// leaves no file; the next book has its whole map.
TEST_F(PdfPageMapPictures, ABookStoppedWhileItsMapIsDrawnLeavesNothingAndTheNextIsWhole) {
    choices.chkOptions.fill(false);
    choices.chkOptions[1] = true;
    const QString path = out.filePath(QStringLiteral("stopped.pdf"));
    int checks = 0;
    prefs.cancelled = [&] { return ++checks == 3; };
    EXPECT_EQ(exportPdfBook(chart, tiles, settings, choices, prefs, path, false), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
    prefs.cancelled = nullptr;
    prefs.pageDone = [](int page) {
        if (page == 2) throw std::runtime_error("disk full");
    };
    EXPECT_EQ(exportPdfBook(chart, tiles, settings, choices, prefs, path, false), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
    prefs.pageDone = nullptr;
    ASSERT_EQ(exportPdfBook(chart, tiles, settings, choices, prefs, path, false), 5);
    QPdfDocument doc;
    ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
    const QSizeF a4 = doc.pagePointSize(4);
    const QImage map = renderPage(doc, 4, a4.toSize());
    const PdfPageMapLayout layout = pdfPageMapLayout(a4, QSizeF(int(a4.width() / 4), int(a4.height() / 4)), 2, 2, 4);
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        // The box's upper half, above its number: a page's cells, not an empty box.
        const QRect box = layout.cell(n / 2, n % 2).toAlignedRect();
        EXPECT_LT(darkest(map.copy(box.adjusted(4, 4, -4, -box.height() / 2))), 128);
    }
}

// Many small boxes get pictures no larger than they show: memory and file stay small.
TEST(PdfMapPagePicture, SizeFollowsTheBox) {
    const QSizeF a4(595, 842);
    const PdfPageMapLayout four = pdfPageMapLayout(a4, QSizeF(148, 210), 2, 2, 4);
    EXPECT_EQ(pdfMapPictureSize(a4, four), QSize(297, 421));
    const PdfPageMapLayout many = pdfPageMapLayout(a4, QSizeF(148, 210), 61, 31, 61 * 31);
    const QSize small = pdfMapPictureSize(a4, many);
    EXPECT_LT(small.width(), 40);
    EXPECT_GE(small.width(), int(many.cell(0, 0).width() * 4));
    EXPECT_NEAR(double(small.height()) / small.width(), 210.0 / 148.0, 0.1);
}

} // namespace
