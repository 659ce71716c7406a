/*
 * Makes the pictures that stand for fabric: a 48 x 48 cloth tile tinted with a given colour, 64 x
 * 64 plastic-canvas tiles, and cloth laid over a picture. SetClothView stores its tile in the
 * view's picCloth, which FillPictureWithCloth later scales and repeats, so without that tile
 * nothing is laid. MakeCanvasBMPS fills the view's two tile sets from CanvasTile. The functions
 * that write to the view or to a given picture log a std::exception instead of passing it on.
 */
#include "render/ClothAndCanvasPictures.h"

#include "render/DesignViewState.h"
#include "render/PixelCanvas.h"
#include "render/RenderSettings.h"
#include "base/Routines.h"
#include "chart/Chart.h"

#include <QPainter>

#include <QTransform>

#include <algorithm>
#include <exception>
#include <utility>

namespace {
constexpr int kClothSide = 48;
constexpr int kCanvasSide = 64;
} // namespace

void SetClothView(DesignViewState& view, RenderSettings& settings, const QColor& colour) {
    if (settings.centralclothpic.isNull())
        settings.centralclothpic = builtInClothPicture().scaled(kClothSide, kClothSide, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation);
    // as_const picks the const overload below, which does the painting; a plain call would choose
    // this overload again and never end.
    SetClothView(view, std::as_const(settings), colour);
}

void SetClothView(DesignViewState& view, const RenderSettings& settings, const QColor& colour) {
    try {
        const QImage cloth = settings.centralclothpic.isNull()
                                 ? builtInClothPicture().scaled(kClothSide, kClothSide, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation)
                                 : settings.centralclothpic;
        const QImage texture =
            cloth.convertToFormat(QImage::Format_ARGB32).copy(0, 0, kClothSide, kClothSide);
        if (view.picCloth.isNull() || view.picCloth.size() != QSize(kClothSide, kClothSide))
            view.picCloth = QImage(kClothSide, kClothSide, QImage::Format_ARGB32_Premultiplied);
        // The texture at 58/255 over the colour; outside a smaller texture the colour stays.
        const QRgb c = colour.rgb();
        for (int y = 0; y < kClothSide; ++y) {
            auto* out = reinterpret_cast<QRgb*>(view.picCloth.scanLine(y));
            for (int x = 0; x < kClothSide; ++x) {
                const QRgb t = texture.pixel(x, y);
                // The weights add up to 255 and the 127 rounds to the nearest value: a cloth
                // channel of 200 under a texture channel of 100 gives (39400 + 5800 + 127) / 255 =
                // 177.
                auto mix = [&](int cc, int tc) { return (cc * 197 + tc * 58 + 127) / 255; };
                out[x] = qAlpha(t) == 0 ? (c | 0xff000000)
                                        : qRgb(mix(qRed(c), qRed(t)), mix(qGreen(c), qGreen(t)),
                                               mix(qBlue(c), qBlue(t)));
            }
        }
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("no cloth image"));
    }
}

QImage opaqueCloth(const QImage& picture) {
    // Without an alpha channel no pixel can be clear, so the scan is needed only for the other
    // formats.
    if (picture.isNull() || !picture.hasAlphaChannel()) return picture;
    bool clear = false;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height() && !clear; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width() && !clear; ++x)
            clear = qAlpha(line[x]) != 255;
    }
    if (!clear) return picture;
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter g(&out);
    g.drawImage(0, 0, picture);
    return out;
}

QImage CanvasTile(const QColor& cloth, const QColor& thread) {
    const QRgb edge = Routines::darken(thread).rgb(), face = thread.rgb();
    QImage tile(kCanvasSide, kCanvasSide, QImage::Format_ARGB32_Premultiplied);
    PixelCanvas pc(tile);
    pc.fillRect(0, 0, 64, 64, Routines::darken(cloth).rgb()); // the holes of the mesh
    pc.fillRect(0, 15, 64, 33, edge);
    pc.fillRect(0, 17, 64, 29, face);
    // Painted after the horizontal bar, so that the vertical one covers it where they cross.
    pc.fillRect(14, 0, 32, 64, edge);
    pc.fillRect(16, 0, 28, 64, face);
    return tile;
}

void MakeCanvasBMPS(const Chart& chart, DesignViewState& view) {
    try {
        // palTotalcols is the index of the last entry, not a count. Entry 0, the cloth, gets a
        // tile too, and slots past the last one keep their old pictures.
        const int last = std::min(chart.palTotalcols, Chart::kPaletteSlots - 1);
        for (int i = 0; i <= last; ++i) {
            view.ColSyms[size_t(i)] = CanvasTile(chart.palRGB[0], chart.palRGB[size_t(i)]);
        }
        for (int i = 0; i <= last; ++i)
            view.ColSymsRev[size_t(i)] = view.ColSyms[size_t(i)].transformed(QTransform().rotate(90));
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in canvas bmps"));
    }
}

// Proportions are not kept: an oblong source is stretched to the square. Both sides must reach 200
// for smoothing, so 300 x 150 still gets hard edges.
QImage ScalePicture(const QImage& source, int size) {
    QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // Small pictures scale up with hard pixel edges.
    p.setRenderHint(QPainter::SmoothPixmapTransform, source.width() >= 200 && source.height() >= 200);
    p.drawImage(QRect(0, 0, size, size), source, source.rect());
    return out;
}

void FillPictureWithCloth(const DesignViewState& view, bool bBigCloth, QImage& picture, int cellSize,
                          int width, int height, int extraCells) {
    try {
        if (view.picCloth.isNull() || picture.isNull()) return;
        if (width == 0) width = picture.width();
        if (height == 0) height = picture.height();
        // A cellSize of 10 with one extra cell and bBigCloth gives 10 * 2 * 2 = 40 across; with
        // squaresizey 12 to SquareSize 10 the tile is 48 high. A SquareSize of 0 makes the height
        // 0 and the function returns.
        const double across = double(cellSize) * (extraCells + 1) * (bBigCloth ? 2 : 1);
        const int tileW = int(across);
        const int tileH = view.SquareSize > 0 ? int(across * view.squaresizey / view.SquareSize) : 0;
        if (tileW <= 0 || tileH <= 0) return;
        QImage tile = view.picCloth.copy(0, 0, kClothSide, kClothSide)
                          .scaled(tileW, tileH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (picture.format() != QImage::Format_ARGB32_Premultiplied)
            picture.convertTo(QImage::Format_ARGB32_Premultiplied);
        // Tiles start while their left edge is at most width and their top at most height.
        const QRect area(0, 0, (width / tileW + 1) * tileW, (height / tileH + 1) * tileH);
        // A width of 100 with tiles 40 wide gives an area of 3 * 40 = 120, so the area reaches
        // past the width asked for.
        PixelCanvas(picture).tile(tile, area);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in fillpic"));
    }
}
