#pragma once
// A stand-in for the page layout: a given number of chart and key pages, the page asked for drawn
// in full (a numbered grey sheet) and the others 1 x 1, page files written when asked, and every
// call recorded.
#include "print/Print.h"
#include "print/PrintOutputs.h"

#include <QDir>
#include <QPainter>

#include <functional>
#include <stdexcept>

struct FakePages {
    int chartPages = 4;
    int keyPages = 1;
    QSize size{1100, 850};
    QString folder; // page files go here
    QList<PrintRequest> calls;
    bool fail = false;
    std::function<void()> onCall; // runs at each call, before the pages are made

    int operator()(PrintJob& job, const PrintRequest& r) {
        calls.append(r);
        if (onCall) onCall();
        if (fail) throw std::runtime_error("injected page failure");
        job.pages.clear();
        const int total = chartPages + (r.printKey && !r.noKey ? keyPages : 0);
        for (int i = 0; i < total; ++i) {
            const bool full = r.pageFiles > 0 || (r.preview && i == r.pageWanted);
            QImage page = full ? picture(i) : QImage(1, 1, QImage::Format_ARGB32);
            if (r.pageFiles > 0 && !folder.isEmpty()) page.save(QDir(folder).filePath(pageFileName(i + 1)), "PNG");
            job.pages.append(full && r.pageFiles > 0 && i != r.pageWanted ? QImage(1, 1, QImage::Format_ARGB32)
                                                                          : page);
        }
        return chartPages;
    }

    QImage picture(int i) const {
        QImage page(size, QImage::Format_ARGB32);
        page.fill(QColor(200, 200, 200));
        QPainter g(&page);
        g.setPen(Qt::black);
        g.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
        g.drawText(page.rect(), Qt::AlignCenter, QStringLiteral("Page %1").arg(i + 1));
        return page;
    }
};
