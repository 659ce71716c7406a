#include "pdf/ui/PdfDialogPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <utility>

namespace {

const QColor kPaper(255, 255, 255);
const QColor kDesk(214, 218, 224);
const QColor kInk(60, 60, 60);
const QColor kRule(150, 150, 150);

QImage blank(QSize size, const QColor& fill) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// A sheet of paper with a soft shadow, inside r.
QRectF sheet(QPainter& g, const QRectF& r) {
    const QRectF paper = r.adjusted(0, 0, -2, -2);
    g.fillRect(paper.translated(2, 2), QColor(0, 0, 0, 50));
    g.fillRect(paper, kPaper);
    g.setPen(QPen(kRule, 1));
    g.drawRect(paper);
    return paper;
}

// The heart of 9 x 8 cells, as stitched: 1 red, 2 dark red, 0 empty.
constexpr std::array<const char*, 8> kHeart = {"011000110", "122101221", "122212221", "122222221",
                                               "012222210", "001222100", "000121000", "000010000"};

void heart(QPainter& g, const QRectF& box, const QColor& dark = QColor(150, 20, 40),
           const QColor& light = QColor(225, 45, 70)) {
    const double cell = std::min(box.width() / 9, box.height() / 8);
    const QPointF origin(box.center().x() - 4.5 * cell, box.center().y() - 4 * cell);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 9; ++x) {
            const char c = kHeart[size_t(y)][x];
            if (c == '0') continue;
            const QRectF r(origin.x() + x * cell, origin.y() + y * cell, cell, cell);
            g.fillRect(r, c == '1' ? dark : light);
            // The cross of the stitch.
            if (cell >= 4) {
                g.setPen(QPen(QColor(255, 255, 255, 90), std::max(1.0, cell / 6)));
                g.drawLine(r.topLeft() + QPointF(1, 1), r.bottomRight() - QPointF(1, 1));
                g.drawLine(r.topRight() + QPointF(-1, 1), r.bottomLeft() + QPointF(1, -1));
            }
        }
}

void grid(QPainter& g, const QRectF& r, int across, int down) {
    g.setPen(QPen(QColor(190, 190, 200), 1));
    for (int i = 1; i < across; ++i) {
        const double x = r.left() + r.width() * i / across;
        g.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    for (int j = 1; j < down; ++j) {
        const double y = r.top() + r.height() * j / down;
        g.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

} // namespace

QImage pdfPreviewIllustration(QSize size) {
    QImage image = blank(size, kDesk);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    const double w = image.width(), h = image.height();
    const double pw = std::min(w * 0.8, h * 0.8 / 1.414);
    const QRectF paper = sheet(g, QRectF((w - pw) / 2, h * 0.08, pw, pw * 1.414));
    // Title lines, then the picture in a thin frame.
    g.fillRect(QRectF(paper.left() + pw * 0.2, paper.top() + pw * 0.08, pw * 0.6, std::max(2.0, pw * 0.06)), kInk);
    g.fillRect(QRectF(paper.left() + pw * 0.3, paper.top() + pw * 0.18, pw * 0.4, std::max(1.0, pw * 0.03)), kRule);
    const QRectF picture(paper.left() + pw * 0.12, paper.top() + pw * 0.3, pw * 0.76, pw * 0.76);
    g.fillRect(picture, QColor(248, 244, 232));
    g.setPen(QPen(kRule, 1));
    g.drawRect(picture);
    heart(g, picture.adjusted(pw * 0.08, pw * 0.08, -pw * 0.08, -pw * 0.08));
    return image;
}

QImage pdfFramedViewHint(QSize size) {
    QImage image = blank(size, QColor(236, 226, 206)); // the wall
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    const double w = image.width(), h = image.height();
    const QRectF frame(w * 0.18, h * 0.16, w * 0.64, h * 0.68);
    const double rim = std::max(3.0, w * 0.08);
    g.fillRect(frame.translated(3, 3), QColor(0, 0, 0, 60));
    g.fillRect(frame, QColor(139, 90, 43));
    g.setPen(QPen(QColor(95, 60, 25), 1));
    g.drawRect(frame);
    const QRectF mount = frame.adjusted(rim, rim, -rim, -rim);
    g.fillRect(mount, QColor(250, 248, 240));
    // Empty until a framed view is made: a dashed outline where the picture goes, and a plus.
    g.setPen(QPen(kRule, 1, Qt::DashLine));
    g.drawRect(mount.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));
    g.setPen(QPen(QColor(120, 120, 120), std::max(2.0, w / 40), Qt::SolidLine, Qt::RoundCap));
    const QPointF c = mount.center();
    const double arm = std::min(mount.width(), mount.height()) * 0.18;
    g.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
    g.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
    return image;
}

QImage pdfPageMapIcon(QSize size) {
    QImage image = blank(size, kPaper);
    QPainter g(&image);
    const double w = image.width(), h = image.height();
    const QRectF r(1, 1, w - 3, h - 3);
    // A chart in colour blocks under a 2 x 2 division into pages.
    const std::array<QColor, 4> colours = {QColor(64, 140, 200), QColor(120, 190, 90), QColor(235, 180, 60),
                                           QColor(210, 80, 80)};
    const int cells = 6;
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x)
            g.fillRect(QRectF(r.left() + r.width() * x / cells, r.top() + r.height() * y / cells, r.width() / cells + 1,
                              r.height() / cells + 1),
                       colours[size_t((x / 2 + y / 3 + x * y) % 4)].lighter(130));
    g.setPen(QPen(kInk, std::max(1.0, w / 20)));
    g.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    g.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    g.setPen(QPen(kInk, 1));
    g.drawRect(r);
    if (h >= 16) {
        QFont f;
        f.setPixelSize(std::max(6, int(h / 3)));
        f.setBold(true);
        g.setFont(f);
        for (int k = 0; k < 4; ++k) {
            const QRectF q(r.left() + (k % 2) * r.width() / 2, r.top() + (k / 2) * r.height() / 2, r.width() / 2,
                           r.height() / 2);
            g.drawText(q, Qt::AlignCenter, QString::number(k + 1));
        }
    }
    return image;
}

