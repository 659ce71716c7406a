// The palette order, colour search-and-replace, maker chooser and thread stock windows over a
// chart window, run as the Palette menu runs them.
#include "AppFixture.h"
#include "base/Strings.h"
#include "chart/MarkEdits.h"
#include "chart/ShapeEdits.h"
#include "chart/ThreadStock.h"
#include "chart/UndoHistory.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/PaletteListMenu.h"
#include "windows/frmPalOrder.h"
#include "windows/frmSearchReplace.h"
#include "windows/frmThreadChoices.h"
#include "windows/frmThreadDB.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// Each test starts from the same small chart holding full cells, a split cell, backstitches, beads
// and one stored layer, with five palette entries in use. A change of palette numbers therefore
// has to reach all of these places, and comparing the saved bytes shows whether undo brought them
// back.
class PaletteWindows : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open(); // the preferences, thread estimates among them
        useChartFolders();
        // The empty application must hand out slot 0, because win is taken from charts[0] below.
        const int slot = app->CreateNewDoc(40, 30, 14.0, true, false, false, false, false);
        ASSERT_EQ(slot, 0);
        app->ChangeActiveDoc(slot);
        win = app->charts[0];
        ASSERT_NE(win, nullptr);
        win->Event_Activate();
        const char* numbers[] = {"DMC 310", "DMC 321", "DMC 699", "DMC 3865", "Anchor 403"};
        const char* names[] = {"Black", "Red", "Green", "Winter White", "Dark"};
        const QColor colours[] = {QColor(0, 0, 0), QColor(199, 43, 59), QColor(5, 101, 23),
                                  QColor(249, 247, 241), QColor(30, 30, 40)};
        // The palette arrays are filled from index 1 while the local tables start at 0, hence the
        // i - 1. Entry 1 is Black and entry 5 is Dark.
        win->palTotalcols = 5;
        for (int i = 1; i <= 5; ++i) {
            const auto k = size_t(i);
            win->palNumber[k] = QString::fromLatin1(numbers[i - 1]);
            win->palName[k] = QString::fromLatin1(names[i - 1]);
            win->palRGB[k] = win->palrgbalt[k] = colours[i - 1];
            win->palRGBBlend[k].reset();
            win->palStrands[k] = 2;
            win->palSymbol[k] = i + 3;
            win->PalDashPat[k].clear();
        }
        // Only entry 5 has a dash pattern, so the pattern can be followed to its new place after a
        // reorder.
        win->PalDashPat[5] = QStringLiteral("32");
        // Cells where x + 2y divides by 7 stay blank, such as (0, 0). The rest cycle through the
        // five colours: (3, 1) gets 1 + 10 % 5 = 1 and (4, 0) gets 1 + 12 % 5 = 3.
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 30; ++y)
                if ((x + 2 * y) % 7) win->SetFull(x, y, 1 + (x * 3 + y) % 5);
        // A split cell of two colours (one of one colour is made whole by the recount).
        win->SetFull(4, 4, 1);
        // The cell now holds colours 1 and 2. Entry 2 changes its number in the reorder, so the
        // second colour has to be renumbered as well as the first.
        win->SetCul2(4, 4, 2);
        win->SetHSDir(4, 4, 1);
        // Twelve of each mark with colour 1 + i % 5, so all five entries are used by both
        // backstitches and beads. The largest x is 34, inside the 40 columns.
        for (int i = 0; i < 12; ++i) {
            ::Add_bs(*win, i * 3, i % 5, i * 3 + 1, i % 5 + 2, 1 + i % 5, 0);
            ::Add_Bead(*win, i * 3 + 0.5, 10.5 + i % 4, 1 + i % 5, i % 3 == 0 ? 1 : 0);
        }
        // The layer is kept as text with its own colour numbers: C is 5 and 1, C2 is 0 and 3, and
        // CUL is 2. A reorder has to rewrite the numbers inside this text too.
        LayerRow layer;
        layer.data =
            QStringLiteral("<Layer><Properties left=\"3\" top=\"4\" chartwidth=\"2\" chartheight=\"1\" "
                           "imagetype=\"\"/><Stitch X=\"0\" Y=\"0\" C=\"5\" C2=\"0\" HSDIR=\"0\"/>"
                           "<Stitch X=\"1\" Y=\"0\" C=\"1\" C2=\"3\" HSDIR=\"1\"/><knot X1=\"0.5\" "
                           "Y1=\"0.5\" CUL=\"2\"/></Layer>");
        layer.id = QStringLiteral("1");
        win->layerRows.push_back(layer);
        win->layerRowsChanged();
        win->Redraw(false, true);
        path = QDir(app->folder_mycharts).filePath(QStringLiteral("Palette.CHART"));
    }
    // The charts go first, while the application that the base class tears down still exists.
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }

    // Saves the chart and returns the file's bytes, the common measure for "same chart" in these
    // tests. It waits for the undo snapshots first. A failed save marks the test as failed but
    // still reads whatever is at the path.
    QByteArray saved() {
        win->undoHistory().waitForSnapshots();
        EXPECT_TRUE(win->SaveChart(path, true, false, false, false));
        return readAll(path);
    }

    // Runs a menu item as a user could. The enabled states are brought up to date first, since a
    // disabled QAction ignores trigger(). The ASSERTs leave only this helper, so a calling test
    // carries on after a failure here.
    void trigger(const char* item) {
        QAction* a = win->menuItem(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        win->Event_EnableMenuItems();
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }

    // The wait comes first so that the step to be undone has its snapshot finished before Undo
    // runs.
    void undo() {
        win->undoHistory().waitForSnapshots();
        win->menuItem(QStringLiteral("EditUndo"))->trigger();
    }

    DesignWindow* win = nullptr;
    QString path;
};

