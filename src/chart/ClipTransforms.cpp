/*
 * Turns and mirrors a rectangle of cells, lines and marks, either from a chart into the clip or
 * within the clip itself. Each transform is one row of kRules: an optional swap of the axes, then
 * optional flips, plus how split cells change. Geometry applies the row to positions and
 * transformCell to the colours of a cell. Both entry points check their rectangle first, move the
 * cells, hand lines and marks to transformLinesAndMarks, and set the clip's new rectangle last.
 */
#include "chart/ClipTransforms.h"

#include "chart/Chart.h"
#include "chart/MarkEdits.h"

#include <QFuture>
#include <QPointF>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>
#include <utility>

namespace {

//                          swap   flipX  flipY  origin exch1  exch2  trade  other inPl   bounds farB
const ClipTransformRule kRules[] = {
    /* Rotate90     */ {true, true, false, true, false, true, true, 1, false, true, true},
    /* Rotate180    */ {false, true, true, true, true, true, false, 1, false, true, false},
    /* Rotate270    */ {true, false, true, true, true, false, true, 2, false, true, false},
    /* FlipFalling  */ {true, false, false, true, true, false, false, 1, false, true, false},
    /* FlipRising   */ {true, true, true, true, false, true, false, 1, false, true, false},
    /* MirrorLR     */ {false, true, false, false, true, true, true, 1, false, true, false},
    /* MirrorUD     */ {false, false, true, false, false, false, true, 1, false, true, false},
    /* ClipRotate90 */ {true, true, false, true, false, true, true, 1, true, true, false},
    /* ClipMirrorLR */ {false, true, false, false, true, true, true, 1, true, false, false},
    /* ClipMirrorUD */ {false, false, true, false, false, false, true, 1, true, false, false},
};

// Corners are inclusive, so a single cell is valid and a reversed rectangle is not. The check
// keeps every destination index on the grid: rules that swap width and height also start at the
// origin, where up to 1000 cells fit either way.
bool validRect(int l, int t, int r, int b) {
    return 0 <= l && l <= r && r <= 999 && 0 <= t && t <= b && b <= 999;
}

// The geometry of one run: the area and where its transformed copy starts.
struct Geometry {
    const ClipTransformRule& rule;
    int L, T, W, H;
    int ox, oy; // top-left of the result
    int Pw, Qh; // the result's width and height in cells

    Geometry(const ClipTransformRule& r, int l, int t, int right, int bottom)
        : rule(r), L(l), T(t), W(right - l + 1), H(bottom - t + 1), ox(r.atOrigin ? 0 : l),
          oy(r.atOrigin ? 0 : t), Pw(r.swap ? H : W), Qh(r.swap ? W : H) {}

