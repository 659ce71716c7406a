#pragma once
// Layer tags as the chart file carries them, and a chart text fed to the reader in blocks: shared by
// the tests of the layer's early decoding.
#include "chart/Chart.h"
#include "chart/ChartXml.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace layer_tag_text {

// The text's Base64 in lines of 76, joined by sep; padding is moved inside when padInside.
inline QByteArray encoded(const QString& text, const QByteArray& sep, bool padInside = false) {
    QByteArray b64 = text.toUtf8().toBase64();
    if (padInside) b64.insert(b64.size() / 2, "==");
    QByteArray out;
    for (qsizetype at = 0; at < b64.size(); at += 76)
        out += (at ? sep : QByteArray()) + b64.mid(at, 76);
    return out;
}

inline ChartXmlReadResult readInBlocks(const QByteArray& xml, qsizetype block, Chart& chart) {
    ChartXmlReader reader(chart);
    for (qsizetype at = 0; at < xml.size(); at += block)
        reader.add(QByteArrayView(xml).sliced(at, std::min(block, xml.size() - at)));
    return reader.finish();
}

} // namespace layer_tag_text
