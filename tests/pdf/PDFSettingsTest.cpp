// The PDF settings record: the values it is created with, before any preference is read.
#include "pdf/PDFSettings.h"

#include <gtest/gtest.h>

namespace {

// Checks a freshly constructed record field by field; the EXPECT macros carry on after a mismatch,
// so one run reports every changed default.
TEST(PDFSettings, CreatedValues) {
    const PDFSettings p;
    EXPECT_TRUE(p.bcolcomments);
    EXPECT_FALSE(p.m_PdfPagenos);
    EXPECT_TRUE(p.bWants1_symbols);
    EXPECT_TRUE(p.bKeyChangesAffectPalette);
    // At 100 the book stores its cover picture without loss; 90 and 50 give JPEG.
    EXPECT_EQ(p.jpgQuality, 100);
    EXPECT_EQ(p.pdfScale, 0);
    EXPECT_DOUBLE_EQ(p.thn, 0.0);
    EXPECT_DOUBLE_EQ(p.thk, 0.0);
    EXPECT_EQ(p.pdfThnColor, QColor(0, 0, 0));
    EXPECT_EQ(p.pdfOverlapColor, QColor(0, 0, 0));
    EXPECT_EQ((std::vector<int>{p.keywidth6, p.keywidth7, p.keywidth8, p.keywidth9}),
              (std::vector<int>{30, 0, 0, 0}));
    // The literal itself, "#" included, is expected here, not a text looked up through Strings.
    EXPECT_EQ(p.pdfCommentsName, QStringLiteral("#msEstLength"));
    EXPECT_EQ(p.pdfNameName, QStringLiteral("Name"));
    EXPECT_EQ(p.PageSize, QStringLiteral("A4"));
    EXPECT_EQ(p.gmaxhei, 999);
    // A book of a chart narrower than 60 must leave this value unchanged.
    EXPECT_EQ(p.gmaxwid, 60);
    EXPECT_EQ(p.gstyle, 1);
    EXPECT_EQ(p.mPDFFatTent, 3);
    EXPECT_DOUBLE_EQ(p.margintop_mm, 15.0);
    EXPECT_TRUE(p.previewpicture.isNull());
    EXPECT_FALSE(p.bExcludeImages);
}

} // namespace
