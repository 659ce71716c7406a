/*
 * Reads the number at the start of a text by first finding how far it extends and then converting
 * only that part, so whatever follows is ignored. The integer readers build on leadingNumber and
 * then cut and clamp, so they share its result of 0 for a text without a number.
 */
#include "chart/NumberText.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace NumberText {

double leadingNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digit = [&](qsizetype at) { return at < n && text[at] >= u'0' && text[at] <= u'9'; };
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
    const qsizetype intStart = i;
    while (digit(i))
        ++i;
    bool any = i > intStart;
    // Plain short integers (nearly every value in a chart file) skip the general conversion.
    if (any && i - intStart <= 15 && !(i < n && (text[i] == u'.' || text[i] == u'e' || text[i] == u'E'))) {
        // At most fifteen digits fit both qint64 and the range where a double holds integers
        // exactly, so nothing is rounded.
        qint64 whole = 0;
        for (qsizetype k = intStart; k < i; ++k)
            whole = whole * 10 + (text[k].unicode() - u'0');
        return text[start] == u'-' ? -double(whole) : double(whole);
    }
    if (i < n && text[i] == u'.' && (digit(i + 1) || any)) {
        ++i;
        const qsizetype fracStart = i;
        while (digit(i))
            ++i;
        any = any || i > fracStart;
    }
    if (!any) return 0;
    // An exponent counts only with a digit after it: "2e" and "2e+x" both read as 2.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype e = i + 1;
        if (e < n && (text[e] == u'-' || text[e] == u'+')) ++e;
        if (digit(e)) {
            while (digit(e))
                ++e;
            i = e;
        }
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(text.mid(start, i - start), &ok);
    return ok && std::isfinite(value) ? value : 0;
}

qint64 leadingInteger(QStringView text) {
    return leadingIntegerIn(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

qint64 leadingIntegerIn(QStringView text, qint64 low, qint64 high) {
    const double value = std::trunc(leadingNumber(text));
    // Compared as doubles before the cast: the largest qint64 becomes 2^63 as a double, which no
    // longer fits, and >= returns high for it.
    if (value <= double(low)) return low;
    if (value >= double(high)) return high;
    return qint64(value);
}

} // namespace NumberText
