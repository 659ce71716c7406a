/*
 * Decodes the old binary chart layout from front to back with one cursor that moves on with each
 * read. Every section starts where the one before it ended, so the order of the reads is the
 * format itself: header, texts, sizes, backstitches, knots, palette, cells. The version number
 * decides which blocks exist and how the cells are laid out. A standard exception raised on the
 * way is caught in readLegacyChart and becomes the outcome Failed; LoadLegacyChart puts a staging
 * copy of the chart around that reading.
 */
#include "chart/LegacyChartFile.h"

#include "chart/Chart.h"
#include "chart/PaletteEdits.h"

#include "base/ByteCursor.h"
#include "base/Routines.h"
#include "base/Strings.h"

#include <QtEndian>

#include <bitset>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

using Cursor = ByteCursor;

// Each byte is the character of that code (ISO 8859-1).
QString zeroSkipping(QByteArray bytes) {
    return QString::fromLatin1(bytes.replace('\0', QByteArray()));
}
// Stops at the first zero, or at size when the field is filled to its end. The bytes "AB", zero,
// "CD" give "AB" here, while zeroSkipping gives "ABCD".
QString zeroTerminated(const uchar* bytes, int size) {
    const auto* text = reinterpret_cast<const char*>(bytes);
    return QString::fromLatin1(text, qsizetype(qstrnlen(text, uint(size))));
}

// 0 passes unchanged, so that it keeps its meaning of removal in storeLine.
int colourOrOne(int colour) {
    return colour < 0 || colour > 255 ? 1 : colour;
}

// A line recorded as the drawing tools record one: stored once whichever way it was drawn;
// colour 0 only removes.
void storeLine(Chart& c, double x1, double y1, double x2, double y2, int colour) {
    // The key follows the order of the ends, so the key of the reversed line is removed too. When
    // a file holds the same line twice, the later record wins.
    const QString key = BackstitchLineKey(x1, y1, x2, y2);
    c.colBackStitches.remove(BackstitchLineKey(x2, y2, x1, y1));
    c.colBackStitches.remove(key);
    if (colour == 0) return;
    BackStitch bs;
    bs.x1 = x1;
    bs.y1 = y1;
    bs.x2 = x2;
    bs.y2 = y2;
    bs.cul = colour;
    bs.CreateStringVersion();
    c.colBackStitches.insert(key, bs);
}

// Serves the layout before version 300, where the three values of a cell stand together. Direction
// 7 with colours 5 and 9 is stored as 5, 0, 0.
void storeCell(Chart& c, int x, int y, int c1, int c2, int dir) {
    // A whole cell never keeps a second colour; directions other than the two splits are whole.
    if (dir != 1 && dir != 2) dir = 0;
    if (dir == 0) c2 = 0;
    c.SetCul1(x, y, c1);
    c.SetCul2(x, y, c2);
    c.SetHSDir(x, y, dir);
}

void trace(const char* text) {
    if (Routines::bDebug) Routines::WriteLog(QString::fromLatin1(text));
}

// The whole record is taken at once, so the offsets below count from its start and the bytes that
// are not used are still passed over.
constexpr int kEntrySize = 341;

void readPaletteEntry(Cursor& in, Chart& c, int i, bool quelba, quint32 version) {
    const uchar* e = in.take(kEntrySize);
    const auto slot = std::size_t(i);
    c.palRGB[slot] = QColor(e[0], e[1], e[2]);
    int symbol = qFromLittleEndian<qint16>(e + 4);
    // The shift comes before the range check: a stored 40 becomes 7, while 33 becomes 0 and so
    // falls back to 100.
    if (quelba && version < 300) symbol -= 33;
    c.palSymbol[slot] = symbol < 1 || symbol > 255 ? 100 : symbol;
    c.palrgbalt[slot] = QColor(e[6], e[7], e[8]);
    c.palStrands[slot] = qFromLittleEndian<qint16>(e + 10);
    const int dash = e[12];
    // Padded to two digits: 5 gives "05", and 0 gives a null string.
    c.PalDashPat[slot] = dash > 0 ? QStringLiteral("%1").arg(dash, 2, 10, QLatin1Char('0')) : QString();
    const auto text = [&](int offset, int size) { return zeroTerminated(e + offset, size); };
    const QString number = text(14, 20);
    const QString name = text(34, 50);
    // In a knitting chart the longer text at offset 34 serves as the number and the name stays
    // empty. bIsKnit must therefore be set before the palette is read.
    if (c.bIsKnit) {
        c.palNumber[slot] = name;
        c.palName[slot].clear();
    } else {
        c.palNumber[slot] = number;
        c.palName[slot] = name;
    }
    c.palInfo[slot] = text(84, 200).trimmed();
    if (e[285] == 255) c.palRGBBlend[slot] = QColor(e[286], e[287], e[288]);
    c.PalColorways[slot].clear();
}

