#include "chart/ChartCipher.h"

#include <array>
#include <cstdint>
#include <utility>

QByteArray ChangeText(const QByteArray& data, const QByteArray& key) {
    if (key.isEmpty()) return {};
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
    QByteArray result(data.size(), Qt::Uninitialized);
    const auto* in = reinterpret_cast<const std::uint8_t*>(data.constData());
    auto* out = reinterpret_cast<std::uint8_t*>(result.data());
    std::uint8_t i = 0;
    j = 0;
    for (qsizetype n = 0; n < data.size(); ++n) {
        i = std::uint8_t(i + 1);
        j = std::uint8_t(j + s[i]);
        std::swap(s[i], s[j]);
        out[n] = in[n] ^ s[std::uint8_t(s[i] + s[j])];
    }
    return result;
}
