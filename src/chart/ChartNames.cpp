/*
 * Derives names and numbers from text without touching the disk. The three functions are
 * independent and keep no state; the last two fall back to a fixed result when the text yields
 * nothing usable.
 */
#include "chart/ChartNames.h"

#include "base/Routines.h"
#include "base/Strings.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

QString GetFilenameOnly(const QString& text) {
    QString name = text;
    const QString program = Routines::gProgName();
    if (!program.isEmpty()) {
        const qsizetype at = name.indexOf(program, 0, Qt::CaseInsensitive);
        if (at >= 0) name.remove(at, program.size());
    }
    // A separator that is absent gives -1, so the maximum is the last one present. In
    // "C:\work\Roses.chart" the colon is at 1 and the last backslash at 7, which leaves
    // "Roses.chart".
    const qsizetype cut = std::max({name.lastIndexOf(u':'), name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')});
    return cut >= 0 ? name.mid(cut + 1) : name;
}

qint64 getnumberfrom(const QString& text) {
    if (text.size() < 2) return 0;
    qint64 value = 0;
    for (const QChar c : text) {
        // Other characters are skipped, not treated as an end: "a1b2" gives 12, and a minus sign
        // is lost.
        if (c < u'0' || c > u'9') continue;
        // More digits than a number can hold keep the largest value rather than wrapping.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10) return std::numeric_limits<qint64>::max();
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QString suggestedChartFileName(const QString& originalName, const QString& title) {
    const QString untitled = Strings::get("lUntitled");
    const QString fileName = QFileInfo(originalName).fileName();
    if (!fileName.isEmpty() && fileName.compare(untitled, Qt::CaseInsensitive) != 0) return fileName;
    // Characters no file system or file dialog takes in a name become spaces.
    QString name;
    for (const QChar c : title) {
        const bool refused = c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += refused ? u' ' : c;
    }
    name = name.simplified();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // Removing leading dots can expose a space, as in ". Rose".
    name = name.trimmed();
    if (name.isEmpty() || name.compare(untitled, Qt::CaseInsensitive) == 0)
        return QStringLiteral("newchart.chart");
    // Without this, the title "Roses.chart" would become "Roses.chart.chart".
    if (name.endsWith(QStringLiteral(".chart"), Qt::CaseInsensitive)) name.chop(6);
    return name + QStringLiteral(".chart");
}
