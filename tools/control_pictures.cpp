// Draws the pictures the program's own controls show: the tool cursor sheet "CURSOR24.png", the
// range selectors' handles, the folder-row picture and the "no preview" picture.
// Usage: control_pictures <output folder>   (see tools/make-control-pictures)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kTile = 24;
// One pixel more than a tile, which leaves room for the grid line between neighbours.
constexpr int kPitch = 25;
constexpr int kColumns = 8;
constexpr int kRows = 7;
const QColor kInk(0x10, 0x10, 0x10);
// Near-white halo keeps a cursor visible on dark cloth; pure white becomes transparent.
const QColor kHalo(0xFE, 0xFE, 0xFE);

// Paints the path twice. The 3-wide halo goes first and the 1-wide ink over its middle, which
// leaves about one pixel of halo on each side of the line. An invalid colour, passed as {}, gives
// an outline without a fill.
void stroked(QPainter& p, const QPainterPath& path, const QColor& fill) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kHalo, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    p.drawPath(path);
}

// Arrow whose tip is the hot spot (2, 2): the common pointer of the shape tools.
void pointer(QPainter& p) {
    QPainterPath arrow;
    arrow.moveTo(2, 2);
    arrow.lineTo(2, 13);
    arrow.lineTo(4.5, 10.5);
    arrow.lineTo(6.5, 14.5);
    arrow.lineTo(8.5, 13.5);
    arrow.lineTo(6.5, 9.5);
    arrow.lineTo(10, 9.5);
    arrow.closeSubpath();
    stroked(p, arrow, kInk);
}

// The three points are the corners of the filled triangle. They lie between 13 and 22 so that it
// stays inside the box, which runs from 12.5 to 22.5. The triangle has no pen and is painted last,
// over the white inside of the box.
void halfStitch(QPainter& p, QPointF a, QPointF b, QPointF c) {
    pointer(p);
    QPainterPath box;
    box.addRect(QRectF(12.5, 12.5, 10, 10));
    stroked(p, box, Qt::white);
    QPainterPath half;
    half.moveTo(a);
    half.lineTo(b);
    half.lineTo(c);
    half.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2F, 0x5F, 0xC8));
    p.drawPath(half);
}

void bucket(QPainter& p) {
    QPainterPath body;
    body.moveTo(9, 6);
    body.lineTo(18, 2);
    body.lineTo(23, 12);
    body.lineTo(15, 18);
    body.closeSubpath();
    stroked(p, body, QColor(0xB0, 0xB0, 0xB0));
    // Starts at the body's corner (9, 6) and is painted after it, so the spill lies over the
    // bucket's edge.
    QPainterPath paint;
    paint.moveTo(9, 6);
    paint.cubicTo(5, 9, 3, 14, 3, 23);
    paint.cubicTo(5, 18, 7, 14, 12, 12);
    paint.closeSubpath();
    stroked(p, paint, QColor(0x2F, 0x5F, 0xC8));
}

void dropper(QPainter& p) {
    QPainterPath tube;
    tube.moveTo(1, 23);
    tube.lineTo(3, 18);
    tube.lineTo(13, 8);
    tube.lineTo(16, 11);
    tube.lineTo(6, 21);
    tube.closeSubpath();
    stroked(p, tube, QColor(0xD8, 0xE8, 0xF8));
    QPainterPath bulb;
    bulb.addEllipse(QPointF(18, 6), 4.5, 4.5);
    stroked(p, bulb, kInk);
}

void brush(QPainter& p) {
    QPainterPath handle;
    handle.moveTo(22, 1);
    handle.lineTo(23, 2);
    handle.lineTo(10, 15);
    handle.lineTo(8, 13);
    handle.closeSubpath();
    stroked(p, handle, QColor(0xA0, 0x60, 0x20));
    // Shares the edge from (8, 13) to (10, 15) with the handle; moving one means moving the other.
    QPainterPath tip;
    tip.moveTo(8, 13);
    tip.lineTo(10, 15);
    tip.cubicTo(8, 20, 4, 22, 0, 23);
    tip.cubicTo(1, 19, 3, 15, 8, 13);
    tip.closeSubpath();
    stroked(p, tip, QColor(0xC8, 0x2F, 0x2F));
}

