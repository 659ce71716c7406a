// The page drawing adapter: offsets, sizes, the shared pen, colours, pages, and what reaches the
// page compared with the same drawing made directly on a picture.
#include "pdf/DynaPDFGraphics.h"

#include "platform/Dynapdf.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives each test a new PDF in its own temporary folder and gathers the reported error codes in
// order, so a test can demand none or an exact list.
class DynaPDFGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pdf.Event_Error = [this](int code, const QString&, int) {
            codes.push_back(code);
            return 0;
        };
        ASSERT_TRUE(pdf.CreateNewPDF(out));
    }
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it.
    QString out = dir.filePath(QStringLiteral("adapter.pdf"));
    Dynapdf pdf;
    std::vector<int> codes;
};

TEST_F(DynaPDFGraphicsTest, SizesAreInsideTheOffsetOnBothSides) {
    pdf.SetPageWidth(612);
    pdf.SetPageHeight(792);
    DynaPDFGraphics g(pdf, 10, 20);
    EXPECT_TRUE(g.pageOpen());
    EXPECT_EQ(pdf.GetPageCount(), 1);
    // The offset is taken off twice: 612 - 2 * 10 = 592, and 792 - 2 * 20 = 752 for the height.
    EXPECT_EQ(g.Width(), 592);
    EXPECT_DOUBLE_EQ(g.Height(), 752);
    pdf.SetPageWidth(595.3); // not drawn on yet: the open page takes it
    DynaPDFGraphics flat(pdf, 0, 0);
    pdf.SetPageWidth(595.3);
    EXPECT_EQ(flat.Width(), 595);
}

TEST_F(DynaPDFGraphicsTest, PenWidthAndHeightAreOneLineWidth) {
    DynaPDFGraphics g(pdf, 0, 0);
    g.PenWidth(2);
    // Both setters write the same line width, so the later call wins and the document reports 3
    // too.
    g.PenHeight(3);
    EXPECT_DOUBLE_EQ(g.PenWidth(), 3);
    EXPECT_DOUBLE_EQ(pdf.GetLineWidth(), 3);
}

TEST_F(DynaPDFGraphicsTest, ARefusedColourKeepsTheLastOne) {
    DynaPDFGraphics g(pdf, 0, 0);
    g.ForeColor(QColor(10, 20, 30));
    // A default QColor is invalid. It is reported once as errValue and leaves the property alone.
    g.ForeColor(QColor());
    EXPECT_EQ(g.ForeColor(), QColor(10, 20, 30));
    EXPECT_EQ(codes, std::vector<int>{Dynapdf::errValue});
}

TEST_F(DynaPDFGraphicsTest, NextPageKeepsTheFontButNotColourOrPen) {
    DynaPDFGraphics g(pdf, 0, 0);
    g.TextFont(QStringLiteral("Courier"));
    g.TextSize(17);
    g.Bold(true);
    g.ForeColor(Qt::red);
    g.PenWidth(4);
    // NextPage has to put the adapter's own family, size and weight back over this font, or the
    // checks below would find Arial at 5.
    pdf.SetFont(QStringLiteral("Arial"), 0, 5); // the creator uses the document directly meanwhile
    g.NextPage();
    EXPECT_EQ(pdf.GetPageCount(), 2);
    EXPECT_TRUE(g.pageOpen());
    EXPECT_EQ(pdf.fontFamily(), Dynapdf::fontFamilyFor(QStringLiteral("Courier")));
    EXPECT_DOUBLE_EQ(pdf.fontSize(), 17);
    EXPECT_TRUE(pdf.font().bold());
    EXPECT_DOUBLE_EQ(g.PenWidth(), 1);
    EXPECT_EQ(g.ForeColor(), QColor(Qt::red)); // the property stays; the page's colour is black again
    EXPECT_TRUE(codes.empty());
}

