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

bool DesignWindow::Between(double a, double b, double c) {
    return a > b ? (b <= c && c <= a) : (a <= c && c <= b);
}

// ---- cut and paste ----
void DesignWindow::DoCut(bool) {
    notAvailable("DoCut");
}

void DesignWindow::DoPaste(bool) {
    notAvailable("DoPaste");
}

void Kestrova::CopyToInternalClip(int) {
    notAvailable("CopyToInternalClip");
}

QString Kestrova::PasteintoDocument(int, int, int, int, bool) {
    notAvailable("PasteintoDocument");
    return {};
}

void Kestrova::PasteintoDocumentOffset(int, double, double, int, bool) {
    notAvailable("PasteintoDocumentOffset");
}

void Kestrova::PasteintoDocumentNoMatches(int, int, int, int, bool) {
    notAvailable("PasteintoDocumentNoMatches");
}

void Kestrova::PasteAsNew() {
    notAvailable("PasteAsNew");
}

void Kestrova::edrot(bool) {
    notAvailable("edrot");
}

void Kestrova::rot180() {
    notAvailable("rot180");
}

void Kestrova::rot270() {
    notAvailable("rot270");
}

void Kestrova::rot45left() {
    notAvailable("rot45left");
}

void Kestrova::rot45right() {
    notAvailable("rot45right");
}

void Kestrova::fliplr() {
    notAvailable("fliplr");
}

void Kestrova::flipud() {
    notAvailable("flipud");
}

void Kestrova::edrot_inmem(bool) {
    notAvailable("edrot_inmem");
}

void Kestrova::fliplr_inmem() {
    notAvailable("fliplr_inmem");
}

void Kestrova::flipud_inmem() {
    notAvailable("flipud_inmem");
}

// ---- structure edits ----
void DesignWindow::Find_Used_Area(int& x1, int& y1, int& x2, int& y2, bool) {
    notAvailable("Find_Used_Area");
    x1 = ChartWidth;
    y1 = ChartHeight;
    x2 = -1;
    y2 = 0;
}

void DesignWindow::MoveTopLeft(bool) {
    notAvailable("MoveTopLeft");
}

void DesignWindow::doshrink() {
    notAvailable("doshrink");
}

void DesignWindow::AutoCent(bool) {
    notAvailable("AutoCent");
}

void DesignWindow::InsertRow(int, int) {
    notAvailable("InsertRow");
}

void DesignWindow::InsertColumn(int, int) {
    notAvailable("InsertColumn");
}

void DesignWindow::RemoveRows(int, int) {
    notAvailable("RemoveRows");
}

void DesignWindow::RemoveCols(int, int) {
    notAvailable("RemoveCols");
}

void DesignWindow::DoCrop2019(bool, bool) {
    notAvailable("DoCrop2019");
}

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
