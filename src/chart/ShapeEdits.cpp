/*
 * Turns brush stamps, rectangles, lines, polygons, ovals and backstitches into edits on the Chart
 * passed in, keeping no state of its own. Cell shapes are worked out either by arithmetic, as in
 * ovalCells, or by drawing black on a white picture without antialiasing and reading the black
 * pixels back as cells. For a polygon, DrawShape reads a picture that its caller supplies, so that
 * picture must be filled beforehand, as fillShapePicture does. Marks that are not stitches go out
 * through the placeMark callback, which may be empty. Backstitches pass through placeLine, which
 * also replaces their mirrored or turned copies.
 */
#include "chart/ShapeEdits.h"

#include "base/Routines.h"
#include "chart/Chart.h"

#include <QColor>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <set>
#include <utility>

namespace {

bool inChart(const Chart& chart, int x, int y) {
    return x >= 0 && y >= 0 && x < chart.ChartWidth && y < chart.ChartHeight;
}

// An exact match is enough because the shapes are drawn without antialiasing, which leaves no grey
// edge pixels.
bool isBlack(QRgb pixel) {
    return qAlpha(pixel) == 255 && (pixel & 0x00FFFFFFu) == 0;
}

// One replace of the line (x1, y1)-(x2, y2): gone in both directions, then stored in the colour.
void replaceLine(Chart& chart, const QLineF& line, int colour, int daisyType) {
    // The key depends on direction, so a line stored from its other end has to be removed
    // separately or the two would lie on top of each other.
    chart.colBackStitches.remove(BackstitchLineKey(line.x2(), line.y2(), line.x1(), line.y1()));
    const QString key = BackstitchLineKey(line.x1(), line.y1(), line.x2(), line.y2());
    chart.colBackStitches.remove(key);
    // Colour 0 makes this an erase: both directions are gone by now and nothing is stored.
    if (colour == 0) return;
    BackStitch stitch;
    stitch.x1 = line.x1();
    stitch.y1 = line.y1();
    stitch.x2 = line.x2();
    stitch.y2 = line.y2();
    stitch.cul = colour;
    stitch.DaisyType = daisyType;
    stitch.CreateStringVersion();
    chart.colBackStitches.insert(key, std::move(stitch));
}

} // namespace

// ---- symmetry ----

bool rotationCopies(const Chart& chart) {
    // Turned copies need both mirror flags as well; bRotatewanted alone leaves plain mirroring in
    // force.
    return chart.bRotatewanted && chart.mirrorwanted && chart.vMirrorwanted;
}

// Returns only the copies, not the line itself, and nothing when both mirror flags are off. On a
// 10 by 10 chart, (1,2)-(3,2) mirrors across to (9,2)-(7,2); with turning on, that first copy is
// the quarter turn (8,1)-(8,3).
QList<QLineF> lineImages(const Chart& chart, const QLineF& line) {
    const double W = chart.ChartWidth;
    const double H = chart.ChartHeight;
    const bool turn = rotationCopies(chart);
    auto map = [&](auto f) { return QLineF(f(line.p1()), f(line.p2())); };
    QList<QLineF> images;
    if (chart.mirrorwanted)
        images << map(
            [&](QPointF p) { return turn ? QPointF(W - p.y(), p.x()) : QPointF(W - p.x(), p.y()); });
    if (chart.vMirrorwanted)
        images << map(
            [&](QPointF p) { return turn ? QPointF(p.y(), H - p.x()) : QPointF(p.x(), H - p.y()); });
    // The half turn is the same whether the other two copies are mirrored or turned, so it needs
    // no choice on turn.
    if (chart.mirrorwanted && chart.vMirrorwanted)
        images << map([&](QPointF p) { return QPointF(W - p.x(), H - p.y()); });
    return images;
}

// ---- brush ----

