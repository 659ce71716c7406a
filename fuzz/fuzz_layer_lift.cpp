// A chart's large layer read as its text arrives, beside the stream reader's reading of the same
// document: any bytes as the layer's text (padded past the size that is decoded early), in blocks
// of a size the first byte picks. The two readings must agree; a difference stops the run.
#include "chart/Chart.h"
#include "chart/ChartXml.h"
#include "chart/LayerXml.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

QByteArray document(const QByteArray& value) {
    return "<?xml version=\"1.0\"?><Chart><Properties chartwidth=\"10\" chartheight=\"10\"/>\n<Layers>\n"
           "<Layer data=\"" +
           value + "\"/>\n</Layers></Chart>";
}

template <typename T>
bool sameElements(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool sameReading(const LayerXml::Parsed& a, const LayerXml::Parsed& b) {
    return a.wellFormed == b.wellFormed && a.tooDeep == b.tooDeep && a.props.found == b.props.found &&
           std::memcmp(&a.props.chartwidth, &b.props.chartwidth, sizeof(double)) == 0 &&
           std::memcmp(&a.props.left, &b.props.left, sizeof(double)) == 0 && a.props.locked == b.props.locked &&
           a.thumbnail == b.thumbnail && sameElements(a.stitches, b.stitches) &&
           sameElements(a.backstitches, b.backstitches) && sameElements(a.knots, b.knots);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static constexpr qsizetype kBlocks[] = {1, 3, 7, 64, 4096, 16385, qsizetype(1) << 20};
    const qsizetype block = kBlocks[data[0] % std::size(kBlocks)];
    QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // White space after the root keeps the layer as it is and takes its value past the early size.
    text += QByteArray(4000, ' ');
    const QByteArray b64 = text.toBase64();
    QByteArray value;
    for (qsizetype at = 0; at < b64.size(); at += 76)
        value += (at ? "&#10;" : "") + b64.mid(at, 76);

    Chart lifted;
    ChartXmlReader reader(lifted);
    const QByteArray xml = document(value);
    for (qsizetype at = 0; at < xml.size(); at += block)
        reader.add(QByteArrayView(xml).sliced(at, std::min(block, xml.size() - at)));
    const ChartXmlReadResult read = reader.finish();

    // A character outside Base64 leaves the whole tag to the stream reader.
    Chart streamed;
    const ChartXmlReadResult expected = readChartXml(document(value + "!"), streamed);
    const bool same = read.ok == expected.ok && read.error == expected.error &&
                      read.layersRefused == expected.layersRefused && read.warnings == expected.warnings &&
                      lifted.layerRows == streamed.layerRows;
    if (!same) std::abort();
    for (const LayerRow& row : lifted.layerRows)
        if (!sameReading(*LayerXml::parse(row.data), LayerXml::parseWithStreamReader(row.data))) std::abort();
    return 0;
}
