#include "chart/LayerColourEdits.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/Layers.h"
#include "chart/NumberText.h"
#include "chart/Usage.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

constexpr int kSlots = Chart::kPaletteSlots;

qint64 readIndex(const QDomElement& e, const QString& name) {
    return NumberText::leadingInteger(e.attribute(name).trimmed());
}

void writeIndex(QDomElement& e, const QString& name, qint64 value) {
    e.setAttribute(name, QString::number(value));
}

// The elements of one tag in document order, taken before any is removed.
std::vector<QDomElement> elements(const QDomDocument& doc, const QString& tag) {
    const QDomNodeList list = doc.elementsByTagName(tag);
    std::vector<QDomElement> out;
    out.reserve(size_t(list.size()));
    for (int i = 0; i < list.size(); ++i)
        out.push_back(list.at(i).toElement());
    return out;
}

void detach(QDomElement& e) {
    QDomNode parent = e.parentNode();
    if (!parent.isNull()) parent.removeChild(e);
}

const QString kC = QStringLiteral("C");
const QString kC2 = QStringLiteral("C2");
const QString kCul = QStringLiteral("CUL");
const QString kDir = QStringLiteral("HSDIR");
const QString kStitch = QStringLiteral("Stitch");
const QString kLine = QStringLiteral("BackStitch");
const QString kKnot = QStringLiteral("knot");

bool parse(const QString& text, QDomDocument& doc) {
    return !text.isEmpty() && bool(doc.setContent(text));
}

QString serialise(const QDomDocument& doc) {
    return doc.toString(-1);
}

// Runs edit over every row from the last to the first; a row that does not parse keeps its text,
// a failure inside a row ends that row with what it changed so far.
template <typename Edit> void editRows(std::vector<LayerRow>& rows, const char* failure, Edit edit) {
    try {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            QDomDocument doc;
            if (!parse(row->data, doc)) continue;
            try {
                edit(doc);
            } catch (const std::exception& e) {
                Routines::LogException(QString::fromLatin1(failure), QString::fromUtf8(e.what()));
            }
            row->data = serialise(doc);
        }
    } catch (const std::exception&) {
        Routines::WriteLog(QString::fromLatin1(failure));
    }
}

// An index held within -1..258, so that out-of-range values stay out of range as ints.
int clampIndex(qint64 v) {
    return int(std::clamp<qint64>(v, -1, kSlots));
}

bool inSlots(qint64 v) {
    return v >= 0 && v < kSlots;
}

} // namespace

void Layers_removeColor(std::vector<LayerRow>& rows, int index, bool fromPalette) {
    editRows(rows, "Error in Remove Colour", [&](QDomDocument& doc) {
        for (QDomElement& e : elements(doc, kStitch)) {
            const qint64 c = readIndex(e, kC);
            const qint64 c2 = readIndex(e, kC2);
            if (c == index)
                writeIndex(e, kC, 0);
            else if (fromPalette && c > index)
                writeIndex(e, kC, c - 1);
            if (c2 == index)
                writeIndex(e, kC2, 0);
            else if (fromPalette && c2 > index)
                writeIndex(e, kC2, c2 - 1);
            if (readIndex(e, kC) + readIndex(e, kC2) == 0) detach(e);
        }
        for (const QString& tag : {kLine, kKnot}) {
            for (QDomElement& e : elements(doc, tag)) {
                const qint64 k = readIndex(e, kCul);
                if (k == index)
                    detach(e);
                else if (fromPalette && k > index)
                    writeIndex(e, kCul, k - 1);
            }
        }
    });
}

void Layers_SearchReplace(std::vector<LayerRow>& rows, int fromIndex, int toIndex, bool backstitchOnly) {
    editRows(rows, "Error in Search Replace", [&](QDomDocument& doc) {
        if (!backstitchOnly) {
            for (QDomElement& e : elements(doc, kStitch)) {
                if (readIndex(e, kC) == fromIndex) writeIndex(e, kC, toIndex);
                if (readIndex(e, kC2) == fromIndex) writeIndex(e, kC2, toIndex);
                if (readIndex(e, kC) == readIndex(e, kC2)) {
                    writeIndex(e, kC2, 0);
                    writeIndex(e, kDir, 0);
                }
            }
        }
        for (QDomElement& e : elements(doc, kLine))
            if (readIndex(e, kCul) == fromIndex) writeIndex(e, kCul, toIndex);
        if (!backstitchOnly)
            for (QDomElement& e : elements(doc, kKnot))
                if (readIndex(e, kCul) == fromIndex) writeIndex(e, kCul, toIndex);
    });
}

void Layers_AddUsage(const Chart& chart, ChartUsage& usage) {
    try {
        for (auto row = chart.layerRows.rbegin(); row != chart.layerRows.rend(); ++row) {
            QDomDocument doc;
            if (!parse(row->data, doc)) continue;
            // An index outside the counters ends the row; what it counted before stays.
            auto count = [](auto& counters, qint64 index) {
                if (!inSlots(index)) throw std::out_of_range("layer colour index");
                ++counters[size_t(index)];
            };
            try {
                for (const QDomElement& e : elements(doc, kStitch)) {
                    count(usage.palUsed, readIndex(e, kC));
                    count(usage.palUsed, readIndex(e, kC2));
                }
                for (const QDomElement& e : elements(doc, kLine))
                    count(usage.PalUsedBacks, readIndex(e, kCul));
                for (const QDomElement& e : elements(doc, kKnot))
                    count(usage.palUsed, readIndex(e, kCul));
            } catch (const std::out_of_range&) {
                continue;
            }
        }
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in layers add usage"));
    }
}

LayerIndexes layerColourIndexes(const QString& layerText) {
    LayerIndexes out;
    QDomDocument doc;
    if (!parse(layerText, doc)) return out;
    for (const QDomElement& e : elements(doc, kStitch)) {
        out.indexes.push_back(clampIndex(readIndex(e, kC)));
        out.indexes.push_back(clampIndex(readIndex(e, kC2)));
    }
    for (const QString& tag : {kLine, kKnot})
        for (const QDomElement& e : elements(doc, tag))
            out.indexes.push_back(clampIndex(readIndex(e, kCul)));
    out.usable = true;
    for (int v : out.indexes)
        if (!inSlots(v)) out.usable = false;
    return out;
}

QString renumberLayerColours(const QString& layerText, const std::array<int, 258>& map) {
    QDomDocument doc;
    if (!parse(layerText, doc) || !layerColourIndexes(layerText).usable) return layerText;
    for (QDomElement& e : elements(doc, kStitch)) {
        writeIndex(e, kC, map[size_t(readIndex(e, kC))]);
        writeIndex(e, kC2, map[size_t(readIndex(e, kC2))]);
    }
    for (const QString& tag : {kLine, kKnot})
        for (QDomElement& e : elements(doc, tag))
            writeIndex(e, kCul, map[size_t(readIndex(e, kCul))]);
    return serialise(doc);
}
