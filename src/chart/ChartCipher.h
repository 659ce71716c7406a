#pragma once
// The chart file body's RC4 transform. RC4 here is the file format, not protection.
#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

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

// One key's keystream kept between saves. The stream is serial (about 1.4 ns a byte of a chart's
// file) but applying a kept one is an exclusive-or at memory speed, and the file body always
// starts at the stream's start. It grows to the longest body asked for, with some room, and costs
// that much memory. Safe to share across threads.
class ChartKeystream {
public:
    explicit ChartKeystream(const QByteArray& key); // key must not be empty
    const QByteArray& key() const { return mKey; }
    // At least size bytes of the stream from its start; generates what is missing.
    std::shared_ptr<const std::vector<std::uint8_t>> stream(qsizetype size);

private:
    const QByteArray mKey;
    std::mutex mutex;
    ChartCipherStream generator; // positioned where the kept stream ends
    std::shared_ptr<const std::vector<std::uint8_t>> kept;
};

// data[i] ^= stream[i] over size bytes.
void applyKeystream(char* data, const std::uint8_t* stream, qsizetype size);
