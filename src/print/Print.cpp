#include "print/Print.h"

#include "base/Routines.h"

PrintJob::PrintJob(Chart& c, DesignViewState& v, SymbolTiles& t, RenderSettings& s)
    : chart(c), view(v), tiles(t), settings(s) {}

int PrintJob::Print(const PrintRequest& req) {
    Q_UNUSED(req);
    Routines::WriteLog(QStringLiteral("Printing is not available yet"));
    return 0;
}
