#include "render/ClipPicture.h"

#include <QPainter>
#include <QPolygonF>

namespace {

QColor clipColour(const InternalClip& clip, int c) {
    if (c <= 0 || c >= InternalClip::kSlots) return {};
    QColor colour = clip.palRGB[std::size_t(c)];
    if (!colour.isValid()) colour = Qt::black;
    if (colour.rgb() == QColor(Qt::white).rgb()) colour = QColor(0xFA, 0xFA, 0xFA);
    return colour;
}

} // namespace

void rendermotif(QPainter& g, const InternalClip& clip, int cw, int ch) {
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    for (int x = clip.selleft; x <= clip.selright; ++x)
        for (int y = clip.seltop; y <= clip.selbottom; ++y) {
            int c1 = 0, c2 = 0, dir = 0;
            clip.GetAll(x, y, c1, c2, dir);
            if (c1 == 0 && c2 == 0) continue;
            const double left = double(x - clip.selleft) * cw, top = double(y - clip.seltop) * ch;
            if (dir == 0) {
                g.fillRect(QRectF(left, top, cw, ch), clipColour(clip, c1));
                continue;
            }
            const QPointF tl(left, top), tr(left + cw, top), bl(left, top + ch), br(left + cw, top + ch);
            // Direction 1: colour 1 lower left, colour 2 upper right; direction 2: colour 1 upper
            // left, colour 2 lower right.
            const QPolygonF first = dir == 1 ? QPolygonF({tl, bl, br}) : QPolygonF({tl, tr, bl});
            const QPolygonF second = dir == 1 ? QPolygonF({tl, tr, br}) : QPolygonF({tr, br, bl});
            g.setPen(Qt::NoPen);
            if (c1 > 0) {
                g.setBrush(clipColour(clip, c1));
                g.drawPolygon(first);
            }
            if (c2 > 0) {
                g.setBrush(clipColour(clip, c2));
                g.drawPolygon(second);
            }
        }
    g.setBrush(Qt::NoBrush);
    for (const auto& [key, b] : clip.bs_copy) {
        const QColor colour = clipColour(clip, int(b.cul));
        if (!colour.isValid()) continue;
        g.setPen(QPen(colour, std::max(1, cw / 5)));
        g.drawLine(QPointF((b.x1 - clip.selleft) * cw, (b.y1 - clip.seltop) * ch),
                   QPointF((b.x2 - clip.selleft) * cw, (b.y2 - clip.seltop) * ch));
    }
    g.setPen(Qt::NoPen);
    for (const auto& [key, k] : clip.knots_copy) {
        const QColor colour = clipColour(clip, int(k.Cul));
        if (!colour.isValid()) continue;
        g.setBrush(colour);
        const double x = (k.x1 - clip.selleft) * cw, y = (k.y1 - clip.seltop) * ch;
        if (k.bIsBead >= 2 && k.bIsBead <= 9)
            g.drawRect(QRectF(x, y, cw / 2.0, ch / 2.0));
        else
            g.drawEllipse(QPointF(x, y), cw / 3.0, ch / 3.0);
    }
    g.restore();
}