void selector(QPainter& p) {
    pointer(p);
    p.setBrush(Qt::NoBrush);
    // stroked() has only a solid ink pen, so the two passes are written out here. The solid halo
    // shows through the gaps between the dashes.
    p.setPen(QPen(kHalo, 3.0));
    p.drawRect(QRectF(11.5, 11.5, 11, 11));
    p.setPen(QPen(kInk, 1.0, Qt::DashLine));
    p.drawRect(QRectF(11.5, 11.5, 11, 11));
}

void lines(QPainter& p) {
    pointer(p);
    QPainterPath line;
    line.moveTo(12, 22);
    line.lineTo(22, 12);
    // An open line has nothing to fill, hence the empty colour.
    stroked(p, line, {});
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(12, 22), 1.6, 1.6);
    p.drawEllipse(QPointF(22, 12), 1.6, 1.6);
}

void magicWand(QPainter& p) {
    QPainterPath stick;
    stick.moveTo(10, 9);
    stick.lineTo(23, 21);
    stick.lineTo(21, 23);
    stick.lineTo(9, 11);
    stick.closeSubpath();
    stroked(p, stick, kInk);
    QPainterPath star;
    // Ten points, 36 degrees apart, alternate between radius 6.5 and 2.5 and so make five spikes.
    // The quarter turn taken off the angle puts the first one straight up, at (7, 0.5).
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? 6.5 : 2.5;
        const double a = 3.14159265 * i / 5.0 - 3.14159265 / 2.0;
        const QPointF pt(7 + r * std::cos(a), 7 + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    stroked(p, star, QColor(0xF0, 0xC0, 0x20));
}

void bead(QPainter& p) {
    pointer(p);
    QPainterPath ring;
    ring.addEllipse(QPointF(17, 17), 5.5, 5.5);
    ring.addEllipse(QPointF(17, 17), 2.0, 2.0);
    // The centre lies inside both circles, so odd-even filling leaves it unpainted and the bead
    // keeps its hole.
    ring.setFillRule(Qt::OddEvenFill);
    stroked(p, ring, QColor(0xC8, 0x40, 0xA0));
}

void knife(QPainter& p) {
    QPainterPath handle;
    handle.moveTo(21, 1);
    handle.lineTo(23, 3);
    handle.lineTo(13, 13);
    handle.lineTo(11, 11);
    handle.closeSubpath();
    stroked(p, handle, QColor(0x40, 0x40, 0x40));
    QPainterPath blade;
    blade.moveTo(11, 11);
    blade.lineTo(13, 13);
    blade.lineTo(7, 19);
    blade.lineTo(3, 21);
    blade.lineTo(5, 17);
    blade.closeSubpath();
    stroked(p, blade, QColor(0xC8, 0xC8, 0xD0));
}

void oval(QPainter& p) {
    pointer(p);
    QPainterPath e;
    e.addEllipse(QRectF(10.5, 13.5, 12, 8));
    stroked(p, e, {});
}

void rect(QPainter& p) {
    pointer(p);
    QPainterPath r;
    r.addRect(QRectF(11.5, 13.5, 11, 8));
    stroked(p, r, {});
}

// Unused tiles get their number as grey dots so that every tile differs.
void numbered(QPainter& p, int tile) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB4, 0xB4, 0xB4));
    // Writes the number in binary, lowest bit at the left. Tile 5 has bits 0 and 2 set and gets
    // dots at x = 2 and x = 8. Six bits reach 63, enough for the sheet's 56 tiles.
    for (int bit = 0; bit < 6; ++bit)
        if (tile & (1 << bit)) p.drawRect(2 + bit * 3, 2, 2, 2);
}

