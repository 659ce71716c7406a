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

// Opaque and four bytes a pixel in this format, which the sums in PicturesShareOneTotal count on.
QImage solid(int w, int h, QColor colour) {
    QImage p(w, h, QImage::Format_RGB32);
    p.fill(colour);
    return p;
}

QByteArray pictureText(const QImage& p) {
    return PictureToString(p).toLatin1();
}

// Gives the text of a data attribute: the layer's XML as UTF-8, then in Base64. The index goes
// into thepicture and counts from 0, unlike the layer rows in the refusal messages. A LayerRow
// holds the plain XML, so a test that fills rows by hand has to undo the Base64 first.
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

// Refusals are told by kind, each naming its layer rows (from 1); the rest of the chart loads.
TEST(LayerPictures, RefusedIconsAndPicturesAreNamedByLayerRow) {
    const QByteArray notAPicture = "bm90IGEgcGljdHVyZQ==";
    // One pixel past the bound in width and only 4 high, so the side length alone can refuse it,
    // not the amount of data. The next one sits exactly on the bound in both directions and must
    // still load.
    const QByteArray wideIcon = pictureText(solid(kMaxLayerIconSide + 1, 4, Qt::red));
    const QByteArray largestIcon = pictureText(solid(kMaxLayerIconSide, kMaxLayerIconSide, Qt::red));
    const QByteArray small = pictureText(solid(6, 3, Qt::blue));
    const QByteArray stitchLayer = QByteArray("<Layer/>").toBase64();
    const auto layer = [](const QByteArray& icon, const QByteArray& data = {}, const char* kind = "") {
        return "<Layer imagetype=\"" + QByteArray(kind) + "\" picture=\"" + icon + "\" data=\"" + data +
               "\"/>";
    };
    const auto onePic = [](int index, const QByteArray& text) {
        return "<OnePic idx=\"" + QByteArray::number(index) + "\" bundlepic=\"" + text + "\"/>";
    };
    struct Case {
        const char* name;
        QByteArray inner;
        QStringList refusals;
        int icons;    // rows left with an icon
        int pictures; // stored pictures decoded
    };
    // Neighbouring rows are joined into a range: refused icons in rows 2, 3 and 5 read "layers
    // 2–3, 5", while row 4 keeps its small icon. A picture that no layer shows is named by its
    // index plus one, so idx 3 becomes stored picture 4. In the last case layer 1 shows picture 1
    // and layer 2 shows picture 0, both broken, which gives "layers 1–2".
    const Case cases[] = {
        {"broken icon", layer(notAPicture), {"Icons that cannot be read: layer 1"}, 0, 0},
        {"icons a pixel too wide",
         layer({}) + layer(wideIcon) + layer(wideIcon) + layer(small) + layer(wideIcon),
         {"Icons larger than 3000 × 3000: layers 2–3, 5"},
         1,
         0},
        {"largest icon", layer(largestIcon), {}, 1, 0},
        // A stitch layer names no stored picture, even though its missing index reads as 0.
        {"broken picture shown by the second row",
         layer({}, stitchLayer) + layer({}, pictureLayer(0), "IMAGE") + onePic(0, notAPicture) +
             onePic(1, small),
         {"Pictures that cannot be read: layer 2"},
         0,
         1},
        {"picture no layer shows",
         layer(small) + onePic(3, notAPicture),
         {"Pictures that cannot be read: stored picture 4, which no layer shows"},
         1,
         0},
        {"every kind at once",
         layer(notAPicture, pictureLayer(1), "IMAGE") + layer(wideIcon, pictureLayer(0), "ONION") +
             onePic(0, notAPicture) + onePic(1, notAPicture) + onePic(2, notAPicture),
         {"Icons larger than 3000 × 3000: layer 2", "Icons that cannot be read: layer 1",
          "Pictures that cannot be read: layers 1–2; stored picture 3, which no layer shows"},
         0,
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart c;
        const ChartLoadResult r = LoadChartNew(c, chartFileAround(withProperties(k.inner)));
        // A refused picture must not fail the load. The checks below mean nothing on a chart that
        // did not load, so this one ends the test.
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.warnings.isEmpty());
        // Compares the order of the kinds as well as their wording: icons too large, then
        // unreadable icons, then unreadable pictures.
        EXPECT_EQ(r.refusedPictures, k.refusals);
        EXPECT_EQ(c.ChartWidth, 10);
        // A refused picture leaves a null image in its place, so counting the images that are not
        // null gives those really decoded.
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
    // Room for two large pictures of 1024 × 1024 × 4 bytes and one tiny one of 400 bytes. After
    // the first two, 400 bytes are left: the third large one is refused and takes nothing, the
    // first tiny icon uses up the rest, and the second finds 0 left.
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
        // Rows 0 and 2 show picture 2, which was refused, and row 1 shows picture 0, which was
        // decoded. Row 1 is still named below because its icon was refused above, so the three
        // join as layers 1–3.
        row.data = QString::fromUtf8(QByteArray::fromBase64(pictureLayer(i == 1 ? 0 : 2)));
        c.layerRows.push_back(row);
    }
    EXPECT_EQ(load.refusals(c),
              QStringList{"Pictures past the 8 MB that a chart's pictures may take together: layers 1–3"});
    EXPECT_EQ(
        layerPicturesMessage(QStringLiteral("a.chart"), {QStringLiteral("x"), QStringLiteral("y")}),
        QStringLiteral("Some layer pictures in a.chart were not opened; their layers are kept without them.\n"
                       "x\ny"));
}

// A picture above the platform's pixel bound is refused from its header alone, whatever the total.
TEST(LayerPictures, PictureAboveThePixelBoundIsRefused) {
    // 8000 × 5001 is 40,008,000 pixels, but at one bit each they take only about 5 MB, so the test
    // stays cheap and the number of pixels is what counts. QImage leaves new pixels unset, hence
    // the fill.
    QImage huge(8000, 5001, QImage::Format_Mono);
    huge.fill(0);
    const QString text = PictureToString(huge);
    // A total of 2^40 bytes cannot be the cause of the refusal. The cast comes before the shift
    // because an int is too narrow for it.
    PictureBudget budget(qint64(1) << 40);
    const PictureBudget::Decoded d = budget.decode(text);
    EXPECT_EQ(d.refusal, PictureRefusal::TooLarge);
    EXPECT_EQ(d.size, QSize(8000, 5001));
    EXPECT_TRUE(d.picture.isNull());
    // A refusal must leave the total as it was, or one huge picture would use up the room of those
    // after it.
    EXPECT_EQ(budget.bytesLeft(), qint64(1) << 40);
    // Starts as true so that the false below proves the call wrote it.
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
    // Both changes come after the snapshot: one picture is added and the first is emptied, so Undo
    // has to bring back the length of the list and the image itself.
    chart.BundledPics[0] = QImage();
    history.Undo();
    ASSERT_EQ(chart.BundledPics.size(), 1);
    // Equal addresses prove that the pixels are shared. constBits is needed here, since bits would
    // detach the image and copy it, and first stays alive to the end, so its address cannot be
    // taken over by another image.
    EXPECT_EQ(chart.BundledPics[0].constBits(), first.constBits());
}
