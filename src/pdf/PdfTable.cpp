/*
 * Lays out a table of texts and pictures and draws it in parts, as much as fits the height given
 * each time. Setters fill the cells and mark the rows they touch for measuring again; rowHeight
 * measures a row when asked and keeps the result until then. Column fitting works on the cells as
 * they stand, so it belongs after texts, fonts and padding and before drawing. DrawTable remembers
 * the next row between calls and repeats the heading rows in each part. Measuring and drawing
 * share the document's current font, so each selects its cell's font first.
 */
#include "pdf/PdfTable.h"

#include "platform/Dynapdf.h"

#include <QHash>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

// Columns start equally wide: 480 over 4 columns gives 120 each. There is at least one column,
// which keeps the division valid. allocRows only reserves memory; rows come into being through
// AddRow.
PdfTable::PdfTable(Dynapdf& pdf_, int allocRows, int numCols, double width, double defRowHeight)
    : pdf(pdf_), tableWidth(width), defaultHeight(defRowHeight > 0 ? defRowHeight : 12) {
    const int cols = std::max(numCols, 1);
    colWidths.assign(size_t(cols), width / cols);
    defaults.assign(size_t(cols), Cell{});
    rows.reserve(size_t(std::max(allocRows, 0)));
}

double PdfTable::colWidth(int col) const {
    return col >= 0 && col < columnCount() ? colWidths[size_t(col)] : 0;
}

// Throws for an index outside the table, while the setters quietly ignore one that is too large.
const PdfTable::Cell& PdfTable::cell(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        throw std::out_of_range("table cell outside the table");
    return rows[size_t(row)].cells[size_t(col)];
}

// The new row copies the defaults as they are now, so whole-table settings made earlier apply to
// it. A height of 0 or less is stored as 0, which rowHeight reads as the table's default height.
// Returns the new row's index.
int PdfTable::AddRow(double height) {
    Row r;
    r.cells = defaults;
    r.minHeight = height > 0 ? height : 0;
    rows.push_back(std::move(r));
    return rowCount() - 1;
}

// Width 0 hides a column: drawing skips it and fitting leaves it alone. Text wraps differently at
// another width, so the kept heights of the rows are dropped.
void PdfTable::SetColWidth(int col, double width) {
    if (col < 0 || col >= columnCount()) return;
    colWidths[size_t(col)] = std::max(width, 0.0);
    for (Row& r : rows) r.measured = -1;
}

// The one path by which the setters reach cells. A negative row or column means all of them: row
// 2, column -1 in a table of five columns changes cells 0 to 4 of row 2. An index past the end
// does nothing. Kept heights of the rows touched are dropped, since a setting may change how tall
// the row is.
template <typename F> void PdfTable::forCells(int row, int col, F&& f) {
    if (row >= rowCount() || col >= columnCount()) return;
    const int c0 = col < 0 ? 0 : col;
    const int c1 = col < 0 ? columnCount() - 1 : col;
    if (row < 0) {
        // Every row: those added later start with the same setting.
        for (int c = c0; c <= c1; ++c) f(defaults[size_t(c)]);
        for (Row& r : rows) {
            for (int c = c0; c <= c1; ++c) f(r.cells[size_t(c)]);
            r.measured = -1;
        }
        return;
    }
    Row& r = rows[size_t(row)];
    for (int c = c0; c <= c1; ++c) f(r.cells[size_t(c)]);
    r.measured = -1;
}

void PdfTable::SetCellText(int row, int col, int hAlign, int vAlign, const QString& text) {
    forCells(row, col, [&](Cell& c) {
        c.text = text;
        c.hasText = true;
        c.hAlign = hAlign;
        c.vAlign = vAlign;
    });
}

QImage PdfTable::shared(const QImage& picture) {
    // Identical swatches (one per colour of a large key, many alike) are stored once: the document
    // keeps one copy per image it is given.
    const size_t key = qHashBits(picture.constBits(), size_t(picture.sizeInBytes()),
                                 qHash(picture.width()) ^ (size_t(picture.height()) << 16));
    // The hash only narrows the search. Different pictures can share a key, so the comparison of
    // the images decides.
    for (auto it = images.constFind(key); it != images.cend() && it.key() == key; ++it)
        if (*it == picture) return *it;
    images.insert(key, picture);
    return picture;
}

