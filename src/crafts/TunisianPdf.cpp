/*
 * Places a colour picture and flowing text in one PDF. writeTunisianPdf hands a drawing callback
 * to writeCrochetPdf, which creates the document, sets its information and page size, runs the
 * callback and closes the file. The callback draws the picture first, then breaks the body into
 * lines and starts new pages as they fill. Line breaking measures with the document's current
 * font, so the font must be selected before any width or height is asked for.
 */
#include "crafts/TunisianPdf.h"

#include "chart/Chart.h"
#include "pdf/DynaPDFGraphics.h"
#include "platform/Dynapdf.h"

#include <QRectF>
#include <QStringList>

#include <algorithm>

namespace {

// The text broken into lines that fit the width: at spaces, and inside a word longer than a line.
class LineBreaker {
public:
    // The space width is measured once here, so a breaker is valid only for the font selected when
    // it was built.
    LineBreaker(const Dynapdf& pdf, double width)
        : pdf(pdf), width(width), space(pdf.GetTextWidth(QStringLiteral(" "))) {}

    // Fills each line greedily. An empty paragraph still yields one empty line, which keeps blank
    // lines of the body as vertical space.
    QStringList lines(const QString& paragraph) const {
        QStringList out;
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line;
        double lineWidth = 0;
        bool started = false;
        for (const QString& word : words) {
            const double w = pdf.GetTextWidth(word);
            if (started && lineWidth + space + w <= width) {
                line += QLatin1Char(' ') + word;
                lineWidth += space + w;
                continue;
            }
            if (started) out.append(line);
            line = word;
            lineWidth = w;
            started = true;
            // The remainder stays the open line, so the next word can still join it.
            if (w > width) chop(line, lineWidth, out);
        }
        out.append(line);
        return out;
    }

private:
    // Moves whole lines off the front of an over-long word.
    void chop(QString& line, double& lineWidth, QStringList& out) const {
        // With a width of 10 and characters 4 wide, "abcde" gives "ab" and "cd" and leaves "e".
        // Each pass takes at least one character, even one wider than the line, so the loop always
        // advances.
        while (lineWidth > width && line.size() > 1) {
            int n = 0;
            double w = 0;
            while (n < line.size()) {
                const double c = pdf.GetTextWidth(line.at(n));
                if (n > 0 && w + c > width) break;
                w += c;
                ++n;
            }
            out.append(line.left(n));
            line = line.mid(n);
            lineWidth = pdf.GetTextWidth(line);
        }
    }

    const Dynapdf& pdf;
    double width;
    double space;
};

// An index outside the palette is clamped to its nearest end, and an invalid palette entry shows
// as white.
QColor cellColour(const Chart& chart, int x, int y) {
    const int c = std::clamp(chart.cul1(x, y), 0, Chart::kPaletteSlots - 1);
    const QColor colour = chart.palRGB[static_cast<size_t>(c)];
    return colour.isValid() ? colour : QColor(Qt::white);
}

} // namespace

void drawTunisianPicture(DynaPDFGraphics& g, const Chart& chart, const UsedArea& a, bool halved, bool grid,
                         double ox, double oy) {
    const double s = tunisianCellPitch(a);
    // Halved squares keep the full pitch, so gaps separate them; that is why only full squares are
    // merged below.
    const double side = halved ? s / 2 : s;
    if (a.x2 >= a.x1 && a.y2 >= a.y1) {
        for (int x = a.x1; x <= a.x2; ++x) {
            int y = a.y1;
            while (y <= a.y2) {
                const QColor colour = cellColour(chart, x, y);
                int end = y + 1;
                // Full squares of one colour down a column touch: one rectangle covers them.
                if (!halved)
                    while (end <= a.y2 && cellColour(chart, x, end) == colour)
                        ++end;
                g.ForeColor(colour);
                // With a pitch of 10, three merged cells give a height of 10 + 2 * 10 = 30.
                g.FillRect(ox + (x - a.x1) * s, oy + (y - a.y1) * s, side, side + (end - y - 1) * s);
                y = end;
            }
        }
    }
    g.PenHeight(0.01);
    g.ForeColor(Qt::black);
    if (grid && a.x2 >= a.x1 && a.y2 >= a.y1) {
        // Runs one past the last column to draw the closing edge.
        for (int x = a.x1; x <= a.x2 + 1; ++x)
            g.DrawLine(ox + (x - a.x1) * s, oy, ox + (x - a.x1) * s, oy + (a.y2 - a.y1 + 1) * s);
        for (int y = a.y1; y <= a.y2 + 1; ++y)
            g.DrawLine(ox, oy + (y - a.y1) * s, ox + (a.x2 - a.x1 + 1) * s, oy + (y - a.y1) * s);
    }
    // The frame stays 100 x 100 even when the area is not square, leaving the rest of the shorter
    // side empty.
    g.DrawRect(ox, oy, 100, 100);
}

