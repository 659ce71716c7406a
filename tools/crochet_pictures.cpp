// Draws the crochet options window's illustrations "tun_*.png" (64 x 64): the three row methods,
// the six working orders and the four ways of naming colours.
// Usage: crochet_pictures <output folder>   (see tools/make-crochet-pictures)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const QColor kInk(0x20, 0x20, 0x20);
// The length of this list must stay in step with the modulo 5 in grid(), which picks a colour by
// index.
const QColor kRows[] = {QColor(0xC8, 0x3C, 0x3C), QColor(0x3C, 0x78, 0xC8), QColor(0x3C, 0xA0, 0x50),
                        QColor(0xE0, 0xA0, 0x30), QColor(0x8C, 0x50, 0xB4)};

// The head is built from the line's own direction, so one function serves straight and slanted
// arrows. The two points must differ, because the direction is divided by its length.
void arrow(QPainter& p, QPointF from, QPointF to) {
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    // u is the unit direction and n is u turned a quarter. From (8, y) to (56, y), u is (1, 0) and
    // n is (0, 1), so the head's back corners fall at (50, y + 4) and (50, y - 4).
    const QPointF u = d / len, n(-u.y(), u.x());
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to - u * 6 + n * 4);
    head.lineTo(to - u * 6 - n * 4);
    head.closeSubpath();
    p.setBrush(kInk);
    p.drawPath(head);
    // The ink brush is dropped again so that shapes drawn after the arrow are not filled by
    // accident.
    p.setBrush(Qt::NoBrush);
}

void grid(QPainter& p, int columns, int rows, double x0, double y0, double cell) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            p.setPen(QPen(kInk, 0.5));
            // Integer division puts columns in pairs of one colour, and adding r moves the pattern
            // on by one colour a row: five columns take colours 0 0 1 1 2 in row 0 and 1 1 2 2 3
            // in row 1.
            p.setBrush(kRows[(r + c / 2) % 5]);
            p.drawRect(QRectF(x0 + c * cell, y0 + r * cell, cell, cell));
        }
    p.setBrush(Qt::NoBrush);
}

// One arrow a row; rightFirst says where the top row goes, alternate flips each row.
void rows(QPainter& p, bool rightFirst, bool alternate) {
    bool right = rightFirst;
    for (int r = 0; r < 5; ++r) {
        const double y = 8 + r * 12;
        if (right)
            arrow(p, {8, y}, {56, y});
        else
            arrow(p, {56, y}, {8, y});
        if (alternate) right = !right;
    }
}

void diagonals(QPainter& p, bool fromRight) {
    grid(p, 5, 5, 7, 7, 10);
    for (int d = 0; d < 4; ++d) {
        // t is the distance from the bottom corner along both edges. On the left side d = 0 joins
        // (7, 45) to (19, 57), and d = 3, with t = 45, joins (7, 12) to (52, 57).
        const double t = 12 + d * 11;
        const QPointF a = fromRight ? QPointF(57, 57 - t) : QPointF(7, 57 - t);
        const QPointF b = fromRight ? QPointF(57 - t, 57) : QPointF(7 + t, 57);
        // Even strokes climb from the bottom edge to the side and odd ones come back down, so the
        // working direction alternates.
        if (d % 2 == 0)
            arrow(p, b, a);
        else
            arrow(p, a, b);
    }
}

void label(QPainter& p, const QString& text) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, text);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: crochet_pictures <output folder>\n");
        return 2;
    }
    // The folder is not created here; if it is missing, the first save fails and the program ends
    // with status 1.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const std::pair<const char*, std::function<void(QPainter&)>> pictures[] = {
        {"tun_1lose",
         [](QPainter& p) {
             grid(p, 5, 5, 7, 7, 10);
             p.setPen(QPen(QColor(0xD0, 0, 0), 3));
             // The fourth grid row spans 37 to 47, so the red line strikes through its middle.
             p.drawLine(QPointF(3, 42), QPointF(61, 42));
         }},
        {"tun_1lwide",
         [](QPainter& p) {
             // Wide cells fill x from 2 to 30, the arrow takes 31 to 38, and the narrow copy runs
             // from 40 to 63.
             grid(p, 4, 5, 2, 7, 7);
             arrow(p, {31, 32}, {38, 32});
             grid(p, 5, 5, 40, 7, 4.6);
         }},
        {"tun_1keep", [](QPainter& p) { grid(p, 5, 5, 7, 7, 10); }},
        {"tun_2L2R", [](QPainter& p) { rows(p, true, false); }},
        {"tun_2R2L", [](QPainter& p) { rows(p, false, false); }},
        {"tun_2ALTrev", [](QPainter& p) { rows(p, false, true); }},
        {"tun_2ALT", [](QPainter& p) { rows(p, true, true); }},
        {"tun_2DIAGR", [](QPainter& p) { diagonals(p, true); }},
        {"tun_2DIAGL", [](QPainter& p) { diagonals(p, false); }},
        {"tun_3Num", [](QPainter& p) { label(p, QStringLiteral("{310}")); }},
        {"tun_3Nam", [](QPainter& p) { label(p, QStringLiteral("{Red}")); }},
        {"tun_3key", [](QPainter& p) { label(p, QStringLiteral("C1 =")); }},
        {"tun_3bloc",
         [](QPainter& p) {
             for (int i = 0; i < 4; ++i) {
                 p.setPen(QPen(kInk, 1));
                 p.setBrush(kRows[i]);
                 p.drawRect(QRectF(4 + i * 14.5, 24, 13, 16));
             }
         }},
    };
    for (const auto& [name, draw] : pictures) {
        QImage image(64, 64, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it must be cleared before drawing.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        p.end();
        const QString path = out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
