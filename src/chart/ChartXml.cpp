#include "chart/ChartXml.h"

#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/LayerPictureLoad.h"
#include "chart/LayerXml.h"
#include "chart/NumberText.h"
#include "chart/PictureText.h"
#include "chart/SectionAttributes.h"
#include "chart/Usage.h"
#include "chart/XmlValues.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <map>
#include <optional>
#include <stdexcept>

using namespace XmlValues;

namespace {

constexpr auto kDocument = SectionAttributes::Document::ChartFile;

// Largest layer-picture index a file may name; beyond it an index is ignored like a negative one.
constexpr qint64 kMaxLayerPicture = 9999;

QString integerText(qint64 value) {
    return QString::number(value);
}

void writeProperties(QXmlStreamWriter& w, const Chart& c, const ChartXmlWriteOptions& o) {
    SectionAttributes::PropertyExtras extras;
    extras.creator = o.creator;
    extras.titleIfEmpty = o.chartTitle;
    extras.markReadOnly = o.bMarkReadOnly;
    SectionAttributes::writeProperties(w, kDocument, c, extras);
}

void writePalette(QXmlStreamWriter& w, const Chart& c) {
    w.writeStartElement(QStringLiteral("Palette"));
    // Stitches in threads past the palette count (an older chart's, kept as it holds them) keep
    // their threads: those entries are written too, and the reader puts them back in their slots.
    const int last = qMin(std::max(c.palTotalcols, lastColourInUse(c)), Chart::kPaletteSlots - 1);
    for (int i = 0; i <= last; ++i)
        SectionAttributes::writePaletteEntry(w, kDocument, c, std::size_t(i));
    w.writeEndElement();
}

// The cell elements carry only digits, so they are written directly as UTF-8: the stream writer
// spends microseconds per element, and a full chart has a million of them.
class CellText {
public:
    explicit CellText(const Chart& c) : c(c) {}

    // Bytes of the elements of the cells [from, to).
    qsizetype size(int from, int to) const {
        qsizetype n = 0;
        for (int i = from; i < to; ++i) {
            const int c1 = c.Stitches1[i], c2 = c.Stitches2[i];
            if (c1 + c2 == 0) continue;
            n += 10 + indexDigits(i); // <SQ i="..."/>
            if (c1) n += 6 + kDigits[c1].length;
            if (c2) n += 6 + kDigits[c2].length;
            if (const int h = c.StitchesDir[i]) n += 5 + kDigits[h].length;
            if (const int m = mark(i)) n += 5 + kDigits[m].length;
        }
        return n;
    }

    // Writes the elements of the cells [from, to) at out and returns their end. A value's digits
    // are copied four bytes at a time; what follows them in the element overwrites the rest.
    char* write(int from, int to, char* out) const {
        for (int i = from; i < to; ++i) {
            const int c1 = c.Stitches1[i], c2 = c.Stitches2[i];
            if (c1 + c2 == 0) continue;
            out = put(out, "<SQ i=\"");
            const int digits = indexDigits(i);
            char* end = out + digits;
            for (int v = i; out < end; v /= 10)
                *--end = char('0' + v % 10);
            out += digits;
            if (c1) out = putByte(put(out, "\" c1=\""), c1);
            if (c2) out = putByte(put(out, "\" c2=\""), c2);
            if (const int h = c.StitchesDir[i]) out = putByte(put(out, "\" h=\""), h);
            if (const int m = mark(i)) out = putByte(put(out, "\" m=\""), m);
            out = put(out, "\"/>");
        }
        return out;
    }

private:
    struct Digits {
        char text[4];
        std::uint8_t length;
    };
    static constexpr std::array<Digits, 256> kDigits = [] {
        std::array<Digits, 256> table{};
        for (int v = 0; v < 256; ++v) {
            Digits& d = table[std::size_t(v)];
            d.length = v >= 100 ? 3 : v >= 10 ? 2 : 1;
            for (int k = d.length - 1, rest = v; k >= 0; --k, rest /= 10)
                d.text[k] = char('0' + rest % 10);
        }
        return table;
    }();

    static int indexDigits(int i) {
        return i < 10 ? 1 : i < 100 ? 2 : i < 1000 ? 3 : i < 10000 ? 4 : i < 100000 ? 5 : 6;
    }
    int mark(int i) const { return c.bThereIsMarkup ? c.StitchesMarkup[i] : 0; }
    template <std::size_t N> static char* put(char* out, const char (&text)[N]) {
        std::memcpy(out, text, N - 1);
        return out + N - 1;
    }
    static char* putByte(char* out, int v) {
        std::memcpy(out, kDigits[std::size_t(v)].text, 4);
        return out + kDigits[std::size_t(v)].length;
    }

