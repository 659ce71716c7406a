// Draws the text tool's pictures into resources/crafts/: the three alignment icons and the four
// nudge arrows, 40 x 40 pixels (shown at 20), drawn as vector shapes on a 20-unit square.
// Usage: text_tool_pictures <output folder>   (see tools/make-text-tool-pictures)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <functional>

namespace {

// The table in main pairs each output name with a lambda that calls lines or arrow with one fixed
// argument, and the loop gives each entry a fresh image and painter. Both functions set their own
// pen, but arrow leaves the painter moved and turned, so a painter must not be reused for a second
// picture.
const QColor kInk(0x2A, 0x2A, 0x30);

void lines(QPainter& p, int align) {
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    const double widths[] = {14, 9, 12, 7};
    for (int i = 0; i < 4; ++i) {
        const double w = widths[i];
        // The widest bar is 14 units, so all three cases stay between x = 3 and 17; the 9-unit bar
        // starts at 3, 5.5 or 8.
        const double left = align == 0 ? 3 : align == 1 ? 10 - w / 2 : 17 - w;
        const double y = 4.5 + i * 3.7;
        p.drawLine(QPointF(left, y), QPointF(left + w, y));
    }
}

void arrow(QPainter& p, double angle) {
    p.translate(10, 10);
    // Unrotated, the tip lies at (-6, 0) and points left. Positive angles turn clockwise because y
    // grows downwards, so 90 points up.
    p.rotate(angle);
    p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(-6, 0), QPointF(6, 0));
    p.drawLine(QPointF(-6, 0), QPointF(-1.5, -4.5));
    p.drawLine(QPointF(-6, 0), QPointF(-1.5, 4.5));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: text_tool_pictures <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const struct {
        const char* name;
        std::function<void(QPainter&)> draw;
    } pictures[] = {
        {"alignleft", [](QPainter& p) { lines(p, 0); }},
        {"aligncentre", [](QPainter& p) { lines(p, 1); }},
        {"alignright", [](QPainter& p) { lines(p, 2); }},
        {"layerleft", [](QPainter& p) { arrow(p, 0); }},
        {"layerright", [](QPainter& p) { arrow(p, 180); }},
        {"layerup", [](QPainter& p) { arrow(p, 90); }},
        {"layerdown", [](QPainter& p) { arrow(p, -90); }},
    };
    for (const auto& pic : pictures) {
        QImage img(40, 40, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2, 2);
        pic.draw(p);
        // Painting has to end before the image is saved.
        p.end();
        const QString file = out.filePath(QString::fromLatin1(pic.name) + QStringLiteral(".png"));
        if (!img.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
