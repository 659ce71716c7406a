/*
 * Keeps each thread's packed colour and hue in two parallel vectors and scans them for the nearest
 * one, working out the searched colour's hue once per search.
 */
#include "threads/ThreadHues.h"

#include "threads/ColourDistance.h"
#include "threads/ThreadsFile.h"

#include <cmath>
#include <cstdlib>

namespace threads {

PreparedThreads::PreparedThreads(const QList<ThreadEntry>& threads) {
    rgb_.reserve(std::size_t(threads.size()));
    hue_.reserve(std::size_t(threads.size()));
    for (const ThreadEntry& t : threads) add(t.colour);
}

PreparedThreads::PreparedThreads(const QList<QColor>& colours) {
    rgb_.reserve(std::size_t(colours.size()));
    hue_.reserve(std::size_t(colours.size()));
    for (const QColor& c : colours) add(c);
}

// The only place that fills the vectors; both must grow together, since nearest reads them at the
// same index.
void PreparedThreads::add(const QColor& colour) {
    rgb_.push_back(colour.rgb());
    hue_.push_back(hueFraction(colour));
}

qsizetype PreparedThreads::nearest(QRgb colour) const {
    // The same terms, in the same precision, as colourDistance.
    const double hue = termsOf(colour).hue;
    const int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
    qsizetype best = -1;
    float bestDistance = 0;
    for (std::size_t i = 0; i < rgb_.size(); ++i) {
        const QRgb t = rgb_[i];
        const int sum = std::abs(b - qBlue(t)) + std::abs(r - qRed(t)) + std::abs(g - qGreen(t));
        // The distance is never below the channel sum: such a thread cannot be strictly nearer.
        if (best >= 0 && float(sum) >= bestDistance) continue;
        // Rounded to float before comparing, as colourDistance does: two distances that differ
        // only in double precision must tie here too, so that the earlier thread keeps its place.
        const float d = static_cast<float>(static_cast<double>(sum) + std::fabs(hue_[i] - hue) * 10.0);
        // The first thread is taken whatever its distance, which gives the skip above a real
        // distance to test against.
        if (best < 0 || d < bestDistance) {
            best = qsizetype(i);
            bestDistance = d;
        }
    }
    return best;
}

} // namespace threads
