#pragma once
// Direct pixel drawing on a premultiplied 32-bit picture, clipped to a rectangle. The renderer
// paints thousands of small cells, lines and stamps a frame; going through QPainter for each costs
// more than the pixels themselves.
#include <QImage>
#include <QRect>
#include <QRgb>

class PixelCanvas {
public:
    // The picture must be Format_ARGB32_Premultiplied and stay alive and unshared while in use.
    explicit PixelCanvas(QImage& image);
    PixelCanvas(QImage& image, const QRect& clip);

    QRect clip() const { return clipRect; }
    void setClip(const QRect& r) { clipRect = r & QRect(0, 0, width, height); }

    // Opaque fills and lines; end points of lines are included.
    void fillRect(int x, int y, int w, int h, QRgb colour);
    // Lays a translucent colour (premultiplied) over the rectangle.
    void blendRect(int x, int y, int w, int h, QRgb premultiplied);
    void hLine(int x1, int x2, int y, QRgb colour);
    // Dashed from y1: `on` pixels drawn, `off` left out; off = 0 draws it solid.
    void vLine(int x, int y1, int y2, QRgb colour, int on = 1, int off = 0);
    void hLineDashed(int x1, int x2, int y, QRgb colour, int on, int off);
    void line(int x1, int y1, int x2, int y2, QRgb colour);
    // Half of the cell (x, y, w, h) on one side of a diagonal. upperRight: the half above the
    // diagonal from top-left to bottom-right; otherwise the half below the diagonal from top-right
    // to bottom-left. Pixels whose centre lies on the diagonal belong to the triangle.
    void fillUpperRight(int x, int y, int w, int h, QRgb colour);
    void fillLowerRight(int x, int y, int w, int h, QRgb colour);
    // Draws a premultiplied picture 1:1 with its top-left at (x, y), source over; an RGB32 picture
    // is opaque and copied.
    void blit(const QImage& tile, int x, int y);
    // The same from a picture's rows: `bytesPerLine` apart, w x h pixels, opaque ones copied.
    void blit(const uchar* pixels, qsizetype bytesPerLine, int w, int h, bool opaque, int x, int y);
    // Repeats an opaque tile over the area, starting at its top-left corner.
    void tile(const QImage& tile, const QRect& area);

private:
    QRgb* row(int y) { return reinterpret_cast<QRgb*>(bits + y * stride); }
    void put(int x, int y, QRgb colour) {
        if (clipRect.contains(x, y)) row(y)[x] = colour;
    }

    uchar* bits;
    qsizetype stride;
    int width;
    int height;
    QRect clipRect;
};

// Source-over of one premultiplied pixel.
inline QRgb blendOver(QRgb src, QRgb dst) {
    const uint a = qAlpha(src);
    if (a == 255) return src;
    if (a == 0) return dst;
    const uint inv = 255 - a;
    // Two channels at a time: (c * inv) / 255 with rounding.
    uint rb = (dst & 0x00ff00ff) * inv + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
    uint ag = ((dst >> 8) & 0x00ff00ff) * inv + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00ff00ff)) & 0xff00ff00;
    return src + (rb | ag);
}