// W is the index of the last column, so a row holds W + 1 cells. Columns past the planes are still
// consumed, to keep the cursor in step with the file.
void readCells(Cursor& in, Chart& c, int W, quint32 version, CellSpan& written) {
    const int columns = qMax(0, W + 1);
    const int inside = qMin(columns, CellPlane::kSide); // columns that reach the planes
    if (version < 300) {
        in.u32(); // length of the cell data, not needed
        for (int x = 0; x < columns; ++x) {
            // One column is 1000 cells of three bytes: first colour, second colour, direction. The
            // cell at y = 2 uses bytes 6, 7 and 8.
            const uchar* column = in.take(3000);
            if (x < inside) written.add(CellIndex(x, 0), CellIndex(x, CellPlane::kSide - 1));
            for (int y = 0; y < 1000; ++y)
                storeCell(c, x, y, column[3 * y], column[3 * y + 1], column[3 * y + 2]);
        }
        return;
    }
    std::bitset<CellPlane::kSide> splitRows; // rows given a second colour or a direction
    // Records run to the end of the data, each led by a row number and a kind: 1 first colours, 2
    // second colours, 3 directions, 99 a comment box, for which the row number is ignored.
    while (!in.atEnd()) {
        const int r = in.i16();
        const int k = in.i16();
        if (k == 99) {
            CommentBox box;
            box.Left = in.u16();
            box.Top = in.u16();
            box.Width = in.u16();
            box.Height = in.u16();
            // Zero bytes are dropped here as in every other text of the format.
            box.Words = zeroSkipping(in.bytes(qMax(0, W - 15))).trimmed();
            c.mCommentBoxes.append(box);
            continue;
        }
        // Taken before the checks, so that a record with an unknown kind or row is stepped over
        // and the next one is read from its proper start.
        const uchar* row = in.take(columns);
        if (r < 0 || r > 999 || k < 1 || k > 3 || inside == 0) continue;
        written.add(CellIndex(0, r), CellIndex(inside - 1, r));
        if (k != 1) splitRows.set(std::size_t(r));
        for (int x = 0; x < inside; ++x) {
            if (k == 1) c.SetCul1(x, r, row[x]);
            if (k == 2) c.SetCul2(x, r, row[x]);
            if (k == 3) c.SetHSDir(x, r, row[x] == 1 || row[x] == 2 ? row[x] : 0);
        }
    }
    // Row records come in any order: a whole cell never keeps a second colour.
    for (int r = 0; r < CellPlane::kSide; ++r) {
        // This has to wait until all records are in, because a direction may arrive after the
        // second colour it belongs to. A second colour of 9 in a cell whose direction ends as 0 is
        // cleared here.
        if (!splitRows.test(std::size_t(r))) continue;
        for (int x = 0; x < inside; ++x)
            if (c.hsdir(x, r) == 0) c.SetCul2(x, r, 0);
    }
}

} // namespace

LegacyLoadResult LoadLegacyChart(Chart& chart, const QByteArray& data, int squareSize, const QString& path) {
    // Everything goes into a copy first: a damaged file leaves the open chart as it was.
    Chart staging = chart;
    LegacyLoadResult result = readLegacyChart(staging, data, squareSize, path);
    if (result.outcome == LegacyLoadResult::Read) {
        // Done only on this path; a direct caller of readLegacyChart gets the alternative colours
        // as the palette entries gave them.
        fillBlackAlternativeColours(staging);
        chart = std::move(staging);
    }
    return result;
}

