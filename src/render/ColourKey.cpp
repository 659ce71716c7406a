/*
 * Draws one page of a chart's colour key: a ruled table with a row for each palette entry, then
 * rows for beads and backstitches. renderkey first turns all rows into KeyRowTexts, whichever page
 * is asked for, and layoutFor measures them to fix the font and the columns. The row functions
 * then draw against that Layout, and title, footer and rules come last. The texts measured and the
 * texts drawn must stay the same, or a column may be too narrow for its contents. The public text
 * helpers format the last column, and keyRowCount tells a caller how many rows there are to share
 * out among pages.
 */
#include "render/ColourKey.h"

#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/PaletteEdits.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/ColumnShares.h"
#include "render/SymbolSheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// "#.00": no digit before the point below 1.
QString hashPointZeroZero(double v) {
    QString t = QString::number(v, 'f', 2);
    // The test is made on the rounded text, so 0.5 becomes .50 while 0.996 has already become 1.00
    // and keeps its digit.
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    return t;
}

int digitValue(QChar c) {
    return c.isDigit() ? c.digitValue() : 0;
}

// All positions are in page coordinates with the margin included. The heading takes the first
// pitch, so row 0 starts one pitch under keyTop. With keyTop 100, rowPitch 20 and quarter 5, row 0
// has its top at 120, its band from the rule at 125 to the rule at 145, and its text baseline at
// 140.
struct Layout {
    double W = 0, H = 0;
    double unit = 0, margin = 0;
    double colNumber = 0, colDescription = 0, colStrands = 0, colLast = 0, colRightEdge = 0,
           colTableRight = 0;
    double rowPitch = 0, keyTop = 0, textSize = 0, quarter = 0;
    double cellSide = 0, cellInset = 0, cellX = 0, swatchX = 0;
    QFont font; // the key's text, made smaller when the texts would not fit the table otherwise

    double rowTop(int i) const { return keyTop + (i + 1) * rowPitch; }
    double bandTop(int i) const { return rowTop(i) + quarter; }
    double rowBaseline(int i) const { return keyTop + (i + 2) * rowPitch; }
};

QFont keyFont(const KeyPageSettings& s, double size) {
    QFont f(s.fontname);
    // Qt takes only pixel sizes above 0, hence the floor of 1.
    f.setPixelSize(std::max(1, int(std::lround(size))));
    return f;
}

// The texts of one key row, by column; lastLeft: the last column's text starts at the column
// instead of ending at its right edge.
struct KeyRowTexts {
    QString number, description, strands, last;
    bool lastLeft = false;
    // Added to the description's width when the column is measured, as the line shares that column
    // with its label.
    double sample = 0; // a backstitch row's line sample: room it takes after the description
};

// A text starts this far right of its column's rule and ends as far before the next one.
constexpr double kKeyTextInset = 8;

