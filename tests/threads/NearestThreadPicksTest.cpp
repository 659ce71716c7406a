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


// The search keeps the lists it saw made ready; whatever happens to a list afterwards, the picks
// must be those of the list as it is now.
TEST(NearestThreadLists, PicksFollowTheListAsItIsNow) {
    // Greys (no hue, like red), black, white and equal colours: ties go to the first thread.
    const QList<QColor> probes = {QColor(0, 0, 0),     QColor(255, 255, 255), QColor(5, 5, 5),    QColor(128, 128, 128),
                                  QColor(127, 129, 128), QColor(255, 0, 0),   QColor(200, 10, 10), QColor(40, 90, 200)};
    const auto expectPlain = [&](const QList<ThreadEntry>& list, const char* what) {
        for (const QColor& c : probes)
            ASSERT_EQ(threads::nearestThread(c, list), plainSearch(c, list)) << what << " " << qPrintable(c.name());
    };
    const auto entry = [](QColor c) { return ThreadEntry{QStringLiteral("n"), QStringLiteral("t"), c}; };
    QList<ThreadEntry> a = {entry(QColor(10, 10, 10)), entry(QColor(200, 0, 0)), entry(QColor(10, 10, 10)),
                            entry(QColor(0, 0, 0)),    entry(QColor(250, 250, 250)), entry(QColor(128, 128, 128))};
    expectPlain(a, "first list");
    EXPECT_EQ(threads::nearestThread(QColor(5, 5, 5), a), 0); // 15 from thread 0 and from thread 3

    // A copy changed on its own, and the original changed in place after it was searched.
    QList<ThreadEntry> b = a;
    b[1].colour = QColor(40, 90, 200);
    expectPlain(b, "changed copy");
    EXPECT_EQ(threads::nearestThread(QColor(40, 90, 200), b), 1);
    expectPlain(a, "original after the copy");
    a[4].colour = QColor(255, 255, 255);
    a.append(entry(QColor(127, 129, 128)));
    expectPlain(a, "original changed");
    EXPECT_EQ(threads::nearestThread(QColor(127, 129, 128), a), 6);

    // Lists searched by turns, and lists made, searched and dropped over and over.
    for (int round = 0; round < 3; ++round) {
        expectPlain(a, "by turns a");
        expectPlain(b, "by turns b");
    }
    QRandomGenerator rng(41);
    for (int round = 0; round < 50; ++round) {
        QList<ThreadEntry> fresh;
        for (int i = 0; i < 1 + round % 7; ++i)
            fresh.append(entry(QColor(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256)))));
        expectPlain(fresh, "fresh list");
    }

    // A list over storage it does not own, the same storage holding other threads each time.
    for (int round = 0; round < 3; ++round) {
        const ThreadEntry borrowed[] = {entry(QColor(round * 100, 0, 0)), entry(QColor(0, 0, round * 100))};
        const QList<ThreadEntry> view = QList<ThreadEntry>::fromReadOnlyData(borrowed);
        expectPlain(view, "borrowed storage");
    }
}

} // namespace
