// Draws the side panel's pictures into resources/sidepanel/: the selector's page icons and the
// layers panel's row icons (a "_lite" and a "_dark" drawing of each), 48 x 48 pixels, each drawn as
// vector shapes on a 24-unit square. The names are the ones the program asks for, odd spellings
// included ("invisiible_lite").
// Usage: sidepanel_pictures <output folder>   (see tools/make-sidepanel-pictures)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// The drawings name colours by role, so one function can draw both the light and the dark version
// of an icon. The constants below are filled by position, so the order of these fields matters.
struct Ink {
    QColor line;
    QColor soft;
    QColor accent;
    QColor fill;
};

const Ink kLight{QColor(0x2A, 0x2A, 0x30), QColor(0x8A, 0x8A, 0x92), QColor(0xC0, 0x2A, 0x3A),
                 QColor(0xFF, 0xFF, 0xFF)};
// The roles are reversed in brightness compared with kLight: pale lines over a dark fill.
const Ink kDark{QColor(0xEC, 0xEC, 0xF0), QColor(0xA8, 0xA8, 0xB0), QColor(0xFF, 0x70, 0x7C),
                QColor(0x44, 0x44, 0x4A)};

using Draw = std::function<void(QPainter&, const Ink&)>;

// Round caps and joins let strokes that are drawn separately, such as the three lines of arrow(),
// meet without notches.
QPen pen(const QColor& c, double w) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// At angle 0 the tip is at the left. Positive angles turn clockwise on screen, so 90 points up,
// 180 right and -90 down. The painter is left moved and turned, so anything drawn after this would
// be turned as well.
void arrow(QPainter& p, const Ink& k, double angle) {
    p.translate(12, 12);
    p.rotate(angle);
    p.setPen(pen(k.line, 2.2));
    p.drawLine(QPointF(-7, 0), QPointF(7, 0));
    p.drawLine(QPointF(-7, 0), QPointF(-1.5, -5.5));
    p.drawLine(QPointF(-7, 0), QPointF(-1.5, 5.5));
}

void eye(QPainter& p, const Ink& k) {
    QPainterPath lid;
    lid.moveTo(2, 12);
    // The curve goes only halfway to its control point: with the ends at y = 12 and the control at
    // 1, the upper lid peaks at 6.5. The lower lid mirrors it and reaches 17.5.
    lid.quadTo(12, 1, 22, 12);
    lid.quadTo(12, 23, 2, 12);
    p.setPen(pen(k.line, 1.8));
    p.setBrush(k.fill);
    p.drawPath(lid);
    p.setBrush(k.line);
    p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
}

