/*
 * Turns the used area of a chart into written crochet rows. scanTunisianRows walks the cells by
 * method and sequence, and TunisianRowLine packs them into runs in an intermediate notation such
 * as " (>>) :{c3} x2, {c1} x1,END". The later steps find their way by these marks and replace them
 * with the caller's wording, so a change to the notation must be made in the scans, the splitting
 * and the wording together. TunisianPatternText joins the parts, and it must scan first because
 * the scan flags the colours for the key and may change the sequence in the options.
 */
#include "crafts/TunisianInstructions.h"

#include "base/Strings.h"
#include "chart/Chart.h"
#include "platform/FileReplace.h"


#include <algorithm>
#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Both labels are seven characters long, and SplitBobbleLine cuts by that length. The wording
// steps search for the bracketed arrows, so neither the spacing nor the arrows can change here
// alone.
const QString kLeft = QStringLiteral(" (<<) :");
const QString kRight = QStringLiteral(" (>>) :");

// Every search and replacement of the wording ignores letter case.
void replaceAll(QString& text, const QString& before, const QString& after) {
    text.replace(before, after, Qt::CaseInsensitive);
}

// Two spaces become one, in one pass: three stay two.
QString halveSpaces(QString text) {
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

// The number a run count starts with, fraction cut off; 0 when none.
qint64 leadingCount(const QString& text) {
    // Reads an optional sign and then digits and points: " 12" gives 12 and "4.7" gives 4. A text
    // such as "1.2.3" fails the conversion and counts as 0.
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const int start = i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) ++i;
    while (i < text.size() && (text.at(i).isDigit() || text.at(i) == u'.'))
        ++i;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    // The limit of 1e15 keeps the cast defined and leaves room for the doubling in
    // SplitBobbleLine.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e15) return 0;
    return static_cast<qint64>(value);
}

// The working direction of a straight scan between two columns.
struct Direction {
    // Both ends are inclusive. With step -1, first is the larger column, which is why the scan
    // loops choose their comparison by the sign of step.
    int first = 0;
    int last = 0;
    int step = 1;
    QString label;
};

Direction leftToRight(int a, int b) {
    return {a, b, 1, kRight};
}
Direction rightToLeft(int a, int b) {
    return {b, a, -1, kLeft};
}
// The direction is rebuilt from the bounds and not merely negated, so that ends, step and label
// change together. a and b must be the same left and right columns the first direction was made
// from.
Direction flipped(const Direction& d, int a, int b) {
    return d.step > 0 ? rightToLeft(a, b) : leftToRight(a, b);
}

// Two of the scans read the chart from the top down. Prepending then puts the lowest chart row
// first, which is the order for working from bottom to top.
void placeLine(QStringList& lines, const QString& line, bool atEnd) {
    if (atEnd)
        lines.append(line);
    else
        lines.prepend(line);
}

void removeRowsScan(const Chart& chart, const UsedArea& a, const TunisianOptions& o, TunisianRows& out) {
    const int h = a.y2 - a.y1;
    TunisianRowLine line(chart, o.ident, out.used);
    Direction d = o.sequence == 1 ? rightToLeft(a.x1, a.x2) : leftToRight(a.x1, a.x2);
    const double bound = a.y1 + 5.0 * h / 7.0;
    for (int r = 0; a.y1 + r <= bound; ++r) {
        const int y = static_cast<int>(a.y1 + 7.0 * r / 5.0);
        line.start(d.label);
        for (int x = d.first; d.step > 0 ? x <= d.last : x >= d.last; x += d.step)
            line.add(x, y);
        // The stitch count is left out in colour-block mode (ident 3), where the line goes
        // straight from the label to the runs.
        placeLine(out.TunisianRowLines, line.finish(o.ident != 3), o.bTopDown);
        if (o.sequence == 3) d = flipped(d, a.x1, a.x2);
    }
}

