// Pictures the user picks are read with a bound on their size.
#include "platform/PictureReading.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Feeds pictures and other data to platform::readPicture with a pixel limit, and checks that an
// image comes back exactly when the reason string stays empty. One test goes through files on
// disk, the other through byte arrays, where pictureSize is asked for the size as well. Tables
// drive both, each row holding an input, a limit and the expected outcome.
TEST(PictureReading, ReadsPicturesAndRefusesOthersWithAReason) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("a.png"));
    // 100 by 50 makes 5000 pixels, so a limit of 5000 still passes and 4999 refuses: the bound is
    // inclusive.
    QImage pic(100, 50, QImage::Format_RGB32);
    pic.fill(Qt::blue);
    ASSERT_TRUE(pic.save(png, "PNG"));
    const QString text = dir.filePath(QStringLiteral("b.png"));
    {
        // The block closes the file, which flushes the words to disk before readPicture opens it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("plain words, no picture");
    }
    const struct {
        QString path;
        qint64 limit;
        bool read;
    } cases[] = {{png, platform::kMaxPicturePixels, true},
                 {png, 5000, true},
                 {png, 4999, false}, // one pixel over the bound
                 {text, platform::kMaxPicturePixels, false},
                 {dir.filePath(QStringLiteral("missing.png")), platform::kMaxPicturePixels, false}};
    for (const auto& c : cases) {
        QString why;
        const QImage got = platform::readPicture(c.path, c.limit, &why);
        EXPECT_EQ(!got.isNull(), c.read) << c.path.toStdString() << " " << c.limit;
        EXPECT_EQ(why.isEmpty(), c.read) << why.toStdString();
        if (c.read) {
            EXPECT_EQ(got.size(), QSize(100, 50));
        }
    }
}

// A picture held in memory: the same bound, and its size known from the header alone.
TEST(PictureReading, PicturesInMemoryAreBoundAndSizedFromTheirHeader) {
    QByteArray png;
    {
        QImage pic(100, 50, QImage::Format_RGB32);
        pic.fill(Qt::blue);
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && pic.save(&buffer, "PNG"));
    }
    EXPECT_EQ(platform::pictureSize(png), QSize(100, 50));
    EXPECT_FALSE(platform::pictureSize("plain words, no picture").isValid());
    // The first 40 bytes hold the PNG signature and header chunk (33 bytes) but no complete pixel
    // data, so this row must fail in decoding and not on its size.
    const struct {
        QByteArray bytes;
        qint64 limit;
        bool read;
    } cases[] = {
        {png, 5000, true}, {png, 4999, false}, {png.left(40), 5000, false}, {QByteArray(), 5000, false}};
    for (const auto& c : cases) {
        QString why;
        const QImage got = platform::readPicture(c.bytes, c.limit, &why);
        EXPECT_EQ(!got.isNull(), c.read) << c.bytes.size() << " " << c.limit;
        EXPECT_EQ(why.isEmpty(), c.read) << why.toStdString();
        if (c.read) EXPECT_EQ(got.size(), QSize(100, 50));
    }
}
