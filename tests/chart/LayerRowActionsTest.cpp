/*
 * Checks the actions of the layer panel on the rows of a chart: reading a row's kind and lock,
 * toggling, setting transparency, shifting a layer's cells, reordering rows and finding a
 * picture's ratio. Each test builds a small chart whose rows hold raw XML, calls LayerRows with a
 * row index counted from 0, and reads the row's fields or parses its text again. A row that does
 * not exist is reported in three ways: the toggles and the row move return false, the cell move
 * throws, and the ratio comes back as -1.
 */
#include "chart/LayerRowActions.h"
#include "chart/Chart.h"
#include "chart/Layers.h"
#include "chart/XmlValues.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Without a kind the row counts as a stitch layer.
LayerRow layer(const QString& xml, const QString& kind = {}) {
    LayerRow row;
    row.data = xml;
    row.kind = kind;
    return row;
}

QString properties(const QString& attributes) {
    return QStringLiteral("<Layer><Properties %1/><Stitches/></Layer>").arg(attributes);
}

std::unique_ptr<Chart> chartWith(std::initializer_list<LayerRow> rows) {
    auto c = std::make_unique<Chart>();
    for (const LayerRow& r : rows)
        c->layerRows.push_back(r);
    return c;
}

TEST(LayerRowActions, KindsAndTagsReadAsThePanelReadsThem) {
    EXPECT_TRUE(LayerRows::isImageKind(QStringLiteral("image")));
    EXPECT_TRUE(LayerRows::isOnionKind(QStringLiteral("Onion")));
    EXPECT_TRUE(LayerRows::isStitchKind(QString()));
    // An unknown kind is neither stitch nor image, so "not an image" must not be taken to mean
    // "stitch".
    EXPECT_FALSE(LayerRows::isStitchKind(QStringLiteral("OTHER")));
    EXPECT_FALSE(LayerRows::isImageKind(QStringLiteral("OTHER")));

    LayerRow r;
    for (const auto& [text, locked] : {std::pair{"True", true},
                                       {"true", true},
                                       {"False", false},
                                       {" ", false},
                                       {"", false},
                                       {"yes", false}}) {
        r.locked = QString::fromLatin1(text);
        EXPECT_EQ(LayerRows::isLocked(r), locked) << text;
    }
}

TEST(LayerRowActions, TogglesTwiceGiveTheFirstStateBack) {
    auto c = chartWith({layer(properties({}))});
    c->layerRows[0].locked = QStringLiteral(" "); // as a loaded chart leaves it
    ASSERT_TRUE(LayerRows::toggleLocked(*c, 0));
    EXPECT_EQ(c->layerRows[0].locked, QStringLiteral("True")); // the first click locks
    ASSERT_TRUE(LayerRows::toggleLocked(*c, 0));
    // Read through isLocked because the text need not return to the blank it started from; only
    // its meaning must.
    EXPECT_FALSE(LayerRows::isLocked(c->layerRows[0]));

    ASSERT_TRUE(LayerRows::toggleVisible(*c, 0));
    EXPECT_FALSE(c->layerRows[0].visible);
    ASSERT_TRUE(LayerRows::toggleVisible(*c, 0));
    EXPECT_TRUE(c->layerRows[0].visible);

    // The chart has one row, so 1 is just past the end and -1 just before the start.
    EXPECT_FALSE(LayerRows::toggleVisible(*c, 1));
    EXPECT_FALSE(LayerRows::toggleLocked(*c, -1));
}

TEST(LayerRowActions, TransparencyStoresTheGreyOfItsPercentage) {
    auto c = chartWith({layer(properties({}))});
    // The grey is the percentage of 255: 80 gives 204 and 20 gives 51. Keep 0 as the last pair,
    // since the check after the loop reads the text that it leaves behind.
    for (const auto& [percent, grey] : {std::pair{80, 204}, {60, 153}, {40, 102}, {20, 51}, {0, 0}}) {
        ASSERT_TRUE(LayerRows::setTransparencyPercent(*c, 0, percent));
        EXPECT_EQ(XmlValues::readColour(c->layerRows[0].transparency), QColor(grey, grey, grey)) << percent;
    }
    EXPECT_EQ(c->layerRows[0].transparency, QStringLiteral("&h00000000"));
}

