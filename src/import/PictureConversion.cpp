/*
 * Turns a picture into stitches matched to a thread list, by one of two routes. convertPicture
 * scales the picture, samples it for a limited set of threads and lets the calculator map the
 * pixels to them; convertReduced takes a picture already cut to few colours and matches each
 * colour to a thread. For a chart, both give a thread map, a block of bytes that are positions in
 * that map, and an optional crop mask, or else an error text. fillChart then writes such a result
 * into a chart.
 */
#include "import/PictureConversion.h"

#include "chart/Chart.h"
#include "chart/MarkEdits.h"
#include "chart/StructureEdits.h"
#include "base/Strings.h"

#include <Magick++.h>

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace import {

namespace {

constexpr QRgb kFiller = 0xFF00FF;

// The view points into the image's own pixels, so the image must stay alive and unchanged in size
// while the view is used.
palettrix::PixelView viewOf(QImage& image) {
    // Format_RGB32 / ARGB32 are the little-endian word 0xAARRGGBB.
    return {image.bits(), image.width(), image.height(), image.bytesPerLine(), palettrix::PixelLayout::PackedWord};
}

// Entries are unique by colour. When the matched colour is already there, its position stays and
// its thread number becomes the newest match, so a call adds at most one entry.
void addNearest(ThreadMap& map, const ImportThreads& threads, QRgb colour) {
    int t = 0;
    const QRgb found = bestmatch2(threads, colour, t) & 0xFFFFFF;
    for (auto& [key, value] : map)
        if (key == found) {
            value = t;
            return;
        }
    map.emplace_back(found, t);
}

// GraphicsMagick must be set up once before any of its images is made.
void ensureMagick() {
    static std::once_flag once;
    std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}

} // namespace

QImage modulateSaturation(const QImage& picture, double percent) {
    ensureMagick();
    QImage in = picture.convertToFormat(QImage::Format_RGB32);
    const int w = in.width(), h = in.height();
    if (w <= 0 || h <= 0) return in;
    // Raw rows without padding: the image class takes one run of w x h pixels.
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + std::size_t(y) * std::size_t(w) * 4, in.constScanLine(y), std::size_t(w) * 4);
    // BGRA is the byte order of an RGB32 pixel in little-endian memory, so the channels need no
    // reordering.
    Magick::Image image(unsigned(w), unsigned(h), "BGRA", Magick::CharPixel, pixels.data());
    image.modulate(100.0, percent, 100.0);
    image.write(0, 0, unsigned(w), unsigned(h), "BGRA", Magick::CharPixel, pixels.data());
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.scanLine(y), pixels.data() + std::size_t(y) * std::size_t(w) * 4, std::size_t(w) * 4);
    return out;
}

// The height follows the picture's proportion, cut: 300 x 200 at w = 100 gives 66. A picture so
// flat that this comes to 0 gives a null image, which convertPicture reports as too small. A
// popSaturate outside 1 to 6 leaves the colours alone.
QImage makeStitchPicture(const QImage& picture, int w, int popSaturate) {
    if (picture.isNull() || picture.width() <= 0 || w <= 0) return {};
    const int h = int(double(w) * double(picture.height()) / double(picture.width()));
    if (h <= 0) return {};
    // Fast scaling picks existing pixels instead of blending them, so no in-between colours reach
    // the thread matching.
    QImage stitch = picture.convertToFormat(QImage::Format_RGB32)
                        .scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    static constexpr std::array<int, 7> kPercent{0, 110, 120, 130, 140, 90, 80};
    if (popSaturate >= 1 && popSaturate <= 6) stitch = modulateSaturation(stitch, kPercent[std::size_t(popSaturate)]);
    return stitch;
}

