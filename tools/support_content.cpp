// Makes the program's support content into resources/support/: sample charts, chart templates and
// "templates.xml", motifs, an alphabet, two letter sets, hardanger blocks, borders, shapes, frames,
// walls and the local help pages. Charts, borders and motifs go through the program's own writers;
// pictures are drawn with QPainter on our grid, and letters are rasterised from DejaVu fonts.
// Everything is drawn from fixed numbers, so two runs give the same bytes.
// Usage: support_content <output folder>   (see tools/make-support-content)
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/ChartPreview.h"
#include "chart/ChartSaving.h"
#include "formats/AlphabetFiles.h"
#include "formats/MotifFile.h"
#include "formats/PaletteFile.h"
#include "support_help_pages.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The root of everything written. main sets it once, before the first drawing function runs, and
// path() resolves each relative name against it.
QDir out;
// The cockerel sample, kept for the help pages' pictures.
std::unique_ptr<Chart> cockerelChart;

// number and name are plain Latin-1 text, read with fromLatin1. rgb comes from qRgb, so it is
// fully opaque. The same value serves as brush colour and as palette entry, which is what lets
// stitchPicture match pixels by equality.
struct Thread {
    const char* number;
    const char* name;
    QRgb rgb;
};

// The threads the designs use, with their usual shade numbers.
const Thread kBlack{"310", "Black", qRgb(0, 0, 0)};
const Thread kRed{"321", "Red", qRgb(199, 43, 59)};
const Thread kDarkRed{"815", "Garnet Medium", qRgb(135, 7, 31)};
const Thread kOrange{"740", "Tangerine", qRgb(255, 139, 0)};
const Thread kYellow{"444", "Lemon Dark", qRgb(255, 214, 0)};
const Thread kGreen{"700", "Bright Green", qRgb(7, 115, 27)};
const Thread kLightGreen{"704", "Chartreuse Bright", qRgb(158, 207, 52)};
const Thread kBlue{"797", "Royal Blue", qRgb(19, 71, 125)};
const Thread kSky{"813", "Blue Light", qRgb(161, 194, 215)};
const Thread kBrown{"801", "Coffee Brown Dark", qRgb(101, 57, 25)};
const Thread kTan{"436", "Tan", qRgb(203, 144, 81)};
const Thread kPink{"3326", "Rose Light", qRgb(251, 173, 180)};
const Thread kPurple{"552", "Violet Medium", qRgb(128, 58, 107)};
const Thread kWhite{"B5200", "Snow White", qRgb(255, 255, 255)};
const Thread kGrey{"414", "Steel Grey Dark", qRgb(140, 140, 140)};

using Palette = std::vector<Thread>;

// std::exit ends the process here, so callers go straight on after the call with no return of
// their own. The exit code is 1; main uses 2 for wrong arguments.
void fail(const QString& what) {
    std::fprintf(stderr, "support_content: %s\n", qPrintable(what));
    std::exit(1);
}

// Besides joining the name to the output root, this makes the parent folders:
// "motifs/Flowers/Daisy.motif" creates motifs/Flowers. Writers therefore need no mkpath, but each
// new writer has to get its file name from here. A folder that can't be made shows up as the write
// failing afterwards.
QString path(const QString& relative) {
    const QString full = out.filePath(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    return full;
}

// Entry 0 is the fabric and the threads start at 1, so palette[0] becomes entry 1. The order of a
// Palette therefore fixes the colour numbers that line(), knot() and SetFull are given; moving a
// thread in a list recolours those stitches.
Chart blankChart(int w, int h, const Palette& palette) {
    Chart chart;
    chart.ChartWidth = w;
    chart.ChartHeight = h;
    chart.hpival = 14;
    chart.palRGB[0] = QColor(255, 255, 255);
    chart.palName[0] = QStringLiteral("Fabric");
    // Counts the threads without the fabric entry, so loops over threads run from 1 up to and
    // including palTotalcols.
    chart.palTotalcols = int(palette.size());
    for (int i = 0; i < int(palette.size()); ++i) {
        chart.palNumber[i + 1] = QString::fromLatin1(palette[i].number);
        chart.palName[i + 1] = QString::fromLatin1(palette[i].name);
        chart.palRGB[i + 1] = QColor::fromRgb(palette[i].rgb);
        chart.palStrands[i + 1] = 2;
        // Each thread gets its own symbol code, counting up from 33: the ten threads of the
        // cockerel get 33 to 42.
        chart.palSymbol[i + 1] = 33 + i;
    }
    chart.creator = QStringLiteral("Kestrova");
    chart.mCopyRite = QStringLiteral("Kestrova support content, GPL-3.0-or-later");
    return chart;
}

// Cells from a picture drawn in the palette's exact colours; other colours and clear pixels stay empty.
void stitchPicture(Chart& chart, const QImage& picture, int x0 = 0, int y0 = 0) {
    // x0 and y0 shift the picture within the chart. Pixels that match no entry are passed over
    // without a message, so a shape painted in a thread missing from the palette leaves its cells
    // as they were.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb px = picture.pixel(x, y);
            if (qAlpha(px) < 128) continue;
            // QColor::rgb() is opaque, so the pixel's alpha is forced to 255 before comparing. The
            // search starts at 1 to keep fabric out of it, and the break means the lowest entry
            // wins when two entries share a colour.
            for (int i = 1; i <= chart.palTotalcols; ++i)
                if (chart.palRGB[i].rgb() == (px | 0xFF000000u)) {
                    chart.SetFull(x0 + x, y0 + y, i);
                    break;
                }
        }
}

// A clear picture to draw a design on, one pixel a cell, no smoothing so colours stay exact.
QImage canvas(int w, int h) {
    QImage picture(w, h, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Filling it with alpha 0 makes the undrawn cells fall
    // under the alpha test in stitchPicture.
    picture.fill(Qt::transparent);
    return picture;
}

// Smoothing is off because blended edge pixels would match no palette entry and leave holes in the
// stitching. The pen is off so shapes are fill only; a callback that draws text has to set a pen
// itself. The painter ends on return, so the picture can be read straight afterwards.
void drawWith(QImage& picture, const std::function<void(QPainter&)>& draw) {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    draw(p);
}

QColor c(const Thread& t) {
    return QColor::fromRgb(t.rgb);
}

// Coordinates are grid points, not cells: a chart 12 cells wide has points 0 to 12, and fractions
// such as 0.5 lie inside a cell. colour is a palette entry from 1. A line of no length is dropped,
// which polyline relies on when a closed outline already ends where it began.
void line(Chart& chart, double x1, double y1, double x2, double y2, int colour) {
    if (x1 == x2 && y1 == y2) return;
    BackStitch b;
    b.cul = colour;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    // Numbers the lines from 1 in the order they are added, so it has to be read before the insert
    // below.
    b.sequence = chart.colBackStitches.size() + 1;
    b.CreateStringVersion();
    chart.colBackStitches.insert(BackstitchLineKey(b), b);
}

// bIsBead = 0 makes this a knot and not a bead. Position is in the same grid points as line(), so
// the middle of a cell is at .5, and colour is again a palette entry.
void knot(Chart& chart, double x, double y, int colour) {
    Knot k;
    k.bIsBead = 0;
    k.Cul = colour;
    k.x1 = x;
    k.y1 = y;
    chart.colKnots.insert(KnotDictKey(k), k);
}

void polyline(Chart& chart, const std::vector<QPointF>& points, int colour, bool closed = false) {
    // Starting at 1 makes an empty list or a single point draw nothing; n points give n - 1 lines.
    for (size_t i = 1; i < points.size(); ++i)
        line(chart, points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), colour);
    // Two points are not closed, since the closing line would only run back over the first one.
    if (closed && points.size() > 2)
        line(chart, points.back().x(), points.back().y(), points.front().x(), points.front().y(), colour);
}

// A heart filling box: two round lobes and a point at the bottom middle.
QPainterPath heartPath(const QRectF& box) {
    // Turns fractions of the box into picture coordinates, v growing downwards. For the box (0,
    // 0.5, 11, 9) of the solid heart, at(0.5, 1) is (5.5, 9.5), its bottom point.
    auto at = [&](double u, double v) { return QPointF(box.left() + u * box.width(), box.top() + v * box.height()); };
    QPainterPath heart;
    heart.moveTo(at(0.5, 1));
    // The four curves run up the left side, into the notch at (0.5, 0.22), and back down the right
    // with every u mirrored to 1 - u. A Bezier curve stays within the hull of its control points,
    // and these are all between 0 and 1, so the heart can't leave its box.
    heart.cubicTo(at(0, 0.62), at(0, 0.05), at(0.27, 0.02));
    heart.cubicTo(at(0.4, 0), at(0.48, 0.1), at(0.5, 0.22));
    heart.cubicTo(at(0.52, 0.1), at(0.6, 0), at(0.73, 0.02));
    heart.cubicTo(at(1, 0.05), at(1, 0.62), at(0.5, 1));
    return heart;
}

