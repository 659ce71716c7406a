/*
 * Opens the modal thread choosers for a chart window and refreshes that window once they close.
 * The menu commands choose a mode and pass it to one of the open functions, which run the chooser
 * through runChooser and then call chartUpdated. The any-colour picker differs: its chooser only
 * reports a pick, and the palette entry is found or made here. Exceptions from a chooser's exec
 * are logged and not passed on, so the refresh still follows.
 */
#include "windows/ChooserCommands.h"

#include "app/CommandRegistry.h"
#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"
#include "render/RenderSettings.h"
#include "render/SymbolTiles.h"
#include "windows/frmAnyColor.h"
#include "windows/frmPalChoice.h"
#include "windows/frmPalChoicesml.h"

#include <exception>

// The index is checked before it is used, and a slot within range may itself hold null, so callers
// must test the result.
DesignWindow* activeChart() {
    Kestrova* app = Routines::theapp;
    if (!app || app->iActiveDoc < 0 || app->iActiveDoc >= Kestrova::kMaxCharts) return nullptr;
    return app->charts[std::size_t(app->iActiveDoc)];
}

QImage chooserPicture(const QString& name) {
    return QImage(QStringLiteral(":/chooser/") + name + QStringLiteral(".png"));
}

NewEntrySymbol newEntrySymbol(DesignWindow& win) {
    // The window is captured by reference, so the returned function must not outlive it. Cell
    // pictures are looked up at each call, so ones made later are picked up.
    return [&win](const Chart&, const QString& number) -> qint64 {
        if (const SymbolTiles* tiles = win.cellPictures()) return tiles->GetSymbolForThread(number);
        // No cell pictures yet: the same rules over the window's own symbol sheet.
        const SymbolTiles rules(win, win.symbolSheet(), win.settings().tilePrefs);
        return rules.GetSymbolForThread(number);
    };
}

qint64 defaultStrands() {
    const Kestrova* app = Routines::theapp;
    return app ? app->iSTrands : 2;
}

namespace {

// The window's cell pictures and drawing follow the new palette.
void chartUpdated(DesignWindow& win, bool render) {
    win.settingsChanged();
    win.Redraw(render, true);
}

template <class Window> void runChooser(Window& chooser, const char* what) {
    try {
        chooser.exec();
    } catch (const std::exception& e) {
        Routines::LogException(QString::fromLatin1(what), QString::fromUtf8(e.what()));
    }
}

} // namespace

void openThreadChooser(DesignWindow& win, int dlgtype, int replacethis) {
    frmPalChoice chooser;
    chooser.dlgtype = dlgtype;
    chooser.replacethis = replacethis;
    ContextHelp::keepOver(chooser);
    runChooser(chooser, "frmPalChoice");
    // Runs even when the chooser was cancelled or failed, since its outcome is not reported back
    // here.
    chartUpdated(win, false);
}

void openSmallThreadChooser(DesignWindow& win, int dlgtype, int replacethis) {
    frmPalChoicesml chooser;
    chooser.dlgtype = dlgtype;
    chooser.replacethis = replacethis;
    runChooser(chooser, "frmPalChoicesml");
    if (Kestrova* app = Routines::theapp) app->ChangeActiveDoc(win.thisinstance);
    chartUpdated(win, dlgtype == frmPalChoicesml::kBlend);
}

void openAnyColourPicker(DesignWindow& win) {
    frmAnyColor picker;
    runChooser(picker, "frmAnyColor");
    try {
        if (picker.selectone) {
            const ChosenThread thread{picker.zNumber, picker.zName, picker.zColor};
            bool appended = false;
            // The palette count and the search for the number must come before entryForPick, which
            // can add an entry. A number already in the palette, or a full palette, takes no
            // snapshot.
            const int before = win.palTotalcols;
            // A new entry changes the palette: snapshot first, and only then.
            const int existing = ChosenThreads::entryWithNumber(win, thread.number);
            if (existing < 0 && before < ChosenThreads::kLastEntry) win.CopyToStore();
            win.currcolor =
                ChosenThreads::entryForPick(win, thread, defaultStrands(), newEntrySymbol(win), appended);
            // Reusing an entry changes only the current colour, so the chart is marked unsaved
            // only for an added one.
            if (appended) win.bchangedsincesave(true);
        }
        // Drawing follows the current colour even when nothing was picked.
        win.drawcolor = win.currcolor;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("frmAnyColor"), QString::fromUtf8(e.what()));
    }
    // Outside the try block, so the window and its palette are refreshed after a failure too.
    chartUpdated(win, true);
    win.RefillPalette();
}

void _PaletteAddaColor_Action(DesignWindow& win) {
    ContextHelp::show("palette", &win);
    openThreadChooser(win, 0);
}

void _palNewPal_Action(DesignWindow& win) {
    openThreadChooser(win, frmPalChoice::kNewPalette);
}

void _PaletteReplaceActiveColorWith_Action(DesignWindow& win) {
    // Entry 1 of a plastic-canvas chart is the canvas itself.
    if (win.bIsPlastic && win.currcolor == 1) return;
    openSmallThreadChooser(win, 1, win.currcolor);
}

void _mnuBlendActive_Action(DesignWindow& win) {
    if (win.bIsPlastic && win.currcolor == 1) return;
    openSmallThreadChooser(win, frmPalChoicesml::kBlend, win.currcolor);
}

// The names are the keys the commands are registered under, so renaming one here also means
// changing whatever looks it up.
void registerChooserCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("PaletteAddaColor"), _PaletteAddaColor_Action);
    registry.add(QStringLiteral("palNewPal"), _palNewPal_Action);
    registry.add(QStringLiteral("PaletteReplaceActiveColorWith"), _PaletteReplaceActiveColorWith_Action);
    registry.add(QStringLiteral("mnuBlendActive"), _mnuBlendActive_Action);
}
