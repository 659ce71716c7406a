/*
 * Reads and writes motifs as a plain sequence of text tokens: header, size, cells, knots, lines,
 * then palette. Nothing in the file labels a value, so readers and writers must go through the
 * fields in exactly the same order, and each count must match the records after it. Loading parses
 * and checks the bytes into a MotifBody, pours that into a copy of the chart or clip, and moves
 * the copy into place at the end. Saving composes all the bytes in memory before the target is
 * touched. The stream functions and the in-memory cursor share one number parser, so both give a
 * token the same value.
 */
#include "formats/MotifFile.h"

#include "base/QuotedText.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/CellSpan.h"
#include "chart/Chart.h"
#include "chart/InternalClip.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// A short write throws, so callers need not check each value they save.
void writeBytes(QIODevice& stream, const QByteArray& bytes) {
    if (stream.write(bytes) != bytes.size()) throw std::runtime_error("write failed");
}

// One token; failed is set when not even its first byte could be read.
QString readToken(QIODevice& stream, bool& failed) {
    QString out;
    char c = 0;
    if (!stream.getChar(&c)) {
        failed = true;
        return out;
    }
    // The file's last token may have no line end: its last byte is still part of it.
    for (;;) {
        // Only CR ends a token, and the byte after it is swallowed whatever it is. A bare LF is
        // ordinary text and stays inside the token.
        if (c == '\r') {
            char lf = 0;
            stream.getChar(&lf);
            break;
        }
        if (c != '"') out.append(QChar(static_cast<uchar>(c)));
        if (!stream.getChar(&c)) break;
    }
    return out;
}

// The token's leading decimal number ("12abc" 12, "3." 3, ".5" 0.5); 0 without one.
double leadingNumberIn(const char* s, const char* e) {
    // q scans ahead while numberEnd marks the last position that still forms a number, so a point
    // without digits after it is left out. Exponents are not scanned: "1e5" gives 1.
    const char* q = s;
    if (q < e && (*q == '+' || *q == '-')) ++q;
    const char* digits = q;
    while (q < e && *q >= '0' && *q <= '9')
        ++q;
    const bool whole = q > digits;
    const char* numberEnd = q;
    if (q < e && *q == '.') {
        ++q;
        const char* fraction = q;
        while (q < e && *q >= '0' && *q <= '9')
            ++q;
        if (q > fraction)
            numberEnd = q;
        else if (!whole)
            return 0;
    } else if (!whole) {
        return 0;
    }
    double value = 0;
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over. A value too
    // large for a double gives 0.
    const auto r = std::from_chars(s + (*s == '+' ? 1 : 0), numberEnd, value);
    return r.ec == std::errc() ? value : 0;
}

double leadingNumber(const QString& token) {
    const QByteArray bytes = token.toLatin1();
    return leadingNumberIn(bytes.constData(), bytes.constData() + bytes.size());
}

} // namespace

// Each character is written as its low byte, one byte per character, which is how the readers turn
// bytes back into text.
void appendMotifString(QByteArray& out, const QString& text) {
    out.append('"');
    for (const QChar c : text) {
        // The format cannot carry a line end inside a text.
        const char16_t u = c.unicode();
        out.append(u == u'\r' || u == u'\n' ? ' ' : static_cast<char>(u & 0xFF));
    }
    out.append("\"\r\n", 3);
}

void appendMotifInteger(QByteArray& out, qint64 value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion always fits;
    // no terminator is written.
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, r.ptr - digits);
    out.append("\r\n", 2);
}

void appendMotifFloat(QByteArray& out, double value) {
    const double rounded = std::round(value * 100.0) / 100.0;
    // The bound keeps the cast to a 64-bit integer in range; larger whole numbers take the text
    // route below.
    if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e15) {
        appendMotifInteger(out, static_cast<qint64>(rounded));
        return;
    }
    QString text = QString::number(rounded, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    // Reached with a bare point only by the very large whole numbers, whose two zeros have just
    // been cut off.
    if (text.endsWith(u'.')) text.chop(1);
    out.append(text.toLatin1());
    out.append("\r\n", 2);
}

