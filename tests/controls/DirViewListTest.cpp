/*
 * Runs the folder browser on real files below a temporary folder. A test writes its files, sets
 * the list's options, scans, and then reads the rows back through their texts, tags and pictures.
 * Options and the thumbnail renderer have to be set before the scan that should use them. Other
 * tests send mouse and key events to the inner tree and watch the signals that reach the owner, or
 * start a second scan from inside a running one.
 */
#include "controls/DirViewList.h"
#include "AppFixture.h"
#include "ControlsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <stdexcept>

namespace {

// GoogleTest makes a new fixture object for each test, so list begins empty with its default
// options.
class DirViewListTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Theme::setMyDarkMode(false);
        root = QDir(tmp.filePath(QStringLiteral("motifs")));
        QDir().mkpath(root.path());
        // The list gets a size and is shown, so its rows have real places for mouse clicks and
        // pictures.
        list.resize(300, 400);
        list.show();
    }
    void TearDown() override {
        // The renderer is shared by all lists, and the tests' renderers hold references to local
        // variables. It must be removed before another test scans.
        DirViewList::setMotifThumbnailer({});
        Theme::setMyDarkMode(false);
        AppFixture::TearDown();
    }

    // Creates missing parent folders and replaces an existing file. Paths count from root, so a
    // test that changes root moves its later files too. A failed ASSERT ends only this helper.
    void write(const QString& relative, const QByteArray& data = "x\n") {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // The first number ends in CR LF and the second in LF, so the reader has to cope with both. 30
    // and 40 are expected back as "(30 x 40)" in the row's text.
    void motif(const QString& relative, int across, int down) {
        write(relative, QByteArray("Motif\n") + QByteArray::number(across) + "\r\n" +
                            QByteArray::number(down) + "\n1\n");
    }
    static QImage filled(int w, int h, QColor c) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        return img;
    }
    // The texts in the order shown, including the rows below opened folders.
    QStringList texts() const {
        QStringList out;
        for (int i = 0; i < list.rowCount(); ++i)
            out << list.row(i)->text(0);
        return out;
    }
    QString log() const { return readText(QDir(documents()).filePath(QStringLiteral("stitchdebug.txt"))); }

    QDir root;
    DirViewList list;
};

TEST_F(DirViewListTest, MotifModeListsFoldersAndMotifsInNameOrder) {
    // The names cover an extension in capitals, a lower-case name that must still sort before
    // "Rose", and a hidden file. The chart and the text file must not appear in this mode.
    motif(QStringLiteral("Rose.MOTIF"), 30, 40);
    motif(QStringLiteral("apple.motif"), 12, 9);
    motif(QStringLiteral(".secret.motif"), 1, 1);
    write(QStringLiteral("Rose.chart"));
    write(QStringLiteral("notes.txt"));
    write(QStringLiteral("my MOTIFS/.hidden"));
    write(QStringLiteral("my MOTIFS/a.motif"));
    write(QStringLiteral("Single/one.motif"));
    // Folders with these names are left out of the list altogether.
    for (const char* skipped : {".git", "$RECYCLE.BIN", "__MACOSX", "Stitcher.app", "Thing.bundle"})
        QDir().mkpath(root.filePath(QString::fromLatin1(skipped)));
    list.scan(root.path(), 14);
    EXPECT_EQ(list._HPIVAL, 14);
    // Folders and motifs are sorted together without regard to case. A folder name is shown with
    // one capital, "my MOTIFS" as "My motifs", while a motif keeps its spelling, loses its
    // extension and is indented by six spaces.
    EXPECT_EQ(texts(), QStringList({QStringLiteral("      apple (12 x 9)"), QStringLiteral("My motifs"),
                                    QStringLiteral("      Rose (30 x 40)"), QStringLiteral("Single")}));
    EXPECT_EQ(list.row(1)->text(1), QStringLiteral("2 items")); // hidden entries count too
    EXPECT_EQ(list.row(3)->text(1), QStringLiteral("1 items"));
    // A folder row keeps its path in the cell tag and a motif row in the row tag; the other tag
    // stays empty. This is how the two kinds can be told apart.
    EXPECT_EQ(DirViewList::cellTag(list.row(1)), root.filePath(QStringLiteral("my MOTIFS")));
    EXPECT_EQ(DirViewList::rowTag(list.row(1)), QString());
    EXPECT_EQ(DirViewList::rowTag(list.row(2)), root.filePath(QStringLiteral("Rose.MOTIF")));
    EXPECT_EQ(DirViewList::cellTag(list.row(2)), QString());
    EXPECT_TRUE(list.baseDir.isEmpty());

    // scan appends; scanDir replaces and remembers the folder.
    list.scan(root.path(), 14);
    // The second scan adds its four rows to the four already there.
    EXPECT_EQ(list.rowCount(), 8);
    list.scanDir(root.path(), 16);
    EXPECT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.baseDir, root.path());
    EXPECT_EQ(list._HPIVAL, 16);
}

