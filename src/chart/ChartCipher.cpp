#include "ChartCipher.h"

#include <array>
#include <cstdint>
#include <utility>

void ChangeTextInPlace(char* data, qsizetype size, const QByteArray& key) {
    if (key.isEmpty()) return;
    std::array<std::uint8_t, 256> s{};
    for (int n = 0; n < 256; ++n)
        s[n] = std::uint8_t(n);
    const auto* k = reinterpret_cast<const std::uint8_t*>(key.constData());
    const qsizetype keyLength = key.size();
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = std::uint8_t(j + s[i] + k[i % keyLength]);
        std::swap(s[i], s[j]);
    }
    auto* bytes = reinterpret_cast<std::uint8_t*>(data);
    std::uint8_t i = 0;
    j = 0;
    for (qsizetype n = 0; n < size; ++n) {
        i = std::uint8_t(i + 1);
        j = std::uint8_t(j + s[i]);
        std::swap(s[i], s[j]);
        bytes[n] ^= s[std::uint8_t(s[i] + s[j])];
    }
}

QByteArray ChangeText(const QByteArray& data, const QByteArray& key) {
    if (key.isEmpty()) return {};
    QByteArray result = data;
    ChangeTextInPlace(result.data(), result.size(), key);
    return result;
}
