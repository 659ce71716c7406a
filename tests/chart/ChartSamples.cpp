/*
 * Builds one densely filled chart and compares two charts field by field, so that file tests can
 * write a chart, read it back and see what was lost. richChart favours distinct or unusual values,
 * since a field left at its default would compare equal even if it was never stored.
 * expectSameChart runs the full comparison and hands parts of it to expectSameSections and
 * expectSameFileProperties, which can also be called alone. The comparisons record their failures
 * in the running test and return nothing, while cellsLieWithin returns its verdict to the caller.
 */
#include "ChartSamples.h"

#include "chart/ChartCipher.h"
#include "chart/ChartFile.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The red block starts at pixel (1, 1), so a mirrored or blanked picture no longer compares equal.
// For an 8 by 8 picture it covers pixels 1 to 4 both ways.
QImage picture(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter p(&image);
    p.fillRect(1, 1, w / 2, h / 2, Qt::red);
    return image;
}

} // namespace

Chart richChart() {
    Chart c;
    c.ChartWidth = 120;
    c.ChartHeight = 90;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 90; ++y) {
            // The result stays within 1 to 255 and so is never 0, the value of an empty cell. Cell
            // (1, 0) gets 1 + 7 = 8.
            const int colour = 1 + (x * 7 + y * 3) % 255;
            switch ((x + y) % 5) {
            case 0:
                c.SetFull(x, y, colour);
                break;
            case 1: // split top-left to bottom-right
                c.SetCul1(x, y, colour);
                // Differs from the first colour whatever that is: 8 gives 9, 254 gives 1 and 255
                // gives 2. Swapped triangles therefore show up in a comparison.
                c.SetCul2(x, y, 1 + colour % 254);
                c.SetHSDir(x, y, 1);
                break;
            case 2: // a single half stitch, other triangle empty
                c.SetCul2(x, y, colour);
                c.SetHSDir(x, y, 2);
                break;
            case 3:
                c.SetFull(x, y, colour);
                c.SetMarkup(x, y, 1);
                break;
            // One diagonal in five stays blank, so the design has gaps as well as stitches.
            default:
                break;
            }
        }
    c.SetFull(998, 997, 12); // outside the design size
    c.bThereIsMarkup = true;

    c.palTotalcols = 255;
    // Entry 0 is filled along with the 255 that palTotalcols counts. The remainders below mix the
    // optional fields: entry 21 has a blend, a dash pattern and a colourway but no comment, while
    // entry 84 has a blend, a comment and a colourway but no dash pattern.
    for (int i = 0; i <= 255; ++i) {
        c.palNumber[i] = QString::number(300 + i);
        c.palName[i] = QStringLiteral("Fil n°%1 — «rose»").arg(i);
        // The remainder keeps the component within QColor's range of 0 to 255: for i = 100 the
        // colour is (100, 155, 44).
        c.palRGB[i] = QColor(i, 255 - i, (i * 3) % 256);
        c.palrgbalt[i] = QColor((i * 5) % 256, i, 9);
        if (i % 3 == 0) c.palRGBBlend[i] = QColor(10, i, 20);
        c.palInfo[i] = i % 4 ? QString() : QStringLiteral("comment\nline two %1").arg(i);
        c.palStrands[i] = 1 + i % 6;
        c.palSymbol[i] = i;
        c.PalDashPat[i] = i % 2 ? QStringLiteral("31") : QString();
        if (i % 7 == 0) c.PalColorways[i] = QStringLiteral("&h00FF0000310§&h0000FF00699");
    }

    for (int daisy = 0; daisy <= 2; ++daisy) {
        BackStitch bs;
        bs.x1 = 2 + daisy;
        bs.y1 = 3.5;
        bs.x2 = 5.5;
        bs.y2 = 10 + daisy;
        bs.cul = 4 + daisy;
        bs.DaisyType = daisy;
        // Counts down while the other values go up, so ordering by sequence reverses the order of
        // insertion.
        bs.sequence = 12 - daisy;
        bs.CreateStringVersion();
        c.colBackStitches.insert(BackstitchLineKey(bs), bs);
    }
    for (qint64 kind : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                        16, 17, 41, 42, 44, 45, 46, 49, 53, 54, 55, 56, 58, 59, 60}) {
        Knot k;
        k.bIsBead = kind;
        k.Cul = 1 + kind;
        k.x1 = 10.5;
        // The cast comes before the division to keep the halves: kind 41 lands at 20.5. Integer
        // division would put kinds 0 and 1 on the same spot.
        k.y1 = double(kind) / 2;
        c.colKnots.insert(GetKnotKey(k), k);
    }

    // Between them the boxes hold a negative number, a line break, a non-ASCII letter, angle
    // brackets that XML has to escape, and an empty text.
    c.mCommentBoxes = {CommentBox{3, -3, 4, 20, QStringLiteral("Title\nsecond line é")},
                       CommentBox{2, 10, 50, 10, QStringLiteral("<<copyright>>")},
                       CommentBox{1, 0, 0, 0, QString()}};

    LayerRow image;
    image.data = QStringLiteral("<Layer><Properties left=\"1\" thepicture=\"0\"/></Layer>");
    image.kind = QStringLiteral("IMAGE");
    image.icon = picture(32, 32, Qt::blue);
    image.locked = QStringLiteral("True");
    image.id = QStringLiteral("1000");
    LayerRow stitches;
    stitches.data = QStringLiteral("<Layer><knot X1=\"1\"/></Layer>");
    stitches.visible = false;
    stitches.transparency = QStringLiteral("&h00999999");
    // A single space, so a reader that trims or drops blank text yields a different row.
    stitches.locked = QStringLiteral(" ");
    stitches.id = QStringLiteral("1001");
    c.layerRows = {image, stitches};
    c.selectedLayerRow = 0;
    // The null image sits between two real ones. Pictures are compared by position, so dropping it
    // would change the count.
    c.BundledPics = {picture(60, 40, Qt::green), QImage(), picture(8, 8, Qt::yellow)};

    c.ChartTitle = QStringLiteral("Roses «été»");
    c.mCopyRite = QStringLiteral("© 2024 Someone");
    c.mComments = QString(300, u'x') + QStringLiteral("\nend");
    c.pdfNotes = QStringLiteral("notes");
    c.hpival = 16.5;
    c.bIsKnit = true;
    c.ProgressMarker = 17;
    // Four different widths, so sides that were mixed up cannot compare equal.
    c.borderLeft = 3;
    c.borderright = 4;
    c.bordertop = 5;
    c.borderbottom = 6;
    c.xoffset = -2;
    c.yoffset = 7;
    c.ThinGridcolor = QColor(1, 2, 3);
    c.ThickGridColor = QColor(200, 100, 50);
    c.bBacksVisible = true;
    c.bGridVisible = false;
    c.creator = QStringLiteral("Kestrova");
    return c;
}

