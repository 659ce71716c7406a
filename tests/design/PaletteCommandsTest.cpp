/*
 * Runs palette commands on a real chart window and checks what they do to the palette, the
 * stitches and the undo history. A typical test fills the chart with a known palette, copies its
 * contents, runs a command by its registered name, a direct call or a context menu item, and
 * compares the chart after the command and again once it is undone. File pickers and questions are
 * answered from a queue, so answers have to be given before the command that asks and in the order
 * in which it asks.
 */
#include "design/PaletteCommands.h"
#include "AppFixture.h"
#include "app/CommandRegistry.h"
#include "base/Strings.h"
#include "chart/BackStitch.h"
#include "chart/PaletteEdits.h"
#include "chart/UndoHistory.h"
#include "chart/Usage.h"
#include "design/DesignWindow.h"
#include "design/PaletteListMenu.h"
#include "design/ShellCanvases.h"
#include "design/SidePanel.h"
#include "formats/PaletteFile.h"
#include "threads/ThreadsFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTest>

namespace {

// Everything of a chart that a palette command may change.
struct ChartState {
    // Copies the Chart part of whatever is passed, so a DesignWindow can be given directly and the
    // copy stays as it was while the window goes on changing.
    explicit ChartState(const Chart& c) : chart(c) {}
    Chart chart;
    // Palette entries count from 1 to palTotalcols; entry 0 and slots past the count are left out,
    // so leftovers there don't make two charts differ. Strands, dash patterns, colorways and
    // markup take no part either: a test that cares for them must compare them itself.
    bool operator==(const ChartState& o) const {
        const Chart& a = chart;
        const Chart& b = o.chart;
        if (a.palTotalcols != b.palTotalcols) return false;
        for (int i = 1; i <= std::max(a.palTotalcols, 0); ++i) {
            const auto s = size_t(i);
            if (a.palNumber[s] != b.palNumber[s] || a.palName[s] != b.palName[s] ||
                a.palRGB[s] != b.palRGB[s] || a.palrgbalt[s] != b.palrgbalt[s] ||
                a.palRGBBlend[s] != b.palRGBBlend[s] || a.palInfo[s] != b.palInfo[s] ||
                a.palSymbol[s] != b.palSymbol[s])
                return false;
        }
        return a.Stitches1 == b.Stitches1 && a.Stitches2 == b.Stitches2 && a.StitchesDir == b.StitchesDir &&
               a.colBackStitches == b.colBackStitches && a.colKnots == b.colKnots;
    }
};

class PaletteCommands : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        registerAllCommands(registry);
        // Returns the slot of the new chart in app->charts, negative on failure. The size of 60 by
        // 40 is built into the helpers: stitchedPalette wraps its rows at 60.
        const int slot = app->CreateNewDoc(60, 40, 14.0, false, false, false, false, false);
        ASSERT_GE(slot, 0);
        win = app->charts[slot];
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    void run(const char* name) {
        // Looks the command up by the name it is registered under. The assertion leaves just this
        // helper, so after an unknown name the calling test goes on with the command not run.
        const CommandRegistry::WindowCommand* command = registry.windowCommand(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr) << name;
        (*command)(*win);
    }
    // Ctrl+Z, through the Edit menu's item.
    void undo() {
        // Snapshots may still be in the making when a command returns, so they are waited for
        // before the menu item's state is read. Triggering the item, not calling the history, also
        // checks that the menu leads to undo.
        win->undoHistory().waitForSnapshots();
        QAction* item = win->menuItem(QStringLiteral("EditUndo"));
        ASSERT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }
    // Entries 1..n (at most 68) with far-apart colours and numbers "T1"..; entry i on i cells.
    void stitchedPalette(int n) {
        // Fills cells in reading order, 1 for entry 1, the next 2 for entry 2 and so on. With n =
        // 20 that is 210 cells, three full rows of 60 and 30 cells of the fourth. The limit of 68
        // comes from the chart's 2400 cells: 68 entries need 2346, 69 would need 2415.
        win->palTotalcols = n;
        int cell = 0;
        for (int i = 1; i <= n; ++i) {
            const auto s = size_t(i);
            win->palNumber[s] = QStringLiteral("T%1").arg(i);
            win->palName[s] = QStringLiteral("Thread %1").arg(i);
            // Takes the three base-4 digits of i as red, green and blue in steps of 80. Entry 30
            // has digits 2, 3 and 1, which gives (160, 240, 80). The colours are all different up
            // to entry 63; entry 65 has the digits of entry 1 again.
            win->palRGB[s] = QColor((i % 4) * 80, (i / 4 % 4) * 80, (i / 16 % 4) * 80);
            win->palrgbalt[s] = win->palRGB[s];
            for (int k = 0; k < i; ++k, ++cell)
                win->SetFull(cell % 60, cell / 60, i);
        }
        // The fields above were written directly, so the list on screen has to be brought in line
        // by hand.
        win->RefillPalette();
    }
    QString threads(const QString& name) const { return QDir(app->Folder_Threads).filePath(name); }