void appendMotifBoolean(QByteArray& out, bool value) {
    out.append(value ? QByteArrayView("#TRUE#\r\n") : QByteArrayView("#FALSE#\r\n"));
}

// The four save functions compose with the append function of the same kind, so a value has the
// same bytes whether it goes to a device or into an array.
void savestring(QIODevice& stream, const QString& text) {
    QByteArray out;
    appendMotifString(out, text);
    writeBytes(stream, out);
}

void saveinteger(QIODevice& stream, qint64 value) {
    QByteArray out;
    appendMotifInteger(out, value);
    writeBytes(stream, out);
}

void savefloat(QIODevice& stream, double value) {
    QByteArray out;
    appendMotifFloat(out, value);
    writeBytes(stream, out);
}

void saveboolean(QIODevice& stream, bool value) {
    QByteArray out;
    appendMotifBoolean(out, value);
    writeBytes(stream, out);
}

QString readstring(QIODevice& stream) {
    // Quotes are dropped wherever they stand, so a text written without its opening quote keeps
    // its first character.
    bool failed = false;
    return readToken(stream, failed);
}

// Gives 0 both at the end of the stream and for a token that does not start with a number; a
// caller cannot tell the two apart.
double readnumber(QIODevice& stream) {
    bool failed = false;
    const QString token = readToken(stream, failed);
    return failed ? 0 : leadingNumber(token);
}

// Returns true only when the token is a colour number. Both boolean words mean there is no blend
// and leave colour as it was; the end of the stream throws.
bool readboolean(QIODevice& stream, QColor& colour) {
    bool failed = false;
    const QString token = readToken(stream, failed);
    if (failed) throw std::runtime_error("the file ends inside a palette entry");
    if (token == QLatin1String("#TRUE#") || token == QLatin1String("#FALSE#")) return false;
    colour = unpackMotifColour(leadingNumber(token));
    return true;
}

// Red is the lowest byte, then green, then blue: (1, 2, 3) packs to 1 + 512 + 196608 = 197121.
// Alpha is not kept.
qint64 packMotifColour(const QColor& colour) {
    return colour.red() + 256 * colour.green() + 65536 * qint64(colour.blue());
}

// Undoes packMotifColour: 197121 gives red 1, green 2, blue 3. Anything above the third byte is
// ignored, and so is a fraction.
QColor unpackMotifColour(double value) {
    // A number beyond 64 bits has no colour bytes to take: black, like one that is not finite.
    const double whole = std::trunc(value);
    const qint64 v = std::fabs(whole) < 0x1p63 ? static_cast<qint64>(whole) : 0;
    return QColor(int(v & 255), int((v / 256) & 255), int((v / 65536) & 255));
}

