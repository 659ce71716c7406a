#include "AppFixture.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"

#include <QAction>

namespace {

using DesignWindowUndo = AppFixture;

TEST_F(DesignWindowUndo, EditMenuUndoesAndRedoesTheLastEdit) {
    app->Event_Open();
    const int slot = app->CreateNewDoc(30, 20, 14.0, false, false, false, false, false);
    ASSERT_GE(slot, 0);
    DesignWindow* win = app->charts[slot];
    QAction* undoItem = win->menuItem(QStringLiteral("EditUndo"));
    QAction* redoItem = win->menuItem(QStringLiteral("EditRedo"));
    ASSERT_NE(undoItem, nullptr);
    ASSERT_NE(redoItem, nullptr);
    EXPECT_EQ(undoItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    // The menu shows the first; the second is the key other desktops use for Redo.
    EXPECT_EQ(redoItem->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                          QKeySequence(QStringLiteral("Ctrl+Y"))}));
    EXPECT_FALSE(undoItem->isEnabled());
    EXPECT_FALSE(redoItem->isEnabled());

    win->CopyToStore(); // before the edit, as every editing command does
    win->SetCul1(4, 5, 3);
    win->undoHistory().waitForSnapshots();
    EXPECT_TRUE(undoItem->isEnabled());

    undoItem->trigger();
    EXPECT_EQ(win->cul1(4, 5), 0);
    EXPECT_FALSE(undoItem->isEnabled());
    EXPECT_TRUE(redoItem->isEnabled());

    redoItem->trigger();
    EXPECT_EQ(win->cul1(4, 5), 3);
    EXPECT_TRUE(undoItem->isEnabled());
    EXPECT_FALSE(redoItem->isEnabled());
    win->close();
}

// Until the drawing tools arrive, these are the commands that change what a save writes: each must
// leave the close question something to ask.
TEST_F(DesignWindowUndo, EditsAndTheirUndoMarkTheChartChanged) {
    app->Event_Open();
    const int slot = app->CreateNewDoc(30, 20, 14.0, false, false, false, false, false);
    ASSERT_GE(slot, 0);
    DesignWindow* win = app->charts[slot];
    EXPECT_FALSE(win->bchangedsincesave());

    win->menuItem(QStringLiteral("mnuRemoveAllMarkup"))->trigger();
    EXPECT_TRUE(win->bchangedsincesave());

    win->bchangedsincesave(false);
    win->undoHistory().waitForSnapshots();
    ASSERT_TRUE(win->undoHistory().bOkToUndo());
    win->menuItem(QStringLiteral("EditUndo"))->trigger();
    EXPECT_TRUE(win->bchangedsincesave());

    // Nothing to undo: nothing changed.
    win->bchangedsincesave(false);
    ASSERT_FALSE(win->undoHistory().bOkToUndo());
    win->_EditUndo_Action();
    EXPECT_FALSE(win->bchangedsincesave());
    win->close();
}

} // namespace
