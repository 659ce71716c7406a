/*
 * Pins down the text chart format by writing charts with ChtFile::compose, reading files with
 * ChtFile::load, and comparing exact lines and cell values. Small builders supply the input: a
 * chart with palette entries from the DMC card, or a whole file with chosen palette and cell
 * lines. A file has four leading lines, 40000 cell lines, a blank line and a finish line, so one
 * miscounted line shifts every cell after it. Load is checked for its three outcomes, read, failed
 * and unrecognised, each leaving the chart in a different state.
 */
#include "formats/ChtFile.h"
#include "chart/Chart.h"
#include "threads/DMCCard.h"

#include <QStringList>

#include <iterator>

#include <gtest/gtest.h>

namespace {

// Entry i takes the thread of card row i, so the slot number expected in a written palette line
// equals the entry's own number.
Chart dmcChart(int colours) {
    Chart c;
    c.ChartWidth = 250;
    c.ChartHeight = 120;
    c.palTotalcols = colours;
    for (int i = 1; i <= colours; ++i) {
        // Card rows 1.., as "DMC" and the bare number.
        const QString desc = QString::fromLatin1(kDMCCard[size_t(i - 1)].desc);
        c.palNumber[size_t(i)] = QStringLiteral("DMC ") + desc.mid(3, 7).trimmed();
    }
    return c;
}

// The newline ending the file adds one empty string at the end of the list.
QStringList linesOf(const QByteArray& file) {
    return QString::fromLatin1(file).split(u'\n');
}

// Line of the cell (x, y), counting lines from 0.
int lineOf(int x, int y) {
    return 4 + 200 * y + x;
}

TEST(ChtFile, EmptyChartIsTheFixedFrame) {
    const QByteArray file = ChtFile::compose(Chart{});
    // Four leading lines, 200 x 200 cells, a blank line and the finish line make 40006, each ended
    // by a newline.
    EXPECT_EQ(file.count('\n'), 40006);
    EXPECT_TRUE(file.endsWith("\n\nfinish\n"));
    EXPECT_FALSE(file.contains('\r'));
    const QStringList lines = linesOf(file);
    EXPECT_EQ(lines[0], QStringLiteral("Cross Stitch Ryx V1.0"));
    EXPECT_EQ(lines[1], QStringLiteral("stitches 0 0"));
    // A slot without a palette entry is still written, as card row 1, so there are always 40 slots
    // after the leading 0.
    EXPECT_EQ(lines[2], QStringLiteral("0 ") + QStringLiteral("1 ").repeated(40));
    for (int k = 4; k < 40004; ++k)
        ASSERT_TRUE(lines[k].isEmpty()) << k;
}

TEST(ChtFile, WritesCellsPaletteSlotsByTheCard) {
    Chart c = dmcChart(12);
    c.palNumber[2] = QStringLiteral("DMC 310");
    c.palNumber[3] = QStringLiteral("310");
    c.palNumber[4] = QStringLiteral("DMC 31");
    c.SetFull(4, 0, 3);
    struct Split {
        int x, c1, c2, dir;
        const char* line;
    };
    // With two colours the one named second on the line decides the code: direction 1 writes cul1
    // then cul2 with h2, direction 2 swaps them with h1. A single colour always goes second, after
    // a 0, and its code also tells which half it was: h4 or h2 for direction 1, h3 or h1 for
    // direction 2. Direction 0 writes cul1 alone, so the 5 in cul2 at x = 7 is lost, while colour
    // 45 is written although the palette has 12 entries.
    const Split splits[] = {{0, 3, 7, 1, "3 7 h2 0 0 0 0 0 "}, {1, 3, 7, 2, "7 3 h1 0 0 0 0 0 "},
                            {2, 5, 0, 1, "0 5 h4 0 0 0 0 0 "}, {3, 0, 5, 2, "0 5 h3 0 0 0 0 0 "},
                            {5, 5, 0, 2, "0 5 h1 0 0 0 0 0 "}, {6, 0, 5, 1, "0 5 h2 0 0 0 0 0 "},
                            {7, 0, 5, 0, "0 0 M 0 0 0 0 0 "},  {8, 45, 0, 0, "45 0 M 0 0 0 0 0 "}};
    for (const Split& s : splits) {
        c.SetCul1(s.x, 1, s.c1);
        c.SetCul2(s.x, 1, s.c2);
        c.SetHSDir(s.x, 1, s.dir);
    }
    c.SetFull(249, 119, 1); // beyond the grid: not written
    const Chart before = c;
    const QStringList lines = linesOf(ChtFile::compose(c));
    EXPECT_EQ(lines[lineOf(4, 0)], QStringLiteral("3 0 M 0 0 0 0 0 "));
    for (const Split& s : splits)
        EXPECT_EQ(lines[lineOf(s.x, 1)], QLatin1String(s.line));
    // The leading 0, 40 slots and the empty piece after the trailing space make 42 fields, so
    // field j is slot j.
    const QStringList paletteFields = lines[2].split(u' ');
    ASSERT_EQ(paletteFields.size(), 42);
    int black = 0;
    // Looks the row up by its whole number, as the card's order is not the numeric order of the
    // threads.
    for (int j = 1; j <= kDMCCardRows; ++j)
        if (QString::fromLatin1(kDMCCard[size_t(j - 1)].desc).mid(3, 7).trimmed() == u"310") black = j;
    EXPECT_EQ(paletteFields[1], QStringLiteral("1"));
    EXPECT_EQ(paletteFields[2], QString::number(black));
    EXPECT_EQ(paletteFields[3], QStringLiteral("1")); // no prefix before the number
    EXPECT_EQ(paletteFields[4], QStringLiteral("1")); // 31 is no whole thread number of 310
    EXPECT_EQ(paletteFields[5], QStringLiteral("5"));
    EXPECT_EQ(paletteFields[12], QStringLiteral("12"));
    for (int j = 13; j <= 40; ++j)
        EXPECT_EQ(paletteFields[j], QStringLiteral("1"));
    EXPECT_EQ(c.palNumber, before.palNumber); // writing changes nothing
}

TEST(ChtFile, RoundTripKeepsWholeAndHalfCells) {
    Chart c = dmcChart(8);
    c.SetFull(0, 0, 3);
    c.SetCul1(1, 0, 3);
    c.SetCul2(1, 0, 7);
    c.SetHSDir(1, 0, 1);
    c.SetCul1(2, 1, 8);
    c.SetHSDir(2, 1, 2);
    c.SetCul2(0, 2, 3);
    c.SetHSDir(0, 2, 2);
    Chart back;
    ASSERT_EQ(ChtFile::load(back, ChtFile::compose(c)).outcome, ChtLoadResult::Read);
    // Unused entries dropped: 3, 7, 8 become 1, 2, 3 in that order.
    EXPECT_EQ(back.palTotalcols, 3);
    // The name read back is the first ten characters of the card text, prefix and number field;
    // entry 1 was colour 3, which is index 2 of the card.
    EXPECT_EQ(back.palNumber[1], QString::fromLatin1(kDMCCard[2].desc).left(10));
    EXPECT_EQ(back.palRGB[3], QColor(kDMCCard[7].r, kDMCCard[7].g, kDMCCard[7].b));
    EXPECT_EQ(back.palRGB[0], QColor(250, 250, 250));
    EXPECT_EQ(back.ChartWidth, 3);
    EXPECT_EQ(back.ChartHeight, 3);
    EXPECT_EQ(back.cul1(0, 0), 1);
    EXPECT_EQ(back.hsdir(0, 0), 0);
    EXPECT_EQ(back.cul1(1, 0), 1);
    EXPECT_EQ(back.cul2(1, 0), 2);
    EXPECT_EQ(back.hsdir(1, 0), 1);
    // Colour 8 alone in cul1 is written as "0 8 h1"; h1 puts it back into cul1 rather than cul2.
    EXPECT_EQ(back.cul1(2, 1), 3);
    EXPECT_EQ(back.cul2(2, 1), 0);
    EXPECT_EQ(back.hsdir(2, 1), 2);
    EXPECT_EQ(back.cul1(0, 2), 0);
    // The counterpart: colour 3 alone in cul2 goes out as "0 3 h3" and must come back in cul2,
    // renumbered 1.
    EXPECT_EQ(back.cul2(0, 2), 1);
    EXPECT_EQ(back.hsdir(0, 2), 2);
}

// Builds a complete file; cells maps a cell index, 200 * y + x, to its text, and the others stay
// blank. The lower-case default header also shows that load ignores its case.
QByteArray fileWith(const QString& palette, const QList<QPair<int, QString>>& cells,
                    const QString& header = QStringLiteral("cross stitch ryx v1.0")) {
    // The fourth line holds the symbol codes. Its first field belongs to no slot, like the 0
    // opening the palette line, so slot 1 has code 463.
    QStringList lines = {header, QStringLiteral("stitches 0 0"), palette,
                         QStringLiteral("462 463 464 465 466 467 468 469 470 471 472 473 474 475 476 477 478 "
                                        "479 480 481 482 483 484 485 486 514 515 516 517 491 524 493 494 495 "
                                        "496 528 498 499 500 501 502")};
    for (int k = 0; k < 40000; ++k)
        lines.append(QString());
    for (const auto& [k, text] : cells)
        lines[4 + k] = text;
    lines << QString() << QStringLiteral("finish");
    return (lines.join(u'\n') + u'\n').toLatin1();
}

// Slot 1 gets the given card row and the other 39 slots row 2.
QString paletteFields(const QString& first) {
    return QStringLiteral("0 ") + first + u' ' + QStringLiteral("2 ").repeated(39);
}

TEST(ChtFile, ReadsLinesSymbolsAndOddCells) {
    Chart c;
    // Index 201 is cell (1, 1) and 202 is (2, 1). The cells mix upper-case codes, an unknown code,
    // missing trailing fields and a line of spaces, none of which fails the read.
    const QByteArray file = fileWith(paletteFields(QStringLiteral("455")),
                                     {{0, QStringLiteral("2 0 M 0 0 0 0 0 ")},
                                      {1, QStringLiteral("0 2 H3")},
                                      {2, QStringLiteral("41 2 zz 0 0 2 99")},
                                      {201, QStringLiteral("1 0 M 2 2 0 2 0 ")},
                                      {202, QStringLiteral("   ")}});
    ASSERT_EQ(ChtFile::load(c, file).outcome, ChtLoadResult::Read);
    // Slot 1 (card 455) is the blank entry; slot 2 kept as entry 2, the rest dropped.
    EXPECT_EQ(c.palTotalcols, 2);
    EXPECT_TRUE(c.palNumber[1].isEmpty());
    EXPECT_EQ(c.palRGB[1], QColor(0, 0, 0));
    EXPECT_EQ(c.palSymbol[1], 1);
    EXPECT_EQ(c.palSymbol[2], 2);
    EXPECT_EQ(c.cul1(0, 0), 2);
    EXPECT_EQ(c.hsdir(1, 0), 2);
    EXPECT_EQ(c.cul2(1, 0), 2);
    EXPECT_EQ(c.cul1(2, 0), 0); // colour 41 has no slot
    // Reading keeps a second colour even at direction 0, where writing would drop it.
    EXPECT_EQ(c.cul2(2, 0), 2);
    EXPECT_EQ(c.hsdir(2, 0), 0);
    // The third field after the code draws the diagonal from the cell's top left to its bottom
    // right. The 99 after it names no slot and draws nothing, which the count of four below
    // confirms.
    EXPECT_TRUE(c.colBackStitches.contains(QStringLiteral("BS2.0|0.0|3.0|1.0")));
    EXPECT_TRUE(c.colBackStitches.contains(QStringLiteral("BS1.0|2.0|2.0|1.0")));
    EXPECT_TRUE(c.colBackStitches.contains(QStringLiteral("BS1.0|2.0|1.0|1.0")));
    EXPECT_TRUE(c.colBackStitches.contains(QStringLiteral("BS1.0|1.0|2.0|1.0")));
    EXPECT_EQ(c.colBackStitches.size(), 4);
}

// Cut to its used area, a chart keeps the column past a line on the grid's right edge, read
// directly or through a staging chart.
TEST(ChtFile, ALineOnTheGridsRightEdgeKeepsTheColumnPastIt) {
    // Index 199 is the last cell of row 0. Its first line field runs from (199, 1) up to (200, 0),
    // so the used area reaches x = 200 and needs one column more than the grid.
    const QByteArray file =
        fileWith(paletteFields(QStringLiteral("3")), {{0, QStringLiteral("1 0 M")}, {199, QStringLiteral("0 0 M 1")}});
    Chart direct, viaStaging, staging;
    ASSERT_EQ(ChtFile::load(direct, file).outcome, ChtLoadResult::Read);
    ASSERT_EQ(ChtFile::load(viaStaging, file, staging).outcome, ChtLoadResult::Read);
    for (const Chart* c : {&direct, &viaStaging}) {
        EXPECT_EQ(c->ChartWidth, ChtFile::kSide + 1);
        EXPECT_TRUE(c->colBackStitches.contains(QStringLiteral("BS199.0|1.0|200.0|0.0")));
    }
}

TEST(ChtFile, SymbolsOfTheWrittenLine) {
    const QList<int> expected = {1,  2,  4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,
                                 16, 17, 21,  22,  27,  28,  29,  32,  37,  35,  136, 137, 138, 139,
                                 204, 77, 191, 186, 180, 168, 68,  201, 152, 149, 154, 157};
    const QStringList codes = QStringLiteral("463 464 465 466 467 468 469 470 471 472 473 474 475 476 477 478 "
                                             "479 480 481 482 483 484 485 486 514 515 516 517 491 524 493 494 "
                                             "495 496 528 498 499 500 501 502")
                                  .split(u' ');
    for (int j = 0; j < 40; ++j)
        EXPECT_EQ(ChtFile::translateSymbol(codes[j].toInt()), expected[j]) << codes[j].toStdString();
    // Codes outside the known range, and the gap at 509, fall back to symbol 133.
    for (int code : {462, 509, 0, 529, -5})
        EXPECT_EQ(ChtFile::translateSymbol(code), 133);
    // Codes that the written line does not use still have symbols of their own.
    EXPECT_EQ(ChtFile::translateSymbol(503), 160);
    EXPECT_EQ(ChtFile::translateSymbol(527), 69);
}

// A damaged file keeps what was read before the damage, neither cut nor stripped of unused
// entries; one that ends before its palette leaves the chart as it was.
TEST(ChtFile, DamagedFilesKeepWhatWasRead) {
    // Nearly all of this file is blank cell lines, so cutting it in half below falls after the
    // palette and the first cell.
    const QByteArray good = fileWith(paletteFields(QStringLiteral("3")), {{0, QStringLiteral("1 0 M")}});
    const struct Case {
        QByteArray file;
        int colours;   // palTotalcols after
        int firstCell; // colour of the cell (0, 0) after
    } failing[] = {
        {fileWith(paletteFields(QStringLiteral("501")), {}), 40, 0},
        {fileWith(paletteFields(QStringLiteral("-1")), {}), 40, 0},
        {fileWith(QStringLiteral("0 1 2 3"), {}), 40, 0},
        {fileWith(paletteFields(QStringLiteral("3")), {{0, QStringLiteral("1 0 M")}, {5, QStringLiteral("7")}}), 40, 1},
        {fileWith(paletteFields(QStringLiteral("3")) + QString(5000, u' '), {}), 40, 0}, // a line past the bound
        {good.left(good.size() / 2), 40, 1},
        {good.left(good.size() - 8), 40, 1}, // no finish line
        {QByteArray(ChtFile::kHeader) + "\n", 7, 0},
        {QByteArray(), 7, 0},
    };
    Chart ok;
    ASSERT_EQ(ChtFile::load(ok, good).outcome, ChtLoadResult::Read);
    // Read directly, and through a recycled staging chart, which serves the next read as it is.
    Chart staging;
    for (const bool viaStaging : {false, true}) {
        for (size_t i = 0; i < std::size(failing); ++i) {
            SCOPED_TRACE(testing::Message() << (viaStaging ? "staging " : "direct ") << i);
            Chart c;
            // These values differ from what a read sets, so a chart left as it was can be told
            // from one partly filled.
            c.ChartWidth = 100;
            c.ChartHeight = 100;
            c.palTotalcols = 7;
            const ChtLoadResult r = viaStaging ? ChtFile::load(c, failing[i].file, staging)
                                               : ChtFile::load(c, failing[i].file);
            EXPECT_EQ(r.outcome, ChtLoadResult::Failed);
            EXPECT_EQ(c.palTotalcols, failing[i].colours);
            // A count of 7 marks the cases that stop before the palette; the others already have
            // the full grid size and 40 entries.
            EXPECT_EQ(c.ChartWidth, failing[i].colours == 7 ? 100 : ChtFile::kSide);
            EXPECT_EQ(c.cul1(0, 0), failing[i].firstCell);
            // The ground colour is set only at the end of a load, which a failed one does not
            // reach.
            EXPECT_NE(c.palRGB[0], QColor(250, 250, 250));
            if (failing[i].firstCell) {
                EXPECT_EQ(c.palNumber[1], ok.palNumber[1]);
                EXPECT_EQ(c.palSymbol[2], 2);
            }
            // Whatever the failed read left in the staging chart must not show up in the next
            // chart.
            if (viaStaging) {
                Chart next;
                ASSERT_EQ(ChtFile::load(next, good, staging).outcome, ChtLoadResult::Read);
                EXPECT_EQ(ChtFile::compose(next), ChtFile::compose(ok));
                // The count needs its own check, since an unused slot and an entry for card row 1
                // are written alike.
                EXPECT_EQ(next.palTotalcols, ok.palTotalcols);
            }
        }
    }

    QByteArray crlf = good;
    crlf.replace("\n", "\r\n");
    Chart viaCrlf;
    ASSERT_EQ(ChtFile::load(viaCrlf, crlf).outcome, ChtLoadResult::Read);
    EXPECT_EQ(viaCrlf.palNumber[1], ok.palNumber[1]);
}

// A file of another kind reads nothing, yet its chart is cut to the (empty) used area and loses
// its unused entries, as a read chart is; only the start of a long first line is kept.
TEST(ChtFile, AFileOfAnotherKindLeavesAnEmptyCutChart) {
    // The second file is one line of 4 MiB. Unlike an overlong line after a good header, it counts
    // as unrecognised, not failed.
    for (const QByteArray& file : {fileWith(paletteFields(QStringLiteral("3")), {}, QStringLiteral("Other")),
                                   QByteArray(4 << 20, 'H') + "\n"}) {
        Chart c;
        c.ChartWidth = 100;
        c.ChartHeight = 80;
        c.palTotalcols = 7;
        const ChtLoadResult r = ChtFile::load(c, file);
        EXPECT_EQ(r.outcome, ChtLoadResult::Unrecognised);
        EXPECT_EQ(r.firstLine, file.startsWith("Other") ? QStringLiteral("Other") : QString(1024, u'H'));
        // With no cell used the cut stops at 3 x 3, not at zero.
        EXPECT_EQ(c.ChartWidth, 3);
        EXPECT_EQ(c.ChartHeight, 3);
        EXPECT_EQ(c.palTotalcols, 0);
        EXPECT_EQ(c.palRGB[0], QColor(250, 250, 250));
    }
}

} // namespace
