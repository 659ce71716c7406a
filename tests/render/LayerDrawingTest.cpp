#include "chart/Chart.h"
#include "chart/LayerXml.h"
#include "render/LayerAndBackstitchPasses.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QtMath>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

struct LayerRig {
    Chart chart;
    LayerDrawState state;
    QImage target{300, 200, QImage::Format_ARGB32_Premultiplied};
    int S = 10, Sy = 10, left = 0, top = 0;

    LayerRig() {
        chart.palRGB[0] = Qt::white;
        chart.palRGB[1] = QColor(200, 0, 0);
        chart.palRGB[2] = QColor(0, 150, 0);
        chart.palRGB[3] = QColor(0, 0, 200);
        for (auto& s : chart.palStrands)
            s = 2;
        target.fill(Qt::white);
    }
    void add(const QString& text, const QString& kind = {}, bool visible = true,
             const QString& shade = QStringLiteral("&h00000000")) {
        LayerRow row;
        row.data = text;
        row.kind = kind;
        row.visible = visible;
        row.transparency = shade;
        chart.layerRows.push_back(row);
    }
    void draw(bool onion = false, int bsDivide = 5) {
        QPainter g(&target);
        Layers_DrawAll(chart, state, g, left, top, S, Sy, onion, bsDivide);
    }
    QRgb at(int x, int y) const { return target.pixel(x, y); }
    // How many pixels of column x differ from white.
    int inkInColumn(int x) const {
        int n = 0;
        for (int y = 0; y < target.height(); ++y)
            n += at(x, y) != kWhite;
        return n;
    }
    QRect inkBounds() const {
        QRect r;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                if (at(x, y) != kWhite) r |= QRect(x, y, 1, 1);
        return r;
    }
};

QString layer(double left, double top, double w, double h, std::vector<LayerXml::StitchElement> s = {},
              std::vector<LayerXml::BackStitchElement> b = {}, std::vector<LayerXml::KnotElement> k = {}) {
    LayerXml::Document d;
    d.props.left = left;
    d.props.top = top;
    d.props.chartwidth = w;
    d.props.chartheight = h;
    d.stitches = std::move(s);
    d.backstitches = std::move(b);
    d.knots = std::move(k);
    return LayerXml::write(d);
}

QString pictureLayer(int left, int top, int w, int h, int index) {
    return QStringLiteral(
               R"(<Layer><Properties chartwidth="%1" chartheight="%2" left="%3" top="%4" thepicture="%5" imagetype="IMAGE"/></Layer>)")
        .arg(w)
        .arg(h)
        .arg(left)
        .arg(top)
        .arg(index);
}

QImage solid(QColor c, QSize size = {40, 40}) {
    QImage p(size, QImage::Format_ARGB32);
    p.fill(c);
    return p;
}

} // namespace

TEST(LayerDrawing, StitchesWholeAndSplitCells) {
    LayerRig r;
    r.S = 20;
    r.Sy = 30;
    r.left = 12;
    r.add(layer(10, 0, 20, 3,
                {{1, 0, 0, 1, 0}, {2, 0, 0, 1, 0}, {3, 1, 1, 2, 0}, {4, 1, 2, 2, 3}, {5, 1, 3, 1, 0}}));
    r.draw();
    // Column 11 lies left of the view; column 12 is drawn at pixel 0, 20 x 30.
    EXPECT_EQ(r.at(0, 0), QColor(200, 0, 0).rgb());
    EXPECT_EQ(r.at(19, 29), QColor(200, 0, 0).rgb());
    EXPECT_EQ(r.at(20, 0), kWhite);
    // HSDIR 1 with C only: the lower-left half.
    EXPECT_EQ(r.at(21, 58), QColor(0, 150, 0).rgb());
    EXPECT_EQ(r.at(38, 32), kWhite);
    // HSDIR 2: upper left in C, lower right in C2.
    EXPECT_EQ(r.at(41, 32), QColor(0, 150, 0).rgb());
    EXPECT_EQ(r.at(58, 58), QColor(0, 0, 200).rgb());
    // HSDIR 3 draws nothing.
    EXPECT_EQ(r.at(70, 45), kWhite);
}

