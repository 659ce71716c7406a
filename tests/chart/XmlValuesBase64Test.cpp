// The chart file's Base64 texts are read whole, a block at a time for large ones; whatever lies
// outside the alphabet (line breaks, padding, characters beyond Latin-1) is skipped wherever it is.
#include "chart/XmlValues.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlValuesBase64, CharactersOutsideTheAlphabetAreSkipped) {
    const struct {
        QString text;
        QString read;
    } cases[] = {
        {QStringLiteral("SGVsbG8="), QStringLiteral("Hello")},
        {QStringLiteral("SGVs\nbG8=\r\n"), QStringLiteral("Hello")},
        {QStringLiteral("SG=VsbG8"), QStringLiteral("Hello")},                    // padding inside
        {QStringLiteral("SGV\u4e00sbG\u00e98"), QStringLiteral("Hello")},        // beyond Latin-1, and Latin-1
        {QStringLiteral("\u0153SGVsbG8\U0001F600"), QStringLiteral("Hello")},    // at both ends
        {QStringLiteral("w6k="), QStringLiteral("\u00e9")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(XmlValues::readBase64Text(c.text), c.read);
        EXPECT_EQ(QString::fromUtf8(XmlValues::readBase64Bytes(c.text)), c.read);
    }
}

// Over a block: the stray characters fall on both sides of the block boundaries.
TEST(XmlValuesBase64, LargeTextsWithStrayCharactersReadAsSmallOnes) {
    QString text;
    for (int i = 0; i < 400'000; ++i)
        text += QStringLiteral("\u00e9t\u20ac");
    const QString encoded = XmlValues::base64Text(text);
    QString stray;
    stray.reserve(encoded.size() * 2);
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        stray += encoded[i];
        if (i % 997 == 0) stray += QStringLiteral("\u4e00");
        if (i % 1499 == 0) stray += u'=';
    }
    ASSERT_GT(stray.size(), qsizetype(2) << 20);
    EXPECT_EQ(XmlValues::readBase64Text(stray), text);
    EXPECT_EQ(XmlValues::readBase64Bytes(stray), text.toUtf8());
}

} // namespace
