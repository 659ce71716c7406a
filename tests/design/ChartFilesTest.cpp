// Opening and saving charts from their windows, end to end, with scripted dialog answers.
#include "AppFixture.h"

#include "base/Routines.h"
#include "chart/ChartFile.h"
#include "design/DesignWindow.h"
#include "formats/MotifFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Drives chart windows through saving, closing and opening, then checks three places: the bytes
// and files on disk, the window's own state, and the application's record of last and recent
// files. Each test queues its answers in `dialogs` before the action that will ask, and the
// dialogs take them in that order; afterwards `dialogs.shown` and `dialogs.messages()` tell what
// was asked. Most scenarios start from a blank chart, put content straight into its fields, and
// set the changed flag by hand where closing has to ask. Windows are deleted late, so a close is
// followed by `flush()` before anything is concluded about the window's lifetime.
class ChartFilesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
    }
    // Open charts are closed while the base fixture is still in place, the reverse of the order in
    // SetUp.
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // Qt only queues an object handed to deleteLater, and a test body does not return to the event
    // loop. Sending the deferred deletes here, for all objects, makes a closed window really go
    // away, which the QPointer checks after `close()` depend on.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A negative slot means no document was made and gives nullptr; otherwise the slot is the
    // index of the new window in `app->charts`. The default size of 40 by 30 matters to `draw`,
    // which uses the last cell.
    DesignWindow* newChart(int width = 40, int height = 30) {
        const int slot = app->CreateNewDoc(width, height, 14.0, false, false, false, false, false);
        return slot < 0 ? nullptr : app->charts[slot];
    }
    // Gives the chart one of each kind of content that a save has to carry: full stitches, a cell
    // shared by two part stitches, a backstitch and a knot, drawn in three threads. It needs a
    // chart of at least 40 by 30 cells.
    static void draw(DesignWindow* win) {
        win->palTotalcols = 3;
        // Threads are numbered from 1, so entry 0 is left as the new chart had it. Thread 2, for
        // example, gets the colour (80, 140, 90), the number "702", the name "Thread 2" and symbol
        // 2. The symbols differ on purpose: a shared one would bring up the duplicate question on
        // opening.
        for (int i = 1; i <= 3; ++i) {
            win->palRGB[i] = QColor(40 * i, 200 - 30 * i, 90);
            win->palNumber[i] = QString::number(700 + i);
            win->palName[i] = QStringLiteral("Thread %1").arg(i);
            win->palSymbol[i] = i;
        }
        win->Add_Stitch(2, 3, Chart::kFull, 1);
        // Two opposite corners of one cell in different threads, so that `cul1`, `cul2` and
        // `hsdir` of (5, 5) all have something to lose in a round trip.
        win->Add_Stitch(5, 5, Chart::kLowerLeft, 2);
        win->Add_Stitch(5, 5, Chart::kUpperRight, 3);
        // Cells count from 0, so (39, 29) is the bottom right cell of the default chart and shows
        // up a size or offset that is one short.
        win->Add_Stitch(39, 29, Chart::kFull, 3);
        BackStitch b;
        b.x1 = 1;
        b.y1 = 1;
        b.x2 = 4;
        b.y2 = 2;
        b.cul = 2;
        b.CreateStringVersion();
        win->colBackStitches.insert(BackstitchLineKey(b), b);
        Knot k;
        k.x1 = 3.5;
        k.y1 = 2;
        k.Cul = 3;
        win->colKnots.insert(GetKnotKey(k), k);
        // With an argument this sets the changed flag, without one it reads it. The flag is what
        // makes closing ask about saving, so the close tests rely on it being set here.
        win->bchangedsincesave(true);
    }
    // Searches from the newest dialog back, because a question may follow the save dialog, as the
    // font question does for alphabets. The result is the path the last save dialog offered, or an
    // empty string when none was shown.
    QString lastSaveInitial() const {
        for (auto it = dialogs.shown.crbegin(); it != dialogs.shown.crend(); ++it)
            if (it->kind == u"save") return it->initial;
        return {};
    }
    // Counts since the last `dialogs.clear()`, so a test clears first and then expects 0 for a
    // silent save or 1 for one that asked. Each comparison adds 0 or 1.
    int saveDialogs() const {
        int n = 0;
        for (const auto& d : dialogs.shown)
            n += d.kind == u"save";
        return n;
    }
};

