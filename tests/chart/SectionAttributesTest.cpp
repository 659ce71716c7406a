// The attribute lists that the chart file and the undo snapshot share.
#include "chart/SectionAttributes.h"
#include "ChartSamples.h"

#include "chart/ChartCipher.h"
#include "chart/ChartFile.h"
#include "chart/UndoSnapshot.h"
#include "chart/UndoXml.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using SectionAttributes::attributeNames;
using SectionAttributes::Document;
using SectionAttributes::Section;

// The sample chart has a value in every field of the four sections; here its flags are all set or
// all clear, and its layer rows are recorded for a snapshot.
Chart sampleChart(bool flags) {
    Chart c = richChart();
    c.palStrands[std::size_t(c.palTotalcols + 1)] = 3; // the snapshot's spare entry
    c.bReadOnly = c.bIsKnit = c.bIsPlastic = c.bBacksVisible = c.bGridVisible = flags;
    for (const LayerRow& row : c.layerRows)
        c.layerinfo.append(UndoXml::recordLayerRow(row));
    return c;
}

QByteArray fileBody(const Chart& c) {
    const QByteArray file = buildChartFile(c, c.bReadOnly, c.creator);
    return ChangeText(file.mid(kChartHeaderSize), kDefaultChartCipherKey);
}

undoClass snapshotOf(Chart c, bool showMarkup) {
    SnapshotBuild build = buildSnapshot(c, showMarkup, true);
    EXPECT_TRUE(build.error.isEmpty()) << build.error.toStdString();
    return build.snapshot;
}

// Attribute names of the first element of that name, in document order.
QStringList namesIn(const QByteArray& xml, const char* element) {
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String(element)) continue;
        QStringList names;
        for (const QXmlStreamAttribute& a : r.attributes())
            names << a.name().toString();
        return names;
    }
    return {};
}

QStringList without(QStringList names, const QStringList& others) {
    for (const QString& name : others)
        names.removeAll(name);
    return names;
}

struct SectionCase {
    Section section;
    const char* element;
    QStringList fileOnly;
    QStringList undoOnly;
};

TEST(SectionAttributes, BothDocumentsWriteTheOneListOfEachSection) {
    const Chart chart = sampleChart(true);
    const QByteArray file = fileBody(chart);
    const QByteArray undo = snapshotOf(chart, true).XML;
    const SectionCase cases[] = {
        {Section::Properties,
         "Properties",
         {"progressmarker", "creator", "ViewMode", "bReadOnly", "ChartType", "BorderLeft", "BorderRight",
          "BorderTop", "BorderBottom", "Xoffset", "Yoffset"},
         {"bshowmarkup"}},
        {Section::PaletteEntry, "PaletteEntry", {}, {}},
        {Section::CommentBox, "CommentBox", {}, {}},
        {Section::Layer, "Layer", {}, {"uid"}},
    };
    for (const SectionCase& k : cases) {
        SCOPED_TRACE(k.element);
        const QStringList inFile = attributeNames(k.section, Document::ChartFile);
        const QStringList inUndo = attributeNames(k.section, Document::UndoSnapshot);
        // Each document writes exactly its share of the list, in its order.
        EXPECT_EQ(namesIn(file, k.element), inFile);
        EXPECT_EQ(namesIn(undo, k.element), inUndo);
        // Apart from what one document alone carries, both write the same attributes.
        for (const QString& name : k.fileOnly)
            EXPECT_TRUE(inFile.contains(name) && !inUndo.contains(name)) << name.toStdString();
        for (const QString& name : k.undoOnly)
            EXPECT_TRUE(inUndo.contains(name) && !inFile.contains(name)) << name.toStdString();
        QStringList shared = without(inFile, k.fileOnly), sharedUndo = without(inUndo, k.undoOnly);
        shared.sort();
        sharedUndo.sort();
        EXPECT_EQ(shared, sharedUndo);
    }
}

TEST(SectionAttributes, EveryFieldRoundTripsThroughBothDocuments) {
    for (const bool flags : {true, false}) {
        SCOPED_TRACE(flags ? "flags set" : "flags clear");
        const Chart chart = sampleChart(flags);

        Chart loaded;
        const ChartLoadResult read =
            LoadChartNew(loaded, buildChartFile(chart, chart.bReadOnly, chart.creator));
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        expectSameSections(chart, loaded, chart.palTotalcols);
        expectSameFileProperties(chart, loaded);
        EXPECT_EQ(loaded.creator, chart.creator);
        EXPECT_EQ(loaded.bReadOnly, chart.bReadOnly);

        Chart restored;
        bool markup = !flags;
        restoreSnapshot(snapshotOf(chart, flags), restored, markup);
        EXPECT_EQ(markup, flags);
        // The snapshot holds one spare palette entry more.
        expectSameSections(chart, restored, chart.palTotalcols + 1);
    }
}

} // namespace
