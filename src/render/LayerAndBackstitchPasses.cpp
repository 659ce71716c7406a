/*
 * Draws a chart's layer rows into an off-screen composite and paints the used part onto the
 * caller's painter. Layers_DrawAll sets up a Walk over the LayerDrawState kept between calls and
 * sends the rows, last to first, through contentStep or tracingStep. A selected row is also drawn
 * alone in full colour, and its drag picture is cut from that. Whatever is drawn in the composite
 * must be added to st.dirty, since the next call at the same size clears only that area. With a
 * LayerDrawMemo, a late pass whose inputs have not changed repaints the picture it left.
 */
#include "render/LayerAndBackstitchPasses.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/LayerEdits.h"
#include "chart/LayerXml.h"
#include "chart/XmlValues.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>
#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;
using LayerXml::whole;

namespace {

// The drag picture's opacity: a mask grey of 80.
constexpr int kDragAlpha = 255 - 80;

// The range is tested while the index is signed, because -1 cast to size_t would be a huge index.
// The exception unwinds to Layers_DrawAll, where it ends only the current row.
const QColor& paletteColour(const Chart& c, int index) {
    if (index < 0 || index >= Chart::kPaletteSlots)
        throw std::out_of_range("layer colour outside the palette");
    return c.palRGB[size_t(index)];
}

qint64 paletteStrands(const Chart& c, int index) {
    if (index < 0 || index >= Chart::kPaletteSlots)
        throw std::out_of_range("layer colour outside the palette");
    return c.palStrands[size_t(index)];
}

// Takes 50 off each channel and stops at 0: 200 becomes 150, 30 becomes 0. The result is opaque,
// so callers apply withAlpha afterwards.
QColor darken(const QColor& c) {
    return QColor(std::max(c.red() - 50, 0), std::max(c.green() - 50, 0), std::max(c.blue() - 50, 0));
}

// The triangle of a split cell's half, dir 1 or 2 and half 0 (colour 1) or 1 (colour 2), as rows of
// pixel runs from the cell's top-left corner. The painter's polygon fill without antialiasing sets
// the same pixels wherever the cell lies on whole pixels, so it draws the shape once and the cells
// copy its runs.
struct TriangleRuns {
    struct Run {
        int dy, from, to; // to: past the last pixel
    };
    std::vector<Run> runs;
    bool made = false;

    // Both halves share one diagonal, from the top left for dir 1 and from the top right for dir
    // 2. Half 0 lies to its left, half 1 to its right.
    static std::array<QPoint, 3> corners(int dir, int half, int x, int y, int W, int H) {
        if (half == 0)
            return dir == 1 ? std::array{QPoint(x, y), QPoint(x + W, y + H), QPoint(x, y + H)}
                            : std::array{QPoint(x, y), QPoint(x + W, y), QPoint(x, y + H)};
        return dir == 1 ? std::array{QPoint(x, y), QPoint(x + W, y), QPoint(x + W, y + H)}
                        : std::array{QPoint(x + W, y), QPoint(x + W, y + H), QPoint(x, y + H)};
    }

    // Draws the half once and scans the image for runs of set pixels. The margin keeps pixels the
    // fill sets outside the cell and is taken off again: columns 2 to 11 are stored as from 0, to
    // 10.
    void make(int dir, int half, int W, int H) {
        made = true;
        constexpr int kMargin = 2;
        QImage shape(W + 2 * kMargin + 1, H + 2 * kMargin + 1, QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        QPainter p(&shape);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(corners(dir, half, kMargin, kMargin, W, H).data(), 3);
        p.end();
        for (int y = 0; y < shape.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
            for (int x = 0; x < shape.width();) {
                if (!line[x]) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < shape.width() && line[x])
                    ++x;
                runs.push_back({y - kMargin, from - kMargin, x - kMargin});
            }
        }
    }
};

// One call's drawing: the composite (colour with the row's coverage as alpha) and, for the selected
// row, the selected layer alone in full colour.
struct Walk {
    const Chart& chart;
    LayerDrawState& st;
    QPainter comp;
    QPainter lay;
    QRect bounds;
    LayerView view;
    int alpha = 255;
    bool selected = false;
    QPoint frameOffset;

    // The pictures' pixels, when whole cells can be written into them directly.
    quint32* compBits = nullptr;
    quint32* layBits = nullptr;
    qsizetype compStride = 0, layStride = 0; // in pixels

    Walk(const Chart& c, LayerDrawState& s) : chart(c), st(s) {}