// A null picture leaves the cells as they were. The picture is looked up once, before the loop, so
// the cells addressed together share one image. Its size is in the table's units and independent
// of its pixels.
void PdfTable::SetCellImage(int row, int col, bool foreground, int hAlign, int vAlign, double w, double h,
                            const QImage& picture) {
    if (picture.isNull()) return;
    Picture p{shared(picture), foreground, hAlign, vAlign, std::max(w, 0.0), std::max(h, 0.0)};
    forCells(row, col, [&](Cell& c) { c.picture = p; });
}

void PdfTable::SetBackColor(int row, int col, const QColor& colour) {
    forCells(row, col, [&](Cell& c) { c.back = colour; });
}

void PdfTable::SetTextColor(int row, int col, const QColor& colour) {
    forCells(row, col, [&](Cell& c) { c.textColour = colour; });
}

void PdfTable::SetFont(int row, int col, const QString& family, int style) {
    forCells(row, col, [&](Cell& c) {
        c.family = family;
        c.style = style;
    });
}

void PdfTable::SetFontSize(int row, int col, double size) {
    forCells(row, col, [&](Cell& c) { c.size = size > 0 ? size : 12; });
}

void PdfTable::SetFlags(int row, int col, int flags) {
    forCells(row, col, [&](Cell& c) { c.flags = flags; });
}

void PdfTable::SetCellPadding(int row, int col, double left, double top, double right, double bottom) {
    forCells(row, col, [&](Cell& c) {
        c.pad[0] = left, c.pad[1] = top, c.pad[2] = right, c.pad[3] = bottom;
    });
}

// Top and bottom spacing lie outside the cell's background and borders, padding inside them.
// rowHeight adds both, and drawRow takes them off again in the same way.
void PdfTable::SetCellSpacing(int row, int col, double left, double top, double right, double bottom) {
    forCells(row, col, [&](Cell& c) {
        c.space[0] = left, c.space[1] = top, c.space[2] = right, c.space[3] = bottom;
    });
}

void PdfTable::SetBorderColor(int row, int col, const QColor& colour) {
    forCells(row, col, [&](Cell& c) { c.borderColour = colour; });
}

void PdfTable::SetBorderWidth(int row, int col, double left, double top, double right, double bottom) {
    forCells(row, col, [&](Cell& c) {
        c.border[0] = left, c.border[1] = top, c.border[2] = right, c.border[3] = bottom;
    });
}

// Line widths play no part in rowHeight, so the kept heights stay valid here.
void PdfTable::SetGridWidth(double horizontal, double vertical) {
    gridH = std::max(horizontal, 0.0);
    gridV = std::max(vertical, 0.0);
}

// Must come before any text measuring or writing for the cell, because the document measures with
// the font selected last.
void PdfTable::selectFont(const Cell& c) {
    // "System" is no family a PDF can name; it stands for the text family of the pages.
    const QString family =
        c.family.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Times") : c.family;
    pdf.SetFont(family, c.style, c.size);
}

static Dynapdf::TextAlign textAlign(int hAlign) {
    return hAlign == PdfTable::hCentre ? Dynapdf::taCenter
                                       : hAlign == PdfTable::hRight ? Dynapdf::taRight : Dynapdf::taLeft;
}

// Breaks words wider than the room into pieces by adding line ends; words that fit and the white
// space between them stay as they are. The cell's font must be selected already. With characters
// 10 wide and a room of 40, a word of ten characters becomes lines of 4, 4 and 2.
QString PdfTable::fitted(const QString& text, double room) const {
    QString out;
    QString word;
    const auto flush = [&]() {
        if (word.isEmpty()) return;
        if (pdf.GetTextWidth(word) > room) {
            QString line;
            for (const QChar ch : std::as_const(word)) {
                // A line takes its first character even when that alone is wider than the room, so
                // no empty lines arise when the room is tiny or negative.
                if (!line.isEmpty() && pdf.GetTextWidth(line + ch) > room) {
                    out += line + u'\n';
                    line.clear();
                }
                line += ch;
            }
            out += line;
        } else {
            out += word;
        }
        word.clear();
    };
    for (const QChar ch : text) {
        if (ch.isSpace()) {
            flush();
            out += ch;
        } else {
            word += ch;
        }
    }
    flush();
    return out;
}

