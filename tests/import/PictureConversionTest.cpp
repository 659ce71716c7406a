/*
 * Checks the way from a photo to a stitch chart, by two routes. The calculator route scales the
 * photo, collects a limited set of threads, loads them into the calculator library and maps each
 * pixel to an entry; the counting route lists the colours of an already reduced picture and
 * matches each to a thread. Both end in a ThreadMap and a MappedPicture, which fillChart turns
 * into chart cells. Block bytes count from 0 and index the map, while thread numbers and chart
 * palette entries count from 1, so many expected values differ by one.
 */
#include "PalettrixPath.h"
#include "import/PictureConversion.h"

#include "chart/Chart.h"
#include "threads/ColourDistance.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using namespace import;

// GoogleTest builds a new fixture for each test, so the library object is created anew every time.
class PictureConversion : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the bodies can dereference
    // library.table() without checking it.
    void SetUp() override {
        ASSERT_NE(library.table(), nullptr) << library.error().toStdString();
    }
    // Threads 1..n with the given colours, numbered "T<i>".
    static ImportThreadList threadList(const std::vector<QRgb>& colours) {
        // Slot 0 stays unfilled: thread numbers run from 1 to paltotalcols.
        ImportThreadList list;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            list.PalRGB[i + 1] = colours[i];
            list.colors[i + 1] = colours[i];
            list.palNumber[i + 1] = QStringLiteral("T%1").arg(i + 1);
            list.palName[i + 1] = QStringLiteral("thread %1").arg(i + 1);
        }
        list.paltotalcols = int(colours.size());
        return list;
    }
    static QImage filled(int w, int h, QRgb c) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        return img;
    }
    // Caps both sides at 999, so a request such as 430 x 1020 gives a chart shorter than the
    // picture with its border.
    static Chart sizedChart(int w, int h) {
        Chart chart;
        chart.ChartWidth = std::min(w, 999);
        chart.ChartHeight = std::min(h, 999);
        return chart;
    }

    // Calculators are built on this library's table. They are locals of the test bodies and so are
    // gone before the fixture destroys the library.
    PaletteCalculatorLibrary library{palettrixPath()};
};

TEST_F(PictureConversion, StitchPictureSizeAndSaturation) {
    const QImage photo = filled(211, 523, qRgb(200, 100, 50));
    const QImage stitch = makeStitchPicture(photo, 99, 0);
    EXPECT_EQ(stitch.size(), QSize(99, 245)); // 99 x 523 / 211 = 245.4, cut
    EXPECT_EQ(stitch.pixel(50, 100) & 0xFFFFFF, qRgb(200, 100, 50) & 0xFFFFFF);
    // Less saturation brings the channels together, more pushes them apart; lightness is kept.
    const QRgb grey = makeStitchPicture(photo, 99, 6).pixel(0, 0);
    const QRgb vivid = makeStitchPicture(photo, 99, 4).pixel(0, 0);
    // 150 is the photo's own distance between red and blue, 200 - 50.
    EXPECT_LT(qRed(grey) - qBlue(grey), 150);
    EXPECT_GT(qRed(vivid) - qBlue(vivid), 150);
}

TEST_F(PictureConversion, CollectionSeedsThenSamplesUpToTheMaximum) {
    // Thread 7 repeats thread 3's colour: only the lower index is ever collected.
    std::vector<QRgb> colours{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 255, 0),
                              qRgb(0, 0, 255), qRgb(9, 9, 9), qRgb(255, 0, 0)};
    const ImportThreadList threads = threadList(colours);
    // Red with a green strip on the left. The centre gives the third seed, and sampling can then
    // add only green, so four threads come out although 250 are allowed. Blue, near-black and the
    // repeated red are never nearest to a sample as a new thread.
    QImage pic = filled(20, 10, qRgb(250, 5, 5));
    QPainter(&pic).fillRect(0, 0, 5, 10, QColor(0, 250, 0));
    const ThreadMap map = collectThreads(pic, threads, 250);
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map[0], std::make_pair(qRgb(0, 0, 0) & 0xFFFFFF, 1));
    EXPECT_EQ(map[1], std::make_pair(qRgb(255, 255, 255) & 0xFFFFFF, 2));
    EXPECT_EQ(map[2], std::make_pair(qRgb(255, 0, 0) & 0xFFFFFF, 3)); // the centre, thread 3 not 7
    EXPECT_EQ(map[3].second, 4);

    // The three seeds are added even when fewer colours are allowed.
    EXPECT_EQ(collectThreads(pic, threads, 1).size(), 3u);
}

