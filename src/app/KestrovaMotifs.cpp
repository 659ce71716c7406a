// Motifs into the internal clip: the side panel's motif browser arms a paste with them.
#include "app/Kestrova.h"

#include "app/CommandRegistry.h"
#include "app/MotifAppCommands.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "formats/AlphabetFiles.h"
#include "formats/Hardanger.h"
#include "formats/Lettering.h"
#include "formats/MotifFile.h"
#include "platform/Dialogs.h"
#include "windows/AlphaChoice.h"
#include "windows/frmBorder.h"

#include <QApplication>
#include <QDir>

#include <stdexcept>

// With no active chart the window pointer stays null and a plain load still fills the clip; only
// the one-colour load needs a chart. False covers a missing chart, a current colour outside the
// palette and a failed load alike, and in each case the chart's draw mode and buttons stay as they
// were.
bool Kestrova::LoadMotif(const QString& path, bool oneColour) {
    DesignWindow* win = iActiveDoc >= 0 && iActiveDoc < kMaxCharts ? charts[size_t(iActiveDoc)] : nullptr;
    MotifOneColour current;
    if (oneColour) {
        // The one-colour load takes everything from the active chart's current colour.
        if (!win || win->currcolor < 0 || win->currcolor >= DesignWindow::kPaletteSlots) return false;
        const auto cc = size_t(win->currcolor);
        current.currcolor = win->currcolor;
        current.rgb = win->palRGB[cc];
        current.name = win->palName[cc];
        current.number = win->palNumber[cc];
        current.info = win->palInfo[cc];
        current.colorways = win->PalColorways[cc];
    }
    // The colour record is a local of this call, so its pointer must not be kept beyond it. Null
    // marks a load without a replacement colour.
    if (!LoadMotifIntoClip(internalClip, path, oneColour ? &current : nullptr).ok) return false;
    if (win) {
        // The paste mode changes after the clip is filled, so a failed load cannot leave the chart
        // in a mode that has no motif behind it.
        if (oneColour) win->SetDrawMode(DrawMode::PasteInColour);
        win->Setbuttons();
    }
    return true;
}

namespace {
// Bands of no cells are allowed; a chart beyond the grid or a negative band is not.
bool borderAllowed(int width, int height, int left, int right, int top, int bottom) {
    // A band of 0 passes while a width of 0 does not: the chart needs at least one cell each way
    // and at most kMaxChartSide.
    return left >= 0 && right >= 0 && top >= 0 && bottom >= 0 && width >= 1 && width <= Chart::kMaxChartSide &&
           height >= 1 && height <= Chart::kMaxChartSide;
}

// The range is tested before the cast because a negative index, meaning no chart, would turn into
// a huge size_t. Callers have to handle the null result.
DesignWindow* activeChart(Kestrova& app) {
    return app.iActiveDoc >= 0 && app.iActiveDoc < Kestrova::kMaxCharts ? app.charts[size_t(app.iActiveDoc)]
                                                                         : nullptr;
}
} // namespace

// Exceptions end here: they are logged and become a false return, so the caller sees one kind of
// failure.
bool Kestrova::CopyCreateClipFromLetters(const QString& letterSet, const QString& word) {
    try {
        DesignWindow* win = activeChart(*this);
        if (!win) throw std::runtime_error("no chart is open");
        // The set's name is a plain folder name inside the letter sets, never a path.
        const QString sets = QDir(folder_support).filePath(QStringLiteral("bsalphabets"));
        const QString folder = alphabetFolder(sets, letterSet);
        // The leading colons select the free function; without them the name would resolve to this
        // member.
        return ::CopyCreateClipFromLetters(internalClip, folder, word, *win, win->currcolor, iActiveDoc);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in createclipltrs ") + QString::fromUtf8(e.what()));
    }
    return false;
}

