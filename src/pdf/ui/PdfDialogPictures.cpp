/*
 * Paints small illustrations into QImages, with sizes and positions mostly worked out as fractions
 * of the requested size. Each picture function follows the same path: blank makes a filled image,
 * a QPainter opens on it, shapes go down from back to front, and the image is returned. The
 * helpers sheet, heart and grid draw the repeated motifs; sheet also returns the paper's
 * rectangle, from which callers place what lies on the page. The helpers leave their last pen set
 * on the painter, so callers set their own pen afterwards. No state is kept between calls apart
 * from the constant colours and the heart pattern.
 */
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

// A painter cannot open on a null image, so an empty size is raised to 1 x 1. The format has an
// alpha channel, which the callers that fill with transparent depend on.
QImage blank(QSize size, const QColor& fill) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// A sheet of paper with a soft shadow, inside r.
QRectF sheet(QPainter& g, const QRectF& r) {
    // The paper is 2 smaller than r each way, so the shadow, shifted by 2, ends exactly at r's
    // edge. Callers must measure from the returned paper rather than from r.
    const QRectF paper = r.adjusted(0, 0, -2, -2);
    g.fillRect(paper.translated(2, 2), QColor(0, 0, 0, 50));
    g.fillRect(paper, kPaper);
    g.setPen(QPen(kRule, 1));
    // drawRect also fills with the painter's current brush, so sheet has to be called before a
    // caller sets one; otherwise the white paper would be painted over.
    g.drawRect(paper);
    return paper;
}

// The heart of 9 x 8 cells, as stitched: 1 red, 2 dark red, 0 empty.
constexpr std::array<const char*, 8> kHeart = {"011000110", "122101221", "122212221", "122222221",
                                               "012222210", "001222100", "000121000", "000010000"};

void heart(QPainter& g, const QRectF& box, const QColor& dark = QColor(150, 20, 40),
           const QColor& light = QColor(225, 45, 70)) {
    // The smaller ratio keeps the cells square and the whole heart inside the box, centred. A box
    // of 90 x 64 gives min(10, 8) = 8, so the heart is 72 x 64 and starts 9 in from the left.
    const double cell = std::min(box.width() / 9, box.height() / 8);
    const QPointF origin(box.center().x() - 4.5 * cell, box.center().y() - 4 * cell);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 9; ++x) {
            const char c = kHeart[size_t(y)][x];
            if (c == '0') continue;
            const QRectF r(origin.x() + x * cell, origin.y() + y * cell, cell, cell);
            // Cells marked 1, which form the rim, take dark; cells marked 2, the inside, take
            // light.
            g.fillRect(r, c == '1' ? dark : light);
            // The cross of the stitch.
            if (cell >= 4) {
                // Cells under 4 pixels stay plain, since strokes at least 1 wide would hide their
                // colour. The half-transparent white lets the thread colour show through, and the
                // stroke only widens once a cell is larger than 6.
                g.setPen(QPen(QColor(255, 255, 255, 90), std::max(1.0, cell / 6)));
                g.drawLine(r.topLeft() + QPointF(1, 1), r.bottomRight() - QPointF(1, 1));
                g.drawLine(r.topRight() + QPointF(-1, 1), r.bottomLeft() + QPointF(1, -1));
            }
        }
}

// Draws inner lines only: 4 across gives 3 vertical lines, and the outer edge is left to the
// caller. Each position is worked out from r itself, so rounding does not add up from line to
// line.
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
    // The page has the 1 : 1.414 shape of A-series paper and takes the width that fits both ways.
    // At 200 x 200 that is min(160, 113.1) = 113.1, giving a page 160 high. The contents are sized
    // from pw, so they scale together.
    const double pw = std::min(w * 0.8, h * 0.8 / 1.414);
    const QRectF paper = sheet(g, QRectF((w - pw) / 2, h * 0.08, pw, pw * 1.414));
    // Title lines, then the picture in a thin frame.
    g.fillRect(QRectF(paper.left() + pw * 0.2, paper.top() + pw * 0.08, pw * 0.6, std::max(2.0, pw * 0.06)), kInk);
    g.fillRect(QRectF(paper.left() + pw * 0.3, paper.top() + pw * 0.18, pw * 0.4, std::max(1.0, pw * 0.03)), kRule);
    const QRectF picture(paper.left() + pw * 0.12, paper.top() + pw * 0.3, pw * 0.76, pw * 0.76);
    g.fillRect(picture, QColor(248, 244, 232));
    g.setPen(QPen(kRule, 1));
    g.drawRect(picture);
    // The inset leaves a box 0.60 pw square. The heart's 9 columns limit it there, so a cell is pw
    // / 15, and the stitch crosses appear once pw reaches 60.
    heart(g, picture.adjusted(pw * 0.08, pw * 0.08, -pw * 0.08, -pw * 0.08));
    return image;
}

