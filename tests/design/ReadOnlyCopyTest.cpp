// The read-only copy: the name offered is never the chart's own file, a border design is offered
// as a border, and the chart's own file is never replaced by a merged read-only copy.
#include "ChartWindows.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/FileTypes.h"
#include "chart/ChartFile.h"
#include "design/ClothAndTracingCommands.h"
#include "design/DesignWindow.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class ReadOnlyCopyTest : public ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        for (const QString& folder : {app->folder_mycharts, app->folder_borders})
            ASSERT_TRUE(QDir().mkpath(folder)) << qPrintable(folder);
        win->Add_Stitch(2, 3, Chart::kFull, 1);
    }
    // Saves the chart as its own file in folder and offers the copy, cancelled.
    QString savedAndOffered(const QString& folder, const QString& name) {
        own = QDir(folder).filePath(name);
        EXPECT_TRUE(win->SaveChart(own, true, true, false, false));
        dialogs.clear();
        _mFilemFileSaveAsReadOnly_Action(*win);
        EXPECT_EQ(dialogs.shown.size(), 1);
        if (dialogs.shown.isEmpty()) return {};
        EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("save"));
        return dialogs.shown[0].initial;
    }
    QString own;
};

TEST_F(ReadOnlyCopyTest, OfferedNameIsNeverTheChartsOwnFile) {
    const QString offered = savedAndOffered(app->folder_mycharts, QStringLiteral("Heart.chart"));
    EXPECT_NE(QFileInfo(offered).absoluteFilePath(), QFileInfo(own).absoluteFilePath());
    EXPECT_EQ(QFileInfo(offered).fileName(), QStringLiteral("Heart read only.CHART"));
    EXPECT_EQ(dialogs.shown[0].filter, FileTypes::VESK_XStitchChart.filter());

    // Accepting the name offered writes the copy beside the chart; the chart's file stays.
    const QByteArray ownBytes = readAll(own);
    dialogs.clear();
    dialogs.answer(offered);
    _mFilemFileSaveAsReadOnly_Action(*win);
    EXPECT_EQ(readAll(own), ownBytes);
    Chart copy;
    ASSERT_TRUE(LoadChartNew(copy, readAll(offered)).ok);
    EXPECT_TRUE(copy.bReadOnly);
}

// Whether a copy was written or the dialog was cancelled, the chart counts as changed since
// its last save afterwards.
TEST_F(ReadOnlyCopyTest, CancelledOrWrittenTheChartCountsAsChanged) {
    savedAndOffered(app->folder_mycharts, QStringLiteral("Heart.chart"));
    EXPECT_TRUE(win->bchangedsincesave());

    ASSERT_TRUE(win->SaveChart(own, true, true, false, false));
    ASSERT_FALSE(win->bchangedsincesave());
    dialogs.clear();
    dialogs.answer(QDir(app->folder_mycharts).filePath(QStringLiteral("Heart copy.CHART")));
    _mFilemFileSaveAsReadOnly_Action(*win);
    EXPECT_TRUE(win->bchangedsincesave());
}

TEST_F(ReadOnlyCopyTest, ChoosingTheChartsOwnFileIsRefused) {
    savedAndOffered(app->folder_mycharts, QStringLiteral("Heart.chart"));
    const QByteArray ownBytes = readAll(own);
    // The same file under another spelling of its path, and without its ending.
    for (const QString& chosen :
         {own, QDir(app->folder_mycharts)
                   .filePath(QStringLiteral("../") + QFileInfo(app->folder_mycharts).fileName() +
                             QStringLiteral("/Heart.chart"))}) {
        dialogs.clear();
        dialogs.answer(chosen);
        _mFilemFileSaveAsReadOnly_Action(*win);
        EXPECT_EQ(readAll(own), ownBytes) << qPrintable(chosen);
        EXPECT_FALSE(dialogs.messages().isEmpty()) << qPrintable(chosen);
    }
    Chart read;
    ASSERT_TRUE(LoadChartNew(read, readAll(own)).ok);
    EXPECT_FALSE(read.bReadOnly);
}

