/*
 * Checks the text forms and keys by which charts store numbers, knots and backstitches, and the
 * dictionary that holds such keyed records in insertion order. Coordinates are rounded to one
 * decimal before they enter a key, so positions that round alike share a key and count as the same
 * record. The dictionary is tried with fixed steps, with random steps against a plain list, and
 * through copies that are changed one by one.
 */
#include "chart/BackStitch.h"
#include "chart/Knot.h"
#include "chart/NumberFormat.h"
#include "chart/NumberText.h"
#include "chart/OrderedDict.h"
#include "chart/UsageRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

TEST(NumberFormat, Patterns) {
    struct Case {
        double v;
        const char* oneDecimal;
        const char* fixedTenth;
    };
    // oneDecimal drops a zero tenth and fixedTenth keeps it. The rounding can carry, as 2.96 gives
    // 3 and 3.0, and a negative value that rounds to zero loses its sign.
    const Case cases[] = {
        {3, "3", "3.0"},
        {4.5, "4.5", "4.5"},
        {0.5, "0.5", "0.5"},
        {-1.5, "-1.5", "-1.5"},
        {3.04, "3", "3.0"},
        {2.96, "3", "3.0"},
        {-0.04, "0", "0.0"},
        {0, "0", "0.0"},
        {999.95, "1000", "1000.0"},
        {0.15, "0.1", "0.1"} /* just below the tie in binary */,
        {12.25, "12.3", "12.3"},
        {-12.25, "-12.3", "-12.3"} /* exact ties round away from zero */,
        {1234567, "1234567", "1234567.0"},
        {-3, "-3", "-3.0"},
        {-0.0, "0", "0.0"},
        {0.3, "0.3", "0.3"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.v);
        EXPECT_EQ(NumberFormat::oneDecimal(k.v), QString::fromLatin1(k.oneDecimal));
        EXPECT_EQ(NumberFormat::fixedTenth(k.v), QString::fromLatin1(k.fixedTenth));
    }
    EXPECT_EQ(NumberFormat::whole(2.6), QStringLiteral("3"));
}

TEST(NumberText, LeadingNumberRule) {
    struct Case {
        const char* text;
        double value;
        qint64 integer;
    };
    // The longest start that reads as a number counts and the rest is ignored: 12.7xyz gives 12.7,
    // and 5e gives 5 because no exponent follows. Text without a number gives 0, and so does
    // 1e999, which is too large for a double. The integer is cut towards zero, -2.5 to -2, and
    // held at the largest 64-bit value.
    const Case cases[] = {
        {"40.9", 40.9, 40},    {"-2.5", -2.5, -2},
        {"abc", 0, 0},         {"", 0, 0},
        {"12.7xyz", 12.7, 12}, {"1e3", 1000, 1000},
        {"5e", 5, 5},          {"1e999", 0, 0},
        {"-", 0, 0},           {".5", 0.5, 0},
        {"7.", 7, 7},          {"+4", 4, 4},
        {" 3", 3, 3},          {"99999999999999999999", 1e20, 0x7fffffffffffffff},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_DOUBLE_EQ(NumberText::leadingNumber(QString::fromLatin1(k.text)), k.value);
        EXPECT_EQ(NumberText::leadingInteger(QString::fromLatin1(k.text)), k.integer);
    }
    // The result is brought into the given range, both ends included.
    EXPECT_EQ(NumberText::leadingIntegerIn(u"5000", 0, 999), 999);
    EXPECT_EQ(NumberText::leadingIntegerIn(u"-5", 0, 999), 0);
}

