// The chart's marks on a chart page: block marks, then backstitches, daisy stitches and bugle beads,
// then French knots, beads, buttons and sequins.
#include "base/Routines.h"
#include "chart/Chart.h"
#include "pdf/DynaPDFGraphics.h"
#include "pdf/PDFSettings.h"
#include "pdf/PdfChartPage.h"
#include "pdf/PdfExport.h"
#include "pdf/PdfSymbols.h"
#include "platform/Dynapdf.h"
#include "render/PrintedOverlay.h"
#include "render/SymbolTiles.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Takes the strongest channel, so a saturated colour counts as bright: pure red gives 1.0 just as
// white does, and (0, 0, 128) gives about 0.5. The thresholds compared with dfIsDark rest on this
// measure and not on perceived lightness.
double brightness(const QColor& c) {
    return qMax(c.red(), qMax(c.green(), c.blue())) / 255.0;
}

// The index is held to 0..257, the slots of the 258-entry tables, so a mark with a stray colour
// number still gets a colour. The preview pass reads the export's own colour table, chart pages
// read the palette of the chart they were given.
QColor markColour(const PdfPageFrame& page, const Chart& chart, const PdfMarkResources& res, qint64 index) {
    const size_t i = size_t(std::clamp<qint64>(index, 0, 257));
    return page.thumbPass ? res.colours->own[i] : chart.palRGB[i];
}

// Whether a box in page points reaches the page's chart area; anything else would be hidden by
// the margin masks anyway, so it is not sent to the document at all.
bool reachesChartArea(const PdfPageFrame& page, double left, double top, double right, double bottom) {
    // One cell of slack on each side keeps marks that start just outside the area but still show
    // inside it. The horizontal cell size serves for both directions.
    const double margin = page.squareSize;
    return right >= page.leftMargin - margin &&
           left <= page.leftMargin + page.pageCols * page.squareSize + margin &&
           bottom >= page.chartTop() - margin &&
           top <= page.chartTop() + page.pageRows * page.squareSizeY + margin;
}

// The colour's symbol as a character of the symbol font, as the cells write it.
void fontSymbol(const PdfPageFrame& page, const Chart& chart, const PdfMarkResources& res, qint64 index,
                double size, double x, double y, double dfIsDark) {
    Dynapdf& pdf = *page.pdf;
    // The index is used unclamped. The caller, pdfDrawBlockMarks, has already skipped colours
    // outside 1..257.
    const size_t i = size_t(index);
    pdf.SetLineWidth(0.05);
    pdf.SetStrokeColor(Qt::black);
    if (page.usingColorTTF) {
        const QColor c = chart.palRGB[i];
        pdf.SetFillColor(c);
        // A colour at or above the threshold gets a black outline so that a pale symbol stays
        // readable on white. A darker one is outlined in itself.
        pdf.SetStrokeColor(brightness(c) >= dfIsDark ? QColor(Qt::black) : c);
    } else {
        // The hairline width replaces the 0.05 set above, because a one-colour symbol needs no
        // visible outline. White is chosen only in draw mode 3, where the cell may carry the
        // thread colour.
        pdf.SetLineWidth(0);
        pdf.SetFillColor(res.colours->needsWhite[i] && page.drawMode == 3 ? QColor(Qt::white)
                                                                          : QColor(Qt::black));
    }
    // This mode stays in force after the return, so the caller has to switch back to dmNormal
    // before it writes ordinary text.
    pdf.SetTextDrawMode(Dynapdf::dmFillStroke);
    const QString text = saveasPDFGetSetSymbol(&pdf, size, chart.palSymbol[i], res.symbolFont);
    pdf.WriteText(x, y, text);
}

} // namespace

