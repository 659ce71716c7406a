/*
 * Tests the chart format from its RC4 cipher up to a finished save on disk. Sample charts go
 * through buildChartFile, whose result is deciphered with body to look at the XML; hand-written
 * XML takes the opposite way, wrapped by chartFileAround and loaded with LoadChartNew. Many tests
 * read one text by two routes, direct and streamed or whole and in blocks, and require the same
 * chart, refusals included. The ChartSave fixture adds real folders, so that adopted names,
 * previews, the monthly archive and the state after a failed save can be checked. The last part
 * compares lifted Base64 layer texts with what the stream reader makes of them.
 */
#include "AppFixture.h"
#include "ChartSamples.h"
#include "LayerTagText.h"

#include "chart/BackStitch.h"
#include "chart/Chart.h"
#include "chart/ChartArchive.h"
#include "chart/ChartCipher.h"
#include "chart/ChartFile.h"
#include "chart/ChartPreview.h"
#include "chart/ChartXml.h"
#include "chart/XmlValues.h"

#include "base/Routines.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace {

// RC4 is an XOR with a keystream, so the call that enciphers also deciphers. The plain header must
// be cut off first: the keystream starts at the first byte after it. This works for files made
// with the default key.
QByteArray body(const QByteArray& file) {
    return ChangeText(file.mid(kChartHeaderSize), kDefaultChartCipherKey);
}

// The smallest chart text the loader accepts, with room for the elements under test. The
// Properties element is needed, as a chart without one is refused. The XML declaration takes
// exactly 21 bytes, and a later test cuts it off by that count.
QByteArray minimalXml(const QByteArray& inner) {
    return "<?xml version=\"1.0\"?><Chart><Properties chartwidth=\"10\" chartheight=\"10\" creator=\"x\"/>" +
           inner + "</Chart>";
}

TEST(ChartCipher, Rc4) {
    // Published RC4 test vector.
    EXPECT_EQ(ChangeText("Plaintext", "Key").toHex(), QByteArray("bbf316e8d940af0ad3"));
    // The explicit length of 20 keeps the ten bytes from the zero onwards; without it the text
    // would end at the zero and the test would lose its point.
    const QByteArray data = QByteArray("any text \0 with zero", 20);
    const QByteArray once = ChangeText(data, kDefaultChartCipherKey);
    EXPECT_EQ(once.size(), data.size());
    EXPECT_NE(once, data);
    EXPECT_EQ(ChangeText(once, kDefaultChartCipherKey), data);
    EXPECT_TRUE(ChangeText(QByteArray(), "Key").isEmpty());
    // The key's length goes into the key schedule, so a dropped or added character would make
    // existing files unreadable.
    EXPECT_EQ(QByteArray(kDefaultChartCipherKey).size(), 11);
}

// RC4 a byte at a time, as the algorithm is published.
QByteArray byteRc4(const QByteArray& data, const QByteArray& key) {
    // The slow reference for the tests below. The key must not be empty, because its size is the
    // divisor when the schedule picks a key byte.
    std::array<std::uint8_t, 256> s{};
    for (int n = 0; n < 256; ++n)
        s[n] = std::uint8_t(n);
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        // The sum is cut to eight bits, which is the modulo 256 of the algorithm. A key shorter
        // than 256 bytes is repeated, and bytes past the 256th are never reached.
        j = std::uint8_t(j + s[i] + std::uint8_t(key[i % key.size()]));
        std::swap(s[i], s[j]);
    }
    QByteArray out = data;
    std::uint8_t i = 0;
    j = 0;
    for (char& c : out) {
        // The index is raised before use, so the first byte uses s[1], not s[0]. As an eight-bit
        // value it wraps from 255 to 0 by itself.
        j = std::uint8_t(j + s[++i]);
        std::swap(s[i], s[j]);
        c = char(std::uint8_t(c) ^ s[std::uint8_t(s[i] + s[j])]);
    }
    return out;
}

// The word-wise cipher over a chart-sized text, whole and in pieces of every alignment, gives the
// bytes the published algorithm gives.
TEST(ChartCipher, LargeTextInPiecesMatchesTheByteCipher) {
    // Five bytes over a multiple of eight leave an odd tail after the last full word.
    QByteArray text(3 * 1024 * 1024 + 5, Qt::Uninitialized);
    // The n / 977 term shifts the pattern slowly, so the text does not repeat every 256 bytes and
    // a piece enciphered at the wrong place shows.
    for (qsizetype n = 0; n < text.size(); ++n)
        text[n] = char((n * 131 + n / 977) & 0xFF);
    const QByteArray expected = byteRc4(text, kDefaultChartCipherKey);
    EXPECT_EQ(ChangeText(text, kDefaultChartCipherKey), expected);

    QByteArray pieces = text;
    ChartCipherStream cipher(kDefaultChartCipherKey);
    qsizetype at = 0;
    // std::exchange hands back the old offset and moves it on, so the pieces start at 0, 1, 8, 16,
    // 25, 28 and 4124. The cipher has to carry its position in the keystream from one call to the
    // next, including across parts of a word.
    for (const qsizetype piece : {1, 7, 8, 9, 3, 4096, 65537})
        cipher.apply(pieces.data() + std::exchange(at, at + piece), piece);
    // After the seven pieces the offset is 69661, and the remaining 3076072 bytes go through in
    // one call.
    cipher.apply(pieces.data() + at, pieces.size() - at);
    EXPECT_EQ(pieces, expected);
}

// Every key length, every short length at every alignment and any split of the text into calls
// give the published algorithm's bytes, and nothing outside the text is written.
TEST(ChartCipher, MatchesTheByteCipherForKeysLengthsAndSplits) {
    // 300 bytes is longer than the 256 steps of the key schedule. The last 44 bytes have no
    // effect, so this key and its first 256 bytes must give the same cipher text.
    QByteArray longKey(300, Qt::Uninitialized);
    for (int n = 0; n < longKey.size(); ++n)
        longKey[n] = char((n * 37 + 11) & 0xFF);
    // The single zero byte is a key of length one. It must not be taken for an empty key, as would
    // happen if the length were found by looking for a terminating zero.
    const QByteArray keys[] = {QByteArray("k"), QByteArray(1, '\0'), QByteArray(kDefaultChartCipherKey),
                               longKey.left(256), longKey};
    // 4099 is no multiple of the word size, so whole-text calls end in a partial word as well.
    QByteArray text(4099, Qt::Uninitialized);
    for (qsizetype n = 0; n < text.size(); ++n)
        text[n] = char((n * 131 + n / 7) & 0xFF);
    // Each list is repeated until the text is used up: {3, 5} cuts it into 3, 5, 3, 5 and so on.
    // No piece may be zero long in a list of its own, or the loop below would not advance.
    const std::vector<std::vector<qsizetype>> splits = {
        {1}, {3, 5}, {7, 9, 11}, {8}, {17, 1, 255, 2}, {13, 256, 6}, {4, 4, 1}, {16, 15}};
    for (const QByteArray& key : keys) {
        SCOPED_TRACE(key.size());
        const QByteArray expected = byteRc4(text, key);
        const QByteArray zeros(text.size(), '\0');
        EXPECT_EQ(ChangeText(text, key), expected);

        const char guard = '\x5A';
        // Lengths 0 to 17 cover nothing, less than a word, and up to two words and a byte, each at
        // the eight possible offsets in a word.
        for (qsizetype length = 0; length <= 17; ++length)
            for (qsizetype offset = 0; offset < 8; ++offset) {
                SCOPED_TRACE(QStringLiteral("length %1 at %2").arg(length).arg(offset).toStdString());
                // The text lies between guard bytes, offset of them in front and eight behind, so
                // a word-sized write that runs over either end changes a guard.
                QByteArray buffer(offset + length + 8, guard);
                std::memcpy(buffer.data() + offset, text.constData(), length);
                ChangeTextInPlace(buffer.data() + offset, length, key);
                // A stream cipher's output byte depends on the bytes' position and not on what
                // follows, so a short text enciphers to the start of the long result.
                EXPECT_EQ(buffer.mid(offset, length), expected.left(length));
                EXPECT_EQ(buffer.left(offset), QByteArray(offset, guard));
                EXPECT_EQ(buffer.mid(offset + length), QByteArray(8, guard));
            }

        for (const std::vector<qsizetype>& split : splits) {
            SCOPED_TRACE(split.front());
            QByteArray pieces = text;
            ChartCipherStream cipher(key);
            qsizetype at = 0;
            for (std::size_t k = 0; at < pieces.size(); ++k) {
                // The last piece is cut to what is left, so the cipher is never asked to go past
                // the buffer.
                const qsizetype piece = std::min(split[k % split.size()], pieces.size() - at);
                cipher.apply(pieces.data() + at, piece);
                at += piece;
            }
            EXPECT_EQ(pieces, expected);
        }

        // XOR with zero leaves the keystream itself, which is why enciphering zeros with the
        // reference yields the bytes to expect. The returned stream may be longer than asked for,
        // so just the first text.size() bytes are compared.
        ChartKeystream kept(key);
        const auto stream = kept.stream(text.size());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(stream->data()), text.size()), byteRc4(zeros, key));
    }
}

