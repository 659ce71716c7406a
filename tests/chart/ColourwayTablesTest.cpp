// The colourway tables built from the entries' colourway texts.
#include "chart/ColourwayTables.h"

#include "chart/PaletteEntryEdits.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Part k becomes field k of the text. Empty parts hold their places, so {"", "", "&h0000FF00"}
// puts the green in field 2.
QString fields(std::initializer_list<const char*> parts) {
    QStringList list;
    for (const char* p : parts)
        list << QString::fromUtf8(p);
    return list.join(kColourwaySeparator);
}

struct Tables {
    ColourwayColours colours;
    ColourwayNumbers numbers;
    std::array<bool, kColourwayRows> used{};
    // A second build writes into the same tables, so whatever the earlier one left is still there
    // when it starts.
    void build(const Chart& c) { setupColourwayTables(c, colours, numbers, used); }
};

class ColourwayTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        chart.palTotalcols = 3;
        for (int i = 0; i < Chart::kPaletteSlots; ++i) {
            chart.palRGB[std::size_t(i)] = QColor(10, 20, 30);
            // The blanks let the cases tell a trimmed number, 310, from one taken over as it
            // stands.
            chart.palNumber[std::size_t(i)] = QStringLiteral(" 310 ");
        }
    }
    Chart chart;
    std::unique_ptr<Tables> t = std::make_unique<Tables>();
};

TEST_F(ColourwayTablesTest, FieldsGiveColourAndThreadText) {
    struct Case {
        const char* name;
        QString text;
        // The row looked at, which is also the place of the field in the text; row 0 keeps the
        // main colours.
        int k;
        QColor colour;
        QString number;
        bool used;
    };
    const QColor main(10, 20, 30);
    // A field is &h, eight hex digits and then the thread text: &h00FF0000321 gives 255, 0, 0 and
    // the text 321. &h000A141E is 10, 20, 30, the main colour, so with it the row counts as used
    // only if the thread text differs from the main number by more than case.
    const Case cases[] = {
        {"empty text", QString(), 1, main, QStringLiteral("310"), false},
        {"one field only", QStringLiteral("&h00FF0000321"), 1, main, QStringLiteral("310"), false},
        {"colour and number", fields({"&h000A141E 310 ", "&h00FF0000321"}), 1, QColor(255, 0, 0),
         QStringLiteral("321"), true},
        {"colour alone keeps the untrimmed number", fields({"", "", "&h0000FF00"}), 2, QColor(0, 255, 0),
         QStringLiteral(" 310 "), true},
        {"colour alone, the main colour", fields({"", "&h000A141E"}), 1, main, QStringLiteral(" 310 "),
         false},
        {"one character of thread text", fields({"", "", "", "&h000A141E?"}), 3, main, QStringLiteral("?"),
         true},
        {"the main number but for case", fields({"", "&h000A141EAbc"}), 1, main, QStringLiteral("Abc"),
         false},
        {"fields after the fourth", fields({"", "", "", "", "&h00FF0000999"}), 1, main, QStringLiteral("310"),
         false},
    };
    for (const Case& c : cases) {
        // Set in each round, so the number of the case-only comparison does not leak into the next
        // case.
        chart.palNumber[2] = c.name == std::string("the main number but for case") ? QStringLiteral("aBC")
                                                                                   : QStringLiteral(" 310 ");
        chart.PalColorways[2] = c.text;
        t->build(chart);
        EXPECT_EQ(t->colours[std::size_t(c.k)][2].rgb(), c.colour.rgb()) << c.name;
        EXPECT_EQ(t->numbers[std::size_t(c.k)][2], c.number) << c.name;
        // Row 1 is marked used by the third case and must be unmarked again by the fifth, as the
        // tables are shared.
        EXPECT_EQ(t->used[std::size_t(c.k)], c.used) << c.name;
        EXPECT_EQ(t->colours[0][2].rgb(), chart.palRGB[2].rgb()) << c.name;
    }
}

TEST_F(ColourwayTablesTest, EveryEntryBelow255TakesPart) {
    chart.PalColorways[200] = fields({"", "", "", "&h00010203x"}); // past palTotalcols
    chart.PalColorways[255] = fields({"", "&h00FFFFFFy"});         // past the read entries
    // A marker colour, so that the check below can tell an untouched slot from one refilled with
    // the main colour.
    t->colours[1][255] = QColor(1, 1, 1);
    t->build(chart);
    // Row 1 would be marked if entry 255 were read, since its field 1 differs from the main
    // colour.
    EXPECT_FALSE(t->used[1]);
    EXPECT_FALSE(t->used[2]);
    EXPECT_TRUE(t->used[3]);
    EXPECT_EQ(t->colours[3][200].rgb(), QColor(1, 2, 3).rgb());
    EXPECT_EQ(t->numbers[3][200], QStringLiteral("x"));
    EXPECT_EQ(t->colours[1][255], QColor(1, 1, 1)); // left as it was
    // A rebuild with the text gone clears the flag.
    chart.PalColorways[200].clear();
    t->build(chart);
    EXPECT_FALSE(t->used[3]);
}

} // namespace
