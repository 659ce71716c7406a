/*
 * popUp asks the installed chooser first and blocks in the menu's own exec when none is set; the
 * chooser is process-wide.
 */
#include "platform/PopupMenu.h"

#include <QMenu>

namespace platform {
namespace {
PopupChooser& installed() {
    static PopupChooser chooser;
    return chooser;
}
} // namespace

QAction* popUp(QMenu& menu, const QPoint& at) {
    if (const PopupChooser& chooser = installed()) return chooser(menu, at);
    return menu.exec(at);
}

void setPopupChooser(PopupChooser chooser) {
    installed() = std::move(chooser);
}

} // namespace platform
