/*
 * Checks that a chart turned into an undoClass by buildSnapshot comes back unchanged through
 * restoreSnapshot, and that the stored XML and cell planes have the expected form. Round-trip
 * tests fill a chart, take a snapshot, disturb or replace the chart, restore and compare. Tests of
 * the reading side put hand-written XML beside empty planes, which lets them feed short records,
 * odd spellings and broken documents. A restore that fails must throw UndoRestoreError and leave
 * both the chart and the markup flag as they were.
 */
#include "chart/UndoSnapshot.h"
#include "UndoTestChart.h"
#include "chart/PackBits.h"
#include "chart/UndoXml.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The chart comes by value, so whatever buildSnapshot does to its argument stays in this copy. The
// checks are non-fatal, so a failed build still returns its snapshot and the caller's own checks
// run too.
undoClass snapshotOf(Chart chart, bool compress, bool showMarkup = false) {
    SnapshotBuild build = buildSnapshot(chart, showMarkup, compress);
    EXPECT_TRUE(build.error.isEmpty()) << build.error.toStdString();
    EXPECT_FALSE(build.compressionFailed);
    return build.snapshot;
}

QDomDocument documentOf(const undoClass& s) {
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(s.XML));
    return doc;
}

// Attribute names of the nth element of that name, in document order.
QStringList attributeOrder(const undoClass& s, const char* element, int nth = 0) {
    // Uses the stream reader because a DOM element does not promise to keep its attributes in
    // written order.
    QXmlStreamReader r(s.XML);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String(element)) continue;
        // Counts down to the wanted element: with nth 2 the first match leaves 1, the second
        // leaves 0, and the third falls through and is returned.
        if (nth-- > 0) continue;
        QStringList names;
        for (const QXmlStreamAttribute& a : r.attributes())
            names << a.name().toString();
        return names;
    }
    // Reached when there are too few such elements or the XML is malformed, since atEnd also turns
    // true on an error.
    return {};
}

QStringList childNames(const QDomElement& e) {
    QStringList names;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}

// A snapshot with empty planes and the given document body (inside "Chart").
undoClass handMade(const QString& body) {
    // The planes are zero bytes of full size, so a restore that refuses such a snapshot does so
    // because of the document. The forms stay as undoClass sets them.
    undoClass s;
    s.XML = (QStringLiteral("<Chart>") + body + QStringLiteral("</Chart>")).toUtf8();
    const QByteArray empty(CellPlane::kSize, '\0');
    s.C1 = s.C2 = s.HS = s.MU = empty;
    return s;
}

// Gives a body the Properties element that a restore insists on, so that a damaged case fails for
// its own reason and not for the lack of it.
const QString kProperties = QStringLiteral("<Properties chartheight=\"10\" chartwidth=\"12\"/>");

// The parameter says whether planes are compressed: true expects PackBits in all the forms, false
// expects Plain.
class UndoSnapshotForms : public ::testing::TestWithParam<bool> {};

TEST_P(UndoSnapshotForms, RestoresEveryPartExactly) {
    Chart chart;
    fillRichChart(chart);
    // The layers of a snapshot come from layerinfo, not from layerRows, so each row has to be
    // recorded first; DocumentLayout leaves this step out and gets no Layer element.
    for (const LayerRow& row : chart.layerRows)
        chart.layerinfo.append(UndoXml::recordLayerRow(row));
    const undoClass s = snapshotOf(chart, GetParam(), true);
    const PlaneForm form = GetParam() ? PlaneForm::PackBits : PlaneForm::Plain;
    for (PlaneForm f : s.forms)
        EXPECT_EQ(f, form);
    // Only two cells have a second colour, so the long runs of zeros must pack well below 100000
    // bytes; the plain form keeps the full kSize whatever the cells hold.
    if (GetParam())
        EXPECT_LT(s.C2.size(), 100000);
    else
        EXPECT_EQ(s.C2.size(), CellPlane::kSize);

    const Chart expected = chart; // strand counts below 1 included, as the chart holds them
    scrambleChart(chart);
    // Starts as the opposite of the value stored in the snapshot, so the check below passes only
    // if the restore writes it.
    bool markup = false;
    restoreSnapshot(s, chart, markup);
    EXPECT_TRUE(markup);
    expectSameChart(chart, expected);
    // Unknown kinds keep one entry each, under keys of their own.
    EXPECT_NE(chart.colKnots.find(QStringLiteral("K30_2_2")), nullptr);
    // Kinds 30 and 61 share the position 5.5, 2, so the kind has to be part of the key or one knot
    // would replace the other. Whole numbers appear without a decimal point here, unlike in line
    // keys, where 1 becomes 1.0.
    EXPECT_NE(chart.colKnots.find(QStringLiteral("K30_5.5_2")), nullptr);
    EXPECT_NE(chart.colKnots.find(QStringLiteral("K61_5.5_2")), nullptr);
    EXPECT_NE(chart.colBackStitches.find(QStringLiteral("BS1.0|2.0|3.0|4.0")), nullptr);
}

