/*
 * Builds the 64 x 64 picture that stands for each palette entry in a chart cell: symbol, stitch,
 * bead look or canvas. Each build has three steps: snapshot copies chart, sheet and preferences
 * into Inputs, build draws from that copy into a Result, and apply puts the finished tiles into
 * ColSyms and ColSymsRev. The direct calls do all three at once; startSymbolThread runs the middle
 * step on a pool thread and the watcher's handler applies it later. The generation number ties
 * them together, as a direct build raises it and so makes an older threaded result stale. The last
 * two functions choose symbol numbers for threads.
 */
#include "render/SymbolTiles.h"

#include "render/ClothAndCanvasPictures.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "render/SymbolSheet.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPainter>
#include <QSet>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kTile = SymbolTiles::kTile;

QImage newTile() {
    QImage t(kTile, kTile, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill is needed before anything is blended onto
    // it.
    t.fill(Qt::transparent);
    return t;
}

QImage resource(const char* name) {
    QImage img(QStringLiteral(":/stitches/") + QString::fromLatin1(name) + QStringLiteral(".png"));
    // A null picture would draw nothing without notice. The throw ends the current build call
    // instead, and build logs it.
    if (img.isNull()) throw std::runtime_error(std::string("missing picture ") + name);
    return img;
}

// Every channel value 0 becomes the colour's channel; other values stay (black takes the colour).
void applyChannelMaps(QImage& img, QRgb zeroTo, int fullTo = 255) {
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            // Each channel is mapped by itself. With ink (200, 10, 30), black becomes the ink,
            // while a pixel (0, 128, 255) becomes (200, 128, 255). Alpha is kept, so transparent
            // pixels stay invisible though their colour changes.
            auto map = [&](int v, int zero) { return v == 0 ? zero : (v == 255 ? fullTo : v); };
            line[x] = qRgba(map(qRed(c), qRed(zeroTo)), map(qGreen(c), qGreen(zeroTo)),
                            map(qBlue(c), qBlue(zeroTo)), qAlpha(c));
        }
    }
}

// Every pixel of one colour (alpha kept) takes another.
QImage replaceColour(const QImage& src, QRgb from, QRgb to) {
    // The conversion gives a known 32-bit layout for the direct pixel access below, and an alpha
    // channel when the source has none. The match is exact, so greys at a smoothed edge are not
    // replaced.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (from & 0xFFFFFF)) line[x] = (line[x] & 0xFF000000) | (to & 0xFFFFFF);
    }
    return img;
}

QRgb rgbOf(const QColor& c) {
    // An invalid colour counts as opaque black, so the build never has to deal with one.
    return c.isValid() ? (c.rgb() | 0xFF000000) : qRgb(0, 0, 0);
}

} // namespace

// Everything a build reads, copied on the GUI thread so a build can run anywhere.
struct SymbolTiles::Inputs {
    // One pass over the palette. snapshot and planFor fill this by position, so the order of the
    // fields matters and a new one belongs at the end.
    struct Call {
        bool canvas = false;
        bool whiteSymbols = false, stitchedTiles = false, lookTiles = false;
        int viewType = 0;
        bool whiteFirstEntry = false, pdfColours = false;
        // The PDF export's pictures: the page's rules, and pdfColours picks palRGB over pdf_RGB.
        bool pdf = false;
    };
    std::vector<Call> calls;
    int count = 0; // entries 0..count-1
    // Four colours per entry, all indexed alike: the display colour (palRGBMethod's when that is
    // set), the chart's palRGB, the alternate symbol colour and the PDF colour. Entry 0 is the
    // background, and its rgb serves as the cloth colour.
    std::vector<QRgb> display, rgb, alt, pdf;
    std::vector<qint64> symbol;
    std::vector<QString> number;
    // Colour of the second thread of a blend; empty for an entry that is not blended.
    std::vector<std::optional<QRgb>> blend;
    // QImage shares its pixels until one side writes, so this copy is cheap and a later rebuild of
    // the sheet does not alter it.
    std::array<QImage, SymbolSheet::kPictures> symbols;
    SymbolTilePrefs prefs;
    bool highlight = false, printing = false, tent = false, square = true;
    int currcolor = 0;
    quint64 generation = 0;
};

// The tiles a build produced. done counts the finished entries from 0 up, so after an error
// halfway apply can still take the part that is complete. A null picture in rev means the entry
// has no turned version.
struct SymbolTiles::Result {
    std::vector<QImage> tiles, rev;
    int done = 0;
    quint64 generation = 0;
};

