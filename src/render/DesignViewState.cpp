#include "render/DesignViewState.h"

#include "render/SymbolTiles.h"
#include "render/TileCache.h"

DesignViewState::DesignViewState() : cache(std::make_unique<TileCache>()) {
    for (auto& way : palRGBcolorway)
        way.fill(QColor(0, 0, 0));
    palRGBLighter.fill(QColor(0, 0, 0));
}

DesignViewState::~DesignViewState() = default;

void DesignViewState::makeCanvasPictures(QSize size) {
    size = size.expandedTo(QSize(1, 1));
    OffScreen = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // 72 dpi: text sizes in points are sizes in pixels.
    OffScreen.setDotsPerMeterX(2835);
    OffScreen.setDotsPerMeterY(2835);
    OffScreen.fill(Qt::white);
    of2 = OffScreen.copy();
}

void takeCellPictures(DesignViewState& view, const SymbolTiles& tiles) {
    view.ColSyms = tiles.ColSyms;
    view.ColSymsRev = tiles.ColSymsRev;
}
