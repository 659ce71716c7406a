/*
 * Converts between a chart's palette and a binary file of fixed-size records, and puts such
 * records into a chart. Saving runs from write through compose to the file; loading runs from read
 * through parse to a list of PaletteRecord, which touches no chart. The caller then passes that
 * list to install, which replaces the palette, or to merge, which appends what is new. Palette
 * entries count from 1 up to palTotalcols, and slot 0 is left alone throughout. Reading and
 * writing report failure by throwing PaletteFileError.
 */
#include "formats/PaletteFile.h"

#include "chart/Chart.h"
#include "platform/FileReplace.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace PaletteFile {

namespace {
// Far above 4 + 125 x 255 bytes; anything larger is not a palette.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// Writes exactly width bytes, which the fixed record offsets depend on: longer text is cut and
// shorter text padded, so "Red" at width 5 becomes "Red" and two spaces. Each code point gives one
// byte, its low eight bits.
void putText(QByteArray& out, const QString& text, int width) {
    const QList<uint> codes = text.toUcs4();
    int n = 0;
    for (; n < width && n < codes.size(); ++n)
        out.append(char(codes[n] & 0xFF));
    for (; n < width; ++n)
        out.append(' ');
}

// Each byte becomes the character with the same code, the reverse of putText for codes up to 255.
// Trimming drops the padding, and with it any blanks the text itself began or ended with.
QString takeText(const uchar* p, int width) {
    QString text;
    text.reserve(width);
    for (int i = 0; i < width; ++i)
        text.append(QChar(ushort(p[i])));
    return text.trimmed();
}

// Clamping keeps the loops over the palette arrays in bounds whatever palTotalcols holds; a
// negative count gives 0, and they do not run.
int lastEntry(const Chart& chart) {
    return std::clamp(chart.palTotalcols, 0, Chart::kPaletteSlots - 1);
}

// Removes the characters that would end a field or a row in a comma-separated list. The text is
// taken by value, so the chart keeps its own.
QString listSafe(QString text) {
    for (QChar c : {QChar(u'"'), QChar(u','), QChar(u'\r'), QChar(u'\n')})
        text.remove(c);
    return text;
}
} // namespace

QByteArray compose(const Chart& chart) {
    const int last = lastEntry(chart);
    QByteArray out;
    out.reserve(4 + kRecordSize * last);
    const quint32 count = quint32(last);
    // The count goes out highest byte first, as parse expects it: 200 entries give 00 00 00 C8.
    out.append(char(count >> 24)).append(char(count >> 16)).append(char(count >> 8)).append(char(count));
    for (int i = 1; i <= last; ++i) {
        const auto s = size_t(i);
        out.append(char(chart.palSymbol[s] & 0xFF));
        out.append(char(chart.palStrands[s] & 0xFF));
        const QColor c = chart.palRGB[s];
        out.append(char(c.red())).append(char(c.green())).append(char(c.blue()));
        putText(out, chart.palInfo[s], kInfoWidth);
        // The blend field takes five bytes either way, so the number after it stays at offset 55.
        // The first byte is the flag: FF when a colour follows, a space when there is none.
        if (const auto& blend = chart.palRGBBlend[s]) {
            out.append(char(0xFF)).append(char(blend->red())).append(char(blend->green()));
            out.append(char(blend->blue())).append('\0');
        } else {
            out.append("     ", 5);
        }
        putText(out, chart.palNumber[s], kNumberWidth);
        putText(out, chart.palName[s], kNameWidth);
    }
    return out;
}

void write(const QString& path, const Chart& chart) {
    if (platform::isReadOnlyFile(path))
        throw PaletteFileError(QStringLiteral("The palette file %1 is read-only.").arg(path).toStdString());
    const QByteArray data = compose(chart);
    QString why;
    if (!platform::replaceFileContent(path, data, &why))
        throw PaletteFileError(QStringLiteral("The palette file %1 could not be written: %2")
                                   .arg(path, why)
                                   .toStdString());
}

// Accepts only data whose length matches its count exactly, so both a cut-off file and one with
// extra bytes are refused. With 125-byte records, two entries need 4 + 2 x 125 = 254 bytes.
QList<PaletteRecord> parse(const QByteArray& data) {
    if (data.size() < 4) throw PaletteFileError("The palette file is too short to hold its entry count.");
    // Unsigned bytes matter here: where char is signed, a value above 127 would turn negative and
    // spoil the count and the colours.
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const quint32 count =
        (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    // Checked before the count is used for the size and the reservation, since four arbitrary
    // bytes can claim over four billion entries.
    if (count > quint32(kMaxEntries))
        throw PaletteFileError(QStringLiteral("The palette file holds %1 entries; a palette has at most %2.")
                                   .arg(count)
                                   .arg(kMaxEntries)
                                   .toStdString());
    const qsizetype expected = 4 + qsizetype(kRecordSize) * qsizetype(count);
    if (data.size() != expected)
        throw PaletteFileError(QStringLiteral("The palette file is %1 bytes long; %2 entries need %3 bytes.")
                                   .arg(data.size())
                                   .arg(count)
                                   .arg(expected)
                                   .toStdString());
    QList<PaletteRecord> records;
    records.reserve(qsizetype(count));
    for (quint32 n = 0; n < count; ++n) {
        const uchar* r = p + 4 + qsizetype(kRecordSize) * n;
        PaletteRecord rec;
        rec.symbol = r[0];
        rec.strands = r[1];
        rec.colour = QColor(r[2], r[3], r[4]);
        rec.info = takeText(r + 5, kInfoWidth);
        // Offsets follow the order in compose: info from 5, blend flag at 50 with its colour at 51
        // to 53, number from 55, name from 75. The byte at 54 is not read.
        if (r[50] == 0xFF) rec.blend = QColor(r[51], r[52], r[53]);
        rec.number = takeText(r + 55, kNumberWidth);
        rec.name = takeText(r + 75, kNameWidth);
        records.append(rec);
    }
    return records;
}

QList<PaletteRecord> read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PaletteFileError(QStringLiteral("The palette file %1 could not be opened: %2")
                                   .arg(path, file.errorString())
                                   .toStdString());
    if (file.size() > kMaxFileBytes) throw PaletteFileError("The file is too large to be a palette.");
    const QByteArray data = file.readAll();
    // readAll returns whatever it got and does not signal a failure itself, so the file's error
    // state has to be asked before the bytes are parsed.
    if (file.error() != QFileDevice::NoError)
        throw PaletteFileError(QStringLiteral("The palette file %1 could not be read: %2")
                                   .arg(path, file.errorString())
                                   .toStdString());
    return parse(data);
}

