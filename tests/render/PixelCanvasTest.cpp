// Direct pixel drawing: a stamp laid on a picture equals source-over taken pixel by pixel.
#include "render/PixelCanvas.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// A stamp of runs, as symbol pictures are: clear (some with colour left in their bits), solid,
// soft edges of every alpha, and a few pixels whose colour exceeds their alpha.
QImage stamp(QRandomGenerator& rng, int w, int h) {
    QImage tile(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* p = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < w;) {
            const int kind = int(rng.bounded(4));
            const int run = 1 + int(rng.bounded(9));
            for (int k = 0; k < run && x < w; ++k, ++x) {
                const QRgb any = rng.generate();
                const int a = 1 + int(rng.bounded(254));
                switch (kind) {
                case 0: p[x] = rng.bounded(4) == 0 ? any & 0x00ffffff : 0; break;
                case 1: p[x] = any | 0xff000000; break;
                case 2: p[x] = qPremultiply(qRgba(qRed(any), qGreen(any), qBlue(any), a)); break;
                default: p[x] = any; break;
                }
            }
        }
    }
    return tile;
}

} // namespace

TEST(PixelCanvas, StampBlitIsSourceOverPixelByPixel) {
    QRandomGenerator rng(5);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        QImage ground(37, 21, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < ground.height(); ++y) {
            auto* p = reinterpret_cast<QRgb*>(ground.scanLine(y));
            for (int x = 0; x < ground.width(); ++x)
                p[x] = round % 3 == 0 ? qPremultiply(rng.generate()) : rng.generate() | 0xff000000;
        }
        const QImage tile = stamp(rng, 1 + int(rng.bounded(30)), 1 + int(rng.bounded(14)));
        // Anywhere, partly off the picture too.
        const int x0 = int(rng.bounded(50)) - 12, y0 = int(rng.bounded(30)) - 10;
        QImage expected = ground.copy();
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x)
                if (expected.rect().contains(x0 + x, y0 + y)) {
                    QRgb& d = reinterpret_cast<QRgb*>(expected.scanLine(y0 + y))[x0 + x];
                    d = blendOver(reinterpret_cast<const QRgb*>(tile.constScanLine(y))[x], d);
                }
        PixelCanvas(ground).blit(tile, x0, y0);
        ASSERT_EQ(ground, expected);
    }
}