namespace {

using Inputs = SymbolTiles::Inputs;

QImage symbolOf(const Inputs& in, int j) {
    const qint64 s = in.symbol[static_cast<size_t>(j)];
    // Symbol numbers come from files: one outside the pictures draws no symbol.
    if (s < 0 || s >= SymbolSheet::kPictures) return {};
    return in.symbols[static_cast<size_t>(s)];
}

void drawSymbol(QImage& tile, const QImage& symbol) {
    if (symbol.isNull()) return;
    QPainter g(&tile);
    g.drawImage(0, 0, symbol);
}

void stitchedPass(const Inputs& in, const Inputs::Call& call, int j, QImage& tile, QImage& rev,
                  const QImage& tentMask, QRgb dark1, QRgb dark2) {
    QRgb fill = call.pdfColours ? in.pdf[static_cast<size_t>(j)] : in.display[static_cast<size_t>(j)];
    // Pure white thread is drawn as FF FE FF, one step of green away, and the cloth colour further
    // down is treated the same way.
    if ((fill & 0xFFFFFF) == 0xFFFFFF) fill = qRgb(0xFF, 0xFE, 0xFF);
    {
        QPainter g(&tile);
        g.setRenderHint(QPainter::Antialiasing, false);
        g.fillRect(0, 0, kTile, kTile, QColor(fill));
        if (in.prefs.bshowaida) {
            // A 4-pixel L at each corner: the cloth between neighbouring stitches.
            const QColor c(dark1);
            for (const QRect& r :
                 {QRect(0, 0, 1, 4), QRect(0, 0, 4, 1), QRect(60, 0, 4, 1), QRect(63, 0, 1, 4),
                  QRect(0, 63, 4, 1), QRect(0, 60, 1, 4), QRect(60, 63, 4, 1), QRect(63, 60, 1, 4)})
                g.fillRect(r, c);
        }
    }
    // Three cases: cells that are not square, tent stitches, and plain full stitches. The blend
    // step after them applies to all three.
    if (!in.square) {
        QPainter g(&tile);
        g.drawImage(0, 0, resource("virtualstitch2"));
    } else if (in.tent) {
        {
            QPainter g(&tile);
            g.drawImage(0, 0, resource("virtualstitchtap"));
        }
        // The tent mask cuts the stitch out: where its red is above 100 the tile becomes
        // transparent, so what lies beneath the tile shows.
        for (int x = 0; x < kTile; ++x)
            for (int y = 0; y < kTile; ++y)
                if (qRed(tentMask.pixel(x, y)) > 100) tile.setPixel(x, y, qRgba(255, 255, 255, 0));
        // The mirror picture is taken before entry 1 may be painted white, so it keeps the stitch
        // even then.
        rev = tile.mirrored(true, false);
        if (call.whiteFirstEntry && j == 1) tile.fill(qRgb(255, 255, 255));
    } else {
        QPainter g(&tile);
        g.setRenderHint(QPainter::Antialiasing, false);
        g.drawImage(0, 0,
                    in.prefs.ChosenStitchPic.isNull() ? resource("virtualstitch") : in.prefs.ChosenStitchPic);
        // These marks lie along the tile's edges and go on after the stitch picture so that they
        // are on top of it.
        if (in.prefs.bshowaida) {
            for (const QRect& r :
                 {QRect(28, 1, 10, 1), QRect(62, 25, 2, 12), QRect(21, 62, 12, 2), QRect(1, 28, 1, 8)})
                g.fillRect(r, QColor(dark2));
            QRgb cloth = in.rgb[0];
            if ((cloth & 0xFFFFFF) == 0xFFFFFF) cloth = qRgb(0xFF, 0xFE, 0xFF);
            for (const QRect& r : {QRect(0, 25, 1, 12), QRect(20, 0, 24, 1)})
                g.fillRect(r, QColor(cloth));
        }
    }
    if (const auto& blend = in.blend[static_cast<size_t>(j)]) {
        QImage overlay(kTile, kTile, QImage::Format_RGB32);
        overlay.fill(Qt::white);
        {
            QPainter g(&overlay);
            g.drawImage(0, 0, resource("virtualstitchblend"));
        }
        // Black in the blend picture marks the second thread and takes its colour. The result also
        // has an alpha channel, which the loop below needs to clear the white.
        overlay = replaceColour(overlay, qRgb(0, 0, 0), *blend);
        // White becomes transparent, so only the second thread's plies go on.
        for (int y = 0; y < kTile; ++y) {
            auto* line = reinterpret_cast<QRgb*>(overlay.scanLine(y));
            for (int x = 0; x < kTile; ++x)
                if ((line[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = 0;
        }
        QPainter g(&tile);
        g.drawImage(0, 0, overlay);
    }
}

// The stitch looks share one drawing: the tile filled with `fill`, then the look's picture or
// bead over it; `under` (when not null) is drawn first, as the PDF tiles have it.
struct LookPaint {
    QRgb fill, ring, bead, cloth;
    // The pictures are held by reference and lookPass passes temporaries, so a LookPaint must not
    // be kept beyond the call it was made for.
    const QImage& diamond;
    const QImage& balloon;
    const QImage& pixelhob;
    const QImage* under = nullptr;
};

void paintLook(int style, const LookPaint& l, QImage& tile) {
    QPainter g(&tile);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.fillRect(0, 0, kTile, kTile, QColor(l.fill));
    // Styles 3 and 4 cover the whole tile with cloth further down, so neither the fill nor this
    // picture is seen in them. A style outside 0 to 4 shows just these two.
    if (l.under) g.drawImage(0, 0, *l.under);
    const QColor spot(0xE0, 0xE0, 0xE0);
    auto roundSpot = [&](int x, int y) {
        g.setPen(Qt::NoPen);
        g.setBrush(spot);
        g.drawRoundedRect(QRectF(x, y, 6, 6), 1, 1);
    };
    auto ring = [&](QRectF r, int width, QColor c) {
        // The pen lies inside the rectangle, as the stitch looks were drawn.
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(c, width));
        // Qt centres a pen on its path, so the path moves in by half the width. A 62-pixel
        // rectangle with a 20-pixel pen gives an ellipse 42 across, and the ring then spans from
        // 62 outside to 22 inside.
        g.drawEllipse(r.adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    };
    switch (style) {
    case 0:
        g.drawImage(0, 0, l.diamond);
        roundSpot(16, 16);
        break;
    case 1:
        g.drawImage(0, 0, l.balloon);
        roundSpot(16, 16);
        roundSpot(20, 13);
        break;
    case 2:
        g.drawImage(0, 0, l.pixelhob);
        break;
    case 3:
        g.fillRect(0, 0, kTile, kTile, QColor(l.cloth));
        // Three rings, each a pixel or two apart: the dark one up and to the left, the pale one
        // down and to the right, and the coloured one last between them. What sticks out from
        // under it reads as shade and shine.
        ring(QRectF(0, 0, 62, 62), 20, QColor(0x40, 0x40, 0x40));
        ring(QRectF(2, 2, 62, 62), 1, QColor(0xFE, 0xFE, 0xFE));
        ring(QRectF(1, 1, 62, 62), 20, QColor(l.ring));
        break;
    case 4:
        g.fillRect(0, 0, kTile, kTile, QColor(l.cloth));
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(l.bead));
        g.drawEllipse(QRectF(1, 1, 62, 62));
        // A smaller, lighter disc up and to the left of the centre serves as the bead's highlight.
        g.setBrush(Routines::lighten(QColor(l.bead)));
        g.drawEllipse(QRectF(16, 16, 20, 20));
        break;
    default:
        break;
    }
}

void lookPass(const Inputs& in, const Inputs::Call& call, int j, QImage& tile) {
    const QRgb display = in.display[static_cast<size_t>(j)];
    const QRgb fill = call.pdfColours ? in.pdf[static_cast<size_t>(j)] : display;
    const int style = in.prefs.nDiamondStyle;
    const QImage none;
    // Just the picture this style draws is loaded; the other two are passed as null pictures and
    // never touched. The pass runs once per entry, so loading all three would be wasted work each
    // time.
    paintLook(style,
              {fill, display, display, in.rgb[0], style == 0 ? resource("diamond5d") : none,
               style == 1 ? resource("balloon") : none, style == 2 ? resource("pixelhob") : none},
              tile);
}

// Draws the symbol in the manner of the view type. The types 1 to 3 start by filling the whole
// tile, so they discard what an earlier pass put there; type 0 draws onto the tile it is given.
void symbolPass(const Inputs& in, const Inputs::Call& call, int j, QImage& tile) {
    const size_t k = static_cast<size_t>(j);
    const QImage symbol = symbolOf(in, j);
    switch (call.viewType) {
    case 0: {
        drawSymbol(tile, symbol);
        // The later tests win: the PDF colour beats white symbols, and white symbols beat the
        // choice between real and alternate colours.
        QRgb ink = in.prefs.bprintRealCols ? in.display[k] : in.alt[k];
        if (call.whiteSymbols) ink = qRgb(240, 240, 240);
        if (call.pdfColours) ink = in.pdf[k];
        applyChannelMaps(tile, ink);
        break;
    }
    case 1:
        tile.fill(Qt::transparent);
        drawSymbol(tile, symbol);
        if (in.highlight && j == in.currcolor) {
            // Alpha 127 of 255 is about half, so the current colour's symbol stays readable
            // through the red. The small picture is stretched over the tile.
            QImage wash(10, 10, QImage::Format_ARGB32);
            wash.fill(qRgba(255, 0, 0, 127));
            QPainter g(&tile);
            g.drawImage(QRect(0, 0, kTile, kTile), wash, QRect(0, 0, 10, 10));
        }
        break;
    case 2: {
        tile.fill(Qt::transparent);
        drawSymbol(tile, symbol);
        QRgb ink = in.display[k];
        // Alternate colours are used here when printing, unless real colours are wanted; on screen
        // the display colour is used.
        if (in.printing && !in.prefs.bprintRealCols) ink = in.alt[k];
        if (call.pdfColours) ink = in.pdf[k];
        applyChannelMaps(tile, ink);
        break;
    }
    case 3: {
        tile.fill(qRgb(255, 255, 255));
        drawSymbol(tile, symbol);
        QRgb tested = in.display[k];
        if (in.printing && !in.prefs.bprintRealCols) tested = in.alt[k];
        if (call.pdfColours) tested = in.pdf[k];
        if ((tested & 0xFFFFFF) == 0) tested = qRgb(1, 1, 1);
        QRgb ink;
        QString key = in.number[k];
        key.remove(u' ');
        const auto over = in.prefs.dicOverRides.constFind(key);
        if (over != in.prefs.dicOverRides.constEnd()) {
            // The part after the first tilde decides: "12~W" gives W and light ink, anything else
            // gives black. An override takes the place of the darkness test below.
            const QString kind = over.value().section(u'~', 1, 1);
            ink = kind == QStringLiteral("W") ? SymbolTiles::lightInk() : qRgb(0, 0, 0);
        } else {
            // The largest channel over 255 is the HSV value. Colour (100, 30, 60) gives 0.39,
            // which is below the default limit of 0.5, so its symbol gets light ink; (200, 30, 60)
            // gives 0.78 and black.
            const double value = qMax(qRed(tested), qMax(qGreen(tested), qBlue(tested))) / 255.0;
            ink = value < in.prefs.dfIsDark ? SymbolTiles::lightInk() : qRgb(0, 0, 0);
        }
        // The ink must go in before the background. The other way round, a black cell colour would
        // turn the background black and the ink step would then recolour the whole tile. For the
        // same reason the light ink must not be pure white.
        tile = replaceColour(tile, qRgb(0, 0, 0), ink);
        tile = replaceColour(tile, qRgb(255, 255, 255), in.display[k]);
        break;
    }
    default:
        break;
    }
}

// ---- the PDF export's cell pictures ----

// The pictures the PDF looks draw with, loaded once per build.
struct PdfPictures {
    // Pictures for a kind of tile the call does not draw stay null.
    QImage tap, vee, stitch, blend, balloon, diamond, pixelhob, clothMask;
    QImage tentMask; // grey: black keeps, white cuts
};

// Where the cloth shows through a stitched picture: the four corners the strands leave free.
QImage stitchClothMask() {
    QImage m(kTile, kTile, QImage::Format_RGB32);
    m.fill(Qt::black);
    QPainter g(&m);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    const int leg = 6;
    for (const QPoint& c : {QPoint(0, 0), QPoint(kTile, 0), QPoint(0, kTile), QPoint(kTile, kTile)}) {
        // Each leg points into the tile: from the corner at x 0 it runs to 6, from the one at x 64
        // back to 58.
        const int dx = c.x() == 0 ? leg : -leg;
        const int dy = c.y() == 0 ? leg : -leg;
        g.drawPolygon(QPolygon({c, QPoint(c.x() + dx, c.y()), QPoint(c.x(), c.y() + dy)}));
    }
    return m;
}

PdfPictures loadPdfPictures(const Inputs& in, bool stitched, bool looks) {
    PdfPictures p;
    if (stitched) {
        p.tap = resource("virtualstitchtap");
        p.vee = resource("virtualstitch2");
        p.stitch = in.prefs.ChosenStitchPic.isNull() ? resource("virtualstitch") : in.prefs.ChosenStitchPic;
        p.blend = resource("virtualstitchblend");
        p.clothMask = stitchClothMask();
        // The preference picks one of four mask pictures; any number other than 0, 1 or 2 falls to
        // the fluffy one.
        const char* mask = in.prefs.mPDFFatTent == 0   ? "tentmaskmini"
                           : in.prefs.mPDFFatTent == 1 ? "tentmaskTiny"
                           : in.prefs.mPDFFatTent == 2 ? "tentmaskSlim"
                                                       : "tentmaskfluffy";
        p.tentMask = QImage(kTile, kTile, QImage::Format_RGB32);
        p.tentMask.fill(Qt::white);
        QPainter g(&p.tentMask);
        g.drawImage(0, 0, resource(mask));
    }
    if (looks) {
        p.balloon = resource("balloon");
        p.diamond = resource("diamond5d");
        p.pixelhob = resource("pixelhob");
    }
    return p;
}

// The grey mask becomes the picture's alpha once: black keeps a pixel, white makes it transparent.
void applyMask(QImage& tile, const QImage& mask) {
    for (int y = 0; y < kTile; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < kTile; ++x) {
            // A mask grey of 51 keeps 204 of 255. Multiplying the alpha, rather than setting it,
            // leaves pixels transparent that already were.
            const int keep = 255 - qGray(mask.pixel(x, y));
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) * keep / 255);
        }
    }
}

