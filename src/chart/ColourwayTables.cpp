/*
 * Spreads the chart's palette into tables indexed by colourway and entry. Row 0 copies the main
 * colour and number; the other rows are decoded from the entry's colourway text, with the main
 * values standing in for what a field leaves out.
 */
#include "chart/ColourwayTables.h"

#include "base/Routines.h"
#include "chart/PaletteEntryEdits.h"

#include <exception>
#include <optional>

namespace {

// "&h" and eight hexadecimal digits (alpha, red, green, blue); none for any other form.
std::optional<QColor> colourText(const QString& field) {
    // Text past the tenth character is left to the caller. In "&hff102030321" the digits are
    // ff102030, giving red 16, green 32, blue 48 with the alpha dropped.
    if (field.size() < 10 || !field.startsWith(QStringLiteral("&h"), Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const uint value = field.mid(2, 8).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return QColor::fromRgb(value & 0xFFFFFFu);
}

} // namespace

void setupColourwayTables(const Chart& chart, ColourwayColours& colours, ColourwayNumbers& numbers,
                          std::array<bool, kColourwayRows>& used) {
    used.fill(false);
    try {
        for (int i = 0; i < kColourwayEntries; ++i) {
            const auto s = std::size_t(i);
            colours[0][s] = chart.palRGB[s];
            numbers[0][s] = chart.palNumber[s];
            const QStringList fields = colourwayFields(chart.PalColorways[s]);
            for (int k = 1; k < kColourwayRows; ++k) {
                const auto w = std::size_t(k);
                const QString& f = fields[k];
                if (f.isEmpty()) {
                    colours[w][s] = chart.palRGB[s];
                    // The jump past the comparison below means an empty field cannot mark its
                    // colourway as used, even where trimming changed the number.
                    numbers[w][s] = chart.palNumber[s].trimmed();
                    continue;
                }
                // A colour text the editors never write keeps the main colour.
                colours[w][s] = colourText(f).value_or(chart.palRGB[s]);
                // Thread text follows the ten colour characters: "&hff102030321" gives "321".
                numbers[w][s] = f.size() > 10 ? f.mid(10) : chart.palNumber[s];
                // One differing entry is enough. Letter case and alpha do not count as a
                // difference.
                if (numbers[w][s].compare(chart.palNumber[s], Qt::CaseInsensitive) != 0 ||
                    colours[w][s].rgb() != colours[0][s].rgb())
                    used[w] = true;
            }
        }
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("error in setupcolorways ") + QString::fromUtf8(e.what()));
    }
}
