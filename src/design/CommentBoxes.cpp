/*
 * Lays a new comment box over the window's selected cells and stores it in the chart's box list.
 * The kind picks the words, and only kind 0 asks the user; the undo snapshot, the append, the
 * change mark and the redraw follow in that order.
 */
#include "design/CommentBoxes.h"

#include "app/CommandRegistry.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/CommentBox.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "platform/Dialogs.h"
#include "windows/frmComments.h"

#include <QTimer>

#include <exception>

void editaddtext_handler(DesignWindow& win, int kind) {
    try {
        CommentBox box;
        box.Words = Strings::get("tYourWords");
        box.Left = win.selectedx;
        box.Top = win.selectedy;
        // Both end cells belong to the selection, hence the + 1: rows 5 to 9 give 9 - 5 + 1 = 5.
        // Kinds 0 and 2 ignore the selected rows.
        box.Height = kind == 0 || kind == 2 ? 2 : win.selectedyy - win.selectedy + 1;
        box.Width = win.selectedxx - win.selectedx + 1;
        win.StartSelector(win.selectedx, win.selectedy, win.selectedxx, win.selectedyy);
        switch (kind) {
        case 0: {
            const std::optional<QString> words = askCommentWords(&win, box.Words);
            // Escape leaves the chart as it was.
            if (!words) return;
            box.Words = *words;
            break;
        }
        case 1:
            box.Words = QStringLiteral("<<Comments>>");
            break;
        case 2:
            box.Words = QStringLiteral("<<copyright>>");
            break;
        case 3:
            box.Words = QStringLiteral("<<logo>>");
            break;
        default:
            break;
        }
        // The snapshot comes before the append so that it holds the chart without the new box.
        win.CopyToStore();
        win.mCommentBoxes.append(box);
        // A new box is a change to the chart whichever command added it.
        win.bchangedsincesave(true);
        win.flshTimer()->stop();
        win.SetDrawMode(DrawMode::Full);
        win.Redraw(false, false);
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in text hand"));
    }
}

void _editaddtext_Action(DesignWindow& win) {
    editaddtext_handler(win, 0);
}

void registerCommentBoxCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("editaddtext"), _editaddtext_Action);
}