// White pixels become transparent.
void whiteTransparent(QImage& tile) {
    // The match is exact, so a pixel one step off white stays opaque.
    for (int y = 0; y < tile.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < tile.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = 0;
    }
}

// The symbol picture flattened onto white, as the sheet's file draws it.
QImage symbolOnWhite(const Inputs& in, int j) {
    QImage tile(kTile, kTile, QImage::Format_ARGB32);
    tile.fill(Qt::white);
    const QImage symbol = symbolOf(in, j);
    // In the PDF pictures a missing symbol is an error. The throw ends the PDF build at this
    // entry, and the tiles finished before it are still handed back.
    if (symbol.isNull())
        throw std::runtime_error("no picture for symbol " +
                                 std::to_string(in.symbol[static_cast<size_t>(j)]));
    QPainter g(&tile);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.drawImage(QRect(0, 0, kTile, kTile), symbol);
    return tile;
}

void pdfStitchedPass(const Inputs& in, const Inputs::Call& call, const PdfPictures& pics, int j, QRgb c,
                     QImage& tile, QImage& rev) {
    const size_t k = static_cast<size_t>(j);
    tile.fill(c);
    QPainter g(&tile);
    g.setRenderHint(QPainter::Antialiasing, false);
    if (!in.square) {
        g.drawImage(0, 0, pics.vee);
        return;
    }
    if (in.tent) {
        g.drawImage(0, 0, pics.tap);
        // The painter is closed before applyMask writes to the tile's pixels directly.
        g.end();
        applyMask(tile, pics.tentMask);
        // Taken after the mask, so the mirrored stitch is cut in the same way.
        rev = tile.mirrored(true, false);
        if (call.whiteFirstEntry && j == 1 && !in.symbols[255].isNull()) {
            QPainter h(&tile);
            h.drawImage(0, 0, in.symbols[255]);
        }
        return;
    }
    g.drawImage(0, 0, pics.stitch);
    const QColor cloth(in.rgb[0]);
    // Here the edge marks take the plain cloth colour, where the screen tiles use a darkened one.
    for (const QRect& r :
         {QRect(28, 1, 10, 1), QRect(62, 25, 2, 12), QRect(21, 62, 12, 2), QRect(1, 28, 1, 8)})
        g.fillRect(r, cloth);
    if (in.prefs.bshowaida) {
        g.fillRect(QRect(0, 25, 1, 12), cloth);
        g.fillRect(QRect(20, 0, 24, 1), cloth);
        // The painter has to end first, because the next step assigns a new image to tile, and an
        // image must not be replaced while a painter is open on it.
        g.end();
        tile = replaceColour(tile, qRgb(255, 255, 255), qRgb(0xFE, 0xFF, 0xFE));
        // The corner triangles become transparent, so whatever is drawn beneath the tile shows
        // between the stitches.
        applyMask(tile, pics.clothMask);
    } else {
        g.end();
    }
    if (const auto& blend = in.blend[k]) {
        QImage overlay(kTile, kTile, QImage::Format_ARGB32);
        overlay.fill(Qt::white);
        {
            QPainter h(&overlay);
            h.drawImage(0, 0, pics.blend);
        }
        // Colour first, then clear the white, so that just the second thread's strands are left to
        // go over the tile.
        overlay = replaceColour(overlay, qRgb(0, 0, 0), *blend);
        whiteTransparent(overlay);
        QPainter h(&tile);
        h.setCompositionMode(QPainter::CompositionMode_SourceAtop); // the mask stays as it is
        h.drawImage(0, 0, overlay);
    }
}

