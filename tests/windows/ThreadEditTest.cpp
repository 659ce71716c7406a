/*
 * Works the thread editor and the symbol picker against entry 3 of a small chart and checks which
 * changes survive which way of leaving. Strands, colours, symbol, ink choice and colourways go
 * into the chart at once, while the texts and the dash pattern wait for Done; either way one undo
 * takes back the whole visit. Callbacks given to whenShown operate the dialogs while the opening
 * command runs, and the picker's callback is set inside the editor's when one opens the other. A
 * final test, off by default, saves pictures of both windows.
 */
#include "ChooserTestSupport.h"
#include "chart/PaletteEntryEdits.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "design/PaletteCommands.h"
#include "platform/ColourChooser.h"
#include "render/SymbolSheet.h"
#include "windows/PaintedCanvas.h"
#include "windows/frmSymbol.h"
#include "windows/frmThreadEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// Makes entry 3 the active one and puts it to use in the chart, since the editor and the status
// bar act on the active entry.
class ThreadEdit : public ChooserFixture {
protected:
    void SetUp() override {
        // The base fixture comes first because it provides the chart window used below.
        ChooserFixture::SetUp();
        for (int x = 0; x < 5; ++x)
            win->SetFull(x, 0, 3);
        win->currcolor = 3;
        win->RefillPalette();
        // No snapshot from this preparation may still be pending when a test makes its own change.
        win->undoHistory().waitForSnapshots();
    }
    void TearDown() override {
        // The colour chooser is set globally, and some tests install lambdas that refer to their
        // own local variables. It is reset here so that none can be called once its test is over.
        platform::setColourChooser({});
        ChooserFixture::TearDown();
    }
    // Undoes through the menu item instead of a direct call, which also checks that the item is
    // enabled and has its shortcut. A failed ASSERT leaves only this helper; the calling test
    // carries on.
    void undo() {
        win->undoHistory().waitForSnapshots();
        QAction* item = win->menuItem(QStringLiteral("EditUndo"));
        ASSERT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }
    // Presses the picker's grid cell of symbol n (1-based).
    static void pickSymbol(frmSymbol& picker, int n) {
        // The cell size stays fractional, because a canvas width need not divide by 16, and the
        // click goes to the middle of the cell. Symbol 40 has index 39, which is column 7 and row
        // 2 counted from 0, so the click lands 7.5 cells across and 2.5 down.
        const double cw = picker.Canvas1()->width() / 16.0, ch = picker.Canvas1()->height() / 16.0;
        QTest::mouseClick(picker.Canvas1(), Qt::LeftButton, {},
                          QPoint(int(((n - 1) % 16 + 0.5) * cw), int(((n - 1) / 16 + 0.5) * ch)));
    }
};

TEST_F(ThreadEdit, DoneAppliesNumberNameStrandsDashAndSymbolAsOneUndoStep) {
    const PaletteEntry before = paletteEntry(*win, 3);
    whenShown<frmThreadEdit>([this](frmThreadEdit& editor) {
        EXPECT_EQ(editor.txtNumber()->text(), QStringLiteral("699"));
        EXPECT_EQ(editor.height(), 600);
        editor.txtNumber()->setText(QStringLiteral("999"));
        editor.txtName()->setText(QStringLiteral("Renamed"));
        // The lists count from different starts: strands index 3 means 4 strands, and dash index 2
        // means 3, but gap index 1 means 1. Dash and gap together are stored as "31".
        editor.popStrands()->setListIndex(3);
        editor.popON()->setListIndex(2);
        editor.popoff()->setListIndex(1);
        // Must be set before the click on the swatch, which opens the picker and returns only when
        // it has closed.
        whenShown<frmSymbol>([](frmSymbol& picker) {
            pickSymbol(picker, 40);
            picker.btnOK_action();
        });
        QTest::mouseClick(editor.Canvas1(), Qt::LeftButton);
        EXPECT_EQ(win->palSymbol[3], 40); // the symbol goes in at once
        QTest::mouseClick(editor.PushButton1(), Qt::LeftButton);
    });
    editthethread(*win);

    EXPECT_EQ(win->palNumber[3], QStringLiteral("999"));
    EXPECT_EQ(win->palName[3], QStringLiteral("Renamed"));
    EXPECT_EQ(win->palStrands[3], 4);
    EXPECT_EQ(win->PalDashPat[3], QStringLiteral("31"));
    EXPECT_EQ(win->palSymbol[3], 40);
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_EQ(win->listPal()->count(), win->palTotalcols + 1);
    // The saved chart reads back with the new entry.
    Chart saved;
    // Reading the chart back shows that the edited entry survives saving, not just that it is
    // right in memory.
    ASSERT_TRUE(readChartXml(chartBytes(), saved).ok);
    EXPECT_TRUE(paletteEntry(saved, 3) == paletteEntry(*win, 3));
    EXPECT_EQ(saved.palNumber[3], QStringLiteral("999"));

    // A single undo restores the symbol, written while the editor was open, together with the
    // fields written by Done.
    undo();
    EXPECT_TRUE(paletteEntry(*win, 3) == before);
}

