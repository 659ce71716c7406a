// Draws the thread chooser windows' pictures: the colour field of the any-colour picker
// ("colorwheel.png", 378 x 325, read pixel for pixel where the user presses) and the button icons
// "eraser", "right_lite", "right_dark" and "replace".
// Usage: chooser_pictures <output folder>   (see tools/make-chooser-pictures)
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 378;
constexpr int kHeight = 325;
constexpr int kGreyStrip = 24;
constexpr int kGap = 4;

// Hue across, from white at the top through the full colour at the middle to black at the foot;
// a grey ramp at the right edge for the neutral threads.
QImage colourField() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 378 - 24 - 4 = 350 columns of hue. Columns 350 to 353 keep the white of the fill and
    // separate the hues from the grey ramp, which starts at 354.
    const int field = kWidth - kGreyStrip - kGap;
    // Row 162 of 0 to 324. Saturation reaches 1 there and brightness starts to fall from 1 just
    // below, so the halves meet without a step.
    const double middle = (kHeight - 1) / 2.0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < field; ++x) {
            // Dividing by the number of columns stops the hue at 349/350; reaching 1 would repeat
            // the red of column 0.
            const double hue = double(x) / field;
            QColor c;
            if (y <= middle) {
                const double sat = y / middle;
                c = QColor::fromHsvF(float(hue), float(sat), 1.0f);
            } else {
                // Falls to 1 - 0.92 = 0.08 in the last row, so the foot is very dark but still
                // carries a trace of its hue.
                const double val = 1.0 - 0.92 * (y - middle) / (kHeight - 1 - middle);
                c = QColor::fromHsvF(float(hue), 1.0f, float(val));
            }
            image.setPixelColor(x, y, c);
        }
        // Row 0 gives 255, row 162 gives 128 and row 324 gives 0.
        const int grey = int(std::lround(255.0 * (1.0 - double(y) / (kHeight - 1))));
        for (int x = field + kGap; x < kWidth; ++x)
            image.setPixelColor(x, y, QColor(grey, grey, grey));
    }
    return image;
}

// A new QImage has undefined pixels, so the fill is needed before anything is painted over it.
QImage canvas(int edge) {
    QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage eraser() {
    QImage image = canvas(40);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // With the origin moved to the centre first, the turn tilts the eraser in place instead of
    // swinging it round the corner.
    p.translate(20, 20);
    p.rotate(-35);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    p.setBrush(QColor(0xF2, 0x8C, 0x9C));
    p.drawRoundedRect(QRectF(-4, -8, 18, 16), 3, 3);
    p.setBrush(QColor(0x5B, 0x8D, 0xD9));
    // Drawn second, so it covers the one-unit overlap from x = -4 to -3 and the two parts join
    // without a gap.
    p.drawRoundedRect(QRectF(-16, -8, 13, 16), 3, 3);
    return image;
}

QImage rightArrow(const QColor& ink) {
    QImage image = canvas(64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(10, 24);
    arrow.lineTo(34, 24);
    arrow.lineTo(34, 12);
    arrow.lineTo(56, 32);
    arrow.lineTo(34, 52);
    arrow.lineTo(34, 40);
    arrow.lineTo(10, 40);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(arrow);
    return image;
}

QImage replaceIcon() {
    QImage image = canvas(40);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(QColor(0xD9, 0x4B, 0x4B));
    p.drawRect(QRectF(4, 4, 16, 16));
    p.setBrush(QColor(0x3F, 0x9C, 0x5A));
    p.drawRect(QRectF(20, 20, 16, 16));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath turn;
    turn.moveTo(24, 8);
    turn.cubicTo(32, 8, 34, 12, 34, 16);
    p.drawPath(turn);
    // Both strokes start at (34, 16), where the curve ends, forming an arrow head that points down
    // at the green square.
    p.drawLine(QPointF(34, 16), QPointF(31, 12.5));
    p.drawLine(QPointF(34, 16), QPointF(37, 12.5));
    return image;
}

// Reports a failure and returns false rather than stopping, so the caller can go on with the other
// pictures.
bool save(const QImage& image, const QDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (image.save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Counted after the application object is built, because Qt removes the options it recognises,
    // such as -platform, from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: chooser_pictures <output folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = save(colourField(), dir, "colorwheel");
    // save() stands to the left of && so that it runs even when an earlier picture failed; the
    // other way round, one failure would skip the rest.
    ok = save(eraser(), dir, "eraser") && ok;
    ok = save(rightArrow(QColor(0x40, 0x40, 0x40)), dir, "right_lite") && ok;
    ok = save(rightArrow(QColor(0xE0, 0xE0, 0xE0)), dir, "right_dark") && ok;
    ok = save(replaceIcon(), dir, "replace") && ok;
    return ok ? 0 : 1;
}
