/*
 * Checks a tool bar that creates, finds, changes and clears its icon buttons and passes their
 * signals on to its owner. Control 0 is a template that exists from the start, so the first added
 * button is at position 1 in controls() but has index 2. The caller hands AddButton a running left
 * position, which moves on by the width of the button placed. Afterwards buttons are reached by
 * action word, by index or by their place in the list.
 */
#include "controls/QKBar.h"
#include "ControlsTestSupport.h"
#include "controls/iconButton.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

class QKBarTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The height of 39 returns below as the expected button height and as the divisor of the
        // background gradient.
        bar.resize(400, 39);
        bar.show();
    }
    void TearDown() override {
        // The filter is static and so shared by all bars; left in place, it would keep matching
        // tools off the bars of later tests.
        QKBar::setHiddenToolTest({});
        ControlsTest::TearDown();
    }

    QStringList words() const {
        QStringList out;
        for (iconButton* b : bar.controls())
            out << b->ActionWord;
        return out;
    }

    QKBar bar;
};

TEST_F(QKBarTest, AddButtonPlacesButtonsEdgeToEdgeAtFullBarHeight) {
    int p = 1;
    bar.AddButton(QStringLiteral("HALF1"), p, 0, 25, QStringLiteral("Half"), QImage(), QImage());
    bar.AddButton(QStringLiteral("St_Size"), p, 0, 70, QStringLiteral("Size"), QStringLiteral("Chart size"),
                  QImage(), QImage());
    bar.AddButton(QStringLiteral("HALF2"), p, 3, 25, QStringLiteral("Half"), QImage(), QImage());
    // The start of 1 plus the widths 25, 70 and 25. The same sums give the left edges 1, 26 and
    // 96.
    EXPECT_EQ(p, 121);
    ASSERT_EQ(bar.controls().size(), 4);
    const int lefts[] = {1, 26, 96};
    for (int i = 1; i <= 3; ++i) {
        iconButton* b = bar.controls()[i];
        EXPECT_EQ(b->x(), lefts[i - 1]);
        EXPECT_EQ(b->height(), 39);
        EXPECT_EQ(b->index, i + 1); // the control count with the new button
        EXPECT_EQ(b->position(), iconButton::IconTop);
        EXPECT_EQ(b->iconSize(), 1);
        EXPECT_TRUE(b->isVisible());
    }
    // The top offset moves the button down without shortening it: its height was still the full 39
    // above.
    EXPECT_EQ(bar.controls()[3]->y(), 3);
    EXPECT_EQ(bar.controls()[2]->Information, QStringLiteral("Chart size"));
    EXPECT_EQ(bar.zButtonCount, 4);
    // TB1 looks up by index, not by place in the list: index 3 is the button at position 2. Index
    // 0 is the template, and an index without a button gives null.
    EXPECT_EQ(bar.TB1(3), bar.controls()[2]);
    EXPECT_EQ(bar.TB1(0), bar.controls()[0]);
    EXPECT_EQ(bar.TB1(99), nullptr);

    // A taller bar keeps the old heights; a horizontal bar lays captions beside the icons.
    bar.resize(400, 60);
    // Horizontal and TextSize are set before the call because the new button takes its layout and
    // text size from them.
    bar.Horizontal = true;
    bar.TextSize = 9;
    bar.AddButton(QStringLiteral("Zoom"), p, 0, 40, QStringLiteral("Zoom"), QImage(), QImage());
    EXPECT_EQ(bar.controls()[1]->height(), 39);
    EXPECT_EQ(bar.controls()[4]->height(), 60);
    EXPECT_EQ(bar.controls()[4]->position(), iconButton::IconLeft);
    EXPECT_EQ(bar.controls()[4]->textSize(), 9.0f);
}