    const Chart& c;
};

void writeMarks(QXmlStreamWriter& w, const Chart& c) {
    w.writeStartElement(QStringLiteral("Backstitches"));
    for (const auto& [key, bs] : c.colBackStitches) {
        w.writeStartElement(QStringLiteral("BackStitch"));
        w.writeAttribute(QStringLiteral("X1"), numberText(bs.x1));
        w.writeAttribute(QStringLiteral("X2"), numberText(bs.x2));
        w.writeAttribute(QStringLiteral("Y1"), numberText(bs.y1));
        w.writeAttribute(QStringLiteral("Y2"), numberText(bs.y2));
        w.writeAttribute(QStringLiteral("CUL"), integerText(bs.cul));
        w.writeAttribute(QStringLiteral("DAISY"), integerText(bs.DaisyType));
        w.writeAttribute(QStringLiteral("SEQUENCE"), integerText(bs.sequence));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("KnotsAndBeads"));
    for (const auto& [key, k] : c.colKnots) {
        w.writeStartElement(QStringLiteral("knot"));
        w.writeAttribute(QStringLiteral("X1"), numberText(k.x1));
        w.writeAttribute(QStringLiteral("Y1"), numberText(k.y1));
        w.writeAttribute(QStringLiteral("CUL"), integerText(k.Cul));
        w.writeAttribute(QStringLiteral("Bead"), integerText(k.bIsBead));
        w.writeEndElement();
    }
    w.writeEndElement();
}

void writeLayers(QXmlStreamWriter& w, const Chart& c) {
    w.writeStartElement(QStringLiteral("Layers"));
    for (const LayerRow& row : c.layerRows)
        SectionAttributes::writeLayer(w, kDocument, SectionAttributes::recordLayerRow(row));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("LayerPics"));
    if (!c.layerRows.empty()) {
        for (qsizetype i = 0; i < c.BundledPics.size(); ++i) {
            w.writeStartElement(QStringLiteral("OnePic"));
            w.writeAttribute(QStringLiteral("idx"), integerText(i));
            w.writeAttribute(QStringLiteral("bundlepic"), PictureToString(c.BundledPics[i]));
            w.writeEndElement();
        }
    }
    w.writeEndElement();
}

void writeCommentBoxes(QXmlStreamWriter& w, const Chart& c) {
    w.writeStartElement(QStringLiteral("Comments"));
    for (const CommentBox& box : c.mCommentBoxes)
        SectionAttributes::writeCommentBox(w, kDocument, box);
    w.writeEndElement();
}

} // namespace

namespace {

// What follows the cells. The writer is brought to the state the document's writer is in at the
// end of the cells (inside Chart and Body, start tag closed), so the text is the same.
QByteArray chartXmlTail(const Chart& chart) {
    QString text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(false);
    w.writeStartElement(QStringLiteral("Chart"));
    w.writeStartElement(QStringLiteral("Body"));
    w.writeCharacters(QString());
    text.clear();
    w.writeEndElement();
    writeMarks(w, chart);
    writeCommentBoxes(w, chart);
    writeLayers(w, chart);
    w.writeEndElement();
    w.writeEndDocument();
    if (w.hasError()) throw std::runtime_error("the chart document could not be written");
    return text.toUtf8();
}

} // namespace

struct ChartXmlText::Tail {
    std::shared_future<QByteArray> making;
};

ChartXmlText::ChartXmlText(const Chart& chart, const ChartXmlWriteOptions& options)
    : chart(chart), mTail(std::make_unique<Tail>()) {
    mTail->making = std::async(std::launch::async, [&chart] { return chartXmlTail(chart); }).share();
    // Written into text and encoded once: quicker than the writer's own encoding per call.
    QString text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(false);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Chart"));
    writeProperties(w, chart, options);
    writePalette(w, chart);
    w.writeStartElement(QStringLiteral("Body"));
    w.writeCharacters(QString()); // closes the start tag, so the cells can follow it directly
    if (w.hasError()) throw std::runtime_error("the chart document could not be written");
    head = text.toUtf8();
    cellBytes = CellText(chart).size(0, CellPlane::kSize);
}

// The future's own destructor waits for the tail, which reads the chart.
ChartXmlText::~ChartXmlText() = default;

const QByteArray& ChartXmlText::tail() const {
    return mTail->making.get();
}

void ChartXmlText::writeHeadAndCells(char* out, const std::function<void(qsizetype)>& written) const {
    const auto report = [&](qsizetype end) {
        if (written) written(end);
    };
    std::memcpy(out, head.constData(), std::size_t(head.size()));
    const CellText cells(chart);
    // Blocks of cells, each reported once written: about 400 KB of text on a full chart.
    constexpr int kBlock = 16384;
    char* at = out + head.size();
    for (int from = 0; from < CellPlane::kSize; from += kBlock) {
        at = cells.write(from, std::min(from + kBlock, CellPlane::kSize), at);
        report(at - out);
    }
}

void ChartXmlText::writeTo(char* out, const std::function<void(qsizetype)>& written) const {
    writeHeadAndCells(out, written);
    const QByteArray& after = tail();
    std::memcpy(out + headAndCellsSize(), after.constData(), std::size_t(after.size()));
    if (written) written(size());
}