// The kept keystream is the cipher of zeros, keeps its start when it grows, and enciphers as the
// cipher does.
TEST(ChartCipher, KeptKeystreamEnciphersAsTheCipher) {
    ChartKeystream kept(kDefaultChartCipherKey);
    // This stream is still held while a longer one is made below, so growing must leave an earlier
    // result readable.
    const auto small = kept.stream(10);
    ASSERT_GE(small->size(), 10u);
    const QByteArray zeros(2 * 1024 * 1024 + 3, '\0');
    const auto large = kept.stream(zeros.size());
    ASSERT_GE(qsizetype(large->size()), zeros.size());
    // Growing has to continue the same keystream. Were the start to change, data enciphered partly
    // before and partly after the growth could not be read back.
    EXPECT_TRUE(std::equal(small->begin(), small->end(), large->begin()));
    const QByteArray expected = byteRc4(zeros, kDefaultChartCipherKey);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(large->data()), zeros.size()), expected);
    EXPECT_EQ(kept.stream(100), large); // long enough already: the same stream

    // The text is much shorter than the two megabytes of keystream made above, which
    // applyKeystream needs: it gets a bare pointer and one length for both buffers.
    QByteArray text(100001, Qt::Uninitialized);
    for (qsizetype n = 0; n < text.size(); ++n)
        text[n] = char((n * 7) & 0xFF);
    QByteArray viaKept = text;
    // Byte n of the text must meet byte n of the keystream, hence the + 1 on both sides. The first
    // byte is done afterwards by itself; with XOR the order of the two calls does not matter.
    applyKeystream(viaKept.data() + 1, large->data() + 1, viaKept.size() - 1); // any alignment
    applyKeystream(viaKept.data(), large->data(), 1);
    EXPECT_EQ(viaKept, ChangeText(text, kDefaultChartCipherKey));
}

TEST(ChartFileFormat, HeaderAndSectionsInOrder) {
    const QByteArray file = buildChartFile(richChart(), false, QStringLiteral("Kestrova"));
    const QByteArray header = ChartFileHeader();
    // The parts checked below add up to this size: 19 bytes of version text, 76 zeros and 4
    // closing bytes. The enciphered body starts right behind them.
    ASSERT_EQ(header.size(), 99);
    EXPECT_EQ(file.left(19), QByteArray("Vesk Version 2018  "));
    EXPECT_EQ(file.mid(19, 76), QByteArray(76, '\0'));
    // The length is given because the second of these bytes is zero and would otherwise end the
    // array.
    EXPECT_EQ(file.mid(95, 4), QByteArray("\x5c\x00\x07\x29", 4));
    EXPECT_TRUE(isCurrentChartFormat(file));

    QXmlStreamReader xml(body(file));
    QStringList sections;
    // Counts the open elements before the current tag: 0 at the root, 1 at its direct children.
    // The count is raised after the checks, so deeper elements such as single palette entries do
    // not get into the list.
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (depth == 0) {
                EXPECT_EQ(xml.name(), QLatin1String("Chart"));
            }
            if (depth == 1) sections << xml.name().toString();
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The order is compared as well as the names, so moving a section in the writer fails here
    // even if the reader would still cope.
    EXPECT_EQ(sections, (QStringList{"Properties", "Palette", "Body", "Backstitches", "KnotsAndBeads",
                                     "Comments", "Layers", "LayerPics"}));
}

TEST(ChartFileFormat, RichChartRoundTrip) {
    const Chart original = richChart();
    const QByteArray file = buildChartFile(original, false, QStringLiteral("Kestrova"));
    Chart loaded;
    // The chart is loaded into a fresh object, so what the comparison finds there came from the
    // file or from the defaults.
    const ChartLoadResult result = LoadChartNew(loaded, file);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_TRUE(result.warnings.isEmpty());
    expectSameChart(original, loaded);
    // Keys are rebuilt from the records.
    for (const auto& [key, knot] : loaded.colKnots)
        EXPECT_EQ(key, GetKnotKey(knot));
    // The key is worked out again from each loaded line. A mismatch would mean that lookups by
    // position miss a line which is present.
    for (const auto& [key, bs] : loaded.colBackStitches)
        EXPECT_EQ(key, BackstitchLineKey(bs));
    EXPECT_TRUE(loaded.bchangedsincesave()) << "a file with a creator opens changed";
    EXPECT_EQ(loaded.selectedLayerRow, 0);
    EXPECT_EQ(loaded.iViewMode, 0);
    EXPECT_FALSE(loaded.bReadOnly);
}

TEST(ChartFileFormat, WriterDetails) {
    Chart c;
    // Palette entries run from 0 up to and including this number, so 3 gives the four entries
    // counted below.
    c.palTotalcols = 3;
    // This value stands for no marker: the writer leaves the attribute out, and the reader turns a
    // stored 0 back into it.
    c.ProgressMarker = -3000;
    c.bReadOnly = true; // the flag of the save decides, not the field
    const QString xml = QString::fromUtf8(body(buildChartFile(c, false, QStringLiteral("Kestrova"))));
    EXPECT_EQ(xml.count(QStringLiteral("<PaletteEntry ")), 4);
    EXPECT_FALSE(xml.contains(QStringLiteral("progressmarker")));
    EXPECT_FALSE(xml.contains(QStringLiteral("bReadOnly")));
    // A palette entry without a blend colour is written with a word of its own. Leaving the
    // attribute out would not do, as the reader takes a missing blend for black.
    EXPECT_TRUE(xml.contains(QStringLiteral("PalBlendColor=\"NIL\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("creator=\"Kestrova\"")));
    // The colour text starts with an ampersand, which has to be escaped once in the XML.
    EXPECT_TRUE(xml.contains(QStringLiteral("ThinGrid=\"&amp;h00000000\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Body></Body>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<LayerPics/>")));
    const QString readOnly = QString::fromUtf8(body(buildChartFile(c, true, QStringLiteral("K"))));
    EXPECT_TRUE(readOnly.contains(QStringLiteral("bReadOnly=\"true\"")));

    // Only coloured cells are written, marks only while the chart says it has some.
    Chart cells;
    // Cell (0, 7) appears as i="7" below, so y is the part of the index that runs fastest. The
    // cell has no first colour, and the zero c1 is left out of its element.
    cells.SetCul2(0, 7, 3);
    cells.SetHSDir(0, 7, 1);
    cells.SetMarkup(0, 7, 1);
    cells.SetMarkup(1, 1, 1); // a mark without colour is not written
    const QString noMarks = QString::fromUtf8(body(buildChartFile(cells, false, {})));
    EXPECT_TRUE(noMarks.contains(QStringLiteral("<SQ i=\"7\" c2=\"3\" h=\"1\"/>")));
    EXPECT_EQ(noMarks.count(QStringLiteral("<SQ ")), 1);
    // Setting the flag is the one change between the two saves; the mark itself was in the cell
    // already.
    cells.bThereIsMarkup = true;
    EXPECT_TRUE(QString::fromUtf8(body(buildChartFile(cells, false, {})))
                    .contains(QStringLiteral("<SQ i=\"7\" c2=\"3\" h=\"1\" m=\"1\"/>")));
}

