#pragma once
// A chart, its view, cell pictures and settings wired into a page source, ready to draw pages
// headless and read their pixels back.
#include "RenderTestSupport.h"
#include "render/PageRenderer.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QPainter>
#include <QStringList>

#include <memory>

namespace pagetest {

using namespace rendertest;

constexpr QRgb kMagenta = 0xFF00FF;

struct PageRig {
    SymbolSheet sheet;
    Chart chart;
    DesignViewState view;
    RenderSettings set = RenderSettings::defaults();
    SymbolTiles tiles{chart, sheet, set.tilePrefs};
    PageSource src{chart, view, tiles, set, PagePrefs(), 0, 0, QString(), false, false, nullptr};
    QStringList errors;
    QImage page;

    PageRig() {
        chart.ChartWidth = 40;
        chart.ChartHeight = 40;
        chart.palTotalcols = 4;
        const QRgb colours[] = {kCloth, kRed, kGreen, kBlue, kYellow};
        for (int i = 0; i <= 4; ++i) {
            chart.palRGB[size_t(i)] = QColor(colours[i]);
            chart.palrgbalt[size_t(i)] = QColor(colours[i]);
            chart.palSymbol[size_t(i)] = i;
            chart.palStrands[size_t(i)] = 2;
            // Solid tiles: a cell picture shows as its colour wherever it lands.
            tiles.ColSyms[size_t(i)] = solidTile(colours[i]);
            set.colsymsorig[size_t(i)] = symbolTile(0x000000);
        }
        chart.ThinGridcolor = QColor(kThin);
        chart.ThickGridColor = QColor(kThick);
        view.SquareSize = view.squaresizey = 12;
        set.nDiamondStyle = -1;
        src.prefs.chkGrid = false;
        src.prefs.bPrintCentres = false;
        src.prefs.printRowNumbers = false;
        src.prefs.bShowPageNo = false;
        src.prefs.printtitle = false;
        tiles.loadSymbols = [] {}; // the tests set the pictures they draw
        src.showError = [this](const QString& message) { errors << message; };
    }

    // A page of that size, pre-filled with `ground`, drawn with the arguments.
    const QImage& draw(const PageRenderArgs& a, QSize size = QSize(400, 400), QRgb ground = kMagenta) {
        page = QImage(size, QImage::Format_ARGB32_Premultiplied);
        page.fill(QColor(ground));
        QPainter g(&page);
        renderpage(src, &g, a);
        g.end();
        return page;
    }
    QRgb at(int x, int y) const { return page.pixel(x, y) & 0xFFFFFF; }
    void cell(int x, int y, int c1, int c2 = 0, int dir = 0) {
        chart.SetCul1(x, y, c1);
        chart.SetCul2(x, y, c2);
        chart.SetHSDir(x, y, dir);
    }
};

// Page arguments: a rectangle of cells at an offset, in one style.
inline PageRenderArgs pageArgs(int type, int x1, int y1, int nx, int ny, int cell, int offX = 40,
                               int offY = 40) {
    PageRenderArgs a;
    a.type = type;
    a.x1 = x1;
    a.y1 = y1;
    a.nx = nx;
    a.ny = ny;
    a.cell = cell;
    a.offX = offX;
    a.offY = offY;
    a.centreX = 1000; // no centre unless a test asks
    a.centreY = 1000;
    return a;
}

} // namespace pagetest