// Paints with smooth edges on a transparent ground, then turns each pixel into either solid colour
// or white. The inner block ends the painter before the pixels are read.
QImage tilePicture(const std::function<void(QPainter&)>& draw) {
    QImage art(kTile, kTile, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    // Cursors have no partial transparency: keep the solid ink, everything else is white.
    QImage tile(kTile, kTile, QImage::Format_RGB32);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const QColor c = art.pixelColor(x, y);
            // Alpha 110 of 255 is the limit: a pixel with 109 turns white, one with 110 becomes
            // fully solid. Pure white in the artwork ends up the same as the ground, which is why
            // the halo is slightly off white.
            tile.setPixelColor(x, y,
                               c.alpha() >= 110 ? QColor(c.red(), c.green(), c.blue()) : QColor(Qt::white));
        }
    return tile;
}

QImage cursorSheet() {
    // 8 * 25 + 1 = 201 by 7 * 25 + 1 = 176 pixels; the extra one holds the closing grid line at
    // the right and at the foot.
    QImage sheet(kColumns * kPitch + 1, kRows * kPitch + 1, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        // The block ends this painter before the one for the tiles is opened, as Qt allows one
        // active painter on an image at a time.
        QPainter p(&sheet);
        // Grid lines between the tiles, in a colour no tile uses, so a tile cut one pixel off shows.
        p.setPen(QColor(0xFF, 0x00, 0xFF));
        for (int c = 0; c <= kColumns; ++c)
            p.drawLine(c * kPitch, 0, c * kPitch, sheet.height() - 1);
        for (int r = 0; r <= kRows; ++r)
            p.drawLine(0, r * kPitch, sheet.width() - 1, r * kPitch);
    }
    const auto half = [](QPointF a, QPointF b, QPointF c) {
        // Captures by value, because the points are gone by the time the stored function is
        // called.
        return [=](QPainter& p) { halfStitch(p, a, b, c); };
    };
    // Indexed by tile number from 1, so there is one entry more than there are tiles and entry 0
    // stays empty.
    std::function<void(QPainter&)> art[kColumns * kRows + 1];
    art[24] = bucket;
    art[25] = half({13, 13}, {13, 22}, {22, 22}); // bottom-left
    art[26] = half({13, 13}, {22, 13}, {22, 22}); // top-right
    art[27] = half({13, 13}, {22, 13}, {13, 22}); // top-left
    art[28] = half({22, 13}, {22, 22}, {13, 22}); // bottom-right
    art[29] = oval;
    art[30] = rect;
    art[31] = dropper;
    art[33] = brush;
    art[35] = selector;
    art[36] = lines;
    art[37] = magicWand;
    art[38] = bead;
    art[40] = knife;
    QPainter p(&sheet);
    for (int t = 1; t <= kColumns * kRows; ++t) {
        const int n = t - 1;
        // Tile 24 gives n = 23, column 7 and row 2, so it is painted at (176, 51). The + 1 steps
        // past the grid line.
        const QPoint at(kPitch * (n % kColumns) + 1, kPitch * (n / kColumns) + 1);
        // An entry that was never assigned tests as false and gets the numbered dots, for example
        // 32, 34 and 39.
        const QImage tile = art[t] ? tilePicture(art[t]) : tilePicture([t](QPainter& q) { numbered(q, t); });
        p.drawImage(at, tile);
    }
    return sheet;
}

// A handle of the range selectors: a bar with a marker line along its middle. The picture is
// stretched along the strip, so it is drawn across its short side only.
QImage handle(bool vertical) {
    // No smoothing is set here, so the one-pixel lines stay sharp.
    QImage img(10, 10, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QColor(0x6A, 0x3C, 0x08));
    p.setBrush(QColor(0xF2, 0x9A, 0x2E));
    if (vertical) {
        // A one-pixel pen makes the outline one larger than the given size: this covers 10 x 8
        // pixels and leaves the top and bottom rows transparent. The marker on rows 4 and 5 is
        // therefore centred.
        p.drawRect(0, 1, 9, 7);
        p.setPen(QColor(0xFF, 0xF4, 0xD8));
        p.drawLine(1, 4, 8, 4);
        p.drawLine(1, 5, 8, 5);
    } else {
        p.drawRect(1, 0, 7, 9);
        p.setPen(QColor(0xFF, 0xF4, 0xD8));
        p.drawLine(4, 1, 4, 8);
        p.drawLine(5, 1, 5, 8);
    }
    return img;
}

