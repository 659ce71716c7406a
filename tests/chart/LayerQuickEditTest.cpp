/*
 * Checks that colour references in a layer's XML can be changed directly in the text, and that
 * this gives the same colours as parsing and writing the layer anew. The quick edit walks the
 * tags, hands the chosen elements to a callback and returns the changed text, or no value when it
 * meets something it does not read. The first two tests call it through one small helper and
 * compare exact text or expect no value. The last goes through the colour edits themselves, with
 * one layer in two forms, where a comment in the markup forces the second form through the full
 * rewrite.
 */
#include "chart/LayerQuickEdit.h"
#include "ColourEditSamples.h"
#include "chart/LayerColourEdits.h"
#include "chart/Layers.h"

#include <gtest/gtest.h>

namespace {

using namespace colour_samples;

// Chooses the elements that reach the callback. The comparison minds case, so the lower-case
// "knot" has to be spelled as the layer text spells it.
bool colourTag(QStringView name) {
    return name == u"Stitch" || name == u"BackStitch" || name == u"knot";
}

// Stitch C becomes 9, C2 is written as 0 where missing.
std::optional<QString> nineAndC2(const QString& text) {
    return LayerQuickEdit::edit(
        text,
        [](LayerQuickEdit::Element& e) {
            if (e.name == u"Stitch") {
                e.set(QLatin1StringView("C"), 9);
                if (e.value(QLatin1StringView("C2")).isEmpty()) e.set(QLatin1StringView("C2"), 0);
            }
            return true;
        },
        colourTag);
}

TEST(LayerQuickEdit, EditsValuesInPlaceAndAddsMissingOnes) {
    // Everything but the values must survive, down to spaces and quote marks. In the second case
    // the space before the closing bracket stays and the added attribute brings its own, which
    // gives two spaces before C2. In the third, "-12" shrinks to "9" and the text after it must
    // still follow whole, including a bare > outside any tag.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<Layer><Stitch X=\"1\" C=\"3\" C2=\"4\"/></Layer>",
         "<Layer><Stitch X=\"1\" C=\"9\" C2=\"4\"/></Layer>"},
        {"<Layer><Stitch C = '3' ></Stitch></Layer>", "<Layer><Stitch C = '9'  C2=\"0\"></Stitch></Layer>"},
        {"<?xml version=\"1.0\"?>\n<Layer>\n <Stitches><Stitch C=\"-12\"/>text > here</Stitches>\n</Layer>\n",
         "<?xml version=\"1.0\"?>\n<Layer>\n <Stitches><Stitch C=\"9\" C2=\"0\"/>text > "
         "here</Stitches>\n</Layer>\n"},
        {"<Stitch C=\"1\" C2=\"1\"/>", "<Stitch C=\"9\" C2=\"1\"/>"},
        {"<Layer><Properties C=\"3\"/><knot CUL=\"3\"/></Layer>",
         "<Layer><Properties C=\"3\"/><knot CUL=\"3\"/></Layer>"},
    };
    for (const auto& c : cases) {
        const auto edited = nineAndC2(QString::fromLatin1(c.in));
        ASSERT_TRUE(edited.has_value()) << c.in;
        EXPECT_EQ(*edited, QString::fromLatin1(c.out));
    }
}

// What the quick edit does not read is left to the full rewrite; what is not XML gives nothing too.
TEST(LayerQuickEdit, LeavesAnythingUnusualToTheFullRewrite) {
    // Some of these are sound XML that the quick edit declines, such as the comment, the character
    // reference, the CDATA section and the line break inside a value. Others are broken, such as
    // the repeated attribute, the wrong end tag and the second root. Both must give no value
    // rather than a half-edited text.
    for (const char* text :
         {"<Layer><!-- note --><Stitch C=\"3\"/></Layer>", "<Layer><Stitch C=\"&#51;\"/></Layer>",
          "<Layer><![CDATA[x]]><Stitch C=\"3\"/></Layer>", "<!DOCTYPE x><Layer/>",
          "<Layer>caf\xc3\xa9</Layer>", "<Layer><Stitch C=\"3\" C=\"4\"/></Layer>",
          "<Layer><Stitch C=\"3\"></Layer>", "<Layer></Stitch>", "<Layer><Stitch C=\"3\"/>",
          "<Layer/><Layer/>", "text<Layer/>", "", "<Layer><Stitch C=3/></Layer>",
          "<Layer><Stitch C=\"3\"D=\"1\"/></Layer>", "<Layer><Stitch C=\"a\nb\"/></Layer>",
          "<Layer a=\"<\"/>"}) {
        EXPECT_FALSE(nineAndC2(QString::fromUtf8(text)).has_value()) << text;
    }
    // Well formed, but 70 levels deep: nesting past the quick edit's bound is declined too.
    QString deep;
    for (int i = 0; i < 70; ++i)
        deep += QStringLiteral("<a>");
    for (int i = 0; i < 70; ++i)
        deep += QStringLiteral("</a>");
    EXPECT_FALSE(nineAndC2(deep).has_value());
}

// Through the full rewrite or the quick edit, the colour edits read the same.
TEST(LayerQuickEdit, ColourEditsAgreeWithTheFullRewrite) {
    const QString body = stitch(3, 5, 1) + stitch(5, 0, 0) + element("BackStitch", 5) + element("knot", 3);
    const QString plainText = layerText(body);
    const QString commented = layerText(QStringLiteral("<!-- c -->") + body);
    for (const bool lines : {false, true}) {
        std::vector<LayerRow> rows = {rowOf(plainText), rowOf(commented)};
        Layers_SearchReplace(rows, std::vector<int>{3, 5}, 4, lines);
        EXPECT_EQ(references(rows[0].data), references(rows[1].data));
        EXPECT_NE(rows[0].data, rows[1].data); // one kept its form, the other was written anew
    }
    // Entries not set here are 0, so colour 0 stays 0. With 3 to 1 and 5 to 2, the stitch 3/5/1
    // becomes 1/2/1, its last part being no colour, the backstitch goes from 5 to 2 and the knot
    // from 3 to 1.
    std::array<int, 258> map{};
    map[3] = 1;
    map[5] = 2;
    EXPECT_EQ(references(renumberLayerColours(plainText, map)),
              references(renumberLayerColours(commented, map)));
    EXPECT_EQ(references(renumberLayerColours(plainText, map)),
              QStringList({"S1/2/1", "S2/0/0", "B2", "k1"}));
    // An index outside the table keeps the whole text, either way.
    const QString outside = layerText(stitch(3, 300, 1));
    // The table ends at index 257, so 300 stops the edit, and colour 3 in the same stitch is not
    // turned into 1 either.
    EXPECT_EQ(renumberLayerColours(outside, map), outside);
}

} // namespace