    // The pixel the painter's Source fill of colour leaves, from a fill of one pixel.
    static quint32 filledPixel(const QColor& colour) {
        // Asking the painter keeps directly written cells equal to painted ones down to the
        // rounding. Each call makes an image and a painter, so callers cache the result.
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&probe);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRectF(0, 0, 1, 1), colour);
        p.end();
        return reinterpret_cast<const quint32*>(probe.constBits())[0];
    }
    // A whole cell, as fill draws it: the pixels the painter's fill would set, written directly.
    void fillCell(int x, int y, int W, int H, quint32 compPixel, quint32 layPixel) {
        const QRect r = QRect(x, y, W, H) & bounds;
        if (r.isEmpty()) return;
        for (int row = r.top(); row <= r.bottom(); ++row)
            std::fill_n(compBits + row * compStride + r.left(), r.width(), compPixel);
        const QRect area = QRect(x - 2, y - 2, W + 4, H + 4) & bounds;
        if (!area.isEmpty()) st.dirty |= area;
        if (selected)
            for (int row = r.top(); row <= r.bottom(); ++row)
                std::fill_n(layBits + row * layStride + r.left(), r.width(), layPixel);
    }

    // A split cell's half, as the painter's polygon fill draws it.
    void fillRuns(const TriangleRuns& t, int x, int y, int W, int H, quint32 compPixel, quint32 layPixel) {
        // The area the polygon's bounding rectangle touched.
        const QRect area = QRect(x - 2, y - 2, W + 5, H + 5) & bounds;
        if (area.isEmpty()) return;
        st.dirty |= area;
        for (const TriangleRuns::Run& run : t.runs) {
            const int row = y + run.dy;
            if (row < bounds.top() || row > bounds.bottom()) continue;
            const int from = std::max(x + run.from, bounds.left());
            // to is past the last pixel but QRect::right() is the last pixel, hence the + 1: on a
            // 100 pixel canvas a run 95 to 105 is cut to 95 to 100.
            const int to = std::min(x + run.to, bounds.right() + 1);
            if (from >= to) continue;
            std::fill_n(compBits + row * compStride + from, to - from, compPixel);
            if (selected) std::fill_n(layBits + row * layStride + from, to - from, layPixel);
        }
    }

    QColor withAlpha(const QColor& c) const {
        QColor out = c;
        out.setAlpha(alpha);
        return out;
    }
    // Records what was drawn in the composite, rounded outwards with 2 pixels to spare. An area
    // missing here would be neither painted to the caller nor cleared by the next call.
    void touch(const QRectF& r) {
        const QRect area = r.toAlignedRect().adjusted(-2, -2, 2, 2) & bounds;
        if (!area.isEmpty()) st.dirty |= area;
    }
    // Both painters run in Source mode, so a fill replaces what lower rows left, coverage
    // included, and overlapping rows don't add up.
    void fill(const QRectF& r, const QColor& colour) {
        if (!r.intersects(bounds)) return;
        comp.fillRect(r, withAlpha(colour));
        touch(r);
        if (selected) lay.fillRect(r, colour);
    }
    void polygon(const QPoint* pts, const QColor& colour) {
        comp.setPen(Qt::NoPen);
        comp.setBrush(withAlpha(colour));
        comp.drawPolygon(pts, 3);
        touch(QPolygon({pts[0], pts[1], pts[2]}).boundingRect());
        if (selected) {
            lay.setPen(Qt::NoPen);
            lay.setBrush(colour);
            lay.drawPolygon(pts, 3);
        }
    }
};

// Must run before cutDragPicture, which takes the cut from frameOffset and st.frame. placed tells
// the caller that the frame comes from this call.
void placeFrame(Walk& w, const LayerBox& box) {
    const QRect frame = layerFrameRect(box, w.view);
    w.frameOffset = frame.topLeft();
    w.st.frame = frame;
    w.st.frameCell = layerFrameCell(frame, w.view);
    w.st.placed = true;
}

