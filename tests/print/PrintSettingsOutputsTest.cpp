// Names, labels, the fitted preview and the least PDF of the page pictures.
#include "print/PrintOutputs.h"

#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PrintSettingsOutputs, ExportNamesFromTheWindowTitle) {
    struct Case {
        const char* title;
        const char* pdf;
        const char* pages;
    };
    const Case cases[] = {
        {"Rose.chart", "Rose", "Rose"},
        {"Rose border.border", "Rose ", "Rose border"},
        {"My chart.chart", "My ", "My "},
        {".chart", "", ""},
        {"a:b/c\\d:e", "abcd:e", "abcd:e"},
        {"CHARTER.CHART", "ER", "ER"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exportBaseName(QString::fromLatin1(c.title), true), QString::fromLatin1(c.pdf)) << c.title;
        EXPECT_EQ(exportBaseName(QString::fromLatin1(c.title), false), QString::fromLatin1(c.pages)) << c.title;
    }
    EXPECT_EQ(pageFileName(1), "Page01.png");
    EXPECT_EQ(pageFileName(7), "Page07.png");
    EXPECT_EQ(pageFileName(100), "Page100.png");
}

TEST(PrintSettingsOutputs, LabelsAndTheFittedPage) {
    EXPECT_EQ(offsetLabel(-3, "X Offset"), "-3 X Offset");
    EXPECT_EQ(offsetLabel(4, "X Offset"), "4 X Offset");
    EXPECT_EQ(offsetLabel(0, "Y Offset"), "Y Offset");
    EXPECT_EQ(plainNumber(8), "8");
    EXPECT_EQ(plainNumber(1.5), "1.5");
    EXPECT_EQ(plainNumber(-2), "-2");
    EXPECT_EQ(fittedPageSize({1100, 850}, {681, 403}), QSize(403, 311));
    EXPECT_EQ(fittedPageSize({850, 1100}, {681, 403}), QSize(311, 403));
    EXPECT_EQ(fittedPageSize({500, 500}, {681, 403}), QSize(403, 403));
    EXPECT_EQ(fittedPageSize({1, 1}, {681, 403}), QSize(403, 403));
    // Letter at 144 px per inch is 2 px a point; a page picture three times as large is factor 3.
    EXPECT_EQ(pageFactorFor({1224, 1584}, {612, 792}), 1);
    EXPECT_EQ(pageFactorFor({3672, 4752}, {612, 792}), 3);
    EXPECT_EQ(pageFactorFor({300, 400}, {612, 792}), 1);
}

TEST(PrintSettingsOutputs, PdfHoldsEveryPageAtPaperSize) {
    QTemporaryDir dir;
    const QString target = dir.filePath("pages.pdf");
    // An A4 page at factor 1 (1190 x 1684 px), a landscape one at factor 1, a null picture left out.
    const QList<QImage> pictures{QImage(1190, 1684, QImage::Format_ARGB32), QImage(),
                                 QImage(1684, 1190, QImage::Format_ARGB32)};
    PagesPdfInfo info{"Kestrova", "Rose"};
    ASSERT_TRUE(writePagesPdf(int(pictures.size()), [&](int i) { return pictures[i]; }, target, 1, info));
    QPdfDocument doc;
    ASSERT_EQ(doc.load(target), QPdfDocument::Error::None);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_NEAR(doc.pagePointSize(0).width(), 595, 0.5);
    EXPECT_NEAR(doc.pagePointSize(0).height(), 842, 0.5);
    EXPECT_NEAR(doc.pagePointSize(1).width(), 842, 0.5);
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Producer).toString(), "Kestrova");
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Title).toString(), "Rose");
    // A page picture is 0.45 inch short of the paper's longer side: on paper of a given size the
    // page is the paper's, the picture at its own scale, whichever way the paper is turned.
    info.paper = QSizeF(595.28, 841.89);
    const QList<QImage> short_{QImage(1190, 1619, QImage::Format_ARGB32), QImage(1619, 1190, QImage::Format_ARGB32)};
    ASSERT_TRUE(writePagesPdf(2, [&](int i) { return short_[i]; }, target, 1, info));
    ASSERT_EQ(doc.load(target), QPdfDocument::Error::None);
    EXPECT_NEAR(doc.pagePointSize(0).width(), 595, 0.5);
    EXPECT_NEAR(doc.pagePointSize(0).height(), 842, 0.5);
    EXPECT_NEAR(doc.pagePointSize(1).width(), 842, 0.5);
    EXPECT_NEAR(doc.pagePointSize(1).height(), 595, 0.5);
    info.paper = QSizeF();
    // The same pictures at factor 2 make pages half as large.
    ASSERT_TRUE(writePagesPdf(1, [&](int) { return pictures[0]; }, target, 2, info));
    ASSERT_EQ(doc.load(target), QPdfDocument::Error::None);
    EXPECT_NEAR(doc.pagePointSize(0).width(), 297.5, 0.5);
}

TEST(PrintSettingsOutputs, ThreeHundredPagesAreAllWritten) {
    QTemporaryDir dir;
    const QString target = dir.filePath("many.pdf");
    QImage page(40, 60, QImage::Format_ARGB32);
    page.fill(Qt::white);
    int asked = 0;
    ASSERT_TRUE(writePagesPdf(300, [&](int) { ++asked; return page; }, target, 1, {}));
    EXPECT_EQ(asked, 300);
    QPdfDocument doc;
    ASSERT_EQ(doc.load(target), QPdfDocument::Error::None);
    EXPECT_EQ(doc.pageCount(), 300);
}
