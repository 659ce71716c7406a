/*
 * Cuts a chart into equal letter areas and hands each to saveasalphamotif with its numbered file
 * path. The letter size is worked out once per chart, and every area's bounds follow from it and
 * the letter's number.
 */
#include "formats/AlphabetFiles.h"

#include "chart/Chart.h"
#include "formats/MotifFile.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

AlphabetLayout alphabetLayout(int chartWidth, int chartHeight) {
    // Cut toward zero, so width 0 gives W 0, not -1. With W or H at 0, letterArea's ranges end
    // before they start.
    return {static_cast<int>(std::trunc((chartWidth - 1) / 6.0)),
            static_cast<int>(std::trunc(chartHeight / 12.0))};
}

LetterArea letterArea(const AlphabetLayout& layout, int n) {
    // Letters run row by row from 1: with W and H 20, letter 8 has r 1, c 1, so columns and rows
    // 20..39.
    const int r = (n - 1) / 6;
    const int c = (n - 1) % 6;
    return {c * layout.W, c * layout.W + layout.W - 1, r * layout.H, r * layout.H + layout.H - 1};
}

QString letterFileName(int n) {
    return QStringLiteral("%1.motif").arg(n, 2, 10, QLatin1Char('0'));
}

QString alphabetName(const QString& chartFileName) {
    QString name = chartFileName;
    for (int i = 0; i < 2; ++i) {
        // Searches from the start again after each removal: "a.chart.chart" becomes "a".
        const qsizetype at = name.indexOf(QLatin1String(".chart"), 0, Qt::CaseInsensitive);
        if (at < 0) break;
        name.remove(at, 6);
    }
    return name;
}

QString alphabetFolder(const QString& parent, const QString& name) {
    if (parent.isEmpty() || name.trimmed().isEmpty() || name == QLatin1String(".") ||
        name == QLatin1String("..") || name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return {};
    const QString base = QDir::cleanPath(QFileInfo(parent).absoluteFilePath());
    const QString folder = QDir::cleanPath(base + u'/' + name);
    // Both paths are absolute and cleaned, so only a direct child of parent passes.
    if (QFileInfo(folder).absolutePath() != base) return {};
    return folder;
}

void saveAlphabetLetters(const Chart& chart, const QString& folder) {
    const AlphabetLayout layout = alphabetLayout(chart.ChartWidth, chart.ChartHeight);
    const QDir dir(folder);
    for (int n = 1; n <= kAlphabetLetters; ++n) {
        const LetterArea a = letterArea(layout, n);
        saveasalphamotif(chart, a.left, a.right, a.top, a.bottom, dir.filePath(letterFileName(n)));
    }
}