void saveChart(Chart& chart, const QString& relative, bool preview) {
    ChartSaveOptions options;
    // The preview is written below, on white: a JPEG has no clear pixels for beyond the chart.
    options.bShowThumbs = false;
    options.M_deficon = 2;
    options.bZip = false;
    // A fixed time in place of the clock, so the saved chart doesn't change from run to run.
    options.now = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    if (!SaveChart(chart, path(relative), options)) fail(QStringLiteral("could not write ") + relative);
    if (!preview) return;
    const QImage drawn = CreatePreview(chart);
    QImage onWhite(drawn.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    // The unnamed painter is destroyed at the end of this statement, so painting is finished
    // before the image is saved.
    QPainter(&onWhite).drawImage(0, 0, drawn);
    if (!onWhite.save(chartPreviewPath(path(relative)), "JPG", 90)) fail(QStringLiteral("no preview for ") + relative);
}

// The last column and row are inclusive, hence the - 1. Success is judged by the file being there
// after the call.
void saveMotif(const Chart& chart, const QString& relative) {
    const QString target = path(relative);
    saveasalphamotif(chart, 0, chart.ChartWidth - 1, 0, chart.ChartHeight - 1, target);
    if (!QFileInfo::exists(target)) fail(QStringLiteral("could not write ") + relative);
}

// PNG is lossless, so the exact colours of masks, shapes and textures survive the save.
void savePicture(const QImage& picture, const QString& relative) {
    if (!picture.save(path(relative), "PNG")) fail(QStringLiteral("could not write ") + relative);
}

// ---------------------------------------------------------------- sample charts

void cockerel() {
    const Palette pal{kBlack, kRed, kDarkRed, kOrange, kYellow, kGreen, kBlue, kBrown, kTan, kLightGreen};
    Chart chart = blankChart(60, 60, pal);
    QImage pic = canvas(60, 60);
    drawWith(pic, [](QPainter& p) {
        // Grass.
        p.setBrush(c(kLightGreen));
        // The picture is painted back to front, each shape replacing the pixels under it, so the
        // order of the blocks below decides what stays visible. The grass takes rows 52 to 59.
        p.drawRect(0, 52, 60, 8);
        // Tail: three sweeping feathers.
        const Thread tail[] = {kGreen, kBlue, kBlack};
        // Each feather starts lower and has a lower tip than the one before: i = 0 runs from (20,
        // 30) to a tip at (14, 4), i = 2 from (20, 36) to (18, 14). Green is painted first and
        // black last, so black lies in front.
        for (int i = 0; i < 3; ++i) {
            QPainterPath feather;
            feather.moveTo(20, 30 + i * 3);
            feather.cubicTo(4 - i * 2, 24 + i * 4, 2, 6 + i * 6, 14 + i * 2, 4 + i * 5);
            feather.cubicTo(6 + i * 2, 14 + i * 5, 10, 24 + i * 3, 24, 32 + i * 2);
            feather.closeSubpath();
            p.setBrush(c(tail[i]));
            p.drawPath(feather);
        }
        // Body and wing.
        p.setBrush(c(kBrown));
        p.drawEllipse(QRectF(15, 24, 28, 20));
        p.setBrush(c(kTan));
        p.drawEllipse(QRectF(20, 29, 15, 9));
        // Neck and head.
        QPainterPath neck;
        neck.moveTo(33, 30);
        neck.cubicTo(34, 22, 38, 18, 42, 14);
        neck.lineTo(47, 17);
        neck.cubicTo(46, 24, 44, 30, 42, 34);
        neck.closeSubpath();
        p.setBrush(c(kOrange));
        p.drawPath(neck);
        p.setBrush(c(kOrange));
        p.drawEllipse(QRectF(39, 9, 9, 9));
        // Comb and wattle.
        p.setBrush(c(kRed));
        // Three ellipses 4 wide at steps of 3 (x = 39, 42, 45), so neighbours overlap by one cell
        // and the comb has no gaps. The middle one sits one row higher.
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QRectF(39 + i * 3, 5 + (i == 1 ? -1 : 0), 4, 5));
        p.setBrush(c(kDarkRed));
        p.drawEllipse(QRectF(45, 16, 3, 5));
        // Beak and eye.
        p.setBrush(c(kYellow));
        p.drawPolygon(QPolygonF({QPointF(48, 11), QPointF(53, 13), QPointF(48, 15)}));
        p.setBrush(c(kBlack));
        // A single cell. It has to come after the head, which covers the same spot.
        p.drawRect(44, 11, 1, 1);
        // Legs.
        p.setBrush(c(kYellow));
        // The legs start at row 43, inside the body that ends at 44, and run to row 51, just above
        // the grass. The feet are 7 cells wide on that last row.
        p.drawRect(27, 43, 2, 9);
        p.drawRect(34, 43, 2, 9);
        p.drawRect(24, 51, 7, 1);
        p.drawRect(32, 51, 7, 1);
    });
    stitchPicture(chart, pic);
    chart.ChartTitle = QStringLiteral("Cockerel");
    chart.mComments = QStringLiteral("A farmyard cockerel in whole stitches, worked as a corner-to-corner crochet blanket "
                                     "or in cross stitch.");
    saveChart(chart, QStringLiteral("sample charts/Cockerel.chart"), true);
    // The help pages' pictures show it printed and bound.
    cockerelChart = std::make_unique<Chart>(chart);
}

