/*
 * Writes stitches into the chart's cells together with their symmetry copies. Add_Stitch writes
 * the requested cell first, then the left-right, top-bottom and point copies, each through placeAt
 * and then finishCell. A cell is two colours and a direction, where direction 0 means whole;
 * finishCell restores that form when both triangles agree.
 */
#include "chart/Chart.h"

#include "base/Routines.h"

#include <exception>

Chart::Chart() {
    palRGB.fill(QColor(0, 0, 0));
    palrgbalt.fill(QColor(0, 0, 0));
    palRGB[0] = QColor(255, 255, 255);
}

Chart::~Chart() = default;

void Chart::DrawStitch(int, int) {}

bool Chart::controlKeyDown() const {
    return false;
}

namespace {

// Kind written at each symmetry copy: left-right swaps direction and colour plane, top-bottom the
// direction only, the point copy the colour plane only. Index by kind 1..5; 0 = no write.
constexpr int kLeftRight[6] = {0, 1, 5, 4, 3, 2};
constexpr int kTopBottom[6] = {0, 1, 4, 5, 2, 3};
// This equals the other two tables applied in turn: kind 2 goes to 5 left-right, then 5 goes to 3
// top-bottom.
constexpr int kPointCopy[6] = {0, 1, 3, 2, 5, 4};

int copyKind(const int (&table)[6], int kind) {
    return kind >= 1 && kind <= 5 ? table[kind] : 0;
}

} // namespace

void Chart::placeAt(int x, int y, int kind, int colour, bool forceCopy) {
    // First-colour write: a whole coloured cell keeps its colour in the other triangle.
    auto firstColour = [&](int dir) {
        // This must precede SetCul1, or the old colour is lost: a whole cell of 7 given 3 at the
        // lower left ends as colour 1 = 3, colour 2 = 7. A cell already split keeps its colour 2.
        if (hsdir(x, y) == 0 && (forceCopy || cul1(x, y) > 0)) SetCul2(x, y, cul1(x, y));
        SetCul1(x, y, colour);
        SetHSDir(x, y, dir);
    };
    auto secondColour = [&](int dir) {
        // Colour 1 stays and fills the other triangle, turning with the direction if the cell was
        // split the other way.
        SetCul2(x, y, colour);
        SetHSDir(x, y, dir);
    };
    switch (kind) {
    case kFull:
        MakeFull(x, y, colour);
        break;
    case kLowerLeft:
        firstColour(1);
        break;
    case kUpperRight:
        secondColour(1);
        break;
    case kUpperLeft:
        firstColour(2);
        break;
    case kLowerRight:
        secondColour(2);
        break;
    default:
        break;
    }
}

void Chart::finishCell(int x, int y) {
    // A split cell whose triangles agree is a whole cell.
    if (cul1(x, y) == cul2(x, y)) {
        SetCul2(x, y, 0);
        SetHSDir(x, y, 0);
    }
    DrawStitch(x, y);
}

void Chart::Add_Stitch(int x, int y, int kind, int colour) {
    try {
        const int W = ChartWidth;
        const int H = ChartHeight;
        auto inChart = [&](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < W && cy < H; };
        // A start cell outside the chart ends the call before its copies are tried.
        if (!inChart(x, y)) return;

        if (kind == kMark) {
            const int mark = (currcolor == 0 || controlKeyDown()) ? 0 : 1;
            SetMarkup(x, y, mark);
            if (mark == 1) bThereIsMarkup = true;
        } else {
            placeAt(x, y, kind, colour, false);
        }
        finishCell(x, y);

        const bool rotating = bRotatewanted && mirrorwanted && vMirrorwanted;
        auto copyTo = [&](int cx, int cy, int copy, bool forceCopy) {
            // Quarter-turn copies can leave a chart that is not square: at 100 x 80, (90, 5) maps
            // to (94, 90) and is dropped.
            if (!inChart(cx, cy)) return;
            if (copy != 0) placeAt(cx, cy, copy, colour, forceCopy);
            finishCell(cx, cy);
        };
        // A copy can land on the cell just written. With W = 11 and x = 5, a lower left half is
        // followed by a lower right one in the same cell, and finishCell makes it whole.
        if (mirrorwanted) {
            if (rotating)
                copyTo(W - 1 - y, x, copyKind(kLeftRight, kind), false);
            else
                copyTo(W - 1 - x, y, copyKind(kLeftRight, kind), false);
        }
        if (vMirrorwanted) {
            if (rotating)
                copyTo(y, H - 1 - x, copyKind(kTopBottom, kind), kind == kLowerLeft);
            else
                copyTo(x, H - 1 - y, copyKind(kTopBottom, kind), kind == kLowerLeft);
        }
        if (mirrorwanted && vMirrorwanted)
            copyTo(W - 1 - x, H - 1 - y, copyKind(kPointCopy, kind), kind == kLowerRight);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Error in add stitch ") + QString::fromUtf8(e.what()));
    } catch (...) {
        Routines::WriteLog(QStringLiteral("Error in add stitch"));
    }
}
