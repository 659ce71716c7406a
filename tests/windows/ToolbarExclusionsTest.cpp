// Hiding tools from the main toolbar: the side file, the window's rows and what OK applies.
#include "AppFixture.h"
#include "base/ToolbarExclusions.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "windows/frmToolbarExclusions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <cstring>

namespace {

// A line may end in CR LF, a lone CR or a lone LF, and the last one needs no ending. A final line
// end adds no empty tag, but a blank line in the middle does. Spaces stay part of the tag. Tags
// that differ just in case are one entry, which keeps the first spelling: beady, then BEADY, gives
// beady.
TEST(ToolbarExclusionsFile, ReadsEveryLineAsItStands) {
    const struct {
        QByteArray text;
        QStringList tags;
    } cases[] = {
        {"SELECTAREA\r\nX\r", {"SELECTAREA", "X"}},
        {"BEADY\nKNOTS\n", {"BEADY", "KNOTS"}},
        {"BEADY\nKNOTS", {"BEADY", "KNOTS"}},
        {" BEADY \r\n\r\nx", {" BEADY ", "", "x"}},
        {"", {}},
        {"beady\nBEADY\n", {"beady"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToolbarExclusions::parse(c.text).tags(), c.tags) << c.text.toStdString();
    }
    EXPECT_EQ(ToolbarExclusions::compose({"BEADY", "KNOTS"}), QByteArray("BEADY\nKNOTS\n"));
    // An empty set composes to no bytes, so saving it leaves an empty file.
    EXPECT_EQ(ToolbarExclusions::compose({}), QByteArray());
    // A file that does not exist reads as an empty set, which hides no tools.
    EXPECT_TRUE(ToolbarExclusions::read(QStringLiteral("/nonexistent/toolbar_exclusions.txt")).isEmpty());
}

// SELECTAREATOP is hidden through two other tags, SELECTAREA and SELECTAREAANY, and with just one
// of them in the set it stays. The set matches without regard to case, so selectarea counts as
// SELECTAREA.
TEST(ToolbarExclusionsFile, SelectionButtonGoesOnlyWithBothOfItsTools) {
    ToolbarExclusionSet set;
    set.insert(QStringLiteral("selectarea"));
    EXPECT_TRUE(ToolbarExclusions::hidesButton(set, QStringLiteral("SELECTAREA")));
    EXPECT_FALSE(ToolbarExclusions::hidesButton(set, QStringLiteral("SELECTAREATOP")));
    set.insert(QStringLiteral("SELECTAREAANY"));
    EXPECT_TRUE(ToolbarExclusions::hidesButton(set, QStringLiteral("SELECTAREATOP")));
    EXPECT_FALSE(ToolbarExclusions::hidesButton(set, QStringLiteral("BEADY")));
}

// Opens the app with one chart for each test and clears the toolbar choice afterwards. The choice
// lives in static state outside the app object, so the tests share it unless it is reset.
class ToolbarCustomisation : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        // CreateNewDoc returns the chart's index in app->charts, and a negative value means that
        // no chart was made.
        const int slot = app->CreateNewDoc(60, 50, 14.0, true, false, false, false, false);
        ASSERT_GE(slot, 0);
        win = app->charts[size_t(slot)];
    }
    void TearDown() override {
        closeAllCharts();
        // Both of these are static and outlive the fixture. Left set, they would hide tools in
        // whatever test runs next in the same process.
        QKBar::setHiddenToolTest({});
        Routines::ToolbarExclusions = {};
        AppFixture::TearDown();
    }
    // The path from which loadToolbarExclusions reads and to which the window writes unless its
    // sideFilePath is changed.
    QString sideFile() const {
        return QDir(app->folder_support).filePath(QStringLiteral("toolbar_exclusions.txt"));
    }
    // Looks rows up by tag, since two rows show the same text. Returns -1 when no row has the tag.
    static int rowOf(const frmToolbarExclusions& w, const char* tag) {
        for (int row = 0; row < w.listToolbarItems()->rowCount(); ++row)
            if (w.tagOf(row) == QLatin1String(tag)) return row;
        return -1;
    }
    // A press in the row, then its tick turned over.
    static void clickTick(frmToolbarExclusions& w, const char* tag) {
        QTableWidget* list = w.listToolbarItems();
        const int row = rowOf(w, tag);
        // A failed assertion leaves this helper but not the calling test, which goes on with the
        // tick unchanged.
        ASSERT_GE(row, 0) << tag;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 0)).center());
        // Changing the tick from code makes the list signal a change, which the window would count
        // by itself. With signals blocked, the mouse press alone is what sets bSomethingchanged.
        list->blockSignals(true);
        list->item(row, 1)->setCheckState(w.isTicked(row) ? Qt::Unchecked : Qt::Checked);
        list->blockSignals(false);
    }
    // Finding the word among the bar's controls is not enough: a button counts as being on the
    // toolbar when its index is above 0.
    bool onToolbar(DesignWindow* w, const char* word) const {
        for (const iconButton* b : w->MainToolbar()->controls())
            if (b->ActionWord.compare(QLatin1String(word), Qt::CaseInsensitive) == 0 && b->index > 0) return true;
        return false;
    }
    // Points to the chart window made in SetUp. The app keeps it in charts, and closeAllCharts in
    // TearDown closes it, so the tests do not delete it.
    DesignWindow* win = nullptr;
};