// Bool() supplies false and true, so the test body runs once with plain and once with packed
// planes.
INSTANTIATE_TEST_SUITE_P(CompressedAndPlain, UndoSnapshotForms, ::testing::Bool());

TEST(UndoSnapshot, DocumentLayout) {
    Chart chart;
    fillRichChart(chart);
    const undoClass s = snapshotOf(chart, true);
    const QDomDocument doc = documentOf(s);
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("Chart"));
    EXPECT_EQ(childNames(root),
              QStringList({"Properties", "Palette", "Backstitches", "KnotsAndBeads", "Comments", "Layers"}));

    const QDomElement props = root.firstChildElement(QStringLiteral("Properties"));
    // Flags come last and only when set: the rich chart has bIsKnit and bGridVisible on, while
    // bBacksVisible is off and showMarkup defaults to false, so those two names are absent.
    EXPECT_EQ(attributeOrder(s, "Properties"),
              QStringList({"chartheight", "chartwidth", "comments", "ChartTitle", "mCopyRite", "ThinGrid",
                           "ThickGrid", "hpival", "palTotalCols", "pdfNotes", "bIsKnit", "bGridVisible"}));
    EXPECT_EQ(props.attribute(QStringLiteral("bIsKnit")), QStringLiteral("true"));
    // Colours are written as &h and eight hex digits, the first byte being 255 minus alpha: the
    // opaque 10, 20, 30 gives 00 0A 14 1E, and 200, 100, 50 with alpha 128 gives 7F C8 64 32.
    EXPECT_EQ(props.attribute(QStringLiteral("ThinGrid")), QStringLiteral("&h000A141E"));
    EXPECT_EQ(props.attribute(QStringLiteral("ThickGrid")), QStringLiteral("&h7FC86432"));
    // Base64 of the UTF-8 bytes; 140 bytes make lines of 76 characters.
    EXPECT_EQ(props.attribute(QStringLiteral("ChartTitle")),
              QString::fromLatin1(chart.ChartTitle.toUtf8().toBase64()));
    // 140 bytes give 47 groups of four Base64 characters, 188 in all, split as 76, 76 and 36;
    // hence three lines, which joined again equal the unbroken encoding.
    const QStringList lines = props.attribute(QStringLiteral("comments")).split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 76);
    EXPECT_EQ(lines.join(QString()), QString::fromLatin1(chart.mComments.toUtf8().toBase64()));

    // palTotalcols 3: entries 0 to 4.
    const QDomNodeList entries = doc.elementsByTagName(QStringLiteral("PaletteEntry"));
    ASSERT_EQ(entries.count(), 5);
    // Entries start at index 0, so item 2 is index 2, which has a blend colour; an entry without
    // one, such as index 1, writes NIL.
    const QDomElement second = entries.item(2).toElement();
    EXPECT_EQ(attributeOrder(s, "PaletteEntry", 2),
              QStringList({"index", "PalNumber", "PalName", "PalColor", "PalAltColor", "PalColorways",
                           "PalBlendColor", "PalComments", "PalStrands", "PalSymbol", "PalDash"}));
    EXPECT_EQ(second.attribute(QStringLiteral("index")), QStringLiteral("2"));
    EXPECT_EQ(second.attribute(QStringLiteral("PalBlendColor")), QStringLiteral("&h00010203"));
    EXPECT_EQ(entries.item(1).toElement().attribute(QStringLiteral("PalBlendColor")), QStringLiteral("NIL"));
    EXPECT_EQ(entries.item(0).toElement().attribute(QStringLiteral("PalStrands")), QStringLiteral("0"));
    EXPECT_EQ(entries.item(3).toElement().attribute(QStringLiteral("PalStrands")), QStringLiteral("3"));

    const QDomElement lines3 = root.firstChildElement(QStringLiteral("Backstitches"));
    EXPECT_EQ(childNames(lines3), QStringList({"BackStitches"}));
    // A line record is x1|y1|x2|y2|colour|daisy|sequence, with ^ between records, in the order the
    // lines were added.
    EXPECT_EQ(lines3.firstChildElement().attribute(QStringLiteral("Array")),
              QStringLiteral("1|2|3|4|1|0|7^3|4|1|2|2|1|3^10.5|0|10.5|12|3|2|1"));

    const QDomElement knots = root.firstChildElement(QStringLiteral("KnotsAndBeads"));
    EXPECT_EQ(childNames(knots), QStringList({"Knots"}));
    // A knot record is x|y|colour|kind, so the kind that leads in addKnot comes last here: kind 53
    // at 10, 11 in colour 3 becomes 10|11|3|53.
    EXPECT_EQ(knots.firstChildElement().attribute(QStringLiteral("Array")),
              QStringLiteral("3|4|1|0^3.5|4.5|2|1^10|11|3|53^2|2|1|30^5.5|2|2|30^5.5|2|2|61"));
    EXPECT_EQ(attributeOrder(s, "CommentBox"), QStringList({"height", "width", "left", "top", "words"}));
    EXPECT_EQ(doc.elementsByTagName(QStringLiteral("Layer")).count(), 0); // layerinfo not recorded
}