QByteArray chartFileAround(const QByteArray& xml) {
    // Only the XML goes through the cipher; the header is put in front of it unchanged.
    return ChartFileHeader() + ChangeText(xml, kDefaultChartCipherKey);
}

// lastEntry is inclusive and must be a valid palette slot.
void expectSameSections(const Chart& a, const Chart& b, int lastEntry) {
    EXPECT_EQ(a.ChartWidth, b.ChartWidth);
    EXPECT_EQ(a.ChartHeight, b.ChartHeight);
    EXPECT_EQ(a.palTotalcols, b.palTotalcols);
    for (int i = 0; i <= lastEntry; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.palNumber[i], b.palNumber[i]);
        EXPECT_EQ(a.palName[i], b.palName[i]);
        EXPECT_EQ(a.palRGB[i], b.palRGB[i]);
        EXPECT_EQ(a.palrgbalt[i], b.palrgbalt[i]);
        EXPECT_EQ(a.palRGBBlend[i], b.palRGBBlend[i]);
        EXPECT_EQ(a.palInfo[i], b.palInfo[i]);
        EXPECT_EQ(a.palStrands[i], b.palStrands[i]);
        EXPECT_EQ(a.palSymbol[i], b.palSymbol[i]);
        EXPECT_EQ(a.PalDashPat[i], b.PalDashPat[i]);
        EXPECT_EQ(a.PalColorways[i], b.PalColorways[i]);
    }
    EXPECT_EQ(a.mCommentBoxes, b.mCommentBoxes);
    // The loop below indexes both lists, so their sizes must agree. A failed ASSERT_EQ leaves this
    // function only: the checks after it are skipped, but the caller carries on.
    ASSERT_EQ(a.layerRows.size(), b.layerRows.size());
    for (std::size_t r = 0; r < a.layerRows.size(); ++r) {
        // These are copies, so the icons can be converted without changing the charts. QImage
        // equality also looks at the pixel format, which must not count as a difference here.
        LayerRow x = a.layerRows[r], y = b.layerRows[r];
        x.icon = x.icon.convertToFormat(QImage::Format_ARGB32);
        y.icon = y.icon.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(x, y) << "layer row " << r;
    }
    EXPECT_EQ(a.ChartTitle, b.ChartTitle);
    EXPECT_EQ(a.mCopyRite, b.mCopyRite);
    EXPECT_EQ(a.mComments, b.mComments);
    EXPECT_EQ(a.pdfNotes, b.pdfNotes);
    EXPECT_EQ(a.hpival, b.hpival);
    EXPECT_EQ(a.bIsKnit, b.bIsKnit);
    EXPECT_EQ(a.bIsPlastic, b.bIsPlastic);
    EXPECT_EQ(a.ThinGridcolor, b.ThinGridcolor);
    EXPECT_EQ(a.ThickGridColor, b.ThickGridColor);
    EXPECT_EQ(a.bBacksVisible, b.bBacksVisible);
    EXPECT_EQ(a.bGridVisible, b.bGridVisible);
}