TEST_F(ChartFilesTest, SaveCloseAndOpenAgain) {
    DesignWindow* win = newChart();
    ASSERT_NE(win, nullptr);
    draw(win);
    // Copies only the chart data out of the window. The copy outlives the window, which is deleted
    // below, and it is taken before the stitch at (7, 7) is added, so that stitch has to be
    // checked against a plain number.
    const Chart drawn = *win;

    // A new chart asks, in the chart folder, with "newchart.chart"; the typed name gets its ".chart".
    dialogs.answer(QDir(app->folder_mycharts).filePath(QStringLiteral("Rose")));
    EXPECT_TRUE(win->FileSaveAsCode(false, false, false));
    EXPECT_EQ(lastSaveInitial(), QDir(app->folder_mycharts).filePath(QStringLiteral("newchart.chart")));
    EXPECT_TRUE(dialogs.shown.last().filter.contains(QStringLiteral("*.chart")));
    const QString path = QDir(app->folder_mycharts).filePath(QStringLiteral("Rose.chart"));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Rose.chart"));
    EXPECT_EQ(win->m_originalname, path);
    EXPECT_TRUE(win->bSavedAlready);
    EXPECT_EQ(app->LastChart, path);
    EXPECT_EQ(app->recentfiles.value(0), path);
    EXPECT_FALSE(win->bchangedsincesave());
    EXPECT_EQ(app->recentfiles[0], path);
    EXPECT_EQ(app->LastFolder, app->folder_mycharts);
    EXPECT_EQ(app->LastChart, path);

    // The second Save writes the same file without asking.
    win->Add_Stitch(7, 7, Chart::kFull, 1);
    win->bchangedsincesave(true);
    dialogs.clear();
    EXPECT_TRUE(win->FileSaveAsCode(false, false, false));
    EXPECT_EQ(saveDialogs(), 0);

    // A QPointer turns null when its object is destroyed. After the flush `win` itself dangles and
    // must not be used again.
    QPointer<DesignWindow> closing(win);
    EXPECT_TRUE(win->close());
    flush();
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(app->openChartCount(), 0);

    app->Event_OpenDocument(path);
    ASSERT_EQ(app->openChartCount(), 1);
    DesignWindow* opened = app->charts[app->iActiveDoc];
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Rose.chart"));
    EXPECT_EQ(opened->m_originalname, path);
    EXPECT_TRUE(opened->bSavedAlready);
    // The path was already in the list from the save. Opening it must leave it in first place
    // without a second entry right behind.
    EXPECT_EQ(app->recentfiles[0], path);
    EXPECT_NE(app->recentfiles[1], path);
    EXPECT_EQ(opened->ChartWidth, drawn.ChartWidth);
    EXPECT_EQ(opened->ChartHeight, drawn.ChartHeight);
    EXPECT_EQ(opened->cul1(2, 3), 1);
    EXPECT_EQ(opened->cul1(5, 5), drawn.cul1(5, 5));
    EXPECT_EQ(opened->cul2(5, 5), drawn.cul2(5, 5));
    EXPECT_EQ(opened->hsdir(5, 5), drawn.hsdir(5, 5));
    EXPECT_EQ(opened->cul1(7, 7), 1);
    EXPECT_EQ(opened->cul1(39, 29), 3);
    EXPECT_TRUE(opened->colBackStitches == drawn.colBackStitches);
    EXPECT_TRUE(opened->colKnots == drawn.colKnots);
    EXPECT_EQ(opened->palTotalcols, 3);
    // Starts at 0 although `draw` fills only 1 to 3: the entry it leaves alone has to come back
    // unchanged too.
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(opened->palRGB[i], drawn.palRGB[i]) << i;
        EXPECT_EQ(opened->palNumber[i], drawn.palNumber[i]) << i;
        EXPECT_EQ(opened->palName[i], drawn.palName[i]) << i;
    }
    // Covers everything since the clear before the second Save, so neither the closing nor the
    // opening may have raised a message.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(ChartFilesTest, SaveAsSuggestsTheFileNameAndTemplatesStartInTheirFolder) {
    DesignWindow* win = newChart();
    draw(win);
    const QString path = QDir(app->folder_mycharts).filePath(QStringLiteral("Rose.chart"));
    dialogs.answer(path);
    ASSERT_TRUE(win->FileSaveAsCode(false, false, false));
    EXPECT_TRUE(QFileInfo::exists(path)); // typed with its extension: used as typed

    // With no answer queued the save dialog comes back as cancelled, but the path it offered is
    // still recorded and can be checked.
    dialogs.clear();
    EXPECT_FALSE(win->_FileSaveAs_Action()); // cancelled
    EXPECT_EQ(lastSaveInitial(), path);

    dialogs.clear();
    dialogs.answer(QDir(app->folder_templates).filePath(QStringLiteral("Start")));
    // Only the folder changes in the suggestion: Rose.chart from the chart folder is offered as
    // Rose.chart in the templates folder. Once saved as Start, the window belongs to the template
    // file, and the next save starts from there.
    EXPECT_TRUE(win->_fileSaveAsTemplate_Action());
    EXPECT_EQ(lastSaveInitial(), QDir(app->folder_templates).filePath(QStringLiteral("Rose.chart")));
    EXPECT_EQ(win->m_originalname, QDir(app->folder_templates).filePath(QStringLiteral("Start.chart")));
    EXPECT_EQ(app->LastFolder, app->folder_templates);
}