    // Swaps first, then flips within the result's size. Rotate90 on columns 10 to 12 and rows 20
    // to 21 gives a result 2 wide and 3 high: cell (10, 20) goes to (1, 0) and cell (12, 21) to
    // (0, 2).
    int destIndex(int x, int y) const {
        const int u = x - L, v = y - T;
        const int p = rule.swap ? v : u, q = rule.swap ? u : v;
        const int xd = rule.flipX ? Pw - 1 - p : p;
        const int yd = rule.flipY ? Qh - 1 - q : q;
        return CellIndex(ox + xd, oy + yd);
    }
    // A grid point, or the top-left corner of a box w x h, to the top-left corner of its image.
    void mapBox(double x, double y, double w, double h, double& nx, double& ny) const {
        const double u = x - L, v = y - T;
        const double p = rule.swap ? v : u, q = rule.swap ? u : v;
        const double sp = rule.swap ? h : w, sq = rule.swap ? w : h;
        // A flip turns the box's far edge into its near one, so its size is subtracted as well.
        // Mirrored in a width of 5, a box 1 wide at 1 lands at 3, as a cell would, while a point
        // at 1 lands at 4.
        nx = ox + (rule.flipX ? Pw - p - sp : p);
        ny = oy + (rule.flipY ? Qh - q - sq : q);
    }
    // The far edges count, so a line drawn along the outer border of the area is kept.
    bool withinGridLines(double x, double y) const { return L <= x && x <= L + W && T <= y && y <= T + H; }
};

// The transformed bytes of one cell.
void transformCell(const ClipTransformRule& rule, int c1, int c2, int d, std::uint8_t& n1, std::uint8_t& n2,
                   std::uint8_t& nd) {
    // A whole cell looks the same after any turn; only its first colour is carried over.
    if (d == 0) {
        n1 = std::uint8_t(c1);
        n2 = 0;
        nd = 0;
        return;
    }
    if (d != 1 && d != 2) d = rule.otherLike;
    const bool exchange = d == 1 ? rule.exchange1 : rule.exchange2;
    n1 = std::uint8_t(exchange ? c2 : c1);
    n2 = std::uint8_t(exchange ? c1 : c2);
    // XOR with 3 trades 1 and 2. Under MirrorLR a direction 1 cell with c1 = 4 at the lower left
    // and c2 = 7 at the upper right becomes direction 2 with n1 = 7 at the upper left and n2 = 4
    // at the lower right.
    nd = std::uint8_t(rule.diagonalsTrade ? (d ^ 3) : d);
}

// Only rules that swap the axes change the kind; mirrors and the half turn keep it.
qint64 turnedKind(const ClipTransformRule& rule, qint64 kind) {
    return rule.swap ? quarterTurnPartner(kind) : kind;
}

BackStitch mapLine(const Geometry& g, const BackStitch& b) {
    BackStitch n;
    // The ends are points, so they are mapped as boxes of size 0, and the first end stays the
    // first.
    g.mapBox(b.x1, b.y1, 0, 0, n.x1, n.y1);
    g.mapBox(b.x2, b.y2, 0, 0, n.x2, n.y2);
    n.cul = b.cul;
    n.DaisyType = b.DaisyType;
    n.CreateStringVersion();
    return n;
}

// Kinds 2 to 9 turn with their box (and trade kinds where width and height trade). A kind that
// cannot change keeps its box upright under a turn and keeps its centre instead, so that turns
// compose: four quarter turns bring it back.
bool keepsUpright(const ClipTransformRule& rule, qint64 kind) {
    return rule.swap && !(kind >= 2 && kind <= 9);
}

// The point a mark is tested at: its position, or its centre when it stays upright.
QPointF markReference(const ClipTransformRule& rule, const Knot& k) {
    if (!keepsUpright(rule, k.bIsBead)) return {k.x1, k.y1};
    const QSizeF box = clipMarkBox(k.bIsBead);
    return {k.x1 + box.width() / 2, k.y1 + box.height() / 2};
}

Knot mapMark(const Geometry& g, const Knot& k) {
    Knot n;
    n.Cul = k.Cul;
    const QSizeF box = clipMarkBox(k.bIsBead);
    if (keepsUpright(g.rule, k.bIsBead)) {
        const QPointF centre = markReference(g.rule, k);
        // The centre is mapped as a point and the unturned box is laid around it. A kind 11 mark,
        // 2 by 1, at (0, 0) in a 4 by 4 area has its centre at (1, 0.5); Rotate90 moves that to
        // (3.5, 1), so the mark lands at (2.5, 0.5).
        g.mapBox(centre.x(), centre.y(), 0, 0, n.x1, n.y1);
        n.x1 -= box.width() / 2;
        n.y1 -= box.height() / 2;
    } else {
        g.mapBox(k.x1, k.y1, box.width(), box.height(), n.x1, n.y1);
    }
    n.bIsBead = turnedKind(g.rule, k.bIsBead);
    return n;
}

// Lines here, marks on a worker thread: both only read their sources and fill their own output,
// and the key texts are most of the work of a large turn.
void transformLinesAndMarks(const Geometry& g, const OrderedDict<BackStitch>& lines,
                            const OrderedDict<Knot>& marks, const MarkArea* mask,
                            OrderedDict<BackStitch>& linesOut, OrderedDict<Knot>& marksOut) {
    // A position is cut to the cell that holds it, so a mark at 4.5 is looked up in column 4.
    auto masked = [mask](double x, double y) { return mask && !IsInLassoImage(mask->mask, int(x), int(y)); };
    auto doMarks = [&] {
        marksOut.reserve(marks.size());
        for (const auto& [key, k] : marks) {
            // The mask is asked about the mark's own position, while the bounds test below uses
            // the centre for marks that stay upright.
            if (mask && masked(k.x1, k.y1)) continue;
            const QPointF at = markReference(g.rule, k);
            if (g.rule.boundsTest && !g.withinGridLines(at.x(), at.y())) continue;
            const Knot n = mapMark(g, k);
            marksOut.insert(KnotDictKey(n), n);
        }
    };
    QFuture<void> marksDone;
    // A second thread is used only when both lists are long; otherwise the marks are finished
    // before the lines begin.
    const bool parallel = marks.size() > 2000 && lines.size() > 2000;
    if (parallel)
        marksDone = QtConcurrent::run(doMarks);
    else
        doMarks();
    try {
        linesOut.reserve(lines.size());
        for (const auto& [key, b] : lines) {
            // The mask drops a line only when both ends are outside it, whereas the bounds test
            // needs both ends inside.
            if (mask && masked(b.x1, b.y1) && masked(b.x2, b.y2)) continue;
            if (g.rule.boundsTest && !(g.withinGridLines(b.x1, b.y1) && g.withinGridLines(b.x2, b.y2)))
                continue;
            BackStitch n = mapLine(g, b);
            linesOut.insert(BackstitchLineKey(n), std::move(n));
        }
    } catch (...) {
        if (parallel) marksDone.waitForFinished(); // the worker reads what this frame holds
        throw;
    }
    // The caller uses marksOut as soon as this returns, and the worker refers to locals of this
    // function, so it has to be finished here.
    if (parallel) marksDone.waitForFinished();
}

} // namespace

