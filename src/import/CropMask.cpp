/*
 * Builds the cover that hides the cropped-away part of a picture, and the text that gives its
 * stitched size. MakeMaskpic paints the shape as a black and white mask, then turns the mask's
 * darkness into the opacity of a white image.
 */
#include "import/CropMask.h"

#include <QPainter>
#include <QPainterPath>

namespace import {

namespace {

// Bands may overlap at the corners. One without width or height is skipped, as when T is 0 and the
// top height comes out as -1.
void fillBands(QPainter& p, int W, int H, int L, int R, int T, int B) {
    const auto band = [&p](int x, int y, int w, int h) {
        if (w > 0 && h > 0) p.fillRect(x, y, w, h, Qt::black);
    };
    band(0, 0, W, T - 1);
    band(0, 0, L - 1, H);
    band(R + 1, 0, W - R + 1, H);
    band(0, B + 1, W, H - B + 1);
}

} // namespace

QImage MakeMaskpic(int cropRow, int L, int R, int T, int B, const QVector<QPoint>& mpoints, QSize canvas) {
    if (cropRow <= 0 || canvas.isEmpty()) return {};
    const int W = canvas.width(), H = canvas.height();
    // The mask: black drops, white keeps.
    QImage mask(canvas, QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
        QPainter p(&mask);
        switch (cropRow) {
        case CropRectangle: fillBands(p, W, H, L, R, T, B); break;
        case CropOval:
            p.setRenderHint(QPainter::Antialiasing);
            // A 40-pixel ring just outside the ellipse inscribed in the selection.
            p.setPen(QPen(Qt::black, 40));
            p.setBrush(Qt::NoBrush);
            // The pen reaches 20 pixels to each side of this outline, so with L 50 and R 150 the
            // ring's inner edge runs from 50 to 151.
            p.drawEllipse(QRectF(L - 20, T - 20, R - L + 41, B - T + 41));
            p.setRenderHint(QPainter::Antialiasing, false);
            // On a large oval the ring falls short of the corners: at radius 125 a corner lies
            // about 52 pixels outside the curve, beyond the ring's 40.
            if (T < 10 || L < 10) {
                p.fillRect(0, 0, 16, 16, Qt::black);
                p.fillRect(R - 15, 0, 20, 20, Qt::black);
                p.fillRect(0, B - 15, 20, 20, Qt::black);
                p.fillRect(R - 15, B - 15, 20, 20, Qt::black);
            }
            fillBands(p, W, H, L, R, T, B);
            break;
        case CropFreehand:
            // With too few points the mask stays white and nothing is dropped.
            if (mpoints.size() - 1 >= 4) {
                mask.fill(Qt::black);
                QPainterPath path;
                path.moveTo(mpoints[1]);
                for (int i = 2; i < mpoints.size(); ++i) path.lineTo(mpoints[i]);
                path.closeSubpath();
                p.fillPath(path, Qt::white);
            }
            break;
        default: break;
        }
    }
    QImage cover(canvas, QImage::Format_ARGB32);
    // White gives alpha 0, black 255, and a smoothed edge value of 128 gives 127.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) cover.setPixel(x, y, qRgba(255, 255, 255, 255 - qRed(mask.pixel(x, y))));
    return cover;
}

// A 400 x 300 picture at width 100 and count 14 reads "100 ( 7.1)   x 75 ( 5.4)".
QString dovalues(QSize picture, int w, int fabricCount, bool metric) {
    const int h = picture.width() > 0 ? int(double(w) * double(picture.height()) / double(picture.width())) : 0;
    double fw = double(w) / double(std::max(fabricCount, 1));
    double fh = double(h) / double(std::max(fabricCount, 1));
    QString unit;
    if (metric) {
        fw *= 2.54;
        fh *= 2.54;
        unit = QStringLiteral(" cm");
    }
    return QString::number(w) + QStringLiteral(" ( ") + QString::number(fw, 'f', 1) + unit + QStringLiteral(")   x ") +
           QString::number(h) + QStringLiteral(" ( ") + QString::number(fh, 'f', 1) + unit + QStringLiteral(")");
}

} // namespace import
