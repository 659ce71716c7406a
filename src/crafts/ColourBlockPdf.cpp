/*
 * Writes a chart as a crochet pattern PDF: title and picture, then a line of coloured count boxes
 * for each row, then a colour key and the notes. writeColourBlockPdf gives writeCrochetPdf a
 * callback that builds a BlockWriter and calls setUp, rows and key in that order. The order
 * matters because each step goes on from the vertical position the one before left in line.
 * ColourBlockShaping carries the stitch count from row to row to tell where a corner-to-corner
 * piece starts to narrow.
 */
#include "crafts/ColourBlockPdf.h"

#include "base/Strings.h"
#include "chart/Chart.h"
#include "pdf/DynaPDFGraphics.h"
#include "platform/Dynapdf.h"

#include <QRectF>

#include <algorithm>

namespace {

// Cuts toward zero, so 14.9 gives 14; the value must fit an int.
int trunc(double v) {
    return static_cast<int>(v);
}

// Replaces the first occurrence only, ignoring case.
QString replaceFirst(QString text, const QString& before, const QString& after) {
    const int at = text.indexOf(before, 0, Qt::CaseInsensitive);
    if (at >= 0) text.replace(at, before.size(), after);
    return text;
}

// Holds the drawing position for one document: line is the vertical position and cell the left
// edge of the next box. Chart, run, settings and wording are kept as references, so they must
// outlive the writer.
class BlockWriter {
public:
    BlockWriter(Dynapdf& pdf, const Chart& chart, const ColourBlockRun& run,
                const TunisianPdfSettings& settings, const CrochetWording& wording)
        : pdf(pdf), g(pdf, 0, 0), chart(chart), run(run), settings(settings), wording(wording),
          stitches(Strings::get("msStitchesString")) {}

    void setUp(int fontSizeOfText) {
        g.TextSize(12);
        leftEdge = settings.margin / 2;
        // pitch is the step from one count box to the next, taken from a blank and three digits;
        // the boxes are drawn 2 narrower to leave a gap.
        pitch = trunc(pdf.GetTextWidth(QStringLiteral(" 999")));
        line = trunc(14 + settings.margin);
        g.DrawString(run.TheTitle, leftEdge, line);
        line = trunc(140 + settings.margin);
        const UsedArea& a = run.area;
        // The area's edges are inclusive, hence the + 1: x1 = 3 and x2 = 12 make 10 columns. The
        // addLines setting takes effect only when the longer side is below 80.
        const int longer = std::max(a.x2 - a.x1 + 1, a.y2 - a.y1 + 1);
        drawTunisianPicture(g, chart, a, run.bAsBobble && settings.explodedBobble,
                            settings.addLines && longer < 80, settings.margin + 0.1,
                            1.7 * fontSizeOfText + settings.margin + 4);
    }

    // Each row text is read as a label of seven characters, an optional bracketed stitch count and
    // comma-separated entries of colour index and count. The steps below strip it in place, so
    // their order matters.
    void rows() {
        g.ForeColor(Qt::black);
        g.TextSize(12);
        const bool c2c = run.sequence == 4 || run.sequence == 5;
        QString heading = Strings::get(run.bTopDown ? "lTopToBottom" : "lBottomtoTop");
        if (c2c) heading = QStringLiteral("(C2C) ") + heading;
        g.DrawString(heading, leftEdge, line);
        line += 16;
        const int w = run.area.x2 - run.area.x1;
        const int h = run.area.y2 - run.area.y1;
        const QString noStitches = QStringLiteral("(0 ") + stitches + QLatin1Char(')');
        int number = 0;
        for (QString text : run.TunisianRowLines) {
            int count = 0;
            // Rows without stitches are left out before number and shaping.previous change, so the
            // printed numbers stay consecutive and an empty row does not count as a narrowing.
            if (text.indexOf(noStitches, 1, Qt::CaseInsensitive) >= 1 ||
                text.indexOf(QStringLiteral(":0,END"), 1, Qt::CaseInsensitive) >= 1)
                continue;
            ++number;
            // A part such as " (12 stitches)" after the label gives count 12 and is cut out, while
            // text.left(8) keeps the one character that follows the label. A row without this part
            // keeps count 0.
            if (text.indexOf(stitches + QLatin1Char(')'), 1, Qt::CaseInsensitive) >= 1) {
                const QString rest = text.mid(7);
                const QString part = rest.left(rest.indexOf(QLatin1Char(')')) + 1);
                text = text.left(8) + rest.mid(part.size());
                QString digits = part;
                digits.remove(QLatin1Char('('))
                    .remove(QLatin1Char(')'))
                    .remove(stitches, Qt::CaseInsensitive);
                count = digits.trimmed().toInt();
            }
            measure();
            // Dropping the letter c turns an entry like c12x3 into 12x3, whose index drawCell can
            // read as a number. It comes after the count is taken, since it would also alter a
            // stitches word that has a c in it.
            text.remove(QLatin1Char('{'))
                .remove(QLatin1Char('}'))
                .remove(QLatin1Char('c'), Qt::CaseInsensitive);
            const int end = text.indexOf(QStringLiteral(",END"), 0, Qt::CaseInsensitive);
            // The comma before END is kept, so "3x5,4x2,END" becomes "3x5,4x2," and splits into
            // three entries, the last one empty and passed over by drawCell.
            if (end >= 0) text = text.left(end + 1);
            if (c2c) {
                const QString remark = shaping.remark(count, w, h, run.sequence, wording);
                if (!remark.isEmpty()) {
                    g.ForeColor(Qt::black);
                    g.DrawString(remark, leftEdge, line - 2);
                    line += 15;
                }
            }
            // Stored only after remark has compared this row's count with the one before.
            shaping.previous = count;
            // Checked after a remark has moved line down, so the row's label and first boxes go to
            // the new page when the remark used up the room.
            if (line > g.Height() - 50 - settings.margin) {
                newPage();
                line = trunc(14 + settings.margin);
            }
            QString label = replaceFirst(text.left(7), QStringLiteral("(<<)"), wording.CrochetHeadingLeft);
            label = replaceFirst(label, QStringLiteral("(>>)"), wording.CrochetHeadingRight);
            const QString labelText = wording.CrochetRows + QLatin1Char(' ') + QString::number(number) +
                                      replaceFirst(label, QStringLiteral(":"), QStringLiteral(" "));
            g.ForeColor(Qt::black);
            g.DrawString(labelText, leftEdge, line - 2);
            cell = trunc(labelWidth + leftEdge);
            const QStringList runs = text.mid(7).split(QLatin1Char(','));
            for (int j = 0; j < runs.size(); ++j)
                drawCell(runs.at(j), j == runs.size() - 1, labelText);
            line += 15;
        }
    }

