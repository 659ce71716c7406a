#pragma once
// The one seam through which the program shows a pop-up menu and waits for a choice. The program
// shows the menu; tests install a chooser that picks an entry (or none) without blocking.
#include <QPoint>

#include <functional>

class QAction;
class QMenu;

namespace platform {

// Answers for a built menu shown at a screen point: the chosen entry, or null when dismissed.
using PopupChooser = std::function<QAction*(QMenu& menu, const QPoint& at)>;

// Shows the menu at the point and returns the chosen entry, or null when the user dismissed it.
QAction* popUp(QMenu& menu, const QPoint& at);
// Installs a chooser; an empty one goes back to showing the menu.
void setPopupChooser(PopupChooser chooser);

} // namespace platform