// An empty result is how pdfDrawBlockMarks tells its own kinds from the knots, beads and discs
// kept in the same collection. Kind 10 is sized as one cell here; its label box is added by the
// caller.
std::optional<QSizeF> pdfBlockMarkSize(qint64 kind, double s, double t) {
    switch (kind) {
    case 2:
        return QSizeF(s / 2, t / 2);
    case 3:
        return QSizeF(s / 2, t);
    case 4:
        return QSizeF(s, t / 2);
    case 5:
        return QSizeF(s, t);
    case 6:
        return QSizeF(1.5 * s, t);
    case 7:
        return QSizeF(s, 1.5 * t);
    case 8:
        return QSizeF(1.5 * s, 1.5 * t);
    case 9:
        return QSizeF(2 * s, 2 * t);
    case 10:
        return QSizeF(s, t);
    default:
        // Kinds 11 to 17 are bars one row high and 2 to 8 cells wide: kind 13 at a cell width of
        // 10 points gives (13 - 9) * 10 = 40 points.
        if (kind >= 11 && kind <= 17) return QSizeF(double(kind - 9) * s, t);
        return std::nullopt;
    }
}

// Sizes are fractions of an inch or millimetres divided by 25.4. With an inch of 168 points
// (12-point cells, 14 to the inch), kind 41 is 42 points across and kind 44, at 8 mm, about 52.9.
std::optional<double> pdfDiscDiameter(qint64 kind, double i) {
    switch (kind) {
    case 41:
    case 42:
    case 56:
        return i / 4;
    case 44:
    case 58:
        return i * 8 / 25.4;
    case 45:
    case 59:
        return i * 3 / 8;
    case 46:
        return i / 2;
    case 49:
        return i * 20 / 25.4;
    case 53:
        return i / 10;
    case 54:
        return i / 8.1;
    case 55:
        return i / 5;
    case 60:
        return i * 2.5 / 25.4;
    default:
        // A kind in the range without a case above, such as 43, yields a zero and not an empty
        // result, so the caller still treats it as a disc.
        if (kind >= 41 && kind <= 65) return 0.0;
        return std::nullopt;
    }
}

QString pdfDashText(const QString& pattern, double lineWidth) {
    // An empty pattern means a solid line and gives an empty text, which pdfDashLengths turns into
    // an empty list. A one-character pattern serves as both first and last digit: "2" at width 3
    // gives "6 7 ".
    if (pattern.isEmpty()) return {};
    const double first = pattern.left(1).toDouble(), last = pattern.right(1).toDouble();
    return QString::number(std::lround(lineWidth * first)) + QLatin1Char(' ') +
           QString::number(std::lround(lineWidth * last * 1.2)) + QLatin1Char(' ');
}

