// A layer text reads the same whether the quick scan of plain markup takes it or Qt's XML reader
// does: every odd or damaged text must come out exactly as Qt's reader gives it.
#include "chart/LayerXml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using LayerXml::Parsed;

// Flattens a parsed layer into one line, so that two results compare in a single check and a
// mismatch prints both in full. A field left out here is never compared, so a field added to
// Parsed has to be added here too.
std::string describe(const Parsed& p) {
    std::string s = "wellFormed=" + std::to_string(p.wellFormed) + " tooDeep=" + std::to_string(p.tooDeep) +
                    " props=" + std::to_string(p.props.found) + "," + std::to_string(p.props.chartwidth) + "," +
                    std::to_string(p.props.chartheight) + "," + std::to_string(p.props.left) + "," +
                    std::to_string(p.props.top) + "," + std::to_string(p.props.thepicture) + "," +
                    p.props.locked.toStdString() + " thumbnail=" + p.thumbnail.toStdString();
    for (const auto& e : p.stitches)
        s += " S" + std::to_string(e.X) + "," + std::to_string(e.Y) + "," + std::to_string(e.HSDIR) + "," +
             std::to_string(e.C) + "," + std::to_string(e.C2);
    for (const auto& e : p.backstitches)
        s += " B" + std::to_string(e.X1) + "," + std::to_string(e.Y1) + "," + std::to_string(e.X2) + "," +
             std::to_string(e.Y2) + "," + std::to_string(e.DAISY) + "," + std::to_string(e.CUL);
    for (const auto& e : p.knots)
        s += " K" + std::to_string(e.X1) + "," + std::to_string(e.Y1) + "," + std::to_string(e.Bead) + "," +
             std::to_string(e.CUL);
    return s;
}

// Runs the text through parse, which may take the quick scan, and through the stream reader
// directly. The check does not end the test on failure, so the loops below go on and report each
// text that differs.
void expectSameAsQtReader(const QString& text) {
    EXPECT_EQ(describe(*LayerXml::parse(text)), describe(LayerXml::parseWithStreamReader(text)))
        << text.toStdString();
}

// Holds every kind of element that describe prints, with negative numbers and fractions among the
// values, so that damage anywhere in it can show up in the result. The damage test parses it again
// for each of its characters, so a longer text makes that test slower.
const QString kLayer = QStringLiteral(
    "<Layer><Properties chartwidth=\"9\" chartheight=\"4.5\" left=\"12\" top=\"-3\" locked=\"L\"/>"
    "<Stitches><Stitch X=\"1\" Y=\"-2\" HSDIR=\"0\" C=\"3\" C2=\"0\"/><Stitch X=\"2.5\" Y=\"1\" HSDIR=\"1\" C=\"4\" "
    "C2=\"5\"/></Stitches><Backstitches><BackStitch X1=\"0\" X2=\"1\" Y1=\"0\" Y2=\"1\" DAISY=\"0\" CUL=\"2\"/>"
    "</Backstitches><KnotsAndBeads><knot X1=\"0.5\" Y1=\"1\" Bead=\"0\" CUL=\"3\"/></KnotsAndBeads>"
    "<Thumbnail picture=\"iVBO\"/></Layer>");