TEST_F(PictureConversion, CollectionStopsAtMAndTheTableSearchesOnlyTheCollected) {
    std::vector<QRgb> colours;
    // Red and green alone number the 400 threads on a 20 x 20 grid, so no two are equal and the
    // picture offers far more than the 60 allowed.
    for (int i = 0; i < 400; ++i) colours.push_back(qRgb(i % 20 * 13, i / 20 * 13, (i * 7) % 256));
    const ImportThreadList threads = threadList(colours);
    QImage pic(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) pic.setPixel(x, y, qRgb(x * 255 / 199, y * 255 / 199, (x + y) % 256));
    const ThreadMap map = collectThreads(pic, threads, 60);
    EXPECT_EQ(map.size(), 60u);

    PaletteCalculator calc(*library.table());
    fillCalculator(calc, map);
    // Count covers just the collected threads. The rest of the table is filled with magenta,
    // outside the range that the search looks at.
    EXPECT_EQ(calc.count(), 60);
    EXPECT_EQ(calc.col(59), map[59].first);
    EXPECT_EQ(calc.col(60), 0xFF00FFu);
    EXPECT_EQ(calc.col(255), 0xFF00FFu);
    // A magenta area is given one of the collected threads, never a filler.
    const QImage magenta = filled(8, 8, qRgb(255, 0, 255));
    for (bool dither : {false, true})
        for (const std::uint8_t e : mapPicture(calc, magenta, dither, 1).block) EXPECT_LT(e, 60);
}

TEST_F(PictureConversion, FloydSteinbergWidensToWPlusWMod4) {
    const ThreadMap map{{0x000000, 1}, {0xFFFFFF, 2}};
    PaletteCalculator calc(*library.table());
    fillCalculator(calc, map);
    struct Case {
        int w;
        bool dither;
        int method;
        int mapped;
    };
    // Only dithering with method 1 widens the picture: 101 + 1 = 102, 102 + 2 = 104, 103 + 3 =
    // 106, while 104 is a multiple of 4 and stays. Without dithering the method has no effect.
    for (const Case& c : {Case{101, true, 1, 102}, Case{102, true, 1, 104}, Case{103, true, 1, 106},
                          Case{104, true, 1, 104}, Case{101, true, 0, 101}, Case{101, true, 2, 101},
                          Case{101, false, 1, 101}}) {
        const MappedPicture m = mapPicture(calc, filled(c.w, 3, qRgb(0, 0, 0)), c.dither, c.method);
        EXPECT_EQ(m.width, c.mapped) << c.w;
        ASSERT_EQ(m.block.size(), std::size_t(c.mapped * 3));
        // The extra columns are white.
        EXPECT_EQ(m.block[std::size_t(c.mapped - 1)], c.mapped == c.w ? 0 : 1) << c.w;
    }
}

