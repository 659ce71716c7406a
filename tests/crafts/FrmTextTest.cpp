/*
 * Drives the text dialog in two ways: built directly, to look at its controls and its picture, and
 * opened through the chart window's FONTTEXT command, to see what a paste does to the chart. Text,
 * size, style and thread go in through the controls, the picture p is redrawn from them, and a
 * paste button then stamps the chart or fills the application's internal clip. A dialog must be
 * given its chart, text and thread colour and then be activated before p holds anything. Its
 * result field stays 0 until a paste succeeds and then holds the number of the button used.
 */
#include "crafts/ui/frmText.h"

#include "AppFixture.h"
#include "ChartWindows.h"
#include "base/Strings.h"
#include "chart/UndoHistory.h"
#include "controls/iconButton.h"
#include "controls/Theme.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Gives each test a chart of 100 x 60 cells with colour 2 current. The win pointer is not owned
// here and must not be used once closeAllCharts() has run, which happens before the base fixture
// is taken down.
class FrmTextTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        win = openTestChart(*app, 100, 60, 4);
        ASSERT_NE(win, nullptr);
        win->currcolor = 2;
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    // A window set up as the opener does, and activated.
    std::unique_ptr<frmText> opened(DesignWindow* chart) {
        // The fields are filled before Event_Activate(), which makes the first drawing and selects
        // the thread row. With currcolor 0 the colour is taken from entry 0 of the palette.
        auto frm = std::make_unique<frmText>(chart);
        frm->parentwin = chart;
        frm->SetText(chart->m_lastText, chart->thisinstance);
        frm->palrgb = chart->palRGB[std::size_t(chart->currcolor)];
        frm->Event_Activate();
        return frm;
    }
    static void type(frmText& frm, const QString& text) { frm.txtTheWords()->setPlainText(text); }
    // Counts as ink each pixel whose blue is below 250, so white paper is left out and the soft
    // edges of letters are mostly counted. A thread colour with blue at 250 or more would not be
    // counted.
    static int inkPixels(const QImage& p) {
        int n = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) n += qBlue(p.pixel(x, y)) < 250;
        return n;
    }
    // Counts over the whole chart. The test chart may already hold the colour, so callers compare
    // with a count taken before the paste.
    int stitches(int colour) const {
        int n = 0;
        for (int x = 0; x < win->ChartWidth; ++x)
            for (int y = 0; y < win->ChartHeight; ++y) n += win->cul1(x, y) == colour;
        return n;
    }

    DesignWindow* win = nullptr;
};

TEST_F(FrmTextTest, AsBuilt) {
    frmText frm;
    // The base class is named because frmText has its own size(), which returns the letter-size
    // slider and hides QDialog::size().
    EXPECT_EQ(frm.QDialog::size(), QSize(901, 578));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Enter the Text, and Choose the Font"));
    EXPECT_EQ(frm.txtTheWords()->toPlainText(), QStringLiteral("ABC"));
    EXPECT_EQ(frm.size()->value(), 5);
    EXPECT_EQ(frm.size()->minimum(), 1);
    EXPECT_EQ(frm.size()->maximum(), 7);
    EXPECT_TRUE(frm.Align()->isSelected(0));
    EXPECT_EQ(frm.segStyle()->selectedIndex(), -1);
    EXPECT_FALSE(frm.chkPetit()->isChecked());
    for (QScrollBar* bar : {frm.displayoffsetx(), frm.displayoffsety()}) {
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(bar->maximum(), 990);
        EXPECT_FALSE(bar->hasTracking());
    }
    EXPECT_EQ(frm.popthreads()->rowCount(), 0);
    EXPECT_TRUE(frm.sldRotateAngle()->isHidden());
    EXPECT_TRUE(frm.Canvas2()->isHidden());
    EXPECT_TRUE(frm.Canvas3()->isHidden());
    EXPECT_EQ(frm.PushButton1(1)->caption(), QStringLiteral("Paste now"));
    EXPECT_EQ(frm.PushButton1(2)->caption(), QStringLiteral("Paste as Layer"));
    EXPECT_EQ(frm.PushButton1(3)->caption(), QStringLiteral("Paste"));
    EXPECT_EQ(frm.PushButton1(1)->geometry(), QRect(727, 533, 154, 28));
    EXPECT_TRUE(frm.p.isNull()); // nothing drawn before the first activation
    EXPECT_EQ(frm.result, 0);
    // The size field takes no third character, and it shows the letter-size preference.
    EXPECT_EQ(frm.txtSize()->maxLength(), 2);
    EXPECT_EQ(frm.txtSize()->text(), QString::number(app->mLetterSize));
    // The font list holds the installed fonts, sorted.
    EXPECT_EQ(frm.popfonts()->count(), QFontDatabase::families().size());
}