TEST_F(ToolbarCustomisation, RowsFollowTheCatalogueAndTheCurrentSet) {
    {
        frmToolbarExclusions w;
        EXPECT_EQ(w.size(), QSize(300, 563));
        ASSERT_EQ(w.listToolbarItems()->rowCount(), 30);
        // A tick means that the tool is shown, so an empty exclusion set ticks the whole list.
        for (int row = 0; row < 30; ++row)
            EXPECT_TRUE(w.isTicked(row)) << row;
        // Rows 11 and 12 carry the same text, so a row can be told apart by its tag but not by its
        // label.
        EXPECT_EQ(w.listToolbarItems()->item(11, 0)->text(), QStringLiteral("B/S"));
        EXPECT_EQ(w.listToolbarItems()->item(12, 0)->text(), QStringLiteral("B/S"));
        EXPECT_EQ(w.tagOf(29), QStringLiteral("WARN"));
        EXPECT_FALSE(w.bSomethingchanged);
    }
    // The set is changed before the second window is built, because the ticks are taken from it.
    // The lower-case beady clears the BEADY row, and a tag without a row in the catalogue does not
    // disturb the others.
    Routines::ToolbarExclusions = ToolbarExclusions::parse("beady\nNOSUCHTOOL\n");
    frmToolbarExclusions w;
    EXPECT_FALSE(w.isTicked(rowOf(w, "BEADY")));
    EXPECT_TRUE(w.isTicked(rowOf(w, "KNOTS")));
}