// Takes the bytes at three stages: untouched, reordered, then replaced. Undo has to walk back
// through them one step at a time, so each command must be exactly one undo step.
TEST_F(PaletteWindows, ReorderThenReplaceTwoColoursEachUndoneGivesTheSameBytes) {
    const QByteArray before = saved();
    // Two saves of an unchanged chart must agree, otherwise the byte comparisons further down
    // would prove nothing.
    ASSERT_EQ(saved(), before) << "saving is not repeatable";
    const int cellOfFive = win->cul1(4, 0); // (4 * 3 + 0) % 5 + 1 = 3
    ASSERT_EQ(win->cul1(3, 1), 1);
    // Set to a known 0 so that the 9999 expected after the reorder can only come from the reorder.
    app->internalClip.ColorsMappedTo = 0;

    // The fifth row dragged to the second place.
    dialogs.act([](QDialog& d) {
        // The cast is to a reference, so a different dialog opening here throws instead of being
        // used as the wrong type.
        auto& order = dynamic_cast<frmPalOrder&>(d);
        // The list is filled by activation, which is called by hand here before the rows are
        // counted or moved.
        order.Event_Activate();
        EXPECT_EQ(order.listPalette()->topLevelItemCount(), 5);
        // moveRow takes rows counted from 0, while rowOrder gives the old entry numbers, counted
        // from 1, in their new places. Moving row 4 to row 1 gives 1, 5, 2, 3, 4.
        order.moveRow(4, 1);
        EXPECT_EQ(order.rowOrder(), std::vector<int>({1, 5, 2, 3, 4}));
        order.btnOK_action();
        return order.result();
    });
    trigger("PaletteReOrderthePalette");
    // Name and dash pattern travel with the entry: old entry 5 is now entry 2.
    EXPECT_EQ(win->palName[2], QStringLiteral("Dark"));
    EXPECT_EQ(win->PalDashPat[2], QStringLiteral("32"));
    // Old entry 3 stands in the fourth place of 1, 5, 2, 3, 4, so the cell's 3 becomes 4.
    EXPECT_EQ(win->cul1(4, 0), cellOfFive + 1);
    // The split cell's second colour was 2, and old entry 2 is now in the third place.
    EXPECT_EQ(win->cul2(4, 4), 3);
    EXPECT_EQ(app->internalClip.ColorsMappedTo, 9999);
    // In the layer text 5 became 2, while the C2 of 0 stayed 0 because it names no palette entry.
    EXPECT_TRUE(win->layerRows[0].data.contains(QStringLiteral("C=\"2\" C2=\"0\"")));
    EXPECT_TRUE(win->bchangedsincesave());
    const QByteArray reordered = saved();
    EXPECT_NE(reordered, before);

    // Now entries 1 and 3 (Black and Red) become entry 4 (Green).
    dialogs.act([](QDialog& d) {
        auto& search = dynamic_cast<frmSearchReplace&>(d);
        search.fill_lists();
        // Rows count from 0, so items 0 and 2 are entries 1 and 3. After the reorder these are
        // Black and Red, and row 3 on the other side is Green.
        search.lstFrom()->item(0)->setSelected(true);
        search.lstFrom()->item(2)->setSelected(true);
        search.lstTo()->setCurrentRow(3);
        EXPECT_EQ(search.fromIndexes(), std::vector<int>({1, 3}));
        EXPECT_TRUE(search.btnOK()->isEnabled());
        search.btnOK_action();
        return search.result();
    });
    trigger("mnuSearchReplace");
    // Walks the whole grid, because a single cell left with a replaced colour would be easy to
    // miss in a sample.
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y) {
            EXPECT_NE(win->cul1(x, y), 1);
            EXPECT_NE(win->cul1(x, y), 3);
        }
    EXPECT_EQ(win->palName[1], QStringLiteral("Black")); // the palette keeps its entries
    EXPECT_NE(saved(), reordered);

    // The replace is undone first, then the reorder, each checked against the bytes taken before
    // it ran.
    undo();
    EXPECT_EQ(saved(), reordered);
    undo();
    EXPECT_EQ(saved(), before);
}

