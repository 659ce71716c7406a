// Draws the menu bar's pictures: the tool icons of the Toolbar menu, the cloth textures of the
// View menu's Style items (48 x 48 tiles, which the chart also lays under its stitches) and the
// Help item's book.
// Usage: menu_pictures <output folder>   (see tools/make-menu-pictures)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The helpers below draw at fixed coordinates for a 32-pixel square, so changing this size alone
// would not scale the icons.
constexpr int kIcon = 32;
const QColor kInk(0x30, 0x30, 0x38);
const QColor kThread(0x2F, 0x5F, 0xC8);
const QColor kThread2(0xC8, 0x3A, 0x2F);
const QColor kGrid(0xB0, 0xB4, 0xBC);

using Draw = std::function<void(QPainter&)>;

// The fill is needed because a new QImage starts with undefined pixels. Transparency lets the
// menu's own background show around each icon.
QImage canvas(int size) {
    QImage pic(size, size, QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::transparent);
    return pic;
}

// The grid covers 2 to 30 in both directions, whatever the number of cells, which leaves a 2-pixel
// margin. The callers that place crosses in cells repeat the same 28 / cells arithmetic, so the
// two must change together.
void grid(QPainter& p, int cells) {
    const double step = 28.0 / cells;
    p.setPen(QPen(kGrid, 1));
    // The loop includes the last index to close the far edge: 3 cells need four lines, at 2, 11.3,
    // 20.7 and 30.
    for (int i = 0; i <= cells; ++i) {
        p.drawLine(QPointF(2 + i * step, 2), QPointF(2 + i * step, 30));
        p.drawLine(QPointF(2, 2 + i * step), QPointF(30, 2 + i * step));
    }
}

// A cross in the cell rectangle.
void cross(QPainter& p, QRectF r, const QColor& c = kThread, double width = 3.0) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    // The inset leaves room for the round caps, which reach half a pen width past each end. It is
    // taken from the width but used on all four sides, which suits the square cells passed in. A
    // 28-unit cell is inset by 4.2.
    const double m = r.width() * 0.15;
    r = r.adjusted(m, m, -m, -m);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// Cells stay square because the larger count sets the grid for both directions. A 3 by 2 block
// therefore gets a 3 by 3 grid with its bottom row empty, and a 2 by 3 block leaves the right
// column empty.
void block(QPainter& p, int across, int down) {
    const int n = std::max(across, down);
    grid(p, n);
    const double step = 28.0 / n;
    for (int x = 0; x < across; ++x)
        for (int y = 0; y < down; ++y)
            cross(p, QRectF(2 + x * step, 2 + y * step, step, step), kThread, n > 3 ? 2.0 : 2.5);
}

// One diagonal of a cell, rising or falling: part 0 whole, 1 its first half, 2 its second.
void halfStitch(QPainter& p, bool rising, int part) {
    grid(p, 1);
    p.setPen(QPen(kThread, 4, Qt::SolidLine, Qt::RoundCap));
    // y grows downwards, so a rising stitch starts at the bottom left, (6, 26), and ends at the
    // top right, (26, 6). Both directions start at the left, which makes the first half the left
    // one.
    QPointF a = rising ? QPointF(6, 26) : QPointF(6, 6);
    QPointF b = rising ? QPointF(26, 6) : QPointF(26, 26);
    // The middle is worked out before either end is moved. For a rising stitch it is (16, 16), so
    // part 1 draws (6, 26) to (16, 16) and part 2 draws (16, 16) to (26, 6).
    const QPointF mid = (a + b) / 2;
    if (part == 1) b = mid;
    if (part == 2) a = mid;
    p.drawLine(a, b);
}

// The brush sizes share one 5 by 5 grid, so the icons can be compared by how much of it is filled.
// The count must not exceed 5, or the crosses would start outside the grid.
void brush(QPainter& p, int cells) {
    grid(p, 5);
    const double step = 28.0 / 5;
    // Integer division centres odd counts and puts even ones a half cell towards the top left: 3
    // cells start at index 1, 5 start at 0, and 2 also start at 1, filling indexes 1 and 2.
    const int first = (5 - cells) / 2;
    for (int x = 0; x < cells; ++x)
        for (int y = 0; y < cells; ++y)
            cross(p, QRectF(2 + (first + x) * step, 2 + (first + y) * step, step, step), kThread, 1.8);
}

