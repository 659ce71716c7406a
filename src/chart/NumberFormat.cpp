#include "chart/NumberFormat.h"

#include <cmath>
#include <cstdint>

namespace NumberFormat {

namespace {

// Rounded from the exact binary value; a result that rounds to zero loses its sign, so -0.04 and
// 0.04 share their text.
QString fixed(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    // Grid lines and half cells, the values of nearly every key, without the general formatter:
    // a value whose tenths are whole reads the same either way.
    if (decimals == 1) {
        const double tenths = value * 10;
        if (tenths == std::floor(tenths) && std::abs(tenths) < 1e15) {
            const qint64 t = qint64(tenths);
            std::uint64_t a = t < 0 ? std::uint64_t(-t) : std::uint64_t(t);
            char digits[24];
            char* at = digits + sizeof digits;
            *--at = char('0' + a % 10);
            *--at = '.';
            a /= 10;
            do {
                *--at = char('0' + a % 10);
                a /= 10;
            } while (a != 0);
            if (t < 0) *--at = '-';
            return QString::fromLatin1(at, digits + sizeof digits - at);
        }
    }
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(u'-')) {
        bool allZero = true;
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (text[i] != u'0' && text[i] != u'.') allZero = false;
        }
        if (allZero) text.remove(0, 1);
    }
    return text;
}

// Multiples of a half print exactly without the general conversion, which is slow: most lines and
// marks lie on grid lines or half cells, and whole charts of them are keyed at once.
bool appendHalfStep(QString& out, double value, bool zeroTenth) {
    const double twice = value * 2;
    if (!(std::fabs(value) < 1e12) || twice != std::trunc(twice)) return false;
    const long long halves = static_cast<long long>(twice);
    unsigned long long whole = static_cast<unsigned long long>(halves < 0 ? -halves : halves);
    const bool half = whole % 2 != 0;
    whole /= 2;
    char text[32];
    int n = 0;
    if (halves < 0) text[n++] = '-';
    char digits[24];
    int k = 0;
    do {
        digits[k++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    while (k > 0)
        text[n++] = digits[--k];
    if (half || zeroTenth) {
        text[n++] = '.';
        text[n++] = half ? '5' : '0';
    }
    out.append(QLatin1String(text, n));
    return true;
}

} // namespace

QString oneDecimal(double value) {
    QString text;
    appendOneDecimal(text, value);
    return text;
}

QString fixedTenth(double value) {
    QString text;
    appendFixedTenth(text, value);
    return text;
}

void appendOneDecimal(QString& out, double value) {
    if (appendHalfStep(out, value, false)) return;
    QString text = fixed(value, 1);
    if (text.endsWith(QLatin1String(".0"))) text.chop(2);
    out.append(text);
}

void appendFixedTenth(QString& out, double value) {
    if (!appendHalfStep(out, value, true)) out.append(fixed(value, 1));
}

QString whole(double value) {
    return fixed(value, 0);
}

} // namespace NumberFormat