// The same reorder, reached from the palette list's own context menu instead of the main menu.
TEST_F(PaletteWindows, TheListsReorderEntryOpensTheOrderWindow) {
    win->currcolor = 2;
    const int cellOfFive = win->cul1(4, 0);
    bool opened = false;
    // The flag tells apart a window that never opened from one that opened and changed nothing.
    dialogs.act([&opened](QDialog& d) {
        auto* order = dynamic_cast<frmPalOrder*>(&d);
        opened = order != nullptr;
        // An unexpected dialog is turned away here. The int cast is needed because all returns of
        // the lambda must have one type, and result() is an int.
        if (!order) return int(QDialog::Rejected);
        order->Event_Activate();
        order->moveRow(4, 1);
        order->btnOK_action();
        return order->result();
    });
    // The unique_ptr deletes the menu when the test body ends, which is before TearDown closes the
    // chart window.
    std::unique_ptr<QMenu> menu(buildPaletteContextMenu(*win, win));
    QAction* reorder = nullptr;
    // The entry is found by its translated text, so the test holds in whatever language the
    // strings are loaded.
    for (QAction* a : menu->actions())
        if (a->text() == Strings::get("mPalReorder")) reorder = a;
    ASSERT_NE(reorder, nullptr);
    ASSERT_TRUE(reorder->isEnabled());
    reorder->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(win->palName[2], QStringLiteral("Dark"));
    EXPECT_EQ(win->cul1(4, 0), cellOfFive + 1);
    EXPECT_EQ(win->listPal()->count(), 6); // the list refilled: eraser row and five entries
    EXPECT_TRUE(win->bchangedsincesave());
}

// Drives the window's methods directly, without running it as a dialog, to check column texts,
// sorting and the Escape key.
TEST_F(PaletteWindows, OrderWindowListsEntriesAndSortsByAnyColumn) {
    frmPalOrder order;
    order.parent_chart = win;
    win->GetUsedCount(false);
    order.Event_Activate();
    QTreeWidget* list = order.listPalette();
    ASSERT_EQ(list->topLevelItemCount(), 5);
    // The number parts right-aligned to the widest ("3865"), with one space more.
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("  DMC  310"));
    // Number parts are padded to five characters, one more than "3865". Three-digit numbers
    // therefore get two spaces in front, whatever the length of the letters before them.
    EXPECT_EQ(list->topLevelItem(4)->text(0), QStringLiteral("  Anchor  403"));
    // Numeric columns hold three digits with leading zeros, so that sorting them as text gives the
    // numeric order: "003" comes before "249".
    EXPECT_EQ(list->topLevelItem(2)->text(4), QStringLiteral("003"));
    EXPECT_EQ(list->topLevelItem(0)->text(3), QStringLiteral("000"));
    EXPECT_EQ(list->topLevelItem(3)->text(3), QStringLiteral("249"));
    EXPECT_EQ(list->topLevelItem(0)->text(5).size(), 6);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));

    // The largest colour parts of entries 1 to 5 are 0, 199, 101, 249 and 40. Rising order is
    // therefore Black, Dark, Green, Red, Winter White.
    order.sortByColumn(3); // brightness
    EXPECT_EQ(order.rowOrder(), std::vector<int>({1, 5, 3, 2, 4}));
    order.sortByColumn(4); // the old order again
    EXPECT_EQ(order.rowOrder(), std::vector<int>({1, 2, 3, 4, 5}));
    // A second activation keeps the rows where the user left them.
    order.moveRow(0, 4);
    order.Event_Activate();
    EXPECT_EQ(order.rowOrder(), std::vector<int>({2, 3, 4, 5, 1}));

    // Escape closes without a change.
    const QByteArray before = saved();
    order.show();
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the result can be read on the next line.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&order, &escape);
    EXPECT_FALSE(order.isVisible());
    EXPECT_EQ(order.result(), QDialog::Rejected);
    EXPECT_EQ(saved(), before);
}

