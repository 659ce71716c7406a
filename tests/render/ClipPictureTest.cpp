#include "chart/InternalClip.h"
#include "render/ClipPicture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage picture(int w, int h) {
    QImage p(w, h, QImage::Format_ARGB32);
    p.fill(Qt::transparent);
    return p;
}

QImage drawn(const InternalClip& clip, int w, int h, int cw, int ch) {
    QImage p = picture(w, h);
    QPainter g(&p);
    rendermotif(g, clip, cw, ch);
    return p;
}

// The bounding box of the pixels painted in the picture.
QRect painted(const QImage& p) {
    QRect box;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (qAlpha(p.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
    return box;
}

InternalClip clipOf(int right, int bottom) {
    InternalClip clip;
    clip.selleft = 10;
    clip.seltop = 20;
    clip.selright = 10 + right;
    clip.selbottom = 20 + bottom;
    clip.motifcolors = 2;
    clip.palRGB[1] = QColor(200, 0, 0);
    clip.palRGB[2] = QColor(255, 255, 255);
    return clip;
}

void addMark(InternalClip& clip, qint64 kind, double x, double y, int colour = 1) {
    Knot k;
    k.bIsBead = kind;
    k.x1 = x;
    k.y1 = y;
    k.Cul = colour;
    clip.knots_copy.insert(GetKnotKey(k) + QString::number(kind), k);
}

TEST(ClipPicture, MarksTakeTheirSizesFromTheCell) {
    const struct {
        qint64 kind;
        int cw, ch;
        QRect box;
    } cases[] = {
        {0, 20, 20, QRect(20, 20, 6, 6)},    // French knot: oval from the anchor
        {1, 20, 20, QRect(12, 12, 16, 16)},  // bead: centred on the anchor
        {10, 20, 20, QRect(20, 20, 220, 20)}, // the mini key block
        {2, 10, 15, QRect(10, 15, 5, 7)},
        {9, 10, 15, QRect(10, 15, 20, 30)},
        {5, 11, 15, QRect(11, 15, 11, 14)}, // heights from cw * r fall a pixel short
        {20, 20, 20, QRect()},              // knitting marks are not drawn
    };
    for (const auto& c : cases) {
        InternalClip clip = clipOf(30, 30);
        addMark(clip, c.kind, 11, 21);
        EXPECT_EQ(painted(drawn(clip, 300, 300, c.cw, c.ch)), c.box) << c.kind;
    }
    // Colour 0 and a mark beyond the bottom edge are left out.
    InternalClip clip = clipOf(3, 3);
    addMark(clip, 5, 11, 21, 0);
    addMark(clip, 5, 11, 25);
    EXPECT_TRUE(painted(drawn(clip, 100, 100, 10, 10)).isEmpty());
}

TEST(ClipPicture, CellsHalvesAndWhite) {
    InternalClip clip = clipOf(3, 0);
    clip.col1_copy[CellIndex(10, 20)] = 1;
    clip.col1_copy[CellIndex(11, 20)] = 2; // white shows a shade darker
    clip.col2_copy[CellIndex(12, 20)] = 1; // direction 1, only colour 2: the upper-right half
    clip.hsdir_copy[CellIndex(12, 20)] = 1;
    clip.col1_copy[CellIndex(13, 20)] = 1; // direction 3 draws nothing
    clip.hsdir_copy[CellIndex(13, 20)] = 3;
    const QImage p = drawn(clip, 100, 20, 10, 0); // 0: square cells
    EXPECT_EQ(p.pixelColor(5, 5), QColor(200, 0, 0));
    EXPECT_EQ(p.pixelColor(5, 9), QColor(200, 0, 0));
    EXPECT_EQ(qAlpha(p.pixel(5, 10)), 0);
    EXPECT_EQ(p.pixelColor(15, 5), QColor(250, 250, 250));
    EXPECT_EQ(p.pixelColor(28, 1), QColor(200, 0, 0));
    EXPECT_EQ(qAlpha(p.pixel(21, 8)), 0);
    EXPECT_EQ(qAlpha(p.pixel(35, 5)), 0);
}

TEST(ClipPicture, LinesOnlyWhollyInsideTheClip) {
    InternalClip clip = clipOf(3, 3);
    BackStitch in;
    in.x1 = 10, in.y1 = 20, in.x2 = 14, in.y2 = 24, in.cul = 1; // corner to corner, R + 1 and B + 1
    clip.bs_copy.insert(BackstitchLineKey(in), in);
    EXPECT_FALSE(painted(drawn(clip, 100, 100, 10, 10)).isEmpty());
    InternalClip out = clipOf(3, 3);
    BackStitch past = in;
    past.x2 = 14.5; // R + 1.5
    out.bs_copy.insert(BackstitchLineKey(past), past);
    EXPECT_TRUE(painted(drawn(out, 100, 100, 10, 10)).isEmpty());
}

TEST(ClipPicture, OnlyTheColumnsThePictureReachesAreVisited) {
    InternalClip clip = clipOf(299, 0);
    for (int x = 0; x < 300; ++x)
        clip.col1_copy[CellIndex(10 + x, 20)] = 1;
    // A window from column 100: the picture's first cell is the clip's column 100.
    QImage p = picture(100, 10);
    {
        QPainter g(&p);
        rendermotif(g, clip, 10, 10, nullptr, 100, 0);
    }
    EXPECT_EQ(p.pixelColor(0, 0), QColor(200, 0, 0));
    EXPECT_EQ(p.pixelColor(99, 9), QColor(200, 0, 0));
}

} // namespace
