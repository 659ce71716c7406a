// The PDF document: page sizes per page, document information, pages of other files copied in,
// page deletion, and error reports that never stop the document.
#include "platform/Dynapdf.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPromise>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Report {
    int code;
    QString message;
    int type;
};

// pdfinfo's output for the pages first..last, or a skip when the tool is missing.
QString pdfinfo(const QString& file, int last = 0) {
    QProcess p;
    QStringList args;
    if (last > 0)
        args << QStringLiteral("-f") << QStringLiteral("1") << QStringLiteral("-l") << QString::number(last);
    args << file;
    p.start(QStringLiteral("pdfinfo"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString field(const QString& info, const QString& name) {
    const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(name) +
                                    QStringLiteral(":\\s*(.*)$"),
                                QRegularExpression::MultilineOption);
    return re.match(info).captured(1).trimmed();
}

// "595 x 842" of page n.
QString pageSize(const QString& info, int n) {
    const QRegularExpression re(QStringLiteral("^Page\\s+%1 size:\\s*([0-9.]+ x [0-9.]+)").arg(n),
                                QRegularExpression::MultilineOption);
    return re.match(info).captured(1);
}

// A PDF of n pages of the given size, made without the class under test.
void writePdf(const QString& path, int pages, QPageSize size) {
    QPdfWriter w(path);
    w.setResolution(72);
    w.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
    QPainter g(&w);
    for (int i = 0; i < pages; ++i) {
        if (i) w.newPage();
        g.drawText(QPointF(50, 50), QStringLiteral("cover %1").arg(i + 1));
    }
}

class DynapdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pdf.Event_Error = [this](int code, const QString& message, int type) {
            reports.push_back({code, message, type});
            return 0;
        };
    }
    void needTool(const char* tool) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    Dynapdf pdf;
    std::vector<Report> reports;
};

