/*
 * Decodes stitch patterns into a Chart in one forward pass over a bounds-checked cursor. loadVia
 * looks at the first byte and the title, then hands the cursor to readV4 or readV5to7, which fill
 * a working chart that is swapped with the caller's only after the reader has returned. Two
 * exceptions carry failure up to loadVia: PatternDamage for figures that contradict each other and
 * ReadFailure for a file that ends early. Since the cursor only moves forward, skips and reads
 * must keep the order and widths of the format, even for values that are thrown away.
 */
#include "formats/PatFile.h"

#include "base/ByteCursor.h"
#include "chart/Chart.h"
#include "formats/ReadStaging.h"

#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

namespace PatFile {

namespace {

using ReadFailure = ByteCursor::ReadFailure;
using Cursor = ByteCursor;

// Figures of the file that cannot stand together, told apart from a file that simply ends early.
class PatternDamage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Never returns, so code after a check can rely on the condition checked; loadVia copies the text
// into result.damage.
void fail(const char* why) { throw PatternDamage(why); }

// Hands a usable index back unchanged, slot 0 included, so the check can wrap an argument in
// place.
int paletteIndex(int index) {
    if (index < 0 || index >= Chart::kPaletteSlots) fail("a colour index beyond the palette");
    return index;
}

// Cells are written only inside the pattern as the chart keeps it, so no position wraps onto
// another cell.
struct Bounds {
    // These are the sides after the cut to kMaxSide, so they can be smaller than the sizes the run
    // loops count with.
    int width;
    int height;
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Ends are in cell units and may hold fractions. They are stored as given, without a check against
// Bounds.
void storeLine(Chart& c, double x1, double y1, double x2, double y2, int colour) {
    BackStitch bs;
    bs.x1 = x1;
    bs.y1 = y1;
    bs.x2 = x2;
    bs.y2 = y2;
    bs.cul = colour;
    bs.CreateStringVersion();
    c.colBackStitches.insert(BackstitchLineKey(bs), bs);
}

// Must run before the cell loops: they divide positions by the row or column count, and two
// negative sizes would multiply to a positive number of cells.
void checkSize(int columns, int rows) {
    if (rows <= 0 || columns <= 0) fail("a pattern without rows or columns");
}

// A file of 1200 x 800 gives 999 x 800. The readers still walk all 1200 columns, so the runs stay
// in step, and only the writing is clipped.
Bounds boundsOf(int columns, int rows) {
    return {std::min(columns, kMaxSide), std::min(rows, kMaxSide)};
}

// Sections come in a fixed order: header, 100 palette entries, colour runs, then optionally stitch
// runs, backstitches and split cells. The stitch runs rework colours the colour runs have already
// placed, so the two cannot change places.
void readV4(Cursor& in, Chart& c, PatLoadResult& result) {
    c.colBackStitches.clear();
    c.colKnots.clear();
    // loadVia has already consumed the version byte, so this skips the second byte of the file.
    in.skip(1);
    const int rows = in.i16();
    const int columns = in.i16();
    in.skip(2);
    const int backstitchCount = in.i16();
    checkSize(columns, rows);
    result.rows = rows;
    result.columns = columns;
    const Bounds bounds = boundsOf(columns, rows);
    c.palTotalcols = 0;
    c.mComments = in.fixedText(255);
    in.skip(4);
    // All 100 entries are present in the file, used or not. The total becomes the last one with a
    // name, so names in 1, 2 and 5 give 5, with the unnamed 3 and 4 counted in.
    for (int k = 1; k <= 100; ++k) {
        const auto s = size_t(k);
        const uchar* rgb = in.take(4);
        QColor colour(rgb[0], rgb[1], rgb[2]);
        // Pure white is stored one step darker, so none of these 100 slots holds 255, 255, 255.
        if (rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255) colour = QColor(254, 254, 254);
        c.palrgbalt[s] = colour;
        c.palRGB[s] = colour;
        c.palSymbol[s] = k;
        c.PalColorways[s].clear();
        c.palStrands[s] = 2;
        c.palNumber[s] = QStringLiteral("DMC ") + QString::number(in.i16());
        in.skip(4);
        c.palName[s] = in.fixedText(25);
        if (!c.palName[s].isEmpty()) c.palTotalcols = k;
        in.skip(2);
    }

    // Rows are runs of (length, colour code); a row ends exactly at the column count.
    {
        const qint64 cells = qint64(rows) * columns;
        // Position in reading order: with 10 columns, 23 is row 2, column 3. A run of length 0
        // moves nothing but uses two bytes, so the loop ends with the file at the latest.
        qint64 at = 0;
        int x = 0;
        while (at < cells) {
            const int length = in.u8();
            const int code = in.u8();
            // Tested against the file's own column count, not the clipped width. As no run crosses
            // a row end, x returns to 0 exactly and stays in step with the position.
            if (x + length > columns) fail("a colour run passes the end of its row");
            const int y = int(at / columns);
            // Code 255 leaves the cells blank. Other codes count from 0 while slots count from 1,
            // so code 0 becomes slot 1.
            if (code != 255)
                for (int i = std::max(x, 0); i < std::min(x + length, bounds.width) && y < bounds.height; ++i)
                    c.SetCul1(i, y, paletteIndex(code + 1));
            x += length;
            at += length;
            if (x == columns) x = 0;
        }
    }
    c.palRGB[0] = QColor(250, 250, 190);
    c.palrgbalt[0] = c.palRGB[0];
    c.palNumber[0].clear();
    c.palName[0].clear();
    // A file may stop after the colours and still be a complete read. Once anything follows, the
    // remaining sections must all be there, or the read counts as cut short.
    if (in.atEnd()) return;

    // Stitch runs: the same rows, with a stitch type in place of the colour; an overlong run's
    // rest is dropped.
    {
        int x = 0;
        int y = 0;
        while (y < rows) {
            const int length = in.u8();
            const int type = in.u8();
            // Clipped for writing only; x itself advances by the full length below.
            const int last = std::min(x + length, bounds.width);
            if (y < bounds.height && type >= 1 && type <= 10)
                for (int i = x; i < last; ++i) {
                    // Types 1, 7, 3 and 9 set only the direction and keep the first colour. Types
                    // 2, 8, 4 and 10 move that colour to the second place. Types 5 and 6 empty the
                    // cell and draw its colour as a diagonal line. Any other type leaves the cell
                    // as the colour runs made it.
                    switch (type) {
                    case 1: case 7: c.SetHSDir(i, y, 2); break;
                    case 3: case 9: c.SetHSDir(i, y, 1); break;
                    case 2: case 8: case 4: case 10: {
                        c.SetHSDir(i, y, type == 2 || type == 8 ? 1 : 2);
                        // The copy must come before the first colour is cleared, or the colour
                        // would be lost.
                        c.SetCul2(i, y, c.cul1(i, y));
                        c.SetCul1(i, y, 0);
                        break;
                    }
                    case 5: case 6: {
                        // Fetched before the cell is emptied, because the line needs it
                        // afterwards.
                        const int colour = c.cul1(i, y);
                        c.SetCul1(i, y, 0);
                        if (type == 5) storeLine(c, i, y, i + 1, y + 1, colour);
                        else storeLine(c, i, y + 1, i + 1, y, colour);
                        break;
                    }
                    }
                }
            x += length;
            // With 10 columns, a run of 5 starting at column 8 sets two cells, and the next run
            // begins at column 0 of the next row.
            if (x >= columns) {
                x = 0;
                ++y;
            }
        }
    }

    // Five 16-bit figures make one line, hence 10 bytes; this size must match what the loop reads.
    in.need(backstitchCount, 10);
    for (int n = 0; n < backstitchCount; ++n) {
        const int x1 = in.i16();
        const int y1 = in.i16();
        const int x2 = in.i16();
        const int y2 = in.i16();
        const int colour = paletteIndex(in.i16() + 1);
        // A line may use a slot beyond the last named thread. With 5 named threads and a line in
        // slot 7, the total rises to 7.
        if (colour > c.palTotalcols) c.palTotalcols = colour;
        storeLine(c, x1, y1, x2, y2, colour);
    }

    const int splitCount = in.i16();
    in.need(splitCount, 6);
    for (int n = 0; n < splitCount; ++n) {
        const int x = in.i16();
        const int y = in.i16();
        const int code = in.u8();
        in.skip(1);
        const int index = code + 1;
        if (code == c.palTotalcols) c.palTotalcols = index;
        // Skipped only after the whole 6-byte record is read, so the next one starts at the right
        // byte.
        if (!bounds.inside(x, y)) continue;
        // Depends on the direction the stitch runs left: 2 sends the colour to the second place,
        // anything else to the first.
        if (c.hsdir(x, y) == 2) c.SetCul2(x, y, index);
        else c.SetCul1(x, y, index);
    }
}

// Across and down, in cells, of a point inside a cell on its 3 x 3 grid of half steps.
void pointOffset(int code, double& across, double& down) {
    // Codes outside 1 to 9 count as the cell's top left corner, the same as code 1.
    if (code < 1 || code > 9) {
        across = down = 0;
        return;
    }
    // Codes run along the grid row by row, and the integer division picks the row: code 6 gives
    // 1.0 across and 0.5 down.
    across = ((code - 1) % 3) * 0.5;
    down = ((code - 1) / 3) * 0.5;
}

// The three versions share the order of sections and differ mainly in record sizes and in where
// the palette count sits. The palette must be read before the partial stitches, which check
// colours against its total, and the cells before them too, since partials move colours already
// placed.
void readV5to7(Cursor& in, Chart& c, int version, PatLoadResult& result, int squareSize,
               int squareSizeY) {
    // Reading resumes at byte 23, after the title that loadVia has consumed.
    in.skip(32 + 2 + 4 + 195);
    // Either of the bits 4 and 8 is enough. The flag is only raised here, never lowered.
    if (in.u32() & 12u) c.bReadOnly = true;
    in.skip(4);
    const int columns = in.i16();
    const int rows = in.i16();
    const int countX = in.i16();
    const int countY = in.i16();
    checkSize(columns, rows);
    result.columns = columns;
    result.rows = rows;
    const Bounds bounds = boundsOf(columns, rows);
    c.hpival = countX;
    int sizeY = squareSizeY;
    // Unequal thread counts stretch the cells: 14 across and 28 down give a factor of 0.5, so a
    // zoom of 20 becomes 10 down. A zero count is kept out of the division.
    if (countY != countX && countY != 0) {
        c.knitfactor = double(countX) / double(countY);
        sizeY = int(c.knitfactor * squareSize);
    }
    // A zoom below 1, as from a zero or negative count, falls back to square cells.
    if (sizeY < 1) {
        sizeY = squareSize;
        c.knitfactor = 1;
    }
    result.squaresizey = sizeY;
    if (version == 7) {
        const uchar* rgb = in.take(4);
        c.palRGB[0] = QColor(rgb[0], rgb[1], rgb[2]);
    }
    // The prefix comes last in the file but first in the comments, so the notes are held until it
    // has been read.
    const QString notes = in.countedText();
    c.mCopyRite = in.countedText();
    const QString prefix = in.countedText();
    c.mComments = prefix + QStringLiteral(": ") + notes;

    // The palette follows a marker; zero bytes before it are not part of the text scanned.
    {
        static constexpr char kMarker[] = "palette!";
        // Holds the last eight non-zero bytes and slides by one for each new byte. The match is
        // tested before the next read, so the cursor stops right behind the marker. Without a
        // marker the scan runs to the end and the load fails as cut short.
        char last[8] = {};
        int held = 0;
        for (;;) {
            if (held == 8) {
                bool match = true;
                for (int i = 0; i < 8 && match; ++i)
                    match = char(std::tolower(uchar(last[i]))) == kMarker[i];
                if (match) break;
            }
            const int byte = in.u8();
            if (byte == 0) continue;
            if (held == 8) std::move(last + 1, last + 8, last);
            else ++held;
            last[held - 1] = char(byte);
        }
    }

    int paletteCount = 0;
    if (version == 5) {
        paletteCount = in.i16();
        in.skip(30);
    } else if (version == 6) {
        const int extra = in.i16();
        if (extra > 0) {
            in.need(extra, 40);
            in.skip(qsizetype(extra) * 40);
        }
        paletteCount = in.i16();
    } else {
        in.skip(6);
        paletteCount = in.i16();
    }
    if (version != 7) {
        const int tail = in.i16();
        if (tail > 0) in.skip(tail);
        in.skip(4);
    }
    // Entries go into slots 1 to paletteCount, so the count itself must be a valid slot. Zero is
    // allowed.
    if (paletteCount < 0 || paletteCount >= Chart::kPaletteSlots) fail("more colours than a palette holds");
    // Each size is the sum of the reads and skips in the matching branch below, as 4 + 10 + 20 +
    // 50 + 1 + 2 + 2 = 89 for version 5. Changing a branch means changing its size.
    const int entrySize = version == 5 ? 89 : version == 6 ? 169 : 250;
    in.need(paletteCount, entrySize);
    c.palTotalcols = paletteCount;
    for (int i = 1; i <= paletteCount; ++i) {
        const auto s = size_t(i);
        c.palStrands[s] = 2;
        c.palName[s].clear();
        c.palNumber[s].clear();
        c.palSymbol[s] = i;
        const uchar* rgb = nullptr;
        if (version == 5) {
            rgb = in.take(4);
            c.palNumber[s] = in.fixedText(10);
            in.skip(20);
            c.palName[s] = in.fixedText(50);
            in.skip(1);
            c.palStrands[s] = in.i16();
            in.skip(2);
        } else if (version == 6) {
            c.palName[s] = in.fixedText(30);
            rgb = in.take(4);
            c.palNumber[s] = in.fixedText(10);
            in.skip(59);
            c.palStrands[s] = in.i16();
            in.skip(64);
        } else {
            in.skip(33); // the entry's three-character prefix is not part of the thread number
            c.palNumber[s] = in.fixedText(10);
            c.palName[s] = in.fixedText(30);
            in.skip(4);
            rgb = in.take(4);
            in.skip(169);
        }
        c.palRGB[s] = QColor(rgb[0], rgb[1], rgb[2]);
        // Light colours get a grey alternate, but only when all three parts exceed 200: 230, 240,
        // 250 turns grey, while 255, 255, 180 stays.
        c.palrgbalt[s] = rgb[0] > 200 && rgb[1] > 200 && rgb[2] > 200 ? QColor(200, 200, 200) : c.palRGB[s];
    }

    // Cells run column by column, top to bottom; a run may carry on into the next columns.
    {
        const qint64 cells = qint64(columns) * rows;
        qint64 at = 0;
        while (at < cells) {
            const int count = in.i16();
            const int colour = in.u8();
            in.skip(1);
            // Such a run covers no cells, but its four bytes are already consumed.
            if (count <= 0) continue;
            const qint64 end = at + count;
            if (colour != 255 && colour != 0) {
                // With 10 rows, a run of 6 from position 7 fills rows 7 to 9 of column 0, then
                // rows 0 to 2 of column 1. Later positions lie further right, so the first column
                // past the bounds ends the writing.
                for (qint64 p = at; p < std::min(end, cells);) {
                    const int x = int(p / rows);
                    if (x >= bounds.width) break;
                    const int y = int(p % rows);
                    const qint64 columnEnd = std::min(p - y + rows, end);
                    for (int yy = y; yy < bounds.height && p + (yy - y) < columnEnd; ++yy)
                        c.SetCul1(x, yy, colour);
                    p = columnEnd;
                }
            }
            // The position moves by the whole run even when its cells were blank or clipped.
            at = end;
        }
    }

    const quint32 partials = in.u32();
    in.need(partials, 12);
    for (quint32 n = 0; n < partials; ++n) {
        // Positions in the file count from 1, cells from 0.
        const int x = in.i16() - 1;
        const int y = in.i16() - 1;
        const bool inside = bounds.inside(x, y);
        for (int slot = 0; slot < 4; ++slot) {
            const int value = in.u8();
            const int code = in.u8();
            // Both bytes of the slot are read first, so a record outside the pattern still uses up
            // its 12 bytes.
            if (!inside) continue;
            // A slot's colour must be one of the pattern's threads.
            const bool colourOk = value <= c.palTotalcols;
            // The slots apply in turn, so a later one works on what an earlier one left in the
            // cell.
            switch (code) {
            case 2: case 9:
                if (!colourOk) break;
                c.SetHSDir(x, y, 2);
                // The cell's colour moves to the second place before the new one overwrites the
                // first.
                c.SetCul2(x, y, c.cul1(x, y));
                c.SetCul1(x, y, value);
                break;
            case 3: case 10:
                if (!colourOk) break;
                c.SetHSDir(x, y, 1);
                c.SetCul1(x, y, value);
                break;
            case 4: case 11:
            case 5: case 12:
                if (!colourOk) break;
                c.SetHSDir(x, y, code == 4 || code == 11 ? 1 : 2);
                c.SetCul2(x, y, value);
                break;
            case 6: storeLine(c, x, y, x + 1, y + 1, c.cul1(x, y)); break;
            case 7: storeLine(c, x, y + 1, x + 1, y, c.cul1(x, y)); break;
            default: break;
            }
        }
    }

    const quint32 knots = in.u32();
    const int knotSize = version == 7 ? 6 : 5;
    in.need(knots, knotSize);
    for (quint32 n = 0; n < knots; ++n) {
        Knot knot;
        // Knots are given in half cells counted from 2: a 5 becomes 1.5.
        knot.x1 = in.i16() / 2.0 - 1;
        knot.y1 = in.i16() / 2.0 - 1;
        knot.Cul = in.u8();
        // The order of the test matters: only version 7 has this sixth byte, and the others must
        // not read it.
        if (version == 7 && in.u8() == 5) knot.bIsBead = 1;
        c.colKnots.insert(KnotDictKey(knot), knot);
    }

    const quint32 lines = in.u32();
    const int lineSize = version == 5 ? 13 : 14;
    in.need(lines, lineSize);
    for (quint32 n = 0; n < lines; ++n) {
        const int x1 = in.i16() - 1;
        const int y1 = in.i16() - 1;
        double a1 = 0, d1 = 0, a2 = 0, d2 = 0;
        // Each end is a cell plus a grid point: a file column of 4 with code 6 gives 3 + 1.0 = 4.0
        // across.
        pointOffset(in.i16(), a1, d1);
        const int x2 = in.i16() - 1;
        const int y2 = in.i16() - 1;
        pointOffset(in.i16(), a2, d2);
        const int colour = in.u8();
        if (version != 5) in.skip(1);
        storeLine(c, x1 + a1, y1 + d1, x2 + a2, y2 + d2, colour);
    }
}

} // namespace

namespace {

// Reads into *staging when given (a copy of chart made in its storage), else into a copy of its own.
PatLoadResult loadVia(Chart& chart, const QByteArray& data, int squareSize, int squareSizeY, Chart* staging) {
    // Starts out as Failed, and Blanking tests for Read alone, so an early return or an exception
    // counts as a failed read.
    PatLoadResult result;
    try {
        Cursor in(data);
        const int first = in.u8();
        std::optional<Chart> own;
        if (staging)
            formats::copyAllButCells(chart, *staging);
        else
            own.emplace(chart);
        Chart& c = staging ? *staging : *own;
        // Cleared again when the read fails, so that a staging chart stays blank.
        struct Blanking {
            // Null when the read uses its own copy, which is simply discarded. The destructor runs
            // before the catch blocks, and the readers record the size before they write a cell,
            // so the span covers what was set.
            Chart* c;
            const PatLoadResult& r;
            ~Blanking() {
                if (c && r.outcome != PatLoadResult::Read) formats::clearCells(*c, formats::cellsOf(r.columns, r.rows));
            }
        } blanking{staging, result};
        if (first == 4) {
            result.version = 4;
            readV4(in, c, result);
        } else {
            // Every later pattern names its maker first; a file that does not is none of them.
            if (!data.left(8).toLower().startsWith("pcstitch")) {
                result.failure = PatLoadResult::NotAPattern;
                return result;
            }
            // The title of a known version is 23 characters long: the first byte and these 22.
            in.skip(22);
            const QString text = QString::fromLatin1(data.constData(), qsizetype(qstrnlen(data.constData(), 23)));
            for (int v = 5; v <= 7; ++v)
                if (text.compare(QStringLiteral("PCStitch %1 Pattern File").arg(v), Qt::CaseInsensitive) == 0)
                    result.version = v;
            if (result.version == 0) {
                // The maker's name fits but no version from 5 to 7 does, which is reported apart
                // from NotAPattern.
                result.outcome = PatLoadResult::Unrecognised;
                return result;
            }
            readV5to7(in, c, result.version, result, squareSize, squareSizeY);
        }
        // Cut like the cells: 1200 columns give a chart width of 999, while result keeps 1200.
        c.ChartWidth = std::min(result.columns, kMaxSide);
        c.ChartHeight = std::min(result.rows, kMaxSide);
        // The first change to the caller's content planes and palette; whatever threw before this
        // leaves them as they were.
        std::swap(chart, c);
        result.cellsWritten = formats::cellsOf(result.columns, result.rows);
        result.outcome = PatLoadResult::Read;
    } catch (const PatternDamage& e) {
        result.outcome = PatLoadResult::Failed;
        result.failure = PatLoadResult::Damaged;
        result.damage = QString::fromUtf8(e.what());
    } catch (const ReadFailure&) {
        result.outcome = PatLoadResult::Failed;
        result.failure = PatLoadResult::CutShort;
    }
    return result;
}

} // namespace

PatLoadResult load(Chart& chart, const QByteArray& data, int squareSize, int squareSizeY) {
    return loadVia(chart, data, squareSize, squareSizeY, nullptr);
}

// staging and chart must be two different objects, since their contents are exchanged at the end.
PatLoadResult load(Chart& chart, const QByteArray& data, int squareSize, int squareSizeY, Chart& staging) {
    return loadVia(chart, data, squareSize, squareSizeY, &staging);
}

} // namespace PatFile
