/*
 * Puts the cells, lines, marks and comment boxes of an InternalClip into a Chart; the clip is only
 * read. The two ordinary pastes send each colour through pastedColour and store through
 * Add_Stitch, Add_bs and Add_Bead, so clip.alias has to be filled before they run with colour -1.
 * The no-match paste and the placement at the origin keep the clip's own numbers and write cells
 * straight into the chart. The layer paste leaves the chart's cells alone and turns the clip into
 * XML text plus a thumbnail, stored as a new row.
 */
#include "chart/ClipPaste.h"

#include "chart/Chart.h"
#include "chart/Layers.h"
#include "chart/MarkEdits.h"
#include "chart/PictureText.h"
#include "chart/ShapeEdits.h"

#include <QPainter>
#include <QXmlStreamWriter>

#include <cmath>
#include <utility>

namespace {

// Both ends belong to the range, and a NaN fails the test.
bool inRange(double v, double low, double high) {
    return low <= v && v <= high;
}

// A point lying exactly on ChartWidth or ChartHeight still counts, the same limit that the cell
// loops apply to their column and row numbers.
bool onChart(const Chart& w, double x, double y) {
    return inRange(x, 0, w.ChartWidth) && inRange(y, 0, w.ChartHeight);
}

// The clip's comment boxes whose top-left cell lies inside its rectangle, short of its last row
// and column, moved by the offset; no test against the chart's bounds.
void pasteCommentBoxes(Chart& w, const InternalClip& clip, double dx, double dy) {
    for (const CommentBox& b : clip.comments_copy) {
        if (!(clip.seltop <= b.Top && b.Top < clip.selbottom && clip.selleft <= b.Left &&
              b.Left < clip.selright))
            continue;
        CommentBox n = b;
        // trunc cuts toward zero, so half-cell offsets still give whole positions: Top 3 with dy
        // 1.5 becomes 4, and Top 0 with dy -0.5 stays 0.
        n.Top = qint64(std::trunc(double(b.Top) + dy));
        n.Left = qint64(std::trunc(double(b.Left) + dx));
        w.mCommentBoxes.append(n);
    }
}

// Nine significant digits are enough to read any float back to exactly the same value, so
// positions survive the trip through text.
QString floatText(float value) {
    return QString::number(double(value), 'g', 9);
}

// An id no row of the chart has: one past the largest numeric id.
QString unusedLayerId(const Chart& chart) {
    // Ids that do not parse as numbers are ignored, as are negative ones. Rows "3", "x" and "7"
    // give "8"; a chart without rows gives "1".
    qint64 largest = 0;
    for (const LayerRow& row : chart.layerRows) {
        bool ok = false;
        const qint64 id = row.id.toLongLong(&ok);
        if (ok && id > largest) largest = id;
    }
    return QString::number(largest + 1);
}

} // namespace

// The difference is one less than the number of columns, which picks the middle cell. Columns 0 to
// 4 give 2, the exact middle; columns 0 to 3 give 1.5, cut to 1, the left one of the two middle
// columns.
int clipHalfWidth(const InternalClip& clip, bool atCorner) {
    return atCorner ? 0 : int(std::trunc((clip.selright - clip.selleft) / 2.0));
}

int clipHalfHeight(const InternalClip& clip, bool atCorner) {
    return atCorner ? 0 : int(std::trunc((clip.selbottom - clip.seltop) / 2.0));
}

// Clip colour 0 gets no special treatment here: with a fixed colour it comes back as that colour.
// A caller that wants empty to stay empty has to test for 0 itself, as cellColour does in
// pasteClipIntoChart.
int pastedColour(const InternalClip& clip, qint64 clipColour, int colour) {
    if (colour != -1) return colour;
    // Colours of lines and marks arrive as 64-bit numbers, so both ends are checked before the
    // value is used as an index into alias.
    if (clipColour < 0 || clipColour >= InternalClip::kSlots) return 0;
    const int mapped = clip.alias[std::size_t(clipColour)];
    return mapped < 0 || mapped > Chart::kMaxCellColour ? 0 : mapped;
}