// The table's text columns (number, description, strands, last) take what their widest text
// needs, whatever the font, and share the room left over in the table's usual proportions.
Layout layoutFor(const QSize& page, const KeyPageSettings& s, bool knitting, const std::vector<KeyRowTexts>& rows) {
    Layout l;
    l.W = page.width();
    l.H = page.height();
    l.margin = s.keyMargin;
    // The table is laid out in 980 units across the page. A page 1060 wide with margin 20 gives a
    // unit of 1, which puts the number column at 120 and the right edge at 1000.
    l.unit = std::trunc(l.W - 2 * s.keyMargin - 40) / 980.0;
    const auto at = [&](double u) { return s.keyMargin + std::trunc(u * l.unit); };
    l.colNumber = at(100);
    l.colTableRight = at(980);
    l.textSize = s.keyFontSize * s.keyScale;
    l.rowPitch = s.keyFontSize * 1.15 * s.keyScale;
    // The gap between a text's baseline and the rule under it grows with the text, so that its
    // descenders stay clear of the rule at any scale.
    l.quarter = s.keyFontSize / 4.0 * std::max(1.0, s.keyScale);
    l.keyTop = s.titleSpace ? s.keyMargin + 3 * l.textSize : s.keyMargin;
    // The picture is kept smaller than the row: a font size of 20 at scale 1 gives a side of 16 *
    // 1.15 - 1 = 17.4 in a pitch of 23.
    l.cellSide = (s.keyFontSize - 4) * 1.15 * s.keyScale - 1;
    l.cellInset = std::trunc(3 * s.keyScale);
    l.cellX = s.keyMargin + 40;
    l.swatchX = s.keyMargin + 32;

    const QStringList headings{knitting ? QString() : Strings::get("lNumber"), Strings::get("ldescription"),
                               knitting ? QString() : Strings::get("msStrands"),
                               s.lastColumn == 0 ? QStringLiteral("No.") : Strings::get("msEstLength")};
    // The room starts at the rule left of the number column, not at its text, because each
    // column's need includes an inset on both sides. In the example above that is 1000 - 112 =
    // 888.
    const double room = l.colTableRight - (l.colNumber - kKeyTextInset);
    const std::vector<double> weight{130, 550, 80, 120};
    std::vector<double> need(4, 0);
    double size = l.textSize;
    for (int tries = 0; tries < 40; ++tries) {
        l.font = keyFont(s, size);
        const QFontMetricsF m(l.font);
        // Headings count as texts, so a column is never measured narrower than its title; this
        // also starts each try afresh.
        for (size_t c = 0; c < 4; ++c) need[c] = m.horizontalAdvance(headings[qsizetype(c)]);
        for (const KeyRowTexts& r : rows) {
            need[0] = std::max(need[0], m.horizontalAdvance(r.number));
            need[1] = std::max(need[1], m.horizontalAdvance(r.description) + r.sample);
            need[2] = std::max(need[2], m.horizontalAdvance(r.strands));
            need[3] = std::max(need[3], m.horizontalAdvance(r.last));
        }
        double total = 0;
        for (double& n : need) total += (n += 2 * kKeyTextInset);
        // Texts that cannot fit at this size get a smaller one; the rows keep their pitch.
        if (total <= room || size <= 4) break;
        // The eight insets do not shrink with the text, so they are left out of the ratio: room
        // 888 against a total of 1000 gives 824 / 936, about 0.88. The cap of 0.95 makes each try
        // visibly smaller even when the ratio is close to 1, and size 4 ends the search whether
        // the texts fit or not.
        size = std::max(4.0, size * std::min(0.95, (room - 8 * kKeyTextInset) / std::max(1.0, total - 8 * kKeyTextInset)));
    }
    const std::vector<double> widths = shareColumnWidths(need, need, weight, room);
    // x keeps its fractions and only the stored positions are truncated, so rounding does not add
    // up from column to column.
    double x = l.colNumber;
    l.colDescription = std::trunc(x += widths[0]);
    l.colStrands = std::trunc(x += widths[1]);
    l.colLast = std::trunc(x += widths[2]);
    l.colRightEdge = l.colTableRight - kKeyTextInset;
    return l;
}

void drawTile(QPainter& g, const QImage& tile, double x, double y, double side) {
    // A missing picture leaves the place empty, so callers can pass a null image. The side can
    // fall below zero at very small font sizes.
    if (tile.isNull() || side <= 0) return;
    g.drawImage(QRectF(x, y, side, side), tile, QRectF(0, 0, 64, 64));
}

void drawRight(QPainter& g, const Layout& l, const QString& text, int i) {
    // Measures with the painter's current font, which must therefore be the layout's font when
    // this is called.
    const double width = QFontMetricsF(g.font()).horizontalAdvance(text);
    const double estimateX = std::trunc(l.colRightEdge - l.margin - width);
    g.drawText(QPointF(estimateX + l.margin, l.rowBaseline(i)), text);
}

// Every palette entry has its row, used or not: the key doubles as the chart's shopping list.
int paletteRows(const Chart& c) {
    // Rows are numbered from 1 because entry 0 is the cloth; the result is also the index of the
    // last entry, and a negative total gives no rows.
    return std::clamp(c.palTotalcols, 0, Chart::kPaletteSlots - 1);
}