// Saves the chart cells left..right by top..bottom, both ends included, as one letter file.
// Failures are logged and shown here, since the caller gets no result.
void saveasalphamotif(const Chart& chart, int left, int right, int top, int bottom, const QString& path) {
    if (path.isEmpty()) {
        platform::showMessage(Strings::get("msgLetterNotSaved"));
        return;
    }
    const QString target = QFileInfo(path).absoluteFilePath();
    QString why; // the system's cause of a failed write, told with the failure
    try {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // Stays true until a coloured cell, a knot or a line is found. A direction code alone, or
        // the palette, does not make a letter count as drawn.
        bool empty = true;
        const int w = std::max(0, right - left + 1);
        const int h = std::max(0, bottom - top + 1);
        savestring(out, QString::fromLatin1(kMotifHeaderV2));
        saveinteger(out, w);
        saveinteger(out, h);
        // The product must equal the number of records the loops below write; a reversed range
        // gives 0 here and no turns there.
        saveinteger(out, qint64(w) * h);
        for (int x = left; x <= right; ++x) {
            for (int y = top; y <= bottom; ++y) {
                // Positions are stored from the letter's own top left corner, so the reader can
                // place it at any origin.
                saveinteger(out, x - left);
                saveinteger(out, y - top);
                const int c1 = chart.cul1(x, y);
                const int c2 = chart.cul2(x, y);
                saveinteger(out, c1);
                saveinteger(out, c2);
                saveinteger(out, chart.hsdir(x, y));
                if (c1 + c2 > 0) empty = false;
            }
        }
        // A mark or line anywhere in the letter's last column or row belongs to the letter.
        const auto knotInside = [&](const Knot& k) {
            // Half-open on the far side: with left 10 and right 14, a knot at 14.5 belongs to the
            // letter and one at 15 to the next column.
            return k.x1 >= left && k.x1 < right + 1 && k.y1 >= top && k.y1 < bottom + 1;
        };
        const auto lineInside = [&](const BackStitch& b) {
            // Lines may end on the outer edge itself, right + 1, and horizontally get a tenth of a
            // cell of slack on both sides: for columns 10 to 14 that is 9.9 to 15.1. Both ends
            // must lie inside.
            const auto xIn = [&](double x) { return x >= left - 0.1 && x <= right + 1.1; };
            const auto yIn = [&](double y) { return y >= top && y <= bottom + 1; };
            return xIn(b.x1) && xIn(b.x2) && yIn(b.y1) && yIn(b.y2);
        };
        // The count comes before the records in the file, so the knots are gone through twice with
        // the same test; the lines below work the same way.
        qint64 knots = 0;
        for (const auto& [key, k] : chart.colKnots)
            knots += knotInside(k);
        saveinteger(out, knots);
        for (const auto& [key, k] : chart.colKnots) {
            if (!knotInside(k)) continue;
            savefloat(out, k.x1 - left);
            savefloat(out, k.y1 - top);
            saveinteger(out, k.Cul);
            saveinteger(out, k.bIsBead);
            empty = false;
        }
        qint64 lines = 0;
        for (const auto& [key, b] : chart.colBackStitches)
            lines += lineInside(b);
        saveinteger(out, lines);
        for (const auto& [key, b] : chart.colBackStitches) {
            if (!lineInside(b)) continue;
            savefloat(out, b.x1 - left);
            savefloat(out, b.y1 - top);
            savefloat(out, b.x2 - left);
            savefloat(out, b.y2 - top);
            saveinteger(out, b.cul);
            empty = false;
        }
        // Palette entries start at 1, so the highest one is a slot less than the array holds. Slot
        // 0 is never written.
        const int colours = std::clamp(chart.palTotalcols, 0, Chart::kPaletteSlots - 1);
        saveinteger(out, colours);
        for (int i = 1; i <= colours; ++i) {
            savestring(out, chart.palName[i]);
            savestring(out, chart.palNumber[i]);
            saveinteger(out, packMotifColour(chart.palRGB[i]));
            // The fourth token of a palette entry is either a blend colour or a boolean word;
            // letters are saved without blends.
            saveboolean(out, false);
        }
        out.close();

        if (empty) {
            // A letter erased from the sheet disappears from the alphabet.
            if (QFileInfo::exists(target)) QFile::remove(target);
            return;
        }
        // The letters are named by the program in its own alphabets folder: never written through a
        // link planted there.
        if (platform::isReadOnlyFile(target)) why = QStringLiteral("the file is read-only");
        // A filled why doubles as the refusal: the read-only case skips the replacement and goes
        // straight to the error path.
        if (!why.isEmpty() || !platform::replaceOwnFile(target, out.data(), &why))
            throw std::runtime_error(why.toStdString());
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("saveasalphamotif"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgWriteErrorIn") + target + (why.isEmpty() ? QString() : u'\n' + why),
                              platform::MessageIcon::Warning);
    }
}

namespace {

// The token rules of readstring/readnumber/readboolean over bytes in memory, without a device
// call per byte: a 999 x 999 motif holds five million tokens.
class TokenCursor {
public:
    // Keeps pointers into bytes and copies nothing, so the array must outlive the cursor and stay
    // unchanged.
    explicit TokenCursor(const QByteArray& bytes) : p(bytes.constData()), end(p + bytes.size()) {}
    bool atEnd() const { return p >= end; }
    qint64 left() const { return end - p; }

