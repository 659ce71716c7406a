// Creating chart windows and opening documents into them.
#include "app/Kestrova.h"

#include "app/RecoveryCopies.h"
#include "base/FileTypes.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/UndoHistory.h"
#include "chart/Knot.h"
#include "design/DesignWindow.h"
#include "design/ForeignFormats.h"
#include "platform/Dialogs.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <optional>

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
            // The chart kind is known before the first show, which builds the bars for it.
            win->bIsKnit = isKnit;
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
        // The bar's titles show the new chart's kind at once (a symbol design's greyed File menu),
        // also where the desktop does not bring the new window to the front.
        win->Event_EnableMenuItems();
        return slot;
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in createnewdoc ") + QString::fromUtf8(e.what()));
        return -1;
    }
}

QString Kestrova::GetKnotKey(qint64 kind, float x, float y) {
    return ::GetKnotKey(kind, x, y);
}

bool Kestrova::LoadDoc(const QString& path, int slot, const QString& name, bool isMotif, bool addToRecent) {
    if (slot < 0 || slot >= kMaxCharts || !charts[slot]) return false;
    DesignWindow* win = charts[slot];
    const QString absolute = QFileInfo(path).absoluteFilePath();
    win->bSavedAlready = false;
    // A companion-app chart is read, not adopted: saving it writes a chart file of its own.
    const bool companion = !isMotif && absolute.right(3).toUpper() == u"CHT";
    const bool loaded = isMotif     ? win->LoadMotifAsChart(absolute, true)
                        : companion ? LoadCHTAsChart(*win, absolute)
                                    : win->LoadChart(absolute, true);
    // A companion chart that could not be read keeps its window and what was read: it was never
    // tied to the file, so a Save asks for a name whatever happened.
    if (!loaded && !isMotif && !companion) {
        // A Save must never write the blank chart over the file that could not be read.
        win->m_originalname.clear();
        win->setWindowFilePath(QString());
        win->setWindowTitle(Strings::get("lUntitled"));
        ChangeActiveDoc(slot);
        win->setwinmenu();
        return false;
    }
    // A motif has no chart file of its own yet: its first Save asks for one.
    if (!isMotif && !companion) win->bSavedAlready = true;
    ChangeActiveDoc(slot);
    if (addToRecent && !companion) AddRecentFile(absolute);
    // The read-only copy is offered where the user last opened or saved a chart.
    if (!isMotif && !companion) LastFolder = QFileInfo(absolute).absolutePath();
    win->undoHistory().startWithChart();
    win->setWindowTitle(name.isEmpty() ? QFileInfo(absolute).fileName() : name);
    if (companion) {
        win->m_originalname.clear();
        win->bchangedsincesave(true);
    } else {
        win->setWindowFilePath(absolute);
    }
    win->setwinmenu();
    return loaded;
}

int Kestrova::openChartDocument(const QString& path) {
    // Shown once the chart is in: the first show lays out and draws the chart itself rather than a
    // blank one first.
    const int slot = CreateNewDoc(100, 100, 14.0, false, false, false, false, false);
    if (slot < 0) return -1;
    const bool isMotif = FileTypes::kindOf(path) == FileTypes::DocumentKind::Motif;
    DesignWindow* win = charts[slot];
    // The chart is drawn once, in the window as shown, not at every step of reading and laying out.
    std::optional<CanvasDrawHold> hold;
    if (win) hold.emplace(*win);
    const bool loaded = LoadDoc(path, slot, QFileInfo(path).fileName(), isMotif, true);
    if (charts[slot] == win && win) win->show();
    hold.reset();
    // Changes kept when the program last ended without asking are offered over their chart.
    if (loaded && charts[slot] == win && win && win->bSavedAlready) RecoveryCopies::offerCopyOf(*win, path);
    return slot;
}

bool Kestrova::doWhatOpenDoes(bool, bool autosaves) {
    try {
        if (!canOpenAnotherChart(true)) return false;
        const QString folder = autosaves ? folder_autosaves : folder_samples;
        const QString filter = QStringLiteral(
            "Charts (*.chart *.cht *.border *.motif);;Pictures (*.png *.jpg *.gif *.tiff *.jpeg *.bmp "
            "*.pdf);;PC Stitch patterns (must be V7 or older) (*.pat)");
        const QString chosen =
            platform::dialogs().openFile(Strings::get("mFileOpen").remove(u'&'), folder, filter);
        if (chosen.isEmpty()) return false;
        Event_OpenDocument(chosen);
        return true;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("dowhatopendoes"), QString::fromUtf8(e.what()));
        return false;
    }
}

bool Kestrova::_FileQuit_Action() {
    for (DesignWindow* win : charts)
        if (win && !win->close()) return false;
    return openChartCount() == 0;
}

bool Kestrova::_FileOpen_Action() {
    doWhatOpenDoes(false, false);
    return false;
}
