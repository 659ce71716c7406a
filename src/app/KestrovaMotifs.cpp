// Motifs into the internal clip: the side panel's motif browser arms a paste with them.
#include "app/Kestrova.h"
#include "design/DesignWindow.h"
#include "formats/MotifFile.h"

bool Kestrova::LoadMotif(const QString& path, bool oneColour) {
    int width = 0;
    int height = 0;
    if (!LoadMotifIntoClip(internalClip, path, width, height).ok) return false;
    if (oneColour) {
        QColor colour(0, 0, 0);
        QString number;
        QString name;
        const DesignWindow* win =
            iActiveDoc >= 0 && iActiveDoc < kMaxCharts ? charts[size_t(iActiveDoc)] : nullptr;
        if (win && win->currcolor >= 0 && win->currcolor < DesignWindow::kPaletteSlots) {
            colour = win->palRGB[size_t(win->currcolor)];
            number = win->palNumber[size_t(win->currcolor)];
            name = win->palName[size_t(win->currcolor)];
        }
        ClipInOneColour(internalClip, colour, number, name);
    }
    selleft = 0;
    seltop = 0;
    selright = width - 1;
    selbottom = height - 1;
    bSomethingToPaste = true;
    return true;
}