TEST_F(FrmTextTest, ActivationFitsTheChart) {
    auto frm = opened(win);
    EXPECT_EQ(frm->txtTheWords()->geometry(), QRect(135, 22, 100, 156));
    EXPECT_EQ(frm->p.size(), QSize(100, 156));
    // The second picture is ten times the first in both directions: 100 x 156 becomes 1000 x 1560.
    EXPECT_EQ(frm->p2.size(), QSize(1000, 1560));
    // The offsets end ten cells short of the chart: 100 - 10 = 90 across and 60 - 10 = 50 down.
    // Before activation both maxima stand at 990.
    EXPECT_EQ(frm->displayoffsetx()->maximum(), 90);
    EXPECT_EQ(frm->displayoffsety()->maximum(), 50);
    // The threads of the palette, the chart's colour chosen.
    ASSERT_EQ(frm->popthreads()->rowCount(), win->palTotalcols);
    // Table rows count from 0 and thread colours from 1, so row 0 shows colour 1, and the current
    // colour 2 is found on row 1.
    EXPECT_EQ(frm->popthreads()->item(0, 1)->text(), win->palNumber[1] + QStringLiteral(" ") + win->palName[1]);
    EXPECT_EQ(frm->popthreads()->currentRow(), 1);
    EXPECT_EQ(frm->selectedcolor, 2);
    // A second activation keeps the user's thread.
    frm->popthreads()->selectRow(3);
    EXPECT_EQ(frm->selectedcolor, 4);
    EXPECT_EQ(frm->palrgb, win->palRGB[4]);
    frm->Event_Activate();
    EXPECT_EQ(frm->selectedcolor, 4);
    EXPECT_EQ(frm->popthreads()->currentRow(), 3);
    // "?" for an empty text, and the preview shows the text's ink.
    EXPECT_EQ(frm->txtTheWords()->toPlainText(), QStringLiteral("?"));
    EXPECT_GT(inkPixels(frm->p), 0);
}

// Each thread's swatch fills its cell; in the dark appearance it has a light grey outline.
TEST_F(FrmTextTest, ThreadSwatchesAndTheirDarkOutline) {
    // The same cell is sampled at two points: its centre, which shows the thread in both
    // appearances, and its leftmost pixel, where the dark outline runs. Row 2 stands for colour 3.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Theme::setMyDarkMode(dark);
        auto frm = opened(win);
        frm->show();
        // Lets the pending show and layout events run, so that the cell has its final place before
        // it is measured and grabbed.
        QCoreApplication::processEvents();
        QTableWidget* list = frm->popthreads();
        const QRect cell = list->visualRect(list->model()->index(2, 0));
        const QImage shot = list->viewport()->grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(cell.center())).name(), win->palRGB[3].name());
        EXPECT_EQ(QColor(shot.pixel(cell.left(), cell.center().y())).name(),
                  (dark ? QColor(0xC0, 0xC0, 0xC0) : win->palRGB[3]).name());
    }
    // The appearance is set through a static call and outlives the dialogs, so it is put back for
    // the tests that follow.
    Theme::setMyDarkMode(false);
}

TEST_F(FrmTextTest, NudgesStopAtTheChartsEdges) {
    auto frm = opened(win);
    // Each loop clicks twice more than the way is long, so the surplus clicks show the stop. To
    // the right 90 steps are enough, back from 90 to -90 it takes 180, and down it takes 50.
    for (int i = 0; i < 92; ++i) frm->nudgeright1()->action();
    EXPECT_EQ(frm->offsetx, 90);
    for (int i = 0; i < 182; ++i) frm->nudgeleft1()->action();
    EXPECT_EQ(frm->offsetx, -90);
    for (int i = 0; i < 52; ++i) frm->nudgedown1()->action();
    EXPECT_EQ(frm->offsety, 50);
}