    // One token into buf; false when not even its first byte could be read.
    bool token() {
        // The buffer is reused from token to token, so its content lasts only until the next read.
        buf.clear();
        if (p >= end) return false;
        while (p < end) {
            const char c = *p++;
            if (c == '\r') {
                if (p < end) ++p; // the byte after CR
                break;
            }
            if (c != '"') buf.push_back(c);
        }
        return true;
    }
    // An empty text may be an empty token or the end of the bytes; callers who must know ask atEnd
    // first.
    QString text() {
        if (p >= end) return {};
        token();
        return QString::fromLatin1(buf.data(), qsizetype(buf.size()));
    }
    double number() { return token() ? leadingNumber() : 0; }
    // The one read that throws at the end of the bytes; text and number give empty and 0 there.
    bool blend(QColor& colour) {
        if (!token()) throw std::runtime_error("the file ends inside a palette entry");
        if (buf == "#TRUE#" || buf == "#FALSE#") return false;
        colour = unpackMotifColour(leadingNumber());
        return true;
    }

private:
    double leadingNumber() const { return leadingNumberIn(buf.data(), buf.data() + buf.size()); }

    const char* p;
    const char* end;
    std::string buf;
};

// The limit is tested before the cast, so a huge number cannot overflow it. Zero, negative and
// fractional values below 1 all give 0, an empty section.
qint64 wholeCount(double value, qint64 limit, const char* what) {
    value = std::trunc(value);
    if (value > static_cast<double>(limit)) throw std::runtime_error(std::string("too many ") + what);
    return value < 1 ? 0 : static_cast<qint64>(value);
}

// The bound of 2e9 lies just under the largest int, 2147483647, so the cast below is in range.
int wholeInt(double value) {
    value = std::trunc(value);
    if (!std::isfinite(value) || std::fabs(value) > 2e9) throw std::runtime_error("number out of range");
    return static_cast<int>(value);
}

// Callers narrow the result to 8 bits, so anything outside 0..255 must be refused here instead of
// wrapping.
int byteValue(double value) {
    const int v = wholeInt(value);
    if (v < 0 || v > 255) throw std::runtime_error("cell value out of range");
    return v;
}

double coordinate(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 100000) throw std::runtime_error("position out of range");
    return value;
}

// Fewest bytes a record can take: each of its tokens at least an empty one ("\r\n").
constexpr qint64 kCellRecordBytes = 10;
// Four tokens of two bytes each; these sizes must follow any change to the number of fields in a
// record.
constexpr qint64 kKnotRecordBytes = 8;
constexpr qint64 kLineRecordBytes = 10;
constexpr qint64 kPaletteRecordBytes = 8;

// A section's record count. A whole-file read refuses a count the bytes left cannot hold.
qint64 sectionCount(TokenCursor& in, bool wholeFile, qint64 limit, qint64 recordBytes, const char* what) {
    const qint64 count = wholeCount(in.number(), limit, what);
    // Dividing the bytes left avoids multiplying a count from the file. With 49 bytes left, at
    // most 4 cell records of 10 bytes fit, so a count of 5 is refused before anything is read.
    if (wholeFile && count > in.left() / recordBytes) throw std::runtime_error(std::string("the file ends inside the ") + what);
    return count;
}

// Reads count records with one(). Past the end every record reads as zeros, so the first such
// record stands for all the rest; a whole-file read refuses it instead.
template <typename Read> void readRecords(const TokenCursor& in, bool wholeFile, qint64 count, Read&& one) {
    for (qint64 n = 0; n < count; ++n) {
        // Taken before the record is read: a record that starts within the bytes and runs out
        // halfway is kept with zeros for the rest. With 100 promised and 3 present, the fourth
        // reads as zeros and ends the loop.
        const bool ended = in.atEnd();
        if (ended && wholeFile) throw std::runtime_error("the file ends early");
        one();
        if (ended) break;
    }
}

} // namespace