// Runs in the order cells, lines, comment boxes, marks. Whatever would land off the chart is
// dropped piece by piece, so a clip hanging over an edge still pastes the part that fits.
void pasteClipIntoChart(Chart& w, const InternalClip& clip, int dx, int dy, int colour) {
    // Keeps 0 as 0, otherwise a paste in one fixed colour would also fill the empty half of a
    // split cell.
    auto cellColour = [&](int c) { return c == 0 ? 0 : pastedColour(clip, c, colour); };
    for (int i = clip.selleft; i <= clip.selright; ++i) {
        const int tx = i + dx;
        // ChartWidth is itself an accepted column. With clip columns 0 to 4 and dx -2, columns 0
        // and 1 are skipped and column 2 lands on chart column 0.
        if (tx < 0 || tx > w.ChartWidth) continue;
        for (int j = clip.seltop; j <= clip.selbottom; ++j) {
            const int ty = j + dy;
            if (ty < 0 || ty > w.ChartHeight) continue;
            int c1 = 0, c2 = 0, dir = 0;
            clip.GetAll(i, j, c1, c2, dir);
            const int p1 = cellColour(c1), p2 = cellColour(c2);
            if (dir == 0) {
                // The test looks at the clip's c1, not at the mapped p1. An empty cell is passed
                // over, while a coloured cell whose colour maps to 0 still reaches Add_Stitch with
                // 0.
                if (c1 != 0) w.Add_Stitch(tx, ty, Chart::kFull, p1);
            } else if (dir == 1) {
                // Direction 1 holds c1 at the lower left and c2 at the upper right; the other
                // direction holds c1 at the upper left and c2 at the lower right. Both halves are
                // sent, even when one of them is 0.
                w.Add_Stitch(tx, ty, Chart::kUpperRight, p2);
                w.Add_Stitch(tx, ty, Chart::kLowerLeft, p1);
            } else {
                w.Add_Stitch(tx, ty, Chart::kLowerRight, p2);
                w.Add_Stitch(tx, ty, Chart::kUpperLeft, p1);
            }
        }
    }
    for (const auto& [key, b] : clip.bs_copy) {
        // Lines are not tested against the clip's rectangle, only against the chart. A line with
        // one end off the chart is dropped whole, not shortened.
        const float x1 = float(b.x1) + float(dx), x2 = float(b.x2) + float(dx);
        const float y1 = float(b.y1) + float(dy), y2 = float(b.y2) + float(dy);
        if (!onChart(w, x1, y1) || !onChart(w, x2, y2)) continue;
        Add_bs(w, x1, y1, x2, y2, pastedColour(clip, b.cul, colour), int(b.DaisyType));
    }
    pasteCommentBoxes(w, clip, dx, dy);
    for (const auto& [key, k] : clip.knots_copy) {
        // Marks sit on grid lines, so the far limit is the outer edge of the last cell: a clip of
        // columns 0 to 4 accepts x from 0 up to and including 5.
        const float kx = float(k.x1), ky = float(k.y1);
        if (!inRange(kx, clip.selleft, clip.selright + 1) || !inRange(ky, clip.seltop, clip.selbottom + 1))
            continue;
        const float nx = kx + float(dx), ny = ky + float(dy);
        if (!onChart(w, nx, ny)) continue;
        Add_Bead(w, nx, ny, pastedColour(clip, k.Cul, colour), int(k.bIsBead));
    }
}