// One window goes through four refusals in a row. Each part depends on the one before having left
// the chart unsaved and marked as changed; without that the close further down would not ask.
TEST_F(ChartFilesTest, CancelReadOnlyFolderAndReadOnlyChartChangeNothing) {
    DesignWindow* win = newChart();
    draw(win);
    // Cancelled.
    EXPECT_FALSE(win->FileSaveAsCode(true, false, false));
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_FALSE(win->bSavedAlready);
    EXPECT_TRUE(win->m_originalname.isEmpty());
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Untitled"));
    // The chart folder has nothing in it before the first save, so an empty folder proves that the
    // cancelled save left no file behind.
    EXPECT_TRUE(QDir(app->folder_mycharts).isEmpty());

    // A folder that cannot be written (even by root: it is a file).
    const QString plain = tmp.filePath(QStringLiteral("Plain"));
    writeAll(plain, "not a folder");
    dialogs.clear();
    dialogs.answer(plain + QStringLiteral("/Rose"));
    EXPECT_FALSE(win->FileSaveAsCode(true, false, false));
    // The message gives only the last part of the folder's path: for a save to ".../Plain/Rose" it
    // speaks of "Plain".
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral(
                  "Plain is read-only. Try another location. Make sure your file name ends with .Chart")});
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_FALSE(win->bSavedAlready);
    EXPECT_EQ(readAll(plain), QByteArray("not a folder"));

    // The close question's Save keeps the window when the save did not happen.
    dialogs.clear();
    // Numbers answer a question by button position, counted from 0. The order of the queue
    // matters: the close question comes first, and its Save then opens the save dialog, which
    // takes the second answer.
    dialogs.answer(0);  // Save
    dialogs.answer({}); // the save dialog is cancelled
    QPointer<DesignWindow> kept(win);
    EXPECT_FALSE(win->close());
    // If the refused close had queued a deletion after all, it would happen here and the next
    // check would catch it.
    flush();
    EXPECT_FALSE(kept.isNull());

    // A read-only chart is never saved, whichever command asks.
    win->bReadOnly = true;
    dialogs.clear();
    EXPECT_FALSE(win->FileSaveAsCode(false, false, false));
    EXPECT_FALSE(win->_fileSaveAsTemplate_Action());
    EXPECT_FALSE(win->_mnuOldSave_Action());
    // The refusal has to come before any dialog, so the user is not asked for a name that would
    // then go unused.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ChartFilesTest, CloseQuestionSavesThenCloses) {
    DesignWindow* win = newChart();
    draw(win);
    // The extension is recognised whatever its case. If it were not, ".chart" would be added to
    // the name and the check for exactly this path would find no file.
    const QString path = QDir(app->folder_mycharts).filePath(QStringLiteral("Closing.CHART"));
    dialogs.answer(0); // Save
    dialogs.answer(path);
    QPointer<DesignWindow> closing(win);
    EXPECT_TRUE(win->close());
    flush();
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(ChartFilesTest, DamagedFilesOpenNothingAndStayUntouched) {
    // The three cases fail at different points: a known header followed by a meaningless body,
    // text of sufficient length with another header, and a file too short to hold a header. An
    // empty `message` means that one message must appear but its wording is left open.
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"Damaged.chart", QByteArray("Vesk Version 2018  ") + QByteArray(300, 'x'), QString()},
        {"Foreign.chart", QByteArray("Something else entirely, long enough"),
         QStringLiteral("Unrecognised File Format")},
        {"Tiny.chart", QByteArray("Ve"), QString()},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        const QString path = QDir(app->folder_mycharts).filePath(QString::fromLatin1(c.name));
        writeAll(path, c.bytes);
        app->Event_OpenDocument(path);
        // A failed open still leaves a window in the active slot. It must be a blank, untitled
        // chart with no tie to the file, or the next Save would overwrite the user's damaged file.
        DesignWindow* win = app->charts[app->iActiveDoc];
        ASSERT_NE(win, nullptr) << c.name;
        // Stops the test here if the count is wrong, since `first()` below needs a list that is
        // not empty.
        ASSERT_EQ(dialogs.messages().size(), 1) << c.name;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dialogs.messages().first(), c.message) << c.name;
        }
        EXPECT_EQ(win->windowTitle(), QStringLiteral("Untitled")) << c.name;
        EXPECT_TRUE(win->m_originalname.isEmpty()) << c.name;
        EXPECT_FALSE(win->bSavedAlready) << c.name;
        EXPECT_NE(app->recentfiles[0], path) << c.name;
        // Save asks for a new file rather than writing the blank chart over this one.
        dialogs.clear();
        EXPECT_FALSE(win->FileSaveAsCode(false, false, false)) << c.name;
        EXPECT_EQ(saveDialogs(), 1) << c.name;
        EXPECT_EQ(readAll(path), c.bytes) << c.name;
        win->close();
        flush();
    }
    // A path that names no file.
    dialogs.clear();
    // `LoadDoc` reads into a document that already exists, so a small blank one is made to supply
    // the slot.
    const int slot = app->CreateNewDoc(10, 10, 14.0, false, false, false, false, false);
    const QString missing = tmp.filePath(QStringLiteral("missing.chart"));
    EXPECT_FALSE(app->LoadDoc(missing, slot, QString(), false, true));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("An unexpected error occurred while reading from ") +
                          QFileInfo(missing).absoluteFilePath()});
}