// Draws whole cells (dir 0) and split ones (dir 1 or 2); other directions draw nothing. With
// box.left 3, X 4, view.topLeftX 5 and cells 10 pixels wide, a stitch lies at cell 7 and pixel (7
// - 5) * 10 = 20. A colour outside the palette throws and leaves out the rest of the row.
void drawStitches(Walk& w, const LayerXml::Parsed& p, const LayerBox& box) {
    const LayerView& v = w.view;
    const int W = v.squareSize, H = v.squareSizeY;
    // Pixels of whole cells by palette index, found on first use: the row's coverage is fixed.
    std::array<qint64, Chart::kPaletteSlots> compPixels, layPixels;
    // -1 means not found yet; 0 can't, because it is the pixel of a row without coverage, so the
    // entries are wider than a pixel.
    compPixels.fill(-1);
    layPixels.fill(-1);
    // The halves of split cells by direction and half, found on first use.
    std::array<TriangleRuns, 4> triangles;
    for (const LayerXml::StitchElement& s : p.stitches) {
        // 64-bit sums and products can't overflow on far-off coordinates; past the tests below, px
        // and py lie on the canvas and fit an int.
        const qint64 cx = qint64(box.left) + whole(s.X), cy = qint64(box.top) + whole(s.Y);
        if (cx < v.topLeftX || cy < v.topLeftY) continue;
        const qint64 px = (cx - v.topLeftX) * W, py = (cy - v.topLeftY) * H;
        // Past the right or bottom edge nothing would show.
        if (px >= w.bounds.width() || py >= w.bounds.height()) continue;
        const int x = int(px), y = int(py);
        const int dir = whole(s.HSDIR);
        if (dir == 0) {
            const int c = whole(s.C);
            const QColor& colour = paletteColour(w.chart, c);
            if (!w.compBits) {
                w.fill(QRectF(x, y, W, H), colour);
                continue;
            }
            qint64& comp = compPixels[size_t(c)];
            if (comp < 0) comp = Walk::filledPixel(w.withAlpha(colour));
            qint64& lay = layPixels[size_t(c)];
            if (w.selected && lay < 0) lay = Walk::filledPixel(colour);
            w.fillCell(x, y, W, H, quint32(comp), quint32(lay));
        } else if ((dir == 1 || dir == 2) && w.compBits) {
            const int c1 = whole(s.C), c2 = whole(s.C2);
            for (const int half : {0, 1}) {
                const int c = half == 0 ? c1 : c2;
                // 0 or less leaves this half undrawn, while a whole cell draws 0 as a palette
                // entry.
                if (c <= 0) continue;
                const QColor& colour = paletteColour(w.chart, c);
                qint64& comp = compPixels[size_t(c)];
                if (comp < 0) comp = Walk::filledPixel(w.withAlpha(colour));
                qint64& lay = layPixels[size_t(c)];
                if (w.selected && lay < 0) lay = Walk::filledPixel(colour);
                TriangleRuns& runs = triangles[size_t((dir - 1) * 2 + half)];
                if (!runs.made) runs.make(dir, half, W, H);
                w.fillRuns(runs, x, y, W, H, quint32(comp), quint32(lay));
            }
        } else if (dir == 1 || dir == 2) {
            // The same corners as TriangleRuns::corners; a change to the shape has to be made in
            // both.
            const int c1 = whole(s.C), c2 = whole(s.C2);
            if (c1 > 0) {
                const std::array<QPoint, 3> pts =
                    dir == 1 ? std::array{QPoint(x, y), QPoint(x + W, y + H), QPoint(x, y + H)}
                             : std::array{QPoint(x, y), QPoint(x + W, y), QPoint(x, y + H)};
                w.polygon(pts.data(), paletteColour(w.chart, c1));
            }
            if (c2 > 0) {
                const std::array<QPoint, 3> pts =
                    dir == 1 ? std::array{QPoint(x, y), QPoint(x + W, y), QPoint(x + W, y + H)}
                             : std::array{QPoint(x + W, y), QPoint(x + W, y + H), QPoint(x, y + H)};
                w.polygon(pts.data(), paletteColour(w.chart, c2));
            }
        }
    }
}

// Thickness starts at the cell width over bsDivide and grows by a quarter of that for each strand
// above 2: cells of 20 pixels, bsDivide 5 and 4 strands give 4 * 1.5 = 6 pixels. Anything below 2
// is raised to 2.
void drawBackstitches(Walk& w, const LayerXml::Parsed& p, const LayerBox& box, int bsDivide) {
    const LayerView& v = w.view;
    int base = int(std::trunc(double(v.squareSize) / std::max(1, bsDivide)));
    if (base == 0) base = 1;
    QPen pen;
    pen.setCapStyle(Qt::FlatCap);
    for (const LayerXml::BackStitchElement& b : p.backstitches) {
        const int cul = whole(b.CUL);
        const QColor colour = paletteColour(w.chart, cul);
        const qint64 strands = paletteStrands(w.chart, cul);
        if (whole(b.DAISY) >= 2) continue;
        double thick = base * (1 + float(strands - 2) / 4);
        if (thick < 2) thick = 2;
        const QPointF a((b.X1 + box.left - v.topLeftX) * v.squareSize,
                        (b.Y1 + box.top - v.topLeftY) * v.squareSizeY);
        const QPointF e((b.X2 + box.left - v.topLeftX) * v.squareSize,
                        (b.Y2 + box.top - v.topLeftY) * v.squareSizeY);
        // A level or upright line has a rectangle without area, which intersects nothing, so it is
        // widened by the thickness. Lines starting outside the view are kept if they reach into
        // it.
        const QRectF reach = QRectF(a, e).normalized().adjusted(-thick, -thick, thick, thick);
        if (!reach.intersects(w.bounds)) continue;
        pen.setWidthF(thick);
        pen.setColor(w.withAlpha(colour));
        w.comp.setPen(pen);
        w.comp.drawLine(a, e);
        w.touch(reach);
        if (w.selected) {
            pen.setColor(colour);
            w.lay.setPen(pen);
            w.lay.drawLine(a, e);
        }
    }
}

// Diameter in pixels, or -1 for kinds that aren't round, which drawKnots passes on to markSize.
// Kind 1 follows the cell alone; the others scale with S * hpi: cells of 10 pixels and hpi 14 give
// kind 56 a diameter of 140 / 4 = 35.
double beadDiameter(int kind, int S, double hpi) {
    switch (kind) {
    case 1:
        return 0.8 * S;
    case 53:
        return S * hpi / 10.0;
    case 54:
        return S * hpi / 8.1;
    case 55:
        return S * hpi / 5.0;
    case 56:
        return S * hpi / 4.0;
    case 58:
        return S * hpi * 8.0 / 25.4;
    case 59:
        return S * hpi * 3.0 / 8.0;
    case 60:
        return S * hpi * 2.5 / 25.4;
    default:
        return -1;
    }
}

