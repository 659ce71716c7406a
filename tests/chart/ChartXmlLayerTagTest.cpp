// A large layer's Base64 text is decoded before the stream reader sees it; whatever its line
// breaks, padding or quotes, and wherever the blocks of the document end, the chart reads as it does
// when the stream reader takes the whole text (a stray '!' in the value sends it that way).
#include "chart/Chart.h"
#include "chart/ChartXml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives 400 stitches in a 20 by 20 block, so i = 45 becomes X 5, Y 2. The locked attribute holds
// characters of two, three and four bytes in UTF-8, so a decoder that cuts the text at a wrong
// byte would garble it.
QString layerText() {
    QString text = QStringLiteral(
        "<Layer><Properties left=\"4\" top=\"5\" locked=\"\u00e9\u20ac\U0001F600\"/><Stitches>");
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("<Stitch X=\"%1\" Y=\"%2\" HSDIR=\"0\" C=\"3\" C2=\"0\"/>")
                    .arg(i % 20)
                    .arg(i / 20);
    return text + QStringLiteral("</Stitches></Layer>");
}

// The text's Base64 in lines of 76, joined by sep; padding is moved inside when padInside.
QByteArray encoded(const QString& text, const QByteArray& sep, bool padInside = false) {
    QByteArray b64 = text.toUtf8().toBase64();
    // The padding goes in before the text is cut into lines, so it shifts the line breaks after
    // it. Padding at the end, if the length calls for it, stays there as well.
    if (padInside) b64.insert(b64.size() / 2, "==");
    QByteArray out;
    // sep stands between lines only: none before the first and none after the last, which may be
    // shorter than 76.
    for (qsizetype at = 0; at < b64.size(); at += 76)
        out += (at ? sep : QByteArray()) + b64.mid(at, 76);
    return out;
}

// before lands between the chart's Properties and its Layers element, after between the end of
// Layers and the end of Chart. A case can so put decoys ahead of the tag, or an error behind it,
// without changing the rest.
QByteArray document(const QByteArray& before, const QByteArray& layerTag, const QByteArray& after = {}) {
    return "<?xml version=\"1.0\"?><Chart><Properties chartwidth=\"10\" chartheight=\"10\" "
           "creator=\"x\"/>\n" +
           before + "<Layers>\n" + layerTag + "\n</Layers>" + after + "</Chart>";
}

// Cuts the document every block bytes and hands the pieces over in order. The last piece is
// shortened, since sliced must stay inside the array, and block must be above zero or the loop
// would not advance.
ChartXmlReadResult readInBlocks(const QByteArray& xml, qsizetype block, Chart& chart) {
    ChartXmlReader reader(chart);
    for (qsizetype at = 0; at < xml.size(); at += block)
        reader.add(QByteArrayView(xml).sliced(at, std::min(block, xml.size() - at)));
    return reader.finish();
}

// Folds the result and the rows into one string, so a single comparison covers them. A row shows
// its full length but only its first 60 and last 20 characters; equal strings therefore do not
// prove equal middles.
std::string describe(const ChartXmlReadResult& r, const Chart& c) {
    std::string s = "ok=" + std::to_string(r.ok) + " error=" + r.error.toStdString();
    for (const LayerRow& row : c.layerRows)
        s += " | " + std::to_string(row.data.size()) + ":" + row.data.left(60).toStdString() + "..." +
             row.data.right(20).toStdString() + " visible=" + std::to_string(row.visible) +
             " kind=" + row.kind.toStdString();
    return s;
}

