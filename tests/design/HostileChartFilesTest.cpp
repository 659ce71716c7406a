// Files that are not charts the program can read, handed to the real open path: each is refused
// with a message naming the cause, and the chart already open stays as it was.
#include "AppFixture.h"

#include "chart/ChartFile.h"
#include "chart/ChartOpening.h"
#include "design/DesignWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class HostileChartFiles : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useChartFolders();
        QDir().mkpath(folder());
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    QString folder() const { return tmp.filePath(QStringLiteral("Files")); }
    QString path(const char* name) const { return QDir(folder()).filePath(QString::fromLatin1(name)); }

    // A window holding a chart of its own file, changed since.
    DesignWindow* chartInHand() {
        const int slot = app->CreateNewDoc(30, 20, 14.0, false, false, false, false, false);
        DesignWindow* win = app->charts[slot];
        win->palTotalcols = 2;
        win->palRGB[1] = QColor(200, 30, 30);
        win->palSymbol[1] = 1;
        win->Add_Stitch(3, 4, Chart::kFull, 1);
        EXPECT_TRUE(win->SaveChart(path("Mine.chart"), true, true, false, false));
        win->Add_Stitch(5, 6, Chart::kFull, 1);
        win->bchangedsincesave(true);
        return win;
    }
    // Opened from File > Open (or the desktop) and read into the window that holds a chart: the
    // same message both ways, no chart gets the file, and the chart in hand stays as it was.
    void expectRefused(DesignWindow* mine, const QString& file, const QString& message) {
        const QString own = path("Mine.chart");
        const int open = app->openChartCount();
        dialogs.clear();
        app->Event_OpenDocument(file);
        EXPECT_EQ(dialogs.messages(), QStringList{message});
        for (const DesignWindow* w : app->charts)
            if (w && w != mine) EXPECT_NE(w->m_originalname, file);
        expectKept(mine, own);
        // The blank window the open made is closed again.
        for (DesignWindow* w : app->charts)
            if (w && w != mine) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(app->openChartCount(), open);

        dialogs.clear();
        EXPECT_FALSE(mine->LoadChart(file, true));
        EXPECT_EQ(dialogs.messages(), QStringList{message});
        expectKept(mine, own);
    }
    static void expectKept(const DesignWindow* win, const QString& file) {
        EXPECT_EQ(win->cul1(3, 4), 1);
        EXPECT_EQ(win->cul1(5, 6), 1);
        EXPECT_EQ(win->ChartWidth, 30);
        EXPECT_TRUE(win->bchangedsincesave());
        EXPECT_EQ(win->m_originalname, file);
        EXPECT_EQ(win->windowTitle(), QStringLiteral("Mine.chart"));
    }
};

TEST_F(HostileChartFiles, EachIsRefusedWithItsCause) {
    const struct Case {
        const char* name;
        std::function<QString()> make; // the path to open
        QString message;
    } cases[] = {
        {"a file over 256 MB, refused unread",
         [this] {
             // Sparse: nothing is written, the file only claims its size.
             QFile big(path("Huge.chart"));
             EXPECT_TRUE(big.open(QIODevice::WriteOnly));
             big.write("Vesk Version 2018  ");
             EXPECT_TRUE(big.resize(300LL * 1024 * 1024));
             return big.fileName();
         },
         QStringLiteral("The file \"Huge.chart\" is too large to be a chart (300 MB; a chart file is at most "
                        "256 MB).")},
        {"an empty file",
         [this] {
             writeAll(path("Empty.chart"), QByteArray());
             return path("Empty.chart");
         },
         QStringLiteral("The file \"Empty.chart\" is empty.")},
        {"a folder named like a chart",
         [this] {
             QDir().mkpath(path("x.chart"));
             return path("x.chart");
         },
         QStringLiteral("\"x.chart\" is a folder, not a chart file.")},
    };
    DesignWindow* mine = chartInHand();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(mine, c.make(), c.message);
    }
}

// The row of the table above that needs a user whose permissions count.
TEST_F(HostileChartFiles, UnreadableFileIsRefusedWithItsCause) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    DesignWindow* mine = chartInHand();
    writeAll(path("Secret.chart"), QByteArray("Vesk Version 2018  ") + QByteArray(200, 'x'));
    QFile::setPermissions(path("Secret.chart"), QFileDevice::WriteOwner);
    expectRefused(
        mine, path("Secret.chart"),
        QStringLiteral("The file \"Secret.chart\" cannot be read: you have no permission to read it."));
}

// A chart whose comments are 100 MB is within the size limit and loads; how much memory that takes
// is measured by bench/bench_open over the same open path (the bound is four times the file's size).
TEST_F(HostileChartFiles, HugeCommentsLoad) {
    const QString file = path("Talkative.chart");
    {
        Chart c;
        c.ChartWidth = c.ChartHeight = 20;
        c.mComments = QString(75'000'000, u'x');
        writeAll(file, buildChartFile(c, false, QStringLiteral("Kestrova")));
    }
    ASSERT_LT(QFileInfo(file).size(), kMaxChartFileSize);
    ASSERT_GT(QFileInfo(file).size(), 100'000'000);
    DesignWindow* mine = chartInHand();
    EXPECT_TRUE(app->LoadDoc(file, mine->thisinstance, QString(), false, false));
    EXPECT_EQ(mine->mComments.size(), 75'000'000);
    EXPECT_FALSE(mine->bchangedsincesave());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

} // namespace
