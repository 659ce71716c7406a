#include "chart/UndoXml.h"

#include "chart/Chart.h"
#include "chart/NumberText.h"
#include "chart/PictureText.h"
#include "chart/UndoRecords.h"
#include "chart/ChartXml.h"
#include "chart/XmlValues.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace UndoXml {

namespace {

using Attrs = QXmlStreamAttributes;
constexpr auto kDocument = SectionAttributes::Document::UndoSnapshot;

[[noreturn]] void fail(const QString& why) {
    throw std::runtime_error(why.toStdString());
}

// ---- writing ----

void writePalette(QXmlStreamWriter& w, const Chart& c) {
    // Index 0, the entries in use, and one spare behind them.
    if (c.palTotalcols + 1 >= Chart::kPaletteSlots)
        fail(QStringLiteral("the palette has no room for index %1").arg(c.palTotalcols + 1));
    w.writeStartElement(QStringLiteral("Palette"));
    for (int j = 0; j <= c.palTotalcols + 1; ++j)
        SectionAttributes::writePaletteEntry(w, kDocument, c, std::size_t(j));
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

void writeComments(QXmlStreamWriter& w, const Chart& c) {
    w.writeStartElement(QStringLiteral("Comments"));
    for (const CommentBox& box : c.mCommentBoxes)
        SectionAttributes::writeCommentBox(w, kDocument, box);
    w.writeEndElement();
}

void writeLayers(QXmlStreamWriter& w, const Chart& c) {
    w.writeStartElement(QStringLiteral("Layers"));
    for (const layerinfoobj& row : c.layerinfo)
        SectionAttributes::writeLayer(w, kDocument, row);
    w.writeEndElement();
}

// ---- reading ----

void readPaletteEntry(const Attrs& a, Chart& c) {
    const qint64 j = NumberText::leadingInteger(a.value(QLatin1String("index")));
    if (j < 0 || j >= Chart::kPaletteSlots) fail(QStringLiteral("palette index %1 is out of range").arg(j));
    SectionAttributes::readPaletteEntry(a, kDocument, c, std::size_t(j));
}

void readLayer(const Attrs& a, Chart& c) {
    const layerinfoobj record = SectionAttributes::readLayer(a, kDocument);
    LayerRow row;
    row.data = record.mys;
    row.visible = record.vis.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    row.id = record.uid;
    row.kind = record.imagetype;
    // A picture that does not decode leaves the row without one.
    if (!record.pic.isEmpty()) row.icon = StringToPicture(record.pic);
    // Drops the first "amp;" in any case: texts that went through an extra escape read as intended.
    row.transparency = record.transparencycolor;
    const qsizetype amp = row.transparency.indexOf(QLatin1String("amp;"), 0, Qt::CaseInsensitive);
    if (amp >= 0) row.transparency.remove(amp, 4);
    row.locked = record.locked;
    c.layerRows.push_back(std::move(row));
}

// The record texts are most of a snapshot's bytes and hold only numbers and separators, so they
// are taken out of the document before the stream reader sees it, which spends tens of
// milliseconds on a large chart's. The text of the first element that opens with `open` is cut
// when its raw bytes read as the reader would read them (no escape, line break or non-ASCII byte)
// and the reader meets no element of that name before it, nor anything that could hide one
// (comments, instructions).
struct Cut {
    qsizetype from = -1, to = -1; // the value's bytes
    QString records;
};

Cut cutRecords(const QByteArray& xml, QByteArrayView open) {
    Cut cut;
    const qsizetype at = xml.indexOf(open);
    if (at < 0) return cut;
    const qsizetype from = at + open.size();
    const qsizetype to = xml.indexOf('"', from);
    if (to < 0) return cut;
    const QByteArrayView head = QByteArrayView(xml).first(at);
    const QByteArrayView name = open.first(open.indexOf(' '));
    if (head.contains("<!") || head.contains("<?") || head.contains(name)) return cut;
    const QByteArrayView value = QByteArrayView(xml).sliced(from, to - from);
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        return c != '&' && c != '<' && c != '\t' && c != '\n' && c != '\r' && (c & 0x80) == 0;
    });
    if (!plain) return cut;
    cut.from = from;
    cut.to = to;
    cut.records = QString::fromLatin1(value);
    return cut;
}

} // namespace

QByteArray write(const Chart& chart, bool showMarkup) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("Chart"));
    SectionAttributes::PropertyExtras extras;
    extras.showMarkup = showMarkup;
    SectionAttributes::writeProperties(w, kDocument, chart, extras);
    writePalette(w, chart);
    writeBackstitches(w, chart);
    writeKnots(w, chart);
    writeComments(w, chart);
    writeLayers(w, chart);
    w.writeEndElement();
    return out;
}

QByteArray writeHead(const Chart& chart) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("Chart"));
    SectionAttributes::writeProperties(w, kDocument, chart, SectionAttributes::PropertyExtras{});
    writePalette(w, chart);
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
    Cut lines = cutRecords(xml, "<BackStitches Array=\"");
    Cut knots = cutRecords(xml, "<Knots Array=\"");
    QByteArray rest;
    if (lines.from >= 0 || knots.from >= 0) {
        const Cut& a = lines.from >= 0 && (knots.from < 0 || lines.from < knots.from) ? lines : knots;
        const Cut& b = &a == &lines ? knots : lines;
        const QByteArrayView all(xml);
        rest.reserve(xml.size() - (a.to - a.from) - (b.from >= 0 ? b.to - b.from : 0));
        rest.append(all.first(a.from));
        rest.append(all.sliced(a.to, (b.from >= 0 ? b.from : xml.size()) - a.to));
        if (b.from >= 0) rest.append(all.sliced(b.to));
    }
    QXmlStreamReader r(rest.isNull() ? xml : rest);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView name = r.name();
        if (name == QLatin1String("PaletteEntry")) {
            readPaletteEntry(r.attributes(), staging);
        } else if (name == QLatin1String("BackStitches")) {
            const Attrs attrs = r.attributes();
            records.addLines(lines.from >= 0 ? std::exchange(lines.records, QString())
                                             : attrs.value(QLatin1String("Array")).toString());
            lines.from = -1;
        } else if (name == QLatin1String("Knots")) {
            const Attrs attrs = r.attributes();
            records.addKnots(knots.from >= 0 ? std::exchange(knots.records, QString())
                                             : attrs.value(QLatin1String("Array")).toString());
            knots.from = -1;
        } else if (name == QLatin1String("CommentBox")) {
            staging.mCommentBoxes.append(SectionAttributes::readCommentBox(r.attributes(), kDocument));
        } else if (name == QLatin1String("Layer")) {
            readLayer(r.attributes(), staging);
        } else if (name == QLatin1String("Properties") && !sawProperties) {
            SectionAttributes::PropertyExtras extras;
            SectionAttributes::readProperties(r.attributes(), kDocument, staging, extras);
            showMarkup = extras.showMarkup;
            sawProperties = true;
        }
    }
    if (r.hasError()) fail(QStringLiteral("the document cannot be read: %1").arg(r.errorString()));
    if (!sawProperties) fail(QStringLiteral("the document has no properties"));
    records.finish(staging.colBackStitches, staging.colKnots);
}

} // namespace UndoXml
