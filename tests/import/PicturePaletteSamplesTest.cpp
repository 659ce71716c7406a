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

// Pictures that reach every branch of the choice: a smooth 1000 x 1000 gradient with long runs of
// colours, uniform noise filling most of the grid, every colour of a plane once (each count a tie,
// broken by the lowest colour, across grid bins), and a few blocks that leave the grid empty early.
TEST(PicturePalette, GeneratedPicturesUnchanged) {
    QImage gradient(1000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x)
            gradient.setPixel(x, y, qRgb(x * 255 / 1000, y * 255 / 1000, (x + y) * 255 / 2000));
    QImage noise(512, 512, QImage::Format_RGB32);
    unsigned seed = 99;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, qRgb(int(seed >> 24), int((seed >> 16) & 255), int((seed >> 8) & 255)));
        }
    QImage plane(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) plane.setPixel(x, y, qRgb(x, 255 - y, 128));
    QImage blocks(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) blocks.setPixel(x, y, qRgb(x / 10 * 60 + 2, y / 10 * 90 + 1, (x + y) % 3 * 7));
    // The same blocks ten times the size: counts in the thousands, the same palette.
    QImage bigBlocks(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            bigBlocks.setPixel(x, y, qRgb(x / 100 * 60 + 2, y / 100 * 90 + 1, (x + y) % 3 * 7));
    const std::pair<QImage*, const char*> pictures[] = {
        {&gradient, "3b865a2c4d95593c5fd8f31f0d2faa18"},
        {&noise, "35222bf5ac17d18e85f79c277c743910"},
        {&plane, "7fee9011d290195b946eaaff726ed4e9"},
        {&blocks, "29e26122d4375480368f3e077457861a"},
        {&bigBlocks, "29e26122d4375480368f3e077457861a"}, // the same choice
    };
    int k = 0;
    for (const auto& [picture, expected] : pictures) {
        SCOPED_TRACE(k++);
        EXPECT_EQ(paletteDigest(*picture, palettrix::PixelLayout::PackedWord).toStdString(), expected);
    }
}
