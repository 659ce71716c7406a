/*
 * Paints a chart's knots, beads, buttons, block marks and backstitch lines into the view's
 * off-screen picture. DrawBackStitches works in three passes, block marks first, then lines, then
 * round marks, so a later pass covers an earlier one. Its lists come from knotsInOrder and
 * backstitchesInOrder, which keep copies in the view and rebuild them when the chart collection's
 * revision changes; a coarse test in cells and an exact one in pixels then drop marks out of view.
 * Round marks are painted once per look into the view's sprite store and copied from there.
 * Add_Bead_DrawNow and paintPlacedMark bypass the lists and sprites and paint a single mark
 * straight onto the picture.
 */
#include "render/BackstitchOverlay.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/MarkEdits.h"
#include "render/ChartRenderer.h"
#include "render/DesignViewState.h"
#include "render/MarkDrawing.h"
#include "render/MiniKey.h"
#include "render/RenderSettings.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

// Returns a reference into order, so the result changes with the next rebuild of that object. Only
// the revision number is compared, not the chart itself. Lines and spans share one index: lines[i]
// is described by spans[i], and both must be rebuilt together.
const std::vector<std::pair<QString, BackStitch>>& backstitchesInOrder(const Chart& chart,
                                                                       BackstitchDrawOrder& order) {
    const std::uint64_t revision = chart.colBackStitches.revision();
    if (order.sorted && order.revision == revision) return order.lines;
    order.lines.clear();
    order.lines.reserve(size_t(chart.colBackStitches.size()));
    for (const auto& [key, line] : chart.colBackStitches)
        order.lines.emplace_back(key, line);
    // The stable sort leaves lines of equal sequence in the collection's own order, so which of
    // two crossing lines lies on top does not change between redraws.
    std::stable_sort(order.lines.begin(), order.lines.end(),
                     [](const auto& a, const auto& b) { return a.second.sequence < b.second.sequence; });
    order.spans.clear();
    order.spans.reserve(order.lines.size());
    for (const auto& [key, line] : order.lines) {
        // A daisy or bugle is wider than the box around its two ends. The sum of both distances is
        // at least the true length at any angle: ends 3 across and 4 down give 7 where the length
        // is 5. Plain lines need no such reach.
        const double reach =
            line.DaisyType > 0 ? std::abs(line.x1 - line.x2) + std::abs(line.y1 - line.y2) : 0;
        order.spans.push_back({float(std::min(line.x1, line.x2)), float(std::min(line.y1, line.y2)),
                               float(std::max(line.x1, line.x2)), float(std::max(line.y1, line.y2)),
                               float(reach)});
    }
    // Stored last, so a rebuild broken off by an exception does not pass for a finished one of
    // this revision.
    order.revision = revision;
    order.sorted = true;
    return order.lines;
}

// Keeps the collection's order without sorting. The spots are a compact copy of position and kind
// under the same index as the knots, so the drawing loops can reject a mark without touching its
// full record.
const KnotDrawList& knotsInOrder(const Chart& chart, KnotDrawList& list) {
    const std::uint64_t revision = chart.colKnots.revision();
    if (list.built && list.revision == revision) return list;
    list.knots.clear();
    list.spots.clear();
    list.knots.reserve(size_t(chart.colKnots.size()));
    list.spots.reserve(size_t(chart.colKnots.size()));
    for (const auto& [key, knot] : chart.colKnots) {
        list.knots.emplace_back(key, knot);
        // The range is tested before narrowing to 32 bits, as a huge kind could otherwise wrap
        // into a real one: 4294967297 would become 1. Such kinds become -1, which is none of the
        // round kinds.
        const qint32 kind = knot.bIsBead >= 0 && knot.bIsBead <= 1000 ? qint32(knot.bIsBead) : -1;
        list.spots.push_back({float(knot.x1), float(knot.y1), kind});
    }
    list.revision = revision;
    list.built = true;
    return list;
}