QImage pdfWidthIllustration(QSize size, bool whole) {
    QImage image = blank(size, kDesk);
    QPainter g(&image);
    const double w = image.width(), h = image.height();
    if (whole) {
        const double pw = std::min(w * 0.7, h * 0.85 / 1.414);
        const QRectF paper = sheet(g, QRectF((w - pw) / 2, (h - pw * 1.414) / 2, pw, pw * 1.414));
        const QRectF chart = paper.adjusted(pw * 0.12, pw * 0.25, -pw * 0.12, -pw * 0.5);
        g.fillRect(chart, QColor(120, 170, 220));
        grid(g, chart, 6, 4);
        return image;
    }
    // Four pages, each holding a part of the chart.
    const double pw = std::min(w * 0.42, h * 0.42 / 1.414);
    for (int k = 0; k < 4; ++k) {
        const QRectF place(w / 2 - pw - 2 + (k % 2) * (pw + 4), h / 2 - pw * 1.414 - 2 + (k / 2) * (pw * 1.414 + 4), pw,
                           pw * 1.414);
        const QRectF paper = sheet(g, place);
        const QRectF chart = paper.adjusted(pw * 0.1, pw * 0.1, -pw * 0.1, -pw * 0.1);
        g.fillRect(chart, QColor(120, 170, 220));
        grid(g, chart, 3, 4);
    }
    return image;
}

QImage pdfKeyIllustration(QSize size, bool perPage) {
    QImage image = blank(size, kDesk);
    QPainter g(&image);
    const double w = image.width(), h = image.height();
    const double pw = std::min(w * 0.42, h * 0.8 / 1.414);
    const std::array<QColor, 4> threads = {QColor(200, 40, 60), QColor(60, 120, 200), QColor(90, 170, 70),
                                           QColor(240, 190, 40)};
    const auto keyRows = [&](const QRectF& r, int rows) {
        const double rh = r.height() / rows;
        for (int i = 0; i < rows; ++i) {
            const QRectF row(r.left(), r.top() + i * rh, r.width(), rh);
            g.fillRect(QRectF(row.left(), row.top() + rh * 0.15, rh * 0.7, rh * 0.7), threads[size_t(i % 4)]);
            g.fillRect(QRectF(row.left() + rh, row.top() + rh * 0.35, row.width() - rh * 1.2, std::max(1.0, rh * 0.3)),
                       kRule);
        }
    };
    for (int k = 0; k < 2; ++k) {
        const QRectF paper = sheet(g, QRectF(w / 2 - pw - 3 + k * (pw + 6), (h - pw * 1.414) / 2, pw, pw * 1.414));
        const bool keyPage = !perPage && k == 1;
        if (keyPage) {
            keyRows(paper.adjusted(pw * 0.1, pw * 0.12, -pw * 0.1, -pw * 0.4), 6);
            continue;
        }
        const QRectF chart = paper.adjusted(pw * 0.1, pw * 0.12, -pw * 0.1, perPage ? -pw * 0.55 : -pw * 0.2);
        g.fillRect(chart, QColor(120, 170, 220));
        grid(g, chart, 4, 4);
        if (perPage) keyRows(QRectF(chart.left(), chart.bottom() + pw * 0.08, chart.width(), pw * 0.35), 3);
    }
    return image;
}

QImage pdfColourwaysIllustration(QSize size) {
    QImage image = blank(size, kPaper);
    QPainter g(&image);
    const double w = image.width(), h = image.height();
    // The same heart in three colourways.
    const std::array<std::pair<QColor, QColor>, 3> ways = {std::pair{QColor(150, 20, 40), QColor(225, 45, 70)},
                                                           std::pair{QColor(20, 70, 150), QColor(60, 140, 230)},
                                                           std::pair{QColor(30, 110, 40), QColor(90, 190, 80)}};
    for (int k = 0; k < 3; ++k)
        heart(g, QRectF(k * w / 3 + 1, 1, w / 3 - 2, h - 2), ways[size_t(k)].first, ways[size_t(k)].second);
    return image;
}