TEST(LayerDrawing, BackstitchWidthsFollowStrands) {
    struct Case {
        int strands, S, width;
    };
    for (const Case k : {Case{1, 20, 3}, Case{2, 20, 4}, Case{3, 20, 5}, Case{6, 20, 8}, Case{6, 8, 2}}) {
        LayerRig r;
        r.S = r.Sy = k.S;
        r.chart.palStrands[1] = k.strands;
        r.add(layer(0, 0, 10, 10, {}, {{0.5, 2, 8, 2, 0, 1}}));
        r.draw();
        EXPECT_EQ(r.inkInColumn(60), k.width) << k.strands << " strands at " << k.S;
    }
    LayerRig bugle;
    bugle.add(layer(0, 0, 10, 10, {}, {{0.5, 2, 8, 2, 2, 1}}));
    bugle.draw();
    EXPECT_TRUE(bugle.inkBounds().isEmpty());
}

TEST(LayerDrawing, MarksAndBeads) {
    struct Case {
        int kind;
        QSize size;
    };
    for (const Case k : {Case{2, {7, 7}}, Case{6, {22, 15}}, Case{17, {120, 15}}, Case{1, {12, 12}}}) {
        LayerRig r;
        r.S = r.Sy = 15;
        r.add(layer(2, 2, 1, 1, {}, {}, {{0, 0, double(k.kind), 1}}));
        r.draw();
        const QRect ink = r.inkBounds();
        EXPECT_NEAR(ink.width(), k.size.width(), 1) << k.kind;
        EXPECT_NEAR(ink.height(), k.size.height(), 1) << k.kind;
    }
    LayerRig none;
    none.add(layer(2, 2, 1, 1, {}, {}, {{0, 0, 42, 1}, {0, 0, 3, 0}}));
    none.draw();
    EXPECT_TRUE(none.inkBounds().isEmpty());
    LayerRig knot;
    knot.S = knot.Sy = 20;
    knot.left = 10;
    knot.add(layer(0, 0, 1, 1, {}, {}, {{9.5, 3, 0, 1}, {10, 5, 0, 1}}));
    knot.draw();
    // Only the knot at column 10 shows (around y 100); the one at 9.5 is left of the view.
    EXPECT_FALSE(knot.inkBounds().isEmpty());
    EXPECT_GT(knot.inkBounds().top(), 80);
}

TEST(LayerDrawing, PicturesPassesAndCoverage) {
    LayerRig r;
    r.chart.BundledPics = {solid(QColor(0, 0, 255))};
    r.add(pictureLayer(10, 2, 3, 2, 0), QStringLiteral("IMAGE"));
    r.draw(true);
    EXPECT_TRUE(r.inkBounds().isEmpty()); // pictures come in the late pass
    r.draw(false);
    EXPECT_EQ(r.inkBounds(), QRect(90, 10, 30, 20));

    // A tracing layer shows only in the onion pass; grey coverage lets the ground through.
    LayerRig t;
    t.chart.BundledPics = {solid(QColor(0, 0, 0))};
    t.add(pictureLayer(5, 5, 4, 4, 0), QStringLiteral("ONION"), true, QStringLiteral("&h00808080"));
    t.draw(false);
    EXPECT_TRUE(t.inkBounds().isEmpty());
    t.draw(true);
    const QColor grey(t.at(50, 50));
    EXPECT_NEAR(grey.red(), 128, 3);

    // White coverage: composed but invisible; hidden rows add nothing.
    LayerRig w;
    w.add(layer(2, 2, 1, 1, {{0, 0, 0, 1, 0}}), {}, true, QStringLiteral("&h00FFFFFF"));
    w.add(layer(5, 5, 1, 1, {{0, 0, 0, 1, 0}}), {}, false);
    w.draw();
    EXPECT_TRUE(w.inkBounds().isEmpty());

    // Row 0 lies on top.
    LayerRig o;
    o.add(layer(2, 2, 1, 1, {{0, 0, 0, 1, 0}}));
    o.add(layer(2, 2, 1, 1, {{0, 0, 0, 2, 0}}));
    o.draw();
    EXPECT_EQ(o.at(25, 25), QColor(200, 0, 0).rgb());
}