namespace {

// Slot 0 counts as valid here. It holds the cloth colour, so callers that need a thread colour
// must also ask for 1 or more.
bool validIndex(qint64 i) {
    return i >= 0 && i < Chart::kPaletteSlots;
}

// Pixel positions of chart positions in the visible picture.
struct Mapping {
    int S = 1;
    int Sy = 1;
    int left = 0;
    int top = 0;
    double aspect = 1;
    // With S = 10 and left = 5, chart position 7.5 lands on pixel 25. Positions left of the view
    // come out negative.
    double px(double x) const { return (x - left) * S; }
    double py(double y) const { return (y - top) * Sy; }
};

// Both cell sizes are held at 1 or more because the aspect here and the window in cellWindow
// divide by them.
Mapping mappingOf(const DesignViewState& view) {
    Mapping m;
    m.S = std::max(view.SquareSize, 1);
    m.Sy = std::max(view.squaresizey, 1);
    m.left = view.TopLeftX;
    m.top = view.TopLeftY;
    m.aspect = double(m.Sy) / m.S;
    return m;
}

// The visible cells widened by a margin in cells: a cheap first test before the exact reach in
// pixels, as most marks of a large chart are far out of view.
struct CellWindow {
    double left, top, right, bottom;
    // The ends may come in either order. A mark that just touches the border counts as inside, so
    // the test errs towards drawing.
    bool outside(double x1, double y1, double x2, double y2) const {
        return std::max(x1, x2) < left || std::min(x1, x2) > right || std::max(y1, y2) < top ||
               std::min(y1, y2) > bottom;
    }
};

// With S = 10, left = 5, a picture 200 pixels wide and a margin of 12, the window runs from -7 to
// 37 cells.
CellWindow cellWindow(const Mapping& m, QSize picture, double marginX, double marginY) {
    return {m.left - marginX, m.top - marginY, m.left + double(picture.width()) / m.S + marginX,
            m.top + double(picture.height()) / m.Sy + marginY};
}

// Fractions of a pixel are cut off, not rounded: a mark half a cell wide at S = 15 gets 7 pixels.
QSize blockSize(const Mapping& m, qint64 kind) {
    const QSizeF cells = markSizeInCells(kind);
    return QSize(int(m.S * cells.width()), int(m.Sy * cells.height()));
}

// A null picture draws nothing, which lets callers pass one for a missing symbol. Only the top
// left 64 by 64 pixels of the source are used, scaled to the cell.
void drawCellPicture(QPainter& g, const QRect& r, const QImage& picture) {
    if (!picture.isNull()) g.drawImage(r, picture, QRect(0, 0, 64, 64));
}

// Throws before anything is painted. Add_Bead_DrawNow catches this and logs it, while
// paintPlacedMark lets it reach its caller.
QColor paletteColour(const Chart& chart, qint64 i) {
    if (!validIndex(i)) throw std::out_of_range("palette index");
    return chart.palRGB[size_t(i)];
}

// ---- layer 1: block marks ----

void drawBlock(QPainter& g, const Chart& chart, const DesignViewState& view, const RenderSettings& settings,
               const Mapping& m, const Knot& knot, const QColor& display) {
    // The mark's position is its top left corner here, whereas round marks treat theirs as the
    // centre. The caller has already checked that the colour is from 1 to the last slot, so the
    // palette arrays below are indexed without another test.
    const QRect r(int(m.px(knot.x1)), int(m.py(knot.y1)), blockSize(m, knot.bIsBead).width(),
                  blockSize(m, knot.bIsBead).height());
    const auto cul = size_t(knot.Cul);
    const QColor cloth = chart.palRGB[0];
    // The conditional yields a temporary picture, and binding it to the const reference keeps it
    // alive to the end of the function. A symbol number out of range gives a null picture.
    const QImage& symbol = validIndex(chart.palSymbol[cul])
                               ? settings.symbolPictures(chart.bIsKnit)[size_t(chart.palSymbol[cul])]
                               : QImage();
    switch (chart.iViewMode) {
    case 0:
    case 6:
        g.fillRect(r, display);
        if (const auto& blend = chart.palRGBBlend[cul]) drawBlendStripes(g, r, *blend);
        break;
    case 1:
        g.fillRect(r, cloth);
        drawCellPicture(g, r, symbol);
        break;
    case 2:
        g.fillRect(r, cloth);
        drawCellPicture(g, r, view.ColSyms[cul]);
        break;
    case 3:
        g.fillRect(r, display);
        if (const auto& blend = chart.palRGBBlend[cul]) drawBlendStripes(g, r, *blend);
        drawCellPicture(g, r, view.ColSyms[cul]);
        break;
    // No fill in this mode: what the picture already shows stays visible around the symbol, and
    // the outline is left out below for the same mode.
    case 4:
        drawCellPicture(g, r, view.ColSyms[cul]);
        break;
    default:
        g.fillRect(r, cloth);
        break;
    }
    if (chart.iViewMode != 4) drawCellOutline(g, r, chart.ThinGridcolor);
    if (knot.bIsBead == 10) drawMiniKeyLabel(g, r, chart.palNumber[cul].trimmed(), settings.fontname);
}

// What a mark can cover in the picture, generously: blocks with the mini-key label, round marks
// with their edges.
QRectF knotReach(const Chart& chart, const Mapping& m, const Knot& knot) {
    // The result only has to be large enough: too small a box would make marks vanish at the
    // picture's edge, too large a one merely costs a needless draw.
    const double x = m.px(knot.x1);
    const double y = m.py(knot.y1);
    if (isBlockMark(knot.bIsBead)) {
        const QSize size = blockSize(m, knot.bIsBead);
        const double labelWidth = knot.bIsBead == 10 ? 10.0 * size.width() : 0;
        return QRectF(x - 2, y - 2, size.width() + labelWidth + 4, size.height() + 4);
    }
    double r = m.S + 2; // knots and beads stay within their cell's size of the centre
    if (knot.bIsBead >= 41 && knot.bIsBead <= 65)
        r = buttonDiameter(knot.bIsBead, m.S, chart.hpival) / 2.0 + 4;
    // The vertical reach grows on tall cells and is not reduced on flat ones. With S = 10 and Sy =
    // 20, a knot gets 12 pixels sideways and 24 up and down.
    return QRectF(x - r, y - r * std::max(1.0, m.aspect), 2 * r, 2 * r * std::max(1.0, m.aspect));
}

// ---- layer 2: lines ----

struct LineStyle {
    QColor colour;
    double pen = 2;
    qint64 strands = 0;
    std::optional<DashPattern> dash;
};

void drawLine(QPainter& g, const Mapping& m, int lineOffset, const BackStitch& line, const LineStyle& style,
              const QRectF& visible) {
    const double length = std::hypot(line.x1 - line.x2, line.y1 - line.y2);
    if (line.DaisyType <= 0) {
        const QPointF from(m.px(line.x1) - lineOffset, m.py(line.y1) - lineOffset);
        const QPointF to(m.px(line.x2) - lineOffset, m.py(line.y2) - lineOffset);
        // The pen's width is added to the right and below. The extra pixel on the sides also gives
        // a level or upright line a box with some area, since QRectF reports no intersection for
        // one of zero width or height.
        const QRectF reach = QRectF(from, to).normalized().adjusted(-1, -1, style.pen + 1, style.pen + 1);
        if (!reach.intersects(visible)) return;
        // Only type 0 takes the colour's dash pattern; a negative type is drawn solid.
        drawBackstitchLine(g, from, to, style.pen, style.colour,
                           line.DaisyType == 0 ? style.dash : std::nullopt);
        return;
    }
    if (line.DaisyType > 2) return;
    const QPointF centre(m.px((line.x1 + line.x2) / 2), m.py((line.y1 + line.y2) / 2));
    // Sizes follow the horizontal cell size alone, whatever the angle. A daisy 3 cells long at S =
    // 20 is 62 pixels long and 3 high.
    const double width = m.S * length + 0.1 * m.S;
    const double height = (line.DaisyType == 1 ? 0.15 : 0.4) * m.S;
    // Half the diagonal covers the shape at any rotation, with the strands and edges added. The 62
    // by 3 daisy with 2 strands gets a radius of about 37.
    const double r =
        std::hypot(width / 2, height / 2) + double(std::max<qint64>(style.strands, 1)) + 0.1 * m.S + 2;
    if (!QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r).intersects(visible)) return;
    const double angle = stitchAngle(line.x1, line.y1, line.x2, line.y2);
    if (line.DaisyType == 1)
        drawDaisyLoop(g, centre, width, height, angle, style.colour, double(style.strands));
    else
        drawBugleBead(g, centre, width, height, 0.08 * m.S, 0.1 * m.S, angle, style.colour);
}

