/*
 * Decodes the icons and stored pictures of a chart while it is read, and words what was refused
 * for the user. icon() and stored() spend the same budget and put each refused result into one
 * list, an icon under its row and a stored picture under its index. refusals() then sorts that
 * list into groups and names the rows concerned. It needs the chart's rows to be complete by then,
 * since a stored picture is traced to the layers that show it.
 */
#include "chart/LayerPictureLoad.h"

#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/LayerXml.h"
#include "platform/PictureReading.h"

#include <algorithm>
#include <array>

namespace {

// The refusals told on one line each, in this order.
enum Group {
    IconsTooLarge,
    IconsUnreadable,
    PicturesTooLarge,
    PicturesOverTotal,
    PicturesUnreadable,
    // The values index the arrays in refusals(), so the headings there must stand in this order
    // and kGroups must stay last.
    kGroups
};

Group groupOf(const PictureBudget::Decoded& d, bool icon) {
    switch (d.refusal) {
    case PictureRefusal::TooLarge:
        // An icon within the picture bound was refused by its own, smaller one.
        if (icon && qint64(d.size.width()) * d.size.height() <= platform::kMaxPicturePixels)
            return IconsTooLarge;
        return PicturesTooLarge;
    case PictureRefusal::OverTotal:
        return PicturesOverTotal;
    case PictureRefusal::Unreadable:
    case PictureRefusal::None:
        break;
    }
    return icon ? IconsUnreadable : PicturesUnreadable;
}

// "layer 3" or "layers 1–4, 7", rows counted from 1.
QString rowList(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    // A row can come in twice, as when both its icon and its stored picture went past the total.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList runs;
    for (std::size_t i = 0; i < rows.size();) {
        // For rows 1, 2, 3, 4, 7, j runs to the 4 and gives "1–4"; the next run starts and ends at
        // 7.
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        runs << (j == i ? QString::number(rows[i])
                        : QString::number(rows[i]) + QChar(0x2013) + QString::number(rows[j]));
        i = j + 1;
    }
    if (runs.isEmpty()) return {};
    return Strings::get(rows.size() == 1 ? "lLayerRow" : "lLayerRows").arg(runs.join(QStringLiteral(", ")));
}

} // namespace

QImage LayerPictureLoad::icon(int row, const QString& text) {
    PictureBudget::Decoded d = budget.decode(text, kMaxLayerIconSide);
    if (d.refusal == PictureRefusal::None) return std::move(d.picture);
    // The index stays -1 and the row is 0 or more, which is how refusals() tells an icon from a
    // stored picture.
    refused.push_back(Refused{row, -1, std::move(d)});
    return {};
}

QImage LayerPictureLoad::stored(qint64 index, const QString& text) {
    PictureBudget::Decoded d = budget.decode(text);
    if (d.refusal == PictureRefusal::None) return std::move(d.picture);
    refused.push_back(Refused{-1, index, std::move(d)});
    return {};
}

QStringList LayerPictureLoad::refusals(const Chart& chart) const {
    // Nearly every chart: no headings to look up.
    if (refused.empty()) return {};
    std::array<std::vector<int>, kGroups> rows;
    std::array<QStringList, kGroups> unused; // stored pictures no layer shows
    for (const Refused& r : refused) {
        const Group group = groupOf(r.decoded, r.row >= 0);
        if (r.row >= 0) {
            rows[group].push_back(r.row + 1);
            continue;
        }
        bool shown = false;
        for (std::size_t row = 0; row < chart.layerRows.size(); ++row) {
            const LayerRow& layer = chart.layerRows[row];
            // Only picture layers show a stored picture; a missing index names picture 0.
            if (layer.kind.isEmpty()) continue;
            // The index is cut to a whole number before comparing, so "2.7" names picture 2. There
            // is no break after a match, as several layers may show the same picture.
            if (LayerXml::whole(LayerXml::parse(layer.data)->props.thepicture) != r.index) continue;
            rows[group].push_back(int(row) + 1);
            shown = true;
        }
        if (!shown) unused[group] << Strings::get("lStoredPicture").arg(r.index + 1);
    }
    // The bounds go in first: arg() fills the lowest-numbered marker, which leaves the next one
    // for the names joined below.
    const std::array<QString, kGroups> headings{
        Strings::get("msLayerIconsTooLarge").arg(kMaxLayerIconSide),
        Strings::get("msLayerIconsUnreadable"),
        Strings::get("msLayerPicturesTooLarge").arg(platform::kMaxPicturePixels / 1'000'000),
        Strings::get("msLayerPicturesTotal").arg(total / (1024 * 1024)),
        Strings::get("msLayerPicturesUnreadable"),
    };
    QStringList lines;
    for (int g = 0; g < kGroups; ++g) {
        QStringList names = unused[std::size_t(g)];
        const QString listed = rowList(rows[std::size_t(g)]);
        if (!listed.isEmpty()) names.prepend(listed);
        if (!names.isEmpty()) lines << headings[std::size_t(g)].arg(names.join(QStringLiteral("; ")));
    }
    return lines;
}

QString layerPicturesMessage(const QString& fileName, const QStringList& refusals) {
    // The lines are joined on with + rather than a second arg(), so a "%1" in the file name is not
    // taken for a marker.
    return Strings::get("msLayerPicturesRefused").arg(fileName) + QLatin1Char('\n') +
           refusals.join(QLatin1Char('\n'));
}
