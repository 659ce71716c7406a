/*
 * Checks a 256-entry colour table: lookups by colour, mapping of pictures to blocks of entry
 * numbers and back, two ways of dithering, and picking a palette from a picture. Picture owns the
 * pixel bytes and hands out a view that the calculator reads or writes, so a test fills a Picture,
 * passes view() and compares the returned bytes with values worked out by hand. Count limits the
 * searches, while setCol and Col reach the whole table whatever Count says. A new calculator
 * starts with Count 256, so tests that need a short palette set Count before they search.
 */
#include "PaletteCalculator.h"
#include "Palettrix.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using palettrix::Colour;
using palettrix::PaletteCalculatorMBS;
using palettrix::PixelLayout;
using palettrix::PixelView;
using Bytes = std::vector<std::uint8_t>;

// A picture of w x h pixels in the packed-word layout, with a few spare bytes per row so that
// the row step is exercised.
struct Picture {
    int w, h;
    // Declared before bits because members are initialised in declaration order and the size of
    // bits is computed from stride. A width of 3 gives 20 bytes per row, 12 of pixels and 8 spare.
    std::ptrdiff_t stride;
    // Starts as 0xEE throughout, so a byte that nobody wrote can be told from a written one.
    std::vector<std::uint8_t> bits;
    PixelLayout layout;
    Picture(int width, int height, PixelLayout l = PixelLayout::PackedWord)
        : w(width), h(height), stride(4 * width + 8), bits(std::size_t(stride * height), 0xEE), layout(l) {}
    // Stores one pixel in the byte order of the layout. The fourth byte gets 7, a value the tests
    // never expect back, so a reader that took it for a channel would change the results.
    // Coordinates are not checked; Other falls into the default and is stored like PackedWord.
    void set(int x, int y, int r, int g, int b) {
        std::uint8_t* p = bits.data() + y * stride + 4 * x;
        switch (layout) {
        case PixelLayout::ChannelsFirst: p[0] = r, p[1] = g, p[2] = b, p[3] = 7; break;
        case PixelLayout::AlphaFirst: p[0] = 7, p[1] = r, p[2] = g, p[3] = b; break;
        default: p[0] = b, p[1] = g, p[2] = r, p[3] = 7; break;
        }
    }
    void fill(int r, int g, int b) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) set(x, y, r, g, b);
    }
    // The view points into bits and owns nothing, so the Picture has to outlive it.
    PixelView view() { return {bits.data(), w, h, stride, layout}; }
};

PaletteCalculatorMBS blackWhite() {
    PaletteCalculatorMBS p;
    p.Count = 2;
    p.setCol(0, 0x000000);
    p.setCol(1, 0xFFFFFF);
    return p;
}

// Entry numbers wrap in both directions: -1 reaches 255, 256 reaches 0 and 257 reaches 1. The
// value 0xAB000001 comes back whole, so the table stores the top byte as well.
TEST(PaletteCalculator, EntriesAreAddressedModulo256) {
    PaletteCalculatorMBS p;
    EXPECT_EQ(p.Count, 256);
    p.setCol(-1, 0x123456);
    EXPECT_EQ(p.Col(255), 0x123456u);
    p.setCol(256, 0xAB000001);
    EXPECT_EQ(p.Col(0), 0xAB000001u);
    p.setCol(1, 0x42);
    EXPECT_EQ(p.Col(257), 0x42u);
}

