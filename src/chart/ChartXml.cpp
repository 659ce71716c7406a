#include "ChartXml.h"

#include "Chart.h"
#include "NumberText.h"
#include "PictureText.h"
#include "XmlValues.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <climits>
#include <stdexcept>

using namespace XmlValues;

namespace {

// Largest layer-picture index a file may name; beyond it an index is ignored like a negative one.
constexpr qint64 kMaxLayerPicture = 9999;

QString integerText(qint64 value) {
    return QString::number(value);
}

void writeProperties(QXmlStreamWriter& w, const Chart& c, const ChartXmlWriteOptions& o) {
    w.writeStartElement(QStringLiteral("Properties"));
    w.writeAttribute(QStringLiteral("chartheight"), integerText(c.ChartHeight));
    w.writeAttribute(QStringLiteral("chartwidth"), integerText(c.ChartWidth));
    if (c.ProgressMarker >= 0)
        w.writeAttribute(QStringLiteral("progressmarker"), integerText(c.ProgressMarker));
    w.writeAttribute(QStringLiteral("comments"), base64Text(c.mComments));
    const QString title = c.ChartTitle.isEmpty() && !o.chartTitle.isEmpty() ? o.chartTitle : c.ChartTitle;
    w.writeAttribute(QStringLiteral("ChartTitle"), base64Text(title));
    w.writeAttribute(QStringLiteral("mCopyRite"), base64Text(c.mCopyRite));
    w.writeAttribute(QStringLiteral("creator"), o.creator);
    w.writeAttribute(QStringLiteral("ThinGrid"), colourText(c.ThinGridcolor));
    w.writeAttribute(QStringLiteral("ThickGrid"), colourText(c.ThickGridColor));
    w.writeAttribute(QStringLiteral("hpival"), numberText(c.hpival));
    w.writeAttribute(QStringLiteral("palTotalCols"), integerText(c.palTotalcols));
    w.writeAttribute(QStringLiteral("ViewMode"), integerText(c.iViewMode));
    const QString yes = QStringLiteral("true");
    if (o.bMarkReadOnly) w.writeAttribute(QStringLiteral("bReadOnly"), yes);
    if (c.bIsKnit) w.writeAttribute(QStringLiteral("bIsKnit"), yes);
    if (c.bIsPlastic) w.writeAttribute(QStringLiteral("bIsPlastic"), yes);
    if (c.bBacksVisible) w.writeAttribute(QStringLiteral("bBacksVisible"), yes);
    if (c.bGridVisible) w.writeAttribute(QStringLiteral("bGridVisible"), yes);
    w.writeAttribute(QStringLiteral("ChartType"), QStringLiteral("Normal"));
    w.writeAttribute(QStringLiteral("BorderLeft"), integerText(c.borderLeft));
    w.writeAttribute(QStringLiteral("BorderRight"), integerText(c.borderright));
    w.writeAttribute(QStringLiteral("BorderTop"), integerText(c.bordertop));
    w.writeAttribute(QStringLiteral("BorderBottom"), integerText(c.borderbottom));
    w.writeAttribute(QStringLiteral("Xoffset"), integerText(c.xoffset));
    w.writeAttribute(QStringLiteral("Yoffset"), integerText(c.yoffset));
    w.writeAttribute(QStringLiteral("pdfNotes"), base64Text(c.pdfNotes));
    w.writeEndElement();
}

void writePalette(QXmlStreamWriter& w, const Chart& c) {
    w.writeStartElement(QStringLiteral("Palette"));
    const int last = qMin(c.palTotalcols, Chart::kPaletteSlots - 1);
    for (int i = 0; i <= last; ++i) {
        w.writeStartElement(QStringLiteral("PaletteEntry"));
        w.writeAttribute(QStringLiteral("index"), integerText(i));
        w.writeAttribute(QStringLiteral("PalNumber"), base64Text(c.palNumber[i]));
        w.writeAttribute(QStringLiteral("PalName"), base64Text(c.palName[i]));
        w.writeAttribute(QStringLiteral("PalColorways"), base64Text(c.PalColorways[i]));
        w.writeAttribute(QStringLiteral("PalColor"), colourText(c.palRGB[i]));
        w.writeAttribute(QStringLiteral("PalAltColor"), colourText(c.palrgbalt[i]));
        w.writeAttribute(QStringLiteral("PalBlendColor"),
                         c.palRGBBlend[i] ? colourText(*c.palRGBBlend[i]) : QStringLiteral("NIL"));
        w.writeAttribute(QStringLiteral("PalComments"), base64Text(c.palInfo[i]));
        w.writeAttribute(QStringLiteral("PalStrands"), integerText(c.palStrands[i]));
        w.writeAttribute(QStringLiteral("PalSymbol"), integerText(c.palSymbol[i]));
        w.writeAttribute(QStringLiteral("PalDash"), c.PalDashPat[i]);
        w.writeEndElement();
    }
    w.writeEndElement();
}

// The cell elements carry only digits, so they are written directly as UTF-8: the stream writer
// spends microseconds per element, and a full chart has a million of them.
QByteArray cellElements(const Chart& c) {
    QByteArray out;
    out.reserve(8 * 1024 * 1024);
    char buffer[64];
    auto number = [](char* at, int v) {
        char digits[12];
        int n = 0;
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (n > 0)
            *at++ = digits[--n];
        return at;
    };
    auto attribute = [&](char* at, const char* name, int v) {
        *at++ = ' ';
        while (*name)
            *at++ = *name++;
        *at++ = '=';
        *at++ = '"';
        at = number(at, v);
        *at++ = '"';
        return at;
    };
    for (int i = 0; i < CellPlane::kSize; ++i) {
        const int c1 = c.Stitches1[i], c2 = c.Stitches2[i];
        if (c1 + c2 == 0) continue;
        char* at = buffer;
        for (const char* p = "<SQ"; *p; ++p)
            *at++ = *p;
        at = attribute(at, "i", i);
        if (c1) at = attribute(at, "c1", c1);
        if (c2) at = attribute(at, "c2", c2);
        if (const int h = c.StitchesDir[i]) at = attribute(at, "h", h);
        if (c.bThereIsMarkup && c.StitchesMarkup[i]) at = attribute(at, "m", c.StitchesMarkup[i]);
        *at++ = '/';
        *at++ = '>';
        out.append(buffer, at - buffer);
    }
    return out;
}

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
    for (const LayerRow& row : c.layerRows) {
        w.writeStartElement(QStringLiteral("Layer"));
        w.writeAttribute(QStringLiteral("data"), base64Text(row.data));
        w.writeAttribute(QStringLiteral("visible"),
                         row.visible ? QStringLiteral("true") : QStringLiteral("false"));
        w.writeAttribute(QStringLiteral("picture"), PictureToString(row.icon));
        w.writeAttribute(QStringLiteral("imagetype"), row.kind);
        w.writeAttribute(QStringLiteral("transparencycolor"), row.transparency);
        w.writeAttribute(QStringLiteral("locked"), row.locked);
        w.writeEndElement();
    }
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

} // namespace