// Parses the bytes without touching a chart or clip, and throws on values out of range. With
// wholeFile set, a file that ends early or uses a colour without a palette entry is refused too;
// otherwise missing cells, knots and lines read as zeros.
MotifBody readMotifBody(const QByteArray& bytes, bool wholeFile) {
    TokenCursor in(bytes);
    MotifBody body;
    body.header = in.text();
    body.headerRecognised = body.header.compare(QLatin1String(kMotifHeaderV2), Qt::CaseInsensitive) == 0 ||
                            body.header.compare(QLatin1String(kMotifHeaderV1), Qt::CaseInsensitive) == 0;
    // Highest colour number used by any cell, knot or line, checked against the palette size at
    // the end.
    int highestColour = 0;
    // Under another header the size, cells, knots and lines are skipped altogether, and the token
    // right after the header is taken as the palette count.
    if (body.headerRecognised) {
        body.width = wholeInt(in.number());
        body.height = wholeInt(in.number());
        if (body.width < 1 || body.width > Chart::kMaxChartSide || body.height < 1 ||
            body.height > Chart::kMaxChartSide)
            throw std::runtime_error("the motif size is outside 1 to 999");
        const qint64 cells = sectionCount(in, wholeFile, CellPlane::kSize, kCellRecordBytes, "cells");
        body.cells.reserve(std::size_t(cells));
        readRecords(in, wholeFile, cells, [&] {
            MotifCell cell;
            const int x = wholeInt(in.number());
            const int y = wholeInt(in.number());
            cell.c1 = quint8(byteValue(in.number()));
            cell.c2 = quint8(byteValue(in.number()));
            cell.dir = quint8(byteValue(in.number()));
            // Each of x and y on its own: x * 1000 + y would let a long column run into the next.
            if (!CellPlane::inside(x, y)) throw std::runtime_error("a cell lies outside the chart");
            // The narrowing is sound only after the inside test above.
            cell.x = qint16(x);
            cell.y = qint16(y);
            highestColour = std::max({highestColour, int(cell.c1), int(cell.c2)});
            body.cells.push_back(cell);
        });
        // The section's count is read while the arguments are evaluated, so the cursor already
        // stands at the first record when readRecords starts.
        readRecords(in, wholeFile, sectionCount(in, wholeFile, CellPlane::kSize, kKnotRecordBytes, "knots"), [&] {
            Knot k;
            k.x1 = coordinate(in.number());
            k.y1 = coordinate(in.number());
            k.Cul = wholeInt(in.number());
            k.bIsBead = wholeInt(in.number());
            highestColour = std::max(highestColour, int(k.Cul));
            body.knots.push_back(k);
        });
        readRecords(in, wholeFile,
                    sectionCount(in, wholeFile, CellPlane::kSize, kLineRecordBytes, "backstitches"), [&] {
                        BackStitch b;
                        b.x1 = coordinate(in.number());
                        b.y1 = coordinate(in.number());
                        b.x2 = coordinate(in.number());
                        b.y2 = coordinate(in.number());
                        b.cul = wholeInt(in.number());
                        highestColour = std::max(highestColour, int(b.cul));
                        body.lines.push_back(b);
                    });
    }
    const qint64 colours = sectionCount(in, wholeFile, kMotifMaxColours, kPaletteRecordBytes, "palette entries");
    body.palette.resize(std::size_t(colours));
    for (MotifBody::Entry& entry : body.palette) {
        if (wholeFile && in.atEnd()) throw std::runtime_error("the file ends inside the palette");
        entry.name = in.text();
        entry.number = in.text();
        entry.colour = unpackMotifColour(in.number());
        QColor blend;
        // A palette cut short throws here even in the lenient read, because every entry needs its
        // fourth token.
        if (in.blend(blend)) entry.blend = blend;
    }
    // Can be judged only now, as the palette comes last: a cell in colour 7 with 5 entries refuses
    // the file.
    if (wholeFile && highestColour > colours) throw std::runtime_error("a colour has no palette entry");
    return body;
}