// Each text is split at its first space. The number parts are then padded on the left to the
// longest one plus a space: with "310" and "3865" the longest is 4, so both become 5 characters.
TEST(PaletteOrderNumbers, SplitIntoPrefixAndRightAlignedNumber) {
    // Each case lists its input texts, then the expected letter parts and number parts in the same
    // order.
    const struct {
        std::vector<QString> numbers;
        std::vector<QString> letters, digits;
    } cases[] = {
        {{"DMC 310", "DMC 3865"}, {"DMC", "DMC"}, {"  310", " 3865"}},
        {{"310", "90"}, {"310", "90"}, {" ", " "}},                       // no space: W is 0
        {{"DMC 310 A", "X 1"}, {"DMC", "X"}, {" 310 A", "     1"}},       // the number part keeps its space
        {{"|DMC 310|", " Anch 1 "}, {"DMC", "Anch"}, {" 310|", "    1"}}, // first "|" only; ends trimmed
        {{"310 "}, {"310"}, {" "}},
    };
    for (const auto& c : cases) {
        // Fresh vectors for each case keep results of the one before from hiding a part that was
        // not written.
        std::vector<QString> letters, digits;
        frmPalOrder::splitNumbers(c.numbers, letters, digits);
        EXPECT_EQ(letters, c.letters) << c.numbers.front().toStdString();
        EXPECT_EQ(digits, c.digits) << c.numbers.front().toStdString();
    }
}

// Covers how the two find boxes select rows and how the selections switch the buttons. The steps
// build on each other, so their order matters.
TEST_F(PaletteWindows, SearchWindowFindsSelectsAndEnablesItsButtons) {
    frmSearchReplace search;
    // The chart has to be set before the lists are filled, because the rows come from its palette.
    search.ch = win;
    search.fill_lists();
    ASSERT_EQ(search.lstFrom()->count(), 5);
    EXPECT_EQ(search.lstFrom()->item(0)->text(), QStringLiteral("     DMC 310 Black"));
    // A fresh fill selects the first row on both sides, which gives entry 1 to entry 1.
    EXPECT_EQ(search.fromIndexes(), std::vector<int>({1}));
    EXPECT_EQ(search.toIndex(), 1);
    EXPECT_TRUE(search.btnSimilar()->isEnabled());

    // The search ignores case and selects every matching row on the "from" side. Four DMC entries
    // match, and Similar goes off because it works from one reference colour.
    search.txtSearch1()->setText(QStringLiteral("dmc"));
    EXPECT_EQ(search.fromIndexes(), std::vector<int>({1, 2, 3, 4}));
    EXPECT_FALSE(search.btnSimilar()->isEnabled());
    // On the "from" side a text without a match empties the selection, and OK goes off with it.
    search.txtSearch1()->setText(QStringLiteral("nothing"));
    EXPECT_TRUE(search.fromIndexes().empty());
    EXPECT_FALSE(search.btnOK()->isEnabled());
    EXPECT_FALSE(search.btnAllThreads()->isEnabled());
    search.txtSearch()->setText(QStringLiteral("white"));
    EXPECT_EQ(search.toIndex(), 4);
    // The "to" side acts differently: without a match the row found last, entry 4, stays chosen.
    search.txtSearch()->setText(QStringLiteral("no such"));
    EXPECT_EQ(search.toIndex(), 4);

    // No "to" row: OK stays off, and does nothing if pressed anyway.
    search.txtSearch1()->setText(QStringLiteral("black"));
    search.lstTo()->clearSelection();
    EXPECT_FALSE(search.btnOK()->isEnabled());
    EXPECT_TRUE(search.btnAllThreads()->isEnabled());
    const QByteArray before = saved();
    // Calls the action directly, past the disabled button, so the action's own check is what
    // protects the chart.
    search.btnOK_action();
    EXPECT_EQ(saved(), before);

    // Similar from the black reference adds the dark colours only.
    search.btnSimilar_Action();
    EXPECT_EQ(search.fromIndexes(), std::vector<int>({1, 5}));
    // Two rows are selected now, so there is no single reference colour left for Similar.
    EXPECT_FALSE(search.btnSimilar()->isEnabled());

    // Ticking Backstitch Only lists afresh: first rows selected, find texts kept.
    search.chkBackstitch()->click();
    EXPECT_EQ(search.fromIndexes(), std::vector<int>({1}));
    EXPECT_EQ(search.txtSearch1()->text(), QStringLiteral("black"));
}

