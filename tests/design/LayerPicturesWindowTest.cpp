// Layer pictures and the layer editor in chart windows: what undo and the save question keep, and a
// chart whose pictures ask for more memory than a chart may take.
#include "AppFixture.h"

#include "app/CommandRegistry.h"
#include "base/Strings.h"
#include "chart/ChartCipher.h"
#include "chart/ChartFile.h"
#include "chart/LayerXml.h"
#include "chart/PictureText.h"
#include "design/DesignWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class LayerPicturesWindow : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        registerAllCommands(registry);
        QDir().mkpath(folder());
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    QString folder() const { return tmp.filePath(QStringLiteral("Files")); }
    QString path(const char* name) const { return QDir(folder()).filePath(QString::fromLatin1(name)); }

    DesignWindow* newChart() {
        const int slot = app->CreateNewDoc(60, 40, 14.0, false, false, false, false, false);
        EXPECT_GE(slot, 0);
        DesignWindow* win = app->charts[size_t(slot)];
        win->resize(900, 600);
        win->palTotalcols = 2;
        win->palRGB[1] = QColor(200, 30, 30);
        win->palRGB[2] = QColor(30, 160, 60);
        for (int i = 1; i <= 2; ++i) {
            win->palNumber[i] = QString::number(300 + i);
            win->palStrands[i] = 2;
        }
        win->Add_Stitch(3, 4, Chart::kFull, 1);
        win->Redraw(true, false);
        return win;
    }
    DesignWindow* open(const QString& file) {
        const int slot = app->CreateNewDoc(10, 10, 14.0, false, false, false, false, false);
        EXPECT_TRUE(app->LoadDoc(file, slot, QString(), false, false));
        return app->charts[size_t(slot)];
    }
    void run(DesignWindow* win, const char* name) {
        const auto* command = registry.windowCommand(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr) << name;
        (*command)(*win);
    }

    CommandRegistry registry;
};

QByteArray chartFileBody(const QByteArray& file) {
    return ChangeText(file.mid(kChartHeaderSize), kDefaultChartCipherKey);
}

QImage solid(int w, int h, QColor colour) {
    QImage p(w, h, QImage::Format_RGB32);
    p.fill(colour);
    return p;
}

} // namespace

// Undo takes the inserted picture out of the chart's store too: the next save is the save before,
// byte for byte, for a chart with a picture layer already and for one without.
TEST_F(LayerPicturesWindow, InsertPictureThenUndoSavesTheSameBytes) {
    const QString file = path("inserted.png");
    ASSERT_TRUE(solid(30, 20, Qt::blue).save(file));
    DesignWindow* win = newChart();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int rows = int(win->layerRows.size());
        ASSERT_TRUE(win->SaveChart(path("before.chart"), true, true, false, false));
        const QByteArray before = readAll(path("before.chart"));
        dialogs.answer(QStringList{file});
        run(win, "mnuInsertPicture");
        ASSERT_EQ(int(win->layerRows.size()), rows + 1);
        ASSERT_EQ(win->BundledPics.size(), rows + 1);
        win->_EditUndo_Action();
        EXPECT_EQ(int(win->layerRows.size()), rows);
        EXPECT_EQ(win->BundledPics.size(), rows);
        ASSERT_TRUE(win->SaveChart(path("after.chart"), true, true, false, false));
        EXPECT_EQ(readAll(path("after.chart")), before);
        // The second round starts from a chart that keeps one picture layer.
        if (round == 0) {
            dialogs.answer(QStringList{file});
            run(win, "mnuInsertPicture");
        }
    }
}

// With the palette shown, the selected picture layer has no handle over the chart: an edit and its
// undo, which reload the layer rows, leave the handle hidden until the layers panel is back and a
// layer is chosen there.
TEST_F(LayerPicturesWindow, UndoWithThePaletteShownLeavesTheLayerHandleHidden) {
    const QString file = path("inserted.png");
    ASSERT_TRUE(solid(30, 20, Qt::blue).save(file));
    DesignWindow* win = newChart();
    win->show();
    QCoreApplication::processEvents();
    dialogs.answer(QStringList{file});
    run(win, "mnuInsertPicture");
    ASSERT_EQ(win->layerRows.size(), size_t(1));
    ASSERT_FALSE(win->LayerCanvas()->isHidden()); // the new layer is selected, its handle shown
    QListWidget* selector = win->Listbox1();
    const int palette = 0;
    ASSERT_EQ(selector->item(palette)->text().left(Strings::get("lOptionPalette").size()),
              Strings::get("lOptionPalette"));
    selector->setCurrentRow(palette);
    QCoreApplication::processEvents();
    ASSERT_TRUE(win->LayerCanvas()->isHidden());
    win->CopyToStore();
    win->Add_Stitch(10, 10, Chart::kFull, 2);
    win->_EditUndo_Action();
    QCoreApplication::processEvents();
    EXPECT_TRUE(win->LayerCanvas()->isHidden());
    EXPECT_TRUE(win->LayerList()->isHidden());
}