void writeCommentBoxes(QXmlStreamWriter& w, const Chart& c) {
    w.writeStartElement(QStringLiteral("Comments"));
    for (const CommentBox& box : c.mCommentBoxes) {
        w.writeStartElement(QStringLiteral("CommentBox"));
        w.writeAttribute(QStringLiteral("height"), integerText(box.Height));
        w.writeAttribute(QStringLiteral("width"), integerText(box.Width));
        w.writeAttribute(QStringLiteral("left"), integerText(box.Left));
        w.writeAttribute(QStringLiteral("top"), integerText(box.Top));
        w.writeAttribute(QStringLiteral("words"), base64Text(box.Words));
        w.writeEndElement();
    }
    w.writeEndElement();
}


QByteArray writeChartXml(const Chart& chart, const ChartXmlWriteOptions& options) {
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
    QByteArray out = text.toUtf8();
    text.clear();
    out += cellElements(chart);
    w.writeEndElement();
    writeMarks(w, chart);
    writeCommentBoxes(w, chart);
    writeLayers(w, chart);
    w.writeEndElement();
    w.writeEndDocument();
    if (w.hasError()) throw std::runtime_error("the chart document could not be written");
    out += text.toUtf8();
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
    bool has(QLatin1StringView name) const {
        for (const QXmlStreamAttribute& at : a)
            if (at.name() == name) return true;
        return false;
    }
    double number(QLatin1StringView name) const { return NumberText::leadingNumber(text(name)); }
    qint64 integer(QLatin1StringView name) const { return NumberText::leadingInteger(text(name)); }
    qint64 integerIn(QLatin1StringView name, qint64 low, qint64 high) const {
        return NumberText::leadingIntegerIn(text(name), low, high);
    }
    int intValue(QLatin1StringView name) const { return int(integerIn(name, INT_MIN, INT_MAX)); }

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

void readProperties(const Attributes& a, Chart& c) {
    // Sizes beyond the planes, and negative ones, are held to 0..999.
    c.ChartHeight = int(a.integerIn(L("chartheight"), 0, Chart::kMaxChartSide));
    c.ChartWidth = int(a.integerIn(L("chartwidth"), 0, Chart::kMaxChartSide));
    c.ProgressMarker = Chart::kNoProgressMarker;
    if (a.has(L("progressmarker"))) c.ProgressMarker = a.intValue(L("progressmarker"));
    if (c.ProgressMarker == 0) c.ProgressMarker = Chart::kNoProgressMarker;
    c.mComments = readBase64Text(a.text(L("comments")));
    c.ChartTitle = readBase64Text(a.text(L("ChartTitle")));
    c.mCopyRite = readBase64Text(a.text(L("mCopyRite")));
    c.creator = a.text(L("creator")).toString();
    c.ThinGridcolor = readColour(a.text(L("ThinGrid")));
    c.ThickGridColor = readColour(a.text(L("ThickGrid")));
    c.hpival = a.number(L("hpival"));
    c.bIsKnit = readFlag(a.text(L("bIsKnit")));
    c.bIsPlastic = readFlag(a.text(L("bIsPlastic")));
    c.bBacksVisible = readFlag(a.text(L("bBacksVisible")));
    c.bGridVisible = readFlag(a.text(L("bGridVisible")));
    c.palTotalcols = int(a.integerIn(L("palTotalCols"), 0, Chart::kMaxCellColour));
    c.bReadOnly = readFlag(a.text(L("bReadOnly")));
    c.pdfNotes = readBase64Text(a.text(L("pdfNotes")));
    c.borderLeft = int(a.integerIn(L("BorderLeft"), 0, Chart::kMaxChartSide));
    c.borderright = int(a.integerIn(L("BorderRight"), 0, Chart::kMaxChartSide));
    c.bordertop = int(a.integerIn(L("BorderTop"), 0, Chart::kMaxChartSide));
    c.borderbottom = int(a.integerIn(L("BorderBottom"), 0, Chart::kMaxChartSide));
    c.xoffset = int(a.integerIn(L("Xoffset"), -Chart::kMaxChartSide, Chart::kMaxChartSide));
    c.yoffset = int(a.integerIn(L("Yoffset"), -Chart::kMaxChartSide, Chart::kMaxChartSide));
}

void readPaletteEntry(const Attributes& a, Chart& c) {
    const qint64 idx = a.integer(L("index"));
    if (idx < 0 || idx >= Chart::kPaletteSlots)
        throw Refused("palette index " + std::to_string(idx) + " lies outside 0 to 257");
    const auto i = std::size_t(idx);
    c.palNumber[i] = readBase64Text(a.text(L("PalNumber")));
    c.palName[i] = readBase64Text(a.text(L("PalName")));
    c.palRGB[i] = readColour(a.text(L("PalColor")));
    c.palrgbalt[i] = readColour(a.text(L("PalAltColor")));
    c.palInfo[i] = readBase64Text(a.text(L("PalComments")));
    c.PalColorways[i] = readBase64Text(a.text(L("PalColorways")));
    const QStringView blend = a.text(L("PalBlendColor"));
    if (blend.compare(L("NIL"), Qt::CaseInsensitive) == 0)
        c.palRGBBlend[i].reset();
    else
        c.palRGBBlend[i] = readColour(blend);
    c.palStrands[i] = a.integer(L("PalStrands"));
    c.palSymbol[i] = a.integer(L("PalSymbol"));
    c.PalDashPat[i] = a.text(L("PalDash")).toString();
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

void readCommentBox(const Attributes& a, Chart& c) {
    CommentBox box;
    box.Height = a.integer(L("height"));
    box.Width = a.integer(L("width"));
    box.Left = a.integer(L("left"));
    box.Top = a.integer(L("top"));
    box.Words = readBase64Text(a.text(L("words")));
    c.mCommentBoxes.append(box);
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

void readLayer(const Attributes& a, Chart& c, ChartXmlReadResult& result) {
    LayerRow row;
    row.data = readBase64Text(a.text(L("data")));
    row.visible = readFlag(a.text(L("visible")));
    row.kind = a.text(L("imagetype")).toString();
    if (row.kind.compare(L("IGNORE"), Qt::CaseInsensitive) == 0) row.kind.clear();
    const QStringView picture = a.text(L("picture"));
    if (!picture.isEmpty()) {
        bool ok = false;
        row.icon = StringToPicture(picture.toString(), &ok);
        if (!ok) result.warnings << QStringLiteral("No picture");
    }
    row.id = QString::number(1000 + qint64(c.layerRows.size()));
    QString transparency = a.text(L("transparencycolor")).toString();
    if (!transparency.isEmpty()) {
        const qsizetype amp = transparency.indexOf(L("amp;"), 0, Qt::CaseInsensitive);
        if (amp >= 0) transparency.remove(amp, 4);
        row.transparency = transparency;
    }
    const QStringView locked = a.text(L("locked"));
    row.locked = locked.isEmpty() ? QStringLiteral(" ") : locked.toString();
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
                if (!haveProperties) readProperties(a, c);
                haveProperties = true;
            } else if (name == L("PaletteEntry"))
                readPaletteEntry(a, c);
            else if (name == L("BackStitch"))
                readBackStitch(a, c);
            else if (name == L("knot"))
                readKnot(a, c);
            else if (name == L("CommentBox"))
                readCommentBox(a, c);
            else if (name == L("Layer"))
                readLayer(a, c, result);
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
