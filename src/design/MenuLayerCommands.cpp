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

void _Style_Action(DesignWindow& win, int index) {
    const QAction* item = win.menuItem(QStringLiteral("style"), index);
    const QImage picture =
        item ? win.menuCatalogue().picture(item->property("iconName").toString()) : QImage();
    if (picture.isNull()) {
        Routines::WriteLog(QStringLiteral("Error in Style: no cloth picture %1").arg(index));
        return;
    }
    win.UserSelectedCloth = index;
    Kestrova* app = Routines::theapp;
    if (app) {
        // The cloth is drawn fully opaque whatever the picture's own transparency.
        app->centralclothpic = picture.convertToFormat(QImage::Format_RGB32);
        app->bBigCloth = false;
    }
    // The woven cloths offer the large-tile question; its window is not built yet.
    if (index <= 14 && index != 8)
        Routines::WriteLog(QStringLiteral("The cloth-size question is not available yet"));
    // Every chart draws on the one cloth.
    if (app) app->settingsChanged();
    win.SetClothView(win.palRGB[0]);
    win.Redraw(false, false);
}

} // namespace

void registerMenuLayerCommands(CommandRegistry& registry) {
    registry.addIndexed(QStringLiteral("tb"), _tb_Action);
    registry.addIndexed(QStringLiteral("Style"), _Style_Action);
}