TunisianPageFormat tunisianPageFormat(const QString& pageSize, double margin) {
    struct Row {
        const char* name;
        int format;
        bool landscape;
        double w, h;
    };
    static const Row rows[] = {{"US Letter", Dynapdf::pfUS_Letter, false, 612, 792},
                               {"A4", Dynapdf::pfDIN_A4, false, 595, 842},
                               {"US Letter Landscape", Dynapdf::pfUS_Letter, true, 792, 612},
                               {"A4 Landscape", Dynapdf::pfDIN_A4, true, 842, 595}};
    // The first row is the fallback for an unmatched name, so its position matters.
    const Row* chosen = &rows[0];
    for (const Row& r : rows)
        if (pageSize.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0) {
            chosen = &r;
            break;
        }
    // A margin of 36 on US Letter leaves 540 x 720.
    return {chosen->format, chosen->landscape, chosen->w - 2 * margin, chosen->h - 2 * margin};
}

// An area 50 cells wide and 20 high has e = 49, so the pitch is 100 / 50 = 2.
double tunisianCellPitch(const UsedArea& a) {
    const int dx = a.x2 - a.x1;
    const int dy = a.y2 - a.y1;
    const int e = dx > dy ? dx : dy;
    // An empty area draws no cells; keep the pitch finite anyway.
    return e < 0 ? 100.0 : 100.0 / (1 + e);
}

bool tunisianPictureGrid(const UsedArea& a) {
    const int dx = a.x2 - a.x1;
    const int dy = a.y2 - a.y1;
    // The difference is one less than the cell count: 80 cells give 79 and pass, 81 give 80 and do
    // not.
    return (dx > dy ? dx : dy) < 80;
}

bool writeCrochetPdf(const QString& path, const QString& title, const TunisianPdfSettings& settings,
                     const std::function<void(Dynapdf&, const TunisianPageFormat&)>& draw, QString* error) {
    Dynapdf pdf;
    QString failure;
    // Keeps only the first error that is not a warning, so later errors cannot hide the cause.
    pdf.Event_Error = [&failure](int, const QString& message, int type) {
        if (!(type & Dynapdf::kWarning) && failure.isEmpty()) failure = message;
        return 0;
    };
    bool ok = pdf.CreateNewPDF(path);
    if (ok) {
        pdf.SetDocInfo(Dynapdf::diProducer, settings.producer);
        pdf.SetDocInfo(Dynapdf::diTitle, title);
        pdf.SetDocInfo(Dynapdf::diAuthor, settings.author);
        const TunisianPageFormat page = tunisianPageFormat(settings.pageSize, settings.margin);
        // Set before the first page opens, so every page gets it.
        pdf.SetPageFormat(page.format);
        pdf.SetOrientationEx(page.landscape ? 90 : 0);
        // Runs only when the document was created, and must leave its last page open for the
        // EndPage that follows.
        draw(pdf, page);
        pdf.EndPage();
        ok = pdf.CloseFile();
    }
    if (!ok && error) *error = failure;
    return ok;
}

bool writeTunisianPdf(const Chart& chart, const QString& path, const QString& title, const QString& body,
                      bool bobble, const TunisianPdfSettings& settings, QString* error) {
    return writeCrochetPdf(
        path, title, settings,
        [&](Dynapdf& pdf, const TunisianPageFormat& page) {
            const double m = settings.margin;
            const int f = settings.fontSize > 0 ? settings.fontSize : 9;
            const UsedArea area = Find_Used_Area(chart, false);
            {
                // The adapter opens the first page; the picture lands on it.
                DynaPDFGraphics g(pdf, m + 0.1, m + 1.7 * f + 4);
                // The graphics origin already holds the offset, hence 0, 0 here.
                drawTunisianPicture(g, chart, area, bobble && settings.explodedBobble,
                                    settings.addLines && tunisianPictureGrid(area), 0, 0);
            }
            pdf.SetFont(QStringLiteral("Arial"), 0, f);
            // The huge width rules out wrapping, so this is the height of a single line.
            const double lineHeight = pdf.GetFTextHeight(1e6, Dynapdf::taLeft, QStringLiteral("Xg"));
            const LineBreaker breaker(pdf, std::max(1.0, page.width));
            QString text = body;
            // Pairs go first; otherwise each would become two line ends.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            // Text starts at the top margin of the picture's page, so blank lines in the body must
            // make room for the picture.
            double y = m;
            const double bottom = m + page.height;
            for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
                for (const QString& line : breaker.lines(paragraph)) {
                    // Blank lines never open a page of their own.
                    if (!line.trimmed().isEmpty()) {
                        // The y > m test lets a fresh page take a line even if it is taller than
                        // the page, which avoids an empty page.
                        if (y + lineHeight > bottom && y > m) {
                            pdf.Append();
                            pdf.SetFont(QStringLiteral("Arial"), 0, f);
                            y = m;
                        }
                        pdf.WriteText(m, y, line);
                    }
                    // Blank lines may push y past the bottom; the next written line then starts at
                    // the top of a new page.
                    y += lineHeight;
                }
            }
        },
        error);
}
