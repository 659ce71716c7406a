#include "crafts/TwoColourCrochet.h"

#include "chart/Chart.h"
#include "chart/StitchEdits.h"
#include "chart/StructureEdits.h"

#include <vector>

namespace crafts {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Longest run one count text may carry; longer runs are split from their left end.
constexpr int kMaxRun = 99;

// How one form of the filet instructions writes its rows.
struct FiletForm {
    const char* heads[4];
    // First stitch of the rows of the odd-column colour (phases 1 and 3): [phase is 3][cell is A].
    const char* first[2][2];
    // Closing stitch of those rows, same indices.
    const char* closing[2][2];
    const char* lastOfEvenRow; // closing text of phases 2 and 4
    bool wordy;                // the colour A/B words; otherwise the short codes
};

const FiletForm kColourAB = {
    {" (L) ,Front in color B ", " (R) ,Rear in color A ,Chain 4", " (R) ,Rear in color B ,",
     " (L) ,Front in color A ,Chain 4"},
    {{",DC in front", ",DC in back"}, {"DC in back", "DC in front"}},
    {{",DC in front", ",DC in back"}, {",DC in back", ",DC in front"}},
    ",DC in the last stitch",
    true,
};

const FiletForm kMainAccent = {
    {" ,FW,AC ,", " ,BW,MC ,SS", " ,BW,AC ,", " ,FW,MC ,SS"},
    {{"SF", "SB"}, {"SB", "SF"}},
    {{",SF", ",SB"}, {",SB", ",SF"}},
    ",SS",
    false,
};

// Appends a count of 1 to 99 as its digits, without a temporary string.
void appendCount(QString& line, int m) {
    if (m >= 10) line += QLatin1Char(char('0' + m / 10));
    line += QLatin1Char(char('0' + m % 10));
}

// Appends a run of `count` equal stitches, front or back, in the form's count texts.
void appendRun(QString& line, bool front, int count, bool wordy) {
    while (count > 0) {
        const int m = std::min(count, kMaxRun);
        count -= m;
        if (wordy) {
            if (m == 1) {
                line += front ? QLatin1String(",DC front + ch") : QLatin1String(",DC Back + ch");
            } else {
                line += QLatin1Char(',');
                appendCount(line, m);
                line += front ? QLatin1String(" DC front + ch") : QLatin1String(" DC back + ch");
            }
        } else {
            line += front ? QLatin1String(",F") : QLatin1String(",B");
            appendCount(line, m);
        }
    }
}

// Appends instruction row n (3 <= n <= H - 1) of either form, runs already counted.
void appendRow(QString& line, const Chart& chart, int n, int phase, int a, const FiletForm& form) {
    const int w = chart.ChartWidth;
    const int y = chart.ChartHeight - n;
    auto isA = [&](int x) { return chart.cul1(x, y) == a; };
    line += QLatin1String("Row ");
    line += QString::number(n);
    line += QLatin1String(form.heads[phase - 1]);
    // Phases 1 and 2 put an A cell at the back, phases 3 and 4 in front.
    const bool aInFront = phase >= 3;
    int from = 0, to = 0, step = 2;
    switch (phase) {
    case 1:
        from = w - 4, to = 3, step = -2;
        break;
    case 2:
        from = 2, to = w - 3;
        break;
    case 3:
        from = 3, to = w - 4;
        break;
    default:
        from = w - 3, to = 2, step = -2;
        break;
    }
    const bool oddRow = phase == 1 || phase == 3;
    if (oddRow) {
        const int firstColumn = phase == 1 ? w - 2 : 1;
        line += QLatin1String(form.first[phase == 3][isA(firstColumn)]);
    }
    int runLength = 0;
    bool runFront = false;
    for (int x = from; step > 0 ? x <= to : x >= to; x += step) {
        const bool front = isA(x) == aInFront;
        if (runLength > 0 && front != runFront) {
            appendRun(line, runFront, runLength, form.wordy);
            runLength = 0;
        }
        runFront = front;
        ++runLength;
    }
    if (runLength > 0) appendRun(line, runFront, runLength, form.wordy);
    if (oddRow) {
        const int closingColumn = phase == 1 ? 1 : w - 2;
        line += QLatin1String(form.closing[phase == 3][isA(closingColumn)]);
    } else {
        line += QLatin1String(form.lastOfEvenRow);
    }
}

void appendRows(QString& text, const Chart& chart, const FiletForm& form) {
    const int a = chart.cul1(0, 0);
    const int h = chart.ChartHeight;
    for (int n = 3; n <= h - 1; ++n) {
        appendRow(text, chart, n, ((n - 3) % 4) + 1, a, form);
        text += kCrLf;
    }
}

} // namespace

TwoColourCheck prepareTwoColour(Chart& copy, bool stripColours) {
    doshrink(copy);
    if (stripColours) {
        removeunused(copy);
        if (copy.palTotalcols > 2) return TwoColourCheck::TooManyColours;
    }
    if (copy.ChartWidth % 2 == 0) return TwoColourCheck::EvenWidth;
    return TwoColourCheck::Ready;
}

QString titleWithoutChartSuffix(const QString& title) {
    QString out = title;
    const qsizetype at = out.indexOf(QLatin1String(".chart"), 0, Qt::CaseInsensitive);
    if (at >= 0) out.remove(at, 6);
    return out;
}