// The column width at which no line of the text has to wrap, padding included; 0 without text.
double PdfTable::lineNeed(const Cell& c) {
    if (!c.hasText || c.text.isEmpty()) return 0;
    selectFont(c);
    double need = 0;
    for (const QString& line : c.text.split(u'\n')) need = std::max(need, pdf.GetTextWidth(line.trimmed()));
    return need > 0 ? std::ceil(need + c.pad[0] + c.pad[2]) : 0;
}

// The least column width that keeps the cell's words whole. A widest word of 37.2 with padding of
// 2 on both sides needs 41.2, rounded up to 42.
double PdfTable::cellNeed(const Cell& c) {
    double need = 0;
    if (c.hasText && !c.text.isEmpty()) {
        selectFont(c);
        for (const QString& word : c.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            need = std::max(need, pdf.GetTextWidth(word));
    }
    need = need > 0 ? std::ceil(need + c.pad[0] + c.pad[2]) : 0;
    // A picture may take the padding: some are made as wide as the column.
    return c.picture ? std::max(need, c.picture->w) : need;
}

// Widens columns too narrow for their widest word. The width comes from what the table leaves
// unused and from columns with more than they need; only when that is too little are heading fonts
// made smaller first. Heading needs are kept apart from body needs for that reason.
void PdfTable::FitColumnsToWords() {
    const size_t n = colWidths.size();
    const int heads = std::min(headerRows, rowCount());
    std::vector<double> body(n, 0), head(n, 0);
    for (int r = 0; r < rowCount(); ++r)
        for (size_t c = 0; c < n; ++c) {
            double& need = r < heads ? head[c] : body[c];
            need = std::max(need, cellNeed(rows[size_t(r)].cells[c]));
        }
    // A hidden column needs nothing, so it neither asks for width nor comes back into view.
    const auto need = [&](size_t c) { return colWidths[c] > 0 ? std::max(body[c], head[c]) : 0.0; };
    // The width the columns can give: what the table leaves unused, and what each column has
    // over its own need.
    const auto room = [&]() {
        double used = 0, spare = 0;
        for (size_t c = 0; c < n; ++c) {
            used += colWidths[c];
            if (colWidths[c] > 0) spare += std::max(colWidths[c] - need(c), 0.0);
        }
        return std::max(tableWidth - used, 0.0) + spare;
    };
    const auto shortfall = [&]() {
        double missing = 0;
        for (size_t c = 0; c < n; ++c) missing += std::max(need(c) - colWidths[c], 0.0);
        return missing;
    };
    if (shortfall() <= 0) {
        wholeLines();
        return;
    }
    if (shortfall() > room()) {
        // A heading word wider than everything below it is set smaller, down to the column's
        // width or its body's widest word, whichever is more.
        for (size_t c = 0; c < n; ++c) {
            if (colWidths[c] <= 0 || head[c] <= std::max(body[c], colWidths[c])) continue;
            const double target = std::max(body[c], colWidths[c]);
            for (int r = 0; r < heads; ++r) {
                Cell& cell = rows[size_t(r)].cells[c];
                const double pad = cell.pad[0] + cell.pad[2];
                const double wide = cellNeed(cell);
                if (wide <= target || wide - pad <= 0) continue;
                // Text width grows in step with font size. Size 12 with a word 50 wide, padding 4
                // and target 40 gives 12 * 35.5 / 50 = 8.52; the word is then 35.5 wide, 39.5 with
                // padding. The 0.5 held back keeps the rounding up in cellNeed from passing the
                // target.
                cell.size = std::max(cell.size * (target - pad - 0.5) / (wide - pad), 4.0);
            }
            // Measured again because the floor of size 4 can leave a heading wider than the
            // target; the shortfall below has to count that.
            head[c] = 0;
            for (int r = 0; r < heads; ++r) head[c] = std::max(head[c], cellNeed(rows[size_t(r)].cells[c]));
        }
        for (int r = 0; r < heads; ++r) rows[size_t(r)].measured = -1;
    }
    const double missing = shortfall();
    if (missing <= 0) return;
    // What the table leaves unused comes first; then the columns with the most to spare give,
    // so as few columns as may be change.
    double used = 0;
    for (const double w : colWidths) used += w;
    const double free = std::max(tableWidth - used, 0.0);
    double given = std::min(missing, free);
    std::vector<size_t> givers;
    for (size_t c = 0; c < n; ++c)
        if (colWidths[c] > need(c)) givers.push_back(c);
    // Largest surplus first. If 30 is missing, 10 is unused and two columns can spare 15 and 12,
    // the first gives 15 and the second only the last 5.
    std::sort(givers.begin(), givers.end(),
              [&](size_t a, size_t b) { return colWidths[a] - need(a) > colWidths[b] - need(b); });
    // Changes go into a copy: the needs and surpluses are still worked out from colWidths, which
    // must not move until all the shares are settled.
    std::vector<double> widths = colWidths;
    for (const size_t c : givers) {
        if (given >= missing) break;
        const double take = std::min(colWidths[c] - need(c), missing - given);
        widths[c] -= take;
        given += take;
    }
    // 1 when the whole shortfall was found. Otherwise each narrow column gets the same part of
    // what it lacks: with 20 found of 40, a column short by 10 gains 5. missing is above 0 here,
    // so the division holds.
    const double share = given / missing;
    for (size_t c = 0; c < n; ++c)
        if (colWidths[c] > 0 && need(c) > colWidths[c]) widths[c] += (need(c) - colWidths[c]) * share;
    colWidths = std::move(widths);
    for (Row& r : rows) r.measured = -1;
    wholeLines();
}

void PdfTable::wholeLines() {
    // Only width the table leaves unused is given, to the columns that need least of it first.
    double used = 0;
    for (const double w : colWidths) used += w;
    double free = tableWidth - used;
    std::vector<std::pair<double, size_t>> extra;
    for (size_t c = 0; c < colWidths.size(); ++c) {
        if (colWidths[c] <= 0) continue;
        double need = 0;
        for (const Row& r : rows) need = std::max(need, lineNeed(r.cells[c]));
        if (need > colWidths[c]) extra.emplace_back(need - colWidths[c], c);
    }
    // Smallest wish first, so as many columns as possible get their full lines. With 30 free and
    // wishes of 8, 15 and 20, the first two are met and the 7 left over stays unused. The loop may
    // stop at the first wish that does not fit, as later ones are no smaller.
    std::sort(extra.begin(), extra.end());
    for (const auto& [more, c] : extra) {
        if (more > free) break;
        colWidths[c] += more;
        free -= more;
    }
    if (!extra.empty())
        for (Row& r : rows) r.measured = -1;
}

// The tallest cell decides, but not below the row's own minimum or the default height. Default 12,
// text 24 high, padding 2 + 2 and spacing 1 + 1 give 28 + 2 = 30. The result is kept in measured,
// where a negative value means it has to be worked out anew.
double PdfTable::rowHeight(int row) {
    if (row < 0 || row >= rowCount()) return 0;
    Row& r = rows[size_t(row)];
    if (r.measured >= 0) return r.measured;
    double content = r.minHeight > 0 ? r.minHeight : defaultHeight;
    double spacing = 0;
    for (int c = 0; c < columnCount(); ++c) {
        const Cell& cell = r.cells[size_t(c)];
        spacing = std::max(spacing, cell.space[1] + cell.space[3]);
        const double inner = colWidths[size_t(c)] - cell.pad[0] - cell.pad[2];
        double h = 0;
        if (cell.hasText && !cell.text.isEmpty() && colWidths[size_t(c)] > 0) {
            selectFont(cell);
            // The same wrapping and the same least width of 1 as in drawRow; if the two differed,
            // text would not fit the height measured for it.
            h = pdf.GetFTextHeight(std::max(inner, 1.0), textAlign(cell.hAlign), fitted(cell.text, inner));
        }
        if (cell.picture) h = std::max(h, cell.picture->h);
        if (h > 0) content = std::max(content, h + cell.pad[1] + cell.pad[3]);
    }
    r.measured = content + spacing;
    return r.measured;
}

// height is the row's full height, by which its contents are placed; clipHeight is how much of it
// may show. A cut row thus keeps its layout and loses only its lower end.
void PdfTable::drawRow(int row, double x, double y, double height, double clipHeight) {
    Row& r = rows[size_t(row)];
    QPainter* painter = pdf.painter();
    const bool clipped = clipHeight < height && painter;
    if (clipped) {
        painter->save();
        // The 2 units to the left, right and above leave room for border lines on the edge. Below
        // there is no such margin: the area ends exactly at y + clipHeight.
        painter->setClipRect(QRectF(x - 2, y - 2, tableWidth + 4, clipHeight + 2));
    }
    double left = x;
    for (int c = 0; c < columnCount(); ++c) {
        const Cell& cell = r.cells[size_t(c)];
        const double w = colWidths[size_t(c)];
        const double top = y + cell.space[1];
        const double h = height - cell.space[1] - cell.space[3];
        if (w <= 0) continue;
        if (cell.back) {
            pdf.SetFillColor(*cell.back);
            pdf.Rectangle(left, top, w, h, Dynapdf::pmFill);
        }
        const double inL = left + cell.pad[0], inT = top + cell.pad[1];
        const double inW = std::max(w - cell.pad[0] - cell.pad[2], 0.0);
        const double inH = std::max(h - cell.pad[1] - cell.pad[3], 0.0);
        // Finds the top left corner of a box of the given size inside the padding. A box 10 high
        // centred in 40 starts 15 below the inner top.
        auto place = [&](double iw, double ih, int hA, int vA) {
            const double px = hA == hCentre ? inL + (inW - iw) / 2 : hA == hRight ? inL + inW - iw : inL;
            const double py = vA == vCentre ? inT + (inH - ih) / 2 : vA == vBottom ? inT + inH - ih : inT;
            return QPointF(px, py);
        };
        auto picture = [&]() {
            const Picture& p = *cell.picture;
            const QPointF at = place(p.w, p.h, p.hAlign, p.vAlign);
            pdf.InsertPicture(p.image, at.x(), at.y(), p.w, p.h);
        };
        // The order of painting is background, pictures behind, text, pictures in front, then
        // lines, so borders stay visible over a fill or picture that reaches the edge.
        if (cell.picture && !cell.picture->foreground) picture();
        if (cell.hasText && !cell.text.isEmpty()) {
            selectFont(cell);
            pdf.SetFillColor(cell.textColour);
            const QString text = fitted(cell.text, inW);
            const double th = pdf.GetFTextHeight(std::max(inW, 1.0), textAlign(cell.hAlign), text);
            // Text taller than the cell counts as just as tall, so centred or bottom-aligned text
            // starts at the inner top instead of above it. Horizontal alignment is left to
            // WriteFText, hence hLeft.
            const QPointF at = place(inW, std::min(th, inH), hLeft, cell.vAlign);
            pdf.WriteFText(QRectF(inL, at.y(), std::max(inW, 1.0), th), textAlign(cell.hAlign), text);
        }
        if (cell.picture && cell.picture->foreground) picture();
        // Borders and grid: the wider of the two on each side.
        const double lw = std::max(cell.border[0], gridV), tw = std::max(cell.border[1], gridH);
        const double rw = std::max(cell.border[2], gridV), bw = std::max(cell.border[3], gridH);
        pdf.SetStrokeColor(cell.borderColour);
        auto line = [&](double width, double x1, double y1, double x2, double y2) {
            if (width <= 0) return;
            pdf.SetLineWidth(width);
            pdf.MoveTo(x1, y1);
            pdf.LineTo(x2, y2);
            pdf.StrokePath();
        };
        line(tw, left, top, left + w, top);
        line(bw, left, top + h, left + w, top + h);
        line(lw, left, top, left, top + h);
        line(rw, left + w, top, left + w, top + h);
        left += w;
    }
    if (clipped) painter->restore();
}

// Draws as many whole words of a row as fit the room and leaves the rest in the cell, so the
// stored text gets shorter. Works only for a row with a single text and no picture; returns the
// height drawn, or 0 when nothing was drawn and the row is unchanged.
double PdfTable::drawTextHead(int row, double x, double y, double room) {
    Row& r = rows[size_t(row)];
    int textCell = -1;
    for (int c = 0; c < columnCount(); ++c) {
        const Cell& cell = r.cells[size_t(c)];
        if (cell.picture) return 0;
        if (!cell.hasText || cell.text.isEmpty()) continue;
        if (textCell >= 0) return 0; // two texts cannot be split alike
        textCell = c;
    }
    if (textCell < 0 || colWidths[size_t(textCell)] <= 0) return 0;
    Cell& cell = r.cells[size_t(textCell)];
    const double inner = std::max(colWidths[size_t(textCell)] - cell.pad[0] - cell.pad[2], 1.0);
    const double textRoom = room - cell.space[1] - cell.space[3] - cell.pad[1] - cell.pad[3];
    // The longest run of whole words from the start that fits the room.
    std::vector<int> cuts;
    // A cut is the index where a word begins after white space: "one two three" has cuts at 4 and
    // 8. The end of the text is not among them, so some text always remains for the next part.
    for (int i = 1; i < cell.text.size(); ++i)
        if (cell.text[i - 1].isSpace() && !cell.text[i].isSpace()) cuts.push_back(i);
    selectFont(cell);
    // Binary search for the last cut that fits, relying on a longer start of the text being no
    // less tall. best stays -1 when not even the first word fits.
    int lo = 0, hi = int(cuts.size()) - 1, best = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const QString head = cell.text.left(cuts[size_t(mid)]).trimmed();
        if (pdf.GetFTextHeight(inner, textAlign(cell.hAlign), head) <= textRoom) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (best < 0) return 0;
    const QString whole = cell.text;
    cell.text = whole.left(cuts[size_t(best)]).trimmed();
    // The kept height belongs to the whole text. It is dropped here so that the shortened text is
    // measured, and again below for the remainder.
    r.measured = -1;
    // The row's minimum height can exceed the room even when the words fit, so the height is held
    // to the room.
    const double height = std::min(rowHeight(row), room);
    drawRow(row, x, y, height, height);
    cell.text = whole.mid(cuts[size_t(best)]);
    r.measured = -1;
    return height;
}

// Draws the next part and returns the height it took. A return of 0 means nothing was drawn and
// the position did not move, so the caller has to offer more room or set cutOversize before trying
// again. With 100 of height, headings of 20 and rows of 30, two rows go in, 80 is returned and the
// third waits for the next call.
double PdfTable::DrawTable(double x, double y, double maxHeight, bool cutOversize) {
    lastPartRows = 0;
    if (!HaveMore() || maxHeight <= 0) return 0;
    const int heads = std::min(headerRows, rowCount());
    double headHeight = 0;
    for (int h = 0; h < heads; ++h) headHeight += rowHeight(h);
    const bool bodyLeft = std::max(nextRow, heads) < rowCount();
    const double room = maxHeight - headHeight;
    if (bodyLeft && room <= 0) return 0; // not even the headings and a sliver of a row fit
    // Without cutOversize a first row that does not fit is refused before the headings are drawn,
    // so no part consists of headings alone while rows remain.
    if (bodyLeft && !cutOversize && rowHeight(std::max(nextRow, heads)) > room) return 0;
    double used = 0;
    for (int h = 0; h < heads; ++h) {
        const double rh = rowHeight(h);
        drawRow(h, x, y + used, rh, std::min(rh, maxHeight - used));
        used += rh;
        // Repeated headings are not counted as rows of the part. With two headings, both count
        // while nextRow is 0 and neither once it has passed them.
        if (h >= nextRow) ++lastPartRows;
    }
    nextRow = std::max(nextRow, heads);
    bool drewBody = false;
    while (nextRow < rowCount()) {
        const double rh = rowHeight(nextRow);
        if (used + rh <= maxHeight) {
            drawRow(nextRow, x, y + used, rh, rh);
            used += rh;
        } else if (!drewBody) {
            // Taller than all the room a part has. Text alone goes on in the next part from where
            // this one ends; anything else is shown cut off rather than holding up the pages.
            if (const double part = drawTextHead(nextRow, x, y + used, maxHeight - used); part > 0) {
                used += part;
                ++lastPartRows;
                // The row counts for this part, but nextRow stays on it, because its remaining
                // text is drawn by the next call.
                break;
            }
            drawRow(nextRow, x, y + used, rh, maxHeight - used);
            // The cut row fills the part, which ends the loop below; nextRow still moves on, so
            // the hidden remainder is not drawn later.
            used = maxHeight;
        } else {
            break;
        }
        drewBody = true;
        ++lastPartRows;
        ++nextRow;
        if (used >= maxHeight) break;
    }
    return std::min(used, std::max(maxHeight, headHeight));
}
