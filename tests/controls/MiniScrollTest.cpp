#include "controls/MiniScroll.h"
#include "ControlsTestSupport.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class MiniScrollTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        slider.resize(236, 16);
        slider.min = 0;
        slider.max = 200;
        slider.show();
    }
    void drag(int x) { QTest::mouseMove(&slider, QPoint(x, 8)); }

    MiniScroll slider;
};

TEST_F(MiniScrollTest, DraggingMapsTheTrackOntoTheRangeAndStopsAtItsEnds) {
    slider.value = 50;
    QSignalSpy changing(&slider, &MiniScroll::Changing);
    QSignalSpy changed(&slider, &MiniScroll::Changed);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(118, 8)); // a press in the track changes nothing
    EXPECT_EQ(slider.value, 50);
    EXPECT_EQ(changing.count(), 0);
    const struct {
        int x;
        qint64 value;
    } steps[] = {{118, 100}, {18, 0}, {218, 200}, {10, 200}, {230, 200}, {19, 1}, {17, 1}, {127, 109}};
    for (const auto& s : steps) {
        drag(s.x);
        EXPECT_EQ(slider.value, s.value) << "x " << s.x;
    }
    EXPECT_EQ(changing.count(), 5); // only the drags that changed the value
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(127, 8));
    EXPECT_EQ(changed.count(), 1);

    // An offset range: min is reached at the track's left end.
    slider.min = 10;
    slider.max = 20;
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(100, 8));
    drag(18);
    EXPECT_EQ(slider.value, 10);
    drag(218);
    EXPECT_EQ(slider.value, 20);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(218, 8));
}

TEST_F(MiniScrollTest, StepButtonsMoveByOneWithinTheRange) {
    QSignalSpy changing(&slider, &MiniScroll::Changing);
    QSignalSpy changed(&slider, &MiniScroll::Changed);
    slider.min = 10;
    slider.value = 10;
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(slider.value, 10);
    EXPECT_EQ(changing.count(), 1);
    EXPECT_EQ(changed.count(), 1);

    slider.value = 199;
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(230, 8));
    EXPECT_EQ(slider.value, 200);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(230, 8));
    EXPECT_EQ(slider.value, 200);
    EXPECT_EQ(changing.count(), 3);
    EXPECT_EQ(changed.count(), 3);

    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(slider.value, 199);

    // An owner's value outside the range moves by one step only, toward the range.
    slider.value = 500;
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(slider.value, 499);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(230, 8));
    EXPECT_EQ(slider.value, 499);
}

TEST_F(MiniScrollTest, PictureShowsAmountUpToTheThumb) {
    const QRgb amount = 0x9090FF, unused = 0xC0C0C0, thumb = 0xFFFFFF;
    slider.value = 0;
    QImage img = picture(slider);
    EXPECT_EQ(countColour(img, amount), 0);
    EXPECT_EQ(rgbAt(img, 100, 8), unused);
    EXPECT_EQ(rgbAt(img, 18, 8), thumb); // thumb from x = 13 to 23 at the minimum

    slider.value = 100;
    img = picture(slider);
    // (236 - 36) * 0.5 + 13 = 113: the thumb's left edge; the amount ends one pixel under it.
    EXPECT_EQ(rgbAt(img, 113, 8), 0x101010u);
    EXPECT_EQ(rgbAt(img, 115, 8), thumb);
    EXPECT_EQ(rgbAt(img, 112, 8), amount);
    EXPECT_EQ(rgbAt(img, 16, 8), amount);
    EXPECT_EQ(rgbAt(img, 130, 8), unused);
    EXPECT_EQ(rgbAt(img, 9, 8), 0xC0C0C0u); // left step button

    slider.value = 200;
    img = picture(slider);
    EXPECT_EQ(rgbAt(img, 213 + 3, 8), thumb); // W - 23 at the maximum

    // No range, no room: nothing to divide by, and nothing breaks.
    slider.min = slider.max = 5;
    EXPECT_NO_THROW(slider.grab());
    slider.resize(36, 16);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(18, 8));
    drag(18);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(18, 8));
    EXPECT_EQ(slider.value, 200);
}

} // namespace