const ClipTransformRule& clipTransformRule(ClipTransform t) {
    // The enumerator is used directly as the row number, so the rows of kRules must stay in the
    // order of ClipTransform.
    return kRules[static_cast<int>(t)];
}

QSizeF clipMarkBox(qint64 kind) {
    if (kind >= 2 && kind <= 9) return markSizeInCells(kind);
    if (kind == 10) return {12, 1};
    // Widths run from 2 cells for kind 11 to 8 for kind 17. Kinds not covered here have no size
    // and are therefore mapped as points.
    if (kind >= 11 && kind <= 17) return {double(kind - 9), 1};
    return {0, 0};
}

void transformSelectionIntoClip(InternalClip& clip, const Chart& chart, const MarkArea& area,
                                ClipTransform t) {
    const ClipTransformRule& rule = clipTransformRule(t);
    // Both refusals come before the clip is touched, so a throw leaves the earlier copy intact.
    if (rule.inPlace) throw std::invalid_argument("not a transform of a selection");
    if (!validRect(area.left, area.top, area.right, area.bottom))
        throw std::invalid_argument("the selected area lies outside the grid");
    const Geometry g(rule, area.left, area.top, area.right, area.bottom);
    const bool useMask = area.mask != nullptr;

    clip.ColorsMappedTo = InternalClip::kNoChart;
    // Cells outside a mask are skipped below, so without the clearing an older copy would show
    // through in their places.
    clip.col1_copy.clear();
    clip.col2_copy.clear();
    clip.hsdir_copy.clear();
    clip.bs_copy.clear();
    clip.knots_copy.clear();
    // A turned copy carries no comment boxes: an earlier copy's would land with the next paste.
    clip.comments_copy.clear();
    for (std::size_t j = 1; j <= 255; ++j) {
        clip.palRGB[j] = chart.palRGB[j];
        clip.palrgbalt[j] = chart.palrgbalt[j];
        clip.palname[j] = chart.palName[j];
        clip.palNumber[j] = chart.palNumber[j];
        clip.palinfo[j] = chart.palInfo[j];
        clip.PalColorways[j] = chart.PalColorways[j];
        clip.palstrands[j] = chart.palStrands[j];
        clip.palRGBBlend[j] = chart.palRGBBlend[j];
    }
    clip.motifcolors = chart.palTotalcols;

    // These pointers are written without a bounds check and rely on validRect having accepted the
    // area.
    std::uint8_t* d1 = clip.col1_copy.data();
    std::uint8_t* d2 = clip.col2_copy.data();
    std::uint8_t* dd = clip.hsdir_copy.data();
    for (int x = area.left; x <= area.right; ++x) {
        for (int y = area.top; y <= area.bottom; ++y) {
            if (useMask && !IsInLassoImage(area.mask, x, y)) continue;
            const int s = CellIndex(x, y);
            const int i = g.destIndex(x, y);
            transformCell(rule, chart.Stitches1[s], chart.Stitches2[s], chart.StitchesDir[s], d1[i], d2[i],
                          dd[i]);
        }
    }
    transformLinesAndMarks(g, chart.colBackStitches, chart.colKnots, useMask ? &area : nullptr, clip.bs_copy,
                           clip.knots_copy);

    if (rule.atOrigin) {
        // Rotate90 sets its far bounds one past the cells: an area 3 wide and 2 high gives
        // selright 2 and selbottom 3, where Rotate270 gives 1 and 2.
        const int extra = rule.farBoundPastCells ? 1 : 0;
        clip.selleft = 0;
        clip.seltop = 0;
        clip.selright = g.Pw - 1 + extra;
        clip.selbottom = g.Qh - 1 + extra;
    } else {
        clip.selleft = area.left;
        clip.selright = area.right;
        clip.seltop = area.top;
        clip.selbottom = area.bottom;
    }
    clip.bSomethingToPaste = true;
}

