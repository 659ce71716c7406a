/*
 * Lays cloth over an area measured in cells by first painting a block of 4 x 4 repeats and then
 * stamping that block across the area, which takes fewer draws on the target than single repeats
 * would. When the view's picCloth is null or a repeat is under one pixel, nothing is drawn.
 */
#include "render/ClothFill.h"

#include "base/Routines.h"
#include "render/DesignViewState.h"

#include <QImage>
#include <QPainter>

#include <exception>

namespace {
constexpr int kTile = 48;

double cellRatio(const DesignViewState& view) {
    return view.SquareSize > 0 ? double(view.squaresizey) / view.SquareSize : 1.0;
}
} // namespace

void FillGraphicWithCloth(const DesignViewState& view, bool big, QPainter& g, int cellSize, int left, int top,
                          int columns, int rows) {
    try {
        const double ratio = cellRatio(view);
        const int mult = big ? 2 : 1;
        const int areaWidth = columns * cellSize;
        const int areaHeight = int(cellSize * rows * ratio);
        const int repeatWidth = cellSize * mult;
        const int repeatHeight = int(cellSize * mult * ratio);
        if (view.picCloth.isNull() || repeatWidth < 1 || repeatHeight < 1) return;
        QImage tile(4 * repeatWidth, 4 * repeatHeight, QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::transparent);
        {
            QPainter t(&tile);
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    t.drawImage(QRect(repeatWidth * i, repeatHeight * j, repeatWidth, repeatHeight),
                                view.picCloth, QRect(0, 0, kTile, kTile));
        }
        // Blocks are stamped whole: 20 columns of 10 with big set give blocks 80 wide at 0, 80 and
        // 160, reaching 240 for an area of 200, so any clipping is up to the caller.
        for (int x = 0; x <= areaWidth; x += tile.width())
            for (int y = 0; y <= areaHeight; y += tile.height())
                g.drawImage(left + x, top + y, tile);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in fillgr"));
    }
}