TEST_F(PictureConversion, ChartFromTheMapping) {
    const ImportThreadList threads = threadList({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 0, 0)});
    // Two of the three threads are in the map, so the chart palette has two entries and thread 3
    // becomes the second.
    const ThreadMap map{{0x000000, 1}, {0xC80000, 3}};
    MappedPicture m;
    m.width = 100;
    m.height = 80;
    m.block.assign(100 * 80, 1);
    m.block[0] = 0;
    m.block[1] = 7; // a filler entry becomes palette entry 1

    struct Case {
        const char* what;
        int border, beads;
    };
    // Beads 3 puts a "No Canvas" entry in front of the palette, which moves every thread up by
    // one. The border moves the picture right and down without changing the entries.
    for (const Case& c : {Case{"stitches border 5", 5, 0}, Case{"wizard kind", 0, -1}, Case{"plastic", 0, 3}}) {
        SCOPED_TRACE(c.what);
        ImportChoices choices;
        choices.border = c.border;
        choices.chkBeads = c.beads;
        Chart chart = sizedChart(100 + 2 * c.border, 80 + 2 * c.border);
        fillChart(chart, map, threads, m, 100, choices, {});
        // Picture cell (x, y) lies at chart cell (x + b, y + b), and block value e becomes palette
        // entry e + 1 + shift. With border 5, cell (99, 79) is at (104, 84), and its block value 1
        // gives entry 2.
        const int b = c.border, shift = c.beads == 3 ? 1 : 0;
        EXPECT_EQ(chart.palTotalcols, 2 + shift);
        EXPECT_EQ(chart.palNumber[std::size_t(2 + shift)], QStringLiteral("T3"));
        EXPECT_EQ(chart.cul1(b, b), 1 + shift);
        EXPECT_EQ(chart.cul1(b + 1, b), 1 + shift);
        EXPECT_EQ(chart.cul1(b + 99, b + 79), 2 + shift);
        // Cells just outside the picture on three sides stay empty.
        if (b > 0) {
            EXPECT_EQ(chart.cul1(b - 1, b), 0);
            EXPECT_EQ(chart.cul1(b + 100, b + 79), 0);
            EXPECT_EQ(chart.cul1(b + 99, b + 80), 0);
        }
        if (c.beads == 3) {
            EXPECT_TRUE(chart.bIsPlastic);
            EXPECT_EQ(chart.palName[1], QStringLiteral("No Canvas"));
            EXPECT_EQ(chart.palNumber[1], QStringLiteral(" "));
            EXPECT_EQ(chart.palNumber[2], QStringLiteral("T1"));
        }
    }
}

TEST_F(PictureConversion, BeadsOffsetHalfACellOnOddRows) {
    const ImportThreadList threads = threadList({qRgb(0, 0, 0)});
    const ThreadMap map{{0x000000, 1}};
    MappedPicture m{std::vector<std::uint8_t>(4, 0), 2, 2};
    ImportChoices choices;
    choices.chkBeads = 2;
    Chart chart = sizedChart(2, 2);
    fillChart(chart, map, threads, m, 2, choices, {});
    std::vector<std::pair<double, double>> at;
    // The row coordinate goes first in the pair, so sorting yields the two beads of row 0 and then
    // those of row 1, whatever order colKnots has.
    for (const auto& entry : chart.colKnots) at.emplace_back(entry.second.y1, entry.second.x1);
    std::sort(at.begin(), at.end());
    ASSERT_EQ(at.size(), 4u);
    // In this mode the beads go into colKnots and the grid cell itself stays empty.
    EXPECT_EQ(chart.cul1(0, 0), 0);
    // Row 0 at whole cells, row 1 half a cell further right.
    EXPECT_DOUBLE_EQ(at[1].second - at[0].second, 1.0);
    EXPECT_DOUBLE_EQ(at[2].second - at[0].second, 0.5);
    EXPECT_DOUBLE_EQ(at[3].second - at[0].second, 1.5);
    EXPECT_GT(at[2].first, at[1].first);
}