// A layer edited in its own window changes the parent like any edit: the parent asks to be saved
// when closed, and undo gives the layer back as it was.
TEST_F(LayerPicturesWindow, EditedLayerMakesTheParentAskToBeSaved) {
    DesignWindow* win = newChart();
    LayerXml::Document d;
    d.props.left = 20;
    d.props.top = 15;
    d.props.chartwidth = 4;
    d.props.chartheight = 4;
    d.props.uid = QStringLiteral("1000");
    d.stitches = {{0, 0, 0, 1, 0}};
    LayerRow row;
    row.data = LayerXml::write(d);
    row.id = QStringLiteral("4321");
    win->layerRows.push_back(row);
    win->layerRowsChanged();
    ASSERT_TRUE(win->SaveChart(path("parent.chart"), true, true, false, false));
    ASSERT_FALSE(win->bchangedsincesave());
    const QString original = win->layerRows[0].data;

    win->LayerList_EditLayer(0, row.id, row.data);
    QPointer<DesignWindow> editor;
    for (DesignWindow* w : app->charts)
        if (w && w != win && w->bIsLayerEditor) editor = w;
    ASSERT_FALSE(editor.isNull());
    editor->Add_Stitch(0, 0, Chart::kFull, 2);
    editor->_FileClose_Action();
    QCoreApplication::processEvents();
    ASSERT_EQ(win->layerRows.size(), 1u);
    EXPECT_NE(win->layerRows[0].data, original);
    EXPECT_TRUE(win->bchangedsincesave());

    win->_EditUndo_Action();
    EXPECT_EQ(win->layerRows[0].data, original);

    dialogs.clear();
    win->close();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("ask"));
    EXPECT_TRUE(dialogs.shown[0].text.contains(Strings::get("msSaveChanges")));
}

// 24 picture layers whose icons and pictures are small PNG files of 5600 x 5600 plain pixels: the
// icons are refused from their headers, two pictures fit in the chart's total and the others are
// refused; one message names the file and the refused pictures' layer rows, and the chart is
// otherwise as saved.
TEST_F(LayerPicturesWindow, ChartOfHugePlainPicturesOpensWithOneMessage) {
    constexpr int kLayers = 24;
    DesignWindow* win = newChart();
    win->Add_Stitch(10, 12, Chart::kFull, 2);
    const QImage icon = solid(1, 1, Qt::red), picture = solid(2, 2, Qt::green);
    for (int i = 0; i < kLayers; ++i) {
        LayerXml::Document d;
        d.stitchLayer = false;
        d.props.left = 10 + i;
        d.props.top = 10;
        d.props.chartwidth = d.props.chartheight = 5;
        d.props.thepicture = kLayers - 1 - i; // row 1 shows the last picture
        d.props.imagetype = QStringLiteral("IMAGE");
        LayerRow row;
        row.data = LayerXml::write(d);
        row.kind = QStringLiteral("IMAGE");
        row.icon = icon;
        win->layerRows.push_back(row);
        win->BundledPics.append(picture);
    }
    const Chart saved = *win;
    // The small pictures' texts stand in for the huge one in the file's text.
    const QByteArray small = chartFileBody(buildChartFile(saved, false, QStringLiteral("Kestrova")));
    const QByteArray huge = PictureToString(solid(5600, 5600, QColor(20, 90, 160))).toLatin1();
    ASSERT_LT(huge.size(), 400'000);
    QByteArray xml = small;
    xml.replace(PictureToString(icon).toLatin1(), huge).replace(PictureToString(picture).toLatin1(), huge);
    ASSERT_GT(xml.size(), small.size() + 2 * kLayers * (huge.size() - 1000));
    writeAll(path("huge.chart"), ChartFileHeader() + ChangeText(xml, kDefaultChartCipherKey));

    dialogs.clear();
    DesignWindow* opened = open(path("huge.chart"));
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'\n').toStdString();
    // Pictures 0 and 1 (rows 24 and 23) fit.
    EXPECT_EQ(dialogs.messages()[0],
              QStringLiteral(
                  "Some layer pictures in huge.chart were not opened; their layers are kept without them.\n"
                  "Icons larger than 3000 × 3000: layers 1–24\n"
                  "Pictures past the 256 MB that a chart's pictures may take together: layers 1–22"));

    ASSERT_EQ(opened->layerRows.size(), size_t(kLayers));
    ASSERT_EQ(opened->BundledPics.size(), kLayers);
    for (int i = 0; i < kLayers; ++i) {
        EXPECT_EQ(opened->layerRows[size_t(i)].data, saved.layerRows[size_t(i)].data) << i;
        EXPECT_EQ(opened->layerRows[size_t(i)].kind, QStringLiteral("IMAGE")) << i;
        EXPECT_TRUE(opened->layerRows[size_t(i)].icon.isNull()) << i;
        EXPECT_EQ(opened->BundledPics[i].size(), i < 2 ? QSize(5600, 5600) : QSize(0, 0)) << i;
    }
    EXPECT_EQ(opened->Stitches1, saved.Stitches1);
    EXPECT_EQ(opened->palRGB[2], saved.palRGB[2]);
    EXPECT_EQ(opened->ChartWidth, saved.ChartWidth);
}
