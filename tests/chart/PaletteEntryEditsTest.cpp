/*
 * Checks the text formats behind a palette entry: the number with its direction mark, the dash
 * pattern, the colourway string, and the symbol override table with its file. Much of it is
 * parsing a stored text and writing it again, where both directions have to agree or an entry
 * would change merely by being opened and stored. These functions work on plain values; the last
 * test alone uses a Chart, writing an entry into it, then saving and restoring one.
 */
#include "chart/PaletteEntryEdits.h"
#include "chart/Chart.h"

#include <gtest/gtest.h>

TEST(PaletteEntryEdits, DirectionMarkIsTakenOutWhereverItStands) {
    EXPECT_EQ(withoutDirectionMark(QStringLiteral("|310")), QStringLiteral("310"));
    EXPECT_EQ(withoutDirectionMark(QStringLiteral("3|10")), QStringLiteral("310"));
    EXPECT_EQ(withoutDirectionMark(QStringLiteral("310")), QStringLiteral("310"));
    EXPECT_TRUE(hasDirectionMark(QStringLiteral("|310")));
    // Only a leading bar counts as the mark, although withoutDirectionMark also takes one out of
    // the middle.
    EXPECT_FALSE(hasDirectionMark(QStringLiteral("3|10")));
}

TEST(PaletteEntryEdits, DashPatternRowsAndTheirWritingRoundTrip) {
    struct Case {
        const char* pattern;
        int on, off;
    };
    // The on row is the first digit less one and the off row is the second digit, both capped at
    // 5: "31" gives 2 and 1, "98" gives 5 and 5. A first character of 0 or a letter gives -1, no
    // selection.
    const Case cases[] = {{"", 0, 0},    {"31", 2, 1},  {"65", 5, 5}, {"30", 2, 0},
                          {"x2", -1, 2}, {"02", -1, 2}, {"98", 5, 5}};
    for (const Case& c : cases) {
        const DashRows rows = dashRowsOf(QString::fromLatin1(c.pattern));
        EXPECT_EQ(rows.on, c.on) << c.pattern;
        EXPECT_EQ(rows.off, c.off) << c.pattern;
    }
    // What Done stores from the rows an opening selected is the pattern it found.
    for (const char* p : {"", "31", "12", "65"}) {
        // "31" opens as rows 2 and 1 and is written back from "3" and 1. Off row 0 writes an empty
        // pattern, so "" survives, while "30" would come back empty and is not in this list.
        const DashRows rows = dashRowsOf(QString::fromLatin1(p));
        EXPECT_EQ(dashPatternOf(QString::number(rows.on + 1), rows.off), QString::fromLatin1(p));
    }
    EXPECT_EQ(dashPatternOf(QStringLiteral("3"), 0), QString());
    EXPECT_EQ(dashPatternOf(QStringLiteral("3"), -1), QString());
}

TEST(PaletteEntryEdits, DashPreviewEndsForEveryState) {
    const QList<int> big = dashPreviewRuns(5, 5, 11, 259);
    // The runs are 6 * 11 = 66 on and 5 * 11 = 55 off. Two pairs cover 242 of 259, so a third
    // follows, making six runs.
    EXPECT_EQ(big.mid(0, 4), (QList<int>{66, 55, 66, 55}));
    EXPECT_EQ(big.size(), 6);
    // No selection in either list: one bar, not an endless loop.
    const QList<int> none = dashPreviewRuns(-1, -1, 11, 259);
    EXPECT_EQ(none.first(), 11);
    EXPECT_EQ(none[1], 0);
    // A unit of 0 is raised to 1, since runs of length 0 would never fill the width.
    EXPECT_EQ(dashPreviewRuns(0, 0, 0, 259).first(), 1);
}

