// The preview picture a save puts beside a chart ("Rose.jpg" beside "Rose.chart") replaces only the
// program's own earlier preview, never a picture of the user's that happens to have that name.
#include "AppFixture.h"

#include "chart/ChartPreview.h"
#include "design/DesignWindow.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class ChartPreviewBeside : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        app->bShowThumbs = true; // as fresh preferences have it
        QDir().mkpath(folder());
        const int slot = app->CreateNewDoc(30, 20, 14.0, true, false, false, false, false);
        ASSERT_GE(slot, 0);
        win = app->charts[slot];
        win->palTotalcols = 2;
        win->palRGB[1] = QColor(200, 30, 30);
        win->palRGB[2] = QColor(30, 30, 200);
        win->palSymbol[1] = 1;
        win->palSymbol[2] = 2;
        win->Add_Stitch(3, 3, Chart::kFull, 1);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    QString folder() const { return tmp.filePath(QStringLiteral("Charts")); }
    QString at(const char* name) const { return QDir(folder()).filePath(QString::fromLatin1(name)); }
    // File > Save As with the name typed, as a user does it.
    void saveAs(const QString& typed) {
        dialogs.clear();
        dialogs.answer(typed);
        dialogs.answer(0); // replace the chart, where one is asked about
        win->menuItem(QStringLiteral("FileSaveAs"))->trigger();
    }
    static QByteArray jpegOf(const QColor& colour) {
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPG");
        return bytes;
    }

    DesignWindow* win = nullptr;
};

TEST_F(ChartPreviewBeside, TheUsersOwnPictureOfThatNameSurvives) {
    const struct {
        const char* name;
        QByteArray bytes;
    } pictures[] = {{"a photo", jpegOf(Qt::darkGreen)}, {"not a picture at all", "holiday notes"}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        writeAll(at("Rose.jpg"), p.bytes);
        saveAs(at("Rose"));
        ASSERT_TRUE(QFileInfo::exists(at("Rose.chart")));
        EXPECT_EQ(readAll(at("Rose.jpg")), p.bytes);
    }
}

TEST_F(ChartPreviewBeside, TheProgramsOwnPreviewIsRenewed) {
    saveAs(at("Tulip"));
    ASSERT_TRUE(QFileInfo::exists(at("Tulip.jpg")));
    EXPECT_TRUE(isOwnChartPreview(at("Tulip.jpg")));
    const QImage first(at("Tulip.jpg"));
    ASSERT_FALSE(first.isNull());

    // Drawn over and saved again: the preview follows the chart.
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 20; ++y)
            win->Add_Stitch(x, y, Chart::kFull, 2);
    win->bchangedsincesave(true);
    win->menuItem(QStringLiteral("FileSave"))->trigger();
    const QImage second(at("Tulip.jpg"));
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(second, first);
    EXPECT_TRUE(isOwnChartPreview(at("Tulip.jpg")));
}

} // namespace