void padlock(QPainter& p, const Ink& k, bool open) {
    p.setPen(pen(k.line, 2.0));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    if (open) {
        shackle.moveTo(16, 6);
        // The arc starts at the right, (22, 8), and sweeps over the top to (10, 8); the line then
        // brings the left leg down to the body's top edge at 11.
        shackle.arcTo(QRectF(10, 2, 12, 12), 0, 180);
        shackle.lineTo(10, 11);
    } else {
        shackle.moveTo(7, 11);
        shackle.lineTo(7, 8);
        // The negative sweep goes clockwise, from the left leg at (7, 8) over the top to the right
        // leg at (17, 8). A positive one would pass underneath instead.
        shackle.arcTo(QRectF(7, 3, 10, 10), 180, -180);
        shackle.lineTo(17, 11);
    }
    // The shift puts the open shackle's left leg at x = 7, where the closed one has it. It is
    // undone after the path is drawn, so the body and keyhole sit in the same place in both icons.
    p.translate(open ? -3 : 0, 0);
    p.drawPath(shackle);
    p.translate(open ? 3 : 0, 0);
    // The closed lock is filled with the accent colour and the open one with the plain fill, which
    // tells them apart even when small.
    p.setBrush(open ? k.fill : k.accent);
    p.drawRoundedRect(QRectF(4.5, 11, 15, 10.5), 2, 2);
    p.setBrush(k.line);
    p.drawEllipse(QPointF(12, 16), 1.3, 1.3);
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Each name is the stem of two files, as main adds "_lite" and "_dark".
const QList<QPair<const char*, Draw>>& rowIcons() {
    static const QList<QPair<const char*, Draw>> icons{
        {"trash",
         [](QPainter& p, const Ink& k) {
             p.setPen(pen(k.line, 1.8));
             p.setBrush(Qt::NoBrush);
             p.drawLine(QPointF(4, 6), QPointF(20, 6));
             p.drawLine(QPointF(9.5, 6), QPointF(10, 3.5));
             p.drawLine(QPointF(10, 3.5), QPointF(14, 3.5));
             p.drawLine(QPointF(14, 3.5), QPointF(14.5, 6));
             QPainterPath bin;
             bin.moveTo(6, 8);
             bin.lineTo(7.5, 21);
             bin.lineTo(16.5, 21);
             bin.lineTo(18, 8);
             p.drawPath(bin);
             p.setPen(pen(k.soft, 1.4));
             for (double x : {10.0, 14.0})
                 p.drawLine(QPointF(x, 10), QPointF(x, 18.5));
         }},
        {"image",
         [](QPainter& p, const Ink& k) {
             p.setPen(pen(k.line, 1.8));
             p.setBrush(k.fill);
             p.drawRect(QRectF(3, 5, 18, 14));
             p.setPen(Qt::NoPen);
             p.setBrush(k.accent);
             p.drawEllipse(QPointF(16, 9.5), 2, 2);
             QPainterPath hills;
             hills.moveTo(4, 18);
             hills.lineTo(9, 11);
             hills.lineTo(13, 16);
             hills.lineTo(15.5, 13.5);
             hills.lineTo(20, 18);
             // Closing the path draws the base along y = 18, just inside the frame's lower edge at
             // 19. The hills have no outline because the pen was switched off for the sun.
             hills.closeSubpath();
             p.setBrush(k.soft);
             p.drawPath(hills);
         }},
        {"flatten",
         [](QPainter& p, const Ink& k) {
             p.setPen(pen(k.soft, 1.6));
             p.setBrush(Qt::NoBrush);
             QPainterPath sheet;
             sheet.moveTo(12, 2.5);
             sheet.lineTo(20, 6.5);
             sheet.lineTo(12, 10.5);
             sheet.lineTo(4, 6.5);
             sheet.closeSubpath();
             p.drawPath(sheet);
             p.setPen(pen(k.line, 2.0));
             p.drawLine(QPointF(12, 9), QPointF(12, 17));
             p.drawLine(QPointF(12, 17), QPointF(9, 14));
             p.drawLine(QPointF(12, 17), QPointF(15, 14));
             p.setPen(pen(k.accent, 2.2));
             p.drawLine(QPointF(4, 20.5), QPointF(20, 20.5));
         }},
        {"visible", [](QPainter& p, const Ink& k) { eye(p, k); }},
        {"invisible",
         [](QPainter& p, const Ink& k) {
             // The eye gets an ink whose line colour is replaced by the soft one, so it looks
             // faded. The stroke across it is drawn afterwards in the full line colour and stays
             // the strongest part.
             eye(p, Ink{k.soft, k.soft, k.accent, k.fill});
             p.setPen(pen(k.line, 2.2));
             p.drawLine(QPointF(4, 20), QPointF(20, 4));
         }},
        {"Transparent",
         [](QPainter& p, const Ink& k) {
             // Four squares of 4 units make 16, the size of the frame drawn round them. An odd sum
             // of column and row takes the soft colour, which gives the checkerboard.
             const double s = 4;
             for (int i = 0; i < 4; ++i)
                 for (int j = 0; j < 4; ++j)
                     p.fillRect(QRectF(4 + i * s, 4 + j * s, s, s), (i + j) % 2 ? k.soft : k.fill);
             p.setPen(pen(k.line, 1.6));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(4, 4, 16, 16));
         }},
        {"locked", [](QPainter& p, const Ink& k) { padlock(p, k, false); }},
        {"unlocked", [](QPainter& p, const Ink& k) { padlock(p, k, true); }},
        {"left", [](QPainter& p, const Ink& k) { arrow(p, k, 0); }},
        {"right", [](QPainter& p, const Ink& k) { arrow(p, k, 180); }},
        {"up", [](QPainter& p, const Ink& k) { arrow(p, k, 90); }},
        {"down", [](QPainter& p, const Ink& k) { arrow(p, k, -90); }},
        {"shrink",
         [](QPainter& p, const Ink& k) {
             p.setPen(QPen(k.soft, 1.3, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 3, 18, 18));
             p.setPen(pen(k.line, 1.6));
             p.setBrush(k.accent);
             p.drawRect(QRectF(8, 8, 8, 8));
             p.setPen(pen(k.line, 1.5));
             // The two strokes lead from corners of the dashed outline to the matching corners of
             // the small square, linking the old size to the new one.
             p.drawLine(QPointF(4.5, 4.5), QPointF(7.5, 7.5));
             p.drawLine(QPointF(19.5, 19.5), QPointF(16.5, 16.5));
         }},
        {"edit",
         [](QPainter& p, const Ink& k) {
             // The pencil is described upright around the origin and then turned 45 degrees
             // clockwise. Its tip at (0, 9) lands near (5.6, 18.4), so it points to the lower
             // left.
             p.translate(12, 12);
             p.rotate(45);
             p.setPen(pen(k.line, 1.6));
             p.setBrush(k.fill);
             p.drawRect(QRectF(-2.8, -10, 5.6, 14));
             p.setBrush(k.accent);
             p.drawRect(QRectF(-2.8, -10, 5.6, 3));
             QPainterPath tip;
             tip.moveTo(-2.8, 4);
             tip.lineTo(0, 9);
             tip.lineTo(2.8, 4);
             tip.closeSubpath();
             p.setBrush(k.fill);
             p.drawPath(tip);
         }},
    };
    return icons;
}