    CommandRegistry registry;
    DesignWindow* win = nullptr;
};

TEST_F(PaletteCommands, NewChartStartsWithTheDefaultPaletteAndDrawsWithEntryOne) {
    ASSERT_EQ(win->palTotalcols, 24);
    EXPECT_EQ(win->palNumber[1], QStringLiteral("310"));
    // One row more than the palette has entries, because row 0 is the eraser.
    EXPECT_EQ(win->listPal()->count(), 25);
    EXPECT_EQ(win->currcolor, 1);
    win->Add_Stitch(3, 4, Chart::kFull, win->drawcolor);
    EXPECT_EQ(win->cul1(3, 4), 1);
    EXPECT_EQ(win->palRGB[size_t(win->cul1(3, 4))], QColor(0, 0, 0));
    // Symbols differ, so the chart can be read in symbols.
    QSet<qint64> symbols;
    for (int i = 1; i <= 24; ++i)
        symbols.insert(win->palSymbol[size_t(i)]);
    EXPECT_EQ(symbols.size(), 24);

    // The third flag is the one that differs from the fixture's chart, and it brings the plastic
    // canvas palette of 11 entries in place of the 24.
    const int plastic = app->CreateNewDoc(10, 10, 7.0, false, false, true, false, false);
    ASSERT_GE(plastic, 0);
    DesignWindow* canvas = app->charts[plastic];
    EXPECT_EQ(canvas->palTotalcols, 11);
    EXPECT_EQ(canvas->palName[1], QStringLiteral("No Canvas"));
}