TEST_F(ChartFilesTest, NewerFormatWarnsAndDuplicateSymbolsAreOffered) {
    DesignWindow* win = newChart();
    draw(win);
    // Symbols 1, 2, 3 become 1, 2, 1, so threads 1 and 3 share one. The window is then written
    // with `SaveChart`, which leaves its name and title as they were; the last two checks rely on
    // that.
    win->palSymbol[3] = 1;
    const QString path = QDir(app->folder_mycharts).filePath(QStringLiteral("Dupes.chart"));
    ASSERT_TRUE(win->SaveChart(path, true, false, false, false));
    QByteArray bytes = readAll(path);
    // The new header text is exactly as long as the 18 bytes it replaces, so the rest of the file
    // stays at its old offsets and only the version differs.
    bytes.replace(0, 18, "Vesk Version 2020 ");
    writeAll(path, bytes);

    dialogs.clear();
    // One answer serves for two messages: the format warning takes none, and this one goes to the
    // question about symbols.
    dialogs.answer(0); // Yes: number the symbols again
    app->Event_OpenDocument(path);
    DesignWindow* opened = app->charts[app->iActiveDoc];
    ASSERT_NE(opened, win);
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral(
                               "This is a newer file format. I may not recognise all the contents properly"),
                           QStringLiteral("There are duplicated symbols. Shall I fix this?")}));
    // The numbering is 1, 2, 3 in palette order, so only thread 3 changes from what was in the
    // file.
    EXPECT_EQ(opened->palSymbol[1], 1);
    EXPECT_EQ(opened->palSymbol[2], 2);
    EXPECT_EQ(opened->palSymbol[3], 3);
    EXPECT_TRUE(opened->bchangedsincesave()); // files name their creator
    EXPECT_EQ(opened->iViewMode, 0);
    // A read-only copy changes nothing of the window's own file.
    EXPECT_TRUE(win->m_originalname.isEmpty());
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Untitled"));
}

