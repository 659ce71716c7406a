// The pattern book's chart pages: colours, page sizes, geometry, division into pages, the cells of
// every style as they come out of the PDF, and what an export leaves behind.
#include "pdf/PdfExport.h"

#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/BackStitch.h"
#include "chart/Knot.h"
#include "pdf/PDFSettings.h"
#include "platform/Dynapdf.h"
#include "render/SymbolFont.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double kMm = 72.0 / 25.4;

// ---- colours ----

TEST(PdfColours, DisplayModesAndWhiteSymbols) {
    Chart chart;
    chart.palTotalcols = 8;
    const QColor own[] = {QColor(250, 240, 230), Qt::black,           Qt::white,           Qt::black,
                          QColor(255, 0, 0),     QColor(127, 10, 10), QColor(128, 10, 10), QColor(10, 10, 10),
                          QColor(10, 10, 10)};
    for (int i = 0; i <= 8; ++i) {
        chart.palRGB[size_t(i)] = own[i];
        chart.palrgbalt[size_t(i)] = QColor(0, 0, 200);
        chart.palNumber[size_t(i)] = QStringLiteral("31%1").arg(i);
    }
    chart.palNumber[8] = QStringLiteral("DMC 318");
    using M = PdfDialogChoices;
    const std::vector<int> modes = {M::Alt,    M::Pale,   M::Pale,  M::Grey,  M::Grey,
                                    M::Normal, M::Normal, M::White, M::Normal};
    QHash<QString, QString> overrides;
    overrides.insert(QStringLiteral("DMC318"), QStringLiteral("5~W~B")); // both: black wins
    overrides.insert(QStringLiteral("317"), QStringLiteral("5~B"));      // a changed mode ignores it
    const PdfColours c = pdfColours(chart, modes, 0.5, overrides);
    const struct {
        int index;
        QColor shown;
        bool white;
    } cases[] = {
        {0, own[0], false}, // index 0 never changes (its mode entry "Alt" is not read)
        {1, QColor(200, 200, 200), false},
        {2, QColor(251, 251, 251), false},
        {3, QColor(170, 170, 170), false},
        {4, QColor(255, 255, 255), false},
        {5, own[5], true},  // largest channel 127: dark
        {6, own[6], false}, // 128: light
        {7, QColor(255, 255, 254), false},
        {8, own[8], false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.index);
        EXPECT_EQ(c.shown[size_t(k.index)], k.shown);
        EXPECT_EQ(c.own[size_t(k.index)], own[k.index]);
        if (k.index > 0) {
            EXPECT_EQ(c.needsWhite[size_t(k.index)], k.white);
        }
    }
    // Alt takes the alternate colour; white symbols on it since it is dark.
    chart.palrgbalt[1] = QColor(0, 0, 100);
    const PdfColours alt = pdfColours(chart, {M::Normal, M::Alt}, 0.5, {});
    EXPECT_EQ(alt.shown[1], QColor(0, 0, 100));
    EXPECT_TRUE(alt.needsWhite[1]);
    // "~W" lights a light colour's symbol, looked up without the number's spaces.
    chart.palRGB[8] = Qt::white;
    overrides.insert(QStringLiteral("DMC318"), QStringLiteral("5~W"));
    EXPECT_TRUE(pdfColours(chart, {}, 0.5, overrides).needsWhite[8]);
}

// ---- page sizes and geometry ----

