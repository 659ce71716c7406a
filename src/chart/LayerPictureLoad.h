#pragma once
// The layer icons and stored layer pictures of one chart file being read: decoded within one
// budget (PictureBudget), with what was refused kept to be told to the user in one message.
#include "chart/PictureText.h"

#include <QStringList>

#include <vector>

class Chart;

class LayerPictureLoad {
public:
    explicit LayerPictureLoad(qint64 totalBytes = kMaxChartPictureBytes)
        : total(totalBytes), budget(totalBytes) {}

    // The icon of layer row `row` (from 0); null when the text is empty or the icon is refused.
    QImage icon(int row, const QString& text);
    // The stored picture at index `index`; null when the text is empty or the picture is refused.
    QImage stored(qint64 index, const QString& text);

    // One line for each kind of refusal (icons too large or unreadable, pictures too large, past the
    // total or unreadable), naming the layer rows (from 1, as the panel counts). A stored picture is
    // named by the rows whose layers show it, looked up in the chart's rows once all are read.
    QStringList refusals(const Chart& chart) const;

private:
    struct Refused {
        int row = -1;      // an icon's row
        qint64 index = -1; // a stored picture's index
        PictureBudget::Decoded decoded;
    };
    qint64 total;
    PictureBudget budget;
    std::vector<Refused> refused;
};

// The message for the user: the file's name, then the lines refusals() gave.
QString layerPicturesMessage(const QString& fileName, const QStringList& refusals);
