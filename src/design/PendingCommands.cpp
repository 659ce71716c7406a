// Window forms of commands whose areas are not built yet: each says so in the log rather than
// doing nothing silently. An area that is built removes its entries here.
#include "design/DesignWindow.h"

#include "base/Routines.h"

namespace {
void notAvailable(const char* name) {
    Routines::WriteLog(QString::fromLatin1(name) + QStringLiteral(" is not available yet"));
}
} // namespace

void DesignWindow::canvasmdrag(int, int, bool) {
    notAvailable("canvasmdrag");
}

void DesignWindow::Add_Rect(int, int, int, int, int, int) {
    notAvailable("Add_Rect");
}

void DesignWindow::Add_Line(double, double, double, double, int) {
    notAvailable("Add_Line");
}

void DesignWindow::DrawShape(int, int, int, int, int, int, int) {
    notAvailable("DrawShape");
}

void DesignWindow::Add_bs(double, double, double, double, int, int) {
    notAvailable("Add_bs");
}

void DesignWindow::FloodFill(int, int, int, bool) {
    notAvailable("FloodFill");
}

void DesignWindow::FloodFill_motif(int, int, int, bool) {
    notAvailable("FloodFill_motif");
}

bool DesignWindow::RemoveBS(double, double) {
    notAvailable("RemoveBS");
    return false;
}

bool DesignWindow::removebead(double, double, int) {
    notAvailable("removebead");
    return false;
}

void DesignWindow::StartSelector(int, int, int, int) {
    notAvailable("StartSelector");
}

void DesignWindow::Kill_Selector() {
    notAvailable("Kill_Selector");
}

void DesignWindow::change_cursor() {
    notAvailable("change_cursor");
}

void DesignWindow::SetDrawMode(int mode) {
    iDrawMode = mode;
}

void DesignWindow::Setbuttons() {
    notAvailable("Setbuttons");
}