// The offsets may be fractional, which the cell planes cannot hold, so each coloured cell becomes
// one or two block marks. Colours are tested for 0 before pastedColour is called, so empty halves
// add nothing.
void pasteClipHalfCells(Chart& w, const InternalClip& clip, double dx, double dy, int colour) {
    for (int i = clip.selleft; i <= clip.selright; ++i) {
        const double X = i + dx;
        if (X < 0 || X > w.ChartWidth) continue;
        for (int j = clip.seltop; j <= clip.selbottom; ++j) {
            const double Y = j + dy;
            if (Y < 0 || Y > w.ChartHeight) continue;
            int c1 = 0, c2 = 0, dir = 0;
            clip.GetAll(i, j, c1, c2, dir);
            if (c1 > 0) {
                // The position is the block's top-left corner. A direction 1 cell at (3, 4) moved
                // by 0.5 each way puts c1, its lower-left quarter, at (3.5, 5) and c2, its
                // upper-right quarter, at (4, 4.5).
                if (dir == 0)
                    Add_Bead(w, X, Y, pastedColour(clip, c1, colour), 5);
                else if (dir == 1)
                    Add_Bead(w, X, Y + 0.5, pastedColour(clip, c1, colour), 2);
                else
                    Add_Bead(w, X, Y, pastedColour(clip, c1, colour), 2);
            }
            if (c2 > 0) {
                if (dir == 1)
                    Add_Bead(w, X + 0.5, Y, pastedColour(clip, c2, colour), 2);
                else
                    Add_Bead(w, X + 0.5, Y + 0.5, pastedColour(clip, c2, colour), 2);
            }
        }
    }
    // R and B are the outer edges of the last column and row, hence the added 1. Unlike
    // pasteClipIntoChart, this paste also drops lines that have an end outside these edges.
    const double L = clip.selleft, R = clip.selright + 1, T = clip.seltop, B = clip.selbottom + 1;
    for (const auto& [key, b] : clip.bs_copy) {
        const float x1 = float(b.x1), x2 = float(b.x2), y1 = float(b.y1), y2 = float(b.y2);
        if (!inRange(x1, L, R) || !inRange(x2, L, R) || !inRange(y1, T, B) || !inRange(y2, T, B)) continue;
        const float nx1 = x1 + float(dx), nx2 = x2 + float(dx), ny1 = y1 + float(dy), ny2 = y2 + float(dy);
        if (!onChart(w, nx1, ny1) || !onChart(w, nx2, ny2)) continue;
        Add_bs(w, nx1, ny1, nx2, ny2, pastedColour(clip, b.cul, colour), int(b.DaisyType));
    }
    pasteCommentBoxes(w, clip, dx, dy);
    for (const auto& [key, k] : clip.knots_copy) {
        const float kx = float(k.x1), ky = float(k.y1);
        if (!inRange(kx, L, R) || !inRange(ky, T, B)) continue;
        const float nx = kx + float(dx), ny = ky + float(dy);
        if (!onChart(w, nx, ny)) continue;
        Add_Bead(w, nx, ny, pastedColour(clip, k.Cul, colour), int(k.bIsBead));
    }
}

