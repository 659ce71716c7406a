/*
 * Checks the path from a chart in memory to a file on disk: working out names and extensions,
 * tidying the chart, writing it, and refusing or failing in an orderly way. The name and tidying
 * tests call plain functions, while the SaveChart tests share a fixture that supplies a chart with
 * known clutter. SaveChart changes the chart it is given, so those tests look at the chart, the
 * dialogs shown, the save log and the disk afterwards.
 */
#include "AppFixture.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/ChartNames.h"
#include "chart/ChartSaving.h"
#include "chart/StitchEdits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <unistd.h>

// The program name is matched without regard to case and removed once, so a doubled name leaves
// one copy. Any of colon, slash and backslash ends the part that is cut, but a space after the
// program name stays.
TEST(ChartNames, GetFilenameOnly) {
    const QString prog = Routines::gProgName();
    const struct {
        QString title;
        QString name;
    } cases[] = {
        {prog, QString()},
        {prog + QStringLiteral(" Rose.chart"), QStringLiteral(" Rose.chart")},
        {prog.toUpper() + QStringLiteral(":Rose.chart"), QStringLiteral("Rose.chart")},
        {QStringLiteral("a:b/c\\Rose.chart"), QStringLiteral("Rose.chart")},
        {prog + prog, prog},
        {QStringLiteral("Rose.chart"), QStringLiteral("Rose.chart")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFilenameOnly(c.title), c.name) << c.title.toStdString();
}

// Digits are gathered across other characters, so "12.5" gives 125 and "x1y2z3" gives 123. A lone
// "7" gives 0, although "a7" gives 7.
TEST(ChartNames, GetNumberFrom) {
    const struct {
        const char* text;
        qint64 value;
    } cases[] = {{"", 0}, {"7", 0}, {"a7", 7}, {"12.5", 125}, {"abc", 0}, {"x1y2z3", 123}};
    for (const auto& c : cases)
        EXPECT_EQ(getnumberfrom(QString::fromLatin1(c.text)), c.value) << c.text;
}

// An extension that already fits is kept in its own case. Any other is kept and added to, never
// replaced: "old.xsc" becomes "old.xsc.CHART", and a border saved from "Edge.chart" becomes
// "Edge.chart.border".
TEST(ChartSavingNames, Extension) {
    const struct {
        const char* path;
        bool border;
        const char* target;
    } cases[] = {{"/a/Rose", false, "/a/Rose.CHART"},
                 {"/a/Rose.chart", false, "/a/Rose.chart"},
                 {"/a/ROSE.CHART", false, "/a/ROSE.CHART"},
                 {"/a/old.xsc", false, "/a/old.xsc.CHART"},
                 {"/a/Edge", true, "/a/Edge.border"},
                 {"/a/Edge.BORDER", true, "/a/Edge.BORDER"},
                 {"/a/Edge.chart", true, "/a/Edge.chart.border"}};
    for (const auto& c : cases)
        EXPECT_EQ(withChartExtension(QString::fromLatin1(c.path), c.border), QString::fromLatin1(c.target))
            << c.path;
}

TEST(StitchEdits, StripStragglersEmptiesTwoColumnsAndRowsOutside) {
    Chart c;
    c.ChartWidth = 10;
    c.ChartHeight = 5;
    // Fills five columns and five rows beyond the 10 by 5 design, so both the emptied strip and
    // the cells past it can be checked.
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 10; ++y)
            c.SetFull(x, y, 1);
    StripStragglers(c);
    // Columns 10 and 11 and rows 5 and 6 are emptied over their full length, which is why (11, 9)
    // and (14, 6) are 0. Column 12 and row 7 keep their stitches.
    EXPECT_EQ(c.cul1(9, 4), 1);
    EXPECT_EQ(c.cul1(10, 0), 0);
    EXPECT_EQ(c.cul1(11, 9), 0);
    EXPECT_EQ(c.cul1(12, 0), 1);
    EXPECT_EQ(c.cul1(0, 5), 0);
    EXPECT_EQ(c.cul1(14, 6), 0);
    EXPECT_EQ(c.cul1(0, 7), 1);

    // At the edge of the planes nothing beyond them is touched.
    Chart wide;
    // Columns 997 and 998 are the two outside this width, yet only 997 is expected to be emptied.
    // Index 998 keeps its stitch on both axes.
    wide.ChartWidth = 997;
    wide.ChartHeight = 998;
    wide.SetFull(997, 0, 1);
    wide.SetFull(998, 0, 1);
    wide.SetFull(0, 998, 1);
    StripStragglers(wide);
    EXPECT_EQ(wide.cul1(997, 0), 0);
    EXPECT_EQ(wide.cul1(998, 0), 1);
    EXPECT_EQ(wide.cul1(0, 998), 1);
}

namespace {

BackStitch line(double x1, double y1, double x2, double y2) {
    BackStitch b;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    b.cul = 1;
    b.CreateStringVersion();
    return b;
}

// The key comes from the line's end points, so these must be set before the line is added.
void addLine(Chart& c, const BackStitch& b) {
    c.colBackStitches.insert(BackstitchLineKey(b), b);
}

} // namespace

