/*
 * Turns a chart's palette and its usage count into comma-separated text and proposes a file name
 * for it. ThreadUsageCSV() adds up the thread used by each palette entry in inches, csvLength()
 * converts and formats that sum, and csvField() protects free text on its way into a row.
 */
#include "windows/ThreadUsageCsv.h"

#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/Usage.h"

#include <QFileInfo>

#include <algorithm>

QString csvField(const QString& text) {
    QString f = text;
    // Done before quoting, so the apostrophe lands inside the quotes: =1,2 becomes "'=1,2".
    if (!f.isEmpty() && QStringLiteral("=+-@").contains(f.front())) f.prepend(QLatin1Char('\''));
    if (f.contains(QLatin1Char(',')) || f.contains(QLatin1Char('"')) || f.contains(QLatin1Char('\n')) ||
        f.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added, which must stay single.
        f.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        f = QLatin1Char('"') + f + QLatin1Char('"');
    }
    return f;
}

QString csvLength(double inches, qint64 strands, const ThreadCsvOptions& o) {
    // Yards by a single-precision factor, as the lengths have always been worked out.
    double length = o.metric ? inches * 2.54 : inches * double(1.0f / 36.0f);
    if (o.optMultiply) length *= double(strands);
    // Written as a negation so that NaN gives "-" too. In yards, 18 inches give 0.50 and then
    // ".50".
    if (!(length > 0.01)) return QStringLiteral("-");
    QString text = QString::number(length, 'f', 2);
    if (text.startsWith(QStringLiteral("0."))) text.remove(0, 1); // "#.00": no digit before the point
    return text;
}

QByteArray ThreadUsageCSV(const Chart& chart, const ChartUsage& u, const ThreadCsvOptions& o) {
    QByteArray out;
    const QString title = chart.ChartTitle.trimmed();
    if (!title.isEmpty()) out += csvField((title + QLatin1Char(' ') + chart.mCopyRite).trimmed()).toUtf8() + '\n';
    const QStringList header = {Strings::get("lNumber"), Strings::get("lname"), o.commentsHeading,
                                Strings::get("lStrands"),
                                Strings::get("msEstLength") + QStringLiteral(" / ") +
                                    (o.metric ? QStringLiteral(" cm.") : QStringLiteral(" yd.")),
                                Strings::get("msStitchesString")};
    QStringList fields;
    for (const QString& h : header)
        fields << csvField(h);
    out += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    // Entries count from 1, so slot 0 is not listed. The limit keeps p inside the palette arrays
    // whatever total the chart holds.
    const int last = std::clamp(chart.palTotalcols, 0, Chart::kPaletteSlots - 2);
    for (size_t p = 1; p <= size_t(last); ++p) {
        // Every term is in inches; stitches and knots are counts times a length each, the other
        // two are lengths already.
        const double inches = double(u.Count_Stitches[p]) * u.dfStitchLength + double(u.Count_Knots[p]) * u.dfKnotLength +
                              u.Count_BackstitchInches[p] + double(u.count_bugle[p]);
        const QStringList row = {csvField(chart.palNumber[p]),         csvField(chart.palName[p]),
                                 csvField(chart.palInfo[p]),           QString::number(chart.palStrands[p]),
                                 csvLength(inches, chart.palStrands[p], o), QString::number(u.Count_Stitches[p])};
        out += row.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return out;
}

// The endings are tried in turn, so "a.border.chart" loses both and becomes "a", while a name that
// is nothing but an ending is kept.
QString csvSuggestedName(const Chart& chart) {
    QString name = chart.ChartTitle.trimmed();
    if (name.isEmpty()) name = QFileInfo(chart.m_originalname).completeBaseName().trimmed();
    if (name.isEmpty()) name = Strings::get("lUntitled");
    // A chart saved without a title takes its file's name as one.
    for (const QLatin1String ending : {QLatin1String(".chart"), QLatin1String(".border")})
        if (name.size() > ending.size() && name.endsWith(ending, Qt::CaseInsensitive))
            name.chop(ending.size());
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return name + QStringLiteral(".csv");
}