// The circles are 20 pixels across at every zoom, so a highlighted line can still be found when
// its cells are tiny. They take the same offset as the line.
void circleEnds(QPainter& g, const Mapping& m, int lineOffset, const BackStitch& line) {
    g.setPen(QPen(QColor(255, 0, 0), 2));
    g.setBrush(Qt::NoBrush);
    for (const QPointF end : {QPointF(line.x1, line.y1), QPointF(line.x2, line.y2)})
        g.drawEllipse(QRectF(m.px(end.x()) - lineOffset - 7, m.py(end.y()) - lineOffset - 7, 20, 20));
}

// ---- layer 3: round marks, drawn once per look and then copied ----

constexpr int kLargestSprite = 256;

// The picture under key, painted by paint into a transparent size picture the first time.
template <typename Paint> const QImage& sprite(MarkSprites& sprites, quint64 key, QSize size, Paint paint) {
    auto found = sprites.pictures.constFind(key);
    if (found != sprites.pictures.cend()) return *found;
    // Drops the whole store rather than single entries once it holds more than 4096 pictures;
    // whatever is needed again is repainted on demand.
    if (sprites.pictures.size() > 4096) sprites.pictures.clear();
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    paint(p);
    // The painter must end before the picture is stored, as QImage makes a deep copy of an image
    // that is still being painted on.
    p.end();
    // The reference points into the hash and may dangle after the next insertion or clearing, so
    // callers draw with it at once.
    return *sprites.pictures.insert(key, picture);
}

