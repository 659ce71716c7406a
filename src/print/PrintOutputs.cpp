#include "print/PrintOutputs.h"

#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

QString pageFileName(int n) {
    return QStringLiteral("Page%1.png").arg(n, 2, 10, QLatin1Char('0'));
}

namespace {
void removeFirst(QString& s, const QString& what) {
    const int at = int(s.indexOf(what, 0, Qt::CaseInsensitive));
    if (at >= 0) s.remove(at, what.size());
}
} // namespace

QString exportBaseName(const QString& title, bool forPdf) {
    QString s = title;
    removeFirst(s, QStringLiteral(":"));
    removeFirst(s, QStringLiteral("/"));
    removeFirst(s, QStringLiteral("\\"));
    s.remove(QLatin1Char('.'));
    s.remove(QStringLiteral("chart"), Qt::CaseInsensitive);
    if (forPdf)
        s.remove(QStringLiteral("border"), Qt::CaseInsensitive);
    else
        removeFirst(s, QStringLiteral("border"));
    return s;
}

QSize fittedPageSize(const QSize& page, const QSize& canvas) {
    const int s = std::min(canvas.width(), canvas.height());
    if (page.width() <= 0 || page.height() <= 0 || s <= 0) return {std::max(s, 0), std::max(s, 0)};
    if (page.width() > page.height())
        return {s, int(qint64(s) * page.height() / page.width())};
    return {int(qint64(s) * page.width() / page.height()), s};
}

QString offsetLabel(int value, const QString& axisText) {
    if (value == 0) return axisText;
    return QString::number(value) + QLatin1Char(' ') + axisText;
}

QString plainNumber(double value) {
    return QLocale::c().toString(value, 'g', 12);
}

int pageFactorFor(const QSize& picture, const QSizeF& paperPoints) {
    const double longPicture = std::max(picture.width(), picture.height());
    const double longPaper = std::max(paperPoints.width(), paperPoints.height());
    if (longPaper <= 0) return 1;
    // 144 px per inch at factor 1 is 2 px per point.
    return std::max(1, int(std::lround(longPicture / (2.0 * longPaper))));
}

bool writePagesPdf(int count, const std::function<QImage(int)>& pageAt, const QString& target, int factor,
                   const PagesPdfInfo& info) {
    factor = std::max(1, factor);
    QPdfWriter writer(target);
    writer.setCreator(info.creator);
    writer.setTitle(info.title);
    writer.setResolution(72); // painter units are points
    QPainter painter;
    bool started = false;
    for (int i = 0; i < count; ++i) {
        const QImage page = pageAt(i);
        if (page.isNull()) continue;
        const QSizeF pt(page.width() * 72.0 / (144.0 * factor), page.height() * 72.0 / (144.0 * factor));
        const QPageLayout layout(QPageSize(pt, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                 QPageLayout::Portrait, QMarginsF());
        if (!started) {
            writer.setPageLayout(layout);
            if (!painter.begin(&writer)) return false;
            started = true;
        } else {
            writer.setPageLayout(layout);
            if (!writer.newPage()) return false;
        }
        painter.drawImage(QRectF(QPointF(0, 0), pt), page);
    }
    if (!started) {
        // A document needs a page; an empty export still gives a valid file.
        if (!painter.begin(&writer)) return false;
    }
    return painter.end();
}
