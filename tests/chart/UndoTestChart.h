/*
 * Supplies the chart that snapshot tests store and restore, with the means to disturb and compare
 * it. The usual path is fillRichChart, a copy kept as the expected state, a snapshot,
 * scrambleChart, a restore and then expectSameChart. scrambleChart relies on the layer rows that
 * fillRichChart creates, so it has to come after it. A field newly added to snapshots needs a
 * place in the filling, disturbing and comparing functions, or its loss would go unnoticed.
 */
#pragma once
// A chart with something in every part an undo snapshot holds, and a field-by-field comparison.
#include "chart/Chart.h"

#include <QPainter>

#include <gtest/gtest.h>

// The key is computed from the knot itself, so kind and position must be set before KnotDictKey
// runs.
inline void addKnot(Chart& c, qint64 kind, double x, double y, qint64 colour) {
    Knot k;
    k.bIsBead = kind;
    k.x1 = x;
    k.y1 = y;
    k.Cul = colour;
    c.colKnots.insert(KnotDictKey(k), k);
}

inline void addLine(Chart& c, double x1, double y1, double x2, double y2, qint64 colour, qint64 daisy,
                    qint64 sequence) {
    BackStitch b;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    b.cul = colour;
    b.DaisyType = daisy;
    b.sequence = sequence;
    // Writes the text form from the fields above, so it has to follow them: points 1, 2 and 3, 4
    // with colour 1, daisy 0 and sequence 7 give 1|2|3|4|1|0|7.
    b.CreateStringVersion();
    c.colBackStitches.insert(BackstitchLineKey(b), b);
}

inline QImage testIcon(QRgb colour) {
    QImage icon(12, 8, QImage::Format_ARGB32);
    // A QImage made from a size starts with undefined pixels, so without this the border around
    // the rectangle could differ from run to run. The rectangle covers columns 2 to 7 and rows 2
    // to 5.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.fillRect(2, 2, 6, 4, QColor::fromRgba(colour));
    return icon;
}

inline void fillRichChart(Chart& c) {
    c.ChartWidth = 120;
    c.ChartHeight = 80;
    c.ChartTitle = QStringLiteral("Fleurs d'été — 春");
    c.mComments = QString(70, u'é'); // 140 UTF-8 bytes: several Base64 lines
    c.mCopyRite = QStringLiteral("© 2024");
    c.pdfNotes = QStringLiteral("line one\nline two <&> \"quoted\"");
    c.ThinGridcolor = QColor(10, 20, 30);
    c.ThickGridColor = QColor(200, 100, 50, 128);
    // Compared later without tolerance, so the document must carry enough digits to give back the
    // same double.
    c.hpival = 16.3333333333;
    c.bIsKnit = true;
    c.bBacksVisible = false;
    c.bGridVisible = true;
    c.palTotalcols = 3;
    // Runs to 4 although palTotalcols is 3, because a snapshot also stores the spare entry after
    // the last colour.
    for (int j = 1; j <= 4; ++j) {
        c.palNumber[j] = QStringLiteral("DMC %1").arg(300 + j);
        c.palName[j] = QStringLiteral("Rouge n°%1").arg(j);
        c.palRGB[j] = QColor(j * 40, 255 - j * 30, j * 7);
        c.palrgbalt[j] = QColor(j, j, j);
        c.palInfo[j] = QStringLiteral("info %1").arg(j);
        c.PalColorways[j] = QStringLiteral("cw%1").arg(j);
        c.palStrands[j] = j;
        c.palSymbol[j] = 40 + j;
        c.PalDashPat[j] = QStringLiteral("2,%1").arg(j);
    }
    c.palRGBBlend[2] = QColor(1, 2, 3);
    // Colours cycle through 1 to 3 and change from cell to cell: 0,0 gives 1, while 0,1 and 1,0
    // give 2. This keeps equal runs short in the area the packing has to handle.
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 80; ++y)
            c.SetCul1(x, y, 1 + (x * 7 + y) % 3);
    c.SetCul2(5, 5, 2);
    c.SetHSDir(5, 5, 1);
    c.SetCul2(6, 9, 3);
    c.SetHSDir(6, 9, 2);
    c.SetMarkup(7, 7, 1);
    // Set to agree with the marked cell, since a restore derives this flag from the markup plane
    // and the comparison includes it.
    c.bThereIsMarkup = true;
    addLine(c, 1, 2, 3, 4, 1, 0, 7);
    addLine(c, 3, 4, 1, 2, 2, 1, 3); // the same line drawn the other way is another line
    addLine(c, 10.5, 0, 10.5, 12, 3, 2, 1);
    addKnot(c, 0, 3, 4, 1);
    addKnot(c, 1, 3.5, 4.5, 2);
    addKnot(c, 53, 10, 11, 3);
    addKnot(c, 30, 2, 2, 1); // kinds without a key word
    addKnot(c, 30, 5.5, 2, 2);
    addKnot(c, 61, 5.5, 2, 2);
    c.mCommentBoxes.append(CommentBox{3, 1, 2, 20, QStringLiteral("<<Comments>>")});
    // A null QString equals an empty one in Qt, so a restore may return either.
    c.mCommentBoxes.append(CommentBox{1, 40, 50, 4, QString()});
    LayerRow stitches;
    stitches.data = QStringLiteral("<Layer><Properties left=\"3\" top=\"4\"/></Layer>");
    stitches.visible = true;
    stitches.icon = testIcon(qRgba(255, 0, 0, 200));
    stitches.locked = QStringLiteral("True");
    stitches.id = QStringLiteral("17");
    LayerRow picture;
    picture.data = QStringLiteral("<Layer kind=\"pic\"/>");
    picture.visible = false;
    picture.kind = QStringLiteral("IMAGE");
    picture.transparency = QStringLiteral("&h00FF00FF");
    picture.id = QStringLiteral("18");
    c.layerRows = {stitches, picture};
}