// Width and height of the block marks; empty for other kinds.
QSize markSize(int kind, int S, int Sy) {
    // Halves are rounded down, so a cell 1 pixel wide gives kind 2 a width of 0, and drawKnots
    // leaves an empty size out.
    switch (kind) {
    case 2:
        return {S / 2, Sy / 2};
    case 3:
        return {int(std::trunc(S * 0.5)), Sy};
    case 4:
        return {S, Sy / 2};
    case 5:
    case 10:
        return {S, Sy};
    case 6:
        return {int(std::trunc(1.5 * S)), Sy};
    case 7:
        return {S, int(std::trunc(1.5 * Sy))};
    case 8:
        return {int(std::trunc(1.5 * S)), int(std::trunc(1.5 * Sy))};
    case 9:
        return {2 * S, 2 * Sy};
    default:
        if (kind >= 11 && kind <= 17) return {(kind - 9) * S, Sy};
        return {};
    }
}

// Four flat ellipses, each turned a further 45 degrees about the anchor. Later ones cover parts of
// the earlier borders, so their order shows. KnotStamp repeats these steps and has to be changed
// with them.
void drawFrenchKnot(Walk& w, QPointF anchor, const QColor& colour) {
    const double S = w.view.squareSize;
    const QRectF ellipse(-0.4 * S, -0.15 * S, 0.8 * S, 0.3 * S);
    const QRectF reach(anchor.x() - 0.5 * S, anchor.y() - 0.5 * S, S, S);
    if (!reach.intersects(w.bounds)) return;
    const auto draw = [&](QPainter& g, const QColor& fill, const QColor& border) {
        g.save();
        g.translate(anchor);
        g.setBrush(fill);
        g.setPen(QPen(border, 1));
        for (int k = 0; k < 4; ++k) {
            g.drawEllipse(ellipse);
            g.rotate(qRadiansToDegrees(0.7853975));
        }
        g.restore();
    };
    draw(w.comp, w.withAlpha(colour), w.withAlpha(darken(colour)));
    w.touch(reach);
    if (w.selected) draw(w.lay, colour, darken(colour));
}

// A French knot as drawFrenchKnot's painter sets its pixels, for one cell size and one fraction of a
// pixel that the anchor lies off the whole pixel: each knot with that fraction copies them. kind:
// 0 left as it was, 1 the fill, 2 the border.
struct KnotStamp {
    QPointF fraction;
    int origin = 0; // the anchor's whole pixel in the stamp
    int side = 0;
    std::vector<quint8> kind;

    // Pixels from the anchor's whole pixel to the stamp's edge: past the ellipses and their border.
    static int reach(int S) { return int(std::ceil(0.4 * S)) + 4; }

