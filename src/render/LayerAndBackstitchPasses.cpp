#include "render/LayerAndBackstitchPasses.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "render/DesignViewState.h"

void Layers_DrawAll(Chart& chart, QPainter&, int, int, int, int, int, int, bool) {
    static bool told = false;
    if (told || chart.layerRows.empty()) return;
    told = true;
    Routines::WriteLog(QStringLiteral("Chart layers are not drawn on screen yet"));
}