void sampler() {
    const Palette pal{kGreen, kRed, kBlue, kBrown, kYellow, kPink, kBlack};
    Chart chart = blankChart(80, 64, pal);
    QImage pic = canvas(80, 64);
    drawWith(pic, [](QPainter& p) {
        // A border of small crosses in two colours.
        for (int i = 0; i < 80; i += 2) {
            // i is always even, so i % 4 is 0 or 2: red at 0, green at 2, red at 4, with an empty
            // cell between. The side columns follow the same rule.
            p.fillRect(i, 0, 1, 1, c(i % 4 ? kGreen : kRed));
            p.fillRect(i, 63, 1, 1, c(i % 4 ? kGreen : kRed));
        }
        for (int j = 0; j < 64; j += 2) {
            p.fillRect(0, j, 1, 1, c(j % 4 ? kGreen : kRed));
            p.fillRect(79, j, 1, 1, c(j % 4 ? kGreen : kRed));
        }
        // The house.
        p.fillRect(28, 34, 24, 16, c(kRed));
        p.setBrush(c(kBrown));
        p.drawPolygon(QPolygon({QPoint(26, 34), QPoint(40, 24), QPoint(54, 34)}));
        p.fillRect(37, 42, 6, 8, c(kBrown));
        p.fillRect(31, 37, 4, 4, c(kBlue));
        p.fillRect(45, 37, 4, 4, c(kBlue));
        // Trees either side.
        for (int x : {10, 62}) {
            // Crown in rows 30 to 41 and trunk in rows 42 to 49, so the tree stands on the ground
            // line that starts at row 50.
            p.setBrush(c(kGreen));
            p.drawEllipse(QRect(x, 30, 9, 12));
            p.fillRect(x + 4, 42, 2, 8, c(kBrown));
        }
        // Ground and flowers.
        p.fillRect(4, 50, 72, 2, c(kGreen));
        // Nine flowers, at x = 8, 16 and so on to 72. The backstitch loop further down repeats
        // these bounds to find them again, so both loops must change together.
        for (int x = 8; x < 74; x += 8)
            p.fillRect(x, 54, 3, 3, c(kPink));
        // Title, rasterised from DejaVu Sans Bold.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(11);
        // Without this the letter edges would be blended colours that stitchPicture finds in no
        // palette entry.
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        // Text is drawn with the pen, which drawWith has switched off.
        p.setPen(c(kBlue));
        p.drawText(QRect(0, 5, 80, 13), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Kestrova"));
    });
    stitchPicture(chart, pic);
    // Backstitch: the house outline, a line under the title, stems to the flowers.
    polyline(chart, {{28, 50}, {28, 34}, {52, 34}, {52, 50}}, 7);
    // The same three corners as the filled roof, so the outline sits on its edge. Entry 7 is the
    // black at the end of the palette.
    polyline(chart, {{26, 34}, {40, 24}, {54, 34}}, 7);
    line(chart, 12, 20, 68, 20, 3);
    // A flower fills x to x + 2 in rows 54 to 56, so its middle is (x + 1.5, 55.5), where the knot
    // goes. The stem starts at 57, the flower's lower edge.
    for (int x = 8; x < 74; x += 8) {
        line(chart, x + 1.5, 57, x + 1.5, 59.5, 1);
        knot(chart, x + 1.5, 55.5, 5);
    }
    // Knots as the door handle and window centres.
    knot(chart, 42, 46, 5);
    // The window covers cells 31 to 34 by 37 to 40, so the grid point at its centre is (33, 39);
    // the other window is 14 further right.
    knot(chart, 33, 39, 7);
    knot(chart, 47, 39, 7);
    chart.ChartTitle = QStringLiteral("House Sampler");
    chart.mComments = QStringLiteral("Whole stitches, backstitch outlines and French knots.");
    saveChart(chart, QStringLiteral("sample charts/House Sampler.chart"), true);
}

void plasticCoaster() {
    // Entry 1 of a plastic-canvas chart is the canvas cut away, never a thread: the white
    // stitches are entry 2.
    const Palette pal{kWhite, kWhite, kBlue, kSky, kYellow};
    Chart chart = blankChart(31, 31, pal);
    chart.bIsPlastic = true;
    PaletteFile::setNoCanvasEntry(chart, QStringLiteral("No Canvas"));
    // The canvas entry's own alternate colour keeps the load-time fill away, so the threads get
    // theirs here: a print in the alternate colours shows them as they are.
    for (int i = 2; i <= chart.palTotalcols; ++i)
        chart.palrgbalt[size_t(i)] = chart.palRGB[size_t(i)];
    // Replaces the 14 that blankChart sets.
    chart.hpival = 7;
    QImage pic = canvas(31, 31);
    drawWith(pic, [](QPainter& p) {
        // Covers the whole 31 x 31 picture, so no cell of the coaster is left without a stitch.
        p.fillRect(0, 0, 31, 31, c(kBlue));
        p.fillRect(2, 2, 27, 27, c(kSky));
        // The diamonds share the centre (15, 15) and their half-width 13 - d goes 9, 6, 3, 0 as r
        // goes from 0 to 3. The larger ones come first, so each smaller one stays visible on top.
        for (int r = 0; r < 4; ++r) {
            const int d = 4 + r * 3;
            p.setBrush(c(r % 2 ? kWhite : kBlue));
            p.drawPolygon(QPolygon({QPoint(15, 15 - (13 - d)), QPoint(15 + (13 - d), 15), QPoint(15, 15 + (13 - d)),
                                    QPoint(15 - (13 - d), 15)}));
        }
        p.fillRect(14, 14, 3, 3, c(kYellow));
    });
    stitchPicture(chart, pic);
    chart.ChartTitle = QStringLiteral("Diamond Coaster");
    chart.mComments = QStringLiteral("Plastic canvas, 7 holes per inch.");
    saveChart(chart, QStringLiteral("sample charts/Diamond Coaster.chart"), true);
}

void knittedHeart() {
    const Palette pal{kRed, kPink, kWhite};
    Chart chart = blankChart(31, 27, pal);
    chart.bIsKnit = true;
    QImage pic = canvas(31, 27);
    drawWith(pic, [](QPainter& p) {
        // White is stitched as a colour of its own here, not left as fabric, so every cell of the
        // knitted piece belongs to a thread.
        p.fillRect(0, 0, 31, 27, c(kWhite));
        p.setBrush(c(kRed));
        // The box spans x 1.5 to 29.5 and y 2.5 to 24 in a 31 x 27 chart, which keeps a white
        // margin all round the heart.
        p.drawPath(heartPath(QRectF(1.5, 2.5, 28, 21.5)));
        p.setBrush(c(kPink));
        p.drawEllipse(QRect(8, 6, 4, 3));
    });
    stitchPicture(chart, pic);
    chart.ChartTitle = QStringLiteral("Knitted Heart");
    chart.mComments = QStringLiteral("A colourwork heart; one cell is one knitted stitch.");
    saveChart(chart, QStringLiteral("sample charts/Knitted Heart.chart"), true);
}

// ---------------------------------------------------------------- templates

void templates() {
    {
        const Palette pal{kBlue, kSky};
        Chart chart = blankChart(30, 90, pal);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 30; ++x) {
                // The outermost ring. It is tested before the dots below, so a cell belonging to
                // both gets the edge colour.
                const bool edge = x == 0 || y == 0 || x == 29 || y == 89;
                // Lines lying two cells in from each edge (29 - 27 = 2, 89 - 87 = 2), stitched
                // where x + y divides by 4. Down column 2 that gives y = 2, 6, 10 and so on.
                const bool diamond = (x == 2 || x == 27 || y == 2 || y == 87) && ((x + y) % 4 == 0);
                if (edge) chart.SetFull(x, y, 1);
                else if (diamond) chart.SetFull(x, y, 2);
            }
        chart.ChartTitle = QStringLiteral("Bookmark");
        saveChart(chart, QStringLiteral("templates/Bookmark.chart"), true);
    }
    {
        const Palette pal{kGreen, kPink, kYellow};
        Chart chart = blankChart(70, 100, pal);
        QImage pic = canvas(70, 100);
        drawWith(pic, [](QPainter& p) {
            // Each flower fills a 10 x 10 box: a flat ellipse, an upright one across it, and a 2 x
            // 2 centre at offset 4. In the 70 x 100 chart the boxes at 2, 58 and 88 all leave a
            // margin of two cells.
            for (QPoint corner : {QPoint(2, 2), QPoint(58, 2), QPoint(2, 88), QPoint(58, 88)}) {
                p.setBrush(c(kGreen));
                p.drawEllipse(QRect(corner.x(), corner.y() + 3, 10, 4));
                p.setBrush(c(kPink));
                p.drawEllipse(QRect(corner.x() + 3, corner.y(), 4, 10));
                p.fillRect(corner.x() + 4, corner.y() + 4, 2, 2, c(kYellow));
            }
        });
        stitchPicture(chart, pic);
        chart.ChartTitle = QStringLiteral("Greeting Card");
        saveChart(chart, QStringLiteral("templates/Greeting Card.chart"), true);
    }
    // The picture of the described template with a background.
    QImage roses(280, 210, QImage::Format_RGB32);
    roses.fill(QColor(0xF3, 0xEE, 0xE2));
    {
        QPainter p(&roses);
        // This picture is a background and never goes through stitchPicture, so smooth edges and
        // colours outside the thread list do no harm.
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 9; ++i) {
            // Three columns 100 pixels apart and three rows 65 apart: i = 4 has column 1 and row
            // 1, so its centre is (140, 105).
            const QPointF centre(40 + (i % 3) * 100, 40 + (i / 3) * 65);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x7A, 0xA8, 0x6A));
            p.drawEllipse(centre + QPointF(-18, 10), 14, 7);
            p.drawEllipse(centre + QPointF(18, 10), 14, 7);
            // Counts down so the largest ellipse is painted first and the smaller ones stay on
            // top: radii 18 x 15, then 12 x 10, then 6 x 5, each a little stronger in red.
            for (int r = 3; r >= 1; --r) {
                p.setBrush(QColor(0xC8 - r * 10, 0x50 + r * 25, 0x60 + r * 25));
                p.drawEllipse(centre, 6.0 * r, 5.0 * r);
            }
        }
    }
    // The name has to match the BACKGROUND entry of the cushion template in the XML below.
    savePicture(roses, QStringLiteral("templates/rosegarden.png"));
    QFile xml(path(QStringLiteral("templates/templates.xml")));
    if (!xml.open(QIODevice::WriteOnly)) fail(QStringLiteral("templates.xml"));
    // WIDTH and HEIGHT are the inches of the description times 14, the same count blankChart puts
    // in hpival: 8 x 10 inches gives 112 and 140. A changed size needs both the text and the
    // numbers changed.
    xml.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<TEMPLATES>
  <TEMPLATE>
    <DESCRIPTION>Round picture, 10 x 10 inches</DESCRIPTION>
    <BACKGROUND>OVAL</BACKGROUND>
    <WIDTH>140</WIDTH>
    <HEIGHT>140</HEIGHT>
    <BORDER>10</BORDER>
  </TEMPLATE>
  <TEMPLATE>
    <DESCRIPTION>Framed picture, 8 x 10 inches</DESCRIPTION>
    <BACKGROUND>RECT</BACKGROUND>
    <WIDTH>112</WIDTH>
    <HEIGHT>140</HEIGHT>
    <BORDER>8</BORDER>
  </TEMPLATE>
  <TEMPLATE>
    <DESCRIPTION>Rose garden cushion, 14 x 10 inches</DESCRIPTION>
    <BACKGROUND>rosegarden.png</BACKGROUND>
    <WIDTH>196</WIDTH>
    <HEIGHT>140</HEIGHT>
    <BORDER>0</BORDER>
  </TEMPLATE>
  <TEMPLATE>
    <DESCRIPTION>Greeting card insert, 5 x 7 inches</DESCRIPTION>
    <BACKGROUND>None</BACKGROUND>
    <WIDTH>70</WIDTH>
    <HEIGHT>98</HEIGHT>
    <BORDER>0</BORDER>
  </TEMPLATE>
</TEMPLATES>
)");
}

// ---------------------------------------------------------------- motifs

struct MotifDesign {
    const char* folder;
    const char* name;
    // Size in cells. The draw callback gets a picture of exactly this size, so what it paints
    // beyond it is cut off.
    int w, h;
    // The order matters to lines, which names threads by entry number from 1, while draw uses the
    // thread colours themselves.
    Palette palette;
    // May be empty (nullptr in the list), for a design made only of backstitch such as the outline
    // heart.
    std::function<void(QPainter&)> draw;
    // May be empty too; both callbacks are tested before they are called.
    std::function<void(Chart&)> lines;
};

