/*
 * Drives the picture adjustment window through its own widgets: a generated picture goes into
 * original, boxes, sliders and buttons are worked, and the outcome is read back from ToDraw,
 * original and bResult. Each window is shown and waited for before it is used, since the first
 * paint is expected to have filled ToDraw. A second fixture grabs the whole window as an image and
 * compares the areas beside the controls.
 */
#include "import/ui/frmImageeditor.h"

#include "AppFixture.h"
#include "controls/iconButton.h"

#include <QCheckBox>
#include <QSlider>
#include <QTest>

namespace {

class AdjustmentWindow : public AppFixture {
protected:
    // Red rises across and green rises down while blue stays 90, so a flip, a turn or a colour
    // change shows in the pixels. Each call builds an equal picture, which serves as the reference
    // after the window has worked.
    static QImage photo() {
        QImage img(300, 200, QImage::Format_ARGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) img.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 199, 90));
        return img;
    }
};

TEST_F(AdjustmentWindow, ChangesRunThePipelineResetAndOkHandBack) {
    frmImageeditor w;
    w.original = photo();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.ToDraw, photo()); // the first paint shows the picture unadjusted

    w.chkSEPIA->setChecked(true);
    const QRgb sepia = w.ToDraw.pixel(150, 100);
    EXPECT_GT(qRed(sepia), qBlue(sepia));
    // The slider rests at 180, so 90 is a quarter turn and 300 x 200 becomes 200 x 300.
    w.SliderRot->setValue(90);
    EXPECT_EQ(w.ToDraw.size(), QSize(200, 300));
    if (qEnvironmentVariableIsSet("KESTROVA_EDITOR_SHOT")) w.grab().save(qEnvironmentVariable("KESTROVA_EDITOR_SHOT"));

    w.reset();
    EXPECT_FALSE(w.chkSEPIA->isChecked());
    EXPECT_EQ(w.SliderRot->value(), 180);
    EXPECT_EQ(w.ToDraw, photo());
    w.chkGrey->setChecked(true);
    // Unadjusted, this pixel has red 127 and blue 90, so equal channels show that the grey step
    // ran.
    const QRgb grey = w.ToDraw.pixel(150, 100);
    EXPECT_EQ(qRed(grey), qBlue(grey));

    // Despite its name, btnCancel1 accepts: bResult turns true and original takes over ToDraw.
    // btnCancel is the button that discards.
    QTest::mouseClick(w.btnCancel1, Qt::LeftButton);
    EXPECT_TRUE(w.bResult);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.original, w.ToDraw);
}

TEST_F(AdjustmentWindow, CancelAndEscapeGiveNothingBack) {
    frmImageeditor w;
    w.original = photo();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.chkUDFLIP->setChecked(true);
    QTest::mouseClick(w.btnCancel, Qt::LeftButton);
    EXPECT_FALSE(w.bResult);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.original, photo());

    frmImageeditor e;
    e.original = photo();
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    QTest::keyClick(&e, Qt::Key_Escape);
    EXPECT_FALSE(e.bResult);
    EXPECT_FALSE(e.isVisible());
}

} // namespace

namespace {

class AdjustmentLabels : public AppFixture {};

} // namespace

// Each box and slider has its own picture 40 to its left (and a tip), so sepia is told from blur.
TEST_F(AdjustmentLabels, EveryControlShowsAPictureOfItsOwn) {
    frmImageeditor w;
    QImage photo(300, 200, QImage::Format_ARGB32);
    photo.fill(QColor(90, 140, 200));
    w.original = photo;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QImage shot = w.grab().toImage();
    const QRgb ground = shot.pixel(5, 560); // the window's own background, left of the Reset button
    const QWidget* controls[] = {w.chkLRFLIP, w.chkUDFLIP, w.chkSEPIA, w.chkGrey, w.chkSharpen, w.chkBlur,
                                 w.SliderRot, w.Slider3,   w.Slider2,  w.Slider1, w.Slidercont};
    QList<QImage> seen;
    for (const QWidget* c : controls) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_FALSE(c->toolTip().isEmpty());
        // The area ends 6 pixels before the control, so the control's own drawing can't count as
        // its picture. x() and y() are relative to the parent, which fits the grab only for direct
        // children of the window.
        const QRect area(c->x() - 40, c->y(), 34, 22);
        const QImage label = shot.copy(area);
        int drawn = 0;
        for (int y = 0; y < label.height(); ++y)
            for (int x = 0; x < label.width(); ++x)
                drawn += label.pixel(x, y) != ground;
        EXPECT_GT(drawn, 40) << "no picture beside the control";
        for (const QImage& other : seen)
            EXPECT_NE(label, other) << "two controls share a picture";
        seen.append(label);
    }
    ASSERT_EQ(w.controlPictures().size(), 11u);
    for (const auto& c : w.controlPictures())
        EXPECT_EQ(c.picture.size(), QSize(32, 20)) << c.control->objectName().toStdString();
}
