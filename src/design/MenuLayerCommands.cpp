// The Edit menu's comment-box list, each member deleting the box at its position; and the View
// menu's cloth textures, each member's picture being the cloth itself.
#include "design/MenuLayerCommands.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "app/MenuBarBuilder.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"

#include <QAction>

namespace {

void _tb_Action(DesignWindow& win, int index) {
    if (index < 0 || index >= win.mCommentBoxes.size()) {
        Routines::WriteLog(QStringLiteral("Error in tb: no comment box %1").arg(index));
        return;
    }
    win.CopyToStore();
    win.mCommentBoxes.removeAt(index);
    // The removal is an edit the close question must know about.
    win.bchangedsincesave(true);
    win.Redraw(false, false);
}

} // namespace

void registerMenuLayerCommands(CommandRegistry& registry) {
    registry.addIndexed(QStringLiteral("tb"), _tb_Action);
}