// Stretches each row to about seven stitches for five columns by walking a wider range and mapping
// it back to chart columns. With x1 = 0 and x2 = 5, e is 7, and the positions 0..7 read columns 0,
// 0, 1, 2, 2, 3, 4, 5.
void increaseWidthScan(const Chart& chart, const UsedArea& a, const TunisianOptions& o, TunisianRows& out) {
    const int w = a.x2 - a.x1;
    const int e = static_cast<int>(a.x1 + 7.0 * w / 5.0);
    TunisianRowLine line(chart, o.ident, out.used);
    Direction d = o.sequence == 1 ? rightToLeft(a.x1, e) : leftToRight(a.x1, e);
    for (int y = a.y1; y <= a.y2; ++y) {
        line.start(d.label);
        for (int c = d.first; d.step > 0 ? c <= d.last : c >= d.last; c += d.step)
            line.add(a.x1 + static_cast<int>(5.0 * (c - a.x1) / 7.0), y);
        placeLine(out.TunisianRowLines, line.finish(o.ident != 3), o.bTopDown);
        if (o.sequence == 3) d = flipped(d, a.x1, e);
    }
}

void straightScan(const Chart& chart, const UsedArea& a, TunisianOptions& o, TunisianRows& out) {
    // In bobble work each scanned line is later written as two rows, one of them reversed, so the
    // scan itself must not alternate. Sequence 3 becomes 0 and 2 becomes 1, which keeps the
    // starting side. The change goes into the caller's options.
    if (o.bAsBobble) {
        if (o.sequence == 3) o.sequence = 0;
        if (o.sequence == 2) o.sequence = 1;
    }
    TunisianRowLine line(chart, o.ident, out.used);
    Direction d = (o.sequence == 1 || o.sequence == 2) ? rightToLeft(a.x1, a.x2) : leftToRight(a.x1, a.x2);
    const bool alternate = !o.bAsBobble && (o.sequence == 2 || o.sequence == 3);
    const int rows = a.y2 - a.y1 + 1;
    for (int k = 0; k < rows; ++k) {
        // Chart rows are read in working order here, so the lines can simply be appended, unlike
        // in the two reshaping scans.
        const int y = o.bTopDown ? a.y1 + k : a.y2 - k;
        line.start(d.label);
        for (int x = d.first; d.step > 0 ? x <= d.last : x >= d.last; x += d.step)
            line.add(x, y);
        // No count is written: SplitBobbleLine drops exactly seven label characters, and a count
        // after the label would be left among the runs.
        out.TunisianRowLines.append(line.finish(false));
        if (alternate) d = flipped(d, a.x1, a.x2);
    }
}

// One line per diagonal, from a bottom corner to the opposite top corner; entry 0 is empty.
void cornerToCornerScan(const Chart& chart, const UsedArea& a, int sequence, int ident, TunisianRows& out) {
    TunisianRowLine line(chart, ident, out.used);
    // base is the row below the area and o the distance from it. The first pass walks from base
    // downwards and meets no cell, which makes entry 0 empty. For a 2 x 2 area the lines then hold
    // 0, 1, 2 and 1 stitches.
    const int base = a.y2 + 1;
    const int w = a.x2 - a.x1;
    const bool fromRight = sequence == 4;
    int o = 0;
    auto inside = [&](int y) { return y >= a.y1 && y <= a.y2; };
    for (;;) {
        line.start(fromRight ? kLeft : kRight);
        for (int k = 0; k <= w; ++k) {
            // Sequence 4 mirrors the columns, so the work starts in the bottom right corner;
            // otherwise it starts in the bottom left.
            const int col = fromRight ? a.x2 - k : a.x1 + k;
            if (inside(base + o)) line.add(col, base + o);
            ++o;
        }
        out.TunisianRowLines.append(line.finish(true));
        // The loop leaves o one past its last row. Going back two starts the return pass one row
        // higher, on the next diagonal. The return loop counts down and already ends one row
        // higher, so it needs no correction.
        o -= 2;
        line.start(fromRight ? kRight : kLeft);
        for (int k = 0; k <= w; ++k) {
            const int col = fromRight ? a.x1 + k : a.x2 - k;
            if (inside(base + o)) line.add(col, base + o);
            --o;
        }
        out.TunisianRowLines.append(line.finish(true));
        // The next pass would cover rows base + o to base + o + w. Once the lowest of them lies
        // above y1, no later diagonal can meet the area.
        if (base + w + o < a.y1) break;
    }
}

