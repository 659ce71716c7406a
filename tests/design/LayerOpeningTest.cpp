// A chart file with a layer too deeply nested to read, opened as the user opens one: the layer is
// left out with a message that names it, and the rest of the chart opens as the file holds it.
#include "AppFixture.h"

#include "chart/ChartFile.h"
#include "chart/LayerXml.h"
#include "chart/PictureText.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

class LayerOpening : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
};

QString nested(int depth) {
    QString text = QStringLiteral("<Layer><Properties left=\"5\" top=\"5\"/>");
    for (int i = 1; i < depth; ++i)
        text += QStringLiteral("<a>");
    text += QStringLiteral("<Stitch C=\"1\"/>");
    for (int i = 1; i < depth; ++i)
        text += QStringLiteral("</a>");
    return text + QStringLiteral("</Layer>");
}

// 40 x 30 cells, two colours in the palette and none stitched.
Chart twoColours() {
    Chart chart;
    chart.ChartWidth = 40;
    chart.ChartHeight = 30;
    chart.palTotalcols = 2;
    chart.palRGB[1] = QColor(200, 30, 30);
    chart.palRGB[2] = QColor(30, 160, 60);
    chart.palSymbol[1] = 1;
    chart.palSymbol[2] = 2;
    return chart;
}

} // namespace