// The selector's page icons: name, the ink it is drawn with and what it shows.
struct PageIcon {
    const char* name;
    // This picks kDark or kLight. Unlike a row icon, an entry here gives a single file, so a page
    // with both versions needs two entries.
    bool dark;
    Draw draw;
};

void palette(QPainter& p, const Ink& k) {
    const QColor swatches[]{QColor(0xC0, 0x2A, 0x3A), QColor(0x2A, 0x7A, 0xC0), QColor(0xE8, 0xB0, 0x20),
                            QColor(0x2A, 0xA0, 0x5A)};
    for (int i = 0; i < 4; ++i) {
        p.setPen(pen(k.line, 1.2));
        p.setBrush(swatches[i]);
        // i % 2 is the column and i / 2 the row, so i = 3 lands at (13, 13). A pitch of 10 for
        // squares of 8 leaves a gap of 2. The swatch colours are fixed and just the outline
        // follows the ink.
        p.drawRoundedRect(QRectF(3 + (i % 2) * 10, 3 + (i / 2) * 10, 8, 8), 1.5, 1.5);
    }
}

void flower(QPainter& p, const Ink& k) {
    p.setPen(pen(k.line, 1.0));
    p.setBrush(QColor(0xE0, 0x60, 0x90));
    for (int i = 0; i < 5; ++i) {
        // Saving and restoring round each petal makes its turn start from the plain coordinates;
        // otherwise the moves and the 72-degree steps would add up.
        p.save();
        p.translate(12, 12);
        p.rotate(i * 72);
        p.drawEllipse(QPointF(0, -5.5), 3.4, 4.6);
        p.restore();
    }
    p.setBrush(QColor(0xF0, 0xC0, 0x30));
    // The centre comes last so that it covers the inner ends of the petals.
    p.drawEllipse(QPointF(12, 12), 3, 3);
}

