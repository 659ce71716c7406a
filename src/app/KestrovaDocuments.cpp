// Creating chart windows.
#include "app/Kestrova.h"

#include "app/Routines.h"
#include "app/Strings.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <exception>

int Kestrova::CreateNewDoc(int width, int height, double count, bool visible, bool isKnit, bool isPlastic,
                           bool /*useSpareSlot*/, bool isSymbol) {
    try {
        const int slot = firstFreeSlot();
        if (slot < 0) {
            platform::showMessage(Strings::get("tNoMoreWindows"));
            return -1;
        }
        DesignWindow* win = nullptr;
        try {
            win = new DesignWindow();
            charts[slot] = win;
            // Known from the start, so that set-up makes this slot the active chart.
            win->thisinstance = slot;
            connect(win, &QObject::destroyed, this, [this, slot, win] {
                if (charts[slot] == win) WindowClosing(slot);
            });
        } catch (const std::exception&) {
            Routines::WriteLog(QStringLiteral("cant create new doc"));
            delete win;
            charts[slot] = nullptr;
            return -1;
        }
        try {
            win->setWindowTitle(Strings::get("lUntitled"));
            win->hide();
            win->bIsKnit = isKnit;
            if (visible) win->show();
            win->bIsPlastic = isPlastic;
            win->bIsSymbol = isSymbol;
            win->dosetup();
            win->ChartWidth = std::clamp(width, 1, Chart::kMaxChartSide);
            win->ChartHeight = std::clamp(height, 1, Chart::kMaxChartSide);
            win->hpival = count;
            win->bBacksVisible = true;
            win->bGridVisible = true;
            win->mCopyRite = defcopyright;
        } catch (const std::exception&) {
            Routines::WriteLog(QStringLiteral("cant set doc properties"));
        }
        try {
            win->CopyToStore();
            if (visible) win->show();
            // The scroll ranges follow the chart size just given.
            win->Resize_handler(true);
            win->DrawOffSCreen(false);
            win->Redraw(false, false);
        } catch (const std::exception&) {
            Routines::WriteLog(QStringLiteral("error copy to store or drawing"));
        }
        return slot;
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in createnewdoc ") + QString::fromUtf8(e.what()));
        return -1;
    }
}
