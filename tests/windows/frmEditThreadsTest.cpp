/*
 * Drives the thread list editor against real files in the test's own threads folder and checks
 * both its table and the bytes it writes. The fixture refills that folder before each test, so a
 * test may overwrite or delete lists freely. Replies to dialogs are queued before the action that
 * opens them, in the order the dialogs appear, and are examined afterwards through the record of
 * shown dialogs. Tests that need the editor as its menu command opens it pass a function to run on
 * the dialog, and copy what they want to check out of it.
 */
#include "windows/frmEditThreads.h"
#include "AppFixture.h"
#include "controls/iconButton.h"
#include "platform/ColourChooser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>

#include <array>
#include <vector>

namespace {

class ThreadEditor : public AppFixture {
protected:
    // Leaves exactly the five files written below. They cover a normal list, an upper-case suffix,
    // a hidden file, a foreign suffix and a doubled suffix, and the expected names in the tests
    // depend on this set.
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        QDir threads(app->Folder_Threads);
        // Without the Hidden filter, dot files would be left out of the listing and survive the
        // clearing.
        for (const QString& f : threads.entryList(QDir::Files | QDir::Hidden))
            threads.remove(f);
        // The second row is irregular on purpose: spaces inside the number and quotes around the
        // colour. Loading shows both as they stand, and later tests check what saving makes of
        // them. The STOP row ends the list and is not shown as a thread.
        writeAll(path(QStringLiteral("Mine.threads")),
                 "\"1\",\"One\",255\n\" 2 \",\"Two\",\"65280\"\n\"STOP\",\"\",0\n");
        writeAll(path(QStringLiteral("b.THREADS")), "\"9\",\"Nine\",0\n");
        writeAll(path(QStringLiteral(".hidden.threads")), "");
        writeAll(path(QStringLiteral("notes.txt")), "");
        writeAll(path(QStringLiteral("x.threads.threads")), "");
    }
    // The colour chooser is set outside the fixture's objects, so it is emptied here to keep one
    // test's fake choice from reaching the next.
    void TearDown() override {
        platform::setColourChooser({});
        AppFixture::TearDown();
    }
    QString path(const QString& name) const { return QDir(app->Folder_Threads).filePath(name); }
    // Joins columns 1 to 3 of each row, as in "1|One|255". Column 0, the one clicked to choose a
    // colour, is left out. Each row must have items in the three columns, because item() returns
    // null for an empty cell.
    static QStringList rows(const frmEditThreads& e) {
        QStringList out;
        for (int r = 0; r < e.Silks->rowCount(); ++r)
            out.append(e.Silks->item(r, 1)->text() + u'|' + e.Silks->item(r, 2)->text() + u'|' +
                       e.Silks->item(r, 3)->text());
        return out;
    }
};

TEST_F(ThreadEditor, OffersTheListsAndShowsTheFirst) {
    frmEditThreads editor;
    QStringList offered;
    for (int i = 0; i < editor.Threadnames->count(); ++i)
        offered.append(editor.Threadnames->itemText(i));
    // The suffix is matched without regard to case and only the last one is removed, so
    // x.threads.threads is offered as "x.threads". The hidden file and notes.txt are not offered.
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("Mine"), QStringLiteral("b"), QStringLiteral("x.threads")}));
    EXPECT_EQ(editor.currentthread, QStringLiteral("Mine"));
    EXPECT_EQ(rows(editor), (QStringList{QStringLiteral("1|One|255"), QStringLiteral(" 2 |Two|\"65280\"")}));
    EXPECT_FALSE(editor.bSomethingToSave);
}