void motifs() {
    const std::vector<MotifDesign> designs = {
        {"Flowers", "Daisy", 11, 11, {kWhite, kYellow, kGreen},
         [](QPainter& p) {
             p.setBrush(c(kWhite));
             // The nested choices place 3 x 3 petals round the 3 x 3 centre at (4, 4): i = 0 is
             // left (1, 4), 1 is top (4, 1), 2 is right (7, 4) and 3 is bottom (4, 7).
             for (int i = 0; i < 4; ++i) {
                 p.drawEllipse(QRect(i % 2 ? 4 : (i ? 7 : 1), i % 2 ? (i == 1 ? 1 : 7) : 4, 3, 3));
             }
             p.fillRect(4, 4, 3, 3, c(kYellow));
             p.fillRect(5, 8, 1, 3, c(kGreen));
         },
         nullptr},
        {"Flowers", "Tulip", 9, 14, {kRed, kGreen},
         [](QPainter& p) {
             p.setBrush(c(kRed));
             p.drawPolygon(QPolygon({QPoint(1, 1), QPoint(3, 3), QPoint(4, 0), QPoint(5, 3), QPoint(7, 1), QPoint(7, 6),
                                     QPoint(1, 6)}));
             p.fillRect(4, 7, 1, 7, c(kGreen));
             p.fillRect(1, 9, 3, 2, c(kGreen));
         },
         nullptr},
        {"Flowers", "Rose", 12, 12, {kDarkRed, kRed, kPink, kGreen},
         [](QPainter& p) {
             p.setBrush(c(kGreen));
             // The leaves go first, so the bloom covers their inner ends.
             p.drawEllipse(QRect(0, 7, 5, 4));
             p.drawEllipse(QRect(7, 7, 5, 4));
             p.setBrush(c(kDarkRed));
             p.drawEllipse(QRect(2, 1, 8, 8));
             p.setBrush(c(kRed));
             p.drawEllipse(QRect(3, 2, 6, 6));
             p.setBrush(c(kPink));
             p.drawEllipse(QRect(5, 4, 2, 2));
         },
         [](Chart& chart) { polyline(chart, {{4, 4}, {6, 3.5}, {8, 5}, {7, 7}, {5, 7}}, 1); }},
        {"Flowers", "Bluebell", 10, 14, {kBlue, kSky, kGreen},
         [](QPainter& p) {
             for (int i = 0; i < 3; ++i) {
                 // Three bells stepping down to the left, at (6, 3), (3, 7) and (1, 11); the last
                 // ends on row 13, the bottom row. The single light cell of the next line is the
                 // middle of each bell.
                 p.fillRect(5 - i * 2 + (i ? 0 : 1), 3 + i * 4, 3, 3, c(kBlue));
                 p.fillRect(5 - i * 2 + (i ? 1 : 2), 4 + i * 4, 1, 1, c(kSky));
             }
         },
         [](Chart& chart) { polyline(chart, {{8, 0}, {8.5, 6}, {8, 14}}, 3); }},
        {"Hearts", "Solid Heart", 11, 10, {kRed},
         [](QPainter& p) {
             p.setBrush(c(kRed));
             p.drawPath(heartPath(QRectF(0, 0.5, 11, 9)));
         },
         nullptr},
        {"Hearts", "Outline Heart", 11, 10, {kPurple},
         nullptr,
         [](Chart& chart) {
             // Ten points and the closing line make ten stitches on half-cell points, all in entry
             // 1. Nothing is stitched in the cells.
             polyline(chart, {{5.5, 9.5}, {1, 5}, {0.5, 2.5}, {2, 0.5}, {4, 0.5}, {5.5, 2.5}, {7, 0.5}, {9, 0.5},
                              {10.5, 2.5}, {10, 5}},
                      1, true);
         }},
        {"Hearts", "Two Hearts", 15, 9, {kRed, kPink},
         [](QPainter& p) {
             for (int i = 0; i < 2; ++i) {
                 // The second heart starts 6 cells on while each spans 8, so they overlap and the
                 // pink one, painted later, lies in front.
                 const int x = i * 6;
                 p.setBrush(c(i ? kPink : kRed));
                 p.drawPolygon(QPolygon({QPoint(x + 4, 8), QPoint(x, 4), QPoint(x, 1), QPoint(x + 2, 0),
                                         QPoint(x + 4, 2), QPoint(x + 6, 0), QPoint(x + 8, 1), QPoint(x + 8, 4)}));
             }
         },
         nullptr},
        {"Hearts", "Heart with Knots", 11, 10, {kPink, kDarkRed},
         [](QPainter& p) {
             p.setBrush(c(kPink));
             p.drawPolygon(QPolygon({QPoint(5, 9), QPoint(0, 4), QPoint(0, 1), QPoint(2, 0), QPoint(5, 2),
                                     QPoint(8, 0), QPoint(10, 1), QPoint(10, 4)}));
         },
         [](Chart& chart) {
             for (QPointF at : {QPointF(3, 3), QPointF(8, 3), QPointF(5.5, 6)})
                 knot(chart, at.x(), at.y(), 2);
         }},
        {"Geometric", "Diamond", 11, 11, {kBlue, kSky},
         [](QPainter& p) {
             p.setBrush(c(kBlue));
             p.drawPolygon(QPolygon({QPoint(5, 0), QPoint(10, 5), QPoint(5, 10), QPoint(0, 5)}));
             p.setBrush(c(kSky));
             p.drawPolygon(QPolygon({QPoint(5, 3), QPoint(7, 5), QPoint(5, 7), QPoint(3, 5)}));
         },
         nullptr},
        {"Geometric", "Star", 13, 13, {kYellow, kOrange},
         [](QPainter& p) {
             QPolygonF star;
             // Ten points at steps of 36 degrees, even ones on the outer radius and odd ones on
             // the inner. The start at -90 degrees is straight up because y grows downwards: point
             // 0 is (6.5, 6.8 - 6.4), so 0.4 from the top edge.
             for (int i = 0; i < 10; ++i) {
                 const double r = i % 2 ? 2.6 : 6.4;
                 const double a = -M_PI / 2 + i * M_PI / 5;
                 star << QPointF(6.5 + r * std::cos(a), 6.8 + r * std::sin(a));
             }
             p.setBrush(c(kYellow));
             p.drawPolygon(star);
             p.fillRect(6, 6, 1, 1, c(kOrange));
         },
         nullptr},
        {"Geometric", "Chevron Band", 24, 6, {kGreen, kLightGreen},
         [](QPainter& p) {
             for (int x = 0; x < 24; ++x) {
                 // The remainder turns into a zigzag: for x = 0 to 7, y is 4, 3, 2, 1, 0, 1, 2, 3.
                 // The stroke is two cells tall, so it reaches row 5, the last of the six. The
                 // colour changes every eight columns, one full zigzag at a time.
                 const int y = std::abs((x % 8) - 4);
                 p.fillRect(x, y, 1, 2, c(x % 16 < 8 ? kGreen : kLightGreen));
             }
         },
         nullptr},
        {"Geometric", "Checker Square", 10, 10, {kBlack, kGrey},
         [](QPainter& p) {
             // Halving x and y groups the cells in 2 x 2 blocks, and blocks with an even sum are
             // black. In the others only cells on the outer ring turn grey: (2, 0) is grey, while
             // (2, 1) stays empty fabric.
             for (int y = 0; y < 10; ++y)
                 for (int x = 0; x < 10; ++x)
                     if ((x / 2 + y / 2) % 2 == 0) p.fillRect(x, y, 1, 1, c(kBlack));
                     else if (x == 0 || y == 0 || x == 9 || y == 9) p.fillRect(x, y, 1, 1, c(kGrey));
         },
         nullptr},
    };
    for (const MotifDesign& d : designs) {
        Chart chart = blankChart(d.w, d.h, d.palette);
        // Cells come from the picture first, then the backstitch and knots are added to the same
        // chart.
        if (d.draw) {
            QImage pic = canvas(d.w, d.h);
            drawWith(pic, d.draw);
            stitchPicture(chart, pic);
        }
        if (d.lines) d.lines(chart);
        saveMotif(chart, QStringLiteral("motifs/%1/%2.motif").arg(QString::fromLatin1(d.folder), QString::fromLatin1(d.name)));
    }
}

// ---------------------------------------------------------------- hardanger blocks

void hardanger() {
    struct Block {
        const char* name;
        int w, h;
        // Must be set for every block: unlike the motif callbacks, it is called without a test.
        std::function<void(Chart&)> lines;
    };
    // Kloster blocks: five satin stitches over four threads; here one cell is one thread.
    auto kloster = [](Chart& chart, double x, double y, bool vertical) {
        // Five parallel lines of length 4, one cell apart, from the point (x, y). They span points
        // 0 to 4 both ways from there, so a block covers four cells and needs five lines.
        for (int i = 0; i < 5; ++i)
            if (vertical) line(chart, x + i, y, x + i, y + 4, 1);
            else line(chart, x, y + i, x + 4, y + i, 1);
    };
    // In these callbacks c is the chart and hides the colour helper of the same name, so colours
    // are given as entry 1, the only thread. The list holds kloster by reference and must not
    // outlive this function.
    const std::vector<Block> blocks = {
        {"Kloster Block Upright", 5, 5, [&](Chart& c) { kloster(c, 0, 0, true); }},
        {"Kloster Block Flat", 5, 5, [&](Chart& c) { kloster(c, 0, 0, false); }},
        {"Kloster Square", 12, 12,
         [&](Chart& c) {
             // Four blocks round an empty 4 x 4 middle, the stitches of each pointing towards it.
             // Neighbours meet at shared corner points such as (4, 4), and the far ends reach
             // point 12, the edge of the 12-cell chart.
             kloster(c, 4, 0, true);
             kloster(c, 4, 8, true);
             kloster(c, 0, 4, false);
             kloster(c, 8, 4, false);
         }},
        {"Eyelet", 8, 8,
         [](Chart& c) {
             // Every line runs to the centre (4, 4). The top and bottom edges give five each,
             // corners included; the sides add only 2, 4 and 6, because their corners would repeat
             // lines already drawn. That makes 16 spokes.
             for (int i = 0; i <= 8; i += 2) {
                 line(c, i, 0, 4, 4, 1);
                 line(c, i, 8, 4, 4, 1);
                 if (i > 0 && i < 8) {
                     line(c, 0, i, 4, 4, 1);
                     line(c, 8, i, 4, 4, 1);
                 }
             }
         }},
        {"Woven Bars", 12, 4,
         [](Chart& c) {
             // For each column, one piece of the upper bar, one of the lower, and a crossing
             // between them at the middle of the cell.
             for (int x = 0; x < 12; ++x) {
                 line(c, x, 1, x + 1, 1, 1);
                 line(c, x, 3, x + 1, 3, 1);
                 line(c, x + 0.5, 1, x + 0.5, 3, 1);
             }
         }},
        {"Dove's Eye", 8, 8,
         [](Chart& c) {
             polyline(c, {{4, 0}, {8, 4}, {4, 8}, {0, 4}}, 1, true);
             polyline(c, {{4, 2}, {6, 4}, {4, 6}, {2, 4}}, 1, true);
         }},
    };
    for (const Block& b : blocks) {
        Chart chart = blankChart(b.w, b.h, {kWhite});
        chart.palNumber[1] = QStringLiteral("B5200");
        b.lines(chart);
        saveMotif(chart, QStringLiteral("specialstitches/Hardanger/%1.motif").arg(QString::fromLatin1(b.name)));
    }
}

// ---------------------------------------------------------------- letters

// The characters of letter sets and alphabets in file order: A-Z, 0-9, a-z, then the nine marks.
QString letterOrder() {
    // The position in this string is the file number less one: A is 01, the digit 0 is 27, a is 37
    // and the first mark is 63, 71 files in all. Inserting or moving a character renumbers every
    // file after it.
    QString s;
    for (char ch = 'A'; ch <= 'Z'; ++ch)
        s += QChar(ch);
    for (char ch = '0'; ch <= '9'; ++ch)
        s += QChar(ch);
    for (char ch = 'a'; ch <= 'z'; ++ch)
        s += QChar(ch);
    return s + QStringLiteral("!$%^&*(=>");
}

