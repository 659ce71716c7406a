/*
 * Checks how a colour is matched to a thread and how the palette calculator library is loaded. The
 * two import searches run on small hand-made lists whose distances can be worked out by hand,
 * while the prepared search is compared with the plain thread search on random colours. The last
 * test needs the built library on disk.
 */
#include "PalettrixPath.h"
#include "import/ImportMatching.h"
#include "import/PaletteCalculatorLibrary.h"
#include "threads/ThreadHues.h"
#include "threads/ThreadMatching.h"
#include "threads/ThreadsFile.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using import::ImportThreads;

// Threads count from 1, and slot 0 stays unset. Both colour arrays are filled alike, since the
// tests seed one and compare results with the other.
ImportThreads withThreads(std::initializer_list<QRgb> colours) {
    ImportThreads f;
    int i = 0;
    for (QRgb c : colours) {
        ++i;
        f.PalRGB[std::size_t(i)] = c;
        f.colors[std::size_t(i)] = c;
    }
    f.paltotalcols = i;
    return f;
}

TEST(ImportMatching, Bestmatch2ByPlainRgbDistance) {
    ImportThreads empty;
    empty.colors[1] = qRgb(9, 8, 7);
    int t = 42;
    // With no threads the result is slot 1 of colors, and the thread number passed in is left
    // alone.
    EXPECT_EQ(import::bestmatch2(empty, qRgb(1, 2, 3), t), qRgb(9, 8, 7));
    EXPECT_EQ(t, 42);

    const ImportThreads f = withThreads(
        {qRgb(0, 0, 0), qRgb(250, 5, 5), qRgb(10, 10, 10), qRgb(10, 10, 10), qRgb(255, 0, 0), qRgb(0, 0, 255)});
    struct Case {
        QRgb colour;
        int thread;
    };
    // Threads 3 and 4 have the same colour, so the answer 3 for (11, 10, 10) shows that the first
    // of equals wins.
    for (const Case& c : {Case{qRgb(255, 0, 0), 5}, Case{qRgb(11, 10, 10), 3}, Case{qRgb(250, 5, 6), 2},
                          Case{qRgb(0, 0, 200), 6}}) {
        int got = -1;
        EXPECT_EQ(import::bestmatch2(f, c.colour, got), f.PalRGB[std::size_t(c.thread)]);
        EXPECT_EQ(got, c.thread);
    }
}

TEST(ImportMatching, BestMatchNeedsADistanceBelow600) {
    ImportThreads empty;
    EXPECT_EQ(import::BestMatch(empty, qRgb(1, 2, 3)), 1);
    EXPECT_EQ(empty.usage[1], 1);

    // Black to white is 765: nothing counts, thread 1 is marked.
    ImportThreads far = withThreads({qRgb(255, 255, 255), qRgb(254, 255, 255)});
    EXPECT_EQ(import::BestMatch(far, qRgb(0, 0, 0)), 1);
    // Thread 2 is nearer, at 254 + 255 + 255 = 764, but that is over the limit as well, so its
    // usage stays 0.
    EXPECT_EQ(far.usage[1], 1);
    EXPECT_EQ(far.usage[2], 0);

    // Exactly 600 (channel sum 600, both grey) is not below it.
    ImportThreads edge = withThreads({qRgb(255, 255, 255), qRgb(200, 200, 200)});
    // An inclusive limit would give thread 2 here.
    EXPECT_EQ(import::BestMatch(edge, qRgb(0, 0, 0)), 1);

    ImportThreads near = withThreads({qRgb(255, 255, 255), qRgb(20, 20, 20), qRgb(20, 20, 20)});
    EXPECT_EQ(import::BestMatch(near, qRgb(0, 0, 0)), 2);
    EXPECT_EQ(near.usage[2], 1);
    EXPECT_EQ(near.usage[1], 0);
}

TEST(ImportMatching, PreparedThreadsPickAsTheThreadSearchDoes) {
    QList<ThreadEntry> list;
    // The fixed seed gives the same colours on each run, so a mismatch can be repeated.
    QRandomGenerator rng(7);
    for (int i = 0; i < 300; ++i) {
        ThreadEntry t;
        t.colour = QColor::fromRgb(rng.bounded(256), rng.bounded(256), rng.bounded(256));
        list.append(t);
        if (i % 50 == 0) list.append(t); // equal colours: the first one wins
    }
    const threads::PreparedThreads prepared(list);
    for (int k = 0; k < 3000; ++k) {
        const QRgb c = qRgb(rng.bounded(256), rng.bounded(256), rng.bounded(256));
        // Both searches return a place in the list, so a tie between equal neighbours settled the
        // other way would show up as a different index.
        ASSERT_EQ(prepared.nearest(c), threads::nearestThread(QColor::fromRgb(c), list)) << std::hex << c;
    }
    // Greys (no hue) and pure hues at the ends of the scale.
    for (QRgb c : {qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(255, 0, 1), qRgb(255, 1, 0)})
        EXPECT_EQ(prepared.nearest(c), threads::nearestThread(QColor::fromRgb(c), list));
    // An empty list gives -1, because 0 is a valid index.
    EXPECT_EQ(threads::PreparedThreads(QList<ThreadEntry>{}).nearest(qRgb(1, 1, 1)), -1);
}

TEST(PaletteCalculatorLibrary, LoadsOnlyByAbsolutePathAndSaysWhyNot) {
    const import::PaletteCalculatorLibrary relative(QStringLiteral("lib/libpalettrix.so"));
    EXPECT_EQ(relative.table(), nullptr);
    EXPECT_FALSE(relative.error().isEmpty());

    QTemporaryDir dir;
    const import::PaletteCalculatorLibrary missing(dir.filePath(QStringLiteral("libpalettrix.so")));
    EXPECT_EQ(missing.table(), nullptr);
    EXPECT_TRUE(missing.error().contains(QStringLiteral("missing")));

    // The build puts the library in lib/ beside the program's folder, as an installation does.
    const import::PaletteCalculatorLibrary built(palettrixPath());
    // This must stop the test on failure, as the table is dereferenced next.
    ASSERT_NE(built.table(), nullptr) << built.error().toStdString();
    import::PaletteCalculator calc(*built.table());
    EXPECT_EQ(calc.count(), 256);
    // Index -1 wraps round to the last of the 256 entries, 255.
    calc.setCol(-1, 0x123456);
    EXPECT_EQ(calc.col(255), 0x123456u);
}

} // namespace