// An older chart whose stitches use threads past its palette count (the file still defines them):
// the program keeps those stitches, and File > Save As must keep the threads they are drawn in.
TEST_F(ChartFilesTest, ThreadsPastThePaletteCountSurviveSaveAsAndOpen) {
    for (const char* fixture : {"legacy-v200-knitting.chart", "legacy-v300-border.chart"}) {
        SCOPED_TRACE(fixture);
        const QString old = QDir(app->folder_mycharts).filePath(QStringLiteral("Old.chart"));
        // `QFile::copy` does not overwrite, so the file left by the first fixture has to go before
        // the second is copied to the same name.
        QFile::remove(old);
        ASSERT_TRUE(QFile::copy(testDataPath(QStringLiteral("charts/") + QString::fromLatin1(fixture)), old));
        app->Event_OpenDocument(old);
        DesignWindow* win = app->charts[app->iActiveDoc];
        ASSERT_NE(win, nullptr);
        const Chart before = *win;
        // Finds the highest thread number used by the first stitch plane or by a knot. With a
        // palette count of 5 and a stitch in thread 8, entries 6 to 8 would be the ones at risk.
        int highest = 0;
        for (int i = 0; i < CellPlane::kSize; ++i)
            highest = std::max<int>(highest, before.Stitches1[i]);
        for (const auto& [key, knot] : before.colKnots)
            highest = std::max<int>(highest, int(knot.Cul));
        // Guards the test itself: a fixture that stays within its palette count would pass
        // everything below without proving anything.
        ASSERT_GT(highest, before.palTotalcols);

        const QString kept = QDir(app->folder_mycharts).filePath(QStringLiteral("Kept"));
        QFile::remove(kept + QStringLiteral(".chart"));
        QFile::remove(kept + QStringLiteral(".chart.border"));
        dialogs.clear();
        dialogs.answer(kept);
        win->menuItem(QStringLiteral("FileSaveAs"))->trigger();
        // The trigger returns no result, so the outcome is read from the window. Only the start of
        // the path is compared, because the save adds an extension to the typed name.
        const QString saved = win->m_originalname;
        ASSERT_TRUE(saved.startsWith(kept)) << saved.toStdString();
        closeAllCharts();
        flush();

        app->Event_OpenDocument(saved);
        DesignWindow* opened = app->charts[app->iActiveDoc];
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->Stitches1 == before.Stitches1);
        EXPECT_EQ(opened->palTotalcols, before.palTotalcols);
        // Runs to the highest thread in use and not to `palTotalcols`, since the entries past the
        // count are the ones this test is about.
        for (int i = 0; i <= highest; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(opened->palRGB[i], before.palRGB[i]);
            EXPECT_EQ(opened->palNumber[i], before.palNumber[i]);
            EXPECT_EQ(opened->palName[i], before.palName[i]);
            EXPECT_EQ(opened->palSymbol[i], before.palSymbol[i]);
            EXPECT_EQ(opened->palStrands[i], before.palStrands[i]);
            EXPECT_EQ(opened->palrgbalt[i], before.palrgbalt[i]);
        }
        closeAllCharts();
        flush();
    }
}

// Opening a chart asks about any two threads of its palette on one symbol, symbol 0 included.
TEST_F(ChartFilesTest, OpeningAChartOffersToNumberSharedSymbolsAgain) {
    const struct {
        int first, second;
        bool asks;
    } cases[] = {{0, 0, true}, {3, 3, true}, {1, 2, false}};
    const QString question = QStringLiteral("There are duplicated symbols. Shall I fix this?");
    int n = 0;
    for (const auto& c : cases) {
        DesignWindow* win = newChart();
        draw(win);
        win->palSymbol[1] = c.first;
        win->palSymbol[2] = c.second;
        // Symbol 7 differs from both symbols in every case, so a question can only come from the
        // first two threads. When it is answered with Yes the whole palette is numbered again: 3,
        // 3, 7 becomes 1, 2, 3, and thread 3 changes as well.
        win->palSymbol[3] = 7;
        const QString path =
            QDir(app->folder_mycharts).filePath(QStringLiteral("Symbols%1.chart").arg(n++));
        ASSERT_TRUE(win->SaveChart(path, true, false, false, false));
        // Clears the flag that `draw` set, so the close asks nothing and really removes the window
        // before the file is opened.
        win->bchangedsincesave(false);
        win->close();
        flush();

        dialogs.clear();
        dialogs.answer(0); // Yes, when asked
        app->Event_OpenDocument(path);
        DesignWindow* opened = app->charts[app->iActiveDoc];
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(dialogs.wasShown(question), c.asks) << c.first << "," << c.second;
        const QList<int> expected =
            c.asks ? QList<int>{1, 2, 3} : QList<int>{c.first, c.second, 7};
        EXPECT_EQ((QList<int>{int(opened->palSymbol[1]), int(opened->palSymbol[2]), int(opened->palSymbol[3])}),
                  expected)
            << c.first << "," << c.second;
        opened->bchangedsincesave(false);
        opened->close();
        flush();
    }
}