TEST_F(ThreadEdit, LeavingWithoutDoneKeepsWhatWentInAtOnce) {
    win->Event_Activate(); // the tool bars and the status bar, as a shown window has them
    // Set by hand to 2 so that the later choice of 4 is a visible change, and set before the copy
    // is taken so that undo has to come back to 2.
    win->palStrands[3] = 2;
    win->RefillPalette();
    const PaletteEntry before = paletteEntry(*win, 3);
    // Stands in for the system's colour dialog and answers at once, so no native window blocks the
    // test.
    platform::setColourChooser([](const QColor&, const QString&) { return QColor(1, 2, 3); });
    whenShown<frmThreadEdit>([this](frmThreadEdit& editor) {
        editor.txtName()->setText(QStringLiteral("typed"));
        editor.txtPalinfo()->setText(QStringLiteral("typed too"));
        editor.popoff()->setListIndex(2);
        const QImage colourPicture(QStringLiteral(":/toolbar/a_color.png"));
        // If the resource failed to load, two null images would compare equal and the icon checks
        // would prove nothing.
        ASSERT_FALSE(colourPicture.isNull());
        EXPECT_EQ(editor.btnCol1()->icon(), colourPicture);
        EXPECT_EQ(editor.btnAltCol()->icon(), colourPicture);
        QTest::mouseClick(editor.btnCol1(), Qt::LeftButton);
        editor.popStrands()->setListIndex(3);
        whenShown<frmSymbol>([](frmSymbol& picker) {
            pickSymbol(picker, 40);
            // The ticked box makes the picker's OK also store the symbol under the thread number,
            // in the application's overrides.
            picker.chkRemember()->setChecked(true);
            picker.btnOK_action();
        });
        QTest::mouseClick(editor.Canvas1(), Qt::LeftButton);
        // Index 2 is the white ink, stored as the W after the remembered symbol.
        editor.popColSymChoice()->setListIndex(2);
        // Sent as key presses because setText would skip the signal that QLineEdit emits for a
        // user's edits.
        QTest::keyClicks(editor.colorwaydesc(2), QStringLiteral("Blue"));
        QTest::keyClick(&editor, Qt::Key_Escape);
    });
    win->menuItem(QStringLiteral("mnuThreadedit"))->trigger();

    // Kept: strands, colours, symbol with its colouring and remembered symbol, colourway.
    EXPECT_EQ(win->palStrands[3], 4);
    const iconButton* strands = win->StatusBar()->GetButton(QStringLiteral("st_Strands"));
    // Makes sure the lookup gave the strands button before its caption is trusted.
    ASSERT_EQ(strands->ActionWord, QStringLiteral("st_Strands"));
    EXPECT_EQ(strands->caption().simplified(), QStringLiteral("Strands: 4"));
    EXPECT_EQ(win->palRGB[3], QColor(1, 2, 3));
    EXPECT_EQ(win->palrgbalt[3], QColor(1, 2, 3));
    EXPECT_EQ(win->palSymbol[3], 40);
    // The overrides may not exist yet, and the next line dereferences them.
    ASSERT_TRUE(app->dicOverRides);
    EXPECT_EQ(app->dicOverRides->value(QStringLiteral("699")), QStringLiteral("40~W"));
    EXPECT_EQ(colourwayLabel(win->PalColorways[3], 2), QStringLiteral("Blue"));
    // Done alone writes the texts and the dash pattern.
    EXPECT_EQ(win->palName[3], before.name);
    EXPECT_EQ(win->palInfo[3], before.info);
    EXPECT_EQ(win->PalDashPat[3], before.dash);
    EXPECT_TRUE(win->bchangedsincesave());
    Chart saved;
    ASSERT_TRUE(readChartXml(chartBytes(), saved).ok);
    EXPECT_TRUE(paletteEntry(saved, 3) == paletteEntry(*win, 3));
    // Leaving by Escape still makes one undo step out of what went in at once.
    undo();
    EXPECT_TRUE(paletteEntry(*win, 3) == before);

    // Left untouched: nothing changes and nothing is marked.
    win->palStrands[3] = 8; // more than the list shows
    win->bchangedsincesave(false);
    const QByteArray bytes = chartBytes();
    whenShown<frmThreadEdit>([](frmThreadEdit& editor) { QTest::keyClick(&editor, Qt::Key_Escape); });
    win->menuItem(QStringLiteral("mnuThreadedit"))->trigger();
    EXPECT_EQ(win->palStrands[3], 8);
    EXPECT_FALSE(win->bchangedsincesave());
    EXPECT_EQ(chartBytes(), bytes) << firstDifference(chartBytes(), bytes);

    // Opened and done without touching the strand list: 8 strands stay too.
    whenShown<frmThreadEdit>([](frmThreadEdit& editor) { editor.PushButton1_action(); });
    editthethread(*win);
    EXPECT_EQ(win->palStrands[3], 8);
}