TEST_F(PictureConversion, WidenedColumnsAreEmptiedAndNothingIsWrittenOutsideTheChart) {
    const ImportThreadList threads = threadList({qRgb(0, 0, 0)});
    const ThreadMap map{{0x000000, 1}};
    ImportChoices choices;
    choices.border = 3;
    // The mapping is 102 wide for a stitch width of 101. Columns 0 to 100 are real; column 101 was
    // added for dithering and has to be empty in the chart.
    MappedPicture m{std::vector<std::uint8_t>(102 * 5, 0), 102, 5};
    Chart chart = sizedChart(108, 11);
    fillChart(chart, map, threads, m, 101, choices, {});
    // With border 3 the last real column, 100, is at 103, and the added one at 104.
    EXPECT_EQ(chart.cul1(103, 3), 1);
    EXPECT_EQ(chart.cul1(104, 3), 0);
    EXPECT_EQ(chart.ChartWidth, 108);

    choices.border = 0;
    // Without a border the chart itself loses the added column, 102 to 101; with one, the width
    // above stayed 108.
    Chart shrunk = sizedChart(102, 5);
    fillChart(shrunk, map, threads, m, 101, choices, {});
    EXPECT_EQ(shrunk.ChartWidth, 101);

    // 400 x 990 with a border of 15 asks for 430 x 1020: rows past 998 are skipped, not wrapped
    // into the next column.
    choices.border = 15;
    MappedPicture tall{std::vector<std::uint8_t>(400 * 990, 0), 400, 990};
    Chart big = sizedChart(430, 1020);
    fillChart(big, map, threads, tall, 400, choices, {});
    // Row 998 holds picture row 983, the last one that fits; row 989 would land on 1004.
    EXPECT_EQ(big.cul1(15, 998), 1);
    EXPECT_EQ(big.cul1(16, 0), 0);
    EXPECT_EQ(big.cul1(430, 500), 0);
}

TEST_F(PictureConversion, CropMaskKeepsWhereRedIsBelow20) {
    // A canvas-sized mask, white (cut away) outside a square in its middle.
    QImage mask(200, 200, QImage::Format_ARGB32);
    mask.fill(Qt::white);
    QPainter(&mask).setCompositionMode(QPainter::CompositionMode_Source);
    {
        QPainter p(&mask);
        // Needed to cut the hole: with the default mode, painting a transparent colour over white
        // leaves it white. In source mode the pixels become transparent black, whose red is 0.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(98, 58, 104, 104, Qt::transparent);
    }
    // The result is one flag per stitch, row by row, so column x of row y is at y * 100 + x.
    const std::vector<bool> inside = insideCrop(mask, 100, 60);
    ASSERT_EQ(inside.size(), 6000u);
    // s = 100: the mask is halved, keeping columns 49..99 and rows 29..80 (here up to 59).
    EXPECT_FALSE(inside[30 * 100 + 48]);
    EXPECT_TRUE(inside[30 * 100 + 49]);
    EXPECT_TRUE(inside[30 * 100 + 99]);
    EXPECT_FALSE(inside[28 * 100 + 60]);
    EXPECT_TRUE(inside[29 * 100 + 60]);
    // Without a mask the whole picture is kept.
    EXPECT_TRUE(insideCrop(QImage(), 3, 3) == std::vector<bool>(9, true));

    const ImportThreadList threads = threadList({qRgb(0, 0, 0)});
    MappedPicture m{std::vector<std::uint8_t>(6000, 0), 100, 60};
    Chart chart = sizedChart(100, 60);
    fillChart(chart, {{0x000000, 1}}, threads, m, 100, ImportChoices{}, inside);
    // Both cells carry the same block value, so the difference comes from the crop flags alone.
    EXPECT_EQ(chart.cul1(48, 30), 0);
    EXPECT_EQ(chart.cul1(49, 30), 1);
}

TEST_F(PictureConversion, PreviewPaintsTheEntries) {
    PaletteCalculator calc(*library.table());
    fillCalculator(calc, {{0x102030, 1}});
    // Value 200 is past the one thread in the map, so the preview paints the magenta filler there.
    const MappedPicture m{{0, 200}, 2, 1};
    const QImage preview = previewPicture(calc, m);
    ASSERT_EQ(preview.size(), QSize(2, 1));
    EXPECT_EQ(preview.pixel(0, 0) & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(preview.pixel(1, 0) & 0xFFFFFF, 0xFF00FFu);
    // One byte cannot fill 2 x 1 pixels; the answer is a null image, not a partly painted one.
    EXPECT_TRUE(previewPicture(calc, MappedPicture{{0}, 2, 1}).isNull());
}

} // namespace

