// The layer row reader: any bytes as one layer's XML text (a stitch or a picture layer), read into
// its records and rewritten element by element as the layer edits do.
#include "chart/LayerXml.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto parsed = LayerXml::parse(text);
    for (const LayerXml::StitchElement& s : parsed->stitches)
        (void)LayerXml::numberText(LayerXml::whole(s.X) + 0.5);
    try {
        // Moves every stitch one cell right and drops the knots, as the layer edits do.
        const QString rewritten =
            LayerXml::rewrite(text, [](const LayerXml::ElementContext& at, QXmlStreamAttributes& a) {
                if (at.name == u"knot" && !at.parentName.isEmpty()) return false;
                if (at.name == u"Stitch") {
                    const double x = double(LayerXml::whole(a.value(QStringLiteral("X")).toDouble())) + 1.0;
                    LayerXml::setAttribute(a, QStringLiteral("X"), LayerXml::numberText(x));
                }
                return true;
            });
        (void)LayerXml::parse(rewritten);
    } catch (const std::runtime_error&) {
        // Not XML: expected input.
    }
    return 0;
}
