/*
 * Drives the picker that turns a pressed colour into the nearest named thread, then checks what
 * the chart's palette gets from it. The picker tests set zColor or press the picture and read back
 * the number, name and colour of the match. The palette tests queue a step with whenShown, which
 * picks and closes, and then open the picker on the chart window with openAnyColourPicker. One
 * test calls ChosenThreads::entryForPick directly, with a palette that has no room left. The
 * fixture's chart starts with three threads, so a fourth entry is a newly added one.
 */
#include "ChooserTestSupport.h"
#include "chart/ChosenThreads.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "design/ShellCanvases.h"
#include "windows/ChooserCommands.h"
#include "windows/frmAnyColor.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

using AnyColourPicker = ChooserFixture;

TEST_F(AnyColourPicker, TheNearestDMCThreadByRGBDiff) {
    // Set before the picker is built, so that it starts on the list the expected numbers belong
    // to.
    app->mFavThreads = "DMC";
    frmAnyColor picker;
    ASSERT_EQ(picker.popMaker()->Caption(), "DMC");
    ASSERT_GT(picker.numberofcolors, 400);
    struct Case {
        QColor colour;
        const char* number;
    };
    const Case cases[] = {
        {QColor(0, 0, 0), "310"},         // exactly Black
        {QColor(255, 255, 255), "B5200"}, // Snow White, the first white in the list
        {QColor(255, 227, 0), "973"},     // exactly Canary Bright
        {QColor(250, 230, 10), "973"},    // near it
        {QColor(19, 71, 125), "797"},     // exactly Royal Blue
        {QColor(4, 8, 6), "310"},         // near black
    };
    for (const Case& c : cases) {
        // zColor is input and output at once: GetAThread reads the wanted colour from it and
        // leaves the matched thread's colour there, so it is set anew for each case.
        picker.zColor = c.colour;
        picker.GetAThread();
        EXPECT_EQ(picker.zNumber, QLatin1String(c.number)) << c.colour.name().toStdString();
        // Nothing in the list is nearer.
        const float found = Kestrova::RGBDiff(c.colour, picker.zColor);
        // The last index looked at is numberofcolors itself, hence the <=.
        for (int i = 0; i <= picker.numberofcolors; ++i)
            EXPECT_GE(Kestrova::RGBDiff(c.colour, picker.colors[std::size_t(i)]), found);
    }
}