// A knitting chart's yarns are known by their number alone: it stands where the name would, and
// the key has no number or strands.
KeyRowTexts threadRowTexts(const Chart& c, const ChartUsage& u, const KeyPageSettings& s, int r) {
    const auto ri = size_t(r);
    KeyRowTexts t;
    QString number = c.palNumber[ri];
    // The bar is a mark and not part of the number: threadRow reads it from palNumber to turn the
    // canvas picture. Only the first one is removed, so |310 is shown as 310.
    if (const qsizetype bar = number.indexOf(u'|'); bar >= 0) number.remove(bar, 1);
    if (c.bIsKnit) {
        t.description = number;
    } else {
        t.number = number;
        t.description = c.palName[ri];
        if (c.palStrands[ri] != 0) t.strands = QString::number(c.palStrands[ri]);
    }
    // On a plastic chart entry 1 is shown with the wood picture and has no amount.
    if (c.bIsPlastic && r == 1) return t;
    // Relies on the lengths per stitch and per knot that SetLengthPerStitches prepares. 200
    // stitches of 0.5 in, 10 knots of 1 in and 30 in of backstitch make 140 in.
    const double inches = double(u.Count_Stitches[ri]) * u.dfStitchLength +
                          double(u.Count_Knots[ri]) * u.dfKnotLength + u.Count_BackstitchInches[ri];
    if (s.lastColumn == 0)
        t.last = keyCountText(u.Count_Stitches[ri], u.Count_Backstitch[ri], s.ExtraKeyItems);
    else if (s.lastColumn == 1)
        t.last = keyLengthText(inches, c.palStrands[ri], s);
    else if (s.lastColumn == 2)
        t.last = keySkeinText(inches, c.palStrands[ri], s.locale);
    return t;
}

KeyRowTexts beadRowTexts(const FoundBead& row) {
    return {row.ThreadNum, row.Description + u' ' + row.ColorName, QString(),
            QStringLiteral("x ") + QString::number(row.Count)};
}

KeyRowTexts backstitchRowTexts(const FoundBS& row, const QFont& font) {
    KeyRowTexts t{row.ThreadNum, Strings::get("tBackStitch"), QString::number(row.Strands),
                  QStringLiteral(" x ") + QString::number(row.Count), true};
    // The line sample is at least as long as the label, with its gaps.
    t.sample = 2 * QFontMetricsF(font).horizontalAdvance(t.description) + 12;
    return t;
}

void threadRow(QPainter& g, const Layout& l, const Chart& c, const ChartUsage& u, const KeyPictures& p,
               const KeyPageSettings& s, int r, int i) {
    const auto ri = size_t(r);
    const QColor swatch = s.bprintRealCols ? c.palRGB[ri] : c.palrgbalt[ri];
    // The swatch starts at margin + 32 and ends at colNumber - 8, on the rule before the number.
    const double swatchW = l.colNumber - l.margin - 40;
    const auto tile = [&](const std::array<QImage, 258>* set) { return set ? (*set)[ri] : QImage(); };
    const int style = s.cellStyle;
    // Style 0 shows the colour band alone, 3 the band with the cell picture over it, 1 the symbol
    // and 2 or 4 the cell picture without a band. Plastic charts replace the band with the wood or
    // canvas picture, for style 4 as well.
    if (style == 0 || style >= 3) {
        if (c.bIsPlastic && r == 1) {
            if (!s.woodpic.isNull())
                g.drawImage(QRectF(l.cellX, l.rowTop(i) + l.cellInset, l.cellSide, l.cellSide), s.woodpic);
        } else if (c.bIsPlastic) {
            // The canvas picture is made here: the cell pictures a print has are those of its
            // style, and a colour-blocks print has none.
            const QImage canvas = CanvasTile(c.palRGB[0], swatch);
            const bool turned = c.palNumber[ri].startsWith(u'|');
            drawTile(g, turned ? canvas.transformed(QTransform().rotate(90)) : canvas, l.cellX,
                     l.rowTop(i) + l.cellInset, l.cellSide);
        } else if (style != 4) {
            g.fillRect(QRectF(l.swatchX, l.bandTop(i), swatchW, l.rowPitch), swatch);
            // A blended thread shows its second colour as a grid of thin lines, 4 apart, over the
            // first.
            if (const auto& blend = c.palRGBBlend[ri]) {
                g.setPen(QPen(*blend, 0));
                for (double k = 0; k <= swatchW; k += 4)
                    g.drawLine(QPointF(l.swatchX + k, l.bandTop(i)),
                               QPointF(l.swatchX + k, l.bandTop(i) + l.rowPitch + 1));
                for (double j = 0; j <= l.rowPitch; j += 4)
                    g.drawLine(QPointF(l.swatchX, l.bandTop(i) + j),
                               QPointF(l.colNumber - 8, l.bandTop(i) + j));
            }
        }
    }
    const double cellY = l.bandTop(i) + l.cellInset;
    if (style == 1 && p.symbols) {
        drawTile(g, p.symbols->symbol(c.palSymbol[ri]), l.cellX, cellY, l.cellSide);
    } else if (style == 2 || style == 4) {
        drawTile(g, tile(p.ColSyms), l.cellX, cellY, l.cellSide);
        // The symbol is drawn at half size near the middle of the cell: with a pitch of 23 and a
        // side of 17.4 it starts 4.6 in and is 8.7 wide. It must follow the cell picture, which
        // would cover it.
        if (s.nDiamondStyle == 4 && s.symbolsInTheMiddle && p.symbols)
            drawTile(g, p.symbols->symbol(c.palSymbol[ri]), l.cellX + 0.2 * l.rowPitch,
                     cellY + 0.2 * l.rowPitch, l.cellSide / 2);
    } else if (style == 3) {
        drawTile(g, tile(p.ColSyms), l.cellX, cellY, l.cellSide);
    }

    // The blend grid leaves its own colour in the pen.
    g.setPen(Qt::black);
    const KeyRowTexts t = threadRowTexts(c, u, s, r);
    g.drawText(QPointF(l.colNumber, l.rowBaseline(i)), t.number);
    g.drawText(QPointF(l.colStrands, l.rowBaseline(i)), t.strands);
    g.drawText(QPointF(l.colDescription, l.rowBaseline(i)), t.description);
    if (!t.last.isEmpty()) drawRight(g, l, t.last, i);
}

