#include "chart/ChartCipher.h"

#include <bit>
#include <cstring>
#include <utility>

// The keystream bytes are gathered into words low byte first.
static_assert(std::endian::native == std::endian::little);

ChartCipherStream::ChartCipherStream(const QByteArray& key) {
    for (std::uint32_t n = 0; n < 256; ++n)
        s[n] = n;
    const auto* k = reinterpret_cast<const std::uint8_t*>(key.constData());
    const qsizetype keyLength = key.size();
    std::uint32_t swap = 0;
    for (std::uint32_t n = 0; n < 256; ++n) {
        swap = (swap + s[n] + k[n % keyLength]) & 0xFF;
        std::swap(s[n], s[swap]);
    }
}

void ChartCipherStream::apply(char* data, qsizetype size) {
    auto next = [this] {
        i = (i + 1) & 0xFF;
        const std::uint32_t si = s[i];
        j = (j + si) & 0xFF;
        const std::uint32_t sj = s[j];
        s[i] = sj;
        s[j] = si;
        return std::uint64_t(s[(si + sj) & 0xFF]);
    };
    qsizetype n = 0;
    // Eight keystream bytes to one word, then one exclusive-or over eight text bytes.
    for (; n + 8 <= size; n += 8) {
        std::uint64_t stream = 0;
        for (int b = 0; b < 8; ++b)
            stream |= next() << (8 * b);
        std::uint64_t word;
        std::memcpy(&word, data + n, 8);
        word ^= stream;
        std::memcpy(data + n, &word, 8);
    }
    for (; n < size; ++n)
        data[n] = char(std::uint8_t(data[n]) ^ std::uint8_t(next()));
}

QByteArray ChangeText(QByteArrayView data, const QByteArray& key) {
    if (key.isEmpty()) return {};
    QByteArray result(data.constData(), data.size());
    ChartCipherStream(key).apply(result.data(), result.size());
    return result;
}

void ChangeTextInPlace(char* data, qsizetype size, const QByteArray& key) {
    if (!key.isEmpty()) ChartCipherStream(key).apply(data, size);
}
