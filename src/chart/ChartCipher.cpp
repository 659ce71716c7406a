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
    // Locals, not the members: a store through data may alias a member, which would force i and j
    // out to memory on every word. The counters run on unmasked; only their low byte is an index.
    std::uint32_t* const __restrict state = s.data();
    std::uint32_t x = i;
    std::uint32_t y = j;
    auto next = [&] {
        ++x;
        const std::uint32_t sx = state[x & 0xFF];
        y += sx;
        const std::uint32_t sy = state[y & 0xFF];
        state[x & 0xFF] = sy;
        state[y & 0xFF] = sx;
        return std::uint8_t(state[(sx + sy) & 0xFF]);
    };
    qsizetype n = 0;
    // Byte by byte until the next eight i's are one run that does not wrap.
    for (; n < size && ((x + 1) & 7) != 0; ++n)
        data[n] = char(std::uint8_t(data[n]) ^ next());
    for (; n + 8 <= size; n += 8) {
        const std::uint32_t first = (x + 1) & 0xFF;
        std::uint32_t* const run = state + first;
        // The run's eight s[i] are read before its swaps: a read that had to wait for the swaps'
        // stores would put a load on the serial chain of j.
        std::uint32_t ahead[8];
#pragma GCC unroll 8
        for (int b = 0; b < 8; ++b)
            ahead[b] = run[b];
        std::uint64_t stream = 0;
#pragma GCC unroll 8
        for (int b = 0; b < 8; ++b) {
            const std::uint32_t sx = ahead[b];
            y += sx;
            const std::uint32_t at = y & 0xFF;
            const std::uint32_t sy = state[at];
            run[b] = sy;
            state[at] = sx;
            stream |= std::uint64_t(state[(sx + sy) & 0xFF]) << (8 * b);
            // A swap into a later slot of the run leaves that slot's early read stale: the rest of
            // the run reads the state itself. Below the run the difference wraps to a large number.
            if (b < 7 && at - first - std::uint32_t(b + 1) < std::uint32_t(7 - b)) [[unlikely]] {
                for (int c = b + 1; c < 8; ++c) {
                    const std::uint32_t cx = run[c];
                    y += cx;
                    const std::uint32_t cy = state[y & 0xFF];
                    run[c] = cy;
                    state[y & 0xFF] = cx;
                    stream |= std::uint64_t(state[(cx + cy) & 0xFF]) << (8 * c);
                }
                break;
            }
        }
        x += 8;
        std::uint64_t word;
        std::memcpy(&word, data + n, 8);
        word ^= stream;
        std::memcpy(data + n, &word, 8);
    }
    for (; n < size; ++n)
        data[n] = char(std::uint8_t(data[n]) ^ next());
    i = x & 0xFF;
    j = y & 0xFF;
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
