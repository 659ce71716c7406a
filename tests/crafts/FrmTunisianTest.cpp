/*
 * Checks the options window for Tunisian crochet texts: how its popups and its bobble box
 * constrain one another, which choices reach the application's preferences, and how pictures and
 * keyboard focus behave. The window is built over a chart but takes in the stored preferences only
 * at Event_Activate(), so tests set the application's fields first, activate, and then work the
 * controls. Changes to the controls update the window's own result fields at once, while the swap
 * words and the margin are stored only when the window is accepted.
 */
#include "crafts/ui/FRMTUNISIAN.h"

#include "AppFixture.h"
#include "ChartWindows.h"
#include "design/DesignWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QApplication>

namespace {

// The window is built with a pointer to the chart, so TearDown() destroys it before the charts are
// closed and before the base fixture takes the application down.
class FrmTunisianTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        win = openTestChart(*app, 20, 20, 4);
        ASSERT_NE(win, nullptr);
        frm = std::make_unique<FRMTUNISIAN>(app.get(), win);
    }
    void TearDown() override {
        frm.reset();
        closeAllCharts();
        AppFixture::TearDown();
    }
    // Looks a control up by object name and type. findChild() returns null when either differs,
    // and the tests use the result without checking, so the names must match those in the window
    // exactly.
    template <typename T> T* child(const char* name) const {
        return frm->findChild<T*>(QString::fromLatin1(name));
    }
    QComboBox* combo(const char* name) const { return child<QComboBox>(name); }

    DesignWindow* win = nullptr;
    std::unique_ptr<FRMTUNISIAN> frm;
};

// Looks at the window before Event_Activate(). The popups already show their starting items while
// the result fields still hold their initial values: the method popup stands at 2, but method is
// 0.
TEST_F(FrmTunisianTest, AsBuilt) {
    EXPECT_EQ(frm->size(), QSize(589, 576));
    EXPECT_EQ(child<QTabWidget>("TabPanel1")->currentIndex(), 0);
    EXPECT_EQ(combo("cmbMethod")->currentIndex(), 2);
    EXPECT_FALSE(combo("cmbMethod")->isEnabled());
    EXPECT_EQ(combo("cmbseq")->currentText(), QStringLiteral("Alternate R-L"));
    EXPECT_EQ(combo("cmbIdent")->currentText(), QStringLiteral("Thread Number"));
    EXPECT_EQ(combo("cmbTopDown")->currentText(), QStringLiteral("Bottom to Top"));
    EXPECT_FALSE(combo("cmbTopDown")->isEnabled());
    EXPECT_EQ(combo("pagesize")->currentText(), QStringLiteral("US Letter"));
    auto* swaps = child<QTableWidget>("lstSwaps");
    EXPECT_EQ(swaps->rowCount(), 13);
    EXPECT_EQ(swaps->item(4, 0)->text(), QStringLiteral(" x"));
    for (int r = 0; r < 13; ++r)
        EXPECT_TRUE(swaps->item(r, 1)->text().isEmpty());
    EXPECT_EQ(child<QSlider>("sldMargin")->value(), 10);
    EXPECT_EQ(child<QSlider>("sldCrochetFSize")->value(), 9);
    EXPECT_TRUE(child<QPushButton>("GenPreview")->isHidden());
    // No rule ran while building.
    EXPECT_EQ(frm->method, 0);
    EXPECT_EQ(frm->sequence, 0);
    EXPECT_FALSE(frm->bTopDown);
}

