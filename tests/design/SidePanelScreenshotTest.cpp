// Pictures of the side panel in the light and the dark appearance, with a stitch, a picture and an
// onion-skin (tracing) layer, and of the selector on the motif page, for looking at by hand:
//   test_design --gtest_also_run_disabled_tests --gtest_filter='*SidePanelPicture*'
// Written to the folder in KESTROVA_SCREENS (nothing is written without it).
#include "AppFixture.h"
#include "chart/Layers.h"
#include "chart/XmlValues.h"
#include "controls/Theme.h"
#include "design/DesignWindow.h"
#include "design/contLayers.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QTableView>

namespace {

using SidePanelPicture = AppFixture;

// Fills the whole picture with a and draws an ellipse of b, half as wide and half as high, in its
// middle: at 200 x 100 the ellipse is 100 x 50 and starts at (50, 25).
QImage swatch(int w, int h, const QColor& a, const QColor& b) {
    QImage pic(w, h, QImage::Format_ARGB32);
    QPainter g(&pic);
    g.fillRect(pic.rect(), a);
    g.setBrush(b);
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRect(w / 4, h / 4, w / 2, h / 2));
    return pic;
}

TEST_F(SidePanelPicture, DISABLED_LayersPanelLightAndDark) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    useChartFolders();
    app->bShowContext = false;
    app->defpalwidth = 360;
    const int slot = app->CreateNewDoc(60, 40, 14.0, true, false, false, false, false);
    DesignWindow* win = app->charts[size_t(slot)];
    // Window height less area height is what the bars around the design area take up. Adding it to
    // 700 leaves the area itself 700 high, as long as the bars keep their height.
    win->resize(1024, 700 + (win->height() - win->area()->height()));
    win->Event_Activate();
    // The order matters: thepicture in the layer texts below is an index into this list, 0 for the
    // picture layer and 1 for the onion skin.
    win->BundledPics = {swatch(200, 100, QColor(90, 140, 200), QColor(250, 220, 90)),
                        swatch(80, 80, QColor(220, 220, 220), QColor(120, 120, 120))};
    LayerRow stitches;
    stitches.id = QStringLiteral("1001");
    stitches.data =
        QStringLiteral(R"(<Layer><Properties left="2" top="3" chartwidth="8" chartheight="6"/></Layer>)");
    stitches.icon = swatch(32, 32, QColor(255, 255, 255), QColor(200, 40, 60));
    stitches.locked = QStringLiteral("True");
    LayerRow picture;
    picture.id = QStringLiteral("1002");
    picture.kind = QStringLiteral("IMAGE");
    picture.data = QStringLiteral(
        R"(<Layer><Properties left="0" top="0" chartwidth="20" chartheight="10" thepicture="0"/></Layer>)");
    picture.icon = win->BundledPics[0].scaled(32, 32);
    // The grey that the panel's 60% transparency entry stores: 0.6 * 255 = 153.
    picture.transparency = XmlValues::colourText(QColor(153, 153, 153));
    LayerRow onion;
    onion.id = QStringLiteral("1003");
    onion.kind = QStringLiteral("ONION");
    // Hidden, so that the pictures show the eye column in both states.
    onion.visible = false;
    onion.data = QStringLiteral(
        R"(<Layer><Properties left="0" top="0" chartwidth="60" chartheight="40" thepicture="1"/></Layer>)");
    onion.icon = win->BundledPics[1].scaled(32, 32);
    win->layerRows = {stitches, picture, onion};
    // The rows were assigned directly, so the panel has to be told before its page is shown and a
    // row selected.
    win->layerRowsChanged();
    win->Listbox1()->setCurrentRow(5);
    win->selectLayerRow(1);
    for (const bool dark : {false, true}) {
        Theme::setMyDarkMode(dark);
        win->Redraw(true, true);
        QCoreApplication::processEvents();
        const QImage shot = win->grab().toImage();
        // Cuts out the panel and 40 pixels beside it. The limit matters because QImage::copy pads
        // with blank pixels beyond the edge.
        const int w = std::min(shot.width(), win->LayerList()->width() + 40);
        const QString name =
            dark ? QStringLiteral("sidepanel-layers-dark.png") : QStringLiteral("sidepanel-layers-light.png");
        EXPECT_TRUE(shot.copy(0, 0, w, shot.height()).save(QDir(folder).filePath(name)));
    }
    // The selector on the motif page, light, with two motifs and their saved thumbnails.
    Theme::setMyDarkMode(false);
    app->folder_myMotifs = QDir(documents()).filePath(QStringLiteral("My Motifs"));
    QDir().mkpath(app->folder_myMotifs);
    // Only the first entry names std::pair: the element type is deduced from it, and the second is
    // converted to that type.
    for (const auto& [name, colour] :
         {std::pair{"rose", QColor(200, 40, 60)}, {"tulip", QColor(240, 160, 40)}}) {
        const QString base = QDir(app->folder_myMotifs).filePath(QString::fromLatin1(name));
        // A motif of 12 x 9 with no cells. What tells the two apart in the browser is the
        // thumbnail, which shares the motif's base name.
        writeAll(base + QStringLiteral(".motif"),
                 tokenLines(QStringList{QStringLiteral("\"Stitch Motif V2\""), QStringLiteral("12"),
                                        QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("0"),
                                        QStringLiteral("0"), QStringLiteral("0")}));
        swatch(48, 48, QColor(255, 255, 255), colour).save(base + QStringLiteral(".png"));
    }
    // Row 1 is the motif page. The folder and its files must be in place by now, since switching
    // to the page lists them.
    win->Listbox1()->setCurrentRow(1);
    QCoreApplication::processEvents();
    const QImage shot = win->grab().toImage();
    EXPECT_TRUE(shot.copy(0, 0, std::min(shot.width(), 400), shot.height())
                    .save(QDir(folder).filePath(QStringLiteral("sidepanel-motifs-light.png"))));
    // The same chart as a file, to open in the program itself.
    EXPECT_TRUE(
        win->SaveChart(QDir(folder).filePath(QStringLiteral("layers.chart")), true, false, false, false));
    // Clears the changed mark that the edits to the chart may have left, before the window closes.
    win->bchangedsincesave(false);
    win->close();
}

} // namespace
