#include "chart/UndoXml.h"

#include "chart/Chart.h"
#include "chart/ChartXml.h"
#include "chart/NumberText.h"
#include "chart/PictureText.h"
#include "chart/UndoRecords.h"
#include "chart/XmlValues.h"

#include <QBuffer>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <climits>
#include <stdexcept>

namespace UndoXml {

namespace {

using Attrs = QXmlStreamAttributes;

[[noreturn]] void fail(const QString& why) {
    throw std::runtime_error(why.toStdString());
}

// ---- value forms ----

QString wholeText(qint64 value) {
    return QString::number(value);
}

// The shortest text that reads back to the same double.
QString numberText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

using XmlValues::base64Text;

// A colour that is not set is empty.
QString colourText(const QColor& colour) {
    return colour.isValid() ? XmlValues::colourText(colour) : QString();
}

QString flagText(bool value) {
    return value ? QStringLiteral("true") : QString();
}

// Optional attributes are written only when set (flags).
void writeFlag(QXmlStreamWriter& w, const QString& name, bool value) {
    if (value) w.writeAttribute(name, flagText(value));
}

QString pictureText(const QImage& picture) {
    return PictureToString(picture);
}

QImage pictureFromText(QStringView text) {
    return StringToPicture(text.toString());
}

// Drops the first "amp;" in any case: texts that went through an extra escape read as intended.
QString withoutFirstAmp(QStringView text) {
    QString out = text.toString();
    const qsizetype at = out.indexOf(QLatin1String("amp;"), 0, Qt::CaseInsensitive);
    if (at >= 0) out.remove(at, 4);
    return out;
}

bool flagValue(QStringView text) {
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

int intValue(QStringView text) {
    return int(NumberText::leadingIntegerIn(text, INT_MIN, INT_MAX));
}

QString textValue(QStringView text, const char* what) {
    QByteArray bytes = text.toLatin1();
    bytes.removeIf([](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; });
    const auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) fail(QStringLiteral("the %1 text is not Base64").arg(QLatin1String(what)));
    return QString::fromUtf8(*decoded);
}

QColor colourValue(QStringView raw, const char* what) {
    const QString text = withoutFirstAmp(raw);
    if (text.isEmpty()) return {};
    bool ok = false;
    quint32 value = 0;
    if (text.startsWith(QLatin1String("&h"), Qt::CaseInsensitive) && text.size() <= 10)
        value = text.mid(2).toUInt(&ok, 16);
    if (!ok) fail(QStringLiteral("the %1 colour \"%2\" is not a colour").arg(QLatin1String(what), text));
    QColor colour = QColor::fromRgb(value & 0xFFFFFFu);
    colour.setAlpha(255 - int(value >> 24));
    return colour;
}

// ---- writing ----

void writeProperties(QXmlStreamWriter& w, const Chart& c, bool showMarkup) {
    w.writeStartElement(QStringLiteral("Properties"));
    w.writeAttribute(QStringLiteral("chartheight"), wholeText(c.ChartHeight));
    w.writeAttribute(QStringLiteral("chartwidth"), wholeText(c.ChartWidth));
    w.writeAttribute(QStringLiteral("comments"), base64Text(c.mComments));
    w.writeAttribute(QStringLiteral("ChartTitle"), base64Text(c.ChartTitle));
    w.writeAttribute(QStringLiteral("mCopyRite"), base64Text(c.mCopyRite));
    w.writeAttribute(QStringLiteral("ThinGrid"), colourText(c.ThinGridcolor));
    w.writeAttribute(QStringLiteral("ThickGrid"), colourText(c.ThickGridColor));
    w.writeAttribute(QStringLiteral("hpival"), numberText(c.hpival));
    w.writeAttribute(QStringLiteral("palTotalCols"), wholeText(c.palTotalcols));
    w.writeAttribute(QStringLiteral("pdfNotes"), base64Text(c.pdfNotes));
    writeFlag(w, QStringLiteral("bshowmarkup"), showMarkup);
    writeFlag(w, QStringLiteral("bIsKnit"), c.bIsKnit);
    writeFlag(w, QStringLiteral("bIsPlastic"), c.bIsPlastic);
    writeFlag(w, QStringLiteral("bBacksVisible"), c.bBacksVisible);
    writeFlag(w, QStringLiteral("bGridVisible"), c.bGridVisible);
    w.writeEndElement();
}

void writePalette(QXmlStreamWriter& w, const Chart& c) {
    // Index 0, the entries in use, and one spare behind them.
    if (c.palTotalcols + 1 >= Chart::kPaletteSlots)
        fail(QStringLiteral("the palette has no room for index %1").arg(c.palTotalcols + 1));
    w.writeStartElement(QStringLiteral("Palette"));
    for (int j = 0; j <= c.palTotalcols + 1; ++j) {
        w.writeStartElement(QStringLiteral("PaletteEntry"));
        w.writeAttribute(QStringLiteral("index"), wholeText(j));
        w.writeAttribute(QStringLiteral("PalNumber"), base64Text(c.palNumber[j]));
        w.writeAttribute(QStringLiteral("PalName"), base64Text(c.palName[j]));
        w.writeAttribute(QStringLiteral("PalColor"), colourText(c.palRGB[j]));
        w.writeAttribute(QStringLiteral("PalAltColor"), colourText(c.palrgbalt[j]));
        w.writeAttribute(QStringLiteral("PalColorways"), base64Text(c.PalColorways[j]));
        w.writeAttribute(QStringLiteral("PalBlendColor"),
                         c.palRGBBlend[j] ? colourText(*c.palRGBBlend[j]) : QStringLiteral("NIL"));
        w.writeAttribute(QStringLiteral("PalComments"), base64Text(c.palInfo[j]));
        // The strand rule has been applied to the chart before it was copied.
        w.writeAttribute(QStringLiteral("PalStrands"), wholeText(c.palStrands[j] < 1 ? 2 : c.palStrands[j]));
        w.writeAttribute(QStringLiteral("PalSymbol"), wholeText(c.palSymbol[j]));
        w.writeAttribute(QStringLiteral("PalDash"), c.PalDashPat[j]);
        w.writeEndElement();
    }
    w.writeEndElement();
}

void writeBackstitches(QXmlStreamWriter& w, const Chart& c) {
    w.writeStartElement(QStringLiteral("Backstitches"));
    if (!c.colBackStitches.isEmpty()) {
        QString all;
        all.reserve(c.colBackStitches.size() * 24);
        for (const auto& [key, line] : c.colBackStitches) {
            if (!all.isEmpty()) all.append(u'^');
            all.append(UndoRecords::lineRecord(line));
        }
        w.writeStartElement(QStringLiteral("BackStitches"));
        w.writeAttribute(QStringLiteral("Array"), all);
        w.writeEndElement();
    }
    w.writeEndElement();
}

// All marks in one record text, as the lines are kept: one element per mark would cost more than
// the rest of the snapshot together on large charts.
void writeKnots(QXmlStreamWriter& w, const Chart& c) {
    w.writeStartElement(QStringLiteral("KnotsAndBeads"));
    if (!c.colKnots.isEmpty()) {
        QString all;
        all.reserve(c.colKnots.size() * 16);
        for (const auto& [key, knot] : c.colKnots) {
            if (!all.isEmpty()) all.append(u'^');
            UndoRecords::appendKnotRecord(all, knot);
        }
        w.writeStartElement(QStringLiteral("Knots"));
        w.writeAttribute(QStringLiteral("Array"), all);
        w.writeEndElement();
    }
    w.writeEndElement();
}

void writeLayers(QXmlStreamWriter& w, const Chart& c) {
    w.writeStartElement(QStringLiteral("Layers"));
    for (const layerinfoobj& row : c.layerinfo) {
        w.writeStartElement(QStringLiteral("Layer"));
        w.writeAttribute(QStringLiteral("data"), row.mys);
        w.writeAttribute(QStringLiteral("visible"), row.vis);
        w.writeAttribute(QStringLiteral("picture"), row.pic);
        w.writeAttribute(QStringLiteral("imagetype"), row.imagetype);
        w.writeAttribute(QStringLiteral("locked"), row.locked);
        w.writeAttribute(QStringLiteral("transparencycolor"), row.transparencycolor);
        w.writeAttribute(QStringLiteral("uid"), row.uid);
        w.writeEndElement();
    }
    w.writeEndElement();
}

// ---- reading ----

void readProperties(const Attrs& a, Chart& c, bool& showMarkup) {
    c.ChartHeight = intValue(a.value(QLatin1String("chartheight")));
    c.ChartWidth = intValue(a.value(QLatin1String("chartwidth")));
    c.mComments = textValue(a.value(QLatin1String("comments")), "comments");
    c.ChartTitle = textValue(a.value(QLatin1String("ChartTitle")), "title");
    c.mCopyRite = textValue(a.value(QLatin1String("mCopyRite")), "copyright");
    c.ThinGridcolor = colourValue(a.value(QLatin1String("ThinGrid")), "thin grid");
    c.ThickGridColor = colourValue(a.value(QLatin1String("ThickGrid")), "thick grid");
    showMarkup = flagValue(a.value(QLatin1String("bshowmarkup")));
    c.hpival = NumberText::leadingNumber(a.value(QLatin1String("hpival")));
    c.bIsKnit = flagValue(a.value(QLatin1String("bIsKnit")));
    c.bIsPlastic = flagValue(a.value(QLatin1String("bIsPlastic")));
    c.bBacksVisible = flagValue(a.value(QLatin1String("bBacksVisible")));
    c.bGridVisible = flagValue(a.value(QLatin1String("bGridVisible")));
    c.palTotalcols = intValue(a.value(QLatin1String("palTotalCols")));
    c.pdfNotes = textValue(a.value(QLatin1String("pdfNotes")), "PDF notes");
}

void readPaletteEntry(const Attrs& a, Chart& c) {
    const qint64 j = NumberText::leadingInteger(a.value(QLatin1String("index")));
    if (j < 0 || j >= Chart::kPaletteSlots) fail(QStringLiteral("palette index %1 is out of range").arg(j));
    c.palNumber[j] = textValue(a.value(QLatin1String("PalNumber")), "thread number");
    c.palName[j] = textValue(a.value(QLatin1String("PalName")), "thread name");
    c.palRGB[j] = colourValue(a.value(QLatin1String("PalColor")), "palette");
    c.palrgbalt[j] = colourValue(a.value(QLatin1String("PalAltColor")), "alternative palette");
    c.palInfo[j] = textValue(a.value(QLatin1String("PalComments")), "palette comments");
    c.PalColorways[j] = textValue(a.value(QLatin1String("PalColorways")), "colourways");
    const QStringView blend = a.value(QLatin1String("PalBlendColor"));
    if (blend.compare(QLatin1String("NIL"), Qt::CaseInsensitive) == 0)
        c.palRGBBlend[j].reset();
    else
        c.palRGBBlend[j] = colourValue(blend, "blend");
    c.palStrands[j] = NumberText::leadingInteger(a.value(QLatin1String("PalStrands")));
    c.palSymbol[j] = NumberText::leadingInteger(a.value(QLatin1String("PalSymbol")));
    c.PalDashPat[j] = a.value(QLatin1String("PalDash")).toString();
}

void readCommentBox(const Attrs& a, Chart& c) {
    CommentBox box;
    box.Height = NumberText::leadingInteger(a.value(QLatin1String("height")));
    box.Width = NumberText::leadingInteger(a.value(QLatin1String("width")));
    box.Left = NumberText::leadingInteger(a.value(QLatin1String("left")));
    box.Top = NumberText::leadingInteger(a.value(QLatin1String("top")));
    box.Words = textValue(a.value(QLatin1String("words")), "comment box");
    c.mCommentBoxes.append(box);
}

void readLayer(const Attrs& a, Chart& c) {
    LayerRow row;
    row.data = a.value(QLatin1String("data")).toString();
    row.visible = flagValue(a.value(QLatin1String("visible")));
    row.id = a.value(QLatin1String("uid")).toString();
    row.kind = a.value(QLatin1String("imagetype")).toString();
    const QStringView picture = a.value(QLatin1String("picture"));
    // A picture that does not decode leaves the row without one.
    if (!picture.isEmpty()) row.icon = pictureFromText(picture);
    row.transparency = withoutFirstAmp(a.value(QLatin1String("transparencycolor")));
    row.locked = a.value(QLatin1String("locked")).toString();
    c.layerRows.push_back(std::move(row));
}

} // namespace

QByteArray write(const Chart& chart, bool showMarkup) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("Chart"));
    writeProperties(w, chart, showMarkup);
    writePalette(w, chart);
    writeBackstitches(w, chart);
    writeKnots(w, chart);
    writeCommentBoxes(w, chart);
    writeLayers(w, chart);
    w.writeEndElement();
    return out;
}