LegacyLoadResult readLegacyChart(Chart& c, const QByteArray& data, int squareSize, const QString& path) {
    LegacyLoadResult result;
    try {
        // Too short for a magic and a version: not a legacy chart at all.
        if (data.size() < 29) {
            result.outcome = LegacyLoadResult::Unrecognised;
            result.message = Strings::get("msBadFile");
            return result;
        }
        Cursor in(data);
        // 4 bytes skipped, 21 of magic and 4 of version make up the 29 bytes checked above.
        in.skip(4);
        const QString magic = QString::fromLatin1(in.bytes(21));
        const bool quelba = magic.compare(QLatin1String("X-Stitch Quelba Chart"), Qt::CaseInsensitive) == 0;
        const bool vesk = magic.compare(QLatin1String("An Vesk Software File"), Qt::CaseInsensitive) == 0;
        const quint32 version = in.u32();
        if ((!quelba && !vesk) || (version != 100 && version != 200 && version != 300)) {
            result.outcome = LegacyLoadResult::Unrecognised;
            result.message = Strings::get("msBadFile");
            return result;
        }

        c.mComments = zeroSkipping(in.bytes(512)).trimmed();
        trace("after comments");
        bool alphabet = false;
        // Version 100 has none of these three 50-byte blocks and goes straight on to hpival.
        if (version >= 200) {
            c.ChartTitle = zeroSkipping(in.bytes(50));
            const QByteArray kind = in.bytes(50);
            // The first byte says what the block is: 255 means four border widths at offsets 2 to
            // 8, while 238, 237 and 236 mark an alphabet, a knitting and a plastic chart. Anything
            // but 255 is also tested as a "Read Only" text.
            const int f = uchar(kind[0]);
            if (f == 255) {
                c.bIsborder = true;
                const auto border = [&](int at) {
                    return qBound(0, int(qFromLittleEndian<qint16>(kind.constData() + at)),
                                  Chart::kMaxChartSide);
                };
                c.borderLeft = border(2);
                c.borderright = border(4);
                c.bordertop = border(6);
                c.borderbottom = border(8);
            } else {
                alphabet = f == 238;
                if (f == 237) c.bIsKnit = true;
                if (f == 236) c.bIsPlastic = true;
                const QString text = zeroSkipping(kind);
                if (text.size() > 15 &&
                    text.left(9).compare(QLatin1String("Read Only"), Qt::CaseInsensitive) == 0)
                    c.bReadOnly = true;
            }
            c.footer3 = zeroSkipping(in.bytes(50));
            c.mCopyRite = c.footer3.trimmed();
        }
        c.hpival = in.f32();
        trace("dimensions");
        const int W = in.i16();
        // 999 is the highest row that readCells accepts.
        const int H = qMin(in.i16(), 999);
        if (alphabet) c.bAlphabetSize = true;

        const QColor grid = in.rgb();
        const int K = in.u8();
        c.knitfactor = K / 100.0;
        // A byte of 75 with squareSize 20 gives a vertical zoom of 15. A byte of 0 counts as
        // factor 1, and a byte of 3 gives 0.6, which is cut to 0 and falls back to 20 below.
        if (c.knitfactor < 0.01) c.knitfactor = 1;
        result.squaresizey = int(std::trunc(squareSize * c.knitfactor));
        if (result.squaresizey < 1) {
            Routines::WriteLog(QStringLiteral("newfile has strange knitratio in loadchart"));
            result.squaresizey = squareSize;
            c.knitfactor = 1;
        }
        c.ThinGridcolor = grid;

        trace("backstitches");
        c.colBackStitches.clear();
        const quint32 lines = in.u32();
        // 18 bytes a line: four floats and a 16-bit colour. The product is formed in 64 bits so
        // that a huge count cannot wrap round and pass.
        if (qint64(lines) * 18 > in.remaining())
            throw std::runtime_error("more backstitches than the file holds");
        for (quint32 n = 0; n < lines; ++n) {
            // The file stores both x values before the y values. They are read in declarations
            // because C++ does not fix the order in which call arguments are evaluated.
            const double x1 = in.f32(), x2 = in.f32(), y1 = in.f32(), y2 = in.f32();
            storeLine(c, x1, y1, x2, y2, colourOrOne(in.i16()));
        }
        c.colKnots.clear();
        const quint32 knots = in.u32();
        // 12 bytes a knot: two floats and two 16-bit values.
        if (qint64(knots) * 12 > in.remaining()) throw std::runtime_error("more knots than the file holds");
        for (quint32 n = 0; n < knots; ++n) {
            Knot k;
            k.x1 = in.f32();
            k.y1 = in.f32();
            k.Cul = colourOrOne(in.i16());
            k.bIsBead = in.i16();
            c.colKnots.insert(KnotDictKey(k), k);
        }

        trace("palette");
        if (in.u32() == 255) c.bReadOnly = true;
        const int P = in.i16();
        // Before version 300 there are 100 entries whatever P says, and all must be read to reach
        // the cells. From 300 on, P is the last index: 19 means 20 entries.
        const int entries = version < 300 ? 100 : qMax(0, P + 1);
        if (entries > Chart::kPaletteSlots)
            throw std::runtime_error("the palette is larger than 257 entries");
        c.palTotalcols = qBound(0, P, Chart::kMaxCellColour);
        for (int i = 0; i < entries; ++i)
            readPaletteEntry(in, c, i, quelba, version);

        trace("data");
        readCells(in, c, W, version, result.cellsWritten);
        // Limited only now, because readCells needs the file's own width to step over full rows.
        c.ChartWidth = qBound(0, W, Chart::kMaxChartSide);
        c.ChartHeight = qBound(0, H, Chart::kMaxChartSide);
        result.outcome = LegacyLoadResult::Read;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("loadchart"), QString::fromUtf8(e.what()));
        result.outcome = LegacyLoadResult::Failed;
        result.message = QStringLiteral("An unexpected error occurred while reading from ") + path;
    }
    return result;
}
