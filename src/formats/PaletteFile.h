#pragma once
// The ".palette" file: an entry count (unsigned 32-bit, big-endian) and one 125-byte record per
// palette entry: symbol, strands, red, green, blue, 45 bytes of comment, a 5-byte blend field, 20
// bytes of thread number and 50 of thread name, texts one byte per character and space-padded.
// Readers parse the whole file before anything reaches a chart, so a damaged file changes nothing.
#include "threads/ThreadsFile.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

class Chart;

struct PaletteRecord {
    int symbol = 0;
    int strands = 0;
    QColor colour{0, 0, 0};
    QString info;
    std::optional<QColor> blend;
    QString number;
    QString name;
};

// A palette file that cannot be read or written; what() is a sentence for the user.
class PaletteFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace PaletteFile {

inline constexpr int kRecordSize = 125;
inline constexpr int kInfoWidth = 45;
inline constexpr int kNumberWidth = 20;
inline constexpr int kNameWidth = 50;
// Cells hold palette indexes up to 255, so no file may give more entries.
inline constexpr int kMaxEntries = 255;
// A merge stops growing the palette here.
inline constexpr int kMergeLimit = 254;
inline constexpr auto kDefault = "default.palette";
inline constexpr auto kDefaultPlastic = "default_plastic.palette";

// The file bytes of entries 1..palTotalcols.
QByteArray compose(const Chart& chart);
// Writes through a staging file, so the old file stays whole until the new one is complete; a
// read-only file is left alone. Throws PaletteFileError.
void write(const QString& path, const Chart& chart);

// Throws PaletteFileError for a file shorter or longer than its count says, or a count above
// kMaxEntries.
QList<PaletteRecord> parse(const QByteArray& data);
QList<PaletteRecord> read(const QString& path);

struct LoadOptions {
    bool plastic = false;   // entry 1 is the no-canvas entry
    int defaultStrands = 2; // every entry's strand count after the load
    QString noCanvasName = QStringLiteral("No Canvas");
};
// Replaces the chart's palette by the records: blend colours and colourways of slots 1..257
// emptied, alternate colours equal to the colours, strands the default.
void install(Chart& chart, const QList<PaletteRecord>& records, const LoadOptions& options);
// Sets entry 1 to the no-canvas entry of a plastic-canvas chart.
void setNoCanvasEntry(Chart& chart, const QString& name);

// Appends the records whose thread number (spaces removed, case ignored) no entry holds, while
// fewer than kMergeLimit entries are in use. symbolFor gives each new entry's symbol. Returns the
// number of entries added.
int merge(Chart& chart, const QList<PaletteRecord>& records,
          const std::function<int(const QString&)>& symbolFor);

// The match key of a thread number: spaces removed, lower case.
QString numberKey(const QString& number);

// Entries 1..palTotalcols as thread-list rows for "convert.threads". Quotes, commas and line breaks
// are taken out of numbers and names, so a name cannot add or break lines of the list.
QList<ThreadEntry> asThreadList(const Chart& chart);
// The palette as thread-list lines, CR LF after each, no closing line; texts as they stand.
QString threadListText(const Chart& chart);

} // namespace PaletteFile