void beadRow(QPainter& g, const Layout& l, const FoundBead& row, int i) {
    // A pitch of 24 gives a disc 20 across, with a black dot 4 across set 5 in from the left and
    // top. Fill and outline are drawn separately, so pen and brush are switched off in turn.
    const double d = std::trunc((l.rowPitch + 1) * 0.8);
    const double x0 = std::trunc(l.cellX);
    const double y0 = std::trunc(l.rowTop(i) + l.rowPitch / 4);
    g.setPen(Qt::NoPen);
    g.setBrush(row.RGBColor);
    g.drawEllipse(QRectF(x0, y0, d, d));
    g.setBrush(Qt::NoBrush);
    g.setPen(Qt::black);
    g.drawEllipse(QRectF(x0, y0, d, d));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::black);
    g.drawEllipse(QRectF(x0 + d / 4, y0 + d / 4, d / 5, d / 5));
    g.setBrush(Qt::NoBrush);
    g.setPen(Qt::black);
    g.drawText(QPointF(l.colNumber, l.rowBaseline(i)), row.ThreadNum);
    g.drawText(QPointF(l.colDescription, l.rowBaseline(i)), row.Description + u' ' + row.ColorName);
    drawRight(g, l, QStringLiteral("x ") + QString::number(row.Count), i);
}

void backstitchRow(QPainter& g, const Layout& l, const FoundBS& row, const KeyPageSettings& s, int i) {
    QColor colour = row.RGBColor;
    if (s.bBSGrey) {
        // A plain average of the channels: 200, 100 and 0 give 100.
        const int grey = (colour.red() + colour.green() + colour.blue()) / 3;
        colour = QColor(grey, grey, grey);
    }
    g.fillRect(QRectF(l.swatchX, l.bandTop(i), l.colNumber - l.margin - 40, l.rowPitch), colour);
    const QPen before = g.pen();
    const QString label = Strings::get("tBackStitch");
    g.setPen(Qt::black);
    g.drawText(QPointF(l.colDescription, l.rowBaseline(i)), label);
    const double width = (l.rowPitch + 1) * 0.5;
    // Flat caps keep dashes and gaps at their set lengths; square or round caps would reach into
    // the gaps, which matters with a pen half a row wide.
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap);
    // QPen's dash pattern is already in pen widths.
    if (const auto dash = keyDashLengths(row.Pattern)) pen.setDashPattern({dash->first, dash->second});
    g.setPen(pen);
    const double w = QFontMetricsF(g.font()).horizontalAdvance(label);
    // Halfway between the row's top and its text baseline.
    const double y = l.keyTop + (i + 1.5) * l.rowPitch;
    g.drawLine(QPointF(l.colDescription + w + 4, y), QPointF(l.colStrands - 8 - w, y));
    g.setPen(before);
    g.setPen(Qt::black);
    g.drawText(QPointF(l.colNumber, l.rowBaseline(i)), row.ThreadNum);
    g.drawText(QPointF(l.colStrands, l.rowBaseline(i)), QString::number(row.Strands));
    g.drawText(QPointF(l.colLast, l.rowBaseline(i)), QStringLiteral(" x ") + QString::number(row.Count));
}

} // namespace