TEST_F(ToolbarCustomisation, OkStoresTheChoiceHidesTheToolsAndSurvivesARestart) {
    // A second chart is open before OK is pressed, to show that the choice reaches the other open
    // windows and not just one.
    const int second = app->CreateNewDoc(30, 30, 14.0, true, false, false, false, false);
    ASSERT_GE(second, 0);
    ASSERT_TRUE(onToolbar(win, "BEADY"));
    {
        frmToolbarExclusions w;
        clickTick(w, "BEADY");
        clickTick(w, "KNOTS");
        EXPECT_TRUE(w.bSomethingchanged);
        w.btnDone_action();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(readAll(sideFile()), QByteArray("BEADY\nKNOTS\n"));
    for (DesignWindow* w : {win, app->charts[size_t(second)]}) {
        EXPECT_FALSE(onToolbar(w, "BEADY"));
        EXPECT_FALSE(onToolbar(w, "KNOTS"));
        EXPECT_TRUE(onToolbar(w, "BUTTONS"));
    }
    // The next start reads the same set back.
    Routines::ToolbarExclusions = {};
    // Emptying the set and loading it from the file stands for a restart; a chart created
    // afterwards must lack the tools from the start.
    app->loadToolbarExclusions();
    EXPECT_EQ(Routines::ToolbarExclusions.tags(), (QStringList{"BEADY", "KNOTS"}));
    const int third = app->CreateNewDoc(30, 30, 14.0, true, false, false, false, false);
    ASSERT_GE(third, 0);
    EXPECT_FALSE(onToolbar(app->charts[size_t(third)], "BEADY"));

    // Ticking everything again leaves an empty file and brings the tools back.
    frmToolbarExclusions again;
    clickTick(again, "BEADY");
    clickTick(again, "KNOTS");
    again.btnDone_action();
    EXPECT_TRUE(QFileInfo::exists(sideFile()));
    // The file is emptied, not deleted, and the tools return to the open window without a restart.
    EXPECT_EQ(QFileInfo(sideFile()).size(), 0);
    EXPECT_TRUE(onToolbar(win, "BEADY"));
}

// HANDADDED is not in the catalogue. It stays in the file and in the set as long as OK has no
// change to store.
TEST_F(ToolbarCustomisation, NothingPressedOrEscapeAppliesNothing) {
    writeAll(sideFile(), "BEADY\nHANDADDED\n");
    app->loadToolbarExclusions();
    const QDateTime before = QFileInfo(sideFile()).lastModified();
    // Lets the clock move on, so that a rewrite of the file would show as a later modification
    // time.
    QThread::msleep(20);
    {
        frmToolbarExclusions w;
        // Unticks KNOTS with signals blocked and without a press, so bSomethingchanged stays
        // false. OK must then write nothing, although the ticks differ from the set.
        w.listToolbarItems()->blockSignals(true);
        w.listToolbarItems()->item(rowOf(w, "KNOTS"), 1)->setCheckState(Qt::Unchecked);
        w.listToolbarItems()->blockSignals(false);
        w.btnDone_action();
    }
    EXPECT_EQ(QFileInfo(sideFile()).lastModified(), before);
    EXPECT_EQ(Routines::ToolbarExclusions.tags(), (QStringList{"BEADY", "HANDADDED"}));
    {
        frmToolbarExclusions w;
        clickTick(w, "KNOTS");
        // Here the press did mark a change, but Escape rejects the dialog and the choice is
        // dropped with it.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
    EXPECT_EQ(readAll(sideFile()), QByteArray("BEADY\nHANDADDED\n"));
    EXPECT_TRUE(onToolbar(win, "KNOTS"));

    // A tick changed from the keyboard counts as a change, and OK drops the hand-added line.
    frmToolbarExclusions w;
    // Signals are live this time, so the changed tick alone sets the flag. The file is then
    // rebuilt from the rows, and a tag without a row cannot survive that.
    w.listToolbarItems()->item(rowOf(w, "KNOTS"), 1)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(w.bSomethingchanged);
    w.btnDone_action();
    EXPECT_EQ(readAll(sideFile()), QByteArray("BEADY\nKNOTS\n"));
}

TEST_F(ToolbarCustomisation, AFailedSaveKeepsTheOldChoiceAndSaysSo) {
    writeAll(sideFile(), "BEADY\n");
    app->loadToolbarExclusions();
    frmToolbarExclusions w;
    // Sends this window's save to a folder that does not exist, while the real side file stays
    // where it is for the check below.
    w.sideFilePath = QDir(app->folder_support).filePath(QStringLiteral("missing-folder/toolbar_exclusions.txt"));
    clickTick(w, "KNOTS");
    w.btnDone_action();
    // The dialog closes as accepted even though the save failed; the message is what tells the
    // user.
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.messages(), QStringList(QStringLiteral("Unable to save the toolbar choice\n") +
                                              QString::fromLocal8Bit(std::strerror(ENOENT))));
    // The new set may take effect only after the file is written. Here the write fails, so BEADY
    // stays hidden and KNOTS stays on the toolbar, in step with the old file.
    EXPECT_EQ(Routines::ToolbarExclusions.tags(), QStringList(QStringLiteral("BEADY")));
    EXPECT_EQ(readAll(sideFile()), QByteArray("BEADY\n"));
    EXPECT_TRUE(onToolbar(win, "KNOTS"));
    EXPECT_FALSE(onToolbar(win, "BEADY"));
}

// A symbolic link at the side file's name makes the save fail, so the file it leads to is neither
// changed nor created. The message names the link's target, and a link to nothing gets its own
// wording.
TEST_F(ToolbarCustomisation, WhatIsPlantedAtTheFilesNameIsNeverWrittenThrough) {
    const QString target = QDir(documents()).filePath(QStringLiteral("someone else's.txt"));
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        // Removing the link does not touch its target, so both names are cleared before the second
        // round sets up its own case.
        QFile::remove(sideFile());
        QFile::remove(target);
        if (!dangling) writeAll(target, "kept");
        ASSERT_TRUE(QFile::link(target, sideFile()));
        dialogs.clear();
        frmToolbarExclusions w;
        clickTick(w, "KNOTS");
        w.btnDone_action();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        const QString leads =
            dangling ? QStringLiteral("a symbolic link has that name (it leads to “%1”, which does not exist)")
                     : QStringLiteral("a symbolic link has that name (it leads to “%1”)");
        EXPECT_EQ(dialogs.messages(),
                  QStringList(QStringLiteral("Unable to save the toolbar choice\n") + leads.arg(target)));
        // Writing through a dangling link would create the target, so its absence shows that
        // nothing went through; in the other round the old contents show the same.
        if (dangling)
            EXPECT_FALSE(QFileInfo::exists(target));
        else
            EXPECT_EQ(readAll(target), QByteArray("kept"));
        // The link itself must still be there: the save may not replace it with a plain file.
        EXPECT_TRUE(QFileInfo(sideFile()).isSymLink());
        EXPECT_TRUE(onToolbar(win, "KNOTS"));
    }
}

TEST_F(ToolbarCustomisation, SelectionButtonLeavesWithItsLastTool) {
    Routines::ToolbarExclusions = ToolbarExclusions::parse("SELECTAREA\n");
    // The set is assigned directly here, without the window's OK, so SetupBars has to run before
    // the buttons follow it.
    win->SetupBars(false);
    EXPECT_TRUE(onToolbar(win, "SELECTAREATOP"));
    Routines::ToolbarExclusions = ToolbarExclusions::parse("SELECTAREA\nSELECTAREAANY\n");
    win->SetupBars(false);
    EXPECT_FALSE(onToolbar(win, "SELECTAREATOP"));
}

} // namespace
