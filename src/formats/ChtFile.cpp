#include "formats/ChtFile.h"

#include "chart/Chart.h"
#include "chart/StitchEdits.h"
#include "chart/StructureEdits.h"
#include "chart/Usage.h"
#include "formats/ReadStaging.h"
#include "threads/DMCCard.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace ChtFile {

namespace {

class ReadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The symbol line every written file carries.
constexpr auto kSymbolLine = "462 463 464 465 466 467 468 469 470 471 472 473 474 475 476 477 478 479 480 481 "
                             "482 483 484 485 486 514 515 516 517 491 524 493 494 495 496 528 498 499 500 501 502";

// Symbols of the codes 463..528, in code order.
constexpr std::array<int, 66> kSymbols = {
    1,   2,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  21,  22,  27,  28,  29,  32,
    37,  35,  40,  51,  199, 202, 204, 195, 191, 186, 180, 168, 171, 201, 152, 149, 154, 157, 160, 162, 146, 155,
    131, 134, 133, 126, 120, 117, 116, 136, 137, 138, 139, 105, 98,  97,  110, 95,  89,  77,  74,  70,  69,  68};

// Card positions 0 and 455..500 are blank entries of the card; anything further is no card entry.
constexpr int kLastBlankCard = 500;

// The longest line a written file holds is the palette's, about 200 characters; a far longer one
// is damage, refused before it is split into fields.
constexpr qsizetype kMaxLine = 1024;

// Lines of the file one by one; running out or a line past kMaxLine is a read failure.
class Lines {
public:
    explicit Lines(const QByteArray& data) : d(data) {}
    QString next() { return QString::fromLatin1(nextBytes()); }
    // The next line's bytes, without copying them (the 40,000 cell lines are read this way).
    QByteArrayView nextBytes() {
        bool tooLong = false;
        const QByteArrayView line = nextStart(kMaxLine, &tooLong);
        if (tooLong) throw ReadFailure("a line too long");
        return line;
    }
    // The next line's first max characters at most; *cut tells whether it was longer.
    QByteArrayView nextStart(qsizetype max, bool* cut) {
        if (at >= d.size()) throw ReadFailure("the file ends early");
        qsizetype end = d.indexOf('\n', at);
        if (end < 0) end = d.size();
        qsizetype stop = end;
        if (stop > at && d[stop - 1] == '\r') --stop;
        *cut = stop - at > max;
        const QByteArrayView line(d.constData() + at, std::min(stop - at, max));
        at = end + 1;
        return line;
    }

private:
    const QByteArray& d;
    qsizetype at = 0;
};

// A field's decimal value cut toward zero; empty or not a number gives 0.
int number(const QString& field) {
    bool ok = false;
    const double v = field.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 0;
    return int(std::clamp(std::trunc(v), -1e9, 1e9));
}

int number(QByteArrayView field) {
    if (field.size() == 1 && field[0] >= '0' && field[0] <= '9') return field[0] - '0';
    return number(QString::fromLatin1(field));
}

// A colour of a cell or line: a palette slot of the file, anything else none.
int slotColour(QByteArrayView field) {
    const int v = number(field);
    return v >= 1 && v <= kSlots ? v : 0;
}

bool isCode(QByteArrayView field, const char* code) {
    return qstrnicmp(field.data(), field.size(), code) == 0;
}

void storeLine(Chart& c, int x1, int y1, int x2, int y2, int colour) {
    BackStitch bs;
    bs.x1 = x1;
    bs.y1 = y1;
    bs.x2 = x2;
    bs.y2 = y2;
    bs.cul = colour;
    bs.CreateStringVersion();
    c.colBackStitches.insert(BackstitchLineKey(bs), bs);
}

void readCell(Chart& c, int k, QByteArrayView line) {
    if (line.isEmpty()) return;
    if (!line.contains(' ')) throw ReadFailure("a cell line with a single field");
    // Fields at single spaces; the ones a line leaves out read as 0.
    std::array<QByteArrayView, 7> f;
    f.fill(QByteArrayView("0"));
    for (qsizetype from = 0, n = 0; n < qsizetype(f.size()); ++n) {
        const qsizetype space = line.indexOf(' ', from);
        f[size_t(n)] = line.sliced(from, (space < 0 ? line.size() : space) - from);
        if (space < 0) break;
        from = space + 1;
    }
    const int x = k % kSide;
    const int y = k / kSide;
    const int a = slotColour(f[0]);
    const int b = slotColour(f[1]);
    c.SetFull(x, y, a);
    const QByteArrayView code = f[2];
    if (!isCode(code, "m")) {
        c.SetCul2(x, y, b);
        if (isCode(code, "h1")) {
            c.SetHSDir(x, y, 2);
            c.SetCul2(x, y, a);
            c.SetCul1(x, y, b);
        } else if (isCode(code, "h2")) {
            c.SetHSDir(x, y, 1);
        } else if (isCode(code, "h3")) {
            c.SetHSDir(x, y, 2);
        } else if (isCode(code, "h4")) {
            c.SetHSDir(x, y, 1);
            c.SetCul2(x, y, a);
            c.SetCul1(x, y, b);
        }
    }
    if (int l = slotColour(f[3])) storeLine(c, x, y + 1, x + 1, y, l);
    if (int l = slotColour(f[4])) storeLine(c, x, y + 1, x, y, l);
    if (int l = slotColour(f[5])) storeLine(c, x, y, x + 1, y + 1, l);
    if (int l = slotColour(f[6])) storeLine(c, x, y, x + 1, y, l);
}

// Appends a cell's fields, nothing for an empty cell; the file's 40,000 cell lines are written
// straight into it, without a string per line.
void appendCellLine(QString& out, int c1, int c2, int d) {
    if (c1 == 0 && c2 == 0) return;
    const auto join = [&out](int a, int b, const char* code) {
        out += QString::number(a);
        out += u' ';
        out += QString::number(b);
        out += u' ';
        out += QLatin1String(code);
    };
    if (d == 1) {
        if (c1 > 0 && c2 > 0)
            join(c1, c2, "h2");
        else if (c1 > 0)
            join(0, c1, "h4");
        else
            join(0, c2, "h2");
    } else if (d == 2) {
        if (c1 > 0 && c2 > 0)
            join(c2, c1, "h1");
        else if (c1 > 0)
            join(0, c1, "h1");
        else
            join(0, c2, "h3");
    } else {
        join(c1, 0, "M");
    }
    out += QLatin1String(" 0 0 0 0 0 ");
}

} // namespace