void pdfLookPass(const Inputs& in, const PdfPictures& pics, int j, QRgb c, QImage& tile) {
    const size_t k = static_cast<size_t>(j);
    // The balloon picture goes beneath the look as well, so it is needed for styles other than 1
    // too. The fill is the colour the caller chose, while ring and bead take the chart's and the
    // display colour.
    paintLook(in.prefs.nDiamondStyle,
              {c, in.rgb[k], in.display[k], in.rgb[0], pics.diamond, pics.balloon, pics.pixelhob, &pics.balloon},
              tile);
}

void pdfSymbolPass(const Inputs& in, const Inputs::Call& call, int j, QRgb c, QImage& tile) {
    const size_t k = static_cast<size_t>(j);
    switch (call.viewType) {
    case 3: {
        QRgb ink = qRgb(0, 0, 0);
        QString key = in.number[k];
        key.remove(u' ');
        const auto over = in.prefs.dicOverRides.constFind(key);
        if (over != in.prefs.dicOverRides.constEnd()) {
            // An override with no tilde stops the PDF build here.
            if (!over.value().contains(u'~')) throw std::runtime_error("symbol override without a kind");
            const QString kind = over.value().section(u'~', 1, 1);
            if (kind == QStringLiteral("W")) ink = SymbolTiles::lightInk();
        } else if (qMax(qRed(c), qMax(qGreen(c), qBlue(c))) / 255.0 < in.prefs.dfIsDark) {
            ink = SymbolTiles::lightInk();
        }
        const QImage symbol = symbolOnWhite(in, j);
        // Each pixel becomes either ink or cell colour, split at a red of 50, and all are opaque.
        // The greys of a smoothed edge therefore fall to the cell colour.
        for (int y = 0; y < kTile; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(symbol.constScanLine(y));
            auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
            for (int x = 0; x < kTile; ++x)
                line[x] = (qRed(src[x]) < 50 ? ink : c) | 0xFF000000;
        }
        break;
    }
    case 2:
        tile = symbolOnWhite(in, j);
        // The black strokes take the colour while the background is still opaque white; white is
        // removed afterwards so the page shows through.
        applyChannelMaps(tile, c);
        whiteTransparent(tile);
        break;
    default: // 0 and 1: the black symbol
        tile = symbolOnWhite(in, j);
        whiteTransparent(tile);
        break;
    }
}