QByteArray writeChartXml(const Chart& chart, const ChartXmlWriteOptions& options) {
    const ChartXmlText text(chart, options);
    QByteArray out(text.size(), Qt::Uninitialized);
    text.writeTo(out.data());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

class Attributes {
public:
    explicit Attributes(const QXmlStreamAttributes& attributes) : a(attributes) {}
    QStringView text(QLatin1StringView name) const {
        for (const QXmlStreamAttribute& at : a)
            if (at.name() == name) return at.value();
        return {};
    }
    double number(QLatin1StringView name) const { return NumberText::leadingNumber(text(name)); }
    qint64 integer(QLatin1StringView name) const { return NumberText::leadingInteger(text(name)); }

private:
    const QXmlStreamAttributes& a;
};

using L = QLatin1StringView;

struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CellRecord {
    int index, c1, c2, h, m;
};

bool isSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

enum class CellParse { Done, Short, Other };

// One cell of the writer's own Body at p: <SQ .../> whose attributes are i, c1, c2, h and m with
// plain digits. Short when the bytes end inside it; Other on anything else (the stream reader then
// takes over), so only text that reads the same both ways takes this path.
CellParse parseCell(const char*& at, const char* end, CellRecord& cell) {
    const char* p = at;
    if (end - p < 3) return CellParse::Short;
    if (p[0] != '<' || p[1] != 'S' || p[2] != 'Q') return CellParse::Other;
    p += 3;
    cell = CellRecord{0, 0, 0, 0, 0};
    unsigned seen = 0;
    while (true) {
        const char* before = p;
        while (p < end && isSpace(*p))
            ++p;
        if (p == end) return CellParse::Short;
        if (*p == '/') {
            if (end - p < 2) return CellParse::Short;
            if (p[1] != '>') return CellParse::Other;
            at = p + 2;
            return CellParse::Done;
        }
        if (p == before) return CellParse::Other; // attributes are separated by white space
        if (end - p < 3) return CellParse::Short;
        int* field = nullptr;
        unsigned bit = 0;
        if (p[0] == 'i' && p[1] == '=') {
            field = &cell.index, bit = 1, p += 1;
        } else if (p[0] == 'c' && p[1] == '1' && p[2] == '=') {
            field = &cell.c1, bit = 2, p += 2;
        } else if (p[0] == 'c' && p[1] == '2' && p[2] == '=') {
            field = &cell.c2, bit = 4, p += 2;
        } else if (p[0] == 'h' && p[1] == '=') {
            field = &cell.h, bit = 8, p += 1;
        } else if (p[0] == 'm' && p[1] == '=') {
            field = &cell.m, bit = 16, p += 1;
        } else {
            return CellParse::Other;
        }
        if (seen & bit) return CellParse::Other; // a repeated attribute is not well-formed
        seen |= bit;
        ++p; // '='
        if (p == end) return CellParse::Short;
        if (*p != '"' && *p != '\'') return CellParse::Other;
        const char quote = *p++;
        int value = 0, digits = 0;
        while (p < end && *p >= '0' && *p <= '9' && digits < 9)
            value = value * 10 + (*p++ - '0'), ++digits;
        if (p == end) return CellParse::Short;
        if (digits == 0 || *p != quote) return CellParse::Other;
        ++p;
        *field = value;
    }
}

int byteOrZero(qint64 v) {
    return v >= 0 && v <= 255 ? int(v) : 0;
}

void storeCell(Chart& c, const CellRecord& cell, CellSpan& written) {
    if (cell.index < 0 || cell.index >= CellPlane::kSize)
        throw Refused("cell index " + std::to_string(cell.index) + " lies outside 0 to 999,999");
    const int i = cell.index;
    written.add(i);
    // Values a cell cannot hold are dropped rather than wrapped.
    c.Stitches1[i] = std::uint8_t(byteOrZero(cell.c1));
    c.Stitches2[i] = std::uint8_t(byteOrZero(cell.c2));
    c.StitchesDir[i] = std::uint8_t(cell.h == 1 || cell.h == 2 ? cell.h : 0);
    if (c.StitchesDir[i] == 0) c.Stitches2[i] = 0;
    c.StitchesMarkup[i] = cell.m > 0 ? 1 : 0;
    if (cell.m > 0) c.bThereIsMarkup = true;
}

void readProperties(const QXmlStreamAttributes& a, Chart& c) {
    SectionAttributes::PropertyExtras extras;
    SectionAttributes::readProperties(a, kDocument, c, extras);
}

void readPaletteEntry(const QXmlStreamAttributes& a, Chart& c) {
    const qint64 idx = NumberText::leadingInteger(a.value(L("index")));
    if (idx < 0 || idx >= Chart::kPaletteSlots)
        throw Refused("palette index " + std::to_string(idx) + " lies outside 0 to 257");
    SectionAttributes::readPaletteEntry(a, kDocument, c, std::size_t(idx));
}

// Colours outside the cell range become 1, for lines and marks alike.
qint64 markColour(qint64 colour) {
    return colour < 0 || colour > Chart::kMaxCellColour ? 1 : colour;
}

void readBackStitch(const Attributes& a, Chart& c) {
    BackStitch bs;
    bs.x1 = a.number(L("X1"));
    bs.x2 = a.number(L("X2"));
    bs.y1 = a.number(L("Y1"));
    bs.y2 = a.number(L("Y2"));
    bs.cul = markColour(a.integer(L("CUL")));
    bs.sequence = a.integer(L("SEQUENCE"));
    bs.DaisyType = a.integer(L("DAISY"));
    bs.CreateStringVersion();
    c.colBackStitches.insert(BackstitchLineKey(bs), bs);
}

void readKnot(const Attributes& a, Chart& c) {
    Knot k;
    k.x1 = a.number(L("X1"));
    k.y1 = a.number(L("Y1"));
    k.Cul = markColour(a.integer(L("CUL")));
    k.bIsBead = a.integer(L("Bead"));
    c.colKnots.insert(KnotDictKey(k), k);
}

void readCell(const QXmlStreamAttributes& attributes, Chart& c, CellSpan& written) {
    qint64 index = 0, c1 = 0, c2 = 0, h = 0, m = 0;
    for (const QXmlStreamAttribute& at : attributes) {
        const QStringView name = at.name();
        const qint64 value = NumberText::leadingInteger(at.value());
        if (name == L("i"))
            index = value;
        else if (name == L("c1"))
            c1 = value;
        else if (name == L("c2"))
            c2 = value;
        else if (name == L("h"))
            h = value;
        else if (name == L("m"))
            m = value;
    }
    if (index < 0 || index >= CellPlane::kSize)
        throw Refused("cell index " + std::to_string(index) + " lies outside 0 to 999,999");
    const auto clampInt = [](qint64 v) { return int(std::clamp<qint64>(v, -1, 1000)); };
    storeCell(c, CellRecord{int(index), clampInt(c1), clampInt(c2), clampInt(h), clampInt(m)}, written);
}

// A layer's text decoded on the way to the reader, and its reading when it was read meanwhile.
struct LiftedText {
    QString text;
    std::shared_ptr<const LayerXml::Parsed> parsed;
};

void readLayer(const QXmlStreamAttributes& a, std::optional<LiftedText>&& lifted, Chart& c,
               LayerPictureLoad& pictures, ChartXmlReadResult& result) {
    layerinfoobj record = SectionAttributes::readLayer(a, kDocument);
    if (lifted) {
        record.mys = std::move(lifted->text);
        if (lifted->parsed) LayerXml::adopt(record.mys, std::move(lifted->parsed));
    }
    // A layer nested too deeply to read is left out and the rest of the chart kept. Reading it here
    // also leaves the parsed layer in the reader's cache for the first redraw.
    if (LayerXml::parse(record.mys)->tooDeep) {
        ++result.layersRefused;
        result.warnings << Strings::get("msLayerTooDeep")
                               .arg(qint64(c.layerRows.size()) + result.layersRefused)
                               .arg(LayerXml::kMaxDepth);
        return;
    }
    LayerRow row;
    row.data = record.mys;
    row.visible = readFlag(record.vis);
    row.kind = record.imagetype;
    if (row.kind.compare(L("IGNORE"), Qt::CaseInsensitive) == 0) row.kind.clear();
    if (!record.pic.isEmpty()) row.icon = pictures.icon(int(c.layerRows.size()), record.pic);
    row.id = QString::number(1000 + qint64(c.layerRows.size()));
    if (!record.transparencycolor.isEmpty()) {
        QString transparency = record.transparencycolor;
        const qsizetype amp = transparency.indexOf(L("amp;"), 0, Qt::CaseInsensitive);
        if (amp >= 0) transparency.remove(amp, 4);
        row.transparency = transparency;
    }
    row.locked = record.locked.isEmpty() ? QStringLiteral(" ") : record.locked;
    c.layerRows.push_back(std::move(row));
}

void readLayerPicture(const Attributes& a, Chart& c, LayerPictureLoad& pictures) {
    const qint64 idx = a.integer(L("idx"));
    if (idx < 0 || idx > kMaxLayerPicture) return;
    if (c.BundledPics.size() <= idx) c.BundledPics.resize(idx + 1);
    const QStringView text = a.text(L("bundlepic"));
    if (text.isEmpty()) return;
    QImage picture = pictures.stored(idx, text.toString());
    if (!picture.isNull()) c.BundledPics[idx] = std::move(picture);
}


// The digits of Base64 by byte, -1 for anything else.
const std::array<qint8, 256>& base64Digits() {
    static const auto table = [] {
        std::array<qint8, 256> t;
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = qint8(i);
        return t;
    }();
    return table;
}

// A lifted value's Base64 reading: digits, padding, white space and the writer's escaped line
// breaks. It skips all but the digits and takes their bits in order, a byte for every eight; the
// line breaks are kept for the reader. It may be given the value a stretch at a time.
class Base64Value {
public:
    // Reads [from, to); last says the value ends at to. Returns where it stopped: before an escape
    // that to cuts, or at to. False when a byte is not one the lift decodes.
    bool read(const char* from, const char* to, bool last, const char*& stopped) {
        const auto& digitValue = base64Digits();
        const qsizetype size = bytes.size();
        if (bytes.capacity() < size + (to - from) + 3)
            bytes.reserve(std::max(2 * bytes.capacity(), size + (to - from) + 3));
        bytes.resize(size + (to - from) + 3);
        char* out = bytes.data() + size;
        const auto digitAt = [&](const char* c) { return digitValue[static_cast<unsigned char>(*c)]; };
        bool ok = true;
        const char* c = from;
        while (c < to) {
            if (count == 0) {
                // Whole groups of four digits: nearly all of a value.
                while (to - c >= 4) {
                    const int a = digitAt(c), b = digitAt(c + 1), d = digitAt(c + 2), e = digitAt(c + 3);
                    if ((a | b | d | e) < 0) break;
                    const quint32 v = quint32(a) << 18 | quint32(b) << 12 | quint32(d) << 6 | quint32(e);
                    out[0] = char(v >> 16);
                    out[1] = char(v >> 8);
                    out[2] = char(v);
                    high |= v;
                    out += 3;
                    c += 4;
                }
                if (c == to) break;
            }
            const qint8 d = digitAt(c);
            if (d >= 0) {
                bits = (bits << 6) | quint32(d);
                if (++count == 4) {
                    *out++ = char(bits >> 16);
                    *out++ = char(bits >> 8);
                    *out++ = char(bits);
                    high |= bits;
                    bits = 0;
                    count = 0;
                }
                ++c;
            } else if (*c == '=' || *c == ' ' || *c == '\t') {
                ++c;
            } else if (*c == '\n' || *c == '\r') {
                breaks += *c++;
            } else if (*c == '&') {
                const QByteArrayView rest(c, to);
                const qsizetype n = rest.startsWith("&#10;") || rest.startsWith("&#13;") ? 5
                                    : rest.startsWith("&#9;")                            ? 4
                                                                                         : 0;
                if (n == 0 && !last && rest.size() < 5) break; // read again with what follows
                if (n == 0) {
                    ok = false;
                    break;
                }
                c += n;
            } else {
                ok = false;
                break;
            }
        }
        // The bits of a last short group: two digits make a byte, three make two.
        if (ok && last && count == 2) {
            *out++ = char(bits >> 4);
            high |= (bits >> 4) & 0xFF;
        }
        if (ok && last && count == 3) {
            *out++ = char(bits >> 10);
            *out++ = char(bits >> 2);
            high |= ((bits >> 10) | (bits >> 2)) & 0xFF;
        }
        bytes.truncate(out - bytes.constData());
        stopped = c;
        return ok;
    }

    bool ascii() const { return (high & 0x808080) == 0; }

    QByteArray bytes;  // decoded so far, less what the caller has taken out
    QByteArray breaks; // the value's line breaks

private:
    quint32 bits = 0;
    int count = 0;
    quint32 high = 0; // the decoded bytes or'ed, three at a time
};

// The "data" value of the layer start tag being held, decoded and read while the rest of the tag
// is still arriving, so that the reading waits little beyond the last block. It goes by offsets in
// the held tag; the tag's own reading takes what it made only when it finds the same value.
class LayerValue {
public:
    explicit LayerValue(qsizetype from) : from(from), upTo(from) {}

    // The held tag has grown to until, still inside the value, or the value ends at until.
    void read(const QByteArray& held, qsizetype until, bool last) {
        if (refused) return;
        if (last) end = until;
        const char* stopped = nullptr;
        if (!value.read(held.constData() + upTo, held.constData() + until, last, stopped)) {
            refused = true;
            return;
        }
        upTo = stopped - held.constData();
        if (!widening) return;
        if (!value.ascii()) {
            // Beyond ASCII: the bytes are kept whole for fromUtf8 at the end, and parse reads the text.
            widening = false;
            value.bytes.prepend(text.toLatin1());
            text = QString();
            return;
        }
        // While the text is ASCII, its bytes are widened and let go: the buffer is used again.
        text.append(QLatin1StringView(value.bytes));
        value.bytes.truncate(0);
        // Read a stretch at a time: markup cut at the end is read again, so the stretch is at least
        // as long as what the last read left, and a long element costs no more than twice.
        if (last || text.size() - readTo >= std::max(kStretch, readTo - incoming.readUpTo())) {
            if (!last) incoming.read(text);
            readTo = text.size();
        }
    }

    // The text, and its reading when the plain reading took it all; once the value has ended.
    LiftedText take(QByteArray& breaks) {
        LiftedText lifted;
        breaks = std::move(value.breaks);
        if (widening) {
            text.squeeze();
            lifted.text = std::move(text);
            lifted.parsed = incoming.finish(lifted.text);
        } else {
            lifted.text = QString::fromUtf8(value.bytes);
        }
        return lifted;
    }

    const qsizetype from; // in the held tag: the value's first byte
    qsizetype end = -1;   // its closing quote, once seen
    bool refused = false; // a byte the lift does not decode

private:
    static constexpr qsizetype kStretch = 16384;
    qsizetype upTo;        // in the held tag: the first byte not yet decoded
    Base64Value value;
    bool widening = true;  // the bytes so far are ASCII, and are in text
    QString text;
    qsizetype readTo = 0; // characters of text given to incoming
    LayerXml::IncomingText incoming;
};


// The bytes on their way to the stream reader, watched for the start tags of layers. A layer's text
// is one large Base64 attribute, and the stream reader copies it a character at a time; a "data"
// value of Base64 digits, padding and white space alone is decoded here instead, and the reader is
// given only its line breaks, so what it reads and the lines it counts stay the same. Markup is
// followed only while it is plain: a DTD, an encoding other than UTF-8 or anything unforeseen
// turns the watch off, and from there everything passes as it came.
class LayerTagLift {
public:
    // Appends to out what the reader is to see of bytes. Only a layer's start tag is held back,
    // until it is whole; everything else passes at once, in the blocks it came in.
    void push(QByteArrayView bytes, QByteArray& out) {
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        const char* from = p; // the first byte not yet passed on or held
        while (p < end) {
            switch (in) {
            case In::Off:
                p = end;
                break;
            case In::Start:
                // A UTF-16 or UTF-32 text, or one with a byte-order mark, is left to the reader.
                in = *p == '<' || isSpace(*p) ? In::Content : In::Off;
                break;
            case In::Content: {
                const char* lt = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)));
                if (!lt) {
                    p = end;
                    break;
                }
                out.append(from, lt - from);
                p = from = lt + 1;
                look.clear();
                in = In::Open;
                break;
            }
            case In::Open: {
                // Held while it may be a layer's start tag.
                const char c = *p++;
                look += c;
                from = p;
                if (QByteArrayView("Layer").startsWith(look)) break;
                if (look.size() == 6 && look.startsWith("Layer") && (c == '>' || c == '/' || isSpace(c))) {
                    ++layerTags;
                    held = "<" + look;
                    ahead.reset();
                    in = In::Layer;
                    if (c == '>') finishLayer(out);
                    break;
                }
                out += '<';
                out += look;
                decide();
                break;
            }
            case In::Name:
            case In::Bang: {
                const char c = *p++;
                look += c;
                decide();
                break;
            }
            case In::Tag:
                while (p < end && *p != '>' && *p != '"' && *p != '\'')
                    ++p;
                if (p == end) break;
                if (*p == '>') in = In::Content;
                else {
                    quote = *p;
                    in = In::Quote;
                }
                ++p;
                break;
            case In::Quote: {
                const char* q = static_cast<const char*>(std::memchr(p, quote, size_t(end - p)));
                p = q ? q + 1 : end;
                if (q) in = In::Tag;
                break;
            }
            case In::Comment:
            case In::CData:
            case In::Pi: {
                // Ends at "-->", "]]>" or "?>".
                const char mark = in == In::Comment ? '-' : in == In::CData ? ']' : '?';
                const int needed = in == In::Pi ? 1 : 2;
                const char c = *p++;
                if (declaration) {
                    look += c;
                    if (look.size() > 512) in = In::Off;
                }
                if (c == '>' && marks >= needed) {
                    marks = 0;
                    in = In::Content;
                    if (declaration) endDeclaration();
                } else {
                    marks = c == mark ? marks + 1 : 0;
                }
                break;
            }
            case In::Layer:
            case In::LayerQuote: {
                const char* q = p;
                if (in == In::Layer)
                    while (q < end && *q != '>' && *q != '"' && *q != '\'')
                        ++q;
                else
                    q = static_cast<const char*>(std::memchr(p, quote, size_t(end - p)));
                if (!q) q = end;
                held.append(p, q - p);
                p = from = q;
                // ahead's value is the one open while it has no end.
                const bool inAhead = in == In::LayerQuote && ahead && ahead->end < 0;
                if (q == end) {
                    if (inAhead) ahead->read(held, held.size(), false);
                    break;
                }
                if (inAhead) ahead->read(held, held.size(), true);
                held += *p++;
                from = p;
                if (in == In::LayerQuote) in = In::Layer;
                else if (*q == '>') finishLayer(out);
                else {
                    quote = *q;
                    in = In::LayerQuote;
                    if (!ahead && opensData(held)) ahead = std::make_unique<LayerValue>(held.size());
                }
                break;
            }
            }
        }
        if (!holding()) out.append(from, end - from);
    }

    // The end of the document: what is held goes as it came.
    void flush(QByteArray& out) {
        ahead.reset();
        if (in == In::Open) out += '<' + look;
        if (in == In::Layer || in == In::LayerQuote) out += held;
        held.clear();
        in = In::Off;
    }

    // The text decoded for the index-th layer start tag, when it was taken out of the tag.
    std::optional<LiftedText> take(qsizetype index) {
        const auto it = texts.find(index);
        if (it == texts.end()) return std::nullopt;
        std::optional<LiftedText> text = std::move(it->second);
        texts.erase(it);
        return text;
    }