// There is no return value, so a missing chart or a palette index out of range shows up in the log
// alone, with the clip not yet touched.
void Kestrova::CreateHardanger(int block, int colour) {
    try {
        DesignWindow* win = activeChart(*this);
        if (!win) throw std::runtime_error("no chart is open");
        if (colour < 0 || colour >= DesignWindow::kPaletteSlots) throw std::out_of_range("no such palette entry");
        const auto c = size_t(colour);
        ::CreateHardanger(internalClip, block, win->palRGB[c], win->palNumber[c], win->palName[c]);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in create hardanger ") + QString::fromUtf8(e.what()));
    }
}

// Returns the new chart's slot, or -1 when the size is refused or no chart came into being. The
// two unnamed parameters keep the eight-value order of the dialog's callback and have no effect on
// the border.
int Kestrova::CreateNewBorder(int width, int height, int left, int, int right, int top, int, int bottom) {
    if (!borderAllowed(width, height, left, right, top, bottom)) {
        Routines::WriteLog(QStringLiteral("CreateNewBorder: refused a border of %1 x %2").arg(width).arg(height));
        return -1;
    }
    const int slot = CreateNewDoc(width, height, 14, true, false, false, false, false);
    if (slot < 0 || slot >= kMaxCharts || !charts[size_t(slot)]) return -1;
    DesignWindow& win = *charts[size_t(slot)];
    win.borderLeft = left;
    win.borderright = right;
    win.bordertop = top;
    win.borderbottom = bottom;
    win.bIsborder = true;
    return slot;
}

// Room for another chart is settled before the dialog opens, so nobody fills in a form that cannot
// lead to a chart.
void _mFileNewBorder_Action(Kestrova& app) {
    if (!app.canOpenAnotherChart(true)) return;
    frmBorder dialog(QApplication::activeWindow());
    dialog.createNewBorder = [&app](int w, int h, int l, int m, int r, int t, int n, int b) {
        // The same test runs again inside CreateNewBorder, but there a refusal is just logged;
        // testing here lets the user see a message.
        if (!borderAllowed(w, h, l, r, t, b)) {
            platform::showMessage(Strings::get("msgNewBorderRefused"));
            return -1;
        }
        return app.CreateNewBorder(w, h, l, m, r, t, n, b);
    };
    platform::dialogs().runDialog(dialog);
}

void _mnuNewAlpa_Action(Kestrova& app) {
    try {
        if (!app.canOpenAnotherChart(true)) return;
        AlphaChoice dialog(app.folder_alphabets, QApplication::activeWindow());
        platform::dialogs().runDialog(dialog);
        const QList<QSize> sizes = AlphaChoice::letterSizes();
        // The chosen size is an index into the list of letter sizes. A value outside it counts as
        // no choice and ends the command before a chart is created.
        if (dialog.nSize < 0 || dialog.nSize >= sizes.size()) return;
        const QSize sheet = AlphaChoice::sheetSize(sizes[dialog.nSize]);
        const int slot = app.CreateNewDoc(sheet.width(), sheet.height(), 14, true, false, false, false, false);
        if (slot < 0 || slot >= Kestrova::kMaxCharts || !app.charts[size_t(slot)]) return;
        DesignWindow& win = *app.charts[size_t(slot)];
        win.bAlphabetSize = true;
        // A letter named Rose becomes Rose.CHART, which serves as file name in the alphabets
        // folder, as chart title and as the end of the window title.
        const QString name = dialog.szName + QStringLiteral(".CHART");
        win.m_originalname = QDir(app.folder_alphabets).filePath(name);
        win.ChartTitle = name;
        win.setWindowTitle(Routines::gProgName() + QStringLiteral("  ") + name);
        win.show();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("mnuNewAlpa"), QString::fromUtf8(e.what()));
    }
}

void registerMotifAppCommands(CommandRegistry& registry) {
    registry.addApp(QStringLiteral("mFileNewBorder"), _mFileNewBorder_Action);
    registry.addApp(QStringLiteral("mnuNewAlpa"), _mnuNewAlpa_Action);
}
