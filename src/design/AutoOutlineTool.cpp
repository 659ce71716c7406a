// The automatic outline tool on the canvas: one press outlines the area of the pressed cell.
#include "design/DesignWindow.h"

#include "base/Routines.h"
#include "chart/AutoOutline.h"

#include <exception>

void DesignWindow::Autooutline(int x, int y, int colour) {
    try {
        // The press took the undo snapshot; the lines take the current colour, the colour given
        // only keeps an area from being outlined in its own colour.
        ::Autooutline(*this, x, y, colour, currcolor);
        Redraw(false, false);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Error in autooutline ") + QString::fromUtf8(e.what()));
    }
}
