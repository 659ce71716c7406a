#include "import/ui/frmImageeditor.h"

#include "AppFixture.h"
#include "controls/iconButton.h"

#include <QCheckBox>
#include <QSlider>
#include <QTest>

namespace {

class AdjustmentWindow : public AppFixture {
protected:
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
    w.SliderRot->setValue(90);
    EXPECT_EQ(w.ToDraw.size(), QSize(200, 300));
    if (qEnvironmentVariableIsSet("KESTROVA_EDITOR_SHOT")) w.grab().save(qEnvironmentVariable("KESTROVA_EDITOR_SHOT"));

    w.reset();
    EXPECT_FALSE(w.chkSEPIA->isChecked());
    EXPECT_EQ(w.SliderRot->value(), 180);
    EXPECT_EQ(w.ToDraw, photo());
    w.chkGrey->setChecked(true);
    const QRgb grey = w.ToDraw.pixel(150, 100);
    EXPECT_EQ(qRed(grey), qBlue(grey));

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
