/*
 * Writes small letter files into a temporary folder and has CopyCreateClipFromLetters set words
 * from them in a clip. Each character is turned into a file name, the file is read, and its cells,
 * knots and lines are shifted right by the width used so far. The tests pin down how that width
 * grows, what a blank adds, and which failures leave the clip alone.
 */
#include "AppFixture.h"

#include "chart/Chart.h"
#include "chart/InternalClip.h"
#include "formats/Lettering.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class LetteringTest : public AppFixture {
protected:
    QString set() const { return tmp.filePath(QStringLiteral("Block")); }
    void SetUp() override {
        QDir().mkpath(set());
        chart.palTotalcols = 9;
        // Each entry's colour repeats its index, so a palette entry copied to the wrong place is
        // noticed.
        for (int i = 1; i <= 9; ++i)
            chart.palRGB[i] = QColor(i, i, i);
    }
    // A letter file: coloured cells in the given columns of row 0, and lines given as x1, x2 on row 1.
    void letter(const QString& file, const QList<int>& columns, const QList<std::pair<double, double>>& lines = {},
                const char* header = "\"Stitch Motif V2\"") {
        QStringList t{header, "6", "6", QString::number(columns.size())};
        // A cell record is column, row, colour, second colour and direction. Colour 3 is used so
        // that the caller's colour is seen to replace it.
        for (int x : columns)
            t << QString::number(x) << "0" << "3" << "0" << "0";
        t << "1" << "0" << "2" << "1" << "1"; // one knot at (0, 2)
        t << QString::number(lines.size());
        for (const auto& [a, b] : lines)
            t << QString::number(a) << "1" << QString::number(b) << "1" << "2";
        // Three palette entries, so that the cells' colour 3 has one.
        t << "3";
        for (int i = 0; i < 3; ++i)
            t << "\"n\"" << "\"1\"" << "0" << "#TRUE#";
        writeAll(QDir(set()).filePath(file), tokenLines(t));
    }
    InternalClip clip;
    Chart chart;
};

TEST_F(LetteringTest, CharactersFindTheirFiles) {
    // Capitals start at 1, digits at 27, small letters at 37 and the punctuation at 63. A
    // character without a letter gives an empty name.
    const struct {
        char16_t c;
        const char* file;
    } cases[] = {{u'A', "01.motif"}, {u'Z', "26.motif"}, {u'0', "27.motif"}, {u'9', "36.motif"},
                 {u'a', "37.motif"}, {u'z', "62.motif"}, {u'!', "63.motif"}, {u'>', "71.motif"},
                 {u'#', ""},         {u' ', ""},         {u'\u00e9', ""}};
    for (const auto& c : cases)
        EXPECT_EQ(letterFileFor(QChar(c.c)), QString::fromLatin1(c.file)) << char(c.c);
}

TEST_F(LetteringTest, LettersFollowTheLastColouredCellAndBlanksDoNotAddUp) {
    letter(QStringLiteral("01.motif"), {0, 2, 4}); // A ends at column 4
    letter(QStringLiteral("02.motif"), {0, 1});
    // A covers columns 0 to 4, so B starts at 5. A run of blanks adds 2 in total, giving 7; a
    // character without a file counts as a blank, and blanks at either end of the word add
    // nothing.
    const struct {
        const char* word;
        int bAt;
    } cases[] = {{"AB", 5}, {"A B", 7}, {"A  B", 7}, {"A#B", 7}, {" AB ", 5}};
    for (const auto& c : cases) {
        ASSERT_TRUE(CopyCreateClipFromLetters(clip, set(), QString::fromLatin1(c.word), chart, 7, 2)) << c.word;
        // B's column 0 and 1 land at bAt, bAt + 1; its last cell ends the word.
        EXPECT_EQ(clip.col1_copy[CellIndex(c.bAt, 0)], 7) << c.word;
        // With B at 5 the column before it is A's last cell. With B at 7 it is column 6, inside
        // the blank.
        EXPECT_EQ(clip.col1_copy[CellIndex(c.bAt - 1, 0)], c.bAt - 1 == 4 ? 7 : 0) << c.word;
        EXPECT_EQ(clip.selright, c.bAt + 2) << c.word;
        EXPECT_EQ(clip.selbottom, 12) << c.word;
        // The last argument, 2, is stored here, and the palette comes from the chart's nine
        // colours, not the three in the letter files.
        EXPECT_EQ(clip.ColorsMappedTo, 2);
        EXPECT_EQ(clip.motifcolors, 9);
        EXPECT_EQ(clip.palRGB[5], QColor(5, 5, 5));
        // Marks move with their letter and take the current colour.
        EXPECT_EQ(clip.knots_copy.size(), 2) << c.word;
        for (const auto& [key, k] : std::as_const(clip.knots_copy))
            EXPECT_EQ(k.Cul, 7);
    }
}

