/*
 * Builds the framed view's pictures and reads the folders they come from. The frame and wall
 * readers deliver images and menu entries, and tinting and masking alter a frame picture's pixels.
 * composeFramed takes its sizes from framedGeometry and paints from the inside out: chart, inner
 * mat, outer mat, frame, then the wall around the result. displayFit places a finished picture in
 * a display area, and quickNavTarget turns an overview press into a scroll position. Nothing is
 * kept between calls, and failed allocations in the picture-making helpers are thrown as
 * std::bad_alloc.
 */
#include "windows/FramedComposition.h"

#include "platform/PictureReading.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

const QColor kBevelLight(254, 254, 254);
const QColor kBevelShadow(208, 208, 208);

// Opening of a mat at (x, y), w x h, inside a picture of cw x ch; rectangular fills are the four
// bands, an oval mat covers everything outside its oval.
struct Mat {
    int x, y, w, h; // the opening
    int band;       // the mat width
    bool oval;
    QColor colour;
};

// Fills the mat first and then draws a bevel along its opening. The fill never touches the opening
// itself, so whatever was painted there before stays visible.
void drawMat(QPainter& g, const Mat& m, int cw, int ch) {
    if (m.oval) {
        QPainterPath path;
        // With the odd-even rule a point inside both the rectangle and the ellipse counts twice
        // and is left unfilled, which cuts the oval hole.
        path.setFillRule(Qt::OddEvenFill);
        path.addRect(0, 0, cw, ch);
        // The oval is centred in the whole picture. For both mats composeFramed passes, this
        // equals the opening's own x and y.
        path.addEllipse(QRectF((cw - m.w) / 2.0, (ch - m.h) / 2.0, m.w, m.h));
        g.save();
        g.setRenderHint(QPainter::Antialiasing, true);
        g.fillPath(path, m.colour);
        g.restore();
    } else {
        const int b = m.band;
        // The four bands lie just outside the opening and overlap at the corners. An opening at x
        // = 70 with a band of 20 starts its left band at 50.
        g.fillRect(QRect(m.x - b, m.y - b, m.w + 2 * b, b), m.colour);
        g.fillRect(QRect(m.x - b, m.y - b, b, m.h + 2 * b), m.colour);
        g.fillRect(QRect(m.x - b, m.y + m.h, m.w + 2 * b, b), m.colour);
        g.fillRect(QRect(m.x + m.w, m.y - b, b, m.h + 2 * b), m.colour);
    }
    // A mat of one pixel or less gets no bevel; an oval one has still been filled above.
    if (m.band <= 1) return;
    g.save();
    g.setBrush(Qt::NoBrush);
    if (m.oval) {
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(QPen(kBevelLight, 3));
        // The light oval sits one pixel up and left of the shadow oval, which is drawn over it, so
        // light shows only along one side.
        g.drawEllipse(QRectF(m.x - 1, m.y - 1, m.w, m.h));
        g.setPen(QPen(kBevelShadow, 3));
        g.drawEllipse(QRectF(m.x, m.y, m.w, m.h));
    } else {
        g.setPen(QPen(kBevelLight, 3));
        // The light outline runs round all four edges, one pixel outside the opening; the shadow
        // lines then cover its left and top.
        g.drawRect(QRect(m.x - 1, m.y - 1, m.w + 1, m.h + 1));
        g.setPen(QPen(kBevelShadow, 3));
        g.drawLine(m.x - 1, m.y - 1, m.x - 1, m.y + m.h);
        g.drawLine(m.x - 1, m.y - 1, m.x + m.w - 2, m.y - 1);
    }
    g.restore();
}

// Sizes below one are raised to one, so a null image here means that the picture could not be
// made, and that is thrown.
QImage newPicture(int w, int h, QImage::Format format) {
    QImage pic(std::max(w, 1), std::max(h, 1), format);
    if (pic.isNull()) throw std::bad_alloc();
    return pic;
}

// A path that is no file gives a null image, which callers treat as a missing piece.
QImage readBounded(const QString& path) {
    if (!QFileInfo(path).isFile()) return {};
    return platform::readPicture(path);
}

} // namespace

// A 3000 x 2000 chart with widths 40, 10 and 20 has k = 70. The width gives int(150000 / 3070) =
// 48 percent and the height already fits, so the chart is drawn at 1440 x 960 and the framed
// picture is 1580 x 1100.
FramedGeometry framedGeometry(QSize preview, int frameWidth, int mat1, int mat2) {
    FramedGeometry g;
    const int W = preview.width(), H = preview.height();
    g.k = frameWidth + mat1 + mat2;
    int s = 100;
    if (W + g.k > 1500) s = int(150000.0 / (W + g.k));
    // The width was settled by division; the height can only lower the percentage further. The
    // loop stops at 0, where the chart gets no size.
    while (s > 0 && double(H + g.k) * s / 100.0 > 1500)
        --s;
    g.scale = s;
    g.chartW = int(double(W) * s / 100.0);
    g.chartH = int(double(H) * s / 100.0);
    g.width = g.chartW + 2 * g.k;
    g.height = g.chartH + 2 * g.k;
    return g;
}

