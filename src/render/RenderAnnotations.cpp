// What the full render lays over the cells: comment boxes, alphabet-sheet letter labels and
// progress marks.
#include "render/DesignViewState.h"
#include "render/RenderFrame.h"
#include "render/RenderSettings.h"
#include "render/TileCache.h"
#include "chart/Chart.h"

#include <QFontMetricsF>
#include <QPainter>

// Lays comment boxes, letter labels and progress marks over the finished cells. Each stage turns
// chart cells into pixels by subtracting the view's top-left cell and multiplying by S across and
// Sy down. The boxes and labels draw through a QPainter and share f.font, so a family or size set
// by one stage carries over to the next; the marks go through a PixelCanvas as ready-made tiles.
// The icon here stands in for a missing logo and restores the painter, so its antialiasing and pen
// do not leak into later boxes.
void drawNoteIcon(QPainter& p, int x, int y) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2F6FD0));
    p.drawEllipse(QRectF(x + 1, y + 1, 30, 30));
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 16, y + 14), QPointF(x + 16, y + 24));
    p.drawPoint(QPointF(x + 16, y + 8.5));
    p.restore();
}

namespace {

// The second character is the text variation selector: it asks for the plain glyph, which takes
// the pen colour, not a coloured emoji.
const QString kCheckMark = QStringLiteral(u"\u2714\uFE0E");

double textWidth(const QFont& font, const QPaintDevice* device, const QString& text) {
    return QFontMetricsF(font, device).horizontalAdvance(text);
}

// The huge rectangle height leaves the width as the only limit, so the result is the full height
// of the wrapped text.
double wrappedHeight(const QFont& font, const QPaintDevice* device, const QString& text, int width) {
    return QFontMetricsF(font, device)
        .boundingRect(QRectF(0, 0, std::max(width, 1), 1e7), Qt::TextWordWrap, text)
        .height();
}

// Qt rejects point sizes of zero or less, so tiny cells get half a point.
void setSize(QFont& font, double points) {
    font.setPointSizeF(std::max(points, 0.5));
}

void drawBox(RenderFrame& f, QPainter& p, const CommentBox& box) {
    const DesignViewState& v = f.view;
    const int x = int((box.Left - v.TopLeftX) * f.S), y = int((box.Top - v.TopLeftY) * f.Sy);
    const int w = int(box.Width * f.S), h = int(box.Height * f.Sy);
    p.fillRect(x, y, w, h, Qt::white);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the size given, hence w - 1 and h - 1 to stay
    // on the white ground.
    if (w > 0 && h > 0) p.drawRect(x, y, w - 1, h - 1);
    f.font.setFamily(f.set.fontname);
    setSize(f.font, 1.5 * f.Sy);

    const QString& words = box.Words;
    // Only a box holding nothing but the placeholder counts; with other words around it the text
    // is printed as it stands.
    if (words.compare(QLatin1String("<<logo>>"), Qt::CaseInsensitive) == 0) {
        // The icon keeps its fixed size whatever the box measures, while a logo is stretched to
        // fill the box, proportions not kept.
        if (f.set.mLogopic.isNull())
            drawNoteIcon(p, x, y);
        else
            p.drawImage(QRect(x, y, w, h), f.set.mLogopic, f.set.mLogopic.rect());
        return;
    }
    if (words.contains(QLatin1String("<<Comments>>"), Qt::CaseInsensitive)) {
        // The chart's comments, made smaller until they fit the box's rows.
        const QString& text = f.chart.mComments;
        double size = 0.9 * f.Sy;
        setSize(f.font, size);
        int t = int(wrappedHeight(f.font, &f.img, text, w));
        // The text starts one row down, so one row and 5 pixels are taken off the room: a box 6
        // rows high at Sy 20 offers 95 pixels, and the size starts at 18. Shrinking ends at 5
        // points even if the text is still too tall.
        while ((box.Height - 1) * f.Sy - 5 < t && size > 5) {
            size -= 0.5;
            setSize(f.font, size);
            t = int(wrappedHeight(f.font, &f.img, text, w));
        }
        p.setFont(f.font);
        const double baseline = double(box.Top - v.TopLeftY + 1) * f.Sy;
        // Drawing into a rectangle takes the top of the text, so the ascent is subtracted to put
        // the first baseline one row below the box's top. The wrap width must stay the w used for
        // measuring, or the lines would break differently.
        const double top = baseline - QFontMetricsF(f.font, &f.img).ascent();
        p.drawText(QRectF(x + 4, top, std::max(w, 1), 1e6), Qt::TextWordWrap, text);
        return;
    }
    // The placeholder replaces the whole text; words around it are dropped.
    const QString s =
        words.contains(QLatin1String("<<copyright>>"), Qt::CaseInsensitive) ? f.chart.mCopyRite : words;
    double size = 1.5 * f.Sy;
    setSize(f.font, size);
    while (textWidth(f.font, &f.img, s) > w && size > 5) {
        size -= 0.5;
        setSize(f.font, size);
    }
    // Sy is whole, so the size falls in exact halves and the loop stops at 5. This line matters
    // for Sy of 3 or less, where the start is already 4.5 or below.
    if (size < 5) setSize(f.font, 5);
    // Text still too wide at 5 points gives a negative offset and hangs over both sides equally.
    const int offset = int((w - textWidth(f.font, &f.img, s)) / 2);
    p.setFont(f.font);
    p.drawText(QPointF(x + offset, (box.Top - v.TopLeftY + 1.5) * f.Sy), s);
}

} // namespace