void transformClipInPlace(InternalClip& clip, ClipTransform t) {
    const ClipTransformRule& rule = clipTransformRule(t);
    if (!rule.inPlace) throw std::invalid_argument("not a transform of the clip");
    const int L = clip.selleft, T = clip.seltop, R = clip.selright, B = clip.selbottom;
    if (!validRect(L, T, R, B)) throw std::invalid_argument("the clip's rectangle lies outside the grid");
    const Geometry g(rule, L, T, R, B);

    // Source and destination cells overlap, so the result is built in separate planes; writing
    // into the clip directly would overwrite cells still to be read.
    CellPlane t1, t2, td;
    OrderedDict<BackStitch> lines;
    OrderedDict<Knot> marks;
    clip.ColorsMappedTo = InternalClip::kNoChart;
    for (int x = L; x <= R; ++x) {
        for (int y = T; y <= B; ++y) {
            const int s = CellIndex(x, y);
            const int i = g.destIndex(x, y);
            transformCell(rule, clip.col1_copy[s], clip.col2_copy[s], clip.hsdir_copy[s], t1[i], t2[i],
                          td[i]);
        }
    }
    // No mask applies here. ClipRotate90 drops lines and marks outside the clip's rectangle, while
    // the two mirrors keep them.
    transformLinesAndMarks(g, clip.bs_copy, clip.knots_copy, nullptr, lines, marks);

    // The mirrors leave the rectangle where it was; only the turn moves it to the origin with its
    // new width and height.
    if (rule.atOrigin) {
        clip.selleft = 0;
        clip.seltop = 0;
        clip.selright = g.Pw - 1;
        clip.selbottom = g.Qh - 1;
    }
    std::swap(clip.col1_copy, t1);
    std::swap(clip.col2_copy, t2);
    std::swap(clip.hsdir_copy, td);
    clip.bs_copy = std::move(lines);
    clip.knots_copy = std::move(marks);
    clip.bSomethingToPaste = true;
}
