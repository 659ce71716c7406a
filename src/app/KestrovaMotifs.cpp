// Motifs into the internal clip: the side panel's motif browser arms a paste with them.
#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "formats/MotifFile.h"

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
    if (!LoadMotifIntoClip(internalClip, path, oneColour ? &current : nullptr).ok) return false;
    if (win) {
        if (oneColour) win->SetDrawMode(DrawMode::PasteInColour);
        win->Setbuttons();
    }
    return true;
}
