#pragma once
// Point marks (French knots, beads, buttons, sequins, coloured blocks) and their keys.
#include <QString>

#include <QtGlobal>

class Knot {
public:
    qint64 bIsBead = 0; // the KnotKind, 0 = French knot
    qint64 Cul = 0;     // palette index
    double x1 = 0;
    double y1 = 0;

    bool operator==(const Knot&) const = default;
};

// The key word of a kind ("Knot", "Bd3m", "k11", ...); empty for a kind without one.
QString KnotKind(qint64 kind);

// The key of a mark: the kind's word, x "#.#", "_", y "#.#", both narrowed to single precision.
// Empty for a kind without a word.
QString GetKnotKey(qint64 kind, float x, float y);
inline QString GetKnotKey(const Knot& knot) {
    return GetKnotKey(knot.bIsBead, static_cast<float>(knot.x1), static_cast<float>(knot.y1));
}

// The key a mark is stored under in a chart's dictionary: GetKnotKey, or for a kind without a key
// word "K", the kind, "_", x "#.#", "_", y "#.#", so such marks at different places stay apart.
QString KnotDictKey(const Knot& knot);
