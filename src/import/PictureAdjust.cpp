/*
 * Rebuilds an adjusted picture from the untouched original by running the chosen steps one after
 * another on a 32-bit working copy. The tone helpers change that copy in place and keep its alpha,
 * while flips and rotation replace it. Each step reads the result of the one before, so their
 * order shapes the outcome.
 */
#include "import/PictureAdjust.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace import {

namespace {

int clamp255(double v) {
    return int(std::clamp(v, 0.0, 255.0));
}

void applyTable(QImage& img, const std::array<int, 256>& t) {
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = row[x];
            row[x] = qRgba(t[std::size_t(qRed(p))], t[std::size_t(qGreen(p))], t[std::size_t(qBlue(p))], qAlpha(p));
        }
    }
}

// The weights add up to 1000, so equal channels come back unchanged and the result stays within
// 0..255.
int greyOf(QRgb p) {
    return (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114) / 1000;
}

void sepia(QImage& img) {
    // The tone colour (174, 135, 27) as offsets from its mean: +62, +23, -85.
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int g = greyOf(row[x]);
            row[x] = qRgba(clamp255(g + 62), clamp255(g + 23), clamp255(g - 85), qAlpha(row[x]));
        }
    }
}

void grey(QImage& img) {
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int g = greyOf(row[x]);
            row[x] = qRgba(g, g, g, qAlpha(row[x]));
        }
    }
}

// A three-tap kernel across and then down, edges repeated.
void convolve(QImage& img, double a, double b, double c) {
    const int w = img.width(), h = img.height();
    if (w == 0 || h == 0) return;
    const auto pass = [&](bool across) {
        // Neighbours must come from an unchanged copy, since img is overwritten along the way. The
        // second pass copies again and so builds on the first.
        const QImage src = img.copy();
        for (int y = 0; y < h; ++y) {
            QRgb* out = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb l = across ? src.pixel(std::max(x - 1, 0), y) : src.pixel(x, std::max(y - 1, 0));
                const QRgb m = src.pixel(x, y);
                const QRgb r = across ? src.pixel(std::min(x + 1, w - 1), y) : src.pixel(x, std::min(y + 1, h - 1));
                out[x] = qRgba(clamp255(a * qRed(l) + b * qRed(m) + c * qRed(r) + 0.5),
                               clamp255(a * qGreen(l) + b * qGreen(m) + c * qGreen(r) + 0.5),
                               clamp255(a * qBlue(l) + b * qBlue(m) + c * qBlue(r) + 0.5), qAlpha(m));
            }
        }
    };
    pass(true);
    pass(false);
}

void brightness(QImage& img, int dr, int dg, int db) {
    if (dr == 0 && dg == 0 && db == 0) return;
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = row[x];
            row[x] = qRgba(clamp255(qRed(p) + dr), clamp255(qGreen(p) + dg), clamp255(qBlue(p) + db), qAlpha(p));
        }
    }
}

} // namespace

// 128 is the pivot and keeps its value. Slider 130 gives k = 0.5, so 200 becomes 236 and 10
// becomes -49, held at 0.
std::array<int, 256> contrastTable(int slider) {
    const double k = (slider - 80) / 100.0;
    std::array<int, 256> t{};
    for (int i = 0; i < 256; ++i) t[std::size_t(i)] = int(std::clamp(i + (i - 128) * k, 0.0, 255.0));
    return t;
}

// Slider 90 gives 90 degrees, 270 gives 270, and both 0 and 360 give 180.
int rotationAngle(int slider) {
    if (slider == 180) return 0;
    return slider < 180 ? 180 - slider : 540 - slider;
}

QImage UpdateNowQK(const QImage& original, const AdjustSettings& s) {
    if (original.isNull()) return {};
    QImage img = original.convertToFormat(QImage::Format_ARGB32);
    applyTable(img, contrastTable(s.Slidercont));
    if (s.chkSEPIA) sepia(img);
    // With sepia also on, the tint goes but its lift stays: a grey of 100 becomes (162, 123, 15)
    // and then 122.
    if (s.chkGrey) grey(img);
    // The weights of both kernels add up to 1, so flat areas keep their colour.
    if (s.chkSharpen) convolve(img, -0.25, 1.5, -0.25);
    if (s.chkBlur) convolve(img, 0.25, 0.5, 0.25);
    brightness(img, s.Slider3 - 255, s.Slider2 - 255, s.Slider1 - 255);
    if (s.chkUDFLIP) img = img.mirrored(false, true);
    if (s.chkLRFLIP) img = img.mirrored(true, false);
    const int angle = rotationAngle(s.SliderRot);
    if (angle != 0) {
        // Turned clockwise; the picture grows to hold its corners, on white.
        const QTransform turn = QTransform().rotate(angle);
        const QRect bounds = turn.mapRect(QRectF(img.rect())).toAlignedRect();
        QImage out(bounds.size(), QImage::Format_ARGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The origin moves to the middle of the new picture, so the turn is about the centre and
        // the corners fit the computed bounds.
        p.translate(out.width() / 2.0, out.height() / 2.0);
        p.rotate(angle);
        p.drawImage(QPointF(-img.width() / 2.0, -img.height() / 2.0), img);
        p.end();
        img = out;
    }
    return img;
}

} // namespace import