    // Draws the knot in two marker colours and sorts the pixels into kinds. Cells of 10 pixels
    // give a reach of 4 + 4 = 8, so a stamp 17 pixels a side with the anchor's whole pixel at 8.
    // The fraction stays in the shift because it affects which pixels are set.
    KnotStamp(QPointF f, int S) : fraction(f) {
        origin = reach(S);
        side = 2 * origin + 1;
        QImage shape(side, side, QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        // Opaque colours are stored unchanged in the premultiplied format, and without
        // antialiasing none are mixed, so exact comparison works below.
        constexpr QRgb kFill = 0xFF0000FFu, kBorder = 0xFFFF0000u;
        QPainter g(&shape);
        g.setCompositionMode(QPainter::CompositionMode_Source);
        g.setRenderHint(QPainter::Antialiasing, false);
        g.translate(QPointF(origin + f.x(), origin + f.y()));
        g.setBrush(QColor::fromRgba(kFill));
        g.setPen(QPen(QColor::fromRgba(kBorder), 1));
        const QRectF ellipse(-0.4 * S, -0.15 * S, 0.8 * S, 0.3 * S);
        for (int k = 0; k < 4; ++k) {
            g.drawEllipse(ellipse);
            g.rotate(qRadiansToDegrees(0.7853975));
        }
        g.end();
        kind.resize(size_t(side) * size_t(side));
        for (int y = 0; y < side; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
            for (int x = 0; x < side; ++x)
                kind[size_t(y * side + x)] = line[x] == kFill ? 1 : line[x] == kBorder ? 2 : 0;
        }
    }
};

// The knot's fill and border pixels by palette index, in the composite and in the selected layer.
struct KnotPixels {
    std::array<qint64, 4> pixels{-1, -1, -1, -1}; // composite fill, border; layer fill, border
};

// Copies a stamp instead of painting, and makes one when a new fraction turns up: anchors at x
// 23.5 and 43.5 share the fraction 0.5. Needs w.compBits, and pixels must have an entry for each
// palette slot.
void stampFrenchKnot(Walk& w, QPointF anchor, int cul, std::vector<KnotStamp>& stamps,
                     std::vector<KnotPixels>& pixels) {
    const int S = w.view.squareSize;
    const QRectF reach(anchor.x() - 0.5 * S, anchor.y() - 0.5 * S, S, S);
    if (!reach.intersects(w.bounds)) return;
    const QColor& colour = paletteColour(w.chart, cul);
    const double wholeX = std::floor(anchor.x()), wholeY = std::floor(anchor.y());
    // Cut by the canvas edge, the painter rasterises the knot otherwise: it draws those itself.
    const int far = KnotStamp::reach(S);
    // The copying loop doesn't clip, so the whole stamp must lie on the canvas.
    if (!w.bounds.contains(QRect(int(wholeX) - far, int(wholeY) - far, 2 * far + 1, 2 * far + 1)))
        return drawFrenchKnot(w, anchor, colour);
    const QPointF fraction(anchor.x() - wholeX, anchor.y() - wholeY);
    // Exactly the same fraction: QPointF's own comparison is fuzzy.
    auto stamp = std::find_if(stamps.begin(), stamps.end(), [&](const KnotStamp& k) {
        return k.fraction.x() == fraction.x() && k.fraction.y() == fraction.y();
    });
    if (stamp == stamps.end()) stamp = stamps.emplace(stamps.end(), fraction, S);
    KnotPixels& p = pixels[size_t(cul)];
    if (p.pixels[0] < 0) {
        p.pixels[0] = Walk::filledPixel(w.withAlpha(colour));
        p.pixels[1] = Walk::filledPixel(w.withAlpha(darken(colour)));
    }
    if (w.selected && p.pixels[2] < 0) {
        p.pixels[2] = Walk::filledPixel(colour);
        p.pixels[3] = Walk::filledPixel(darken(colour));
    }
    const int left = int(wholeX) - stamp->origin, top = int(wholeY) - stamp->origin;
    const QRect area(left, top, stamp->side, stamp->side);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const quint8* kinds = stamp->kind.data() + size_t((y - top) * stamp->side);
        for (int x = area.left(); x <= area.right(); ++x) {
            const quint8 k = kinds[x - left];
            if (!k) continue;
            // Fill (1) takes entry 0 here and 2 for the layer; border (2) takes 1 and 3.
            w.compBits[y * w.compStride + x] = quint32(p.pixels[size_t(k - 1)]);
            if (w.selected) w.layBits[y * w.layStride + x] = quint32(p.pixels[size_t(k + 1)]);
        }
    }
    w.touch(reach);
}

// Kind 0 is a French knot and round beads are centred on the anchor, while the block marks have
// their top-left corner there. An anchor left of or above the view drops the whole mark, even if
// part of it would reach in.
void drawKnots(Walk& w, const LayerXml::Parsed& p, const LayerBox& box) {
    const LayerView& v = w.view;
    std::vector<KnotStamp> stamps;
    std::vector<KnotPixels> knotPixels(Chart::kPaletteSlots);
    for (const LayerXml::KnotElement& k : p.knots) {
        if (k.X1 + box.left < v.topLeftX || k.Y1 + box.top < v.topLeftY) continue;
        const int cul = whole(k.CUL), kind = whole(k.Bead);
        const QPointF anchor((k.X1 + box.left - v.topLeftX) * v.squareSize,
                             (k.Y1 + box.top - v.topLeftY) * v.squareSizeY);
        if (kind == 0) {
            if (w.compBits)
                stampFrenchKnot(w, anchor, cul, stamps, knotPixels);
            else
                drawFrenchKnot(w, anchor, paletteColour(w.chart, cul));
            continue;
        }
        const double d = beadDiameter(kind, v.squareSize, w.chart.hpival);
        if (d >= 0) {
            const QRectF circle(anchor.x() - d / 2, anchor.y() - d / 2, d, d);
            if (d == 0 || !circle.intersects(w.bounds)) continue;
            const QColor colour = paletteColour(w.chart, cul);
            w.comp.setPen(Qt::NoPen);
            w.comp.setBrush(w.withAlpha(colour));
            w.comp.drawEllipse(circle);
            w.touch(circle);
            if (w.selected) {
                w.lay.setPen(Qt::NoPen);
                w.lay.setBrush(colour);
                w.lay.drawEllipse(circle);
            }
            continue;
        }
        const QSize size = markSize(kind, v.squareSize, v.squareSizeY);
        if (size.isEmpty()) continue;
        if (kind == 3 && cul <= 0) continue;
        w.fill(QRectF(anchor, QSizeF(size)), paletteColour(w.chart, cul));
    }
}

const QImage& storedPicture(const Chart& c, double index) {
    const int i = whole(index);
    if (i < 0 || i >= c.BundledPics.size()) throw std::out_of_range("layer picture index outside the store");
    return c.BundledPics[i];
}