// The stored values contradict one another on purpose. Sequence 4 forces the method from 0 to 2
// and the direction from 1 back to 0, and locks the method popup; ident 3 disables the text
// button.
TEST_F(FrmTunisianTest, LoadingRunsTheRules) {
    app->nTunMethod = 0;
    app->nTunSeq = 4;
    app->nTunIdent = 3;
    app->nTunTopDown = 1;
    // The slider takes whole numbers and the fraction is cut off, not rounded: 12.9 gives 12.
    app->CrochetPDFPMARGIN = 12.9;
    // The stored page size is found without regard to case, here as item 3 of the popup.
    app->mTunisianPDFSize = QStringLiteral("a4 landscape");
    // Set before activation. Printing hides the text button and shows the preview button instead.
    frm->bForPrinting = true;
    frm->Event_Activate();
    EXPECT_EQ(combo("cmbMethod")->currentIndex(), 2);
    EXPECT_FALSE(combo("cmbMethod")->isEnabled());
    EXPECT_EQ(combo("cmbTopDown")->currentIndex(), 0);
    EXPECT_FALSE(frm->bTopDown);
    EXPECT_FALSE(child<QPushButton>("cmdOK")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdOK")->isHidden());
    EXPECT_FALSE(child<QPushButton>("GenPreview")->isHidden());
    EXPECT_EQ(child<QSlider>("sldMargin")->value(), 12);
    EXPECT_EQ(combo("pagesize")->currentIndex(), 3);
}

TEST_F(FrmTunisianTest, ControlRules) {
    app->nTunMethod = 2;
    app->nTunSeq = 3;
    app->nTunIdent = 0;
    app->nTunTopDown = 0;
    frm->Event_Activate();
    auto* bobble = child<QCheckBox>("chkBobble");
    // A step names one control, its new value and the state expected of the whole window
    // afterwards. The steps build on one another, so their order matters: ticking the box in step
    // 8 works only because step 5 had cleared it, and step 7 has to undo the direction chosen in
    // step 6. Ticking the box also moves sequence 5 back to 0, and ident 3 clears the box and
    // disables the text button until another ident is chosen.
    struct Step {
        const char* control;
        int value; // popup index, or 0/1 for the box
        int method, sequence, ident, topDown;
        bool methodOn, topDownOn, bobbleOn, textOn;
    } steps[] = {
        {"cmbseq", 0, 2, 0, 0, 0, true, true, false, true},
        {"cmbMethod", 0, 0, 0, 0, 0, true, true, false, true},
        {"chkBobble", 1, 2, 0, 0, 0, false, true, true, true},
        // The order rule enables the method again, bobble or not.
        {"cmbseq", 1, 2, 1, 0, 0, true, true, true, true},
        {"cmbseq", 2, 2, 2, 0, 0, true, true, false, true},
        {"cmbTopDown", 1, 2, 2, 0, 1, true, true, false, true},
        {"cmbseq", 5, 2, 5, 0, 0, false, false, false, true},
        {"chkBobble", 1, 2, 0, 0, 0, false, true, true, true},
        {"cmbIdent", 3, 2, 0, 3, 0, true, true, false, false},
        {"cmbIdent", 1, 2, 0, 1, 0, true, true, false, true},
        {"cmbseq", 3, 2, 3, 1, 0, true, true, false, true},
    };
    int n = 0;
    for (const Step& s : steps) {
        // Counted from 1 and printed with a failure, to find the step in the table.
        ++n;
        // Qt signals a change only when the value really differs, so a step that repeated the
        // present value would run no rule.
        if (QString::fromLatin1(s.control) == u"chkBobble")
            bobble->setChecked(s.value);
        else
            combo(s.control)->setCurrentIndex(s.value);
        EXPECT_EQ(combo("cmbMethod")->currentIndex(), s.method) << n;
        EXPECT_EQ(combo("cmbseq")->currentIndex(), s.sequence) << n;
        EXPECT_EQ(combo("cmbIdent")->currentIndex(), s.ident) << n;
        EXPECT_EQ(combo("cmbTopDown")->currentIndex(), s.topDown) << n;
        EXPECT_EQ(frm->bTopDown, s.topDown == 1) << n;
        EXPECT_EQ(combo("cmbMethod")->isEnabled(), s.methodOn) << n;
        EXPECT_EQ(combo("cmbTopDown")->isEnabled(), s.topDownOn) << n;
        EXPECT_EQ(bobble->isChecked(), s.bobbleOn) << n;
        EXPECT_EQ(frm->bAsBobble, s.bobbleOn) << n;
        EXPECT_EQ(child<QPushButton>("cmdOK")->isEnabled(), s.textOn) << n;
    }
}

TEST_F(FrmTunisianTest, ResultsAndStoredChoices) {
    // Stored before activation, so that there is an earlier word to fall back on when its swap is
    // emptied.
    app->newbobblewords = QStringLiteral("Puff");
    frm->Event_Activate();
    auto* swaps = child<QTableWidget>("lstSwaps");
    // Two swaps are emptied and treated differently: the left bracket may be stored as empty,
    // while the bobble word keeps its former value.
    swaps->item(7, 1)->setText(QString());
    swaps->item(2, 1)->setText(QString());
    swaps->item(12, 1)->setText(QStringLiteral("Rnd"));
    child<QSlider>("sldMargin")->setValue(33);
    child<QSlider>("sldCrochetFSize")->setValue(13);
    combo("pagesize")->setCurrentIndex(1);
    combo("cmbseq")->setCurrentIndex(1);
    frm->findChild<QLineEdit*>(QStringLiteral("txtTitle"))->setText(QStringLiteral(" Sunset "));
    // This button accepts the window without asking for text, so ToText stays false. The title is
    // handed over with its outer spaces.
    child<QPushButton>("cmdOK1")->click();
    EXPECT_FALSE(frm->Cancelled);
    EXPECT_FALSE(frm->ToText);
    EXPECT_EQ(frm->TheTitle, QStringLiteral(" Sunset "));
    EXPECT_EQ(frm->sequence, 1);
    EXPECT_EQ(app->newbobblewords, QStringLiteral("Puff")) << "an empty bobble word is not stored";
    EXPECT_EQ(app->CrochetLBracket, QString());
    EXPECT_EQ(app->CrochetRows, QStringLiteral("Rnd"));
    EXPECT_EQ(app->CrochetPDFPMARGIN, 33.0);
    EXPECT_EQ(app->CrochetFSize, 13);
    EXPECT_EQ(app->mTunisianPDFSize, QStringLiteral("A4"));
    EXPECT_EQ(app->nTunSeq, 1);
}

// Settings of both kinds are changed before the window is rejected. The popups, the page size and
// the explode box keep their new values in the preferences; the swap word and the margin must
// still be the old ones.
TEST_F(FrmTunisianTest, CancelKeepsOnlyPopupsExplodeAndPage) {
    app->CrochetRows = QStringLiteral("Row");
    app->CrochetPDFPMARGIN = 10;
    frm->Event_Activate();
    child<QTableWidget>("lstSwaps")->item(12, 1)->setText(QStringLiteral("Rnd"));
    child<QSlider>("sldMargin")->setValue(40);
    combo("cmbIdent")->setCurrentIndex(2);
    combo("pagesize")->setCurrentIndex(2);
    child<QCheckBox>("chkExplode")->setChecked(true);
    frm->reject(); // as the Escape key does
    EXPECT_TRUE(frm->Cancelled);
    EXPECT_EQ(app->nTunIdent, 2);
    EXPECT_EQ(app->mTunisianPDFSize, QStringLiteral("US Letter Landscape"));
    EXPECT_TRUE(app->bExplodedBobble);
    EXPECT_EQ(app->CrochetRows, QStringLiteral("Row"));
    EXPECT_EQ(app->CrochetPDFPMARGIN, 10.0);
}

} // namespace

