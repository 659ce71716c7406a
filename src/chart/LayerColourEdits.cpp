#include "chart/LayerColourEdits.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/LayerQuickEdit.h"
#include "chart/LayerXml.h"
#include "chart/Layers.h"
#include "chart/NumberText.h"
#include "chart/Usage.h"

#include <QXmlStreamAttributes>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSlots = Chart::kPaletteSlots;

// Read as the layer reader reads it, so the edits and the counts agree on every index.
qint64 readIndex(const QXmlStreamAttributes& a, QLatin1StringView name) {
    return NumberText::leadingInteger(a.value(name));
}

void writeIndex(QXmlStreamAttributes& a, QLatin1StringView name, qint64 value) {
    LayerXml::setAttribute(a, QString(name), QString::number(value));
}

// The same for the quick edit, which reads the plain texts the program writes.
qint64 readIndex(const LayerQuickEdit::Element& e, QLatin1StringView name) {
    return NumberText::leadingInteger(e.value(name));
}

void writeIndex(LayerQuickEdit::Element& e, QLatin1StringView name, qint64 value) {
    e.set(name, value);
}

constexpr auto kC = "C"_L1;
constexpr auto kC2 = "C2"_L1;
constexpr auto kCul = "CUL"_L1;
constexpr auto kDir = "HSDIR"_L1;
constexpr auto kStitch = "Stitch"_L1;
constexpr auto kLine = "BackStitch"_L1;
constexpr auto kKnot = "knot"_L1;

enum class Tag { Stitch, Line, Knot, Other };

Tag tagOf(QStringView name) {
    // Most elements are none of these: the length tells at once.
    if (name.size() != 4 && name.size() != 6 && name.size() != 10) return Tag::Other;
    if (name == kStitch) return Tag::Stitch;
    if (name == kLine) return Tag::Line;
    if (name == kKnot) return Tag::Knot;
    return Tag::Other;
}

bool colourElement(QStringView name) {
    return tagOf(name) != Tag::Other;
}

// Rewrites every row, one element at a time (edit returns false to drop
// the element); a row that does not read as a layer keeps its text. With quick, an edit that keeps
// every element takes the quick path where the text allows it.
template <bool Quick = false, typename Edit>
void editRows(std::vector<LayerRow>& rows, const char* failure, Edit edit) {
    const auto one = [&](LayerRow& row) {
        if constexpr (Quick) {
            const auto edited = LayerQuickEdit::edit(
                row.data, [&](LayerQuickEdit::Element& e) { return edit(tagOf(e.name), e); }, colourElement);
            if (edited) {
                row.data = *edited;
                return;
            }
        }
        try {
            row.data =
                LayerXml::rewrite(row.data, [&](const LayerXml::ElementContext& e, QXmlStreamAttributes& a) {
                    return edit(tagOf(e.name), a);
                });
        } catch (const std::runtime_error&) {
            // Not a layer text: it stays as it is.
        }
    };
    try {
        // Rows are independent: an edit that keeps every element runs them side by side.
        if constexpr (Quick)
            QtConcurrent::blockingMap(rows, one);
        else
            for (auto row = rows.rbegin(); row != rows.rend(); ++row)
                one(*row);
    } catch (const std::exception&) {
        Routines::WriteLog(QString::fromLatin1(failure));
    }
}

// An index held within -1..258, so that out-of-range values stay out of range as ints.
int clampIndex(qint64 v) {
    return int(std::clamp<qint64>(v, -1, kSlots));
}

bool inSlots(qint64 v) {
    return v >= 0 && v < kSlots;
}

} // namespace

void Layers_removeColor(std::vector<LayerRow>& rows, int index, bool fromPalette) {
    editRows(rows, "Error in Remove Colour", [&](Tag tag, QXmlStreamAttributes& a) {
        if (tag == Tag::Stitch) {
            qint64 c = readIndex(a, kC);
            qint64 c2 = readIndex(a, kC2);
            const auto change = [&](QLatin1StringView name, qint64& v) {
                if (v == index)
                    v = 0;
                else if (fromPalette && v > index)
                    --v;
                else
                    return;
                writeIndex(a, name, v);
            };
            change(kC, c);
            change(kC2, c2);
            return c + c2 != 0;
        }
        if (tag == Tag::Line || tag == Tag::Knot) {
            const qint64 k = readIndex(a, kCul);
            if (k == index) return false;
            if (fromPalette && k > index) writeIndex(a, kCul, k - 1);
        }
        return true;
    });
}

void Layers_SearchReplace(std::vector<LayerRow>& rows, const std::vector<int>& fromIndexes, int toIndex,
                          bool backstitchOnly) {
    if (fromIndexes.empty()) return;
    // Sources outside the slots are looked for one by one; the rest by table.
    std::array<bool, kSlots> inTable{};
    std::vector<qint64> others;
    for (const int f : fromIndexes) {
        if (inSlots(f))
            inTable[size_t(f)] = true;
        else
            others.push_back(f);
    }
    const auto moving = [&](qint64 v) {
        return inSlots(v) ? inTable[size_t(v)] : std::find(others.begin(), others.end(), v) != others.end();
    };
    editRows<true>(rows, "Error in Search Replace", [&](Tag tag, auto& a) {
        if (tag == Tag::Stitch && !backstitchOnly) {
            if (moving(readIndex(a, kC))) writeIndex(a, kC, toIndex);
            if (moving(readIndex(a, kC2))) writeIndex(a, kC2, toIndex);
            if (readIndex(a, kC) == readIndex(a, kC2)) {
                writeIndex(a, kC2, 0);
                writeIndex(a, kDir, 0);
            }
        } else if (tag == Tag::Line || (tag == Tag::Knot && !backstitchOnly)) {
            if (moving(readIndex(a, kCul))) writeIndex(a, kCul, toIndex);
        }
        return true;
    });
}