// Packs the look into separate bit fields: kind in bits 0 to 6, colour in 7 to 30, the two phases
// in 31 to 36 and 37 to 42. Button kinds up to 65 fit the 7 bits. The cell size is not part of the
// key, nor is the colour's alpha.
quint64 spriteKey(qint64 kind, QRgb colour, int phaseX = 0, int phaseY = 0) {
    return quint64(kind & 0x7F) | quint64(colour & 0xFFFFFF) << 7 | quint64(phaseX & 0x3F) << 31 |
           quint64(phaseY & 0x3F) << 37;
}

// A position split into whole pixels and a fraction in 64ths, so a knot lands where it would.
std::pair<int, int> splitPixel(double v) {
    int whole = int(std::floor(v));
    int phase = int(std::lround((v - whole) * 64));
    // Rounding can reach a full pixel, which would not fit the 6 bits of the key: 12.999 gives
    // phase 64 and becomes pixel 13, phase 0. Because of the floor, -0.25 becomes pixel -1, phase
    // 48.
    if (phase == 64) ++whole, phase = 0;
    return {whole, phase};
}

void drawRoundMark(QPainter& g, MarkSprites& sprites, const Chart& chart, const Mapping& m, const Knot& knot,
                   const QColor& colour) {
    // Since the key leaves out these three values, a change in any of them makes the stored
    // pictures wrong, and they must go before the first lookup.
    if (sprites.S != m.S || sprites.Sy != m.Sy || sprites.hpival != chart.hpival) {
        sprites.pictures.clear();
        sprites.S = m.S;
        sprites.Sy = m.Sy;
        sprites.hpival = chart.hpival;
    }
    const qint64 kind = knot.bIsBead;
    if (kind == 0) {
        // The margin of 3 leaves room for the soft edge and the phase. At S = 20 this gives r = 11
        // and a picture of 24 by 24; from S = 313 the picture would pass the limit and the knot is
        // drawn directly.
        const int r = int(0.4 * m.S) + 3;
        if (2 * r + 2 > kLargestSprite) {
            drawFrenchKnot(g, QPointF(m.px(knot.x1), m.py(knot.y1)), 0.8 * m.S, 0.3 * m.S, colour);
            return;
        }
        const auto [x, phaseX] = splitPixel(m.px(knot.x1));
        const auto [y, phaseY] = splitPixel(m.py(knot.y1));
        // Copied into the lambda by name: older clang cannot capture structured bindings.
        const auto paint = [&, phaseX = phaseX, phaseY = phaseY](QPainter& p) {
            drawFrenchKnot(p, QPointF(r + phaseX / 64.0, r + phaseY / 64.0), 0.8 * m.S, 0.3 * m.S, colour);
        };
        // The centre sits at r plus the phase inside the sprite, so placing the sprite at x - r
        // brings it back to the knot's own fraction of a pixel.
        g.drawImage(QPoint(x - r, y - r), sprite(sprites, spriteKey(kind, colour.rgb(), phaseX, phaseY),
                                                 QSize(2 * r + 2, 2 * r + 2), paint));
        return;
    }
    if (kind == 1) {
        const int d = int(0.8 * m.S);
        // Beads are put on whole pixels, so one sprite per colour serves every position and the
        // key needs no phase.
        const int bx = int(m.px(knot.x1) - d / 2.0);
        const int by = int(m.py(knot.y1) - d * m.aspect / 2);
        auto paint = [&](QPainter& p, double left, double top) {
            drawRoundBead(p, QRectF(left, top, d, d * m.aspect),
                          QRectF(left + m.S / 5.0, top + m.Sy / 5.0, m.S / 5.0, m.Sy / 5.0), colour);
        };
        // One pixel of border lies left and above, the rest right and below. The bead is therefore
        // painted at (1, 1) and the sprite placed one pixel further up and left.
        const QSize size(d + 3, int(std::ceil(d * m.aspect)) + 3);
        if (size.width() > kLargestSprite || size.height() > kLargestSprite)
            paint(g, bx, by);
        else
            g.drawImage(QPoint(bx - 1, by - 1), sprite(sprites, spriteKey(kind, colour.rgb()), size,
                                                       [&](QPainter& p) { paint(p, 1, 1); }));
        return;
    }
    // Buttons take the palette colour as stored, and sit on whole pixels.
    const int s = buttonDiameter(kind, m.S, chart.hpival);
    const int pad = 3;
    if (s + 2 * pad + 2 > kLargestSprite) {
        DrawButton(g, chart, m.S, m.Sy, m.left, m.top, knot, 0, 0);
        return;
    }
    const int x = int((knot.x1 - m.left) * m.S - s / 2.0);
    const int y = int((knot.y1 - m.top) * m.Sy - s / 2.0);
    // DrawButton reads its colour from the chart and not from the colour argument, so the key has
    // to be built from that same stored colour.
    const QRgb stored = chart.palRGB[size_t(knot.Cul)].rgb();
    g.drawImage(
        QPoint(x - pad, y - pad),
        sprite(sprites, spriteKey(kind, stored), QSize(s + 2 * pad + 2, s + 2 * pad + 2), [&](QPainter& p) {
            // DrawButton works in picture coordinates. The shift moves the button's corner from
            // (x, y) to (pad, pad): with x = 100, pixel 100 lands on 3.
            p.translate(pad - x, pad - y);
            DrawButton(p, chart, m.S, m.Sy, m.left, m.top, knot, 0, 0);
        }));
}

} // namespace