QString keyCountText(qint64 stitches, double backstitches, bool extraKeyItems) {
    QString t = QString::number(stitches);
    // Without extra rows the backstitches have no row of their own.
    if (backstitches > 0 && !extraKeyItems)
        t += QStringLiteral(" + ") + QString::number(std::llround(backstitches)) + QStringLiteral("bs");
    return t;
}

// Metric wins over yards when both are set. 72 inches become 182.88 cm or 2.00 yd., and with
// optMultiply and 2 strands 4.00 yd. The limit is tested after conversion, in the unit shown;
// written as a negation, it also turns a NaN into an empty text.
QString keyLengthText(double inches, qint64 strands, const KeyPageSettings& s) {
    double length = inches;
    QString unit = QStringLiteral(" in.");
    if (s.bMetric) {
        length *= 2.54;
        unit = QStringLiteral(" cm");
    } else if (s.ImperialAsYards) {
        length /= 36.0;
        unit = QStringLiteral(" yd.");
    }
    if (s.optMultiply) length *= double(strands);
    if (!(length > 0.01)) return {};
    return hashPointZeroZero(length) + unit;
}

QString keySkeinText(double inches, qint64 strands, const QLocale& locale) {
    // Strands are always multiplied in here, whatever optMultiply says, so an entry with 0 strands
    // gets no text.
    const double strandInches = double(strands) * inches;
    if (!(strandInches > 0.1)) return {};
    return skeinText(strandInches, locale);
}

std::optional<std::pair<double, double>> keyDashLengths(const QString& pattern) {
    // The first character gives the dash and the last one the gap, both in pen widths: 32 means a
    // dash of 3 and a gap of 2 * 1.2 = 2.4. An empty pattern, or one ending in 0, means a solid
    // line.
    if (pattern.isEmpty() || !(pattern.back() > u'0')) return std::nullopt;
    return std::pair{double(digitValue(pattern.front())), digitValue(pattern.back()) * 1.2};
}

int keyRowCount(const Chart& chart, const ChartUsage& usage, bool extraKeyItems) {
    // An empty pointer in the list still counts, as renderkey keeps a blank row for it.
    return paletteRows(chart) + (extraKeyItems ? int(usage.ExtraKeyItems.size()) : 0);
}