QImage pdfFramedViewHint(QSize size) {
    QImage image = blank(size, QColor(236, 226, 206)); // the wall
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    const double w = image.width(), h = image.height();
    const QRectF frame(w * 0.18, h * 0.16, w * 0.64, h * 0.68);
    // The rim never gets thinner than 3, so the frame still reads as one at small sizes. At a
    // width of 100 the frame is 64 wide, the rim 8 and the mount 48.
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
    // The arm is measured from the centre, so the whole plus spans 36 percent of the mount's
    // shorter side.
    const double arm = std::min(mount.width(), mount.height()) * 0.18;
    g.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
    g.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
    return image;
}

QImage pdfPageMapIcon(QSize size) {
    QImage image = blank(size, kPaper);
    QPainter g(&image);
    const double w = image.width(), h = image.height();
    // The margin keeps the outline, drawn last on this rectangle, inside the image on all four
    // sides.
    const QRectF r(1, 1, w - 3, h - 3);
    // A chart in colour blocks under a 2 x 2 division into pages.
    const std::array<QColor, 4> colours = {QColor(64, 140, 200), QColor(120, 190, 90), QColor(235, 180, 60),
                                           QColor(210, 80, 80)};
    // Six divides evenly by the two pages each way, so every page gets 3 x 3 blocks and the
    // dividing lines fall on block edges.
    const int cells = 6;
    // Each block is drawn 1 larger than its share so that rounding leaves no gaps; its right and
    // lower neighbours then paint over the excess. The divisions in the colour index are
    // whole-number ones: x 3, y 4 gives 1 + 1 + 12 = 14, and 14 % 4 picks colour 2.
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
    // Below 16 high the page numbers are left out, as the quarters are too small for them. The
    // size is set in pixels, so the digits follow the picture's height and not the screen's
    // resolution: a height of 48 gives 16.
    if (h >= 16) {
        QFont f;
        f.setPixelSize(std::max(6, int(h / 3)));
        f.setBold(true);
        g.setFont(f);
        for (int k = 0; k < 4; ++k) {
            // k % 2 picks the column and k / 2, a whole-number division, the row, so the pages
            // number left to right and then down: k 2 is the lower left quarter, page 3.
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
        // The deeper bottom inset leaves half a page width free under the chart, so the whole
        // chart visibly fits on one sheet with room to spare.
        const QRectF chart = paper.adjusted(pw * 0.12, pw * 0.25, -pw * 0.12, -pw * 0.5);
        g.fillRect(chart, QColor(120, 170, 220));
        grid(g, chart, 6, 4);
        return image;
    }
    // Four pages, each holding a part of the chart.
    const double pw = std::min(w * 0.42, h * 0.42 / 1.414);
    // The four places stand round the image's centre with a gap of 4. With w 100 and pw 40 the
    // columns start at 8 and 52, so the first ends at 48.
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
    // Sizes in a row follow its height rh: the swatch is 0.7 rh square with 0.15 rh above and
    // below, and the line starts at rh and stops 0.2 rh short of the right edge. Colours repeat
    // after four rows.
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
        // Without perPage the first sheet holds only the chart and the second only the key; with
        // it both sheets hold a chart and a short key.
        const bool keyPage = !perPage && k == 1;
        if (keyPage) {
            keyRows(paper.adjusted(pw * 0.1, pw * 0.12, -pw * 0.1, -pw * 0.4), 6);
            continue;
        }
        // With perPage the chart stops 0.55 pw above the paper's bottom. The key takes a 0.08 pw
        // gap and 0.35 pw of height from that, leaving 0.12 pw, the same as the top margin.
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
    // Each heart gets a third of the width less a 1 pixel margin on either side: at w 90 the boxes
    // start at 1, 31 and 61 and are 28 wide. Each pair holds dark first, then light, in the order
    // heart takes them.
    for (int k = 0; k < 3; ++k)
        heart(g, QRectF(k * w / 3 + 1, 1, w / 3 - 2, h - 2), ways[size_t(k)].first, ways[size_t(k)].second);
    return image;
}

QImage pdfPaneIcon(int pane, QSize size) {
    QImage image = blank(size, Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing, true);
    const QRectF all(0, 0, size.width(), size.height());
    // Shapes are laid out on a 16 x 16 raster: a 32 x 32 icon has u 2 and a page of 20 x 28 at (6,
    // 2). In a size that is not square the page keeps to the upper left instead of being centred.
    const double u = std::min(all.width(), all.height()) / 16; // a sixteenth of the icon
    const QRectF page(all.left() + 3 * u, all.top() + u, 10 * u, 14 * u);
    // Pane 7 has no case of its own: it is drawn by default, as is any number outside 0 to 6.
    switch (pane) {
    case 0: { // a page with its margins and the arrows of its size
        const QRectF paper = sheet(g, page);
        g.setPen(QPen(QColor(120, 120, 220), std::max(1.0, u / 3), Qt::DashLine));
        g.drawRect(paper.adjusted(1.5 * u, 1.5 * u, -1.5 * u, -1.5 * u));
        g.setPen(QPen(kInk, std::max(1.0, u / 2)));
        g.drawLine(QPointF(paper.left() + u, paper.center().y()), QPointF(paper.right() - u, paper.center().y()));
        g.drawLine(QPointF(paper.center().x(), paper.top() + u), QPointF(paper.center().x(), paper.bottom() - u));
        break;
    }
    case 1: { // a chart in symbols on its grid
        const QRectF paper = sheet(g, page);
        const QRectF cells = paper.adjusted(u, 2 * u, -u, -2 * u);
        grid(g, cells, 4, 5);
        // grid has left its pale pen set, so the ink pen must come after it. Circles and strokes
        // then alternate like a chessboard, with a stroke in the top left cell.
        g.setPen(QPen(kInk, std::max(1.0, u / 2)));
        g.setBrush(Qt::NoBrush);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 4; ++x) {
                const QRectF c(cells.left() + cells.width() * x / 4, cells.top() + cells.height() * y / 5,
                               cells.width() / 4, cells.height() / 5);
                if ((x + y) % 2) g.drawEllipse(c.adjusted(c.width() / 4, c.height() / 4, -c.width() / 4, -c.height() / 4));
                else g.drawLine(c.topLeft() + QPointF(c.width() / 4, c.height() / 4), c.bottomRight() - QPointF(c.width() / 4, c.height() / 4));
            }
        break;
    }
    case 2: // the preview page: a heart under the title
        // sheet runs first, as the argument of heart, so the paper lies under both the heart and
        // the title bar. The bar ends 2 u below the page's top and the heart's box starts at 3 u.
        heart(g, sheet(g, page).adjusted(u, 3 * u, -u, -2 * u));
        g.fillRect(QRectF(page.left() + 2 * u, page.top() + u, 6 * u, u), kInk);
        break;
    case 3: { // a cover: a title and a picture
        const QRectF paper = sheet(g, page);
        g.fillRect(paper.adjusted(0, 0, 0, -paper.height() * 0.7), QColor(70, 110, 170));
        heart(g, paper.adjusted(2 * u, 5 * u, -2 * u, -2 * u));
        break;
    }
    case 4: { // the key: swatches with their lines
        const QRectF paper = sheet(g, page);
        const QColor swatches[] = {QColor(200, 40, 50), QColor(240, 160, 30), QColor(40, 120, 60), QColor(40, 70, 160)};
        // The swatches start 1, 4, 7 and 10 u down, so the last ends at 12 u, inside the 14 u
        // page.
        for (int i = 0; i < 4; ++i) {
            const double y = paper.top() + u + i * 3 * u;
            g.fillRect(QRectF(paper.left() + u, y, 2 * u, 2 * u), swatches[i]);
            g.fillRect(QRectF(paper.left() + 4 * u, y + 0.7 * u, 4.5 * u, 0.6 * u), kRule);
        }
        break;
    }
    case 5: { // the document's information: lines of text and an author's pen
        const QRectF paper = sheet(g, page);
        for (int i = 0; i < 5; ++i)
            g.fillRect(QRectF(paper.left() + u, paper.top() + 2 * u + i * 2.2 * u, (i % 2 ? 6 : 8) * u, 0.7 * u), kRule);
        g.setPen(QPen(QColor(40, 40, 140), 1.2 * u, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(all.right() - 2 * u, all.top() + 7 * u), QPointF(all.right() - 6 * u, all.bottom() - 2 * u));
        break;
    }
    // The columns are 7 u apart for pages 6.5 u wide and the rows 7.5 u apart for pages 7 u high,
    // which leaves half a unit between neighbours.
    case 6: // thumbnails: four small pages
        for (int i = 0; i < 4; ++i)
            sheet(g, QRectF(all.left() + (1 + (i % 2) * 7) * u, all.top() + (1 + (i / 2) * 7.5) * u, 6.5 * u, 7 * u));
        break;
    default: { // colour choice: three threads' colours and an arrow between
        const QColor colours[] = {QColor(200, 40, 50), QColor(40, 120, 60), QColor(40, 70, 160)};
        // The circles start at 1, 6 and 11 u and are 4.5 u wide, so the last ends at 15.5 u; the
        // middle one sits 5 u lower.
        for (int i = 0; i < 3; ++i) {
            g.setPen(Qt::NoPen);
            g.setBrush(colours[i]);
            g.drawEllipse(QRectF(all.left() + (1 + i * 5) * u, all.top() + (3 + (i % 2) * 5) * u, 4.5 * u, 4.5 * u));
        }
        g.setPen(QPen(kInk, std::max(1.0, u / 2)));
        g.drawLine(QPointF(all.left() + 2 * u, all.bottom() - 2 * u), QPointF(all.right() - 2 * u, all.bottom() - 2 * u));
        break;
    }
    }
    return image;
}

QImage pdfCoverIllustration(QSize size) {
    QImage image = blank(size, kDesk);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing, true);
    // The cover in front of the book's first page.
    const double w = size.height() * 0.7, h = size.height() - 6;
    // The rear page goes down first, 12 further right and 2 lower than the cover, so only its
    // right and bottom edges stay visible.
    sheet(g, QRectF(size.width() / 2.0 - w / 2 + 8, 3, w, h));
    const QRectF cover = sheet(g, QRectF(size.width() / 2.0 - w / 2 - 4, 1, w, h));
    g.fillRect(QRectF(cover.left(), cover.top(), cover.width(), cover.height() * 0.25), QColor(70, 110, 170));
    heart(g, cover.adjusted(cover.width() * 0.15, cover.height() * 0.35, -cover.width() * 0.15, -cover.height() * 0.1));
    return image;
}

