// Grid lines, guide tints and the closing edge of the drawn area.
#include "render/DesignViewState.h"
#include "render/RenderFrame.h"
#include "render/RenderSettings.h"
#include "chart/Chart.h"

namespace {

constexpr QRgb kDark = 0xff464646;
constexpr QRgb kCentre = 0xffe60000;
constexpr QRgb kBorder = 0xff0000dc;
constexpr QRgb kAlphabetThick = 0xff0000ff;

// The faint red of a guide: red at 47/255 (a 10 x 10 red picture under a &hD0D0D0 mask).
const QRgb kTint = qPremultiply(qRgba(255, 0, 0, 255 - 0xD0));

// Parts of the chart a divided-chart guide splits it into, 0 for none.
int guideParts(int guidelines) {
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
    const bool thick = major != 0 && cell % major == 0;
    LineStyle s{thick ? (c.bAlphabetSize ? kAlphabetThick : c.ThickGridColor.rgb()) : c.ThinGridcolor.rgb(),
                1, !thick && f.S > 10 && f.set.mThinDash};
    if (f.set.bViewCentres && cell == chartSide / 2) s.colour = kCentre;
    if (c.bIsborder && border) {
        s.colour = kBorder;
        s.weight = 2;
    }
    return s;
}

} // namespace

void drawGridLines(RenderFrame& f, const QRect& clip) {
    const Chart& c = f.chart;
    if (f.S <= 2 || !c.bGridVisible) return;
    PixelCanvas pc(f.img, clip);
    const int parts = guideParts(f.view.Guidelines);
    const int down = c.ChartHeight * f.Sy, across = c.ChartWidth * f.S;

    for (int col = 1; col <= f.visibleCols; ++col) {
        const int x = col * f.S;
        if (x > pc.clip().right() || x + f.S < pc.clip().left()) continue;
        const int cellX = f.view.TopLeftX + col;
        const bool border = cellX == c.borderLeft || cellX == c.ChartWidth - c.borderright - 1;
        const LineStyle s = lineStyle(f, cellX, f.majorEveryX, c.ChartWidth, border);
        if (marked(f.view.iXGuides, cellX)) pc.blendRect(x, 0, f.S, down, kTint);
        if (guideAt(cellX, c.ChartWidth, parts)) pc.blendRect(x, 0, f.S, down, kTint);
        for (int w = 0; w < s.weight; ++w)
            pc.vLine(x + w, 0, down, s.colour, 3, s.dashed ? 3 : 0);
    }
    for (int row = 1; row <= f.visibleRows; ++row) {
        const int y = row * f.Sy;
        if (y > pc.clip().bottom() || y + f.Sy < pc.clip().top()) continue;
        const int cellY = f.view.TopLeftY + row;
        const bool border = cellY == c.bordertop || cellY == c.ChartHeight - c.borderbottom;
        const LineStyle s = lineStyle(f, cellY, f.majorEveryY, c.ChartHeight, border);
        if (marked(f.view.iYGuides, cellY)) pc.blendRect(0, y, across, f.Sy, kTint);
        if (guideAt(cellY, c.ChartHeight, parts)) pc.blendRect(0, y, across, f.Sy, kTint);
        for (int w = 0; w < s.weight; ++w)
            pc.hLineDashed(0, across, y + w, s.colour, 3, s.dashed ? 3 : 0);
    }
}

void closeDrawnArea(RenderFrame& f, PixelCanvas& pc) {
    const int w = f.img.width(), h = f.img.height();
    const int right = f.visibleCols * f.S - 1, bottom = f.visibleRows * f.Sy - 1;
    const QRgb background = f.bColor.rgb();
    pc.fillRect(0, bottom, w, h, background);
    pc.fillRect(right, 0, w, h, background);
    pc.fillRect(0, bottom, f.visibleCols * f.S + 1, 3, kDark);
    pc.fillRect(right, 0, 3, f.visibleRows * f.Sy + 1, kDark);
}

void drawGrid(RenderFrame& f) {
    drawGridLines(f, f.img.rect());
    if (f.view.TopLeftX + f.visibleCols > f.chart.ChartWidth) --f.visibleCols;
    if (f.view.TopLeftY + f.visibleRows > f.chart.ChartHeight) --f.visibleRows;
    PixelCanvas pc(f.img);
    closeDrawnArea(f, pc);
}
