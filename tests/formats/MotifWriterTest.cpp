/*
 * Checks the way of a copied selection into a motif file and back into a chart. composeClipMotif
 * turns an InternalClip into the complete bytes in memory, and writeMotifFile puts them on disk,
 * so layout and file handling are tested apart. One test joins both and reads the result with
 * LoadMotifAsChart. The last two make the target refuse the write and check that its old content
 * is still there.
 */
#include "AppFixture.h"

#include "chart/Chart.h"
#include "chart/InternalClip.h"
#include "formats/MotifFile.h"
#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A 12 x 8 rectangle from (10, 5) of a chart with the given number of colours.
InternalClip selection(int colours) {
    // Both edges of the rectangle belong to it: 21 - 10 + 1 = 12 columns and 12 - 5 + 1 = 8 rows.
    // Colours count from 1, and each gets its own name and number, so a shifted palette shows up.
    InternalClip clip;
    clip.selleft = 10;
    clip.seltop = 5;
    clip.selright = 21;
    clip.selbottom = 12;
    clip.motifcolors = colours;
    for (int i = 1; i <= colours; ++i) {
        clip.palRGB[i] = QColor(i, 2 * i % 256, 3 * i % 256);
        clip.palNumber[i] = QString::number(300 + i);
        clip.palname[i] = QStringLiteral("Thread %1").arg(i);
    }
    return clip;
}

TEST(MotifWriter, HeaderSizesAndRecordsFromTheRectanglesCorner) {
    InternalClip clip = selection(5);
    clip.col1_copy[CellIndex(10, 5)] = 3;
    clip.col1_copy[CellIndex(21, 12)] = 5;
    clip.col2_copy[CellIndex(21, 12)] = 4;
    clip.hsdir_copy[CellIndex(21, 12)] = 2;
    Knot k;
    k.x1 = 12.5;
    k.y1 = 7;
    k.Cul = 2;
    k.bIsBead = 1;
    clip.knots_copy.insert(GetKnotKey(k), k);
    const QByteArray five = composeClipMotif(clip, nullptr);
    // The third number is the count of cells, 12 x 8 = 96, empty ones included. Positions are
    // written relative to the corner: cell (10, 5) becomes 0, 0 and cell (21, 12) becomes 11, 7,
    // while the knot at 12.5, 7 becomes 2.5, 2.
    EXPECT_TRUE(five.startsWith("\"Quelba Motif V1\"\r\n12\r\n8\r\n96\r\n0\r\n0\r\n3\r\n0\r\n0\r\n")) << five.left(60).toStdString();
    EXPECT_TRUE(five.contains("\r\n11\r\n7\r\n5\r\n4\r\n2\r\n1\r\n2.5\r\n2\r\n2\r\n1\r\n0\r\n5\r\n"));

    // Up to 90 colours the first version's header, from 91 the second's; nothing else differs.
    InternalClip ninety = selection(90), ninetyOne = selection(91);
    const QByteArray a = composeClipMotif(ninety, nullptr);
    const QByteArray b = composeClipMotif(ninetyOne, nullptr);
    EXPECT_TRUE(a.startsWith("\"Quelba Motif V1\"\r\n"));
    EXPECT_TRUE(b.startsWith("\"Stitch Motif V2\"\r\n"));
    // Both header lines have the same length, so one offset skips either of them; the - 1 leaves
    // out the literal's closing zero byte.
    const qsizetype header = qsizetype(sizeof "\"Quelba Motif V1\"\r\n") - 1;
    QByteArray rest = b.mid(header);
    const QByteArray last = "\"Thread 91\"\r\n\"391\"\r\n" +
                            QByteArray::number(packMotifColour(ninetyOne.palRGB[91])) + "\r\n#TRUE#\r\n";
    ASSERT_TRUE(rest.endsWith(last));
    rest.chop(last.size());
    // With the 91st entry cut off, only the palette count still differs. The text around it keeps
    // the replacement from touching another 91.
    rest.replace("\r\n0\r\n91\r\n\"Thread 1\"", "\r\n0\r\n90\r\n\"Thread 1\"");
    EXPECT_EQ(a.mid(header), rest);
}

TEST(MotifWriter, BlendsOnlyOutsideSpecialityStitches) {
    InternalClip clip = selection(2);
    std::array<std::optional<QColor>, 258> blends{};
    // Red is the lowest byte of a packed colour, so this blend is written as 1. An entry without a
    // blend gets #TRUE# in the same place, and a null table gives that to both entries.
    blends[1] = QColor(1, 0, 0);
    const QByteArray withBlends = composeClipMotif(clip, &blends);
    EXPECT_TRUE(withBlends.endsWith("\"Thread 1\"\r\n\"301\"\r\n" + QByteArray::number(packMotifColour(clip.palRGB[1])) +
                                    "\r\n1\r\n\"Thread 2\"\r\n\"302\"\r\n" +
                                    QByteArray::number(packMotifColour(clip.palRGB[2])) + "\r\n#TRUE#\r\n"));
    EXPECT_TRUE(composeClipMotif(clip, nullptr).endsWith("\r\n#TRUE#\r\n"));
    EXPECT_EQ(composeClipMotif(clip, nullptr).count("#TRUE#"), 2);
}