// Throws when there is no off-screen picture. Hiding the backstitches suppresses only the line
// pass; knots and blocks are still drawn. The view's lists and sprites are updated along the way.
void DrawBackStitches(const Chart& chart, DesignViewState& view, const RenderSettings& settings) {
    if (view.OffScreen.isNull()) throw std::runtime_error("no off-screen picture");
    const bool lines = chart.bBacksVisible && !chart.colBackStitches.isEmpty();
    if (!lines && chart.colKnots.isEmpty()) return;
    QPainter g(&view.OffScreen);
    const Mapping m = mappingOf(view);
    const QRectF visible(-1, -1, view.OffScreen.width() + 2, view.OffScreen.height() + 2);
    // Blocks with the mini-key label reach 11 cells, buttons up to about 0.8 inch of cells.
    const double knotMargin = std::max(12.0, std::abs(chart.hpival) * 0.4 + 2) + 20.0 / m.S;
    // The extra 20 pixels are converted to cells for parts of fixed pixel size. Mark sizes follow
    // S, so on flat cells they span more rows: S = 20 with Sy = 10 doubles the vertical margin.
    const CellWindow knotCells =
        cellWindow(m, view.OffScreen.size(), knotMargin, knotMargin * std::max(1.0, double(m.S) / m.Sy));
    std::array<QColor, Chart::kPaletteSlots> display;
    // Worked out once per palette slot, so the loops below need only a lookup for each mark.
    for (int i = 0; i < Chart::kPaletteSlots; ++i)
        display[size_t(i)] = palRGBMethod(chart, view, settings, i);

    const KnotDrawList& marks = knotsInOrder(chart, view.knotOrder);
    for (size_t i = 0; i < marks.spots.size(); ++i) {
        const KnotDrawList::Spot& at = marks.spots[i];
        if (!isBlockMark(at.kind) || knotCells.outside(at.x, at.y, at.x, at.y)) continue;
        const Knot& knot = marks.knots[i].second;
        // Slot 0 is refused for blocks, while the round pass further down accepts it. The index is
        // checked before drawBlock relies on it.
        if (knot.Cul < 1 || !validIndex(knot.Cul) || !knotReach(chart, m, knot).intersects(visible)) continue;
        drawBlock(g, chart, view, settings, m, knot, display[size_t(knot.Cul)]);
    }

    if (lines) {
        const int base = backstitchBaseWidth(m.S, settings.iBSDivide);
        // Whole-number division: the shift is 1 pixel at S = 10 and none below S = 6.
        const int lineOffset = m.S / 6;
        const int lastColour = std::min(chart.palTotalcols, Chart::kPaletteSlots - 1);
        // Filled at a colour's first visible line, so pen and dash are computed at most once per
        // colour in a call.
        std::array<std::optional<LineStyle>, Chart::kPaletteSlots> styles;
        // Pens, offsets and bar heights are a few pixels; a daisy loop or bugle on squashed cells
        // reaches further down than its ends, by up to half its length.
        double widest = 2;
        // Strand counts are included beside pen widths because drawLine adds the strands to the
        // reach of daisies and bugles.
        for (int i = 1; i <= lastColour; ++i)
            widest = std::max({widest, backstitchPenSize(chart.palStrands[size_t(i)], base),
                               double(chart.palStrands[size_t(i)])});
        // Dividing by the smaller cell side makes one margin do for both directions. With S = Sy =
        // 10 and a widest pen of 4 it is 2.8 cells.
        const double lineMargin = 1 + (widest + m.S + 4) / std::min(m.S, m.Sy);
        const double stretch = std::max(1.0, double(m.S) / m.Sy);
        const CellWindow lineCells = cellWindow(m, view.OffScreen.size(), lineMargin, lineMargin);
        // This call must come before the spans are read, as it is what fills them. Lines with a
        // higher sequence are painted later and so lie on top.
        const auto& ordered = backstitchesInOrder(chart, view.backstitchOrder);
        for (size_t i = 0; i < ordered.size(); ++i) {
            const BackstitchDrawOrder::Span& span = view.backstitchOrder.spans[i];
            // On flat cells a shape of the same pixel length crosses more rows: a reach of 3 with
            // S = 20 and Sy = 10 becomes 6.
            const double reach = span.reach * stretch;
            // An empty highlight means none, even if a line had an empty key. A highlighted line
            // skips the coarse test only; drawLine still applies its own.
            const bool highlighted =
                !view.HighlightedBackStitch.isEmpty() && ordered[i].first == view.HighlightedBackStitch;
            if (!highlighted && lineCells.outside(span.left - reach, span.top - reach, span.right + reach,
                                                  span.bottom + reach))
                continue;
            const BackStitch& line = ordered[i].second;
            // Drawn in colour 1 when the palette no longer holds its colour; the chart keeps its record.
            const auto cul = size_t(line.cul >= 0 && line.cul <= lastColour ? line.cul : 1);
            if (!styles[cul]) {
                LineStyle s;
                s.colour = display[cul];
                s.strands = chart.palStrands[cul];
                s.pen = backstitchPenSize(s.strands, base);
                s.dash = backstitchDash(chart.PalDashPat[cul], base);
                styles[cul] = s;
            }
            drawLine(g, m, lineOffset, line, *styles[cul], visible);
            if (highlighted) circleEnds(g, m, lineOffset, line);
        }
    }

    // A second walk over the same list, so that round marks and the highlight square end up above
    // the lines. A highlighted block passes the filter for its square but is not painted again.
    for (size_t i = 0; i < marks.spots.size(); ++i) {
        const KnotDrawList::Spot& at = marks.spots[i];
        const bool round = at.kind == 0 || at.kind == 1 || (at.kind >= 41 && at.kind <= 65);
        const bool highlighted =
            !view.HighlightedKnot.isEmpty() && marks.knots[i].first == view.HighlightedKnot;
        if (!highlighted && (!round || knotCells.outside(at.x, at.y, at.x, at.y))) continue;
        const Knot& knot = marks.knots[i].second;
        const qint64 kind = knot.bIsBead;
        if (round && validIndex(knot.Cul) && knotReach(chart, m, knot).intersects(visible))
            drawRoundMark(g, view.markSprites, chart, m, knot, display[size_t(knot.Cul)]);
        if (highlighted) {
            const int d = kind == 1 ? int(0.8 * m.S) : 0;
            const int mx = int(m.px(knot.x1) - d / 2.0);
            const int my = int(m.py(knot.y1) - d * m.aspect / 2);
            // The square stays 20 pixels wide at every zoom. Apart from kind 10, its middle is at
            // (mx, my), which is the mark's position, or for kind 1 the top left corner of the
            // bead's box.
            const QPointF corner =
                kind == 10 ? QPointF(mx - m.S / 2.0, my - m.S / 2.0) : QPointF(mx - 10, my - 10);
            g.setPen(QPen(QColor(255, 0, 0), 2));
            g.setBrush(Qt::NoBrush);
            g.drawRect(QRectF(corner, QSizeF(20, 20)));
        }
    }
}

