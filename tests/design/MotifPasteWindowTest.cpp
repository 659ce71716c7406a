// Motifs, words and hardanger blocks pasted into a chart through the window, selections saved as
// motifs and copies kept as recent clips.
#include "AppFixture.h"
#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ShellCanvases.h"
#include "formats/MotifFile.h"
#include "formats/MotifFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Opens a chart with a small known palette at a fixed zoom, so that tests can paste by mouse and
// compare colours.
class MotifPasteWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        const int slot = app->CreateNewDoc(120, 90, 14.0, true, false, false, false, false);
        ASSERT_GE(slot, 0);
        win = app->charts[std::size_t(slot)];
        win->Event_Activate();
        // Palette entries start at 1, as 0 in a cell means no stitch. The hues 60, 120 and so on
        // up to 300 make all five colours differ, so comparing RGB values really tells the threads
        // apart.
        win->palTotalcols = 5;
        for (int i = 1; i <= 5; ++i) {
            win->palRGB[i] = QColor::fromHsv(i * 60, 200, 200);
            win->palrgbalt[i] = win->palRGB[i];
            win->palStrands[i] = 2;
            win->palNumber[i] = QString::number(300 + i);
            win->palName[i] = QStringLiteral("Thread %1").arg(i);
            win->palSymbol[i] = i;
        }
        win->currcolor = 2;
        win->setZoom(8);
    }
    void TearDown() override {
        // Copies are saved as recent clips in the background, so that work is allowed to end
        // before the charts and the application go away.
        app->recentClipSaving.waitForFinished();
        closeAllCharts();
        AppFixture::TearDown();
    }
    // Pastes the clip with its top-left... centred on cell (x, y), as a click while pasting does.
    void pasteAt(int x, int y, int mode) {
        // Prepares the paste, switches to the wanted mode and clicks the middle of the cell. With
        // cells of 8 pixels and the view at the chart's origin, cell 20 lies at 20 * 8 + 4 = 164.
        win->DoPaste(false);
        win->SetDrawMode(mode);
        const QPoint at((x - win->TopLeftX) * win->SquareSize + win->SquareSize / 2,
                        (y - win->TopLeftY) * win->squaresizey + win->squaresizey / 2);
        QTest::mouseMove(win->maingrid(), at);
        QTest::mousePress(win->maingrid(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(win->maingrid(), Qt::LeftButton, {}, at);
    }
    // Counts cells whose full-stitch colour is not 0. Tests compare counts from before and after a
    // paste.
    int coloured() const {
        int n = 0;
        for (int x = 0; x < win->ChartWidth; ++x)
            for (int y = 0; y < win->ChartHeight; ++y)
                n += win->cul1(x, y) != 0;
        return n;
    }
    // Writes one letter of a set as a motif file, five cells high, in a checkerboard of coloured
    // and empty cells. A width of 4 gives 20 cells, 10 of them coloured. The number is padded to
    // two digits, so letter 8 becomes 08.motif.
    void letter(const QString& folder, int n, int width) {
        QStringList t{"\"Stitch Motif V2\"", QString::number(width), "5", QString::number(width * 5)};
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < 5; ++y)
                t << QString::number(x) << QString::number(y) << ((x + y) % 2 ? "1" : "0") << "0" << "0";
        t << "0" << "0" << "1" << "\"a\"" << "\"1\"" << "0" << "#TRUE#";
        writeAll(QDir(folder).filePath(QStringLiteral("%1.motif").arg(n, 2, 10, QLatin1Char('0'))), tokenLines(t));
    }
    DesignWindow* win = nullptr;
};

TEST_F(MotifPasteWindowTest, AMotifAWordAndABlockPasteIntoTheChart) {
    // A 4 x 3 motif of its own two colours.
    InternalClip source;
    // Right and bottom are the last column and row, not counts: 3 and 2 describe 4 by 3 cells.
    source.selright = 3;
    source.selbottom = 2;
    source.motifcolors = 2;
    source.palRGB[1] = QColor(10, 20, 30);
    source.palRGB[2] = QColor(250, 200, 10);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            source.col1_copy[CellIndex(x, y)] = std::uint8_t(1 + (x + y) % 2);
    const QString motif = tmp.filePath(QStringLiteral("Rose.motif"));
    QString why;
    ASSERT_TRUE(writeMotifFile(motif, composeClipMotif(source, nullptr), &why));
    ASSERT_TRUE(app->LoadMotif(motif, false));
    EXPECT_EQ(app->selright, 4);
    pasteAt(20, 20, DrawMode::Paste);
    // All 12 cells of the motif hold colour 1 or 2, none is empty, and the chart was blank before.
    EXPECT_EQ(coloured(), 12);
    // The motif's colours joined the chart's palette.
    EXPECT_GT(win->palTotalcols, 5);

    // "Hello" from a letter set, in the current colour.
    const QString set = QDir(app->folder_support).filePath(QStringLiteral("bsalphabets/Block"));
    QDir().mkpath(set);
    // "Hello" has four different letters, so four files are enough for its five places.
    for (int n : {8, 41, 48, 51})
        letter(set, n, 4);
    app->CopyCreateClipFromLetters(QStringLiteral("Block"), QStringLiteral("Hello"));
    EXPECT_EQ(app->internalClip.ColorsMappedTo, app->iActiveDoc);
    EXPECT_EQ(app->selbottom, 12);
    // The chart already holds the motif, so the word is measured as a difference.
    const int before = coloured();
    pasteAt(60, 40, DrawMode::Paste);
    EXPECT_EQ(coloured() - before, 5 * 10); // five letters of ten coloured cells each

    // A hardanger block of 16 lines.
    const qsizetype lines = win->colBackStitches.size();
    app->CreateHardanger(3, 4);
    pasteAt(30, 70, DrawMode::Paste);
    EXPECT_EQ(win->colBackStitches.size() - lines, 16);

    // Saves a picture of the window only when the variable names a folder; ordinary runs skip
    // this.
    if (const QByteArray dir = qgetenv("KESTROVA_SHOTS"); !dir.isEmpty())
        win->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("motif-paste.png")));
}

