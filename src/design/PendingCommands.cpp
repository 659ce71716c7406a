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

// ---- layers ----
void DesignWindow::LayerSetPos(int, int, int, int, int) {
    notAvailable("LayerSetPos");
}

void DesignWindow::Layer_Merge(int, const QString&) {
    notAvailable("Layer_Merge");
}

void DesignWindow::Layer_SizeToHalf(int, int) {
    notAvailable("Layer_SizeToHalf");
}

void DesignWindow::LayerList_EditLayer(int, const QString&, const QString&) {
    notAvailable("LayerList_EditLayer");
}

void DesignWindow::Layer_InsertPicture(const QString&) {
    notAvailable("Layer_InsertPicture");
}

bool DesignWindow::layer_detecthit(int, int) {
    return false;
}

void DesignWindow::layers_switchview() {
    notAvailable("layers_switchview");
}

// Until the layers panel view exists: the selection is a number and nothing repaints.
void DesignWindow::selectLayerRow(int row) {
    mLayerListIndex = row;
}

void DesignWindow::layerRowsChanged() {}

// ---- viewport, printing and motif files ----
void DesignWindow::addViewport(int, int, int, int) {
    notAvailable("addViewport");
}

void DesignWindow::StartPrintJob(bool, bool, bool) {
    notAvailable("StartPrintJob");
}

void DesignWindow::saveasmotif(bool, bool, const QString&) {
    notAvailable("saveasmotif");
}
