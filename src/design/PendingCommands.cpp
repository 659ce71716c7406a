// Window forms of commands whose areas are not built yet: each says so in the log rather than
// doing nothing silently. An area that is built removes its entries here.
#include "design/DesignWindow.h"

#include "app/Kestrova.h"
#include "base/Routines.h"

namespace {
void notAvailable(const char* name) {
    Routines::WriteLog(QString::fromLatin1(name) + QStringLiteral(" is not available yet"));
}
} // namespace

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

void DesignWindow::Autooutline(int, int, int) {
    notAvailable("Autooutline");
}

void DesignWindow::AutoHS(int, int) {
    notAvailable("AutoHS");
}

void DesignWindow::doselectmenu() {
    notAvailable("doselectmenu");
}

void DesignWindow::LayerSetPos(int, int, int, int, int) {
    notAvailable("LayerSetPos");
}

void Kestrova::PasteintoDocument(int, int, int, int, bool) {
    notAvailable("PasteintoDocument");
}

void Kestrova::PasteintoDocumentOffset(int, double, double, int, bool) {
    notAvailable("PasteintoDocumentOffset");
}