TEST(KnotKey, EveryKindWithAWord) {
    struct Case {
        qint64 kind;
        const char* word;
    };
    const Case cases[] = {
        {0, "Knot"},     {1, "Bd3m"},     {2, "Qtr"},        {3, "VRT"},      {4, "HOR"},      {5, "Two"},
        {6, "ThreeTwo"}, {7, "TwoThree"}, {8, "ThreeThree"}, {9, "FourFour"}, {10, "minikey"}, {11, "k11"},
        {12, "k12"},     {13, "k13"},     {14, "k14"},       {15, "k15"},     {16, "k16"},     {17, "k17"},
        {41, "seq6m"},   {42, "but6m"},   {44, "but8m"},     {45, "but10m"},  {46, "but12m"},  {49, "but20m"},
        {53, "bd2m"},    {54, "bd3m"},    {55, "bd5m"},      {56, "bd6m"},    {58, "bd8m"},    {59, "bd10m"},
        {60, "bd25m"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(KnotKind(k.kind), QString::fromLatin1(k.word));
        // The key is the word, then x and y in the short form with an underscore between, as in
        // Knot3_4.5.
        EXPECT_EQ(GetKnotKey(k.kind, 3, 4.5), QString::fromLatin1(k.word) + QStringLiteral("3_4.5"));
    }
    // These numbers lie in the gaps and beyond both ends. Without a word the whole key is empty,
    // not just the position, so an empty key tells that the kind is unknown.
    for (qint64 kind : {-1, 18, 40, 43, 47, 48, 50, 51, 52, 57, 61, 1000}) {
        EXPECT_TRUE(KnotKind(kind).isEmpty()) << kind;
        EXPECT_TRUE(GetKnotKey(kind, 3, 4.5).isEmpty()) << kind;
    }
}

TEST(KnotKey, PositionsThatShareAKey) {
    EXPECT_EQ(GetKnotKey(0, 3.04, 1), GetKnotKey(0, 3.0, 1));
    EXPECT_EQ(GetKnotKey(0, 3.04, 1), QStringLiteral("Knot3_1"));
    EXPECT_EQ(GetKnotKey(0, 0.5, 0), QStringLiteral("Knot0.5_0"));
    // 3.1 keeps its tenth in the key and so is another position, while 3.04 rounds to 3.
    EXPECT_NE(GetKnotKey(0, 3.1, 1), GetKnotKey(0, 3.0, 1));
    // Keys are case-sensitive: kinds 1 and 54 differ only in the first letter.
    EXPECT_EQ(GetKnotKey(1, 2, 2), QStringLiteral("Bd3m2_2"));
    EXPECT_EQ(GetKnotKey(54, 2, 2), QStringLiteral("bd3m2_2"));
    // Narrowed to single precision first: a double just below a tie and its float agree.
    const double d = 0.25000000001;
    // Floats near 0.25 are about 3e-8 apart, so the extra 1e-11 vanishes in the conversion.
    EXPECT_EQ(GetKnotKey(0, float(d), 0), GetKnotKey(0, 0.25f, 0));
}

TEST(BackStitchRecord, KeysAndStringVersion) {
    EXPECT_EQ(BackstitchLineKey(2, 3, 5, 3), QStringLiteral("BS2.0|3.0|5.0|3.0"));
    // The direction is part of the key: the same line drawn from its other end is another entry.
    EXPECT_NE(BackstitchLineKey(2, 3, 5, 3), BackstitchLineKey(5, 3, 2, 3));
    // 2.04 becomes 2.0 in the key, so a line this close replaces the other one in a dictionary.
    EXPECT_EQ(BackstitchLineKey(2.04, 3, 5, 3), BackstitchLineKey(2, 3, 5, 3));
    EXPECT_EQ(BackstitchLineKey(0.5, 0, 1.5, 0), QStringLiteral("BS0.5|0.0|1.5|0.0"));

    BackStitch bs;
    EXPECT_EQ(bs.DaisyType, 0);
    EXPECT_EQ(bs.sequence, 0);
    EXPECT_TRUE(bs.StringVersion.isEmpty());
    bs.x1 = 2;
    bs.y1 = 3;
    bs.x2 = 5;
    bs.y2 = 3.5;
    bs.cul = 4;
    bs.DaisyType = 1;
    bs.sequence = 12;
    // The text is built on request from the current fields. It has to be made again after a field
    // changes, since plain assignments do not touch it.
    bs.CreateStringVersion();
    // The order is both ends, colour, DaisyType and sequence. Unlike the key, this form drops a
    // zero tenth: 2 and not 2.0.
    EXPECT_EQ(bs.StringVersion, QStringLiteral("2|3|5|3.5|4|1|12"));
}

TEST(BackStitchRecord, StringVersionRoundTrip) {
    // Whole and half coordinates survive the trip because the text keeps one decimal; finer ones
    // would come back rounded.
    const double coords[][4] = {{2, 3, 5, 3.5}, {0.5, 0, 999, 998.5}, {-1.5, 2, 0, 0}, {10.5, 10.5, 11, 11}};
    for (const auto& c : coords) {
        BackStitch a;
        a.x1 = c[0];
        a.y1 = c[1];
        a.x2 = c[2];
        a.y2 = c[3];
        a.cul = 200;
        a.DaisyType = 2;
        a.sequence = 77;
        a.CreateStringVersion();
        BackStitch b;
        ASSERT_TRUE(BackStitchFromStringVersion(a.StringVersion, b));
        EXPECT_EQ(a, b);
        EXPECT_EQ(BackstitchLineKey(a), BackstitchLineKey(b));
    }
    BackStitch b;
    // Three fields out of seven are refused with false.
    EXPECT_FALSE(BackStitchFromStringVersion(QStringLiteral("1|2|3"), b));
}

TEST(UsageRows, NewRows) {
    FoundBS row;
    EXPECT_EQ(row.Strands, 2);
    EXPECT_EQ(row.Count, 0);
    FoundBead bead;
    EXPECT_EQ(bead.Count, 0);
}

TEST(OrderedDict, KeepsInsertionOrderThroughEraseAndReplace) {
    OrderedDict<int> d;
    for (int i = 0; i < 200; ++i)
        d.insert(QString::number(i), i);
    // Removes the 100 even keys; the 100 odd ones and the later "new" make the 101 counted below.
    for (int i = 0; i < 200; i += 2)
        EXPECT_TRUE(d.remove(QString::number(i)));
    EXPECT_FALSE(d.remove(QStringLiteral("0")));
    d.insert(QStringLiteral("1"), 1000); // replace keeps its place
    d.insert(QStringLiteral("new"), -1);
    QStringList keys;
    for (auto [key, value] : d)
        keys << key;
    ASSERT_EQ(keys.size(), 101);
    EXPECT_EQ(keys.first(), QStringLiteral("1"));
    EXPECT_EQ(keys[1], QStringLiteral("3"));
    EXPECT_EQ(keys.last(), QStringLiteral("new"));
    EXPECT_EQ(*d.find(QStringLiteral("1")), 1000);
    EXPECT_EQ(*d.find(QStringLiteral("199")), 199);
    EXPECT_EQ(d.find(QStringLiteral("198")), nullptr);
    // Case-sensitive keys.
    d.insert(QStringLiteral("Bd3m1_1"), 1);
    d.insert(QStringLiteral("bd3m1_1"), 2);
    // 101 entries and the two keys that differ in the case of their first letter.
    EXPECT_EQ(d.size(), 103);
}

// Random inserts, replacements and removals against a plain list of pairs: lookups, order and size
// agree after every step, through table growth, erasure inside probe runs and compaction.
TEST(OrderedDict, AgreesWithAPlainListThroughRandomChanges) {
    OrderedDict<int> d;
    std::vector<std::pair<QString, int>> model;
    std::mt19937 random(7);
    // Searched anew for each use, as an insert or erase in the vector makes earlier iterators
    // invalid.
    auto at = [&](const QString& key) {
        return std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
    };
    for (int step = 0; step < 6000; ++step) {
        // 700 possible keys over 6000 steps make repeats frequent, so replacements and removals of
        // present keys both occur often.
        const QString key = QString::number(random() % 700);
        if (random() % 3 == 0) {
            // Looked up before the erase, because remove must report whether the key was there.
            const bool present = at(key) != model.end();
            if (present) model.erase(at(key));
            ASSERT_EQ(d.remove(key), present) << step;
        } else {
            const int value = int(random() % 1000);
            if (at(key) != model.end())
                at(key)->second = value;
            else
                model.emplace_back(key, value);
            d.insert(key, value);
        }
        ASSERT_EQ(d.size(), qsizetype(model.size())) << step;
        const QString probe = QString::number(random() % 700);
        // The const find is used so that looking up does not count as a change to the dictionary.
        const int* found = std::as_const(d).find(probe);
        ASSERT_EQ(found != nullptr, at(probe) != model.end()) << step;
        if (found) {
            ASSERT_EQ(*found, at(probe)->second) << step;
        }
    }
    std::vector<std::pair<QString, int>> listed;
    for (const auto& [key, value] : std::as_const(d))
        listed.emplace_back(key, value);
    // Compares the order as well: a replaced key keeps its place, and one removed and inserted
    // again goes to the end, as in the vector.
    EXPECT_EQ(listed, model);
}

// Copies share their entries until one changes: no change through one copy reaches the other.
TEST(OrderedDict, CopiesChangeIndependently) {
    OrderedDict<int> original;
    for (int i = 0; i < 100; ++i)
        original.insert(QString::number(i), i);
    const OrderedDict<int> kept = original;

    OrderedDict<int> inserted = original;
    inserted.insert(QStringLiteral("new"), -1);
    inserted.insert(QStringLiteral("5"), 500);
    OrderedDict<int> removed = original;
    removed.remove(QStringLiteral("7"));
    // The non-const find hands out a pointer that can be written through, so the entries must be
    // separated from the other copies before it returns.
    OrderedDict<int> found = original;
    *found.find(QStringLiteral("8")) = 800;
    OrderedDict<int> iterated = original;
    // The binding is by value, yet assigning to value changes the stored entry, as the check for 0
    // below shows; iterating a non-const copy must separate it too.
    for (auto [key, value] : iterated)
        value = 0;
    OrderedDict<int> cleared = original;
    cleared.clear();

    EXPECT_TRUE(original == kept);
    EXPECT_EQ(original.size(), 100);
    // Comparing with kept is not enough: if both still shared entries that a copy had overwritten,
    // they would be equal and both wrong. So the values themselves are checked.
    EXPECT_EQ(*std::as_const(original).find(QStringLiteral("5")), 5);
    EXPECT_EQ(*std::as_const(original).find(QStringLiteral("8")), 8);
    EXPECT_TRUE(original.contains(QStringLiteral("7")));
    EXPECT_FALSE(original.contains(QStringLiteral("new")));
    EXPECT_EQ(*std::as_const(inserted).find(QStringLiteral("5")), 500);
    EXPECT_FALSE(removed.contains(QStringLiteral("7")));
    EXPECT_EQ(*std::as_const(found).find(QStringLiteral("8")), 800);
    EXPECT_EQ(*std::as_const(iterated).find(QStringLiteral("3")), 0);
    EXPECT_TRUE(cleared.isEmpty());
}

} // namespace
