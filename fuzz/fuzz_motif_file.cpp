// The motif file reader: any bytes as a ".motif" file (cells, knots, lines and palette, or the
// palette alone under another header), read straight into one chart, then read whole as the clip
// and the thumbnails read it, and drawn as a thumbnail.
#include "ReusedChart.h"
#include "formats/MotifFile.h"
#include "formats/MotifThumbnail.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReusedChart reused;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CellSpan written;
    MotifLoadResult result;
    try {
        readMotifInto(reused.chart(), bytes, written, result);
    } catch (const std::runtime_error&) {
        // A damaged file is expected input.
    }
    reused.reset(written);
    try {
        const MotifBody body = readMotifBody(bytes, true);
        // A whole-file read keeps every count within the bytes and every colour within the palette.
        if (qint64(body.cells.size()) * 10 > bytes.size() || qint64(body.palette.size()) > kMotifMaxColours)
            __builtin_trap();
        drawMotifThumbnail(body, 32, 14, false, Qt::black);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