// Readers take what the XML says, within the model's limits.
TEST(ChartFileFormat, ReaderRules) {
    // One row of the table: inner goes between the <Chart> tags as it stands, and check looks at
    // the chart loaded from it. A new rule can be covered by adding a row.
    struct Case {
        const char* name;
        QByteArray inner;
        std::function<void(const Chart&)> check;
    };
    const QByteArray props = "<Properties ";
    const Case cases[] = {
        {"progress marker 0", props + "progressmarker=\"0\"/>",
         [](const Chart& c) { EXPECT_EQ(c.ProgressMarker, -3000); }},
        {"progress marker 17", props + "progressmarker=\"17\"/>",
         [](const Chart& c) { EXPECT_EQ(c.ProgressMarker, 17); }},
        {"sizes", props + "chartwidth=\"40.9\" chartheight=\"abc\"/>",
         [](const Chart& c) {
             // Numbers are cut, not rounded, so 40.9 gives 40. Text that is no number counts as 0
             // and does not refuse the file.
             EXPECT_EQ(c.ChartWidth, 40);
             EXPECT_EQ(c.ChartHeight, 0);
         }},
        {"sizes held to the planes",
         props + "chartwidth=\"5000\" chartheight=\"-2.5\" palTotalCols=\"300\"/>",
         [](const Chart& c) {
             // Out-of-range values are moved to the nearest limit: 5000 to 999, -2.5 to 0 and 300
             // palette colours to 255. This keeps later loops over the chart's size inside the
             // cell planes.
             EXPECT_EQ(c.ChartWidth, 999);
             EXPECT_EQ(c.ChartHeight, 0);
             EXPECT_EQ(c.palTotalcols, 255);
         }},
        {"flags", props + "bReadOnly=\"TRUE\" bIsKnit=\"yes\" bBacksVisible=\"1\"/>",
         [](const Chart& c) {
             // The word "true" counts in any case. Other values such as "yes" or "1" read as
             // false, and so does the flag that is missing from this element.
             EXPECT_TRUE(c.bReadOnly);
             EXPECT_FALSE(c.bIsKnit);
             EXPECT_FALSE(c.bBacksVisible);
             EXPECT_FALSE(c.bGridVisible);
         }},
        {"colours with a stray amp", props + "ThinGrid=\"&amp;amp;h000000FF\" ThickGrid=\"&amp;h80FF0000\"/>",
         [](const Chart& c) {
             // The doubled escape leaves "&amp;h000000FF" after XML decoding, and the reader drops
             // the stray "amp;".
             EXPECT_EQ(c.ThinGridcolor, QColor(0, 0, 255));
             // The leading byte is transparency, the reverse of Qt's alpha: 0x80 is 128, and 255 -
             // 128 gives 127. A leading 00 is therefore fully opaque.
             EXPECT_EQ(c.ThickGridColor, QColor(255, 0, 0, 127));
         }},
        {"base64 wrapped, unwrapped, spaced",
         props + "comments=\"SGVsbG8g&#10;d29ybGQ=\" ChartTitle=\"SGVsbG8gd29ybGQ=\" mCopyRite=\"SGVs bG8g "
                 "d29y bGQ=\"/>",
         [](const Chart& c) {
             // The three attributes hold the same Base64 digits, broken by a line feed, unbroken
             // and broken by spaces. White space between digits must not change the text.
             EXPECT_EQ(c.mComments, QStringLiteral("Hello world"));
             EXPECT_EQ(c.ChartTitle, QStringLiteral("Hello world"));
             EXPECT_EQ(c.mCopyRite, QStringLiteral("Hello world"));
         }},
        {"second properties ignored, nested found",
         "<X><Properties chartwidth=\"5\"/></X><Properties chartwidth=\"9\"/>",
         [](const Chart& c) { EXPECT_EQ(c.ChartWidth, 5); }},
        {"palette entries",
         props + "/><PaletteEntry index=\"12.7\" PalBlendColor=\"nil\" PalColor=\"&amp;amp;h00FF0000\"/>"
                 "<PaletteEntry index=\"3\"/><PaletteEntry index=\"3\" PalStrands=\"4\" PalDash=\" 31\"/>",
         [](const Chart& c) {
             // Index 12.7 is cut to 12, and "nil" in small letters still means no blend colour.
             EXPECT_FALSE(c.palRGBBlend[12].has_value());
             EXPECT_EQ(c.palRGB[12], QColor(255, 0, 0));
             EXPECT_EQ(c.palRGBBlend[3], QColor(0, 0, 0)) << "a missing blend is black, not none";
             EXPECT_EQ(c.palStrands[3], 4);
             // Dash patterns are kept as text, so the leading blank is part of the value and must
             // not be trimmed.
             EXPECT_EQ(c.PalDashPat[3], QStringLiteral(" 31"));
         }},
        {"cells",
         props +
             "/><Body><SQ i=\"5\" c1=\"2\" c2=\"3\"/><SQ i=\"9\" c1=\"1\" m=\"1\"/>"
             "<SQ i=\"9\" c1=\"4\" c2=\"6\" h=\"2\"/><SQ c1=\"8\"/><SQ i=\"6\" c1=\"300\" h=\"7\"/></Body>",
         [](const Chart& c) {
             EXPECT_EQ(c.cul1(5), 2);
             EXPECT_EQ(c.cul2(5), 0) << "no direction, no second colour";
             EXPECT_EQ(c.cul1(9), 4);
             // Here h="2" gives a direction, so the second colour counts, unlike in cell 5.
             EXPECT_EQ(c.cul2(9), 6);
             EXPECT_EQ(c.CulMark(9), 0) << "the later element wins completely";
             // The flag comes from the first element for cell 9. It stays set although the later
             // element took the mark away, so it may be true for a chart without any marks left.
             EXPECT_TRUE(c.bThereIsMarkup);
             // An element without an index is taken as cell 0.
             EXPECT_EQ(c.cul1(0), 8);
             EXPECT_EQ(c.cul1(6), 0) << "a colour a cell cannot hold is dropped";
             EXPECT_EQ(c.hsdir(6), 0);
         }},
        {"marks",
         props + "/><BackStitch X1=\"2\" Y1=\"3\" X2=\"5\" Y2=\"3\" CUL=\"300\"/>"
                 "<BackStitch X1=\"5\" Y1=\"3\" X2=\"2\" Y2=\"3\" CUL=\"2.9\" DAISY=\"1\"/>"
                 "<BackStitch X1=\"2.04\" Y1=\"3\" X2=\"5\" Y2=\"3\" CUL=\"7\" SEQUENCE=\"4\"/>"
                 "<knot X1=\"3\" Y1=\"1\" CUL=\"300\"/><knot X1=\"3.04\" Y1=\"1\" CUL=\"5\"/>"
                 "<knot X1=\"abc\" Bead=\"43\"/><knot X1=\"1\" Bead=\"43\" CUL=\"9\"/>",
         [](const Chart& c) {
             // Three lines are read but two remain. The first and third share a key, while the
             // second runs the other way between the same points and counts as a line of its own.
             ASSERT_EQ(c.colBackStitches.size(), 2);
             const BackStitch* forward = c.colBackStitches.find(BackstitchLineKey(2, 3, 5, 3));
             ASSERT_NE(forward, nullptr);
             // The third line replaced the first one completely, so the first one's colour of 300
             // is gone as well.
             EXPECT_EQ(forward->cul, 7);
             EXPECT_EQ(forward->sequence, 4);
             // The key is coarser than the stored position: 2.04 falls on the key of 2, yet the
             // coordinate itself keeps its decimals.
             EXPECT_DOUBLE_EQ(forward->x1, 2.04);
             const BackStitch* back = c.colBackStitches.find(BackstitchLineKey(5, 3, 2, 3));
             ASSERT_NE(back, nullptr);
             EXPECT_EQ(back->cul, 2);
             EXPECT_EQ(back->DaisyType, 1);
             // Marks of a kind without a key word keep an entry each.
             ASSERT_EQ(c.colKnots.size(), 3);
             // The knots at 3 and 3.04 share this key, and the later one wins with colour 5. For
             // the beads, "abc" reads as 0, which gives K43_0_0 beside K43_1_0.
             EXPECT_EQ(c.colKnots.find(QStringLiteral("Knot3_1"))->Cul, 5);
             EXPECT_EQ(c.colKnots.find(QStringLiteral("K43_1_0"))->Cul, 9);
             EXPECT_NE(c.colKnots.find(QStringLiteral("K43_0_0")), nullptr);
         }},
        {"knot colour held to the cells", props + "/><knot X1=\"1\" CUL=\"300\"/>",
         [](const Chart& c) { EXPECT_EQ(c.colKnots.find(QStringLiteral("Knot1_0"))->Cul, 1); }},
        {"comment boxes",
         props + "/><CommentBox/><Comments><CommentBox left=\"-3\" words=\"w6k=\"/></Comments>",
         [](const Chart& c) {
             // Comment boxes are picked up outside the Comments section too. The first has no
             // attributes and must equal a default box.
             ASSERT_EQ(c.mCommentBoxes.size(), 2);
             EXPECT_EQ(c.mCommentBoxes[0], CommentBox{});
             EXPECT_EQ(c.mCommentBoxes[1].Left, -3);
             EXPECT_EQ(c.mCommentBoxes[1].Words, QStringLiteral("é"));
         }},
        {"layers",
         props +
             "/><Layer visible=\"TRUE\" imagetype=\"IGNORE\" transparencycolor=\"&amp;amp;h00333333\"/>"
             "<Layer imagetype=\"ONION\" locked=\"False\" data=\"PEwv\n Pg==\"/>"
             "<OnePic idx=\"5\"/><OnePic idx=\"-1\" bundlepic=\"xx\"/><OnePic idx=\"2.9\" bundlepic=\"!!\"/>",
         [](const Chart& c) {
             // The rows keep the order of the file, and their ids are handed out by position from
             // 1000.
             ASSERT_EQ(c.layerRows.size(), 2u);
             EXPECT_TRUE(c.layerRows[0].visible);
             // "IGNORE" is not kept as a kind; the row gets an empty one.
             EXPECT_TRUE(c.layerRows[0].kind.isEmpty());
             EXPECT_EQ(c.layerRows[0].transparency, QStringLiteral("&h00333333"));
             // A missing lock is stored as one blank, not as an empty text.
             EXPECT_EQ(c.layerRows[0].locked, QStringLiteral(" "));
             EXPECT_EQ(c.layerRows[0].id, QStringLiteral("1000"));
             EXPECT_FALSE(c.layerRows[1].visible);
             EXPECT_EQ(c.layerRows[1].data, QStringLiteral("<L/>"));
             EXPECT_EQ(c.layerRows[1].transparency, QStringLiteral("&h00000000"));
             EXPECT_EQ(c.layerRows[1].id, QStringLiteral("1001"));
             // The list grows to hold the highest index: 5 needs six places. The negative index is
             // passed over, and 2.9 becomes 2, which lies within the list already.
             EXPECT_EQ(c.BundledPics.size(), 6);
             EXPECT_EQ(c.selectedLayerRow, 0);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A new chart for each row, so nothing set by an earlier row can make a later check pass.
        Chart c;
        const ChartLoadResult r = LoadChartNew(c, chartFileAround("<Chart>" + k.inner + "</Chart>"));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        k.check(c);
    }
}

// The writer's cell run is read directly; any other shape goes through the stream reader. Both
// must read the same chart.
TEST(ChartFileFormat, DirectCellReadingAgreesWithTheStreamReader) {
    const QByteArray xml = body(buildChartFile(richChart(), false, QStringLiteral("Kestrova")));
    QByteArray slow = xml;
    // The comment changes nothing in the chart, but with it the text no longer has the writer's
    // exact shape, which sends the cells through the stream reader.
    slow.insert(slow.indexOf("<Chart>"), "<!-- any comment -->");
    Chart fast, streamed;
    ASSERT_TRUE(LoadChartNew(fast, chartFileAround(xml)).ok);
    ASSERT_TRUE(LoadChartNew(streamed, chartFileAround(slow)).ok);
    expectSameChart(fast, streamed);

    // Each text departs from the writer's shape in one or two ways. The direct path must give up
    // cleanly on these, without leaving cells behind that the stream reader would not have set.
    const QByteArray variants[] = {
        "<Body><SQ i=\"5\" c1=\"2\"/><SQ i=\"5.9\" c1=\"3\"/></Body>",        // fraction: stream reader
        "<Body> <SQ  i='5'\nc1=\"2\" /> </Body><SQ i=\"6\" c1=\"4\"/>",       // quotes, spaces, SQ outside
        "<Body><SQ i=\"5\" c1=\"2\"/><SQ i=\"5\" c1=\"9\" c1=\"1\"/></Body>", // repeated attribute
        "<Body><SQ i=\"5\" c1=\"2\"/><!-- c --></Body>",
        "<Body><SQ i=\"1000000\" c1=\"2\"/></Body>",
    };
    for (const QByteArray& cells : variants) {
        SCOPED_TRACE(cells.constData());
        Chart a, b;
        const ChartLoadResult ra = LoadChartNew(a, chartFileAround(minimalXml(cells)));
        // An XML declaration is allowed at the very start of a document and nowhere else. Its 21
        // bytes are therefore removed before the comment is put in front.
        const ChartLoadResult rb = LoadChartNew(b, chartFileAround("<!---->" + minimalXml(cells).mid(21)));
        // Some variants are refused, such as the repeated attribute or index 1000000. Both paths
        // have to refuse them, and the charts are still compared afterwards.
        EXPECT_EQ(ra.ok, rb.ok);
        expectSameChart(a, b);
    }
}

// The reader takes the document a block at a time: wherever a block ends (inside a tag, a cell, the
// Body's tags, a Base64 text or a UTF-8 sequence) it reads what the whole text reads.
TEST(ChartFileFormat, BlockBoundariesDoNotChangeWhatIsRead) {
    Chart rich = richChart();
    // The characters take 2, 3 and 4 bytes in UTF-8. Repeated 40 times, they put block ends inside
    // Base64 groups and inside single characters.
    rich.mComments = QStringLiteral("\u00e9\u20ac\U0001F600 a line\n").repeated(40);
    const QByteArray xml = body(buildChartFile(rich, false, QStringLiteral("Kestrova")));
    QByteArray commented = xml;
    commented.insert(commented.indexOf("<Chart>"), "<!-- any comment -->");
    // One text and the block sizes to feed it in. The long texts get few sizes and the short ones
    // many, since a size of 1 tries each possible cut.
    struct Case {
        QByteArray xml;
        std::vector<qsizetype> blocks;
    };
    const std::vector<qsizetype> tiny = {1, 2, 3, 5, 7, 13};
    // Besides sound charts the table has a text cut at two thirds, an element after the root, an
    // index out of range and a Body that is not closed. The reader must fail in the same way
    // however the text arrives.
    const Case cases[] = {
        {xml, {1, 7, 4096}},
        {commented, {7, 4096}},
        {xml.left(xml.size() * 2 / 3), {7, 4096}},
        {xml + "<Extra/>", {7}},
        {minimalXml("<Body><SQ i=\"5\" c1=\"2\"/><SQ i=\"5.9\" c1=\"3\"/></Body>"), tiny},
        {minimalXml("<Body> <SQ  i='5'\nc1=\"2\" /> </Body><SQ i=\"6\" c1=\"4\"/>"), tiny},
        {minimalXml("<Body><SQ i=\"7\" c1=\"2\" h=\"1\" c2=\"3\" m=\"1\"/><!-- c --></Body>"), tiny},
        {minimalXml("<Body><SQ i=\"1000000\" c1=\"2\"/></Body>"), tiny},
        {minimalXml("<Body><SQ i=\"8\" c1=\"2\"/><SQ i=\"9\" c1=\"4\"/>"), tiny},
        {minimalXml("<Body><SQ i=\"8\" c1=\"2\"></SQ></Body><Body><SQ i=\"9\" c1=\"4\"/></Body>"), tiny},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.xml.left(120).constData());
        Chart whole;
        // The result of reading the text in one go is the measure for the block sizes below, for
        // errors as much as for charts.
        const ChartXmlReadResult expected = readChartXml(k.xml, whole);
        for (const qsizetype block : k.blocks) {
            SCOPED_TRACE(block);
            Chart parts;
            ChartXmlReader reader(parts);
            // The last block is cut to the bytes that are left; sliced requires the range to lie
            // within the view.
            for (qsizetype at = 0; at < k.xml.size(); at += block)
                reader.add(QByteArrayView(k.xml).sliced(at, std::min(block, k.xml.size() - at)));
            // The result is asked for after the last block. Only then can the reader tell an
            // unfinished document from one that is still arriving.
            const ChartXmlReadResult read = reader.finish();
            EXPECT_EQ(read.ok, expected.ok);
            EXPECT_EQ(read.error, expected.error) << read.error.toStdString();
            EXPECT_EQ(parts.mComments, whole.mComments);
            expectSameChart(whole, parts);
        }
    }
    // The loop above compares two readings with each other. This compares one with the original
    // chart, so both cannot be wrong in the same way unnoticed.
    Chart again;
    ASSERT_TRUE(readChartXml(xml, again).ok);
    EXPECT_EQ(again.mComments, rich.mComments);
}

// A text larger than a block is decoded in pieces; the cuts fall in different places of the UTF-8
// sequences for each lead-in.
TEST(ChartFileFormat, LargeBase64TextsDecodeAsInOnePiece) {
    QString text;
    for (int i = 0; i < 600'000; ++i)
        text += i % 7 == 0   ? QStringLiteral("\U0001F600")
                : i % 5 == 0 ? QStringLiteral("\u20ac")
                             : QStringLiteral("\u00e9z");
    // Lead-ins of 0, 1 and 2 bytes shift the text against the three-byte groups of Base64, so a
    // cut at a fixed digit lands at another byte of a character each time.
    for (const QString lead : {QString(), QStringLiteral("a"), QStringLiteral("ab")}) {
        const QString original = lead + text;
        QString encoded = XmlValues::base64Text(original);
        // One digit is lost here too, so what follows decodes six bits out of place and often is
        // not valid UTF-8. Piecewise decoding must still match decoding in one piece, replacement
        // characters included.
        encoded.replace(1000, 1, QStringLiteral("\n\t*")); // characters outside the alphabet are skipped
        ASSERT_GT(encoded.size(), 2 << 20);
        EXPECT_EQ(XmlValues::readBase64Text(encoded), QString::fromUtf8(XmlValues::readBase64Bytes(encoded)));
        // Encoded anew without the damage, the text has to come back unchanged.
        EXPECT_EQ(XmlValues::readBase64Text(XmlValues::base64Text(original)), original);
    }
}

// The design window reads a current-format file a block at a time from the file itself.
TEST(ChartFileFormat, ReadFromTheFileAsFromItsBytes) {
    Chart chart = richChart();
    chart.ChartWidth = chart.ChartHeight = 500;
    for (int x = 0; x < 500; ++x)
        for (int y = 0; y < 500; ++y)
            chart.SetFull(x, y, 1 + (x + y) % 200);
    // 1.5 million characters of two bytes each make 3 million bytes, or 4 million Base64 digits.
    // That alone carries the file past the three megabytes asserted below.
    chart.mComments = QString(1'500'000, u'\u00e9');
    const QByteArray bytes = buildChartFile(chart, false, QStringLiteral("Kestrova"));
    ASSERT_GT(bytes.size(), 3 << 20);
    QTemporaryDir dir;
    QFile file(QDir(dir.path()).filePath(QStringLiteral("a.chart")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Opened again for reading, so that the position is back at the start of the file.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Chart fromFile, fromBytes;
    const ChartLoadResult read = LoadChartNew(fromFile, file);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    ASSERT_TRUE(LoadChartNew(fromBytes, bytes).ok);
    expectSameChart(fromBytes, fromFile);
    EXPECT_EQ(fromFile.mComments, chart.mComments);
    // The sum 499 + 499 is 998, its remainder by 200 is 198, and one more gives colour 199 for the
    // last cell filled.
    EXPECT_EQ(fromFile.cul1(499, 499), 1 + 998 % 200);
}

// A caller that reads many files into one chart clears just the cells a read wrote, so the span
// it reports must hold every one of them, on both cell paths and when the read is refused.
TEST(ChartFileFormat, ReadsReportTheSpanOfTheCellsTheyWrote) {
    // A comment ahead of the chart sends every cell through the stream reader.
    const auto streamed = [](QByteArray xml) { return xml.insert(xml.indexOf("<Chart>"), "<!---->"); };
    const QByteArray rich = body(buildChartFile(richChart(), false, QStringLiteral("Kestrova")));
    // The higher index comes first, so the span cannot simply be the first and last cell in the
    // order of reading.
    const QByteArray far =
        minimalXml("<Body><SQ i=\"999998\" c1=\"3\"/><SQ i=\"5\" c2=\"2\" h=\"1\"/></Body>");
    // The fifth row pins down the empty span: first is kSize and last is -1, so first lies above
    // last. In the sixth row cell 7 has been written before index -1 refuses the text, and the
    // span must still report it.
    const struct {
        const char* name;
        QByteArray xml;
        bool ok;
        int first, last; // -1: only the containment is checked
    } cases[] = {
        {"rich, direct", rich, true, -1, -1},
        {"rich, streamed", streamed(rich), true, -1, -1},
        {"far apart, direct", far, true, 5, 999998},
        {"far apart, streamed", streamed(far), true, 5, 999998},
        {"no cells", minimalXml(""), true, CellPlane::kSize, -1},
        {"refused after a cell", minimalXml("<SQ i=\"7\" m=\"1\"/><SQ i=\"-1\" c1=\"2\"/>"), false, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart;
        // Unlike LoadChartNew, readChartXml works on the given chart directly, so a refused text
        // can leave cells in it. The reported span is what lets a caller clear them.
        const ChartXmlReadResult r = readChartXml(c.xml, chart);
        EXPECT_EQ(r.ok, c.ok);
        // A row with first = -1 skips the exact comparison. The empty span has kSize as its first
        // value and so is compared.
        if (c.first >= 0) {
            EXPECT_EQ(std::pair(r.cellsWritten.first, r.cellsWritten.last), std::pair(c.first, c.last));
        }
        EXPECT_TRUE(cellsLieWithin(chart, r.cellsWritten));
    }
    // The check itself notices a cell left outside.
    Chart chart;
    const ChartXmlReadResult r = readChartXml(far, chart);
    // The true span starts at cell 5. Moved up to 6, it leaves that cell outside, and the check
    // has to say so; otherwise its success above would prove nothing.
    EXPECT_FALSE(cellsLieWithin(chart, CellSpan{r.cellsWritten.first + 1, r.cellsWritten.last}));
}

TEST(ChartFileFormat, BrokenIconWarnsAndGoesOn) {
    Chart c;
    const ChartLoadResult r =
        LoadChartNew(c, chartFileAround(minimalXml("<Layer picture=\"bm90IGEgcGljdHVyZQ==\"/>")));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.warnings.isEmpty());
    // Pictures that cannot be read are listed apart from the general warnings, and the layer is
    // counted from 1. The row itself is kept with a null icon.
    EXPECT_EQ(r.refusedPictures, QStringList{QStringLiteral("Icons that cannot be read: layer 1")});
    ASSERT_EQ(c.layerRows.size(), 1u);
    EXPECT_TRUE(c.layerRows[0].icon.isNull());
}

TEST(ChartFileFormat, VersionHead) {
    struct Case {
        const char* head;
        bool warns;
    };
    // Years up to 2019 pass silently. A later year gives one warning, also with the head in small
    // letters, but the chart is still read.
    for (const Case k : {Case{"Vesk Version 2018  ", false}, Case{"Vesk Version 2019 ", false},
                         Case{"vesk version 2020 ", true}, Case{"Vesk Version 2024  ", true}}) {
        QByteArray file = chartFileAround(minimalXml(""));
        // As many bytes are replaced as are written, so the header keeps its size and the body
        // stays where the reader expects it.
        file.replace(0, int(qstrlen(k.head)), k.head);
        Chart c;
        const ChartLoadResult r = LoadChartNew(c, file);
        EXPECT_TRUE(r.ok) << k.head;
        EXPECT_EQ(r.warnings.size(), k.warns ? 1 : 0) << k.head;
    }
}

// Damaged files: a clear message, and the chart passed in is left exactly as it was.
TEST(ChartFileFormat, DamagedFilesLeaveTheChartUntouched) {
    const QByteArray good = buildChartFile(richChart(), false, QStringLiteral("Kestrova"));
    // The format has no checksum: a flip inside a value reads as another value. A flip in the
    // markup must be refused.
    QByteArray flipped = good;
    // A bit flipped in the cipher text flips the same bit in the plain text. Here '<' (0x3C)
    // becomes '=' (0x3D), so the opening Body tag turns into text and its end tag has no partner.
    const qsizetype at = kChartHeaderSize + body(good).indexOf("<Body");
    flipped[at] = char(flipped[at] ^ 0x01);
    QByteArray oversized = good;
    // The added bytes decipher to noise behind the closing </Chart>, where XML allows hardly
    // anything but white space and comments.
    oversized.append(QByteArray(5000, 'Z'));
    struct Case {
        const char* name;
        QByteArray file;
    };
    // Covers both layers of the format: damage to the file as bytes, then well enciphered texts
    // whose content is out of range or incomplete. The index 1e300 fits no integer type and must
    // be refused before it is converted.
    const Case cases[] = {
        {"header only", ChartFileHeader()},
        {"shorter than the header", good.left(50)},
        {"truncated", good.left(good.size() / 3)},
        {"bit flipped", flipped},
        {"trailing garbage", oversized},
        {"wrong key", ChartFileHeader() + ChangeText(body(good), "otherkey123")},
        {"palette index 258", chartFileAround(minimalXml("<PaletteEntry index=\"258\"/>"))},
        {"palette index -1", chartFileAround(minimalXml("<PaletteEntry index=\"-1\"/>"))},
        {"cell index 1000000", chartFileAround(minimalXml("<SQ i=\"1000000\" c1=\"1\"/>"))},
        {"cell index huge", chartFileAround(minimalXml("<SQ i=\"1e300\" c1=\"1\"/>"))},
        {"no properties", chartFileAround("<Chart><Palette/></Chart>")},
        {"not xml", chartFileAround("hello")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Chart chart = richChart();
        // Cleared so that the last check means something: a successful load of a chart with a
        // creator sets this flag, and a refused one must not.
        chart.bchangedsincesave(false);
        const Chart before = chart;
        const ChartLoadResult r = LoadChartNew(chart, k.file);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("This chart file is damaged")))
            << r.message.toStdString();
        // Some of these files hold many good cells before the damage. None of them may show in the
        // caller's chart.
        expectSameChart(before, chart);
        EXPECT_FALSE(chart.bchangedsincesave());
    }
}

TEST(ChartPreview, PixelsOfCellsKnotsAndLines) {
    Chart c;
    c.ChartWidth = 100;
    c.ChartHeight = 60;
    c.palTotalcols = 3;
    c.palRGB[0] = QColor(250, 250, 240);
    c.palRGB[1] = QColor(255, 0, 0);
    c.palRGB[2] = QColor(0, 255, 0);
    c.palRGB[3] = QColor(0, 0, 255);
    c.SetCul1(5, 5, 1);
    c.SetCul2(5, 5, 2);
    c.SetHSDir(5, 5, 1);
    // At two pixels a cell this would land at x = 300, outside the picture, so the drawing has to
    // stop at the chart's own width.
    c.SetFull(150, 5, 1); // beyond the chart: not drawn
    Knot k;
    k.x1 = 3.75;
    k.y1 = 2.25;
    k.Cul = 2;
    c.colKnots.insert(GetKnotKey(k), k);
    BackStitch bs;
    bs.x1 = 1;
    bs.y1 = 10;
    bs.x2 = 4;
    bs.y2 = 10;
    bs.cul = 3;
    c.colBackStitches.insert(BackstitchLineKey(bs), bs);

    const QImage p = CreatePreview(c);
    ASSERT_EQ(p.size(), QSize(200, 200));
    EXPECT_EQ(p.pixelColor(0, 0), QColor(250, 250, 240));
    // Cell (5, 5) covers pixels 10 and 11 both ways. It has two colours, and the preview shows the
    // first over the whole square.
    for (auto [x, y] : {std::pair{10, 10}, {11, 10}, {10, 11}, {11, 11}})
        EXPECT_EQ(p.pixelColor(x, y), QColor(255, 0, 0));
    // The knot's place is doubled and cut: 3.75 gives 7.5 and so 7, 2.25 gives 4.5 and so 4.
    EXPECT_EQ(p.pixelColor(7, 4), QColor(0, 255, 0));
    // The line from x = 1 to 4 covers pixels 2 to 8 with both ends included; pixel 9 already shows
    // the background colour again.
    for (int x = 2; x <= 8; ++x)
        EXPECT_EQ(p.pixelColor(x, 20), QColor(0, 0, 255)) << x;
    EXPECT_EQ(p.pixelColor(9, 20), QColor(250, 250, 240));
    EXPECT_EQ(qAlpha(p.pixel(10, 150)), 0);
    // 60 rows of cells end at pixel row 119. The picture is taller than the chart here, and the
    // rest stays transparent.
    EXPECT_EQ(qAlpha(p.pixel(199, 119)), 255);
    EXPECT_EQ(qAlpha(p.pixel(199, 120)), 0);

    c.ChartWidth = c.ChartHeight = 999;
    EXPECT_EQ(CreatePreview(c).size(), QSize(1998, 1998));
}

// The chart or border ending is replaced, whatever its case, and a name without an ending just
// gets the new one. The onion picture adds its word straight to the base name, so it cannot
// collide with the preview.
TEST(ChartFilePaths, PreviewAndOnion) {
    EXPECT_EQ(chartPreviewPath(QStringLiteral("/a/Roses.chart")), QStringLiteral("/a/Roses.jpg"));
    EXPECT_EQ(chartPreviewPath(QStringLiteral("/a/Roses.BORDER")), QStringLiteral("/a/Roses.jpg"));
    EXPECT_EQ(chartPreviewPath(QStringLiteral("/a/Roses")), QStringLiteral("/a/Roses.jpg"));
    EXPECT_EQ(chartOnionPath(QStringLiteral("/a/Roses.chart")), QStringLiteral("/a/Rosesonion.png"));
    EXPECT_EQ(chartOnionPath(QStringLiteral("/a/Roses")), QStringLiteral("/a/Rosesonion.png"));
}

// Gives each save test its own target folder, documents folder and options. The test framework
// builds a new fixture for each test, so options changed in one do not reach the next.
class ChartSave : public AppFixture {
protected:
    QString folder() const { return tmp.filePath(QStringLiteral("Charts")); }
    QString target() const { return QDir(folder()).filePath(QStringLiteral("Roses.chart")); }
    void SetUp() override {
        AppFixture::SetUp();
        QDir().mkpath(folder());
        options.documentsFolder = documents();
        QDir().mkpath(documents());
    }
    // Lists files in the target folder whose names start with a dot, which is how a forgotten
    // temporary file of a save would show up. Without the Hidden flag Qt would leave such names
    // out.
    QStringList leftovers() const {
        return QDir(folder())
            .entryList(QDir::Files | QDir::Hidden)
            .filter(QRegularExpression(QStringLiteral("^\\.")));
    }
    ChartSaveOptions options;
};

TEST_F(ChartSave, SavesAdoptsAndReadsBack) {
    Chart chart = richChart();
    // An empty title lets the save fill in the file's name, which is checked below.
    chart.ChartTitle.clear();
    chart.bchangedsincesave(true);
    chart.OnionPic = QImage(4, 4, QImage::Format_ARGB32);
    chart.OnionPic.fill(Qt::red);
    const ChartSaveResult r = SaveChartWithLayers(chart, target(), options);
    ASSERT_TRUE(r.ok) << r.messages.join(u'|').toStdString();
    EXPECT_TRUE(r.messages.isEmpty());
    EXPECT_FALSE(chart.bchangedsincesave());
    EXPECT_TRUE(chart.bSavedAlready);
    EXPECT_EQ(chart.m_originalname, target());
    EXPECT_EQ(chart.ChartTitle, QStringLiteral("Roses.chart"));
    EXPECT_EQ(r.adoptedFile, target()); // the program's recent files take it from here
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("Roses.jpg"))));
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("Rosesonion.png"))));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    EXPECT_TRUE(AppFixture::readText(QDir(appData()).filePath(QStringLiteral("Savedfiles.log")))
                    .contains(QStringLiteral("Exists, 2018 format and is ")));

    Chart loaded;
    ASSERT_TRUE(LoadChartNew(loaded, readAll(target())).ok);
    expectSameChart(chart, loaded);
}

