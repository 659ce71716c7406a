/*
 * Finds the thread nearest to a colour by a linear scan that replaces its pick only on a strictly
 * smaller distance.
 */
#include "import/ImportMatching.h"

#include "threads/ColourDistance.h"

#include <QColor>

#include <algorithm>

namespace import {

QRgb bestmatch2(const ImportThreads& f, QRgb c, int& t) {
    QRgb result = f.colors[1];
    int best = 999999999;
    // The clamp keeps the scan inside the arrays whatever count the window holds.
    const int n = std::clamp(f.paltotalcols, 0, ImportThreads::kSlots);
    for (int i = 1; i <= n; ++i) {
        const QRgb d = f.PalRGB[std::size_t(i)];
        const int dr = qRed(c) - qRed(d), dg = qGreen(c) - qGreen(d), db = qBlue(c) - qBlue(d);
        const int e = dr * dr + dg * dg + db * db;
        if (e < best) {
            result = d;
            t = i;
            best = e;
        }
    }
    return result;
}

int BestMatch(ImportThreads& f, QRgb c) {
    int result = 1;
    float best = 600.0f;
    const int n = std::clamp(f.paltotalcols, 0, ImportThreads::kSlots);
    // The wanted colour's terms are computed once, outside the loop.
    const threads::ColourTerms colour = threads::termsOf(c);
    for (int i = 1; i <= n; ++i) {
        const float d = threads::colourDistance(colour, threads::termsOf(f.colors[std::size_t(i)]));
        if (d < best) {
            result = i;
            best = d;
        }
    }
    // Slot 1 is marked even when it is only the fallback.
    f.usage[std::size_t(result)] = 1;
    return result;
}

} // namespace import