TEST_F(ReadOnlyCopyTest, BorderDesignIsOfferedAndWrittenAsABorder) {
    win->bIsborder = true;
    const QString offered = savedAndOffered(app->folder_borders, QStringLiteral("Leaves.border"));
    EXPECT_EQ(QFileInfo(offered).fileName(), QStringLiteral("Leaves read only.BORDER"));
    EXPECT_EQ(dialogs.shown[0].filter, FileTypes::VESK_XStitchBorder.filter());
    dialogs.clear();
    dialogs.answer(QDir(app->folder_borders).filePath(QStringLiteral("Pad")));
    _mFilemFileSaveAsReadOnly_Action(*win);
    // A name typed bare takes the extension of the name offered.
    const QString written = QDir(app->folder_borders).filePath(QStringLiteral("Pad.BORDER"));
    Chart read;
    ASSERT_TRUE(LoadChartNew(read, readAll(written)).ok) << qPrintable(written);
    EXPECT_TRUE(read.bReadOnly);
}

TEST_F(ReadOnlyCopyTest, ChartWithoutAFileIsOfferedANewName) {
    dialogs.clear();
    win->m_originalname.clear();
    _mFilemFileSaveAsReadOnly_Action(*win);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(QFileInfo(dialogs.shown[0].initial).fileName(), QStringLiteral("newchart.CHART"));
    win->bIsborder = true;
    dialogs.clear();
    _mFilemFileSaveAsReadOnly_Action(*win);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(QFileInfo(dialogs.shown[0].initial).fileName(), QStringLiteral("newborder.BORDER"));
}

// File > Save As V3 Read Only asks with "Save As..." in the folder of the chart last opened or
// saved, wherever that is.
TEST_F(ReadOnlyCopyTest, OfferedWhereTheLastChartWasOpenedOrSaved) {
    const QString opened = tmp.filePath(QStringLiteral("Kept elsewhere"));
    const QString saved = tmp.filePath(QStringLiteral("Saved elsewhere"));
    ASSERT_TRUE(QDir().mkpath(opened) && QDir().mkpath(saved));
    const QString file = QDir(opened).filePath(QStringLiteral("Rose.chart"));
    ASSERT_TRUE(win->SaveChart(file, true, false, false, false));
    closeAllCharts();
    app->Event_OpenDocument(file);
    DesignWindow* rose = app->charts[size_t(app->iActiveDoc)];
    ASSERT_NE(rose, nullptr);
    ASSERT_EQ(QFileInfo(rose->m_originalname).absoluteFilePath(), QFileInfo(file).absoluteFilePath());

    auto offeredFolder = [&] {
        dialogs.clear();
        // The menu item stays greyed in use; its command is run as the item would run it.
        rose->commandRegistry().run(QStringLiteral("mFilemFileSaveAsReadOnly"), -1, rose, app.get());
        EXPECT_EQ(dialogs.shown.size(), 1);
        if (dialogs.shown.isEmpty()) return std::string();
        EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("save"));
        EXPECT_EQ(dialogs.shown[0].text.toStdString(), "Save As...");
        return QFileInfo(dialogs.shown[0].initial).absolutePath().toStdString();
    };
    EXPECT_EQ(offeredFolder(), QFileInfo(opened).absoluteFilePath().toStdString());

    dialogs.clear();
    dialogs.answer(QDir(saved).filePath(QStringLiteral("Rose again")));
    rose->menuItem(QStringLiteral("FileSaveAs"))->trigger();
    ASSERT_TRUE(QFileInfo(QDir(saved).filePath(QStringLiteral("Rose again.chart"))).isFile());
    EXPECT_EQ(offeredFolder(), QFileInfo(saved).absoluteFilePath().toStdString());
}

} // namespace