// Draws the PDF tiles for one call. The tile is either stitched, a look or a symbol; the symbol is
// drawn when neither of the other two is asked for.
void pdfBuild(const Inputs& in, const Inputs::Call& call, SymbolTiles::Result& out) {
    const PdfPictures pics = loadPdfPictures(in, call.stitchedTiles, call.lookTiles);
    for (int j = 0; j < in.count; ++j) {
        const size_t k = static_cast<size_t>(j);
        // The flag chooses the other way round from the screen passes, where it selects the pdf
        // colours.
        const QRgb c = call.pdfColours ? in.rgb[k] : in.pdf[k];
        QImage tile = newTile();
        QImage rev;
        if (call.stitchedTiles) pdfStitchedPass(in, call, pics, j, c, tile, rev);
        if (call.lookTiles) pdfLookPass(in, pics, j, c, tile);
        if (!call.stitchedTiles && !call.lookTiles) pdfSymbolPass(in, call, j, c, tile);
        out.tiles[k] = tile;
        if (!rev.isNull()) out.rev[k] = rev;
        // Raised after the tile is stored, so if entry 5 throws, done is 5 and entries 0 to 4
        // count.
        out.done = j + 1;
    }
}

QImage canvasTile(QRgb cloth, QRgb colour) {
    return CanvasTile(QColor(cloth), QColor(colour));
}