TEST(UndoSnapshot, EmptyPartsHaveNoChildren) {
    Chart chart;
    const QDomDocument doc = documentOf(snapshotOf(chart, false));
    const QDomElement root = doc.documentElement();
    for (const char* part : {"Backstitches", "KnotsAndBeads", "Comments", "Layers"})
        EXPECT_TRUE(root.firstChildElement(QString::fromLatin1(part)).firstChildElement().isNull()) << part;
    // palTotalcols 0: index 0 and the spare index 1.
    EXPECT_EQ(doc.elementsByTagName(QStringLiteral("PaletteEntry")).count(), 2);
    // Only the flags that are set are written.
    chart.bBacksVisible = chart.bGridVisible = false;
    // A second snapshot is needed because the first was taken before these flags were cleared.
    const QDomElement props = documentOf(snapshotOf(chart, false))
                                  .documentElement()
                                  .firstChildElement(QStringLiteral("Properties"));
    for (const char* flag : {"bshowmarkup", "bIsKnit", "bIsPlastic", "bBacksVisible", "bGridVisible"})
        EXPECT_FALSE(props.hasAttribute(QString::fromLatin1(flag))) << flag;
}

TEST(UndoSnapshot, StaleLineTextsDoNotMoveLines) {
    // A line moved in place without its text rebuilt still comes back where it is.
    Chart chart;
    addLine(chart, 1, 1, 2, 2, 1, 0, 0);
    // find hands back a pointer into the dictionary, so the edits below change the stored line
    // while its key and StringVersion still describe y 1 and 2.
    BackStitch* line = chart.colBackStitches.find(QStringLiteral("BS1.0|1.0|2.0|2.0"));
    line->y1 = 5;
    line->y2 = 6;
    const undoClass s = snapshotOf(chart, true);
    Chart restored;
    bool markup = false;
    restoreSnapshot(s, restored, markup);
    // Key and text must both be built from the coordinates as they now stand: y 1 and 2 became 5
    // and 6.
    const BackStitch* moved = restored.colBackStitches.find(QStringLiteral("BS1.0|5.0|2.0|6.0"));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->StringVersion, QStringLiteral("1|5|2|6|1|0|0"));
    EXPECT_EQ(restored.colBackStitches.size(), 1);
}

TEST(UndoSnapshot, CompressionFailureKeepsPlanesPlain) {
    Chart chart;
    fillRichChart(chart);
    // Static, so that the lambda can count without a capture; reset by hand because the value
    // outlives one run of the test.
    static int calls;
    calls = 0;
    auto failSecond = [](const std::uint8_t* data, qsizetype size) {
        // Only the second call fails. Later calls would succeed if made, so finding planes 1 to 3
        // plain shows that one failure ends compression for the rest, while plane 0 keeps its
        // packed form.
        if (++calls == 2) throw std::bad_alloc();
        return PackBits::encode(data, size);
    };
    Chart copy = chart;
    SnapshotBuild build = buildSnapshot(copy, false, true, failSecond);
    EXPECT_TRUE(build.compressionFailed);
    // Running out of memory while packing is reported through compressionFailed, not as an error,
    // because the snapshot can still be restored.
    EXPECT_TRUE(build.error.isEmpty());
    EXPECT_EQ(build.snapshot.forms[0], PlaneForm::PackBits);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(build.snapshot.forms[std::size_t(i)], PlaneForm::Plain);
    EXPECT_EQ(build.snapshot.MU.size(), CellPlane::kSize);

    // One packed plane beside three plain ones must restore correctly, so each plane has to be
    // read by its own entry in forms.
    Chart restored;
    bool markup = false;
    restoreSnapshot(build.snapshot, restored, markup);
    EXPECT_TRUE(restored.Stitches1 == chart.Stitches1);
    EXPECT_TRUE(restored.Stitches2 == chart.Stitches2);
    EXPECT_TRUE(restored.StitchesMarkup == chart.StitchesMarkup);
}