private:
    enum class In { Start, Content, Open, Name, Bang, Tag, Quote, Comment, CData, Pi, Layer, LayerQuote, Off };

    bool holding() const { return in == In::Open || in == In::Layer || in == In::LayerQuote; }

    // The markup after '<' (in look, passed on already) is decided on after a few bytes.
    void decide() {
        const bool wasFirst = first;
        first = false;
        const QByteArrayView h(look);
        const char c = h.back();
        if (c == '\0') {
            in = In::Off; // UTF-16 or UTF-32
            return;
        }
        switch (in == In::Name ? 'a' : h[0]) {
        case '?':
            declaration = wasFirst;
            look = "<?";
            marks = 0;
            in = In::Pi;
            return;
        case '/':
            in = In::Tag;
            return;
        case '!':
            if (h == "!--") in = In::Comment;
            else if (h == "![CDATA[") in = In::CData;
            else if (QByteArrayView("!--").startsWith(h) || QByteArrayView("![CDATA[").startsWith(h)) in = In::Bang;
            else in = In::Off; // a DTD: its entities could make elements of their own
            marks = 0;
            return;
        default:
            break;
        }
        if (c == '>' || c == '/' || isSpace(c)) {
            // A prefixed layer is a layer to the reader too: it is counted, never lifted.
            if (h.chopped(1).endsWith(":Layer")) ++layerTags;
            in = c == '>' ? In::Content : In::Tag;
            return;
        }
        if (look.size() > 64) look.remove(0, look.size() - 8);
        in = In::Name;
    }

    void endDeclaration() {
        declaration = false;
        const QByteArray text = look.toLower();
        look.clear();
        const qsizetype at = text.indexOf("encoding");
        if (at < 0) return;
        const QByteArray rest = text.mid(at + 8).replace(' ', "").replace('\'', '"');
        if (!rest.startsWith("=\"utf-8\"") && !rest.startsWith("=\"utf8\"")) in = In::Off;
    }

    // The held tag ends with the quote that opens a "data" value, or seems to: finishLayer decides.
    static bool opensData(const QByteArray& held) {
        const char* h = held.constData();
        qsizetype i = held.size() - 1; // the quote
        while (i > 6 && isSpace(h[i - 1]))
            --i;
        if (i <= 6 || h[i - 1] != '=') return false;
        --i;
        while (i > 6 && isSpace(h[i - 1]))
            --i;
        return i >= 11 && QByteArrayView(h + i - 4, 4) == "data" && isSpace(h[i - 5]);
    }

    // The whole start tag is held: its "data" value is decoded and left out when it is plain.
    void finishLayer(QByteArray& out) {
        in = In::Content;
        const QByteArray tag = std::move(held);
        held.clear();
        const std::unique_ptr<LayerValue> value = std::move(ahead);
        const char* p = tag.constData() + 6; // past "<Layer"
        const char* const end = tag.constData() + tag.size();
        const char* valueFrom = nullptr;
        const char* valueEnd = nullptr;
        for (;;) {
            while (p < end && isSpace(*p))
                ++p;
            if (p == end || *p == '>' || *p == '/') break;
            const char* name = p;
            while (p < end && !isSpace(*p) && *p != '=' && *p != '>' && *p != '/')
                ++p;
            const QByteArrayView attribute(name, p);
            while (p < end && isSpace(*p))
                ++p;
            if (p == end || *p != '=') return passTag(tag, out);
            ++p;
            while (p < end && isSpace(*p))
                ++p;
            if (p == end || (*p != '"' && *p != '\'')) return passTag(tag, out);
            const char q = *p++;
            const char* value = p;
            p = static_cast<const char*>(std::memchr(p, q, std::size_t(end - p)));
            if (!p) return passTag(tag, out);
            if (attribute == "data") {
                if (valueFrom) return passTag(tag, out); // twice: the reader refuses the tag
                valueFrom = value;
                valueEnd = p;
            }
            ++p;
        }
        constexpr qsizetype kWorthIt = 4096;
        if (!valueFrom || valueEnd - valueFrom < kWorthIt) return passTag(tag, out);
        LiftedText lifted;
        QByteArray breaks;
        if (value && !value->refused && value->from == valueFrom - tag.constData() &&
            value->end == valueEnd - tag.constData()) {
            lifted = value->take(breaks);
        } else {
            Base64Value whole;
            const char* stopped = nullptr;
            if (!whole.read(valueFrom, valueEnd, true, stopped)) return passTag(tag, out);
            breaks = std::move(whole.breaks);
            lifted.text = QString::fromUtf8(whole.bytes);
        }
        out.append(tag.constData(), valueFrom - tag.constData());
        out += breaks;
        out.append(valueEnd, end - valueEnd);
        texts[layerTags - 1] = std::move(lifted);
    }

    void passTag(const QByteArray& tag, QByteArray& out) { out += tag; }

    In in = In::Start;
    QByteArray look; // Open, Name, Bang: what follows '<' so far; Pi: the XML declaration
    QByteArray held; // Layer: the start tag so far
    char quote = 0;
    int marks = 0;            // closing characters just seen in a comment, CDATA or instruction
    bool first = true;        // no markup seen yet
    bool declaration = false; // in the XML declaration
    qsizetype layerTags = 0;  // layer start tags seen
    std::map<qsizetype, LiftedText> texts;
    std::unique_ptr<LayerValue> ahead; // the value of the held tag, read as it arrives
};

} // namespace