// Stitching with the plastic sample's canvas entry, the colour it opens with, counts that entry
// once: the palette row never reads more colours in use than the palette holds.
TEST_F(PaletteCommands, CanvasEntryOfThePlasticSampleCountsOnceInUse) {
    app->Event_OpenDocument(
        testDataPath(QStringLiteral("../../resources/support/sample charts/Diamond Coaster.chart")));
    DesignWindow* coaster = app->charts[size_t(app->iActiveDoc)];
    ASSERT_NE(coaster, win);
    ASSERT_TRUE(coaster->bIsPlastic);
    coaster->show();
    coaster->Event_Activate();
    QCoreApplication::processEvents();
    ASSERT_EQ(coaster->currcolor, 1);
    const int total = coaster->palTotalcols;
    const int usedAtOpen = coaster->palTotalCols_used;
    ASSERT_LE(usedAtOpen, total);
    // If the cell were already on entry 1 the click would change nothing, and the later checks
    // would pass without proof.
    ASSERT_NE(coaster->cul1(15, 15), 1);
    // The centre of cell (15, 15) in pixels of the grid, allowing for scrolling. With the view at
    // 0 and cells of 6 it is 15 * 6 + 3 = 93 in each direction.
    const QPoint at((15 - coaster->TopLeftX) * coaster->SquareSize + coaster->SquareSize / 2,
                    (15 - coaster->TopLeftY) * coaster->squaresizey + coaster->squaresizey / 2);
    QTest::mousePress(coaster->maingrid(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(coaster->maingrid(), Qt::LeftButton, {}, at);
    ASSERT_EQ(coaster->cul1(15, 15), 1);
    // The counts follow with the redraw that the stroke's timer makes once the stroke settles.
    coaster->Redraw(true, true);
    // Entry 1 is already in the count taken at opening, so stitching with it must not raise the
    // number.
    EXPECT_EQ(coaster->palTotalCols_used, usedAtOpen);
    const QString row = paletteRowText(QStringLiteral("Palette"), total, coaster->palTotalCols_used,
                                       QFontMetrics(coaster->font()), 10000);
    EXPECT_EQ(row.toStdString(), QStringLiteral("Palette (%1/ %2 used )").arg(total).arg(usedAtOpen).toStdString());
}

TEST_F(PaletteCommands, SaveLoadAndMergeThenUndo) {
    const QString saved = threads(QStringLiteral("mine.palette"));
    dialogs.answer(saved);
    run("PaletteSaveCurrentPaletteas");
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Palette saved successfully.")));
    ASSERT_EQ(PaletteFile::read(saved).size(), 24);

    stitchedPalette(30);
    const ChartState before(*win);
    win->bchangedsincesave(false);
    // Colours 25..30 are stitched: the load asks, and removes them in its own undo step.
    dialogs.answer(QStringList{saved});
    dialogs.answer(0);
    run("PaletteLoadaPalette");
    EXPECT_TRUE(dialogs.wasShown(Strings::get("msPaletteLoadOrphans").arg(24).arg(30)));
    EXPECT_EQ(win->palTotalcols, 24);
    EXPECT_EQ(lastColourInUse(*win), 24);
    EXPECT_TRUE(win->bchangedsincesave());
    // One undo has to bring back both the 30 entries and the stitches that were removed with the
    // last six.
    undo();
    EXPECT_EQ(ChartState(*win), before);

    dialogs.answer(QStringList{saved});
    run("PalMergeanotherpalette");
    EXPECT_EQ(win->palTotalcols, 54); // T-numbers are all new
    dialogs.answer(QStringList{saved});
    run("PalMergeanotherpalette");
    EXPECT_EQ(win->palTotalcols, 54);
    // Two undos for two merges: the second merge leaves a step of its own although it found all
    // numbers present and added no entry.
    undo();
    undo();
    EXPECT_EQ(ChartState(*win), before);
}

// A palette file of no entries would leave every stitch without its colour.
TEST_F(PaletteCommands, LoadingAnEmptyPaletteAsksFirstAndKeepsTheStitchesOnCancel) {
    Chart none;
    const QString empty = threads(QStringLiteral("empty.palette"));
    writeAll(empty, PaletteFile::compose(none));
    ASSERT_EQ(PaletteFile::read(empty).size(), 0);
    stitchedPalette(6);
    BackStitch line;
    line.x2 = 3;
    line.cul = 5;
    // CreateStringVersion comes after the coordinates and colour are set and before the insert, so
    // the stored line carries a text that matches its fields.
    line.CreateStringVersion();
    win->colBackStitches.insert(BackstitchLineKey(line), line);
    const ChartState before(*win);
    win->bchangedsincesave(false);

    dialogs.answer(QStringList{empty});
    dialogs.answer(1); // Cancel
    run("PaletteLoadaPalette");
    EXPECT_TRUE(dialogs.wasShown(Strings::get("msPaletteLoadOrphans").arg(0).arg(6)));
    EXPECT_EQ(ChartState(*win), before);
    EXPECT_FALSE(win->bchangedsincesave());
    // Redraws and recounts keep every stitch too.
    win->Redraw(true, true);
    win->GetUsedCount(false);
    EXPECT_EQ(ChartState(*win), before);
    EXPECT_EQ(win->palUsed[6], 6);

    dialogs.answer(QStringList{empty});
    dialogs.answer(0);
    run("PaletteLoadaPalette");
    EXPECT_EQ(win->palTotalcols, 0);
    EXPECT_EQ(lastColourInUse(*win), 0);
    EXPECT_TRUE(win->colBackStitches.isEmpty());
    undo();
    EXPECT_EQ(ChartState(*win), before);

    // A palette as large as the colours in use asks nothing.
    const QString mine = threads(QStringLiteral("six.palette"));
    writeAll(mine, PaletteFile::compose(*win));
    dialogs.clear();
    dialogs.answer(QStringList{mine});
    run("PaletteLoadaPalette");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(win->palTotalcols, 6);
    EXPECT_EQ(lastColourInUse(*win), 6);
}

TEST_F(PaletteCommands, DamagedPaletteFileLeavesThePaletteAsItWas) {
    const QString bad = threads(QStringLiteral("bad.palette"));
    QByteArray data = PaletteFile::compose(*win);
    // Cutting three bytes off the end keeps the bulk of the file intact, so the command has to
    // notice the damage before it changes any entry.
    data.chop(3);
    writeAll(bad, data);
    const ChartState before(*win);
    dialogs.answer(QStringList{bad});
    run("PaletteLoadaPalette");
    EXPECT_EQ(ChartState(*win), before);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(
        QStringLiteral("An error occurred while trying to load the palette.")));
    dialogs.answer(QStringList{bad});
    run("PalMergeanotherpalette");
    EXPECT_EQ(ChartState(*win), before);
    EXPECT_TRUE(win->isEnabled()); // nothing quits

    const QString missing = threads(QStringLiteral("gone.palette"));
    EXPECT_FALSE(MergePalette(*win, missing, true));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Missing!")));
}

TEST_F(PaletteCommands, SaveAsDefaultOnAPlasticChartLeavesTheOrdinaryDefault) {
    const QByteArray ordinary = readAll(threads(QStringLiteral("default.palette")));
    // The flag is switched on a chart made as an ordinary one: the target file is chosen by
    // bIsPlastic at the moment of saving. Two entries make the new file easy to tell from the
    // default of 24.
    win->bIsPlastic = true;
    win->palTotalcols = 2;
    run("mnuSaveDefPalette");
    EXPECT_EQ(PaletteFile::read(threads(QStringLiteral("default_plastic.palette"))).size(), 2);
    EXPECT_EQ(readAll(threads(QStringLiteral("default.palette"))), ordinary);

    // A failed save keeps the old file and says so.
    QFile::setPermissions(threads(QStringLiteral("default.palette")), QFile::ReadOwner);
    win->bIsPlastic = false;
    dialogs.clear();
    run("mnuSaveDefPalette");
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString said = dialogs.messages().first();
    EXPECT_TRUE(said.startsWith(
        QStringLiteral("An error occurred while trying to save the palette. Check disc space?\n")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("read-only"))) << said.toStdString(); // the reason
    EXPECT_EQ(readAll(threads(QStringLiteral("default.palette"))), ordinary);
}

TEST_F(PaletteCommands, ReduceOnSixtyColoursThenUndo) {
    stitchedPalette(60);
    const ChartState before(*win);
    // The window merges what the headless reduction merges: entry i is on i cells.
    Chart expected = *win;
    // The braces zero the counts, so slots past entry 60 read as unused. The numbers repeat what
    // stitchedPalette put on the chart, which lets reducePalette on a plain copy predict what the
    // window's command must do.
    PaletteCounts counts{};
    for (int i = 1; i <= 60; ++i)
        counts[size_t(i)] = i;
    const ReduceResult merged = reducePalette(expected, counts);
    ASSERT_EQ(merged.merges.size(), 6);
    EXPECT_EQ(merged.merges.first(), (QPair<int, int>(1, 2)));
    run("mnuReduce");
    EXPECT_EQ(ChartState(*win), ChartState(expected));
    EXPECT_LT(win->palTotalcols, 60);
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_EQ(win->listPal()->count(), win->palTotalcols + 1);
    undo();
    EXPECT_EQ(ChartState(*win), before);

    stitchedPalette(13);
    win->palTotalcols = 13;
    run("mnuReduce");
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Not enough colors to work with")));
}

TEST_F(PaletteCommands, RemoveUnusedKeepsTheColoursOnScreen) {
    stitchedPalette(10);
    win->palTotalcols = 14; // four entries past the stitched ones, unused
    // Puts entry 12 on the last cell, so one colour beyond an unused one must survive and be
    // renumbered. Entries 11, 13 and 14 go, 12 becomes 11, and the count falls from 14 to 11.
    win->SetFull(59, 39, 12);
    // Reads cells as colours and not as entry numbers, because the removal changes the numbers. An
    // empty cell gives an invalid QColor, which differs from a black stitch.
    auto colours = [this] {
        QList<QColor> out;
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 40; ++y)
                out.append(win->cul1(x, y) ? win->palRGB[size_t(win->cul1(x, y))] : QColor());
        return out;
    };
    const QList<QColor> shown = colours();
    const ChartState before(*win);
    run("mnuRemoveUnused");
    EXPECT_EQ(win->palTotalcols, 11);
    EXPECT_EQ(colours(), shown);
    undo();
    EXPECT_EQ(ChartState(*win), before);
}