TEST(UndoSnapshot, DamagedSnapshotsLeaveTheChartAlone) {
    Chart source;
    fillRichChart(source);
    const undoClass good = snapshotOf(source, true);

    struct Case {
        const char* name;
        undoClass snapshot;
        // The value the exception must carry: true when packed data fails to decode, false for the
        // other damage, a plain plane of the wrong size included.
        bool decompression;
    };
    std::vector<Case> cases;
    undoClass cut = good;
    // Without its last byte the packed data ends before the plane is full.
    cut.HS.chop(1);
    cases.push_back({"truncated direction plane", cut, true});
    undoClass longer = good;
    // In PackBits a header byte of 0 announces one literal byte, so these two bytes decode to one
    // cell too many. The explicit length is needed because the text begins with a zero byte.
    longer.C2.append("\x00\x05", 2);
    cases.push_back({"plane decoding past its size", longer, true});
    undoClass shortPlain = good;
    // The bytes are still packed, so taken as plain they do not have the length of a plane.
    shortPlain.forms[3] = PlaneForm::Plain;
    cases.push_back({"plain plane of the wrong size", shortPlain, false});
    cases.push_back({"no properties", handMade(QStringLiteral("<Palette/>")), false});
    cases.push_back(
        {"palette index out of range",
         handMade(kProperties + QStringLiteral("<Palette><PaletteEntry index=\"258\"/></Palette>")), false});
    // The first record is complete, the second lacks its sixth field. One bad record must reject
    // the whole snapshot, without the good line reaching the chart.
    cases.push_back({"five-field line",
                     handMade(kProperties +
                              QStringLiteral("<Backstitches><BackStitches Array=\"1|2|3|4|5|0|7^1|2|3|4|5\"/>"
                                             "</Backstitches>")),
                     false});
    // This case and the next bring their own Properties element because the damage sits in its
    // attributes.
    cases.push_back({"not Base64", handMade(QStringLiteral("<Properties ChartTitle=\"%%%\"/>")), false});
    cases.push_back({"bad colour", handMade(QStringLiteral("<Properties ThinGrid=\"red\"/>")), false});
    cases.push_back({"unfinished document", handMade(kProperties + QStringLiteral("<Palette>")), false});

    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart chart;
        fillRichChart(chart);
        const Chart before = chart;
        // None of these snapshots has markup display switched on, so a restore that stored the
        // flag before failing would turn this to false.
        bool markup = true;
        try {
            restoreSnapshot(k.snapshot, chart, markup);
            // Getting here means the damage was accepted; with no exception the catch block is
            // skipped, so the failure has to be raised by hand.
            ADD_FAILURE() << "restored";
        } catch (const UndoRestoreError& e) {
            EXPECT_EQ(e.decompression, k.decompression) << e.what();
        }
        EXPECT_TRUE(markup);
        expectSameChart(chart, before);
    }
}

