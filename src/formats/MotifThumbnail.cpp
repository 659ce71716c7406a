/*
 * Turns a motif into a small square picture and keeps that picture on disk. prevmotif starts from
 * a file: it returns the cached picture when that is current, otherwise it reads the bytes, has
 * readMotifBody parse them and hands the result to drawMotifThumbnail. There the cells are painted
 * first as one scaled image, then the lines, then the knots, so later layers cover earlier ones.
 * Unless mono is set, all three take their colours from one table of 256 entries.
 */
#include "formats/MotifThumbnail.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "formats/MotifFile.h"
#include "formats/MotifFolders.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "platform/PictureReading.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// Each diameter is a fraction of 3 x hpi, cut to whole pixels. At hpi 14 that product is 42, so
// kind 41 gives 42 / 4 = 10.5, hence 10, and kind 54 gives 42 / 8.1, hence 5. The thumbnail's own
// size plays no part.
int thumbnailMarkDiameter(qint64 kind, int hpi) {
    const int S = 3 * hpi;
    double d = 0;
    switch (kind) {
    case 41: case 42: case 56: d = S / 4.0; break;
    case 45: case 59: d = 3 * S / 8.0; break;
    case 46: d = S / 2.0; break;
    case 49: d = 20 * S / 25.4; break;
    case 54: d = S / 8.1; break;
    case 55: d = S / 5.0; break;
    case 58: d = 8 * S / 25.4; break;
    case 60: d = 2.5 * S / 25.4; break;
    default: return 0;
    }
    return int(std::trunc(d));
}

QImage drawMotifThumbnail(const MotifBody& motif, int size, int hpi, bool mono, const QColor& monoColour) {
    size = std::max(1, size);
    QImage thumb(size, size, QImage::Format_RGB32);
    thumb.fill(Qt::white);
    const int W = motif.headerRecognised ? motif.width : 0;
    const int H = motif.headerRecognised ? motif.height : 0;
    if (W < 1 || H < 1) return thumb;

    const QColor markColour = std::max({monoColour.red(), monoColour.green(), monoColour.blue()}) / 255.0 > 0.9
                                  ? QColor(Qt::black)
                                  : monoColour;
    std::array<QRgb, 256> table;
    table.fill(qRgb(0, 0, 0));
    // Table index 1 is the palette's first entry, hence i - 1. Indices past the end of the palette
    // stay black.
    for (std::size_t i = 1; i <= motif.palette.size() && i < table.size(); ++i) {
        const QRgb c = motif.palette[i - 1].colour.rgb();
        // White would vanish on the white square.
        table[i] = (c & 0xFFFFFF) == 0xFFFFFF ? qRgb(254, 255, 254) : c;
    }
    table[0] = qRgb(254, 254, 255);

    // One pixel per cell; a later record of a cell wins, as in a clip.
    std::vector<quint8> cells(std::size_t(W) * std::size_t(H), 0);
    for (const MotifCell& c : motif.cells)
        if (c.x < W && c.y < H) cells[std::size_t(c.y) * std::size_t(W) + std::size_t(c.x)] = c.c1;
    QImage work(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<QRgb*>(work.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const quint8 c = cells[std::size_t(y) * std::size_t(W) + std::size_t(x)];
            line[x] = mono ? (c != 0 ? markColour.rgb() : qRgb(255, 255, 255)) : table[c];
        }
    }

    QPainter g(&thumb);
    g.setRenderHint(QPainter::Antialiasing, false);
    double scale = 0;
    // The longer side fills the square, and scale becomes the number of cells per thumbnail pixel.
    // A 100 x 50 motif at size 200 is drawn 200 x 100 with scale 0.5, so a line end at x = 40
    // lands at 40 / 0.5 = 80.
    if (H < W) {
        g.drawImage(QRectF(0, 0, size, size * double(H) / W), work);
        scale = double(W) / size;
    } else {
        g.drawImage(QRectF(0, 0, double(size) * W / H, size), work);
        scale = double(H) / size;
    }
    // A false result tells the caller to skip the line or knot, because its index lies outside the
    // table. With mono the index is not looked at.
    const auto colourOf = [&](qint64 index, QColor& out) {
        if (mono) {
            out = markColour;
            return true;
        }
        if (index < 0 || index > 255) return false;
        out = QColor::fromRgb(table[std::size_t(index)]);
        return true;
    };
    QColor colour;
    for (const BackStitch& b : motif.lines) {
        if (!colourOf(b.cul, colour)) continue;
        g.setPen(QPen(colour, 0));
        g.drawLine(QPointF(b.x1 / scale, b.y1 / scale), QPointF(b.x2 / scale, b.y2 / scale));
    }
    // Without a pen the circles are fill only, so no outline widens them beyond the computed
    // diameter.
    g.setPen(Qt::NoPen);
    for (const Knot& k : motif.knots) {
        if (!colourOf(k.Cul, colour)) continue;
        const double x = k.x1 / scale, y = k.y1 / scale;
        if (k.bIsBead == 1) {
            const int px = int(std::trunc(x)), py = int(std::trunc(y));
            // A bead on the far edge falls just outside the picture: x = 100 in a motif 100 cells
            // wide gives pixel 200 at size 200, where the last one is 199.
            if (thumb.rect().contains(px, py)) thumb.setPixelColor(px, py, colour);
            continue;
        }
        const int d = thumbnailMarkDiameter(k.bIsBead, hpi);
        if (d <= 0) continue;
        g.setBrush(colour);
        g.drawEllipse(QRectF(x - d / 2.0, y - d / 2.0, d, d));
    }
    return thumb;
}

QImage prevmotif(const QString& file, int size, int hpi, bool mono, const QColor& monoColour) {
    const QString cached = MotifFolders::thumbnailPath(file);
    const QFileInfo motifInfo(file);
    const QFileInfo cachedInfo(cached);
    // A thumbnail older than its motif was drawn from an earlier version.
    const bool current = !cached.isEmpty() && cachedInfo.isFile() &&
                         cachedInfo.lastModified() >= motifInfo.lastModified();
    if (current) {
        const QImage picture = platform::readPicture(cached, 4'000'000);
        if (!picture.isNull()) return picture;
    }
    QFile in(file);
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly) || in.size() > kMaxMotifFileBytes) return {};
    const QByteArray bytes = in.readAll();
    in.close();
    QImage thumb;
    try {
        // Passing false lets a file that ends early still give a picture. Damage that throws ends
        // in the handler below, which returns before the step that writes the cache.
        thumb = drawMotifThumbnail(readMotifBody(bytes, false), size, hpi, mono, monoColour);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("prevmotif"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgThumbnailError"));
        thumb = QImage(std::max(1, size), std::max(1, size), QImage::Format_RGB32);
        thumb.fill(Qt::white);
        return thumb;
    }
    // A folder under the cache's name exists but is no file, so it fails both tests and is left
    // alone.
    if (!cached.isEmpty() && (!cachedInfo.exists() || (cachedInfo.isFile() && !current))) {
        // Written whole or not at all (a list may be reading it at the same time), and never
        // through a link planted at the cache's name.
        if (!platform::replaceOwnFileWithPicture(cached, thumb, "PNG"))
            Routines::WriteLog(QStringLiteral("unable to save motif thumbnail"));
    }
    return thumb;
}