TEST_F(PaletteCommands, PaletteMenuEditsEachUndoToTheChart) {
    stitchedPalette(20);
    win->palNumber[7] = QStringLiteral("T 3"); // a duplicate of entry 3
    win->palRGBBlend[4] = QColor(9, 9, 9);
    win->palNumber[4] = QStringLiteral("T4 [+] 999");
    // The sole alternate colour that differs from its main colour; with all of them equal, the
    // reset command would have nothing to change and the check for a change would fail.
    win->palrgbalt[2] = QColor(1, 2, 3);
    win->currcolor = 5;
    const char* commands[] = {"PaletteRemoveDuplicateThreadColorsfromthePalette",
                              "PaletteRemoveActiveColor",
                              "PaletteRemoveAllStitchesofCurrentColor",
                              "AlternateSymbolColorsMakeAllAlternateColorsBeWhite",
                              "AlternateSymbolColorsMakeAllAlternateColorsBeGrey",
                              "AlternateSymbolColorsResetToOriginalThreadColor",
                              "mnuReduce"};
    for (const char* name : commands) {
        SCOPED_TRACE(name);
        const ChartState before(*win);
        win->bchangedsincesave(false);
        run(name);
        // A command that does nothing would also pass the undo check, so a change is demanded
        // first.
        EXPECT_FALSE(ChartState(*win) == before);
        EXPECT_TRUE(win->bchangedsincesave());
        undo();
        EXPECT_EQ(ChartState(*win), before);
    }

    // Conversion, brightening and comments read a thread list of the threads folder.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const ChartState before(*win);
        if (step == 0) ConvertDesignInto(*win, QStringLiteral("DMC.threads"), true);
        if (step == 1) BrightenThePalette(*win);
        if (step == 2) convertcommentsinto(*win, QStringLiteral("Anchor.threads"), false);
        EXPECT_FALSE(ChartState(*win) == before);
        undo();
        EXPECT_EQ(ChartState(*win), before);
    }
    const ChartState before(*win);
    ConvertDesignInto(*win, QStringLiteral("nothing.threads"), true);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("There was a problem opening the threads file.")));
    EXPECT_EQ(ChartState(*win), before);
}