QRect stampBrush(Chart& chart, int cx, int cy, int mode, int colour, int thickness) {
    // Grows to enclose the cells passed to Add_Stitch, and stays null when the whole stamp falls
    // outside the chart.
    QRect changed;
    auto put = [&](int dx, int dy, int kind) {
        const int x = cx + dx;
        const int y = cy + dy;
        if (!inChart(chart, x, y)) return; // negative cells never reach the planes
        chart.Add_Stitch(x, y, kind, colour);
        changed |= QRect(x, y, 1, 1);
    };
    put(0, 0, mode);
    // Thickness applies to full stitches only; any other mode marks just the centre cell.
    if (mode != Chart::kFull) return changed;
    // Thickness 2 extends right and down to a 2 by 2 block, 3 is a plus with triangular corners, 4
    // is a full 3 by 3 block and 5 a full 5 by 5. Other values leave the single centre cell.
    switch (thickness) {
    case 2:
        put(1, 0, 1);
        put(1, 1, 1);
        put(0, 1, 1);
        break;
    case 3:
        put(0, -1, 1);
        put(-1, 0, 1);
        put(1, 0, 1);
        put(0, 1, 1);
        // Corners get the triangle facing the centre; the outer one keeps what the cell held.
        put(-1, -1, Chart::kLowerRight);
        put(1, -1, Chart::kLowerLeft);
        put(-1, 1, Chart::kUpperRight);
        put(1, 1, Chart::kUpperLeft);
        break;
    case 4:
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0) put(dx, dy, 1);
        break;
    case 5:
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (dx != 0 || dy != 0) put(dx, dy, 1);
        break;
    default:
        break;
    }
    return changed;
}

// ---- rectangle and line ----

void Add_Rect(Chart& chart, int x1, int y1, int x2, int y2, int colour, bool hollow, int fillStyle,
              const PlaceMark& placeMark) {
    try {
        auto place = [&](int i, int j) {
            if (!inChart(chart, i, j)) return;
            if (fillStyle == 1) {
                // Marks sit on the cell's centre, so cell 3 is marked at 3.5.
                if (placeMark) placeMark(i + 0.5, j + 0.5, colour, 1);
            } else {
                chart.Add_Stitch(i, j, Chart::kFull, colour);
            }
        };
        // Both branches expect x1 <= x2 and y1 <= y2, since the loops only count upward and the
        // corners are not swapped here.
        if (hollow) {
            // The top and bottom rows include the corners and the side columns below skip them, so
            // no cell is placed twice. Columns 2 to 4 with rows 1 to 3 give 6 cells here and 2
            // from the sides.
            for (int i = x1; i <= x2; ++i) {
                place(i, y1);
                if (y2 != y1) place(i, y2);
            }
            for (int j = y1 + 1; j < y2; ++j) {
                place(x1, j);
                if (x2 != x1) place(x2, j);
            }
            return;
        }
        // Only the part inside the chart is visited: a Shift square can run far below it.
        const int left = std::max(x1, 0);
        const int right = std::min(x2, chart.ChartWidth - 1);
        const int top = std::max(y1, 0);
        const int bottom = std::min(y2, chart.ChartHeight - 1);
        for (int i = left; i <= right; ++i)
            for (int j = top; j <= bottom; ++j)
                place(i, j);
    } catch (const std::exception& e) {
        // Cells placed before the exception stay in the chart.
        Routines::WriteLog(QStringLiteral("Error in add rect ") + QString::fromUtf8(e.what()));
    }
}

// Lets QPainter choose the cells by drawing the line at one pixel per cell. Only cells 0 to 999 in
// each direction can come out of the scratch picture. False means the picture could not be
// allocated and the chart is untouched.
bool Add_Line(Chart& chart, double x1, double y1, double x2, double y2, int colour) {
    constexpr int kSide = 1000;
    QImage scratch(kSide, kSide, QImage::Format_RGB32);
    if (scratch.isNull()) return false;
    scratch.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter g(&scratch);
        g.setRenderHint(QPainter::Antialiasing, false);
        g.setPen(QPen(Qt::black, 1));
        g.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    // Only the line's bounding box is scanned, not the whole million pixels.
    const int left = int(std::min(x1, x2));
    const int right = int(std::max(x1, x2));
    const int top = int(std::min(y1, y2));
    const int bottom = int(std::max(y1, y2));
    for (int x = std::max(left, 0); x <= std::min(right, kSide - 1); ++x)
        for (int y = std::max(top, 0); y <= std::min(bottom, kSide - 1); ++y)
            if (qBlue(scratch.pixel(x, y)) == 0) chart.Add_Stitch(x, y, Chart::kFull, colour);
    return true;
}

// ---- shapes ----

