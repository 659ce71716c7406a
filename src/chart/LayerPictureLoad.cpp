#include "chart/LayerPictureLoad.h"

#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/LayerXml.h"
#include "platform/PictureReading.h"

namespace {

QString reason(const QString& subject, const PictureBudget::Decoded& d, bool icon, qint64 total) {
    const QString w = QString::number(d.size.width()), h = QString::number(d.size.height());
    switch (d.refusal) {
    case PictureRefusal::TooLarge:
        if (icon && qint64(d.size.width()) * d.size.height() <= platform::kMaxPicturePixels)
            return Strings::get("msLayerIconTooLarge").arg(subject, w, h, QString::number(kMaxLayerIconSide));
        return Strings::get("msLayerPictureTooLarge")
            .arg(subject, w, h, QString::number(platform::kMaxPicturePixels / 1'000'000));
    case PictureRefusal::OverTotal:
        return Strings::get("msLayerPicturesTotal")
            .arg(subject, w, h, QString::number(total / (1024 * 1024)));
    case PictureRefusal::Unreadable:
    case PictureRefusal::None:
        break;
    }
    return Strings::get("msLayerPictureUnreadable").arg(subject);
}

} // namespace

QImage LayerPictureLoad::icon(int row, const QString& text) {
    PictureBudget::Decoded d = budget.decode(text, kMaxLayerIconSide);
    if (d.refusal == PictureRefusal::None) return std::move(d.picture);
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
    QStringList lines;
    for (const Refused& r : refused) {
        if (r.row >= 0) {
            lines << reason(Strings::get("lLayerIcon").arg(r.row + 1), r.decoded, true, total);
            continue;
        }
        bool named = false;
        for (std::size_t row = 0; row < chart.layerRows.size(); ++row) {
            const LayerRow& layer = chart.layerRows[row];
            // Only picture layers show a stored picture; a missing index names picture 0.
            if (layer.kind.isEmpty()) continue;
            if (LayerXml::whole(LayerXml::parse(layer.data)->props.thepicture) != r.index) continue;
            lines << reason(Strings::get("lLayerPicture").arg(row + 1), r.decoded, false, total);
            named = true;
        }
        if (!named) lines << reason(Strings::get("lStoredPicture").arg(r.index + 1), r.decoded, false, total);
    }
    return lines;
}

QString layerPicturesMessage(const QString& fileName, const QStringList& refusals) {
    return Strings::get("msLayerPicturesRefused").arg(fileName) + QLatin1Char('\n') +
           refusals.join(QLatin1Char('\n'));
}