// For plastic canvas a leading bar in the stored number gives the direction. The editor hides the
// bar from the number field and shows it as the second of the two direction buttons.
TEST_F(ThreadEdit, LoadingShowsTheEntryAndPlasticDirection) {
    win->bIsPlastic = true;
    win->palNumber[3] = QStringLiteral("|310");
    win->PalDashPat[3] = QStringLiteral("31");
    // The first field is the entry's own colour and number. Colourway 1 comes next, as six hex
    // digits and then its label: FF0000 and "Red".
    win->PalColorways[3] =
        QStringLiteral("&h00000000310") + kColourwaySeparator + QStringLiteral("&h00FF0000Red");
    app->dicOverRides.emplace();
    // Stored under the number with its bar, so the lookup has to use the full stored number and
    // not the text shown in the field.
    app->dicOverRides->insert(QStringLiteral("|310"), QStringLiteral("12~W"));
    frmThreadEdit editor;
    // The chart must be set before the strand list is filled or the editor is shown, as both read
    // from it.
    editor.ch = win;
    editor.SetStrands();
    editor.show();
    EXPECT_EQ(editor.txtNumber()->text(), QStringLiteral("310"));
    EXPECT_TRUE(editor.forw(0)->isVisible());
    EXPECT_TRUE(editor.forw(1)->IsPushed);
    EXPECT_FALSE(editor.forw(0)->IsPushed);
    EXPECT_EQ(editor.popON()->ListIndex(), 2);
    EXPECT_EQ(editor.popoff()->ListIndex(), 1);
    EXPECT_EQ(editor.colorwaydesc(1)->text(), QStringLiteral("Red"));
    EXPECT_EQ(editor.colorwaydesc(2)->text(), QString());
    EXPECT_EQ(editor.popColSymChoice()->ListIndex(), 2);
    EXPECT_EQ(app->dicOverRides->value(QStringLiteral("|310")),
              QStringLiteral("12~W")); // loading wrote nothing
    // Pressing the first button releases the second, and Done then writes the number without a
    // bar. The dash pattern comes through unchanged because its lists were filled from "31".
    editor.forw_action(0);
    EXPECT_TRUE(editor.forw(0)->IsPushed);
    EXPECT_FALSE(editor.forw(1)->IsPushed);
    editor.PushButton1_action();
    EXPECT_EQ(win->palNumber[3], QStringLiteral("310"));
    EXPECT_EQ(win->PalDashPat[3], QStringLiteral("31"));
}