TEST_F(AnyColourPicker, APressMatchesTheColourUnderThePointer) {
    frmAnyColor picker;
    picker.show();
    EXPECT_FALSE(picker.selectone);
    EXPECT_EQ(picker.lblName()->text(), "");
    const QImage& picture = picker.colourPicture();
    ASSERT_EQ(picture.size(), QSize(frmAnyColor::kPictureWidth, frmAnyColor::kPictureHeight));
    const QPoint at(60, 160);
    QTest::mouseClick(picker.Showpic(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(picker.selectone);
    // A second picker works out the expected match from the pixel under the press, so the test
    // need not know which thread lies there.
    frmAnyColor reference;
    reference.zColor = picture.pixelColor(at);
    reference.GetAThread();
    EXPECT_EQ(picker.zNumber, reference.zNumber);
    EXPECT_EQ(picker.samcolor, reference.zColor);
    EXPECT_EQ(picker.lblName()->text(), reference.zNumber.trimmed() + " " + reference.zName);
    EXPECT_EQ(picker.sample()->grab().toImage().pixelColor(5, 5), reference.zColor);

    // Cancel takes the pick back.
    QTest::mouseClick(picker.BevelButton1(), Qt::LeftButton, {}, picker.BevelButton1()->rect().center());
    EXPECT_FALSE(picker.selectone);
}

TEST_F(AnyColourPicker, ThePickedThreadBecomesTheCurrentColour) {
    // A thread the palette holds is made current; nothing is added.
    whenShown<frmAnyColor>([&](frmAnyColor& picker) {
        // The pick is filled in by hand. With selectone true, closing by Escape still hands the
        // pick over.
        picker.zNumber = "321";
        picker.zName = "Red";
        picker.zColor = QColor(199, 43, 59);
        picker.selectone = true;
        QTest::keyClick(&picker, Qt::Key_Escape);
    });
    openAnyColourPicker(*win);
    EXPECT_EQ(win->currcolor, 2);
    EXPECT_EQ(win->drawcolor, 2);
    EXPECT_EQ(win->palTotalcols, 3);
    // Moving to another entry is nothing that needs saving.
    EXPECT_FALSE(win->bchangedsincesave());

    // A new thread is appended, after a snapshot.
    whenShown<frmAnyColor>([&](frmAnyColor& picker) {
        QTest::mouseClick(picker.Showpic(), Qt::LeftButton, {}, QPoint(200, 100));
        QTest::mouseClick(picker.Bevelbutton2(), Qt::LeftButton, {}, picker.Bevelbutton2()->rect().center());
    });
    openAnyColourPicker(*win);
    ASSERT_EQ(win->palTotalcols, 4);
    EXPECT_EQ(win->currcolor, 4);
    // A new entry gets the same colour in both colour arrays, and a symbol other than 0.
    EXPECT_EQ(win->palRGB[4], win->palrgbalt[4]);
    EXPECT_NE(win->palSymbol[4], 0);
    // The list has one row more than the palette has threads: 4 threads, 5 rows.
    EXPECT_EQ(win->listPal()->count(), 5);
    EXPECT_TRUE(win->bchangedsincesave());
    // Pending snapshots are waited for, so that the undo has the state before the append to go
    // back to.
    win->undoHistory().waitForSnapshots();
    win->_EditUndo_Action();
    EXPECT_EQ(win->palTotalcols, 3);

    // OK without a press changes nothing.
    whenShown<frmAnyColor>([&](frmAnyColor& picker) { picker.Bevelbutton2_Action(); });
    win->currcolor = 3;
    openAnyColourPicker(*win);
    EXPECT_EQ(win->palTotalcols, 3);
    EXPECT_EQ(win->currcolor, 3);
}

TEST(AnyColourPick, AFullPaletteGivesTheEntryOfNearestColour) {
    Chart chart;
    // Every entry becomes a grey numbered 1001 to 1255, and at 255 entries nothing more can be
    // appended.
    chart.palTotalcols = 255;
    for (int i = 1; i <= 255; ++i) {
        chart.palNumber[std::size_t(i)] = QString::number(1000 + i);
        chart.palRGB[std::size_t(i)] = QColor(i, i, i);
    }
    // Two entries share the colour nearest to (12, 198, 30), 2 away in red and in green; the lower
    // index, 200, is the answer.
    chart.palRGB[200] = QColor(10, 200, 30);
    chart.palRGB[201] = QColor(10, 200, 30);
    // Starts as true, so that the check after the call proves it was cleared.
    bool appended = true;
    EXPECT_EQ(ChosenThreads::entryForPick(chart, {"x", "y", QColor(12, 198, 30)}, 2, {}, appended), 200);
    EXPECT_FALSE(appended);
    // The number wins over the colour; a leading "|" and letter case do not count.
    chart.palNumber[7] = "|Ecru";
    // The colour is exactly that of entries 200 and 201, yet entry 7 is returned for its number.
    EXPECT_EQ(ChosenThreads::entryForPick(chart, {"ecru", "", QColor(10, 200, 30)}, 2, {}, appended), 7);
    EXPECT_EQ(chart.palTotalcols, 255);
}

// A thread added with the preferred strand count below one is given two by the next edit's
// snapshot, and the status bar shows the two at once.
TEST_F(AnyColourPicker, TheStatusBarShowsTheStrandsTheNextEditGivesANewThread) {
    win->show();
    // The preferred count goes into the new entry unchanged, so the entry and the status bar both
    // start at -1.
    app->iSTrands = -1;
    whenShown<frmAnyColor>([&](frmAnyColor& picker) {
        QTest::mouseClick(picker.Showpic(), Qt::LeftButton, {}, QPoint(200, 100));
        QTest::mouseClick(picker.Bevelbutton2(), Qt::LeftButton, {}, picker.Bevelbutton2()->rect().center());
    });
    openAnyColourPicker(*win);
    ASSERT_EQ(win->currcolor, 4);
    ASSERT_EQ(win->palStrands[4], -1);
    const auto strandsShown = [this] {
        return win->StatusBar()->GetButton(QStringLiteral("st_Strands"))->caption();
    };
    ASSERT_EQ(strandsShown(), QStringLiteral("Strands:  -1"));

    win->Toolbar_handler_full(QStringLiteral("mnufullstitch"));
    ChartCanvas* canvas = win->maingrid();
    // Two pixels inside column 3, row 3, the cell read back below.
    const QPoint at(win->SquareSize * 3 + 2, win->squaresizey * 3 + 2);
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
    ASSERT_EQ(win->cul1(3, 3), 4);
    EXPECT_EQ(win->palStrands[4], 2);
    EXPECT_EQ(strandsShown(), QStringLiteral("Strands:  2"));
}

} // namespace
