// Grid lines, guide tints and the closing edge of the drawn area.
#include "render/DesignViewState.h"
#include "render/RenderFrame.h"
#include "render/RenderSettings.h"
#include "chart/Chart.h"

#include <algorithm>

namespace {

// Works out the grid lines and guide tints of the visible cells, paints them, and closes the drawn
// area with background and dark bars. gridLinesOf turns the chart and view into a list of lines,
// and drawGridLines paints that list inside a clip, so one list can serve many strips of a
// picture. A cell stage that has already drawn the lines sets gridDrawn, and drawGrid then goes
// straight to the edge. The edge comes last because it paints over whatever ran past the last
// visible cell.
constexpr QRgb kDark = 0xff464646;
constexpr QRgb kCentre = 0xffe60000;
constexpr QRgb kBorder = 0xff0000dc;
constexpr QRgb kAlphabetThick = 0xff0000ff;

// The faint red of a guide: red at 47/255 (a 10 x 10 red picture under a &hD0D0D0 mask).
const QRgb kTint = qPremultiply(qRgba(255, 0, 0, 255 - 0xD0));

// Parts of the chart a divided-chart guide splits it into, 0 for none.
int guideParts(int guidelines) {
    // The setting counts the pieces of the whole chart, so the parts along one side are its square
    // root: 9 means 3 by 3.
    switch (guidelines) {
    case 9:
        return 3;
    case 16:
        return 4;
    case 25:
        return 5;
    default:
        return 0;
    }
}

bool guideAt(int cell, int chartSide, int parts) {
    if (parts == 0) return false;
    // Whole division drops the remainder: a side of 100 in 3 parts gives step 33 and guides at 33,
    // 66 and also 99. A side shorter than the parts gives step 0, tested first to avoid a modulo
    // by zero; every cell is then a guide.
    const int step = chartSide / parts;
    return step == 0 || cell % step == 0;
}

bool marked(const std::array<bool, DesignViewState::kGuideSlots>& guides, int cell) {
    return cell >= 0 && cell < DesignViewState::kGuideSlots && guides[size_t(cell)];
}

struct LineStyle {
    QRgb colour;
    int weight;
    bool dashed;
};

// Colour, weight and dash of the line before chart column or row `cell`.
LineStyle lineStyle(const RenderFrame& f, int cell, int major, int chartSide, bool border) {
    const Chart& c = f.chart;
    // An interval of 0 means no thick lines, and testing it first avoids a modulo by zero.
    const bool thick = major != 0 && cell % major == 0;
    LineStyle s{thick ? (c.bAlphabetSize ? kAlphabetThick : c.ThickGridColor.rgb()) : c.ThinGridcolor.rgb(),
                1, !thick && f.S > 10 && f.set.mThinDash};
    // Later choices win: border over centre, centre over thick or thin. The dash is kept from the
    // first step, so a centre line in a thin place can still be dashed.
    if (f.set.bViewCentres && cell == chartSide / 2) s.colour = kCentre;
    if (c.bIsborder && border) {
        s.colour = kBorder;
        s.weight = 2;
    }
    return s;
}

} // namespace