TEST(UndoSnapshot, ReadsRecordsAsWritten) {
    // Numbers and flags are read leniently: 10.9 is cut to 10, TRUE counts as true and yes does
    // not. The doubly escaped ampersand leaves a stray "amp;" after parsing, which is dropped
    // before the colour is read.
    const undoClass s = handMade(
        QStringLiteral("<Properties chartheight=\"10.9\" chartwidth=\"-3\" palTotalCols=\"1\" "
                       "ThinGrid=\"&amp;amp;h00FF0000\" bIsKnit=\"TRUE\" bshowmarkup=\"yes\"/>"
                       "<Palette><PaletteEntry index=\"1\" PalBlendColor=\"nil\" PalStrands=\"4\"/></Palette>"
                       "<Backstitches><BackStitches Array=\"1|2|3|4|5|0|7|99^5|5|6|6|1|2^1|2|3|4|9|0|8\"/>"
                       "</Backstitches>"
                       "<KnotsAndBeads><Knots Array=\"2|3^2|3|4|0^7|7|1|99^0.25|-1|2|1\"/></KnotsAndBeads>"
                       "<Comments><CommentBox height=\"2\" words=\"\"/></Comments>"
                       "<Layers><Layer data=\"d\" visible=\"TRUE\" picture=\"not a picture\" "
                       "transparencycolor=\"&amp;amp;h1&amp;amp;\" uid=\"5\"/><Layer/></Layers>"));
    Chart chart;
    // Slot 200 has no PaletteEntry, so its name must survive; slot 1 has one whose blend colour is
    // nil, so the colour set here must go.
    chart.palName[200] = QStringLiteral("kept");
    chart.palRGBBlend[1] = QColor(9, 9, 9);
    bool markup = true;
    restoreSnapshot(s, chart, markup);
    EXPECT_FALSE(markup);
    EXPECT_EQ(chart.ChartHeight, 10);
    EXPECT_EQ(chart.ChartWidth, -3);
    EXPECT_EQ(chart.ThinGridcolor, QColor(255, 0, 0));
    EXPECT_TRUE(chart.bIsKnit);
    EXPECT_FALSE(chart.bGridVisible);
    EXPECT_EQ(chart.palName[200], QStringLiteral("kept"));
    EXPECT_FALSE(chart.palRGBBlend[1].has_value());
    EXPECT_EQ(chart.palStrands[1], 4);

    // The later record under a key replaces the earlier one; a sixth field is enough.
    ASSERT_EQ(chart.colBackStitches.size(), 2);
    const BackStitch* first = chart.colBackStitches.find(QStringLiteral("BS1.0|2.0|3.0|4.0"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->cul, 9);
    EXPECT_EQ(first->sequence, 8);
    const BackStitch* six = chart.colBackStitches.find(QStringLiteral("BS5.0|5.0|6.0|6.0"));
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->DaisyType, 2);
    EXPECT_EQ(six->sequence, 0);
    EXPECT_EQ(six->StringVersion, QStringLiteral("5|5|6|6|1|2|0"));

    // Four records give three knots: 2|3 lacks colour and kind and is passed over, where a short
    // line record would make the restore throw. In the key of the bead at 0.25 the coordinate is
    // rounded to 0.3.
    ASSERT_EQ(chart.colKnots.size(), 3);
    EXPECT_EQ(chart.colKnots.find(QStringLiteral("Knot2_3"))->Cul, 4);
    EXPECT_NE(chart.colKnots.find(QStringLiteral("Bd3m0.3_-1")), nullptr);
    EXPECT_NE(chart.colKnots.find(QStringLiteral("K99_7_7")), nullptr);
    ASSERT_EQ(chart.mCommentBoxes.size(), 1);
    EXPECT_EQ(chart.mCommentBoxes[0].Height, 2);
    EXPECT_TRUE(chart.mCommentBoxes[0].Words.isEmpty());

    // A Layer element without attributes still makes a row, with its flag off and its text empty;
    // a picture that cannot be read gives a null icon instead of an error.
    ASSERT_EQ(chart.layerRows.size(), 2u);
    EXPECT_TRUE(chart.layerRows[0].visible);
    EXPECT_TRUE(chart.layerRows[0].icon.isNull());
    EXPECT_EQ(chart.layerRows[0].transparency, QStringLiteral("&h1&amp;")); // only the first "amp;" goes
    EXPECT_EQ(chart.layerRows[0].id, QStringLiteral("5"));
    EXPECT_FALSE(chart.layerRows[1].visible);
    EXPECT_TRUE(chart.layerRows[1].locked.isEmpty());
}

TEST(UndoSnapshot, MarkupFlagFollowsThePlane) {
    Chart chart;
    // Only the plane is set, not bThereIsMarkup, so the flag on the restored chart must come from
    // looking through the plane as far as this cell.
    chart.StitchesMarkup[999999] = 1;
    Chart restored;
    bool markup = false;
    restoreSnapshot(snapshotOf(chart, true), restored, markup);
    EXPECT_TRUE(restored.bThereIsMarkup);
    // Restoring an unmarked chart into the same target must clear the flag again.
    restoreSnapshot(snapshotOf(Chart(), false), restored, markup);
    EXPECT_FALSE(restored.bThereIsMarkup);
}

} // namespace