TEST(LayerDrawing, DamagedRowsLeaveTheOthersDrawn) {
    LayerRig r;
    r.chart.BundledPics = {solid(Qt::black)};
    r.add(QStringLiteral("<Layer><Properties"), {}, false);       // not XML
    r.add(pictureLayer(5, 5, 2, 2, 50), QStringLiteral("ONION")); // no such picture
    r.add(pictureLayer(8, 8, 2, 2, -3), QStringLiteral("IMAGE")); // no such picture
    r.add(
        layer(1, 1, 3, 1, {{0, 0, 0, 1, 0}, {1, 0, 0, 9999, 0}, {2, 0, 0, 1, 0}})); // colour past the palette
    r.add(layer(10, 10, 1, 1, {{0, 0, 0, 2, 0}}));
    r.draw(true);
    r.draw(false);
    EXPECT_EQ(r.at(105, 105), QColor(0, 150, 0).rgb());
    EXPECT_EQ(r.at(15, 15), QColor(200, 0, 0).rgb());
    EXPECT_EQ(r.at(35, 15), kWhite); // the rest of the damaged row is left out
}

TEST(LayerDrawing, SelectedLayerPlacesTheFrameAndCutsTheDragPicture) {
    LayerRig r;
    r.add(layer(10, 4, 5, 2, {{0, 0, 0, 1, 0}}));
    r.state.selectedRow = 0;
    r.draw();
    ASSERT_TRUE(r.state.placed);
    EXPECT_EQ(r.state.frame, QRect(75, 30, 55, 25));
    EXPECT_EQ(r.state.frameCell, QPoint(7, 3));
    ASSERT_EQ(r.state.dragPic.size(), QSize(55, 25));
    // The cell at (10, 4) sits 25 pixels into the frame, about 69 % opaque.
    const QRgb p = r.state.dragPic.pixel(30, 15);
    EXPECT_NEAR(qAlpha(p), 175, 2);
    EXPECT_EQ(qAlpha(r.state.dragPic.pixel(2, 2)), 0);

    // Hidden or unselected: the frame stays.
    LayerRig h;
    h.add(layer(10, 4, 5, 2), {}, false);
    h.state.selectedRow = 0;
    h.state.frame = QRect(1, 2, 3, 4);
    h.draw();
    EXPECT_FALSE(h.state.placed);
    EXPECT_EQ(h.state.frame, QRect(1, 2, 3, 4));
}

// Positions at and past the int range are held far off the chart when read: they draw nothing, and
// without overflow, however the point and the offsets combine.
TEST(LayerDrawing, HostilePositionsDrawNothingOfThemselves) {
    const char* const numbers[] = {"2147483647", "-2147483648", "99999999999999999999", "-1e308", "1e308"};
    for (const char* n : numbers) {
        LayerRig r;
        r.left = 1;
        r.top = 1;
        const QString v = QString::fromLatin1(n);
        r.add(QStringLiteral("<Layer><Properties left=\"%1\" top=\"%1\" chartwidth=\"%1\" chartheight=\"%1\"/>"
                             "<Stitch X=\"%1\" Y=\"%1\" C=\"1\"/><BackStitch X1=\"%1\" Y1=\"0\" X2=\"%1\" Y2=\"1\" CUL=\"1\"/>"
                             "<knot X1=\"%1\" Y1=\"%1\" CUL=\"1\" Bead=\"1\"/></Layer>")
                  .arg(v),
              QStringLiteral("IMAGE"));
        r.add(QStringLiteral("<Layer><Properties left=\"%1\" top=\"3\"/><Stitch X=\"-%1\" Y=\"0\" C=\"2\"/>"
                             "<Stitch X=\"0\" Y=\"0\" C=\"3\"/></Layer>")
                  .arg(v));
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::green);
        r.chart.BundledPics = {picture};
        r.state.selectedRow = 0;
        r.draw();
        r.draw(true);
        SCOPED_TRACE(n);
        EXPECT_EQ(r.inkBounds(), QRect());
    }
}

