// A chart's large layer read as its text arrives, beside the stream reader's reading of the same
// document: any bytes as the layer's text, padded past the size from which the reader decodes a value
// itself, in blocks of a size the first byte picks. The two readings must agree; a difference stops
// the run.
#include "ReusedChart.h"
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
    const qsizetype own = text.size();
    // White space after the root keeps the layer as it is and takes its value past the size below
    // which the reader leaves a value to the stream reader (4,096 characters: 2,900 bytes do). The
    // padding comes in threes, so that the input's length still decides how the Base64 ends.
    if (text.size() < 2900) text += QByteArray((2900 - text.size() + 2) / 3 * 3, ' ');
    const QByteArray b64 = text.toBase64();
    QByteArray value;
    value.reserve(b64.size() + b64.size() / 76 * 5);
    for (qsizetype at = 0; at < b64.size(); at += 76) {
        if (at) value += "&#10;";
        value += QByteArrayView(b64).sliced(at, std::min<qsizetype>(76, b64.size() - at));
    }
    // Where in the value the Base64 digit at goes: every line of 76 digits is followed by a break.
    const auto inValue = [](qsizetype at) { return at + at / 76 * 5; };

    // A chart's cell planes are large: each run reads into the same two charts.
    static ReusedChart liftedChart;
    static ReusedChart streamedChart;
    Chart& lifted = liftedChart.chart();
    Chart& streamed = streamedChart.chart();
    ChartXmlReadResult read;
    {
        ChartXmlReader reader(lifted);
        const QByteArray xml = document(value);
        // Small blocks cut the document everywhere but inside the padding's digits, the same four
        // over and over, after its first line and before the value's last: that stretch goes as
        // one block. A line holds every place a cut can fall in a group of digits and a break.
        const qsizetype valueAt = xml.indexOf("data=\"") + 6;
        const qsizetype plainFrom = valueAt + inValue((own + 2) / 3 * 4 + 76);
        const qsizetype plainTo = valueAt + value.size() - 81;
        for (qsizetype at = 0; at < xml.size();) {
            qsizetype n = std::min(block, xml.size() - at);
            if (block < 64 && at >= plainFrom && at < plainTo) n = plainTo - at;
            reader.add(QByteArrayView(xml).sliced(at, n));
            at += n;
        }
        read = reader.finish();
    }

    // A character outside Base64 leaves the whole tag to the stream reader.
    const ChartXmlReadResult expected = readChartXml(document(value + "!"), streamed);
    const bool same = read.ok == expected.ok && read.error == expected.error &&
                      read.layersRefused == expected.layersRefused && read.warnings == expected.warnings &&
                      lifted.layerRows == streamed.layerRows;
    if (!same) std::abort();
    for (const LayerRow& row : lifted.layerRows)
        if (!sameReading(*LayerXml::parse(row.data), LayerXml::parseWithStreamReader(row.data))) std::abort();
    liftedChart.reset(read.cellsWritten);
    streamedChart.reset(expected.cellsWritten);
    return 0;
}
