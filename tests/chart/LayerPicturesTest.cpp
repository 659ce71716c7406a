// Layer icons and stored layer pictures: bounded when a chart file is read, refusals told by layer
// row, and kept by undo snapshots.
#include "AppFixture.h"
#include "ChartSamples.h"

#include "chart/Chart.h"
#include "chart/ChartFile.h"
#include "chart/LayerPictureLoad.h"
#include "chart/LayerXml.h"
#include "chart/PictureText.h"
#include "chart/UndoHistory.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

QImage solid(int w, int h, QColor colour) {
    QImage p(w, h, QImage::Format_RGB32);
    p.fill(colour);
    return p;
}

QByteArray pictureText(const QImage& p) {
    return PictureToString(p).toLatin1();
}

QByteArray pictureLayer(int index) {
    LayerXml::Document d;
    d.stitchLayer = false;
    d.props.chartwidth = d.props.chartheight = 4;
    d.props.thepicture = index;
    d.props.imagetype = QStringLiteral("IMAGE");
    return LayerXml::write(d).toUtf8().toBase64();
}

QByteArray withProperties(const QByteArray& inner) {
    return "<?xml version=\"1.0\"?><Chart><Properties chartwidth=\"10\" chartheight=\"10\" creator=\"x\"/>" +
           inner + "</Chart>";
}

} // namespace

// Each refusal names its layer row (from 1) and why; the rest of the chart loads.
TEST(LayerPictures, RefusedIconsAndPicturesAreNamedByLayerRow) {
    const QByteArray notAPicture = "bm90IGEgcGljdHVyZQ==";
    const QByteArray wideIcon = pictureText(solid(257, 4, Qt::red));
    const QByteArray largestIcon = pictureText(solid(256, 256, Qt::red));
    const QByteArray small = pictureText(solid(6, 3, Qt::blue));
    struct Case {
        const char* name;
        QByteArray inner;
        QStringList refusals;
        int icons;    // rows left with an icon
        int pictures; // stored pictures decoded
    };
    const Case cases[] = {
        {"broken icon",
         "<Layer picture=\"" + notAPicture + "\"/>",
         {"Layer 1, icon: not a picture that can be read"},
         0,
         0},
        {"icon a pixel too wide",
         "<Layer/><Layer picture=\"" + wideIcon + "\"/>",
         {"Layer 2, icon: 257 × 4 pixels, larger than 256 × 256"},
         0,
         0},
        {"largest icon", "<Layer picture=\"" + largestIcon + "\"/>", {}, 1, 0},
        // A stitch layer names no stored picture, even though its missing index reads as 0.
        {"broken picture shown by the second row",
         "<Layer data=\"" + QByteArray("<Layer/>").toBase64() + "\"/><Layer imagetype=\"IMAGE\" data=\"" +
             pictureLayer(0) + "\"/><OnePic idx=\"0\" bundlepic=\"" + notAPicture +
             "\"/><OnePic idx=\"1\" bundlepic=\"" + small + "\"/>",
         {"Layer 2, picture: not a picture that can be read"},
         0,
         1},
        {"picture no layer shows",
         "<Layer picture=\"" + small + "\"/><OnePic idx=\"3\" bundlepic=\"" + notAPicture + "\"/>",
         {"Stored picture 4 (no layer shows it): not a picture that can be read"},
         1,
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart c;
        const ChartLoadResult r = LoadChartNew(c, chartFileAround(withProperties(k.inner)));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.warnings.isEmpty());
        EXPECT_EQ(r.refusedPictures, k.refusals);
        EXPECT_EQ(c.ChartWidth, 10);
        int icons = 0, pictures = 0;
        for (const LayerRow& row : c.layerRows)
            icons += !row.icon.isNull();
        for (const QImage& p : c.BundledPics)
            pictures += !p.isNull();
        EXPECT_EQ(icons, k.icons);
        EXPECT_EQ(pictures, k.pictures);
    }
}

// The pictures of one file share one total: once it is spent, larger pictures are refused before
// they are decoded, and smaller ones still fit.
TEST(LayerPictures, PicturesShareOneTotal) {
    const QString text = PictureToString(solid(1024, 1024, Qt::green));
    const QString tiny = PictureToString(solid(10, 10, Qt::green));
    LayerPictureLoad load(2 * 1024 * 1024 * 4 + 10 * 10 * 4);
    EXPECT_FALSE(load.stored(0, text).isNull());
    EXPECT_FALSE(load.stored(1, text).isNull());
    EXPECT_TRUE(load.stored(2, text).isNull());
    EXPECT_FALSE(load.icon(0, tiny).isNull());
    EXPECT_TRUE(load.icon(1, tiny).isNull());

    Chart c;
    for (int i = 0; i < 3; ++i) {
        LayerRow row;
        row.kind = QStringLiteral("IMAGE");
        row.data = QString::fromUtf8(QByteArray::fromBase64(pictureLayer(2)));
        c.layerRows.push_back(row);
    }
    c.layerRows[1].data = QString::fromUtf8(QByteArray::fromBase64(pictureLayer(0)));
    EXPECT_EQ(load.refusals(c),
              (QStringList{
                  "Layer 1, picture: 1024 × 1024 pixels, more than the chart's pictures may take "
                  "together (8 MB)",
                  "Layer 3, picture: 1024 × 1024 pixels, more than the chart's pictures may take "
                  "together (8 MB)",
                  "Layer 2, icon: 10 × 10 pixels, more than the chart's pictures may take together (8 MB)"}));
    EXPECT_EQ(
        layerPicturesMessage(QStringLiteral("a.chart"), {QStringLiteral("x"), QStringLiteral("y")}),
        QStringLiteral("Some layer pictures in a.chart were not opened; their layers are kept without them:\n"
                       "x\ny"));
}

// A picture above the platform's pixel bound is refused from its header alone, whatever the total.
TEST(LayerPictures, PictureAboveThePixelBoundIsRefused) {
    QImage huge(8000, 5001, QImage::Format_Mono);
    huge.fill(0);
    const QString text = PictureToString(huge);
    PictureBudget budget(qint64(1) << 40);
    const PictureBudget::Decoded d = budget.decode(text);
    EXPECT_EQ(d.refusal, PictureRefusal::TooLarge);
    EXPECT_EQ(d.size, QSize(8000, 5001));
    EXPECT_TRUE(d.picture.isNull());
    EXPECT_EQ(budget.bytesLeft(), qint64(1) << 40);
    bool ok = true;
    EXPECT_TRUE(StringToPicture(text, &ok).isNull());
    EXPECT_FALSE(ok);
}

// Undo puts the stored pictures back, shared with the snapshot rather than copied.
TEST_F(AppFixture, UndoRestoresTheStoredLayerPictures) {
    Chart chart;
    UndoHistory history(chart);
    const QImage first = solid(30, 20, Qt::yellow);
    chart.BundledPics = {first};
    history.CopyToStore();
    chart.BundledPics.append(solid(5, 5, Qt::black));
    chart.BundledPics[0] = QImage();
    history.Undo();
    ASSERT_EQ(chart.BundledPics.size(), 1);
    EXPECT_EQ(chart.BundledPics[0].constBits(), first.constBits());
}
