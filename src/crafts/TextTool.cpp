/*
 * Turns typed text into a one-pixel-per-cell picture and carries that picture's ink to the chart.
 * DrawTextPicture renders black on white without smoothing, and the other steps then recognise ink
 * by its blue channel alone. The same picture feeds three consumers: ComposePreview magnifies it
 * over the backdrop from make_pic_backdrop, StampText writes it into the chart, and BuildTextMotif
 * loads it into the clip. The functions keep no state between calls, so the caller holds the
 * pictures, offsets and zoom value and passes them in again.
 */
#include "crafts/TextTool.h"

#include "base/Preferences.h"
#include "chart/Chart.h"
#include "chart/InternalClip.h"
#include "chart/MarkEdits.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace TextTool {

namespace {

constexpr int kQuarterMark = 2; // the kind of a quarter-stitch mark

// Values that are not finite or exceed 1e9 in size are pinned to plus or minus 1e9, because
// casting an out-of-range double to an integer is undefined.
qint64 leadingWhole(const QString& text) {
    const double n = Preferences::leadingNumber(text);
    if (!std::isfinite(n) || std::fabs(n) > 1e9) return n < 0 ? -1000000000 : 1000000000;
    return qint64(std::trunc(n));
}

// Fills the part of rect inside clip with colour, straight into the picture's rows.
void fill(QImage& img, QRect rect, const QRect& clip, QRgb colour) {
    // After clipping, the row pointers below stay inside the picture as long as clip does.
    // QRect::right() is the last column itself, hence the + 1 for the end of std::fill.
    rect &= clip;
    if (rect.isEmpty()) return;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(row + rect.left(), row + rect.right() + 1, colour);
    }
}

} // namespace

// Truncation comes before the limits: a leading 2.9 becomes 2 and gives 6, while 3 stays 3.
int sizeRule(const QString& sizeText) {
    const qint64 n = leadingWhole(sizeText);
    if (n < 3) return 6;
    if (n > 90) return 90;
    return int(n);
}

int renderedSize(const QString& sizeText) {
    // Clamping before the + 1 bounds the result to 5..1001: a leading 12 renders at 13 pixels, 3
    // at 5, and a huge number at 1001.
    const qint64 n = std::clamp<qint64>(leadingWhole(sizeText), -1, 1000) + 1;
    return int(std::max<qint64>(n, 5));
}

int letterSizePreference(const QString& sizeText) {
    const qint64 n = leadingWhole(sizeText);
    // Above 1000 the value falls back to 10 as well; it is not capped at 1000.
    return n < 6 || n > 1000 ? 10 : int(n);
}

// With an extent of 30 the offset runs from -20 to 20. Each direction tests just its own limit, so
// an offset that is already too large can still be nudged back.
int nudged(int offset, int step, int extent) {
    if (step > 0 && offset < extent - 10) return offset + 1;
    if (step < 0 && offset > 10 - extent) return offset - 1;
    return offset;
}

int scrollMaximum(int extent) {
    return extent > 10 ? extent - 10 : 5;
}

TextAreaFit fitTextArea(int currentWidth, int chartWidth) {
    TextAreaFit fit;
    fit.width = chartWidth > 0 && currentWidth > chartWidth ? chartWidth : currentWidth;
    // The narrowed area is centred in the 330-wide strip: a chart of 200 cells gives width 200 and
    // left 20 + 130 / 2 = 85.
    fit.left = kTextAreaLeft + (kTextAreaWidth - fit.width) / 2;
    return fit;
}

QSize textPictureSize(int chartWidth, int textAreaWidth, int textAreaHeight) {
    // The width is held at 1 or more because a QImage without width is a null image that cannot be
    // painted on.
    return QSize(chartWidth < kTextAreaWidth ? std::max(chartWidth, 1) : textAreaWidth, textAreaHeight);
}

double zoomScale(int v) {
    static constexpr std::array<double, 7> kScales{0.13, 0.18, 0.25, 0.5, 1, 1.25, 1.5};
    return v >= 1 && v <= 7 ? kScales[std::size_t(v - 1)] : double(v);
}

// CR LF has to be replaced before the lone CR, otherwise one Windows line ending would become two
// breaks and add a blank line. Empty lines are kept, and empty text yields one empty line.
QStringList textLines(const QString& text) {
    QString lf = text;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lf.replace(u'\r', u'\n');
    // The text area separates paragraphs with U+2029 and soft breaks with U+2028.
    lf.replace(QChar(0x2029), u'\n');
    lf.replace(QChar(0x2028), u'\n');
    return lf.split(u'\n');
}