// No smoothing and full hinting give hard strokes that sit on whole pixels, as each pixel turns
// into one stitch. The size is in pixels, so it doesn't vary with the screen's resolution.
QFont letterFont(int pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// One character as cells: rows from the top of the line (baseline fixed), columns trimmed.
QImage letterCells(QChar ch, const QFont& font, int rows, int baseline) {
    // Drawing starts at column 4 of 32, which leaves room for strokes that reach left of the
    // origin. Only columns are trimmed afterwards; all rows are kept so that letters of one set
    // line up on the same baseline.
    QImage pic(32, rows, QImage::Format_RGB32);
    pic.fill(Qt::white);
    QPainter p(&pic);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(4, baseline), QString(ch));
    p.end();
    // The start values are turned round on purpose: any dark pixel pulls left down and right up,
    // and right still being -1 afterwards means no ink was found.
    int left = pic.width(), right = -1;
    for (int x = 0; x < pic.width(); ++x)
        for (int y = 0; y < rows; ++y)
            if (qRed(pic.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // An empty glyph gives a null image, which callers must test before reading its size or
    // pixels.
    if (right < 0) return {};
    return pic.copy(left, 0, right - left + 1, rows);
}

void wholeStitchLetters() {
    const QString folder = QStringLiteral("bsalphabets/Whole Stitch Sans");
    const QFont font = letterFont(11, true);
    const int rows = 13;
    // With the baseline at the font's ascent, the top of the line falls on row 0 of the 13 rows.
    const int baseline = QFontMetrics(font).ascent();
    const QString order = letterOrder();
    for (int n = 0; n < order.size(); ++n) {
        const QImage cells = letterCells(order.at(n), font, rows, baseline);
        // A missing character would leave a hole in the numbered files, so the run stops here.
        if (cells.isNull()) fail(QStringLiteral("empty letter"));
        Chart chart = blankChart(cells.width(), rows, {kBlack});
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cells.width(); ++x)
                if (qRed(cells.pixel(x, y)) < 128) chart.SetFull(x, y, 1);
        // Two digits padded with a zero, counted from 1: the first letter is 01.motif.
        saveMotif(chart, QStringLiteral("%1/%2.motif").arg(folder).arg(n + 1, 2, 10, QLatin1Char('0')));
    }
}

void backstitchLetters() {
    const QString folder = QStringLiteral("bsalphabets/Backstitch Sans");
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const int rows = 13;
    // Ten rows above the baseline and three below it for tails such as those of g and p.
    const double baseline = 10;
    const QString order = letterOrder();
    for (int n = 0; n < order.size(); ++n) {
        QPainterPath glyph;
        glyph.addText(QPointF(0, baseline), font, QString(order.at(n)));
        const QRectF box = glyph.boundingRect();
        // Shifts by whole cells, so the leftmost point ends up between 0 and 1: a left edge at
        // -0.3 gives a shift of 1 and lands on 0.7, while one at 0.6 stays put. The box is then
        // rounded up to whole cells, with at least one column.
        const double shift = -std::floor(box.left());
        const int width = std::max(1, int(std::ceil(box.right() + shift)));
        Chart chart = blankChart(width, rows, {kBlack});
        // Outlines traced on the half-cell points of the grid.
        for (const QPolygonF& outline : glyph.toSubpathPolygons()) {
            std::vector<QPointF> points;
            for (const QPointF& pt : outline) {
                // Doubling, rounding and halving snaps to the nearest half: 3.3 becomes 6.6, then
                // 7, then 3.5. Heights are also held between 0 and 13, so no stitch leaves the
                // chart.
                const QPointF snapped(std::round((pt.x() + shift) * 2) / 2,
                                      std::clamp(std::round(pt.y() * 2) / 2, 0.0, double(rows)));
                // Flattened curves have many close points that snap to the same place; only the
                // first of such a run is kept.
                if (points.empty() || points.back() != snapped) points.push_back(snapped);
            }
            // Whether or not the contour repeats its first point at the end, the result is the
            // same: line() drops a closing stitch of no length.
            polyline(chart, points, 1, true);
        }
        // Happens when the glyph has no contour or all its points snapped to one place.
        if (chart.colBackStitches.size() == 0) fail(QStringLiteral("empty backstitch letter"));
        saveMotif(chart, QStringLiteral("%1/%2.motif").arg(folder).arg(n + 1, 2, 10, QLatin1Char('0')));
    }
}

// The 240 x 20 picture a letter set shows in lists.
void letterSample(const QString& folder, bool outline) {
    QImage pic(240, 20, QImage::Format_RGB32);
    pic.fill(Qt::white);
    QPainter p(&pic);
    // The two styles follow the sets: smoothed outline text for the backstitch set, solid bold
    // text without smoothing for the whole stitch set. The outline goes through a path, which
    // takes its font directly; only drawText needs the painter's font.
    p.setRenderHint(QPainter::Antialiasing, outline);
    QFont font = letterFont(14, !outline);
    p.setFont(font);
    if (outline) {
        QPainterPath text;
        text.addText(QPointF(4, 15), font, QStringLiteral("Kestrova Abc 123"));
        p.setPen(QPen(Qt::black, 1));
        p.drawPath(text);
    } else {
        p.setPen(Qt::black);
        p.drawText(QPoint(4, 15), QStringLiteral("Kestrova Abc 123"));
    }
    p.end();
    savePicture(pic, folder + QStringLiteral("/sample.png"));
}

void alphabet() {
    // 72 areas of 10 x 14 cells, 6 across and 12 down, with one spare column at the right.
    const int W = 10, H = 14;
    Chart chart = blankChart(6 * W + 1, 12 * H, {kBlue});
    const QFont font = letterFont(12, true);
    // Two rows are left free above the letters in each 14-row area.
    const int baseline = 2 + QFontMetrics(font).ascent();
    // The question mark brings the 71 characters to 72, one for each area. The loop reads
    // order.at(n - 1), so this string must never be shorter than kAlphabetLetters.
    const QString order = letterOrder() + QStringLiteral("?");
    const AlphabetLayout layout = alphabetLayout(chart.ChartWidth, chart.ChartHeight);
    for (int n = 1; n <= kAlphabetLetters; ++n) {
        const LetterArea area = letterArea(layout, n);
        const QImage cells = letterCells(order.at(n - 1), font, H, baseline);
        // A character without ink leaves its area empty and the run goes on, where the whole
        // stitch set would stop.
        if (cells.isNull()) continue;
        // Centres the letter in its area: a width of 7 gives (10 - 7) / 2 = 1 free column on the
        // left. A letter wider than 10 starts at column 0, and the loop below cuts it at the
        // area's edge so it can't run into the next one.
        const int x0 = area.left + std::max(0, (W - cells.width()) / 2);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < std::min(cells.width(), W); ++x)
                if (qRed(cells.pixel(x, y)) < 128) chart.SetFull(x0 + x, area.top + y, 1);
    }
    chart.ChartTitle = QStringLiteral("Block Letters");
    saveChart(chart, QStringLiteral("alphabets/Block Letters.chart"), false);
    // The file name is there only so that path() creates the folder; the next line passes on the
    // folder itself.
    const QString folder = path(QStringLiteral("alphabets/Block Letters/01.motif"));
    saveAlphabetLetters(chart, QFileInfo(folder).absolutePath());
    // The sample: the first letters as the chart shows them, two pixels a cell.
    QImage sample(6 * W * 2, 2 * H * 2, QImage::Format_RGB32);
    sample.fill(Qt::white);
    // Reads the finished chart, so it must follow the letter loop. The top two rows of areas, 60 x
    // 28 cells, become 120 x 56 pixels; the spare right-hand column is left out.
    for (int y = 0; y < 2 * H; ++y)
        for (int x = 0; x < 6 * W; ++x)
            if (chart.cul1(x, y)) {
                QPainter p(&sample);
                p.fillRect(x * 2, y * 2, 2, 2, c(kBlue));
            }
    savePicture(sample, QStringLiteral("alphabets/Block Letters/sample.png"));
}

// ---------------------------------------------------------------- borders

void border(const QString& name, int margin, int repeat, const Palette& pal,
            const std::function<int(int along, int across)>& band, const std::function<int(int x, int y)>& corner) {
    // One repeat between two margins, with one column more across than down: margin 6 and repeat 8
    // give 21 x 20 cells.
    const int w = margin * 2 + repeat + 1;
    const int h = margin * 2 + repeat;
    Chart chart = blankChart(w, h, pal);
    chart.bIsborder = true;
    chart.borderLeft = margin;
    chart.borderright = margin;
    chart.bordertop = margin;
    chart.borderbottom = margin;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Both right and bottom are counted back from the far edge, so the four bands are each
            // margin cells deep. Cells in none of them keep colour 0 and stay empty.
            const bool left = x < margin, right = x >= w - margin, top = y < margin, bottom = y >= h - margin;
            int colour = 0;
            if ((left || right) && (top || bottom)) {
                // Coordinates are measured from the outer corner, so one function serves all four
                // corners by mirroring: the cell at x = w - 1, y = 0 asks for corner(0, 0).
                colour = corner(left ? x : w - 1 - x, top ? y : h - 1 - y);
            } else if (top || bottom) {
                // along is the place within one repeat and across counts inwards from the outer
                // edge, so the bottom band is the top one mirrored. The remainder keeps along in 0
                // to repeat - 1: in the extra column x - margin equals repeat and wraps to 0, the
                // start of the next repeat.
                colour = band(((x - margin) % repeat + repeat) % repeat, top ? y : h - 1 - y);
            } else if (left || right) {
                colour = band(((y - margin) % repeat + repeat) % repeat, left ? x : w - 1 - x);
            }
            if (colour) chart.SetFull(x, y, colour);
        }
    chart.ChartTitle = name;
    saveChart(chart, QStringLiteral("borders/") + name + QStringLiteral(".border"), true);
}