void renderkey(QPainter& g, const QSize& page, const Chart& c, ChartUsage& u, const KeyPictures& p,
               int firstRow, int rowCount, const KeyPageSettings& s) {
    // Must come before any row text is made, since threadRowTexts multiplies by the lengths set
    // here; this is why the usage is not const.
    SetLengthPerStitches(c, u);
    const int threadRows = paletteRows(c);
    // Every page of the key has the same columns: they are measured on all its rows.
    std::vector<KeyRowTexts> texts;
    texts.reserve(size_t(threadRows) + u.ExtraKeyItems.size());
    for (int r = 1; r <= threadRows; ++r) texts.push_back(threadRowTexts(c, u, s, r));
    const QFont measured = keyFont(s, s.keyFontSize * s.keyScale);
    // This setting decides only what is measured. The drawing loop goes by firstRow and rowCount
    // alone, so a caller should get its count from keyRowCount with the same setting.
    if (s.ExtraKeyItems)
        for (const auto& item : u.ExtraKeyItems) {
            if (const auto* bead = std::get_if<std::shared_ptr<FoundBead>>(&item); bead && *bead)
                texts.push_back(beadRowTexts(**bead));
            else if (const auto* bs = std::get_if<std::shared_ptr<FoundBS>>(&item); bs && *bs)
                texts.push_back(backstitchRowTexts(**bs, measured));
        }
    const Layout l = layoutFor(page, s, c.bIsKnit, texts);
    g.fillRect(QRectF(0, 0, l.W, l.H), Qt::white);
    g.setPen(Qt::black);
    g.setFont(l.font);

    const double header = l.keyTop + l.rowPitch;
    if (!c.bIsKnit) {
        g.drawText(QPointF(l.colNumber, header), Strings::get("lNumber"));
        g.drawText(QPointF(l.colStrands, header), Strings::get("msStrands"));
    }
    g.drawText(QPointF(l.colDescription, header), Strings::get("ldescription"));
    if (s.lastColumn == 0)
        g.drawText(QPointF(l.colLast, header), QStringLiteral("No."));
    else if (s.lastColumn == 1 || s.lastColumn == 2)
        g.drawText(QPointF(l.colLast, header), Strings::get("msEstLength"));

    for (int i = 0; i < rowCount; ++i) {
        // Rows run on across pages from 1: threads first, then extra items. With 30 threads, row
        // 31 is item 0 of the extra list. Row 0 and rows past the end stay blank but are still
        // ruled.
        const int r = firstRow + i;
        if (r <= threadRows) {
            if (r >= 1) threadRow(g, l, c, u, p, s, r, i);
            continue;
        }
        const auto k = size_t(r - threadRows - 1);
        if (k >= u.ExtraKeyItems.size()) continue;
        if (const auto* bead = std::get_if<std::shared_ptr<FoundBead>>(&u.ExtraKeyItems[k]); bead && *bead)
            beadRow(g, l, **bead, i);
        else if (const auto* bs = std::get_if<std::shared_ptr<FoundBS>>(&u.ExtraKeyItems[k]); bs && *bs)
            backstitchRow(g, l, **bs, s, i);
        // The row functions may leave another pen behind; the next row expects the layout's font
        // and a black pen.
        g.setPen(Qt::black);
        g.setFont(l.font);
    }

    if (s.printtitle && !c.ChartTitle.isEmpty()) {
        g.setFont(keyFont(s, 2 * l.rowPitch));
        const QString title = c.ChartTitle.trimmed();
        const double w = QFontMetricsF(g.font()).horizontalAdvance(title);
        // Centred on the whole page, with its baseline two pitches above keyTop, in the space that
        // titleSpace sets aside.
        g.drawText(QPointF((l.W - w) / 2, l.keyTop - 2 * l.rowPitch), title);
    }
    // The title's larger font must not carry over to the footer.
    g.setFont(l.font);
    const double footer = l.H - 1.2 * l.textSize;
    if (s.bShowPageNo)
        g.drawText(QPointF(l.margin + 30, footer),
                   (Strings::get("mPage") + u' ' + QString::number(s.pageIndex + 1)).trimmed());
    if (s.copyright && !c.mCopyRite.trimmed().isEmpty()) {
        const double w = QFontMetricsF(g.font()).horizontalAdvance(c.mCopyRite);
        g.drawText(QPointF(l.W - l.margin - w - 30, footer), c.mCopyRite);
    }
    g.setPen(QPen(Qt::black, 0));
    // One rule above the heading, one below it and one under each row: 10 rows take 12 rules.
    // Rules come after the rows so that the swatches do not cover them.
    for (int k = 0; k <= rowCount + 1; ++k) {
        const double y = l.keyTop + k * l.rowPitch + l.quarter;
        g.drawLine(QPointF(l.margin + 30, y), QPointF(l.colTableRight, y));
    }
    const double top = l.keyTop + l.quarter;
    const double bottom = l.keyTop + (rowCount + 1) * l.rowPitch + l.quarter;
    // The 8 matches kKeyTextInset, by which each text stands clear of the rule on its left; the
    // two must change together.
    for (const double x : {l.margin + 30, l.colNumber - 8, l.colDescription - 8, l.colStrands - 8,
                           l.colLast - 8, l.colTableRight})
        g.drawLine(QPointF(x, top), QPointF(x, bottom));
}
