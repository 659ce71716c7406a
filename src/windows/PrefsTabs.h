#pragma once
// The data of the Length, Thread Sets and Discontinued tabs of the preferences window, without
// the window: estimate labels and texts, thread-set rows and the discontinued numbers.
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>

#include <array>

namespace PrefsEstimates {

struct Count {
    const char* tag; // the fabric count as text
    QString* global; // its estimate pair
};
// The 30 fabric counts in row order.
const std::array<Count, 30>& counts();
// The first column: "14 per inch", or in metric "55 - 10cm".
QString label(const QString& tag, bool metric);
// The first "," becomes ".".
QString SwapComma(const QString& text);
// The stitch and knot numbers of a pair as the cells show them: four decimals in the locale, no
// grouping.
QString shownStitch(const QString& pair, const QLocale& locale = QLocale());
QString shownKnot(const QString& pair, const QLocale& locale = QLocale());
// The pair the two cell texts make.
QString pairOf(const QString& stitch, const QString& knot);

} // namespace PrefsEstimates

namespace PrefsThreadSets {

struct Row {
    QString name;
    bool visible = true;
    bool hasMotifBox = false; // thread-maker lists only
    bool motif = false;
    bool isPalette = false; // drawn in silver
};
// The thread sets of the folder (".threads" and ".palette" files), by name without regard to case.
QList<Row> rows(const QString& folder, const QString& exclusions, const QString& motifThreads);
// "Exclude||" and every hidden set's name followed by "||".
QString exclusionText(const QList<Row>& rows);
// The motif set's name, empty for none.
QString motifText(const QList<Row>& rows);

// The discontinued numbers, one a line.
QString discontinuedText(const QMap<QString, QString>& exclusions);
// The non-empty lines without their spaces; lines equal but for letter case count once.
QMap<QString, QString> discontinuedFrom(const QString& text);

} // namespace PrefsThreadSets