void borders() {
    // A key pattern: a hooked line that repeats every eight cells.
    border(QStringLiteral("Greek Key"), 6, 8, {kBlue},
           [](int a, int b) {
               // Solid lines along the outer and inner edges of the six-cell margin.
               if (b == 0 || b == 5) return 1;
               // One string for each of the depths 1 to 4. Each needs at least eight characters,
               // the repeat, since it is indexed by the place along the border.
               static const char* key[4] = {"1111110 ", "1000010 ", "1011010 ", "1001110 "};
               return b >= 1 && b <= 4 && key[b - 1][a] == '1' ? 1 : 0;
           },
           [](int x, int y) { return x == 0 || y == 0 || x == 5 || y == 5 || (x == 2 && y == 2) || (x == 3 && y == 3) ? 1 : 0; });
    border(QStringLiteral("Vine"), 5, 10, {kGreen, kLightGreen, kPink},
           [](int a, int b) {
               // The stem's depth for a = 0 to 9 is 1, 1, 2, 2, 3, 3, 2, 2, 1, 1. It starts and
               // ends at the same depth, so one repeat runs into the next without a break.
               const int wave = a < 5 ? 1 + a / 2 : 1 + (9 - a) / 2;
               if (b == wave) return 1;
               // Entry 3 is the pink flower, entry 2 below the light green leaves. The stem is
               // tested first and would win a shared cell.
               if (a == 2 && b == 4) return 3;
               if ((a == 7 && b == 0) || (a == 3 && b == 0)) return 2;
               return 0;
           },
           [](int x, int y) { return (x == 2 && y == 2) ? 3 : (x + y == 4 ? 1 : 0); });
    border(QStringLiteral("Little Hearts"), 6, 7, {kRed, kPink},
           [](int a, int b) {
               static const char* heart[5] = {" 11 11", "111111", "111111", " 1111 ", "  11  "};
               if (b == 0 || b == 5) return 2;
               // The test a < 6 comes first, so the six-character strings are never read past
               // their text. It also leaves the seventh cell of each repeat empty as a gap between
               // hearts.
               return a < 6 && b >= 1 && b <= 4 && heart[b - 1][a] == '1' ? 1 : 0;
           },
           [](int x, int y) { return x == 0 || y == 0 ? 2 : (x >= 2 && y >= 2 && x <= 4 && y <= 4 ? 1 : 0); });
}

// ---------------------------------------------------------------- shapes, frames, walls

void shapes() {
    struct Shape {
        const char* name;
        // Gets an empty path to fill in, on the 64 x 64 pixel picture made below.
        std::function<void(QPainterPath&)> make;
    };
    const std::vector<Shape> list = {
        {"Heart", [](QPainterPath& h) { h = heartPath(QRectF(4, 6, 56, 52)); }},
        {"Star", [](QPainterPath& s) {
             QPolygonF star;
             for (int i = 0; i < 10; ++i) {
                 // Ten points alternate between radius 29 and 12 round (32, 34), starting straight
                 // up, so the top point is at (32, 5).
                 const double r = i % 2 ? 12 : 29;
                 const double a = -M_PI / 2 + i * M_PI / 5;
                 star << QPointF(32 + r * std::cos(a), 34 + r * std::sin(a));
             }
             s.addPolygon(star);
             s.closeSubpath();
         }},
        {"Circle", [](QPainterPath& s) { s.addEllipse(QPointF(32, 32), 28, 28); }},
        {"Diamond", [](QPainterPath& s) {
             s.addPolygon(QPolygonF({QPointF(32, 3), QPointF(58, 32), QPointF(32, 61), QPointF(6, 32)}));
             s.closeSubpath();
         }},
        {"Leaf", [](QPainterPath& s) {
             // Two curves between the tips at (6, 58) and (58, 6), one bulging to the upper left
             // and one to the lower right.
             s.moveTo(6, 58);
             s.cubicTo(6, 20, 30, 6, 58, 6);
             s.cubicTo(58, 36, 40, 58, 6, 58);
         }},
        {"Crescent", [](QPainterPath& s) {
             QPainterPath outer, inner;
             outer.addEllipse(QPointF(32, 32), 27, 27);
             inner.addEllipse(QPointF(44, 26), 22, 22);
             // What is left of the large circle after the smaller one, set up and to the right, is
             // cut out of it.
             s = outer.subtracted(inner);
         }},
    };
    for (const Shape& shape : list) {
        QImage pic(64, 64, QImage::Format_ARGB32);
        pic.fill(Qt::white);
        QPainterPath path;
        shape.make(path);
        QPainter p(&pic);
        // Without smoothing the picture holds only pure black and pure white pixels, with no greys
        // along the edge.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillPath(path, Qt::black);
        p.end();
        savePicture(pic, QStringLiteral("shapes/") + QString::fromLatin1(shape.name) + QStringLiteral(".png"));
    }
}

// A small fixed noise so textures look woven without a random generator.
int grain(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so the large products are no overflow error and
    // give the same value on every machine. Different seeds give unrelated patterns for the same
    // coordinates.
    quint32 v = quint32(x) * 73856093u ^ quint32(y) * 19349663u ^ quint32(seed) * 83492791u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    // A remainder of 0 to 20 less 10 gives -10 to 10. Callers depend on this range when they add
    // it to colours.
    return int(v % 21) - 10;
}

// The eight pieces of a moulding: corners 48 x 48 mitred, edges 48 x 48 drawn across the moulding.
void pieceFrame(const QString& name, QColor light, QColor mid, QColor dark, int seed) {
    const int S = 48;
    // The moulding's profile from the outside edge (0) to the inside (S - 1).
    auto profile = [&](int d, int along) {
        // Bands from the outside in: dark for depths 0 to 5, light to 13, mid to 37, light to 41
        // and dark to 47.
        QColor base = d < 6 ? dark : d < 14 ? light : d < 38 ? mid : d < 42 ? light : dark;
        // Dividing along by 3 keeps the noise the same for three steps, which stretches it into
        // short streaks; across the moulding it changes at every pixel.
        const int g = grain(along / 3, d, seed);
        // The noise can push a channel below 0 or above 255, which QColor doesn't accept.
        return QColor(std::clamp(base.red() + g, 0, 255), std::clamp(base.green() + g, 0, 255),
                      std::clamp(base.blue() + g, 0, 255));
    };
    // Every piece uses the same profile and differs only in how depth is worked out from x and y,
    // so corners and edges have matching bands where they meet.
    auto piece = [&](const std::function<int(int, int)>& depth) {
        QImage pic(S, S, QImage::Format_ARGB32);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
                pic.setPixelColor(x, y, profile(depth(x, y), x + y));
        return pic;
    };
    const QString folder = QStringLiteral("frames/") + name + u'/';
    savePicture(piece([](int, int y) { return y; }), folder + QStringLiteral("top.png"));
    savePicture(piece([&](int, int y) { return S - 1 - y; }), folder + QStringLiteral("bottom.png"));
    savePicture(piece([](int x, int) { return x; }), folder + QStringLiteral("left.png"));
    savePicture(piece([&](int x, int) { return S - 1 - x; }), folder + QStringLiteral("right.png"));
    // The smaller distance to the two outer edges decides, so the bands turn along the diagonal x
    // = y as in a mitred joint. At (10, 30) the depth is 10, in the light band that comes down
    // from the left edge piece.
    savePicture(piece([](int x, int y) { return std::min(x, y); }), folder + QStringLiteral("tl.png"));
    savePicture(piece([&](int x, int y) { return std::min(S - 1 - x, y); }), folder + QStringLiteral("tr.png"));
    savePicture(piece([&](int x, int y) { return std::min(x, S - 1 - y); }), folder + QStringLiteral("bl.png"));
    savePicture(piece([&](int x, int y) { return std::min(S - 1 - x, S - 1 - y); }), folder + QStringLiteral("br.png"));
}

void frames() {
    pieceFrame(QStringLiteral("dark"), QColor(0x5A, 0x3C, 0x28), QColor(0x3A, 0x24, 0x16), QColor(0x1E, 0x12, 0x0A), 1);
    pieceFrame(QStringLiteral("light oak"), QColor(0xE8, 0xCC, 0x98), QColor(0xC9, 0xA4, 0x6A), QColor(0x9A, 0x76, 0x44), 2);
    // A whole oval frame: the picture and its mask (black opaque, white see-through).
    const int W = 400, H = 320;
    QImage whole(W, H, QImage::Format_RGB32);
    QImage mask(W, H, QImage::Format_RGB32);
    mask.fill(Qt::black);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Scaled so that r = 1 is the ellipse with half-axes 170 and 130, which is 30 pixels
            // in from each side. The mask below draws its ellipse with the same inset, so the 30
            // must change in both places.
            const double dx = (x - W / 2.0) / (W / 2.0 - 30), dy = (y - H / 2.0) / (H / 2.0 - 30);
            const double r = std::sqrt(dx * dx + dy * dy);
            const int g = grain(x / 2, y, 3);
            // A narrow ring just outside the opening, from r = 1 to 1.06, is darkened by 60 in red
            // and green.
            const int shade = r < 1.0 ? 0 : r < 1.06 ? 60 : 0;
            whole.setPixelColor(x, y, QColor(std::clamp(0xB8 + g - shade, 0, 255), std::clamp(0x9A + g - shade, 0, 255),
                                             std::clamp(0x4E + g / 2, 0, 255)));
        }
    {
        // In a block of its own so the painter has ended before the mask is saved.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(30, 30, W - 60, H - 60));
    }
    savePicture(whole, QStringLiteral("frames/gilt oval/whole.png"));
    savePicture(mask, QStringLiteral("frames/gilt oval/whole_mask.png"));
}

