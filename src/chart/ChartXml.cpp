#include "ChartXml.h"

#include "Chart.h"
#include "NumberText.h"
#include "PictureText.h"
#include "XmlValues.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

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

void writeBody(QXmlStreamWriter& w, const Chart& c) {
    w.writeStartElement(QStringLiteral("Body"));
    const QString sq = QStringLiteral("SQ"), ai = QStringLiteral("i"), ac1 = QStringLiteral("c1"),
                  ac2 = QStringLiteral("c2"), ah = QStringLiteral("h"), am = QStringLiteral("m");
    const QString small[4] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                              QStringLiteral("3")};
    auto byteText = [&](int v) { return v < 4 ? small[v] : QString::number(v); };
    for (int i = 0; i < CellPlane::kSize; ++i) {
        const int c1 = c.Stitches1[i], c2 = c.Stitches2[i];
        if (c1 + c2 == 0) continue;
        w.writeStartElement(sq);
        w.writeAttribute(ai, QString::number(i));
        if (c1) w.writeAttribute(ac1, byteText(c1));
        if (c2) w.writeAttribute(ac2, byteText(c2));
        if (const int h = c.StitchesDir[i]) w.writeAttribute(ah, byteText(h));
        if (c.bThereIsMarkup && c.StitchesMarkup[i]) w.writeAttribute(am, byteText(c.StitchesMarkup[i]));
        w.writeEndElement();
    }
    w.writeEndElement();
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

void writeComments(QXmlStreamWriter& w, const Chart& c) {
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

QByteArray writeChartXml(const Chart& chart, const ChartXmlWriteOptions& options) {
    QByteArray out;
    // Roughly 25 bytes a stitched cell.
    out.reserve(4096 + 25 * qsizetype(qMax(0, chart.ChartWidth)) * qMax(0, chart.ChartHeight));
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(false);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Chart"));
    writeProperties(w, chart, options);
    writePalette(w, chart);
    writeBody(w, chart);
    writeMarks(w, chart);
    writeComments(w, chart);
    writeLayers(w, chart);
    w.writeEndElement();
    w.writeEndDocument();
    if (w.hasError()) throw std::runtime_error("the chart document could not be written");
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
    c.colKnots.insert(GetKnotKey(k), k);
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

int byteOrZero(qint64 v) {
    return v >= 0 && v <= 255 ? int(v) : 0;
}

void readCell(const QXmlStreamAttributes& attributes, Chart& c) {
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
    const int i = int(index);
    // Values a cell cannot hold are dropped rather than wrapped.
    c.Stitches1[i] = std::uint8_t(byteOrZero(c1));
    c.Stitches2[i] = std::uint8_t(byteOrZero(c2));
    c.StitchesDir[i] = std::uint8_t(h == 1 || h == 2 ? h : 0);
    if (c.StitchesDir[i] == 0) c.Stitches2[i] = 0;
    c.StitchesMarkup[i] = m > 0 ? 1 : 0;
    if (m > 0) c.bThereIsMarkup = true;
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

} // namespace

ChartXmlReadResult readChartXml(const QByteArray& xml, Chart& c) {
    ChartXmlReadResult result;
    c.colBackStitches.clear();
    c.colKnots.clear();
    c.mCommentBoxes.clear();
    c.layerRows.clear();
    c.BundledPics.clear();
    bool haveProperties = false;
    QXmlStreamReader reader(xml);
    try {
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement) continue;
            const QStringView name = reader.name();
            const QXmlStreamAttributes attributes = reader.attributes();
            const Attributes a(attributes);
            if (name == L("SQ"))
                readCell(attributes, c);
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