namespace {

TEST_F(PictureConversion, WholeRunRefusesWhatCannotWork) {
    const QImage photo = filled(40, 20, qRgb(120, 30, 200));
    ImportChoices choices;
    choices.sliwidth = 10;
    // Three things stop a run: no threads, a library that does not load, and a null picture. They
    // are reported as text in error, so callers have to test it before using the rest.
    const ImportThreadList none;
    EXPECT_FALSE(convertPicture(library, photo, none, choices, {}, false).error.isEmpty());
    const PaletteCalculatorLibrary missing(QStringLiteral("/nonexistent/libpalettrix.so"));
    const ImportThreadList threads = threadList({qRgb(0, 0, 0), qRgb(120, 30, 200)});
    EXPECT_FALSE(convertPicture(missing, photo, threads, choices, {}, false).error.isEmpty());
    EXPECT_FALSE(convertPicture(library, QImage(), threads, choices, {}, false).error.isEmpty());

    choices.chkDither = true;
    const Conversion run = convertPicture(library, photo, threads, choices, {}, true);
    ASSERT_TRUE(run.error.isEmpty()) << run.error.toStdString();
    // The default dithering method widens here. The height follows the photo's shape, 10 x 20 / 40
    // = 5.
    EXPECT_EQ(run.mapped.width, 12); // 10 + 10 mod 4
    EXPECT_EQ(run.mapped.height, 5);
    EXPECT_EQ(run.preview.pixel(3, 3) & 0xFFFFFF, qRgb(120, 30, 200) & 0xFFFFFF);
    // A preview run without a mask leaves the flags empty, a value fillChart also accepts.
    EXPECT_TRUE(run.inside.empty());
}

} // namespace

namespace {

TEST_F(PictureConversion, CountingRouteMatchesEachColourOnce) {
    // Threads 3 and 7 share a colour: only 3 is ever picked. Grey (100,100,100) is 3 from thread 1
    // and, with the hue term, over 9 from thread 2.
    std::vector<QRgb> colours{qRgb(103, 100, 100), qRgb(100, 100, 103), qRgb(10, 200, 30), qRgb(0, 0, 0),
                              qRgb(255, 255, 255), qRgb(250, 250, 250), qRgb(10, 200, 30)};
    const ImportThreadList threads = threadList(colours);
    // Read row by row this gives three colours in the order green, grey, near black, which is the
    // order the table must keep.
    QImage reduced(4, 2, QImage::Format_RGB32);
    reduced.fill(qRgb(10, 200, 30));
    reduced.setPixel(1, 0, qRgb(100, 100, 100));
    reduced.setPixel(0, 1, qRgb(1, 1, 1));
    ColourTable table = coloursOf(reduced);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].first, qRgb(10, 200, 30) & 0xFFFFFF); // first met, first listed
    matchColours(table, threads);
    EXPECT_EQ(table[0].second, 3);
    EXPECT_EQ(table[1].second, 1);
    EXPECT_EQ(table[2].second, 4);

    const QImage preview = countingPreview(reduced, table, threads);
    // The preview shows the thread's colour, 103 in red, not the 100 of the picture.
    EXPECT_EQ(preview.pixel(1, 0) & 0xFFFFFF, qRgb(103, 100, 100) & 0xFFFFFF);

    // The number beside a colour is 1 until it is matched, and an empty thread list leaves it so.
    ColourTable untouched = coloursOf(reduced);
    matchColours(untouched, ImportThreads{});
    for (const auto& e : untouched) EXPECT_EQ(e.second, 1);
}

TEST_F(PictureConversion, CountingRouteKeepsOnlyUsedThreadsInFirstUseOrder) {
    std::vector<QRgb> colours;
    for (int i = 0; i < 400; ++i) colours.push_back(qRgb(i % 20 * 13, i / 20 * 13, 77));
    const ImportThreadList threads = threadList(colours);
    QImage reduced(12, 3, QImage::Format_RGB32);
    // Each column has exactly one thread's colour, running backwards from thread 391 to thread 50.
    // First-use order is therefore the reverse of the list order, and a list sorted by thread
    // number would fail.
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 3; ++y) reduced.setPixel(x, y, colours[std::size_t(390 - 31 * x)]);
    ColourTable table = coloursOf(reduced);
    matchColours(table, threads);
    const ThreadMap used = usedThreads(table, threads);
    ASSERT_EQ(used.size(), 12u);
    EXPECT_EQ(used[0].second, 391);
    EXPECT_EQ(used[11].second, 391 - 31 * 11);

    ImportChoices choices;
    choices.chkBeads = 3;
    // The block holds positions in the used list, 0 to 11. A thread number such as 391 would not
    // fit into its bytes.
    const MappedPicture m = countingMapping(reduced, table);
    Chart chart = sizedChart(12, 3);
    fillChart(chart, used, threads, m, 12, choices, {});
    // Twelve used threads plus the "No Canvas" entry that beads 3 puts first, so the first thread
    // sits at 2 and the last at 13.
    EXPECT_EQ(chart.palTotalcols, 13);
    EXPECT_EQ(chart.palNumber[2], QStringLiteral("T391"));
    EXPECT_EQ(chart.cul1(0, 0), 2);
    EXPECT_EQ(chart.cul1(11, 2), 13);
}

} // namespace