int wallMargin(int width, int height, int percent) {
    return int(double(height < width ? height : width) * percent / 100.0);
}

QImage composeFramed(const FramedInput& in) {
    if (in.preview.isNull()) return {};
    const int F = in.frameWidth, M1 = in.mat1, M2 = in.mat2;
    const FramedGeometry geo = framedGeometry(in.preview.size(), F, M1, M2);
    const int K = geo.k, Wp = geo.chartW, Hp = geo.chartH, CW = geo.width, CH = geo.height;
    QImage pic = newPicture(CW, CH, QImage::Format_RGB32);
    pic.fill(Qt::white);
    {
        QPainter g(&pic);
        g.setRenderHint(QPainter::SmoothPixmapTransform, true);
        if (Wp > 0 && Hp > 0) g.drawImage(QRect(K, K, Wp, Hp), in.preview);
        drawMat(g, {K, K, Wp, Hp, M2, in.oval2, in.colour2}, CW, CH);
        // The outer mat must follow the inner one: an oval inner mat fills everything out to the
        // picture's edge and would otherwise cover it.
        drawMat(g, {K - M2, K - M2, Wp + 2 * M2, Hp + 2 * M2, M1, in.oval1, in.colour1}, CW, CH);

        const int A = Wp + 2 * M1 + 2 * M2, B = Hp + 2 * M1 + 2 * M2;
        // Boxes are in FramePiece order, matching the pieces by index. The side pieces are one
        // pixel taller than the gap between the corners, so they reach into the first row of the
        // bottom corners.
        const std::array<QRect, 8> boxes{QRect(0, 0, F, F),         QRect(F, 0, A, F),
                                         QRect(F + A, 0, F, F),     QRect(0, F, F, B + 1),
                                         QRect(0, F + B, F, F),     QRect(F, F + B, A, F),
                                         QRect(F + A, F + B, F, F), QRect(F + A, F, F, B + 1)};
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (in.pieces[i].isNull()) break;
            g.drawImage(boxes[i], in.pieces[i]);
        }
        // Lies over the whole picture, so the chart shows only where this image is transparent.
        if (!in.wholeframe.isNull()) g.drawImage(QRect(0, 0, CW, CH), in.wholeframe);
    }
    if (!in.showWalls || in.wall.isNull()) return pic;

    const int m = wallMargin(CW, CH, in.marginPercent);
    QImage walled = newPicture(CW + 2 * m, CH + 2 * m, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&walled);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    g.drawImage(walled.rect(), in.wall);
    g.drawImage(QPoint(m, m), pic);
    // The painter is still in scope at the return, so it is ended by hand before the image is
    // handed out.
    g.end();
    return walled;
}

// A 1580 x 1100 picture in an 800 x 600 area gives 50 percent, as 51 would be 805.8 wide. It
// becomes 790 x 550 with its corner at (5, 25).
DisplayFit displayFit(QSize picture, QSize area) {
    const int P = picture.width(), Q = picture.height(), V = area.width(), U = area.height();
    int p = 100;
    if (V < P)
        while (p > 0 && double(p) * P / 100.0 > V)
            --p;
    while (p > 0 && double(p) * Q / 100.0 > U)
        --p;
    const int w = int(double(p) * P / 100.0), h = int(double(p) * Q / 100.0);
    return {p, QRectF((V - w) / 2.0, (U - h) / 2.0, w, h)};
}

QImage tintPicture(const QImage& picture, int red, int green, int blue) {
    if (picture.isNull()) return {};
    // Plain ARGB32 keeps colour separate from alpha, so a channel can be shifted without regard to
    // opacity.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    if (out.isNull()) throw std::bad_alloc();
    auto shift = [](int v, int by) { return std::clamp(v + by, 0, 255); };
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgba(shift(qRed(c), red), shift(qGreen(c), green), shift(qBlue(c), blue), qAlpha(c));
        }
    }
    return out;
}

QImage applyFrameMask(const QImage& picture, const QImage& mask) {
    if (picture.isNull() || mask.isNull()) return picture;
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    // A mask of another size is stretched to the picture, so that both can be walked pixel by
    // pixel.
    QImage grey = mask.size() == out.size() ? mask : mask.scaled(out.size());
    grey = grey.convertToFormat(QImage::Format_Grayscale8);
    if (out.isNull() || grey.isNull()) throw std::bad_alloc();
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* m = grey.constScanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            // The mask reduces the opacity already there: alpha 200 under a mask value of 51 gives
            // 200 * 204 / 255 = 160.
            const int alpha = qAlpha(line[x]) * (255 - m[x]) / 255;
            line[x] = (line[x] & 0x00FFFFFFu) | (QRgb(alpha) << 24);
        }
    }
    return out;
}

