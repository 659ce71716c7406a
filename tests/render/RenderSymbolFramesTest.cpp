// Whole symbol-style frames against digests of the frames the renderer drew before its symbol
// cells, grid and canvas copy were made faster: any changed pixel changes the digest.
#include "RenderTestSupport.h"

#include <QCryptographicHash>
#include <QPainter>

#include <string>

using namespace rendertest;

namespace {

// Symbol pictures with soft edges, so the stamps take every blending case: clear, solid and
// partly covered pixels. Entry i differs from its neighbours in shape and ink.
QImage softSymbol(int i, bool colour) {
    QImage t(64, 64, QImage::Format_ARGB32);
    t.fill(Qt::transparent);
    QPainter p(&t);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = colour ? QColor::fromHsv((i * 47) % 360, 200, 60 + (i * 31) % 180) : QColor(Qt::black);
    p.setPen(QPen(ink, 3 + i % 5));
    p.setBrush(i % 3 == 0 ? QBrush(ink) : QBrush(Qt::NoBrush));
    switch (i % 4) {
    case 0:
        p.drawEllipse(QRectF(10 + i % 7, 12, 40, 38));
        break;
    case 1:
        p.drawLine(QPointF(6, 58), QPointF(58, 6 + i % 9));
        p.drawLine(QPointF(6, 6), QPointF(58, 58));
        break;
    case 2:
        p.drawRect(QRectF(14, 14, 36 - i % 5, 36));
        break;
    default:
        p.drawPolygon(QPolygonF({QPointF(32, 6), QPointF(58, 56), QPointF(6, 56)}));
    }
    // A few entries fill their whole picture: opaque pictures take the copying path.
    if (i % 11 == 5) {
        p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        p.fillRect(t.rect(), QColor(0xE8E4D0));
    }
    return t;
}

// A chart of patches with empty cells, split cells of both directions (some with an empty half)
// and a guide across and down, viewed from column 3, row 2: 90 x 60 cells fill the canvas, 30 x 12
// leave ground below and beside them.
struct SymbolScene : Rig {
    SymbolScene(int style, int cell, int width = 90, int height = 60)
        : Rig(width, height, QSize(437, 311), cell) {
        chart.iViewMode = style;
        chart.palTotalcols = 24;
        chart.palRGB[0] = QColor(0xF6F2E4);
        for (int i = 1; i <= 24; ++i) {
            chart.palRGB[size_t(i)] = QColor::fromHsv((i * 37) % 360, 90 + (i * 53) % 160, 100 + (i * 29) % 150);
            view.ColSyms[size_t(i)] = softSymbol(i, style != 1);
        }
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                const int roll = (x * 7919 + y * 104729) % 97;
                if (roll < 6) continue;
                const int patch = 1 + ((x / 5) * 13 + (y / 4) * 7) % 24;
                if (roll >= 85)
                    cellAt(x, y, roll % 4 == 0 ? 0 : patch, 1 + roll % 24, 1 + roll % 2);
                else
                    cellAt(x, y, patch);
            }
        view.TopLeftX = 3;
        view.TopLeftY = 2;
        view.iXGuides[10] = true;
        view.iYGuides[9] = true;
    }
    void cellAt(int x, int y, int c1, int c2 = 0, int dir = 0) { cell(x, y, c1, c2, dir); }
};

std::string digest(const QImage& image) {
    QCryptographicHash h(QCryptographicHash::Md5);
    for (int y = 0; y < image.height(); ++y)
        h.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    return h.result().toHex().toStdString();
}

} // namespace