int translateSymbol(int code) {
    if (code < 463 || code > 528) return 133;
    return kSymbols[size_t(code - 463)];
}

int cardIndex(const QString& paletteNumber) {
    const QString key = paletteNumber.mid(3).trimmed() + u' ';
    for (int j = 1; j <= kDMCCardRows; ++j) {
        const QString entry = QString::fromLatin1(kDMCCard[size_t(j - 1)].desc).mid(3).trimmed() + u' ';
        if (entry.startsWith(key, Qt::CaseInsensitive)) return j;
    }
    return 1;
}

namespace {

// What follows a read and also a file of another kind: the cloth, the design moved to the top
// left, the chart cut to its used area and the palette entries nothing uses dropped. cellsBlank:
// the planes outside the read's grid are blank, so only the grid needs a look.
void wrapUp(Chart& c, bool cellsBlank) {
    c.palRGB[0] = QColor(250, 250, 250);
    c.palrgbalt[0] = c.palRGB[0];
    doshrink(c);
    ChartUsage usage;
    if (cellsBlank)
        removeunused(c, usage, kSide, kSide + 1);
    else
        removeunused(c, usage);
}

// Reads into *staging when given (a copy of chart made in its storage), else straight into chart.
ChtLoadResult loadVia(Chart& chart, const QByteArray& data, Chart* staging) {
    ChtLoadResult result;
    Lines in(data);
    try {
        bool cut = false;
        const QString header = QString::fromLatin1(in.nextStart(kMaxLine, &cut));
        if (cut || header.compare(QLatin1String(kHeader), Qt::CaseInsensitive) != 0) {
            result.outcome = ChtLoadResult::Unrecognised;
            result.firstLine = header;
            wrapUp(chart, staging != nullptr);
            return result;
        }
        in.next();
    } catch (const ReadFailure&) {
        result.outcome = ChtLoadResult::Failed;
        return result;
    }
    if (staging) formats::copyAllButCells(chart, *staging);
    Chart& c = staging ? *staging : chart;
    // A read that breaks off keeps what it put in so far, uncut. The staging chart takes chart's
    // blank planes in the swap, so it serves the next read as it is.
    try {
        c.ChartWidth = kSide;
        c.ChartHeight = kSide;
        c.palTotalcols = kSlots;
        const QStringList palette = in.next().split(u' ');
        const QStringList symbols = in.next().split(u' ');
        if (palette.size() <= kSlots || symbols.size() <= kSlots) throw ReadFailure("a short palette line");
        for (int j = 1; j <= kSlots; ++j) {
            const auto s = size_t(j);
            const int n = number(palette[j]);
            if (n < 0 || n > kLastBlankCard) throw ReadFailure("no such card entry");
            if (n >= 1 && n <= kDMCCardRows) {
                const DMCCardRow& row = kDMCCard[size_t(n - 1)];
                const QString desc = QString::fromLatin1(row.desc);
                c.palName[s] = desc.mid(11).trimmed();
                c.palNumber[s] = desc.left(10);
                c.palRGB[s] = QColor(row.r, row.g, row.b);
            } else {
                c.palName[s].clear();
                c.palNumber[s].clear();
                c.palRGB[s] = QColor(0, 0, 0);
            }
            c.palrgbalt[s] = c.palRGB[s];
            c.palStrands[s] = 2;
            c.palSymbol[s] = translateSymbol(number(symbols[j]));
            c.PalColorways[s].clear();
        }
        for (int k = 0; k <= kSide * kSide; ++k)
            readCell(c, k, in.nextBytes());
        in.next();
        wrapUp(c, staging != nullptr);
        result.outcome = ChtLoadResult::Read;
    } catch (const ReadFailure&) {
        result.outcome = ChtLoadResult::Failed;
    }
    if (staging) std::swap(chart, *staging);
    // The grid, and the cell after it that the file's last cell line names.
    result.cellsWritten = formats::cellsOf(kSide, kSide + 1);
    return result;
}

} // namespace

