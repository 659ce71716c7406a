// The attribute lists that the chart file and the undo snapshot share.
#include "chart/SectionAttributes.h"
#include "UndoTestChart.h"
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

// Every field of the four sections away from its default; flags all set or all clear.
Chart everyFieldSet(bool flags) {
    Chart c;
    c.ChartWidth = 321;
    c.ChartHeight = 123;
    c.ProgressMarker = 42;
    c.mComments = QStringLiteral("comments é");
    c.ChartTitle = QStringLiteral("title ü");
    c.mCopyRite = QStringLiteral("© me");
    c.pdfNotes = QStringLiteral("notes <&>");
    c.creator = QStringLiteral("Kestrova");
    c.ThinGridcolor = QColor(1, 2, 3, 4);
    c.ThickGridColor = QColor(250, 5, 6);
    c.hpival = 18.25;
    c.palTotalcols = 2;
    c.bReadOnly = c.bIsKnit = c.bIsPlastic = c.bBacksVisible = c.bGridVisible = flags;
    c.borderLeft = 1;
    c.borderright = 2;
    c.bordertop = 3;
    c.borderbottom = 4;
    c.xoffset = -5;
    c.yoffset = 6;
    for (int j = 0; j <= 3; ++j) {
        c.palNumber[j] = QStringLiteral("N%1").arg(j);
        c.palName[j] = QStringLiteral("name %1 ñ").arg(j);
        c.palRGB[j] = QColor(j, 10 + j, 20 + j);
        c.palrgbalt[j] = QColor(30 + j, 40 + j, 50 + j, 60);
        c.palRGBBlend[j] = QColor(70 + j, 80, 90);
        c.palInfo[j] = QStringLiteral("info %1").arg(j);
        c.PalColorways[j] = QStringLiteral("cw %1").arg(j);
        c.palStrands[j] = 3 + j;
        c.palSymbol[j] = 100 + j;
        c.PalDashPat[j] = QStringLiteral("1,%1").arg(j);
    }
    c.mCommentBoxes.append(CommentBox{7, 8, 9, 10, QStringLiteral("words ß")});
    LayerRow row;
    row.data = QStringLiteral("<Layer><Properties left=\"3\"/></Layer>");
    row.visible = false;
    row.icon = testIcon(qRgba(0, 0, 255, 200));
    row.kind = QStringLiteral("IMAGE");
    row.transparency = QStringLiteral("&h00FF00FF");
    row.locked = QStringLiteral("True");
    row.id = QStringLiteral("1000"); // what the chart file gives its first row
    c.layerRows = {row};
    c.layerinfo = {UndoXml::recordLayerRow(row)};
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
    const Chart chart = everyFieldSet(true);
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

QImage argb(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_ARGB32);
}

// The fields of the four sections that the document carries.
void expectSameSections(const Chart& a, const Chart& b, Document doc) {
    const bool file = doc == Document::ChartFile;
    EXPECT_EQ(a.ChartWidth, b.ChartWidth);
    EXPECT_EQ(a.ChartHeight, b.ChartHeight);
    EXPECT_EQ(a.mComments, b.mComments);
    EXPECT_EQ(a.ChartTitle, b.ChartTitle);
    EXPECT_EQ(a.mCopyRite, b.mCopyRite);
    EXPECT_EQ(a.pdfNotes, b.pdfNotes);
    EXPECT_EQ(a.ThinGridcolor, b.ThinGridcolor);
    EXPECT_EQ(a.ThickGridColor, b.ThickGridColor);
    EXPECT_EQ(a.hpival, b.hpival);
    EXPECT_EQ(a.palTotalcols, b.palTotalcols);
    EXPECT_EQ(a.bIsKnit, b.bIsKnit);
    EXPECT_EQ(a.bIsPlastic, b.bIsPlastic);
    EXPECT_EQ(a.bBacksVisible, b.bBacksVisible);
    EXPECT_EQ(a.bGridVisible, b.bGridVisible);
    if (file) {
        EXPECT_EQ(a.ProgressMarker, b.ProgressMarker);
        EXPECT_EQ(a.creator, b.creator);
        EXPECT_EQ(a.bReadOnly, b.bReadOnly);
        EXPECT_EQ(a.borderLeft, b.borderLeft);
        EXPECT_EQ(a.borderright, b.borderright);
        EXPECT_EQ(a.bordertop, b.bordertop);
        EXPECT_EQ(a.borderbottom, b.borderbottom);
        EXPECT_EQ(a.xoffset, b.xoffset);
        EXPECT_EQ(a.yoffset, b.yoffset);
    }
    // The chart file writes the entries in use, the snapshot one spare entry more.
    const int last = a.palTotalcols + (file ? 0 : 1);
    for (int j = 0; j <= last; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(a.palNumber[j], b.palNumber[j]);
        EXPECT_EQ(a.palName[j], b.palName[j]);
        EXPECT_EQ(a.palRGB[j], b.palRGB[j]);
        EXPECT_EQ(a.palrgbalt[j], b.palrgbalt[j]);
        EXPECT_EQ(a.palRGBBlend[j], b.palRGBBlend[j]);
        EXPECT_EQ(a.palInfo[j], b.palInfo[j]);
        EXPECT_EQ(a.PalColorways[j], b.PalColorways[j]);
        EXPECT_EQ(a.palStrands[j], b.palStrands[j]);
        EXPECT_EQ(a.palSymbol[j], b.palSymbol[j]);
        EXPECT_EQ(a.PalDashPat[j], b.PalDashPat[j]);
    }
    EXPECT_EQ(a.mCommentBoxes, b.mCommentBoxes);
    ASSERT_EQ(a.layerRows.size(), b.layerRows.size());
    for (std::size_t r = 0; r < a.layerRows.size(); ++r) {
        LayerRow x = a.layerRows[r], y = b.layerRows[r];
        x.icon = argb(x.icon);
        y.icon = argb(y.icon);
        EXPECT_EQ(x, y) << "layer row " << r;
    }
}

TEST(SectionAttributes, EveryFieldRoundTripsThroughBothDocuments) {
    for (const bool flags : {true, false}) {
        SCOPED_TRACE(flags ? "flags set" : "flags clear");
        const Chart chart = everyFieldSet(flags);

        Chart loaded;
        const ChartLoadResult read =
            LoadChartNew(loaded, buildChartFile(chart, chart.bReadOnly, chart.creator));
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        expectSameSections(chart, loaded, Document::ChartFile);

        Chart restored;
        bool markup = !flags;
        restoreSnapshot(snapshotOf(chart, flags), restored, markup);
        EXPECT_EQ(markup, flags);
        expectSameSections(chart, restored, Document::UndoSnapshot);
    }
}

} // namespace