// Draws a stored picture stretched over rect, and gives the whole rectangle the row's coverage.
// The picture lies over what the rows below drew, so its see-through pixels show them (and white
// where they drew nothing); they never wipe them.
void drawPicture(Walk& w, const QImage& picture, const QRect& rect, bool intoComposite) {
    // Works on a copy of the visible part: pixels already drawn are made opaque again, the picture
    // is blended over them, and the result is brought down to w.alpha. Blending into the composite
    // itself would leave the lower rows' coverage in the see-through parts.
    const QRect area = rect & w.bounds;
    if (area.isEmpty()) return;
    if (intoComposite) {
        QImage under(area.size(), QImage::Format_ARGB32_Premultiplied);
        const QImage& composite = w.st.composite;
        for (int y = 0; y < area.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(composite.constScanLine(area.top() + y)) + area.left();
            auto* to = reinterpret_cast<QRgb*>(under.scanLine(y));
            for (int x = 0; x < area.width(); ++x)
                to[x] = qAlpha(from[x]) == 0 ? 0xFFFFFFFFu : (qUnpremultiply(from[x]) | 0xFF000000u);
        }
        QPainter g(&under);
        g.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Drawn at full size from its own corner, so cutting at the canvas edge doesn't change the
        // scale: a rect at x -30 with area at 0 is drawn at -30.
        g.drawImage(QRect(rect.topLeft() - area.topLeft(), rect.size()), picture);
        // DestinationIn multiplies the opaque result by the brush's alpha, so each pixel ends with
        // w.alpha.
        g.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        g.fillRect(under.rect(), QColor(0, 0, 0, w.alpha));
        g.end();
        w.comp.drawImage(area.topLeft(), under);
        w.touch(area);
    }
    if (w.selected) {
        // In Source mode the picture's see-through pixels would erase the layer's stitches drawn
        // before it. Source is put back because the other drawing routines expect it.
        w.lay.setCompositionMode(QPainter::CompositionMode_SourceOver);
        w.lay.drawImage(rect, picture);
        w.lay.setCompositionMode(QPainter::CompositionMode_Source);
    }
}

// Cuts the frame out of st.laypic and fades it. dragPicOffset is where the cut starts inside the
// frame: a frame at x -30 is cut from canvas x 0, so the offset is 30. A frame wholly off the
// canvas gives a null image.
void cutDragPicture(Walk& w) {
    LayerDrawState& st = w.st;
    const QRect source = QRect(w.frameOffset, st.frame.size()) & st.laypic.rect();
    st.dragPicOffset = source.topLeft() - w.frameOffset;
    if (source.isEmpty()) {
        st.dragPic = QImage();
        return;
    }
    QImage pic(source.size(), QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::transparent);
    const bool clearWhite = st.laypicWhiteClear;
    for (int y = 0; y < source.height(); ++y) {
        const auto* from =
            reinterpret_cast<const QRgb*>(st.laypic.constScanLine(source.top() + y)) + source.left();
        auto* to = reinterpret_cast<QRgb*>(pic.scanLine(y));
        // Cells are runs of one colour: the last pixel's answer is usually the next one's.
        QRgb last = 0, faded = 0;
        for (int x = 0; x < source.width(); ++x) {
            const QRgb p = from[x];
            if (p == 0 || (clearWhite && p == 0xFFFFFFFFu)) continue;
            if (p != last) {
                last = p;
                // Premultiplied channels must shrink with alpha: opaque red 255 becomes red 175 at
                // alpha 175. Fading alpha alone would leave a colour above its alpha, which the
                // format doesn't allow.
                faded = qRgba(qRed(p) * kDragAlpha / 255, qGreen(p) * kDragAlpha / 255,
                              qBlue(p) * kDragAlpha / 255, qAlpha(p) * kDragAlpha / 255);
            }
            to[x] = faded;
        }
    }
    st.dragPic = pic;
}

// Draws a row's stitches, then lines, knots and an IMAGE row's picture, each over the last. The
// frame is placed first, so a row broken off by an exception can still be cut for dragging.
void contentStep(Walk& w, const LayerRow& row, const LayerXml::Parsed& p, int bsDivide) {
    if (!p.props.found) throw std::runtime_error("no layer properties");
    const LayerBox box = layerBox(p.props);
    if (w.selected) placeFrame(w, box);
    drawStitches(w, p, box);
    drawBackstitches(w, p, box, bsDivide);
    drawKnots(w, p, box);
    if (row.kind.compare("IMAGE"_L1, Qt::CaseInsensitive) == 0) {
        const QImage& picture = storedPicture(w.chart, p.props.thepicture);
        if (!picture.isNull()) drawPicture(w, picture, layerPictureRect(box, w.view), true);
    }
    w.st.laypicWhiteClear = true;
}

