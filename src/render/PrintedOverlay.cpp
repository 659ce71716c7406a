/*
 * Paints what lies over the stitches of a chart page: backstitches, then knots, beads and buttons,
 * then comment boxes, then picture layers, each able to cover the ones before.
 * drawbackstitches_onprinter turns its arguments into a PageMap, which the sections share to go
 * from chart cells to page pixels. Backstitches and knots come from draw lists kept in the view
 * and are tested against a CellWindow first, so marks far from the page cost little. An exception
 * that leaves a section ends the whole overlay, after the painter's state is put back.
 */
#include "render/PrintedOverlay.h"

#include "chart/Chart.h"
#include "chart/LayerEdits.h"
#include "chart/LayerXml.h"
#include "chart/MarkEdits.h"
#include "render/BackstitchOverlay.h"
#include "render/DesignViewState.h"
#include "render/MiniKey.h"
#include "render/PageFrame.h"
#include "render/RenderFrame.h"
#include "render/RenderSettings.h"
#include "render/SymbolTiles.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

// Three-way comparison by sequence: 1 when the first line comes later, -1 when it comes earlier. A
// key that is not in the chart makes the pair count as equal.
int BSOrder(const Chart& chart, const QString& key1, const QString& key2) {
    const BackStitch* a = chart.colBackStitches.find(key1);
    const BackStitch* b = chart.colBackStitches.find(key2);
    if (!a || !b) return 0;
    if (b->sequence < a->sequence) return 1;
    if (a->sequence < b->sequence) return -1;
    return 0;
}

PrintedBackstitchPen printedBackstitchPen(qint64 strands, const QString& dashPattern, qint64 daisyType,
                                          int cellWidth, int cellHeight, int divisor, int style,
                                          bool dashLinesSolid) {
    if (divisor < 1) divisor = 5; // never divide by nothing
    // Two strands are the norm and each strand more or less changes the pen by a quarter: 1 strand
    // gives 0.75, 4 give 1.5. A 40 pixel cell with divisor 5 and 4 strands has a pen of 8 * 1.5 =
    // 12 pixels, and no pen goes below 2.
    const double factor = 1.0 + double(strands - 2) / 4.0;
    PrintedBackstitchPen pen;
    pen.height = std::max(2.0, double(cellHeight) / divisor * factor);
    pen.width = std::max(2.0, double(cellWidth) / divisor * factor);
    const bool colourStyle = style == 0 || style == 4 || style == 5;
    // The width must be set by now, as the dash lengths are worked out from it. Daisy types other
    // than 0 get no dash; the solid setting acts on styles 0, 4 and 5 only.
    if (daisyType == 0 && !(colourStyle && dashLinesSolid)) pen.dash = backstitchDash(dashPattern, pen.width);
    return pen;
}

// Plain mean of the three channels, rounded down: (200, 100, 50) becomes 116. The result is opaque
// whatever the alpha of the input.
QColor printedLineGrey(const QColor& colour) {
    const int v = (colour.red() + colour.green() + colour.blue()) / 3;
    return QColor(v, v, v);
}

// The logo mark must be the whole text, while the other two may stand among other words. When both
// of those occur, Comments wins because it is tested first.
CommentBoxKind commentBoxKind(const QString& words) {
    if (words.compare("<<logo>>"_L1, Qt::CaseInsensitive) == 0) return CommentBoxKind::Logo;
    if (words.contains("<<Comments>>"_L1, Qt::CaseInsensitive)) return CommentBoxKind::Comments;
    if (words.contains("<<copyright>>"_L1, Qt::CaseInsensitive)) return CommentBoxKind::Copyright;
    return CommentBoxKind::Plain;
}