// Runs the calls in order over the same Result, so a later call overwrites the tiles of an earlier
// one. It works from its argument and touches no member of SymbolTiles, which is what lets it run
// on another thread.
SymbolTiles::Result build(const Inputs& in) {
    SymbolTiles::Result out;
    out.generation = in.generation;
    out.tiles.resize(static_cast<size_t>(in.count));
    out.rev.resize(static_cast<size_t>(in.count));
    for (const auto& call : in.calls) {
        // The count starts again with each call, so after the loop it tells how far the last one
        // came. With no calls it stays 0 and apply changes nothing.
        out.done = 0;
        if (call.canvas) {
            for (int i = 0; i < in.count; ++i) {
                out.tiles[static_cast<size_t>(i)] = canvasTile(in.rgb[0], in.rgb[static_cast<size_t>(i)]);
                // For canvas the second picture is a quarter turn of the tile laid on white, not a
                // mirror image as for tent stitches.
                QImage turned(kTile, kTile, QImage::Format_ARGB32);
                turned.fill(Qt::white);
                QPainter g(&turned);
                g.drawImage(0, 0, out.tiles[static_cast<size_t>(i)].transformed(QTransform().rotate(90)));
                g.end();
                out.rev[static_cast<size_t>(i)] = turned;
                out.done = i + 1;
            }
            continue;
        }
        if (call.pdf) {
            try {
                pdfBuild(in, call, out);
            } catch (const std::exception& e) {
                Routines::WriteLog(QStringLiteral("Error in symbols"));
                if (Routines::bDebug) Routines::WriteLog(QString::fromUtf8(e.what()));
                // Returning instead of going on to the next call leaves done at the entry that
                // failed.
                return out;
            }
            continue;
        }
        try {
            QImage tentMask;
            if (call.stitchedTiles) {
                const char* mask = in.prefs.mPDFFatTent == 0   ? "tentmaskmini"
                                   : in.prefs.mPDFFatTent == 1 ? "tentmaskTiny"
                                   : in.prefs.mPDFFatTent == 2 ? "tentmaskSlim"
                                                               : "tentmaskfluffy";
                // The mask does not depend on the entry, so it is made once per call.
                tentMask = QImage(kTile, kTile, QImage::Format_RGB32);
                tentMask.fill(Qt::black);
                QPainter g(&tentMask);
                g.drawImage(0, 0, resource(mask));
            }
            // Both mark colours come from the background entry, the second darkened twice, so the
            // marks are alike on all tiles. Entry 0 exists because snapshot makes count at least
            // 1.
            const QRgb dark1 = rgbOf(Routines::darken(QColor(in.display[0])));
            const QRgb dark2 = rgbOf(Routines::darken(QColor(dark1)));
            for (int j = 0; j < in.count; ++j) {
                QImage tile = newTile();
                QImage rev;
                if (call.stitchedTiles) stitchedPass(in, call, j, tile, rev, tentMask, dark1, dark2);
                if (call.lookTiles) lookPass(in, call, j, tile);
                // View type 0 means a symbol when no stitch or look was asked for. Types 1 to 3
                // draw their symbol in any case, and type 4 draws none and leaves the stitched
                // tile as it is.
                if (!call.stitchedTiles && !call.lookTiles && call.viewType == 0)
                    symbolPass(in, call, j, tile);
                if (call.viewType >= 1 && call.viewType <= 3) symbolPass(in, call, j, tile);
                out.tiles[static_cast<size_t>(j)] = tile;
                if (!rev.isNull()) out.rev[static_cast<size_t>(j)] = rev;
                out.done = j + 1;
            }
        } catch (const std::exception& e) {
            Routines::WriteLog(QStringLiteral("Error generating symbolset"));
            if (Routines::bDebug) Routines::WriteLog(QString::fromUtf8(e.what()));
            return out;
        }
    }
    return out;
}

} // namespace

struct SymbolTiles::ThreadState {
    QFutureWatcher<Result> watcher;
    // Set when a build is asked for while one is running. Several such requests lead to a single
    // further build, which takes a fresh snapshot and so covers them all.
    bool again = false;
    // A build was started and its tiles are not in place yet. The future reports itself finished
    // before its notice reaches this thread, so the watcher alone cannot tell.
    bool pending = false;
};

SymbolTiles::SymbolTiles(Chart& c, SymbolSheet& s, const SymbolTilePrefs& p, QObject* parent)
    : QObject(parent), prefs(p), chart(c), sheet(s), thread(std::make_unique<ThreadState>()) {
    connect(&thread->watcher, &QFutureWatcher<Result>::finished, this, [this] {
        thread->pending = false;
        const Result r = thread->watcher.result();
        // A direct build raises generation, so a threaded result that was begun before it no
        // longer matches and is dropped. Otherwise it would put older pictures over newer ones.
        if (r.generation == generation) {
            apply(r);
            emit tilesRebuilt();
        }
        if (thread->again) {
            // The flag is cleared before the start, so a request that comes in during the new
            // build is noticed again.
            thread->again = false;
            runThreadBuild();
        }
    });
}

