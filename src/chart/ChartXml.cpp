#include "chart/ChartXml.h"

#include "chart/Chart.h"
#include "chart/NumberText.h"
#include "chart/PictureText.h"
#include "chart/SectionAttributes.h"
#include "chart/XmlValues.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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
    const int last = qMin(c.palTotalcols, Chart::kPaletteSlots - 1);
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

ChartXmlText::ChartXmlText(const Chart& chart, const ChartXmlWriteOptions& options) : chart(chart) {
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
    head = text.toUtf8();
    text.clear();
    w.writeEndElement();
    writeMarks(w, chart);
    writeCommentBoxes(w, chart);
    writeLayers(w, chart);
    w.writeEndElement();
    w.writeEndDocument();
    if (w.hasError()) throw std::runtime_error("the chart document could not be written");
    tail = text.toUtf8();
    cellBytes = CellText(chart).size(0, CellPlane::kSize);
}

void ChartXmlText::writeTo(char* out, const std::function<void(qsizetype)>& written) const {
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
    std::memcpy(at, tail.constData(), std::size_t(tail.size()));
    report(size());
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

// The cells of the writer's own Body: a run of <SQ .../> elements whose attributes are i, c1, c2, h
// and m with plain digits. Returns false on anything else (the caller then parses the whole
// document with the stream reader), so only text that reads the same both ways takes this path.
bool parseCellRun(const char* p, const char* end, std::vector<CellRecord>& cells) {
    auto space = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
    while (true) {
        while (p < end && space(*p))
            ++p;
        if (p == end) return true;
        if (end - p < 3 || p[0] != '<' || p[1] != 'S' || p[2] != 'Q') return false;
        p += 3;
        CellRecord cell{0, 0, 0, 0, 0};
        unsigned seen = 0;
        while (true) {
            const char* before = p;
            while (p < end && space(*p))
                ++p;
            if (p < end && *p == '/') {
                if (end - p < 2 || p[1] != '>') return false;
                p += 2;
                break;
            }
            if (p == before) return false; // attributes are separated by white space
            int* field = nullptr;
            unsigned bit = 0;
            if (end - p >= 2 && p[0] == 'i' && p[1] == '=') {
                field = &cell.index, bit = 1, p += 1;
            } else if (end - p >= 3 && p[0] == 'c' && p[1] == '1' && p[2] == '=') {
                field = &cell.c1, bit = 2, p += 2;
            } else if (end - p >= 3 && p[0] == 'c' && p[1] == '2' && p[2] == '=') {
                field = &cell.c2, bit = 4, p += 2;
            } else if (end - p >= 2 && p[0] == 'h' && p[1] == '=') {
                field = &cell.h, bit = 8, p += 1;
            } else if (end - p >= 2 && p[0] == 'm' && p[1] == '=') {
                field = &cell.m, bit = 16, p += 1;
            } else {
                return false;
            }
            if (seen & bit) return false; // a repeated attribute is not well-formed
            seen |= bit;
            ++p; // '='
            if (p == end || (*p != '"' && *p != '\'')) return false;
            const char quote = *p++;
            int value = 0, digits = 0;
            while (p < end && *p >= '0' && *p <= '9' && digits < 9)
                value = value * 10 + (*p++ - '0'), ++digits;
            if (digits == 0 || p == end || *p != quote) return false;
            ++p;
            *field = value;
        }
        cells.push_back(cell);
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

void readLayer(const QXmlStreamAttributes& a, Chart& c, ChartXmlReadResult& result) {
    const layerinfoobj record = SectionAttributes::readLayer(a, kDocument);
    LayerRow row;
    row.data = record.mys;
    row.visible = readFlag(record.vis);
    row.kind = record.imagetype;
    if (row.kind.compare(L("IGNORE"), Qt::CaseInsensitive) == 0) row.kind.clear();
    if (!record.pic.isEmpty()) {
        bool ok = false;
        row.icon = StringToPicture(record.pic, &ok);
        if (!ok) result.warnings << QStringLiteral("No picture");
    }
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

void readLayerPicture(const Attributes& a, Chart& c) {
    const qint64 idx = a.integer(L("idx"));
    if (idx < 0 || idx > kMaxLayerPicture) return;
    if (c.BundledPics.size() <= idx) c.BundledPics.resize(idx + 1);
    const QStringView text = a.text(L("bundlepic"));
    if (text.isEmpty()) return;
    bool ok = false;
    QImage picture = StringToPicture(text.toString(), &ok);
    if (ok) c.BundledPics[idx] = std::move(picture);
}

constexpr char kCellsMarker[] = "kestrova-cells";

// Takes the cells of a Body written as the writer writes it out of the text, leaving a marker in
// their place; false when the text has any other shape. Markup that could hide a tag (comments,
// CDATA, declarations, instructions) ahead of the Body sends the text the slow way.
bool takeWriterCells(const QByteArray& xml, QByteArray& rest, std::vector<CellRecord>& cells) {
    const qsizetype open = xml.indexOf("<Body>");
    if (open < 0 || xml.lastIndexOf("<Body>") != open) return false;
    const QByteArray head = xml.left(open);
    if (head.contains("<!") || head.indexOf("<?", 1) >= 0) return false;
    const qsizetype start = open + 6;
    const qsizetype close = xml.indexOf("</Body>", start);
    if (close < 0) return false;
    cells.reserve(std::size_t((close - start) / 16));
    if (!parseCellRun(xml.constData() + start, xml.constData() + close, cells)) {
        cells.clear();
        return false;
    }
    rest = xml.left(start) + "<?" + kCellsMarker + "?>" + xml.mid(close);
    return true;
}

} // namespace

ChartXmlReadResult readChartXml(const QByteArray& xml, Chart& c) {
    ChartXmlReadResult result;
    c.colBackStitches.clear();
    c.colKnots.clear();
    c.mCommentBoxes.clear();
    c.layerRows.clear();
    c.BundledPics.clear();
    bool haveProperties = false;
    // A full chart has a million cells: the stream reader takes seconds over them, so the writer's
    // own cell run is read directly and the rest of the document by the stream reader.
    QByteArray rest;
    std::vector<CellRecord> cells;
    const bool split = takeWriterCells(xml, rest, cells);
    QXmlStreamReader reader(split ? rest : xml);
    try {
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (split && token == QXmlStreamReader::ProcessingInstruction &&
                reader.processingInstructionTarget() == QLatin1StringView(kCellsMarker)) {
                for (const CellRecord& cell : cells)
                    storeCell(c, cell, result.cellsWritten);
                cells.clear();
                continue;
            }
            if (token != QXmlStreamReader::StartElement) continue;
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
                readLayer(attributes, c, result);
            else if (name == L("OnePic"))
                readLayerPicture(a, c);
        }
    } catch (const Refused& e) {
        result.error = QString::fromStdString(e.what());
        return result;
    }
    if (reader.hasError()) {
        result.error = QStringLiteral("the chart text is not well-formed (%1 at line %2)")
                           .arg(reader.errorString())
                           .arg(reader.lineNumber());
        return result;
    }
    if (!haveProperties) {
        result.error = QStringLiteral("the chart text has no properties");
        return result;
    }
    result.isPlastic = c.bIsPlastic;
    result.ok = true;
    return result;
}