TEST(LayerXmlRead, OddMarkupReadsAsQtsReaderReadsIt) {
    // 63 nested elements around a Stitch make 64 levels, the deepest text still accepted. One more
    // root around them makes 65, which must be refused and marked as too deep.
    QString deep64, deep65;
    for (int i = 0; i < 63; ++i)
        deep64 += QStringLiteral("<a>");
    deep64 += QStringLiteral("<Stitch X=\"1\"/>");
    for (int i = 0; i < 63; ++i)
        deep64 += QStringLiteral("</a>");
    deep65 = QStringLiteral("<r>") + deep64 + QStringLiteral("</r>");
    // The expected flag is stated for each text because agreement alone would also hold if both
    // readers were wrong in the same way. Some cases come in pairs that differ in one point: the
    // prefix p is accepted where the root declares it and refused where nothing does. In the case
    // with "1>" neither the bracket nor the other kind of quote may end the value or the tag.
    const struct {
        QString text;
        bool wellFormed;
    } cases[] = {
        {kLayer, true},
        {QStringLiteral("\n <Layer >\r\n\t<Stitch\tX = '7' Y=\"8\" C='2'\n/>\n</Layer >\n"), true},
        {QStringLiteral("<Layer><Stitch X=\"1\" X=\"2\"/></Layer>"), false},        // attribute twice
        {QStringLiteral("<Layer><Stitch X=\"1\"Y=\"2\"/></Layer>"), false},          // no space between
        {QStringLiteral("<Layer><Stitch X=\"1\"/></Layer><Layer/>"), false},         // a second root
        {QStringLiteral("<Layer><Stitch X=\"1\"/></Layers>"), false},                // end tag of another
        {QStringLiteral("<Layer><Stitch X=\"1\"/>"), false},                         // unclosed
        {QStringLiteral("<Layer><Stitch X=\"1</Layer>"), false},                     // unclosed value
        {QStringLiteral("<Layer><Stitch X=\"&#51;\" Y=\"&amp;\"/></Layer>"), true},  // references
        {QStringLiteral("<Layer><Stitch X=\"&bad;\"/></Layer>"), false},
        {QStringLiteral("<Layer><Stitch X=\"\t5\" Y=\"1\n\"/></Layer>"), true},      // normalised
        {QStringLiteral("<?xml version=\"1.0\"?><Layer><Stitch X=\"3\"/></Layer>"), true},
        {QStringLiteral("<!-- c --><Layer><!-- <Stitch X=\"3\"/> --><knot X1=\"1\"/></Layer>"), true},
        {QStringLiteral("<Layer><![CDATA[<Stitch X=\"3\"/>]]></Layer>"), true},
        {QStringLiteral("<Layer>text<Stitch X=\"3\"/></Layer>"), true},
        {QStringLiteral("<Layer xmlns:p=\"u\"><Stitch p:X=\"3\" Y=\"1\"/><knot p:X1=\"2\"/></Layer>"), true},
        {QStringLiteral("<Layer><Stitch p:X=\"3\"/></Layer>"), false},               // undeclared prefix
        {QStringLiteral("<Layer><Properties locked=\"\u00e9\u20ac\"/></Layer>"), true},
        {QStringLiteral("<Layer><Stitch X=\"1\" Y=\"\u0001\"/></Layer>"), false},    // not an XML character
        {QStringLiteral("<Layer><\u00e9l X=\"1\"/><Stitch X=\"1\"/></Layer>"), true},
        {QStringLiteral("<Layer><Stitch X=\"1\" / ></Layer>"), false},
        {QStringLiteral("<Layer><Stitch X=\"1>\" Y='\"'/></Layer>"), true},
        {QStringLiteral("<Layer></Layer>"), true},
        {QStringLiteral("  "), false},
        {QString(), false},
        {deep64, true},
        {deep65, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        expectSameAsQtReader(c.text);
        EXPECT_EQ(LayerXml::parse(c.text)->wellFormed, c.wellFormed);
    }
    // Fixed values for the sound layer, so that two readers which both dropped an element could
    // not pass.
    const auto layer = LayerXml::parse(kLayer);
    // Ends the test if a stitch is missing, since the next lines index the second one.
    ASSERT_EQ(layer->stitches.size(), 2u);
    EXPECT_EQ(layer->stitches[1].X, 2.5);
    EXPECT_EQ(layer->stitches[1].C2, 5);
    EXPECT_EQ(layer->props.locked, QStringLiteral("L"));
    EXPECT_EQ(layer->thumbnail, QStringLiteral("iVBO"));
    EXPECT_TRUE(LayerXml::parse(deep65)->tooDeep);
}

// Every one-character damage of a layer text, wherever it falls.
TEST(LayerXmlRead, DamagedTextsReadAsQtsReaderReadsThem) {
    // The characters that open, close, quote or separate markup, with a plain letter and one
    // outside ASCII. The empty string stands for deleting a character.
    const QString edits[] = {QString(),          QStringLiteral(" "), QStringLiteral("<"), QStringLiteral(">"),
                             QStringLiteral("/"), QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("="),
                             QStringLiteral("&"), QStringLiteral("x"), QStringLiteral("\n"), QStringLiteral(":"),
                             QStringLiteral("\u00e9")};
    // Runs one step past the last character so that the insertion also appends to the text.
    // Nothing can be replaced there, and the whole layer is compared instead.
    for (qsizetype at = 0; at <= kLayer.size(); ++at)
        for (const QString& edit : edits) {
            QString replaced = kLayer;
            if (at < kLayer.size()) replaced.replace(at, 1, edit);
            // No well-formed flag is expected here, because some damage leaves sound XML: without
            // its first digit, left="12" is simply left="2". Only agreement with Qt's reader is
            // asked for.
            expectSameAsQtReader(replaced);
            // Inserting the empty string would change nothing, so a hyphen takes its place. The
            // copy is needed because insert changes the string it is called on.
            expectSameAsQtReader(QString(kLayer).insert(at, edit.isEmpty() ? QStringLiteral("-") : edit));
        }
}

} // namespace