TEST_F(QKBarTest, HiddenToolsGetNoButtonExceptSmallOnes) {
    QKBar::setHiddenToolTest(
        [](const QString& w) { return w.compare(QStringLiteral("knots"), Qt::CaseInsensitive) == 0; });
    int p = 10;
    bar.AddButton(QStringLiteral("KNOTS"), p, 0, 30, QStringLiteral("Knots"), QImage(), QImage());
    bar.AddButton(QStringLiteral("KNOTS"), p, 0, 30, QStringLiteral("Knots"), QStringLiteral("help"),
                  QImage(), QImage());
    // A hidden tool leaves no gap: p is not advanced, so the next button would take its place.
    EXPECT_EQ(p, 10);
    EXPECT_EQ(bar.controls().size(), 1);
    // Small buttons skip the hidden test and drop the caption they are given. The one size, 16,
    // serves as both width and height.
    bar.AddSmallButton(QStringLiteral("KNOTS"), 5, 6, 16, QStringLiteral("ignored"), QImage(), QImage());
    ASSERT_EQ(bar.controls().size(), 2);
    iconButton* small = bar.controls()[1];
    EXPECT_EQ(small->geometry(), QRect(5, 6, 16, 16));
    EXPECT_EQ(small->caption(), QString());
    EXPECT_EQ(small->iconSize(), iconButton::Icon10);
    EXPECT_FALSE(small->CaptionVisible);
    EXPECT_EQ(small->position(), iconButton::IconTop);
}

TEST_F(QKBarTest, LookupByActionWordIgnoresCase) {
    int p = 0;
    // Positions 1 to 4 now hold these words; the repeated word and the empty one are there for the
    // lookups below.
    for (const char* w : {"St_ColorName", "st_Strands", "", "St_ColorName"})
        bar.AddButton(QString::fromLatin1(w), p, 0, 20, QStringLiteral("x"), QImage(), QImage());
    // With two matches, at 1 and 4, the first one is returned. A word that is not found gives the
    // template instead of null, so a caller can't tell a miss by a null check.
    EXPECT_EQ(bar.GetButton(QStringLiteral("ST_colorname")), bar.controls()[1]);
    EXPECT_EQ(bar.GetButton(QStringLiteral("nothing")), bar.controls()[0]);
    EXPECT_EQ(bar.GetButton(QString()), bar.controls()[0]); // the template's word is empty too

    // Unlike GetButton, selecting acts on all matches, here 1 and 4, and releases the others.
    bar.SelectButton(QStringLiteral("st_colorNAME"));
    EXPECT_FALSE(bar.controls()[0]->IsPushed);
    EXPECT_TRUE(bar.controls()[1]->IsPushed);
    EXPECT_FALSE(bar.controls()[2]->IsPushed);
    EXPECT_TRUE(bar.controls()[4]->IsPushed);
    // The empty word pushes the added button at 3 but not the template, whose word is empty too.
    bar.SelectButton(QString());
    EXPECT_TRUE(bar.controls()[3]->IsPushed);
    EXPECT_FALSE(bar.controls()[0]->IsPushed);
    EXPECT_FALSE(bar.controls()[1]->IsPushed);
    // A word without a match still releases what was pushed before, so this clears the selection.
    bar.SelectButton(QStringLiteral("nothing"));
    for (iconButton* b : bar.controls())
        EXPECT_FALSE(b->IsPushed);

    bar.EnableButton(QStringLiteral("ST_STRANDS"), false);
    EXPECT_FALSE(bar.controls()[2]->isEnabled());
    bar.EnableMenu(QStringLiteral("st_strands"), true);
    EXPECT_TRUE(bar.controls()[2]->HasMenu);
    // All matches are moved, so buttons 1 and 4 end up on the same rectangle.
    bar.SetPosition(QStringLiteral("st_colorname"), 200, 2, 50, 30);
    EXPECT_EQ(bar.controls()[1]->geometry(), QRect(200, 2, 50, 30));
    EXPECT_EQ(bar.controls()[4]->geometry(), QRect(200, 2, 50, 30));
}

TEST_F(QKBarTest, ClearButtonsKeepsOnlyTheTemplate) {
    int p = 0;
    for (int i = 0; i < 4; ++i)
        bar.AddButton(QStringLiteral("B%1").arg(i), p, 0, 20, QStringLiteral("x"), QImage(), QImage());
    bar.ClearButtons();
    // Runs pending deferred deletions now, without an event loop, so that findChildren below
    // doesn't count buttons that are only waiting to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar.controls().size(), 1);
    EXPECT_EQ(bar.controls()[0]->index, 0);
    EXPECT_EQ(bar.zButtonCount, 0);
    EXPECT_EQ(bar.findChildren<iconButton*>().size(), 1);
    // Clearing a bar that holds only the template must leave the template alone.
    bar.ClearButtons();
    EXPECT_EQ(bar.controls().size(), 1);
    // Refilled, the numbering starts again.
    bar.AddButton(QStringLiteral("again"), p, 0, 20, QStringLiteral("x"), QImage(), QImage());
    EXPECT_EQ(bar.controls()[1]->index, 2);
}