    void key() {
        line += 6;
        // Index 0 gets no key entry even if it is marked as used.
        for (int i = 1; i <= 255; ++i) {
            if (!run.used[size_t(i)]) continue;
            // A slot without a valid colour shows as white, as drawCell does, so the key matches
            // the boxes.
            const QColor colour =
                chart.palRGB[size_t(i)].isValid() ? chart.palRGB[size_t(i)] : QColor(Qt::white);
            g.ForeColor(colour);
            g.FillRect(leftEdge, line - 11, pitch - 2, 11);
            g.ForeColor(Qt::black);
            g.DrawRect(leftEdge, line - 11, pitch - 2, 11);
            QString number = chart.palNumber[size_t(i)];
            number.replace(QStringLiteral("  "), QStringLiteral(" "));
            g.DrawString(QString::number(i) + QStringLiteral(" : ") + number.trimmed() +
                             QStringLiteral(" : ") + chart.palName[size_t(i)].trimmed(),
                         pitch + leftEdge, line - 2);
            line += 12;
            // Index 255 is exempt because no entry follows it that would need the new page.
            // newPage changes the text size, so the box width is measured again.
            if (line > g.Height() - 50 - settings.margin && i < 255) {
                newPage();
                pitch = trunc(pdf.GetTextWidth(QStringLiteral(" 999")));
                line = trunc(14 + settings.margin);
            }
        }
        if (!wording.crochetNotes.isEmpty()) {
            // Notes move to a fresh page when the key ends in the last quarter: on a page 800
            // high, below 600.
            if (line > 0.75 * g.Height()) {
                newPage();
                line = trunc(settings.margin);
            }
            pdf.SetFont(QStringLiteral("Arial"), 0, 10);
            pdf.SetFillColor(Qt::black);
            pdf.WriteFText(QRectF(settings.margin, line, pdf.GetPageWidth() - settings.margin,
                                  pdf.GetPageHeight() - settings.margin),
                           Dynapdf::taLeft, wording.crochetNotes);
        }
    }

private:
    // Takes the label and box widths at text size 12, then leaves the size at 10 for the remark,
    // label and counts that rows draws next.
    void measure() {
        g.ForeColor(Qt::black);
        g.TextSize(12);
        const QString l = wording.CrochetHeadingLeft;
        pitch = trunc(pdf.GetTextWidth(QStringLiteral(" 999")));
        const int first = trunc(pdf.GetTextWidth(QStringLiteral(" 999") + l + QLatin1Char(' ')));
        if (pdf.GetTextWidth(QStringLiteral(" 999") + wording.CrochetHeadingRight + QLatin1Char(' ')) > first)
            labelWidth = trunc(pdf.GetTextWidth(wording.CrochetRows + QStringLiteral(" 999 ") + l));
        else
            labelWidth = first;
        g.TextSize(10);
    }