// No second activation is needed here: typing, a new size and a click on a style segment each
// redraw the picture at once, so the ink can be counted right after them.
TEST_F(FrmTextTest, SizeFieldAndStyleRedraw) {
    auto frm = opened(win);
    type(*frm, QStringLiteral("I"));
    frm->txtSize()->setText(QStringLiteral("8"));
    const int small = inkPixels(frm->p);
    frm->txtSize()->setText(QStringLiteral("40"));
    const int large = inkPixels(frm->p);
    EXPECT_GT(large, small);
    EXPECT_EQ(frm->DisplayText, QStringLiteral("I"));
    // The text area shows the typed size; the picture renders one more.
    QTextCursor cursor(frm->txtTheWords()->document());
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontPointSize(), 40);
    frm->segStyle()->segment(0)->click();
    EXPECT_TRUE(frm->segStyle()->isSelected(0));
    EXPECT_GT(inkPixels(frm->p), large); // bold
}

// The symbol maker runs without a chart. MakeSymbol() comes before SetText(), the empty text turns
// into "?", and typing afterwards leaves that text as it is.
TEST_F(FrmTextTest, SymbolMakerAndText) {
    frmText frm;
    frm.MakeSymbol();
    frm.SetText(QStringLiteral(""), 0);
    EXPECT_EQ(frm.txtTheWords()->toPlainText(), QStringLiteral("?"));
    EXPECT_EQ(app->internalClip.ColorsMappedTo, InternalClip::kNoChart);
    EXPECT_TRUE(frm.chkPetit()->isHidden());
    EXPECT_EQ(frm.txtSize()->text(), QStringLiteral("90"));
    QTest::keyClick(frm.txtTheWords(), Qt::Key_End);
    QTest::keyClicks(frm.txtTheWords(), QStringLiteral("x"));
    EXPECT_EQ(frm.txtTheWords()->toPlainText(), QStringLiteral("?"));
}

TEST_F(FrmTextTest, FavouriteFontInAnotherCase) {
    const QStringList families = QFontDatabase::families();
    // With a single font the last family is also the first, so a real match could not be told from
    // the fallback to row 0.
    if (families.size() < 2) GTEST_SKIP() << "one font installed";
    const QString wanted = families.last();
    app->mFavFont = wanted.toUpper();
    frmText frm;
    ASSERT_NE(frm.popfonts()->currentItem(), nullptr);
    EXPECT_EQ(frm.popfonts()->currentItem()->text(), wanted);
    // The match ignores case, and the preference is then rewritten in the spelling of the
    // installed family.
    EXPECT_EQ(app->mFavFont, wanted);

    // Not installed: the first font is taken at the first drawing and becomes the favourite.
    app->mFavFont = QStringLiteral("No Such Font 123");
    auto frm2 = opened(win);
    EXPECT_EQ(frm2->popfonts()->currentRow(), 0);
    EXPECT_EQ(app->mFavFont, frm2->popfonts()->item(0)->text());
}

// "Paste now" through the tool command: the stitches land in the chart, marked changed, and one
// Undo takes the whole text back.
TEST_F(FrmTextTest, PasteNowStampsAndOneUndoTakesItBack) {
    // The wait lets the history finish with the chart as opened before the paste changes it. The
    // second wait, after the paste, does the same before Undo is asked for, so the outcome doesn't
    // hang on timing.
    win->undoHistory().waitForSnapshots();
    const int before = stitches(3);
    // The handler plays the user while the command has its dialog open, and its return value
    // serves as the dialog's outcome. It must name QDialog::result(), because frmText has a field
    // called result that hides it.
    dialogs.act([](QDialog& d) {
        auto& frm = static_cast<frmText&>(d);
        frm.Event_Activate();
        frm.txtTheWords()->setPlainText(QStringLiteral("Hi"));
        // Row 2 is colour 3, which the stitch counts below look for and which becomes the chart's
        // current colour.
        frm.popthreads()->selectRow(2);
        frm.PushButton1(1)->action();
        return frm.QDialog::result();
    });
    win->Toolbar_handler_full(QStringLiteral("FONTTEXT"));
    EXPECT_GT(stitches(3), before + 10);
    EXPECT_EQ(win->currcolor, 3);
    EXPECT_EQ(win->m_lastText, QStringLiteral("Hi"));
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_EQ(win->iDrawMode, DrawMode::Full);
    win->undoHistory().waitForSnapshots();
    ASSERT_TRUE(win->undoHistory().bOkToUndo());
    win->_EditUndo_Action();
    EXPECT_EQ(stitches(3), before);

    // The next use starts with the text last used.
    dialogs.act([](QDialog& d) {
        auto& frm = static_cast<frmText&>(d);
        EXPECT_EQ(frm.txtTheWords()->toPlainText(), QStringLiteral("Hi"));
        return int(QDialog::Rejected);
    });
    win->Toolbar_handler_full(QStringLiteral("FONTTEXT"));
}