TEST_F(ThreadEditor, EditsSavesAndReopens) {
    {
        frmEditThreads editor;
        editor.Silks->item(0, 2)->setText(QStringLiteral("First"));
        EXPECT_TRUE(editor.bSomethingToSave);
        // Cleared by hand so that the check after the colour click cannot pass because of the
        // earlier text edit.
        editor.bSomethingToSave = false;
        platform::setColourChooser(
            [](const QColor&, const QString&) { return std::optional<QColor>(QColor(0, 0, 255)); });
        editor.Silks_CellClick(1, 0);
        EXPECT_TRUE(editor.bSomethingToSave); // a confirmed colour is an edit to save
        editor.BevelButton1_Action();
        // The new row is at index 2, after the two loaded ones. Its number holds a comma and a
        // quote, which would break the file's quoted fields; the saved file is expected to hold
        // 3x.
        editor.Silks->item(2, 1)->setText(QStringLiteral("3,\"x"));
        dialogs.answer(path(QStringLiteral("Mine.threads")));
        dialogs.answer(0); // replace it
        editor.btnSave_Action();
        // Guards the index size() - 2 below, which needs at least two recorded dialogs.
        ASSERT_GE(dialogs.shown.size(), 2);
        const ShownDialog& save = dialogs.shown[dialogs.shown.size() - 2];
        EXPECT_EQ(save.kind, QStringLiteral("save"));
        EXPECT_TRUE(save.initial.endsWith(QStringLiteral("/Mine.threads")));
        EXPECT_EQ(dialogs.shown.last().kind, QStringLiteral("ask")); // the list is there already
        EXPECT_FALSE(editor.bSomethingToSave);
    }
    // Blue is stored in the high byte: QColor(0, 0, 255) becomes 255 * 65536 = 16711680. The
    // spaces around 2 are gone, the untouched name of the added row is "Untitled" with colour 0,
    // and the STOP row is written back last.
    EXPECT_EQ(
        readAll(path(QStringLiteral("Mine.threads"))),
        QByteArray("\"1\",\"First\",255\n\"2\",\"Two\",16711680\n\"3x\",\"Untitled\",0\n\"STOP\",\"\",0\n"));
    frmEditThreads reopened;
    EXPECT_EQ(rows(reopened), (QStringList{QStringLiteral("1|First|255"), QStringLiteral("2|Two|16711680"),
                                           QStringLiteral("3x|Untitled|0")}));
}

TEST_F(ThreadEditor, SaveAsAddsTheListAndAFailedSaveKeepsTheOldFile) {
    frmEditThreads editor;
    editor.BevelButton2_Action(); // nothing selected: nothing removed
    EXPECT_EQ(editor.Silks->rowCount(), 2);
    editor.Silks->selectRow(0);
    editor.BevelButton2_Action();
    EXPECT_EQ(editor.Silks->rowCount(), 1);
    // One reply is enough here: Copy.threads does not exist yet, so no question about replacing
    // follows.
    dialogs.answer(path(QStringLiteral("Copy.threads")));
    editor.btnSave1_action();
    EXPECT_TRUE(dialogs.shown.last().initial.endsWith(QStringLiteral("/Untitled.threads")));
    EXPECT_EQ(editor.currentthread, QStringLiteral("Copy"));
    EXPECT_EQ(editor.Threadnames->currentText(), QStringLiteral("Copy"));
    // Saving trimmed the number from " 2 " to "2", while the colour that was not edited keeps its
    // quotes.
    EXPECT_EQ(rows(editor), QStringList{QStringLiteral("2|Two|\"65280\"")});

    const QByteArray old = readAll(path(QStringLiteral("Mine.threads")));
    // Makes the write fail while the file can still be read for the comparison below.
    QFile::setPermissions(path(QStringLiteral("Mine.threads")), QFile::ReadOwner);
    editor.BevelButton1_Action();
    dialogs.answer(path(QStringLiteral("Mine.threads")));
    dialogs.answer(0); // replace it
    EXPECT_FALSE(editor.savethreads(QStringLiteral("Mine")));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("The thread list could not be saved.\nthe file is read-only")));
    EXPECT_EQ(readAll(path(QStringLiteral("Mine.threads"))), old);
    // The edits exist only in the table after a failed save, so the flag must stay set for the
    // question about unsaved changes to come up later.
    EXPECT_TRUE(editor.bSomethingToSave);
}

TEST_F(ThreadEditor, ChoosingAnotherListAsksAboutUnsavedEdits) {
    frmEditThreads editor;
    editor.Silks->item(0, 1)->setText(QStringLiteral("changed"));
    dialogs.answer(1); // No
    // Index 1 is the list "b" in the order checked by the first test.
    editor.Threadnames->setCurrentIndex(1);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Do you want to save changes?")));
    EXPECT_EQ(rows(editor), QStringList{QStringLiteral("9|Nine|0")});
    EXPECT_FALSE(editor.bSomethingToSave);
    EXPECT_EQ(readAll(path(QStringLiteral("Mine.threads"))).left(3), QByteArray("\"1\""));

    // The trash button deletes the shown list and loads the first.
    editor.BevelButton3_Action();
    // The list is offered as "b" but its file ends in .THREADS, so where file names are
    // case-sensitive the deletion has to use the file's own spelling.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("b.THREADS"))));
    EXPECT_EQ(editor.currentthread, QStringLiteral("Mine"));
}

TEST_F(ThreadEditor, RemembersItsSizeForTheRun) {
    {
        frmEditThreads editor;
        editor.show();
        editor.resize(700, 400);
        editor.reject();
    }
    // The width is kept in the application object, which outlives the first editor; the height is
    // checked through the second window's size.
    EXPECT_EQ(app->frmEditThreads_w, 700);
    frmEditThreads again;
    again.show();
    EXPECT_EQ(again.size(), QSize(700, 400));
    again.reject();
}