void letters(QPainter& p, const Ink& k) {
    QFont f(QStringLiteral("DejaVu Serif"));
    // The size is in drawing units, so save()'s doubling makes the letters 30 pixels high in the
    // font's terms.
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(k.line);
    p.drawText(QRectF(0, 2, 24, 20), Qt::AlignCenter, QStringLiteral("Aa"));
}

void special(QPainter& p, const Ink& k) {
    // A cross stitch with a knot: stitches drawn in the one colour of the special page.
    p.setPen(pen(k.accent, 2.6));
    p.drawLine(QPointF(4, 4), QPointF(16, 16));
    p.drawLine(QPointF(16, 4), QPointF(4, 16));
    p.setPen(pen(k.line, 1.2));
    p.setBrush(k.line);
    p.drawEllipse(QPointF(19, 19), 2.6, 2.6);
}

void clipboard(QPainter& p, const Ink& k) {
    p.setPen(pen(k.line, 1.6));
    p.setBrush(k.fill);
    p.drawRoundedRect(QRectF(4, 4, 16, 18), 1.5, 1.5);
    p.setBrush(k.soft);
    // The clip is drawn after the board because it overlaps the board's top edge: it spans y from
    // 2 to 6 and the board starts at 4.
    p.drawRoundedRect(QRectF(8.5, 2, 7, 4), 1, 1);
    p.setPen(pen(k.accent, 1.6));
    for (double y : {10.0, 14.0, 18.0})
        p.drawLine(QPointF(7.5, y), QPointF(16.5, y));
}

// The ink is ignored, so this picture has the same colours whichever one is passed.
void layers(QPainter& p, const Ink&) {
    const QColor tints[]{QColor(0x5A, 0x8A, 0xC8), QColor(0x6A, 0xB0, 0x6A), QColor(0xD8, 0x8A, 0x3A)};
    // Counting down draws the lowest sheet first, at y = 15, then those at 10 and 5, so each one
    // overlaps the sheet below it.
    for (int i = 2; i >= 0; --i) {
        QPainterPath sheet;
        const double y = 5 + i * 5;
        sheet.moveTo(12, y - 4);
        sheet.lineTo(21, y);
        sheet.lineTo(12, y + 4);
        sheet.lineTo(3, y);
        sheet.closeSubpath();
        p.setPen(pen(QColor(0x30, 0x30, 0x38), 1.0));
        p.setBrush(tints[i]);
        p.drawPath(sheet);
    }
}

bool save(const QString& folder, const QString& name, const Ink& ink, const Draw& draw) {
    QImage pic(48, 48, QImage::Format_ARGB32);
    pic.fill(Qt::transparent);
    {
        QPainter p(&pic);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The drawings use a 24-unit square, and the factor 2 spreads it over the 48 pixels. The
        // two numbers must change together.
        p.scale(2, 2);
        draw(p, ink);
    }
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (pic.save(path)) return true;
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sidepanel_pictures <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool ok = true;
    for (const auto& [name, draw] : rowIcons()) {
        const QString base = QString::fromLatin1(name);
        // The light hidden-layer picture keeps the name the program has always asked for.
        const QString lite = base == QLatin1String("invisible") ? QStringLiteral("invisiible") : base;
        // &= evaluates the save even when ok is already false, so one failure does not stop the
        // remaining pictures; it only turns the exit status to 1.
        ok &= save(folder, lite + QStringLiteral("_lite"), kLight, draw);
        ok &= save(folder, base + QStringLiteral("_dark"), kDark, draw);
    }
    // Entries that share a drawing function differ in their ink alone: letters, special and
    // clipboard each appear once light and once dark.
    const PageIcon pages[]{
        {"A_design", false, palette},     {"Flower", false, flower},        {"a_letters", false, letters},
        {"a_lettersdark", true, letters}, {"A_algerian", false, special},   {"A_algeriandark", true, special},
        {"A_paste", false, clipboard},    {"a_pastedark", true, clipboard}, {"layers", false, layers},
    };
    for (const PageIcon& page : pages)
        ok &= save(folder, QString::fromLatin1(page.name), page.dark ? kDark : kLight, page.draw);
    return ok ? 0 : 1;
}