// The size is stored on the close path only. Cancel leaves the stored width at 0, and a later
// window starts from whatever was stored.
TEST_F(PaletteWindows, SearchWindowRemembersItsSizeOnlyWhenClosed) {
    {
        frmSearchReplace search;
        search.ch = win;
        search.show();
        EXPECT_EQ(search.size(), QSize(837, 584));
        search.resize(900, 600);
        search.btnCancel_Action();
        EXPECT_FALSE(search.isVisible());
    }
    EXPECT_EQ(app->frmSearchReplace_w, 0);
    {
        frmSearchReplace search;
        search.ch = win;
        search.show();
        search.resize(910, 620);
        // close() goes through the window's close event, unlike the Cancel action above.
        search.close();
    }
    EXPECT_EQ(app->frmSearchReplace_w, 910);
    EXPECT_EQ(app->frmSearchReplace_h, 620);
    frmSearchReplace next;
    next.ch = win;
    next.show();
    EXPECT_EQ(next.size(), QSize(910, 620));
}

// Every prompt its openers give it reads whole on its one line; the short ones keep the large type.
TEST_F(PaletteWindows, MakerChooserPromptFitsItsLine) {
    for (const char* key : {"ChangeComments", "lConvertPaletteInto", "lBrightenPaletteUsing", "lChangePaletteTo"}) {
        SCOPED_TRACE(key);
        frmThreadChoices chooser;
        // The caption is set before show(), since the label is checked right after showing.
        chooser.theCaption = Strings::get(key);
        chooser.show();
        const QLabel* prompt = chooser.Label1();
        EXPECT_EQ(prompt->text(), chooser.theCaption);
        // The text's width in the font really used must fit the label's inner width. The type may
        // shrink for this, with 14 points as the upper bound.
        EXPECT_LE(prompt->fontMetrics().horizontalAdvance(prompt->text()), prompt->contentsRect().width());
        EXPECT_LE(prompt->font().pointSize(), 14);
        chooser.close();
    }
    frmThreadChoices chooser;
    chooser.theCaption = QStringLiteral("DMC");
    chooser.show();
    EXPECT_EQ(chooser.Label1()->font().pointSize(), 14);
}

// Checks which files become rows, what each row shows and stores, and what name the chooser leaves
// for its caller.
TEST_F(PaletteWindows, MakerChooserListsThreadFilesByName) {
    QDir().mkpath(app->Folder_Threads);
    const QDir folder(app->Folder_Threads);
    // The folder is emptied first, hidden files included, so the row count below depends on
    // nothing but the five files written next.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
    // Two of the five qualify, as the ending is matched in either case. The text file, the dot
    // file and the ".bak" copy must stay out.
    for (const char* name : {"DMC.threads", "Anchor.THREADS", "Notes.txt", ".old.threads", "X.threads.bak"})
        writeAll(folder.filePath(QString::fromLatin1(name)), "\"1\",\"One\",0\n");
    // A bare "Exclude||" hides no thread file. It is set before the chooser is built, because the
    // constructor already fills the list.
    app->mExclude = QStringLiteral("Exclude||");
    frmThreadChoices chooser;
    ASSERT_EQ(chooser.lstNames()->count(), 2);
    EXPECT_EQ(chooser.lstNames()->item(0)->text(), QStringLiteral("Anchor"));
    EXPECT_EQ(chooser.lstNames()->item(1)->text(), QStringLiteral("DMC"));
    // The row shows the name without its ending, and FileRole keeps the real file name with its
    // own spelling for opening.
    EXPECT_EQ(chooser.lstNames()->item(0)->data(frmThreadChoices::FileRole),
              QStringLiteral("Anchor.THREADS"));
    EXPECT_EQ(chooser.theCaption, QStringLiteral("Change Palette to..."));

    chooser.cmdOK_action(); // nothing chosen: stays open, no name
    EXPECT_TRUE(chooser.Threadname.isEmpty());
    EXPECT_EQ(chooser.result(), 0);
    chooser.lstNames()->setCurrentRow(1);
    chooser.cmdOK_action();
    EXPECT_EQ(chooser.Threadname, QStringLiteral("DMC.threads"));
    // Closing clears the name chosen before, so an empty Threadname is how a caller sees that
    // nothing was picked.
    chooser.cmdClose_action();
    EXPECT_TRUE(chooser.Threadname.isEmpty());
}

