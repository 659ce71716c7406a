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

// ---- viewport and motif files ----
void DesignWindow::addViewport(int, int, int, int) {
    notAvailable("addViewport");
}