// The steps every wording ends with: times, commas, brackets and colons.
QString wordMarks(QString row, const CrochetWording& w) {
    // The replacements run one after another over the whole row, so a colon or comma inside an
    // earlier replacement is itself replaced by a later step. The order therefore matters for
    // wordings that contain such marks.
    replaceAll(row, QStringLiteral(" x"), w.CrochetTimes);
    replaceAll(row, QStringLiteral(","), w.CrochetComma);
    replaceAll(row, QStringLiteral("{"), w.CrochetLBracket);
    replaceAll(row, QStringLiteral("}"), w.CrochetRBracket);
    replaceAll(row, QStringLiteral(":"), w.CrochetColon);
    return row;
}

// The bobble row's label is completed, the order of the two rows aside.
QString wordBobbleRow(QString row, const CrochetWording& w) {
    // ",END" has to go before wordMarks, whose comma step would break the mark apart.
    replaceAll(row, QStringLiteral(",END"), w.CrochetEnd);
    replaceAll(row, QStringLiteral("(<<)"), w.CrochetHeadingLeft);
    replaceAll(row, QStringLiteral("(>>)"), w.CrochetHeadingRight + QStringLiteral(" :"));
    // For a line scanned right to left SplitBobbleLine delivers just " (>>", without bracket or
    // colon. This step completes it, and it must follow the full form, or "(>>)" would leave a
    // stray bracket behind.
    replaceAll(row, QStringLiteral("(>>"), w.CrochetHeadingRight + QStringLiteral(" :"));
    return wordMarks(row, w);
}

QString wordPlainSecondRow(QString row, const CrochetWording& w) {
    replaceAll(row, QStringLiteral(",END"), w.CrochetEnd);
    replaceAll(row, QStringLiteral("(<<)"), w.CrochetHeadingLeft);
    replaceAll(row, QStringLiteral("(>>)"), w.CrochetHeadingRight);
    return wordMarks(row, w);
}

} // namespace

// A colour's position in this string is its letter, so inserting or moving a character changes the
// letters of the colours after it. None of the characters is a comma, brace or colon, which
// wordMarks would replace.
const QString ColourLetters =
    QStringLiteral("ABCDEFGHJKLMNOPQRSTUVWXYZ\u00a3$%^&*0123456789abcdefghjklmnpqrstuvwyz\u00a7?=");

QString colourLetter(int index) {
    if (index < 1 || index > ColourLetters.size()) return {};
    return ColourLetters.mid(index - 1, 1);
}

TunisianRowLine::TunisianRowLine(const Chart& c, int identMode, ColourUsedFlags& flags)
    : chart(c), ident(identMode), used(flags), stitchesWord(Strings::get("msStitchesString")) {}

void TunisianRowLine::start(const QString& text) {
    label = text;
    runs.clear();
    // -2 stands for no run yet. It can't equal a colour, because add clamps those to 0..255. The
    // resets let one object serve all the rows of a scan.
    current = -2;
    length = 0;
    count = 0;
}

// The text ends in " x" directly before the count, which is what SplitBobbleLine and wordMarks
// look for. An ident outside 0..4 gives no opening for a thread colour, so such a run is a bare
// number.
QString TunisianRowLine::opening(int c) const {
    const auto slot = static_cast<size_t>(c);
    // Empty cells have no thread, number or letter (the key leaves them out): they are named. The
    // colour-block mode keeps its number, which its PDF reads back.
    if (c == 0 && ident != 3) return QLatin1Char('{') + Strings::get("lCrochetBackground") + QStringLiteral("} x");
    switch (ident) {
    case 0:
        return QLatin1Char('{') + halveSpaces(chart.palNumber[slot]).trimmed() + QStringLiteral("} x");
    case 1:
        return QLatin1Char('{') + chart.palName[slot].trimmed() + QStringLiteral("} x");
    case 2:
    case 3:
        return QStringLiteral("{c") + QString::number(c) + QStringLiteral("} x");
    case 4:
        return QLatin1Char('{') + colourLetter(c) + QStringLiteral("} x");
    default:
        return {};
    }
}

// A run's length is known only when the colour changes, so it is written as the next run opens,
// and the last one is left to finish. Colours 3, 3, 1 have produced "{c3} x2, {c1} x" when the row
// ends.
void TunisianRowLine::add(int x, int y) {
    const int c = std::clamp(chart.cul1(x, y), 0, 255);
    used[static_cast<size_t>(c)] = true;
    ++count;
    if (c != current) {
        if (current != -2) {
            runs += QString::number(length);
            runs += QStringLiteral(", ");
        }
        runs += opening(c);
        current = c;
        length = 1;
    } else {
        ++length;
    }
}