TEST_F(ChartFilesTest, BordersGetTheirFolderNameAndExtension) {
    DesignWindow* win = newChart();
    draw(win);
    // This flag alone switches the folder, the proposed name, the file filter and the extension
    // from chart to border.
    win->bIsborder = true;
    const QString lastFolder = app->LastFolder;
    dialogs.answer(QDir(app->folder_borders).filePath(QStringLiteral("Edge")));
    EXPECT_TRUE(win->FileSaveAsCode(false, false, false));
    EXPECT_EQ(lastSaveInitial(), QDir(app->folder_borders).filePath(QStringLiteral("newborder.border")));
    EXPECT_TRUE(dialogs.shown.last().filter.contains(QStringLiteral("*.border")));
    const QString path = QDir(app->folder_borders).filePath(QStringLiteral("Edge.border"));
    EXPECT_TRUE(QFileInfo::exists(path));
    // The folder of the chart saved last, where the read-only copy is offered.
    EXPECT_EQ(app->LastFolder, QFileInfo(path).absolutePath());
    dialogs.clear();
    EXPECT_TRUE(win->FileSaveAsCode(false, false, false));
    EXPECT_EQ(saveDialogs(), 0);

    // A border file opens as a border, and Save writes it back to itself.
    app->Event_OpenDocument(path);
    DesignWindow* opened = app->charts[app->iActiveDoc];
    EXPECT_TRUE(opened->bIsborder);
    dialogs.clear();
    EXPECT_TRUE(opened->FileSaveAsCode(false, false, false));
    EXPECT_EQ(saveDialogs(), 0);
    // No second file beside it (the bundled borders share the folder).
    EXPECT_EQ(QDir(app->folder_borders).entryList({QStringLiteral("Edge*")}, QDir::Files),
              QStringList{QStringLiteral("Edge.border")});
}

TEST_F(ChartFilesTest, ANewChartIsNamedByTheTitleTypedForIt) {
    closeAllCharts();
    // The window shows the title trimmed but otherwise as typed, while the file name also loses
    // the characters `:`, `/` and `?`. So "  Roses: a/b? " becomes the title "Roses: a/b?" and the
    // file name "Roses a b.chart". An empty title falls back to the default names.
    const struct {
        const char* typed;
        const char* window;
        const char* proposed;
    } cases[] = {
        {"Spring Roses", "Spring Roses", "Spring Roses.chart"},
        {"  Roses: a/b? ", "Roses: a/b?", "Roses a b.chart"},
        {"", "Untitled", "newchart.chart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        // A form is answered with a map: the values by field name, plus the button that closes it.
        dialogs.answer(QVariantMap{{QStringLiteral("sldwidth"), 60},
                                   {QStringLiteral("sldheight"), 40},
                                   {QStringLiteral("txtTitle"), QString::fromUtf8(c.typed)},
                                   {QStringLiteral("button"), QStringLiteral("btnOK")}});
        app->NewFile(false, false);
        ASSERT_GE(app->iActiveDoc, 0);
        DesignWindow* win = app->charts[size_t(app->iActiveDoc)];
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->windowTitle(), QString::fromUtf8(c.window));
        dialogs.answer(QString()); // the save dialog cancelled
        EXPECT_FALSE(win->FileSaveAsCode(true, false, false));
        EXPECT_EQ(lastSaveInitial(), QDir(app->folder_mycharts).filePath(QString::fromUtf8(c.proposed)));
        closeAllCharts();
    }
}

