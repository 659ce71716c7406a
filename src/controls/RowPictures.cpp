/*
 * Chooses a list-row picture by the ending of a file name, then either loads it from the Qt
 * resources or paints it afresh; nothing is cached, so each call builds a new image.
 */
#include "controls/RowPictures.h"

#include <QPainter>

namespace RowPictures {

QImage threadList() {
    return QImage(QStringLiteral(":/menus/icons/manual.png"));
}

QImage colourPalette() {
    QImage pic(40, 40, QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::transparent);
    QPainter g(&pic);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(QPen(QColor(60, 60, 60), 3));
    const QColor dots[] = {QColor(220, 40, 40), QColor(40, 160, 40), QColor(40, 80, 220), QColor(240, 200, 30)};
    g.setBrush(QColor(235, 215, 180));
    g.drawEllipse(QRectF(3, 5, 34, 30));
    g.setPen(Qt::NoPen);
    // The dots fill a 2 by 2 grid row by row: i = 3 gives column 1 and row 1, so its corner is at
    // (22, 21).
    for (int i = 0; i < 4; ++i) {
        g.setBrush(dots[i]);
        g.drawEllipse(QRectF(8 + (i % 2) * 14, 10 + (i / 2) * 11, 9, 9));
    }
    return pic;
}

QImage forFile(const QString& name) {
    if (name.endsWith(QLatin1String(".threads"), Qt::CaseInsensitive)) return threadList();
    if (name.endsWith(QLatin1String(".palette"), Qt::CaseInsensitive)) return colourPalette();
    return {};
}

} // namespace RowPictures
