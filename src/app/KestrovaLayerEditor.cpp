// The chart window in which a layer is edited.
#include "app/Kestrova.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <exception>

// Returns the slot, or -1 both when no slot is free, which the user is told, and on an exception,
// which is only logged.
int Kestrova::CreateNewLayerEditor(int width, int height, int holesPerInch) {
    try {
        const int slot = firstFreeSlot();
        if (slot < 0) {
            platform::showMessage(Strings::get("tNoMoreWindows"));
            return -1;
        }
        // The editors' menu bar is given before anything else is set on the window.
        auto* win = new DesignWindow(nullptr, DesignWindow::Kind::LayerEditor);
        charts[slot] = win;
        win->thisinstance = slot;
        connect(win, &QObject::destroyed, this, [this, slot, win] {
            // The slot may hold another window by the time this one is destroyed; the comparison
            // keeps that newer window from being treated as closing.
            if (charts[slot] == win) WindowClosing(slot);
        });
        win->setWindowTitle(Strings::get("lUntitled"));
        win->hide();
        win->dosetup();
        // Out-of-range sizes are pulled in, not refused: a width of 0 becomes 1. The size is set
        // before CopyToStore and the drawing calls, which follow it.
        win->ChartWidth = std::clamp(width, 1, Chart::kMaxChartSide);
        win->ChartHeight = std::clamp(height, 1, Chart::kMaxChartSide);
        win->hpival = holesPerInch;
        win->bBacksVisible = true;
        win->bGridVisible = true;
        win->CopyToStore();
        win->show();
        win->Resize_handler(true);
        win->DrawOffSCreen(false);
        win->Redraw(false, false);
        return slot;
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in createnewlayer ") + QString::fromUtf8(e.what()));
        return -1;
    }
}