TEST_F(ChartFilesTest, MotifOpensAsAnUnsavedChart) {
    Chart source;
    source.palTotalcols = 1;
    source.palRGB[1] = QColor(255, 0, 0);
    source.SetFull(4, 4, 1);
    const QString path = QDir(app->folder_mycharts).filePath(QStringLiteral("Leaf.motif"));
    // The bounds are inclusive: columns 3 to 8 and rows 2 to 6 give a motif of 6 by 5 cells. The
    // stitch at (4, 4) therefore lands at (4 - 3, 4 - 2), which is (1, 2).
    saveasalphamotif(source, 3, 8, 2, 6, path);
    app->Event_OpenDocument(path);
    DesignWindow* win = app->charts[app->iActiveDoc];
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->ChartWidth, 6);
    EXPECT_EQ(win->ChartHeight, 5);
    EXPECT_EQ(win->cul1(1, 2), 1);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Leaf.motif"));
    // The window carries the motif's name as its title but does not count as saved, so Save asks,
    // and proposes the default chart name instead of the motif's own file.
    EXPECT_FALSE(win->bSavedAlready);
    dialogs.clear();
    EXPECT_FALSE(win->FileSaveAsCode(false, false, false));
    EXPECT_EQ(lastSaveInitial(), QDir(app->folder_mycharts).filePath(QStringLiteral("newchart.chart")));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(ChartFilesTest, AlphabetSaveWritesLettersSampleAndFont) {
    DesignWindow* win = newChart(61, 120);
    win->bAlphabetSize = true;
    win->palTotalcols = 1;
    win->palRGB[1] = QColor(0, 0, 200);
    win->SetFull(0, 0, 1);    // letter 1
    // The letter numbers agree with squares of 10 by 10 cells counted row by row, six to a row:
    // (55, 115) is column 5 of row 11, and 11 * 6 + 5 + 1 = 72.
    win->SetFull(55, 115, 1); // letter 72
    const QString old = QDir(app->folder_support).filePath(QStringLiteral("bsalphabets/Fancy"));
    ASSERT_TRUE(QDir().mkpath(old));
    // Left from an earlier font of the same name. Answering Yes must replace the folder's
    // contents, so the exact listing further down has no stale.motif in it.
    writeAll(old + QStringLiteral("/stale.motif"), "old");

    dialogs.answer(QDir(documents()).filePath(QStringLiteral("Fancy")));
    dialogs.answer(0); // Yes: use as a backstitch font
    EXPECT_TRUE(win->FileSaveAsCode(true, true, false));
    EXPECT_EQ(lastSaveInitial(), QDir(app->folder_alphabets).filePath(QStringLiteral("new.chart")));
    EXPECT_TRUE(QFileInfo::exists(QDir(documents()).filePath(QStringLiteral("Fancy.chart"))));
    const QString inAlphabets = QDir(app->folder_alphabets).filePath(QStringLiteral("Fancy.chart"));
    EXPECT_TRUE(QFileInfo::exists(inAlphabets));
    // The chart is written both where the user chose and in the alphabets folder, and it is the
    // second copy that the window goes on with.
    EXPECT_EQ(win->m_originalname, inAlphabets);
    const QDir letters(QDir(app->folder_alphabets).filePath(QStringLiteral("Fancy")));
    EXPECT_EQ(letters.entryList(QDir::Files), (QStringList{"01.motif", "72.motif", "sample.png"}));
    const QImage sample(letters.filePath(QStringLiteral("sample.png")));
    EXPECT_EQ(sample.size(), QSize(50 * win->SquareSize, 10 * win->SquareSize));
    EXPECT_EQ(QDir(old).entryList(QDir::Files), (QStringList{"01.motif", "72.motif", "sample.png"}));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Would you like to use this as a backstitch font?")));

    // No: the font folder stays as it is; the save still counts as done.
    dialogs.clear();
    writeAll(old + QStringLiteral("/mine.motif"), "kept");
    dialogs.answer(1);
    EXPECT_TRUE(win->FileSaveAsCode(false, false, false));
    EXPECT_EQ(saveDialogs(), 0);
    EXPECT_TRUE(QFileInfo::exists(old + QStringLiteral("/mine.motif")));
}

// The letters and the sample picture are named by the program in its alphabets folder: whatever is
// planted at those names is never written through, and the save goes on.
TEST_F(ChartFilesTest, AlphabetSaveNeverWritesThroughWhatIsPlantedAtItsNames) {
    const QString elsewhere = QDir(documents()).filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    int round = 0;
    for (const char* kind : {"link to a file", "dangling link", "fifo"}) {
        SCOPED_TRACE(kind);
        // Each round its own alphabet, so no save asks about a file of the round before.
        const QString name = QStringLiteral("Planted%1").arg(++round);
        DesignWindow* win = newChart(61, 120);
        win->bAlphabetSize = true;
        win->palTotalcols = 1;
        win->palRGB[1] = QColor(0, 0, 200);
        win->SetFull(0, 0, 1); // letter 1
        const QDir letters(QDir(app->folder_alphabets).filePath(name));
        ASSERT_TRUE(QDir().mkpath(letters.path()));
        QStringList targets;
        for (const QString file : {QStringLiteral("01.motif"), QStringLiteral("sample.png")}) {
            const QString at = letters.filePath(file);
            const QString target = QDir(elsewhere).filePath(name + file);
            // Opening a fifo for writing waits until something reads from it, so a save that wrote
            // to this name would hang. This round adds no targets; its proof is that the save
            // returns and reports success.
            if (std::string(kind) == "fifo") {
                ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
                continue;
            }
            if (std::string(kind) == "link to a file") writeAll(target, "the user's own");
            // The link is made at the letter's name and points to the target, which need not
            // exist. In the dangling round, a write that followed the link would create the
            // target, and that is what the check after the save looks for.
            ASSERT_TRUE(QFile::link(target, at));
            targets << target;
        }
        dialogs.clear();
        dialogs.answer(QDir(documents()).filePath(name));
        dialogs.answer(1); // No: not a backstitch font
        EXPECT_TRUE(win->FileSaveAsCode(true, true, false));
        for (const QString& target : targets) {
            if (std::string(kind) == "link to a file")
                EXPECT_EQ(readAll(target), QByteArray("the user's own")) << target.toStdString();
            else
                EXPECT_FALSE(QFileInfo::exists(target)) << target.toStdString();
        }
        win->bchangedsincesave(false);
        win->close();
        flush();
    }
}