namespace {

// Chart positions on the page.
struct PageMap {
    int firstCol = 0, firstRow = 0;
    int offsetX = 0, offsetY = 0;
    int cellW = 1, cellH = 1;
    // Cell height over cell width. cellH is cut to whole pixels, so this keeps the exact
    // proportion for round beads.
    double ratio = 1.0;
    // The left edge of column firstCol falls on offsetX. With firstCol 10, cellW 20 and offsetX 5,
    // chart position 12.5 is page pixel 55.
    double px(double x) const { return (x - firstCol) * cellW + offsetX; }
    double py(double y) const { return (y - firstRow) * cellH + offsetY; }
};

// The chart cells a page rectangle shows, as a quick first test: most marks of a large chart lie
// far from any one page.
struct CellWindow {
    // The infinite defaults make a window that shuts nothing out; top and bottom copy left and
    // right, so they must be declared after them.
    double left = -std::numeric_limits<double>::infinity(), top = left;
    double right = std::numeric_limits<double>::infinity(), bottom = right;
    bool outside(double x1, double y1, double x2, double y2, double margin, double marginY) const {
        return std::max(x1, x2) < left - margin || std::min(x1, x2) > right + margin ||
               std::max(y1, y2) < top - marginY || std::min(y1, y2) > bottom + marginY;
    }
};

// Undoes px and py for the four edges. Cells without a size cannot be divided by, and the
// unbounded window is returned so that nothing is skipped by mistake.
CellWindow cellWindow(const PageMap& m, const QRectF& visible) {
    CellWindow w;
    if (m.cellW <= 0 || m.cellH <= 0) return w;
    w.left = m.firstCol + (visible.left() - m.offsetX) / m.cellW;
    w.right = m.firstCol + (visible.right() - m.offsetX) / m.cellW;
    w.top = m.firstRow + (visible.top() - m.offsetY) / m.cellH;
    w.bottom = m.firstRow + (visible.bottom() - m.offsetY) / m.cellH;
    return w;
}

// The backstitch and block code fetch the colour before using the same number on the other palette
// arrays, so a number out of range throws here rather than reading past them.
const QColor& paletteColour(const Chart& c, qint64 i) {
    if (i < 0 || i >= Chart::kPaletteSlots) throw std::out_of_range("palette index outside the palette");
    return c.palRGB[size_t(i)];
}

void drawBackstitchSection(PageSource& src, QPainter& g, const PageMap& m, int style,
                           const CellWindow& window) {
    const Chart& c = src.chart;
    if (c.colBackStitches.size() <= 0) return;
    const int divisor = src.settings.iBSDivide;
    // spans[i] describes lines[i], so the two lists must keep the same order and length.
    const auto& lines = backstitchesInOrder(c, src.view.backstitchOrder);
    const auto& spans = src.view.backstitchOrder.spans;
    // The widest pen of the palette, in cells, widens the first test.
    double widest = 2;
    const int last = std::min(c.palTotalcols, Chart::kPaletteSlots - 1);
    for (int i = 1; i <= last; ++i) {
        const auto pen =
            printedBackstitchPen(c.palStrands[size_t(i)], {}, 1, m.cellW, m.cellH, divisor, style, false);
        widest = std::max({widest, pen.width, pen.height});
    }
    // Pixels become cells by dividing by the smaller cell side, which gives the larger answer: a
    // 12 pixel pen on 20 x 16 cells gives 1 + 12 / 16 = 1.75 cells.
    const double margin = 1 + widest / std::max(1, std::min(m.cellW, m.cellH));
    // Daisies and beads take their length from the cell width, so on cells wider than high they
    // can span more rows than columns. With 20 x 10 cells the reach doubles.
    const double stretch = std::max(1.0, double(m.cellW) / std::max(1, m.cellH));
    for (size_t i = 0; i < lines.size(); ++i) {
        const BackstitchDrawOrder::Span& span = spans[i];
        const double reach = span.reach * stretch;
        if (window.outside(span.left - reach, span.top - reach, span.right + reach, span.bottom + reach,
                           margin, margin))
            continue;
        const BackStitch& line = lines[i].second;
        // Lines with a colour beyond the chart's count are passed over quietly; without this test
        // the higher ones would reach paletteColour and end the overlay.
        if (line.cul > c.palTotalcols) continue;
        const QColor& thread = paletteColour(c, line.cul);
        const auto cul = size_t(line.cul);
        const PrintedBackstitchPen pen =
            printedBackstitchPen(c.palStrands[cul], c.PalDashPat[cul], line.DaisyType, m.cellW, m.cellH,
                                 divisor, style, src.prefs.DashLinesbecomeSolid);
        if (line.DaisyType < 1) {
            const QColor colour = src.prefs.bBSGrey ? printedLineGrey(thread) : thread;
            // The pen hangs right and down from its point, so half its size is taken off to centre
            // the stroke on the chart line: an 8 x 6 pen moves by 4 and 3.
            const QPointF half(pen.width / 2, pen.height / 2);
            drawBackstitchLine(g, QPointF(m.px(line.x1), m.py(line.y1)) - half,
                               QPointF(m.px(line.x2), m.py(line.y2)) - half, pen.width, pen.height, colour,
                               pen.dash);
            continue;
        }
        if (line.DaisyType == 3) continue;
        const double length = std::hypot(line.x1 - line.x2, line.y1 - line.y2);
        // The length is in cells and scaled by the cell width in every direction, plus a tenth of
        // a cell: 2 cells of 20 pixels give 42.
        const double shape = m.cellW * length + m.cellW * 0.1;
        const QPointF centre(m.px((line.x1 + line.x2) / 2) + 2, m.py((line.y1 + line.y2) / 2) + 2);
        const double angle = stitchAngle(line.x1, line.y1, line.x2, line.y2);
        if (line.DaisyType == 2) {
            drawBugleBead(g, centre, shape, m.cellH * 0.15, m.cellH * 0.05, 1.0, angle, thread);
        } else {
            const double factor = 1.0 + double(c.palStrands[cul] - 2) / 4.0;
            // Half the pen's width from printedBackstitchPen, with the same fallback divisor but
            // without the 2 pixel minimum. Cells of 40, divisor 5 and 2 strands give 4.
            const double border = double(m.cellW) / (divisor < 1 ? 5 : divisor) * factor / 2;
            drawDaisyLoop(g, centre, shape, m.cellH * 0.15, angle, thread, border);
        }
    }
}

void drawBlockMark(PageSource& src, QPainter& g, const PageMap& m, int style, const Knot& knot) {
    const Chart& c = src.chart;
    const QColor& colour = paletteColour(c, knot.Cul);
    const auto cul = size_t(knot.Cul);
    const QSizeF cells = markSizeInCells(knot.bIsBead);
    // A block hangs from its position by the top-left corner, unlike knots and round beads, which
    // are centred on theirs.
    const QRect r(int((knot.x1 - m.firstCol) * m.cellW + m.offsetX),
                  int((knot.y1 - m.firstRow) * m.cellH + m.offsetY), int(m.cellW * cells.width()),
                  int(m.cellH * cells.height()));
    // Styles 0 and 3 show the thread colour, with stripes for a blend; the others put the symbol
    // on palette entry 0.
    if (style == 0 || style == 3) {
        g.fillRect(r, colour);
        if (const auto& blend = c.palRGBBlend[cul]) drawBlendStripes(g, r, *blend);
    } else {
        g.fillRect(r, c.palRGB[0]);
    }
    const auto blackSymbol = [&]() -> QImage {
        const qint64 symbol = c.palSymbol[cul];
        // A symbol number outside the set gives a null picture, which the drawing below leaves
        // out.
        if (symbol < 0 || symbol >= SymbolTiles::kSlots) return {};
        return src.settings.symbolPictures(c.bIsKnit)[size_t(symbol)];
    };
    QImage symbol;
    // Style 3 uses the ColSyms picture on colours at or below the darkness limit and the black one
    // on lighter colours. Style 0 matches no branch, so its block stays a plain colour.
    if (style == 1)
        symbol = blackSymbol();
    else if (style == 3)
        symbol = colour.valueF() <= src.settings.tilePrefs.dfIsDark ? src.tiles.ColSyms[cul] : blackSymbol();
    else if (style == 2 || style == 4 || style == 5)
        symbol = src.tiles.ColSyms[cul];
    if (!symbol.isNull()) g.drawImage(QRectF(r), symbol, QRectF(0, 0, 64, 64));
    if (style != 4) drawCellOutline(g, r, c.ThinGridcolor);
    if (knot.bIsBead == 10) drawMiniKeyLabel(g, r, miniKeyLabel(c.palNumber[cul]), src.settings.fontname);
}

// Knots and beads drawn once per colour (and, for knots, per eighth of a pixel of position) and
// then copied: a page holds hundreds of alike marks, each several antialiased ovals. Only on
// pictures drawn pixel for pixel; vector pages keep their shapes.
class MarkSprites {
public:
    // Tested once, so the painter's transform must not start to scale or turn while this object is
    // in use.
    explicit MarkSprites(const QPainter& g)
        : on(g.device() && g.device()->devType() == QInternal::Image &&
             g.transform().type() <= QTransform::TxTranslate) {}

