// The thread list CSV: the rows as spreadsheets read them, and the command that writes it from a
// copy of the chart.
#include "ChartWindows.h"

#include "app/Kestrova.h"
#include "chart/Chart.h"
#include "chart/Usage.h"
#include "design/DesignWindow.h"
#include "windows/FileExportCommands.h"
#include "windows/ThreadUsageCsv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A chart with one thread, whose numbers the length tests rely on. Palette entries start at index
// 1. The thread uses 1200 stitches of 0.5 inch, 10 knots of 1.5 inches and 36 inches of
// backstitch: 600 + 15 + 36 = 651 inches.
struct Rig {
    Chart chart;
    ChartUsage usage;
    Rig() {
        chart.palTotalcols = 1;
        chart.palNumber[1] = QStringLiteral("310");
        chart.palName[1] = QStringLiteral("Black");
        chart.palStrands[1] = 2;
        usage.dfStitchLength = 0.5;
        usage.dfKnotLength = 1.5;
        usage.Count_Stitches[1] = 1200;
        usage.Count_Knots[1] = 10;
        usage.Count_BackstitchInches[1] = 36;
    }
    // Builds the CSV from the current chart and usage on each call, so a test can alter the rig
    // between calls. The third column's heading comes from the options, not from the writer
    // itself.
    QString csv(bool metric = false, bool multiply = false) const {
        ThreadCsvOptions o;
        o.metric = metric;
        o.optMultiply = multiply;
        o.commentsHeading = QStringLiteral("Comments");
        return QString::fromUtf8(ThreadUsageCSV(chart, usage, o));
    }
};

TEST(ThreadUsageCsv, RowsAndHeaderInYardsAndCentimetres) {
    Rig rig;
    // 651 inches / 36 is 18.08 yards. The last column counts stitches alone: it says 1200, without
    // the 10 knots that are part of the length.
    EXPECT_EQ(rig.csv(), QStringLiteral("Number,Name:,Comments,Strands,Length /  yd.,Stitches\r\n"
                                        "310,Black,,2,18.08,1200\r\n"));
    // optMultiply multiplies the length by the strand count: 18.083 * 2 = 36.17.
    EXPECT_TRUE(rig.csv(false, true).contains(QStringLiteral(",36.17,")));
    // In centimetres, 651 * 2.54 = 1653.54.
    EXPECT_EQ(rig.csv(true), QStringLiteral("Number,Name:,Comments,Strands,Length /  cm.,Stitches\r\n"
                                            "310,Black,,2,1653.54,1200\r\n"));
    // A title line first, trimmed, with the copyright.
    rig.chart.ChartTitle = QStringLiteral("  Roses ");
    // The title line ends in a bare line feed while header and rows end in CR LF, so counting CR
    // LF pairs leaves the title out.
    EXPECT_TRUE(rig.csv().startsWith(QStringLiteral("Roses\nNumber,")));
    rig.chart.mCopyRite = QStringLiteral("(c) Ann");
    EXPECT_TRUE(rig.csv().startsWith(QStringLiteral("Roses (c) Ann\nNumber,")));
    // No palette: the header only.
    rig.chart.palTotalcols = 0;
    rig.chart.ChartTitle.clear();
    EXPECT_EQ(rig.csv().count(QStringLiteral("\r\n")), 1);
}