// Every part a restore puts back.
inline void expectSameChart(const Chart& a, const Chart& b) {
    EXPECT_EQ(a.ChartWidth, b.ChartWidth);
    EXPECT_EQ(a.ChartHeight, b.ChartHeight);
    EXPECT_EQ(a.ChartTitle, b.ChartTitle);
    EXPECT_EQ(a.mComments, b.mComments);
    EXPECT_EQ(a.mCopyRite, b.mCopyRite);
    EXPECT_EQ(a.pdfNotes, b.pdfNotes);
    EXPECT_EQ(a.ThinGridcolor, b.ThinGridcolor);
    EXPECT_EQ(a.ThickGridColor, b.ThickGridColor);
    EXPECT_EQ(a.hpival, b.hpival);
    EXPECT_EQ(a.bIsKnit, b.bIsKnit);
    EXPECT_EQ(a.bIsPlastic, b.bIsPlastic);
    EXPECT_EQ(a.bBacksVisible, b.bBacksVisible);
    EXPECT_EQ(a.bGridVisible, b.bGridVisible);
    EXPECT_EQ(a.palTotalcols, b.palTotalcols);
    // Tables and planes are compared inside EXPECT_TRUE, so a mismatch reports the failed part
    // without printing its whole contents.
    EXPECT_TRUE(a.palNumber == b.palNumber);
    EXPECT_TRUE(a.palName == b.palName);
    EXPECT_TRUE(a.palRGB == b.palRGB);
    EXPECT_TRUE(a.palrgbalt == b.palrgbalt);
    EXPECT_TRUE(a.palRGBBlend == b.palRGBBlend);
    EXPECT_TRUE(a.palInfo == b.palInfo);
    EXPECT_TRUE(a.PalColorways == b.PalColorways);
    EXPECT_TRUE(a.palStrands == b.palStrands);
    EXPECT_TRUE(a.palSymbol == b.palSymbol);
    EXPECT_TRUE(a.PalDashPat == b.PalDashPat);
    EXPECT_TRUE(a.colBackStitches == b.colBackStitches);
    EXPECT_TRUE(a.colKnots == b.colKnots);
    EXPECT_EQ(a.mCommentBoxes, b.mCommentBoxes);
    EXPECT_TRUE(a.layerRows == b.layerRows);
    EXPECT_TRUE(a.Stitches1 == b.Stitches1);
    EXPECT_TRUE(a.Stitches2 == b.Stitches2);
    EXPECT_TRUE(a.StitchesDir == b.StitchesDir);
    EXPECT_TRUE(a.StitchesMarkup == b.StitchesMarkup);
    EXPECT_EQ(a.bThereIsMarkup, b.bThereIsMarkup);
}

// Changes every part a restore puts back.
inline void scrambleChart(Chart& c) {
    c.ChartWidth = 999;
    c.ChartTitle = QStringLiteral("other");
    c.mComments.clear();
    c.ThinGridcolor = Qt::red;
    c.hpival = 22;
    c.bIsKnit = false;
    c.bBacksVisible = true;
    c.palTotalcols = 1;
    c.palName[2] = QStringLiteral("changed");
    c.palRGBBlend[2].reset();
    c.Stitches1.clear();
    c.SetCul2(5, 5, 0);
    c.SetHSDir(6, 9, 0);
    c.SetMarkup(7, 7, 0);
    // Marks a cell that was unmarked, so a restore has to clear cells as well as set them. The
    // line added below does the same for the dictionary: merging instead of replacing would leave
    // it behind.
    c.SetMarkup(1, 1, 1);
    c.colBackStitches.clear();
    addLine(c, 0, 0, 9, 9, 1, 0, 0);
    c.colKnots.clear();
    c.mCommentBoxes.clear();
    // Needs two rows on entry, one to drop and one left for the next line to change.
    c.layerRows.pop_back();
    c.layerRows[0].visible = false;
}