// Drops a waiting request and waits for the running build, so that none is at work once the object
// is gone.
SymbolTiles::~SymbolTiles() {
    thread->again = false;
    thread->watcher.waitForFinished();
}

SymbolTiles::Inputs SymbolTiles::snapshot(bool whiteSymbols, bool stitchedTiles, bool lookTiles, int viewType,
                                          bool whiteFirstEntry, bool pdfColours) {
    Inputs in;
    in.calls.push_back(
        {false, whiteSymbols, stitchedTiles, lookTiles, viewType, whiteFirstEntry, pdfColours});
    // The sheet has to be loaded before its pictures are copied below. The callback is preferred
    // where one is set, and the sheet's own loader is the fallback.
    if (!sheet.isLoaded()) {
        if (loadSymbols)
            loadSymbols();
        else
            sheet.dosymbols(false, false);
    }
    // palTotalcols leaves out the background, hence the + 1: 12 colours give entries 0 to 12, so
    // count is 13. Zero or a negative number still gives the background alone, and a large one is
    // held to kSlots entries.
    in.count = qBound(0, chart.palTotalcols, kSlots - 1) + 1;
    for (int j = 0; j < in.count; ++j) {
        const size_t k = static_cast<size_t>(j);
        in.display.push_back(rgbOf(palRGBMethod ? palRGBMethod(j) : chart.palRGB[k]));
        in.rgb.push_back(rgbOf(chart.palRGB[k]));
        // The background's symbol colour is its own colour; the chart keeps the alternate colour its
        // file gave entry 0, since a build never changes the chart.
        in.alt.push_back(rgbOf(j == 0 ? chart.palRGB[k] : chart.palrgbalt[k]));
        in.pdf.push_back(rgbOf(pdf_RGB[k]));
        in.symbol.push_back(chart.palSymbol[k]);
        in.number.push_back(chart.palNumber[k]);
        in.blend.push_back(chart.palRGBBlend[k] ? std::optional<QRgb>(rgbOf(*chart.palRGBBlend[k]))
                                                : std::nullopt);
    }
    in.symbols = sheet.colsymsorig;
    in.prefs = prefs;
    in.highlight = bHighlightCurrent;
    in.printing = bPrinting;
    in.tent = bAsTentStitch;
    in.square = squaresizey == SquareSize;
    in.currcolor = chart.currcolor;
    // Callers of a direct build raise generation before they come here; a threaded build takes the
    // number as it stands.
    in.generation = generation;
    return in;
}

// Puts the finished tiles in place. Entries from done onward keep the pictures they had.
void SymbolTiles::apply(const Result& r) {
    for (int j = 0; j < r.done; ++j) {
        ColSyms[static_cast<size_t>(j)] = r.tiles[static_cast<size_t>(j)];
        if (!r.rev[static_cast<size_t>(j)].isNull())
            ColSymsRev[static_cast<size_t>(j)] = r.rev[static_cast<size_t>(j)];
    }
}

void SymbolTiles::Create_All_col_symbols(bool whiteSymbols, bool stitchedTiles, bool lookTiles, int viewType,
                                         bool whiteFirstEntry, bool pdfColours) {
    // Raised before the snapshot, so a threaded build still under way is out of date from here on.
    ++generation;
    apply(build(snapshot(whiteSymbols, stitchedTiles, lookTiles, viewType, whiteFirstEntry, pdfColours)));
}

void SymbolTiles::PDF_Create_All_col_symbols(bool, bool stitched, bool diamonds, int style,
                                             bool markFirstColour, bool displayColours) {
    ++generation;
    Inputs in = snapshot(false, stitched, diamonds, style, markFirstColour, displayColours);
    // snapshot leaves one call in the list, and this mark sends it through pdfBuild rather than
    // the screen passes.
    in.calls.front().pdf = true;
    apply(build(in));
}

void SymbolTiles::MakeCanvasBMPS() {
    try {
        ++generation;
        Inputs in = snapshot(false, false, false, -1, false, false);
        // The call that snapshot made is replaced by one with just its first field, canvas, set.
        in.calls = {Inputs::Call{true}};
        apply(build(in));
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Error in canvas bmps ") + QString::fromUtf8(e.what()));
    }
}

// Gives the turned picture, or the ordinary tile when the entry has none; an index outside the
// slots gives a null picture.
QImage SymbolTiles::revTile(int i) const {
    if (i < 0 || i >= kSlots) return {};
    const QImage& rev = ColSymsRev[static_cast<size_t>(i)];
    return rev.isNull() ? ColSyms[static_cast<size_t>(i)] : rev;
}

namespace {
// The builder calls that one view style needs, in order.
std::vector<Inputs::Call> planFor(int mode, int nDiamondStyle) {
    // Later calls overwrite earlier ones, so a look style of 0 or more replaces the symbols of
    // modes 1 to 3, and mode 6 ends with canvas in either case. Mode 0 with style -1 gives an
    // empty plan, which leaves the tiles unchanged.
    std::vector<Inputs::Call> calls;
    if (mode == 1) calls.push_back({false, false, false, false, 1, false, false});
    if (mode == 2) calls.push_back({false, false, false, false, 2, false, false});
    if (mode == 3) calls.push_back({false, true, false, false, 3, false, false});
    if (nDiamondStyle >= 0)
        calls.push_back({false, true, false, true, 0, false, false});
    else if (mode == 4)
        calls.push_back({false, false, true, false, 4, false, false});
    if (mode == 6) calls.push_back({true});
    return calls;
}
} // namespace