// However the editor is sized, its buttons lie below the list and inside the window, apart from
// each other; at its first size they keep their places.
TEST_F(ThreadEditor, ButtonsStayBelowTheListWhenResized) {
    frmEditThreads editor;
    editor.show();
    const QList<QWidget*> buttons{editor.findChild<QWidget*>(QStringLiteral("BevelButton1")),
                                  editor.findChild<QWidget*>(QStringLiteral("BevelButton2")),
                                  editor.findChild<QWidget*>(QStringLiteral("btnSave1")),
                                  editor.findChild<QWidget*>(QStringLiteral("btnSave")),
                                  editor.findChild<QWidget*>(QStringLiteral("btnClose"))};
    for (QWidget* b : buttons)
        ASSERT_NE(b, nullptr);
    // The first size is the one the window starts from; the others are larger, wide and low,
    // narrow and tall, and smaller in both directions.
    for (const QSize size :
         {QSize(596, 279), QSize(900, 600), QSize(1400, 320), QSize(596, 900), QSize(420, 240)}) {
        editor.resize(size);
        QCoreApplication::processEvents();
        // A minimum size or the window system could refuse the resize, and the checks below would
        // then describe another size than the one named.
        ASSERT_EQ(editor.size(), size);
        const std::string where = std::to_string(size.width()) + " x " + std::to_string(size.height());
        const QRect list = editor.Silks->geometry();
        for (int i = 0; i < buttons.size(); ++i) {
            const QRect r = buttons[i]->geometry();
            // geometry() is relative to the parent, so this comparison and the next need the list
            // and buttons to be direct children of the window.
            EXPECT_FALSE(r.intersects(list)) << buttons[i]->objectName().toStdString() << " at " << where;
            EXPECT_TRUE(editor.rect().contains(r))
                << buttons[i]->objectName().toStdString() << " at " << where;
            for (int j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(r.intersects(buttons[j]->geometry())) << where;
        }
    }
    // Going back after four other sizes shows whether positions drift when resizes add up. At 596
    // x 279 the buttons end at 239 + 28 = 267, 12 above the foot.
    editor.resize(596, 279);
    QCoreApplication::processEvents();
    EXPECT_EQ(buttons[0]->geometry(), QRect(20, 239, 29, 28));
    EXPECT_EQ(buttons[4]->geometry(), QRect(472, 239, 100, 28));
    editor.reject();
}

// Opened from its menu command, the editor's columns share the list's width as 15, 30 and 55 in a
// hundred, so numbers and names can be read; they keep that share when the window is resized.
TEST_F(ThreadEditor, ColumnsShareTheListWidthWhenOpenedFromItsMenu) {
    std::vector<std::array<int, 4>> seen; // viewport width, then the three column widths
    dialogs.act([&seen](QDialog& d) {
        auto& editor = static_cast<frmEditThreads&>(d);
        editor.show();
        QCoreApplication::processEvents();
        // The default QSize is invalid, so the first round measures the window as it opened,
        // without a resize.
        for (const QSize size : {QSize(), QSize(900, 500)}) {
            if (size.isValid()) editor.resize(size);
            QCoreApplication::processEvents();
            seen.push_back({editor.Silks->viewport()->width(), editor.Silks->columnWidth(0),
                            editor.Silks->columnWidth(1), editor.Silks->columnWidth(2)});
        }
        editor.reject();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(_mnuThread_Action(*app));
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& [width, colour, number, name] : seen) {
        SCOPED_TRACE(width);
        ASSERT_GT(width, 300);
        // The margin of 2 allows for rounding to whole pixels. With a width of 560 the columns
        // would be 84, 168 and 308; the third is checked through the sum.
        EXPECT_NEAR(colour, width * 15 / 100, 2);
        EXPECT_NEAR(number, width * 30 / 100, 2);
        EXPECT_NEAR(colour + number + name, width, 2);
    }
}

// The window's frame has a close box and a minimise button only; the button beside the list
// names deletes the shown list: it shows the trash picture, not a caption that reads like a close
// box.
TEST_F(ThreadEditor, FrameButtonsAndTheTrashPicture) {
    // The starting values differ from the expected ones, so a button that is not found fails the
    // checks instead of passing them.
    QString caption = QStringLiteral("unset");
    QImage icon;
    qint64 size = 0;
    Qt::WindowFlags flags;
    dialogs.act([&](QDialog& d) {
        flags = d.windowFlags();
        const auto* trash = d.findChild<iconButton*>(QStringLiteral("BevelButton3"));
        if (trash) caption = trash->caption(), icon = trash->liteIcon(), size = trash->iconSize();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(_mnuThread_Action(*app));
    // A close box and a minimise button, and no zoom button.
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(caption, QString());
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(size, 1);
}

} // namespace