QString filetColourABText(const Chart& chart) {
    const int w = chart.ChartWidth;
    QString text;
    text.reserve(64 * chart.ChartHeight + 256);
    for (int i = 0; i < 15; ++i)
        text += kCrLf;
    text += titleWithoutChartSuffix(chart.ChartTitle) + kCrLf + kCrLf;
    text += QLatin1String("Row 1,Foundation row ,Color A ,") + QString::number((w + 1) / 2) +
            QLatin1String(" stitches plus chains") + kCrLf;
    text += QLatin1String("Row 2,Foundation row ,Color B ,") + QString::number((w - 1) / 2) +
            QLatin1String(" stitches plus chains") + kCrLf;
    appendRows(text, chart, kColourAB);
    text += kCrLf;
    return text;
}

QString FiletRowCSV(const Chart& chart) {
    const int p = (chart.ChartWidth - 1) / 2;
    QString text;
    text.reserve(32 * chart.ChartHeight + 256);
    text += chart.ChartTitle + kCrLf;
    text += QLatin1String("MC = Main Color") + kCrLf + QLatin1String("AC = Accent Color") + kCrLf + kCrLf;
    text += QLatin1String("Row 1,MC Foundation row ") + QString::number(p + 1) + QLatin1String(" stitches") +
            kCrLf;
    text +=
        QLatin1String("Row 2,AC Foundation row ") + QString::number(p) + QLatin1String(" stitches") + kCrLf;
    appendRows(text, chart, kMainAccent);
    text += kCrLf;
    return text;
}

QStringList twoColourLines(const Chart& chart, int mc) {
    const int w = chart.ChartWidth;
    const int h = chart.ChartHeight;
    auto isMC = [&](int x, int y) { return chart.cul1(x, y) == mc; };
    QStringList lines;
    int kind = 1;
    for (int y = h - 3; y >= 1; --y) {
        const QString label = QString::number(h - 2 - y);
        QString heading = QLatin1String("Row ") + label;
        QString stitches;
        int start = 0, step = 2, end = 0;
        // Which run text a run of MC cells takes: back in kinds 1 and 2, front in 3 and 4.
        const bool mcInBack = kind <= 2;
        switch (kind) {
        case 1:
            heading += QLatin1String(" AC (FOW)");
            stitches = isMC(w - 2, y) ? QStringLiteral("IS-B") : QStringLiteral("IS-F");
            start = w - 4, step = -2, end = 1;
            break;
        case 2:
            heading += QLatin1String(" MC (BOW)");
            stitches = QStringLiteral("SS");
            start = 2, end = w - 1;
            break;
        case 3:
            heading += QLatin1String(" AC (BOW)");
            stitches = isMC(1, y) ? QStringLiteral("IS-F") : QStringLiteral("IS-B");
            start = 3, end = w - 2;
            break;
        default:
            heading += QLatin1String(" MC (FOW)");
            stitches = QStringLiteral("SS");
            start = w - 3, step = -2, end = 0;
            break;
        }
        // The next row up starts at the cell the note names: the front when it begins "IS-F".
        if ((kind == 2 || kind == 4) && y != 1) {
            const bool front = kind == 2 ? isMC(1, y - 1) : !isMC(w - 2, y - 1);
            heading +=
                front ? QLatin1String(" : move AC to the front") : QLatin1String(" : move AC to the back");
        }
        int cur = chart.cul1(start, y);
        int count = 1;
        int total = 0;
        const int limitLow = kind == 4 ? 0 : 1;
        for (int x = start + step; step > 0 ? x <= end : x >= limitLow; x += step) {
            const int c = chart.cul1(x, y);
            if (c == cur && x != end) {
                ++count;
                continue;
            }
            const bool back = (cur == mc) == mcInBack;
            stitches += back ? QLatin1String(", B") : QLatin1String(", F");
            // A run of one is written without its count.
            if (count != 1) stitches += QLatin1Char('x') + QString::number(count);
            total += count;
            cur = c;
            count = 1;
        }
        switch (kind) {
        case 1:
            stitches += isMC(1, y) ? QLatin1String(", IS-B (") : QLatin1String(", IS-F (");
            break;
        case 3:
            stitches += isMC(w - 2, y) ? QLatin1String(", IS-F (") : QLatin1String(", IS-B (");
            break;
        default:
            stitches += QLatin1String(", SS (");
            break;
        }
        stitches += QString::number(total + 2) + QLatin1Char(')');
        if (kind == 1 || kind == 3) stitches += QLatin1String(" TYW");
        lines << heading << stitches;
        kind = kind % 4 + 1;
    }
    return lines;
}

QString twoColourRtf(const QStringList& lines) {
    QString doc = QStringLiteral("{\\rtf1\\ansi\\deff0");
    // The line after the last one is written too: an empty bold heading closes the document.
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        const bool heading = i % 2 == 0;
        if (heading) doc += QLatin1String("\\line \\b ");
        if (i < lines.size()) doc += lines[i];
        doc += QLatin1String("\\line ");
        if (heading) doc += QLatin1String("\\b0 ");
    }
    doc += QLatin1Char('}');
    return doc;
}

} // namespace crafts
