/*
 * Checks how thread list files become the rows, arrays and remembered maker of the thread chooser.
 * The plain tests call the list helpers and ThreadArrays::load on small files in a temporary
 * folder or on literal values. The window tests open the app first, because they need its threads
 * folder, then arrange that folder or mFavThreads before showing the chooser. From there the
 * chosen maker fills the arrays, and the finder narrows the listed rows, whose tags point back
 * into those arrays.
 */
#include "windows/ThreadLists.h"
#include "AppFixture.h"
#include "controls/zPopupMenu.h"
#include "threads/ThreadsFile.h"
#include "windows/frmPalChoicesml.h"

#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// The default bytes form a complete list of one thread, closed by the STOP line at which load
// ends.
void touch(const QDir& dir, const QString& name,
           const QByteArray& bytes = "\"1\",\"One\",255\n\"STOP\",\"\",0\n") {
    writeAll(dir.filePath(name), bytes);
}

TEST(ThreadListsMakers, RowsFollowTheFilesExclusionsAndCase) {
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    for (const char* name :
         {"DMC.threads", "MyDMC.threads", "anchor.THREADS", "._DMC.threads", "notes.txt", "Madeira.threads"})
        touch(dir, QString::fromLatin1(name));
    // The exclusions are whole file names, each followed by ||, and compared without regard to
    // case. MyDMC.threads|| contains the text DMC.threads, yet DMC stays listed. Rows lose their
    // extension and sort ignoring case, so anchor comes before DMC; ._DMC.threads and notes.txt
    // give no row.
    struct Case {
        const char* exclusions;
        QStringList rows;
    };
    const Case cases[] = {
        {"", {"anchor", "DMC", "Madeira", "MyDMC"}},
        // A whole name is excluded, never a name that merely contains it.
        {"MyDMC.threads||", {"anchor", "DMC", "Madeira"}},
        {"mydmc.THREADS||madeira.threads||", {"anchor", "DMC"}},
        {"E.threads||", {"anchor", "DMC", "Madeira", "MyDMC"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThreadLists::makerRows(tmp.path(), QString::fromLatin1(c.exclusions)), c.rows)
            << c.exclusions;
    EXPECT_TRUE(ThreadLists::makerRows(dir.filePath("missing"), {}).isEmpty());
}

TEST(ThreadListsMakers, FavouriteRowIsTheLastMatchIgnoringCase) {
    const QStringList rows{"Anchor", "DMC", "Madeira"};
    EXPECT_EQ(ThreadLists::favouriteRow(rows, "dmc"), 1);
    EXPECT_EQ(ThreadLists::favouriteRow(rows, "Madeira"), 2);
    // No match gives row 0, the same answer as a match on the first row, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(ThreadLists::favouriteRow(rows, "Gone"), 0);
}

// The key is the hue in thousandths of a full turn, rounded and padded with zeros. Blue is 240 of
// 360 degrees, 0.6667, hence 667; (255, 26, 0) is about 6.1 degrees, 0.017, hence 017. Black has
// no hue and shares 000 with red.
TEST(ThreadListsMakers, HueKeyHasThreeDigitsAtLeast) {
    EXPECT_EQ(ThreadLists::hueKey(QColor(255, 0, 0)), "000");
    EXPECT_EQ(ThreadLists::hueKey(QColor(0, 0, 0)), "000");
    EXPECT_EQ(ThreadLists::hueKey(QColor(0, 255, 255)), "500");
    EXPECT_EQ(ThreadLists::hueKey(QColor(0, 0, 255)), "667");
    EXPECT_EQ(ThreadLists::hueKey(QColor(255, 26, 0)), "017");
}

TEST(ThreadListsArrays, LoadStopsAtTheClosingLineAndAFailureKeepsTheMaker) {
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    touch(dir, "a.threads", "\"310\",\"Black\",0\n\"5\",\"Red\",255\n\"stop\",\"\",0\n\"9\",\"After\",1\n");
    ThreadArrays arrays;
    arrays.load(dir.filePath("a.threads"));
    // numberofcolors is the index of the last thread, not a count, so two threads give 1. The
    // closing line is recognised in lower case too, which keeps After out.
    ASSERT_EQ(arrays.numberofcolors, 1);
    EXPECT_EQ(arrays.numbers[0], "310");
    EXPECT_EQ(arrays.names[1], "Red");
    EXPECT_EQ(arrays.colors[1], QColor(255, 0, 0));

    QByteArray tooMany;
    // The inclusive bound writes kMaxThreads + 1 threads, one past the limit.
    for (int i = 0; i <= ThreadLists::kMaxThreads; ++i)
        tooMany += "\"" + QByteArray::number(i) + "\",\"T\",1\n";
    touch(dir, "big.threads", tooMany + "\"STOP\",\"\",0\n");
    EXPECT_THROW(arrays.load(dir.filePath("big.threads")), ThreadsFileError);
    EXPECT_THROW(arrays.load(dir.filePath("missing.threads")), ThreadsFileError);
    // Both failed loads must leave the arrays from a.threads in place, so load may not give up the
    // old contents until the new file has proved readable to its end.
    EXPECT_EQ(arrays.numberofcolors, 1);
    EXPECT_EQ(arrays.numbers[0], "310");
}

using ThreadListWindows = AppFixture;

TEST_F(ThreadListWindows, ASingleMakerLoadsAndBecomesTheFavourite) {
    app->Event_Open();
    const QDir threads(app->Folder_Threads);
    for (const QString& name : threads.entryList({"*.threads"}, QDir::Files))
        if (name != "Anchor.threads") QFile::remove(threads.filePath(name));
    // DMC has no file left here, so the chooser falls back to the first row, Anchor, and stores
    // that as the favourite.
    app->mFavThreads = "DMC";
    frmPalChoicesml chooser;
    chooser.dlgtype = 1;
    chooser.show();
    EXPECT_TRUE(chooser.popMaker()->isEnabled());
    EXPECT_EQ(chooser.popMaker()->Caption(), "Anchor");
    EXPECT_GT(chooser.ListCount(), 100);
    EXPECT_EQ(app->mFavThreads, "Anchor");
}

TEST_F(ThreadListWindows, AnEmptyThreadsFolderLeavesThePopupDisabled) {
    app->Event_Open();
    const QDir threads(app->Folder_Threads);
    for (const QString& name : threads.entryList({"*.threads"}, QDir::Files))
        QFile::remove(threads.filePath(name));
    app->mFavThreads = "DMC";
    frmPalChoicesml chooser;
    chooser.show();
    EXPECT_FALSE(chooser.popMaker()->isEnabled());
    EXPECT_EQ(chooser.ListCount(), 0);
    // With no row to fall back on, the stored favourite is kept, not blanked.
    EXPECT_EQ(app->mFavThreads, "DMC");
}

TEST_F(ThreadListWindows, TheFinderFindsByNumberAndByPartOfAName) {
    app->Event_Open();
    app->mFavThreads = "DMC";
    frmPalChoicesml chooser;
    chooser.dlgtype = 1;
    chooser.show();
    ASSERT_EQ(chooser.popMaker()->Caption(), "DMC");
    const int all = chooser.ListCount();
    ASSERT_GT(all, 400);

    // A row's position in a filtered list is not the thread's index in the arrays; RowTag gives
    // that index.
    auto shown = [&] {
        QStringList rows;
        for (int r = 0; r < chooser.ListCount(); ++r)
            rows.append(chooser.numbers[std::size_t(chooser.RowTag(r))]);
        return rows;
    };
    chooser.Finder()->setText("310");
    EXPECT_TRUE(shown().contains("310"));
    for (int r = 0; r < chooser.ListCount(); ++r) {
        const auto t = std::size_t(chooser.RowTag(r));
        EXPECT_TRUE(chooser.numbers[t].contains("310") || chooser.names[t].contains("310"));
    }
    chooser.Finder()->setText("winter wh");
    EXPECT_EQ(shown(), QStringList{"3865"});
    chooser.Finder()->setText("BLACK");
    EXPECT_TRUE(shown().contains("310"));
    // Row text and tag go together.
    chooser.Finder()->setText("3865");
    ASSERT_EQ(chooser.ListCount(), 1);
    const QModelIndex row = chooser.listThreads()->model()->index(0, 1);
    EXPECT_EQ(row.data().toString(), "3865  -  Winter White");
    chooser.Finder()->clear();
    EXPECT_EQ(chooser.ListCount(), all);

    // Another maker lists all its threads; the finder keeps its text until the next edit.
    chooser.Finder()->setText("310");
    chooser.popMaker()->setListIndex(chooser.popMaker()->List.indexOf("Anchor"));
    EXPECT_EQ(chooser.Finder()->text(), "310");
    // The count is numberofcolors + 1 because that field holds the last index. It also shows that
    // the text 310 still in the finder did not filter the new maker's rows.
    EXPECT_EQ(chooser.ListCount(), chooser.numberofcolors + 1);
    EXPECT_EQ(app->mFavThreads, "Anchor");
}

} // namespace