TEST_F(LayerOpening, DeepLayerIsLeftOutWithAMessageAndTheRestOpens) {
    Chart saved = twoColours();
    saved.SetFull(3, 4, 1);
    saved.SetFull(39, 29, 2);
    const QString good = QStringLiteral(
        R"(<Layer><Properties left="10" top="10" chartwidth="2" chartheight="2"/><Stitches><Stitch X="0" Y="0" C="2"/></Stitches></Layer>)");
    for (const QString& text : {nested(100'000), good}) {
        LayerRow row;
        row.data = text;
        saved.layerRows.push_back(row);
    }
    const QString file = QDir(tmp.path()).filePath(QStringLiteral("deep.chart"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(buildChartFile(saved, false, QStringLiteral("test")));
    out.close();

    dialogs.clear();
    app->Event_OpenDocument(file);
    DesignWindow* win = nullptr;
    for (DesignWindow* w : app->charts)
        if (w && w->m_originalname == file) win = w;
    ASSERT_NE(win, nullptr);
    const QStringList messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Layer 1 "))) << messages[0].toStdString();
    ASSERT_EQ(win->layerRows.size(), 1u);
    EXPECT_EQ(win->layerRows[0].data, good);
    EXPECT_EQ(win->cul1(3, 4), 1);
    EXPECT_EQ(win->cul1(39, 29), 2);
    EXPECT_EQ(win->ChartWidth, 40);
    EXPECT_EQ(win->ChartHeight, 30);
    // The kept layer counts beside the cells in the window's own recount.
    win->Redraw(true, false);
    EXPECT_EQ(win->palUsed[2], 2);
    EXPECT_EQ(win->palUsed[1], 1);
}

// Saving over the file that holds a layer or layer picture the chart did not open asks first:
// keeping the original writes nothing (and the close question keeps the window); saving without
// them writes the chart as it is open, and later saves ask no more.
TEST_F(LayerOpening, SavingOverAFileWithLeftOutLayersAsksFirst) {
    const struct Case {
        const char* name;
        std::function<void(LayerRow&)> make;
    } cases[] = {
        {"layer nested too deeply", [](LayerRow& row) { row.data = nested(100'000); }},
        {"layer icon too large",
         [](LayerRow& row) {
             row.data = QStringLiteral(R"(<Layer><Properties left="1" top="1"/></Layer>)");
             row.icon = QImage(kMaxLayerIconSide + 1, 4, QImage::Format_RGB32);
             row.icon.fill(Qt::red);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeAllCharts();
        Chart saved;
        saved.ChartWidth = 20;
        saved.ChartHeight = 20;
        saved.palTotalcols = 1;
        saved.palRGB[1] = QColor(200, 30, 30);
        LayerRow row;
        c.make(row);
        saved.layerRows.push_back(row);
        const QString file = QDir(tmp.path()).filePath(QStringLiteral("left out.chart"));
        writeAll(file, buildChartFile(saved, false, QStringLiteral("test")));
        const QByteArray original = readAll(file);

        dialogs.clear();
        app->Event_OpenDocument(file);
        ASSERT_EQ(app->openChartCount(), 1);
        DesignWindow* win = app->charts[size_t(app->iActiveDoc)];
        ASSERT_EQ(win->m_originalname, file);
        win->CopyToStore();
        win->SetFull(2, 2, 1);
        win->bchangedsincesave(true);
        QAction* save = win->findChild<QAction*>(QStringLiteral("FileSave"));
        ASSERT_NE(save, nullptr);

        // Keep the original file: nothing written, the change still waits.
        dialogs.clear();
        dialogs.answer(1);
        save->trigger();
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("left out.chart")));
        EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("not opened")));
        EXPECT_EQ(dialogs.shown[0].buttons,
                  (QStringList{QStringLiteral("Save without them"), QStringLiteral("Keep the original file")}));
        EXPECT_EQ(readAll(file), original);
        EXPECT_TRUE(win->bchangedsincesave());

        // Closing: Save, then keep the original: the window stays.
        dialogs.clear();
        dialogs.answer(0);
        dialogs.answer(1);
        win->findChild<QAction*>(QStringLiteral("FileClose"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(dialogs.shown.size(), 2);
        ASSERT_EQ(app->openChartCount(), 1);
        EXPECT_EQ(readAll(file), original);

        // Save without them: written, and the next save asks nothing.
        dialogs.clear();
        dialogs.answer(0);
        save->trigger();
        EXPECT_NE(readAll(file), original);
        EXPECT_FALSE(win->bchangedsincesave());
        Chart reread;
        ASSERT_TRUE(LoadChartNew(reread, readAll(file)).ok);
        EXPECT_EQ(reread.cul1(2, 2), 1);
        dialogs.clear();
        win->SetFull(3, 3, 1);
        win->bchangedsincesave(true);
        save->trigger();
        EXPECT_TRUE(dialogs.shown.isEmpty());
        EXPECT_FALSE(win->bchangedsincesave());
    }
}

// The window lays itself out before its first draw: what it shows once open is the chart, layer
// and all, at its own canvas size, as a redraw then draws it again.
TEST_F(LayerOpening, AnOpenedChartShowsItsCellsAndLayerAtTheCanvasSize) {
    Chart saved = twoColours();
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y)
            saved.SetFull(x, y, 1);
    LayerRow row;
    row.data = QStringLiteral(
        R"(<Layer><Properties left="10" top="10" chartwidth="4" chartheight="4"/><Stitches><Stitch X="0" Y="0" C="2"/><Stitch X="1" Y="0" HSDIR="1" C="2"/></Stitches></Layer>)");
    saved.layerRows.push_back(row);
    const QString file = QDir(tmp.path()).filePath(QStringLiteral("layered.chart"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(buildChartFile(saved, false, QStringLiteral("test")));
    out.close();

    // Taken before any event: a window that is never activated shows this.
    app->Event_OpenDocument(file);
    DesignWindow* win = nullptr;
    for (DesignWindow* w : app->charts)
        if (w && w->m_originalname == file) win = w;
    ASSERT_NE(win, nullptr);
    const QImage shown = win->OffScreen.copy();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.size(), win->maingrid()->size());
    const auto count = [&shown](QRgb colour) {
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                n += (shown.pixel(x, y) | 0xFF000000u) == colour;
        return n;
    };
    EXPECT_GT(count(QColor(200, 30, 30).rgb()), 0);
    EXPECT_GT(count(QColor(30, 160, 60).rgb()), 0);
    win->Redraw(true, false);
    EXPECT_EQ(win->OffScreen, shown);
}