// With beads the path is only a track for dots and is not stroked itself; otherwise it is outlined
// and, if solid, filled.
void shape(QPainter& p, const QPainterPath& path, bool solid, bool beads) {
    if (beads) {
        p.setPen(Qt::NoPen);
        p.setBrush(kThread);
        const double len = path.length();
        // Beads sit 6 units apart along the outline. percentAtLength() is needed because a path's
        // percentage does not grow evenly with length on curves. The rectangle is 80 units round,
        // so t runs from 0 to 78 and gives 14 beads.
        for (double t = 0; t < len; t += 6.0)
            p.drawEllipse(path.pointAtPercent(path.percentAtLength(t)), 2.4, 2.4);
        if (solid) {
            p.setBrush(kThread.lighter(150));
            p.drawEllipse(QPointF(16, 16), 4, 4);
        }
        return;
    }
    p.setPen(QPen(kInk, 2));
    // Both branches are written as QBrush so that the conditional expression has a single type.
    p.setBrush(solid ? QBrush(kThread) : QBrush(Qt::NoBrush));
    p.drawPath(path);
}

// The box is centred on (16, 16), the middle of the icon, and so is the one in rect().
QPainterPath ellipse() {
    QPainterPath path;
    path.addEllipse(QRectF(4, 6, 24, 20));
    return path;
}

QPainterPath rect() {
    QPainterPath path;
    path.addRect(QRectF(5, 7, 22, 18));
    return path;
}

// Callers list just the corners, in order round the shape; the edge back to the first corner comes
// from closing the path.
QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// Woven cloth: threads over and under in a regular weave, holes between blocks.
QImage cloth(int threadsPerBlock, QColor base, QColor line, bool holes, int seed) {
    QImage pic(48, 48, QImage::Format_ARGB32_Premultiplied);
    pic.fill(base);
    QPainter p(&pic);
    // A fixed seed gives the same noise on each run, so rerunning the tool does not alter the
    // texture.
    QRandomGenerator random{quint32(seed)};
    // A block is 8 pixels, so six of them fill the tile exactly and the holes keep their spacing
    // across tile edges.
    const int block = 48 / 6;
    for (int i = 0; i < 48; ++i)
        for (int j = 0; j < 48; ++j) {
            // The result lies between -9 and 8. The same shade is added to red, green and blue, so
            // a pixel gets lighter or darker with little change of tint, and the clamp below keeps
            // each channel in range.
            const int shade = int(random.bounded(18)) - 9;
            QColor c = base;
            // This is a checkerboard whose squares are block / threadsPerBlock pixels wide: 1
            // thread gives 8, 2 give 4, 3 and 4 both give 2, and 6 give 1. The max keeps the
            // divisor at 1 or more when the count exceeds 8; a count of 0 is not allowed. For
            // these sizes two squares divide 48 evenly, so the pattern continues from tile to
            // tile.
            if ((i / std::max(1, block / threadsPerBlock) + j / std::max(1, block / threadsPerBlock)) % 2)
                c = line;
            pic.setPixelColor(i, j,
                              QColor(std::clamp(c.red() + shade, 0, 255),
                                     std::clamp(c.green() + shade, 0, 255),
                                     std::clamp(c.blue() + shade, 0, 255)));
        }
    if (holes) {
        // Without a pen each hole covers just its 2 by 2 pixels; an outline would widen it.
        p.setPen(Qt::NoPen);
        p.setBrush(base.darker(190));
        for (int x = 0; x < 48; x += block)
            for (int y = 0; y < 48; y += block)
                p.drawRect(x, y, 2, 2);
    }
    return pic;
}

QImage abstractCloth(int seed) {
    QImage pic(48, 48, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random{quint32(seed)};
    // The first random number picks the hue for the whole tile. Each later draw continues the same
    // sequence, so adding or moving a call to random changes everything after it.
    const QColor base = QColor::fromHsv(int(random.bounded(360)), 40, 235);
    pic.fill(base);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 14; ++i) {
        // The spots keep the base hue and vary only in saturation (60 to 119) and brightness (200
        // to 239). Alpha 140 lets overlapping spots blend.
        const QColor c =
            QColor::fromHsv(base.hue(), 60 + int(random.bounded(60)), 200 + int(random.bounded(40)), 140);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const double x = random.bounded(48.0);
        const double y = random.bounded(48.0);
        // The radius stays below 11 and the centre lies within the tile, so a spot can spill over
        // no further than the neighbouring tile. One copy on each side is therefore enough for the
        // wrap below.
        const double r = 3 + random.bounded(8.0);
        // Drawn in every wrap so the tile repeats without seams.
        for (int dx : {-48, 0, 48})
            for (int dy : {-48, 0, 48})
                p.drawEllipse(QPointF(x + dx, y + dy), r, r);
    }
    return pic;
}