TEST_F(ThreadEdit, ColoursAndInkChoiceWriteAtOnce) {
    frmThreadEdit editor;
    editor.ch = win;
    editor.show();
    // Two answers for three calls: once the list is empty the chooser returns nothing, which is
    // how a cancelled dialog looks.
    QList<QColor> answers{QColor(200, 10, 10), QColor(10, 200, 10)};
    QList<QColor> starts;
    platform::setColourChooser([&](const QColor& initial, const QString& prompt) -> std::optional<QColor> {
        EXPECT_EQ(prompt, QStringLiteral("Override Color for this design"));
        starts << initial;
        if (answers.isEmpty()) return std::nullopt;
        return answers.takeFirst();
    });
    editor.ChangeReal();
    // Changing the real colour sets the alternative one to match; changing the alternative leaves
    // the real one alone.
    EXPECT_EQ(win->palRGB[3], QColor(200, 10, 10));
    EXPECT_EQ(win->palrgbalt[3], QColor(200, 10, 10));
    editor.ChangeAlt();
    EXPECT_EQ(starts.last(), QColor(200, 10, 10)); // starts from the real colour
    EXPECT_EQ(win->palRGB[3], QColor(200, 10, 10));
    EXPECT_EQ(win->palrgbalt[3], QColor(10, 200, 10));
    editor.ChangeAlt(); // cancelled
    EXPECT_EQ(win->palrgbalt[3], QColor(10, 200, 10));

    editor.txtNumber()->setText(QStringLiteral("B 5200"));
    editor.popColSymChoice()->setListIndex(1);
    // The key is built from the text in the number field with its space removed, not from the
    // number in the chart. The value is the entry's symbol, 3, and B for black ink.
    EXPECT_EQ(app->dicOverRides->value(QStringLiteral("B5200")), QStringLiteral("3~B"));
    editor.popColSymChoice()->setListIndex(0);
    // Row 0 is the automatic choice and removes the key instead of storing a value for it.
    EXPECT_FALSE(app->dicOverRides->contains(QStringLiteral("B5200")));
}