namespace {

TEST(UndoSnapshot, RebuiltKeysMatchTheKeyFunctions) {
    // Coordinates of every shape: whole, half, tenth, negative, negative zero, large, and finer
    // than a tenth (marks keep full precision; lines keep tenths).
    const double marks[] = {0,       3,        2.5,  0.1,  -0.5, -0.0,     -12.3,
                            99999.9, 123456.5, 0.25, 1e-3, 7.05, 1234567.8};
    // 123456789.5 is the longest coordinate of the exact form, so 1e12 takes the general reading;
    // both ways must lead to the key that BackstitchLineKey gives.
    const double lines[] = {0, 3, 2.5, 0.1, -0.5, -12.3, 999.9, 123456789.5, 1e12};
    Chart chart;
    for (double x : marks) {
        // Kind 30 has no key word and gets K and its number, so both styles of key are covered.
        // Each value is tried as x and as y.
        for (qint64 kind : {0, 1, 30, 53}) {
            addKnot(chart, kind, x, 1, 2);
            addKnot(chart, kind, 4, x, 2);
        }
    }
    for (double x : lines)
        addLine(chart, x, 1, 2, x, 3, 1, -5);
    const Chart expected = chart;
    // The copy keeps the keys made by the key functions; after clearing, what the chart holds can
    // come only from the restored records.
    chart.colKnots.clear();
    chart.colBackStitches.clear();
    bool markup = false;
    restoreSnapshot(snapshotOf(expected, true), chart, markup);
    EXPECT_TRUE(chart.colKnots == expected.colKnots);
    EXPECT_TRUE(chart.colBackStitches == expected.colBackStitches);
}

// The record texts are read as the stream reader reads the attribute, whatever shape the document
// has: escapes, two elements, a comment ahead that holds an element's text.
TEST(UndoSnapshot, RecordTextsReadAsTheXmlSays) {
    struct Case {
        const char* name;
        QString body;
        QStringList lines; // key and colour of each line, in order
        QStringList knots;
    };
    const QString lines = QStringLiteral("<Backstitches><BackStitches Array=\"%1\"/></Backstitches>");
    const QString knots = QStringLiteral("<KnotsAndBeads><Knots Array=\"%1\"/></KnotsAndBeads>");
    // The character references 49 and 50 stand for the digits 1 and 2, so raw attribute bytes
    // would give the wrong text. With two elements, the later 1|2|3|4 record changes the colour
    // from 5 to 9 yet keeps its place ahead of 5|5|6|6.
    const Case cases[] = {
        {"plain", lines.arg("1|2|3|4|5|0|7") + knots.arg("2|3|4|0"), {"BS1.0|2.0|3.0|4.0 5"}, {"Knot2_3 4"}},
        {"escaped digits",
         lines.arg("&#49;|2|3|4|5|0|7") + knots.arg("&#50;|3|4|0"),
         {"BS1.0|2.0|3.0|4.0 5"},
         {"Knot2_3 4"}},
        {"two elements in order",
         QStringLiteral("<Backstitches><BackStitches Array=\"1|2|3|4|5|0|7^5|5|6|6|1|2|0\"/>"
                        "<BackStitches Array=\"1|2|3|4|9|0|8\"/></Backstitches>"),
         {"BS1.0|2.0|3.0|4.0 9", "BS5.0|5.0|6.0|6.0 1"},
         {}},
        {"comment ahead",
         QStringLiteral("<!-- <BackStitches Array=\"7|7|8|8|1|0|0\"/> <Knots Array=\"9|9|1|0\"/> -->") +
             lines.arg("1|2|3|4|5|0|7") + knots.arg("2|3|4|0"),
         {"BS1.0|2.0|3.0|4.0 5"},
         {"Knot2_3 4"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart chart;
        bool markup = false;
        restoreSnapshot(handMade(kProperties + k.body), chart, markup);
        QStringList gotLines, gotKnots;
        // Collected in iteration order, so comparing the lists checks the order of the entries as
        // well as their keys and colours.
        for (const auto& [key, line] : chart.colBackStitches)
            gotLines << key + QStringLiteral(" ") + QString::number(line.cul);
        for (const auto& [key, knot] : chart.colKnots)
            gotKnots << key + QStringLiteral(" ") + QString::number(knot.Cul);
        EXPECT_EQ(gotLines, k.lines);
        EXPECT_EQ(gotKnots, k.knots);
    }
}

} // namespace
