/*
 * Runs the Hardanger generator and its two line helpers on an in-memory clip and checks what they
 * leave there. CreateHardanger must clear the old contents, draw its block in palette entry 1 and
 * set the selection. The lines go through addbs, which takes separate ends, or add_line, which
 * unpacks both ends from one number.
 */
#include "chart/InternalClip.h"
#include "formats/Hardanger.h"

#include <gtest/gtest.h>

namespace {

TEST(Hardanger, BlocksFillTheClipInColourOne) {
    const struct {
        int block;
        // Expected number of back stitches. Blocks 0 and 5 draw none, yet the clip is still
        // emptied and recoloured.
        qsizetype lines;
    } cases[] = {{1, 8}, {2, 8}, {3, 16}, {4, 8}, {0, 0}, {5, 0}};
    for (const auto& c : cases) {
        InternalClip clip;
        // Leftovers in each part of the clip, so that a field the generator forgets to reset shows
        // up below.
        clip.col1_copy[CellIndex(2, 2)] = 4;
        clip.knots_copy.insert(QStringLiteral("k"), Knot{});
        clip.motifcolors = 30;
        clip.ColorsMappedTo = 1;
        CreateHardanger(clip, c.block, QColor(9, 8, 7), QStringLiteral("5200"), QStringLiteral("White"));
        EXPECT_EQ(clip.bs_copy.size(), c.lines) << c.block;
        for (const auto& [key, b] : std::as_const(clip.bs_copy))
            EXPECT_EQ(b.cul, 1);
        EXPECT_EQ(clip.col1_copy[CellIndex(2, 2)], 0);
        EXPECT_TRUE(clip.knots_copy.isEmpty());
        EXPECT_EQ(clip.motifcolors, 1);
        EXPECT_EQ(clip.palRGB[1], QColor(9, 8, 7));
        EXPECT_EQ(clip.palNumber[1], QStringLiteral("5200"));
        EXPECT_EQ(clip.selright, 5);
        EXPECT_EQ(clip.selbottom, 5);
        EXPECT_EQ(clip.ColorsMappedTo, InternalClip::kNoChart);
        EXPECT_TRUE(clip.bSomethingToPaste);
    }
}

TEST(Hardanger, ALineDrawnAgainEitherWayKeepsTheNewest) {
    InternalClip clip;
    addbs(clip, 2, 0, 0, 2, 1);
    // The same line with its ends swapped. It must replace the first entry and keep its own
    // direction, so x1, y1 become 0, 2.
    addbs(clip, 0, 2, 2, 0, 4);
    ASSERT_EQ(clip.bs_copy.size(), 1);
    const BackStitch& b = (*clip.bs_copy.begin()).second;
    EXPECT_EQ(b.cul, 4);
    EXPECT_EQ(b.x1, 0);
    EXPECT_EQ(b.y1, 2);
}

TEST(Hardanger, PackedLinesUnpackFromTheHighestByte) {
    // Ends are packed in base 256: 511 is 1 * 256 + 255, giving x2 = 1 and y2 = 255. The top part
    // is not reduced, so x1 can reach 256.
    const struct {
        qint64 packed;
        double x1, y1, x2, y2;
    } cases[] = {{0x01020304, 1, 2, 3, 4},
                 {511, 0, 0, 1, 255},
                 {256LL * 16777216, 256, 0, 0, 0},
                 // The remainder takes the dividend's sign.
                 {-1, 0, 0, 0, -1}};
    for (const auto& c : cases) {
        InternalClip clip;
        add_line(clip, c.packed);
        ASSERT_EQ(clip.bs_copy.size(), 1);
        const BackStitch& b = (*clip.bs_copy.begin()).second;
        EXPECT_EQ((std::array<double, 4>{b.x1, b.y1, b.x2, b.y2}), (std::array<double, 4>{c.x1, c.y1, c.x2, c.y2}))
            << c.packed;
        EXPECT_EQ(b.cul, 1);
    }
}

} // namespace