// A read-only alphabet sheet: File > Save is there and gives the letters; the sheet's own file,
// read-only, is not written.
TEST_F(ChartFilesTest, ReadOnlyAlphabetSheetSavesItsLetters) {
    DesignWindow* win = newChart(61, 120);
    win->bAlphabetSize = true;
    win->palTotalcols = 1;
    win->SetFull(0, 0, 1); // letter 1
    dialogs.answer(QDir(documents()).filePath(QStringLiteral("Plain")));
    dialogs.answer(1); // not a backstitch font
    ASSERT_TRUE(win->FileSaveAsCode(true, false, false));
    const QString sheet = win->m_originalname;
    win->bReadOnly = true;
    const QByteArray before = readAll(sheet);
    // With squares of 10 cells, column 12 falls in the second one, so this save has to produce
    // 02.motif, which the first save had no stitches for.
    win->SetFull(12, 2, 1); // letter 2
    win->bchangedsincesave(true);
    // The flags were set directly, so the menu is brought up to date by hand. A disabled action
    // does nothing when triggered, which is why the enabled state is asserted first.
    win->Event_EnableMenuItems();
    QAction* save = win->menuItem(QStringLiteral("FileSave"));
    ASSERT_TRUE(save->isEnabled());
    dialogs.clear();
    dialogs.answer(1);
    save->trigger();
    EXPECT_EQ(saveDialogs(), 0);
    const QDir letters(QDir(app->folder_alphabets).filePath(QStringLiteral("Plain")));
    EXPECT_TRUE(letters.exists(QStringLiteral("02.motif"))) << qPrintable(letters.entryList().join(u' '));
    EXPECT_EQ(readAll(sheet), before);
}

TEST_F(ChartFilesTest, AlphabetNameThatLeavesItsFolderIsRefused) {
    DesignWindow* win = newChart(61, 120);
    win->bAlphabetSize = true;
    win->SetFull(0, 0, 1);
    win->palTotalcols = 1;
    // Everything beside the alphabets folder must survive, and no letter set is added.
    const QString sibling = QDir(app->folder_support).filePath(QStringLiteral("templates/keep.chart"));
    writeAll(sibling, "keep");
    const QDir letterSets(QDir(app->folder_support).filePath(QStringLiteral("bsalphabets")));
    // The folder may already hold other letter sets, so the listing is compared before and after
    // and not expected to be empty.
    const QStringList setsBefore = letterSets.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Without its ".chart" ending this name is "..", which as a folder name means the parent.
    // Taken as the font's folder inside bsalphabets, it would be the support folder itself, where
    // the templates lie.
    dialogs.answer(QDir(documents()).filePath(QStringLiteral("...chart")));
    // A Yes stands ready for the font question, so it is the refusal of the name, not a No, that
    // keeps the letter sets as they were.
    dialogs.answer(0);
    // The save still reports success: the name is refused only for the letters' folder.
    EXPECT_TRUE(win->FileSaveAsCode(true, false, false));
    EXPECT_EQ(readAll(sibling), QByteArray("keep"));
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("cannot name an alphabet folder")));
    EXPECT_FALSE(dialogs.wasShown(QStringLiteral("Would you like to use this as a backstitch font?")));
    EXPECT_EQ(letterSets.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), setsBefore);
}

} // namespace
