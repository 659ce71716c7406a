#include "design/PaletteListPointer.h"

#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"

#include <QEvent>
#include <QListWidget>

namespace {

class PaletteListPointer : public QObject {
public:
    explicit PaletteListPointer(QListWidget* list) : QObject(list), list(list) {}

protected:
    // Enter and leave of the list as a whole (its viewport's come and go at the scroll bar).
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window may be part way through its destruction, when it is a DesignWindow no longer.
        DesignWindow* win = qobject_cast<DesignWindow*>(list->window());
        if (!win) return false;
        const bool whole = watched == list;
        switch (event->type()) {
        case QEvent::Enter:
            if (whole) listPal_MouseEnter(*win);
            break;
        case QEvent::Leave:
            if (whole) listPal_MouseExit(*win);
            break;
        case QEvent::MouseMove:
            listPal_MouseMove(*win);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QListWidget* list;
};

} // namespace

void listPal_MouseMove(DesignWindow& win) {
    QListWidget* list = win.listPal();
    if (!list->isEnabled()) return;
    list->setToolTip(win.mdupesymbols ? QStringLiteral("Warning triangles mean a symbol is duplicated")
                                      : QString());
}

void listPal_MouseEnter(DesignWindow& win) {
    win.maingrid()->setEnabled(false);
}

void listPal_MouseExit(DesignWindow& win) {
    win.maingrid()->setEnabled(!win.bReadOnly);
}

void installPaletteListPointer(DesignWindow& win) {
    auto* filter = new PaletteListPointer(win.listPal());
    win.listPal()->installEventFilter(filter);
    win.listPal()->viewport()->installEventFilter(filter);
    win.listPal()->viewport()->setMouseTracking(true);
}
