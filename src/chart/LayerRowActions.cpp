/*
 * Carries out edits on a chart's layer rows and reads numbers out of a row's XML text. Visibility,
 * lock, transparency and order change only the row fields or the row list, while moveLayer()
 * rewrites the XML itself. properties() is the shared way into that XML: it throws on text that is
 * no layer, which moveLayer() and layerAttribute() pass on and imageRatio() turns into -1.
 * Functions given a row number check it with validRow() before indexing.
 */
#include "chart/LayerRowActions.h"

#include "chart/Chart.h"
#include "chart/LayerXml.h"
#include "chart/Layers.h"
#include "chart/XmlValues.h"

#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace LayerRows {

namespace {

bool same(const QString& text, const char* word) {
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool validRow(const Chart& chart, int row) {
    return row >= 0 && row < int(chart.layerRows.size());
}

// The number at the start of a text, as the layer's attributes are read: "12", "-1", "2.5"; 0 when
// the text starts with no number.
double leadingNumber(const QString& text) {
    // Takes the longest sign, digits and fraction at the start: "2.5 cells" gives 2.5 and "1e5"
    // gives 1, as exponents are not read. A lone "-" fails to convert and gives 0.
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    if (end < t.size() && t[end] == u'.') {
        ++end;
        while (end < t.size() && t[end].isDigit())
            ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The attributes of the layer's first Properties element. Throws std::runtime_error when the text
// does not read as a layer or has no Properties.
QXmlStreamAttributes properties(const QString& text) {
    const auto parsed = LayerXml::parse(text);
    if (!parsed->wellFormed) throw std::runtime_error("the layer is not XML");
    if (!parsed->props.found) throw std::runtime_error("the layer has no Properties");
    // The text is known good: read only as far as the element.
    QXmlStreamReader r(text);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Properties"))
            return r.attributes();
    throw std::runtime_error("the layer has no Properties");
}

} // namespace

bool isImageKind(const QString& kind) {
    return same(kind, "IMAGE");
}

bool isOnionKind(const QString& kind) {
    return same(kind, "ONION");
}

bool isStitchKind(const QString& kind) {
    return kind.isEmpty();
}

bool isLocked(const LayerRow& row) {
    return same(row.locked.trimmed(), "True");
}

bool toggleVisible(Chart& chart, int row) {
    if (!validRow(chart, row)) return false;
    LayerRow& r = chart.layerRows[size_t(row)];
    r.visible = !r.visible;
    return true;
}

bool toggleLocked(Chart& chart, int row) {
    if (!validRow(chart, row)) return false;
    LayerRow& r = chart.layerRows[size_t(row)];
    // Any text that does not read as "True", an unset one included, counts as unlocked and so
    // becomes "True".
    r.locked = isLocked(r) ? QStringLiteral("False") : QStringLiteral("True");
    return true;
}

int transparencyGrey(int percent) {
    // The fraction is cut, not rounded: 50 % is 127.5 and gives 127. Percentages below 0 or above
    // 100 end at 0 and 255.
    return std::clamp(int(std::trunc(percent * 255.0 / 100.0)), 0, 255);
}

bool setTransparencyPercent(Chart& chart, int row, int percent) {
    if (!validRow(chart, row)) return false;
    const int g = transparencyGrey(percent);
    chart.layerRows[size_t(row)].transparency = XmlValues::colourText(QColor(g, g, g));
    return true;
}

double layerAttribute(const LayerRow& row, const QString& name) {
    // A missing attribute yields an empty text, which leadingNumber() reads as 0. The name must
    // match in letter case.
    return leadingNumber(properties(row.data).value(name).toString());
}

void moveLayer(Chart& chart, int row, double dx, double dy) {
    if (!validRow(chart, row)) throw std::runtime_error("no such layer row");
    LayerRow& r = chart.layerRows[size_t(row)];
    // Called only for its checks: text without a Properties element throws here, where the rewrite
    // would pass it through without moving anything.
    properties(r.data);
    // The new text is assigned only once the rewrite has returned, so a throw inside it leaves the
    // row's text untouched.
    r.data = LayerXml::rewrite(r.data, [&](const LayerXml::ElementContext& e, QXmlStreamAttributes& a) {
        if (e.name == QLatin1String("Properties") && e.indexOfName == 0) {
            const auto shift = [&](const QString& name, double by) {
                // No shift means no write: the attribute keeps its exact text, and a missing one
                // is not added.
                if (by == 0) return;
                LayerXml::setAttribute(a, name,
                                       XmlValues::numberText(leadingNumber(a.value(name).toString()) + by));
            };
            shift(QStringLiteral("left"), dx);
            shift(QStringLiteral("top"), dy);
        }
        // Returning false would drop the element together with its children.
        return true;
    });
}

bool moveRow(Chart& chart, int from, int to) {
    if (!validRow(chart, from) || !validRow(chart, to)) return false;
    auto& rows = chart.layerRows;
    // Rotating only the span between the two rows keeps the others in order. In A B C D, moving 1
    // to 3 gives A C D B, and moving 3 to 1 gives A D B C. Equal positions change nothing and
    // still count as success.
    if (from < to)
        std::rotate(rows.begin() + from, rows.begin() + from + 1, rows.begin() + to + 1);
    else if (from > to)
        std::rotate(rows.begin() + to, rows.begin() + from, rows.begin() + from + 1);
    return true;
}

double imageRatio(const Chart& chart, int row) {
    if (!validRow(chart, row)) return -1;
    const LayerRow& r = chart.layerRows[size_t(row)];
    if (!isImageKind(r.kind) && !isOnionKind(r.kind)) return -1;
    // An unreadable layer has no proportions; the panel says nothing about it.
    QXmlStreamAttributes a;
    try {
        a = properties(r.data);
    } catch (const std::runtime_error&) {
        return -1;
    }
    // Cut towards zero, so "2.7" means picture 2, and a missing index means picture 0. The range
    // is tested while the number is still a double, before the conversion to an index, which a
    // huge value would not survive.
    const double n = std::trunc(leadingNumber(a.value(QStringLiteral("thepicture")).toString()));
    if (n < 0 || n >= double(chart.BundledPics.size())) return -1;
    const QImage& picture = chart.BundledPics[qsizetype(n)];
    // A width of 0 would otherwise divide by zero below. A picture 200 wide and 100 high gives
    // 0.5.
    if (picture.isNull() || picture.width() <= 0) return -1;
    return double(picture.height()) / double(picture.width());
}

} // namespace LayerRows