namespace {

TEST_F(PictureConversion, RouteChoiceAndCountingSize) {
    struct Route {
        int colours;
        const char* row;
        bool calculator;
    };
    // The calculator route needs at least 60 colours and a list that is not a palette. The
    // ".palette" ending is recognised in any case and sends even 250 colours to the counting
    // route.
    for (const Route& r : {Route{59, "DMC.threads", false}, Route{60, "DMC.threads", true},
                           Route{250, "sepia.palette", false}, Route{250, "Sepia.PALETTE", false}})
        EXPECT_EQ(useCalculatorRoute(r.colours, QString::fromUtf8(r.row)), r.calculator) << r.colours << r.row;

    struct Size {
        QSize picture;
        int tw;
        QSize out;
    };
    // Small pictures are enlarged as well. For 211 x 523 the height is 100 x 523 / 211 = 247.9,
    // cut to 247, and the width that goes with it is 247 x 211 / 523 = 99.6, cut to 99.
    for (const Size& s : {Size{{1000, 750}, 100, {100, 75}}, Size{{50, 40}, 100, {100, 80}},
                          Size{{211, 523}, 100, {99, 247}}, Size{{100, 80}, 100, {100, 80}}})
        EXPECT_EQ(countingSize(s.picture, s.tw), s.out) << s.picture.width();
}

TEST_F(PictureConversion, GraphicsMagickReductionKeepsToTheTarget) {
    QImage pic(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) pic.setPixel(x, y, qRgb(x * 4, y * 6, (x * y) % 256));
    for (bool dither : {false, true}) {
        const QImage reduced = reduceColours(pic, 0, 8, dither);
        ASSERT_EQ(reduced.size(), pic.size());
        // Eight is an upper limit, not an exact count. The lower bound of two below catches a
        // reduction that flattens the picture to one colour.
        EXPECT_LE(coloursOf(reduced).size(), 8u);
        EXPECT_GE(coloursOf(reduced).size(), 2u);
    }
}

TEST_F(PictureConversion, CountingRunRefusesAnEmptyListAndCountsItsPreviewColours) {
    QImage reduced(4, 4, QImage::Format_RGB32);
    reduced.fill(qRgb(10, 10, 10));
    reduced.setPixel(0, 0, qRgb(240, 240, 240));
    EXPECT_FALSE(convertReduced(reduced, ImportThreadList{}, {}, false).error.isEmpty());
    const ImportThreadList threads = threadList({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const Conversion preview = convertReduced(reduced, threads, {}, true);
    EXPECT_EQ(preview.map.size(), 2u);
    EXPECT_EQ(preview.preview.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    const Conversion chart = convertReduced(reduced, threads, {}, false);
    ASSERT_TRUE(chart.error.isEmpty());
    // White is thread 2 but comes first in the map, so its pixel has block value 0 and the dark
    // ones 1.
    EXPECT_EQ(chart.map[0].second, 2); // white met first
    EXPECT_EQ(chart.mapped.block[0], 0);
    EXPECT_EQ(chart.mapped.block[1], 1);
}

} // namespace

#include "formats/PaletteFile.h"
#include "import/ImportSetup.h"
#include "threads/ThreadsFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST_F(PictureConversion, ThreadListsFromThreadsAndPaletteFiles) {
    QTemporaryDir dir;
    const QString threadsPath = dir.filePath(QStringLiteral("mine.threads"));
    QFile f(threadsPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ThreadsFile::compose({{QStringLiteral("310"), QStringLiteral("Black"), QColor(1, 2, 3)},
                                  {QStringLiteral("666"), QStringLiteral("Red"), QColor(220, 10, 30)}}));
    // Closing writes out what is buffered, so the reader finds the whole file.
    f.close();
    const ImportThreadList threads = readImportThreads(threadsPath, std::nullopt);
    EXPECT_EQ(threads.paltotalcols, 2);
    // 220, 10 and 30 are 0xDC, 0x0A and 0x1E.
    EXPECT_EQ(threads.PalRGB[2], 0xDC0A1Eu); // red high, whatever the file's byte order
    EXPECT_EQ(threads.palNumber[1], QStringLiteral("310"));

    Chart chart;
    chart.palTotalcols = 1;
    chart.palNumber[1] = QStringLiteral("3865");
    chart.palName[1] = QStringLiteral("Winter White");
    chart.palRGB[1] = QColor(250, 246, 240);
    chart.palrgbalt[1] = chart.palRGB[1];
    chart.palSymbol[1] = 17;
    chart.palStrands[1] = 2;
    const QString palettePath = dir.filePath(QStringLiteral("sepia.palette"));
    // Goes through a real file, so the palette reader is tested against what the program writes,
    // symbol included.
    PaletteFile::write(palettePath, chart);
    const ImportThreadList palette = readImportPalette(palettePath);
    EXPECT_EQ(palette.paltotalcols, 1);
    EXPECT_EQ(palette.PalRGB[1], 0xFAF6F0u);
    EXPECT_EQ(palette.PalSymbol[1], 17);
    EXPECT_FALSE(useCalculatorRoute(250, QStringLiteral("sepia.palette")));
}


// Every colour of a table against 454 threads, as the plain loop with both colours' scores taken
// per pair picks: equal threads (the first wins), a thread of exactly the colour taken at once,
// greys, black and white.
TEST_F(PictureConversion, CountingRouteMatchesAsThePlainLoop) {
    // The fixed seed gives the same threads and colours on every run.
    QRandomGenerator rng(23);
    std::vector<QRgb> colours;
    // Every 50th thread repeats the one 30 places before it, for instance index 49 that of index
    // 19, so ties between equal threads occur.
    for (int i = 0; i < 454; ++i)
        colours.push_back(i % 50 == 49 ? colours[std::size_t(i - 30)] : qRgb(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256))));
    colours[100] = qRgb(0, 0, 0);
    colours[101] = qRgb(128, 128, 128);
    const ImportThreadList threads = threadList(colours);
    ColourTable table;
    // Black, grey 128 and two thread colours have an exact match in the list; the others rely on
    // the score.
    for (const QRgb c : {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(128, 128, 128), qRgb(129, 127, 128), colours[40], colours[300]})
        table.emplace_back(c & 0xFFFFFF, 1);
    for (int k = 0; k < 500; ++k) table.emplace_back(qRgb(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256))) & 0xFFFFFF, 1);
    // Matching writes into the table, so it works on a copy and the plain loop keeps the unmatched
    // one.
    ColourTable matched = table;
    matchColours(matched, threads);
    for (std::size_t k = 0; k < table.size(); ++k) {
        const QRgb colour = table[k].first;
        int expected = 0, best = 9999;
        for (int m = 1; m <= 454; ++m) {
            const QRgb p = colours[std::size_t(m - 1)] & 0xFFFFFF;
            const int d = threads::singlePrecisionScore(QColor::fromRgb(colour), QColor::fromRgb(p));
            // Strictly less, so among equal scores the thread with the lowest number stays.
            if (d < best) {
                best = d;
                expected = m;
            }
            // An exact colour wins even when an earlier thread scored just as low, and ends the
            // search, so a later duplicate is never reached.
            if (p == colour) {
                expected = m;
                break;
            }
        }
        ASSERT_EQ(matched[k].second, expected) << std::hex << colour;
    }
}

} // namespace