// The matches for black, white and the centre pixel go in before the limit m is checked, so the
// map can hold up to three entries even for a smaller m. The rest are sampled from the middle
// columns outwards, mirrored into four quarters, so columns near the centre get their threads
// first.
ThreadMap collectThreads(const QImage& stitch, const ImportThreads& threads, int m) {
    ThreadMap map;
    const int w = stitch.width(), h = stitch.height();
    const auto pixel = [&](int x, int y) { return stitch.pixel(x, y) & 0xFFFFFF; };
    addNearest(map, threads, qRgb(0, 0, 0));
    addNearest(map, threads, qRgb(255, 255, 255));
    if (w <= 0 || h <= 0) return map;
    addNearest(map, threads, pixel(w / 2, h / 2));
    const int xstep = std::max(w / 120, 1), ystep = std::max(h / 120, 1);
    for (int x = w / 2; x <= w; x += xstep)
        for (int y = h / 2; y <= h; y += ystep) {
            const std::array<std::pair<int, int>, 4> points{{{x, y}, {w - x, y}, {x, h - y}, {w - x, h - y}}};
            for (const auto& [px, py] : points) {
                if (int(map.size()) >= m) continue;
                // The loops may reach x = w and y = h, one past the edge, because the mirrored
                // points w - x = 0 and h - y = 0 are the first column and row.
                if (px >= w || py >= h) continue;
                addNearest(map, threads, pixel(px, py));
            }
        }
    return map;
}

void fillCalculator(PaletteCalculator& calc, const ThreadMap& map) {
    const int n = int(std::min<std::size_t>(map.size(), 256));
    // All 256 slots are written, so nothing from an earlier map stays behind the n in use.
    for (int i = 0; i < 256; ++i) calc.setCol(i, i < n ? map[std::size_t(i)].first : kFiller);
    calc.setCount(n);
}

MappedPicture mapPicture(const PaletteCalculator& calc, const QImage& stitch, bool dither, int ditherMethod) {
    MappedPicture out;
    QImage picture = stitch.convertToFormat(QImage::Format_RGB32);
    const int w = picture.width();
    if (dither && ditherMethod == 1 && w % 4 != 0) {
        QImage wide(w + w % 4, picture.height(), QImage::Format_RGB32);
        wide.fill(Qt::white);
        QPainter(&wide).drawImage(0, 0, picture);
        picture = wide;
    }
    const palettrix::PixelView view = viewOf(picture);
    out.width = picture.width();
    out.height = picture.height();
    out.block = !dither               ? calc.transform(view)
                : ditherMethod == 1   ? calc.transformBetterDithering(view)
                                      : calc.transformFastDithering(view);
    return out;
}

QImage previewPicture(const PaletteCalculator& calc, const MappedPicture& mapped) {
    if (mapped.width < 1 || mapped.height < 1) return {};
    QImage out(mapped.width, mapped.height, QImage::Format_RGB32);
    palettrix::PixelView view = viewOf(out);
    if (!calc.transformBack(mapped.block, mapped.width, mapped.height, view)) return {};
    return out;
}

std::vector<bool> insideCrop(const QImage& maskPic, int width, int height) {
    std::vector<bool> inside(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)), true);
    if (maskPic.isNull() || inside.empty()) return inside;
    // The mask is stretched over a square as long as the longer side, and only its top left part
    // is read: a 200 x 100 picture uses the upper half of a 200 x 200 square.
    const int s = height < width ? width : height;
    QImage square(s, s, QImage::Format_RGB32);
    square.fill(Qt::black);
    QPainter(&square).drawImage(QRect(0, 0, s, s), maskPic);
    // Dark means inside. The square starts black, so transparent parts of the mask count as inside
    // too.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            inside[std::size_t(y) * std::size_t(width) + std::size_t(x)] = qRed(square.pixel(x, y)) < 20;
    return inside;
}