// Pours a leniently read motif into chart and adds the cells it sets to written.
void readMotifInto(Chart& chart, const QByteArray& bytes, CellSpan& written, MotifLoadResult& result) {
    // Everything that can be refused is parsed first, so a throw from here leaves chart and result
    // as they were.
    MotifBody body = readMotifBody(bytes, false);
    result.header = body.header;
    result.headerRecognised = body.headerRecognised;
    for (int i = 0; i <= 255; ++i)
        chart.palRGBBlend[i].reset();
    if (body.headerRecognised) {
        // Nothing is cleared beforehand except the blends: cells the file does not name, and knots
        // and lines already in chart, remain.
        chart.ChartWidth = body.width;
        chart.ChartHeight = body.height;
        for (const MotifCell& cell : body.cells) {
            const int i = CellIndex(cell.x, cell.y);
            chart.Stitches1[i] = cell.c1;
            chart.Stitches2[i] = cell.c2;
            chart.StitchesDir[i] = cell.dir;
            written.add(i);
        }
        for (const Knot& k : body.knots)
            chart.colKnots.insert(GetKnotKey(k), k);
        for (BackStitch& b : body.lines) {
            b.CreateStringVersion();
            chart.colBackStitches.insert(BackstitchLineKey(b), b);
        }
    }
    const int colours = int(body.palette.size());
    for (int i = 1; i <= colours; ++i) {
        // Palette slots count from 1 and the parsed entries from 0.
        const MotifBody::Entry& entry = body.palette[std::size_t(i - 1)];
        chart.palName[i] = entry.name;
        chart.palNumber[i] = entry.number;
        chart.palRGB[i] = entry.colour;
        chart.palrgbalt[i] = entry.colour;
        chart.PalColorways[i].clear();
        chart.palRGBBlend[i] = entry.blend;
        chart.palStrands[i] = 2;
        // The file holds no symbols or strands, so each slot gets two strands and the symbol after
        // its own number: slot 1 gets 2.
        chart.palSymbol[i] = i + 1;
    }
    chart.palTotalcols = colours;
    chart.palRGB[0] = QColor(250, 250, 250);
    chart.palrgbalt[0] = QColor(250, 250, 250);
    // Also true for an unrecognised header, since its palette was read; headerRecognised tells the
    // two cases apart.
    result.ok = true;
}

namespace {
// Only the palette of a file with another header is read; the user sees which header it was.
void showUnrecognised(const MotifLoadResult& result) {
    // Does nothing for a known header, so loaders can call it without testing first.
    if (result.headerRecognised) return;
    platform::showMessage(Strings::get("msgUnknownFormat"));
    // A text file with bare line ends reads as one token: the user is shown its first line.
    platform::showMessage(Routines::quotedStart(result.header.section(u'\n', 0, 0)));
}
} // namespace