TEST_F(QKBarTest, ShowCaptionsReachesPresentAndLaterButtons) {
    int p = 0;
    bar.AddButton(QStringLiteral("a"), p, 0, 20, QStringLiteral("x"), QImage(), QImage());
    // The setting changes the buttons already there, the template included, and is remembered for
    // those added later.
    bar.setShowCaptions(false);
    bar.AddButton(QStringLiteral("b"), p, 0, 20, QStringLiteral("x"), QImage(), QImage());
    for (iconButton* b : bar.controls())
        EXPECT_FALSE(b->CaptionVisible);
    bar.setShowCaptions(true);
    for (iconButton* b : bar.controls())
        EXPECT_TRUE(b->CaptionVisible);
}

TEST_F(QKBarTest, ClicksAndPointerMovementReachTheOwner) {
    int p = 0;
    bar.AddButton(QStringLiteral("FLOODFIL"), p, 0, 30, QStringLiteral("Fill"),
                  QStringLiteral("Fill an area"), QImage(), QImage());
    bar.AddButton(QStringLiteral("LINES"), p, 0, 30, QStringLiteral("Lines"), QImage(), QImage());
    QSignalSpy pressed(&bar, &QKBar::ButtonPressed);
    QSignalSpy over(&bar, &QKBar::ButtonMouseOver);
    iconButton* second = bar.controls()[2];
    // The third control has index 3, as the template counts as the first.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toString(), QStringLiteral("LINES"));
    EXPECT_EQ(pressed.at(0).at(1).toInt(), 3);
    QTest::mouseMove(bar.controls()[1], QPoint(6, 6));
    // The spy has been recording since before the click, so a count of 1 also shows that the click
    // reported no pointer movement.
    ASSERT_EQ(over.count(), 1);
    EXPECT_EQ(over.at(0).at(0).toString(), QStringLiteral("FLOODFIL"));
    EXPECT_EQ(over.at(0).at(1).toInt(), 2);
    EXPECT_EQ(over.at(0).at(2).toString(), QStringLiteral("Fill"));
    EXPECT_EQ(over.at(0).at(3).toString(), QStringLiteral("Fill an area"));
}

TEST_F(QKBarTest, BackgroundMatchesTheButtonsInLightAndDark) {
    QImage light = picture(bar);
    EXPECT_EQ(rgbAt(light, 300, 0), 0xDCDCDCu);
    // Integer division gives 220 + 38 * 25 / 39 = 244, and the factor 0x010101 repeats that grey
    // in all three channels. Column 300 is free of buttons.
    EXPECT_EQ(rgbAt(light, 300, 38), static_cast<QRgb>(0xDC + 38 * (0xF5 - 0xDC) / 39) * 0x010101u);
    Theme::setMyDarkMode(true);
    int p = 0;
    bar.AddButton(QStringLiteral("a"), p, 0, 20, QStringLiteral("x"), QImage(), QImage());
    bar.AddSmallButton(QStringLiteral("b"), 40, 0, 16, QString(), QImage(), QImage());
    EXPECT_TRUE(bar.controls()[1]->DarkMode());
    EXPECT_TRUE(bar.controls()[2]->DarkMode());
    // Buttons added in dark mode report it, while the template, made before the switch, stays
    // light.
    EXPECT_FALSE(bar.controls()[0]->DarkMode());
    QImage dark = picture(bar);
    EXPECT_EQ(rgbAt(dark, 300, 0), 0x282828u);
    // Column 10 lies within button "a", 20 px wide from x = 0, so this compares the button's own
    // row with the bar's formula. 38 / 39 is cut to 0, leaving 0x28 in row 1.
    EXPECT_EQ(rgbAt(dark, 10, 1), 0x282828u + 0x010101u * static_cast<QRgb>(1 * (0x4E - 0x28) / 39));

    QKBar flat;
    // A bar without height has no rows to spread the gradient over; grabbing it must still not
    // throw.
    flat.resize(100, 0);
    EXPECT_NO_THROW(flat.grab());
}

} // namespace