// Renders page n of the file at two pixels a point.
QImage renderPage(const QString& file, int n, QSizeF points) {
    QPdfDocument doc;
    if (doc.load(file) != QPdfDocument::Error::None) return {};
    QImage img = doc.render(n, (points * 2).toSize());
    // The rendered page has a transparent background, so it is laid on white. Otherwise bare paper
    // could read as dark.
    QImage flat(img.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The temporary painter ends with this statement, before flat is returned.
    QPainter(&flat).drawImage(0, 0, img);
    return flat;
}

// For black on white, an antialiased edge pixel counts only when it is about half covered or more.
bool dark(QRgb c) {
    return qGray(c) < 128;
}

// The lengths of the runs of dark pixels along row y from x0 to x1.
std::vector<int> darkRuns(const QImage& img, int y, int x0, int x1) {
    std::vector<int> runs;
    int run = 0;
    for (int x = x0; x <= x1; ++x) {
        if (dark(img.pixel(x, y))) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    // A run that reaches x1 is still open when the loop ends and would be lost without this.
    if (run) runs.push_back(run);
    return runs;
}

// The box starts null, and uniting with a null rectangle gives the other one, so the first dark
// pixel sets it. It stays null when the area holds no ink.
QRect inkBox(const QImage& img, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (dark(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(DynaPDFGraphicsTest, APageMatchesTheSameDrawingMadeOnAPicture) {
    const QSizeF page(220, 160);
    pdf.SetPageWidth(page.width());
    pdf.SetPageHeight(page.height());
    DynaPDFGraphics g(pdf, 5, 10);
    g.ForeColor(QColor(200, 30, 30));
    g.FillRect(10, 10, 60, 30);
    g.ForeColor(QColor(20, 40, 220));
    g.PenWidth(3);
    g.DrawRect(90, 10, 50, 30);
    g.ForeColor(QColor(30, 160, 60));
    g.FillOval(10, 60, 40, 40);
    g.ForeColor(QColor(220, 140, 0));
    // Element 0 is a filler and the pairs start at index 1: (60, 60), (100, 60), (80, 100).
    g.FillPolygon({0, 60, 60, 100, 60, 80, 100});
    g.ForeColor(Qt::black);
    g.PenWidth(2);
    pdf.SetLineDashPattern({6, 3});
    g.DrawLine(110, 80, 200, 80);
    pdf.ResetLineDashPattern();
    g.TextFont(QStringLiteral("DejaVu Sans"));
    g.TextSize(20);
    g.DrawString(QStringLiteral("Hg"), 110, 130);
    // Taken from the document so that the picture is drawn in the very font the page used.
    const QFont font = pdf.font();
    // The page is read back from the file on disk, so the document must be closed before
    // renderPage.
    ASSERT_TRUE(pdf.CloseFile());
    ASSERT_TRUE(codes.empty());

    // The same, drawn directly: offset (5, 10), dashes in line widths, text top one size above y.
    QImage want(page.toSize() * 2, QImage::Format_RGB32);
    want.fill(Qt::white);
    // 2835 dots a metre is 72 dpi, which makes one font point one unit before the scaling by 2. At
    // another resolution the text would differ in size from the page.
    want.setDotsPerMeterX(2835);
    want.setDotsPerMeterY(2835);
    {
        // The inner block ends the painter before want is read.
        QPainter p(&want);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2, 2);
        p.fillRect(QRectF(15, 20, 60, 30), QColor(200, 30, 30));
        p.setPen(QPen(QColor(20, 40, 220), 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawRect(QRectF(95, 20, 50, 30));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 160, 60));
        p.drawEllipse(QRectF(15, 70, 40, 40));
        p.setBrush(QColor(220, 140, 0));
        p.drawPolygon(QPolygonF({QPointF(65, 70), QPointF(105, 70), QPointF(85, 110)}));
        QPen dash(Qt::black, 2, Qt::CustomDashLine, Qt::FlatCap);
        // QPen counts dashes in pen widths: 6 and 3 points at width 2 become 3 and 1.5.
        dash.setDashPattern({3, 1.5});
        p.setPen(dash);
        p.drawLine(QPointF(115, 90), QPointF(205, 90));
        p.setPen(Qt::black);
        p.setFont(font);
        // drawText wants the baseline: 130 plus the offset 10 is 140, less the size 20 gives the
        // top at 120, and the ascent leads down from there.
        p.drawText(QPointF(115, 140 - 20 + QFontMetricsF(font, &want).ascent()), QStringLiteral("Hg"));
    }
    const QImage got = renderPage(out, 0, page);
    ASSERT_EQ(got.size(), want.size());
    if (const QString folder = qEnvironmentVariable("KESTROVA_SCREENS"); !folder.isEmpty()) {
        got.save(QDir(folder).filePath(QStringLiteral("pdf-adapter-page.png")));
        want.save(QDir(folder).filePath(QStringLiteral("pdf-adapter-picture.png")));
    }

    // Pixel by pixel, edges aside.
    int differing = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) > 80 || qAbs(qGreen(a) - qGreen(b)) > 80 ||
                qAbs(qBlue(a) - qBlue(b)) > 80)
                ++differing;
        }
    // At 440 x 320 pixels the limit is 704, which leaves room for differing antialiasing but not
    // for a misplaced shape.
    EXPECT_LT(differing, got.width() * got.height() / 200) << differing;

    // The colours where they belong.
    EXPECT_EQ(got.pixel(2 * 45, 2 * 35) & 0xFFFFFF, 0xC81E1Eu);
    // Sample points are page points with the offset included, times 2. The oval's centre (30, 80)
    // lies at (35, 90) on the page.
    EXPECT_EQ(got.pixel(2 * 35, 2 * 90) & 0xFFFFFF, 0x1EA03Cu);
    EXPECT_EQ(got.pixel(2 * 85, 2 * 80) & 0xFFFFFF, 0xDC8C00u);
    EXPECT_EQ(got.pixel(2 * 120, 2 * 35) & 0xFFFFFF, 0xFFFFFFu); // inside the outline
    // The left edge is at 90 + 5 = 95 and the pen is 3 wide, so the stroke covers 93.5 to 96.5.
    EXPECT_EQ(got.pixel(2 * 95, 2 * 35) & 0xFFFFFF, 0x1428DCu);  // on it

    // Dashes of 6 points and gaps of 3: 12 and 6 pixels at this scale.
    const std::vector<int> runs = darkRuns(got, 2 * 90, 2 * 115 - 2, 2 * 205 + 2);
    ASSERT_GE(runs.size(), 9u);
    // The last run is left out of the length check, as the end of a line may cut a dash short.
    for (size_t i = 0; i + 1 < runs.size(); ++i)
        EXPECT_NEAR(runs[i], 12, 1) << i;
    const std::vector<int> wantRuns = darkRuns(want, 2 * 90, 2 * 115 - 2, 2 * 205 + 2);
    EXPECT_EQ(runs.size(), wantRuns.size());

    // The text's ink in the same box, to a pixel or two.
    const QRect area(2 * 110, 2 * 112, 2 * 100, 2 * 45);
    const QRect a = inkBox(got, area), b = inkBox(want, area);
    // Without ink both boxes could be null and would agree.
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NEAR(a.left(), b.left(), 2);
    EXPECT_NEAR(a.top(), b.top(), 2);
    EXPECT_NEAR(a.right(), b.right(), 2);
    EXPECT_NEAR(a.bottom(), b.bottom(), 2);
}

TEST_F(DynaPDFGraphicsTest, PolygonsNeedOnePairAndCloseBackToTheFirstPoint) {
    pdf.SetPageWidth(100);
    pdf.SetPageHeight(100);
    DynaPDFGraphics g(pdf, 0, 0);
    g.ForeColor(Qt::black);
    g.FillPolygon({0, 50});   // upper bound 1: nothing
    g.FillPolygon({0, 5, 5}); // one point: an empty fill
    g.PenWidth(2);
    // Only two sides are listed, (20, 20) to (80, 20) to (80, 80). The third must come from
    // closing, and it passes through (50, 50).
    g.DrawPolygon({0, 20, 20, 80, 20, 80, 80}); // an outline back to (20, 20)
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(codes.empty());
    const QImage got = renderPage(out, 0, QSizeF(100, 100));
    EXPECT_TRUE(dark(got.pixel(2 * 50, 2 * 50 + 1)) ||
                dark(got.pixel(2 * 50, 2 * 50))); // the closing diagonal
    EXPECT_TRUE(dark(got.pixel(2 * 80, 2 * 50)));
    // (60, 40) lies inside the triangle and stays light because DrawPolygon only outlines. (5, 5)
    // shows that the one-point fill left no mark.
    EXPECT_FALSE(dark(got.pixel(2 * 60, 2 * 40)));
    EXPECT_FALSE(dark(got.pixel(2 * 5, 2 * 5)));
}

} // namespace