QList<QPoint> shapeVertices(int shape, int c1, int r1, int c2, int r2) {
    // Midpoints are cut to whole cells: c1 = 2 and c2 = 7 give 4.5, so cm is 4.
    const int cm = int(c1 + (c2 - c1) / 2.0);
    const int rm = int(r1 + (r2 - r1) / 2.0);
    // Rows grow downward, so 1 is a triangle pointing down and 2 one pointing up. Shapes 3 to 6
    // have their right angle at bottom left, bottom right, top right and top left, and 7 is a
    // diamond. Triangles repeat their last corner to make four points.
    switch (shape) {
    case 1:
        return {{cm, r2}, {c1, r1}, {c2, r1}, {c2, r1}};
    case 2:
        return {{cm, r1}, {c1, r2}, {c2, r2}, {c2, r2}};
    case 3:
        return {{c1, r1}, {c1, r2}, {c2, r2}, {c2, r2}};
    case 4:
        return {{c2, r1}, {c2, r2}, {c1, r2}, {c1, r2}};
    case 5:
        return {{c1, r1}, {c2, r1}, {c2, r2}, {c2, r2}};
    case 6:
        return {{c1, r1}, {c2, r1}, {c1, r2}, {c1, r2}};
    case 7:
        return {{cm, r1}, {c2, rm}, {cm, r2}, {c1, rm}};
    default:
        return {};
    }
}

// The picture is wiped even when the shape is unknown, so a false return leaves it all white and
// blackCells then finds nothing.
bool fillShapePicture(QImage& pic, int shape, int c1, int r1, int c2, int r2) {
    pic.fill(Qt::white);
    const QList<QPoint> corners = shapeVertices(shape, c1, r1, c2, r2);
    if (corners.isEmpty()) return false;
    QPainter g(&pic);
    g.setRenderHint(QPainter::Antialiasing, false);
    // The outline pen takes the cells the edges run through, so the shape reaches its corners.
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::black);
    g.drawPolygon(QPolygon(corners));
    g.drawPoints(QPolygon(corners)); // the outline can stop a pixel short of a corner
    return true;
}

// Both corners are inclusive and are clamped to the picture, so a range reaching past its edges is
// cut short. Cells come back column by column.
QList<QPoint> blackCells(const QImage& pic, QPoint from, QPoint to) {
    QList<QPoint> cells;
    const int left = std::max(from.x(), 0);
    const int right = std::min(to.x(), pic.width() - 1);
    const int top = std::max(from.y(), 0);
    const int bottom = std::min(to.y(), pic.height() - 1);
    for (int c = left; c <= right; ++c)
        for (int r = top; r <= bottom; ++r)
            if (isBlack(pic.pixel(c, r))) cells << QPoint(c, r);
    return cells;
}

QList<QPoint> ovalCells(int width, int height, bool hollow) {
    QList<QPoint> cells;
    if (width < 1 || height < 1) return cells;
    // A cell is in the oval when its centre is: symmetric, and every side of the box is reached.
    const double a = width / 2.0;
    const double b = height / 2.0;
    auto inside = [&](int i, int k) {
        if (i < 0 || k < 0 || i >= width || k >= height) return false;
        const double u = (i + 0.5 - a) / a;
        const double v = (k + 0.5 - b) / b;
        return u * u + v * v <= 1.0;
    };
    for (int i = 0; i < width; ++i)
        for (int k = 0; k < height; ++k) {
            if (!inside(i, k)) continue;
            // The ring: the oval's cells with a side outside it, one cell wide and without gaps.
            if (hollow && inside(i - 1, k) && inside(i + 1, k) && inside(i, k - 1) && inside(i, k + 1))
                continue;
            cells << QPoint(i, k);
        }
    return cells;
}

