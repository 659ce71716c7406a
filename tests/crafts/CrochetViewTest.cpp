// The crocheted-fabric renderings: picture sizes, the blend of colour and texture, and the strips
// of the column and row past the chart.
#include "crafts/CrochetView.h"
#include "chart/Chart.h"
#include "platform/SystemMemory.h"

#include <gtest/gtest.h>

using namespace crafts;

namespace {

Chart filled(int width, int height, int colour) {
    Chart c;
    c.ChartWidth = width;
    c.ChartHeight = height;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            c.SetFull(x, y, colour);
    return c;
}

QImage uniform(const QColor& colour) {
    QImage t(32, 32, QImage::Format_RGB32);
    t.fill(colour);
    return t;
}

const QColor kCloth(250, 240, 200);
const QColor kThread(200, 20, 60);

QColor colourOf(int index) {
    return index == 0 ? kCloth : kThread;
}

// Each channel of `got` within 1 of a * colour + b * texture, per channel.
void expectBlend(const QColor& got, const QColor& colour, const QColor& texture, double a,
                 const char* where) {
    auto blend = [&](int c, int t) { return c * a + t * (1.0 - a); };
    EXPECT_NEAR(got.red(), blend(colour.red(), texture.red()), 1.0) << where;
    EXPECT_NEAR(got.green(), blend(colour.green(), texture.green()), 1.0) << where;
    EXPECT_NEAR(got.blue(), blend(colour.blue(), texture.blue()), 1.0) << where;
}

} // namespace

TEST(CrochetView, PictureSizes) {
    struct Case {
        int w, h;
        QSize view, view2;
    };
    const Case cases[] = {
        {10, 10, {640, 640}, {640, 640}},     {12, 8, {768, 512}, {768, 512}},
        {46, 46, {2944, 2944}, {2944, 2944}}, {47, 10, {3008, 640}, {141, 30}},
        {10, 47, {640, 3008}, {30, 141}},     {60, 20, {3840, 1280}, {180, 60}},
    };
    const QImage texture = uniform(Qt::gray);
    for (const Case& c : cases) {
        const Chart chart = filled(c.w, c.h, 1);
        EXPECT_EQ(GenerateCrochetView(chart, colourOf, texture).size(), c.view) << c.w << "x" << c.h;
        EXPECT_EQ(GenerateCrochetView2(chart, colourOf, texture).size(), c.view2) << c.w << "x" << c.h;
    }
    EXPECT_EQ(crochetView2CellSize(999, 999), 3);
    // Without a texture there is no picture.
    EXPECT_TRUE(GenerateCrochetView(filled(4, 4, 1), colourOf, QImage()).isNull());
    EXPECT_TRUE(GenerateCrochetView2(filled(4, 4, 1), colourOf, QImage()).isNull());
}

// The preview steps down from 64 pixels a cell only when its picture would not fit in the room
// (half the free memory): a long side is no reason, and no bound of its own halves a chart of a
// few hundred cells a side that the memory holds at 64.
TEST(CrochetView, CellSizeFollowsTheRoomForThePicture) {
    constexpr qint64 kGB = qint64(1) << 30;
    constexpr qint64 kPlenty = 64 * kGB;
    constexpr qint64 kMB = 1024 * 1024;
    const struct {
        int w, h;
        qint64 room;
        int p;
    } cases[] = {
        {129, 10, kPlenty, 64},   {600, 3, kPlenty, 64},    {256, 256, kPlenty, 64},  {257, 256, kPlenty, 64},
        {300, 300, 4 * kGB, 64},  {512, 512, 4 * kGB, 64},  {513, 512, 4 * kGB, 32},  {999, 999, kPlenty, 64},
        {999, 999, 4 * kGB, 32},  {999, 999, 2 * kGB, 16}, {600, 400, 600 * kMB, 16}, {600, 400, 200 * kMB, 0}, {10, 10, 2 * kMB, 64},
        {10, 10, 200 * 1024, 16}, {0, 10, kPlenty, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crochetViewCellSize(c.w, c.h, c.room), c.p) << c.w << "x" << c.h << " in " << c.room;
    // Free memory moves between two readings while other programs run: half of it, give or take.
    const qint64 available = platform::availableMemoryBytes();
    if (available < 0)
        EXPECT_EQ(crochetViewRoom(), kCrochetViewUnknownRoom);
    else
        EXPECT_NEAR(double(crochetViewRoom()), double(available / 2), double(256 * kMB));

    // Made at the size chosen, as the button makes it: long thin charts at full size.
    const QImage texture = uniform(Qt::gray);
    EXPECT_EQ(GenerateCrochetView(filled(600, 3, 1), colourOf, texture).size(), QSize(38400, 192));
    EXPECT_EQ(GenerateCrochetView(filled(129, 10, 1), colourOf, texture).size(), QSize(8256, 640));
    EXPECT_EQ(GenerateCrochetView(filled(10, 10, 1), colourOf, texture, 200 * 1024).size(), QSize(160, 160));
    EXPECT_TRUE(GenerateCrochetView(filled(10, 10, 1), colourOf, texture, 1000).isNull());
}

TEST(CrochetView, ColourAndTextureBlend) {
    const QColor t(100, 180, 30);
    const Chart chart = filled(10, 10, 1);
    const QImage view = GenerateCrochetView(chart, colourOf, uniform(t));
    // Colour at 143/255 over the texture.
    expectBlend(view.pixelColor(300, 300), kThread, t, 143.0 / 255.0, "inside");
    EXPECT_EQ(qAlpha(view.pixel(300, 300)), 255);
    // The squares sit 2 pixels up and left: the last 2 pixels of each side belong to the empty
    // cells past the chart, in the cloth colour.
    expectBlend(view.pixelColor(637, 300), kThread, t, 143.0 / 255.0, "before the strip");
    expectBlend(view.pixelColor(638, 300), kCloth, t, 143.0 / 255.0, "right strip");
    expectBlend(view.pixelColor(300, 639), kCloth, t, 143.0 / 255.0, "bottom strip");

    // Texture at 127/255 over the opaque colour.
    const QImage view2 = GenerateCrochetView2(chart, colourOf, uniform(t));
    expectBlend(view2.pixelColor(300, 300), kThread, t, 128.0 / 255.0, "inside, second");
    expectBlend(view2.pixelColor(639, 300), kCloth, t, 128.0 / 255.0, "right strip, second");
}

TEST(CrochetView, OnlyColourOneOfACellIsShown) {
    Chart chart = filled(4, 4, 1);
    chart.SetCul2(1, 1, 2);
    chart.SetHSDir(1, 1, 1);
    const QImage view = GenerateCrochetView(
        chart, [](int i) { return i == 2 ? QColor(Qt::green) : kThread; }, uniform(Qt::black));
    // Cell (1, 1) covers (62..125, 62..125).
    expectBlend(view.pixelColor(70, 120), kThread, Qt::black, 143.0 / 255.0, "split cell");
}