// A state that drew before reuses its pictures only while nothing they show has changed: after each
// change, the two passes draw what they draw with a new state.
TEST(LayerDrawing, ARedrawAfterEachChangeShowsWhatANewStateShows) {
    LayerRig r;
    r.chart.BundledPics = {solid(QColor(0, 0, 255))};
    r.add(layer(3, 2, 8, 6, {{0, 0, 0, 1, 0}, {1, 1, 1, 2, 3}, {2, 0, 0, 3, 0}}, {{0, 1, 4, 1, 0, 2}},
                {{1, 3, 0, 1}, {3, 3, 1, 2}}));
    r.add(pictureLayer(12, 6, 4, 3, 0), QStringLiteral("IMAGE"));
    r.state.selectedRow = 0;
    r.state.frame = QRect(5, 5, 10, 10);
    // The same calls with nothing kept between them, and a new state for each picture.
    LayerRig again;
    // The chart, view and selection of r, nothing it kept.
    const auto takeInputs = [&r](LayerRig& to) {
        to.chart = r.chart;
        to.S = r.S;
        to.Sy = r.Sy;
        to.left = r.left;
        to.top = r.top;
        to.state.selectedRow = r.state.selectedRow;
        to.state.frame = r.state.frame;
    };
    const auto check = [&r, &again, &takeInputs](const char* step) {
        SCOPED_TRACE(step);
        takeInputs(again);
        LayerRig fresh;
        takeInputs(fresh);
        fresh.target = QImage(r.target.size(), QImage::Format_ARGB32_Premultiplied);
        fresh.target.fill(Qt::white);
        again.target = fresh.target.copy();
        for (int twice = 0; twice < 2; ++twice) {
            r.target.fill(Qt::white);
            again.target.fill(Qt::white);
            for (const bool onion : {true, false}) {
                r.draw(onion);
                again.state.drawn.reset();
                again.draw(onion);
            }
        }
        fresh.draw(true);
        fresh.draw(false);
        EXPECT_EQ(r.target, fresh.target);
        EXPECT_EQ(r.target, again.target);
        EXPECT_EQ(r.state.placed, again.state.placed);
        EXPECT_EQ(r.state.frame, again.state.frame);
        EXPECT_EQ(r.state.frameCell, again.state.frameCell);
        EXPECT_EQ(r.state.dragPic, again.state.dragPic);
        EXPECT_EQ(r.state.dragPicOffset, again.state.dragPicOffset);
    };
    check("first");
    check("again");
    r.chart.palRGB[1] = QColor(10, 20, 30);
    check("a colour");
    r.chart.palStrands[2] = 6;
    check("strands");
    r.chart.hpival = 18;
    check("cloth count");
    r.chart.BundledPics[0] = solid(QColor(0, 255, 0));
    check("a picture");
    r.chart.layerRows[0].transparency = QStringLiteral("&h00808080");
    check("coverage");
    r.chart.layerRows[0].data = layer(4, 2, 8, 6, {{0, 0, 0, 2, 0}});
    check("a text");
    r.chart.layerRows[1].visible = false;
    check("hidden");
    r.chart.layerRows[1].kind.clear();
    check("a kind");
    r.left = 2;
    check("scrolled");
    r.S = 12;
    check("zoomed");
    r.target = QImage(250, 180, QImage::Format_ARGB32_Premultiplied);
    check("resized");
    r.state.selectedRow = -1;
    r.state.frame = QRect(1, 2, 3, 4);
    check("nothing selected");
    r.state.selectedRow = 1;
    check("another selected");
    r.state.frame = QRect(7, 7, 3, 3);
    check("the frame moved");
    r.add(pictureLayer(1, 1, 3, 3, 0), QStringLiteral("ONION"));
    check("a tracing layer");
    r.chart.layerRows.pop_back();
    check("without it again");
    r.state.composite.fill(Qt::red);
    check("its picture painted over");
}

