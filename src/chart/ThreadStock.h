#pragma once
// The user's thread stock: the stock file "stocklist.txt" (one thread a line, five fields joined
// by "^": number, skeins in stock, skeins to order, colour text, description; one file for every
// chart), the chart's need of each thread in skeins, the suggested order and the shopping list.
// Amounts are numbers here; the stock window shows them in the user's locale.
#include "chart/Chart.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <optional>

struct ChartUsage;

// One row of the stock window. An amount the row has no text for is empty.
struct StockRow {
    QString number; // as stored: spaces and "|" kept
    QString description;
    std::optional<QColor> colour;
    std::optional<double> stock;
    std::optional<double> need;
    std::optional<double> order;
    // The need is shown with one decimal (a row of the stock file matched by a palette entry),
    // else with as many decimals as it has.
    bool needRounded = false;
};

namespace ThreadStock {

inline constexpr char kFileName[] = "stocklist.txt";

// Two thread numbers are the same thread when they agree with every space removed, ignoring case.
bool sameThread(const QString& a, const QString& b);

// The colour text of the chart file ("&h" and AARRGGBB, alpha 00 opaque), and back; nothing for
// a text that does not start with "&h".
QString colourText(const QColor& colour);
std::optional<QColor> colourFromText(const QString& text);

// A number with "." and as many decimals as it needs, no trailing zeros (2, 1.5, 0.07).
QString generalNumber(double value);

// Skeins of each entry 1..palTotalcols (up to 255) after a Get_usage of the whole chart: stitches
// and knots by their thread lengths plus the backstitch inches, times the strands, over 1728
// inches a skein; a need under 0.01 gets 0.07 more.
std::array<double, Chart::kPaletteSlots> needs(const Chart& chart, const ChartUsage& usage);

struct FileRead {
    QList<StockRow> rows;
    // False when the file exists but could not be read: it must then not be written over.
    bool readable = true;
};
// The rows of the stock file in file order, the first line of each thread only; empty lines and
// lines of fewer than four fields are passed over. A missing file gives no rows.
FileRead read(const QString& path);

// The rows the stock window lists: the file's rows, then for every palette entry in index order
// its need on every row of its thread (shown rounded), or a row of its own when none matches.
void mergeChart(QList<StockRow>& rows, const Chart& chart,
                const std::array<double, Chart::kPaletteSlots>& need);

// A field as it may be written: "^", CR and LF, which would split the line, removed.
QString fieldText(const QString& text);
// The file's text: one line per row, amounts as general numbers (empty as 0), "\n" line ends.
QByteArray fileText(const QList<StockRow>& rows);
// Writes the rows in place of the old file, which stays whole until the new one is complete.
// False (and the reason in *error) when it could not be written.
bool write(const QString& path, const QList<StockRow>& rows, QString* error = nullptr);

// Skeins to buy for a need against a stock: the shortfall taken up to a whole number (a part
// under 0.0001 dropped), 0 when there is none.
int suggestedOrder(double need, double stock);

// One line of the shopping list, 48 characters: the number in 18 (cut or padded), the description
// in 25, the order text right-aligned in the last 5.
QString shoppingLine(const QString& number, const QString& description, const QString& orderText);

} // namespace ThreadStock