// A chart whose file spans several read-back blocks, with lines after the cells.
Chart largeChart() {
    // Builds 300 columns of 999 cells, 299700 in all, with colours from 1 to 200. The 300 lines
    // each start at another x, so no two share a key and none is lost.
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = 999;
    chart.palTotalcols = 200;
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 999; ++y)
            chart.SetFull(x, y, 1 + (x + y) % 200);
    for (int n = 0; n < 300; ++n) {
        BackStitch line;
        line.x1 = n;
        line.y1 = 1;
        line.x2 = n + 1;
        line.y2 = 2;
        line.cul = 1 + n % 200;
        chart.colBackStitches.insert(BackstitchLineKey(line), line);
    }
    return chart;
}

// Written while it is made, with the cipher made afresh, with a kept keystream that must grow
// during the save and with one long enough already: the same bytes, read back whole.
TEST_F(ChartSave, LargeChartIsCheckedAndReadBackWhole) {
    const Chart chart = largeChart();
    options.bShowThumbs = false;
    options.M_deficon = 2;
    const auto kept = std::make_shared<ChartKeystream>(options.cipherKey);
    // The first round has no kept keystream. The second starts with this short one and makes it
    // grow during the save, and the third finds the same object long enough.
    kept->stream(1000); // shorter than the file's body
    QByteArray first;
    for (const std::shared_ptr<ChartKeystream>& keystream : {std::shared_ptr<ChartKeystream>(), kept, kept}) {
        options.keystream = keystream;
        // A save changes the chart's name, title and change flag. Each round works on a copy, so
        // the three files start from the same content and can be compared byte by byte.
        Chart saving = chart;
        const ChartSaveResult r = SaveChartWithLayers(saving, target(), options);
        ASSERT_TRUE(r.ok) << r.messages.join(u'|').toStdString();
        const QByteArray saved = readAll(target());
        EXPECT_GT(saved.size(), 5 * 1024 * 1024);
        if (first.isEmpty()) first = saved;
        EXPECT_EQ(saved, first);
        Chart loaded;
        ASSERT_TRUE(LoadChartNew(loaded, saved).ok);
        // Compared with == inside EXPECT_TRUE, so a failure does not print the whole plane.
        EXPECT_TRUE(loaded.Stitches1 == chart.Stitches1);
        EXPECT_EQ(loaded.colBackStitches.size(), 300);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    }
}