void SymbolTiles::create_col_sym(bool useGiven, int viewType) {
    const int mode = useGiven ? viewType : chart.iViewMode;
    // Called ahead of the snapshot, so that anything it changes in the chart is in the copy.
    if (setupcolorways) setupcolorways();
    ++generation;
    Inputs in = snapshot(false, false, false, 0, false, false);
    in.calls = planFor(mode, prefs.nDiamondStyle);
    apply(build(in));
}

void SymbolTiles::runThreadBuild() {
    if (setupcolorways) setupcolorways();
    Inputs in = snapshot(false, false, false, 0, false, false);
    in.calls = planFor(chart.iViewMode, prefs.nDiamondStyle);
    // Set before the future is handed over, so symbolThreadRunning has no moment in which it
    // misses the new build.
    thread->pending = true;
    // The task owns its inputs by move and holds no pointer to this object, so chart and
    // preferences may change while it runs.
    thread->watcher.setFuture(QtConcurrent::run([in = std::move(in)] { return build(in); }));
}

void SymbolTiles::startSymbolThread() {
    // Giving the watcher a new future now would lose track of the running one, so the request is
    // noted and the finished handler starts the next build.
    if (thread->watcher.isRunning()) {
        thread->again = true;
        return;
    }
    runThreadBuild();
}

bool SymbolTiles::symbolThreadRunning() const {
    return thread->watcher.isRunning() || thread->again || thread->pending;
}

// Returns once the tiles are in place and no further build is due. It has to run on this object's
// thread, as the notice is delivered there, and since it handles events, other handlers may run
// before it returns.
void SymbolTiles::waitForSymbolThread() {
    while (symbolThreadRunning()) {
        thread->watcher.waitForFinished();
        // The finished notice is posted to this thread, maybe a moment after the build ended: let
        // it swap the tiles in, and wait for it while it is still on its way.
        QCoreApplication::processEvents();
        if (thread->pending && !thread->watcher.isRunning()) QThread::msleep(1);
    }
}

// Tries the override for the thread first, then the favourites, then the lowest free number.
// Spaces are removed from the thread number because the override table is keyed without them.
int SymbolTiles::GetSymbolForThread(const QString& threadNumber) const {
    QSet<qint64> used;
    const int last = qBound(0, chart.palTotalcols, kSlots - 1);
    // Entry 0 is the background, so its symbol does not count as taken.
    for (int i = 1; i <= last; ++i)
        used.insert(chart.palSymbol[static_cast<size_t>(i)]);
    QString key = threadNumber;
    key.remove(u' ');
    qint64 candidate = -1;
    const auto over = prefs.dicOverRides.constFind(key);
    if (over != prefs.dicOverRides.constEnd()) {
        // The leading decimal number of the first field; none gives 0.
        const QString field = over.value().section(u'~', 0, 0).trimmed();
        int n = 0;
        // A sign is accepted in first place only, so "12abc" gives 12. A field with no digits
        // fails the conversion and counts as 0.
        while (n < field.size() && (field[n].isDigit() || (n == 0 && (field[n] == u'-' || field[n] == u'+'))))
            ++n;
        bool ok = false;
        const qint64 v = field.left(n).toLongLong(&ok);
        candidate = ok ? v : 0;
    }
    // An override that another entry already uses is given up, and the search goes on as if there
    // were none.
    if (used.contains(candidate)) candidate = -1;
    if (candidate == -1) {
        for (int i = 0; i < 30; ++i) {
            const int fave = prefs.FaveSymbols[static_cast<size_t>(i)];
            // While AssignSymbols runs, the entry being filled still holds -1, so -1 counts as
            // used and an empty favourite slot is passed over.
            if (!used.contains(fave)) {
                candidate = fave;
                break;
            }
        }
    }
    if (candidate == -1) {
        // 253 is the last symbol the sheet draws.
        for (int n = 1; n <= 253; ++n)
            if (!used.contains(n)) {
                candidate = n;
                break;
            }
    }
    // When 1 to 253 are all taken the answer is 1, so with that many threads a symbol can repeat.
    return candidate == -1 ? 1 : static_cast<int>(candidate);
}

void SymbolTiles::AssignSymbols() {
    // Old numbers are cleared first, or they would count as taken and block their own threads from
    // getting them again.
    for (int i = 1; i <= 255; ++i)
        chart.palSymbol[static_cast<size_t>(i)] = -1;
    const int last = qBound(0, chart.palTotalcols, kSlots - 1);
    // Each choice is stored before the next is made, so earlier entries have first pick. If two
    // threads are both overridden to 12, the first gets it and the second goes on to the
    // favourites.
    for (int j = 1; j <= last; ++j)
        chart.palSymbol[static_cast<size_t>(j)] = GetSymbolForThread(chart.palNumber[static_cast<size_t>(j)]);
}