void read(const QByteArray& xml, Chart& staging, bool& showMarkup) {
    staging.colBackStitches.clear();
    staging.colKnots.clear();
    staging.mCommentBoxes.clear();
    staging.layerRows.clear();
    bool sawProperties = false;
    // Lines and marks are read on workers while the rest of the document is parsed here.
    UndoRecords::RecordReader records;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView name = r.name();
        if (name == QLatin1String("PaletteEntry")) {
            readPaletteEntry(r.attributes(), staging);
        } else if (name == QLatin1String("BackStitches")) {
            const Attrs attrs = r.attributes();
            records.addLines(attrs.value(QLatin1String("Array")).toString());
        } else if (name == QLatin1String("Knots")) {
            const Attrs attrs = r.attributes();
            records.addKnots(attrs.value(QLatin1String("Array")).toString());
        } else if (name == QLatin1String("CommentBox")) {
            readCommentBox(r.attributes(), staging);
        } else if (name == QLatin1String("Layer")) {
            readLayer(r.attributes(), staging);
        } else if (name == QLatin1String("Properties") && !sawProperties) {
            readProperties(r.attributes(), staging, showMarkup);
            sawProperties = true;
        }
    }
    if (r.hasError()) fail(QStringLiteral("the document cannot be read: %1").arg(r.errorString()));
    if (!sawProperties) fail(QStringLiteral("the document has no properties"));
    records.finish(staging.colBackStitches, staging.colKnots);
}

layerinfoobj recordLayerRow(const LayerRow& row) {
    layerinfoobj info;
    info.mys = row.data;
    info.vis = row.visible ? QStringLiteral("true") : QStringLiteral("false");
    info.pic = pictureText(row.icon);
    info.imagetype = row.kind;
    info.transparencycolor = row.transparency;
    info.locked = row.locked;
    info.uid = row.id;
    return info;
}

} // namespace UndoXml