void walls() {
    const int S = 256;
    QImage plaster(S, S, QImage::Format_RGB32);
    QImage brick(S, S, QImage::Format_RGB32);
    QImage stripes(S, S, QImage::Format_RGB32);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Fine noise of -5 to 5 for each pixel plus -3 to 3 for each 8 x 8 patch, so g stays
            // between -8 and 8. The colours below are far enough from 0 and 255 to need no
            // clamping.
            const int g = grain(x, y, 7) / 2 + grain(x / 8, y / 8, 8) / 3;
            plaster.setPixelColor(x, y, QColor(0xEE + g / 2, 0xE6 + g / 2, 0xD4 + g / 2));
            const int row = y / 32;
            // Bricks are 64 x 32, and odd rows shift by half a brick. The 256-pixel side holds
            // four bricks across and eight rows, an even number, so the pattern of joints carries
            // on when the picture is tiled.
            const int bx = (x + (row % 2) * 32) % 64;
            const bool mortar = y % 32 < 3 || bx < 3;
            // Depends on the brick and not the pixel, so each brick has one shade of its own; the
            // colour below adds the fine noise to it.
            const int b = grain(((x + (row % 2) * 32) / 64), row, 9);
            brick.setPixelColor(x, y, mortar ? QColor(0xC8 + g, 0xC0 + g, 0xB4 + g)
                                             : QColor(0xA4 + b * 2 + g, 0x4A + b + g, 0x38 + g));
            // Stripes of 16 pixels. A pair takes 32, which divides 256, so the stripes also
            // continue from tile to tile.
            const bool band = (x / 16) % 2 == 0;
            stripes.setPixelColor(x, y, band ? QColor(0xD8 + g / 2, 0xE4 + g / 2, 0xD8 + g / 2)
                                             : QColor(0xF2 + g / 3, 0xF2 + g / 3, 0xEA + g / 3));
        }
    savePicture(plaster, QStringLiteral("walls/Cream Plaster.png"));
    savePicture(brick, QStringLiteral("walls/Red Brick.png"));
    savePicture(stripes, QStringLiteral("walls/Green Stripes.png"));
}

// ---------------------------------------------------------------- help pages

QString page(const QString& title, const QString& body, const QString& up) {
    // Title and body are put in as they are, with no escaping, so they must already be valid HTML.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>") + title +
                   QStringLiteral("</title>\n<style>.menu { font-weight: bold; color: #20407a; }</style>\n</head>\n"
                                  "<body>\n<h1>") +
                   title + QStringLiteral("</h1>\n") + body;
    // An empty up leaves out the link back, as on the start page itself.
    if (!up.isEmpty()) html += QStringLiteral("<p><a href=\"") + up + QStringLiteral("\">All help topics</a></p>\n");
    return html + QStringLiteral("</body>\n</html>\n");
}

void writeText(const QString& relative, const QString& text) {
    QFile f(path(relative));
    if (!f.open(QIODevice::WriteOnly)) fail(QStringLiteral("could not write ") + relative);
    // UTF-8 matches the charset that page() declares. The file is closed when f goes out of scope.
    f.write(text.toUtf8());
}

// For the captions of the help pictures. Smoothing is left on, unlike letterFont, because this
// text is never turned into stitches.
QFont labelFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The chart's preview scaled up without smoothing, so its cells stay square.
QImage chartPicture(const Chart& chart, int side) {
    const QImage preview = CreatePreview(chart);
    QImage onWhite(preview.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter(&onWhite).drawImage(0, 0, preview);
    // The longer side of the chart becomes side pixels and the other keeps the proportion: a 40 x
    // 30 chart with side 240 gives 240 x 180.
    const int cells = std::max(chart.ChartWidth, chart.ChartHeight);
    // Takes two preview pixels for each cell and cuts off whatever lies beyond the chart. Pick a
    // side that is a whole multiple of the cell count, or cells come out at uneven sizes: 60 cells
    // at 360 are 6 pixels each.
    return onWhite.copy(0, 0, 2 * chart.ChartWidth, 2 * chart.ChartHeight)
        .scaled(side * chart.ChartWidth / cells, side * chart.ChartHeight / cells, Qt::IgnoreAspectRatio,
                Qt::FastTransformation);
}

// A 60 x 60 chart over four pages, 32 columns and rows a page with 3 repeated: the overlap bands
// are shaded and each page is outlined in its own colour.
void printPicture(const Chart& chart) {
    constexpr int cell = 6, margin = 30, perPage = 32, overlap = 3;
    // The width serves for both directions, so the chart has to be square; the cockerel is 60 x
    // 60, giving 360. The extra 150 pixels of picture width below hold the legend.
    const int side = cell * chart.ChartWidth;
    QImage pic(side + 2 * margin + 150, side + 2 * margin, QImage::Format_RGB32);
    pic.fill(QColor(250, 250, 247));
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(margin, margin, chartPicture(chart, side));
    p.setPen(QPen(QColor(200, 200, 200), 1));
    for (int i = 0; i <= chart.ChartWidth; i += 10) {
        p.drawLine(margin + i * cell, margin, margin + i * cell, margin + side);
        p.drawLine(margin, margin + i * cell, margin + side, margin + i * cell);
    }
    // 32 - 3 = 29, so cells 29, 30 and 31 are on both pages. These are the cells the two yellow
    // bands cover, one band down and one across.
    const int second = perPage - overlap; // the first cell of the second page
    p.fillRect(QRect(margin + second * cell, margin, overlap * cell, side), QColor(255, 220, 60, 110));
    p.fillRect(QRect(margin, margin + second * cell, side, overlap * cell), QColor(255, 220, 60, 110));
    const QColor colours[] = {QColor(200, 40, 40), QColor(30, 110, 200), QColor(30, 150, 60), QColor(150, 60, 170)};
    p.setFont(labelFont(14, true));
    for (int n = 0; n < 4; ++n) {
        // Pages go left to right, then down: n = 1 is top right, n = 2 bottom left. A second page
        // has only 60 - 29 = 31 cells left, so min() stops its outline at the chart's edge.
        const int col = n % 2 == 0 ? 0 : second, row = n < 2 ? 0 : second;
        const int w = std::min(perPage, chart.ChartWidth - col), h = std::min(perPage, chart.ChartHeight - row);
        // Right and lower pages move in by 2 pixels and all boxes are 4 smaller, so the outlines
        // don't fall on the same lines within the overlap.
        const QRect box(margin + col * cell + (n % 2) * 2, margin + row * cell + (n / 2) * 2, w * cell - 4, h * cell - 4);
        p.setPen(QPen(colours[n], 3, n % 2 == 0 ? Qt::SolidLine : Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        const QRect tag(box.left() + 6, box.top() + 6, 62, 22);
        // A nearly opaque white plate under the page number keeps it readable over the stitches.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 225));
        p.drawRoundedRect(tag, 4, 4);
        p.setPen(colours[n]);
        p.drawText(tag, Qt::AlignCenter, QStringLiteral("Page %1").arg(n + 1));
    }
    p.setPen(QColor(60, 60, 60));
    p.setFont(labelFont(13));
    const int x = margin + side + 20;
    p.fillRect(QRect(x, margin + 10, 18, 18), QColor(255, 220, 60, 160));
    p.drawText(QRect(x + 26, margin + 4, 110, 60), Qt::TextWordWrap, QStringLiteral("overlap: on both pages"));
    p.drawText(QRect(x, margin + 80, 130, 120), Qt::TextWordWrap,
               QStringLiteral("60 \u00D7 60 stitches, 32 symbols across a page, overlap 3"));
    p.end();
    savePicture(pic, QStringLiteral("context/print.png"));
}

// One sheet of the book, drawn at the scale of the picture.
void sheet(QPainter& p, const QRect& r, const QString& caption) {
    // Leaves the painter with a dark pen, a white brush and the caption font. Callers set their
    // own font afterwards, and the cover's text uses the pen left here.
    p.setPen(QPen(QColor(140, 140, 140), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QColor(50, 50, 50));
    p.setFont(labelFont(13, true));
    p.drawText(QRect(r.left() - 10, r.bottom() + 6, r.width() + 20, 20), Qt::AlignHCenter, caption);
}

// The parts of a pattern book, left to right: cover, chart pages, key.
void pdfPicture(const Chart& chart) {
    constexpr int w = 150, h = 200, gap = 24, top = 16;
    // Four sheets with five gaps make 4 * 150 + 5 * 24 = 720 pixels across; the 40 below the
    // sheets is for their captions.
    QImage pic(4 * w + 5 * gap, h + top + 40, QImage::Format_RGB32);
    pic.fill(QColor(236, 238, 242));
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    const QImage whole = chartPicture(chart, 120);
    // Cover: the title, the design, the copyright line.
    QRect r(gap, top, w, h);
    sheet(p, r, QStringLiteral("Cover Page"));
    p.setFont(labelFont(15, true));
    p.drawText(QRect(r.left(), r.top() + 12, w, 22), Qt::AlignHCenter, QStringLiteral("Cockerel"));
    p.drawImage(r.left() + (w - whole.width()) / 2, r.top() + 42, whole);
    p.setFont(labelFont(9));
    p.drawText(QRect(r.left(), r.bottom() - 24, w, 16), Qt::AlignHCenter, QStringLiteral("\u00A9 your name"));
    // Two chart pages: halves of the design with their grid and row numbers.
    const QImage big = chartPicture(chart, 240);
    for (int n = 0; n < 2; ++n) {
        // Sheet 0 is the cover, so the chart pages take places 1 and 2, and the key takes place 3.
        r = QRect(gap + (n + 1) * (w + gap), top, w, h);
        sheet(p, r, QStringLiteral("Chart page %1").arg(n + 1));
        const QRect area(r.left() + 14, r.top() + 24, w - 24, w - 24);
        // At 240 pixels for 60 cells a cell is 4 pixels, so the 120 x 120 piece shows 30 x 30
        // cells: columns 0 to 29 on the first page, 30 to 59 on the second, and rows 10 to 39 on
        // both.
        p.drawImage(area, big, QRect(n * 120, 40, 120, 120));
        p.setPen(QPen(QColor(120, 120, 120), 0.5));
        // 31 lines enclose the 30 cells, every tenth one darker and thicker.
        for (int i = 0; i <= 30; ++i) {
            const double step = area.width() / 30.0;
            p.setPen(QPen(i % 10 == 0 ? QColor(40, 40, 40) : QColor(170, 170, 170), i % 10 == 0 ? 1.2 : 0.5));
            p.drawLine(QPointF(area.left() + i * step, area.top()), QPointF(area.left() + i * step, area.bottom()));
            p.drawLine(QPointF(area.left(), area.top() + i * step), QPointF(area.right(), area.top() + i * step));
        }
        p.setPen(QColor(60, 60, 60));
        p.setFont(labelFont(8));
        // Labels at every tenth line continue over the pages: 0 to 30 on the first, 30 to 60 on
        // the second.
        for (int i = 0; i <= 30; i += 10)
            p.drawText(QPointF(area.left() + i * area.width() / 30.0 - 3, area.top() - 4), QString::number(n * 30 + i));
        // The cover counts as page 1, so the chart pages are 2 and 3.
        p.drawText(QRect(r.left(), r.bottom() - 22, w, 14), Qt::AlignHCenter, QStringLiteral("page %1").arg(n + 2));
    }
    // The key: a swatch, number and name for each thread.
    r = QRect(gap + 3 * (w + gap), top, w, h);
    sheet(p, r, QStringLiteral("Key"));
    p.setFont(labelFont(8));
    // At most ten rows of 17 pixels: the last starts at 12 + 9 * 17 = 165 and still fits the
    // 200-pixel sheet. Threads beyond the tenth are left out.
    for (int i = 1; i <= std::min(chart.palTotalcols, 10); ++i) {
        const int y = r.top() + 12 + (i - 1) * 17;
        p.setPen(QColor(90, 90, 90));
        p.setBrush(chart.palRGB[size_t(i)]);
        p.drawRect(r.left() + 10, y, 12, 12);
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRect(r.left() + 28, y - 1, w - 34, 14), Qt::AlignLeft | Qt::AlignVCenter,
                   chart.palNumber[size_t(i)] + QStringLiteral("  ") + chart.palName[size_t(i)]);
    }
    p.end();
    savePicture(pic, QStringLiteral("context/pdf.png"));
}

// A drawn "photograph" beside the chart made from it: every cell the nearest of a few threads.
void importPicture() {
    QImage photo(160, 120, QImage::Format_RGB32);
    {
        QPainter p(&photo);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 80);
        sky.setColorAt(0, QColor(60, 120, 200));
        sky.setColorAt(1, QColor(250, 200, 150));
        p.fillRect(photo.rect(), sky);
        p.setPen(Qt::NoPen);
        QRadialGradient sun(110, 55, 22);
        sun.setColorAt(0, QColor(255, 240, 120));
        sun.setColorAt(1, QColor(255, 150, 40));
        p.setBrush(sun);
        p.drawEllipse(QPointF(110, 55), 20, 20);
        QLinearGradient hill(0, 70, 0, 120);
        hill.setColorAt(0, QColor(90, 160, 60));
        hill.setColorAt(1, QColor(30, 80, 30));
        p.setBrush(hill);
        QPainterPath land;
        land.moveTo(0, 85);
        land.cubicTo(40, 60, 80, 100, 160, 78);
        land.lineTo(160, 120);
        land.lineTo(0, 120);
        p.drawPath(land);
    }
    const Palette pal{kBlue, kSky, kPink, kYellow, kOrange, kLightGreen, kGreen, kBrown};
    Chart chart = blankChart(40, 30, pal);
    // Each cell averages a block of 4 x 4 pixels, as 160 / 40 and 120 / 30 are both 4, so a cell
    // stands for its whole area and not one pixel.
    const QImage small = photo.scaled(40, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const QColor want = small.pixelColor(x, y);
            // Starting from INT_MAX makes the first thread win its comparison, so every cell gets
            // a thread and none stays empty.
            int best = 1, bestDistance = INT_MAX;
            for (int i = 1; i <= chart.palTotalcols; ++i) {
                const QColor have = chart.palRGB[size_t(i)];
                const int dr = have.red() - want.red(), dg = have.green() - want.green(), db = have.blue() - want.blue();
                // Squared differences weighted 3, 4 and 2, so a miss in green counts most. The
                // largest value, 9 * 255 * 255 = 585225, fits easily in an int.
                const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                // Strictly less, so on a tie the earlier palette entry is kept.
                if (d < bestDistance) bestDistance = d, best = i;
            }
            chart.SetFull(x, y, best);
        }
    constexpr int side = 240, gap = 20;
    // Two pictures of 240 x 180, with 60 pixels between them for the arrow and 30 below for the
    // captions.
    QImage pic(2 * side + 3 * gap + 40, side * 3 / 4 + 2 * gap + 30, QImage::Format_RGB32);
    pic.fill(QColor(250, 250, 247));
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(QRect(gap, gap, side, side * 3 / 4), photo);
    const QImage stitched = chartPicture(chart, side);
    const int right = 2 * gap + side + 40;
    p.drawImage(right, gap, stitched);
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.5));
    // 240 pixels over 40 cells is 6 a cell, so the lines fall on the cell edges; 180 over 30 is
    // the same for the rows.
    for (int i = 0; i <= 40; ++i) p.drawLine(QPointF(right + i * 6.0, gap), QPointF(right + i * 6.0, gap + 180));
    for (int i = 0; i <= 30; ++i) p.drawLine(QPointF(right, gap + i * 6.0), QPointF(right + 240, gap + i * 6.0));
    p.setPen(QPen(QColor(80, 80, 80), 3));
    // Half the picture height of 180, so the arrow is centred on both pictures. It runs from 8
    // pixels after the first to 10 before the second.
    const int mid = gap + side * 3 / 8;
    p.drawLine(gap + side + 8, mid, right - 10, mid);
    p.drawLine(right - 18, mid - 7, right - 10, mid);
    p.drawLine(right - 18, mid + 7, right - 10, mid);
    p.setPen(QColor(50, 50, 50));
    p.setFont(labelFont(13));
    const int y = gap + side * 3 / 4 + 6;
    p.drawText(QRect(gap, y, side, 22), Qt::AlignHCenter, QStringLiteral("the picture"));
    p.drawText(QRect(right, y, side, 22), Qt::AlignHCenter, QStringLiteral("40 \u00D7 30 stitches, 8 threads"));
    p.end();
    savePicture(pic, QStringLiteral("context/import.png"));
}