// Supplies a cluttered chart and save options to the tests below, which also use the temporary
// folder and the recorded dialogs of AppFixture.
class ChartSavingTest : public AppFixture {
protected:
    Chart chartWithLines() {
        Chart c;
        c.ChartWidth = 20;
        c.ChartHeight = 20;
        c.palTotalcols = 1;
        c.palRGB[1] = QColor(200, 0, 0);
        c.SetFull(3, 3, 1);
        addLine(c, line(1, 1, 1, 1));    // no length
        addLine(c, line(2, 2, 2.05, 2)); // shorter than 0.1
        addLine(c, line(4, 4, 4.5, 4));  // half a cell: stays
        // The chart is 20 wide, so its columns run from 0 to 19 and column 20 is the first one
        // that gets stripped.
        c.SetFull(20, 3, 1);             // just outside the chart
        // Marks the chart as changed, so a test can tell whether the save cleared the mark.
        c.bchangedsincesave(true);
        return c;
    }
    // bUserSave keeps its default here, and the user save test relies on that; the other kind of
    // save switches it off itself.
    ChartSaveOptions options() const {
        ChartSaveOptions o;
        o.bShowThumbs = false;
        o.M_deficon = 2;
        return o;
    }
};

TEST_F(ChartSavingTest, UserSaveLogsDropsShortLinesAndWrites) {
    Chart c = chartWithLines();
    const QString target = tmp.filePath(QStringLiteral("Rose.chart"));
    ASSERT_TRUE(SaveChart(c, target, options()));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(c.colBackStitches.size(), 1);
    // Finding the line by its end points shows that the right one survived, not merely that one is
    // left.
    EXPECT_NE(c.colBackStitches.find(BackstitchLineKey(4, 4, 4.5, 4)), nullptr);
    EXPECT_EQ(c.cul1(20, 3), 0);
    EXPECT_FALSE(c.bchangedsincesave());
    EXPECT_TRUE(readText(Routines::saveLogPath()).contains(target));

    // Reading the file back shows that the short lines were dropped before writing, not just from
    // the chart in memory.
    Chart back;
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(LoadChartNew(back, f.readAll()).ok);
    EXPECT_EQ(back.colBackStitches.size(), 1);
}

TEST_F(ChartSavingTest, NonUserSaveKeepsLinesAndLogsNothing) {
    Chart c = chartWithLines();
    ChartSaveOptions o = options();
    o.bUserSave = false;
    const QString target = tmp.filePath(QStringLiteral("copy.chart"));
    ASSERT_TRUE(SaveChart(c, target, o, true));
    EXPECT_EQ(c.colBackStitches.size(), 3);
    EXPECT_EQ(c.cul1(20, 3), 0); // stragglers go on every save
    EXPECT_FALSE(readText(Routines::saveLogPath()).contains(target));
}

// A plain file takes the place of the parent folder, so nothing can be created beneath it. The
// refusal has to come before any tidying: the three lines, the stray cell and the changed mark
// must all survive.
TEST_F(ChartSavingTest, FolderUnderAFileIsReadOnly) {
    QFile file(tmp.filePath(QStringLiteral("Plain")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    Chart c = chartWithLines();
    const Chart before = c;
    EXPECT_FALSE(SaveChart(c, tmp.filePath(QStringLiteral("Plain/Rose.chart")), options()));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral(
                  "Plain is read-only. Try another location. Make sure your file name ends with .Chart")});
    EXPECT_EQ(c.colBackStitches.size(), before.colBackStitches.size());
    EXPECT_EQ(c.cul1(20, 3), 1);
    EXPECT_TRUE(c.bchangedsincesave());
    // The log may not exist yet; the first half of the condition then keeps it from being read.
    EXPECT_FALSE(QFileInfo::exists(Routines::saveLogPath()) &&
                 readText(Routines::saveLogPath()).contains(QStringLiteral("Rose")));
}

TEST_F(ChartSavingTest, PermissionReadOnlyFolder) {
    // Permission bits do not stop root from writing, so the refusal could not be provoked.
    if (geteuid() == 0) GTEST_SKIP() << "root can write into any folder";
    const QString folder = tmp.filePath(QStringLiteral("Locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Chart c = chartWithLines();
    // EXPECT rather than ASSERT, so a failure here does not return before the permissions are
    // restored.
    EXPECT_FALSE(SaveChart(c, folder + QStringLiteral("/Rose.chart"), options()));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(dialogs.wasShown(readOnlyFolderMessage(folder)));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Rose.chart")));
}

TEST_F(ChartSavingTest, FailedWriteKeepsTheChartChanged) {
    // A folder stands where the file should go: the write cannot replace it.
    const QString target = tmp.filePath(QStringLiteral("Taken.chart"));
    // The inner folder keeps the target from being empty, so it cannot simply be removed or
    // renamed over. The parent does accept files, so this save fails at the write itself.
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inner")));
    Chart c = chartWithLines();
    EXPECT_FALSE(SaveChart(c, target, options()));
    EXPECT_TRUE(
        dialogs.wasShown(QStringLiteral("File has not saved correctly.. please try another location")));
    // A failed save must not look like a finished one: the chart stays changed and takes on
    // neither the saved mark nor a file name.
    EXPECT_TRUE(c.bchangedsincesave());
    EXPECT_FALSE(c.bSavedAlready);
    EXPECT_TRUE(c.m_originalname.isEmpty());
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST(ChartSavingFolders, Probe) {
    QTemporaryDir dir;
    EXPECT_TRUE(folderAcceptsFiles(dir.path()));
    // A folder that does not exist yet counts as accepting files, whereas the plain file below
    // does not.
    EXPECT_TRUE(folderAcceptsFiles(dir.filePath(QStringLiteral("missing"))));
    QFile f(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(folderAcceptsFiles(dir.filePath(QStringLiteral("file"))));
    // The probe leaves nothing behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("file")});
}