// Whole cells in every coverage, over one another and over the canvas edges, selected and not,
// beside split cells and knots: the pictures are those the painter's own fills gave (digests taken
// from them).
TEST(LayerDrawing, WholeCellsDrawAsThePaintersFillsDrew) {
    std::vector<LayerXml::StitchElement> stitches;
    for (int x = -3; x < 34; ++x)
        for (int y = -2; y < 23; ++y)
            stitches.push_back({double(x), double(y), double((x + y + 5) % 7 == 0 ? 1 + (x + 3) % 2 : 0),
                                double(1 + ((x + 3) * 2 + y + 2) % 3), double((x + 3 + 2 * (y + 2)) % 4)});
    stitches.push_back({2, 2, 0, 2, 0}); // over an earlier one
    const std::vector<LayerXml::KnotElement> knots = {{4.5, 4, 0, 1}, {8, 8, 1, 2}};
    QStringList digests;
    for (const char* shade : {"&h00000000", "&h00404040", "&h00C0C0C0"})
        for (const int selected : {-1, 0, 1})
            for (const int S : {7, 10}) {
                LayerRig r;
                r.S = S;
                r.Sy = S + 1;
                r.left = 1;
                r.chart.palRGB[2] = QColor(0, 150, 0, 200);
                r.add(layer(3, 2, 30, 20, stitches, {}, knots), {}, true, QString::fromLatin1(shade));
                r.add(layer(9, 6, 4, 4, {{0, 0, 0, 3, 0}, {1, 1, 0, 1, 0}}));
                r.state.selectedRow = selected;
                r.draw(true);
                r.draw(false);
                QCryptographicHash h(QCryptographicHash::Md5);
                h.addData(QByteArrayView(reinterpret_cast<const char*>(r.target.constBits()), r.target.sizeInBytes()));
                if (selected >= 0)
                    h.addData(QByteArrayView(reinterpret_cast<const char*>(r.state.dragPic.constBits()),
                                             r.state.dragPic.sizeInBytes()));
                digests << QString::fromLatin1(h.result().toHex().left(12));
            }
    EXPECT_EQ(digests.join(u' ').toStdString(),
              "be9a63b2f710 0b777fc4706b 8e8788b35321 4a2150f4f34b 8a4c4faefef9 c1281569c29d 7e74742fe33f 266ca6a0d809 d998a4241219 adcaec5caa27 20424e917d43 2b4c1c3e844a 8878a9c1b79a 49fc8374c5ac 327f1caf7dcf 89b7d5a9cd63 12d97799f071 d8c10cd39573");
}

namespace {

// What the painter's own calls make of a selected layer, drawn as the layer drawing sets up its
// painters: the canvas (white, the composite over it) and the layer alone.
struct PainterReference {
    QImage composite, alone;
    QPainter comp, lay;