QList<QPointF> ovalOutlinePoints(int width, int height, int left, int top) {
    // The centre is cut to a whole grid point but the radii are not: left 2 and width 5 give
    // centre 4 and radius 2.5.
    const double cx = int(left + width / 2.0);
    const double cy = int(top + height / 2.0);
    const double rx = width / 2.0;
    const double ry = height / 2.0;
    QList<QPointF> points;
    // Steps of 9 degrees give 40 points, hence 40 line segments once the turn is closed.
    for (int n = 0; n < 360; n += 9) {
        const double a = n * std::numbers::pi / 180.0;
        points << QPointF(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    points << points.first(); // one closed turn
    return points;
}

void DrawShape(Chart& chart, int width, int height, int left, int top, int colour, int hollow, int shape,
               int fillStyle, const ShapeSource& source, const PlaceMark& placeMark) {
    try {
        if (width < 1 || height < 1) return;
        // Style 2 traces an oval in backstitch whatever shape and hollow say.
        if (fillStyle == 2) {
            // Passing colour 0 on to Add_bs would erase lines along the outline instead of drawing
            // them.
            if (colour == 0) return;
            const QList<QPointF> points = ovalOutlinePoints(width, height, left, top);
            for (int i = 1; i < points.size(); ++i)
                Add_bs(chart, points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), colour, 0);
            return;
        }
        if (shape != 0) {
            if (!source.shapepic) return;
            // origin shifts picture cells to chart cells: pixel (5,7) with origin (10,-2) becomes
            // cell (15,5).
            for (const QPoint& c : blackCells(*source.shapepic, source.from, source.to))
                chart.Add_Stitch(c.x() + source.origin.x(), c.y() + source.origin.y(), Chart::kFull, colour);
            return;
        }
        if (hollow != 0 && hollow != 1) return;
        for (const QPoint& c : ovalCells(width, height, hollow == 1)) {
            if (fillStyle == 1) {
                if (placeMark) placeMark(left + c.x() + 0.5, top + c.y() + 0.5, colour, 1);
            } else {
                chart.Add_Stitch(left + c.x(), top + c.y(), Chart::kFull, colour);
            }
        }
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Error in drawshape ") + QString::fromUtf8(e.what()));
    }
}

// ---- backstitch lines ----

void placeLine(Chart& chart, double x1, double y1, double x2, double y2, int colour, int daisyType) {
    const QLineF line(x1, y1, x2, y2);
    // A copy can fall on the line itself: with width 10, (3,2)-(7,2) mirrors to (7,2)-(3,2). Its
    // replacement then removes the first entry, so one line remains, stored in the reverse
    // direction.
    replaceLine(chart, line, colour, daisyType);
    for (const QLineF& image : lineImages(chart, line))
        replaceLine(chart, image, colour, daisyType);
}

void Add_bs(Chart& chart, double x1, double y1, double x2, double y2, int colour, int daisyType) {
    try {
        placeLine(chart, x1, y1, x2, y2, colour, daisyType);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in add bs"));
    }
}

// ---- detail ----

void AddDetail(Chart& chart, const QImage& importedX2, int x, int y, const ColourScore& score,
               const PlaceMark& placeMark) {
    if (!inChart(chart, x, y) || importedX2.isNull() || !score) return;
    // The picture holds 2 by 2 pixels for each cell, so cell x = 4 needs columns 8 and 9 to exist.
    if (2 * x + 1 >= importedX2.width() || 2 * y + 1 >= importedX2.height()) return;
    if (chart.hsdir(x, y) > 0) return;
    // Only the palette's entries: a slot past the count is no thread of this chart.
    const int entries = std::min(chart.palTotalcols, int(Chart::kMaxCellColour));
    // Leaving here, before SetFull, keeps the cell's stitch when there is no colour to match.
    if (entries < 1) return;
    auto nearest = [&](int px, int py) {
        const QColor pixel = importedX2.pixelColor(px, py);
        int best = 0;
        int bestScore = 0;
        for (int slot = 1; slot <= entries; ++slot) {
            const int s = score(pixel, chart.palRGB[std::size_t(slot)]);
            // The lowest score wins and a tie keeps the lower slot. best == 0 accepts the first
            // slot whatever its score, which works because slots start at 1.
            if (best == 0 || s < bestScore) {
                best = slot;
                bestScore = s;
            }
        }
        return best;
    };
    const int topLeft = nearest(2 * x, 2 * y);
    const int topRight = nearest(2 * x + 1, 2 * y);
    const int bottomRight = nearest(2 * x + 1, 2 * y + 1);
    const int bottomLeft = nearest(2 * x, 2 * y + 1);
    // The full stitch is cleared and the cell redrawn even when no placeMark is given.
    chart.SetFull(x, y, 0);
    chart.DrawStitch(x, y);
    if (!placeMark) return;
    // Each mark goes to the quarter its pixel came from: for cell (4,6), pixel (9,12) colours the
    // mark at (4.5,6).
    placeMark(x, y, topLeft, 2);
    placeMark(x, y + 0.5, bottomLeft, 2);
    placeMark(x + 0.5, y, topRight, 2);
    placeMark(x + 0.5, y + 0.5, bottomRight, 2);
}