void fillChart(Chart& chart, const ThreadMap& map, const ImportThreadList& threads, const MappedPicture& mapped,
               int requestedWidth, const ImportChoices& choices, const std::vector<bool>& inside) {
    const int n = int(std::min<std::size_t>(map.size(), 255));
    const int b = std::max(choices.border, 0);
    chart.palTotalcols = n;
    for (int i = 1; i <= n; ++i) {
        // Chart entries count from 1 and the map from 0, so entry i takes map position i - 1,
        // whose second value is the thread's place in the list.
        const std::size_t t = std::size_t(std::clamp(map[std::size_t(i - 1)].second, 0, ImportThreads::kSlots));
        chart.palName[std::size_t(i)] = threads.palName[t];
        chart.palNumber[std::size_t(i)] = threads.palNumber[t];
        chart.palRGB[std::size_t(i)] = QColor::fromRgb(threads.PalRGB[t]);
        chart.palrgbalt[std::size_t(i)] = QColor::fromRgb(threads.PalRGB[t]);
        chart.palRGBBlend[std::size_t(i)].reset();
        chart.PalColorways[std::size_t(i)].clear();
        // A thread without a symbol is left for the chart window, which knows the symbols in use.
        chart.palSymbol[std::size_t(i)] = threads.PalSymbol[t] != 0 ? threads.PalSymbol[t] : -1;
        chart.palStrands[std::size_t(i)] = choices.strands;
    }
    const int w = mapped.width, h = mapped.height;
    const bool beads = choices.chkBeads == 1 || choices.chkBeads == 2;
    for (int x = 0; x < w; ++x) {
        if (x + b >= chart.ChartWidth) break;
        for (int y = 0; y < h; ++y) {
            if (y + b >= chart.ChartHeight) break;
            const std::size_t k = std::size_t(y) * std::size_t(w) + std::size_t(x);
            if (k >= mapped.block.size()) break;
            if (!inside.empty() && (k >= inside.size() || !inside[k])) continue;
            // Byte 4 becomes palette entry 5; a byte of n or more falls back to entry 1.
            int p = mapped.block[k] + 1;
            if (p > n) p = 1;
            if (beads) {
                // Setting 2 moves the beads of odd rows half a cell to the right: x = 4 without a
                // border lands at 4.5 on row 1.
                const double bx = x + b + (choices.chkBeads == 2 && y % 2 == 1 ? 0.5 : 0.0);
                Add_Bead(chart, bx, y + b, p, 1);
            } else {
                chart.SetCul1(x + b, y + b, p);
            }
        }
    }
    // Columns from requestedWidth on exist only in the mapped picture, so they are set to 0 after
    // the stitches are in. doshrink() runs only without a border.
    if (w != requestedWidth) {
        for (int x = std::max(requestedWidth, 0); x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (x + b < chart.ChartWidth && y + b < chart.ChartHeight) chart.MakeFull(x + b, y + b, 0);
        if (b == 0) doshrink(chart);
    }
    if (choices.chkBeads == 3) {
        chart.bIsPlastic = true;
        chart.palTotalcols = std::min(chart.palTotalcols + 1, Chart::kPaletteSlots - 2);
        // Entry 1 is about to become the no-canvas entry, so stitch numbers 1 to 254 move up by
        // one to follow their threads; 0 and 255 stay as they are.
        for (int i = 0; i < 1000000; ++i)
            if (chart.Stitches1[i] > 0 && chart.Stitches1[i] < 255) chart.Stitches1[i] = std::uint8_t(chart.Stitches1[i] + 1);
        // Runs from the top down so that each entry is read before it is overwritten: entry 3
        // takes the values of 2 before 2 takes those of 1.
        for (int i = chart.palTotalcols; i >= 2; --i) {
            const std::size_t u = std::size_t(i);
            chart.palName[u] = chart.palName[u - 1];
            chart.palNumber[u] = chart.palNumber[u - 1];
            chart.palRGB[u] = chart.palrgbalt[u - 1];
            chart.palrgbalt[u] = chart.palrgbalt[u - 1];
            chart.palSymbol[u] = i;
            chart.palStrands[u] = choices.strands;
            chart.palInfo[u].clear();
        }
        chart.palName[1] = Strings::get("mNoCanvas");
        chart.palNumber[1] = QStringLiteral(" ");
    }
}

} // namespace import

namespace import {

// Standard exceptions end up as text in c.error, with the half-made parts dropped. A null maskPic
// leaves inside empty, which fillChart reads as no crop.
Conversion convertPicture(const PaletteCalculatorLibrary& library, const QImage& picture,
                          const ImportThreadList& threads, const ImportChoices& choices, const QImage& maskPic,
                          bool preview) {
    Conversion c;
    if (!library.table()) {
        c.error = Strings::get("msNoPalettrix") + QStringLiteral(" (") + library.error() + QStringLiteral(")");
        return c;
    }
    if (threads.paltotalcols <= 0) {
        c.error = Strings::get("msNoThreadsToMatch");
        return c;
    }
    try {
        c.stitch = makeStitchPicture(picture, choices.sliwidth, choices.popSaturate);
        if (c.stitch.isNull()) {
            c.error = Strings::get("msPictureTooSmall");
            return c;
        }
        c.map = collectThreads(c.stitch, threads, choices.scrmaxcol);
        PaletteCalculator calc(*library.table());
        fillCalculator(calc, c.map);
        c.mapped = mapPicture(calc, c.stitch, choices.chkDither, choices.mDitherMethod);
        if (preview) c.preview = previewPicture(calc, c.mapped);
        if (!maskPic.isNull()) c.inside = insideCrop(maskPic, c.mapped.width, c.mapped.height);
    } catch (const std::exception& e) {
        c = Conversion{};
        c.error = QString::fromUtf8(e.what());
    }
    return c;
}

} // namespace import