// A write that fails half-way (here: past the process's file size limit, as a full disk would)
// stops the save: the old file stays, nothing is left beside it, the chart stays changed, and the
// message names the limit.
TEST_F(ChartSave, WriteFailingHalfWayKeepsTheOldFile) {
    writeAll(target(), "the earlier chart");
    Chart chart = largeChart();
    chart.bchangedsincesave(true);
    options.bShowThumbs = false;
    options.M_deficon = 2;
    // The old limit is kept because it applies to the whole process, and later tests must be able
    // to write large files again.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    // Lowers the soft limit alone, which a process may raise again up to the hard one. Two
    // megabytes is well below the five that this chart needs. Passing the limit also raises
    // SIGXFSZ, whose default action ends the process, so the write returns an error only where
    // that signal is not left at its default.
    limited.rlim_cur = 2 * 1024 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Nothing that can leave the test early may stand between this save and the line that restores
    // the limit.
    const ChartSaveResult r = SaveChartWithLayers(chart, target(), options);
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("\"Roses.chart\" would be larger than the largest file this "
                                                     "system lets the program write (its file size limit). "
                                                     "The chart was not saved.")});
    EXPECT_EQ(readAll(target()), QByteArray("the earlier chart"));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    EXPECT_TRUE(chart.bchangedsincesave());
}