TEST(PaletteCalculator, LookupsByTable) {
    struct Case {
        const char* what;
        std::int64_t count;
        std::vector<std::pair<int, Colour>> entries; // others stay black
        std::int64_t countColors, indexOfBlack, nearestOfWhite;
    };
    // A count of 0 finds nothing, even though entry 0 is white. With ten entries of which two are
    // equal there are 9 colours, and the search for white returns 3 rather than 7. A count of 1000
    // acts as 256: entry 255 is still found, and the black entries count as one colour.
    const Case cases[] = {
        {"all black", 256, {}, 1, 0, 0},
        {"empty table", 0, {{0, 0xFFFFFF}}, 0, -1, -1},
        {"one entry", 1, {{0, 0xFFFFFF}}, 1, -1, 0},
        {"entries 3 and 7 equal", 10,
         {{0, 1}, {1, 2}, {2, 3}, {3, 0xFFFFFF}, {4, 5}, {5, 6}, {6, 7}, {7, 0xFFFFFF}, {8, 9}, {9, 10}}, 9, -1, 3},
        {"count above the table", 1000, {{255, 0xFFFFFF}}, 2, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaletteCalculatorMBS p;
        p.Count = c.count;
        for (const auto& [i, col] : c.entries) p.setCol(i, col);
        EXPECT_EQ(p.CountColors(), c.countColors);
        EXPECT_EQ(p.GetIndexOfColor(Colour(0)), c.indexOfBlack);
        EXPECT_EQ(p.GetNearestIndexOfColor(255, 255, 255), c.nearestOfWhite);
    }
    // A negative Count comes back unchanged from CountColors, whereas both kinds of search treat
    // it as an empty table and return -1.
    PaletteCalculatorMBS negative;
    negative.Count = -3;
    EXPECT_EQ(negative.CountColors(), -3);
    EXPECT_EQ(negative.GetNearestIndexOfColor(Colour(0)), -1);
    EXPECT_EQ(negative.GetIndexOfColor(0, 0, 0), -1);
}

TEST(PaletteCalculator, NearestSearchClampsAndKeepsTheLowestIndexOnTies) {
    PaletteCalculatorMBS p;
    p.Count = 3;
    p.setCol(0, 0x000000);
    p.setCol(1, 0xFF0000);
    p.setCol(2, 0x0000FF);
    // Red is at squared distance 5^2 + 10^2 = 125, far nearer than black or blue.
    EXPECT_EQ(p.GetNearestIndexOfColor(250, 10, 0), 1);
    EXPECT_EQ(p.GetNearestIndexOfColor(Colour(0x77FA0A00)), 1); // top byte ignored
    // The packed form and the three-channel form have to agree for the same colour.
    for (int r : {0, 60, 128, 200, 255})
        for (int b : {0, 100, 255})
            EXPECT_EQ(p.GetNearestIndexOfColor(Colour(r << 16 | b)), p.GetNearestIndexOfColor(r, 0, b));
    // Channels outside 0..255 are clamped, not wrapped: -5 counts as 0 and 300 as 255.
    EXPECT_EQ(p.GetNearestIndexOfColor(-5, 300, 128), p.GetNearestIndexOfColor(0, 255, 128));
    // (128, 0, 128) is as far from red as from blue.
    EXPECT_EQ(p.GetNearestIndexOfColor(128, 0, 128), 1);
    // With red and blue swapped the answer stays 1, which shows that the lower index decides the
    // tie and not the colour. Black at entry 0 is no part of the tie: its squared distance is 2 x
    // 128^2 = 32768 against 128^2 + 127^2 = 32513.
    p.setCol(1, 0x0000FF);
    p.setCol(2, 0xFF0000);
    EXPECT_EQ(p.GetNearestIndexOfColor(128, 0, 128), 1);
}

TEST(PaletteCalculator, TopByteCountsOnlyForTheWholeColourLookup) {
    PaletteCalculatorMBS p;
    p.Count = 4;
    p.setCol(2, 0x01102030);
    // The whole-colour search compares all 32 bits, so the same red, green and blue without the
    // stored top byte 0x01 is not a match.
    EXPECT_EQ(p.GetIndexOfColor(Colour(0x102030)), -1);
    EXPECT_EQ(p.GetIndexOfColor(Colour(0x01102030)), 2);
    EXPECT_EQ(p.GetIndexOfColor(0x10, 0x20, 0x30), 2);
    // Unlike the nearest search, the exact one neither clamps nor wraps its channels. Reduced to a
    // byte, 0x10 + 256 would be 0x10 again and would wrongly find entry 2.
    EXPECT_EQ(p.GetIndexOfColor(0x10 + 256, 0x20, 0x30), -1);
}

TEST(PaletteCalculator, EveryPixelLayoutReadsAndWritesItsOwnByteOrder) {
    PaletteCalculatorMBS p;
    p.Count = 3;
    p.setCol(0, 0x000000);
    p.setCol(1, 0x10E030); // mostly green
    p.setCol(2, 0xE01030); // mostly red
    // Each layout makes the full round: picture to entry numbers, then the same block back into a
    // fresh picture. The entries differ mainly in which channel is strong, so a swapped byte order
    // would pick the wrong one.
    for (PixelLayout layout : {PixelLayout::ChannelsFirst, PixelLayout::AlphaFirst, PixelLayout::PackedWord}) {
        SCOPED_TRACE(int(layout));
        Picture pic(3, 2, layout);
        pic.fill(0, 0, 0);
        pic.set(1, 0, 0, 250, 0);
        pic.set(2, 1, 250, 0, 0);
        // The block is row by row without padding: pixel (1, 0) lands at index 1 and pixel (2, 1)
        // at 1 x 3 + 2 = 5.
        const Bytes block = p.Transform(pic.view());
        EXPECT_EQ(block, (Bytes{0, 1, 0, 0, 0, 2}));

        Picture back(3, 2, layout);
        PixelView out = back.view();
        ASSERT_TRUE(p.Transform(block.data(), block.size(), 3, 2, out));
        const std::uint8_t* px = back.bits.data() + 4; // pixel (1, 0), entry 1
        // Entry 0x10E030 in the byte order of each layout. The fourth byte is written as 255 in
        // the two layouts with an alpha channel, but as 0 in the packed word.
        const std::array<std::uint8_t, 4> expected =
            layout == PixelLayout::ChannelsFirst ? std::array<std::uint8_t, 4>{0x10, 0xE0, 0x30, 255}
            : layout == PixelLayout::AlphaFirst  ? std::array<std::uint8_t, 4>{255, 0x10, 0xE0, 0x30}
                                                 : std::array<std::uint8_t, 4>{0x30, 0xE0, 0x10, 0};
        EXPECT_EQ(std::memcmp(px, expected.data(), 4), 0);
        // The row step is respected: the spare bytes after a row are left alone.
        EXPECT_EQ(back.bits[std::size_t(4 * 3)], 0xEE);
    }
    // An unknown layout reads as black and is never written.
    Picture other(2, 1, PixelLayout::Other);
    other.fill(255, 255, 255);
    p.setCol(0, 0xFFFFFF);
    p.setCol(1, 0x000000);
    EXPECT_EQ(p.Transform(other.view()), (Bytes{1, 1}));
    const auto before = other.bits;
    PixelView out = other.view();
    const Bytes block{0, 0};
    // Writing to an unknown layout still reports success; only the unchanged bytes show that
    // nothing was stored.
    EXPECT_TRUE(p.Transform(block.data(), 2, 2, 1, out));
    EXPECT_EQ(other.bits, before);
}

TEST(PaletteCalculator, PlainMappingEdgeCases) {
    Picture grey(3, 2);
    grey.fill(128, 128, 128);
    PaletteCalculatorMBS p = blackWhite();
    EXPECT_EQ(p.Transform(grey.view()), Bytes(6, 1)); // 3 x 127^2 < 3 x 128^2
    // With a single entry there is no choice left, so dithering gives the same block as plain
    // mapping.
    p.Count = 1;
    EXPECT_EQ(p.Transform(grey.view()), Bytes(6, 0));
    EXPECT_EQ(p.TransformFastDithering(grey.view()), Bytes(6, 0));
    EXPECT_EQ(p.TransformBetterDithering(grey.view()), Bytes(6, 0));
    // Without entries there is no nearest one, and each pixel gets 255, the byte value of -1. The
    // block keeps its full size of 6.
    p.Count = 0;
    EXPECT_EQ(p.Transform(grey.view()), Bytes(6, 255));
    EXPECT_EQ(p.TransformFastDithering(grey.view()), Bytes(6, 255));
    EXPECT_EQ(p.TransformBetterDithering(grey.view()), Bytes(6, 255));

    // A default-constructed view has no pixels behind it. That counts as a missing object and
    // throws, instead of giving an empty block.
    PixelView nil;
    EXPECT_THROW((void)p.Transform(nil), palettrix::NilObjectException);
    EXPECT_THROW((void)p.TransformFastDithering(nil), palettrix::NilObjectException);
    EXPECT_THROW((void)p.TransformBetterDithering(nil), palettrix::NilObjectException);
}

TEST(PaletteCalculator, IndexBlockBackToPicture) {
    PaletteCalculatorMBS p;
    p.Count = 16;
    // Entry 200 lies beyond Count 16 and is still painted: going back to a picture, the block
    // addresses the table directly and Count plays no part.
    p.setCol(200, 0xABCDEF);
    Picture pic(2, 1);
    PixelView out = pic.view();
    const Bytes block{200, 200};
    ASSERT_TRUE(p.Transform(block.data(), block.size(), 2, 1, out));
    EXPECT_EQ(pic.bits[0], 0xEF);
    EXPECT_EQ(pic.bits[2], 0xAB);

    // A null block throws, while unusable sizes below only return false.
    EXPECT_THROW(p.Transform(nullptr, 0, 2, 1, out), palettrix::NilObjectException);
    struct Refused {
        int w, h;
        std::size_t size;
    };
    // Sides must lie within 1..32767 and the block must cover width x height. The two cases with
    // 32768 claim 40000 bytes, more than enough, so the side alone causes the refusal. The real
    // block has 2 bytes, so the refusal has to come before any read.
    for (const Refused& r : {Refused{0, 1, 2}, Refused{2, 0, 2}, Refused{32768, 1, 40000}, Refused{1, 32768, 40000},
                             Refused{2, 1, 1}})
        EXPECT_FALSE(p.Transform(block.data(), r.size, r.w, r.h, out)) << r.w << " x " << r.h;
}

TEST(PaletteCalculator, DitheringPassesTheOwnErrorOn) {
    PaletteCalculatorMBS p = blackWhite();
    // The odd width matters. Pixel one goes to white with error 128 - 255 = -127, pixel two reads
    // 1 and goes to black, pixel three is white again. An even width would end the row on black,
    // and the next row would start white with or without the carry.
    Picture grey32(3, 2);
    grey32.fill(128, 128, 128);
    // The top row's last error (-127) carries into the bottom row's first pixel.
    EXPECT_EQ(p.TransformFastDithering(grey32.view()), (Bytes{1, 0, 1, 0, 1, 0}));
    // The second pixel reads 128 - 55 = 73 and goes to black, with its own error of +128. The
    // third reads 128 - 39 + 24 = 113, black again, and the fourth 128 - 7 + 40 + 56 = 217, white.
    Picture grey22(2, 2);
    grey22.fill(128, 128, 128);
    EXPECT_EQ(p.TransformBetterDithering(grey22.view()), (Bytes{1, 0, 0, 1}));

    // Pixels equal to entries: no error, so all three ways agree.
    Picture exact(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) exact.set(x, y, (x + y) % 2 ? 255 : 0, (x + y) % 2 ? 255 : 0, (x + y) % 2 ? 255 : 0);
    EXPECT_EQ(p.TransformFastDithering(exact.view()), p.Transform(exact.view()));
    EXPECT_EQ(p.TransformBetterDithering(exact.view()), p.Transform(exact.view()));
}

TEST(PaletteCalculator, FloydSteinbergSharesTruncateTowardZero) {
    // Entries grey 128 and white. A 1-grey pixel maps to 128 with error -127, whose shares are
    // -55 (right), -39 (below), -23 (below left) and -7 (below right); rounding down would give
    // one less each. Each picture puts a pixel where exactly that difference flips the pick:
    // 192 is nearer white, 191 nearer 128.
    PaletteCalculatorMBS p;
    p.Count = 2;
    p.setCol(0, 0x808080);
    p.setCol(1, 0xFFFFFF);
    struct Case {
        const char* share;
        int pixels[4]; // grey levels, row by row, 2 x 2
        Bytes expected;
    };
    // A pixel's error is taken from its picture colour, without the shares it received. In the
    // second case pixel two reads 128 - 55 = 73 and gets grey 128, yet passes nothing on since its
    // own level is 128. Passing on 73 - 128 = -55 would take 10 more from pixel three, giving 182
    // instead of 231 - 39 = 192.
    const Case cases[] = {
        {"7/16 right", {1, 247, 128, 128}, {0, 1, 0, 0}},
        {"5/16 below", {1, 128, 231, 128}, {0, 0, 1, 0}},
        {"3/16 below left", {128, 1, 215, 128}, {0, 0, 1, 0}},
        {"1/16 below right", {1, 128, 128, 199}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        Picture pic(2, 2);
        for (int k = 0; k < 4; ++k) pic.set(k % 2, k / 2, c.pixels[k], c.pixels[k], c.pixels[k]);
        EXPECT_EQ(p.TransformBetterDithering(pic.view()), c.expected);
    }
}

TEST(PaletteCalculator, ClassTableServesTheSameCalculator) {
    const palettrix::ClassTable* t = PalettrixEntry();
    // Fatal on null, because the lines below go through the pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->name, "PaletteCalculatorMBS");
    // The object comes from the table's create and goes back through its destroy, not through
    // delete.
    PaletteCalculatorMBS* p = t->create();
    EXPECT_EQ(t->getCount(*p), 256);
    t->setCount(*p, 2);
    t->setCol(*p, 0, 0);
    t->setCol(*p, 1, 0xFFFFFF);
    Picture grey(3, 2);
    grey.fill(128, 128, 128);
    // The same picture and palette as in the direct dithering test, so the same block has to come
    // out.
    EXPECT_EQ(t->transformFastDithering(*p, grey.view()), (Bytes{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(t->nearestOfRgb(*p, 10, 10, 10), 0);
    t->destroy(p);
}

} // namespace

namespace {

// A one-row picture: each colour repeated its count of times.
Picture runs(const std::vector<std::pair<Colour, int>>& colours, PixelLayout layout = PixelLayout::PackedWord) {
    // The width has to be the sum of the counts, because set() does not check its coordinates.
    int total = 0;
    for (const auto& c : colours) total += c.second;
    Picture pic(total, 1, layout);
    int x = 0;
    for (const auto& [c, n] : colours)
        for (int k = 0; k < n; ++k) pic.set(x++, 0, int(c >> 16), int((c >> 8) & 0xFF), int(c & 0xFF));
    return pic;
}

TEST(PaletteCalculator, PalettePickedFromAPicture) {
    struct Case {
        const char* what;
        std::vector<std::pair<Colour, int>> pixels;
        PixelLayout layout;
        std::vector<Colour> picks; // entries 5 on; all later ones black
    };
    // Exact picks go by falling count. A pick clears close neighbours: 0x828282 is 2 away from
    // 0x808080 and vanishes, 0x848080 is 4 away and stays. White and black are missing from the
    // picks because the fixed entries hold them already. A count of 300 kept in one byte would
    // become 44 and fall behind the 200 of 0x202020.
    const Case cases[] = {
        {"one colour", {{0x336699, 10}}, PixelLayout::PackedWord, {0x336699}},
        {"all white", {{0xFFFFFF, 10}}, PixelLayout::PackedWord, {}},
        {"near colours cleared, 4 apart kept", {{0x808080, 100}, {0x828282, 50}, {0x848080, 20}},
         PixelLayout::ChannelsFirst, {0x808080, 0x848080}},
        {"ties to the lowest red", {{0x50A0A0, 5}, {0x40F0F0, 5}}, PixelLayout::AlphaFirst, {0x40F0F0, 0x50A0A0}},
        {"counts past 255 and 65535", {{0x202020, 200}, {0x808080, 300}, {0x606060, 70000}}, PixelLayout::PackedWord,
         {0x606060, 0x808080, 0x202020}},
        {"unreadable layout counts black", {{0x336699, 10}}, PixelLayout::Other, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture pic = runs(c.pixels, c.layout);
        PaletteCalculatorMBS p;
        // Set to an odd value to show that picking a palette returns 256 but leaves Count alone.
        p.Count = 7;
        EXPECT_EQ(p.CreatePicturePalette(pic.view()), 256);
        EXPECT_EQ(p.Count, 7);
        const Colour fixed[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(p.Col(i), fixed[i]);
        // Sixteen slots, 5 to 20, hold the exact picks; those not needed are black.
        for (int i = 5; i < 21; ++i) {
            const std::size_t k = std::size_t(i - 5);
            EXPECT_EQ(p.Col(i), k < c.picks.size() ? c.picks[k] : 0u) << i;
        }
        // Exact picks clear their grid region too, so with these few colours the grid has
        // nothing left: every coarse pick is black.
        for (int i = 21; i < 256; ++i) EXPECT_EQ(p.Col(i), 0u) << i;
    }

    // Coarse picks: a colour the exact picks never reach, bins spread back to 8 bits.
    std::vector<std::pair<Colour, int>> many;
    // Sixteen reds, 8 apart so that none clears another, fill the exact slots with 50 pixels each.
    // The green with its 10 pixels is left for the first coarse slot, 21. Its bins are the
    // channels divided by 4, and going back gives 64 + 1 = 65 and 192 + 3 = 195.
    for (int k = 0; k < 16; ++k) many.push_back({Colour(0x102030 + k * 0x080000), 50});
    many.push_back({0x40C040, 10}); // bin (16, 48, 16) -> (65, 195, 65)
    Picture pic = runs(many);
    PaletteCalculatorMBS p;
    p.CreatePicturePalette(pic.view());
    EXPECT_EQ(p.Col(21), 0x41C341u);

    PixelView nil;
    // A marker in an exact-pick slot: the missing picture has to be noticed before the table is
    // touched.
    p.setCol(9, 0x123456);
    EXPECT_THROW(p.CreatePicturePalette(nil), palettrix::NilObjectException);
    EXPECT_EQ(p.Col(9), 0x123456u);
}

} // namespace