// Boxes are painted in list order, and each fills its own ground, so a later box covers an earlier
// one.
void drawCommentBoxes(RenderFrame& f) {
    QPainter p(&f.img);
    for (const CommentBox& box : f.chart.mCommentBoxes)
        drawBox(f, p, box);
}

void drawAlphabetLabels(RenderFrame& f) {
    // Set before the early return, so the shared font leaves here at this size for other charts
    // too.
    setSize(f.font, f.Sy);
    if (!f.chart.bAlphabetSize) return;
    static const QString table =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz!@$%^&*(=>?");
    QPainter p(&f.img);
    p.setFont(f.font);
    const DesignViewState& v = f.view;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 6; ++c) {
            // The table is read row by row, six letters each: r 1, c 2 gives index 8, the letter
            // I.
            const QString ch = table.mid(r * 6 + c, 1);
            const int x0 = (c * f.majorEveryX - v.TopLeftX) * f.S;
            const int y0 = (r * f.majorEveryY - v.TopLeftY + 1) * f.Sy;
            p.setPen(Qt::black);
            // The black copy, one pixel right and down, must come first to lie as a shadow under
            // the red letter.
            p.drawText(QPointF(x0 + 3, y0 + 1), ch);
            p.setPen(QColor(0xFF0000));
            p.drawText(QPointF(x0 + 2, y0), ch);
        }
}

void drawProgressMarks(RenderFrame& f) {
    const Chart& c = f.chart;
    const DesignViewState& v = f.view;
    const RenderSettings& set = f.set;
    const QSize source(kMarkupImageSize, kMarkupImageSize);

    // In highlight mode marks on the active colour get a tile of their own.
    QImage current;
    if (v.bHighlightCurrent) {
        current =
            QImage(std::max(set.Markup2.width(), 1), kMarkupImageSize, QImage::Format_ARGB32_Premultiplied);
        current.setDotsPerMeterX(2835);
        current.setDotsPerMeterY(2835);
        current.fill(set.markupcolor);
        QPainter p(&current);
        QFont font;
        font.setPointSizeF(20);
        p.setFont(font);
        p.setPen(set.HighlightColor);
        p.drawText(QPointF(2, 19), kCheckMark);
    }
    // The copy crops a larger picture or pads a smaller one with transparent pixels; nothing is
    // scaled here.
    const QImage mark = set.Markup2.isNull() || set.Markup2.size() == source
                            ? set.Markup2
                            : set.Markup2.copy(QRect(QPoint(0, 0), source));

    // A tenth of the cell is left free as margin: S 20 gives m 2 and a tile 15 wide, covering
    // pixels 4 to 18 of its cell. Low cells can leave no height at all, hence the isEmpty checks
    // below.
    const int m = int(f.S * 0.1);
    const QSize inner(f.S - 2 * m - 1, f.Sy - 2 * m - 1);
    PixelCanvas pc(f.img);
    for (int col = 0; col <= f.visibleCols; ++col)
        for (int row = 0; row <= f.visibleRows; ++row) {
            const int cellX = v.TopLeftX + col, cellY = v.TopLeftY + row;
            if (c.culMark(cellX, cellY) != 1) continue;
            const int px = col * f.S + 2, py = row * f.Sy + 1;
            // In a split cell either half in the active colour is enough.
            const bool onActive = v.bHighlightCurrent && (c.cul1(cellX, cellY) == c.currcolor ||
                                                          c.cul2(cellX, cellY) == c.currcolor);
            if (onActive) {
                if (!inner.isEmpty()) pc.blit(f.tiles.markTile(1, current, inner), px + m, py + m);
            } else if (f.S > 8) {
                if (!inner.isEmpty()) pc.blit(f.tiles.markTile(0, mark, inner), px + m, py + m);
            } else {
                pc.blit(f.tiles.markTile(0, mark, QSize(f.S, f.Sy)), px, py);
            }
        }
}
