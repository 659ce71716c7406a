// The paint bucket's region against the picture flood it is defined by: a byte picture of three
// pixels a cell, the backstitches drawn on it by QPainter one pixel wide, and a plain
// breadth-first 4-connected flood from the seed cell's centre pixel. Shipped sample charts with
// their own lines and many more of every kind, and charts whose picture rows fill whole words.
#include "AppFixture.h"
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/FillRegion.h"
#include "chart/ShapeEdits.h"

#include <QDir>
#include <QFile>
#include <QLine>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Gives one byte per pixel, row by row, 1 where the flood arrived. A pixel is open when its cell
// has the seed's colour in its first half, or in its second half with a direction set; such a cell
// is open in full, whichever half matches.
std::vector<unsigned char> pictureFlood(const Chart& chart, int x, int y) {
    const int W = chart.ChartWidth, H = chart.ChartHeight, pw = 3 * W, ph = 3 * H;
    QImage pic(pw, ph, QImage::Format_Grayscale8);
    pic.fill(0);
    const int t = chart.cul1(x, y);
    for (int i = 0; i < W; ++i)
        for (int j = 0; j < H; ++j)
            if (chart.cul1(i, j) == t || (chart.cul2(i, j) == t && chart.hsdir(i, j) != 0))
                for (int k = 0; k < 9; ++k)
                    pic.scanLine(3 * j + k / 3)[3 * i + k % 3] = 1;
    // Turns a chart coordinate into a pixel: 1 gives 3, the first pixel of cell 1, and 1.5 gives
    // 4, its centre. Floor keeps ends left of the chart apart from column 0, as -0.5 gives -2. The
    // limits keep the conversion to int in range, and the negated test sends a NaN to the lower
    // one.
    auto at = [](double v) {
        const double p = std::floor(3 * v);
        return p > 100000.0 ? 100000 : !(p > -100000.0) ? -100000 : int(p);
    };
    {
        // The block ends the painter before the flood below reads the picture.
        QPainter painter(&pic);
        // Black writes 0, the value of cells outside the colour, so the flood needs one test for
        // walls and foreign cells.
        QPen pen(QColor(0, 0, 0));
        pen.setWidth(0);
        painter.setPen(pen);
        for (const auto& [key, l] : chart.colBackStitches)
            painter.drawLine(QLine(at(l.x1), at(l.y1), at(l.x2), at(l.y2)));
    }
    std::vector<unsigned char> reached(std::size_t(pw) * std::size_t(ph), 0);
    // The range tests come first because the pixel may be looked up only for a seed inside. A line
    // across the seed's centre pixel also gives an empty region.
    if (x < 0 || y < 0 || x >= W || y >= H || pic.scanLine(3 * y + 1)[3 * x + 1] != 1) return reached;
    std::vector<std::pair<int, int>> queue{{3 * x + 1, 3 * y + 1}};
    reached[std::size_t(3 * y + 1) * pw + std::size_t(3 * x + 1)] = 1;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        // Taken by value: the emplace_back below may move the queue's storage, which a reference
        // would not survive.
        const auto [px, py] = queue[q];
        for (const auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= pw || ny >= ph || pic.scanLine(ny)[nx] != 1) continue;
            // Marked when queued and not when visited, so a pixel enters the queue once.
            unsigned char& r = reached[std::size_t(ny) * pw + std::size_t(nx)];
            if (r) continue;
            r = 1;
            queue.emplace_back(nx, ny);
        }
    }
    return reached;
}

// An ASSERT here leaves just this helper; the calling test goes on with its next seed.
void expectSameRegion(const Chart& chart, int x, int y) {
    SCOPED_TRACE(testing::Message() << "seed " << x << ", " << y);
    const std::vector<unsigned char> expected = pictureFlood(chart, x, y);
    const FillRegion region = FillRegion::find(chart, x, y);
    ASSERT_TRUE(region.pictureMade());
    EXPECT_EQ(region.target(), chart.cul1(x, y));
    const int pw = 3 * chart.ChartWidth, ph = 3 * chart.ChartHeight;
    // Counted and checked once, so a wrong region gives one failure and not one for each pixel.
    int wrong = 0;
    for (int py = 0; py < ph; ++py)
        for (int px = 0; px < pw; ++px)
            wrong += region.reachedPixel(px, py) != (expected[std::size_t(py) * pw + std::size_t(px)] != 0);
    EXPECT_EQ(wrong, 0);
    // A cell counts as filled when its centre pixel is reached; a corner reached past a diagonal
    // is not enough.
    int cells = 0;
    for (int i = 0; i < chart.ChartWidth; ++i)
        for (int j = 0; j < chart.ChartHeight; ++j)
            cells += expected[std::size_t(3 * j + 1) * pw + std::size_t(3 * i + 1)] != 0;
    EXPECT_EQ(region.cellCount(), cells);
    EXPECT_FALSE(region.reachedPixel(-1, 0));
    EXPECT_FALSE(region.reachedPixel(pw, 0));
}

