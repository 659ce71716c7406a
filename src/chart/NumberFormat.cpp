#include "chart/NumberFormat.h"

#include <cmath>

namespace NumberFormat {

namespace {

// Rounded from the exact binary value; a result that rounds to zero loses its sign, so -0.04 and
// 0.04 share their text.
QString fixed(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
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

} // namespace

QString oneDecimal(double value) {
    QString text = fixed(value, 1);
    if (text.endsWith(QLatin1String(".0"))) text.chop(2);
    return text;
}

QString fixedTenth(double value) {
    return fixed(value, 1);
}

QString whole(double value) {
    return fixed(value, 0);
}

} // namespace NumberFormat