class MotifWriterFiles : public AppFixture {};

TEST_F(MotifWriterFiles, WrittenThenOpenedAsAChartGivesTheSameContent) {
    InternalClip clip = selection(3);
    clip.col1_copy[CellIndex(11, 6)] = 2;
    clip.col1_copy[CellIndex(12, 6)] = 1;
    clip.col2_copy[CellIndex(12, 6)] = 3;
    clip.hsdir_copy[CellIndex(12, 6)] = 1;
    Knot k;
    k.x1 = 12.5, k.y1 = 7, k.Cul = 3, k.bIsBead = 0;
    clip.knots_copy.insert(GetKnotKey(k), k);
    BackStitch b;
    // Backstitch ends may lie past the last cell: 22 - 10 = 12 and 13.5 - 5 = 8.5 must come back
    // unclipped, although the chart is only 8 high.
    b.x1 = 10, b.y1 = 5, b.x2 = 22, b.y2 = 13.5, b.cul = 1;
    clip.bs_copy.insert(BackstitchLineKey(b), b);
    const QString file = tmp.filePath(QStringLiteral("m.motif"));
    QString why;
    ASSERT_TRUE(writeMotifFile(file, composeClipMotif(clip, nullptr), &why)) << why.toStdString();

    Chart chart;
    ASSERT_TRUE(LoadMotifAsChart(chart, file).ok);
    EXPECT_EQ(chart.ChartWidth, 12);
    EXPECT_EQ(chart.ChartHeight, 8);
    EXPECT_EQ(chart.cul1(1, 1), 2);
    EXPECT_EQ(chart.cul1(2, 1), 1);
    EXPECT_EQ(chart.cul2(2, 1), 3);
    EXPECT_EQ(chart.hsdir(2, 1), 1);
    ASSERT_EQ(chart.colKnots.size(), 1);
    EXPECT_EQ((*chart.colKnots.begin()).second.x1, 2.5);
    ASSERT_EQ(chart.colBackStitches.size(), 1);
    const BackStitch& line = (*chart.colBackStitches.begin()).second;
    EXPECT_EQ((std::array<double, 4>{line.x1, line.y1, line.x2, line.y2}), (std::array<double, 4>{0, 0, 12, 8.5}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(chart.palRGB[i], clip.palRGB[i]);
        EXPECT_EQ(chart.palNumber[i], clip.palNumber[i]);
        // Strands and symbols are not part of a motif's palette entries, so these values come from
        // the loader.
        EXPECT_EQ(chart.palStrands[i], 2);
        EXPECT_EQ(chart.palSymbol[i], i + 1);
    }
    EXPECT_EQ(chart.palTotalcols, 3);
    EXPECT_EQ(chart.palRGB[0], QColor(250, 250, 250));
}

TEST_F(MotifWriterFiles, AReadOnlyOrUnwritableTargetKeepsItsOldContent) {
    const QString file = tmp.filePath(QStringLiteral("old.motif"));
    writeAll(file, "old");
    QString why;
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_FALSE(writeMotifFile(file, "new", &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(readText(file), QStringLiteral("old"));

    // A write that cannot be completed never reaches the file it replaces.
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A directory at the staging name stops the new content from being prepared there. The target
    // is writable again by now, so the failure cannot come from its permissions.
    ASSERT_TRUE(QDir().mkpath(platform::stagingPath(platform::resolveSaveTarget(file))));
    EXPECT_FALSE(writeMotifFile(file, "new", &why));
    EXPECT_EQ(readText(file), QStringLiteral("old"));
}

TEST_F(MotifWriterFiles, ALetterNeverReplacesAReadOnlyFile) {
    Chart chart;
    chart.palTotalcols = 1;
    // One stitch gives the saved region some content, so the read-only file is what stops the
    // save.
    chart.SetFull(0, 0, 1);
    const QString file = tmp.filePath(QStringLiteral("01.motif"));
    writeAll(file, "old");
    QFile(file).setPermissions(QFileDevice::ReadOwner);
    saveasalphamotif(chart, 0, 4, 0, 4, file);
    EXPECT_EQ(readText(file), QStringLiteral("old"));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("An unexpected error occurred while writing to ") + file +
                                 QStringLiteral("\nthe file is read-only")));
}

} // namespace
