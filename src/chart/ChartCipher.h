#pragma once
// The chart file body's RC4 transform. RC4 here is the file format, not protection.
#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>

// The default of the ChartCipherKey setting: 11 ASCII characters; a file reads only under the key
// it was written with.
inline constexpr char kDefaultChartCipherKey[] = "Kx7rQ2vTm9p";
static_assert(sizeof(kDefaultChartCipherKey) == 12, "the key is 11 characters");

// RC4 of data under key (standard key schedule, no keystream dropped); its own inverse. An empty key
// gives an empty result.
QByteArray ChangeText(QByteArrayView data, const QByteArray& key);

// The same transform in place, over text that may come in pieces: the keystream runs on from one
// call to the next. The key must not be empty.
class ChartCipherStream {
public:
    explicit ChartCipherStream(const QByteArray& key);
    void apply(char* data, qsizetype size);

private:
    // Words rather than bytes: the byte form runs slower on current processors.
    std::array<std::uint32_t, 256> s{};
    std::uint32_t i = 0;
    std::uint32_t j = 0;
};

// The whole transform over size bytes in place, so a large file body needs no second buffer. Leaves
// the bytes as they are when the key is empty.
void ChangeTextInPlace(char* data, qsizetype size, const QByteArray& key);
