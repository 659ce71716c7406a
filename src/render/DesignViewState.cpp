#include "render/DesignViewState.h"

#include "render/SymbolTiles.h"
#include "render/TileCache.h"

#include <QColorSpace>

#include <cstring>
#include <utility>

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
    spareCanvas = QImage();
}

namespace {

// Whether the spare can take OffScreen's place: nobody else holds it and its rows line up.
bool spareFits(const QImage& spare, const QImage& like) {
    return spare.isDetached() && spare.size() == like.size() && spare.format() == like.format() &&
           spare.bytesPerLine() == like.bytesPerLine();
}

void takeMetadata(QImage& to, const QImage& from) {
    to.setDotsPerMeterX(from.dotsPerMeterX());
    to.setDotsPerMeterY(from.dotsPerMeterY());
    to.setDevicePixelRatio(from.devicePixelRatio());
    to.setOffset(from.offset());
    if (to.colorSpace() != from.colorSpace()) to.setColorSpace(from.colorSpace());
}

} // namespace

QImage& DesignViewState::canvasForFrame() {
    if (OffScreen.isNull() || OffScreen.isDetached()) return OffScreen;
    // The canvas takes the new frame when it is done: let go of the last one and draw in place,
    // in pixels the cache may still hold.
    if (of2.constBits() == OffScreen.constBits()) {
        of2 = QImage();
        if (OffScreen.isDetached()) return OffScreen;
    }
    if (!spareFits(spareCanvas, OffScreen)) spareCanvas = QImage(OffScreen.size(), OffScreen.format());
    takeMetadata(spareCanvas, OffScreen);
    std::swap(OffScreen, spareCanvas);
    return OffScreen;
}

void DesignViewState::unshareOffScreen() {
    if (OffScreen.isNull() || OffScreen.isDetached()) return;
    if (!spareFits(spareCanvas, OffScreen)) {
        OffScreen.detach();
        return;
    }
    std::memcpy(spareCanvas.bits(), OffScreen.constBits(), size_t(OffScreen.sizeInBytes()));
    takeMetadata(spareCanvas, OffScreen);
    // of2 keeps the shared pixels to itself, so drawing on it next copies nothing.
    OffScreen = std::exchange(spareCanvas, QImage());
}

void takeCellPictures(DesignViewState& view, const SymbolTiles& tiles) {
    view.ColSyms = tiles.ColSyms;
    view.ColSymsRev = tiles.ColSymsRev;
}