TEST(PaletteEntryEdits, ColourwayFieldsLabelsAndColours) {
    const QString sep(kColourwaySeparator);
    // The colour takes exactly eight hex digits and the label follows directly, so the 310 here is
    // text and not part of the colour.
    const QString text = QStringLiteral("&h00FF0000310") + sep + QStringLiteral("&h000000FFBlue way");
    EXPECT_EQ(colourwayLabel(text, 1), QStringLiteral("Blue way"));
    EXPECT_EQ(colourwayLabel(text, 2), QString());
    EXPECT_EQ(colourwayLabel(QStringLiteral("a") + sep + QStringLiteral("&h00000000"), 1), QString());
    EXPECT_EQ(colourwayColour(text, 1), QColor(0, 0, 255));
    EXPECT_FALSE(colourwayColour(text, 3));

    const QString set =
        withColourway(QString(), 2, QColor(255, 0, 0), QString(), QColor(0, 255, 0), QStringLiteral("310"));
    // Field 0 holds the entry's own colour and number, here the green and 310 passed last. The
    // unset colourway 1 leaves an empty field, and an empty label is written as a question mark.
    EXPECT_EQ(set, QStringLiteral("&h0000FF00310") + sep + sep + QStringLiteral("&h00FF0000?") + sep);
    EXPECT_EQ(colourwayColour(set, 2), QColor(255, 0, 0));
    const QString labelled = withColourwayLabel(set, 2, QStringLiteral("Red"), Qt::blue, QStringLiteral("9"));
    EXPECT_EQ(colourwayLabel(labelled, 2), QStringLiteral("Red"));
    EXPECT_EQ(colourwayColour(labelled, 2), QColor(255, 0, 0));
    // A label typed for an unset colourway gives it the colour the editor shows.
    const QString typed =
        withColourwayLabel(QString(), 3, QStringLiteral("x"), Qt::blue, QStringLiteral("9"));
    EXPECT_EQ(typed, QStringLiteral("&h000000FF9") + sep + sep + sep + QStringLiteral("&h000000FFx"));
}

TEST(PaletteEntryEdits, OverrideTableKeysInkRowsAndRememberedSymbols) {
    QMap<QString, QString> table;
    EXPECT_EQ(overrideKey(QStringLiteral("B 5200")), QStringLiteral("B5200"));
    // Commas and line breaks would corrupt or split lines of the table's file.
    EXPECT_EQ(overrideKey(QStringLiteral("a,b\nc\r")), QStringLiteral("abc"));

    table.insert(QStringLiteral("DMC310"), QStringLiteral("12~W"));
    // W after the tilde gives row 2 and b gives row 1; a value without ink or a missing key gives
    // 0.
    EXPECT_EQ(inkRowOf(table, QStringLiteral("DMC 310")), 2);
    table.insert(QStringLiteral("DMC310"), QStringLiteral("12~b"));
    EXPECT_EQ(inkRowOf(table, QStringLiteral("DMC 310")), 1);
    table.insert(QStringLiteral("DMC310"), QStringLiteral("12"));
    EXPECT_EQ(inkRowOf(table, QStringLiteral("DMC 310")), 0);
    EXPECT_EQ(inkRowOf(table, QStringLiteral("none")), 0);

    setInkChoice(table, QStringLiteral("T 7"), 7, 1);
    EXPECT_EQ(table.value(QStringLiteral("T7")), QStringLiteral("7~B"));
    // Row -1, no selection, leaves the table alone, while row 0 removes the whole entry, symbol
    // included.
    setInkChoice(table, QStringLiteral("T 7"), 7, -1);
    EXPECT_EQ(table.value(QStringLiteral("T7")), QStringLiteral("7~B"));
    setInkChoice(table, QStringLiteral("T 7"), 7, 0);
    EXPECT_FALSE(table.contains(QStringLiteral("T7")));

    table.insert(QStringLiteral("X"), QStringLiteral("12~W"));
    rememberSymbol(table, QStringLiteral("X"), 40);
    EXPECT_EQ(table.value(QStringLiteral("X")), QStringLiteral("40~W"));
    rememberSymbol(table, QStringLiteral("Y"), 40);
    EXPECT_EQ(table.value(QStringLiteral("Y")), QStringLiteral("40~"));
    table.insert(QStringLiteral("Z"), QStringLiteral("12"));
    EXPECT_FALSE(rememberSymbol(table, QStringLiteral("Z"), 40)) << "no ink field to keep";
    EXPECT_EQ(table.value(QStringLiteral("Z")), QStringLiteral("12"));
}