TEST_F(PaletteCommands, ContextMenuCommandsEachUndoToTheChart) {
    stitchedPalette(12);
    win->palNumber[3] = QStringLiteral("T3 [+] 999");
    win->palRGBBlend[3] = QColor(1, 1, 1);
    const QString items[] = {QStringLiteral("Unblend"), Strings::get("mPalremoveStitch"),
                             Strings::get("mPalRemovePal")};
    for (const QString& caption : items) {
        SCOPED_TRACE(caption.toStdString());
        win->currcolor = 3;
        const ChartState before(*win);
        // The menu is given win as parent but belongs to the unique_ptr; deleting a QObject takes
        // it off its parent, so it isn't deleted twice. A new one is built on each pass, after the
        // previous edit was undone.
        std::unique_ptr<QMenu> menu(buildPaletteContextMenu(*win, win));
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == caption) chosen = a;
        ASSERT_NE(chosen, nullptr);
        chosen->trigger();
        EXPECT_FALSE(ChartState(*win) == before);
        undo();
        EXPECT_EQ(ChartState(*win), before);
    }
    EXPECT_EQ(win->palNumber[3], QStringLiteral("T3 [+] 999"));
}

TEST_F(PaletteCommands, ContextMenuItemsAndWhenItOpens) {
    std::unique_ptr<QMenu> menu(buildPaletteContextMenu(*win, win));
    QStringList captions;
    for (QAction* a : menu->actions())
        captions.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    const QStringList expected{Strings::get("mpalEditCur"),
                               Strings::get("mPalFlash"),
                               Strings::get("mPalReplace"),
                               Strings::get("lBlendwith"),
                               QStringLiteral("Unblend"),
                               Strings::get("HighlightStitches"),
                               Strings::get("mPalremoveStitch"),
                               Strings::get("mPalRemovePal"),
                               QStringLiteral("Colorways"),
                               QStringLiteral("-"),
                               Strings::get("mPalReorder"),
                               Strings::get("mpalsaveas"),
                               Strings::get("lSize"),
                               QStringLiteral("-")};
    EXPECT_EQ(captions, expected);

    // Size 18 from the submenu.
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == Strings::get("lSize"))
            for (QAction* s : a->menu()->actions())
                if (s->text() == QStringLiteral("18")) s->trigger();
    EXPECT_EQ(app->palsize, 18);
    EXPECT_EQ(win->listPal()->font().pointSize(), 18);

    // Plain presses select rows; the right-hand 20 pixels and row 0 open nothing.
    win->show();
    QCoreApplication::processEvents();
    const QRect row2 = win->listPal()->visualRect(win->listPal()->model()->index(2, 0));
    win->listPal_MouseDown(10, row2.center().y(), false);
    EXPECT_EQ(win->currcolor, 2);
    const QRect row4 = win->listPal()->visualRect(win->listPal()->model()->index(4, 0));
    // 5 pixels from the right edge lies within the 20-pixel strip, so row 4 isn't selected and
    // entry 2 stays current.
    win->listPal_MouseDown(win->listPal()->width() - 5, row4.center().y(), false);
    EXPECT_EQ(win->currcolor, 2);
    const QRect row0 = win->listPal()->visualRect(win->listPal()->model()->index(0, 0));
    win->listPal_MouseDown(10, row0.center().y(), true); // the eraser: selected, no menu
    EXPECT_EQ(win->currcolor, 0);
}

