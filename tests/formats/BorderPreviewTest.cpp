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
    EXPECT_EQ(preview.pixelColor(63, 30), QColor(Qt::blue));
    // Fitted 60 x 30 into the box, centred in its height.
    EXPECT_EQ(preview.pixelColor(63, 10), ground);
    EXPECT_EQ(preview.pixelColor(32, 30), ground);
    EXPECT_EQ(preview.pixelColor(33, 30), QColor(Qt::blue));

    // A file that is not a picture is passed over.
    writeAll(tmp.filePath(QStringLiteral("Lace.jpg")), "not a picture");
    EXPECT_EQ(borderPreview(lace, ground, none).pixelColor(63, 30), QColor(Qt::blue));
    EXPECT_TRUE(borderPicture(tmp.filePath(QStringLiteral("Lace.chart"))).isNull());
}

} // namespace