GridLines gridLinesOf(const RenderFrame& f, const QRect& within) {
    GridLines g;
    const Chart& c = f.chart;
    // Cells of 2 pixels or less would vanish under their lines, so the list stays empty and shown
    // stays false.
    if (f.S <= 2 || !c.bGridVisible) return g;
    g.shown = true;
    const int parts = guideParts(f.view.Guidelines);
    g.down = c.ChartHeight * f.Sy;
    g.across = c.ChartWidth * f.S;
    // Only the lines that can reach `within`: a single cell's repaint works out two or three.
    const int firstCol = std::max(1, (within.left() - f.S) / f.S), lastCol = std::min(f.visibleCols, within.right() / f.S);
    // The range starts a row early because a line's tint fills the row below it: at Sy 20, pixels
    // 100 to 119 need rows 4 and 5. Row 0 never gets a line.
    const int firstRow = std::max(1, (within.top() - f.Sy) / f.Sy), lastRow = std::min(f.visibleRows, within.bottom() / f.Sy);
    // The range can be empty, and a negative count would turn into a huge size_t.
    g.columns.reserve(size_t(std::max(lastCol - firstCol + 1, 0)));
    for (int col = firstCol; col <= lastCol; ++col) {
        const int cellX = f.view.TopLeftX + col;
        const bool border = cellX == c.borderLeft || cellX == c.ChartWidth - c.borderright - 1;
        const LineStyle s = lineStyle(f, cellX, f.majorEveryX, c.ChartWidth, border);
        // A column that is both in iXGuides and on a divided-chart guide counts 2, so its tint is
        // laid twice and looks stronger.
        g.columns.push_back({col * f.S, s.colour, s.weight, s.dashed ? 3 : 0,
                             int(marked(f.view.iXGuides, cellX)) + int(guideAt(cellX, c.ChartWidth, parts))});
    }
    g.rows.reserve(size_t(std::max(lastRow - firstRow + 1, 0)));
    for (int row = firstRow; row <= lastRow; ++row) {
        const int cellY = f.view.TopLeftY + row;
        const bool border = cellY == c.bordertop || cellY == c.ChartHeight - c.borderbottom;
        const LineStyle s = lineStyle(f, cellY, f.majorEveryY, c.ChartHeight, border);
        g.rows.push_back({row * f.Sy, s.colour, s.weight, s.dashed ? 3 : 0,
                          int(marked(f.view.iYGuides, cellY)) + int(guideAt(cellY, c.ChartHeight, parts))});
    }
    return g;
}

// Tints blend with what is there, so clips used for one picture must not overlap, or the shared
// pixels would be tinted twice.
void drawGridLines(RenderFrame& f, const GridLines& g, const QRect& clip) {
    if (!g.shown) return;
    PixelCanvas pc(f.img, clip);
    const QRect r = pc.clip();
    if (r.isEmpty()) return;
    for (const GridLine& l : g.columns) {
        const int x = l.at;
        // The test allows a whole cell, not just the line's weight, because the tint reaches that
        // far.
        if (x > r.right() || x + f.S < r.left()) continue;
        // Tints go down before the line, which so keeps its pure colour.
        for (int t = 0; t < l.tints; ++t)
            pc.blendRect(x, 0, f.S, g.down, kTint);
        for (int w = 0; w < l.weight; ++w)
            pc.vLine(x + w, 0, g.down, l.colour, 3, l.off);
    }
    for (const GridLine& l : g.rows) {
        const int y = l.at;
        if (y > r.bottom() || y + f.Sy < r.top()) continue;
        for (int t = 0; t < l.tints; ++t)
            pc.blendRect(0, y, g.across, f.Sy, kTint);
        for (int w = 0; w < l.weight; ++w)
            pc.hLineDashed(0, g.across, y + w, l.colour, 3, l.off);
    }
}

// For a single clip; a caller painting many strips should work out the list once and pass it.
void drawGridLines(RenderFrame& f, const QRect& clip) {
    drawGridLines(f, gridLinesOf(f, clip), clip);
}

void closeDrawnArea(RenderFrame& f, PixelCanvas& pc) {
    const int w = f.img.width(), h = f.img.height();
    // The edge lies on the last pixel of the last whole cell: 30 columns at S 16 give 479, and the
    // bar covers 479 to 481. Both backgrounds must precede both bars, or they would wipe them out.
    const int right = f.visibleCols * f.S - 1, bottom = f.visibleRows * f.Sy - 1;
    const QRgb background = f.bColor.rgb();
    pc.fillRect(0, bottom, w, h, background);
    pc.fillRect(right, 0, w, h, background);
    pc.fillRect(0, bottom, f.visibleCols * f.S + 1, 3, kDark);
    pc.fillRect(right, 0, 3, f.visibleRows * f.Sy + 1, kDark);
}

void drawGrid(RenderFrame& f) {
    if (!f.gridDrawn) drawGridLines(f, f.img.rect());
    // A view reaching past the chart loses one column: start 70 with 31 columns on a chart of 100
    // becomes 30. Stages run after this see the lowered counts.
    if (f.view.TopLeftX + f.visibleCols > f.chart.ChartWidth) --f.visibleCols;
    if (f.view.TopLeftY + f.visibleRows > f.chart.ChartHeight) --f.visibleRows;
    PixelCanvas pc(f.img);
    closeDrawnArea(f, pc);
}