TEST_F(DirViewListTest, LettersOfAnAlphabetShowOnlyTheirThumbnail) {
    motif(QStringLiteral("Alphabets/Block/A.motif"), 5, 7);
    write(QStringLiteral("Alphabets/Block/A.png"), QByteArray());
    ASSERT_TRUE(filled(10, 10, Qt::red).save(root.filePath(QStringLiteral("Alphabets/Block/A.png"))));
    list.displayFinderIcons = true;
    list.scan(root.filePath(QStringLiteral("Alphabets/Block")), 14);
    ASSERT_EQ(list.rowCount(), 1);
    // Neither the letter's name nor its 5 x 7 size appears as text, and the 10 x 10 picture is not
    // scaled.
    EXPECT_EQ(list.row(0)->text(0), QString());
    EXPECT_EQ(DirViewList::rowPicture(list.row(0)).size(), QSize(10, 10));
}

TEST_F(DirViewListTest, BadFoldersAreLoggedAndAddNothing) {
    write(QStringLiteral("plain.motif"));
    // Three kinds of bad folder: an empty path, one that does not exist, and one that is a file.
    // Each has its own message in the log.
    list.scan(QString(), 14);
    list.scan(root.filePath(QStringLiteral("missing")), 14);
    list.scan(root.filePath(QStringLiteral("plain.motif")), 14);
    EXPECT_EQ(list.rowCount(), 0);
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("Scanning directory is nil")));
    EXPECT_TRUE(text.contains(QStringLiteral("Scanning directory not found ") +
                              root.filePath(QStringLiteral("missing"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Scanning directory not actually a directory ") +
                              root.filePath(QStringLiteral("plain.motif"))));

    QDir().mkpath(root.filePath(QStringLiteral("empty")));
    // The old messages are removed first, so the empty log below speaks for the last scan alone.
    // An empty folder is no error.
    QFile::remove(QDir(documents()).filePath(QStringLiteral("stitchdebug.txt")));
    list.scan(root.filePath(QStringLiteral("empty")), 14);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(log(), QString());
}

TEST_F(DirViewListTest, FolderRowsAreReadWhenOpenedAndDroppedWhenClosed) {
    // The folder's own name ends in the mark that is added while a folder is read. The text goes
    // from "Flowers (...)" to "Flowers (...) (...)" and ends as "Flowers", because both marks are
    // taken off afterwards.
    motif(QStringLiteral("Flowers (...)/Tulip.motif"), 8, 8);
    motif(QStringLiteral("Flowers (...)/Deep/Leaf.motif"), 4, 4);
    list.scan(root.path(), 14);
    ASSERT_EQ(list.rowCount(), 1);
    QTreeWidgetItem* folder = list.row(0);
    EXPECT_EQ(folder->childCount(), 0); // lazy: nothing read yet
    QStringList seen;
    DirViewList::setMotifThumbnailer([&](const QString&, int, int, bool, const QColor&) {
        seen << folder->text(0); // the row reads as busy while its folder is read
        return QImage();
    });
    list.displayFinderIcons = true;
    folder->setExpanded(true);
    // A single entry shows that only Tulip was drawn: opening Flowers lists Deep but does not read
    // the motif inside it.
    EXPECT_EQ(seen, QStringList({QStringLiteral("Flowers (...) (...)")}));
    EXPECT_EQ(folder->text(0), QStringLiteral("Flowers"));
    ASSERT_EQ(folder->childCount(), 2);
    EXPECT_EQ(folder->child(0)->text(0), QStringLiteral("Deep"));
    EXPECT_EQ(folder->child(1)->text(0), QStringLiteral("      Tulip (8 x 8)"));
    // The folder itself and its two children.
    EXPECT_EQ(list.rowCount(), 3);
    // Closing deletes the child rows, so pointers to them must not be kept. The folder's own
    // pointer stays good and is used again below.
    folder->setExpanded(false);
    EXPECT_EQ(folder->childCount(), 0);
    folder->setExpanded(true);
    EXPECT_EQ(folder->childCount(), 2); // read again
}

TEST_F(DirViewListTest, MotifThumbnailsComeFromTheRendererAtRowHeight) {
    motif(QStringLiteral("Rose.motif"), 30, 40);
    motif(QStringLiteral("Broken.motif"), 1, 1);
    // Keeps what the renderer was given at each call, to be checked after the scan.
    struct Call {
        QString file;
        int size, hpi;
        bool mono;
        QColor colour;
    };
    QList<Call> calls;
    DirViewList::setMotifThumbnailer([&](const QString& f, int size, int hpi, bool mono, const QColor& c) {
        calls.append({f, size, hpi, mono, c});
        // The call is recorded before the exception, so the broken motif still counts among the
        // two calls. The exception must not end the scan.
        if (f.contains(QStringLiteral("Broken"))) throw std::runtime_error("cannot draw");
        return filled(size, size, Qt::blue);
    });
    list.scan(root.path(), 14);
    EXPECT_TRUE(calls.isEmpty()); // only with displayFinderIcons
    list.displayFinderIcons = true;
    list.bMonoChrome = true;
    list.rgbMonoColor = QColor(0x12, 0x34, 0x56);
    list.setDefaultRowHeight(50);
    list.scanDir(root.path(), 18);
    ASSERT_EQ(calls.size(), 2);
    for (const Call& c : calls) {
        // The picture is 2 pixels smaller than the row height of 50.
        EXPECT_EQ(c.size, 48);
        // 18 is the second argument of scanDir, passed on to the renderer.
        EXPECT_EQ(c.hpi, 18);
        EXPECT_TRUE(c.mono);
        EXPECT_EQ(c.colour, QColor(0x12, 0x34, 0x56));
    }
    QTreeWidgetItem* broken = nullptr;
    QTreeWidgetItem* rose = nullptr;
    // Finds each row by its text and not by its place; the conditional chooses which pointer is
    // assigned.
    for (int i = 0; i < list.rowCount(); ++i)
        (list.row(i)->text(0).contains(QStringLiteral("Broken")) ? broken : rose) = list.row(i);
    ASSERT_TRUE(broken && rose);
    EXPECT_EQ(DirViewList::rowPicture(rose).size(), QSize(48, 48));
    EXPECT_EQ(DirViewList::rowTag(rose), root.filePath(QStringLiteral("Rose.motif")));
    // A thumbnail that fails leaves the row without picture and without its file.
    EXPECT_TRUE(DirViewList::rowPicture(broken).isNull());
    EXPECT_EQ(DirViewList::rowTag(broken), QString());

    // Without a renderer the picture saved beside the motif is used.
    DirViewList::setMotifThumbnailer({});
    ASSERT_TRUE(filled(48, 48, Qt::green).save(root.filePath(QStringLiteral("Rose.png"))));
    list.scanDir(root.path(), 18);
    for (int i = 0; i < list.rowCount(); ++i)
        if (list.row(i)->text(0).contains(QStringLiteral("Rose"))) {
            EXPECT_EQ(DirViewList::rowPicture(list.row(i)).pixel(5, 5), QColor(Qt::green).rgb());
        }
}

TEST_F(DirViewListTest, ShowAllModeListsChartsWithPreviewThumbnails) {
    list.showall = true;
    list.displayFinderIcons = true;
    write(QStringLiteral("Rose.chart"));
    // PNG data under a .jpg name keeps the red exact, which JPEG compression might not. The two
    // previews differ in colour, so the row's picture tells which file was read.
    ASSERT_TRUE(filled(40, 20, Qt::red).save(root.filePath(QStringLiteral("Rose.jpg")), "PNG"));
    ASSERT_TRUE(filled(40, 20, Qt::blue).save(root.filePath(QStringLiteral("Rose.png"))));
    write(QStringLiteral("Tall.border"));
    ASSERT_TRUE(filled(10, 20, Qt::green).save(root.filePath(QStringLiteral("Tall.png"))));
    write(QStringLiteral("Plain.chart"));
    write(QStringLiteral("Rose.cht"));
    write(QStringLiteral("Plan.order"));
    write(QStringLiteral("Leaf.motif"));
    write(QStringLiteral("Leaf.txt"));
    list.scan(root.path(), 14);
    // In this mode the extensions stay in the text and there is no indent. Leaf.txt is still left
    // out.
    EXPECT_EQ(texts(), QStringList({QStringLiteral("Leaf.motif"), QStringLiteral("Plain.chart"),
                                    QStringLiteral("Plan.order"), QStringLiteral("Rose.chart"),
                                    QStringLiteral("Rose.cht"), QStringLiteral("Tall.border")}));
    // Plain.chart has no preview, so its picture is the general one that the next rows are
    // compared with. Rose.cht gets it too, although Rose.jpg and Rose.png lie beside it.
    const QImage noprev = DirViewList::rowPicture(list.row(1));
    ASSERT_EQ(noprev.size(), QSize(16, 16));
    EXPECT_EQ(DirViewList::rowPicture(list.row(2)), noprev);
    EXPECT_EQ(DirViewList::rowPicture(list.row(4)), noprev);
    // A wide preview is stretched to the square; ".jpg" comes before ".png".
    const QImage rose = DirViewList::rowPicture(list.row(3));
    // 40 x 20 is drawn into 16 x 16. With its shape kept it would be only 8 high, and one of these
    // two corners would not be red.
    EXPECT_EQ(rose.pixel(1, 1), QColor(Qt::red).rgb());
    EXPECT_EQ(rose.pixel(14, 14), QColor(Qt::red).rgb());
    // A tall one keeps its shape in the left half.
    const QImage tall = DirViewList::rowPicture(list.row(5));
    // 10 x 20 becomes 8 x 16, so x = 3 lies in the picture and x = 12 in the transparent half.
    EXPECT_EQ(tall.pixel(3, 8), QColor(Qt::green).rgb());
    EXPECT_EQ(qAlpha(tall.pixel(12, 8)), 0);
    EXPECT_EQ(DirViewList::rowTag(list.row(5)), root.filePath(QStringLiteral("Tall.border")));
}

TEST_F(DirViewListTest, PreviewIsFoundBesideChartsInFoldersNamedLikeCharts) {
    list.showall = true;
    list.displayFinderIcons = true;
    // ".chart" occurs in the folder's name as well. Only the end of the file name may be exchanged
    // when the preview is looked for; otherwise the path would lead to another folder.
    root = QDir(root.filePath(QStringLiteral("old.chart.files")));
    write(QStringLiteral("Rose.chart"));
    ASSERT_TRUE(filled(16, 16, Qt::blue).save(root.filePath(QStringLiteral("Rose.png"))));
    list.scan(root.path(), 14);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(DirViewList::rowPicture(list.row(0)).pixel(8, 8), QColor(Qt::blue).rgb());
}

TEST_F(DirViewListTest, SelectionAndDoubleClickReachTheOwner) {
    write(QStringLiteral("Sub/a.motif"));
    motif(QStringLiteral("z.motif"), 2, 3);
    list.scan(root.path(), 14);
    QStringList order;
    QObject::connect(&list, &DirViewList::itemClicked,
                     [&](const QString& item) { order << QStringLiteral("clicked ") + item; });
    QObject::connect(&list, &DirViewList::Change, [&] { order << QStringLiteral("change"); });
    QObject::connect(&list, &DirViewList::itemDoubleClicked,
                     [&](const QString& item) { order << QStringLiteral("double ") + item; });
    QObject::connect(&list, &DirViewList::DoubleClick, [&] { order << QStringLiteral("doubleclick"); });

    QTreeWidget* tree = list.list();
    const QRect folderRect = tree->visualItemRect(list.row(0));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, folderRect.center());
    // The row is already selected, so the double click adds no second "clicked" or "change". It
    // also opens the folder.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, folderRect.center());
    EXPECT_TRUE(list.row(0)->isExpanded());
    const QString sub = root.filePath(QStringLiteral("Sub"));
    EXPECT_EQ(order, QStringList({QStringLiteral("clicked ") + sub, QStringLiteral("change"),
                                  QStringLiteral("double ") + sub, QStringLiteral("doubleclick")}));
    order.clear();
    // Sub is open now, so the rows are Sub, a and z, and row 2 is z. For a motif row itemClicked
    // carries an empty text.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(list.row(2)).center());
    EXPECT_EQ(order, QStringList({QStringLiteral("clicked "), QStringLiteral("change")}));
}