// The document arrives in blocks. Everything goes to the stream reader except the cells of the
// first Body written as the writer writes it: a full chart has a million of them and the stream
// reader takes seconds over them, so they are read here and the reader sees an empty Body.
// Markup that could hide a tag (comments, CDATA, declarations, instructions) ahead of the Body
// sends the whole text to the stream reader.
struct ChartXmlReader::State {
    enum class Stage { Head, Cells, Rest };

    explicit State(Chart& chart) : c(chart) {}

    Chart& c;
    QXmlStreamReader reader;
    ChartXmlReadResult result;
    LayerPictureLoad pictures;
    LayerTagLift lift;
    qsizetype layersRead = 0; // layer elements the reader reported
    Stage stage = Stage::Head;
    qsizetype offset = 0; // in the document, of the first byte not yet taken (pending's first)
    QByteArray pending;   // bytes a block boundary cut: a tag's start or an unfinished cell
    bool haveProperties = false;
    bool stopped = false; // the reader found an error or the document was refused
    bool ended = false;   // the reader reported the end of the document, and only white space followed

    void feed(QByteArrayView bytes) {
        if (bytes.isEmpty() || stopped) return;
        if (ended && !std::all_of(bytes.begin(), bytes.end(), isSpace)) ended = false;
        QByteArray out;
        lift.push(bytes, out);
        give(std::move(out));
    }