TEST_F(FrmTextTest, PasteAndPasteAsLayerArmTheClip) {
    for (int member : {2, 3}) {
        // The layer flag and the letter size are reset on each pass, so that what is found
        // afterwards was set by this button: 2 pastes as a layer, 3 pastes plainly, and both store
        // the typed size 12.
        win->bPasteAsLayer(false);
        app->mLetterSize = 10;
        dialogs.act([member](QDialog& d) {
            auto& frm = static_cast<frmText&>(d);
            frm.Event_Activate();
            frm.txtTheWords()->setPlainText(QStringLiteral("AB"));
            frm.txtSize()->setText(QStringLiteral("12"));
            frm.PushButton1(member)->action();
            EXPECT_EQ(frm.result, member);
            return frm.QDialog::result();
        });
        win->Toolbar_handler_full(QStringLiteral("FONTTEXT"));
        EXPECT_TRUE(app->internalClip.bSomethingToPaste) << member;
        EXPECT_EQ(win->iDrawMode, DrawMode::PasteInColour) << member;
        EXPECT_EQ(win->bPasteAsLayer(), member == 2) << member;
        EXPECT_EQ(app->mLetterSize, 12) << member;
        // The motif's cells hold the chosen thread (the chart's colour 2).
        const InternalClip& clip = app->internalClip;
        int cells = 0;
        // The clip's selection bounds are inclusive, hence <= on both sides.
        for (int x = clip.selleft; x <= clip.selright; ++x)
            for (int y = clip.seltop; y <= clip.selbottom; ++y) cells += clip.cul1(x, y) == 2;
        EXPECT_GT(cells, 10) << member;
    }
}

TEST_F(FrmTextTest, BlankOrInklessTextArmsNothingAndStaysOpen) {
    auto frm = opened(win);
    // Set to true beforehand so that the two cases can be told apart: blank text leaves the flag
    // alone, while text without visible ink clears it.
    app->internalClip.bSomethingToPaste = true;
    // Blank text: every paste button does nothing.
    type(*frm, QStringLiteral("  \t"));
    for (int member : {1, 2, 3}) frm->PushButton1(member)->action();
    EXPECT_EQ(frm->result, 0);
    EXPECT_TRUE(app->internalClip.bSomethingToPaste);

    // Text whose ink lies below the picture: the clip is emptied and not armed, and it is said.
    frm->txtSize()->setText(QStringLiteral("10"));
    type(*frm, QString(16, u'\n') + QStringLiteral("W"));
    // The rest means nothing unless the picture is really empty. Sixteen line breaks put the "W"
    // on the seventeenth line, below the 156 pixels of the picture.
    ASSERT_EQ(inkPixels(frm->p), 0);
    frm->PushButton1(2)->action();
    EXPECT_FALSE(app->internalClip.bSomethingToPaste);
    EXPECT_EQ(frm->result, 0);
    EXPECT_TRUE(dialogs.wasShown(Strings::get("msgTextMotifEmpty")));
}

// With current colour 0 no row is selected and selectedcolor stays 0. The choice of colour 1 is
// made only at the paste, which also makes it the chart's current colour.
TEST_F(FrmTextTest, NoThreadChosenStitchesColourOne) {
    win->currcolor = 0;
    auto frm = opened(win);
    EXPECT_EQ(frm->selectedcolor, 0);
    EXPECT_EQ(frm->popthreads()->currentRow(), -1);
    type(*frm, QStringLiteral("X"));
    frm->PushButton1(1)->action();
    EXPECT_EQ(win->currcolor, 1);
    EXPECT_EQ(frm->result, 1);
}

TEST_F(FrmTextTest, EscapeAndCancelLeaveEverything) {
    // Copies only the Chart part of the window, which is enough to compare the stitches
    // afterwards.
    const Chart before = *win;
    auto frm = opened(win);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key event goes straight to the dialog, so the dialog need not be shown or have the
    // focus.
    QApplication::sendEvent(frm.get(), &escape);
    EXPECT_EQ(frm->result, 0);
    frm->PushButton2()->action();
    EXPECT_EQ(frm->result, 0);
    EXPECT_EQ(win->currcolor, 2);
    EXPECT_TRUE(win->Stitches1 == before.Stitches1);
}

} // namespace
