/*
 * Places marks with their mirrored or turned copies, erases marks and lines inside an area, and
 * recolours lines. Add_Bead reflects the mark's position, AdjustforMirror then moves each copy to
 * its own top left corner and may change its kind, and only after that is the key formed under
 * which the copy is stored or removed. Marks and lines live in the chart's two keyed collections.
 */
#include "chart/MarkEdits.h"

#include "chart/Chart.h"

#include <QImage>
#include <QStringList>

QSizeF markSizeInCells(qint64 kind) {
    switch (kind) {
    case 2:
        return {0.5, 0.5};
    case 3:
        return {0.5, 1};
    case 4:
        return {1, 0.5};
    case 5:
    case 10:
        return {1, 1};
    case 6:
        return {1.5, 1};
    case 7:
        return {1, 1.5};
    case 8:
        return {1.5, 1.5};
    case 9:
        return {2, 2};
    default:
        // Kind 11 is 2 cells wide and kind 17 is 8, all one cell high.
        if (kind >= 11 && kind <= 17) return {double(kind - 9), 1};
        // A default QSizeF is -1 by -1, not 0 by 0, so kinds without a size must be filtered out
        // before the result is used in sums.
        return {};
    }
}

// A kind without a partner returns itself, which AdjustforMirror takes as the sign that a turn
// leaves it unchanged.
qint64 quarterTurnPartner(qint64 kind) {
    switch (kind) {
    case 3:
        return 4;
    case 4:
        return 3;
    case 6:
        return 7;
    case 7:
        return 6;
    default:
        return kind;
    }
}

namespace {

bool rotating(const Chart& chart) {
    return chart.bRotatewanted && chart.mirrorwanted && chart.vMirrorwanted;
}

// Replaces whatever is stored under the mark's key; colour 0 only removes.
void storeMark(Chart& chart, const Knot& knot, bool place) {
    const QString key = KnotDictKey(knot);
    chart.colKnots.remove(key);
    if (place) chart.colKnots.insert(key, knot);
}

} // namespace

// Expects the reflected corner in x1 and y1. In a chart 10 wide, a kind 6 mark at x = 3 reflects
// to 7, which is the copy's right edge; less its width of 1.5, the copy starts at 5.5.
void AdjustforMirror(const Chart& chart, Knot& knot, bool horizontal, bool vertical) {
    if (!isBlockMark(knot.bIsBead)) return;
    const qint64 partner = quarterTurnPartner(knot.bIsBead);
    // The copy reflected both ways is a half turn, which keeps width and height, so it takes the
    // plain shift below.
    if (partner != knot.bIsBead && rotating(chart) && horizontal != vertical) {
        // A quarter turn lays the block the other way: its extent is the partner's.
        const QSizeF turned = markSizeInCells(partner);
        if (horizontal)
            knot.x1 -= turned.width();
        else
            knot.y1 -= turned.height();
        knot.bIsBead = partner;
        return;
    }
    // Quarter marks and the mini key are shifted like every other block, so that their copies
    // cover the mirror image rather than the cells beyond it.
    const QSizeF size = markSizeInCells(knot.bIsBead);
    if (horizontal) knot.x1 -= size.width();
    if (vertical) knot.y1 -= size.height();
}

// Returns the copies stored, without the mark itself. With colour 0 the same path removes the mark
// and its copies, and the result is empty.
std::vector<Knot> Add_Bead(Chart& chart, double x, double y, int colour, int kind) {
    const bool place = colour != 0;
    Knot mark;
    mark.x1 = x;
    mark.y1 = y;
    mark.Cul = colour;
    mark.bIsBead = kind;
    storeMark(chart, mark, place);

    const double w = chart.ChartWidth;
    const double h = chart.ChartHeight;
    const bool turn = rotating(chart);
    struct Copy {
        bool wanted;
        double x, y;
        bool horizontal, vertical;
    };
    // Each copy is worked out from the original mark. In a 10 by 10 chart, (2, 3) goes to (8, 3),
    // (2, 7) and (8, 7) when mirrored, and to (7, 2), (3, 8) and (8, 7) when turning.
    const Copy copies[] = {
        {chart.mirrorwanted, turn ? w - y : w - x, turn ? x : y, true, false},
        {chart.vMirrorwanted, turn ? y : x, turn ? h - x : h - y, false, true},
        {chart.mirrorwanted && chart.vMirrorwanted, w - x, h - y, true, true},
    };
    std::vector<Knot> stored;
    for (const Copy& c : copies) {
        if (!c.wanted) continue;
        Knot copy = mark;
        copy.x1 = c.x;
        copy.y1 = c.y;
        AdjustforMirror(chart, copy, c.horizontal, c.vertical);
        // Stored under the key of the kind it ends as, where the matching eraser looks.
        storeMark(chart, copy, place);
        if (place) stored.push_back(copy);
    }
    return stored;
}

// Without a usable mask, or outside it, nothing is selected; otherwise a red value below 30
// selects the cell.
bool IsInLassoImage(const QImage* mask, int x, int y) {
    if (!mask || mask->isNull() || !mask->valid(x, y)) return false;
    return qRed(mask->pixel(x, y)) < 30;
}

namespace {

// Right and bottom are cell indexes, so the far edge of the last cell still counts: left 2 and
// right 4 accept x from 2 to 5.
bool inside(const MarkArea& a, double x, double y) {
    return a.left <= x && x <= a.right + 1 && a.top <= y && y <= a.bottom + 1;
}

// Masks are looked up by the cell a point falls in, cut toward zero.
bool inMask(const MarkArea& a, double x, double y) {
    return !a.mask || IsInLassoImage(a.mask, int(x), int(y));
}

} // namespace

int eraseknots(Chart& chart, EraseWhat what, const MarkArea& area) {
    // Keys are collected first, so that nothing is removed from a collection while it is being
    // walked.
    QStringList doomed;
    if (what == EraseWhat::PointMarks) {
        for (const auto& [key, knot] : std::as_const(chart.colKnots))
            if (inMask(area, knot.x1, knot.y1) && inside(area, knot.x1, knot.y1)) doomed << key;
        for (const QString& key : doomed)
            chart.colKnots.remove(key);
    } else {
        for (const auto& [key, line] : std::as_const(chart.colBackStitches))
            if (inMask(area, line.x1, line.y1) && inside(area, line.x1, line.y1) &&
                inside(area, line.x2, line.y2))
                doomed << key;
        for (const QString& key : doomed)
            chart.colBackStitches.remove(key);
    }
    return int(doomed.size());
}

void changeAllBackstitch(Chart& chart, int colour) {
    // Keys are built from the line's ends alone, so they stay valid when the colour changes.
    if (colour <= 0) return;
    for (auto entry : chart.colBackStitches) {
        BackStitch& line = entry.second;
        line.cul = colour;
        line.CreateStringVersion();
    }
}
