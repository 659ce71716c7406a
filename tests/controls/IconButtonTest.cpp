/*
 * Checks what an icon button paints and what it signals, mostly by grabbing it into an image and
 * comparing single pixels, colour counts or the bounds of a coloured area. The fixture offers a
 * shown 60 x 30 button without caption; tests that need another shape or a fresh state build their
 * own. Expected backgrounds are worked out from two end colours by the fixture's own gradient
 * formula. The theme is global state, so the tests that loop over it switch dark mode off again
 * before the next round.
 */
#include "controls/iconButton.h"
#include "ControlsTestSupport.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

class IconButtonTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        button.resize(60, 30);
        // An empty caption keeps text pixels out of the gradient and icon samples.
        button.setCaption(QString());
        button.show();
    }

    // The gradient row y of a button H high, from c0 (top) to c1.
    static QRgb gradientRow(QRgb c0, QRgb c1, int y, int H) {
        // Works on one 8-bit channel, picked by the shift. The cast cuts the fraction off after a
        // is added: 0xDC to 0xF5 over 30 rows gives 220 + 28 * 25 / 30 = 243.3, so 243 in row 28.
        // Since y ends at H - 1, the last row stops just short of c1.
        const auto ch = [&](int shift) {
            const int a = (c0 >> shift) & 0xFF, b = (c1 >> shift) & 0xFF;
            return static_cast<int>(a + y * static_cast<double>(b - a) / H);
        };
        return static_cast<QRgb>((ch(16) << 16) | (ch(8) << 8) | ch(0));
    }

    // One flat colour lets a test find the drawn icon by exact pixel value, whatever size the
    // small source is scaled to.
    static QImage solid(QColor c, int edge = 8) {
        QImage img(edge, edge, QImage::Format_RGB32);
        img.fill(c);
        return img;
    }

    iconButton button;
};

// One row of the state table: setUp brings a fresh button into the state, and the fields after it,
// dark aside, are what the button must then report and paint. Colours carry no alpha.
struct StateCase {
    const char* name;
    std::function<void(iconButton&)> setUp;
    bool dark;
    int state;
    QRgb top, bottom, caption, border;
};

TEST_F(IconButtonTest, EveryStatePaintsItsColoursInLightAndDark) {
    const auto none = [](iconButton&) {};
    const auto hover = [](iconButton& b) { sendEnter(b); };
    const auto pushed = [](iconButton& b) { b.IsPushed = true; };
    const auto disabled = [](iconButton& b) { b.setEnabled(false); };
    const auto disabledPushed = [](iconButton& b) {
        b.setEnabled(false);
        b.IsPushed = true;
    };
    // The press is not released, so the button is painted while held. With the pointer still
    // inside it must look like hover, state 4.
    const auto heldInside = [](iconButton& b) { QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5)); };
    const auto heldOutside = [](iconButton& b) {
        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
        // Leaving during the hold turns state 4 into the pushed look, state 2, although IsPushed
        // is not set.
        sendLeave(b);
    };
    // States 1 to 4 are light, and the same look in dark is four higher. IsPushed outranks
    // disabled: the row with both expects 2, not 3. Hover is the normal gradient with its ends
    // swapped.
    const StateCase cases[] = {
        {"normal", none, false, 1, 0xDCDCDC, 0xF5F5F5, 0x1B1B1B, 0x9F9F9F},
        {"pushed", pushed, false, 2, 0xA0A0A0, 0xB9B9B9, 0x1B1B1B, 0xC3C3C3},
        {"held after leaving", heldOutside, false, 2, 0xA0A0A0, 0xB9B9B9, 0x1B1B1B, 0xC3C3C3},
        {"disabled", disabled, false, 3, 0xE2E2E2, 0xEDEDED, 0xA3A3A3, 0xC3C3C3},
        {"disabled and pushed", disabledPushed, false, 2, 0xA0A0A0, 0xB9B9B9, 0x1B1B1B, 0xC3C3C3},
        {"hover", hover, false, 4, 0xF5F5F5, 0xDCDCDC, 0x1B1B1B, 0x9F9F9F},
        {"held inside", heldInside, false, 4, 0xF5F5F5, 0xDCDCDC, 0x1B1B1B, 0x9F9F9F},
        {"dark normal", none, true, 5, 0x282828, 0x4E4E4E, 0xDDDDDD, 0x525252},
        {"dark pushed", pushed, true, 6, 0x434343, 0x525252, 0xE1E1E1, 0x525252},
        {"dark disabled", disabled, true, 7, 0x2E2E2E, 0x323232, 0x595959, 0x3B3B3B},
        {"dark hover", hover, true, 8, 0x4E4E4E, 0x282828, 0xF0F0F0, 0x525252},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each row, as a held press or a disabled flag would otherwise carry over
        // into the next case.
        iconButton b;
        b.resize(60, 30);
        b.setTextSize(14);
        b.setCaption(QStringLiteral("\u2588\u2588")); // full blocks: solid caption pixels
        b.show();
        Theme::setMyDarkMode(c.dark);
        c.setUp(b);
        EXPECT_EQ(b.colourState(), c.state);
        const QImage img = picture(b);
        // Row 29 belongs to the border, as checked below, so the gradient is sampled one row in
        // from the edges.
        EXPECT_EQ(rgbAt(img, 30, 1), gradientRow(c.top, c.bottom, 1, 30));
        EXPECT_EQ(rgbAt(img, 5, 28), gradientRow(c.top, c.bottom, 28, 30));
        EXPECT_EQ(rgbAt(img, 0, 15), c.border);
        EXPECT_EQ(rgbAt(img, 59, 15), c.border);
        EXPECT_EQ(rgbAt(img, 30, 29), c.border);
        EXPECT_GT(countColour(img, c.caption), 20);
        // QColor::rgb() has 0xFF in its alpha byte, which is masked off to match the table's plain
        // RGB values.
        EXPECT_EQ(b.backColor(0).rgb() & 0xFFFFFF, c.top);
        EXPECT_EQ(b.captionColor().rgb() & 0xFFFFFF, c.caption);
        // The theme outlives the button, and the last rows leave dark mode on. The checks above
        // are EXPECT, which carry on after a failure, so this line is still reached.
        Theme::setMyDarkMode(false);
    }
}