QImage knitCloth() {
    QImage pic(48, 48, QImage::Format_ARGB32_Premultiplied);
    pic.fill(QColor(0xE8, 0xE2, 0xD6));
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xC4, 0xBA, 0xA6), 2));
    for (int y = 0; y < 48; y += 8)
        for (int x = 0; x < 48; x += 8) {
            // The two strokes meet at (x + 4, y + 7) and form a V in each 8-pixel cell. Six cells
            // fit the tile, so the columns of stitches line up when it repeats.
            p.drawLine(QPointF(x + 1, y + 1), QPointF(x + 4, y + 7));
            p.drawLine(QPointF(x + 7, y + 1), QPointF(x + 4, y + 7));
        }
    return pic;
}

QImage plasticCloth(bool fine) {
    QImage pic(48, 48, QImage::Format_ARGB32_Premultiplied);
    pic.fill(QColor(0xF4, 0xF4, 0xF4));
    QPainter p(&pic);
    // Both steps divide 48, which keeps the pattern whole at the tile edges. The squares are step
    // - 4 wide and inset by 2, so the gap is 4 pixels everywhere, even across a seam: step 6 gives
    // 2-pixel squares and step 8 gives 4-pixel ones.
    const int step = fine ? 6 : 8;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x90, 0x98, 0xA4));
    for (int x = 0; x < 48; x += step)
        for (int y = 0; y < 48; y += step)
            p.drawRect(x + 2, y + 2, step - 4, step - 4);
    return pic;
}

