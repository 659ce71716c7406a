// A tree of vector shapes drawn onto a PDF page, each about its own origin.
#include "platform/VectorShapes.h"
#include "platform/Dynapdf.h"

#include <QDir>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a Group2D of shapes, draws it through Dynapdf onto a PDF page of 300 by 300 units,
// renders that page to an image and samples its pixels. Colours are compared channel by channel
// within a tolerance, since a rendered pixel need not match exactly. The file has to be closed
// before QPdfDocument loads it.
bool near(QRgb a, QColor b, int tolerance = 40) {
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance &&
           qAbs(qBlue(a) - b.blue()) <= tolerance;
}

TEST(VectorShapes, ATreeOfShapesOnAPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QColor red(220, 30, 30), blue(30, 30, 220), green(30, 160, 60), orange(240, 150, 0);

    Group2D tree;
    // The group's origin is the middle of the page and the children are offset from it, with Y
    // growing downwards: the first rectangle's -60, -40 puts its centre at (90, 110).
    tree.X = 150;
    tree.Y = 150;
    auto& rect = tree.add<RectShape>();
    rect.X = -60;
    rect.Y = -40;
    rect.Width = 60;
    rect.Height = 40;
    rect.FillColor = red;
    rect.BorderColor = blue;
    rect.BorderWidth = 4;
    auto& oval = tree.add<OvalShape>(); // 40 by 20: a circle of radius 15
    oval.X = 60;
    oval.Y = -40;
    oval.Width = 40;
    oval.Height = 20;
    oval.FillColor = green;
    tree.add<CurveShape>().FillColor = Qt::black; // not drawn
    auto& bar = tree.add<RectShape>();
    bar.X = -60;
    bar.Y = 50;
    bar.Width = 80;
    bar.Height = 10;
    // The ends of the 80 long bar lie 40 * cos 45° = 28 units away from its centre on each axis. A
    // point 25 right and 25 down is therefore orange, while 25 right and 25 up stays white, which
    // fixes the direction of the turn.
    bar.Rotation = M_PI / 4; // with the clock
    bar.FillColor = orange;
    bar.Border = 0;
    auto& picture = tree.add<PixmapShape>();
    picture.X = 60;
    picture.Y = 50;
    picture.Width = 40;
    picture.Height = 40;
    picture.Image = QImage(8, 8, QImage::Format_RGB32);
    picture.Image.fill(blue);
    auto& text = tree.add<StringShape>();
    text.Y = 100;
    text.Text = QStringLiteral("Kestrova");
    text.TextFont = QStringLiteral("DejaVu Sans");
    text.TextSize = 16;
    text.Bold = true;
    auto& nothing = tree.add<RectShape>(); // neither border nor fill
    nothing.X = 100;
    nothing.Y = 110;
    nothing.Width = 30;
    nothing.Height = 30;
    nothing.Border = 0;
    nothing.Fill = 0;
    Group2D empty;

    Dynapdf pdf;
    std::vector<int> codes;
    // The comma expression records the code and still returns the int the callback needs; codes is
    // checked once the file is closed.
    pdf.Event_Error = [&](int code, const QString&, int) { return codes.push_back(code), 0; };
    const QString out = dir.filePath(QStringLiteral("shapes.pdf"));
    ASSERT_TRUE(pdf.CreateNewPDF(out));
    pdf.SetPageWidth(300);
    pdf.SetPageHeight(300);
    ASSERT_TRUE(pdf.Append());
    pdf.SetFillColor(Qt::black);
    pdf.drawObject(empty);
    pdf.drawObject(tree, 0, 0);
    pdf.Rectangle(2, 2, 4, 4, Dynapdf::pmFill); // the page's own state is back: black, unmoved
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(codes.empty());

    QPdfDocument doc;
    ASSERT_EQ(doc.load(out), QPdfDocument::Error::None);
    QImage page(600, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    // Drawing over white gives unpainted areas a definite colour even where the render is
    // transparent. The temporary painter ends with this statement, so page can be saved and read
    // afterwards.
    QPainter(&page).drawImage(0, 0, doc.render(0, QSize(600, 600)));
    if (const QString folder = qEnvironmentVariable("KESTROVA_SCREENS"); !folder.isEmpty())
        page.save(QDir(folder).filePath(QStringLiteral("pdf-vector-shapes.png")));
    // Two pixels to a page unit: (90, 110) reads pixel (180, 220).
    auto at = [&](double x, double y) { return page.pixel(qRound(2 * x), qRound(2 * y)); };

    EXPECT_TRUE(near(at(90, 110), red));
    EXPECT_TRUE(near(at(60, 110), blue)); // the outline on the rectangle's edge
    EXPECT_TRUE(near(at(210, 110), green));
    EXPECT_TRUE(near(at(223, 110), green));
    EXPECT_TRUE(near(at(210, 123), green));
    EXPECT_TRUE(near(at(228, 110), Qt::white));
    EXPECT_TRUE(near(at(90, 200), orange));
    EXPECT_TRUE(near(at(90 + 25, 200 + 25), orange));
    EXPECT_TRUE(near(at(90 + 25, 200 - 25), Qt::white));
    EXPECT_TRUE(near(at(210, 200), blue));
    EXPECT_TRUE(near(at(4, 4), Qt::black));
    for (double y = 262; y < 288; y += 2)
        for (double x = 252; x < 278; x += 2)
            ASSERT_TRUE(near(at(x, y), Qt::white)) << x << "," << y;
    // The text centred on its origin's column, ending on its origin's row.
    QRect ink;
    // The band starts at page row 220, where the blue picture ends (200 + 40 / 2), because its
    // grey of 59 would count as ink. The orange bar reaches down to about 232, but its grey of 157
    // stays above the threshold of 100.
    for (int y = 2 * 220; y < 2 * 260; ++y)
        for (int x = 0; x < 600; ++x)
            if (qGray(page.pixel(x, y)) < 100) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 300, 4);
    EXPECT_LT(ink.bottom(), 2 * 252);
    EXPECT_GT(ink.top(), 2 * 225);
}

} // namespace