// Closes the last open run, so it must be called once after the row's cells. A row without cells
// gives "0,END", with a count of 0 if one is asked for. Spaces are halved in the runs alone,
// leaving the label intact.
QString TunisianRowLine::finish(bool withCount) {
    runs += QString::number(length);
    runs += QStringLiteral(",END");
    runs = halveSpaces(runs);
    QString line = label;
    if (withCount)
        line += QStringLiteral(" (") + QString::number(count) + QLatin1Char(' ') + stitchesWord +
                QStringLiteral(") ");
    line += runs;
    return line;
}

// The options are taken by reference because straightScan may rewrite the sequence, and callers
// should read them after the scan. An unknown method gives no lines.
TunisianRows scanTunisianRows(const Chart& chart, const UsedArea& area, TunisianOptions& options) {
    TunisianRows out;
    // Corner work is settled before the test for an empty area, so it returns its leading empty
    // entry even when nothing is placed.
    if (options.method == 2 && (options.sequence == 4 || options.sequence == 5)) {
        cornerToCornerScan(chart, area, options.sequence, options.ident, out);
        return out;
    }
    // Nothing placed: no straight rows at all.
    if (area.x2 < area.x1 || area.y2 < area.y1) return out;
    switch (options.method) {
    case 0:
        removeRowsScan(chart, area, options, out);
        break;
    case 1:
        increaseWidthScan(chart, area, options, out);
        break;
    case 2:
        straightScan(chart, area, options, out);
        break;
    default:
        break;
    }
    return out;
}

// The end mark is replaced first, while its comma is still there. A line carries one direction, so
// one of the two headings is enough.
QString wordRowLine(const QString& line, const CrochetWording& w) {
    QString row = line;
    replaceAll(row, QStringLiteral(",END"), w.CrochetEnd);
    if (row.contains(QStringLiteral("(<<)"), Qt::CaseInsensitive))
        replaceAll(row, QStringLiteral("(<<)"), w.CrochetHeadingLeft);
    else
        replaceAll(row, QStringLiteral("(>>)"), w.CrochetHeadingRight);
    return wordMarks(row, w);
}

QString tunisianHead(const TunisianOptions& options, const CrochetWording& wording) {
    QString text = options.TheTitle + kCrLf + kCrLf;
    // At a font size of 10 this makes 100 / 10 + 2 = 12 blank lines. The test for a positive size
    // also guards the division, and text export needs no such room.
    if (!options.ToText && wording.CrochetFSize > 0) {
        // Room for the chart picture at the top of the first PDF page.
        const double lines = 100.0 / wording.CrochetFSize + 2;
        for (double c = 1; c <= lines; c += 1)
            text += QStringLiteral(" ") + kCrLf;
    }
    text += Strings::get(options.bTopDown ? "nTopToBottom" : "nBottomToTop") + kCrLf + kCrLf;
    if (!wording.crochetNotes.isEmpty()) {
        QString notes = wording.crochetNotes;
        // Line endings are first reduced to LF and then widened to CR LF. Widening directly would
        // double the CR of notes that already use CR LF.
        notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        notes.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        notes.replace(QLatin1Char('\n'), kCrLf);
        text += kCrLf + notes + kCrLf + kCrLf;
    }
    if (!wording.crochetBefore.isEmpty()) text += kCrLf + wording.crochetBefore + kCrLf + kCrLf;
    return text;
}

void appendTunisianRows(QString& text, const QStringList& lines, const TunisianOptions& options,
                        const CrochetWording& wording) {
    const QString rowWord = wording.CrochetRows + QLatin1Char(' ');
    if (options.sequence == 4 || options.sequence == 5) {
        // Entry 0 is the empty diagonal before the first stitch.
        for (int i = 1; i < lines.size(); ++i)
            text += rowWord + QString::number(i) + wordRowLine(lines.at(i), wording) + kCrLf + kCrLf;
        return;
    }
    // The opening bracket belongs to the search text, so a row of 10 stitches does not match.
    // Lines written without a count cannot match either.
    const QString noStitches = QStringLiteral("(0 ") + Strings::get("msStitchesString") + QLatin1Char(')');
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.indexOf(noStitches, 1, Qt::CaseInsensitive) >= 1) continue;
        if (options.bAsBobble)
            WriteBobbleRows(text, line, i, wording);
        else
            text += rowWord + QString::number(i + 1) + wordRowLine(line, wording) + kCrLf + kCrLf;
    }
}