QImage folder() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge(0x7A, 0x5A, 0x1E);
    QPainterPath back;
    // The half coordinates centre the one-pixel pen on whole pixels; with smoothing on, whole
    // numbers would spread each straight line over two.
    back.moveTo(2.5, 7.5);
    back.lineTo(12.5, 7.5);
    back.lineTo(15.5, 10.5);
    back.lineTo(29.5, 10.5);
    back.lineTo(29.5, 27.5);
    back.lineTo(2.5, 27.5);
    back.closeSubpath();
    p.setPen(QPen(edge, 1.0));
    p.setBrush(QColor(0xD9, 0xA9, 0x4A));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(2.5, 27.5);
    front.lineTo(5.5, 14.5);
    front.lineTo(31.0, 14.5);
    front.lineTo(29.5, 27.5);
    front.closeSubpath();
    // Runs over the height of the front flap, 14.5 to 27.5, so nearly the full range of both
    // colours shows.
    QLinearGradient g(0, 14, 0, 28);
    g.setColorAt(0, QColor(0xFC, 0xD8, 0x7E));
    g.setColorAt(1, QColor(0xEE, 0xBB, 0x55));
    p.setBrush(g);
    p.drawPath(front);
    return img;
}

QImage noPreview() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    sheet.moveTo(6.5, 2.5);
    sheet.lineTo(20.5, 2.5);
    sheet.lineTo(26.5, 8.5);
    sheet.lineTo(26.5, 29.5);
    sheet.lineTo(6.5, 29.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1.0));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    p.drawPath(sheet);
    // This line and the next close the triangle at the cut corner, so it reads as a folded page.
    p.drawLine(QPointF(20.5, 2.5), QPointF(20.5, 8.5));
    p.drawLine(QPointF(20.5, 8.5), QPointF(26.5, 8.5));
    // A small grid of empty cells: a chart without a preview.
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1.0));
    // Five lines each way enclose four cells of 3.5, from 9.5 to 23.5 across and from 12.5 to 26.5
    // down.
    for (int i = 0; i <= 4; ++i) {
        p.drawLine(QPointF(9.5 + i * 3.5, 12.5), QPointF(9.5 + i * 3.5, 26.5));
        p.drawLine(QPointF(9.5, 12.5 + i * 3.5), QPointF(23.5, 12.5 + i * 3.5));
    }
    return img;
}

// A busy wheel of eight spokes, darkest at the top, for a button whose command is running.
QImage waiting() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(16, 16);
    for (int i = 0; i < 8; ++i) {
        // Rises from 80 to 80 + 7 * 18 = 206. With the 8 added for blue it reaches 214, still
        // within 255; more spokes or a larger step must keep to that limit.
        const int grey = 0x50 + i * 18;
        p.setPen(QPen(QColor(grey, grey, grey + 8), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -7), QPointF(0, -12.5));
        // Each spoke is drawn upwards and the axes are then turned. Negative angles turn
        // anticlockwise in Qt, so the spokes grow paler in that direction.
        p.rotate(-45);
    }
    return img;
}

// The name carries its own extension, and the format is given as PNG explicitly. A failure is
// reported and returned, leaving the caller to go on.
bool save(const QImage& img, const QDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", qPrintable(path), img.width(), img.height());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Tested after Qt has taken its own options out of argc, so those do not count as the folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: control_pictures <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates missing parent folders too and succeeds when the folder is already there. Saving an
    // image does not create folders, so this has to come first.
    if (!QDir().mkpath(out.path())) return 1;
    bool ok = save(cursorSheet(), out, "CURSOR24.png");
    // Each save() is called before ok is consulted, so all the pictures are attempted and a single
    // failure still makes the exit code 1.
    ok = save(handle(false), out, "Warning-small.png") && ok;
    ok = save(handle(true), out, "Warning-small2.png") && ok;
    ok = save(folder(), out, "a_folder2.png") && ok;
    ok = save(noPreview(), out, "noprev.png") && ok;
    ok = save(waiting(), out, "a_waiting.png") && ok;
    return ok ? 0 : 1;
}