int DrawTextPicture(QImage& p, const QString& text, const TextLook& look) {
    p.fill(Qt::white);
    QFont font(look.family);
    // Smoothing is switched off in the font and again in the painter, so glyph edges bring in no
    // grey pixels that the two ink thresholds would judge differently.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    const int s = renderedSize(look.sizeText);
    font.setPixelSize(s);

    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setRenderHint(QPainter::TextAntialiasing, false);
    g.setPen(Qt::black);
    g.setFont(font);
    const QFontMetricsF metrics(font, &p);
    const int mid = p.width() / 2;
    int widest = 0;
    const QStringList lines = textLines(text);
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const double exact = metrics.horizontalAdvance(lines[l]);
        const int w = int(exact);
        widest = std::max(widest, w);
        double x = 0;
        if (look.align == Align::Centre)
            x = std::trunc(mid - w / 2.0);
        else if (look.align == Align::Right)
            x = p.width() - exact;
        const double y = double(s) * double(l + 1);
        // y - s is the top of the line's band. At size 13 in a picture 156 high, the thirteenth
        // line (baseline 169, top 156) is still drawn, and the fourteenth ends the loop.
        if (y - s > p.height()) break; // the lines below are cut off
        g.drawText(QPointF(x, y), lines[l]);
    }
    return widest;
}

QImage make_pic_backdrop(const Chart& chart) {
    const int w = std::max(chart.ChartWidth, 0), h = std::max(chart.ChartHeight, 0);
    // A chart without cells still yields a 1 x 1 picture in palette colour 0, so the result has a
    // row to read.
    QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    img.fill(chart.palRGB[0].rgb());
    // The palette is converted once into a table, which spares a QColor conversion for each cell.
    std::array<QRgb, 256> colour{};
    for (std::size_t i = 0; i < colour.size(); ++i) colour[i] = chart.palRGB[i].rgb();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) row[x] = colour[std::size_t(chart.cul1(x, y))];
    }
    return img;
}

QColor previewGround(const QColor& palrgb) {
    const int top = std::max({palrgb.red(), palrgb.green(), palrgb.blue()});
    // The limit falls between 204 and 205: a largest channel of 204 is exactly 0.8 and keeps
    // white, 205 gets the tinted ground.
    return top / 255.0 > 0.8 ? QColor(224, 224, 240) : QColor(Qt::white);
}

// Layers are painted in order over the same pixels: ground, chart cells, ink, grid. Each one
// overwrites what lies beneath, so changing the order changes what stays visible. Every write goes
// through fill with clip, which limits the redraw to the region.
void ComposePreview(QImage& p2, const QImage& p, const QImage& backdrop, const PreviewLayout& layout,
                    QRect region) {
    const QRect all = p2.rect();
    const QRect clip = region.isEmpty() ? all : (region & all);
    if (clip.isEmpty()) return;
    constexpr int C = kPreviewCell;

    fill(p2, clip, clip, previewGround(layout.palrgb).rgb());

    // The chart under the picture's cells, a flat block per cell; beyond the chart the ground stays.
    const int cellsW = std::min({p.width(), backdrop.width(), layout.chartWidth});
    const int cellsH = std::min({p.height(), backdrop.height(), layout.chartHeight});
    // The clip is converted to the cells it touches, partly covered ones included: pixels 25 to 47
    // give columns 2 to 4, and fill trims their blocks.
    const int c0 = std::max(0, clip.left() / C), c1 = std::min(cellsW - 1, clip.right() / C);
    const int r0 = std::max(0, clip.top() / C), r1 = std::min(cellsH - 1, clip.bottom() / C);
    for (int r = r0; r <= r1; ++r) {
        const auto* src = reinterpret_cast<const QRgb*>(backdrop.constScanLine(r));
        for (int c = c0; c <= c1; ++c) fill(p2, QRect(c * C, r * C, C, C), clip, src[c]);
    }

    const QRgb ink = layout.palrgb.rgb();
    for (int l = 0; l < p.height(); ++l) {
        const auto* row = reinterpret_cast<const QRgb*>(p.constScanLine(l));
        for (int k = 0; k < p.width(); ++k) {
            if (!isPreviewInk(row[k])) continue;
            // A petit pixel is half a cell, shifted back by half a cell to agree with StampText.
            // With offsetx 2 and k = 3 the square starts at 20 + 10 = 30, the left edge of cell 3,
            // and the stamp puts its mark at 2 + 1.5 - 0.5 = 3.
            const QRect square = layout.petit ? QRect(layout.offsetx * C + (k - 1) * 5, layout.offsety * C + (l - 1) * 5, 5, 5)
                                              : QRect((k + layout.offsetx) * C, (l + layout.offsety) * C, C, C);
            fill(p2, square, clip, ink);
        }
    }

    // Grid lines of the chart's cells, then every tenth in black, over the text.
    const int right = C * layout.chartWidth, bottom = C * layout.chartHeight;
    // The black pass has to come second, since its lines run over grey ones already drawn at the
    // same places.
    for (int pass = 0; pass < 2; ++pass) {
        const int step = pass == 0 ? 1 : 10;
        const QRgb line = pass == 0 ? qRgb(192, 192, 192) : qRgb(0, 0, 0);
        for (int i = 0; i <= layout.chartHeight; i += step)
            fill(p2, QRect(QPoint(0, C * i), QPoint(right, C * i)), clip, line);
        for (int j = 0; j <= layout.chartWidth; j += step)
            fill(p2, QRect(QPoint(C * j, 0), QPoint(C * j, bottom)), clip, line);
    }
}