ChtLoadResult load(Chart& chart, const QByteArray& data) {
    return loadVia(chart, data, nullptr);
}

ChtLoadResult load(Chart& chart, const QByteArray& data, Chart& staging) {
    return loadVia(chart, data, &staging);
}

QByteArray compose(const Chart& chart) {
    QString out;
    out.reserve(1 << 16);
    out += QLatin1String(kHeader) + u'\n';
    out += QStringLiteral("stitches 0 0\n");
    out += QStringLiteral("0 ");
    for (int i = 1; i <= kSlots; ++i)
        out += QString::number(i <= chart.palTotalcols ? cardIndex(chart.palNumber[size_t(i)]) : 1) + u' ';
    out += u'\n';
    out += QLatin1String(kSymbolLine) + u'\n';
    // The grid lies inside the planes: its cells are read without a bounds test each.
    const std::uint8_t* s1 = chart.Stitches1.data();
    const std::uint8_t* s2 = chart.Stitches2.data();
    const std::uint8_t* dir = chart.StitchesDir.data();
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int i = CellIndex(x, y);
            appendCellLine(out, s1[i], s2[i], dir[i]);
            out += u'\n';
        }
    }
    out += QStringLiteral("\nfinish\n");
    return out.toLatin1();
}

} // namespace ChtFile