// The length is converted to the output unit before it is compared with a hundredth. So 0.2 inch
// is a dash in yards (0.0056) but .51 in centimetres (0.508). Values below one are written without
// the leading zero.
TEST(ThreadUsageCsv, LengthsBelowAHundredthAreADash) {
    ThreadCsvOptions yards, cm;
    cm.metric = true;
    struct Case {
        double inches;
        qint64 strands;
        const ThreadCsvOptions* o;
        const char* text;
    } const cases[] = {{0.2, 2, &yards, "-"}, {0.2, 2, &cm, ".51"}, {0, 2, &cm, "-"},
                       {18, 2, &yards, ".50"}, {36, 2, &yards, "1.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(csvLength(c.inches, c.strands, *c.o), QString::fromLatin1(c.text)) << c.inches;
    // A quarter inch is 0.0069 yard, which alone would be a dash; doubled for two strands it is
    // 0.0139 and prints as .01. Testing the threshold before multiplying would lose it.
    ThreadCsvOptions multiplied;
    multiplied.optMultiply = true;
    EXPECT_EQ(csvLength(0.25, 2, multiplied), QStringLiteral(".01")); // the threshold comes after both
    EXPECT_EQ(csvLength(0.25, 2, yards), QStringLiteral("-"));
}

// A field holding a comma, a quote or a line break is put in quotes, with inner quotes doubled. A
// field starting with =, +, - or @ gets an apostrophe so that a spreadsheet takes it as text. The
// apostrophe goes in before the quoting: =a,b becomes "'=a,b", with the apostrophe inside the
// quotes.
TEST(ThreadUsageCsv, TextsAreQuotedAndFormulasDefused) {
    struct Case {
        const char* in;
        const char* out;
    } const cases[] = {{"Red, \"deep\"", "\"Red, \"\"deep\"\"\""},
                       {"=SUM(A1)", "'=SUM(A1)"},
                       {"+1", "'+1"},
                       {"-x", "'-x"},
                       {"@cmd", "'@cmd"},
                       {"two\nlines", "\"two\nlines\""},
                       {"=a,b", "\"'=a,b\""},
                       {"Black", "Black"},
                       {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(csvField(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    Rig rig;
    rig.chart.palName[1] = QStringLiteral("Red, \"deep\"");
    // palInfo fills the Comments column, and it passes through the same quoting and apostrophe
    // rules as the name.
    rig.chart.palInfo[1] = QStringLiteral("=SUM(A1)");
    EXPECT_TRUE(rig.csv().contains(QStringLiteral("310,\"Red, \"\"deep\"\"\",'=SUM(A1),2,18.08,1200\r\n")));
}

// The trimmed title comes first, then the chart file's name, then Untitled. A title of blanks
// counts as none. A .chart ending is dropped whatever its case, and a slash becomes a hyphen
// because it would otherwise split the name into a folder and a file.
TEST(ThreadUsageCsv, SuggestedNameIsTheChartsName) {
    struct Case {
        const char* title;
        const char* file;
        const char* name;
    } const cases[] = {{"  Rose  ", "/charts/Heart.chart", "Rose.csv"},
                       {"", "/charts/Knitted Heart.chart", "Knitted Heart.csv"},
                       {" ", "", "Untitled.csv"},
                       {"Spring/Summer", "", "Spring-Summer.csv"},
                       {"Heart.CHART", "/charts/Heart.CHART", "Heart.csv"}};
    for (const Case& c : cases) {
        Chart chart;
        chart.ChartTitle = QString::fromUtf8(c.title);
        chart.m_originalname = QString::fromUtf8(c.file);
        EXPECT_EQ(csvSuggestedName(chart), QString::fromUtf8(c.name)) << c.title << " " << c.file;
    }
}

class ThreadCsvCommandTest : public ChartWindowTest {};

TEST_F(ThreadCsvCommandTest, ProposesTheChartsNameInDocuments) {
    // Without a title the proposal has to come from the file name given by the save below.
    win->ChartTitle.clear();
    const QString own = QDir(documents()).filePath(QStringLiteral("Heart.chart"));
    ASSERT_TRUE(win->SaveChart(own, true, true, false, false));
    // Forgets what the save may have recorded, so that shown[0] is the command's own dialog.
    dialogs.clear();
    // No answer was queued, so the dialog counts as cancelled. The command still returns true,
    // since cancelling is not a failure.
    EXPECT_TRUE(_mnuCSV_Action(*win)); // cancelled
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(QFileInfo(dialogs.shown[0].initial).fileName(), QStringLiteral("Heart.csv"));
}

TEST_F(ThreadCsvCommandTest, WritesTheListAndLeavesTheChartAsItWas) {
    win->Add_Stitch(2, 2, Chart::kFull, 1);
    win->Add_Stitch(3, 2, Chart::kFull, 1);
    win->ChartTitle = QStringLiteral("Rose");
    // Copies just the Chart part of the window, as a snapshot to compare with after the command
    // has run.
    const Chart before = static_cast<const Chart&>(*win);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("rose.csv"));
    dialogs.answer(path);
    EXPECT_TRUE(_mnuCSV_Action(*win));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Rose\n")));
    // One line end for the header and one for each palette colour, whether or not it has stitches;
    // the title line adds none.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1 + win->palTotalcols);
    EXPECT_TRUE(text.contains(QStringLiteral(",2\r\n"))); // the two stitches of thread 1
    // After writing, the command asks the desktop to open the file.
    EXPECT_EQ(dialogs.openedUrls(), QStringList{QUrl::fromLocalFile(path).toString()});
    EXPECT_TRUE(win->Stitches1 == before.Stitches1);
    EXPECT_EQ(win->palTotalcols, before.palTotalcols);

    // Cancelled: nothing written, no failure. A folder that cannot take the file: a message.
    EXPECT_TRUE(_mnuCSV_Action(*win));
    // Neither missing nor sub exists, so the file cannot be created and the command returns false.
    const QString unreachable = QDir(dir.path()).filePath(QStringLiteral("missing/sub/rose.csv"));
    dialogs.answer(unreachable);
    EXPECT_FALSE(_mnuCSV_Action(*win));
    // The message names what was not written (the key), where, and why.
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString said = dialogs.messages().first();
    EXPECT_TRUE(said.startsWith(QStringLiteral("The key could not be written as CSV: ") + unreachable)) << said.toStdString();
    // The reason follows the first line break. Its wording depends on the system, so the test asks
    // just that there is some.
    EXPECT_GT(said.section(u'\n', 1).trimmed().size(), 0) << said.toStdString();
}

// With no program on the desktop for the file, the user is told where the key was written.
TEST_F(ThreadCsvCommandTest, WithoutAProgramForItTheKeysPlaceIsShown) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("rose.csv"));
    dialogs.answer(path);
    // Makes opening the file fail although writing it succeeds. The command still returns true,
    // and the message takes the place of the opened file.
    dialogs.urlFails = true;
    EXPECT_TRUE(_mnuCSV_Action(*win));
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QDir::toNativeSeparators(path))) << qPrintable(dialogs.messages().first());
}

TEST_F(ThreadCsvCommandTest, ThreadSorterNeedsColoursAndAPrinter) {
    // A cancelled print dialog prints nothing; an empty palette shows no dialog at all.
    EXPECT_FALSE(_mnuThreadSorter_Action(*win, 3));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("dialog"));
    // The palette size is set to zero just for the second call and then put back, so the window is
    // closed with its real count. The dialog count staying at 1 shows that the empty palette
    // returned before a dialog was opened.
    const int colours = win->palTotalcols;
    win->palTotalcols = 0;
    EXPECT_FALSE(_mnuThreadSorter_Action(*win, 3));
    EXPECT_EQ(dialogs.shown.size(), 1);
    win->palTotalcols = colours;
}

} // namespace

#include "windows/winProperties.h"

namespace {

// Stitches divided by the fabric count give inches: 140 / 14 = 10 and 70 / 14 = 5. Yards divide
// that by 36, so 0.28 and 0.14 print as 0.3 and 0.1; centimetres multiply by 2.54. When both flags
// are set, metric wins.
TEST(ChartPropertiesSize, CentimetresBeforeYardsBeforeInches) {
    struct Case {
        bool metric, yards;
        const char* text;
    } const cases[] = {{false, false, "10.0 x 5.0 in."},
                       {true, false, "25.4 x 12.7 cm"},
                       {false, true, "0.3 x 0.1 yd."},
                       {true, true, "25.4 x 12.7 cm"}};
    for (const Case& c : cases)
        EXPECT_EQ(chartSizeText(140, 70, 14, c.metric, c.yards), QString::fromLatin1(c.text));
    // No fabric count: no size to give.
    EXPECT_EQ(chartSizeText(140, 70, 0, false, false), QStringLiteral("-"));
}

} // namespace