TEST_F(DirViewListTest, TypingSelectsRowsAndBackspaceAsksTheOwner) {
    for (const char* name : {"apple", "Mango", "Moss", "olive"})
        QDir().mkpath(root.filePath(QString::fromLatin1(name)));
    list.scan(root.path(), 14);
    QTreeWidget* tree = list.list();
    // Two keys in quick succession form one search text: "mo" passes over Mango and finds Moss.
    QTest::keyClick(tree, Qt::Key_M);
    QTest::keyClick(tree, Qt::Key_O);
    ASSERT_NE(list.selectedRow(), nullptr);
    EXPECT_EQ(list.selectedRow()->text(0), QStringLiteral("Moss"));
    // Moving the time of the last key back starts a new search without a real wait. Otherwise this
    // O would make the text "moo".
    list.lastKeyPressedAt -= 30; // half a second later
    QTest::keyClick(tree, Qt::Key_O);
    EXPECT_EQ(list.selectedRow()->text(0), QStringLiteral("Olive"));
    list.lastKeyPressedAt -= 30;
    QTest::keyClick(tree, Qt::Key_Z);
    // A search that finds nothing also clears the selection.
    EXPECT_EQ(list.selectedRow(), nullptr);

    // Backspace with a row selected asks the owner; unhandled, the row stays.
    list.lastKeyPressedAt -= 30;
    QTest::keyClick(tree, Qt::Key_A);
    QTest::keyClick(tree, Qt::Key_Backspace);
    // No handler is connected yet, so nobody agrees to the removal.
    EXPECT_EQ(list.rowCount(), 4);
    QStringList asked;
    // The handler answers through the pointer; setting it to true lets the list drop the row.
    QObject::connect(&list, &DirViewList::shouldRemoveItem, [&](const QString& item, bool* remove) {
        asked << item;
        *remove = true;
    });
    list.lastKeyPressedAt -= 30;
    QTest::keyClick(tree, Qt::Key_A);
    QTest::keyClick(tree, Qt::Key_Delete);
    // The owner is given the path as it is on disk, with a small "apple", although the row shows a
    // capital.
    EXPECT_EQ(asked, QStringList({root.filePath(QStringLiteral("apple"))}));
    EXPECT_EQ(texts(),
              QStringList({QStringLiteral("Mango"), QStringLiteral("Moss"), QStringLiteral("Olive")}));
    // Nothing selected: the key is not for the owner.
    tree->clearSelection();
    QTest::keyClick(tree, Qt::Key_Backspace);
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(DirViewListTest, NoSecondScanWhileOneRuns) {
    motif(QStringLiteral("a.motif"), 1, 1);
    motif(QStringLiteral("b.motif"), 1, 1);
    // "0sub" sorts first, so the folder is row 0 while the thumbnails of a and b are drawn.
    QDir().mkpath(root.filePath(QStringLiteral("0sub")));
    motif(QStringLiteral("0sub/c.motif"), 1, 1);
    list.displayFinderIcons = true;
    // Starts as false, so the check below also proves that the renderer was called at all.
    bool wasScanning = false;
    DirViewList::setMotifThumbnailer([&](const QString&, int, int, bool, const QColor&) {
        // An owner's handler run from the event pump: refills and expansions wait.
        wasScanning = list.isScanning();
        // Both calls come while the outer scan is still running. They must return without adding
        // or clearing rows, which the three rows at the end confirm.
        list.scan(root.path(), 14);
        list.scanDir(root.path(), 14);
        if (QTreeWidgetItem* sub = list.row(0)) sub->setExpanded(true);
        return QImage();
    });
    list.scan(root.path(), 14);
    EXPECT_TRUE(wasScanning);
    EXPECT_FALSE(list.isScanning());
    EXPECT_EQ(texts(), QStringList({QStringLiteral("0sub"), QStringLiteral("      a (1 x 1)"),
                                    QStringLiteral("      b (1 x 1)")}));
    // The refused folder is closed again and not left open without children, so it can be opened
    // later.
    EXPECT_FALSE(list.row(0)->isExpanded());
    EXPECT_TRUE(log().contains(QStringLiteral("Scan already running")));
}

TEST_F(DirViewListTest, RowTextColoursFollowSelectionAndAppearance) {
    list.showall = true;
    // A large font and full-block characters give solid areas of the text colour. Thin letters
    // would be mostly blended edges, and too few pixels would match exactly.
    list.list()->setFont(QFont(list.font().family(), 16));
    write(QStringLiteral("\u2588\u2588\u2588.cht"));
    QDir().mkpath(root.filePath(QStringLiteral("\u2588\u2588\u2588")));
    list.scan(root.path(), 14);
    ASSERT_EQ(list.rowCount(), 2);
    // visualItemRect counts from the viewport's corner, so the rectangles are moved by the
    // viewport's place in the tree before they are used on the picture.
    const QRect folderRow =
        list.list()->visualItemRect(list.row(0)).translated(list.list()->viewport()->pos());
    const QRect fileRow = list.list()->visualItemRect(list.row(1)).translated(list.list()->viewport()->pos());
    QImage img = picture(list);
    EXPECT_GT(countColour(img, 0x000000, fileRow), 30);
    EXPECT_GT(countColour(img, 0x000000, folderRow), 30);
    Theme::setMyDarkMode(true);
    // The tree's background is set by hand to the dark colour, so the light text stands on the
    // ground it is meant for.
    QPalette dark = list.list()->palette();
    dark.setColor(QPalette::Base, Theme::darkcolor());
    list.list()->setPalette(dark);
    img = picture(list);
    EXPECT_GT(countColour(img, 0xC0C0C0, fileRow), 30);
    list.list()->setCurrentItem(list.row(1));
    img = picture(list);
    EXPECT_GT(countColour(img, 0xFFFFFF, fileRow), 30);
    // No grey may be left: the whole text of the selected row has turned white.
    EXPECT_EQ(countColour(img, 0xC0C0C0, fileRow), 0);
    // A selected folder row has no highlight behind it, so its text keeps the plain colour.
    Theme::setMyDarkMode(false);
    list.list()->setCurrentItem(list.row(0));
    img = picture(list);
    EXPECT_GT(countColour(img, 0x000000, folderRow), 30);
}

} // namespace