// Adds the path of the stock list to the palette chart. The folder is made but the file is not, so
// each test decides what stands there. A line holds number, stock, order, colour and name, parted
// by "^".
class StockWindow : public PaletteWindows {
protected:
    void SetUp() override {
        PaletteWindows::SetUp();
        QDir().mkpath(app->folder_support);
        stock = QDir(app->folder_support).filePath(QStringLiteral("stocklist.txt"));
    }
    QString stock;
};

TEST_F(StockWindow, BlankAndShortLinesAreSkippedAndTheOtherRowsKept) {
    writeAll(stock, "DMC 310^5^0^&h00000000^Black\n\nbroken^1\nMadeira 1^2^1^&h00FF0000^Red one\n");
    {
        frmThreadDB window;
        window.chtParent = win;
        window.Event_Activate();
        const QList<StockRow> rows = window.rows();
        // The two file rows, then the four palette threads the file lacks.
        ASSERT_EQ(rows.size(), 6);
        EXPECT_EQ(rows[0].number, QStringLiteral("DMC 310"));
        // A need exists for threads in the chart's palette. Madeira 1 comes only from the file, so
        // its need is empty and not zero.
        EXPECT_TRUE(rows[0].need.has_value());
        EXPECT_FALSE(rows[1].need.has_value());
        EXPECT_EQ(rows[2].number, QStringLiteral("DMC 321"));
        EXPECT_EQ(window.ListThreadDB()->item(1, frmThreadDB::Stock)->text(), QStringLiteral("2"));
        // Closing is what writes the list back, so the file is read after this.
        window.btnClose_Action();
    }
    const QString text = readText(stock);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("DMC 310^5^0^&h00000000^Black\nMadeira 1^2^1^&h00FF0000^Red one\n")));
    // One line for each of the six rows, which shows that the blank and the broken line were not
    // written back.
    EXPECT_EQ(text.count(u'\n'), 6);
    // A palette thread without a file row is added with zero stock and order. Its colour is
    // written as 00 and then red, green and blue: 30, 30, 40 gives 001E1E28.
    EXPECT_TRUE(text.contains(QStringLiteral("\nAnchor 403^0^0^&h001E1E28^Dark\n")));
}

TEST_F(StockWindow, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    ASSERT_TRUE(QDir().mkpath(stock)); // a folder in the file's place cannot be read
    {
        frmThreadDB window;
        window.chtParent = win;
        window.Event_Activate();
        // With no file rows, the list holds just the five palette threads.
        EXPECT_EQ(window.rows().size(), 5);
        window.btnClose_Action();
    }
    EXPECT_TRUE(QFileInfo(stock).isDir());
}

