#include "render/LayerAndBackstitchPasses.h"

#include "render/DesignViewState.h"
#include "base/Routines.h"
#include "chart/Chart.h"

void Layers_DrawAll(Chart& chart, QPainter&, int, int, int, int, int, int, bool) {
    static bool told = false;
    if (told || chart.layerRows.empty()) return;
    told = true;
    Routines::WriteLog(QStringLiteral("Chart layers are not drawn on screen yet"));
}

void DrawBackStitches(Chart& chart, DesignViewState&) {
    static bool told = false;
    if (told || (chart.colBackStitches.isEmpty() && chart.colKnots.isEmpty())) return;
    told = true;
    Routines::WriteLog(QStringLiteral("Backstitches, knots and beads are not drawn on screen yet"));
}