void pasteClipNoMatches(Chart& w, const InternalClip& clip, int dx, int dy) {
    // Numbers a cell cannot hold become 0. The alias is never consulted, so the result is right
    // only where chart and clip number their colours alike.
    auto own = [](int c) { return c < 0 || c > Chart::kMaxCellColour ? 0 : c; };
    for (int i = clip.selleft; i <= clip.selright; ++i) {
        const int tx = i + dx;
        if (tx < 0 || tx > w.ChartWidth) continue;
        for (int j = clip.seltop; j <= clip.selbottom; ++j) {
            const int ty = j + dy;
            if (ty < 0 || ty > w.ChartHeight) continue;
            int c1 = 0, c2 = 0, dir = 0;
            clip.GetAll(i, j, c1, c2, dir);
            if (c1 > 0) {
                // Has to run before SetCul1 overwrites the old colour. A chart cell with 7 and no
                // second colour, under a clip half with c1 = 3, ends as 3 and 7. Nothing moves
                // when the colours are equal or the second place is taken.
                if (w.cul1(tx, ty) != c1 && w.cul2(tx, ty) == 0) w.SetCul2(tx, ty, w.cul1(tx, ty));
                w.SetCul1(tx, ty, own(c1));
                w.SetHSDir(tx, ty, dir);
            }
            // A second clip colour replaces the one just moved aside: chart 7 under clip 3 and 4
            // ends as 3 and 4. With only c2 = 4 in the clip, the chart's 7 stays first and the 4
            // goes beside it.
            if (c2 > 0) {
                w.SetCul2(tx, ty, own(c2));
                w.SetHSDir(tx, ty, dir);
            }
        }
    }
    for (const auto& [key, b] : clip.bs_copy) {
        const float x1 = float(b.x1) + float(dx), x2 = float(b.x2) + float(dx);
        const float y1 = float(b.y1) + float(dy), y2 = float(b.y2) + float(dy);
        if (!onChart(w, x1, y1) || !onChart(w, x2, y2)) continue;
        Add_bs(w, x1, y1, x2, y2, own(int(b.cul)), int(b.DaisyType));
    }
    for (const auto& [key, k] : clip.knots_copy) {
        const float kx = float(k.x1), ky = float(k.y1);
        if (!inRange(kx, clip.selleft, clip.selright + 1) || !inRange(ky, clip.seltop, clip.selbottom + 1))
            continue;
        const float nx = kx + float(dx), ny = ky + float(dy);
        if (!onChart(w, nx, ny)) continue;
        Add_Bead(w, nx, ny, own(int(k.Cul)), int(k.bIsBead));
    }
}