// The overrides file: what is written reads back as the same table, whatever the keys hold.
TEST(PaletteEntryEdits, OverrideFileLinesAndTheirReading) {
    // Only the first tilde becomes a comma, so "a~b~c" is written as "a,b~c" and reads back whole.
    // Commas and line breaks inside a key or value are dropped, because the reader splits on them.
    const struct {
        const char* key;
        const char* value;
        const char* line;    // as written
        const char* readKey; // the entry read back
        const char* readValue;
    } cases[] = {
        {"310", "12~", "310,12,", "310", "12~"},
        {"key", "a~b~c", "key,a,b~c", "key", "a~b~c"},
        {"ink", "7~W", "ink,7,W", "ink", "7~W"},
        {"a,b", "5~B", "ab,5,B", "ab", "5~B"},
        {"two\nlines", "6~", "twolines,6,", "twolines", "6~"},
        {"cr\r\nlf", "8~\r\nW", "crlf,8,W", "crlf", "8~W"},
        {"comma", "9~W,B", "comma,9,WB", "comma", "9~WB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QMap<QString, QString> one{{QString::fromLatin1(c.key), QString::fromLatin1(c.value)}};
        const QString text = symbolOverridesText(one);
        EXPECT_EQ(text, QString::fromLatin1(c.line) + u'\n');
        const QMap<QString, QString> read = readSymbolOverrides(text);
        EXPECT_EQ(read, (QMap<QString, QString>{
                            {QString::fromLatin1(c.readKey), QString::fromLatin1(c.readValue)}}));
    }
    // Lines ending in CR LF, short lines and blank lines.
    const QMap<QString, QString> read = readSymbolOverrides(QStringLiteral("1,2,W\r\n\r\nshort\r\n3,4\n"));
    // Missing fields read as empty, so "short" still gets an entry, a bare tilde; the blank line
    // gives none.
    EXPECT_EQ(read, (QMap<QString, QString>{{QStringLiteral("1"), QStringLiteral("2~W")},
                                            {QStringLiteral("short"), QStringLiteral("~")},
                                            {QStringLiteral("3"), QStringLiteral("4~")}}));
}

TEST(PaletteEntryEdits, DoneWritesTheTextsAndTheMarkOnlyOnPlasticCanvas) {
    Chart chart;
    chart.palTotalcols = 3;
    EntryTexts texts{QStringLiteral("310"),  true, QStringLiteral("Black"),
                     QStringLiteral("note"), 3,    QStringLiteral("21")};
    writeEntryTexts(chart, 3, texts);
    EXPECT_EQ(chart.palNumber[3], QStringLiteral("310"));
    EXPECT_EQ(chart.palStrands[3], 3);
    EXPECT_EQ(chart.PalDashPat[3], QStringLiteral("21"));
    // The mark was asked for in the first write too, but it is stored only once this flag is set.
    chart.bIsPlastic = true;
    writeEntryTexts(chart, 3, texts);
    EXPECT_EQ(chart.palNumber[3], QStringLiteral("|310"));

    const PaletteEntry before = paletteEntry(chart, 3);
    chart.palRGB[3] = Qt::red;
    chart.palSymbol[3] = 99;
    // Proves that the comparison notices the changes; otherwise the equality after the restore
    // would show nothing.
    EXPECT_FALSE(paletteEntry(chart, 3) == before);
    restorePaletteEntry(chart, 3, before);
    EXPECT_TRUE(paletteEntry(chart, 3) == before);
}
