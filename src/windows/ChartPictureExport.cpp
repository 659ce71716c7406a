/*
 * Works out picture sizes from a chart's cell counts and copies its cells into a thumbnail.
 */
#include "windows/ChartPictureExport.h"

#include "chart/Chart.h"

// The limits are strict: a side of 150 cells gives 4,800 pixels, 151 gives 3,624.
int stitchedViewCell(int w, int h) {
    if (w > 500 || h > 500) return 16;
    if (w > 150 || h > 150) return 24;
    return 32;
}

QSize stitchedViewSize(int w, int h, int squareSize, int squaresizey) {
    const int cell = stitchedViewCell(w, h);
    // Without a usable squareSize cells count as square. A 100 x 50 chart with sizes 10 and 8
    // gives 3200 x 1280.
    const double proportion = squareSize > 0 ? double(squaresizey) / squareSize : 1.0;
    return QSize(cell * w, int(double(cell) * h * proportion));
}

QImage chartThumbnail(const Chart& chart) {
    if (chart.ChartWidth <= 0 || chart.ChartHeight <= 0) return {};
    QImage pic(chart.ChartWidth, chart.ChartHeight, QImage::Format_RGB32);
    if (pic.isNull()) return {};
    pic.fill(chart.palRGB[0]);
    for (int x = 0; x < chart.ChartWidth; ++x)
        for (int y = 0; y < chart.ChartHeight; ++y) {
            // Cells with an index outside the palette keep the cloth colour from the fill.
            const int c = chart.cul1(x, y);
            if (c > 0 && c < Chart::kPaletteSlots) pic.setPixel(x, y, chart.palRGB[size_t(c)].rgb());
        }
    return pic;
}
