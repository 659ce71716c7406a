/*
 * Checks the preview window in two steps: pictureRect() for three picture shapes without showing
 * anything, then one shown window whose grabbed pixels tell picture, blank square and mask apart.
 * Picture, mask and title are set before the window is shown.
 */
#include "import/ui/wPreview.h"

#include "AppFixture.h"
#include "controls/iconButton.h"

#include <QLabel>
#include <QTest>

namespace {

class PreviewWindow : public AppFixture {};

TEST_F(PreviewWindow, FitsThePictureIntoTheSquareAndLaysOutAt400By466) {
    struct Case {
        QSize picture;
        QRectF drawn;
    };
    // The longer side is scaled to 400 and the result stays at the top left: 800 x 400 is halved
    // to 400 x 200, and 300 x 600 shrinks to 200 x 400.
    for (const Case& c : {Case{{800, 400}, {0, 0, 400, 200}}, Case{{300, 600}, {0, 0, 200, 400}},
                          Case{{500, 500}, {0, 0, 400, 400}}}) {
        wPreview w;
        w.pic = QImage(c.picture, QImage::Format_RGB32);
        w.resize(400, 466);
        EXPECT_EQ(w.pictureRect(), c.drawn) << c.picture.width();
    }

    wPreview w;
    QImage pic(400, 200, QImage::Format_RGB32);
    pic.fill(Qt::red);
    w.pic = pic;
    QImage mask(40, 40, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    // Stretched from 40 to 400, this one pixel covers 390 to 399 both ways, so the blue is looked
    // for at (398, 398).
    mask.setPixel(39, 39, qRgb(0, 0, 255));
    w.maskpic = mask;
    w.newtitle = QStringLiteral("Preview :  <= 12 Colors");
    w.resize(400, 466);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.StaticText1->text(), w.newtitle);
    EXPECT_EQ(w.btnClose->geometry(), QRect(141, 428, 117, 28));
    const QImage shot = w.grab().toImage();
    EXPECT_EQ(shot.pixelColor(200, 100), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(200, 300), QColor(Qt::white));   // below the picture, inside the square
    EXPECT_EQ(shot.pixelColor(398, 398), QColor(0, 0, 255));    // the mask covers the whole square
    EXPECT_EQ(w.windowTitle(), w.newtitle);
    if (qEnvironmentVariableIsSet("KESTROVA_PREVIEW_SHOT")) shot.save(qEnvironmentVariable("KESTROVA_PREVIEW_SHOT"));

    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

} // namespace