// The text gives positions relative to the anchor cell, while the thumbnail starts at the clip's
// top-left cell; halfW and halfH convert between the two. Cells outside the clip's rectangle are
// left out, but lines and marks are all written without a test.
QString pasteClipAsLayer(Chart& target, const InternalClip& clip, int x, int y, bool atCorner, int colour) {
    const int halfW = clipHalfWidth(clip, atCorner), halfH = clipHalfHeight(clip, atCorner);
    const int columns = clip.selright - clip.selleft + 1, rows = clip.selbottom - clip.seltop + 1;
    int s = 3;
    QImage thumb(columns * s, rows * s, QImage::Format_ARGB32);
    // A QImage is null when its memory cannot be had, so a very large clip gets a second try at
    // one pixel per cell instead of three.
    if (thumb.isNull()) {
        s = 1;
        thumb = QImage(columns, rows, QImage::Format_ARGB32);
    }
    // Nothing has been added to the chart yet, so giving up here leaves its layers unchanged and
    // the caller gets an empty string.
    if (thumb.isNull()) return {};
    // A new QImage holds undefined pixels; without the fill, cells that are not painted would show
    // noise.
    thumb.fill(Qt::transparent);
    const QString uid = unusedLayerId(target);
    auto colourOf = [&](qint64 c) -> std::optional<QColor> {
        // An item whose colour falls outside the palette is still written to the text and is
        // merely left unpainted.
        const int p = pastedColour(clip, c, colour);
        if (p < 0 || p >= Chart::kPaletteSlots) return std::nullopt;
        return target.palRGB[std::size_t(p)];
    };

    // Written twice: the panel row keeps the text without the thumbnail, the result has it.
    auto write = [&](bool withThumbnail, bool draw) {
        QString text;
        QXmlStreamWriter xml(&text);
        QPainter g;
        if (draw) g.begin(&thumb);
        xml.writeStartElement(QStringLiteral("Layer"));
        xml.writeStartElement(QStringLiteral("Properties"));
        // This is the last column's number counted from 0, not the number of columns: a clip of
        // columns 2 to 6 writes 4.
        xml.writeAttribute(QStringLiteral("chartwidth"), QString::number(clip.selright - clip.selleft));
        xml.writeAttribute(QStringLiteral("chartheight"), QString::number(clip.selbottom - clip.seltop));
        xml.writeAttribute(QStringLiteral("left"), QString::number(x));
        xml.writeAttribute(QStringLiteral("top"), QString::number(y));
        xml.writeAttribute(QStringLiteral("uid"), uid);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Stitches"));
        for (int i = clip.selleft; i <= clip.selright; ++i)
            for (int j = clip.seltop; j <= clip.selbottom; ++j) {
                int c1 = 0, c2 = 0, dir = 0;
                clip.GetAll(i, j, c1, c2, dir);
                if (c1 + c2 == 0) continue;
                // With columns 2 to 6 and halfW 2, column 2 gets X = -2 and column 4, the anchor,
                // gets 0. Pasted at a corner, the numbers start at 0.
                const int X = i - clip.selleft - halfW, Y = j - clip.seltop - halfH;
                xml.writeStartElement(QStringLiteral("Stitch"));
                xml.writeAttribute(QStringLiteral("X"), QString::number(X));
                xml.writeAttribute(QStringLiteral("Y"), QString::number(Y));
                xml.writeAttribute(QStringLiteral("HSDIR"), QString::number(dir));
                xml.writeAttribute(QStringLiteral("C"), QString::number(pastedColour(clip, c1, colour)));
                xml.writeAttribute(QStringLiteral("C2"), QString::number(pastedColour(clip, c2, colour)));
                xml.writeEndElement();
                // The thumbnail shows a split cell as one plain square in the colour of c1, or of
                // c2 when c1 is empty.
                if (draw)
                    if (const auto fill = colourOf(c1 > 0 ? c1 : c2))
                        g.fillRect((X + halfW) * s, (Y + halfH) * s, s, s, *fill);
            }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Backstitches"));
        for (const auto& [key, b] : clip.bs_copy) {
            // a and bb are the two x positions, c and d the two y positions, all relative to the
            // anchor like the cells.
            const float a = float(float(b.x1) - halfW - clip.selleft),
                        bb = float(float(b.x2) - halfW - clip.selleft);
            const float c = float(float(b.y1) - halfH - clip.seltop),
                        d = float(float(b.y2) - halfH - clip.seltop);
            xml.writeStartElement(QStringLiteral("BackStitch"));
            xml.writeAttribute(QStringLiteral("X1"), floatText(a));
            xml.writeAttribute(QStringLiteral("X2"), floatText(bb));
            xml.writeAttribute(QStringLiteral("Y1"), floatText(c));
            xml.writeAttribute(QStringLiteral("Y2"), floatText(d));
            xml.writeAttribute(QStringLiteral("DAISY"), QString::number(b.DaisyType));
            xml.writeAttribute(QStringLiteral("CUL"), QString::number(pastedColour(clip, b.cul, colour)));
            xml.writeEndElement();
            if (draw)
                if (const auto pen = colourOf(b.cul)) {
                    g.setPen(*pen);
                    g.drawLine(QPointF((a + halfW) * s, (c + halfH) * s),
                               QPointF((bb + halfW) * s, (d + halfH) * s));
                }
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("KnotsAndBeads"));
        for (const auto& [key, k] : clip.knots_copy) {
            const float kx = float(float(k.x1) - halfW - clip.selleft),
                        ky = float(float(k.y1) - halfH - clip.seltop);
            xml.writeStartElement(QStringLiteral("knot"));
            xml.writeAttribute(QStringLiteral("X1"), floatText(kx));
            xml.writeAttribute(QStringLiteral("Y1"), floatText(ky));
            xml.writeAttribute(QStringLiteral("Bead"), QString::number(k.bIsBead));
            xml.writeAttribute(QStringLiteral("CUL"), QString::number(pastedColour(clip, k.Cul, colour)));
            xml.writeEndElement();
            // Every mark is painted as a square one cell wide from its position, whatever its
            // kind.
            if (draw)
                if (const auto fill = colourOf(k.Cul))
                    g.fillRect(QRectF((kx + halfW) * s, (ky + halfH) * s, s, s), *fill);
        }
        xml.writeEndElement();
        if (draw) g.end();
        if (withThumbnail) {
            xml.writeStartElement(QStringLiteral("Thumbnail"));
            xml.writeAttribute(QStringLiteral("picture"), PictureToString(thumb));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        return text;
    };

    LayerRow row;
    // This call paints the thumbnail as a side effect, so it has to come before thumb is copied
    // into the row and before the final call embeds the picture.
    row.data = write(false, true);
    row.visible = true;
    row.icon = thumb;
    row.transparency = QStringLiteral("&h00000000");
    row.locked = QStringLiteral("False");
    row.id = uid;
    // The front of the list is the top of the panel. The row is empty after the move, which does
    // no harm because the last write uses only uid and thumb.
    target.layerRows.insert(target.layerRows.begin(), std::move(row));
    return write(true, false);
}

// Empty cells are written too, so they clear whatever the chart held there. Nothing is compared
// with the chart's width or height; the caller has to provide a chart large enough for the clip.
void placeClipAtOrigin(Chart& w, const InternalClip& clip) {
    for (int x = clip.selleft; x <= clip.selright; ++x)
        for (int y = clip.seltop; y <= clip.selbottom; ++y) {
            const int s = CellIndex(x, y);
            if (!CellPlane::inside(s)) continue;
            const int tx = x - clip.selleft, ty = y - clip.seltop;
            w.SetCul1(tx, ty, clip.col1_copy[s]);
            w.SetCul2(tx, ty, clip.col2_copy[s]);
            w.SetHSDir(tx, ty, clip.hsdir_copy[s]);
        }
    // At the origin nothing moves: an empty chart takes the clip's entries as they are.
    const bool unmoved = clip.selleft == 0 && clip.seltop == 0;
    // With the same positions the keys stay the same, so the whole dictionary can be taken over
    // without building each key again.
    if (unmoved && w.colBackStitches.isEmpty()) {
        w.colBackStitches = clip.bs_copy;
    } else {
        w.colBackStitches.reserve(w.colBackStitches.size() + clip.bs_copy.size());
        for (const auto& [key, b] : clip.bs_copy) {
            // A moved line needs a new key because keys are made from the entry itself. The string
            // version is made once the final coordinates are in place.
            BackStitch n;
            n.x1 = b.x1 - clip.selleft;
            n.y1 = b.y1 - clip.seltop;
            n.x2 = b.x2 - clip.selleft;
            n.y2 = b.y2 - clip.seltop;
            n.cul = b.cul;
            n.DaisyType = b.DaisyType;
            n.CreateStringVersion();
            w.colBackStitches.insert(BackstitchLineKey(n), std::move(n));
        }
    }
    if (unmoved && w.colKnots.isEmpty()) {
        w.colKnots = clip.knots_copy;
    } else {
        w.colKnots.reserve(w.colKnots.size() + clip.knots_copy.size());
        for (const auto& [key, k] : clip.knots_copy) {
            // The copy brings colour and kind along; only the position changes before the key is
            // made.
            Knot m = k;
            m.x1 = k.x1 - clip.selleft;
            m.y1 = k.y1 - clip.seltop;
            w.colKnots.insert(KnotDictKey(m), m);
        }
    }
}

// Entry 0 is left as the chart has it, since colour 0 stands for an empty cell.
void copyClipPalette(Chart& c, const InternalClip& clip) {
    for (std::size_t i = 1; i <= 255; ++i) {
        c.palRGB[i] = clip.palRGB[i];
        c.palrgbalt[i] = clip.palrgbalt[i];
        c.palName[i] = clip.palname[i];
        c.palNumber[i] = clip.palNumber[i];
        c.palInfo[i] = clip.palinfo[i];
        c.PalColorways[i] = clip.PalColorways[i];
        c.palStrands[i] = clip.palstrands[i];
        c.palRGBBlend[i] = clip.palRGBBlend[i];
    }
    // The clip's count is forced into the range a cell colour can have, so a negative count
    // becomes 0.
    c.palTotalcols = std::clamp(clip.motifcolors, 0, Chart::kMaxCellColour);
}