QList<double> pdfDashLengths(const QString& dashText) {
    // The text ends in a space, so empty parts are skipped; otherwise a third length of 0 would be
    // appended to the dash and the gap.
    QList<double> lengths;
    for (const QString& part : dashText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        lengths.append(part.toDouble());
    return lengths;
}

bool pdfPointMarkOnPage(double x, double y, const PdfPageFrame& page) {
    // Both ends are inclusive and neighbouring pages overlap. With 60 columns a page, the first
    // page takes x from -1 to 60 and the next from 59 to 120, so a mark at 60 is sent to both and
    // the masks trim what hangs over.
    return x >= page.firstCol - 1 && x <= page.firstCol + page.colsPerPage && y >= page.firstRow - 1 &&
           y <= page.firstRow + page.rowsPerPage;
}

// For each block the order is fill, symbol, label, outline, since later drawing covers earlier.
// Colours, pen and dash state are set anew for each mark, because the steps of the previous one
// change them.
void pdfDrawBlockMarks(const PdfPageFrame& page, const Chart& chart, const PdfMarkResources& res,
                       const PDFSettings& s, const PdfExportPrefs& prefs) {
    Dynapdf& pdf = *page.pdf;
    DynaPDFGraphics& gfx = *page.gfx;
    const double sq = page.squareSize;
    // The thin line setting counts in 64ths of a cell, and 0.01 keeps the pen from reaching zero.
    // A setting of 2 with a cell of 12.8 points gives 0.41 points.
    const double thinPen = s.thn * sq / 64 + 0.01;
    // The symbol styles draw their cells' symbols on white, as pictures or as characters alike: a
    // mark's symbol goes on white too (a coloured symbol on its own colour could not be seen).
    const bool symbolsOnWhite = page.style == 1 || page.style == 2;
    for (const auto& [key, k] : chart.colKnots) {
        const auto size = pdfBlockMarkSize(k.bIsBead, sq, page.squareSizeY);
        // Kinds without a block size are left to pdfDrawPointMarks. The colour check also lets the
        // tables below be indexed by cul without clamping.
        if (!size || k.Cul <= 0 || k.Cul > 257) continue;
        const double W = size->width(), H = size->height();
        const double left = page.x(k.x1), top = page.y(k.y1);
        // The label box of kind 10 counts in the visibility test, so a mark whose cell lies left
        // of the page still prints the part of its label that reaches in.
        const double labelW = k.bIsBead == 10 ? 10 * W : 0;
        if (!reachesChartArea(page, left, top, left + W + labelW, top + H)) continue;
        const size_t cul = size_t(k.Cul);
        const QColor c = markColour(page, chart, res, k.Cul);
        gfx.PenWidth(thinPen);
        pdf.ResetLineDashPattern();
        if (page.drawMode == 0) {
            gfx.ForeColor(c);
            gfx.FillRect(left, top, W, H);
            // A blended thread shows its second colour as a lattice over the first, with lines a
            // seventh of a cell apart and a twentieth of a cell thick.
            if (const auto& blend = chart.palRGBBlend[cul]) {
                gfx.PenWidth(sq / 20);
                gfx.ForeColor(*blend);
                for (double d = 0; d < W; d += sq / 7)
                    gfx.DrawLine(left + d, top, left + d, top + H);
                for (double d = 0; d < H; d += sq / 7)
                    gfx.DrawLine(left, top + d, left + W, top + d);
            }
        } else if (page.drawMode == 1 || page.drawMode == 2 || symbolsOnWhite) {
            gfx.ForeColor(Qt::white);
            gfx.FillRect(left, top, W, H);
        } else if (page.drawMode == 3) {
            gfx.ForeColor(c);
            gfx.FillRect(left, top, W, H);
        }
        if (page.drawMode != 0) {
            // The symbol picture must cover its box completely, white parts included, so
            // transparency is off before it is inserted. The preview pass stops at the plain fill.
            pdf.SetUseTransparency(false);
            if (!page.thumbPass) {
                if (!page.usingTTF) {
                    pdf.InsertPicture(res.tiles->ColSyms[cul], left, top, W, H);
                } else {
                    // The smaller side sets the character size so that it fits narrow blocks: kind
                    // 3 in 12-point cells is 6 wide and 12 high and gets size 6.
                    fontSymbol(page, chart, res, k.Cul, qMin(H, W), left, top - 0.15 * H, prefs.dfIsDark);
                    // Undoes the fill-and-stroke mode left by fontSymbol; the label text further
                    // down would otherwise be stroked as well.
                    pdf.SetTextDrawMode(Dynapdf::dmNormal);
                }
            }
        }
        pdf.ResetLineDashPattern();
        if (k.bIsBead == 10) {
            gfx.ForeColor(Qt::white);
            gfx.FillRect(left + W, top, 10 * W, H);
            gfx.ForeColor(Qt::black);
            pdf.SetFont(res.fontName, 0, 0.9 * page.squareSizeY);
            QString number = chart.palNumber[cul];
            // The first bar is a separator and is not printed: "310|5" becomes "3105".
            const int bar = number.indexOf(QLatin1Char('|'));
            if (bar >= 0) number.remove(bar, 1);
            pdf.WriteText(left + W + 3.01, top - 0.999, number.trimmed());
            gfx.DrawRect(left + W, top, 10 * W, H);
        }
        if (!page.stitchedLook && prefs.bOutlines) {
            gfx.ForeColor(s.pdfThnColor);
            gfx.PenWidth(thinPen);
            gfx.DrawRect(left, top, W, H);
        }
    }
    pdf.ResetLineDashPattern();
    // Round line ends for the backstitches that follow.
    pdf.SetLineCapStyle(Dynapdf::lcRound);
}

// Works in two passes over the same lines: first the threads, daisies and bugles, then the boxes
// at the line ends, so that no later line can cover a box. It relies on the round line caps set at
// the end of pdfDrawBlockMarks, and the state is reset at the end even when nothing was drawn.
void pdfDrawBackstitches(const PdfPageFrame& page, const Chart& chart, const PdfMarkResources& res,
                         const PdfExportPrefs& prefs) {
    Dynapdf& pdf = *page.pdf;
    DynaPDFGraphics& gfx = *page.gfx;
    // The preview follows a preference, the chart pages follow the chart's own visibility switch.
    const bool wanted = page.thumbPass ? prefs.bShowBSinPreview : chart.bBacksVisible;
    if (wanted && !chart.colBackStitches.isEmpty()) {
        const double sq = page.squareSize;
        // Greyed lines take their grey from the run's own colours; the chart's palette is never
        // touched, so nothing needs putting back if a page fails.
        auto colourOf = [&](qint64 index) {
            const QColor c = markColour(page, chart, res, index);
            if (!prefs.bBSGrey || page.thumbPass) return c;
            return printedLineGrey(c);
        };
        // Dashes tell threads apart where the cells carry no colour. In the stitched look or in
        // block mode the preference may turn them into solid lines.
        const bool solidPatterns = (page.stitchedLook || page.drawMode == 0) && prefs.DashLinesbecomeSolid;
        auto setDash = [&](const QString& pattern) {
            // Dash lengths come from the line width in force at the moment of the call, so the pen
            // width has to be set first.
            pdf.SetLineDashPattern(pdfDashLengths(pdfDashText(pattern, pdf.GetLineWidth())), 0);
        };
        // A divisor of zero or less falls back to 5, which avoids a division by zero and negative
        // widths.
        const int divide = prefs.iBSDivide > 0 ? prefs.iBSDivide : 5;
        for (const auto& [key, b] : chart.colBackStitches) {
            const size_t cul = size_t(std::clamp<qint64>(b.cul, 0, 257));
            double px1 = page.x(b.x1), py1 = page.y(b.y1), px2 = page.x(b.x2), py2 = page.y(b.y2);
            // Each strand adds a quarter of the base width: a 12-point cell with divisor 5 and 2
            // strands gives 2.4 * 1.5 = 3.6 points.
            const double w = sq / divide * (1 + double(chart.palStrands[cul]) / 4);
            // The box is widened by a cell on each side because the line's thickness and the
            // shapes drawn around it go beyond the end points.
            if (!reachesChartArea(page, qMin(px1, px2) - sq, qMin(py1, py2) - sq, qMax(px1, px2) + sq,
                                  qMax(py1, py2) + sq))
                continue;
            gfx.PenWidth(w);
            const QColor thread = colourOf(b.cul);
            gfx.ForeColor(thread);
            const bool light = brightness(thread) > prefs.dfIsDark;
            const QString& pattern = chart.PalDashPat[cul];
            const bool dashed = !page.thumbPass && !pattern.isEmpty() && !solidPatterns;
            if (!page.thumbPass) {
                if (dashed) {
                    setDash(pattern);
                    // The daisy and bugle branch picks up this black as its colour. Straight lines
                    // set the thread colour again before they are drawn.
                    gfx.ForeColor(Qt::black);
                } else {
                    pdf.ResetLineDashPattern();
                }
            }
            if (b.DaisyType == 1 || b.DaisyType == 2) {
                const QColor fore = gfx.ForeColor();
                // The shape is a tenth of a cell longer than the line at each end: 4 cells of 10
                // points give 42 points.
                const double n = std::hypot(b.x1 - b.x2, b.y1 - b.y2) * sq + 0.2 * sq;
                const double cx = (px1 + px2) / 2, cy = (py1 + py2) / 2;
                // A vertical line is handled apart, as its slope would divide by zero. Otherwise
                // the slope becomes degrees with the sign turned, because chart rows count
                // downwards: a line from (0, 0) to (2, 2) gives -45.
                const double angle = b.x1 == b.x2 ? (b.y1 > b.y2 ? -90.0 : 90.0)
                                                  : std::atan((b.y1 - b.y2) / (b.x1 - b.x2)) * -57.2958;
                // The saved state confines the rotation, line width and fill colours to this one
                // shape; without the restore the following lines would be drawn rotated.
                pdf.SaveGraphicState();
                if (b.DaisyType == 2) pdf.ResetLineDashPattern();
                pdf.RotateCoords(angle, cx, cy);
                if (b.DaisyType == 1) {
                    pdf.SetLineWidth(sq / 10);
                    pdf.Rectangle(cx - n / 2, cy - 0.1 * sq, n, sq / 5, Dynapdf::pmStroke);
                } else {
                    // Three bars of shrinking height, dark, plain and light, are laid over each
                    // other to make the bugle look round.
                    pdf.SetFillColor(Routines::darken(fore));
                    pdf.Rectangle(cx - n / 2, cy - 0.25 * sq, n, sq / 2, Dynapdf::pmFill);
                    pdf.SetFillColor(fore);
                    pdf.Rectangle(cx - n / 2, cy - 0.15 * sq, n, 0.3 * sq, Dynapdf::pmFill);
                    pdf.SetFillColor(Routines::lighten(fore));
                    pdf.Rectangle(cx - n / 2, cy - 0.08 * sq, n, 0.1 * sq, Dynapdf::pmFill);
                }
                pdf.RestoreGraphicState();
                continue;
            }
            // Types above 2 are not drawn. From here on the line is a plain backstitch.
            if (b.DaisyType > 0) continue;
            // A line on the page's top grid line would be half under the top mask.
            if (b.y1 - page.firstRow < 0.01 || b.y2 - page.firstRow < 0.01) {
                // Both ends move by the same 0.3 points, so the line keeps its slope.
                py1 += 0.3;
                py2 += 0.3;
            }
            // A light thread gets a solid black line beneath it, 0.2 points wider, which leaves a
            // border of 0.1 on each side and fills the gaps of a dashed line.
            if (light) {
                gfx.PenWidth(w + 0.2);
                gfx.ForeColor(Qt::black);
                pdf.ResetLineDashPattern();
                gfx.DrawLine(px1, py1, px2, py2);
            }
            if (dashed) setDash(pattern);
            gfx.PenWidth(w);
            gfx.ForeColor(thread);
            gfx.DrawLine(px1, py1, px2, py2);
            pdf.ResetLineDashPattern();
        }
        if (prefs.BLines >= 1 && !page.thumbPass) {
            for (const auto& [key, b] : chart.colBackStitches) {
                // Bugles get no end boxes; straight lines and daisies do.
                if (b.DaisyType >= 2) continue;
                const size_t cul = size_t(std::clamp<qint64>(b.cul, 0, 257));
                const double w = sq / divide * (1 + double(chart.palStrands[cul]) / 4);
                const double ends[2][2] = {{page.x(b.x1), page.y(b.y1)}, {page.x(b.x2), page.y(b.y2)}};
                if (!reachesChartArea(page, qMin(ends[0][0], ends[1][0]) - sq,
                                      qMin(ends[0][1], ends[1][1]) - sq, qMax(ends[0][0], ends[1][0]) + sq,
                                      qMax(ends[0][1], ends[1][1]) + sq))
                    continue;
                for (const auto& e : ends) {
                    gfx.PenWidth(w);
                    // The test is for a dash pattern alone, so such a thread has black boxes even
                    // where its line was drawn solid.
                    gfx.ForeColor(chart.PalDashPat[cul].isEmpty() ? colourOf(b.cul) : QColor(Qt::black));
                    gfx.DrawRect(e[0] - 0.1 * sq, e[1] - 0.1 * sq, 0.2 * sq, 0.2 * sq);
                    // Setting 2 adds a smaller white box inside, which makes the end look hollow.
                    if (prefs.BLines == 2) {
                        gfx.ForeColor(Qt::white);
                        gfx.PenWidth(w * 0.5);
                        gfx.DrawRect(e[0] - 0.05 * sq, e[1] - 0.05 * sq, 0.1 * sq, 0.1 * sq);
                    }
                }
            }
        }
    }
    // Hands a neutral state to the next stage, since dash, pen and text mode would otherwise carry
    // over from the last line.
    pdf.ResetLineDashPattern();
    pdf.SetStrokeColor(Qt::black);
    pdf.SetLineWidth(0);
    pdf.SetTextDrawMode(Dynapdf::dmNormal);
    gfx.PenWidth(0.3);
}

QImage pdfKnotPicture(const QColor& colour) {
    // The template: a dark knot with a lighter ring on white, 32 x 32.
    QImage knot(32, 32, QImage::Format_ARGB32);
    // White is the colour pdfDrawPointMarks declares transparent, so this background vanishes on
    // the page.
    knot.fill(Qt::white);
    {
        QPainter p(&knot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
        // The loop below recolours pixels whose strongest channel is at most 25 of 255. The black
        // body qualifies; the rim (0x60) and the ring (0x90) are too light and stay grey, which
        // gives the knot its relief.
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(5, 5, 22, 22));
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1.5));
        p.drawArc(QRectF(10, 10, 12, 12), 30 * 16, 120 * 16);
    }
    // Row and column 0 keep the template's pixels.
    for (int y = 1; y < knot.height(); ++y)
        for (int x = 1; x < knot.width(); ++x)
            if (brightness(QColor(knot.pixel(x, y))) < 0.1) knot.setPixel(x, y, colour.rgb());
    return knot;
}

