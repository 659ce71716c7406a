/*
 * Drives the full and the small thread chooser through the chart commands that open them and
 * checks what reaches the chart, the undo history and the palette files. A test hands whenShown a
 * callback first and then runs the command; the callback works the dialog while the command is
 * running, so the checks after the command see its outcome. The chart starts with three palette
 * entries, numbered from 1, and new threads go in from the first gap. The grid test alone builds a
 * chooser itself and calls its methods without a command.
 */
#include "ChooserTestSupport.h"
#include "chart/UndoHistory.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "windows/ChooserCommands.h"
#include "windows/frmPalChoice.h"
#include "windows/frmPalChoicesml.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>

namespace {

using ThreadChooser = ChooserFixture;

// Selects the row of the thread with that number (the finder narrows the list to it first).
template <class W> void pickThread(W& chooser, const QString& number, bool keepOthers = false) {
    // The filter changes which rows exist, so a row number says nothing about the thread. RowTag
    // turns the row into an index into numbers, and the exact comparison passes over rows that
    // merely contain the typed text.
    chooser.Finder()->setText(number);
    for (int r = 0; r < chooser.ListCount(); ++r)
        if (chooser.numbers[std::size_t(chooser.RowTag(r))] == number) {
            chooser.selectRow(r, keepOthers);
            return;
        }
    // ADD_FAILURE records the failure without returning or throwing, so the calling callback still
    // goes on to close its dialog.
    ADD_FAILURE() << "no thread " << number.toStdString();
}

// Sends a real click to the middle of the button, so the button's own mouse handling is tested
// along with the action behind it.
void press(iconButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

TEST_F(ThreadChooser, AddModeAppendsThreadsWithSymbolsAndUndoGivesThePaletteBack) {
    const QByteArray before = chartBytes();
    whenShown<frmPalChoice>([&](frmPalChoice& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Threads");
        EXPECT_EQ(chooser.mOriginalPalCount, 3);
        // Entries count from 1, so three entries leave slot 4 as the first free one.
        EXPECT_EQ(chooser.FirstGap, 4);
        EXPECT_FALSE(chooser.txtName()->isVisible());
        EXPECT_EQ(chooser.btnAdd()->caption(), "Save");
        // Double-click one; add two more at once.
        pickThread(chooser, "550");
        chooser.listThreads_DoubleClick();
        // Both threads must be in the list together to be selected together. pickThread would
        // narrow the list to one number at a time, so the finder is emptied and the rows are
        // searched here.
        chooser.Finder()->clear();
        for (const char* n : {"3865", "666"}) {
            // Passing true keeps the row selected in the round before; otherwise only the last
            // thread would be added.
            for (int r = 0; r < chooser.ListCount(); ++r)
                if (chooser.numbers[std::size_t(chooser.RowTag(r))] == QLatin1String(n))
                    chooser.selectRow(r, true);
        }
        // One thread from the double-click and two from this press move the gap from 4 to 7, and
        // the selection is emptied so that a second press cannot add the same threads again.
        press(chooser.AddSelected());
        EXPECT_EQ(chooser.listThreads()->selectionModel()->selectedRows().size(), 0);
        EXPECT_EQ(chooser.FirstGap, 7);
        EXPECT_EQ(win->palTotalcols, 3) << "nothing reaches the chart before Save";
        press(chooser.btnAdd());
    });
    _PaletteAddaColor_Action(*win);

    // Fatal on purpose: the checks below read entries 4 to 6.
    ASSERT_EQ(win->palTotalcols, 6);
    // In list order: 666 comes before 3865 in the maker's file.
    const QStringList numbers{win->palNumber[4], win->palNumber[5], win->palNumber[6]};
    // 550 leads because it was added first. The other two were selected as 3865, 666 but arrive as
    // 666, 3865, so the order of selection does not count within one add.
    EXPECT_EQ(numbers, (QStringList{"550", "666", "3865"}));
    EXPECT_EQ(win->palName[4], "Violet Very Dark");
    EXPECT_EQ(win->palRGB[4], win->palrgbalt[4]);
    EXPECT_FALSE(win->palRGBBlend[4].has_value());
    EXPECT_EQ(win->palStrands[5], app->iSTrands);
    QSet<qint64> symbols;
    // A set drops duplicates, so six members for six entries prove that no symbol is shared
    // between old and new entries.
    for (int i = 1; i <= 6; ++i)
        symbols.insert(win->palSymbol[std::size_t(i)]);
    EXPECT_EQ(symbols.size(), 6) << "each new entry gets a symbol of its own";
    EXPECT_FALSE(symbols.contains(0));
    // The list box holds one row more than the palette has entries: 7 rows for 6.
    EXPECT_EQ(win->listPal()->count(), 7);
    EXPECT_TRUE(win->bchangedsincesave());

    // Undo needs the snapshot taken for the command, so pending ones are waited for first.
    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    EXPECT_EQ(win->palTotalcols, 3);
    win->bchangedsincesave(false);
    EXPECT_EQ(chartBytes(), before);
}

TEST_F(ThreadChooser, CancelLeavesTheChartAsItWasInEveryMode) {
    // A mode of the chooser paired with one way of leaving it without saving.
    struct Case {
        int mode;
        const char* how;
    };
    const Case cases[] = {{0, "cancel"}, {99, "escape"}, {99, "cancel"}, {1, "close"}, {3, "escape"}};
    for (const Case& c : cases) {
        const QByteArray before = chartBytes();
        // Leaving without saving must not add an undo step either, or the user's next undo would
        // appear to do nothing.
        const int undoEntries = win->undoHistory().clipboardCount();
        whenShown<frmPalChoice>([&](frmPalChoice& chooser) {
            // A thread is chosen before leaving, so there is pending work that could leak into the
            // chart.
            pickThread(chooser, "550");
            chooser.listThreads_DoubleClick();
            // Only the new-palette mode has a name field here. Filling it in gives the file check
            // after the command something to catch, namely a Spring.palette written in spite of
            // the cancel.
            if (c.mode == 99) {
                chooser.txtName()->setText("Spring");
                EXPECT_TRUE(chooser.txtName()->isVisible());
            }
            const QString how = QLatin1String(c.how);
            if (how == "cancel")
                press(chooser.btnDone());
            else if (how == "escape")
                QTest::keyClick(&chooser, Qt::Key_Escape);
            else
                chooser.close();
        });
        openThreadChooser(*win, c.mode, 2);
        // Compared as a bool so that a failure prints the first difference instead of two whole
        // charts.
        EXPECT_TRUE(chartBytes() == before)
            << c.mode << " " << c.how << firstDifference(chartBytes(), before);
        EXPECT_FALSE(win->bchangedsincesave());
        EXPECT_EQ(win->undoHistory().clipboardCount(), undoEntries);
        EXPECT_FALSE(QFile::exists(QDir(app->Folder_Threads).filePath("Spring.palette")));
    }
    const QByteArray before = chartBytes();
    whenShown<frmPalChoicesml>([&](frmPalChoicesml& chooser) {
        pickThread(chooser, "550");
        press(chooser.btnDone());
    });
    _mnuBlendActive_Action(*win);
    EXPECT_EQ(chartBytes(), before);
}

// A new palette starts from nothing: the chart's three entries are neither counted nor shown, and
// the first thread takes slot 1. On Save the four picks replace the old entries and are also
// written to a file named after the palette.
TEST_F(ThreadChooser, NewPaletteReplacesThePaletteAndSavesItByName) {
    const QString file = QDir(app->Folder_Threads).filePath("Autumn.palette");
    whenShown<frmPalChoice>([&](frmPalChoice& chooser) {
        EXPECT_EQ(chooser.mOriginalPalCount, 0);
        EXPECT_EQ(chooser.FirstGap, 1);
        EXPECT_TRUE(chooser.lblName()->isVisible());
        EXPECT_EQ(chooser.shownChartCount(), 0);
        for (const char* n : {"321", "973", "797", "699"}) {
            pickThread(chooser, QLatin1String(n));
            chooser.listThreads_DoubleClick();
        }
        chooser.txtName()->setText("Autumn");
        press(chooser.btnAdd());
    });
    _palNewPal_Action(*win);

    ASSERT_EQ(win->palTotalcols, 4);
    EXPECT_EQ((QStringList{win->palNumber[1], win->palNumber[2], win->palNumber[3], win->palNumber[4]}),
              (QStringList{"321", "973", "797", "699"}));
    EXPECT_EQ(win->palName[2], "Canary Bright");
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_TRUE(dialogs.wasShown("Palette saved successfully."));
    const QByteArray bytes = readAll(file);
    // The file is a 4-byte count followed by records of 125 bytes, so four threads give 504 bytes.
    ASSERT_EQ(bytes.size(), 4 + 125 * 4);
    // The length is passed because the text starts with zero bytes, at which a plain C string
    // would end. The count is stored high byte first.
    EXPECT_EQ(bytes.left(4), QByteArray("\0\0\0\4", 4));
    // The second record starts at 4 + 125 = 129. Its number field begins 55 bytes in, at 184, and
    // is padded with spaces to 20 characters; the name follows at 75 bytes in, at 204.
    EXPECT_EQ(bytes.mid(4 + 125 + 55, 20), QByteArray("973").leftJustified(20, ' '));
    EXPECT_EQ(bytes.mid(4 + 125 + 75, 13), QByteArray("Canary Bright"));

    // Undo brings the whole old palette back, count and all.
    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    EXPECT_EQ(win->palTotalcols, 3);
    EXPECT_EQ(win->palNumber[2], "321");
}

TEST_F(ThreadChooser, AnExistingPaletteIsReplacedOnlyWhenTheUserSaysSo) {
    const QString file = QDir(app->Folder_Threads).filePath("Autumn.palette");
    writeAll(file, "old");
    // The order matters: the refusal comes first, while the old file is still there, so the second
    // round has to ask again before it replaces it.
    for (int answer : {1, 0}) { // No, then Yes
        dialogs.clear();
        dialogs.answer(answer);
        whenShown<frmPalChoice>([&](frmPalChoice& chooser) {
            pickThread(chooser, "321");
            chooser.listThreads_DoubleClick();
            chooser.txtName()->setText("Autumn");
            press(chooser.btnAdd());
            // After No the chooser stays open, so the test leaves it through the other button;
            // after Yes the save closes it.
            if (answer == 1) {
                EXPECT_TRUE(chooser.isVisible()) << "the user may type another name";
                press(chooser.btnDone());
            }
        });
        _palNewPal_Action(*win);
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_EQ(dialogs.shown[0].kind, "ask");
        EXPECT_TRUE(dialogs.shown[0].text.contains("Autumn"));
    }
    // One thread gives one record, 129 bytes, in place of the three bytes written at the start.
    EXPECT_EQ(readAll(file).size(), 4 + 125);
    EXPECT_EQ(win->palTotalcols, 1);
}

TEST_F(ThreadChooser, BadPaletteNamesAreRefusedAndNothingIsWritten) {
    const QString threads = app->Folder_Threads;
    const QStringList before = QDir(threads).entryList(QDir::Files);
    // Covers parent folders, both kinds of slash, empty and blank names, a double dot inside a
    // name and a control character.
    for (const char* name : {"../x", "a/b", "", "   ", "a\\b", "x..y", "tab\there"}) {
        dialogs.clear();
        const QByteArray chart = chartBytes();
        whenShown<frmPalChoice>([&](frmPalChoice& chooser) {
            pickThread(chooser, "321");
            chooser.listThreads_DoubleClick();
            chooser.txtName()->setText(QString::fromLatin1(name));
            press(chooser.btnAdd());
            EXPECT_TRUE(chooser.isVisible()) << name;
        });
        _palNewPal_Action(*win);
        // Exactly one message per refused name.
        EXPECT_EQ(dialogs.shown.size(), 1) << name;
        EXPECT_TRUE(chartBytes() == chart) << name << firstDifference(chartBytes(), chart);
    }
    EXPECT_EQ(QDir(threads).entryList(QDir::Files), before);
    // The folder listing cannot show a file written one level up, so that path is checked by
    // itself.
    EXPECT_FALSE(QFile::exists(QDir(app->Folder_Threads).filePath("../x.palette")));
}

TEST_F(ThreadChooser, ReplaceAndBlendChangeOneEntry) {
    // Seeds a blend and a colourway, so the checks can tell what a replace drops (the blend) from
    // what it keeps (colourway and symbol).
    win->palRGBBlend[2] = QColor(1, 2, 3);
    win->PalColorways[2] = "kept";
    whenShown<frmPalChoice>([&](frmPalChoice& chooser) {
        EXPECT_EQ(chooser.btnAdd()->caption(), "Replace");
        EXPECT_FALSE(chooser.AddSelected()->isVisible());
        EXPECT_EQ(chooser.listThreads()->selectionMode(), QAbstractItemView::SingleSelection);
        press(chooser.btnAdd()); // nothing selected: nothing happens
        EXPECT_TRUE(chooser.isVisible());
        pickThread(chooser, "797");
        press(chooser.btnAdd());
    });
    openThreadChooser(*win, 2, 2);
    EXPECT_EQ(win->palNumber[2], "797");
    EXPECT_EQ(win->palName[2], "Royal Blue");
    EXPECT_EQ(win->palRGB[2], win->palrgbalt[2]);
    EXPECT_FALSE(win->palRGBBlend[2].has_value());
    EXPECT_EQ(win->palSymbol[2], 2);
    EXPECT_EQ(win->PalColorways[2], "kept");
    EXPECT_EQ(win->palTotalcols, 3);
    EXPECT_TRUE(win->bchangedsincesave());

    // Blend twice into entry 1 with the small chooser.
    const QColor black = win->palRGB[1];
    for (const char* n : {"550", "3865"}) {
        whenShown<frmPalChoicesml>([&](frmPalChoicesml& chooser) {
            EXPECT_EQ(chooser.btnAdd()->caption(), "Blend");
            // The small chooser keeps its button disabled until a thread is selected.
            EXPECT_FALSE(chooser.btnAdd()->isEnabled());
            pickThread(chooser, QLatin1String(n));
            EXPECT_TRUE(chooser.btnAdd()->isEnabled());
            press(chooser.btnAdd());
        });
        // The command has no entry argument; it works on the active entry, so that is set before
        // the call.
        win->currcolor = 1;
        _mnuBlendActive_Action(*win);
    }
    // The number gets its mark once, however often the entry is blended, and the name ends with
    // the latest thread only: 550 is gone after 3865. The entry's own colour stays black, and the
    // blend colour is held apart from it.
    EXPECT_EQ(win->palNumber[1], "310 [+]");
    EXPECT_EQ(win->palName[1], "310 [+] 3865");
    EXPECT_EQ(win->palRGB[1], black);
    ASSERT_TRUE(win->palRGBBlend[1].has_value());
    EXPECT_EQ(*win->palRGBBlend[1], QColor(249, 247, 241));

    // Replacing a blended entry drops the blend.
    whenShown<frmPalChoicesml>([&](frmPalChoicesml& chooser) {
        EXPECT_EQ(chooser.btnAdd()->caption(), "Replace");
        pickThread(chooser, "666");
        press(chooser.btnAdd());
    });
    win->currcolor = 1;
    _PaletteReplaceActiveColorWith_Action(*win);
    EXPECT_EQ(win->palNumber[1], "666");
    EXPECT_EQ(win->palName[1], "Bright Red");
    EXPECT_FALSE(win->palRGBBlend[1].has_value());

    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    // One undo takes back the replace alone; both blends remain.
    EXPECT_EQ(win->palNumber[1], "310 [+]");
}

TEST_F(ThreadChooser, AColourwayPickRecordsTheEntryAndTheThread) {
    whenShown<frmPalChoicesml>([&](frmPalChoicesml& chooser) {
        EXPECT_EQ(chooser.btnAdd()->caption(), "Replace");
        pickThread(chooser, "797");
        press(chooser.btnAdd());
    });
    openSmallThreadChooser(*win, 102, 3);
    const QChar s(0x00A7);
    // The string is split by the section sign. The first field holds the entry's own colour and
    // number: 056517 in hex is 5, 101, 23, followed by 699. The next field is empty, and the third
    // holds 13477D, that is 19, 71, 125, with the picked 797. The entry itself keeps its number.
    EXPECT_EQ(win->PalColorways[3], QStringLiteral("&h00056517699") + s + s + "&h0013477D797" + s);
    EXPECT_EQ(win->palNumber[3], "699");
    EXPECT_TRUE(win->bchangedsincesave());
}

TEST_F(ThreadChooser, TheGridShowsThePaletteThenTheChosenThreads) {
    frmPalChoice chooser;
    chooser.dlgtype = 0;
    chooser.show();
    pickThread(chooser, "973");
    chooser.listThreads_DoubleClick();
    const QImage grid = chooser.cnvPalette()->grab().toImage();
    // Cells are 22 pixels square, 16 to a row. Cell 4 is sampled at x = 22 * 4 + 10 = 98, y = 5,
    // inside the cell and off its border.
    auto cell = [&](int n) { return grid.pixelColor(22 * (n % 16) + 10, 22 * (n / 16) + 5); };
    EXPECT_EQ(cell(2), QColor(199, 43, 59));
    EXPECT_EQ(cell(4), chooser.chpalRGB[4]);
    EXPECT_EQ(cell(4), QColor(255, 227, 0));
    EXPECT_NE(cell(5), QColor(255, 227, 0));

    chooser.RemoveNew_Action();
    EXPECT_EQ(chooser.FirstGap, 4);
    EXPECT_FALSE(chooser.isFilled(4));

    // Appends stop at entry 254.
    chooser.FirstGap = 254;
    chooser.listThreads_DoubleClick();
    chooser.listThreads_DoubleClick();
    EXPECT_TRUE(chooser.isFilled(254));
    EXPECT_FALSE(chooser.isFilled(255));
    EXPECT_EQ(chooser.FirstGap, 255);
}

} // namespace