    explicit PainterReference(QSize size)
        : composite(size, QImage::Format_ARGB32_Premultiplied), alone(size, QImage::Format_ARGB32_Premultiplied) {
        composite.fill(Qt::transparent);
        alone.fill(Qt::transparent);
        comp.begin(&composite);
        lay.begin(&alone);
        for (QPainter* p : {&comp, &lay}) {
            p->setCompositionMode(QPainter::CompositionMode_Source);
            p->setRenderHint(QPainter::Antialiasing, false);
        }
    }
    void expectDrawnBy(const LayerRig& r) {
        comp.end();
        lay.end();
        QImage expected(r.target.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        QPainter(&expected).drawImage(0, 0, composite);
        EXPECT_EQ(r.target, expected);
        EXPECT_EQ(r.state.laypic, alone);
    }
};

} // namespace

// Split cells at every cell size a view can have, in both directions, one half or both, over the
// canvas's right and bottom edges: the composite and the selected layer's picture are the painter's
// own non-antialiased polygons.
TEST(LayerDrawing, SplitCellsDrawAsThePaintersPolygonsDrew) {
    for (const int S : {1, 2, 3, 5, 6, 12, 13, 40})
        for (const int Sy : {1, 4, 12, 17}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2").arg(S).arg(Sy).toStdString());
            LayerRig r;
            r.S = S;
            r.Sy = Sy;
            r.left = 1;
            r.top = 1;
            // Reaches past the 300 x 200 canvas at every size above the smallest.
            const int across = 300 / S + 2, down = 200 / Sy + 2;
            std::vector<LayerXml::StitchElement> stitches;
            for (int x = 0; x < std::min(across, 60); ++x)
                for (int y = 0; y < std::min(down, 40); ++y) {
                    const int k = (x * 3 + y) % 4;
                    stitches.push_back({double(x + std::max(0, across - 60)), double(y + std::max(0, down - 40)),
                                        double(1 + (x + y) % 2), double(k == 1 ? 0 : 1 + x % 3),
                                        double(k == 2 ? 0 : 1 + y % 3)});
                }
            r.chart.palRGB[2] = QColor(0, 150, 0, 200);
            r.add(layer(0, 0, 300, 300, stitches), {}, true, QStringLiteral("&h00404040"));
            r.state.selectedRow = 0;
            r.draw(false);

            PainterReference want(r.target.size());
            QPainter &comp = want.comp, &lay = want.lay;
            comp.setPen(Qt::NoPen);
            lay.setPen(Qt::NoPen);
            const int alpha = 255 - qGray(QColor(0x40, 0x40, 0x40).rgb());
            for (const LayerXml::StitchElement& s : stitches) {
                const int x = (int(s.X) - r.left) * S, y = (int(s.Y) - r.top) * Sy;
                if (int(s.X) < r.left || int(s.Y) < r.top || x >= 300 || y >= 200) continue;
                const bool one = s.HSDIR == 1;
                const std::array<std::array<QPoint, 3>, 2> halves =
                    one ? std::array{std::array{QPoint(x, y), QPoint(x + S, y + Sy), QPoint(x, y + Sy)},
                                     std::array{QPoint(x, y), QPoint(x + S, y), QPoint(x + S, y + Sy)}}
                        : std::array{std::array{QPoint(x, y), QPoint(x + S, y), QPoint(x, y + Sy)},
                                     std::array{QPoint(x + S, y), QPoint(x + S, y + Sy), QPoint(x, y + Sy)}};
                for (int half = 0; half < 2; ++half) {
                    const int c = int(half == 0 ? s.C : s.C2);
                    if (c <= 0) continue;
                    QColor faint = r.chart.palRGB[size_t(c)];
                    faint.setAlpha(alpha);
                    comp.setBrush(faint);
                    comp.drawPolygon(halves[size_t(half)].data(), 3);
                    lay.setBrush(r.chart.palRGB[size_t(c)]);
                    lay.drawPolygon(halves[size_t(half)].data(), 3);
                }
            }
            want.expectDrawnBy(r);
        }
}

// French knots at every fraction of a pixel a cell size gives them, over the canvas's edges, in a
// faint row and selected: what the painter's own rotated ellipses drew.
TEST(LayerDrawing, FrenchKnotsDrawAsThePaintersEllipsesDrew) {
    for (const int S : {1, 2, 3, 5, 6, 7, 12, 13, 40}) {
        SCOPED_TRACE(S);
        LayerRig r;
        r.S = S;
        r.Sy = S + 3;
        r.left = 2;
        r.top = 1;
        std::vector<LayerXml::KnotElement> knots;
        const int across = 300 / S + 2, down = 200 / r.Sy + 2;
        for (const double fx : {0.0, 0.5, 0.25, 0.3})
            for (const int x : {2, 3, across / 2, across - 1, across})
                for (const int y : {1, 2, down / 2, down - 1, down})
                    knots.push_back({x + fx, y + fx / 2, 0, double(1 + (x + y) % 3)});
        r.chart.palRGB[2] = QColor(0, 150, 0, 200);
        r.add(layer(0, 0, 300, 300, {}, {}, knots), {}, true, QStringLiteral("&h00303030"));
        r.state.selectedRow = 0;
        r.draw(false);

        PainterReference want(r.target.size());
        const int alpha = 255 - qGray(QColor(0x30, 0x30, 0x30).rgb());
        const auto darker = [](const QColor& c) {
            return QColor(std::max(c.red() - 50, 0), std::max(c.green() - 50, 0), std::max(c.blue() - 50, 0));
        };
        const auto faint = [alpha](QColor c) {
            c.setAlpha(alpha);
            return c;
        };
        for (const LayerXml::KnotElement& k : knots) {
            if (k.X1 < r.left || k.Y1 < r.top) continue;
            const QPointF anchor((k.X1 - r.left) * S, (k.Y1 - r.top) * r.Sy);
            if (!QRectF(anchor.x() - 0.5 * S, anchor.y() - 0.5 * S, S, S).intersects(QRectF(0, 0, 300, 200)))
                continue;
            const QColor colour = r.chart.palRGB[size_t(k.CUL)];
            const auto knot = [&](QPainter& g, const QColor& fill, const QColor& border) {
                g.save();
                g.translate(anchor);
                g.setBrush(fill);
                g.setPen(QPen(border, 1));
                for (int i = 0; i < 4; ++i) {
                    g.drawEllipse(QRectF(-0.4 * S, -0.15 * S, 0.8 * S, 0.3 * S));
                    g.rotate(qRadiansToDegrees(0.7853975));
                }
                g.restore();
            };
            knot(want.comp, faint(colour), faint(darker(colour)));
            knot(want.lay, colour, darker(colour));
        }
        want.expectDrawnBy(r);
    }
}

// A picture's see-through pixels leave the stitches of the layers below showing, at the picture
// layer's coverage; its opaque pixels cover them; where nothing lies below, the rectangle still
// takes the coverage, in white.
TEST(LayerDrawing, SeeThroughPictureLeavesTheLayerBelow) {
    struct Case {
        const char* shade;
        int alpha;
    };
    for (const Case k : {Case{"&h00000000", 255}, Case{"&h00808080", 255 - 128}}) {
        SCOPED_TRACE(k.shade);
        LayerRig r;
        r.target.fill(QColor(0, 0, 0)); // a black chart shows what the coverage lets through
        QImage picture(40, 40, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter(&picture).fillRect(QRect(0, 0, 20, 40), QColor(0, 0, 255)); // left half opaque
        r.chart.BundledPics = {picture};
        r.add(pictureLayer(10, 5, 4, 4, 0), QStringLiteral("IMAGE"), true, QString::fromLatin1(k.shade));
        // Below it, one stitch of colour 1 at cell (10, 5), under the picture's see-through half.
        r.add(layer(10, 5, 4, 4, {{0, 0, 0, 1, 0}}));
        r.draw(false);
        auto expect = [&](QPoint at, QColor c) {
            const QColor got(r.at(at.x(), at.y()));
            EXPECT_NEAR(got.red(), c.red() * k.alpha / 255, 3) << at.x();
            EXPECT_NEAR(got.green(), c.green() * k.alpha / 255, 3) << at.x();
            EXPECT_NEAR(got.blue(), c.blue() * k.alpha / 255, 3) << at.x();
        };
        // The picture covers pixels 80 to 120 across and 30 to 70 down; the stitch 100 to 110 and
        // 50 to 60.
        expect({85, 55}, QColor(0, 0, 255));      // opaque picture
        expect({105, 55}, QColor(200, 0, 0));     // see-through over the stitch
        expect({115, 55}, QColor(255, 255, 255)); // see-through over nothing
        expect({130, 55}, QColor(0, 0, 0));       // outside the picture
    }
}