    void give(QByteArray&& bytes) {
        if (bytes.isEmpty()) return;
        reader.addData(std::move(bytes));
        drain();
    }

    // What the watch still holds, at the end of the document.
    void flush() {
        if (stopped) return;
        QByteArray out;
        lift.flush(out);
        try {
            give(std::move(out));
        } catch (const Refused& e) {
            result.error = QString::fromStdString(e.what());
            stopped = true;
        }
    }

    void drain() {
        while (!stopped) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::Invalid) {
                if (reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) stopped = true;
                return;
            }
            if (token == QXmlStreamReader::StartElement) element();
            if (token == QXmlStreamReader::EndDocument) {
                ended = true;
                return;
            }
        }
    }

    // After the end of the document, the reader takes white space in a later block for the start
    // of more text and reports a premature end.
    bool complete() const {
        return !reader.hasError() ||
               (ended && reader.error() == QXmlStreamReader::PrematureEndOfDocumentError);
    }

    void element() {
        const QStringView name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        const Attributes a(attributes);
        if (name == L("SQ"))
            readCell(attributes, c, result.cellsWritten);
        else if (name == L("Properties")) {
            if (!haveProperties) readProperties(attributes, c);
            haveProperties = true;
        } else if (name == L("PaletteEntry"))
            readPaletteEntry(attributes, c);
        else if (name == L("BackStitch"))
            readBackStitch(a, c);
        else if (name == L("knot"))
            readKnot(a, c);
        else if (name == L("CommentBox"))
            c.mCommentBoxes.append(SectionAttributes::readCommentBox(attributes, kDocument));
        else if (name == L("Layer"))
            readLayer(attributes, lift.take(layersRead++), c, pictures, result);
        else if (name == L("OnePic"))
            readLayerPicture(a, c, pictures);
    }

    // Takes the bytes [from, from + size) of the document; last says nothing follows them.
    void take(const char* from, qsizetype size, bool last) {
        const char* p = from;
        const char* end = from + size;
        while (p < end && !stopped) {
            if (stage == Stage::Rest) {
                feed(QByteArrayView(p, end));
                p = end;
            } else if (stage == Stage::Head) {
                // On to the Body's start tag, or to markup that sends everything to the reader.
                const char* q = p;
                const char* tag = nullptr;
                while ((tag = static_cast<const char*>(std::memchr(q, '<', std::size_t(end - q))))) {
                    if (end - tag < 6 && !last) break; // decided with the next block
                    const QByteArrayView rest(tag, end);
                    if (rest.startsWith("<!") || (rest.startsWith("<?") && offset + (tag - from) > 0)) {
                        stage = Stage::Rest;
                        break;
                    }
                    if (rest.startsWith("<Body>")) {
                        feed(QByteArrayView(p, tag + 6));
                        p = tag + 6;
                        stage = Stage::Cells;
                        break;
                    }
                    q = tag + 1;
                }
                if (stage != Stage::Head) continue;
                const char* upTo = tag ? tag : end;
                feed(QByteArrayView(p, upTo));
                p = upTo;
                break;
            } else {
                while (p < end && isSpace(*p))
                    ++p;
                if (p == end) break;
                const QByteArrayView rest(p, end);
                if (rest.startsWith("</Body>")) {
                    stage = Stage::Rest;
                    continue;
                }
                if (!last && rest.size() < 7 && QByteArrayView("</Body>").startsWith(rest)) break;
                CellRecord cell;
                const CellParse parsed = parseCell(p, end, cell);
                if (parsed == CellParse::Done) {
                    storeCell(c, cell, result.cellsWritten);
                } else if (parsed == CellParse::Short && !last && end - p < 4096) {
                    break;
                } else {
                    stage = Stage::Rest;
                }
            }
        }
        pending = QByteArray(p, from + size - p);
    }

    void add(QByteArrayView block, bool last) {
        if (stopped) return;
        try {
            if (pending.isEmpty()) {
                take(block.data(), block.size(), last);
                offset += block.size();
            } else {
                const QByteArray joined = pending + block.toByteArray();
                take(joined.constData(), joined.size(), last);
                offset += joined.size();
            }
            offset -= pending.size();
        } catch (const Refused& e) {
            result.error = QString::fromStdString(e.what());
            stopped = true;
        }
    }
};