TEST(ChartXmlLayerTag, LargeLayersReadAsTheStreamReaderReadsThem) {
    // Texts of every length modulo 3, so the last group of digits is whole or short.
    for (const QString& text : {layerText(), layerText() + u'A', layerText() + QStringLiteral("AB")}) {
        const QByteArray written = encoded(text, "&#10;");
        ASSERT_GT(written.size(), 8000);
        const struct {
            const char* name;
            QByteArray before, tag, after; // "%" in tag stands for the value
        } cases[] = {
            {"as the writer writes it", {}, "<Layer data=\"%\" visible=\"false\" imagetype=\"IMAGE\"/>", {}},
            {"raw line breaks", {}, "<Layer imagetype=\"ONION\"\n data = '%'\r\n/>", {}},
            {"CR LF and spaces", {}, "<Layer data=\"%\"></Layer>", {}},
            {"padding inside", {}, "<Layer data=\"%\"/>", {}},
            {"a fake layer in a comment and CDATA",
             "<!-- <Layer data=\"QUJD\"/> --><X><![CDATA[<Layer data='x'/>]]></X>",
             "<Layer data=\"%\"/>",
             {}},
            {"a prefixed layer first",
             "<p:Layer xmlns:p=\"u\" data=\"PEEvPg==\"/>",
             "<Layer data=\"%\"/>",
             {}},
            {"quotes and brackets in other attributes",
             "<X a='>' b=\"'<Layer\"/>",
             "<Layer id=\"a>b\" data=\"%\"/>",
             {}},
            {"an error after it", {}, "<Layer data=\"%\"/>", "<Bad x=\"1\" x=\"2\"/>"},
            {"an unclosed tag", {}, "<Layer data=\"%\"", {}},
            {"an unclosed value", {}, "<Layer data=\"%", {}},
            {"twice", {}, "<Layer data=\"%\" data=\"%\"/>", {}},
            {"a reference in it", {}, "<Layer data=\"%&amp;\"/>", {}},
            {"a tag in it", {}, "<Layer data=\"%<\"/>", {}},
        };
        // Goes by position with the first four cases, and the fourth also gets its padding moved
        // inside. Moving or inserting a case among them changes what is tested.
        const QByteArray separators[] = {"&#10;", "\n", "\r\n ", "&#10;"};
        int index = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const QByteArray sep = index < 4                                    ? separators[index]
                                   : std::string(c.name) == "an error after it" ? QByteArray("\n")
                                                                                : QByteArray("&#10;");
            const QByteArray value = encoded(text, sep, index == 3);
            ++index;
            QByteArray tag = c.tag;
            // replace changes tag itself and fills in each %, so the case with two data attributes
            // gets the value in both. That is why tag is taken afresh from c before the second
            // document is built.
            const QByteArray lifted = document(c.before, tag.replace("%", value), c.after);
            tag = c.tag;
            // The '!' must add nothing to the decoded text, or the two descriptions could not
            // match.
            const QByteArray streamed = document(c.before, tag.replace("%", value + "!"), c.after);
            Chart expectedChart;
            const ChartXmlReadResult expected = readChartXml(streamed, expectedChart);
            const std::string want = describe(expected, expectedChart);
            // The first size takes the whole document in one call, 1 ends a block after each byte,
            // and 7, which divides neither 4 nor 76, lets the block ends drift through digit
            // groups and lines.
            for (const qsizetype block : {qsizetype(1) << 20, qsizetype(1), qsizetype(7), qsizetype(4096)}) {
                SCOPED_TRACE(block);
                Chart chart;
                const ChartXmlReadResult read = readInBlocks(lifted, block, chart);
                EXPECT_EQ(describe(read, chart), want);
            }
        }
        // The writer's layer reads back as its text.
        Chart chart;
        ASSERT_TRUE(readChartXml(document({}, "<Layer data=\"" + written + "\"/>"), chart).ok);
        ASSERT_EQ(chart.layerRows.size(), 1u);
        // Compares the whole text, including the middle that describe leaves out.
        EXPECT_EQ(chart.layerRows[0].data, text);
    }
}

// Texts the watch must leave to the stream reader: other encodings and a DTD.
TEST(ChartXmlLayerTag, OtherEncodingsAndDtdsReadAsBefore) {
    const QString text = layerText();
    const QByteArray value = encoded(text, "&#10;");
    const QByteArray tag = "<Layer data=\"" + value + "\"/>";
    // The byte E9 is a letter in ISO-8859-1, but followed by a quote it is not valid UTF-8, so the
    // declared encoding matters here.
    const QByteArray latin =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Chart><Properties chartwidth=\"10\" "
        "creator=\"\xe9\"/><Layers>" +
        tag + "</Layers></Chart>";
    // The entity's own text contains a Layer tag, which stands in the DTD ahead of the real one.
    const QByteArray dtd =
        "<?xml version=\"1.0\"?><!DOCTYPE Chart [<!ENTITY e \"<Layer data='PEEvPg=='/>\">]>"
        "<Chart><Properties chartwidth=\"10\"/><Layers>&e;" +
        tag + "</Layers></Chart>";
    for (const QByteArray& xml : {latin, dtd}) {
        Chart chart;
        const ChartXmlReadResult read = readInBlocks(xml, 7, chart);
        Chart whole;
        const ChartXmlReadResult expected = readChartXml(xml, whole);
        EXPECT_EQ(describe(read, chart), describe(expected, whole));
        // A failed read is accepted as long as both ways fail alike. The last row is the one
        // compared, because the entity can put a row of its own before it.
        if (expected.ok) {
            ASSERT_FALSE(chart.layerRows.empty());
            EXPECT_EQ(chart.layerRows.back().data, text);
        }
    }
}

} // namespace