// Puts one mark on the picture in flat colour, without symbols or a full redraw. Colour 0 is
// ignored, and so are kinds above 15. Standard exceptions, including the one for a missing
// picture, end in the log and do not reach the caller.
void Add_Bead_DrawNow(const Chart& chart, DesignViewState& view, const Knot& knot) {
    try {
        if (view.OffScreen.isNull()) throw std::runtime_error("no off-screen picture");
        if (knot.Cul == 0) return;
        // The index is checked before the painter opens, so a bad colour leaves the picture
        // untouched.
        const QColor colour = paletteColour(chart, knot.Cul);
        const Mapping m = mappingOf(view);
        view.unshareOffScreen();
        QPainter g(&view.OffScreen);
        const qint64 kind = knot.bIsBead;
        if (kind == 0 || kind == 1) {
            const int d = int(m.S * (kind == 0 ? 0.3 : 0.8));
            const int left = int(m.px(knot.x1) - d / 2.0);
            const int top = int(m.py(knot.y1) - d * m.aspect / 2);
            const QRectF body(left, top, d, d * m.aspect);
            g.setPen(Qt::NoPen);
            g.setBrush(colour);
            g.drawEllipse(body);
            g.setPen(QPen(Qt::black, 1));
            g.setBrush(Qt::NoBrush);
            // Half a pixel of inset on each side keeps the one-pixel outline within the filled
            // body.
            g.drawEllipse(body.adjusted(0.5, 0.5, -0.5, -0.5));
            if (kind == 1) {
                const double s = m.S / 5.0; // the hole stays round on squashed cells
                g.setPen(Qt::NoPen);
                g.setBrush(Qt::black);
                g.drawEllipse(QRectF(left + s, top + s, s, s));
            }
        } else if (kind >= 2 && kind <= 15) {
            g.fillRect(QRect(QPoint(int(m.px(knot.x1)), int(m.py(knot.y1))), blockSize(m, kind)), colour);
        }
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in add bead"));
    }
}