TEST(LayerRowActions, MovesShiftTheFirstPropertiesByOneCellWithoutBound) {
    struct Case {
        const char* attributes;
        double dx, dy;
        double left, top;
    };
    // The step is added to the stored number with no clamping or rounding: 0 goes to -1, 999 to
    // 1000, and 2.5 keeps its half cell.
    const Case cases[]{
        {R"(left="0" top="3")", -1, 0, -1, 3},         {R"(left="12" top="3")", 1, 0, 13, 3},
        {R"(left="2.5" top="0")", 0, -1, 2.5, -1},     {R"(left="4")", 0, 1, 4, 1}, // no top: counts as 0
        {R"(left="999" top="999")", 1, 1, 1000, 1000},
    };
    for (const Case& k : cases) {
        // A new chart for each case, or the moves would add up.
        auto c = chartWith({layer(properties(QString::fromLatin1(k.attributes)))});
        LayerRows::moveLayer(*c, 0, k.dx, k.dy);
        EXPECT_EQ(LayerRows::layerAttribute(c->layerRows[0], QStringLiteral("left")), k.left) << k.attributes;
        EXPECT_EQ(LayerRows::layerAttribute(c->layerRows[0], QStringLiteral("top")), k.top) << k.attributes;
    }
    // The text written is the plain number ("-1", not "-1.0").
    auto c = chartWith({layer(properties(R"(left="0" top="0")"))});
    LayerRows::moveLayer(*c, 0, -1, 0);
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(c->layerRows[0].data));
    EXPECT_EQ(doc.elementsByTagName(QStringLiteral("Properties"))
                  .item(0)
                  .toElement()
                  .attribute(QStringLiteral("left")),
              QStringLiteral("-1"));
    // Only the first Properties moves, and the rest of the layer stays.
    c = chartWith(
        {layer(QStringLiteral(R"(<L><Properties left="1"/><Properties left="7"/><S x="3"/></L>)"))});
    LayerRows::moveLayer(*c, 0, 1, 0);
    // setContent replaces the document parsed before, so doc can serve again. The list that
    // follows is in document order, which makes item 0 the Properties that moved from 1 to 2.
    ASSERT_TRUE(doc.setContent(c->layerRows[0].data));
    const QDomNodeList all = doc.elementsByTagName(QStringLiteral("Properties"));
    EXPECT_EQ(all.item(0).toElement().attribute(QStringLiteral("left")), QStringLiteral("2"));
    EXPECT_EQ(all.item(1).toElement().attribute(QStringLiteral("left")), QStringLiteral("7"));
    EXPECT_EQ(doc.elementsByTagName(QStringLiteral("S")).item(0).toElement().attribute(QStringLiteral("x")),
              QStringLiteral("3"));
}

TEST(LayerRowActions, AMoveOfAnUnreadableLayerThrowsAndChangesNothing) {
    // Three ways to have nothing to move: text that is not XML, XML without Properties, and no
    // text at all. The row must keep its text exactly, so nothing may be written before the layer
    // has been read and its Properties found.
    for (const char* text : {"not xml at all", "<Layer><Other left=\"1\"/></Layer>", ""}) {
        auto c = chartWith({layer(QString::fromLatin1(text))});
        EXPECT_THROW(LayerRows::moveLayer(*c, 0, -1, 0), std::runtime_error) << text;
        EXPECT_EQ(c->layerRows[0].data, QString::fromLatin1(text));
    }
    // A chart without rows: a missing row throws the same type as an unreadable layer, so a caller
    // needs one handler for both.
    auto c = chartWith({});
    EXPECT_THROW(LayerRows::moveLayer(*c, 0, 1, 0), std::runtime_error);
}

TEST(LayerRowActions, RowsMoveToAnyPlaceAndTheOthersKeepTheirOrder) {
    // Joins the row ids from first to last, so a whole order can be compared as one word.
    const auto order = [](const Chart& c) {
        QString s;
        for (const LayerRow& r : c.layerRows)
            s += r.id;
        return s;
    };
    struct Case {
        int from, to;
        const char* after;
    };
    // The target is the index the row has afterwards, not a gap between rows: moving B from 1 to 2
    // gives ACBD, with B at index 2. A move onto its own place changes nothing and still counts as
    // done.
    for (const Case& k : {Case{0, 3, "BCDA"}, {3, 0, "DABC"}, {1, 2, "ACBD"}, {2, 2, "ABCD"}}) {
        auto c = std::make_unique<Chart>();
        for (const char* id : {"A", "B", "C", "D"}) {
            LayerRow r;
            r.id = QString::fromLatin1(id);
            c->layerRows.push_back(r);
        }
        EXPECT_TRUE(LayerRows::moveRow(*c, k.from, k.to));
        EXPECT_EQ(order(*c), QString::fromLatin1(k.after)) << k.from << "->" << k.to;
    }
    auto c = chartWith({LayerRow{}});
    // With a single row the only valid target is 0; an index equal to the number of rows is
    // refused rather than read as "at the end".
    EXPECT_FALSE(LayerRows::moveRow(*c, 0, 1));
    EXPECT_FALSE(LayerRows::moveRow(*c, -1, 0));
}

TEST(LayerRowActions, ImageRatioIsHeightOverWidthOfTheLayersPicture) {
    auto c = std::make_unique<Chart>();
    // Picture 1 is 200 wide and 100 high, which gives 100 / 200 = 0.5, and the square picture 0
    // gives 1. Only the sizes matter, so the pixels are left unset.
    c->BundledPics = {QImage(10, 10, QImage::Format_ARGB32), QImage(200, 100, QImage::Format_ARGB32),
                      QImage()};
    c->layerRows = {layer(properties(R"(thepicture="1")"), QStringLiteral("IMAGE")),
                    layer(properties(R"(thepicture="1")"), QStringLiteral("onion")),
                    layer(properties(R"(thepicture="1")")),                          // a stitch layer
                    layer(properties(R"(thepicture="7")"), QStringLiteral("IMAGE")), // past the pictures
                    layer(properties(R"(thepicture="2")"), QStringLiteral("IMAGE")), // a null picture
                    layer(properties({}), QStringLiteral("IMAGE")),                  // missing: picture 0
                    layer(QStringLiteral("<broken"), QStringLiteral("IMAGE")),
                    layer(properties(R"(thepicture="1.9")"), QStringLiteral("Image"))}; // cut to 1
    // One entry for each row above, in the same order; -1 means there is no ratio. The loop runs
    // over this array, so a row added without an entry here would go unchecked.
    const double expected[]{0.5, 0.5, -1, -1, -1, 1.0, -1, 0.5};
    for (int row = 0; row < int(std::size(expected)); ++row)
        EXPECT_DOUBLE_EQ(LayerRows::imageRatio(*c, row), expected[row]) << row;
    EXPECT_EQ(LayerRows::imageRatio(*c, 99), -1);
}

} // namespace