// False when the row's picture index is bad: the row is left out.
bool tracingStep(Walk& w, const LayerXml::Parsed& p, bool onionPass) {
    // False makes Layers_DrawAll log the row and go on; missing properties count like a bad index.
    // A null picture is no error, but places no frame.
    if (!p.props.found) return false;
    const LayerBox box = layerBox(p.props);
    const int index = whole(p.props.thepicture);
    if (index < 0 || index >= w.chart.BundledPics.size()) return false;
    const QImage& picture = w.chart.BundledPics[index];
    if (!picture.isNull()) {
        const QRect rect = layerPictureRect(box, w.view);
        if (w.selected) placeFrame(w, box);
        const bool selected = w.selected;
        // Switched off so that drawPicture leaves lay alone; the layer takes the picture below, in
        // the late pass too, when the composite doesn't.
        w.selected = false;
        if (onionPass) drawPicture(w, picture, rect, true);
        w.selected = selected;
        if (selected && rect.intersects(w.bounds)) w.lay.drawImage(rect, picture);
    }
    w.st.laypicWhiteClear = false;
    return true;
}

} // namespace

// The inputs of a late pass without tracing layers, and its outputs; the composite and the selected
// layer's picture are those it left.
struct LayerDrawMemo {
    struct Row {
        // The copies share the rows' text. While the memo holds it, that memory can't be reused
        // for other text, which the address comparison in sameInputs rests on.
        QString data, kind, transparency;
        bool visible = false;
    };
    std::vector<Row> rows;
    std::array<QColor, Chart::kPaletteSlots> colours;
    std::array<qint64, Chart::kPaletteSlots> strands{};
    double hpival = 0;
    // Cache keys stand in for the pixels: QImage gives an altered image a new key.
    std::vector<qint64> pictures;
    QSize size;
    int left = 0, top = 0, cellWidth = 0, cellHeight = 0, bsDivide = 0, selectedRow = 0;
    // st.frame as given to the call. It counts as an input because cutDragPicture uses its size
    // when the selected row places no frame.
    QRect frameIn;
    // Cache keys at the end of the pass; a different key later means the picture was changed or
    // replaced.
    qint64 composite = 0, laypic = 0;

    // What the call told the window, given again when the memo answers.
    struct Outputs {
        bool placed = false;
        QRect frame;
        QPoint frameCell, dragPicOffset;
        QImage dragPic;
        bool laypicWhiteClear = false;

        static Outputs of(const LayerDrawState& st) {
            return {st.placed, st.frame, st.frameCell, st.dragPicOffset, st.dragPic, st.laypicWhiteClear};
        }
        void giveTo(LayerDrawState& st) const {
            st.placed = placed;
            st.frame = frame;
            st.frameCell = frameCell;
            st.dragPicOffset = dragPicOffset;
            st.dragPic = dragPic;
            st.laypicWhiteClear = laypicWhiteClear;
        }
    } outputs;

    // Has to run before the drawing, while st.frame is still the caller's; keys and outputs are
    // filled in afterwards.
    LayerDrawMemo(const Chart& chart, const LayerDrawState& st, QSize s, int l, int t, int w, int h, int d)
        : colours(chart.palRGB), strands(chart.palStrands), hpival(chart.hpival), size(s), left(l), top(t),
          cellWidth(w), cellHeight(h), bsDivide(d), selectedRow(st.selectedRow), frameIn(st.frame) {
        rows.reserve(chart.layerRows.size());
        for (const LayerRow& row : chart.layerRows)
            rows.push_back({row.data, row.kind, row.transparency, row.visible});
        for (const QImage& picture : chart.BundledPics)
            pictures.push_back(picture.cacheKey());
    }

    bool sameInputs(const LayerDrawMemo& o) const {
        const auto same = [](const QString& a, const QString& b) {
            return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
        };
        if (rows.size() != o.rows.size()) return false;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row &a = rows[i], &b = o.rows[i];
            if (a.visible != b.visible || !same(a.data, b.data) || a.kind != b.kind ||
                a.transparency != b.transparency)
                return false;
        }
        // A call that placed the frame drew nothing from the frame it was given.
        return colours == o.colours && strands == o.strands && hpival == o.hpival && pictures == o.pictures &&
               size == o.size && left == o.left && top == o.top && cellWidth == o.cellWidth &&
               cellHeight == o.cellHeight && bsDivide == o.bsDivide && selectedRow == o.selectedRow &&
               (o.outputs.placed || frameIn == o.frameIn);
    }
};

namespace {

// A tracing layer the passes would draw; without one the early pass draws nothing.
bool anyTracingLayer(const Chart& chart) {
    // The walk's own conditions, with the parse last so rows of other kinds skip it. A row with a
    // bad picture index still counts.
    for (const LayerRow& row : chart.layerRows)
        if (row.visible && row.kind.compare("ONION"_L1, Qt::CaseInsensitive) == 0 &&
            LayerXml::parse(row.data)->wellFormed)
            return true;
    return false;
}

} // namespace

