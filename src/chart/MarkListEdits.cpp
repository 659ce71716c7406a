/*
 * Formats backstitches and point marks as list text and applies edits addressed by dictionary key.
 * The bulk edits go through editEach, which looks up each key, changes or removes the entry and
 * collects the keys it could not find. After a line's field changes, its text form is rebuilt with
 * CreateStringVersion so the two agree. nudgeKnot works differently: it takes the mark out and
 * places it again, because the key changes with the position.
 */
#include "chart/MarkListEdits.h"

#include "base/Strings.h"
#include "chart/BackStitch.h"
#include "chart/Chart.h"
#include "chart/Knot.h"
#include "chart/MarkEdits.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

QString pointZero(double value) {
    return QLocale::c().toString(value, 'f', 1);
}

QString linePositionText(const BackStitch& l) {
    // Measured from the unrounded ends, so it can differ slightly from what the displayed
    // coordinates would give.
    const double length = std::hypot(l.x1 - l.x2, l.y1 - l.y2);
    return pointZero(l.x1) + u',' + pointZero(l.y1) + QStringLiteral(" ->  ") + pointZero(l.x2) + u',' +
           pointZero(l.y2) + QStringLiteral("   (") + pointZero(length) + u')';
}

QString lineKindText(qint64 daisyType) {
    switch (daisyType) {
    case 0:
        return Strings::get("tBackStitch");
    case 1:
        return Strings::get("lChain");
    case 2:
        return QStringLiteral("Bugle");
    default:
        return {};
    }
}

QString knotPositionText(const Knot& k) {
    return pointZero(k.x1) + u',' + pointZero(k.y1);
}

int leadingInteger(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return 0;
    const double v = QLocale::c().toDouble(m.captured(0).trimmed());
    if (!std::isfinite(v)) return 0;
    const double limit = double(std::numeric_limits<int>::max());
    // Clamped before the cast, since converting a double outside the range of int is undefined:
    // "3000000000" gives 2147483647.
    return int(std::trunc(std::clamp(v, -limit, limit)));
}

// From "7.9", up gives 8 and down gives 6; down from "0" or "-3" changes nothing. Up stops at the
// largest int, where adding one would overflow.
int priorityStep(const QString& text, bool up) {
    const int v = leadingInteger(text);
    if (up) return v == std::numeric_limits<int>::max() ? v : v + 1;
    return v > 0 ? v - 1 : v;
}

int repairLineColours(Chart& chart) {
    int repaired = 0;
    // The pair is a copy but holds references, so writing to line changes the stored entry.
    for (auto [key, line] : chart.colBackStitches) {
        if (line.cul <= 255) continue;
        line.cul = 1;
        line.CreateStringVersion();
        ++repaired;
    }
    return repaired;
}

namespace {

// The edit may remove the entry it is given: the key belongs to the caller's list, and the value
// is not used after the call. Each key is looked up afresh because a removal can compact the
// dictionary and move its entries. A key listed twice for deletion is found once and then reported
// missing.
template <typename Dict, typename Edit> QStringList editEach(Dict& dict, const QStringList& keys, Edit edit) {
    QStringList missing;
    for (const QString& key : keys) {
        auto* value = dict.find(key);
        if (!value)
            missing << key;
        else
            edit(key, *value);
    }
    return missing;
}

} // namespace

QStringList deleteLines(Chart& chart, const QStringList& keys) {
    return editEach(chart.colBackStitches, keys,
                    [&](const QString& key, BackStitch&) { chart.colBackStitches.remove(key); });
}

QStringList recolourLines(Chart& chart, const QStringList& keys, int colour) {
    return editEach(chart.colBackStitches, keys, [&](const QString&, BackStitch& line) {
        line.cul = colour;
        line.CreateStringVersion();
    });
}

bool setLinePriority(Chart& chart, const QString& key, int sequence) {
    BackStitch* line = chart.colBackStitches.find(key);
    if (!line) return false;
    line->sequence = sequence;
    line->CreateStringVersion();
    return true;
}

QStringList deleteKnots(Chart& chart, const QStringList& keys) {
    return editEach(chart.colKnots, keys, [&](const QString& key, Knot&) { chart.colKnots.remove(key); });
}

QStringList recolourKnots(Chart& chart, const QStringList& keys, int colour) {
    return editEach(chart.colKnots, keys, [&](const QString&, Knot& k) { k.Cul = colour; });
}

NudgeResult nudgeKnot(Chart& chart, const QString& key, double dx, double dy, QString* newKey) {
    const Knot* found = chart.colKnots.find(key);
    if (!found) return NudgeResult::NotFound;
    // Copied because the removal below clears the entry that found points to.
    Knot moved = *found;
    moved.x1 += dx;
    moved.y1 += dy;
    const QString target = KnotDictKey(moved);
    // Moving onto another mark of the same kind would silently replace it.
    if (target != key && chart.colKnots.contains(target)) return NudgeResult::Occupied;
    // Removed before placing: when the nudge leaves the key unchanged, removing afterwards would
    // delete the mark just placed.
    chart.colKnots.remove(key);
    // Placing with colour 0 would erase rather than place.
    if (moved.Cul == 0)
        chart.colKnots.insert(target, moved);
    else
        Add_Bead(chart, moved.x1, moved.y1, int(moved.Cul), int(moved.bIsBead));
    if (newKey) *newKey = target;
    return NudgeResult::Moved;
}