#include "threads/ColourDistance.h"

#include <QHash>

namespace import {

// Lists each distinct colour once, in order of first appearance row by row; the 1 is a starting
// thread number for matchColours to replace.
ColourTable coloursOf(const QImage& reduced) {
    ColourTable table;
    QHash<QRgb, int> seen;
    const QImage pic = reduced.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pic.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(pic.constScanLine(y));
        for (int x = 0; x < pic.width(); ++x) {
            const QRgb c = row[x] & 0xFFFFFF;
            if (seen.contains(c)) continue;
            seen.insert(c, int(table.size()));
            table.emplace_back(c, 1);
        }
    }
    return table;
}

// Gives each colour the number of its closest thread, from 1 to n. The lowest score wins and a tie
// keeps the earlier thread; if no score is below 9999 and no colour is identical, the value stays
// as it was.
void matchColours(ColourTable& table, const ImportThreads& threads) {
    const int n = std::clamp(threads.paltotalcols, 0, ImportThreads::kSlots);
    // The threads' terms once, not once per colour of the table.
    std::vector<threads::ColourTerms> terms(std::size_t(n) + 1);
    for (int m = 1; m <= n; ++m) terms[std::size_t(m)] = threads::termsOf(threads.PalRGB[std::size_t(m)]);
    for (auto& [colour, value] : table) {
        const threads::ColourTerms c = threads::termsOf(colour);
        int best = 9999;
        for (int m = 1; m <= n; ++m) {
            const QRgb p = threads.PalRGB[std::size_t(m)] & 0xFFFFFF;
            const int d = threads::singlePrecisionScore(c, terms[std::size_t(m)]);
            if (d < best) {
                value = m;
                best = d;
            }
            // An identical colour settles the match even when an earlier thread scored just as
            // low, and ends the search.
            if (p == colour) {
                value = m;
                break;
            }
        }
    }
}

// Besides building the map, this rewrites each table value from a thread number to a map position:
// matches 7, 3, 7 give a map of 7 and 3 and the values 0, 1, 0. countingPreview needs the values
// from before this step, countingMapping those from after it.
ThreadMap usedThreads(ColourTable& table, const ImportThreads& threads) {
    ThreadMap map;
    for (auto& [colour, value] : table) {
        const int t = std::clamp(value, 0, ImportThreads::kSlots);
        auto it = std::find_if(map.begin(), map.end(), [t](const auto& e) { return e.second == t; });
        if (it == map.end()) {
            map.emplace_back(threads.PalRGB[std::size_t(t)] & 0xFFFFFF, t);
            it = map.end() - 1;
        }
        value = int(it - map.begin());
    }
    return map;
}

QImage countingPreview(const QImage& reduced, const ColourTable& table, const ImportThreads& threads) {
    const QImage pic = reduced.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> lookup;
    for (const auto& [colour, value] : table) lookup.insert(colour, value);
    QImage out(pic.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const auto it = lookup.constFind(pic.pixel(x, y) & 0xFFFFFF);
            if (it == lookup.constEnd()) continue;
            out.setPixel(x, y, threads.PalRGB[std::size_t(std::clamp(*it, 0, ImportThreads::kSlots))] | 0xFF000000);
        }
    return out;
}

MappedPicture countingMapping(const QImage& reduced, const ColourTable& table) {
    const QImage pic = reduced.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> lookup;
    for (const auto& [colour, value] : table) lookup.insert(colour, value);
    MappedPicture m;
    m.width = pic.width();
    m.height = pic.height();
    m.block.assign(std::size_t(m.width) * std::size_t(m.height), 0);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            m.block[std::size_t(y) * std::size_t(m.width) + std::size_t(x)] =
                std::uint8_t(std::clamp(lookup.value(pic.pixel(x, y) & 0xFFFFFF, 0), 0, 254));
    return m;
}

} // namespace import