// Paints one mark as the chart's view mode shows it, with symbol and outline. Unlike
// Add_Bead_DrawNow it lets exceptions through, and it accepts colour 0, whose blocks are filled
// with the cloth colour. Kinds outside 0 to 15 leave no mark.
void paintPlacedMark(const Chart& chart, DesignViewState& view, const RenderSettings& settings,
                     const Knot& knot) {
    if (view.OffScreen.isNull()) throw std::runtime_error("no off-screen picture");
    const qint64 kind = knot.bIsBead;
    const QColor colour = paletteColour(chart, knot.Cul);
    const Mapping m = mappingOf(view);
    view.unshareOffScreen();
    QPainter g(&view.OffScreen);
    if (kind == 0 || kind == 1) {
        const int d = int(m.S * (kind == 0 ? 0.3 : 0.8));
        const int bx = int(m.px(knot.x1) - d / 2.0);
        const int by = int(m.py(knot.y1) - d * m.aspect / 2);
        const QRectF body(bx, by, d, d * m.aspect);
        if (kind == 1) {
            const double s = m.S / 5.0;
            drawRoundBead(g, body, QRectF(bx + s, by + s, s, s), colour);
        } else {
            g.setPen(Qt::NoPen);
            g.setBrush(colour);
            g.drawEllipse(body);
            g.setPen(QPen(Qt::black, 1));
            g.setBrush(Qt::NoBrush);
            g.drawEllipse(body.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        return;
    }
    if (kind < 2 || kind > 15) return;
    const QRect r(QPoint(int(m.px(knot.x1)), int(m.py(knot.y1))), blockSize(m, kind));
    const auto cul = size_t(knot.Cul);
    const int style = chart.iViewMode;
    // Modes 0 and 3 start from the thread colour and the others from cloth. The exception is mode
    // 4 with tent stitches, where nothing is filled and the existing picture shows through.
    if (style == 0 || style == 3)
        g.fillRect(r, colour);
    else if (!(style == 4 && view.bAsTentStitch))
        g.fillRect(r, chart.palRGB[0]);
    const bool coloured = knot.Cul >= 1;
    auto blackSymbol = [&] {
        const qint64 symbol = chart.palSymbol[cul];
        if (validIndex(symbol)) drawCellPicture(g, r, settings.symbolPictures(chart.bIsKnit)[size_t(symbol)]);
    };
    switch (style) {
    case 1:
        if (coloured) blackSymbol();
        drawCellOutline(g, r, Qt::black);
        break;
    case 3: {
        // All spaces are removed to form the lookup key, so "3 10" is looked up as "310".
        QString number = chart.palNumber[cul];
        number.remove(u' ');
        const auto over = settings.tilePrefs.dicOverRides.constFind(number);
        // An override for the number replaces the darkness test entirely. With both marks in its
        // text both symbols are drawn, the black one on top; with neither, no symbol appears.
        if (over != settings.tilePrefs.dicOverRides.cend()) {
            if (over->contains(QLatin1String("~W"), Qt::CaseInsensitive))
                drawCellPicture(g, r, view.ColSyms[cul]);
            if (over->contains(QLatin1String("~B"), Qt::CaseInsensitive)) blackSymbol();
        } else if (colour.valueF() <= settings.tilePrefs.dfIsDark) {
            drawCellPicture(g, r, view.ColSyms[cul]);
        } else {
            blackSymbol();
        }
        drawCellOutline(g, r, Qt::black);
        break;
    }
    case 2:
        if (coloured) drawCellPicture(g, r, view.ColSyms[cul]);
        drawCellOutline(g, r, Qt::black);
        break;
    case 4:
        if (coloured) drawCellPicture(g, r, view.ColSyms[cul]);
        break;
    default:
        break;
    }
    // The label is painted last, over fill, symbol and outline, and in every view mode.
    if (kind == 10) {
        drawMiniKeyLabel(g, r, miniKeyLabel(chart.palNumber[cul]), settings.fontname);
    }
}
