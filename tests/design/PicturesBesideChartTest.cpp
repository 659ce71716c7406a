// The pictures a save puts beside a chart (the preview and the tracing picture): only a picture the
// program wrote itself is replaced or removed, and none is written through a link planted at its
// name. A picture of the user's that has the name stays as it is.
#include "AppFixture.h"
#include "ChartWindows.h"
#include "chart/ChartFile.h"
#include "chart/ChartPreview.h"
#include "design/DesignWindow.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage filled(QColor colour) {
    QImage picture(16, 12, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

QByteArray pngOf(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

class PicturesBesideChart : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        win = openStripesChart(*app);
        ASSERT_NE(win, nullptr);
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    QString folder() const { return tmp.filePath(QStringLiteral("Mine")); }
    QString at(const char* name) const { return QDir(folder()).filePath(QString::fromLatin1(name)); }
    // File > Save As, the name typed without its extension.
    void saveAs(const char* name) {
        dialogs.answer(at(name));
        win->menuItem(QStringLiteral("FileSaveAs"))->trigger();
        ASSERT_TRUE(QFileInfo(at(name) + QStringLiteral(".chart")).isFile()) << dialogs.messages().join(u'|').toStdString();
    }
    void save() { win->menuItem(QStringLiteral("FileSave"))->trigger(); }

    DesignWindow* win = nullptr;
};

// A picture of the user's named like the chart's tracing picture: a chart without one leaves it,
// and a chart with one does not write over it but says so.
TEST_F(PicturesBesideChart, AUsersOwnPictureAtTheTracingNameStays) {
    for (const bool tracing : {false, true}) {
        SCOPED_TRACE(tracing ? "a chart with a tracing picture" : "a chart without one");
        dialogs.clear();
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        const QByteArray own = pngOf(filled(Qt::red));
        writeAll(at("Daisyonion.png"), own);
        win->OnionPic = tracing ? filled(Qt::green) : QImage();
        saveAs("Daisy");
        EXPECT_EQ(readAll(at("Daisyonion.png")), own);
        if (tracing) {
            ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
            EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("“Daisyonion.png”")));
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        }
    }
}

// The program's own tracing picture follows the chart: written, replaced, removed with it; an
// older save's unmarked one holding the same picture is taken over.
TEST_F(PicturesBesideChart, TheProgramsOwnTracingPictureFollowsTheChart) {
    win->OnionPic = filled(Qt::green);
    saveAs("Daisy");
    const QString onion = at("Daisyonion.png");
    EXPECT_TRUE(isOwnOnionPicture(onion));
    win->OnionPic = filled(Qt::blue);
    win->bchangedsincesave(true);
    save();
    EXPECT_EQ(QImage(onion).pixelColor(0, 0), QColor(Qt::blue));
    win->OnionPic = QImage();
    win->bchangedsincesave(true);
    save();
    EXPECT_FALSE(QFileInfo::exists(onion));

    // An older save wrote it without the mark; the chart opened reads it back.
    ASSERT_TRUE(filled(Qt::yellow).save(onion, "PNG"));
    ASSERT_FALSE(isOwnOnionPicture(onion));
    closeAllCharts();
    app->Event_OpenDocument(at("Daisy.chart"));
    win = app->charts[app->iActiveDoc];
    ASSERT_NE(win, nullptr);
    ASSERT_FALSE(win->OnionPic.isNull());
    win->bchangedsincesave(true);
    dialogs.clear();
    save();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(isOwnOnionPicture(onion));
    EXPECT_EQ(QImage(onion).pixelColor(0, 0), QColor(Qt::yellow));
}

// A link planted at the preview's or the tracing picture's name, to another chart's own picture:
// the save writes through neither, and leaves the links as they were.
TEST_F(PicturesBesideChart, NoPictureIsWrittenThroughALinkAtItsName) {
    app->bShowThumbs = true;
    win->OnionPic = filled(Qt::green);
    saveAs("Other");
    const QByteArray otherPreview = readAll(at("Other.jpg"));
    const QByteArray otherOnion = readAll(at("Otheronion.png"));
    ASSERT_TRUE(isOwnChartPreview(at("Other.jpg")));
    ASSERT_TRUE(isOwnOnionPicture(at("Otheronion.png")));
    ASSERT_TRUE(QFile::link(at("Other.jpg"), at("Daisy.jpg")));
    ASSERT_TRUE(QFile::link(at("Otheronion.png"), at("Daisyonion.png")));
    win->OnionPic = filled(Qt::blue);
    win->SetFull(1, 1, 2);
    saveAs("Daisy");
    EXPECT_EQ(readAll(at("Other.jpg")), otherPreview);
    EXPECT_EQ(readAll(at("Otheronion.png")), otherOnion);
    EXPECT_TRUE(QFileInfo(at("Daisy.jpg")).isSymLink());
    EXPECT_TRUE(QFileInfo(at("Daisyonion.png")).isSymLink());
}

} // namespace