void Layers_SearchReplace(std::vector<LayerRow>& rows, int fromIndex, int toIndex, bool backstitchOnly) {
    Layers_SearchReplace(rows, std::vector<int>{fromIndex}, toIndex, backstitchOnly);
}

namespace {

// One layer's counts, by the parsed layer they came from.
struct LayerCounts {
    std::array<qint64, kSlots> cells{}, lines{};
};

LayerCounts countLayer(const LayerXml::Parsed& parsed) {
    LayerCounts out;
    // An index outside the counters is passed over; the rest of the row still counts.
    auto count = [](auto& counters, double value) {
        const int index = LayerXml::whole(value);
        if (inSlots(index)) ++counters[size_t(index)];
    };
    for (const LayerXml::StitchElement& e : parsed.stitches) {
        count(out.cells, e.C);
        count(out.cells, e.C2);
    }
    for (const LayerXml::BackStitchElement& e : parsed.backstitches)
        count(out.lines, e.CUL);
    for (const LayerXml::KnotElement& e : parsed.knots)
        count(out.cells, e.CUL);
    return out;
}

// Every redraw recounts, and a large layer's text rarely changes between them: its counts are kept
// for as long as the reader's cache keeps its parsed form.
std::shared_ptr<const LayerCounts> countsOf(const std::shared_ptr<const LayerXml::Parsed>& parsed) {
    static std::mutex lock;
    static std::deque<std::pair<std::weak_ptr<const LayerXml::Parsed>, std::shared_ptr<const LayerCounts>>> kept;
    constexpr size_t kKept = 64;
    const auto same = [&parsed](const std::weak_ptr<const LayerXml::Parsed>& w) {
        return !w.owner_before(parsed) && !parsed.owner_before(w);
    };
    {
        const std::lock_guard guard(lock);
        for (const auto& [from, counts] : kept)
            if (same(from)) return counts;
    }
    auto counts = std::make_shared<const LayerCounts>(countLayer(*parsed));
    const std::lock_guard guard(lock);
    std::erase_if(kept, [](const auto& entry) { return entry.first.expired(); });
    kept.emplace_front(parsed, counts);
    if (kept.size() > kKept) kept.pop_back();
    return counts;
}

} // namespace

void Layers_AddUsage(const Chart& chart, ChartUsage& usage) {
    try {
        for (auto row = chart.layerRows.rbegin(); row != chart.layerRows.rend(); ++row) {
            // Read through the layer reader's cache: a redraw recounts, and the text rarely changed.
            const auto parsed = LayerXml::parse(row->data);
            if (!parsed->wellFormed) continue;
            const std::shared_ptr<const LayerCounts> counts = countsOf(parsed);
            for (size_t i = 0; i < size_t(kSlots); ++i) {
                usage.palUsed[i] += counts->cells[i];
                usage.PalUsedBacks[i] += counts->lines[i];
            }
        }
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in layers add usage"));
    }
}

LayerIndexes layerColourIndexes(const QString& layerText) {
    LayerIndexes out;
    const auto parsed = LayerXml::parse(layerText);
    if (!parsed->wellFormed) return out;
    for (const LayerXml::StitchElement& e : parsed->stitches) {
        out.indexes.push_back(clampIndex(LayerXml::whole(e.C)));
        out.indexes.push_back(clampIndex(LayerXml::whole(e.C2)));
    }
    for (const LayerXml::BackStitchElement& e : parsed->backstitches)
        out.indexes.push_back(clampIndex(LayerXml::whole(e.CUL)));
    for (const LayerXml::KnotElement& e : parsed->knots)
        out.indexes.push_back(clampIndex(LayerXml::whole(e.CUL)));
    out.usable = true;
    for (int v : out.indexes)
        if (!inSlots(v)) out.usable = false;
    return out;
}

QString renumberLayerColours(const QString& layerText, const std::array<int, 258>& map) {
    // The quick path: every reference must lie in the table, else the text stays whole.
    bool outside = false;
    const auto quick = LayerQuickEdit::edit(
        layerText,
        [&](LayerQuickEdit::Element& e) {
            const auto renumber = [&](QLatin1StringView name) {
                const qint64 v = readIndex(e, name);
                if (!inSlots(v)) return false;
                writeIndex(e, name, map[size_t(v)]);
                return true;
            };
            const Tag tag = tagOf(e.name);
            const bool ok = tag == Tag::Stitch ? renumber(kC) && renumber(kC2) : renumber(kCul);
            outside = outside || !ok;
            return ok;
        },
        colourElement);
    if (quick) return *quick;
    if (outside) return layerText;
    if (!layerColourIndexes(layerText).usable) return layerText;
    const auto mapped = [&](const QXmlStreamAttributes& a, QLatin1StringView name) {
        const qint64 v = readIndex(a, name);
        if (!inSlots(v)) throw std::runtime_error("layer colour outside the palette");
        return map[size_t(v)];
    };
    try {
        return LayerXml::rewrite(layerText, [&](const LayerXml::ElementContext& e, QXmlStreamAttributes& a) {
            switch (tagOf(e.name)) {
            case Tag::Stitch: {
                const int c = mapped(a, kC), c2 = mapped(a, kC2);
                writeIndex(a, kC, c);
                writeIndex(a, kC2, c2);
                break;
            }
            case Tag::Line:
            case Tag::Knot:
                writeIndex(a, kCul, mapped(a, kCul));
                break;
            case Tag::Other:
                break;
            }
            return true;
        });
    } catch (const std::runtime_error&) {
        return layerText;
    }
}