QRectF previewTarget(QSize p2Size, int v, int dx, int dy) {
    const double s = zoomScale(v);
    // The shift uses v and not the scale: at v = 4 the scale is 0.5, yet three steps move the
    // picture 12 canvas pixels.
    return QRectF(-double(dx) * v, -double(dy) * v, p2Size.width() * s, p2Size.height() * s);
}

// Inverts previewTarget: a canvas point plus dx * v, divided by the scale, is a pixel of p2. At v
// = 4 and dx = 3 the left edge is 12 / 0.5 = 24, and the region starts at 14 after the margin. The
// size grows by two cells because the start has already moved back by one.
QRect visiblePreviewRegion(QSize p2Size, QSize canvasSize, int v, int dx, int dy) {
    const double s = zoomScale(v);
    // A scale of zero or less cannot be divided by, so the whole preview counts as visible.
    if (s <= 0) return QRect(QPoint(0, 0), p2Size);
    const double left = dx * double(v) / s, top = dy * double(v) / s;
    const QRect shown(int(std::floor(left)) - kPreviewCell, int(std::floor(top)) - kPreviewCell,
                      int(std::ceil(canvasSize.width() / s)) + 2 * kPreviewCell,
                      int(std::ceil(canvasSize.height() / s)) + 2 * kPreviewCell);
    return shown & QRect(QPoint(0, 0), p2Size);
}

int StampText(Chart& chart, const QImage& p, int offsetx, int offsety, int colour, bool petit) {
    int written = 0;
    for (int x = 0; x < p.width(); ++x) {
        for (int y = 0; y < p.height(); ++y) {
            if (!isStampInk(p.pixel(x, y))) continue;
            if (petit) {
                // Two picture pixels span one cell, and the half-cell shift puts pixel 1 at the
                // offset itself. Pixel 0 at offset 0 lands on -0.5 and is skipped.
                const double mx = offsetx + x / 2.0 - 0.5, my = offsety + y / 2.0 - 0.5;
                if (mx < 0 || my < 0 || mx >= chart.ChartWidth || my >= chart.ChartHeight) continue;
                Add_Bead(chart, mx, my, colour, kQuarterMark);
            } else {
                const int c = offsetx + x, r = offsety + y;
                if (c < 0 || r < 0 || c >= chart.ChartWidth || r >= chart.ChartHeight) continue;
                chart.SetFull(c, r, colour);
            }
            ++written;
        }
    }
    return written;
}

bool BuildTextMotif(InternalClip& clip, const QImage& p, int colour, bool petit, int palTotalcols) {
    // The clip is emptied and disarmed before ink is looked for, so a false result also discards
    // the earlier motif.
    clip.col1_copy.clear();
    clip.col2_copy.clear();
    clip.hsdir_copy.clear();
    clip.bs_copy = {};
    clip.knots_copy = {};
    clip.selleft = 0;
    clip.seltop = 0;
    clip.selright = 1;
    clip.selbottom = 1;
    clip.motifcolors = palTotalcols;
    clip.bSomethingToPaste = false;

    // The minima start past the picture, so ink anywhere in it moves them.
    int left = p.width(), top = p.height(), right = 0, bottom = 0;
    bool ink = false;
    // Ink beyond the side of the cell plane is ignored, which keeps the coordinates given to
    // CellIndex within the plane.
    const int w = std::min(p.width(), CellPlane::kSide), h = std::min(p.height(), CellPlane::kSide);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (!isStampInk(p.pixel(x, y))) continue;
            ink = true;
            if (petit) {
                Knot mark;
                mark.bIsBead = kQuarterMark;
                mark.Cul = colour;
                mark.x1 = x / 2.0 - 0.5;
                mark.y1 = y / 2.0 - 0.5;
                clip.knots_copy.insert(GetKnotKey(mark), mark);
                left = std::min(left, x / 2);
                top = std::min(top, y / 2);
                right = std::max(right, x / 2);
                bottom = std::max(bottom, y / 2);
            } else {
                // A cell holds its colour in one byte, so the value is clamped first; without
                // that, 256 would wrap to 0.
                clip.col1_copy[CellIndex(x, y)] = std::uint8_t(std::clamp(colour, 0, 255));
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (!ink) return false;
    // The bounds are inclusive and the cells keep their picture positions; they are not moved to
    // the origin.
    clip.selleft = left;
    clip.seltop = top;
    clip.selright = right;
    clip.selbottom = bottom;
    clip.bSomethingToPaste = true;
    return true;
}

} // namespace TextTool