TEST_F(ChartSave, ReadOnlyCopyAndPreferences) {
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = 10;
    chart.bchangedsincesave(true);
    // Saves a copy: the chart keeps its empty name and title and does not count as saved before,
    // although its change flag is cleared.
    options.bAdoptFile = false;
    // The read-only flag goes into the file and is seen after loading; the writer takes it from
    // the options of the save.
    options.bMarkReadOnly = true;
    options.bShowThumbs = false;
    options.M_deficon = 2;
    const QString previewPath = QDir(folder()).filePath(QStringLiteral("Roses.jpg"));
    // With thumbnails switched off, a preview from an earlier save must be neither rewritten nor
    // removed.
    writeAll(previewPath, "earlier preview");
    ASSERT_TRUE(SaveChartWithLayers(chart, target(), options).ok);
    EXPECT_TRUE(chart.m_originalname.isEmpty());
    EXPECT_FALSE(chart.bSavedAlready);
    EXPECT_TRUE(chart.ChartTitle.isEmpty());
    EXPECT_FALSE(chart.bchangedsincesave()) << "a user save marks the chart unchanged";
    EXPECT_EQ(readAll(previewPath), QByteArray("earlier preview"));
    Chart loaded;
    ASSERT_TRUE(LoadChartNew(loaded, readAll(target())).ok);
    EXPECT_TRUE(loaded.bReadOnly);
}