// A failure is reported and returned rather than ending the program, so main can go on with the
// other pictures.
bool save(const QImage& pic, const QString& folder, const char* name) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!pic.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool icon(const QString& folder, const char* name, const Draw& draw) {
    QImage pic = canvas(kIcon);
    {
        // The inner scope ends the painter before the image is saved, so all drawing has reached
        // the pixels by then.
        QPainter p(&pic);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    return save(pic, folder, name);
}

} // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before fonts can be used, which a_letters does.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: menu_pictures <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // This creates missing parent folders too. Its result is not checked here; a folder that could
    // not be made shows up as failed saves.
    QDir().mkpath(out);
    bool ok = true;
    // icon() stands to the left of && so that it runs even after an earlier failure. Swapping the
    // operands would skip all pictures after the first one that fails.
    auto add = [&](const char* name, const Draw& draw) { ok = icon(out, name, draw) && ok; };

    // Stitches.
    add("A_full", [](QPainter& p) { block(p, 1, 1); });
    add("A_3x2", [](QPainter& p) { block(p, 3, 2); });
    add("A_2x3", [](QPainter& p) { block(p, 2, 3); });
    add("A_3x3", [](QPainter& p) { block(p, 3, 3); });
    add("A_h1", [](QPainter& p) { halfStitch(p, true, 0); });
    add("A_h2", [](QPainter& p) { halfStitch(p, false, 0); });
    add("A_h3", [](QPainter& p) { halfStitch(p, true, 1); });
    add("A_h4", [](QPainter& p) { halfStitch(p, false, 1); });
    // The falling stitch's second half runs from the centre to the bottom right corner, and A_hdr
    // below takes the rising one's, from the centre to the top right. With A_h3 and A_h4 the four
    // quarter stitches are covered.
    add("A_hdl", [](QPainter& p) { halfStitch(p, false, 2); });
    add("A_hdr", [](QPainter& p) { halfStitch(p, true, 2); });
    add("A_toppic", [](QPainter& p) {
        grid(p, 1);
        p.fillRect(QRectF(4, 4, 24, 11), kThread);
    });
    add("A_leftpic", [](QPainter& p) {
        grid(p, 1);
        p.fillRect(QRectF(4, 4, 11, 24), kThread);
    });
    add("A_2up", [](QPainter& p) { brush(p, 2); });
    add("A_25up", [](QPainter& p) {
        brush(p, 2);
        // 5.6 is the cell size of brush()'s grid, 28 / 5. The 2 by 2 brush fills indexes 1 and 2,
        // so this extra cross at index 3 touches its lower right corner.
        cross(p, QRectF(2 + 3 * 5.6, 2 + 3 * 5.6, 5.6, 5.6), kThread, 1.8);
    });
    add("A_3up", [](QPainter& p) { brush(p, 3); });
    add("A_5up", [](QPainter& p) { brush(p, 5); });
    add("a_paint", [](QPainter& p) {
        p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(26, 4), QPointF(13, 19));
        p.setPen(Qt::NoPen);
        p.setBrush(kThread);
        p.drawEllipse(QPointF(10, 22), 6, 6);
    });
    add("A_back", [](QPainter& p) {
        grid(p, 3);
        p.setPen(QPen(kThread2, 3, Qt::SolidLine, Qt::RoundCap));
        // The points are crossings of the 3-cell grid, whose lines lie at about 2, 11.3, 20.6 and
        // 30, so the stitch line goes from corner to corner of the cells.
        p.drawPolyline(QPolygonF({QPointF(2, 30), QPointF(11.3, 20.6), QPointF(20.6, 20.6), QPointF(30, 2)}));
    });
    add("A_bugle", [](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kThread);
        p.save();
        // Moving the origin to the middle first makes the rotation turn the bead about the icon's
        // centre; its rectangle is given around (0, 0) for the same reason.
        p.translate(16, 16);
        p.rotate(-35);
        p.drawRoundedRect(QRectF(-12, -4, 24, 8), 3, 3);
        p.restore();
    });
    add("a_knot", [](QPainter& p) {
        grid(p, 2);
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kThread2);
        p.drawEllipse(QPointF(16, 16), 6, 6);
    });
    add("A_Button", [](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(0xE0, 0xB0, 0x50));
        p.drawEllipse(QPointF(16, 16), 12, 12);
        p.setBrush(kInk);
        for (QPointF hole : {QPointF(12, 12), QPointF(20, 12), QPointF(12, 20), QPointF(20, 20)})
            p.drawEllipse(hole, 1.8, 1.8);
    });
    add("A_blksymcoldark", [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        for (int i = 0; i < 3; ++i) {
            const double y = 5 + i * 9;
            p.setBrush(i == 0 ? kThread : i == 1 ? kThread2 : QColor(0x3C, 0xA0, 0x50));
            p.drawRect(QRectF(3, y, 7, 7));
            p.drawLine(QPointF(13, y + 3.5), QPointF(29, y + 3.5));
        }
    });
    add("A_circhollbs", [](QPainter& p) {
        p.setPen(QPen(kThread2, 2.5, Qt::DashLine));
        p.drawEllipse(QRectF(4, 6, 24, 20));
    });

    // Lines, measuring, letters, fill, selection.
    add("a_lines", [](QPainter& p) {
        grid(p, 4);
        for (int i = 0; i < 4; ++i)
            cross(p, QRectF(3 + i * 6.5, 22 - i * 6.5, 7, 7), kThread, 2.0);
    });
    add("a_measure", [](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(0xF0, 0xD0, 0x60));
        p.drawRect(QRectF(2, 11, 28, 10));
        // Marks stand at 5, 9, 13 and so on up to 29. Those with x % 8 equal to 1, namely 9, 17
        // and 25, are drawn longer, so every second mark is a long one.
        for (int x = 5; x < 30; x += 4)
            p.drawLine(QPointF(x, 11), QPointF(x, x % 8 == 1 ? 17 : 15));
    });
    add("a_letters", [](QPainter& p) {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(24);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kThread);
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("A"));
    });
    add("a_fill", [](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(0xE8, 0xE8, 0xF0));
        p.drawPolygon(QPolygonF({QPointF(6, 14), QPointF(16, 4), QPointF(26, 14), QPointF(16, 24)}));
        p.setPen(Qt::NoPen);
        p.setBrush(kThread);
        p.drawEllipse(QPointF(26, 24), 3.5, 5);
    });
    add("a_select", [](QPainter& p) {
        p.setPen(QPen(kInk, 1.5, Qt::DashLine));
        p.drawRect(QRectF(4, 6, 24, 20));
    });
    add("a_selectany", [](QPainter& p) {
        p.setPen(QPen(kInk, 1.5, Qt::DashLine));
        QPainterPath lasso;
        lasso.moveTo(6, 14);
        // The second curve ends at the starting point (6, 14), which closes the loop without
        // closeSubpath().
        lasso.cubicTo(4, 2, 28, 2, 27, 14);
        lasso.cubicTo(26, 24, 10, 26, 6, 14);
        p.drawPath(lasso);
    });
    add("a_wand", [](QPainter& p) {
        p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 26), QPointF(20, 12));
        p.setPen(QPen(QColor(0xE0, 0xA0, 0x20), 2, Qt::SolidLine, Qt::RoundCap));
        // Six rays, 60 degrees apart, run from radius 3 to radius 7 around (23, 9), which leaves
        // the middle of the spark open. The angle is converted because cos and sin take radians.
        for (double a = 0; a < 360; a += 60) {
            const double r = a * M_PI / 180;
            p.drawLine(QPointF(23 + 3 * std::cos(r), 9 + 3 * std::sin(r)),
                       QPointF(23 + 7 * std::cos(r), 9 + 7 * std::sin(r)));
        }
    });

    // Shapes.
    add("A_circdark", [](QPainter& p) { shape(p, ellipse(), true, false); });
    add("A_circhollowdark2", [](QPainter& p) { shape(p, ellipse(), false, false); });
    add("A_rectdark", [](QPainter& p) { shape(p, rect(), true, false); });
    add("A_recthollowdark", [](QPainter& p) { shape(p, rect(), false, false); });
    add("A_circbeaddark", [](QPainter& p) { shape(p, ellipse(), false, true); });
    add("A_rectbeaddark", [](QPainter& p) { shape(p, rect(), false, true); });
    // With y growing downwards, the first four triangles have their right angle at the bottom
    // left, bottom right, top left and top right in turn. The fifth points up and the sixth down.
    add("A_TRIANG1dark", [](QPainter& p) { shape(p, polygon({{4, 27}, {28, 27}, {4, 5}}), true, false); });
    add("A_TRIANG2dark", [](QPainter& p) { shape(p, polygon({{4, 27}, {28, 27}, {28, 5}}), true, false); });
    add("A_TRIANG3dark", [](QPainter& p) { shape(p, polygon({{4, 5}, {28, 5}, {4, 27}}), true, false); });
    add("A_TRIANG4dark", [](QPainter& p) { shape(p, polygon({{4, 5}, {28, 5}, {28, 27}}), true, false); });
    add("A_TRIANG5dark", [](QPainter& p) { shape(p, polygon({{4, 27}, {28, 27}, {16, 5}}), true, false); });
    add("A_TRIANG6dark", [](QPainter& p) { shape(p, polygon({{4, 5}, {28, 5}, {16, 27}}), true, false); });
    add("A_diamonddark", [](QPainter& p) {
        shape(p, polygon({{16, 3}, {29, 16}, {16, 29}, {3, 16}}), true, false);
    });

    // The Help item's book.
    add("manual", [](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kThread);
        p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 6, 14, 6));
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(9, 25), QPointF(25, 25));
    });

    // Cloth textures of the Style items.
    const QColor aida(0xF2, 0xEE, 0xE4);
    // As in add, save() comes before && ok so that each texture is tried whatever happened before.
    // Each cloth() call has its own seed, so no two share the same noise.
    ok = save(cloth(2, aida, aida.darker(108), true, 1), out, "aid_Cloth1") && ok;
    ok = save(cloth(3, QColor(0xEE, 0xEA, 0xDC), QColor(0xDE, 0xD8, 0xC6), true, 2), out, "aid_cloth2") && ok;
    ok =
        save(cloth(4, QColor(0xF6, 0xF4, 0xEE), QColor(0xE6, 0xE2, 0xD8), false, 3), out, "aid_cloth3") && ok;
    ok = save(cloth(2, QColor(0xE4, 0xE8, 0xEE), QColor(0xD0, 0xD6, 0xE0), true, 4), out, "aid_cloth4") && ok;
    ok = save(cloth(1, QColor(0xEC, 0xE4, 0xD2), QColor(0xD8, 0xCC, 0xB4), true, 5), out, "aid_cloth5") && ok;
    ok =
        save(cloth(6, QColor(0xF0, 0xEC, 0xE6), QColor(0xE4, 0xDE, 0xD4), false, 6), out, "aid_cloth6") && ok;
    ok =
        save(cloth(2, QColor(0xE6, 0xDE, 0xCE), QColor(0xCC, 0xC0, 0xA8), false, 7), out, "aid_cloth7") && ok;
    ok = save(cloth(1, QColor(0xDC, 0xD4, 0xC0), QColor(0xB8, 0xAC, 0x94), true, 8), out, "aid_tapestry") &&
         ok;
    for (int i = 1; i <= 5; ++i) {
        // The name is kept in a variable because constData() points into it and must stay valid
        // during the save. The seeds run from 101 to 105, one for each file.
        const QByteArray name = "aid_abs" + QByteArray::number(i);
        ok = save(abstractCloth(100 + i), out, name.constData()) && ok;
    }
    ok = save(knitCloth(), out, "aid_knit") && ok;
    QImage none(48, 48, QImage::Format_ARGB32_Premultiplied);
    none.fill(Qt::white);
    ok = save(none, out, "aid_none") && ok;
    ok = save(plasticCloth(false), out, "aid_plastic") && ok;
    ok = save(plasticCloth(true), out, "aid_plastic2") && ok;
    return ok ? 0 : 1;
}