// A topic's body for a page in the context folder (prefix "") or in its own folder ("../").
QString topicBody(const HelpTopic& t, const QString& prefix) {
    // The prefix goes in front of links and pictures, so one text works from both folder depths.
    QString body = QString::fromUtf8(t.body);
    body.replace(QStringLiteral("%UP%"), prefix);
    const QString picture = QString::fromUtf8(t.picture);
    // A topic without a picture has the mark removed, so no stray text is left on the page.
    body.replace(QStringLiteral("%PICTURE%"),
                 picture.isEmpty() ? QString()
                                   : QStringLiteral("<p><img src=\"") + prefix + picture + QStringLiteral("\" alt=\"") +
                                         QString::fromUtf8(t.title) + QStringLiteral("\"></p>"));
    return body;
}

void helpPages() {
    // cockerel() has to run first, since it leaves the chart these pictures are made from.
    if (!cockerelChart) fail(QStringLiteral("the cockerel sample was not made"));
    printPicture(*cockerelChart);
    pdfPicture(*cockerelChart);
    importPicture();
    QString index = QStringLiteral(
        "<p>Welcome to Kestrova, a program for designing cross stitch charts. To begin, use the start "
        "window (<span class=\"menu\">File &gt; Launch Wizard</span>): a new chart, a picture to turn "
        "into a chart, a sample or a template. The <a href=\"howto.html\">'How to?' Guides</a> list the "
        "usual tasks step by step.</p>\n<h2>Topics</h2>\n<ul>\n");
    // Each topic adds a line to the index and is written twice, as context/name.html and as
    // context/name/name.html. The second lies one folder deeper, hence the "../" for its links and
    // pictures.
    for (const HelpTopic& t : kHelpTopics) {
        const QString name = QString::fromLatin1(t.name);
        const QString title = QString::fromUtf8(t.title);
        index += QStringLiteral("<li><a href=\"") + name + QStringLiteral(".html\">") + title +
                 QStringLiteral("</a></li>\n");
        writeText(QStringLiteral("context/") + name + QStringLiteral(".html"),
                  page(title, topicBody(t, QString()), QStringLiteral("01.html")));
        writeText(QStringLiteral("context/%1/%1.html").arg(name),
                  page(title, topicBody(t, QStringLiteral("../")), QStringLiteral("../01.html")));
    }
    index += QStringLiteral("</ul>\n");
    // Written after the loop, when the index has all its links. It is the page the others link up
    // to, so it has no link back itself.
    writeText(QStringLiteral("context/01.html"), page(QStringLiteral("Quick start"), index, {}));
    QString howto = QStringLiteral("<p>Pick what you want to do; each guide gives the steps with the menu "
                                   "and button names.</p>\n<ul>\n");
    // h.page is a file name without its ending and becomes a link within the context folder, so it
    // has to name a page that is written there.
    for (const HowTo& h : kHowTos)
        howto += QStringLiteral("<li><a href=\"") + QString::fromLatin1(h.page) + QStringLiteral(".html\">") +
                 QString::fromUtf8(h.task) + QStringLiteral("</a></li>\n");
    howto += QStringLiteral("</ul>\n");
    writeText(QStringLiteral("context/howto.html"), page(QStringLiteral("'How to?' Guides"), howto, QStringLiteral("01.html")));
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before any font is used or text drawn. It takes argc by reference and removes
    // Qt's own options, so the count tested next holds only what is left.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: support_content <output folder>\n");
        return 2;
    }
    // The argument is in the system's own encoding, so folder names with accents need
    // fromLocal8Bit.
    out = QDir(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    // Apart from helpPages(), which needs the chart kept here, the steps don't depend on one
    // another. The first failure ends the run through fail(), and what was already written stays
    // in the folder.
    cockerel();
    sampler();
    plasticCoaster();
    knittedHeart();
    templates();
    motifs();
    hardanger();
    wholeStitchLetters();
    backstitchLetters();
    // The folder names have to be the same as in the two functions above, so that each sample lies
    // beside its letters.
    letterSample(QStringLiteral("bsalphabets/Whole Stitch Sans"), false);
    letterSample(QStringLiteral("bsalphabets/Backstitch Sans"), true);
    alphabet();
    borders();
    shapes();
    frames();
    walls();
    helpPages();
    return 0;
}