TEST_F(IconButtonTest, GradientIsTopColourAtRowZeroAndStepsDown) {
    // Without the border all 30 rows show the gradient, row 0 being exactly the top colour.
    button.HasBorder = false;
    const QImage img = picture(button);
    for (int y = 0; y < 30; ++y)
        EXPECT_EQ(rgbAt(img, 30, y), gradientRow(0xDCDCDC, 0xF5F5F5, y, 30)) << y;
    iconButton flat;
    flat.resize(10, 0);
    EXPECT_NO_THROW(flat.grab());
}

TEST_F(IconButtonTest, GetBothColorsIgnoresStateAndFlagsEvenOffAnyWindow) {
    iconButton loose;
    loose.IsPushed = true;
    loose.setEnabled(false);
    // All three state numbers must give the normal pair although the button is both pushed and
    // disabled; only the theme changes the answer.
    for (int state : {0, 1, 3}) {
        QColor top, bottom;
        loose.GetBothColors(top, bottom, state);
        EXPECT_EQ(top, QColor(0xDCDCDC));
        EXPECT_EQ(bottom, QColor(0xF5F5F5));
        Theme::setMyDarkMode(true);
        loose.GetBothColors(top, bottom, state);
        EXPECT_EQ(top, QColor(0x282828));
        EXPECT_EQ(bottom, QColor(0x4E4E4E));
        Theme::setMyDarkMode(false);
    }
}

TEST_F(IconButtonTest, ClickRaisesActionOnlyWhenReleasedInside) {
    // The spy counts over the whole test, so the later expectations of 1 mean that no further
    // action was raised.
    QSignalSpy action(&button, &iconButton::action);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(action.count(), 1);
    EXPECT_FALSE(button.isMousedown());
    EXPECT_FALSE(button.IsPushed); // a press never pushes the button

    // Dragged out while held: pressed colours, and the release is no click.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&button, QPoint(100, 10));
    EXPECT_FALSE(button.isInside());
    EXPECT_EQ(rgbAt(picture(button), 30, 1), gradientRow(0xA0A0A0, 0xB9B9B9, 1, 30));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(action.count(), 1);

    // A leave notification while held does the same.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    // The release below is back at (10, 10), inside the button, so it is the leave during the hold
    // that cancels the click, not where the release happens.
    sendLeave(button);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(action.count(), 1);
}

TEST_F(IconButtonTest, PointerMovementReportsWordIndexCaptionAndHelp) {
    button.ActionWord = QStringLiteral("FLOODFIL");
    button.index = 7;
    button.setCaption(QStringLiteral(" &Fill "));
    button.Information = QStringLiteral("Fill an area");
    button.grab(); // painting normalises the caption
    QSignalSpy over(&button, &iconButton::ButtonMouseOver);
    // Sent straight to the button: whether QTest's synthetic move arrives depends on where earlier
    // tests left the pointer and which window it last entered.
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 12), button.mapToGlobal(QPointF(12, 12)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack and
    // the spy is filled when the call returns.
    QCoreApplication::sendEvent(&button, &move);
    ASSERT_EQ(over.count(), 1);
    EXPECT_EQ(over.at(0).at(0).toString(), QStringLiteral("FLOODFIL"));
    EXPECT_EQ(over.at(0).at(1).toInt(), 7);
    EXPECT_EQ(over.at(0).at(2).toString(), QStringLiteral("Fill"));
    EXPECT_EQ(over.at(0).at(3).toString(), QStringLiteral("Fill an area"));
}