// Handles what pdfDrawBlockMarks skipped: kind 0 as a knot picture, kind 1 as a small bead, and
// disc kinds by real size. Block kinds match none of the branches and pass through without
// drawing.
void pdfDrawPointMarks(const PdfPageFrame& page, const Chart& chart, PdfMarkResources& res,
                       const PDFSettings& s, const PdfExportPrefs& prefs) {
    Q_UNUSED(prefs);
    if (chart.colKnots.isEmpty()) return;
    Dynapdf& pdf = *page.pdf;
    DynaPDFGraphics& gfx = *page.gfx;
    const double sq = page.squareSize, t = page.squareSizeY;
    const double p0 = s.thn * sq / 64;
    // The chart's cells per inch times the cell size gives an inch of fabric in page points: 12 *
    // 14 = 168. Discs are therefore drawn in proportion to the stitches.
    const double inch = sq * chart.hpival;
    const QColor shadow(0x10, 0x10, 0x10);
    for (const auto& [key, k] : chart.colKnots) {
        if (!pdfPointMarkOnPage(k.x1, k.y1, page)) continue;
        const size_t cul = size_t(std::clamp<qint64>(k.Cul, 0, 257));
        const double px = page.x(k.x1), py = page.y(k.y1);
        const QColor c = markColour(page, chart, res, k.Cul);
        if (k.bIsBead == 0) {
            // The preview draws in the chart's own colours, the chart pages in the dialog's: a
            // picture made for one is not the other's.
            if (res.knotPics[cul].isNull() || res.knotPicColours[cul] != c) {
                res.knotPics[cul] = pdfKnotPicture(c);
                res.knotPicColours[cul] = c;
            }
            // White is made transparent for this one picture so the cell shows around the knot,
            // then switched off again for whatever is inserted next.
            pdf.SetUseTransparency(true);
            pdf.SetTransparentColor(Qt::white);
            pdf.InsertPicture(res.knotPics[cul], px - 0.4 * sq, py - 0.4 * t, 0.8 * sq, 0.8 * sq);
            pdf.SetUseTransparency(false);
        } else if (k.bIsBead == 1) {
            gfx.ForeColor(c);
            gfx.FillOval(px - 0.25 * sq, py - 0.25 * t, 0.5 * sq, 0.5 * t);
            gfx.ForeColor(Qt::black);
            gfx.DrawOval(px - 0.25 * sq, py - 0.25 * t, 0.5 * sq, 0.5 * t);
            gfx.ForeColor(
                QColor(qMin(255, c.red() + 20), qMin(255, c.green() + 20), qMin(255, c.blue() + 20)));
            // A lighter oval near the top and a black one towards the lower right suggest light
            // falling on the bead.
            gfx.FillOval(px - 0.16 * sq, py - 0.22 * t, 0.31 * sq, 0.11 * t);
            gfx.ForeColor(Qt::black);
            gfx.FillOval(px, py, 0.15 * sq, 0.15 * t);
        } else if (const auto diameter = pdfDiscDiameter(k.bIsBead, inch)) {
            const double D = *diameter;
            // The corner is cut to whole points after a shift of D/32: a centre at 100 with a
            // diameter of 40 gives 81.25, hence 81.
            const double L = std::trunc(px - D / 2 + D / 32), T = std::trunc(py - D / 2 + D / 32);
            const QColor own = chart.palRGB[cul];
            gfx.ForeColor(shadow);
            gfx.PenWidth(p0 + 0.03);
            // The shadow is drawn first, slightly right and down, so that the disc covers it
            // except for a thin edge.
            gfx.FillOval(L + D / 64, T + D / 64, D, D);
            gfx.PenWidth(p0 + 0.01);
            // Kinds from 54 are drawn as glossy beads in the colour of the pass. Lower ones become
            // buttons, with a rim and four holes, in the chart's palette colour.
            const bool bead = k.bIsBead >= 54;
            gfx.ForeColor(bead ? c : own);
            gfx.FillOval(L, T, D, D);
            gfx.ForeColor(bead ? QColor(Qt::black) : Routines::darken(own));
            gfx.PenWidth(p0 + 0.02);
            gfx.DrawOval(L, T, D, D);
            pdf.ResetLineDashPattern();
            gfx.PenWidth(p0 + 0.01);
            if (!bead) {
                gfx.ForeColor(shadow);
                // A dark ring shifted up and left and a light one shifted down and right are then
                // mostly covered by the centre fill. What remains are two crescents that make the
                // middle look sunken.
                gfx.DrawOval(L - 0.9 + 0.1 * D, T - 0.9 + 0.1 * D, 0.8 * D, 0.8 * D);
                gfx.ForeColor(QColor(0xFE, 0xFE, 0xFE));
                gfx.DrawOval(L + 0.9 + 0.1 * D, T + 0.9 + 0.1 * D, 0.8 * D, 0.8 * D);
                gfx.ForeColor(own);
                gfx.FillOval(L + 0.1 * D, T + 0.1 * D, 0.8 * D, 0.8 * D);
                gfx.ForeColor(Routines::darken(own));
                // The offsets put four holes of a tenth of the diameter evenly around the centre:
                // 0.35 to 0.45 and 0.55 to 0.65 each way.
                for (const auto& [a, b] : {std::pair{0.35, 0.35}, {0.55, 0.35}, {0.35, 0.55}, {0.55, 0.55}})
                    gfx.FillOval(L + a * D, T + b * D, 0.1 * D, 0.1 * D);
            } else {
                gfx.ForeColor(Routines::lighten(c));
                gfx.FillOval(L + 0.2 * D, T + 0.08 * D, 0.6 * D, 0.3 * D);
                gfx.ForeColor(shadow);
                gfx.FillOval(L + 0.7 * D, T + 0.7 * D, 0.1 * D, 0.1 * D);
            }
            gfx.PenWidth(1.0);
        }
    }
}