// Splits one scanned line into a plain row with doubled counts and a bobble row worked back the
// other way. From " (>>) :{c3} x2, {c1} x1,END" the plain row is " (>>) :{c3} x4, {c1} x2,END".
// The bobble row keeps the counts, reverses the runs and turns the arrow: {c1} x1 and then {c3}
// x2, under the left heading. Parts without an x are dropped, apart from the end mark.
BobbleSplit SplitBobbleLine(const QString& line, const CrochetWording& wording) {
    BobbleSplit out;
    QString marked = line;
    marked.replace(QStringLiteral(">>"), QStringLiteral("**"));
    // With ">>" at index 2, p is 3 and the label takes seven characters, the whole " (>>) :". When
    // it isn't found p is 0, and the label is the first four characters.
    const int p = marked.indexOf(QStringLiteral("**")) + 1;
    // A right-to-left line holds no ">>": its label is only " (<<".
    out.label = line.left(p + 4);
    const QStringList parts = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (int j = 0; j < parts.size(); ++j) {
        const QString& part = parts.at(j);
        if (part.compare(QStringLiteral("END"), Qt::CaseInsensitive) == 0) {
            out.plain += part;
            out.bobble = out.label + out.bobble + part;
            // Only one of the two replacements may run; doing both in turn would change the arrow
            // back.
            if (out.bobble.contains(QStringLiteral("<<")))
                out.bobble.replace(QStringLiteral("<<"), QStringLiteral(">>"));
            else
                out.bobble.replace(QStringLiteral(">>"), QStringLiteral("<<"));
            out.bobble.replace(QStringLiteral(": "), QStringLiteral(":"));
            if (out.bobble.contains(QStringLiteral("(<<)"), Qt::CaseInsensitive))
                replaceAll(out.bobble, QStringLiteral("(<<)"), wording.CrochetHeadingLeft);
            else
                replaceAll(out.bobble, QStringLiteral("(>>)"), wording.CrochetHeadingRight);
            continue;
        }
        // The last x is taken, since a colour name inside the brackets may contain one too.
        const int x = part.lastIndexOf(QLatin1Char('x'), -1, Qt::CaseInsensitive);
        if (x < 0) continue;
        // Each run goes in front of those before it, which reverses the order. The first part
        // still carries the seven-character label, which is cut off because the label is added
        // again at the end.
        out.bobble = (j == 0 ? part.mid(7) : part) + QLatin1Char(',') + out.bobble;
        const qint64 n = leadingCount(part.mid(x + 1));
        out.plain += part.left(x + 1) + QString::number(2 * n) + QLatin1Char(',');
    }
    return out;
}

void WriteBobbleRows(QString& text, const QString& line, int index, const CrochetWording& wording) {
    const BobbleSplit split = SplitBobbleLine(line, wording);
    QString bobbleBody = split.bobble;
    // The bobble words go inside the closing bracket, "{c3}" becoming "{c3 words}". This must
    // happen before the wording step, which replaces the brackets.
    bobbleBody.replace(QLatin1Char('}'), QLatin1Char(' ') + wording.newbobblewords + QLatin1Char('}'),
                       Qt::CaseInsensitive);
    // Each scanned line takes two row numbers: index 0 gives rows 1 and 2, index 3 gives rows 7
    // and 8. The widening to 64 bits comes before the multiplication, so doubling the index cannot
    // overflow.
    const QString first = wording.CrochetRows + QLatin1Char(' ') + QString::number(2 * qint64(index) + 1);
    const QString second = wording.CrochetRows + QLatin1Char(' ') + QString::number(2 * qint64(index) + 2);
    if (wording.bobbleSCFirst) {
        text += wordRowLine(first + split.plain + kCrLf + kCrLf, wording);
        text += wordBobbleRow(second + bobbleBody + kCrLf + kCrLf, wording);
    } else {
        text += wordBobbleRow(first + bobbleBody + kCrLf + kCrLf, wording);
        text += wordPlainSecondRow(second + split.plain + kCrLf + kCrLf, wording);
    }
}

