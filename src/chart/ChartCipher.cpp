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

ChartKeystream::ChartKeystream(const QByteArray& key)
    : mKey(key), generator(key), kept(std::make_shared<std::vector<std::uint8_t>>()) {}

std::shared_ptr<const std::vector<std::uint8_t>> ChartKeystream::stream(qsizetype size) {
    const std::lock_guard lock(mutex);
    if (qsizetype(kept->size()) >= size) return kept;
    // Room for the chart to grow a little before the next save needs more.
    const std::size_t grown = std::size_t(size) + std::size_t(size) / 4;
    auto longer = std::make_shared<std::vector<std::uint8_t>>(grown, std::uint8_t(0));
    if (!kept->empty()) std::memcpy(longer->data(), kept->data(), kept->size());
    // The keystream is what the cipher makes of zeros.
    generator.apply(reinterpret_cast<char*>(longer->data() + kept->size()), qsizetype(grown - kept->size()));
    kept = std::move(longer);
    return kept;
}

void applyKeystream(char* data, const std::uint8_t* stream, qsizetype size) {
    qsizetype n = 0;
    for (; n + 8 <= size; n += 8) {
        std::uint64_t word, key;
        std::memcpy(&word, data + n, 8);
        std::memcpy(&key, stream + n, 8);
        word ^= key;
        std::memcpy(data + n, &word, 8);
    }
    for (; n < size; ++n)
        data[n] = char(std::uint8_t(data[n]) ^ stream[n]);
}