void setNoCanvasEntry(Chart& chart, const QString& name) {
    chart.palSymbol[1] = 255;
    chart.palRGB[1] = QColor(254, 254, 240);
    chart.palrgbalt[1] = chart.palRGB[1];
    chart.palStrands[1] = 1;
    chart.palNumber[1].clear();
    chart.palName[1] = name;
    chart.palInfo[1] = name;
}

void install(Chart& chart, const QList<PaletteRecord>& records, const LoadOptions& options) {
    // Blends and colorways are cleared in every slot from 1 up, not just those about to be filled,
    // so nothing of the former palette's lingers beyond the new count.
    for (int i = 1; i < Chart::kPaletteSlots; ++i) {
        chart.palRGBBlend[size_t(i)].reset();
        chart.PalColorways[size_t(i)].clear();
    }
    const int count = int(std::min<qsizetype>(records.size(), kMaxEntries));
    for (int i = 1; i <= count; ++i) {
        const PaletteRecord& rec = records[i - 1];
        const auto s = size_t(i);
        chart.palSymbol[s] = rec.symbol;
        chart.palRGB[s] = rec.colour;
        chart.palrgbalt[s] = rec.colour;
        chart.palInfo[s] = rec.info;
        chart.palRGBBlend[s] = rec.blend;
        chart.palNumber[s] = rec.number;
        chart.palName[s] = rec.name;
    }
    chart.palTotalcols = count;
    if (options.plastic) {
        // The file's first record gives the no-canvas entry only its blend colour.
        const auto blend = chart.palRGBBlend[1];
        setNoCanvasEntry(chart, options.noCanvasName);
        chart.palRGBBlend[1] = blend;
    }
    // Runs last on purpose: the default replaces the strands set by setNoCanvasEntry, and the
    // counts stored in the file are not used.
    for (int i = 1; i <= count; ++i)
        chart.palStrands[size_t(i)] = options.defaultStrands;
}

// Makes numbers comparable despite spacing and letter case: "B 5200" and "b5200" both give
// "b5200".
QString numberKey(const QString& number) {
    QString key = number;
    key.remove(u' ');
    return key.toLower();
}

int merge(Chart& chart, const QList<PaletteRecord>& records,
          const std::function<int(const QString&)>& symbolFor) {
    int added = 0;
    for (const PaletteRecord& rec : records) {
        const QString key = numberKey(rec.number);
        bool present = false;
        // The search covers entries added earlier in this same call, so of several records with
        // one number only the first gets in. Empty numbers match each other too: a record without
        // a number is skipped once any entry lacks one.
        for (int i = 1; i <= lastEntry(chart) && !present; ++i)
            present = numberKey(chart.palNumber[size_t(i)]) == key;
        if (present || chart.palTotalcols >= kMergeLimit) continue;
        const int t = ++chart.palTotalcols;
        const auto s = size_t(t);
        chart.palNumber[s] = rec.number;
        chart.palName[s] = rec.name;
        chart.palInfo[s] = rec.info;
        chart.palRGB[s] = rec.colour;
        chart.palrgbalt[s] = rec.colour;
        chart.palStrands[s] = 2;
        // The new entry's own old symbol must not count as taken.
        chart.palSymbol[s] = -1;
        // The count, number, name and colours are already in place at this point, so a symbolFor
        // that looks at the chart finds the new entry there. Without a callback the symbol is the
        // entry's own index.
        chart.palSymbol[s] = symbolFor ? symbolFor(rec.number) : t;
        chart.palRGBBlend[s] = rec.blend;
        ++added;
    }
    return added;
}

QList<ThreadEntry> asThreadList(const Chart& chart) {
    QList<ThreadEntry> rows;
    for (int i = 1; i <= lastEntry(chart); ++i) {
        const auto s = size_t(i);
        rows.append({listSafe(chart.palNumber[s]), listSafe(chart.palName[s]), chart.palRGB[s]});
    }
    return rows;
}

QString threadListText(const Chart& chart) {
    QString text;
    for (int i = 1; i <= lastEntry(chart); ++i) {
        const auto s = size_t(i);
        const QColor c = chart.palRGB[s];
        // Red sits in the low byte, then green, then blue: (255, 128, 0) gives 255 + 256 x 128 =
        // 33023.
        const qint64 value = qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue());
        text += u'"' + chart.palNumber[s] + QStringLiteral("\",\"") + chart.palName[s] +
                QStringLiteral("\",") + QString::number(value) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace PaletteFile