TEST_F(DynapdfTest, EveryPageHasItsOwnSizeAndTheFileCarriesTheDocumentInformation) {
    needTool("pdfinfo");
    const QString out = path("sizes.pdf");
    ASSERT_TRUE(pdf.CreateNewPDF(out));
    pdf.SetDocInfo(Dynapdf::diProducer, QStringLiteral("Kestrova"));
    pdf.SetDocInfo(Dynapdf::diSubject, QStringLiteral("Cross Stitch Design"));
    pdf.SetDocInfo(Dynapdf::diTitle, QStringLiteral("Roses in Winter"));
    pdf.SetDocInfo(Dynapdf::diAuthor, QStringLiteral("Ada Lovelace"));
    pdf.SetPageFormat(Dynapdf::pfDIN_A4);
    ASSERT_TRUE(pdf.Append());
    pdf.Rectangle(10, 10, 100, 100, Dynapdf::pmFill);

    // US Legal, set after Append and before anything is drawn on the page.
    ASSERT_TRUE(pdf.Append());
    pdf.SetPageWidth(612);
    pdf.SetPageHeight(1008);
    EXPECT_DOUBLE_EQ(pdf.GetPageHeight(), 1008);
    pdf.Rectangle(10, 10, 100, 100, Dynapdf::pmFill);
    // Once drawing began, a size change waits for the next page.
    pdf.SetPageWidth(792);
    pdf.SetPageHeight(1216);
    EXPECT_DOUBLE_EQ(pdf.GetPageHeight(), 1008);

    ASSERT_TRUE(pdf.Append()); // Tabloid as the explicit size above, turned
    pdf.SetOrientationEx(90);
    EXPECT_DOUBLE_EQ(pdf.GetPageWidth(), 1216);
    EXPECT_DOUBLE_EQ(pdf.GetPageHeight(), 792);
    pdf.WriteText(20, 20, QStringLiteral("Tabloid"));
    EXPECT_EQ(pdf.GetPageCount(), 3);
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(reports.empty());

    const QString info = pdfinfo(out, 3);
    EXPECT_EQ(field(info, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_EQ(pageSize(info, 1), QStringLiteral("595 x 842"));
    EXPECT_EQ(pageSize(info, 2), QStringLiteral("612 x 1008"));
    EXPECT_EQ(pageSize(info, 3), QStringLiteral("1216 x 792"));
    EXPECT_EQ(field(info, QStringLiteral("Producer")), QStringLiteral("Kestrova"));
    EXPECT_EQ(field(info, QStringLiteral("Subject")), QStringLiteral("Cross Stitch Design"));
    EXPECT_EQ(field(info, QStringLiteral("Title")), QStringLiteral("Roses in Winter"));
    EXPECT_EQ(field(info, QStringLiteral("Author")), QStringLiteral("Ada Lovelace"));
}

// The cover sequence of the pattern book: a page is open, the document starts over in the same
// file, its first page is deleted, the cover's pages go in, and the book continues behind them.
TEST_F(DynapdfTest, ACoverOfThreePagesGoesInFrontOfTheBook) {
    needTool("pdfinfo");
    const QString cover = path("cover.pdf");
    writePdf(cover, 3, QPageSize(QPageSize::A5));
    const QString out = path("book.pdf");
    ASSERT_TRUE(pdf.CreateNewPDF(out));
    pdf.SetDocInfo(Dynapdf::diProducer, QStringLiteral("Kestrova"));
    ASSERT_TRUE(pdf.Append());
    ASSERT_TRUE(pdf.EndPage());
    ASSERT_TRUE(pdf.CloseFile());
    ASSERT_TRUE(pdf.CreateNewPDF(out));
    pdf.SetPageFormat(Dynapdf::pfDIN_A4);
    ASSERT_TRUE(pdf.Append());
    ASSERT_TRUE(pdf.EndPage());
    ASSERT_TRUE(pdf.DeletePage(1));
    EXPECT_EQ(pdf.GetPageCount(), 0);
    EXPECT_EQ(pdf.ImportPDFFile(cover, pdf.GetPageCount() + 1), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(pdf.Append());
        pdf.WriteText(40, 40, QStringLiteral("chart page %1").arg(i + 1));
    }
    EXPECT_EQ(pdf.GetPageCount(), 6);
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(reports.empty());

    const QString info = pdfinfo(out, 6);
    EXPECT_EQ(field(info, QStringLiteral("Pages")), QStringLiteral("6"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(pageSize(info, n), QStringLiteral("420 x 595")) << n; // A5 cover pages first
    for (int n = 4; n <= 6; ++n)
        EXPECT_EQ(pageSize(info, n), QStringLiteral("595 x 842")) << n;
    EXPECT_EQ(field(info, QStringLiteral("Producer")), QStringLiteral("Kestrova")); // kept on the new start
}

TEST_F(DynapdfTest, PagesCopiedInLandWhereAskedAndDeletedPagesLeaveTheFile) {
    needTool("pdfinfo");
    const QString insert = path("insert.pdf");
    writePdf(insert, 2, QPageSize(QPageSize::A5));
    const QString out = path("mixed.pdf");
    ASSERT_TRUE(pdf.CreateNewPDF(out));
    pdf.SetPageFormat(Dynapdf::pfDIN_A4);
    ASSERT_TRUE(pdf.Append());
    pdf.SetPageFormat(Dynapdf::pfUS_Letter); // the open page, not yet drawn on
    ASSERT_TRUE(pdf.Append());               // A4 again: the default was not changed
    ASSERT_TRUE(pdf.Append());
    pdf.SetPageFormat(Dynapdf::pfDIN_A3);
    EXPECT_EQ(pdf.ImportPDFFile(insert, 2), 2); // between the first and the second page
    ASSERT_TRUE(pdf.DeletePage(4));             // the second A4 page
    EXPECT_EQ(pdf.GetPageCount(), 4);
    ASSERT_TRUE(pdf.CloseFile());
    const QString info = pdfinfo(out, 4);
    EXPECT_EQ(field(info, QStringLiteral("Pages")), QStringLiteral("4"));
    EXPECT_EQ(pageSize(info, 1), QStringLiteral("612 x 792"));
    EXPECT_EQ(pageSize(info, 2), QStringLiteral("420 x 595"));
    EXPECT_EQ(pageSize(info, 3), QStringLiteral("420 x 595"));
    EXPECT_EQ(pageSize(info, 4), QStringLiteral("842 x 1191"));
    EXPECT_TRUE(reports.empty());
}

// A book larger than the blocks it is written in, over an older file: every page in order with its
// size and text, the cover and footer copied in, and nothing left beside it.
TEST_F(DynapdfTest, ALargeBookReplacesTheOldFileWithEveryPage) {
    needTool("pdfinfo");
    needTool("pdftotext");
    const QString cover = path("cover.pdf"), footer = path("footer.pdf");
    writePdf(cover, 2, QPageSize(QPageSize::A5));
    writePdf(footer, 1, QPageSize(QPageSize::Letter));
    const QString out = path("book.pdf");
    {
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old book");
    }
    ASSERT_TRUE(pdf.CreateNewPDF(out));
    pdf.SetPageFormat(Dynapdf::pfDIN_A4);
    EXPECT_EQ(pdf.ImportPDFFile(cover, 1), 2);
    // Noise does not compress: eight pages of it make a file of megabytes.
    quint32 seed = 12345;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(pdf.Append());
        QImage noise(300, 300, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                noise.setPixel(x, y, seed >> 8);
            }
        pdf.InsertPicture(noise, 50, 100, 300, 300);
        pdf.WriteText(40, 40, QStringLiteral("chart page %1").arg(i + 1));
    }
    EXPECT_EQ(pdf.ImportPDFFile(footer, pdf.GetPageCount() + 1), 1);
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(reports.empty());

    EXPECT_GT(QFileInfo(out).size(), 2 * 1024 * 1024);
    EXPECT_FALSE(QFileInfo::exists(path(".book.pdf.saving")));
    const QString info = pdfinfo(out, 11);
    EXPECT_EQ(field(info, QStringLiteral("Pages")), QStringLiteral("11"));
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(pageSize(info, n), n <= 2 ? QStringLiteral("420 x 595")
                                     : n <= 10 ? QStringLiteral("595 x 842")
                                               : QStringLiteral("612 x 792"))
            << n;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), out, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 11);
    EXPECT_TRUE(pages[0].contains(QLatin1String("cover 1")));
    EXPECT_TRUE(pages[1].contains(QLatin1String("cover 2")));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(pages[2 + i].contains(QStringLiteral("chart page %1").arg(i + 1))) << i;
    EXPECT_TRUE(pages[10].contains(QLatin1String("cover 1"))); // the footer's one page
}

// Cover and footer files are the user's: whatever they hold, the book is still written.
TEST_F(DynapdfTest, AFileThatCannotBeCopiedInIsReportedAndLeftOut) {
    needTool("pdfinfo");
    QFile garbage(path("damaged.pdf"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(
        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 9 0 R >> garbage\x01\x02 no xref, no trailer\n");
    garbage.close();
    QFile empty(path("empty.pdf"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile picture(path("picture.pdf"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, 'x'));
    picture.close();

    const QString out = path("book.pdf");
    ASSERT_TRUE(pdf.CreateNewPDF(out));
    for (const char* name : {"damaged.pdf", "empty.pdf", "picture.pdf", "missing.pdf"}) {
        SCOPED_TRACE(name);
        reports.clear();
        EXPECT_EQ(pdf.ImportPDFFile(path(name), 1), 0);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].code, Dynapdf::errImport);
        EXPECT_EQ(reports[0].type & Dynapdf::kWarning, 0);
        // The reader names the file in its own messages too: the user is told it once.
        EXPECT_TRUE(reports[0].message.startsWith(path(name))) << reports[0].message.toStdString();
        EXPECT_EQ(reports[0].message.count(path(name)), 1) << reports[0].message.toStdString();
        EXPECT_EQ(pdf.GetPageCount(), 0);
    }
    ASSERT_TRUE(pdf.Append());
    pdf.WriteText(40, 40, QStringLiteral("the book goes on"));
    reports.clear();
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(field(pdfinfo(out), QStringLiteral("Pages")), QStringLiteral("1"));
}

// A file the reader can repair goes in, its repairs reported as warnings only.
TEST_F(DynapdfTest, AFileWithAWrongCrossReferenceIsRepairedWithWarnings) {
    const QString cover = path("cover.pdf");
    writePdf(cover, 2, QPageSize(QPageSize::A5));
    QFile f(cover);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype at = bytes.lastIndexOf("startxref");
    ASSERT_GT(at, 0);
    bytes.truncate(at);
    bytes += "startxref\n12\n%%EOF\n"; // points into the header
    f.resize(0);
    f.write(bytes);
    f.close();
    ASSERT_TRUE(pdf.CreateNewPDF(path("repaired.pdf")));
    EXPECT_EQ(pdf.ImportPDFFile(cover, 1), 2);
    ASSERT_FALSE(reports.empty());
    for (const Report& r : reports) {
        EXPECT_EQ(r.code, Dynapdf::errPdfWarning);
        EXPECT_EQ(r.type, Dynapdf::kImportError | Dynapdf::kWarning);
        EXPECT_TRUE(r.message.startsWith(cover)) << r.message.toStdString();
        EXPECT_EQ(r.message.count(cover), 1) << r.message.toStdString();
    }
    EXPECT_TRUE(pdf.CloseFile());
}

TEST_F(DynapdfTest, OperationsOutOfOrderAreReportedAndChangeNothing) {
    pdf.Rectangle(0, 0, 10, 10, Dynapdf::pmFill); // no document
    EXPECT_FALSE(pdf.Append());
    EXPECT_FALSE(pdf.CloseFile());
    ASSERT_TRUE(pdf.CreateNewPDF(path("order.pdf")));
    EXPECT_FALSE(pdf.EndPage());
    pdf.WriteText(0, 0, QStringLiteral("no page"));
    EXPECT_FALSE(pdf.DeletePage(1));
    EXPECT_FALSE(pdf.SetColors(QColor()));
    ASSERT_TRUE(pdf.Append());
    pdf.RestoreGraphicState(); // nothing saved: a warning only
    const std::vector<int> codes = {Dynapdf::errPageState, Dynapdf::errNoDocument, Dynapdf::errNoDocument,
                                    Dynapdf::errPageState, Dynapdf::errPageState,  Dynapdf::errPageState,
                                    Dynapdf::errValue,     Dynapdf::errPageState};
    ASSERT_EQ(reports.size(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(reports[i].code, codes[i]) << i << " " << reports[i].message.toStdString();
    EXPECT_EQ(reports.back().type & Dynapdf::kWarning, Dynapdf::kWarning);
    EXPECT_EQ(pdf.GetPageCount(), 1);
    EXPECT_TRUE(pdf.CloseFile());
}

// A handler that throws cannot end the document.
TEST_F(DynapdfTest, AThrowingHandlerDoesNotStopTheDocument) {
    pdf.Event_Error = [](int, const QString&, int) -> int { throw std::runtime_error("handler"); };
    ASSERT_TRUE(pdf.CreateNewPDF(path("throw.pdf")));
    EXPECT_FALSE(pdf.EndPage());
    ASSERT_TRUE(pdf.Append());
    EXPECT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(QFile::exists(path("throw.pdf")));
}

TEST_F(DynapdfTest, TextIsMeasuredInPointsAndCourierIsARealFamily) {
    EXPECT_EQ(Dynapdf::fontFamilyFor(QStringLiteral("courier")), QStringLiteral("DejaVu Sans Mono"));
    ASSERT_TRUE(pdf.CreateNewPDF(path("text.pdf")));
    EXPECT_TRUE(pdf.SetFont(QStringLiteral("Courier"), 0, 10));
    // A monospaced font at 10 points: every character 6.02 points wide in DejaVu Sans Mono.
    EXPECT_NEAR(pdf.GetTextWidth(QStringLiteral("WWWWWWWWWW")), 60.2, 0.5);
    EXPECT_NEAR(pdf.GetTextWidth(QStringLiteral("iiiii")) * 2, pdf.GetTextWidth(QStringLiteral("WWWWWWWWWW")),
                0.01);
    EXPECT_GT(pdf.GetAscent(), 7);
    EXPECT_LT(pdf.GetAscent(), 10);
    EXPECT_LT(pdf.GetCapHeight(), pdf.GetAscent());
    // Wrapped at the words: 60 points hold ten characters, so three lines.
    const double one = pdf.GetFTextHeight(200, Dynapdf::taLeft, QStringLiteral("short words wrap"));
    const double three = pdf.GetFTextHeight(60, Dynapdf::taLeft, QStringLiteral("short words wrap"));
    EXPECT_NEAR(three / one, 3, 0.1);
}

} // namespace

namespace {

// pdfimages' rows: type (image, mask, ...), width, height and coding of every picture drawn, and
// the object that stores it.
QStringList pictureRows(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    p.waitForFinished(30000);
    QStringList rows;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() >= 11) rows << QStringList{f[2], f[3], f[4], f[8], f[10]}.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

// Photos go in as JPEG below quality 100, with their see-through parts kept, and once however
// often they are placed; plain pictures stay without loss whatever the quality.
TEST_F(DynapdfTest, PhotosFollowTheJpegQualityAndPicturesStayLossless) {
    needTool("pdfimages");
    QImage photo(120, 80, QImage::Format_ARGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) photo.setPixel(x, y, qRgba(x * 2, y * 3, (x * y) % 256, x < 60 ? 255 : 0));
    QImage cell(64, 64, QImage::Format_RGB32);
    cell.fill(QColor(10, 120, 200));
    const QString out = path("photos.pdf");
    ASSERT_TRUE(pdf.CreateNewPDF(out));
    ASSERT_TRUE(pdf.Append());
    pdf.SetJPEGQuality(40);
    EXPECT_EQ(pdf.GetJPEGQuality(), 40);
    pdf.InsertPhoto(photo, 10, 10, 240, 160);
    pdf.InsertPicture(cell, 300, 10, 20, 20);
    ASSERT_TRUE(pdf.EndPage());
    ASSERT_TRUE(pdf.Append());
    pdf.InsertPhoto(photo, 10, 10, 120, 80);
    ASSERT_TRUE(pdf.EndPage());
    pdf.SetJPEGQuality(100);
    ASSERT_TRUE(pdf.Append());
    QImage other = photo.copy();
    pdf.InsertPhoto(other, 10, 10, 120, 80);
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(reports.empty());
    const QStringList rows = pictureRows(out);
    const QString all = rows.join(QLatin1Char('|'));
    const auto matching = [&](const QString& start) {
        QStringList found;
        for (const QString& r : rows)
            if (r.startsWith(start)) found << r;
        return found;
    };
    // The photo at 40, twice, one stored object, its see-through half a mask.
    const QStringList jpeg = matching(QStringLiteral("image 120 80 jpeg "));
    ASSERT_EQ(jpeg.size(), 2) << qPrintable(all);
    EXPECT_EQ(jpeg[0], jpeg[1]);
    EXPECT_EQ(matching(QStringLiteral("mask 120 80 ")).size(), 3) << qPrintable(all);
    EXPECT_EQ(matching(QStringLiteral("image 64 64 image ")).size(), 1) << qPrintable(all);
    // At 100 the photo is stored without loss.
    EXPECT_EQ(matching(QStringLiteral("image 120 80 image ")).size(), 1) << qPrintable(all);
}

// A page picture's cell pictures, a few pixels each, come out as the painter draws them: see-through
// and half see-through pixels, the transparent colour left out, cells cut at the picture's edges.
// The painter clipped to the whole picture draws them its own way, for the pixels to compare with.
TEST_F(DynapdfTest, APagePicturesCellsAreBlendedAsThePainterBlendsThem) {
    QImage cell(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            cell.setPixel(x, y, qRgba((x * 4) % 256, (y * 4) % 256, (x * y) % 256, (x * 7 + y * 3) % 256));
    QImage keyed(64, 64, QImage::Format_RGB32);
    keyed.fill(Qt::white);
    for (int i = 0; i < 64; ++i) keyed.setPixel(i, i, qRgb(200, 30, 30));
    const auto draw = [&](bool clipped) {
        QImage picture(90, 127, QImage::Format_RGB32);
        picture.fill(QColor(240, 230, 210));
        pdf.drawPicture(picture, QSizeF(595, 842), [&] {
            if (clipped) pdf.painter()->setClipRect(QRectF(0, 0, 595, 842));
            for (int row = -1; row < 90; ++row)
                for (int col = -1; col < 64; ++col) {
                    const bool key = (row + col) % 5 == 0;
                    pdf.SetUseTransparency(key);
                    pdf.SetTransparentColor(Qt::white);
                    pdf.InsertPicture(key ? keyed : cell, col * 9.6 + 1.3, row * 9.6 + 0.7, 9.6, 9.6);
                }
            pdf.SetUseTransparency(false);
        });
        return picture;
    };
    const QImage painted = draw(true), blended = draw(false);
    ASSERT_EQ(painted.size(), blended.size());
    int differing = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            differing += painted.pixel(x, y) != blended.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(reports.empty());
}

// A page's picture drawn in another document, on another thread, from the drawing state left
// here, is the picture drawn here: colours, line, dashes, caps, an open path, the font, the text
// mode, the transparent colour and the turned page all go with it.
TEST_F(DynapdfTest, APicturesDrawingStateDrawsTheSamePictureElsewhere) {
    ASSERT_TRUE(pdf.CreateNewPDF(path("state.pdf")));
    pdf.SetOrientationEx(90);
    ASSERT_TRUE(pdf.Append());
    pdf.SetStrokeColor(QColor(200, 20, 40));
    pdf.SetFillColor(QColor(20, 120, 200));
    pdf.SetLineWidth(9);
    pdf.SetLineDashPattern({30, 12}, 7);
    pdf.SetLineCapStyle(Dynapdf::lcRound);
    pdf.SetFont(QStringLiteral("DejaVu Serif"), Dynapdf::fsItalic, 90);
    pdf.SetTextDrawMode(Dynapdf::dmFillStroke);
    pdf.SetUseTransparency(true);
    pdf.SetTransparentColor(Qt::magenta);
    pdf.MoveTo(30, 30);
    pdf.LineTo(500, 90);
    QImage keyed(16, 16, QImage::Format_RGB32);
    keyed.fill(Qt::magenta);
    for (int i = 0; i < 16; ++i) keyed.setPixel(i, i, qRgb(0, 90, 0));
    const auto draw = [&keyed](Dynapdf& into) {
        QImage picture(421, 298, QImage::Format_RGB32);
        picture.fill(QColor(250, 240, 200));
        into.drawPicture(picture, QSizeF(into.GetPageWidth(), into.GetPageHeight()), [&] {
            into.LineTo(into.GetPageWidth() - 40, into.GetPageHeight() - 40);
            into.StrokePath();
            into.Rectangle(100, 150, 260, 160, Dynapdf::pmFillStroke);
            into.WriteText(60, 330, QStringLiteral("Ag%"));
            into.InsertPicture(keyed, 500, 250, 200, 200);
        });
        return picture;
    };
    const QImage here = draw(pdf);
    const std::shared_ptr<const Dynapdf::DrawingState> state = pdf.drawingState();
    const auto elsewhere = [&draw](const Dynapdf::DrawingState* from) {
        return QtConcurrent::run([&draw, from] {
                   Dynapdf other;
                   if (from) other.setDrawingState(*from);
                   return draw(other);
               })
            .result();
    };
    EXPECT_EQ(elsewhere(state.get()), here);
    EXPECT_NE(elsewhere(nullptr), here); // the state is what made it so
    EXPECT_TRUE(reports.empty());
}

// Pictures coded on the side come out with their own pixels wherever they are placed, once however
// often, also one placed before it was made; a picture of the document's own that looks like a
// stand-in stays as it is.
TEST_F(DynapdfTest, CodedPicturesComeOutAsTheyWere) {
    needTool("pdfimages");
    const auto picture = [](int seed) {
        QImage p(107, 152, QImage::Format_RGB32);
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) p.setPixel(x, y, qRgb((x * seed) % 256, (y * 3 + seed) % 256, (x ^ y) % 256));
        return p;
    };
    const QImage a = picture(5), b = picture(11), c = picture(17);
    QImage lookalike(107, 152, QImage::Format_RGB32); // named as the first coded picture is
    lookalike.fill(Qt::black);
    lookalike.setPixel(0, 0, qRgb('K', 'S', 'T'));
    lookalike.setPixel(1, 0, qRgb('P', 'I', 'C'));
    const QString out = path("coded.pdf");
    ASSERT_TRUE(pdf.CreateNewPDF(out));
    const int codedA = pdf.CodePicture(a), codedB = pdf.CodePicture(b);
    QPromise<QImage> later;
    later.start();
    const int codedC = pdf.CodePicture(c.size(), later.future());
    ASSERT_TRUE(pdf.Append());
    pdf.InsertCodedPicture(codedA, 10, 10, 27, 38);
    pdf.InsertCodedPicture(codedB, 50, 10, 27, 38);
    pdf.InsertCodedPicture(codedA, 90, 10, 27, 38);
    pdf.InsertCodedPicture(codedC, 130, 10, 27, 38);
    ASSERT_TRUE(pdf.EndPage());
    later.addResult(c);
    later.finish();
    ASSERT_TRUE(pdf.Append());
    pdf.InsertPicture(lookalike, 10, 10, 27, 38);
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(reports.empty());
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), out, path("img")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage expected[] = {a, b, a, c, lookalike};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QImage shown(path(QStringLiteral("img-%1.png").arg(i, 3, 10, QLatin1Char('0')).toLatin1().constData()));
        ASSERT_EQ(shown.size(), expected[i].size());
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected[i]);
    }
    EXPECT_FALSE(QFileInfo::exists(path("img-005.png")));
    const QStringList rows = pictureRows(out);
    ASSERT_EQ(rows.size(), 5) << qPrintable(rows.join(QLatin1Char('\n')));
    EXPECT_EQ(rows[0], rows[2]); // the same object
    EXPECT_NE(rows[0], rows[1]);
}