    // Returns false when nothing was drawn, and the caller must then paint the mark itself. The
    // key has to hold everything that makes two marks of one section look different.
    template <typename Paint> bool draw(QPainter& g, quint64 key, QPoint at, QSize size, Paint paint) {
        if (!on || size.width() > kLargest || size.height() > kLargest) return false;
        auto it = sprites.constFind(key);
        if (it == sprites.constEnd()) {
            QImage sprite(size, QImage::Format_ARGB32_Premultiplied);
            sprite.fill(Qt::transparent);
            QPainter p(&sprite);
            paint(p);
            // The painter is ended before the picture goes into the hash, so no painter is still
            // active on data the two share.
            p.end();
            it = sprites.insert(key, sprite);
        }
        g.drawImage(at, *it);
        return true;
    }

private:
    static constexpr int kLargest = 512;
    bool on;
    // Lives for one call of drawKnotSection, in which the cell size is fixed; that is why keys
    // leave the size out.
    QHash<quint64, QImage> sprites;
};

// A position as whole pixels and eighths.
std::pair<int, int> splitEighths(double v) {
    // Rounding down keeps the fraction positive for marks left of or above the page: -0.25 becomes
    // -1 and 6 eighths.
    int whole = int(std::floor(v));
    int eighths = int(std::lround((v - whole) * 8));
    // A fraction that rounds to a full pixel is carried over: 3.97 becomes 4 and 0, not 3 and 8,
    // which keeps the eighths within three bits of the sprite key.
    if (eighths == 8) ++whole, eighths = 0;
    return {whole, eighths};
}

void drawKnotSection(PageSource& src, QPainter& g, const PageMap& m, int style, const CellWindow& window) {
    const Chart& c = src.chart;
    if (c.colKnots.isEmpty()) return;
    const KnotDrawList& list = knotsInOrder(c, src.view.knotOrder);
    MarkSprites sprites(g);
    // Blocks with the mini-key label reach 11 cells, buttons up to about 0.8 inch of cells.
    const double margin = std::max(12.0, std::abs(c.hpival) * 0.4 + 2);
    // Marks are sized by the cell width, so on low cells they cover more rows and the vertical
    // margin grows to match.
    const double marginY = margin * std::max(1.0, double(m.cellW) / std::max(1, m.cellH));
    for (size_t i = 0; i < list.spots.size(); ++i) {
        const KnotDrawList::Spot& at = list.spots[i];
        if (window.outside(at.x, at.y, at.x, at.y, margin, marginY)) continue;
        const Knot& knot = list.knots[i].second;
        const qint64 kind = knot.bIsBead;
        if (kind == 0) {
            const QColor& colour = paletteColour(c, knot.Cul);
            // Both sizes come from the cell width, so the knot keeps its shape when cells are not
            // square.
            const double w = 0.8 * m.cellW, h = 0.3 * m.cellW;
            const auto [x, fx] = splitEighths(m.px(knot.x1));
            const auto [y, fy] = splitEighths(m.py(knot.y1));
            // Half the width plus 2 pixels to spare for soft edges. Cells of 20 give w 16 and r
            // 10, a sprite of 21 x 21 with the knot in its middle pixel, moved by the eighths.
            const int r = int(std::ceil(w / 2)) + 2;
            // The colour fills bits 0 to 23, and the two eighths start at bits 24 and 28. Bit 32
            // stays clear, since it marks the round beads in the same hash.
            const quint64 key = quint64(colour.rgb() & 0xFFFFFF) | quint64(fx) << 24 | quint64(fy) << 28;
            // Copied by name: older clang cannot capture structured bindings.
            const bool drawn =
                sprites.draw(g, key, QPoint(x - r, y - r), QSize(2 * r + 1, 2 * r + 1),
                             [&, fx = fx, fy = fy](QPainter& p) {
                                 drawFrenchKnot(p, QPointF(r + fx / 8.0, r + fy / 8.0), w, h, colour);
                             });
            if (!drawn) drawFrenchKnot(g, QPointF(m.px(knot.x1), m.py(knot.y1)), w, h, colour);
        } else if (kind == 1) {
            const QColor& colour = paletteColour(c, knot.Cul);
            const int s = int(0.8 * m.cellW);
            // Beads sit on whole pixels, so their key needs no eighths.
            const int x = int((knot.x1 - m.firstCol) * m.cellW - s / 2.0 + m.offsetX);
            const int y = int((knot.y1 - m.firstRow) * m.cellH - s / 2.0 + m.offsetY);
            auto paint = [&](QPainter& p, double left, double top) {
                drawRoundBead(p, QRectF(left, top, s, s * m.ratio),
                              QRectF(left + m.cellW / 5.0, top + m.cellH / 5.0, m.cellW / 5.0, m.cellH / 5.0),
                              colour);
            };
            const quint64 key = quint64(colour.rgb() & 0xFFFFFF) | quint64(1) << 32;
            // One spare pixel on each side: the bead is painted at (1, 1) and the sprite placed at
            // (x - 1, y - 1), which lands it where direct painting would.
            const QSize size(s + 2, int(std::ceil(s * m.ratio)) + 2);
            if (!sprites.draw(g, key, QPoint(x - 1, y - 1), size, [&](QPainter& p) { paint(p, 1, 1); }))
                paint(g, x, y);
        } else if (isBlockMark(kind)) {
            if (knot.Cul > 0) drawBlockMark(src, g, m, style, knot);
        } else if (kind >= 41 && kind <= 65) {
            DrawButton(g, c, m.cellW, m.cellH, m.firstCol, m.firstRow, knot, m.offsetX, m.offsetY);
        }
    }
}

double textWidth(const QPainter& g, const QFont& font, const QString& text) {
    return QFontMetricsF(font, g.device()).horizontalAdvance(text);
}

// The layout box is so tall that only the width limits the text; a width below 1 is raised to 1.
double wrappedHeight(const QPainter& g, const QFont& font, const QString& text, double width) {
    return QFontMetricsF(font, g.device())
        .boundingRect(QRectF(0, 0, std::max(width, 1.0), 1e7), Qt::TextWordWrap, text)
        .height();
}

// The first text size, going down from start in steps of 0.5, at which the text fits; the search
// stops at the first size of 5 or less. Text grows with its size, so halving the range of steps
// finds the same size as trying each in turn, with a few layouts of a long text instead of a
// hundred.
template <typename Fits> double shrinkToFit(double start, Fits fits) {
    // A start this small is returned without asking whether it fits.
    if (start <= 5) return start;
    // The first step whose size is 5 or less: from 12.2 that is step 15, size 4.7.
    const int last = int(std::ceil((start - 5) / 0.5));
    // The answer stays between lo and hi, and hi is either a step that fits or the untested last
    // one. From 8 with 6.5 the largest fit, steps 3, 1 and 2 are tried, lo ends at 3 and the
    // result is 6.5.
    int lo = 0, hi = last;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (fits(start - 0.5 * mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return start - 0.5 * lo;
}

void drawCommentBox(PageSource& src, QPainter& g, const PageMap& m, const CommentBox& box) {
    const Chart& c = src.chart;
    // Boxes come from files: held far off the page rather than overflowing.
    const auto cells = [](qint64 v) { return std::clamp<qint64>(v, -100000, 100000); };
    const qint64 left = cells(box.Left), top = cells(box.Top), width = cells(box.Width),
                 height = cells(box.Height);
    const qint64 boxX = (left - m.firstCol) * m.cellW + m.offsetX;
    const qint64 boxY = (top - m.firstRow) * m.cellH + m.offsetY;
    const qint64 boxW = width * m.cellW, boxH = height * m.cellH;
    // The baseline of the first text line, one and a half cells below the top of the box.
    const double baseY = ((top - m.firstRow) + 1.5) * m.cellH + m.offsetY;
    const CommentBoxKind kind = commentBoxKind(box.Words);
    if (kind == CommentBoxKind::Logo) {
        const QImage& logo = src.settings.mLogopic;
        if (logo.isNull())
            drawNoteIcon(g, int(boxX + 4), int(baseY));
        else
            g.drawImage(QRectF(boxX, boxY, boxW, boxH), logo, QRectF(logo.rect()));
        return;
    }
    const QRect rect{int(boxX), int(boxY), int(boxW), int(boxH)};
    g.fillRect(rect, Qt::white);
    drawCellOutline(g, rect, Qt::black);
    g.setPen(Qt::black);
    QFont font(src.settings.fontname);
    if (kind == CommentBoxKind::Comments) {
        // Leaves 1.2 cells of the box's height out of the room for wrapped text.
        const double room = (height - 1.2) * m.cellH;
        const double size = shrinkToFit(1.8 * m.cellH, [&](double px) {
            setPixelTextSize(font, g, px);
            return wrappedHeight(g, font, c.mComments, double(boxW)) <= room;
        });
        // The search leaves the font at the size it tried last, which need not be the one it
        // chose, so it is set again. A last step such as 4.7 is raised to 5.
        setPixelTextSize(font, g, std::max(size, 5.0));
        g.setFont(font);
        // Text drawn into a rectangle starts at its top edge, so the ascent is taken off to bring
        // the first baseline to baseY.
        const double top = baseY - QFontMetricsF(font, g.device()).ascent();
        g.drawText(QRectF(boxX + 4, top, std::max<double>(boxW, 1), 1e6), Qt::TextWordWrap, c.mComments);
        return;
    }
    const QString& text = kind == CommentBoxKind::Copyright ? c.mCopyRite : box.Words;
    const double size = shrinkToFit(2.0 * m.cellH, [&](double px) {
        setPixelTextSize(font, g, px);
        return textWidth(g, font, text) <= boxW;
    });
    setPixelTextSize(font, g, std::max(size, 5.0));
    g.setFont(font);
    // Centres the line. Text still too wide at the smallest size makes this negative and sticks
    // out on both sides.
    const int pad = int((boxW - textWidth(g, font, text)) / 2);
    g.drawText(QPointF(boxX + pad, baseY), text);
}

void drawLayerSection(PageSource& src, QPainter& g, const PageMap& m, const QRectF& visible) {
    const Chart& c = src.chart;
    // Runs from the last row to the first, so row 0 ends on top. The counter is signed because it
    // has to reach -1 to stop.
    for (int row = int(c.layerRows.size()) - 1; row >= 0; --row) {
        const LayerRow& layer = c.layerRows[size_t(row)];
        const auto parsed = LayerXml::parse(layer.data);
        // This stands outside the try on purpose of its effect: a malformed row, even a hidden
        // one, ends the overlay, while a failure further down costs that row alone.
        if (!parsed->wellFormed) throw std::runtime_error("layer row is not well-formed");
        if (!layer.visible || layer.kind.compare("ONION"_L1, Qt::CaseInsensitive) == 0) continue;
        try {
            // A row that cannot be drawn is given up; the rows above it still are.
            if (!parsed->props.found) throw std::runtime_error("no layer properties");
            if (layer.kind.compare("IMAGE"_L1, Qt::CaseInsensitive) != 0) continue;
            const int index = LayerXml::whole(parsed->props.thepicture);
            if (index < 0 || index >= c.BundledPics.size()) throw std::out_of_range("no such layer picture");
            const QImage& picture = c.BundledPics[index];
            if (picture.isNull()) continue;
            const QRect r =
                layerPictureRect(layerBox(parsed->props), LayerView{m.firstCol, m.firstRow, m.cellW, m.cellH})
                    .translated(m.offsetX, m.offsetY);
            if (!QRectF(r).intersects(visible)) continue;
            // Saved and restored around the picture, so smooth scaling does not carry over to
            // later drawing.
            g.save();
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            g.drawImage(r, picture);
            g.restore();
        } catch (const std::exception&) {
        }
    }
}

} // namespace

void drawbackstitches_onprinter(PageSource& src, QPainter& g, int firstCol, int firstRow, int offsetX,
                                int offsetY, int cellWidth, int style, const QRectF& visibleArea) {
    const DesignViewState& view = src.view;
    PageMap m;
    m.firstCol = firstCol;
    m.firstRow = firstRow;
    m.offsetX = offsetX;
    m.offsetY = offsetY;
    m.cellW = cellWidth;
    m.ratio = view.SquareSize > 0 ? double(view.squaresizey) / view.SquareSize : 1.0;
    // Cut to whole pixels: a width of 25 at ratio 0.9 gives 22.
    m.cellH = int(cellWidth * m.ratio);
    const QPaintDevice* device = g.device();
    if (!device) throw std::runtime_error("no graphics to draw the overlay on");
    // A null area stands for the whole device.
    const QRectF visible =
        visibleArea.isNull() ? QRectF(0, 0, device->width(), device->height()) : visibleArea;
    const CellWindow window = cellWindow(m, visible);
    g.save();
    try {
        drawBackstitchSection(src, g, m, style, window);
        drawKnotSection(src, g, m, style, window);
        for (const CommentBox& box : src.chart.mCommentBoxes)
            drawCommentBox(src, g, m, box);
        drawLayerSection(src, g, m, visible);
    } catch (...) {
        // The save must be matched on this path too, or the caller's painter would keep a state
        // too many.
        g.restore();
        throw;
    }
    g.restore();
}
