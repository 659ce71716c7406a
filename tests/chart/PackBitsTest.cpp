#include "chart/PackBits.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values)
        out.push_back(std::uint8_t(v));
    return out;
}

// Decodes from a heap block of exactly the stream's size into one of exactly outSize, so the
// sanitizer sees any read or write past either end.
bool decodeExact(const Bytes& stream, qsizetype outSize, Bytes* out = nullptr, QString* error = nullptr) {
    std::unique_ptr<char[]> in(new char[stream.size() ? stream.size() : 1]);
    if (!stream.empty()) std::memcpy(in.get(), stream.data(), stream.size());
    const QByteArray view = QByteArray::fromRawData(in.get(), qsizetype(stream.size()));
    std::unique_ptr<std::uint8_t[]> target(new std::uint8_t[std::size_t(outSize ? outSize : 1)]);
    const bool ok = PackBits::decode(view, target.get(), outSize, error);
    if (out) out->assign(target.get(), target.get() + outSize);
    return ok;
}

Bytes roundTrip(const Bytes& plain) {
    const QByteArray encoded = PackBits::encode(plain.data(), qsizetype(plain.size()));
    Bytes stream(encoded.begin(), encoded.end());
    Bytes decoded;
    EXPECT_TRUE(decodeExact(stream, qsizetype(plain.size()), &decoded));
    return decoded;
}

TEST(PackBits, DecodesTheClassicExample) {
    // Apple's TN1023 sample: a repeat, a literal run, a repeat, a literal run, a repeat.
    const Bytes stream =
        bytesOf({0xFE, 0xAA, 0x02, 0x80, 0x00, 0x2A, 0xFD, 0xAA, 0x03, 0x80, 0x00, 0x2A, 0x22, 0xF7, 0xAA});
    const Bytes expected = bytesOf({0xAA, 0xAA, 0xAA, 0x80, 0x00, 0x2A, 0xAA, 0xAA, 0xAA, 0xAA, 0x80, 0x00,
                                    0x2A, 0x22, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA});
    Bytes decoded;
    ASSERT_TRUE(decodeExact(stream, qsizetype(expected.size()), &decoded));
    EXPECT_EQ(decoded, expected);
    EXPECT_EQ(roundTrip(expected), expected);
}

TEST(PackBits, RoundTripsPlanesOfEveryShape) {
    constexpr std::size_t kPlane = 1000000;
    std::mt19937 random(7);
    Bytes noise(kPlane), sparse(kPlane, 0), constant(kPlane, 42), alternating(kPlane), pairs(kPlane);
    for (auto& b : noise)
        b = std::uint8_t(random());
    for (int i = 0; i < 5000; ++i)
        sparse[random() % kPlane] = std::uint8_t(1 + random() % 255);
    for (std::size_t i = 0; i < kPlane; ++i) {
        alternating[i] = std::uint8_t(i % 2);
        pairs[i] = std::uint8_t((i / 2) % 3); // runs of two stay literal
    }
    for (const Bytes* plane : {&noise, &sparse, &constant, &alternating, &pairs})
        EXPECT_EQ(roundTrip(*plane), *plane);

    // Runs and literal blocks around the 128-byte limits.
    for (std::size_t n : {0, 1, 2, 3, 127, 128, 129, 130, 255, 256, 257}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(roundTrip(Bytes(n, 9)), Bytes(n, 9));
        Bytes mixed(n);
        for (std::size_t i = 0; i < n; ++i)
            mixed[i] = std::uint8_t(i * 7 / 3);
        EXPECT_EQ(roundTrip(mixed), mixed);
    }

    // An empty plane stays small: one repeat per 128 bytes.
    EXPECT_EQ(PackBits::encode(Bytes(kPlane, 0).data(), qsizetype(kPlane)).size(),
              qsizetype(2 * ((kPlane + 127) / 128)));
}

TEST(PackBits, DamagedStreamsAreErrorsNeverOverruns) {
    Bytes plain(600);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = std::uint8_t(i < 200 ? i : (i < 400 ? 5 : i * 13));
    const QByteArray encoded = PackBits::encode(plain.data(), qsizetype(plain.size()));
    const Bytes stream(encoded.begin(), encoded.end());

    // Every cut short of the whole stream fails.
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        QString error;
        EXPECT_FALSE(
            decodeExact(Bytes(stream.begin(), stream.begin() + std::ptrdiff_t(cut)), 600, nullptr, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // Asking for fewer bytes than the stream holds, or more, fails too.
    EXPECT_FALSE(decodeExact(stream, 599));
    EXPECT_FALSE(decodeExact(stream, 601));
    // A header promising more than is left: literal and repeat.
    EXPECT_FALSE(decodeExact(bytesOf({0x05, 1, 2}), 6));
    EXPECT_FALSE(decodeExact(bytesOf({0xFD}), 4));
    // Bytes left over after the plane is full.
    EXPECT_FALSE(decodeExact(bytesOf({0xFF, 3, 0x00, 4}), 2));
    // The -128 header is skipped wherever it stands.
    Bytes decoded;
    EXPECT_TRUE(decodeExact(bytesOf({0x80, 0xFF, 3, 0x80}), 2, &decoded));
    EXPECT_EQ(decoded, bytesOf({3, 3}));
    EXPECT_TRUE(decodeExact({}, 0));
}

} // namespace