// Lines of every kind: along grid lines, through half cells, diagonals at any slope, long ones
// across the chart and ends beyond it.
void addLines(Chart& c, QRandomGenerator& rng, int count) {
    for (int n = 0; n < count; ++n) {
        // Starts lie on the half grid from -0.5 to the chart width: for 43 columns the draw is 0
        // to 87, which gives -0.5 to 43.
        const double x1 = rng.bounded(2 * c.ChartWidth + 2) / 2.0 - 0.5;
        const double y1 = rng.bounded(2 * c.ChartHeight + 2) / 2.0 - 0.5;
        const int kind = int(rng.bounded(5));
        double x2 = x1, y2 = y1;
        if (kind == 0) y2 += 1 + int(rng.bounded(3));
        if (kind == 1) x2 += 1 + int(rng.bounded(3));
        if (kind == 2) x2 += 1, y2 += 1;
        if (kind == 3) x2 += 0.5, y2 -= 1;
        // Offsets from -20 to 19 each way; both may be 0, which makes a line of a single point.
        if (kind == 4) x2 += rng.bounded(40) - 20, y2 += rng.bounded(40) - 20;
        Add_bs(c, x1, y1, x2, y2, 1, 0);
    }
}

Chart sample(const QString& name) {
    Chart chart;
    QFile file(QDir(testDataPath(QString())).filePath(QStringLiteral("../../resources/support/sample charts/") + name));
    // EXPECT and not ASSERT, as ASSERT cannot be used in a function that returns a value. After a
    // failure the chart is still returned.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_TRUE(LoadChartNew(chart, file).ok) << name.toStdString();
    return chart;
}

} // namespace

TEST(FillRegion, SampleChartsFloodAsTheirPictureDoes) {
    // A fixed seed repeats the same lines and cells on each run. The charts share the generator,
    // so changing their order changes what each one gets.
    QRandomGenerator rng(17);
    for (const char* name : {"Cockerel.chart", "House Sampler.chart", "Diamond Coaster.chart", "Knitted Heart.chart"}) {
        SCOPED_TRACE(name);
        Chart chart = sample(QString::fromLatin1(name));
        // A chart that failed to load must stop here, before a column is drawn from its width.
        ASSERT_GT(chart.ChartWidth, 0);
        for (int round = 0; round < 2; ++round) {
            // The first round uses the chart's own lines; the second adds one for each 20 cells,
            // so 100 by 80 cells get 400 more.
            if (round == 1) addLines(chart, rng, chart.ChartWidth * chart.ChartHeight / 20);
            for (int k = 0; k < 4; ++k)
                expectSameRegion(chart, int(rng.bounded(chart.ChartWidth)), int(rng.bounded(chart.ChartHeight)));
        }
    }
}

TEST(FillRegion, RowsOfWholeWordsAndSplitCells) {
    // 64 cells make 192 pixels, three whole words a row; 43 leave a part word.
    QRandomGenerator rng(3);
    // 43 cells make 129 pixels, two words of 64 and a single pixel in a third. Side 1 is a chart
    // of one cell.
    for (const int side : {64, 43, 1}) {
        SCOPED_TRACE(side);
        Chart c;
        c.ChartWidth = side;
        c.ChartHeight = side == 1 ? 1 : 50;
        for (int x = 0; x < c.ChartWidth; ++x)
            for (int y = 0; y < c.ChartHeight; ++y) {
                c.SetFull(x, y, rng.bounded(5) == 0 ? 2 : 1);
                if (rng.bounded(7) == 0) {
                    // The second colour may equal the first, and it may match the seed's colour
                    // where the first does not.
                    c.SetCul2(x, y, 1 + int(rng.bounded(2)));
                    c.SetHSDir(x, y, 1 + int(rng.bounded(2)));
                }
            }
        expectSameRegion(c, 0, 0);
        addLines(c, rng, side * 2);
        for (int k = 0; k < 3; ++k)
            expectSameRegion(c, int(rng.bounded(c.ChartWidth)), int(rng.bounded(c.ChartHeight)));
        // Both floods must come back empty, yet the target is still compared with the colour read
        // at that place.
        expectSameRegion(c, c.ChartWidth, 0); // outside the design
    }
}