FrameCatalogue readFrameCatalogue(const QString& framesFolder) {
    FrameCatalogue cat;
    const QDir dir(framesFolder);
    // The empty name needs its own test, since QDir would take it as the current directory, which
    // exists.
    if (framesFolder.isEmpty() || !dir.exists()) return cat;
    auto thumbnailOf = [](const QString& path) {
        // Starts transparent, so a picture that can't be read still yields an entry, with an empty
        // thumbnail.
        QImage thumb = newPicture(64, 64, QImage::Format_ARGB32_Premultiplied);
        thumb.fill(Qt::transparent);
        const QImage source = readBounded(path);
        if (!source.isNull()) {
            QPainter g(&thumb);
            g.setRenderHint(QPainter::SmoothPixmapTransform, true);
            g.drawImage(thumb.rect(), source);
        }
        return thumb;
    };
    for (const QFileInfo& sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QDir frame(sub.absoluteFilePath());
        if (frame.exists(QStringLiteral("tl.png")))
            cat.entries.append({sub.absoluteFilePath(), sub.fileName(),
                                thumbnailOf(frame.filePath(QStringLiteral("tl.png"))), false});
        if (frame.exists(QStringLiteral("whole.png")))
            cat.entries.append({sub.absoluteFilePath(), sub.fileName(),
                                thumbnailOf(frame.filePath(QStringLiteral("whole.png"))), true});
        if (sub.fileName().compare(QLatin1String("dark"), Qt::CaseInsensitive) == 0)
            cat.defaultFolder = sub.absoluteFilePath();
    }
    return cat;
}

LoadedFrame loadFrame(const QString& folder, bool withWhole) {
    // The order must match FramePiece, because the pieces are stored and drawn by index.
    static const char* const kFiles[8] = {"tl.png", "top.png",    "tr.png", "left.png",
                                          "bl.png", "bottom.png", "br.png", "right.png"};
    LoadedFrame f;
    const QDir dir(folder);
    for (size_t i = 0; i < f.pieces.size(); ++i)
        f.pieces[i] = readBounded(dir.filePath(QString::fromLatin1(kFiles[i])));
    // Set even when the whole picture isn't asked for, so the caller learns of it without decoding
    // it.
    f.hasWhole = dir.exists(QStringLiteral("whole.png"));
    if (withWhole && f.hasWhole) {
        const QImage whole = readBounded(dir.filePath(QStringLiteral("whole.png")));
        const QImage mask = readBounded(dir.filePath(QStringLiteral("whole_mask.png")));
        f.whole = mask.isNull() ? whole : applyFrameMask(whole, mask);
    }
    return f;
}

// The pieces are white but not null, so composeFramed doesn't stop at them and stretches each one
// into a white frame.
FramePieces blankFramePieces() {
    FramePieces pieces;
    for (QImage& p : pieces) {
        p = newPicture(1, 1, QImage::Format_RGB32);
        p.fill(Qt::white);
    }
    return pieces;
}

std::optional<QList<WallEntry>> readWalls(const QString& wallsFolder) {
    const QDir dir(wallsFolder);
    if (wallsFolder.isEmpty() || !dir.exists()) return std::nullopt;
    QList<WallEntry> walls;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        QImageReader reader(file.absoluteFilePath());
        const QSize size = reader.size();
        // The size is checked before any pixels are decoded, and multiplied in 64 bits so that
        // large dimensions can't overflow.
        if (!reader.canRead() || !size.isValid() ||
            qint64(size.width()) * size.height() > platform::kMaxPicturePixels)
            continue;
        // Only the corner the icon shows is decoded, at half size.
        const QRect corner = QRect(0, 0, 96, 96).intersected(QRect(QPoint(0, 0), size));
        // The clip is in the picture's own pixels, and the scaled size applies to that clip. A 60
        // x 200 picture gives a 60 x 96 corner read as 30 x 48; the rest of the icon stays
        // transparent.
        reader.setClipRect(corner);
        reader.setScaledSize(QSize(std::max(1, corner.width() / 2), std::max(1, corner.height() / 2)));
        const QImage part = reader.read();
        if (part.isNull()) continue;
        QImage icon(48, 48, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter(&icon).drawImage(QPoint(0, 0), part);
        walls.append({file.absoluteFilePath(), file.fileName(), icon});
    }
    return walls;
}

// For a 400 x 300 chart, a grid of 800 x 600 and squares of 10, the half sizes are 40 and 30. A
// press at (100, 50) falls on column 200, row 100; taking off half of each half size gives (180,
// 85).
std::optional<QPoint> quickNavTarget(const QuickNavInput& in, int x, int y) {
    if (x > 200 || y > 200 || in.squareSize <= 0) return std::nullopt;
    // The longer side sets the scale for both axes. At 999 cells one overview pixel stands for
    // five cells.
    const double s = std::max(in.chartWidth / 999.0, in.chartHeight / 999.0);
    const int hw = int((in.gridWidth / in.squareSize + 1) / 2);
    const int hh = int((in.gridHeight / in.squareSize + 1) / 2);
    const int column = int(5 * x * s), row = int(5 * y * s);
    int c = int(column - hw * 0.5), r = int(row - hh * 0.5);
    if (c < 0) c = 0;
    // Keeps the start at least one half size and one cell short of the chart's end.
    if (c > in.chartWidth - hw - 1) c = in.chartWidth - hw - 1;
    if (r < 0) r = 0;
    if (r > in.chartHeight - hh - 1) r = in.chartHeight - hh - 1;
    return QPoint(c, r);
}