TEST(PdfPageSize, FirstTwoLettersChooseThePaper) {
    const struct {
        const char* caption;
        int code;
        QSizeF size;
    } cases[] = {
        {"A4", 1, {595, 842}},
        {"A4 Landscape", 1, {595, 842}},
        {"A5", 2, {420, 595}},
        {"A3", 0, {842, 1191}},
        {"A2", 12, {1191, 1684}},
        {"A1", 11, {1684, 2384}},
        {"A0", 13, {2384, 3370}},
        {"Letter", 19, {612, 792}},
        {"Tabloid Landscape", 14, {792, 1216}},
        {"US Legal", 18, {612, 1008}},
        {"", 1, {595, 842}},
        {"B5", 1, {595, 842}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(pdfPageFormatCode(QString::fromLatin1(c.caption)), c.code);
        EXPECT_EQ(pdfPageSizeFor(c.code), c.size);
    }
}

TEST(PdfGeometry, WholeChartOnOnePage) {
    PDFSettings s; // margins 10, 10, 15, 15 mm
    const QSizeF a4(595, 842);
    PdfRunGeometry g = pdfRunGeometry(a4, s, 100, 100, false);
    EXPECT_NEAR(g.usableWidth, 538.3, 0.05);
    EXPECT_NEAR(g.usableHeight, 757.0, 0.05);
    EXPECT_NEAR(g.squareSize, 5.383, 0.001);
    EXPECT_EQ(g.gmaxhei, 135);
    EXPECT_NEAR(g.leftMargin, 28.35, 0.01);

    g = pdfRunGeometry(a4, s, 50, 200, false); // the height decides, the chart is centred
    EXPECT_NEAR(g.squareSize, 3.785, 0.001);
    EXPECT_NEAR(g.leftMargin, 202.9, 0.1);

    // A title takes 36 points and 3 rows, page numbers 20 points and 2 rows.
    s.m_PdfPagenos = true;
    const PdfRunGeometry t = pdfRunGeometry(a4, s, 100, 100, true);
    EXPECT_NEAR(t.usableHeight, 757.0 - 56, 0.05);
    EXPECT_EQ(t.titleBand, 60);
    EXPECT_EQ(t.gmaxhei, 130);
}

TEST(PdfGeometry, PageCapacity) {
    const QSizeF a4(595, 842);
    PDFSettings s;
    s.gmaxwid = 60;
    PdfCapacity c = pdfPageCapacity(a4, s, 200, false, false, false, 0);
    EXPECT_NEAR(c.usableWidth, 538.307, 0.001);
    EXPECT_NEAR(c.squareSize, 8.2308, 0.0001);
    EXPECT_NEAR(c.leftMargin, 10 * kMm + 30, 1e-9);
    EXPECT_NEAR(c.topMargin, 15 * kMm + 2 * c.squareSize, 1e-9);
    EXPECT_EQ(c.gmaxhei, 88);
    EXPECT_EQ(c.rowsPerPage, 88);
    EXPECT_EQ(c.colsPerPage, 60);

    s.numberrows = false;
    c = pdfPageCapacity(a4, s, 200, false, false, false, 0);
    EXPECT_NEAR(c.squareSize, 8.5051, 0.0001);
    EXPECT_NEAR(c.leftMargin, 10 * kMm, 1e-9);

    s.m_PdfPagenos = true; // two rows for the page number
    const int without = c.rowsPerPage;
    EXPECT_EQ(pdfPageCapacity(a4, s, 200, false, false, false, 0).rowsPerPage, without - 2);

    s.gmaxwid = 2; // huge squares: no row fits once the page number has its room
    c = pdfPageCapacity(a4, s, 200, false, false, false, 0);
    EXPECT_NEAR(c.squareSize, 255.15, 0.01);
    EXPECT_EQ(c.rowsPerPage, 0);

    // The whole width on one page: the squares shrink until every row fits, and stay square.
    s = PDFSettings();
    s.gmaxwid = 40;
    c = pdfPageCapacity(a4, s, 150, false, true, false, 0);
    EXPECT_GE(c.gmaxhei, 153);
    EXPECT_EQ(c.squareSize, c.squareSizeY);
    EXPECT_LT(c.squareSize * 150, 842 - 30 * kMm);
}

TEST(PdfGeometry, DivisionIntoPages) {
    const auto text = [](const std::vector<PdfBand>& bands) {
        QStringList out;
        for (const PdfBand& b : bands)
            out << QStringLiteral("%1-%2%3").arg(b.first).arg(b.last).arg(b.overlap ? "o" : "");
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(text(pdfPageBands(100, 50, 0, false)), "0-49 50-99");
    EXPECT_EQ(text(pdfPageBands(100, 50, 0, true)), "0-49 50-99o"); // rows flag it without overlap
    EXPECT_EQ(text(pdfPageBands(100, 50, 5, false)), "0-49 45-94o 90-99o");
    EXPECT_EQ(text(pdfPageBands(101, 50, 0, false)), "0-49 50-99 100-100");
    EXPECT_EQ(text(pdfPageBands(10, 4, 9, false)), "0-3 1-4o 2-5o 3-6o 4-7o 5-8o 6-9o"); // overlap cut to 3
    EXPECT_EQ(text(pdfPageBands(10, 0, 0, false)), "");
}

// ---- books ----

const QColor kFabric(0xF5, 0xF0, 0xE1);

class PdfBook : public ::testing::Test {
protected:
    void SetUp() override {
        SymbolFont::applyDefaultSymbolMapping();
        ASSERT_TRUE(SymbolFont::activate());
        ASSERT_TRUE(support.isValid());
        ASSERT_TRUE(out.isValid());
        sheet.folder_support = support.path();
        sheet.dosymbols(false, false);
        ASSERT_TRUE(sheet.isLoaded());
        chart.ChartWidth = chart.ChartHeight = 100;
        chart.ChartTitle = QStringLiteral("Test chart");
        chart.palTotalcols = 20;
        chart.palRGB[0] = kFabric;
        for (int j = 1; j <= 20; ++j) {
            chart.palRGB[size_t(j)] = QColor::fromHsv((j * 37) % 360, 200, 60 + j * 9);
            chart.palrgbalt[size_t(j)] = chart.palRGB[size_t(j)];
            chart.palSymbol[size_t(j)] = 64 + j;
            chart.palNumber[size_t(j)] = QStringLiteral("%1").arg(300 + j);
        }
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                chart.SetFull(x, y, 1 + (x / 5 + y / 7) % 20);
        settings.pdfTitleWanted = false;
        settings.bkey = false; // no key pages after each style unless a test asks
        choices.chkOptions.fill(true);
    }
    QString file(const QString& name) const { return out.filePath(name); }
    int write(const QString& name, bool countOnly = false) {
        return exportPdfBook(chart, tiles, settings, choices, prefs, file(name), countOnly);
    }
    static QImage render(const QString& path, int page, double scale) {
        QPdfDocument doc;
        if (doc.load(path) != QPdfDocument::Error::None) return {};
        const QSizeF pt = doc.pagePointSize(page);
        // The renderer leaves the paper transparent: put it on white.
        const QImage drawn = doc.render(page, (pt * scale).toSize());
        QImage paper(drawn.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter(&paper).drawImage(0, 0, drawn);
        return paper;
    }
    // A 10 x 10 chart of one colour per region, one style, big cells: easy to probe.
    void smallChart(int style) {
        chart.ChartWidth = chart.ChartHeight = 10;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                chart.SetFull(x, y, 0);
        choices.chkOptions.fill(false);
        choices.chkOptions[size_t(style)] = true;
        settings.gmaxwid = 10;
        settings.numberrows = false;
        settings.bGrid = false;
    }
    // Page position of a cell's point (fx, fy in cell units) at scale.
    QPoint at(int col, int row, double fx, double fy, double scale) const {
        const double square = (595 - 20 * kMm - 28) / 10;
        return QPoint(int((10 * kMm + (col + fx) * square) * scale),
                      int((15 * kMm + (row + fy) * square) * scale));
    }
    static bool near(QRgb a, QColor b, int tol) {
        return qAbs(qRed(a) - b.red()) <= tol && qAbs(qGreen(a) - b.green()) <= tol &&
               qAbs(qBlue(a) - b.blue()) <= tol;
    }
    void addKnot(qint64 kind, qint64 cul, double x, double y) {
        Knot k;
        k.bIsBead = kind;
        k.Cul = cul;
        k.x1 = x;
        k.y1 = y;
        chart.colKnots.insert(KnotDictKey(k), k);
    }
    QStringList leftovers() const {
        return QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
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

TEST_F(PdfBook, EveryStyleGivesItsPagesAndTheCountMatches) {
    settings.gmaxwid = 50;
    PDFSettings again = settings;
    const int counted = write(QString(), true);
    settings = again;
    const int pages = write(QStringLiteral("book.pdf"));
    // 50 across: squares of (538.3 - 28) / 52 points, 74 rows a page: 2 x 2 pages in each of 8 styles.
    EXPECT_EQ(pages, 32);
    EXPECT_EQ(counted, pages + 1); // a count always makes the page map
    QPdfDocument doc;
    ASSERT_EQ(doc.load(file(QStringLiteral("book.pdf"))), QPdfDocument::Error::None);
    EXPECT_EQ(doc.pageCount(), pages);
    for (int p = 0; p < doc.pageCount(); p += 7)
        EXPECT_EQ(doc.pagePointSize(p).toSize(), QSize(595, 842)) << p;
    // The run worked on its own copy of the settings.
    EXPECT_EQ(settings.gstyle, again.gstyle);
    EXPECT_EQ(settings.gmaxwid, 50);
    EXPECT_EQ(settings.gmaxhei, again.gmaxhei);
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("book.pdf")});
    // Not left private like the working file it was written as.
    EXPECT_TRUE(QFile::permissions(file(QStringLiteral("book.pdf"))) & QFileDevice::ReadOther);

    // Two counts in a row agree, and so do the colours they leave.
    settings = again;
    choices.displayModes = std::vector<int>(21, PdfDialogChoices::Pale);
    const auto palette = chart.palRGB;
    const int first = write(QString(), true);
    settings = again;
    EXPECT_EQ(write(QString(), true), first);
    EXPECT_EQ(chart.palRGB, palette);
}

TEST_F(PdfBook, LargerPapersAndLandscape) {
    settings.gmaxwid = 100;
    choices.chkOptions.fill(false);
    choices.chkOptions[0] = true;
    settings.PageSize = QStringLiteral("US Legal");
    ASSERT_GT(write(QStringLiteral("legal.pdf")), 0);
    QPdfDocument doc;
    ASSERT_EQ(doc.load(file(QStringLiteral("legal.pdf"))), QPdfDocument::Error::None);
    EXPECT_EQ(doc.pagePointSize(doc.pageCount() - 1).toSize(), QSize(612, 1008));
    doc.close();
    settings.PageSize = QStringLiteral("Tabloid Landscape");
    settings.PageLandscape = true;
    settings.gmaxwid = 100;
    ASSERT_GT(write(QStringLiteral("tabloid.pdf")), 0);
    ASSERT_EQ(doc.load(file(QStringLiteral("tabloid.pdf"))), QPdfDocument::Error::None);
    for (int p = 0; p < doc.pageCount(); ++p)
        EXPECT_EQ(doc.pagePointSize(p).toSize(), QSize(1216, 792)) << p;
}

TEST_F(PdfBook, HalfCellFillsAndBlockColours) {
    smallChart(0);
    const QColor red(220, 20, 20), blue(20, 20, 220);
    chart.palRGB[1] = red;
    chart.palRGB[2] = blue;
    chart.palRGBBlend[1].reset();
    chart.palRGBBlend[2].reset();
    chart.SetFull(2, 2, 1);
    chart.SetCul2(2, 2, 2);
    chart.SetHSDir(2, 2, 1); // red lower left, blue upper right
    chart.SetFull(4, 2, 1);
    chart.SetCul2(4, 2, 0);
    chart.SetHSDir(4, 2, 2); // red upper left, the empty lower right white
    ASSERT_EQ(write(QStringLiteral("half.pdf")), 1);
    const double k = 2;
    const QImage page = render(file(QStringLiteral("half.pdf")), 0, k);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(near(page.pixel(at(2, 2, 0.2, 0.8, k)), red, 8));
    EXPECT_TRUE(near(page.pixel(at(2, 2, 0.8, 0.2, k)), blue, 8));
    EXPECT_TRUE(near(page.pixel(at(4, 2, 0.2, 0.2, k)), red, 8));
    EXPECT_TRUE(near(page.pixel(at(4, 2, 0.8, 0.8, k)), Qt::white, 8));
    EXPECT_TRUE(near(page.pixel(at(6, 6, 0.5, 0.5, k)), Qt::white, 8)); // an empty cell
    prefs.printclothcolor = true;
    ASSERT_EQ(write(QStringLiteral("cloth.pdf")), 1);
    EXPECT_TRUE(
        near(render(file(QStringLiteral("cloth.pdf")), 0, k).pixel(at(6, 6, 0.5, 0.5, k)), kFabric, 8));
}

TEST_F(PdfBook, OverlapCellsAreTinted) {
    // 100 across at 50 a page, 5 repeated: the second page starts at column 45.
    choices.chkOptions.fill(false);
    choices.chkOptions[0] = true;
    settings.gmaxwid = 50;
    settings.numberrows = false;
    settings.bGrid = false;
    settings.pdfOverlap = 5;
    settings.pdfOverlapColor = Qt::black;
    chart.palRGB[1] = Qt::white;
    chart.palRGBBlend.fill(std::nullopt);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            chart.SetFull(x, y, 1);
    ASSERT_EQ(write(QStringLiteral("overlap.pdf")), 6); // 3 bands across, 2 down
    const double k = 2;
    const double square = (595 - 20 * kMm - 28) / 50;
    const QImage second = render(file(QStringLiteral("overlap.pdf")), 1, k);
    const auto px = [&](const QImage& img, double col, double row) {
        return img.pixel(int((10 * kMm + col * square) * k), int((15 * kMm + row * square) * k));
    };
    EXPECT_TRUE(near(px(second, 0.5, 3.5), QColor(128, 128, 128), 3)); // column 45: white half-tinted
    EXPECT_TRUE(near(px(second, 4.5, 3.5), QColor(128, 128, 128), 3));
    EXPECT_TRUE(near(px(second, 5.5, 3.5), Qt::white, 3));
    const QImage first = render(file(QStringLiteral("overlap.pdf")), 0, k);
    EXPECT_TRUE(near(px(first, 0.5, 3.5), Qt::white, 3)); // the first page repeats nothing
    // The second band of rows repeats 5 rows at its top.
    const QImage below = render(file(QStringLiteral("overlap.pdf")), 3, k);
    EXPECT_TRUE(near(px(below, 10.5, 4.5), QColor(128, 128, 128), 3));
    EXPECT_TRUE(near(px(below, 10.5, 5.5), Qt::white, 3));
}

TEST_F(PdfBook, TentStitchesReachATenthBeyondTheirCell) {
    smallChart(5);
    chart.SetFull(5, 5, 3);
    const QColor colour = chart.palRGB[3];
    ASSERT_EQ(write(QStringLiteral("tent.pdf")), 1);
    EXPECT_FALSE(tiles.bAsTentStitch); // put back
    const double k = 4;
    const QImage page = render(file(QStringLiteral("tent.pdf")), 0, k);
    const QPoint a = at(5, 5, 0, 0, k), b = at(6, 6, 0, 0, k);
    const int square = b.x() - a.x();
    int inside = 0, farthest = 0; // stitch pixels in the cell, and how far out they go
    for (int y = a.y() - square / 2; y < b.y() + square / 2; ++y)
        for (int x = a.x() - square / 2; x < b.x() + square / 2; ++x) {
            if (!near(page.pixel(x, y), colour, 60)) continue;
            const int d = qMax(qMax(a.x() - x, x - b.x() + 1), qMax(a.y() - y, y - b.y() + 1));
            if (d <= 0) ++inside;
            farthest = qMax(farthest, d);
        }
    EXPECT_GT(inside, square * square / 10);
    EXPECT_NEAR(farthest, square / 10, 2);
}

TEST_F(PdfBook, FontSymbolsOrCellPictures) {
    smallChart(1);
    chart.SetFull(1, 1, 1);
    chart.SetFull(2, 1, 2);
    prefs.bUseTTFFontsForPDF = true;
    ASSERT_EQ(write(QStringLiteral("font.pdf")), 1);
    prefs.bUseTTFFontsForPDF = false;
    ASSERT_EQ(write(QStringLiteral("pictures.pdf")), 1);
    QPdfDocument font, pictures;
    ASSERT_EQ(font.load(file(QStringLiteral("font.pdf"))), QPdfDocument::Error::None);
    ASSERT_EQ(pictures.load(file(QStringLiteral("pictures.pdf"))), QPdfDocument::Error::None);
    // Both put ink in the stitched cells and nowhere else.
    for (const QString& name : {QStringLiteral("font.pdf"), QStringLiteral("pictures.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        const QImage page = render(file(name), 0, 2);
        int ink1 = 0, ink0 = 0;
        const QPoint a = at(1, 1, 0, 0, 2), b = at(2, 2, 0, 0, 2), e = at(5, 5, 0, 0, 2);
        for (int y = a.y(); y < b.y(); ++y)
            for (int x = a.x(); x < b.x(); ++x) {
                ink1 += qGray(page.pixel(x, y)) < 100;
                ink0 += qGray(page.pixel(x - a.x() + e.x(), y - a.y() + e.y())) < 100;
            }
        EXPECT_GT(ink1, 20);
        EXPECT_EQ(ink0, 0);
    }
    // The font book draws its symbols as text (the writer may turn them into outlines), with no
    // picture; the other places a picture per colour.
    const auto listed = [&](const char* tool, const QString& name) {
        QProcess p;
        QStringList args{file(name)};
        args.prepend(QStringLiteral("-list"));
        p.start(QString::fromLatin1(tool), args);
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput())
                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   .size() -
               2;
    };
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) GTEST_SKIP() << "no pdfimages";
    EXPECT_EQ(listed("pdfimages", QStringLiteral("font.pdf")), 0);
    EXPECT_GT(listed("pdfimages", QStringLiteral("pictures.pdf")), 0);
}

TEST_F(PdfBook, ChartAndTargetSurviveCancelAndFailure) {
    QFile old(file(QStringLiteral("book.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old book");
    old.close();
    chart.SetCul2(3, 3, 4);
    chart.SetHSDir(3, 3, 1);
    choices.displayModes = std::vector<int>(21, PdfDialogChoices::Grey);
    const Chart before = chart;
    const auto same = [&] {
        EXPECT_EQ(chart.palRGB, before.palRGB);
        EXPECT_EQ(std::memcmp(chart.Stitches1.data(), before.Stitches1.data(), CellPlane::kSize), 0);
        EXPECT_EQ(std::memcmp(chart.Stitches2.data(), before.Stitches2.data(), CellPlane::kSize), 0);
        EXPECT_EQ(std::memcmp(chart.StitchesDir.data(), before.StitchesDir.data(), CellPlane::kSize), 0);
        EXPECT_TRUE(tiles.bAsTentStitch);
        EXPECT_EQ(leftovers(), QStringList{QStringLiteral("book.pdf")});
    };
    const auto oldContent = [&] {
        QFile f(file(QStringLiteral("book.pdf")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    tiles.bAsTentStitch = true;
    settings.gmaxwid = 50;
    const PDFSettings start = settings;

    int pages = 0;
    prefs.cancelled = [&] { return pages++ == 3; };
    EXPECT_EQ(write(QStringLiteral("book.pdf")), 0);
    same();
    EXPECT_EQ(oldContent(), "old book");

    settings = start;
    prefs.cancelled = nullptr;
    prefs.pageDone = [](int page) {
        if (page == 20) throw std::runtime_error("disk full");
    };
    EXPECT_EQ(write(QStringLiteral("book.pdf")), 0);
    same();
    EXPECT_EQ(oldContent(), "old book");

    settings = start;
    prefs.pageDone = nullptr;
    EXPECT_EQ(write(QStringLiteral("book.pdf")), 32);
    same();
    EXPECT_TRUE(oldContent().startsWith("%PDF"));
}

TEST_F(PdfBook, CoverPagesComeFirstAndADamagedCoverIsSkipped) {
    const QString cover = file(QStringLiteral("cover.pdf"));
    {
        Dynapdf pdf;
        ASSERT_TRUE(pdf.CreateNewPDF(cover));
        pdf.SetPageFormat(Dynapdf::pfDIN_A5);
        pdf.Append();
        pdf.Append();
        pdf.Append();
        ASSERT_TRUE(pdf.CloseFile());
    }
    choices.chkOptions.fill(false);
    choices.chkOptions[0] = true;
    settings.gmaxwid = 100;
    settings.PdfCover = true;
    settings.pdfcoverDocument = cover;
    const int pages = write(QStringLiteral("covered.pdf"));
    EXPECT_EQ(pages, 4); // 3 cover pages, 1 chart page
    QPdfDocument doc;
    ASSERT_EQ(doc.load(file(QStringLiteral("covered.pdf"))), QPdfDocument::Error::None);
    ASSERT_EQ(doc.pageCount(), 4);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(doc.pagePointSize(p).toSize(), QSize(420, 595)) << p;
    EXPECT_EQ(doc.pagePointSize(3).toSize(), QSize(595, 842));
    doc.close();

    QFile damaged(file(QStringLiteral("damaged.pdf")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("%PDF-1.4 this is not a document");
    damaged.close();
    int reports = 0;
    prefs.errorEvent = [&](int, const QString&, int) { return ++reports, 0; };
    settings.gmaxwid = 100;
    settings.pdfcoverDocument = damaged.fileName();
    EXPECT_EQ(write(QStringLiteral("uncovered.pdf")), 1);
    EXPECT_GT(reports, 0);
}

TEST_F(PdfBook, APreviewStyleAddsOneWholeChartPageFirst) {
    choices.chkOptions.fill(false);
    choices.chkOptions[1] = true;
    choices.chkOptions[5] = true;
    settings.gmaxwid = 50;
    const PDFSettings start = settings;
    const int plain = write(QString(), true);
    for (int preview : {1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE(preview);
        settings = start;
        settings.thumbstyle = preview;
        EXPECT_EQ(write(QStringLiteral("preview.pdf")), plain); // the count's map page, the preview page
        EXPECT_EQ(settings.thumbstyle, preview); // the user's choice, whatever the run made of it
        EXPECT_EQ(settings.gstyle, start.gstyle);
    }
    // The preview page shows the whole chart, its last cell included, in the chart's own colours.
    const PdfRunGeometry g = pdfRunGeometry(QSizeF(595, 842), start, 100, 100, false);
    const QImage page = render(file(QStringLiteral("preview.pdf")), 0, 2);
    const QPoint last(int((g.leftMargin + 99.5 * g.squareSize) * 2),
                      int((g.topMargin + 99.5 * g.squareSize) * 2));
    EXPECT_FALSE(near(page.pixel(last), Qt::white, 10));
}

TEST_F(PdfBook, PictureCoverAndFrontPageEachTakeAPage) {
    choices.chkOptions.fill(false);
    choices.chkOptions[0] = true;
    settings.gmaxwid = 100;
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(QColor(0, 160, 0));
    ASSERT_TRUE(wide.save(file(QStringLiteral("cover.png"))));
    settings.PdfCover = true;
    settings.pdfcoverDocument = file(QStringLiteral("cover.png"));
    QImage tall(100, 400, QImage::Format_RGB32);
    tall.fill(QColor(0, 0, 160));
    settings.previewpicture = tall;
    settings.thumbstyle = 6; // the framed view: its picture is the front page
    ASSERT_EQ(write(QStringLiteral("front.pdf")), 3);
    EXPECT_EQ(settings.thumbstyle, 6);
    const double k = 1;
    const QImage cover = render(file(QStringLiteral("front.pdf")), 0, k);
    // The wide picture fills the width of the box at its top: 538 x 134.6 points.
    EXPECT_TRUE(near(cover.pixel(int(300 * k), int((15 * kMm + 60) * k)), QColor(0, 160, 0), 6));
    EXPECT_TRUE(near(cover.pixel(int(300 * k), int((15 * kMm + 140) * k)), Qt::white, 6));
    // The tall one fills the height and is centred across the page.
    const QImage front = render(file(QStringLiteral("front.pdf")), 1, k);
    EXPECT_TRUE(near(front.pixel(int(297 * k), int(420 * k)), QColor(0, 0, 160), 6));
    EXPECT_TRUE(near(front.pixel(int(150 * k), int(420 * k)), Qt::white, 6));

    // Any other preview style drops the picture.
    settings.gmaxwid = 100;
    settings.thumbstyle = 0;
    settings.PdfCover = false;
    settings.previewpicture = tall;
    EXPECT_EQ(write(QStringLiteral("plain.pdf")), 1);
    EXPECT_FALSE(settings.previewpicture.isNull()); // left out of the book, kept in the settings
}

TEST_F(PdfBook, PagesThatCannotHoldARowStopWithAMessage) {
    settings.gmaxwid = 2;
    settings.numberrows = false;
    settings.m_PdfPagenos = true;
    chart.ChartWidth = 2;
    QStringList messages;
    prefs.showMessage = [&](const QString& m) { messages << m; };
    EXPECT_EQ(write(QStringLiteral("none.pdf")), 0);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(leftovers().isEmpty());

    // Margins wider than the page.
    settings = PDFSettings();
    settings.marginleft_mm = settings.marginright_mm = 120;
    EXPECT_EQ(write(QStringLiteral("none.pdf")), 0);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(leftovers().isEmpty());

    // A dialog without its "from the bottom" box writes nothing.
    settings = PDFSettings();
    choices.FromBott.reset();
    EXPECT_EQ(write(QStringLiteral("none.pdf")), 0);
    EXPECT_TRUE(leftovers().isEmpty());
}

// ---- over the cells: marks, furniture and the closing pages ----

QString pdfText(const QString& path, int page = 0) {
    QProcess p;
    QStringList args{QStringLiteral("-layout")};
    if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfInfoPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished();
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

bool havePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

TEST_F(PdfBook, AFullBookWithMarksFurnitureAndClosingPages) {
    if (!havePoppler()) GTEST_SKIP() << "no pdftotext";
    choices.chkOptions.fill(false);
    choices.chkOptions[1] = true;
    settings.gmaxwid = 50;
    settings.pdfTitleWanted = true;
    settings.mPdfCopyrite = true;
    settings.m_PdfPagenos = true;
    settings.bkey = true;
    settings.bKeyPerPage = true;
    settings.bPageMap = true;
    settings.bColorways = true;
    chart.mCopyRite = QStringLiteral("(c) Hedgerow Designs");
    chart.PalColorways[1] = QStringLiteral("Autumn");
    for (int j = 1; j <= 20; ++j)
        chart.palName[size_t(j)] = QStringLiteral("Thread %1").arg(j);
    // Lines, knots, beads, a copyright box and a picture layer.
    for (int i = 0; i < 20; ++i) {
        BackStitch b;
        b.cul = 1 + i % 15;
        b.x1 = 5 + i * 4;
        b.y1 = 10;
        b.x2 = 8 + i * 4;
        b.y2 = 14;
        b.DaisyType = i % 7 == 3 ? 1 : i % 7 == 5 ? 2 : 0;
        chart.colBackStitches.insert(BackstitchLineKey(b), b);
    }
    addKnot(0, 19, 49.5, 20.5); // the centre of the first page's last column
    addKnot(1, 3, 20, 60);
    addKnot(55, 4, 70, 70);
    addKnot(42, 5, 30, 30);
    addKnot(2, 6, 12.5, 3);
    addKnot(10, 7, 40, 80);
    chart.mCommentBoxes.append(CommentBox{2, 2, 40, 12, QStringLiteral("<<copyright>>")});
    chart.mCommentBoxes.append(CommentBox{2, 60, 40, 12, QStringLiteral("<<logo>>")}); // no logo: nothing
    QImage layerPicture(40, 40, QImage::Format_RGB32);
    layerPicture.fill(QColor(0, 200, 200));
    chart.BundledPics = {layerPicture};
    LayerRow row;
    row.kind = QStringLiteral("IMAGE");
    row.data = QStringLiteral(R"(<Layer><Properties left="75" top="75" chartwidth="10" chartheight="10" thepicture="0"/></Layer>)");
    chart.layerRows.push_back(row);
    // A three-page footer.
    const QString footer = file(QStringLiteral("footer.pdf"));
    {
        Dynapdf pdf;
        ASSERT_TRUE(pdf.CreateNewPDF(footer));
        pdf.Append();
        pdf.Append();
        pdf.Append();
        ASSERT_TRUE(pdf.CloseFile());
    }
    settings.PdfCoverFooter = true;
    settings.pdfcoverDocumentFooter = footer;
    choices.chkSorter = true;
    choices.keyList.headings = {QStringLiteral(" "), QStringLiteral("Number"), QStringLiteral("Name")};
    choices.keyList.widths = {30, 80, 100};
    for (int j = 1; j <= 20; ++j)
        choices.keyList.rows.push_back({QString(), chart.palNumber[size_t(j)], chart.palName[size_t(j)]});
    QDir temp(out.filePath(QStringLiteral("temp")));
    ASSERT_TRUE(QDir().mkpath(temp.path()));
    prefs.folderTemp = temp.path();
    QStringList messages;
    prefs.showMessage = [&](const QString& m) { messages << m; };

    const PDFSettings start = settings;
    const int pages = write(QStringLiteral("full.pdf"));
    ASSERT_GT(pages, 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    const QString book = file(QStringLiteral("full.pdf"));
    EXPECT_EQ(pdfInfoPages(book), pages);
    // 2 x 2 chart pages; the thread key, backstitch and bead key pages; the map; the colourways
    // page; 3 footer pages; the sorter.
    EXPECT_EQ(pages, 4 + 3 + 1 + 1 + 3 + 1);
    const QString first = pdfText(book, 1);
    for (const char* number : {"010", "020", "030", "040", "050"})
        EXPECT_TRUE(first.contains(QLatin1String(number))) << number;
    EXPECT_TRUE(first.contains(QLatin1String("Page 1")));
    EXPECT_TRUE(first.contains(QLatin1String("(c) Hedgerow Designs")));
    EXPECT_TRUE(first.contains(QLatin1String("Test chart")));
    for (int j = 1; j <= 20; ++j) // the key on every page
        EXPECT_TRUE(first.contains(QString::number(300 + j))) << j;
    EXPECT_TRUE(pdfText(book, 2).contains(QLatin1String("060")));
    EXPECT_TRUE(pdfText(book, 4).contains(QLatin1String("Page 4")));
    EXPECT_TRUE(pdfText(book, 5).contains(QLatin1String("Thread 7"))); // the key page
    EXPECT_TRUE(pdfText(book, 6).contains(QLatin1String("B/S - Color")));
    EXPECT_TRUE(pdfText(book, 8).contains(QLatin1String("Test chart"))); // the map's title
    EXPECT_TRUE(pdfText(book, 13).contains(QLatin1String("Thread Sorter")));
    // Numbers go on after the key's three pages: no two pages share one.
    EXPECT_TRUE(pdfText(book, 7).contains(QLatin1String("Page 7")));
    EXPECT_TRUE(pdfText(book, 9).contains(QLatin1String("Page 8")));
    // The map shows the four chart pages; the thumbnail is a quarter of the map page.
    const QImage map = render(book, 7, 1);
    int frames = 0;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            frames += near(map.pixel(x, y), QColor(0, 0, 0xD0), 40);
    EXPECT_GT(frames, 400); // four framed cells
    const QImage thumb(temp.filePath(QStringLiteral("Thumb.PNG")));
    EXPECT_EQ(thumb.size(), QSize(148, 210));
    EXPECT_EQ(leftovers(), (QStringList{QStringLiteral("footer.pdf"), QStringLiteral("full.pdf")}));

    // The knot at the centre of the first page's last column is drawn on that page only (the
    // second page has it in its masked margin).
    int pagesWithKnot = 0;
    const QColor knot = chart.palRGB[19];
    for (int p = 0; p < 4; ++p) {
        const QImage img = render(book, p, 2);
        int hits = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                hits += near(img.pixel(x, y), knot, 2);
        pagesWithKnot += hits > 4;
    }
    EXPECT_EQ(pagesWithKnot, 1);

    // Rows and columns numbered from the bottom.
    settings = start;
    choices.FromBott = true;
    settings.bPageMap = false;
    ASSERT_GT(write(QStringLiteral("reversed.pdf")), 0);
    const QString reversed = pdfText(file(QStringLiteral("reversed.pdf")), 1);
    // Every second row counted from the bottom: 90 and 98 among them, not 99.
    EXPECT_TRUE(reversed.contains(QLatin1String("090")));
    EXPECT_TRUE(reversed.contains(QLatin1String("098")));
    EXPECT_FALSE(reversed.contains(QLatin1String("099")));

    // A count makes the map even when it is not asked for: one page more than the book.
    settings = start;
    settings.bPageMap = false;
    const int real = write(QStringLiteral("nomap.pdf"));
    settings = start;
    settings.bPageMap = false;
    EXPECT_EQ(write(QString(), true), real + 1);
}

TEST_F(PdfBook, SearchMarksUnderEveryStitchedCell) {
    if (!havePoppler()) GTEST_SKIP() << "no pdftotext";
    smallChart(1);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            chart.SetFull(x, y, 1 + (x + y) % 3);
    prefs.bhighliteBMP = true;
    ASSERT_EQ(write(QStringLiteral("marks.pdf")), 1);
    EXPECT_EQ(pdfText(file(QStringLiteral("marks.pdf"))).count(QLatin1Char('.')), 100);
}

TEST_F(PdfBook, LineEndsBySetting) {
    smallChart(1);
    const QColor dark(30, 30, 120);
    chart.palRGB[1] = dark;
    chart.palStrands[1] = 0;
    BackStitch b;
    b.cul = 1;
    b.x1 = 2;
    b.y1 = 5;
    b.x2 = 6;
    b.y2 = 5;
    chart.colBackStitches.insert(BackstitchLineKey(b), b);
    const double square = (595 - 20 * kMm - 28) / 10, k = 2;
    const auto probe = [&](int ends, double dx, double dy) {
        prefs.BLines = ends;
        const QString name = QStringLiteral("ends%1.pdf").arg(ends);
        EXPECT_EQ(write(name), 1);
        const QImage page = render(file(name), 0, k);
        return page.pixel(at(2, 5, dx / square, dy / square, k));
    };
    // The corner of the end square lies beyond the line's round cap.
    const double corner = 0.1 * square - 0.5;
    EXPECT_TRUE(near(probe(0, -corner, -corner), Qt::white, 20));
    EXPECT_TRUE(near(probe(1, -corner, -corner), dark, 30));
    // Inside the line: the thread colour, or the white inner square with 2.
    const double inner = 0.05 * square;
    EXPECT_TRUE(near(probe(1, inner, -inner), dark, 30));
    EXPECT_TRUE(near(probe(2, inner, -inner), Qt::white, 30));
}

TEST_F(PdfBook, SplitCellsShowBothColours) {
    const QColor red(220, 20, 20), blue(20, 20, 220);
    for (int style : {4, 2}) {
        SCOPED_TRACE(style);
        smallChart(style);
        chart.palRGB[1] = chart.palrgbalt[1] = red;
        chart.palRGB[2] = chart.palrgbalt[2] = blue;
        chart.SetFull(3, 3, 1);
        chart.SetCul2(3, 3, 2);
        chart.SetHSDir(3, 3, 1); // colour 1 lower left, colour 2 upper right
        ASSERT_EQ(write(QStringLiteral("split.pdf")), 1);
        const double k = 2;
        const QImage page = render(file(QStringLiteral("split.pdf")), 0, k);
        // Count reddish and bluish ink in each triangle's quarter.
        const auto ink = [&](double fx0, double fy0, const QColor& c) {
            int n = 0;
            const QPoint a = at(3, 3, fx0, fy0, k), b = at(3, 3, fx0 + 0.45, fy0 + 0.45, k);
            for (int y = a.y(); y < b.y(); ++y)
                for (int x = a.x(); x < b.x(); ++x) {
                    const QColor p(page.pixel(x, y));
                    n += c == red ? p.red() > 2 * p.blue() + 40 : p.blue() > 2 * p.red() + 40;
                }
            return n;
        };
        EXPECT_GT(ink(0.03, 0.52, red), 20);
        EXPECT_EQ(ink(0.03, 0.52, blue), 0);
        EXPECT_GT(ink(0.52, 0.03, blue), 20);
        EXPECT_EQ(ink(0.52, 0.03, red), 0);
    }
}

// How far the middle of a cell on the page is, on average per channel, from a cell picture drawn
// over the box drawnAt; a border of a sixth of the cell is left out, where neighbours and smoothing
// reach.
double distanceToPicture(const QImage& page, const QRect& cell, const QImage& picture, const QRect& drawnAt) {
    const QImage scaled = picture.convertToFormat(QImage::Format_RGB32)
                              .scaled(drawnAt.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    int n = 0;
    const int bx = cell.width() / 6, by = cell.height() / 6;
    for (int y = cell.top() + by; y < cell.bottom() - by; ++y)
        for (int x = cell.left() + bx; x < cell.right() - bx; ++x) {
            const QRgb a = page.pixel(x, y), b = scaled.pixel(x - drawnAt.left(), y - drawnAt.top());
            sum += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            n += 3;
        }
    return n ? sum / n : 255;
}

// A knitting chart's cells are not square: its stitched pages and stitched preview show the
// knitted stitch, as the window does, not the cross.
TEST_F(PdfBook, AKnittingChartsStitchesAreKnittedOnesInTheStitchedLooks) {
    smallChart(4);
    chart.bIsKnit = true;
    chart.knitfactor = 0.75;
    chart.palRGB[1] = QColor(200, 40, 40);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) chart.SetFull(x, y, 1);
    // The two pictures a cell may show: the knitted stitch and the cross.
    const auto picture = [&](int height) {
        SymbolTiles ref{chart, sheet, tilePrefs};
        ref.SquareSize = 64;
        ref.squaresizey = height;
        ref.PDF_Create_All_col_symbols(false, true, false, 0, false, true);
        return ref.ColSyms[1];
    };
    const double k = 2;
    const auto knittedIsCloser = [&](const QImage& page, const QRect& cell, const QRect& drawnAt) {
        const double knit = distanceToPicture(page, cell, picture(48), drawnAt);
        const double x = distanceToPicture(page, cell, picture(64), drawnAt);
        EXPECT_LT(knit, 0.7 * x) << "knitted " << knit << ", cross " << x;
    };
    {
        SCOPED_TRACE("the stitches style");
        ASSERT_EQ(write(QStringLiteral("knit.pdf")), 1);
        const QImage page = render(file(QStringLiteral("knit.pdf")), 0, k);
        const QRect cell(at(4, 4, 0, 0, k), at(5, 5, 0, 0, k));
        knittedIsCloser(page, cell, cell);
    }
    {
        SCOPED_TRACE("the tent style");
        choices.chkOptions.fill(false);
        choices.chkOptions[5] = true;
        tiles.bAsTentStitch = true;
        ASSERT_EQ(write(QStringLiteral("tent.pdf")), 1);
        tiles.bAsTentStitch = false;
        const QImage page = render(file(QStringLiteral("tent.pdf")), 0, k);
        // Tent stitches reach a tenth of a cell beyond their own.
        knittedIsCloser(page, QRect(at(4, 4, 0, 0, k), at(5, 5, 0, 0, k)),
                        QRect(at(4, 4, -0.1, -0.1, k), at(5, 5, 0.1, 0.1, k)));
    }
    {
        SCOPED_TRACE("the stitches preview");
        choices.chkOptions.fill(false);
        choices.chkOptions[4] = true;
        settings.thumbstyle = 3; // stitches without cloth
        ASSERT_EQ(write(QStringLiteral("preview.pdf")), 2);
        const QImage page = render(file(QStringLiteral("preview.pdf")), 0, k);
        const PdfRunGeometry g = pdfRunGeometry(QSizeF(595, 842), settings, 10, 10, settings.pdfTitleWanted);
        const double w = g.squareSize, h = g.squareSize * chart.knitfactor;
        const QRect cell(QPoint(int(k * (g.leftMargin + 4 * w)), int(k * (g.titleBand + g.topMargin + 4 * h))),
                         QPoint(int(k * (g.leftMargin + 5 * w)), int(k * (g.titleBand + g.topMargin + 5 * h))));
        knittedIsCloser(page, cell, cell);
    }
}

// A plastic chart's entry 1 is the canvas cut away: the tent and stitched-preview pages show the
// wood beneath, as the window does, and the other cells stay as they were.
TEST_F(PdfBook, CutAwayPlasticCanvasShowsTheWoodOnTentAndStitchedPreviewPages) {
    smallChart(5);
    chart.bIsPlastic = true;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) chart.SetFull(x, y, x < 5 ? 1 : 2);
    QImage wood(8, 8, QImage::Format_RGB32);
    wood.fill(QColor(150, 90, 30));
    prefs.woodpic = wood;
    const double k = 2;
    const struct {
        const char* what;
        int thumbstyle;
        bool grid;
    } cases[] = {{"tent without a grid", 0, false}, {"stitched preview", 2, true}, {"tent preview", 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings.thumbstyle = c.thumbstyle;
        settings.bGrid = c.grid;
        ASSERT_GT(write(QStringLiteral("plastic.pdf")), 0);
        const QImage page = render(file(QStringLiteral("plastic.pdf")), 0, k);
        QPoint cutAway, stitched;
        if (c.thumbstyle == 0) {
            cutAway = at(2, 3, 0.5, 0.5, k);
            stitched = at(7, 3, 0.5, 0.5, k);
        } else {
            const PdfRunGeometry g = pdfRunGeometry(QSizeF(595, 842), settings, 10, 10, settings.pdfTitleWanted);
            const auto point = [&](double x, double y) {
                return QPoint(int(k * (g.leftMargin + x * g.squareSize)),
                              int(k * (g.titleBand + g.topMargin + y * g.squareSize)));
            };
            cutAway = point(2.5, 3.5);
            stitched = point(7.5, 3.5);
        }
        EXPECT_TRUE(near(page.pixel(cutAway), QColor(150, 90, 30), 10)) << qPrintable(QColor(page.pixel(cutAway)).name());
        EXPECT_FALSE(near(page.pixel(stitched), QColor(150, 90, 30), 40));
    }
}

// Greyed lines take the mean of red, green and blue, as the printed key's swatches of them do.
TEST_F(PdfBook, GreyedLinesTakeTheMeanOfTheirThreadsColour) {
    smallChart(0);
    prefs.bBSGrey = true;
    const struct {
        QColor thread;
        int grey;
    } cases[] = {{QColor(0, 0, 255), 85}, {QColor(255, 0, 0), 85}, {QColor(0, 200, 0), 66}, {QColor(30, 60, 240), 110}};
    for (int i = 0; i < 4; ++i) {
        chart.palRGB[size_t(i + 1)] = cases[i].thread;
        chart.palStrands[size_t(i + 1)] = 6; // wide enough to probe
        BackStitch b;
        b.cul = i + 1;
        b.x1 = 1;
        b.x2 = 9;
        b.y1 = b.y2 = 1 + 2 * i;
        chart.colBackStitches.insert(BackstitchLineKey(b), b);
    }
    ASSERT_EQ(write(QStringLiteral("grey.pdf")), 1);
    const double k = 2;
    const QImage page = render(file(QStringLiteral("grey.pdf")), 0, k);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QRgb seen = page.pixel(at(5, 1 + 2 * i, 0, 0, k));
        const int g = cases[i].grey;
        EXPECT_TRUE(near(seen, QColor(g, g, g), 3)) << qPrintable(QColor(seen).name()) << " for " << g;
    }
}

TEST_F(PdfBook, AFailureOnPageThreeLeavesNothingBehind) {
    QFile old(file(QStringLiteral("book.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old book");
    old.close();
    settings.gmaxwid = 50;
    settings.bPageMap = true;
    settings.bkey = true;
    prefs.bBSGrey = true;
    BackStitch b;
    b.cul = 2;
    b.x2 = 10;
    b.y2 = 10;
    chart.colBackStitches.insert(BackstitchLineKey(b), b);
    tiles.bAsTentStitch = true;
    const auto palette = chart.palRGB;
    QStringList messages;
    prefs.showMessage = [&](const QString& m) { messages << m; };
    prefs.pageDone = [](int page) {
        if (page == 3) throw std::runtime_error("disk full");
    };
    EXPECT_EQ(write(QStringLiteral("book.pdf")), 0);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(chart.palRGB, palette);
    EXPECT_TRUE(tiles.bAsTentStitch);
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("book.pdf")});
    QFile kept(file(QStringLiteral("book.pdf")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old book");
}

// What killed exports left beside the book (an old random staging name, the fixed one) is gone
// after the next export; a folder the book cannot be written in is reported with the cause, not
// as a file in use.
TEST_F(PdfBook, KilledExportsLeaveNothingAfterTheNextAndTheCauseIsNamed) {
    smallChart(0);
    for (const char* name : {".kestrova-book-Ab12Cd.pdf", ".book.pdf.saving"}) {
        QFile killed(file(QString::fromLatin1(name)));
        ASSERT_TRUE(killed.open(QIODevice::WriteOnly));
        killed.write("killed");
    }
    QStringList messages;
    prefs.showMessage = [&](const QString& m) { messages << m; };
    EXPECT_GT(write(QStringLiteral("book.pdf")), 0);
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("book.pdf")});

    messages.clear();
    EXPECT_EQ(write(QStringLiteral("gone/other.pdf")), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_NE(messages[0], Strings::get("msgFileInUse"));
    EXPECT_TRUE(messages[0].contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << messages[0].toStdString();
}

// The book is staged once, under its own hidden name: while it is written nothing else appears
// beside it, so a kill at any point leaves at most that one file, which the next export removes.
TEST_F(PdfBook, TheBookIsStagedOnceBesideIt) {
    smallChart(0);
    QFile old(file(QStringLiteral("book.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old book");
    old.close();
    // Every name made or moved into the folder during the export, in order.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(out.path()).constData(), IN_CREATE | IN_MOVED_TO), 0);
    EXPECT_GT(write(QStringLiteral("book.pdf")), 0);
    QStringList created, movedIn;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const QString name = QFile::decodeName(event->len > 0 ? event->name : "");
            ((event->mask & IN_CREATE) ? created : movedIn) << name;
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    ::close(watch);
    created.removeDuplicates(); // made once to see that the folder takes it, then for the book
    EXPECT_EQ(created.join(u' ').toStdString(), ".book.pdf.saving");
    EXPECT_EQ(movedIn.join(u' ').toStdString(), "book.pdf");
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("book.pdf")});
    QFile book(file(QStringLiteral("book.pdf")));
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    EXPECT_TRUE(book.readAll().startsWith("%PDF"));
}

TEST_F(PdfBook, PictureLayersAndCommentBoxesSitOnTheirCells) {
    smallChart(0);
    const QColor cyan(0, 200, 200), orange(250, 150, 0);
    QImage a(20, 20, QImage::Format_RGB32), b(20, 20, QImage::Format_RGB32);
    a.fill(cyan);
    b.fill(orange);
    chart.BundledPics = {a, b};
    const auto layer = [](int pic, int left, int top, bool visible, const char* kind) {
        LayerRow row;
        row.kind = QLatin1String(kind);
        row.visible = visible;
        row.data = QStringLiteral(R"(<Layer><Properties left="%1" top="%2" chartwidth="4" chartheight="2" thepicture="%3"/></Layer>)")
                       .arg(left)
                       .arg(top)
                       .arg(pic);
        return row;
    };
    chart.layerRows = {layer(0, 5, 5, true, "IMAGE"),  // the panel's first row ends on top
                       layer(1, 6, 5, true, "IMAGE"),  // under it, reaching one column further
                       layer(1, 5, 8, false, "IMAGE"), // hidden
                       layer(1, 5, 1, true, "ONION"),  // onion skins are never exported
                       layer(9, 1, 1, true, "IMAGE")}; // no such picture: skipped
    chart.mCommentBoxes.append(CommentBox{1, 1, 8, 3, QStringLiteral("Note")}); // Height, Left, Top, Width
    chart.mCommentBoxes.append(CommentBox{2, 6, 8, 3, QStringLiteral("<<LOGO>>")}); // no logo: nothing
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            chart.SetFull(x, y, 1);
    const QColor cell = chart.palRGB[1];
    chart.palRGBBlend[1].reset();
    ASSERT_EQ(write(QStringLiteral("layers.pdf")), 1);
    const double k = 2;
    const QImage page = render(file(QStringLiteral("layers.pdf")), 0, k);
    // Left 5, 4 wide: columns 3 to 6; top 5, 2 high: rows 4 and 5.
    EXPECT_TRUE(near(page.pixel(at(3, 4, 0.5, 0.5, k)), cyan, 8));
    EXPECT_TRUE(near(page.pixel(at(6, 5, 0.5, 0.5, k)), cyan, 8));
    EXPECT_TRUE(near(page.pixel(at(7, 5, 0.5, 0.5, k)), orange, 8));
    EXPECT_TRUE(near(page.pixel(at(2, 4, 0.5, 0.5, k)), cell, 8));
    EXPECT_TRUE(near(page.pixel(at(4, 7, 0.5, 0.5, k)), cell, 8)); // the hidden layer
    EXPECT_TRUE(near(page.pixel(at(4, 0, 0.5, 0.5, k)), cell, 8)); // the onion skin
    // The comment box (columns 1 to 3 of row 8) hides its cells: inside its border there is only
    // the white ground and the black text's greys. Its word is fitted to the width and may run
    // below the box, so where the glyphs fall depends on the font: no pixel is taken for white.
    const auto grey = [](QRgb p) {
        return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) <= 12;
    };
    ASSERT_FALSE(grey(cell.rgb()));
    const QRect box(at(1, 8, 0.05, 0.05, k), at(3, 8, 0.95, 0.95, k));
    int white = 0, coloured = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = page.pixel(x, y);
            if (near(p, Qt::white, 8)) ++white;
            if (!grey(p)) ++coloured;
        }
    EXPECT_EQ(coloured, 0);
    EXPECT_GT(white, box.width() * box.height() / 8);
    // The box covers no more than its columns, and the logo box leaves the cells.
    EXPECT_TRUE(near(page.pixel(at(0, 8, 0.5, 0.5, k)), cell, 8));
    EXPECT_TRUE(near(page.pixel(at(4, 8, 0.5, 0.5, k)), cell, 8));
    EXPECT_TRUE(near(page.pixel(at(2, 7, 0.5, 0.5, k)), cell, 8));
    EXPECT_TRUE(near(page.pixel(at(6, 8, 0.5, 0.5, k)), cell, 8));
    if (havePoppler()) EXPECT_TRUE(pdfText(file(QStringLiteral("layers.pdf"))).contains(QLatin1String("Note")));
    settings.bExcludeImages = true;
    ASSERT_EQ(write(QStringLiteral("nolayers.pdf")), 1);
    EXPECT_TRUE(near(render(file(QStringLiteral("nolayers.pdf")), 0, k).pixel(at(3, 4, 0.5, 0.5, k)), cell, 8));
}

TEST_F(PdfBook, FooterPictureOrDocumentClosesTheBook) {
    smallChart(0);
    QImage tall(100, 400, QImage::Format_RGB32);
    tall.fill(QColor(0, 0, 160));
    // A picture named ".pdf" somewhere in the middle is still a picture.
    const QString picture = file(QStringLiteral("footer.pdf.png"));
    ASSERT_TRUE(tall.save(picture));
    settings.PdfCoverFooter = true;
    settings.pdfcoverDocumentFooter = picture;
    ASSERT_EQ(write(QStringLiteral("footed.pdf")), 2);
    const QImage last = render(file(QStringLiteral("footed.pdf")), 1, 1);
    EXPECT_TRUE(near(last.pixel(297, 420), QColor(0, 0, 160), 6)); // centred across, full height
    EXPECT_TRUE(near(last.pixel(150, 420), Qt::white, 6));
    // A damaged footer document is left out; the book is still made.
    QFile damaged(file(QStringLiteral("damaged.PDF")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("%PDF-1.4 nothing");
    damaged.close();
    settings.pdfcoverDocumentFooter = damaged.fileName();
    prefs.errorEvent = [](int, const QString&, int) { return 0; };
    EXPECT_EQ(write(QStringLiteral("unfooted.pdf")), 1);
    settings.pdfcoverDocumentFooter = file(QStringLiteral("missing.pdf"));
    EXPECT_EQ(write(QStringLiteral("unfooted.pdf")), 1);
}

TEST_F(PdfBook, BlockMarksAndDiscsSitWhereTheirCellsAre) {
    smallChart(0);
    const QColor green(20, 160, 20), purple(140, 20, 160);
    chart.palRGB[3] = green;
    chart.palRGB[4] = purple;
    chart.palRGBBlend.fill(std::nullopt);
    chart.hpival = 14;
    addKnot(2, 3, 2.5, 3);  // a quarter cell: the upper-left quarter of the cell's right half
    addKnot(14, 3, 0, 8);   // a knitting mark five cells wide
    addKnot(2, 0, 6, 6);    // no colour: nothing
    addKnot(42, 4, 7, 2);   // a 6 mm button: a quarter inch across
    prefs.bOutlines = false;
    ASSERT_EQ(write(QStringLiteral("blocks.pdf")), 1);
    const double k = 2;
    const QImage page = render(file(QStringLiteral("blocks.pdf")), 0, k);
    EXPECT_TRUE(near(page.pixel(at(2, 3, 0.7, 0.25, k)), green, 8));
    EXPECT_TRUE(near(page.pixel(at(2, 3, 0.25, 0.25, k)), Qt::white, 8));
    EXPECT_TRUE(near(page.pixel(at(2, 3, 0.7, 0.75, k)), Qt::white, 8));
    EXPECT_TRUE(near(page.pixel(at(4, 8, 0.5, 0.5, k)), green, 8));
    EXPECT_TRUE(near(page.pixel(at(5, 8, 0.5, 0.5, k)), Qt::white, 8));
    EXPECT_TRUE(near(page.pixel(at(6, 6, 0.2, 0.2, k)), Qt::white, 8));
    // The button's disc: 14 cells to the inch, a quarter inch is 3.5 cells across, centred on
    // its point; a cell and a half out from the centre is still on it, two cells out is not.
    EXPECT_FALSE(near(page.pixel(at(5, 2, 0.5, 0.0, k)), Qt::white, 8)); // 1.5 cells left of the centre
    EXPECT_TRUE(near(page.pixel(at(4, 2, 0.9, 0.0, k)), Qt::white, 8));  // 2.1 cells left
}

TEST_F(PdfBook, APreviewThatCannotBeSavedIsReportedAndTheCountStands) {
    smallChart(0);
    prefs.folderTemp = out.filePath(QStringLiteral("no such folder"));
    QStringList messages;
    prefs.showMessage = [&](const QString& m) { messages << m; };
    EXPECT_EQ(write(QString(), true), 2); // the chart page and the map
    EXPECT_EQ(messages.size(), 1);
}

// The preview picture is the program's own name in its temporary folder: whatever is planted
// there is never written through, the count stands and the missing preview is reported.
TEST_F(PdfBook, APreviewIsNeverWrittenThroughWhatIsPlantedAtItsName) {
    smallChart(0);
    const QString elsewhere = out.filePath(QStringLiteral("elsewhere"));
    const QString other = QDir(elsewhere).filePath(QStringLiteral("notes.txt"));
    const QString missing = QDir(elsewhere).filePath(QStringLiteral("autostart.png"));
    prefs.folderTemp = out.filePath(QStringLiteral("temp"));
    const QString thumb = QDir(prefs.folderTemp).filePath(QStringLiteral("Thumb.PNG"));
    for (const int kind : {0, 1, 2}) { // a link to another file, a dangling link, a FIFO
        SCOPED_TRACE(kind);
        QDir(prefs.folderTemp).removeRecursively();
        QDir(elsewhere).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(prefs.folderTemp) && QDir().mkpath(elsewhere));
        {
            QFile f(other);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("mine") == 4);
        }
        if (kind == 0) ASSERT_TRUE(QFile::link(other, thumb));
        if (kind == 1) ASSERT_TRUE(QFile::link(missing, thumb));
        if (kind == 2) ASSERT_EQ(::mkfifo(QFile::encodeName(thumb).constData(), 0600), 0);
        QStringList messages;
        prefs.showMessage = [&](const QString& m) { messages << m; };
        EXPECT_EQ(write(QString(), true), 2);
        EXPECT_EQ(messages, QStringList{Strings::get("msgPdfNoPreview")});
        QFile kept(other);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("mine"));
        EXPECT_FALSE(QFileInfo::exists(missing));
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 1);
    }
}

} // namespace