TEST_F(MotifPasteWindowTest, ASelectionSavedAsAMotifOpensAsTheSameChart) {
    for (int x = 10; x < 22; ++x)
        for (int y = 5; y < 13; ++y)
            win->SetFull(x, y, 1 + (x + y) % 5);
    // The selection covers columns 10 to 21 and rows 5 to 12, both ends included, which gives the
    // 12, 8 and 96 cells expected in the file's header.
    win->selectedx = 10, win->selectedy = 5, win->selectedxx = 21, win->selectedyy = 12;
    win->StartSelector(10, 5, 21, 12);
    QDir().mkpath(app->folder_myMotifs);
    // The answer is queued before the call that opens the dialog. It has no extension, and the
    // file is expected with .motif added.
    dialogs.answer(QDir(app->folder_myMotifs).filePath(QStringLiteral("flower")));
    win->saveasmotif(false, false, QString());
    const QString saved = QDir(app->folder_myMotifs).filePath(QStringLiteral("flower.motif"));
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_TRUE(readAll(saved).startsWith("\"Quelba Motif V1\"\r\n12\r\n8\r\n96\r\n0\r\n0\r\n"));
    // Read back as a chart and compared by colour, not by palette number, because the motif may
    // number its colours differently. Cell (0, 0) corresponds to (10, 5) in the chart.
    Chart opened;
    ASSERT_TRUE(LoadMotifAsChart(opened, saved).ok);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(opened.palRGB[opened.cul1(x, y)].rgb(), win->palRGB[win->cul1(x + 10, y + 5)].rgb());

    // A speciality stitch saved outside the specials folder is saved, with a warning.
    dialogs.answer(tmp.filePath(QStringLiteral("elsewhere.motif")));
    win->saveasmotif(true, false, QString());
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("elsewhere.motif"))));
    EXPECT_TRUE(dialogs.wasShown(
        QStringLiteral("Saving a speciality stitch in another place will prevent it from appearing in the list.")));
    // A cancelled dialog writes nothing.
    dialogs.answer(QVariant());
    win->saveasmotif(false, false, QString());
}

TEST_F(MotifPasteWindowTest, CopiesAreKeptAsTheNewestRecentClips) {
    const QString clips = app->folder_RecentClips;
    // A folder among the clips, which the clean-up has to leave alone.
    QDir().mkpath(clips + QStringLiteral("/stray"));
    for (int i = 0; i < 41; ++i) {
        const QString file = QDir(clips).filePath(QStringLiteral("old%1.motif").arg(i, 2, 10, QLatin1Char('0')));
        writeAll(file, "x");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Gives each file its own time, one second apart and about an hour old. old00 is thus the
        // oldest, and all of them are older than the clip the copy will write.
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 + i), QFileDevice::FileModificationTime);
    }
    win->SetFull(3, 3, 2);
    win->selectedx = 0, win->selectedy = 0, win->selectedxx = 5, win->selectedyy = 5;
    win->StartSelector(0, 0, 5, 5);
    QAction* copy = win->menuItem(QStringLiteral("mEditmEditCopy"));
    ASSERT_NE(copy, nullptr);
    // Enabled by hand, since no enabling pass has run since the selection was made.
    copy->setEnabled(true);
    copy->trigger();
    app->recentClipSaving.waitForFinished();
    // 41 old files and the new one make 42, so two have to go to leave 40, and old00 must be among
    // them.
    EXPECT_EQ(MotifFolders::clipCount(clips), 40);
    EXPECT_TRUE(QFileInfo(clips + QStringLiteral("/stray")).isDir());
    EXPECT_FALSE(QFileInfo::exists(QDir(clips).filePath(QStringLiteral("old00.motif"))));
    // The prepared files start with "old", so names starting with 2 single out the clip written by
    // the copy.
    const QStringList fresh = QDir(clips).entryList({QStringLiteral("2*.motif")}, QDir::Files);
    ASSERT_EQ(fresh.size(), 1);
    Chart clip;
    ASSERT_TRUE(LoadMotifAsChart(clip, QDir(clips).filePath(fresh[0])).ok);
    // The selection began at (0, 0), so the stitch keeps its position (3, 3) in the clip.
    EXPECT_EQ(clip.palRGB[clip.cul1(3, 3)].rgb(), win->palRGB[2].rgb());

    // With the preference off nothing is written.
    app->saverecentclips = false;
    // The same selection is copied again, so only the preference can explain that the number of
    // new clips stays at one.
    copy->trigger();
    app->recentClipSaving.waitForFinished();
    EXPECT_EQ(QDir(clips).entryList({QStringLiteral("2*.motif")}, QDir::Files).size(), 1);
}

} // namespace