QImage pdfSorterIllustration(QSize size) {
    QImage image = blank(size, kDesk);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing, true);
    // A thread sorter card: a hole for each thread, its colour looped through and its number beside.
    const QRectF card = sheet(g, QRectF(4, 4, size.width() - 8, size.height() - 8));
    const QColor threads[] = {QColor(200, 40, 50), QColor(240, 160, 30), QColor(40, 120, 60),
                              QColor(40, 70, 160),  QColor(120, 60, 20),  QColor(0, 0, 0)};
    const int rows = 3, cols = 2;
    const double cw = card.width() / cols, rh = card.height() / rows;
    // i % cols is the column and i / cols the row, so i 3 is the right hole of the second row. The
    // threads array needs an entry for each of the rows * cols holes.
    for (int i = 0; i < rows * cols; ++i) {
        const QPointF hole(card.left() + cw * (i % cols) + cw * 0.3, card.top() + rh * (i / cols) + rh * 0.5);
        const double r = std::min(cw, rh) * 0.14;
        g.setPen(QPen(kRule, 1));
        // Filling with the desk colour makes the hole look cut through the card.
        g.setBrush(kDesk);
        g.drawEllipse(hole, r, r);
        g.setPen(QPen(threads[i], std::max(2.0, r * 0.8), Qt::SolidLine, Qt::RoundCap));
        // Both strands start at the hole's top edge and spread to 2.2 r below its centre, so they
        // read as one looped thread.
        g.drawLine(hole + QPointF(0, -r), hole + QPointF(-r * 0.6, r * 2.2));
        g.drawLine(hole + QPointF(0, -r), hole + QPointF(r * 0.6, r * 2.2));
        g.fillRect(QRectF(hole.x() + r * 2, hole.y() - r * 0.4, cw * 0.4, r * 0.8), kRule);
    }
    return image;
}