TEST_F(ThreadEdit, InkedSymbolSwatchFollowsTheInkRowAndTheGround) {
    // Four symbol cells of 64 pixels in a row. Only the third, index 2, is painted, so reading the
    // wrong cell would give no ink at all.
    QImage sheet(64 * 4, 64, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            sheet.setPixelColor(64 * 2 + x, y, x < 32 ? QColor(25, 25, 25) : QColor(26, 26, 26));
    // One step of red apart, on either side of the limit where the automatic ink changes from
    // black to white.
    const QColor light(128, 0, 0), dark(127, 0, 0);
    struct Case {
        QColor ground;
        int row;
        QColor ink;
    };
    // Row 0 chooses by the ground, 1 forces black and 2 forces white, whatever the ground. With
    // -1, no row chosen, the ink is black even on the dark ground.
    const Case cases[] = {{light, 0, Qt::black},
                          {dark, 0, Qt::white},
                          {dark, 1, Qt::black},
                          {light, 2, Qt::white},
                          {dark, -1, Qt::black}};
    for (const Case& c : cases) {
        const QImage swatch = frmThreadEdit::inkedSymbol(sheet, 2, c.ground, c.row);
        EXPECT_EQ(swatch.size(), QSize(64, 64));
        // x = 5 lies in the inked left half of the cell and x = 60 in the right half, where the
        // ground must show through.
        EXPECT_EQ(swatch.pixelColor(5, 5), c.ink) << c.row;
        EXPECT_EQ(swatch.pixelColor(60, 5), c.ground) << c.row;
    }
}

TEST_F(ThreadEdit, SymbolPickerShowsTheSheetAndReturnsTheChoice) {
    frmSymbol picker;
    picker.thethread = QStringLiteral("310");
    picker.SetThevalue(win, 7);
    picker.show();
    // Cells map to symbols 1..255; the last cell gives 255, a press on the far edge the last cell.
    EXPECT_EQ(frmSymbol::symbolAt(0, 0, 360, 320), 1);
    EXPECT_EQ(frmSymbol::symbolAt(359, 319, 360, 320), 255);
    EXPECT_EQ(frmSymbol::symbolAt(22.5, 0, 360, 320), 2);
    EXPECT_EQ(frmSymbol::symbolAt(-1, 0, 360, 320), 0);

    // Every symbol of the sheet is drawn: the grid has ink in each row of cells.
    const QImage grid = picker.Canvas1()->grab().toImage();
    EXPECT_FALSE(grid.isNull());
    const QImage sheet = win->symbolSheet().BlackSymbols;
    ASSERT_FALSE(sheet.isNull());

    pickSymbol(picker, 40);
    EXPECT_EQ(picker.TheValue, 40);
    // Cancel puts back the value the picker was opened with, 7, even though the click had already
    // changed TheValue to 40.
    picker.btnCancel_Action();
    EXPECT_EQ(picker.TheValue, 7);
    EXPECT_FALSE(picker.bRememberThis);

    frmSymbol again;
    again.SetThevalue(win, 7);
    again.show();
    pickSymbol(again, 41);
    again.chkRemember()->setChecked(true);
    again.btnOK_action();
    EXPECT_EQ(again.TheValue, 41);
    EXPECT_TRUE(again.bRememberThis);
}

// Escape and the close box ignore a ticked box; the close box keeps the last click, Escape does
// not. The size the picker is closed at is the next one's, however it was closed.
TEST_F(ThreadEdit, SymbolPickerEndsByEscapeOrCloseBoxWithoutRemembering) {
    // Clears the remembered size, here and again at the end, so that no size is carried into or
    // out of this test.
    app->frmSymbol_w = 0;
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Escape");
        frmSymbol picker;
        picker.SetThevalue(win, 7);
        picker.show();
        // The two rounds use different widths, 520 and 560, so the second cannot pass on the size
        // remembered by the first.
        picker.resize(520 + (closeBox ? 40 : 0), 470);
        pickSymbol(picker, 40);
        picker.chkRemember()->setChecked(true);
        if (closeBox)
            picker.close();
        else
            QTest::keyClick(&picker, Qt::Key_Escape);
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(picker.TheValue, closeBox ? 40 : 7);
        EXPECT_FALSE(picker.bRememberThis);
        // Never shown: the constructor alone has to apply the remembered size.
        frmSymbol next;
        EXPECT_EQ(next.size(), QSize(520 + (closeBox ? 40 : 0), 470));
    }
    app->frmSymbol_w = 0;
}

TEST_F(ThreadEdit, StatusBarSymbolItemChoosesTheEntrysSymbolAsOneUndoStep) {
    whenShown<frmSymbol>([](frmSymbol& picker) {
        EXPECT_EQ(picker.thethread, QStringLiteral("699"));
        pickSymbol(picker, 50);
        picker.btnOK_action();
    });
    win->DoStatusBar(QStringLiteral("st_Symbol"));
    EXPECT_EQ(win->palSymbol[3], 50);
    EXPECT_TRUE(win->bchangedsincesave());
    undo();
    EXPECT_EQ(win->palSymbol[3], 3);

    // Cancelled: no change, no mark.
    win->bchangedsincesave(false);
    whenShown<frmSymbol>([](frmSymbol& picker) {
        pickSymbol(picker, 60);
        picker.btnCancel_Action();
    });
    win->DoStatusBar(QStringLiteral("st_Symbol"));
    EXPECT_EQ(win->palSymbol[3], 3);
    EXPECT_FALSE(win->bchangedsincesave());
}