// The histogram's estimate counts a backstitch that runs along the chart's right or bottom edge,
// on the grid line after the last cell.
TEST_F(PaletteCommands, HistogramEstimatesBackstitchesOnTheLastGridLines) {
    const int w = win->ChartWidth, h = win->ChartHeight;
    const struct {
        int x1, y1, x2, y2;
    } edges[] = {{w, 0, w, 4}, {0, h, 5, h}, {w - 8, h - 6, w, h}};
    for (const auto& e : edges) {
        // Leaves one line on the chart at a time, so an estimate for entry 3 can come from that
        // line alone.
        win->colBackStitches.clear();
        BackStitch b;
        b.x1 = e.x1;
        b.y1 = e.y1;
        b.x2 = e.x2;
        b.y2 = e.y2;
        b.cul = 3;
        b.CreateStringVersion();
        win->colBackStitches.insert(BackstitchLineKey(b), b);
        run("mnuHistogram");
        EXPECT_NE(win->pdf_Estimates[3], QStringLiteral("-")) << e.x1 << "," << e.y1 << " " << e.x2 << "," << e.y2;
    }
}

TEST_F(PaletteCommands, HighlightHistogramAndOwnThreadList) {
    run("mnuHighlightStitches");
    EXPECT_TRUE(win->bHighlightCurrent);
    run("mnuHighlightStitches");
    EXPECT_FALSE(win->bHighlightCurrent);
    EXPECT_EQ(win->iViewMode, 0);

    win->SetFull(0, 0, 2);
    fillThreadEstimates(*win);
    EXPECT_EQ(win->pdf_SkeinEstimates[2], QStringLiteral("0.1 skeins"));
    EXPECT_EQ(win->pdf_Estimates[3], QStringLiteral("-"));

    run("mnuAddToFaves");
    const ThreadsFile::Contents mine = ThreadsFile::read(threads(QStringLiteral("_My Threads.threads")));
    ASSERT_EQ(mine.threads.size(), 1);
    // The stitched entry 2 is saved, though a new chart draws with entry 1: the command goes by
    // the stitches in use, not by the current colour.
    EXPECT_EQ(mine.threads[0].number, win->palNumber[2]);
    EXPECT_TRUE(mine.closed);
}

} // namespace