namespace {

// Each canvas shows the picture of its popup's item: the whole picture over the whole canvas.
TEST_F(FrmTunisianTest, IllustrationsFollowTheSelection) {
    frm->Event_Activate();
    struct Case {
        const char* popup;
        int index;
        const char* canvas;
        const char* picture; // null: nothing drawn
    } cases[] = {{"cmbseq", 2, "cnvOrder", "tun_2ALTrev"}, {"cmbseq", 3, "cnvOrder", "tun_2ALT"},
                 {"cmbseq", 5, "cnvOrder", "tun_2DIAGL"},  {"cmbMethod", 1, "cnvMethod", "tun_1lwide"},
                 {"cmbIdent", 3, "cnvID", "tun_3bloc"},    {"cmbIdent", 4, "cnvID", nullptr}};
    for (const Case& k : cases) {
        combo(k.popup)->setCurrentIndex(k.index);
        auto* canvas = child<QWidget>(k.canvas);
        QImage shown(canvas->size(), QImage::Format_ARGB32);
        // Starts fully transparent, so that a pixel the canvas does not paint keeps alpha 0.
        shown.fill(Qt::transparent);
        // DrawChildren alone leaves out the widget's background, which Qt would otherwise paint
        // and which would hide the gaps looked for below.
        canvas->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        if (!k.picture) {
            // The case before this one drew a picture on the same canvas, so an empty pixel here
            // also shows that the old picture is gone.
            EXPECT_EQ(shown.pixel(32, 32), qRgba(0, 0, 0, 0)) << k.canvas;
            continue;
        }
        const QImage expected = QImage(QStringLiteral(":/crochet/%1.png").arg(QLatin1String(k.picture)))
                                    .scaled(canvas->size())
                                    .convertToFormat(QImage::Format_ARGB32);
        // A missing resource gives a null image of size 0 x 0. The loops below would then compare
        // nothing and find no difference.
        ASSERT_FALSE(expected.isNull()) << k.picture;
        int differing = 0;
        // Compares coverage, not colour: a pixel counts when the picture is nearly opaque there
        // (alpha above 200) but the canvas is mostly clear (below 100). The gap between the two
        // limits leaves room for scaling differences at soft edges.
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differing += qAlpha(expected.pixel(x, y)) > 200 && qAlpha(shown.pixel(x, y)) < 100;
        EXPECT_EQ(differing, 0) << k.picture;
    }
}

// Tab walks each page in the window's own order; the popups are reached by the mouse only, and Tab
// leaves the swap list instead of stepping through its cells.
TEST_F(FrmTunisianTest, TabWalksEachPageInItsOrder) {
    frm->show();
    frm->activateWindow();
    // Keyboard focus goes to the active window only, so the walk can't start earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    // Notes the name of the focused widget and then presses Tab, so the first name is the starting
    // widget itself. The walk ends early if nothing has the focus.
    auto walk = [this](const char* first, int steps) {
        QStringList names;
        child<QWidget>(first)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < steps; ++i) {
            QWidget* at = QApplication::focusWidget();
            if (!at) break;
            names << at->objectName();
            QTest::keyClick(at, Qt::Key_Tab);
        }
        return names;
    };
    auto* tabs = child<QTabWidget>("TabPanel1");
    QStringList output = walk("chkBobble", 4);
    // Qt's own tab bar may also take the focus, so its name is removed before comparing. The walks
    // take two steps more than the names compared, to leave room for it.
    output.removeAll(QStringLiteral("qt_tabwidget_tabbar"));
    EXPECT_EQ(output.mid(0, 2).join(u' '), QStringLiteral("chkBobble pagesize"));
    // Only these four popups are passed over; the page size popup is a stop on the way, as the
    // line above shows.
    for (const char* popup : {"cmbMethod", "cmbseq", "cmbIdent", "cmbTopDown"})
        EXPECT_FALSE(output.contains(QLatin1String(popup))) << popup;

    // Widgets on a hidden page can't take the focus, so the page is switched before the second
    // walk.
    tabs->setCurrentIndex(1);
    QStringList prefs = walk("txtNotes", 11);
    prefs.removeAll(QStringLiteral("qt_tabwidget_tabbar"));
    EXPECT_EQ(prefs.mid(0, 9).join(u' '), QStringLiteral("txtNotes txtBefore lstSwaps txtAfter chkSCFirst txtTitle "
                                                         "sldMargin sldCrochetFSize chkExplode"));
}

} // namespace