    // Draws one entry and moves cell on by one box: "12x5" is a box in palette colour 12 holding
    // the text 5. Without an x the whole entry is the index and the box stays blank; an empty
    // entry draws nothing and takes no room.
    void drawCell(const QString& entry, bool last, const QString& labelText) {
        g.ForeColor(Qt::black);
        if (entry.isEmpty()) return;
        const int x = entry.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
        const QString indexText = (x < 0 ? entry : entry.left(x)).trimmed();
        const QString countText = x < 0 ? QString() : entry.mid(x + 1).trimmed();
        // Keeps the lookup inside the palette: text that is no number reads as 0, and an index
        // past the end uses the last slot.
        const int index = std::clamp(trunc(indexText.toDouble()), 0, Chart::kPaletteSlots - 1);
        QColor colour = chart.palRGB[size_t(index)];
        if (!colour.isValid()) colour = Qt::white;
        // Boxes that reach the right side go on 12 lower, again starting beside the label. The
        // last entry may pass the limit instead of standing alone on a new line.
        if (cell > g.Width() - pitch - leftEdge && !last) {
            cell = trunc(labelWidth + leftEdge);
            line += 12;
        }
        // A page can end in the middle of a row, so the label is repeated at the top and the boxes
        // restart beside it.
        if (line > g.Height() - 50 - settings.margin) {
            newPage();
            cell = trunc(labelWidth + leftEdge);
            line = trunc(14 + settings.margin);
            g.ForeColor(Qt::black);
            g.DrawString(labelText, leftEdge, line - 2);
        }
        g.PenWidth(0.1);
        g.PenHeight(0.1);
        g.ForeColor(colour);
        g.FillRect(cell, line - 11, pitch - 2, 11);
        g.ForeColor(Qt::black);
        g.DrawRect(cell, line - 11, pitch - 2, 11);
        g.ForeColor(colourBlockWhiteText(colour) ? QColor(Qt::white) : QColor(Qt::black));
        // Centres the count in the width of three digits: if 999 is 18 wide and the count 6, the
        // text starts 6 + 2 = 8 right of the box edge.
        const double textX =
            cell + (pdf.GetTextWidth(QStringLiteral("999")) - pdf.GetTextWidth(countText)) / 2 + 2;
        g.DrawString(countText, textX, line - 2);
        cell += pitch;
    }

    // Sets text size and pen again for the new page but leaves line and cell alone; each caller
    // must reset the ones it uses.
    void newPage() {
        g.NextPage();
        g.TextSize(10);
        g.PenWidth(0.1);
        g.PenHeight(0.1);
    }

    Dynapdf& pdf;
    DynaPDFGraphics g;
    const Chart& chart;
    const ColourBlockRun& run;
    const TunisianPdfSettings& settings;
    const CrochetWording& wording;
    const QString stitches;
    ColourBlockShaping shaping;
    double leftEdge = 0;
    int line = 0;
    int cell = 5;
    int pitch = 0;
    int labelWidth = 0;
};

} // namespace

// Gives the first remark when a row is no longer than the one before, and for an area that is not
// square a second one when a later row is shorter. With w = 8, h = 3 and sequence 4, counts of 3,
// 3, 2 after a steady rise give crochetReduceRight at the second 3 and crochetReduceLeft at the 2.
// A square area gets crochetReduceBoth and no second remark.
QString ColourBlockShaping::remark(int count, int w, int h, int sequence, const CrochetWording& wording) {
    if (count < previous && started && !secondSide && w != h) {
        secondSide = true;
        return h < w && sequence == 4 ? wording.crochetReduceLeft : wording.crochetReduceRight;
    }
    if (count <= previous && !started) {
        started = true;
        if (w == h) return wording.crochetReduceBoth;
        return h < w && sequence == 4 ? wording.crochetReduceRight : wording.crochetReduceLeft;
    }
    return {};
}

bool colourBlockWhiteText(const QColor& colour) {
    // The HSV value is the strongest channel, not the perceived brightness: pure blue has 1.0 and
    // gets black text, while (128, 80, 0) has about 0.5 and gets white.
    return colour.valueF() < 0.7;
}

bool writeColourBlockPdf(const Chart& chart, const QString& path, const ColourBlockRun& run,
                         const TunisianPdfSettings& settings, int fontSizeOfText,
                         const CrochetWording& wording, QString* error) {
    return writeCrochetPdf(
        path, run.documentTitle, settings,
        [&](Dynapdf& pdf, const TunisianPageFormat&) {
            BlockWriter writer(pdf, chart, run, settings, wording);
            // A size of zero or less falls back to 9, which puts the picture's top offset at 1.7 *
            // 9 + 4 = 19.3 plus the margin.
            writer.setUp(fontSizeOfText > 0 ? fontSizeOfText : 9);
            writer.rows();
            writer.key();
        },
        error);
}
