// A layer's text is read while it arrives: the plain reading resumed wherever the text is cut, and
// a chart's large layer decoded and read block by block. Both must give what the whole-text paths
// give.
#include "LayerTagText.h"

#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/ChartXml.h"
#include "chart/LayerXml.h"
#include "chart/NumberText.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace layer_incoming {

using layer_tag_text::encoded;
using layer_tag_text::readInBlocks;

// Comparing the bytes also makes a NaN equal to an identical NaN, which == would not.
bool sameNumber(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0; // -0 and 0 differ
}

// Every field, numbers bit for bit.
std::string differences(const LayerXml::Parsed& a, const LayerXml::Parsed& b) {
    // Returns the names of the parts that differ, so an empty string means equal and one failure
    // lists all of them at once.
    std::string out;
    const auto check = [&](bool same, const std::string& what) {
        if (!same) out += what + "; ";
    };
    check(a.wellFormed == b.wellFormed, "wellFormed");
    check(a.tooDeep == b.tooDeep, "tooDeep");
    check(a.props.found == b.props.found && sameNumber(a.props.chartwidth, b.props.chartwidth) &&
              sameNumber(a.props.chartheight, b.props.chartheight) && sameNumber(a.props.left, b.props.left) &&
              sameNumber(a.props.top, b.props.top) && sameNumber(a.props.thepicture, b.props.thepicture) &&
              a.props.locked == b.props.locked,
          "properties");
    check(a.thumbnail == b.thumbnail, "thumbnail");
    // The sizes must be compared first: std::equal is given no end for the second list and would
    // read past it if that list were shorter.
    check(a.stitches.size() == b.stitches.size() &&
              std::equal(a.stitches.begin(), a.stitches.end(), b.stitches.begin(),
                         [](const auto& x, const auto& y) {
                             return sameNumber(x.X, y.X) && sameNumber(x.Y, y.Y) && sameNumber(x.HSDIR, y.HSDIR) &&
                                    sameNumber(x.C, y.C) && sameNumber(x.C2, y.C2);
                         }),
          "stitches");
    check(a.backstitches.size() == b.backstitches.size() &&
              std::equal(a.backstitches.begin(), a.backstitches.end(), b.backstitches.begin(),
                         [](const auto& x, const auto& y) {
                             return sameNumber(x.X1, y.X1) && sameNumber(x.Y1, y.Y1) && sameNumber(x.X2, y.X2) &&
                                    sameNumber(x.Y2, y.Y2) && sameNumber(x.DAISY, y.DAISY) &&
                                    sameNumber(x.CUL, y.CUL);
                         }),
          "backstitches");
    check(a.knots.size() == b.knots.size() &&
              std::equal(a.knots.begin(), a.knots.end(), b.knots.begin(),
                         [](const auto& x, const auto& y) {
                             return sameNumber(x.X1, y.X1) && sameNumber(x.Y1, y.Y1) &&
                                    sameNumber(x.Bead, y.Bead) && sameNumber(x.CUL, y.CUL);
                         }),
          "knots");
    return out;
}

// A stitch layer as the program writes it, with odd values among the plain ones.
QString plainLayer(int stitches, const QString& uid = QStringLiteral("7")) {
    // The backstitches, knots and thumbnail are the same for any stitch count, so even a small
    // layer holds each kind of mark.
    LayerXml::Document d;
    d.props.chartwidth = 30;
    d.props.chartheight = 20;
    d.props.left = 4.5;
    d.props.top = -3;
    d.props.uid = uid;
    // Columns run from -18 to 18 and rows lie on halves. Stitch 40, for example, gets X 40 % 37 -
    // 18 = -15, Y 1 - 0.5 = 0.5, HSDIR 1, C 1 and, as a multiple of five, C2 2.
    for (int i = 0; i < stitches; ++i)
        d.stitches.push_back({double(i % 37 - 18), double(i / 37) - 0.5, double(i % 3), double(1 + i % 40),
                              i % 5 ? 0.0 : 2.0});
    for (int i = 0; i < 40; ++i)
        d.backstitches.push_back({double(i), 1.5, double(i + 1), 2, double(i % 2), 3});
    // The first knot's Y1 is -0.0, which only the bitwise comparison tells from 0.
    for (int i = 0; i < 30; ++i)
        d.knots.push_back({double(i) + 0.5, -double(i), double(i % 2), 9});
    d.withThumbnail = true;
    d.thumbnail = QStringLiteral("iVBORw0KGgo=");
    return LayerXml::write(d);
}

