#include "chart/ChartNames.h"

#include "base/Routines.h"

#include <algorithm>
#include <limits>

QString GetFilenameOnly(const QString& text) {
    QString name = text;
    const QString program = Routines::gProgName();
    if (!program.isEmpty()) {
        const qsizetype at = name.indexOf(program, 0, Qt::CaseInsensitive);
        if (at >= 0) name.remove(at, program.size());
    }
    const qsizetype cut = std::max({name.lastIndexOf(u':'), name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')});
    return cut >= 0 ? name.mid(cut + 1) : name;
}

qint64 getnumberfrom(const QString& text) {
    if (text.size() < 2) return 0;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') continue;
        // More digits than a number can hold keep the largest value rather than wrapping.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10) return std::numeric_limits<qint64>::max();
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}
