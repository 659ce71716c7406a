#include "render/PenLine.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
int countInk(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == Qt::black;
    return n;
}

QImage drawn(QPointF from, QPointF to, double w, double h) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPenLine(painter, from, to, w, h, Qt::black);
    painter.end();
    return image;
}
} // namespace

TEST(PenLine, SweptAreaOfARectangularPen) {
    struct Case {
        QPointF from, to;
        double w, h;
        int ink;
    };
    const Case cases[] = {
        {{5, 5}, {25, 5}, 1, 4, 21 * 4},  // across: one pen wide plus the run
        {{5, 5}, {5, 25}, 4, 1, 4 * 21},  // down
        {{5, 5}, {5, 5}, 3, 2, 3 * 2},    // a point is the pen itself
        {{5, 5}, {25, 5}, 0, 4, 0},       // no width, no ink
    };
    for (const Case& c : cases)
        EXPECT_EQ(countInk(drawn(c.from, c.to, c.w, c.h)), c.ink) << c.from.x() << "," << c.to.x();
}

TEST(PenLine, DiagonalStrokeIsThickerThanItsPenOnlyAcrossTheSweep) {
    const QImage image = drawn({5, 5}, {25, 25}, 2, 6);
    // Each column crossed holds the pen's height plus the diagonal's step, never a gap.
    for (int x = 6; x < 25; ++x) {
        int column = 0;
        for (int y = 0; y < 40; ++y)
            column += image.pixelColor(x, y) == Qt::black;
        EXPECT_GE(column, 6) << x;
    }
    EXPECT_EQ(image.pixelColor(30, 5), QColor(Qt::white));
}

// Dash and gap are pixels along the line; the pen's reach is part of each dash.
TEST(PenLine, DashedLineLeavesItsGaps) {
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPenLine(painter, QPointF(0, 8), QPointF(50, 8), 4, 4, Qt::black, 12, 4.8);
    painter.end();
    auto ink = [&](int x) { return image.pixelColor(x, 10) == Qt::black; };
    EXPECT_TRUE(ink(1));
    EXPECT_TRUE(ink(10));
    EXPECT_FALSE(ink(14));
    EXPECT_TRUE(ink(18));
    EXPECT_TRUE(ink(27));
    EXPECT_FALSE(ink(30));
    EXPECT_TRUE(ink(35));

    QImage solid(60, 20, QImage::Format_ARGB32);
    solid.fill(Qt::white);
    QPainter again(&solid);
    drawPenLine(again, QPointF(0, 8), QPointF(50, 8), 4, 4, Qt::black, 12, 0);
    again.end();
    for (int x = 0; x < 50; ++x)
        EXPECT_EQ(solid.pixelColor(x, 10), QColor(Qt::black)) << x;
}
