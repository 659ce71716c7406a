/*
 * Writes pattern files into memory field by field, low byte first, so that a test decides exactly
 * which bytes the reader gets. For version 4 the caller takes the Bytes from v4Head and appends
 * the colour runs, stitch runs and lines. For versions 5 to 7 a test alters a LaterPattern, often
 * one from samplePattern, and laterFile writes it in one pass. Values go in unchecked, which lets
 * the same code make damaged files.
 */
#pragma once
// Hand-built PC Stitch pattern files for the reader's tests, the fuzz seeds and the benchmark.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>

namespace patfixture {

class Bytes {
public:
    Bytes& u8(int v) {
        d.append(char(v & 0xFF));
        return *this;
    }
    // Negative values come out in two's complement, so -1 gives FF FF; bits above the low 16 are
    // dropped.
    Bytes& i16(int v) { return u8(v).u8(v >> 8); }
    Bytes& u32(std::uint32_t v) { return i16(int(v & 0xFFFF)).i16(int(v >> 16)); }
    Bytes& zeros(int n) {
        d.append(QByteArray(n, '\0'));
        return *this;
    }
    // A fixed text field: the text, then zero bytes to the width.
    Bytes& text(const QByteArray& t, int width) {
        d.append(t.left(width));
        // A text that fills the field gets no zero byte after it, and a longer one is cut. "Black"
        // in 25 bytes is followed by 20 zeros.
        return zeros(width - int(std::min<qsizetype>(t.size(), width)));
    }
    Bytes& counted(const QByteArray& t) {
        i16(int(t.size()));
        d.append(t);
        return *this;
    }
    Bytes& raw(const QByteArray& t) {
        d.append(t);
        return *this;
    }
    const QByteArray& bytes() const { return d; }
    qsizetype size() const { return d.size(); }

private:
    QByteArray d;
};

struct V4Thread {
    int index; // 1..100
    QColor colour;
    int number;
    QByteArray name;
};

// A version-4 header and palette: rows x columns, notes, the threads given (the rest unnamed).
inline Bytes v4Head(int rows, int columns, int backstitches, const QList<V4Thread>& threads,
                    const QByteArray& notes = "  Notes  ") {
    Bytes b;
    b.u8(4).u8(0).i16(rows).i16(columns).i16(0).i16(backstitches).text(notes, 255).i16(0).i16(0);
    // All 100 slots are written, so the palette has the same size for any list of threads. Of two
    // threads with the same index the last one wins.
    for (int k = 1; k <= 100; ++k) {
        V4Thread t{k, QColor(0, 0, 0), 0, {}};
        for (const V4Thread& given : threads)
            if (given.index == k) t = given;
        b.u8(t.colour.red()).u8(t.colour.green()).u8(t.colour.blue()).u8(0).i16(t.number).i16(0).i16(0);
        b.text(t.name, 25).i16(0);
    }
    return b;
}

struct V7Thread {
    QByteArray number;
    QByteArray name;
    QColor colour;
    // Written for versions 5 and 6; the version 7 record leaves it out.
    int strands = 2;
};

struct Mark {
    int x, y, colour, type;
};
struct Line {
    int x1, y1, p1, x2, y2, p2, colour;
};
struct Partial {
    int x, y;
    int parts[4][2]; // value, code
};
struct Run {
    int count, colour;
};

// For a readable file the run counts must cover columns x rows cells, so a test that changes the
// size has to change the runs too.
struct LaterPattern {
    int version = 7;
    QByteArray versionText; // empty: the version's own
    std::uint32_t flags = 0;
    int columns = 2;
    int rows = 2;
    int countX = 14;
    int countY = 14;
    QColor fabric{10, 20, 30};
    QByteArray notes = " My notes ", rights = "(c) me", prefix = "Pre";
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    QByteArray preamble = QByteArray("junk\0Pal\0ette!", 14);
    QList<V7Thread> threads;
    QList<Run> runs;
    QList<Partial> partials;
    QList<Mark> knots;
    QList<Line> lines;
};

// A version 5, 6 or 7 pattern file.
inline QByteArray laterFile(const LaterPattern& p) {
    Bytes b;
    const QByteArray vt =
        p.versionText.isEmpty() ? QByteArray("PCStitch ") + QByteArray::number(p.version) + " Pattern File"
                                : p.versionText;
    // "PCStitch 7 Pattern File" fills its 23 bytes exactly. The flags start at byte 23 + 32 + 2 +
    // 4 + 195 = 256.
    b.text(vt, 23).zeros(32).i16(0).u32(0).zeros(195).u32(p.flags).u32(0);
    b.i16(p.columns).i16(p.rows).i16(p.countX).i16(p.countY);
    if (p.version == 7) b.u8(p.fabric.red()).u8(p.fabric.green()).u8(p.fabric.blue()).u8(0);
    b.counted(p.notes).counted(p.rights).counted(p.prefix).raw(p.preamble);
    const int count = int(p.threads.size());
    if (p.version == 5) b.i16(count).zeros(30).i16(3).zeros(3).u32(0);
    if (p.version == 6) b.i16(1).zeros(40).i16(count).i16(0).u32(0);
    if (p.version == 7) b.zeros(6).i16(count);
    for (const V7Thread& t : p.threads) {
        const QColor& c = t.colour;
        if (p.version == 5) {
            b.u8(c.red()).u8(c.green()).u8(c.blue()).u8(0).text(t.number, 10).zeros(20).text(t.name, 50);
            b.u8(0).i16(t.strands).i16(0);
        } else if (p.version == 6) {
            b.text(t.name, 30).u8(c.red()).u8(c.green()).u8(c.blue()).u8(0).text(t.number, 10).zeros(59);
            b.i16(t.strands).zeros(64);
        } else {
            b.raw("DMC").zeros(30).text(t.number, 10).text(t.name, 30).zeros(4);
            b.u8(c.red()).u8(c.green()).u8(c.blue()).u8(0).zeros(169);
        }
    }
    for (const Run& r : p.runs)
        b.i16(r.count).u8(r.colour).u8(0);
    // The three counts are written even for empty lists, so a file without partials, knots and
    // lines ends in 12 zero bytes. The test of a huge count patches the first of them by its
    // distance from the end.
    b.u32(std::uint32_t(p.partials.size()));
    for (const Partial& s : p.partials) {
        b.i16(s.x).i16(s.y);
        for (const auto& slot : s.parts)
            b.u8(slot[0]).u8(slot[1]);
    }
    b.u32(std::uint32_t(p.knots.size()));
    for (const Mark& k : p.knots) {
        b.i16(k.x).i16(k.y).u8(k.colour);
        if (p.version == 7) b.u8(k.type);
    }
    b.u32(std::uint32_t(p.lines.size()));
    for (const Line& l : p.lines) {
        b.i16(l.x1).i16(l.y1).i16(l.p1).i16(l.x2).i16(l.y2).i16(l.p2).u8(l.colour);
        if (p.version != 5) b.u8(0);
    }
    return b.bytes();
}

// A small pattern with something of every part: two threads, cells, a partial stitch, a knot, a
// bead and a line.
inline LaterPattern samplePattern(int version) {
    LaterPattern p;
    p.version = version;
    p.columns = 3;
    p.rows = 3;
    p.threads = {{"310", "Black", QColor(0, 0, 0), 2}, {"B5200", "Snow White", QColor(255, 255, 255), 1}};
    // 4 + 3 + 2 = 9 cells fill the 3 x 3 chart column by column; the three of colour 255 are
    // empty.
    p.runs = {{4, 1}, {3, 255}, {2, 2}};
    p.partials = {{2, 2, {{2, 3}, {0, 1}, {0, 6}, {0, 1}}}};
    // Positions are in half cells offset by 2: 3 is read as 0.5 and 4 as 1.0. Type 5 reaches the
    // file in version 7 alone.
    p.knots = {{3, 3, 1, 0}, {4, 4, 2, 5}};
    p.lines = {{1, 1, 1, 1, 1, 9, 2}};
    return p;
}

} // namespace patfixture