QString nested(int depth) {
    QString text = QStringLiteral("<Layer><Properties left=\"1\"/>");
    // The root is the first level, so depth - 1 wrappers are added. The properties come before
    // them and are read before the depth shows.
    for (int i = 1; i < depth; ++i)
        text += QStringLiteral("<a>");
    for (int i = 1; i < depth; ++i)
        text += QStringLiteral("</a>");
    return text + QStringLiteral("</Layer>");
}

// The plain reading, resumed after each cut, ends with what the whole text gives; a text that is
// not plain markup gives nothing, whenever that shows.
TEST(LayerIncomingText, ReadsAsTheWholeTextWhereverItIsCut) {
    // plain says whether IncomingText may give a result, not whether the text is valid XML. A
    // comment, a reference or a letter beyond ASCII is well formed and is still declined.
    const struct {
        const char* name;
        QString text;
        bool plain;
    } cases[] = {
        {"the writer's layer", plainLayer(12), true},
        {"spaces, quotes and containers",
         QStringLiteral("\n <Layer >\r\n<Properties  chartwidth = '5' left=\"-0\"/><Stitches><Stitch X='1' "
                        "Y=\"2\" C='3'></Stitch>\t</Stitches ><Thumbnail picture=\"a b\"/></Layer > "),
         true},
        {"a comment at the end", plainLayer(12) + QStringLiteral("<!-- x -->"), false},
        {"a second root", plainLayer(3) + QStringLiteral("<Layer/>"), false},
        {"unclosed", QStringLiteral("<Layer><Stitch X=\"1\"/>"), false},
        {"closed by another name", QStringLiteral("<Layer><Stitches></Stitch></Layer>"), false},
        {"an attribute twice", QStringLiteral("<Layer><Stitch X=\"1\" X=\"2\"/></Layer>"), false},
        {"a reference", QStringLiteral("<Layer><Stitch X=\"&#49;\"/></Layer>"), false},
        {"beyond ASCII", QStringLiteral("<Layer><Properties locked=\"\u00e9\"/></Layer>"), false},
        {"nested too deeply", nested(LayerXml::kMaxDepth + 5), false},
        {"nested as deep as read", nested(LayerXml::kMaxDepth), true},
        {"empty", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString& text = c.text;
        // The stream reader's result is the reference, and the whole-text path is held to it
        // first. A failure further down then belongs to the resumed reading.
        const LayerXml::Parsed reference = LayerXml::parseWithStreamReader(text);
        ASSERT_EQ(differences(*LayerXml::parse(text), reference), "");
        // A declined text must give a null pointer rather than a partial reading, so the result
        // has to be tested before use.
        const auto check = [&](const std::shared_ptr<const LayerXml::Parsed>& result) {
            if (!c.plain) {
                EXPECT_EQ(result, nullptr);
                return;
            }
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(differences(*result, reference), "");
        };
        // One cut anywhere, and reads after every character.
        for (qsizetype cut = 0; cut <= text.size(); ++cut) {
            // Cut 0 hands over nothing early and the last cut hands over everything, so finish
            // must cope with any share of the work. The prefix is a temporary that is gone when
            // finish runs, so the reading can't depend on its buffer.
            SCOPED_TRACE(cut);
            LayerXml::IncomingText incoming;
            incoming.read(text.left(cut));
            check(incoming.finish(text));
        }
        LayerXml::IncomingText incoming;
        // Each call passes the whole text so far, not just the new piece; the reader itself
        // remembers how far it got.
        for (qsizetype upTo = 1; upTo <= text.size(); ++upTo)
            incoming.read(QStringView(text).first(upTo));
        check(incoming.finish(text));
    }
}

// Short integers are read inline; every value reads as NumberText::leadingNumber reads it.
TEST(LayerIncomingText, ValuesReadAsLeadingNumber) {
    const char* values[] = {"0",           "7",           "-0",         "+3",          "3.",      ".5",
                            "-.5",         "1e3",         "1E3",        "2e",          " 5",      "5 ",
                            "-",           "+",           "",           "abc",         "12abc",   "-12x",
                            "0009",        "-0009",       "9999999999", "99999999999", "-999999999",
                            "-9999999999", "4294967296",  "2147483648", "12345678901234567890",
                            "1e400",       "NaN",         "inf",        "--1",         "1-"};
    // Each value adds one stitch, one knot and one backstitch, so index i stands for the same
    // value in all three lists. Attributes left out of the elements are not checked.
    QString text = QStringLiteral("<Layer>");
    for (const char* v : values)
        text += QStringLiteral("<Stitch X=\"%1\" Y=\"0\" HSDIR=\"%1\" C=\"%1\" C2=\"%1\"/>"
                               "<knot X1=\"0\" Y1=\"%1\" Bead=\"%1\" CUL=\"%1\"/>"
                               "<BackStitch DAISY=\"%1\" CUL=\"%1\"/>")
                    .arg(QLatin1StringView(v));
    text += QStringLiteral("</Layer>");
    LayerXml::IncomingText incoming;
    // The middle of the text is an arbitrary cut; what has arrived is read first and finish takes
    // up the rest.
    incoming.read(QStringView(text).first(text.size() / 2));
    const auto arrived = incoming.finish(text);
    ASSERT_NE(arrived, nullptr);
    const auto parsed = LayerXml::parse(text);
    ASSERT_EQ(parsed->stitches.size(), std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        // NumberText::leadingNumber gives the expected value, so the list needs no hand-written
        // results and covers signs, exponents, trailing text and numbers beyond the integer range.
        const double want = NumberText::leadingNumber(QString::fromLatin1(values[i]));
        for (const LayerXml::Parsed* p : {parsed.get(), arrived.get()}) {
            EXPECT_TRUE(sameNumber(p->stitches[i].C, want));
            EXPECT_TRUE(sameNumber(p->stitches[i].HSDIR, want));
            EXPECT_TRUE(sameNumber(p->stitches[i].C2, want));
            // Positions are held to twice kReach on either side, whereas colours, beads and
            // directions keep the number as read.
            EXPECT_TRUE(sameNumber(p->stitches[i].X, std::clamp(want, -2 * LayerXml::kReach, 2 * LayerXml::kReach)));
            EXPECT_TRUE(sameNumber(p->knots[i].Bead, want));
            EXPECT_TRUE(sameNumber(p->knots[i].CUL, want));
            EXPECT_TRUE(sameNumber(p->backstitches[i].DAISY, want));
            EXPECT_TRUE(sameNumber(p->backstitches[i].CUL, want));
        }
    }
}


// Wraps the layer tags in the smallest chart used here, 10 by 10, so the documents compared differ
// only in their layers.
QByteArray document(const QByteArray& layers) {
    return "<?xml version=\"1.0\"?><Chart><Properties chartwidth=\"10\" chartheight=\"10\" creator=\"x\"/>\n"
           "<Layers>\n" +
           layers + "\n</Layers></Chart>";
}


// What a read gave: its outcome, its rows, and whether each row's reading (adopted or not) is what
// the stream reader gives for the row's text.
std::string describe(const ChartXmlReadResult& r, const Chart& c) {
    // Size and hash stand for a row's text to keep the string short. The part after "read" is
    // empty when the row's reading matches the stream reader's, so a wrong reading shows up even
    // if the texts agree.
    std::string s = "ok=" + std::to_string(r.ok) + " error=" + r.error.toStdString() +
                    " refused=" + std::to_string(r.layersRefused) + " warnings=" + r.warnings.join('|').toStdString();
    for (const LayerRow& row : c.layerRows) {
        s += " | " + std::to_string(row.data.size()) + ":" + std::to_string(qHash(row.data)) +
             " visible=" + std::to_string(row.visible) + " kind=" + row.kind.toStdString() + " read " +
             differences(*LayerXml::parse(row.data), LayerXml::parseWithStreamReader(row.data));
    }
    return s;
}

// Layers lifted from the chart's text, decoded and read as the blocks come, end as the stream
// reader's reading of the same document ends ('!' in a value sends it there), whatever the blocks.
TEST(ChartXmlLayerIncoming, LayersReadAsTheStreamReaderReadsThem) {
    // The two layers differ in uid and length, so a mix-up between neighbouring rows can't go
    // unnoticed.
    const QString plain = plainLayer(1000);
    const QString later = plainLayer(700, QStringLiteral("8"));
    ASSERT_GT(plain.size(), 3 * 16384);
    // The odd content sits at the start or at the end, so the quick path has to give up at once in
    // some cases and after nearly all the work in others. mid(7) drops the seven characters of
    // "<Layer>", because the replaced beginning brings its own root tag.
    const struct {
        const char* name;
        QString text;
        QByteArray separator = "&#10;";
    } layers[] = {
        {"plain", plain},
        {"plain, raw line breaks", plain, "\r\n"},
        {"beyond ASCII at the start", QStringLiteral("<Layer><Properties locked=\"\u00e9\u20ac\U0001F600\"/>") +
                                          plain.mid(7)},
        {"beyond ASCII at the end", plain + QStringLiteral("<!-- \u00e9\u20ac\U0001F600 -->")},
        {"a byte-order mark", QChar(0xFEFF) + plain},
        {"a zero character", plain + QChar(0)},
        {"refused late", plain + QStringLiteral("<!-- late -->")},
        {"nested too deeply", nested(3000)},
    };
    for (const auto& layer : layers) {
        SCOPED_TRACE(layer.name);
        const QByteArray value = encoded(layer.text, layer.separator);
        ASSERT_GT(value.size(), 8000);
        const QByteArray second = encoded(later, "&#10;");
        // The layer under test stands alone, before and after a plain one, with both quote styles,
        // spaces around "=", and both ways to close the tag.
        const struct {
            const char* name;
            QByteArray tags; // "%" stands for the value, "@" for a plain second layer's
        } forms[] = {
            {"alone", "<Layer data=\"%\" visible=\"false\"/>"},
            {"another layer after it", "<Layer imagetype='IMAGE' data = '%' />\n<Layer data=\"@\"/>"},
            {"another layer before it", "<Layer data=\"@\"/><Layer data=\"%\"></Layer>"},
        };
        for (const auto& form : forms) {
            SCOPED_TRACE(form.name);
            // "%" is replaced before "@", so an "@" inside the value would be replaced too; the
            // encoded layers must not contain one.
            const QByteArray lifted = document(QByteArray(form.tags).replace("%", value).replace("@", second));
            // The added "!" must leave no trace in the decoded text, since the rows read from both
            // documents are compared for equality.
            const QByteArray streamed =
                document(QByteArray(form.tags).replace("%", value + "!").replace("@", second + "!"));
            Chart expectedChart;
            const ChartXmlReadResult expected = readChartXml(streamed, expectedChart);
            const std::string want = describe(expected, expectedChart);
            // A layer that can't be used does not fail the chart: the read stays ok, and only the
            // one nested too deeply counts as refused.
            ASSERT_TRUE(expected.ok) << want;
            EXPECT_EQ(expected.layersRefused, std::string(layer.name) == "nested too deeply" ? 1 : 0);
            // The first size takes the document in large pieces. Blocks of one byte put a cut
            // between any two bytes, and so inside every reference and multi-byte character the
            // value holds.
            for (const qsizetype block : {qsizetype(1) << 20, qsizetype(1), qsizetype(7), qsizetype(4096)}) {
                SCOPED_TRACE(block);
                Chart chart;
                const ChartXmlReadResult read = readInBlocks(lifted, block, chart);
                // The strings tell in readable form what differs; the comparison of the rows after
                // it covers the full text that the hash only stands for.
                EXPECT_EQ(describe(read, chart), want);
                EXPECT_EQ(chart.layerRows, expectedChart.layerRows);
            }
        }
    }
}

// A chart file with a layer of several load blocks reads its rows back, from bytes and from a
// device, and the reading its open leaves for the first redraw is the stream reader's.
TEST(ChartXmlLayerIncoming, LargeLayerThroughTheFile) {
    Chart chart;
    chart.layerRows.resize(2);
    // With 40000 stitches this layer makes up nearly the whole file. The short second row checks
    // that reading goes on correctly after it, with characters beyond ASCII.
    chart.layerRows[0].data = plainLayer(40000);
    chart.layerRows[0].id = QStringLiteral("1000");
    chart.layerRows[1].data = QStringLiteral("<Layer><Properties locked=\"\u00e9\"/></Layer>");
    chart.layerRows[1].id = QStringLiteral("1001");
    const QByteArray file = buildChartFile(chart, false, QStringLiteral("Kestrova"));
    // Stops the test if the file ever gets smaller than two blocks of 1 << 20 bytes, as the layer
    // would then no longer be spread over several.
    ASSERT_GT(file.size(), 2 * (1 << 20));
    const LayerXml::Parsed reference = LayerXml::parseWithStreamReader(chart.layerRows[0].data);
    // Both overloads of LoadChartNew get the same bytes and must give the same rows. A new chart
    // and buffer are made for each pass, so nothing carries over from the first and the device
    // starts at position 0.
    for (const bool fromDevice : {false, true}) {
        SCOPED_TRACE(fromDevice);
        Chart opened;
        QBuffer device;
        device.setData(file);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        const ChartLoadResult r = fromDevice ? LoadChartNew(opened, device) : LoadChartNew(opened, file);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_EQ(opened.layerRows.size(), 2u);
        EXPECT_EQ(opened.layerRows[0].data, chart.layerRows[0].data);
        EXPECT_EQ(opened.layerRows[1].data, chart.layerRows[1].data);
        EXPECT_EQ(differences(*LayerXml::parse(opened.layerRows[0].data), reference), "");
    }
}

} // namespace layer_incoming