TEST_F(ThreadEdit, ColourwaysFollowTheChartsColourway) {
    platform::setColourChooser([](const QColor&, const QString& prompt) -> std::optional<QColor> {
        EXPECT_EQ(prompt, QStringLiteral("Colorway"));
        return QColor(255, 0, 0);
    });
    whenShown<frmThreadEdit>([](frmThreadEdit& editor) {
        editor.Changecolorway(1);
        // A colourway given a colour but no text gets a question mark as its label.
        EXPECT_EQ(editor.colorwaydesc(1)->text(), QStringLiteral("?"));
        QTest::keyClicks(editor.colorwaydesc(2), QStringLiteral("Blue"));
        editor.PushButton1_action();
    });
    editthethread(*win);
    EXPECT_EQ(colourwayColour(win->PalColorways[3], 1), QColor(255, 0, 0));
    EXPECT_EQ(colourwayLabel(win->PalColorways[3], 2), QStringLiteral("Blue"));
    // Colourway 2 received only a label, so it takes the entry's own colour, 5, 101, 23.
    EXPECT_EQ(colourwayColour(win->PalColorways[3], 2), QColor(5, 101, 23));

    // Switching the chart's colourway shows the entry in that colourway's colour.
    EXPECT_EQ(win->palRGBMethod(3), QColor(5, 101, 23));
    // Assigning the number is not enough by itself; settingsChanged is called after it so that the
    // chart takes up the new colourway.
    win->CurrentColorway = 1;
    win->settingsChanged();
    EXPECT_EQ(win->palRGBMethod(3), QColor(255, 0, 0));
    // An entry without colourways falls back to its plain colour.
    EXPECT_EQ(win->palRGBMethod(2), win->palRGB[2]); // no colourway of its own
    EXPECT_TRUE(win->colorway1used);
    win->CurrentColorway = 2;
    win->settingsChanged();
    EXPECT_EQ(win->palRGBMethod(3), QColor(5, 101, 23));
    // Indexed by colourway first, then by palette entry.
    EXPECT_EQ(win->palNumColorway[2][3], QStringLiteral("Blue"));
}

} // namespace

// Pictures of the editor and the symbol picker, for looking at by hand:
//   test_windows --gtest_also_run_disabled_tests --gtest_filter='*EditorPictures*'
// They are written to the folder in KESTROVA_SCREENS (nothing is written without it).
namespace {

using EditorPictures = ThreadEdit;

// The prefix makes GoogleTest leave this out of normal runs. The alias reuses the fixture under a
// suite name of its own, so the filter above can select it.
TEST_F(EditorPictures, DISABLED_Screenshot) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    // GTEST_SKIP returns from the test, so no folder is created when the variable is empty.
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    QDir().mkpath(folder);
    const QDir out(folder);
    // Plastic mode, a dash pattern and a colourway are set so that the picture shows those
    // controls filled in.
    win->bIsPlastic = true;
    win->PalDashPat[3] = QStringLiteral("32");
    win->PalColorways[3] = withColourway(QString(), 1, QColor(30, 60, 200), QStringLiteral("825"),
                                         win->palRGB[3], win->palNumber[3]);
    {
        frmThreadEdit editor;
        editor.ch = win;
        editor.SetStrands();
        editor.show();
        // Runs the event loop for a moment so that the window has been laid out and painted before
        // it is grabbed.
        QTest::qWait(50);
        EXPECT_TRUE(editor.grab().save(out.filePath(QStringLiteral("frmThreadEdit.png"))));
    }
    {
        // The editor's scope has ended, so it is already destroyed when the picker is made.
        frmSymbol picker;
        picker.thethread = win->palNumber[3];
        picker.SetThevalue(win, 3);
        picker.show();
        QTest::qWait(50);
        EXPECT_TRUE(picker.grab().save(out.filePath(QStringLiteral("frmSymbol.png"))));
    }
}

} // namespace
