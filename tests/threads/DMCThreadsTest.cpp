/*
 * Checks the built-in DMC card that CreateThreads puts into app->DMCThreads: 501 positions, with
 * threads at 1 to 454 and one shared blank record at 0 and from 455 on. The tests cover the build
 * itself, picked rows, the fixed-width layout of the texts and the agreement of the colours with
 * the shipped list. Each test calls CreateThreads first, since the card is empty until then.
 */
#include "AppFixture.h"
#include "threads/ThreadsFile.h"
#include "threads/xs2thr.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QSet>

namespace {

using DMCThreadsTest = AppFixture;

QString text(const std::shared_ptr<const xs2thr>& row) {
    return row->desc;
}

TEST_F(DMCThreadsTest, EmptyUntilBuiltThenPositionsZeroTo500WithOneSharedBlank) {
    EXPECT_TRUE(app->DMCThreads.empty());
    app->CreateThreads();
    ASSERT_EQ(app->DMCThreads.size(), 501u);
    const auto blank = app->DMCThreads[0];
    EXPECT_TRUE(blank->desc.isEmpty());
    EXPECT_EQ(blank->r + blank->g + blank->b, 0);
    // The pointers are compared, not the contents: the unused positions must all hold the very
    // record that position 0 holds.
    for (std::size_t p = 455; p <= 500; ++p)
        EXPECT_EQ(app->DMCThreads[p], blank) << p;
    // Collecting addresses shows that no two threads share a record; a shared one would make the
    // set smaller than 454.
    QSet<const xs2thr*> rows;
    for (std::size_t p = 1; p <= 454; ++p) {
        ASSERT_NE(app->DMCThreads[p], blank) << p;
        rows.insert(app->DMCThreads[p].get());
    }
    EXPECT_EQ(rows.size(), 454);
}

TEST_F(DMCThreadsTest, SecondBuildKeepsTheSameRecords) {
    app->CreateThreads();
    // A copy of the pointers, so the comparison below fails if the second build makes new records,
    // even with equal contents.
    const auto before = app->DMCThreads;
    app->CreateThreads();
    EXPECT_EQ(app->DMCThreads, before);
}

TEST_F(DMCThreadsTest, FixedRowsHaveTheirTextsAndColours) {
    app->CreateThreads();
    const struct {
        int position;
        const char* desc;
        int r, g, b;
    } rows[] = {
        {1, "DMC   3713 Salmon very light ", 255, 226, 226},
        {2, "DMC    761 Salmon light ", 255, 201, 201},
        {44, "DMC    335 Rose  ", 238, 84, 110},
        {181, "DMC    928 Grey Green very light", 221, 227, 227},
        {229, "DMC    890 Pistachio Green ultra", 24, 73, 35},
        {343, "DMC    606 Burnt Orange-Red ", 250, 50, 3},
        {401, "DMC    436 Tan   ", 203, 144, 81},
        {414, "DMC  B5200 Snow White ", 255, 255, 255},
        {415, "DMC  Blanc White ", 252, 251, 248},
        {416, "DMC   3865 Winter White ", 249, 247, 241},
        {417, "DMC   Ecru Ecru  ", 240, 234, 218},
        {453, "DMC   3799 Pewter Grey very dar", 66, 66, 66},
        {454, "DMC    310 Black ", 0, 0, 0},
        // Names that stand twice, one through the cut.
        {32, "DMC    963 Dusty Rose ultra ver", 255, 215, 215},
        {51, "DMC    150 Dusty Rose ultra ver", 171, 2, 73},
    };
    // The texts are compared with their trailing blanks, which are part of the row.
    for (const auto& row : rows) {
        const auto& got = app->DMCThreads[std::size_t(row.position)];
        EXPECT_EQ(got->desc, QString::fromLatin1(row.desc)) << row.position;
        EXPECT_EQ(QColor(int(got->r), int(got->g), int(got->b)), QColor(row.r, row.g, row.b)) << row.position;
    }
    // The name starts at index 11. These two rows share it, so a name alone does not identify a
    // thread; the number does.
    EXPECT_EQ(app->DMCThreads[53]->desc.mid(11), app->DMCThreads[55]->desc.mid(11)); // Mauve medium
}

TEST_F(DMCThreadsTest, RowTextsFollowTheCardLayout) {
    app->CreateThreads();
    QSet<QString> numbers;
    QHash<QString, int> positionOf;
    int cut = 0;
    for (int p = 1; p <= 454; ++p) {
        const QString desc = text(app->DMCThreads[std::size_t(p)]);
        SCOPED_TRACE(desc.toStdString());
        EXPECT_TRUE(desc.startsWith(QLatin1String("DMC")));
        // Indices 0 to 2 hold "DMC", 3 to 9 the number set to the right, 10 a blank, and the name
        // follows from 11. For 3713 the field is three blanks and four digits.
        const QString numberField = desc.mid(3, 7);
        const QString number = numberField.trimmed();
        EXPECT_EQ(numberField, number.rightJustified(7, u' '));
        EXPECT_GE(number.size(), 3);
        EXPECT_EQ(desc[10], u' ');
        EXPECT_NE(desc[11], u' ');
        // Trimmed first because a name may end in several blanks, as "Rose  " does; only double
        // blanks inside it are wrong.
        EXPECT_FALSE(desc.mid(11).trimmed().contains(QLatin1String("  ")));
        for (QChar c : desc)
            EXPECT_LT(c.unicode(), 128);
        // These two rows run one character past the limit of 31 that holds for the others: 11
        // characters before a name of 21.
        if (p == 181 || p == 229) {
            EXPECT_EQ(desc.size(), 32);
            EXPECT_FALSE(desc.endsWith(u' '));
        } else {
            // The shortest rows have a six-character name field, such as "Ecru  ": 11 + 6 = 17.
            EXPECT_GE(desc.size(), 17);
            EXPECT_LE(desc.size(), 31);
        }
        // A row of 31 characters with no blank at the end has its 20 name places filled, as in
        // "Dusty Rose ultra ver", where the last word is cut.
        if (desc.size() == 31 && !desc.endsWith(u' ')) ++cut;
        // From character 4 on, trimmed: the number, one blank, the name.
        EXPECT_TRUE(desc.mid(3).trimmed().startsWith(number + u' '));
        EXPECT_FALSE(numbers.contains(number));
        numbers.insert(number);
        positionOf.insert(number, p);
    }
    EXPECT_EQ(cut, 103);
    EXPECT_EQ(positionOf.value(QStringLiteral("B5200")), 414);
    EXPECT_EQ(positionOf.value(QStringLiteral("Blanc")), 415);
    EXPECT_EQ(positionOf.value(QStringLiteral("Ecru")), 417);
    EXPECT_EQ(app->DMCThreads[414]->desc.left(10), QStringLiteral("DMC  B5200"));
    EXPECT_EQ(app->DMCThreads[417]->desc.mid(11), QStringLiteral("Ecru  "));
    EXPECT_EQ(app->DMCThreads[1]->desc.left(10), QStringLiteral("DMC   3713"));
}

// The card and the shipped DMC list come from the same colour table; a thread keeps one colour.
TEST_F(DMCThreadsTest, CardColoursAgreeWithTheShippedDMCList) {
    app->CreateThreads();
    const auto list = ThreadsFile::read(QStringLiteral(":/support/threads/DMC.threads"));
    QHash<QString, QColor> colours;
    // Keyed by number, the one field that the card and the list can be matched on; the list may
    // hold threads the card lacks.
    for (const ThreadEntry& t : list.threads)
        colours.insert(t.number, t.colour);
    for (int p = 1; p <= 454; ++p) {
        const auto& row = app->DMCThreads[std::size_t(p)];
        const QString number = row->desc.mid(3, 7).trimmed();
        // Stops here on a missing number, as value() below would only return an invalid colour and
        // hide the cause.
        ASSERT_TRUE(colours.contains(number)) << number.toStdString();
        EXPECT_EQ(colours.value(number), QColor(int(row->r), int(row->g), int(row->b)))
            << number.toStdString();
    }
}

} // namespace