TEST_F(StockWindow, ShortfallSuggestAndShoppingList) {
    // Rows follow the file and then the palette: row 0 is Black, row 1 Red and row 2 Green, which
    // the file lacks.
    writeAll(stock, "DMC 310^0^0^&h00000000^Black\nDMC 321^9^0^&h00C72B3B^Red\n");
    frmThreadDB window;
    window.chtParent = win;
    window.Event_Activate();
    QTableWidget* list = window.ListThreadDB();
    // Black is short (none in stock), Red has plenty, Green none; the need is read as a number.
    // About 200 stitches of each thread on 14-count: more than the least need.
    EXPECT_GT(window.rows()[0].need.value_or(0), 0.07);
    EXPECT_GT(window.rows()[2].need.value_or(0), 0.07);
    EXPECT_TRUE(window.isShort(0));
    EXPECT_FALSE(window.isShort(1));
    EXPECT_TRUE(window.isShort(2));

    // A typed stock (cleaned of separators) counts at once; a text that is no number counts 0.
    list->item(1, frmThreadDB::Stock)->setText(QStringLiteral("0^"));
    // The "^" parts the fields of the file, so it is stripped from typed text before it could
    // split a line.
    EXPECT_EQ(list->item(1, frmThreadDB::Stock)->text(), QStringLiteral("0"));
    EXPECT_TRUE(window.isShort(1));
    list->item(1, frmThreadDB::Stock)->setText(QStringLiteral("lots"));
    EXPECT_EQ(list->item(1, frmThreadDB::Stock)->data(frmThreadDB::ValueRole).toDouble(), 0.0);

    // Checks each suggestion against the same rule applied to the row's own need and stock. An
    // order left empty reads as -1 in the comparison.
    window.btnSuggest_Action();
    for (int r = 0; r < list->rowCount(); ++r) {
        const StockRow row = window.rows()[r];
        EXPECT_EQ(row.order.value_or(-1),
                  double(ThreadStock::suggestedOrder(row.need.value_or(0), row.stock.value_or(0))));
    }
    // Setting one order above zero and one at zero shows that the shopping list leaves out rows
    // with nothing to buy.
    list->item(0, frmThreadDB::Order)->setText(QStringLiteral("0.5"));
    list->item(1, frmThreadDB::Order)->setText(QStringLiteral("0"));

    // The chosen name has no ending, and the list is expected under the same name with ".txt"
    // added.
    dialogs.answer(tmp.filePath(QStringLiteral("to buy")));
    window.btnShoppingList_action();
    const QString list_ = tmp.filePath(QStringLiteral("to buy.txt"));
    const QStringList lines = readText(list_).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("DMC 310           Black                      0.5"));
    // Lines are padded to one width of 48 characters, so the columns stay aligned in a fixed-width
    // font.
    for (const QString& line : lines)
        EXPECT_EQ(line.size(), 48);
    EXPECT_FALSE(readText(list_).contains(QStringLiteral("Red")));
    EXPECT_EQ(dialogs.openedUrls(), QStringList({QUrl::fromLocalFile(list_).toString()}));
}

// Pictures of the windows, for looking at by hand:
//   test_windows --gtest_also_run_disabled_tests --gtest_filter='*PaletteWindowPictures*'
// with KESTROVA_SCREENS naming the folder they go to.
TEST_F(StockWindow, DISABLED_PaletteWindowPictures) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    // Without the folder there is nowhere to put the pictures, so the run is skipped and not
    // failed.
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    QDir().mkpath(folder);
    const QDir out(folder);
    win->GetUsedCount(false);
    {
        frmPalOrder order;
        order.parent_chart = win;
        order.show();
        order.moveRow(4, 1);
        order.grab().save(out.filePath(QStringLiteral("palette-order.png")));
    }
    {
        frmSearchReplace search;
        search.ch = win;
        search.show();
        search.txtSearch1()->setText(QStringLiteral("dmc 3"));
        search.txtSearch()->setText(QStringLiteral("white"));
        search.grab().save(out.filePath(QStringLiteral("search-replace.png")));
    }
    writeAll(
        stock,
        "DMC 310^0.5^0^&h00000000^Black\nDMC 321^9^0^&h00C72B3B^Red\nMadeira 1^2^1^&h00FF0000^Red one\n");
    {
        frmThreadDB window;
        window.chtParent = win;
        window.show();
        window.ListThreadDB()->selectRow(1);
        window.grab().save(out.filePath(QStringLiteral("thread-stock.png")));
        window.btnSuggest_Action();
        window.grab().save(out.filePath(QStringLiteral("thread-stock-suggested.png")));
    }
    // Puts a thread file in place so that the chooser has a row 0 to select for its picture.
    writeAll(QDir(app->Folder_Threads).filePath(QStringLiteral("Anchor.threads")), "\"1\",\"One\",0\n");
    frmThreadChoices chooser;
    chooser.theCaption = QStringLiteral("Convert palette into..");
    chooser.show();
    chooser.lstNames()->setCurrentRow(0);
    chooser.grab().save(out.filePath(QStringLiteral("maker-chooser.png")));
}

} // namespace