// A save that cannot complete keeps the earlier file whole and leaves the chart as unsaved.
TEST_F(ChartSave, FailedSaveKeepsOldFileAndChartState) {
    Chart chart = richChart();
    chart.bchangedsincesave(true);
    // A name from an earlier place shows that a failed save does not adopt the new one.
    chart.m_originalname = QStringLiteral("/elsewhere/Old.chart");
    const Chart before = chart;

    const ChartSaveResult missing =
        SaveChartWithLayers(chart, tmp.filePath(QStringLiteral("no/such/folder/A.chart")), options);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.messages, QStringList{QStringLiteral("File has not saved properly.")});
    EXPECT_TRUE(chart.bchangedsincesave());
    EXPECT_FALSE(chart.bSavedAlready);
    EXPECT_EQ(chart.m_originalname, QStringLiteral("/elsewhere/Old.chart"));
    EXPECT_EQ(app->recentfiles.value(0), QStringLiteral("<none>"));
    expectSameChart(before, chart);

    // A folder that cannot be written: the earlier file stays whole.
    writeAll(target(), "the earlier chart");
    // Without the write right no new file can be made in the folder, though the existing one can
    // still be read.
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const ChartSaveResult r = SaveChartWithLayers(chart, target(), options);
    // Restored before any check, so a failure or the skip below does not leave a folder that
    // cannot be cleared away.
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // An account such as root passes over folder permissions. The save then succeeds and there is
    // no failure to examine.
    if (r.ok) GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("File has not saved properly.")});
    EXPECT_EQ(readAll(target()), QByteArray("the earlier chart"));
    EXPECT_TRUE(chart.bchangedsincesave());
    EXPECT_TRUE(leftovers().isEmpty());
}

// The target is replaced in one step: a folder in its place cannot be overwritten and stays.
TEST_F(ChartSave, TargetThatCannotBeReplaced) {
    // Makes a folder under the chart's own file name. The temporary file can be written beside it,
    // so the save fails at the last step, the replacement.
    QDir().mkpath(target());
    Chart chart;
    chart.bchangedsincesave(true);
    const ChartSaveResult r = SaveChartWithLayers(chart, target(), options);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messages,
              (QStringList{QStringLiteral("can't copy temp to target file"),
                           QStringLiteral("File has not saved correctly.. please try another location")}));
    EXPECT_TRUE(chart.bchangedsincesave());
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(ChartSave, MonthlyArchiveFollowsThePreference) {
    const QDateTime when(QDate(2024, 5, 17), QTime(10, 20, 30));
    // A fixed time makes the archive's name and its entries predictable and keeps the saves within
    // one month.
    options.now = when;
    const QString archive = chartArchivePath(documents(), when);
    EXPECT_TRUE(archive.endsWith(QStringLiteral("/Kestrova_202405_archive.zip")));
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = 5;
    ASSERT_TRUE(SaveChartWithLayers(chart, target(), options).ok);
    // The option is off by default, so an ordinary save makes no archive.
    EXPECT_FALSE(QFile::exists(archive));

    options.bZip = true;
    // The first save into a month's archive removes the log. The next save finds the archive
    // present and must leave the new log alone.
    writeAll(Routines::debugLogPath(), "old log");
    ASSERT_TRUE(SaveChartWithLayers(chart, target(), options).ok);
    EXPECT_FALSE(QFile::exists(Routines::debugLogPath())) << "a new month starts a new log";
    writeAll(Routines::debugLogPath(), "this month's log");
    ASSERT_TRUE(SaveChartWithLayers(chart, target(), options).ok);
    EXPECT_TRUE(QFile::exists(Routines::debugLogPath()));

    unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
    ASSERT_NE(zip, nullptr);
    QStringList names;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        char name[256];
        unz_file_info64 info;
        // The name is copied into the local buffer and ends with a zero as long as it is shorter
        // than 256 bytes.
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        names << QString::fromUtf8(name);
        EXPECT_EQ(info.compression_method, unsigned(Z_DEFLATED));
        ASSERT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
        QByteArray content(qsizetype(info.uncompressed_size), '\0');
        unzReadCurrentFile(zip, content.data(), unsigned(content.size()));
        unzCloseCurrentFile(zip);
        // Both entries are compared with the file as it is now, which holds because saving the
        // unchanged chart again gives the same bytes.
        EXPECT_EQ(content, readAll(target()));
    }
    unzClose(zip);
    // Seconds from 1904-01-01 to 2024-05-17 10:20:30, divided by ten.
    const QString expected = QStringLiteral("379878603Roses.chart");
    // 3798786030 seconds divided by ten give 379878603. Both saves use the same fixed time, so the
    // archive holds two entries of the same name; adding does not replace an earlier one.
    EXPECT_EQ(names, (QStringList{expected, expected}));
    EXPECT_EQ(chartArchiveEntryName(QStringLiteral("Edge.border"), when),
              QStringLiteral("379878603Edge.border"));
}