TEST(RenderSymbolFrames, MatchTheFramesDrawnBefore) {
    struct Case {
        int style, cell;
        const char* want;
        int width = 90, height = 60;
    };
    const Case cases[] = {
        {1, 12, "29338916d0930635b2c419ad6d3b43a1"},
        {2, 12, "ee9ce7ddff9ac1608b7f710522e40655"},
        {1, 7, "c2634165d9d261b860e364d963bbb2af"},
        {2, 7, "6cfd09c611bc872b9b5104a54306ac1c"},
        {1, 23, "3cc4499a76e35a7618b64be01abad81e"},
        {2, 23, "33456bdaf35491075048d2d6c24a59ff"},
        {1, 12, "9f07e4c779f4ae3c7821cd321127050e", 30, 12},
        {2, 12, "10db9f522878d8631aa57ba4d27f0c63", 30, 12},
        // Symbols on colour share the stamps.
        {3, 12, "60fedc09bd96ae244f31235de400af60"},
        {3, 23, "e74cea4c7251a273d5cd93c74d656cc3"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "style " << k.style << ", " << k.cell << " px, " << k.width << " x " << k.height);
        SymbolScene s(k.style, k.cell, k.width, k.height);
        s.render();
        EXPECT_EQ(digest(s.view.OffScreen), std::string(k.want));
        EXPECT_EQ(s.view.of2, s.view.OffScreen) << "the canvas shows the frame";
        // A second frame of the same view draws the same picture.
        s.render();
        EXPECT_EQ(digest(s.view.OffScreen), std::string(k.want)) << "second frame";
    }
}

// The canvas picture shares the frame's pixels until something draws on either: each of the
// pictures a window keeps must stay what it was when drawn.
TEST(RenderSymbolFrames, CanvasAndFrameStayApartWhenDrawnOn) {
    Rig r;
    r.cell(1, 1, 1);
    r.render();
    const QImage first = r.view.of2;
    EXPECT_EQ(r.overlayAt(12 + 6, 12 + 6), kRed);

    // The next frame draws into a picture of its own: the one kept above does not change.
    r.cell(1, 1, 2);
    r.render();
    EXPECT_EQ(r.at(12 + 6, 12 + 6), kGreen);
    EXPECT_EQ(r.overlayAt(12 + 6, 12 + 6), kGreen);
    EXPECT_EQ(first.pixel(12 + 6, 12 + 6) & 0xffffff, kRed);

    // Frames go on alternating pictures; none of them leaks into the others.
    for (int c : {3, 4, 1}) {
        r.cell(2, 1, c);
        r.render();
        EXPECT_EQ(r.at(2 * 12 + 6, 12 + 6), r.chart.palRGB[size_t(c)].rgb() & 0xffffff);
        EXPECT_EQ(r.view.of2, r.view.OffScreen);
    }

    // A single cell drawn after a frame reaches both pictures.
    r.cell(3, 1, 3);
    DrawStitch(r.chart, r.view, r.set, 3, 1);
    EXPECT_EQ(r.at(3 * 12 + 6, 12 + 6), kBlue);
    EXPECT_EQ(r.overlayAt(3 * 12 + 6, 12 + 6), kBlue);

    // A tool preview on the canvas picture leaves the frame alone, and the next frame wipes it.
    r.render();
    {
        QPainter g(&r.view.of2);
        g.fillRect(QRect(0, 0, 30, 30), QColor(kYellow));
    }
    EXPECT_EQ(r.at(5, 5), kCloth);
    EXPECT_EQ(r.overlayAt(5, 5), kYellow);
    copyIntoOverlay(r.view);
    EXPECT_EQ(r.overlayAt(5, 5), kCloth);
    {
        QPainter g(&r.view.OffScreen);
        g.fillRect(QRect(0, 0, 30, 30), QColor(kYellow));
    }
    EXPECT_EQ(r.overlayAt(5, 5), kCloth) << "drawing on the frame leaves the canvas";
    r.render();
    EXPECT_EQ(r.at(5, 5), kCloth);
    EXPECT_EQ(r.overlayAt(5, 5), kCloth);
    EXPECT_EQ(r.view.OffScreen.dotsPerMeterX(), 2835) << "each picture keeps the canvas resolution";
}
