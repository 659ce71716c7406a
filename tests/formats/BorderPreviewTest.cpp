#include "formats/BorderPreview.h"
#include "AppFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage filled(int w, int h, const QColor& c) {
    QImage pic(w, h, QImage::Format_RGB32);
    pic.fill(c);
    return pic;
}

// The picture beside the border file: ".jpg", else ".bmp", else ".png"; the stand-in without one.
TEST(BorderPreview, PictureBesideTheFileInOrderElseTheStandIn) {
    QTemporaryDir tmp;
    const QString lace = tmp.filePath(QStringLiteral("Lace.BORDER"));
    writeAll(lace, "x");
    const QImage none = filled(10, 10, Qt::black);
    const QColor ground(90, 90, 90);

    QImage preview = borderPreview(lace, ground, none);
    ASSERT_EQ(preview.size(), QSize(92, 60));
    EXPECT_EQ(preview.pixelColor(10, 30), ground);
    EXPECT_EQ(preview.pixelColor(63, 30), QColor(Qt::black)); // the stand-in, fitted at x = 33

    ASSERT_TRUE(filled(60, 30, Qt::green).save(tmp.filePath(QStringLiteral("Lace.png"))));
    ASSERT_TRUE(filled(60, 30, Qt::blue).save(tmp.filePath(QStringLiteral("Lace.bmp"))));
    preview = borderPreview(lace, ground, none);
    const QColor blue(0, 0, 250); // no channel above 250
    EXPECT_EQ(preview.pixelColor(63, 10), blue);
    // Fitted 60 x 30 from the tile's top at x = 33, not centred.
    EXPECT_EQ(preview.pixelColor(63, 40), ground);
    EXPECT_EQ(preview.pixelColor(32, 10), ground);
    EXPECT_EQ(preview.pixelColor(33, 10), blue);

    // Only the first picture there is read: one that is no picture gives the stand-in.
    writeAll(tmp.filePath(QStringLiteral("Lace.jpg")), "not a picture");
    EXPECT_EQ(borderPreview(lace, ground, none).pixelColor(63, 30), QColor(Qt::black));
    EXPECT_TRUE(borderPicture(tmp.filePath(QStringLiteral("Lace.chart"))).isNull());
}

TEST(BorderPreview, SidesScaleToSixtyAndChannelsStopAt250) {
    QTemporaryDir tmp;
    const QString lace = tmp.filePath(QStringLiteral("Lace.Border"));
    writeAll(lace, "x");
    const struct {
        QSize source;
        QSize drawn;
    } cases[] = {{{300, 100}, {59, 20}}, {{100, 300}, {20, 60}}, {{50, 50}, {59, 60}}};
    // Drawn 60 wide from x = 33, a picture's last column falls just past the 92-pixel tile.
    for (const auto& c : cases) {
        ASSERT_TRUE(filled(c.source.width(), c.source.height(), QColor(255, 0, 128)).save(tmp.filePath(QStringLiteral("Lace.png"))));
        const QImage preview = borderPreview(lace, QColor(255, 255, 255), QImage());
        QRect box;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 92; ++x)
                if (preview.pixelColor(x, y) == QColor(250, 0, 128)) box |= QRect(x, y, 1, 1);
        EXPECT_EQ(box, QRect(QPoint(33, 0), c.drawn)) << c.source.width();
        EXPECT_EQ(preview.pixelColor(0, 0), QColor(250, 250, 250)); // the ground lowered too
    }
}

} // namespace