namespace import {

// A palette row never takes the calculator route, whatever the limit; for a thread list, 60 is the
// lowest limit that does.
bool useCalculatorRoute(int scrmaxcol, const QString& paletteRow) {
    return scrmaxcol >= 60 && !paletteRow.toUpper().contains(QStringLiteral(".PALETTE"));
}

// Fits the picture to width tw, up or down, with the height in proportion and cut: at tw = 100,
// 400 x 300 gives 100 x 75 and 50 x 40 gives 100 x 80. An empty picture or a width of 0 or less
// gives an invalid size.
QSize countingSize(QSize picture, int tw) {
    if (picture.width() <= 0 || picture.height() <= 0 || tw <= 0) return {};
    const double W = picture.width(), H = picture.height();
    const double t = tw;
    // Multiplied in 64 bits, so a large picture cannot overflow int before the division.
    const double th = double(qint64(tw) * picture.height()) / W;
    double outW, outH;
    if (W > t || H > th) {
        if (W / t > H / th) {
            outW = t;
            outH = H / (W / t);
        } else {
            outW = W / (H / th);
            outH = th;
        }
    } else if (th / H > t / W) {
        outW = t;
        outH = H * (t / W);
    } else {
        outW = (th / H) * W;
        outH = th;
    }
    return {int(outW), int(outH)};
}

QImage reduceColours(const QImage& stitch, int popSaturate, int maxColours, bool dither) {
    static constexpr std::array<int, 7> kPercent{0, 110, 120, 130, 140, 90, 80};
    QImage in = stitch.convertToFormat(QImage::Format_RGB32);
    if (popSaturate >= 1 && popSaturate <= 6) in = modulateSaturation(in, kPercent[std::size_t(popSaturate)]);
    const int w = in.width(), h = in.height();
    if (w <= 0 || h <= 0) return in;
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + std::size_t(y) * std::size_t(w) * 4, in.constScanLine(y), std::size_t(w) * 4);
    ensureMagick();
    Magick::Image image(unsigned(w), unsigned(h), "BGRA", Magick::CharPixel, pixels.data());
    image.matte(false);
    // The colour limit and the dithering choice must be set before quantize() runs, because it
    // reads them from the image.
    image.quantizeColors(unsigned(std::max(maxColours, 1)));
    image.quantizeDither(dither);
    image.quantize(false);
    image.type(Magick::TrueColorType);
    image.write(0, 0, unsigned(w), unsigned(h), "BGRA", Magick::CharPixel, pixels.data());
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        std::memcpy(out.scanLine(y), pixels.data() + std::size_t(y) * std::size_t(w) * 4, std::size_t(w) * 4);
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) row[x] |= 0xFF000000;
    }
    return out;
}

Conversion convertReduced(const QImage& reduced, const ImportThreadList& threads, const QImage& maskPic,
                          bool preview) {
    Conversion c;
    if (threads.paltotalcols <= 0) {
        c.error = Strings::get("msNoThreadsToMatch");
        return c;
    }
    try {
        c.stitch = reduced.convertToFormat(QImage::Format_RGB32);
        ColourTable table = coloursOf(c.stitch);
        matchColours(table, threads);
        // A preview ends here with thread numbers still in the table; its mapped part has a size
        // but an empty block.
        if (preview) {
            c.preview = countingPreview(c.stitch, table, threads);
            c.mapped.width = c.stitch.width();
            c.mapped.height = c.stitch.height();
            // The number of colours the preview's title reports.
            c.map.resize(table.size());
            return c;
        }
        c.map = usedThreads(table, threads);
        // 254 threads give chart entries 1 to 254, so stitch numbers still fit a byte after
        // fillChart moves them up by one for chkBeads 3.
        if (c.map.size() > 254) throw std::length_error("more than 254 threads");
        c.mapped = countingMapping(c.stitch, table);
        if (!maskPic.isNull()) c.inside = insideCrop(maskPic, c.mapped.width, c.mapped.height);
    } catch (const std::exception& e) {
        c = Conversion{};
        c.error = QString::fromUtf8(e.what());
    }
    return c;
}

} // namespace import