// Replaces chart only when the whole read has succeeded; on failure it is left as it was, the
// error is logged and shown, and ok is false. An unrecognised header still replaces the palette.
MotifLoadResult LoadMotifAsChart(Chart& chart, const QString& path) {
    MotifLoadResult result;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
        // The size is checked before readAll so that an oversized file is never taken into memory.
        if (file.size() > kMaxMotifFileBytes) throw std::runtime_error("larger than any motif");
        const QByteArray bytes = file.readAll();
        file.close();

        // Starting from a copy keeps the members the motif does not set, and gives the read
        // something to spoil if it throws.
        Chart staging = chart;
        CellSpan written;
        readMotifInto(staging, bytes, written, result);
        showUnrecognised(result);
        chart = std::move(staging);
    } catch (const std::exception& e) {
        result.ok = false;
        showUnrecognised(result);
        Routines::LogException(QStringLiteral("LoadMotifAsChart"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgReadErrorIn") + path);
    }
    return result;
}

// Replaces the clip with a strictly read motif, in its own colours or all in oneColour. An empty
// path or a file that does not open returns without a message; the other failures are shown.
MotifLoadResult LoadMotifIntoClip(InternalClip& clip, const QString& path, const MotifOneColour* oneColour) {
    MotifLoadResult result;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return result;
    try {
        if (file.size() > kMaxMotifFileBytes) throw std::runtime_error("larger than any motif");
        const QByteArray bytes = file.readAll();
        file.close();
        const MotifBody body = readMotifBody(bytes, true);
        result.header = body.header;
        result.headerRecognised = body.headerRecognised;
        if (!body.headerRecognised) {
            // Unlike the chart load, another header ends the read here, with the clip and its
            // palette unchanged.
            showUnrecognised(result);
            return result;
        }
        // Built whole beside the clip and swapped in at the end: a refused file changes nothing.
        auto read = std::make_unique<InternalClip>(clip);
        // The copy still holds the previous clip's stitches, which would show through wherever the
        // new motif has no record.
        read->col1_copy.clear();
        read->col2_copy.clear();
        read->hsdir_copy.clear();
        read->knots_copy.clear();
        read->bs_copy.clear();
        const int cc = oneColour ? oneColour->currcolor : 0;
        for (const MotifCell& cell : body.cells) {
            const int i = CellIndex(cell.x, cell.y);
            if (!oneColour) {
                read->col1_copy[i] = cell.c1;
                read->col2_copy[i] = cell.c2;
            } else {
                // Only coloured cells take the single colour; an empty one is still written as 0.
                read->col1_copy[i] = std::uint8_t(cell.c1 != 0 ? cc : 0);
                if (cell.c2 != 0) read->col2_copy[i] = 1;
            }
            read->hsdir_copy[i] = cell.dir;
        }
        for (Knot k : body.knots) {
            if (oneColour) k.Cul = cc;
            read->knots_copy.insert(GetKnotKey(k), k);
        }
        for (BackStitch b : body.lines) {
            b.DaisyType = 0;
            if (oneColour) b.cul = cc;
            // Run after the colour and daisy type have been set, so the string version is made
            // from the final line.
            b.CreateStringVersion();
            read->bs_copy.insert(BackstitchLineKey(b), b);
        }
        const int colours = int(body.palette.size());
        read->motifcolors = colours;
        for (int e = 1; e <= colours; ++e) {
            const MotifBody::Entry& entry = body.palette[std::size_t(e - 1)];
            const auto i = std::size_t(e);
            if (!oneColour) {
                read->palname[i] = entry.name;
                read->palNumber[i] = entry.number;
                read->palRGB[i] = entry.colour;
                read->palrgbalt[i] = entry.colour;
                read->palRGBBlend[i] = entry.blend;
            } else {
                // Every entry the file had gets the one thread, not just the first.
                read->palRGB[i] = oneColour->rgb;
                read->palrgbalt[i] = oneColour->rgb;
                read->palname[i] = oneColour->name;
                read->palNumber[i] = oneColour->number;
                read->palinfo[i] = oneColour->info;
                read->PalColorways[i] = oneColour->colorways;
                read->palRGBBlend[i].reset();
            }
        }
        // Entries past the file's palette keep their old names and colours, but a blend left from
        // the previous clip must not linger.
        for (int e = colours + 1; e <= 255; ++e)
            read->palRGBBlend[std::size_t(e)].reset();
        // Replaces the file's own count, since a single colour is in use.
        if (oneColour) read->motifcolors = 1;
        // The right and bottom are the motif's width and height: one spare column and row.
        read->selleft = 0;
        read->seltop = 0;
        read->selright = body.width;
        read->selbottom = body.height;
        read->ColorsMappedTo = InternalClip::kNoChart;
        read->bSomethingToPaste = true;
        clip = std::move(*read);
        result.ok = true;
    } catch (const std::exception& e) {
        result.ok = false;
        Routines::LogException(QStringLiteral("LoadMotif"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgReadErrorIn") + path);
    }
    return result;
}

// Composes the clip's selected rectangle as a motif file. blends, when given, is indexed by
// palette slot and supplies the blend colours; without it no entry gets one.
QByteArray composeClipMotif(const InternalClip& clip, const std::array<std::optional<QColor>, 258>* blends) {
    const int x0 = clip.selleft, y0 = clip.seltop;
    // Both ends are included: selleft 0 and selright 5 make 6 columns.
    const int w = std::max(0, clip.selright - x0 + 1);
    const int h = std::max(0, clip.selbottom - y0 + 1);
    const int colours = std::clamp(clip.motifcolors, 0, kMotifMaxColours);
    QByteArray out;
    // About 12 bytes a cell record: "0\r\n0\r\n12\r\n0\r\n0\r\n".
    out.reserve(qsizetype(w) * h * 14 + 4096);
    // More than 90 colours call for the second header; the reader accepts either and treats the
    // rest of the file alike.
    appendMotifString(out, QString::fromLatin1(colours > 90 ? kMotifHeaderV2 : kMotifHeaderV1));
    appendMotifInteger(out, w);
    appendMotifInteger(out, h);
    appendMotifInteger(out, qint64(w) * h);
    for (int x = x0; x < x0 + w; ++x)
        for (int y = y0; y < y0 + h; ++y) {
            int c1 = 0, c2 = 0, dir = 0;
            clip.GetAll(x, y, c1, c2, dir);
            appendMotifInteger(out, x - x0);
            appendMotifInteger(out, y - y0);
            appendMotifInteger(out, c1);
            appendMotifInteger(out, c2);
            appendMotifInteger(out, dir);
        }
    appendMotifInteger(out, clip.knots_copy.size());
    // All knots and lines of the clip are written, with no test against the rectangle; only their
    // positions are shifted, so the sizes above are the right counts.
    for (const auto& [key, k] : clip.knots_copy) {
        appendMotifFloat(out, k.x1 - x0);
        appendMotifFloat(out, k.y1 - y0);
        appendMotifInteger(out, k.Cul);
        appendMotifInteger(out, k.bIsBead);
    }
    appendMotifInteger(out, clip.bs_copy.size());
    for (const auto& [key, b] : clip.bs_copy) {
        appendMotifFloat(out, b.x1 - x0);
        appendMotifFloat(out, b.y1 - y0);
        appendMotifFloat(out, b.x2 - x0);
        appendMotifFloat(out, b.y2 - y0);
        appendMotifInteger(out, b.cul);
    }
    appendMotifInteger(out, colours);
    for (int j = 1; j <= colours; ++j) {
        const auto i = std::size_t(j);
        appendMotifString(out, clip.palname[i]);
        appendMotifString(out, clip.palNumber[i]);
        appendMotifInteger(out, packMotifColour(clip.palRGB[i]));
        // The reader takes a number here as a blend and either boolean word as none, so the word
        // chosen does not matter to it.
        if (blends && (*blends)[i])
            appendMotifInteger(out, packMotifColour(*(*blends)[i]));
        else
            appendMotifBoolean(out, true);
    }
    return out;
}

// Returns true once the new bytes have replaced the target. On false, why gets the cause if the
// caller passed one.
bool writeMotifFile(const QString& path, const QByteArray& bytes, QString* why) {
    const QString target = platform::resolveSaveTarget(path);
    if (platform::isReadOnlyFile(target)) {
        if (why) *why = QStringLiteral("the file is read-only");
        return false;
    }
    // The bytes go to a staged file first, so a write that fails partway does not leave the target
    // half written.
    const platform::StagedFile staged = platform::writeStaged(target, bytes);
    int failure = staged.error;
    // An empty path means staging itself failed; the replacement is then skipped and failure keeps
    // the staging error for the text below.
    if (!staged.path.isEmpty() && platform::replaceWithStaged(staged, target, &failure)) return true;
    if (why) *why = platform::failureText(failure);
    return false;
}