void expectSameFileProperties(const Chart& a, const Chart& b) {
    EXPECT_EQ(a.ProgressMarker, b.ProgressMarker);
    EXPECT_EQ(a.borderLeft, b.borderLeft);
    EXPECT_EQ(a.borderright, b.borderright);
    EXPECT_EQ(a.bordertop, b.bordertop);
    EXPECT_EQ(a.borderbottom, b.borderbottom);
    EXPECT_EQ(a.xoffset, b.xoffset);
    EXPECT_EQ(a.yoffset, b.yoffset);
}

void expectSameChart(const Chart& a, const Chart& b) {
    EXPECT_TRUE(a.Stitches1 == b.Stitches1);
    EXPECT_TRUE(a.Stitches2 == b.Stitches2);
    EXPECT_TRUE(a.StitchesDir == b.StitchesDir);
    EXPECT_TRUE(a.StitchesMarkup == b.StitchesMarkup);
    EXPECT_EQ(a.bThereIsMarkup, b.bThereIsMarkup);
    expectSameSections(a, b, Chart::kPaletteSlots - 1);
    EXPECT_TRUE(a.colBackStitches == b.colBackStitches);
    EXPECT_TRUE(a.colKnots == b.colKnots);
    ASSERT_EQ(a.BundledPics.size(), b.BundledPics.size());
    for (qsizetype i = 0; i < a.BundledPics.size(); ++i)
        EXPECT_EQ(a.BundledPics[i].convertToFormat(QImage::Format_ARGB32),
                  b.BundledPics[i].convertToFormat(QImage::Format_ARGB32))
            << "picture " << i;
    expectSameFileProperties(a, b);
}

// The chart is taken by value because its cells are zeroed. Both ends of the span are included,
// and the same index range is cleared in all four planes, so it must lie inside them.
bool cellsLieWithin(Chart chart, const CellSpan& span) {
    const CellPlane empty;
    bool within = true;
    for (CellPlane* plane : {&chart.Stitches1, &chart.Stitches2, &chart.StitchesDir, &chart.StitchesMarkup}) {
        for (int i = span.first; i <= span.last; ++i)
            (*plane)[i] = 0;
        within = within && *plane == empty;
    }
    return within;
}
