#include "render/PageRenderer.h"

#include "base/Routines.h"

#include <QPainter>

void renderpage(PageSource& src, QPainter* g, const PageRenderArgs& a) {
    Q_UNUSED(src);
    Q_UNUSED(a);
    if (!g) {
        Routines::WriteLog(QStringLiteral("g is null in renderpage"));
        return;
    }
    g->fillRect(QRect(0, 0, g->device()->width(), g->device()->height()), Qt::white);
}