// Painting rewrites the stored caption: the ends are trimmed and ampersands dropped, even doubled
// ones, while inner spaces stay. " Save && Close" therefore keeps the two spaces that stood around
// the pair. A caption of spaces only is left as it is.
TEST_F(IconButtonTest, PaintingNormalisesTheCaption) {
    const struct {
        QString given, stored;
    } cases[] = {
        {QStringLiteral("&Save "), QStringLiteral("Save")},
        {QStringLiteral("   "), QStringLiteral("   ")},
        {QStringLiteral(" Save && Close"), QStringLiteral("Save  Close")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        button.setCaption(c.given);
        EXPECT_EQ(button.caption(), c.given); // setting stores only
        button.grab();
        EXPECT_EQ(button.caption(), c.stored);
    }
}

TEST_F(IconButtonTest, IconLayoutsAndSizes) {
    const QRgb red = 0xFF0000;
    // The rectangles follow from a 4 px margin on the icon's side and centring on the other axis:
    // IconRight with size 48 gives x = 100 - 48 - 4 = 48 and y = (60 - 48) / 2 = 6. Position 9
    // falls back to the top left corner, and size 7 draws no icon, which shows as a null
    // rectangle.
    const struct {
        qint64 position, size;
        QRect icon; // in a 100 x 60 button, caption "W" beside it where the layout has one
    } cases[] = {
        {iconButton::Centred, iconButton::Icon20, QRect(40, 20, 20, 20)},
        {iconButton::IconTop, iconButton::Icon32, QRect(34, 4, 32, 32)},
        {iconButton::IconLeft, iconButton::Icon10, QRect(4, 25, 10, 10)},
        {iconButton::IconRight, iconButton::Icon48, QRect(48, 6, 48, 48)},
        {iconButton::IconRight, iconButton::Icon20Too, QRect(76, 20, 20, 20)},
        {9, iconButton::Icon20, QRect(0, 0, 20, 20)},
        {iconButton::Centred, 7, QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " size " << c.size);
        iconButton b;
        b.resize(100, 60);
        b.HasBorder = false;
        b.setCaption(QString());
        b.setLiteIcon(solid(QColor(red)));
        b.setPosition(c.position);
        b.setIconSize(c.size);
        EXPECT_EQ(boundsOf(picture(b), red), c.icon);
    }
    // Layout 4: the icon is centred in the room under the caption line.
    iconButton b;
    b.resize(100, 80);
    b.setLiteIcon(solid(QColor(red)));
    b.setPosition(iconButton::CaptionTop);
    const QRect icon = boundsOf(picture(b), red);
    // No icon size was set, so 20 x 20 is what a new button uses; (100 - 20) / 2 = 40 centres it
    // across.
    EXPECT_EQ(icon.size(), QSize(20, 20));
    EXPECT_EQ(icon.left(), 40);
    EXPECT_GT(icon.top(), (80 - 20) / 2); // pushed down by the caption line
}

TEST_F(IconButtonTest, DarkIconOnlyWithALightOne) {
    button.HasBorder = false;
    button.setLiteIcon(solid(Qt::red));
    button.setDarkIcon(solid(Qt::blue));
    EXPECT_GT(countColour(picture(button), 0xFF0000), 0);
    Theme::setMyDarkMode(true);
    EXPECT_GT(countColour(picture(button), 0x0000FF), 0);
    EXPECT_EQ(countColour(picture(button), 0xFF0000), 0);

    // Dark mode is still on here, so the missing blue shows that a dark icon alone is not drawn
    // even in its own theme.
    iconButton darkOnly;
    darkOnly.resize(60, 30);
    darkOnly.setDarkIcon(solid(Qt::blue));
    EXPECT_EQ(countColour(picture(darkOnly), 0x0000FF), 0);
}

TEST_F(IconButtonTest, CountTextAndMenuArrowDrawEvenWithoutCaption) {
    button.resize(120, 30);
    button.HasBorder = false;
    button.setTextSize(14);
    const QImage plain = picture(button);
    button.RecordCount = QStringLiteral("\u2588");
    const QImage counted = picture(button);
    EXPECT_EQ(countColour(plain, 0x1B1B1B), 0);
    EXPECT_GT(countColour(counted, 0x1B1B1B, QRect(80, 0, 30, 30)), 10);
    // Hiding the caption hides the count text as well, but not the menu arrow checked below.
    button.CaptionVisible = false;
    EXPECT_EQ(countColour(picture(button), 0x1B1B1B), 0);

    button.RecordCount.clear();
    button.HasMenu = true;
    const QImage arrow = picture(button);
    // The arrow starts 10 px from the right edge.
    QRect dark;
    // The background is no darker than 0xDC, so a grey value under 120 can only come from the
    // arrow. The rectangle grows to the bounds of those pixels.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x)
            if (qGray(arrow.pixel(x, y)) < 120) dark |= QRect(x, y, 1, 1);
    ASSERT_FALSE(dark.isNull());
    EXPECT_GE(dark.left(), 110);
}

} // namespace