// Called for the early pass with onionPass, which draws tracing rows, then without it for the
// others and the drag picture. Each call paints its composite to g before it returns, so the late
// one may clear what the early one left. Standard exceptions end in the log.
void Layers_DrawAll(const Chart& chart, LayerDrawState& st, QPainter& g, int left, int top, int cellWidth,
                    int cellHeight, bool onionPass, int bsDivide) {
    st.placed = false;
    const QPaintDevice* device = g.device();
    if (!device) return;
    const QSize size(device->width(), device->height());
    if (size.isEmpty()) return;
    std::unique_ptr<LayerDrawMemo> memo;
    try {
        // Without tracing layers the early pass would only clear what the late one draws again; left
        // alone, the late pass of a view drawn before can reuse its pictures.
        const bool tracing = anyTracingLayer(chart);
        if (onionPass && !tracing) return;
        if (!tracing) {
            memo = std::make_unique<LayerDrawMemo>(chart, st, size, left, top, cellWidth, cellHeight, bsDivide);
            const LayerDrawMemo* last = st.drawn.get();
            if (last && last->composite == st.composite.cacheKey() && last->laypic == st.laypic.cacheKey() &&
                memo->sameInputs(*last)) {
                last->outputs.giveTo(st);
                if (!st.dirty.isEmpty()) g.drawImage(st.dirty.topLeft(), st.composite, st.dirty);
                return;
            }
        }
        // Dropped before the pictures change, so a pass that breaks off leaves no memo describing
        // pictures it has half redrawn.
        st.drawn.reset();
        if (st.composite.size() != size) {
            st.composite = QImage(size, QImage::Format_ARGB32_Premultiplied);
            // New image memory is uninitialised, so all of it is cleared; an image of the same
            // size has drawing only inside st.dirty.
            st.composite.fill(Qt::transparent);
        } else if (!st.dirty.isEmpty()) {
            QPainter clear(&st.composite);
            clear.setCompositionMode(QPainter::CompositionMode_Source);
            clear.fillRect(st.dirty, Qt::transparent);
        }
        st.dirty = QRect();
        // Cleared every call, so a drag picture never shows what an earlier call drew.
        if (st.laypic.size() != size) st.laypic = QImage(size, QImage::Format_ARGB32_Premultiplied);
        st.laypic.fill(Qt::transparent);

        Walk w(chart, st);
        w.bounds = QRect(QPoint(0, 0), size);
        if (st.composite.format() == QImage::Format_ARGB32_Premultiplied &&
            st.laypic.format() == QImage::Format_ARGB32_Premultiplied) {
            // Taken before the painters begin: bits() detaches an image that is still shared, and
            // a copy made later would leave the pointers and the painters on different pixels.
            w.compBits = reinterpret_cast<quint32*>(st.composite.bits());
            w.compStride = st.composite.bytesPerLine() / 4;
            w.layBits = reinterpret_cast<quint32*>(st.laypic.bits());
            w.layStride = st.laypic.bytesPerLine() / 4;
        }
        w.view = LayerView{left, top, std::max(1, cellWidth), std::max(1, cellHeight)};
        w.comp.begin(&st.composite);
        w.lay.begin(&st.laypic);
        for (QPainter* p : {&w.comp, &w.lay}) {
            p->setCompositionMode(QPainter::CompositionMode_Source);
            p->setRenderHint(QPainter::Antialiasing, false);
        }
        const int rows = int(chart.layerRows.size());
        // Backwards, so that row 0 is drawn last and ends on top.
        for (int i = rows - 1; i >= 0; --i) {
            const LayerRow& row = chart.layerRows[size_t(i)];
            const auto parsed = LayerXml::parse(row.data);
            if (!parsed->wellFormed) continue; // a damaged row is left out, the others drawn
            if (!row.visible) continue;
            const QColor shade = XmlValues::readColour(row.transparency);
            // The grey level is the transparency: black gives alpha 255, grey 128 gives 127 and
            // white gives 0.
            w.alpha = 255 - qGray(shade.rgb());
            w.selected = i == st.selectedRow;
            const bool onion = row.kind.compare("ONION"_L1, Qt::CaseInsensitive) == 0;
            // Content rows wait for the late pass; tracing rows are visited in both, since the
            // late one needs them for the drag picture.
            if (!onion && !onionPass) {
                try {
                    contentStep(w, row, *parsed, bsDivide);
                } catch (const std::exception&) {
                    // The row's remaining elements are left out; the walk goes on.
                }
            }
            if (onion && !tracingStep(w, *parsed, onionPass)) {
                Routines::WriteLog(QStringLiteral("Error drawing layer"));
                continue;
            }
            // The late call cuts it again after the early one, so only its cut is kept.
            if (w.selected && !onionPass) cutDragPicture(w);
        }
        w.comp.end();
        w.lay.end();
        if (!st.dirty.isEmpty()) g.drawImage(st.dirty.topLeft(), st.composite, st.dirty);
        if (memo) {
            // Read only now, since drawing gives the images new keys.
            memo->composite = st.composite.cacheKey();
            memo->laypic = st.laypic.cacheKey();
            memo->outputs = LayerDrawMemo::Outputs::of(st);
            st.drawn = std::move(memo);
        }
    } catch (const std::exception&) {
        // An error in the walk outside contentStep ends here before the composite is painted or a
        // memo stored; st.dirty still holds what the next call must clear.
        Routines::WriteLog(QStringLiteral("Error drawing layer"));
    }
}
