// Draws the picture adjustment window's control pictures into resources/import/: one beside each
// of its six boxes (flips, sepia, grey, sharpen, blur) and five sliders (rotation, red, green,
// blue, contrast). 32 x 20 pixels on a transparent ground, drawn at four times the size and reduced,
// so they stay crisp at the size the window shows them.
// Usage: adjustment_pictures <output folder>   (see tools/make-adjustment-pictures)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kW = 32, kH = 20, kScale = 4;
const QColor kInk(0x2A, 0x2A, 0x30);

QPen ink(double width) {
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A small landscape (sky, sun, hill) in the given colours: the sepia and grey pictures.
void landscape(QPainter& p, const QColor& sky, const QColor& sun, const QColor& hill, const QColor& frame) {
    const QRectF box(5, 2, 22, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(box);
    p.setBrush(sun);
    p.drawEllipse(QPointF(21, 7), 2.6, 2.6);
    QPainterPath ground;
    ground.moveTo(5, 18);
    ground.lineTo(5, 13);
    ground.cubicTo(10, 8, 14, 9, 18, 13);
    ground.cubicTo(21, 11, 24, 12, 27, 14);
    ground.lineTo(27, 18);
    ground.closeSubpath();
    p.setBrush(hill);
    p.drawPath(ground);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(frame, 1.2));
    p.drawRect(box);
}

// Two triangles mirrored about a dashed line, with a double arrow: the flips.
void flip(QPainter& p) {
    p.setPen(QPen(kInk, 0.9, Qt::DashLine));
    p.drawLine(QPointF(16, 1), QPointF(16, 19));
    QPainterPath left;
    left.moveTo(14, 4);
    left.lineTo(14, 16);
    left.lineTo(5, 16);
    left.closeSubpath();
    p.setPen(ink(1.2));
    p.setBrush(kInk);
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(18, 4);
    right.lineTo(18, 16);
    right.lineTo(27, 16);
    right.closeSubpath();
    p.setBrush(Qt::NoBrush);
    p.drawPath(right);
}

// A brightness sun in one colour over a ramp from dark to that colour: the colour sliders.
void colourLevel(QPainter& p, const QColor& colour) {
    QLinearGradient ramp(4, 0, 28, 0);
    ramp.setColorAt(0, QColor(20, 20, 20));
    ramp.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(ramp);
    p.drawRoundedRect(QRectF(3, 13, 26, 5), 1.5, 1.5);
    p.setPen(QPen(colour.darker(130), 1.3, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre(16, 6.5);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(centre + QPointF(std::cos(a) * 4.2, std::sin(a) * 4.2),
                   centre + QPointF(std::cos(a) * 5.8, std::sin(a) * 5.8));
    }
    p.setPen(QPen(colour.darker(130), 0.8));
    p.setBrush(colour);
    p.drawEllipse(centre, 3.0, 3.0);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: adjustment_pictures <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const struct {
        const char* name;
        std::function<void(QPainter&)> draw;
    } pictures[] = {
        {"fliplr", flip},
        {"Upside",
         [](QPainter& p) {
             // The same two triangles mirrored top to bottom.
             p.setPen(QPen(kInk, 0.9, Qt::DashLine));
             p.drawLine(QPointF(4, 10), QPointF(28, 10));
             QPainterPath top;
             top.moveTo(8, 8.5);
             top.lineTo(24, 8.5);
             top.lineTo(8, 1.5);
             top.closeSubpath();
             p.setPen(ink(1.2));
             p.setBrush(kInk);
             p.drawPath(top);
             QPainterPath bottom;
             bottom.moveTo(8, 11.5);
             bottom.lineTo(24, 11.5);
             bottom.lineTo(8, 18.5);
             bottom.closeSubpath();
             p.setBrush(Qt::NoBrush);
             p.drawPath(bottom);
         }},
        {"Sepia",
         [](QPainter& p) {
             landscape(p, QColor(226, 200, 160), QColor(250, 232, 190), QColor(128, 86, 46),
                       QColor(96, 62, 30));
         }},
        {"greysc",
         [](QPainter& p) {
             landscape(p, QColor(200, 200, 200), QColor(245, 245, 245), QColor(90, 90, 90),
                       QColor(50, 50, 50));
         }},
        {"sharpen",
         [](QPainter& p) {
             // A crisp black-and-white edge with a hard point.
             QPainterPath wedge;
             wedge.moveTo(6, 17);
             wedge.lineTo(16, 2);
             wedge.lineTo(26, 17);
             wedge.closeSubpath();
             p.setPen(QPen(Qt::black, 1.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
             p.setBrush(Qt::white);
             p.drawPath(wedge);
             QPainterPath half;
             half.moveTo(16, 2);
             half.lineTo(26, 17);
             half.lineTo(16, 17);
             half.closeSubpath();
             p.setBrush(Qt::black);
             p.drawPath(half);
         }},
        {"blur",
         [](QPainter& p) {
             // The same point softened into a haze.
             QRadialGradient haze(QPointF(16, 10), 9.5);
             haze.setColorAt(0, QColor(42, 42, 48, 255));
             haze.setColorAt(0.45, QColor(42, 42, 48, 170));
             haze.setColorAt(1, QColor(42, 42, 48, 0));
             p.setPen(Qt::NoPen);
             p.setBrush(haze);
             p.drawEllipse(QPointF(16, 10), 9.5, 9.5);
         }},
        {"rotate",
         [](QPainter& p) {
             // Most of a circle with an arrow head at its end.
             p.setPen(ink(1.6));
             p.setBrush(Qt::NoBrush);
             const QRectF ring(9, 3, 14, 14);
             p.drawArc(ring, 100 * 16, 290 * 16);
             const double a = (100 + 290) * M_PI / 180.0;
             const QPointF end(16 + 7 * std::cos(a), 10 - 7 * std::sin(a));
             QPainterPath head;
             head.moveTo(end + QPointF(-3.4, -2.4));
             head.lineTo(end + QPointF(0.8, 0.4));
             head.lineTo(end + QPointF(-2.2, 3.6));
             head.closeSubpath();
             p.setBrush(kInk);
             p.drawPath(head);
         }},
        {"redadj", [](QPainter& p) { colourLevel(p, QColor(220, 40, 40)); }},
        {"greenadj", [](QPainter& p) { colourLevel(p, QColor(40, 170, 60)); }},
        {"blueadj", [](QPainter& p) { colourLevel(p, QColor(40, 90, 220)); }},
        {"contadj",
         [](QPainter& p) {
             // Half dark, half light, in one ring.
             const QPointF c(16, 10);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawEllipse(c, 8, 8);
             QPainterPath dark;
             dark.moveTo(c + QPointF(0, -8));
             dark.arcTo(QRectF(8, 2, 16, 16), 90, 180);
             dark.closeSubpath();
             p.setBrush(kInk);
             p.drawPath(dark);
             p.setBrush(Qt::NoBrush);
             p.setPen(ink(1.3));
             p.drawEllipse(c, 8, 8);
         }},
    };
    for (const auto& pic : pictures) {
        QImage big(kW * kScale, kH * kScale, QImage::Format_ARGB32_Premultiplied);
        big.fill(Qt::transparent);
        {
            QPainter p(&big);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.scale(kScale, kScale);
            pic.draw(p);
        }
        const QImage img = big.scaled(kW, kH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_ARGB32);
        const QString file = out.filePath(QString::fromLatin1(pic.name) + QStringLiteral(".png"));
        if (!img.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