void AppendColourKey(QString& text, const Chart& chart, const ColourUsedFlags& used, int ident,
                     const CrochetWording& wording) {
    if (!wording.crochetAfter.isEmpty()) text += kCrLf + wording.crochetAfter + kCrLf + kCrLf;
    // Only the number codes and the letters need a key. The closing words above are written for
    // every ident, which is why they precede this test.
    if (ident != 2 && ident != 4) return;
    // Starts at 1 because empty cells are not a thread; the rows call them by the background word.
    for (int i = 1; i <= 255; ++i) {
        if (!used[static_cast<size_t>(i)]) continue;
        const auto slot = static_cast<size_t>(i);
        const QString code = ident == 2 ? QStringLiteral("C") + QString::number(i) : colourLetter(i);
        // Kept as UTF-8 like the rows, so the letters and every name stay readable.
        text += code + QStringLiteral(" = ") + halveSpaces(chart.palNumber[slot]).trimmed() +
                QStringLiteral(" : ") + chart.palName[slot].trimmed() + kCrLf;
    }
}

// Explains why the worked size differs from the chart's, and is empty when the whole chart is
// worked unchanged. It must see the options and line count left by the scan.
QString tunisianSizeNote(const Chart& chart, const UsedArea& area, const TunisianOptions& options, int rowLines) {
    if (area.isEmpty() || area.y2 < area.y1) return {};
    const int w = area.x2 - area.x1;
    const bool corners = options.sequence == 4 || options.sequence == 5;
    int stitches = w + 1;
    int rows = area.y2 - area.y1 + 1;
    // The same stretch as in increaseWidthScan: 60 columns give w = 59 and int(82.6) + 1 = 83
    // stitches.
    if (!corners && options.method == 1) stitches = int(7.0 * w / 5.0) + 1;
    if (!corners && options.method == 0) rows = rowLines;
    // Cropping is judged by the area's own size, before reshaping, so a stretched full chart does
    // not count as cropped.
    const bool cropped = w + 1 != chart.ChartWidth || area.y2 - area.y1 + 1 != chart.ChartHeight;
    const bool reshaped = !corners && (options.method == 0 || options.method == 1);
    if (!cropped && !reshaped) return {};
    QString note = Strings::get("msgCrochetWorkedSize")
                       .arg(chart.ChartWidth)
                       .arg(chart.ChartHeight)
                       .arg(stitches)
                       .arg(rows);
    if (cropped) note += u' ' + Strings::get("msgCrochetCropped");
    if (reshaped) note += u' ' + Strings::get(options.method == 0 ? "msgCrochetRemoveRows" : "msgCrochetIncreaseWidth");
    return note + kCrLf + kCrLf;
}

QString TunisianPatternText(const Chart& chart, const UsedArea& area, TunisianOptions& options,
                            const CrochetWording& wording) {
    // The scan comes before the head and the rows, because these read the options it may have
    // changed, and the key needs its colour flags.
    const TunisianRows rows = scanTunisianRows(chart, area, options);
    QString text = tunisianHead(options, wording);
    // A chart of 60 x 40 worked as 45 x 21 says why, before the first row.
    text += tunisianSizeNote(chart, area, options, int(rows.TunisianRowLines.size()));
    appendTunisianRows(text, rows.TunisianRowLines, options, wording);
    AppendColourKey(text, chart, rows.used, options.ident, wording);
    return text;
}

QString instructionFileName(const QString& title, const QString& extension, const QString& untitledWord) {
    if (title.isEmpty()) return untitledWord + extension;
    QString name = title;
    // The first ".chart" is removed in any letter case and wherever it stands: "Rose.CHART" with
    // ".txt" gives "Rose.txt", and "My.chart2" gives "My2.txt".
    const int at = name.indexOf(QStringLiteral(".chart"), 0, Qt::CaseInsensitive);
    if (at >= 0) name.remove(at, 6);
    return name + extension;
}

bool SaveInstructionText(const QString& path, const QString& text, QString* error) {
    // The text is written as UTF-8 without a byte order mark, and one LF follows its final CR LF.
    // Failure is reported through the result and error of the replacing call.
    QByteArray bytes = text.toUtf8();
    bytes += '\n';
    return platform::replaceFileContent(path, bytes, error);
}
