// The nearest-thread searches pick what the plain search over colourDistance picks: the first
// thread at the strictly smallest distance, over the shipped DMC list and colours of every kind.
#include "AppFixture.h"
#include "threads/ColourDistance.h"
#include "threads/ThreadHues.h"
#include "threads/ThreadMatching.h"
#include "threads/ThreadsFile.h"
#include "threads/xs2thr.h"

#include <QRandomGenerator>

namespace {

using NearestThreadPicks = AppFixture;

qsizetype plainSearch(const QColor& colour, const QList<ThreadEntry>& threads) {
    qsizetype best = -1;
    float bestDistance = 0;
    for (qsizetype i = 0; i < threads.size(); ++i) {
        const float d = threads::colourDistance(colour, threads[i].colour);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

TEST_F(NearestThreadPicks, SameAsThePlainSearchOverTheDMCList) {
    app->CreateThreads();
    QList<ThreadEntry> dmc;
    for (std::size_t p = 1; p <= 454; ++p) {
        const auto& row = app->DMCThreads[p];
        dmc.append({QString::number(p), row->desc, QColor(int(row->r), int(row->g), int(row->b))});
    }
    // Each thread's own colour (ties between equal threads), greys, pure hues and random colours.
    QList<QColor> colours;
    for (const ThreadEntry& t : dmc)
        colours.append(t.colour);
    for (int v = 0; v < 256; v += 5)
        colours.append(QColor(v, v, v));
    for (const QRgb c : {qRgb(255, 0, 0), qRgb(255, 0, 1), qRgb(255, 1, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)})
        colours.append(QColor::fromRgb(c));
    QRandomGenerator rng(29);
    for (int k = 0; k < 20000; ++k)
        colours.append(QColor(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256))));

    const threads::PreparedThreads prepared(dmc);
    for (const QColor& c : colours) {
        const qsizetype expected = plainSearch(c, dmc);
        ASSERT_EQ(threads::nearestThread(c, dmc), expected) << qPrintable(c.name());
        ASSERT_EQ(prepared.nearest(c.rgb()), expected) << qPrintable(c.name());
    }
}

} // namespace