TEST_F(LetteringTest, LineEndsWidenALetterAndMissingFilesAreBlanks) {
    letter(QStringLiteral("01.motif"), {0}, {{0, 4.6}}); // the line ends at column 5 (4.6 + 0.5)
    letter(QStringLiteral("02.motif"), {0});
    ASSERT_TRUE(CopyCreateClipFromLetters(clip, set(), QStringLiteral("AB"), chart, 3, 0));
    // A cell at column 4 and a line end rounded to 5 both put the next letter at 5: a cell adds
    // one column past itself, a line end does not.
    EXPECT_EQ(clip.col1_copy[CellIndex(5, 0)], 3);
    // The right edge follows the last coloured cell read, not the widest.
    letter(QStringLiteral("03.motif"), {0, 4, 2});
    ASSERT_TRUE(CopyCreateClipFromLetters(clip, set(), QStringLiteral("CB"), chart, 3, 0));
    // C's cells are read in the order 0, 4, 2, so B starts at 3, left of C's cell at column 4.
    EXPECT_EQ(clip.col1_copy[CellIndex(3, 0)], 3);
    // D has no file: a blank of 2 after B's cell at column 5.
    ASSERT_TRUE(CopyCreateClipFromLetters(clip, set(), QStringLiteral("ABDB"), chart, 3, 0));
    EXPECT_EQ(clip.col1_copy[CellIndex(8, 0)], 3);
    for (const auto& [key, b] : std::as_const(clip.bs_copy))
        EXPECT_EQ(b.cul, 3);
}

TEST_F(LetteringTest, NothingChangesWithoutAWordOrASet) {
    clip.col1_copy[CellIndex(1, 1)] = 5;
    clip.selright = 40;
    // A word of blanks fails silently, while a missing folder shows a message. Both return before
    // the clip is touched.
    EXPECT_FALSE(CopyCreateClipFromLetters(clip, set(), QStringLiteral("   "), chart, 3, 0));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(CopyCreateClipFromLetters(clip, tmp.filePath(QStringLiteral("none")), QStringLiteral("A"), chart, 3, 0));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Cant find the font folder")));
    EXPECT_EQ(clip.col1_copy[CellIndex(1, 1)], 5);
    EXPECT_EQ(clip.selright, 40);
}

TEST_F(LetteringTest, ADamagedOrForeignLetterAddsNothing) {
    letter(QStringLiteral("01.motif"), {0, 1}, {}, "\"Other\"");
    // The single record puts its cell at row 1200, outside the planes of 1000 rows.
    writeAll(QDir(set()).filePath(QStringLiteral("02.motif")), tokenLines({"\"Stitch Motif V2\"", "6", "6", "1", "0", "1200"}));
    letter(QStringLiteral("03.motif"), {0});
    ASSERT_TRUE(CopyCreateClipFromLetters(clip, set(), QStringLiteral("ABC"), chart, 3, 0));
    // Neither adds a blank: C starts at 0.
    EXPECT_EQ(clip.col1_copy[CellIndex(0, 0)], 3);
    // C's one cell at column 0 makes the whole word one column wide.
    EXPECT_EQ(clip.selright, 1);
}

TEST_F(LetteringTest, AWordRunningOffThePlanesStopsTheLetterThere) {
    letter(QStringLiteral("01.motif"), {0, 1, 2, 3, 4, 5});
    QString word(170, u'A'); // 170 x 6 columns run past 999
    ASSERT_TRUE(CopyCreateClipFromLetters(clip, set(), word, chart, 3, 0));
    // Letter 167 starts at 166 * 6 = 996, so column 999 takes its fourth cell and the rest falls
    // outside.
    EXPECT_EQ(clip.col1_copy[CellIndex(999, 0)], 3);
    EXPECT_GE(clip.selright, 1000);
}

} // namespace
