// Picture palettes of the shipped sample pictures and of a noisy gradient in each pixel layout,
// as the calculator has always chosen them (digests of the 256 entries).
#include "AppFixture.h"
#include "PaletteCalculator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QByteArray paletteDigest(QImage& picture, palettrix::PixelLayout layout) {
    const palettrix::PixelView view{picture.bits(), picture.width(), picture.height(), picture.bytesPerLine(), layout};
    palettrix::PaletteCalculatorMBS calc;
    EXPECT_EQ(calc.CreatePicturePalette(view), 256);
    QByteArray entries;
    for (int i = 0; i < 256; ++i)
        entries.append(QByteArray::number(calc.Col(i)) + ",");
    return QCryptographicHash::hash(entries, QCryptographicHash::Md5).toHex();
}

} // namespace

TEST(PicturePalette, SamplePicturesAndANoisyGradientUnchanged) {
    const std::pair<const char*, const char*> samples[] = {
        {"Cockerel.jpg", "1a7d3f9afef709f4acb67a9eb01ffb36"},
        {"House Sampler.jpg", "e28451a89753cb5771e229dc73877a55"},
        {"Diamond Coaster.jpg", "c7582ed51f2a75496f0dc32729128a98"},
        {"Knitted Heart.jpg", "c2fdb2a23516cd5769249daa1f4e8a49"},
    };
    for (const auto& [name, expected] : samples) {
        SCOPED_TRACE(name);
        QImage picture(QDir(testDataPath(QString()))
                           .filePath(QStringLiteral("../../resources/support/sample charts/") + QString::fromLatin1(name)));
        ASSERT_FALSE(picture.isNull());
        picture = picture.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(paletteDigest(picture, palettrix::PixelLayout::PackedWord), QByteArray(expected));
    }

    // Many close colours: the exact picks and their neighbourhoods matter, then the grid.
    QImage gradient(400, 300, QImage::Format_RGB32);
    unsigned seed = 12345;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int n = int((seed >> 16) & 7);
            gradient.setPixel(x, y, qRgb((x * 255 / 399 + n) & 255, (y * 255 / 299) & 255, ((x + y) / 3 + n * 2) & 255));
        }
    const std::pair<palettrix::PixelLayout, const char*> layouts[] = {
        {palettrix::PixelLayout::PackedWord, "7d9d5b9c43bb4a420476b7a158b503b5"},
        {palettrix::PixelLayout::ChannelsFirst, "0e6e74197194d83328c7d00dc503e66d"},
        {palettrix::PixelLayout::AlphaFirst, "677ec495869b272489474bea2ec865dc"},
    };
    for (const auto& [layout, expected] : layouts) {
        SCOPED_TRACE(int(layout));
        EXPECT_EQ(paletteDigest(gradient, layout), QByteArray(expected));
    }
}