// The archive's name is the program's own: a link planted there, dangling or to a file, is not
// written through; the save itself goes on.
TEST_F(ChartSave, TheMonthlyArchiveIsNotWrittenThroughALink) {
    const QDateTime when(QDate(2024, 6, 2), QTime(9, 0, 0));
    options.now = when;
    options.bZip = true;
    const QString archive = chartArchivePath(documents(), when);
    const QString other = tmp.filePath(QStringLiteral("someone else's.zip"));
    Chart chart;
    chart.ChartWidth = chart.ChartHeight = 5;
    for (const bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "a dangling link" : "a link to a file");
        // Removes the link of the round before, not the file it points to, so that each round
        // starts with neither present.
        QFile::remove(archive);
        QFile::remove(other);
        if (!dangling) writeAll(other, "not an archive");
        // The first argument is what the link points to and the second is the link's own path,
        // which is the archive's name.
        ASSERT_TRUE(QFile::link(other, archive));
        // The chart is saved even though the archive cannot be used.
        ASSERT_TRUE(SaveChartWithLayers(chart, target(), options).ok);
        // In the dangling round the file must still be missing, since opening the link for writing
        // would have created it. In the other round it must still be there with its content.
        EXPECT_EQ(QFileInfo::exists(other), !dangling);
        if (!dangling) EXPECT_EQ(readAll(other), QByteArray("not an archive"));
        EXPECT_TRUE(QFileInfo(archive).isSymLink());
    }
}

} // namespace

// A large layer's Base64 text is decoded before the stream reader sees it; whatever its line
// breaks, padding or quotes, and wherever the blocks of the document end, the chart reads as it does
// when the stream reader takes the whole text (a stray '!' in the value sends it that way).
namespace layer_tag_lift {

using layer_tag_text::encoded;
using layer_tag_text::readInBlocks;


// Long enough to count as a large layer once encoded. The accented letter, the euro sign and the
// emoji bring in UTF-8 sequences of 2, 3 and 4 bytes.
QString layerText() {
    QString text = QStringLiteral(
        "<Layer><Properties left=\"4\" top=\"5\" locked=\"\u00e9\u20ac\U0001F600\"/><Stitches>");
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("<Stitch X=\"%1\" Y=\"%2\" HSDIR=\"0\" C=\"3\" C2=\"0\"/>")
                    .arg(i % 20)
                    .arg(i / 20);
    return text + QStringLiteral("</Stitches></Layer>");
}


// Sets the layer tag in an otherwise sound chart. The closing tags follow even when the tag under
// test is left open, so the error arises from that tag.
QByteArray document(const QByteArray& before, const QByteArray& layerTag, const QByteArray& after = {}) {
    return "<?xml version=\"1.0\"?><Chart><Properties chartwidth=\"10\" chartheight=\"10\" "
           "creator=\"x\"/>\n" +
           before + "<Layers>\n" + layerTag + "\n</Layers>" + after + "</Chart>";
}


// Puts the outcome, the error text and the layer rows into one string, so a single comparison
// covers them and a failure stays readable. Of each layer text it takes the length, the first 60
// and the last 20 characters; the test compares a full text separately.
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
        // Each row is read twice, once as it stands and once with a '!' added to the value. The
        // later rows are broken or misleading on purpose: the layers in a comment, in CDATA or
        // with a prefix must not be mistaken for the real tag.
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
        const QByteArray separators[] = {"&#10;", "\n", "\r\n ", "&#10;"};
        int index = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The first four rows take their line break from the array by position, so moving
            // those rows means moving the separators too. The later rows use a character
            // reference, except the one with the error, which has raw breaks.
            const QByteArray sep = index < 4                                    ? separators[index]
                                   : std::string(c.name) == "an error after it" ? QByteArray("\n")
                                                                                : QByteArray("&#10;");
            // The third argument is set for the fourth row alone, the one named "padding inside".
            // The index is raised after this line because both the separator and this argument
            // depend on it.
            const QByteArray value = encoded(text, sep, index == 3);
            ++index;
            QByteArray tag = c.tag;
            // replace changes tag itself and fills each "%" in it, so the row with two data
            // attributes gets the value twice. The tag is copied afresh before the second text is
            // built.
            const QByteArray lifted = document(c.before, tag.replace("%", value), c.after);
            tag = c.tag;
            // The '!' is outside the Base64 alphabet and is skipped in decoding, so the text stays
            // the same while the value goes the long way through the stream reader.
            const QByteArray streamed = document(c.before, tag.replace("%", value + "!"), c.after);
            Chart expectedChart;
            const ChartXmlReadResult expected = readChartXml(streamed, expectedChart);
            const std::string want = describe(expected, expectedChart);
            // A block of one megabyte takes the whole document at once. A block of one byte puts a
            // boundary at each place in the tag, its name, its quotes and its references.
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
        // Compares the whole text, where the checks above looked at its length and its two ends.
        EXPECT_EQ(chart.layerRows[0].data, text);
    }
}

// Texts the watch must leave to the stream reader: other encodings and a DTD.
TEST(ChartXmlLayerTag, OtherEncodingsAndDtdsReadAsBefore) {
    const QString text = layerText();
    const QByteArray value = encoded(text, "&#10;");
    const QByteArray tag = "<Layer data=\"" + value + "\"/>";
    // The byte E9 is a letter in this encoding but not valid UTF-8 by itself, so a reader that
    // assumed UTF-8 would go wrong here.
    const QByteArray latin =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Chart><Properties chartwidth=\"10\" "
        "creator=\"\xe9\"/><Layers>" +
        tag + "</Layers></Chart>";
    // The entity expands to a layer tag of its own. Where entities are expanded, that layer comes
    // ahead of the one written out below.
    const QByteArray dtd =
        "<?xml version=\"1.0\"?><!DOCTYPE Chart [<!ENTITY e \"<Layer data='PEEvPg=='/>\">]>"
        "<Chart><Properties chartwidth=\"10\"/><Layers>&e;" +
        tag + "</Layers></Chart>";
    for (const QByteArray& xml : {latin, dtd}) {
        Chart chart;
        const ChartXmlReadResult read = readInBlocks(xml, 7, chart);
        Chart whole;
        // The text read in one piece is the measure. A refusal is accepted as long as both ways
        // refuse it with the same message.
        const ChartXmlReadResult expected = readChartXml(xml, whole);
        EXPECT_EQ(describe(read, chart), describe(expected, whole));
        if (expected.ok) {
            ASSERT_FALSE(chart.layerRows.empty());
            // The large layer is the last in the document, so the last row is looked at, whether
            // or not the entity added a row before it.
            EXPECT_EQ(chart.layerRows.back().data, text);
        }
    }
}

} // namespace layer_tag_lift