std::pair<QPointF, QPointF> pdfLineEndCentres(QSize size) {
    // Half a square plus 2 keeps the end squares 2 pixels inside the image: a height of 20 gives
    // side 12 and centres 8 from each edge. pdfLineEndPicture repeats this side formula, so the
    // two must change together.
    const double side = std::max(4.0, size.height() * 0.6);
    const double y = size.height() / 2.0;
    return {QPointF(side / 2 + 2, y), QPointF(size.width() - side / 2 - 2, y)};
}

QImage pdfLineEndPicture(int style, QSize size) {
    QImage image = blank(size, Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor thread(40, 40, 40);
    const auto [a, b] = pdfLineEndCentres(size);
    // The square cap carries the line half a pen width past each centre, which shows only in the
    // plain style; the squares of the other styles are wider and cover it.
    g.setPen(QPen(thread, std::max(2.0, size.height() / 8.0), Qt::SolidLine, Qt::SquareCap));
    g.drawLine(a, b);
    if (style >= 1) {
        // As the book draws them: a square of the thread round each end, white inside for style 2.
        const double side = std::max(4.0, size.height() * 0.6);
        // The squares are painted after the line so that the white centre of style 2 also hides
        // the line beneath it. With side 12 the inset is 3, leaving a 6 x 6 centre. A style above
        // 2 looks like style 1.
        for (const QPointF& c : {a, b}) {
            const QRectF square(c.x() - side / 2, c.y() - side / 2, side, side);
            g.fillRect(square, thread);
            if (style == 2) g.fillRect(square.adjusted(side / 4, side / 4, -side / 4, -side / 4), Qt::white);
        }
    }
    return image;
}