ChartXmlReader::ChartXmlReader(Chart& c) : d(std::make_unique<State>(c)) {
    c.colBackStitches.clear();
    c.colKnots.clear();
    c.mCommentBoxes.clear();
    c.layerRows.clear();
    c.BundledPics.clear();
}

ChartXmlReader::~ChartXmlReader() = default;

void ChartXmlReader::add(QByteArrayView block) {
    d->add(block, false);
}

ChartXmlReadResult ChartXmlReader::finish() {
    d->add({}, true);
    d->flush();
    ChartXmlReadResult& result = d->result;
    if (!result.error.isEmpty()) return std::move(result);
    result.refusedPictures = d->pictures.refusals(d->c);
    if (!d->complete()) {
        result.error = QStringLiteral("the chart text is not well-formed (%1 at line %2)")
                           .arg(d->reader.errorString())
                           .arg(d->reader.lineNumber());
        return std::move(result);
    }
    if (!d->haveProperties) {
        result.error = QStringLiteral("the chart text has no properties");
        return std::move(result);
    }
    result.isPlastic = d->c.bIsPlastic;
    result.ok = true;
    return std::move(result);
}

ChartXmlReadResult readChartXml(const QByteArray& xml, Chart& c) {
    ChartXmlReader reader(c);
    constexpr qsizetype kBlock = qsizetype(1) << 20;
    for (qsizetype at = 0; at < xml.size(); at += kBlock)
        reader.add(QByteArrayView(xml).sliced(at, std::min(kBlock, xml.size() - at)));
    return reader.finish();
}
