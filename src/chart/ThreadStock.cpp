/*
 * Keeps a list of threads with stock, order, need and colour, and works out what a chart uses. A
 * saved list is parsed from caret-separated lines into rows, a chart's per-colour needs are
 * computed from its usage counts and merged into those rows by thread number, and the rows are
 * written back in the same field order. Thread numbers are compared in one way throughout, so
 * loading and merging agree on which rows are the same thread.
 */
#include "chart/ThreadStock.h"

#include "chart/NumberText.h"
#include "chart/Usage.h"
#include "chart/XmlValues.h"
#include "platform/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ThreadStock {

namespace {

QString withoutSpaces(const QString& text) {
    QString out = text;
    out.remove(u' ');
    return out;
}

} // namespace

// Spaces anywhere and letter case are ignored, so "B 52" equals "b52"; tabs still count as
// differences.
bool sameThread(const QString& a, const QString& b) {
    return withoutSpaces(a).compare(withoutSpaces(b), Qt::CaseInsensitive) == 0;
}

QString colourText(const QColor& colour) {
    return XmlValues::colourText(colour);
}

std::optional<QColor> colourFromText(const QString& text) {
    // Text without the &h prefix gives no colour and never reaches readColour.
    const QString t = text.trimmed();
    if (!t.startsWith(QStringLiteral("&h"), Qt::CaseInsensitive)) return std::nullopt;
    return XmlValues::readColour(t);
}

QString generalNumber(double value) {
    // The C locale keeps a point as the decimal sign whatever the user's locale, so saved numbers
    // don't change form between machines.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    return c.toString(value, 'g', 15);
}

// Slot i holds the need of palette colour i; slot 0 and slots past the clamped colour count stay
// 0.
std::array<double, Chart::kPaletteSlots> needs(const Chart& chart, const ChartUsage& usage) {
    std::array<double, Chart::kPaletteSlots> out{};
    const int count = std::clamp(chart.palTotalcols, 0, Chart::kMaxCellColour);
    for (int i = 1; i <= count; ++i) {
        const auto s = size_t(i);
        const double length = double(usage.Count_Stitches[s]) * usage.dfStitchLength +
                              double(usage.Count_Knots[s]) * usage.dfKnotLength +
                              usage.Count_BackstitchInches[s];
        double need = length * double(chart.palStrands[s]) / 1728.0;
        // Very small needs are lifted, so even an unused colour shows some: 0 becomes 0.07 and
        // 0.004 becomes 0.074, while 0.01 stays.
        if (need < 0.01) need += 0.07;
        out[s] = need;
    }
    return out;
}

FileRead read(const QString& path) {
    FileRead out;
    QFile file(path);
    if (!file.exists()) return out;
    if (!file.open(QIODevice::ReadOnly)) {
        out.readable = false;
        return out;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        out.readable = false;
        return out;
    }
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = QString::fromUtf8(bytes).split(lineEnd);
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'^');
        if (line.trimmed().isEmpty() || fields.size() < 4) continue;
        // The first row of a thread number wins; later duplicates in the file are dropped.
        const bool known = std::any_of(out.rows.cbegin(), out.rows.cend(),
                                       [&](const StockRow& r) { return sameThread(r.number, fields[0]); });
        if (known) continue;
        StockRow row;
        row.number = fields[0];
        row.stock = NumberText::leadingNumber(fields[1]);
        row.order = NumberText::leadingNumber(fields[2]);
        row.colour = colourFromText(fields[3]);
        if (fields.size() > 4) row.description = fields[4];
        out.rows.append(row);
    }
    return out;
}

void mergeChart(QList<StockRow>& rows, const Chart& chart,
                const std::array<double, Chart::kPaletteSlots>& need) {
    const int count = std::clamp(chart.palTotalcols, 0, Chart::kMaxCellColour);
    for (int j = 1; j <= count; ++j) {
        const auto s = size_t(j);
        bool matched = false;
        for (StockRow& row : rows) {
            // There is no break after a match, because the list may hold several rows for one
            // thread and each must get the need.
            if (!sameThread(row.number, chart.palNumber[s])) continue;
            row.need = need[s];
            row.needRounded = true;
            matched = true;
        }
        if (matched) continue;
        StockRow row;
        row.number = chart.palNumber[s];
        row.description = chart.palName[s];
        if (const qsizetype bar = row.description.indexOf(u'|'); bar >= 0) row.description.remove(bar, 1);
        row.colour = chart.palRGB[s];
        row.need = need[s];
        rows.append(row);
    }
}

// Strips the separator and line breaks, which would otherwise split one row into extra fields or
// lines when read back.
QString fieldText(const QString& text) {
    QString out = text;
    out.remove(u'^');
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

QByteArray fileText(const QList<StockRow>& rows) {
    QString text;
    for (const StockRow& row : rows) {
        // An unset stock or order is saved as 0, so it comes back as a number; an unset colour is
        // saved as an empty field and comes back unset.
        const QStringList fields = {
            fieldText(row.number), generalNumber(row.stock.value_or(0)), generalNumber(row.order.value_or(0)),
            row.colour ? colourText(*row.colour) : QString(), fieldText(row.description)};
        text += fields.join(u'^') + u'\n';
    }
    return text.toUtf8();
}

bool write(const QString& path, const QList<StockRow>& rows, QString* error) {
    const QString target = platform::resolveSaveTarget(path);
    const platform::StagedFile staged = platform::writeStaged(target, fileText(rows));
    // Starts with the staging error and may be replaced by the swap step; if it is still 0 on
    // failure, the message falls back to the differing bytes text.
    int failure = staged.error;
    if (!staged.path.isEmpty() && platform::replaceWithStaged(staged, target, &failure)) return true;
    if (error)
        *error =
            failure ? QString::fromLocal8Bit(std::strerror(failure)) : QStringLiteral("written bytes differ");
    return false;
}

int suggestedOrder(double need, double stock) {
    const double shortfall = need - stock;
    // Written as a negated test so that a NaN shortfall also gives 0.
    if (!(shortfall > 0)) return 0;
    // Rounds up but forgives an excess below about 0.0001: 1.2 gives 2, 2.0 gives 2, and 1.00005
    // gives 1.
    return int(std::floor(shortfall + 0.9999));
}

QString shoppingLine(const QString& number, const QString& description, const QString& orderText) {
    // Number and description are padded or cut to 18 and 25 characters so the columns line up; the
    // order is right-aligned in 5.
    return number.leftJustified(18, u' ', true) + description.leftJustified(25, u' ', true) +
           (QString(5, u' ') + orderText).right(5);
}

} // namespace ThreadStock
