// Saving a chart over files the user already has: their modes, links and what an interrupted save
// left; and what closing asks after opening, also for a chart that cannot be saved in place.
#include "AppFixture.h"

#include "chart/ChartFile.h"
#include "design/DesignWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ChartSaveCases : public AppFixture {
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
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QString folder() const { return tmp.filePath(QStringLiteral("Charts")); }
    QString path(const char* name) const { return QDir(folder()).filePath(QString::fromLatin1(name)); }

    DesignWindow* newChart() {
        const int slot = app->CreateNewDoc(30, 20, 14.0, false, false, false, false, false);
        DesignWindow* win = slot < 0 ? nullptr : app->charts[slot];
        if (win) {
            win->palTotalcols = 2;
            win->palRGB[1] = QColor(200, 30, 30);
            win->palRGB[2] = QColor(30, 30, 200);
            win->palSymbol[1] = 1;
            win->palSymbol[2] = 2;
        }
        return win;
    }
    DesignWindow* open(const QString& file) {
        app->Event_OpenDocument(file);
        return app->charts[app->iActiveDoc];
    }
    // The cell that a test's save must carry to the file.
    static int stitchAt(const QString& file, int x, int y) {
        Chart c;
        return LoadChartNew(c, readAll(file)).ok ? c.cul1(x, y) : -1;
    }
    static mode_t modeOf(const QString& file) {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    QStringList hiddenLeftovers() const {
        return QDir(folder())
            .entryList(QDir::Files | QDir::Hidden | QDir::System)
            .filter(QRegularExpression(QStringLiteral("^\\.")));
    }
};

// Each row writes an earlier file (or none) in its own way, opens it when there is one, changes a
// cell and saves through File > Save; the file the chart came from must hold the change.
TEST_F(ChartSaveCases, SavesKeepWhatTheUserHadAroundTheFile) {
    struct Umask {
        mode_t old = ::umask(022);
        ~Umask() { ::umask(old); }
    } umask022;
    const struct Case {
        const char* name;
        // Makes the earlier state; returns the path the window opens, empty for a new char
        std::function<QString()> before;
        std::function<void(const QString& saved)> after;
    } cases[] = {
        {"an existing 644 chart stays 644",
         [this] {
             DesignWindow* w = newChart();
             const QString file = path("Plain.chart");
             EXPECT_TRUE(w->SaveChart(file, true, true, false, false));
             ::chmod(QFile::encodeName(file).constData(), 0644);
             return file;
         },
         [this](const QString& file) { EXPECT_EQ(modeOf(file), mode_t(0644)); }},
        {"an existing 660 chart stays 660, whatever the umask says",
         [this] {
             DesignWindow* w = newChart();
             const QString file = path("Shared.chart");
             EXPECT_TRUE(w->SaveChart(file, true, true, false, false));
             ::chmod(QFile::encodeName(file).constData(), 0660);
             return file;
         },
         [this](const QString& file) { EXPECT_EQ(modeOf(file), mode_t(0660)); }},
        {"a new chart gets 644 under umask 022", [] { return QString(); },
         [this](const QString&) { EXPECT_EQ(modeOf(path("New.chart")), mode_t(0644)); }},
        {"a link is written through and stays a link",
         [this] {
             DesignWindow* w = newChart();
             const QString real = tmp.filePath(QStringLiteral("Elsewhere/Real.chart"));
             QDir().mkpath(QFileInfo(real).absolutePath());
             EXPECT_TRUE(w->SaveChart(real, true, true, false, false));
             const QString link = path("Link.chart");
             EXPECT_TRUE(QFile::link(QStringLiteral("../Elsewhere/Real.chart"), link));
             return link;
         },
         [this](const QString& link) {
             EXPECT_TRUE(QFileInfo(link).isSymLink());
             EXPECT_EQ(QFile::symLinkTarget(link), tmp.filePath(QStringLiteral("Elsewhere/Real.chart")));
             EXPECT_EQ(stitchAt(tmp.filePath(QStringLiteral("Elsewhere/Real.chart")), 4, 5), 2);
             EXPECT_EQ(QDir(tmp.filePath(QStringLiteral("Elsewhere"))).entryList(QDir::Files | QDir::Hidden),
                       QStringList{QStringLiteral("Real.chart")});
         }},
        {"a stale temporary file of the chart is gone after the save",
         [this] {
             DesignWindow* w = newChart();
             const QString file = path("Stale.chart");
             EXPECT_TRUE(w->SaveChart(file, true, true, false, false));
             // What a save killed midway leaves: a partial copy under the chart's hidden name.
             writeAll(path(".Stale.chart.saving"), QByteArray(5000, 'z'));
             return file;
         },
         [](const QString&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        const QString earlier = c.before();
        closeAllCharts();
        DesignWindow* win = earlier.isEmpty() ? newChart() : open(earlier);
        ASSERT_NE(win, nullptr);
        win->Add_Stitch(4, 5, Chart::kFull, 2);
        win->bchangedsincesave(true);
        if (earlier.isEmpty()) dialogs.answer(path("New"));
        win->_FileSave_Action();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(win->bchangedsincesave());
        const QString saved = earlier.isEmpty() ? path("New.chart") : earlier;
        EXPECT_EQ(win->m_originalname, saved);
        EXPECT_EQ(stitchAt(saved, 4, 5), 2);
        c.after(saved);
        EXPECT_TRUE(hiddenLeftovers().isEmpty()) << hiddenLeftovers().join(u' ').toStdString();
    }
}

TEST_F(ChartSaveCases, OpeningAChartAndClosingItAsksNothing) {
    DesignWindow* win = newChart();
    const QString file = path("Untouched.chart");
    ASSERT_TRUE(win->SaveChart(file, true, true, false, false));
    win->close();
    flush();

    DesignWindow* opened = open(file);
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->bchangedsincesave());
    QPointer<DesignWindow> guard(opened);
    dialogs.clear();
    EXPECT_TRUE(opened->close());
    flush();
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// A chart marked read-only is never written back to its file: Save says so and offers Save As,
// whose copy keeps the mark, and the window then closes.
TEST_F(ChartSaveCases, ReadOnlyChartOffersSaveAsAndTheWindowCloses) {
    const QString file = path("Locked.chart");
    {
        DesignWindow* maker = newChart();
        maker->Add_Stitch(1, 1, Chart::kFull, 1);
        ASSERT_TRUE(maker->SaveChart(file, true, false, true, false));
        maker->close();
        flush();
    }
    const QByteArray original = readAll(file);
    DesignWindow* win = open(file);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->bReadOnly);
    win->bchangedsincesave(true); // as a chart read from the older format is

    // Declining the offer keeps the window; the question's other answers still close i
    dialogs.clear();
    dialogs.answer(0); // Save
    dialogs.answer(1); // Cancel the offer
    QPointer<DesignWindow> guard(win);
    EXPECT_FALSE(win->close());
    ASSERT_FALSE(guard.isNull());
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[1].text.startsWith(QStringLiteral("This file is read only.")));
    EXPECT_EQ(dialogs.shown[1].buttons,
              (QStringList{QStringLiteral("Save As..."), QStringLiteral("Cancel")}));

    const QString copy = path("Copy.chart");
    dialogs.clear();
    dialogs.answer(0); // Save
    dialogs.answer(0); // Save As...
    dialogs.answer(copy);
    EXPECT_TRUE(win->close());
    flush();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(readAll(file), original);
    Chart written;
    ASSERT_TRUE(LoadChartNew(written, readAll(copy)).ok);
    EXPECT_TRUE(written.bReadOnly);
    EXPECT_EQ(written.cul1(1, 1), 1);
}

// A full disk says so too; it is tried by hand on a small file system, as a test cannot fill a disk.
TEST_F(ChartSaveCases, SaveIntoAMissingFolderSaysSo) {
    DesignWindow* win = newChart();
    win->bchangedsincesave(true);
    const QString gone = tmp.filePath(QStringLiteral("Gone/Deeper"));
    dialogs.answer(gone + QStringLiteral("/Rose"));
    EXPECT_FALSE(win->FileSaveAsCode(true, false, false));
    EXPECT_EQ(
        dialogs.messages(),
        QStringList{QStringLiteral("The folder \"%1\" does not exist. The chart was not saved.").arg(gone)});
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("Gone"))));
}

// A file whose permissions forbid writing is not quietly replaced either.
TEST_F(ChartSaveCases, WriteProtectedFileOffersSaveAs) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
    DesignWindow* win = newChart();
    const QString file = path("Protected.chart");
    ASSERT_TRUE(win->SaveChart(file, true, true, false, false));
    ::chmod(QFile::encodeName(file).constData(), 0444);
    const QByteArray original = readAll(file);
    win->Add_Stitch(2, 2, Chart::kFull, 1);
    win->bchangedsincesave(true);
    dialogs.answer(1); // Cancel the offer
    win->_FileSave_Action();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("This file is read only.")));
    EXPECT_EQ(readAll(file), original);
    EXPECT_EQ(modeOf(file), mode_t(0444));
    EXPECT_TRUE(win->bchangedsincesave());
}

// Under a file-size limit smaller than the chart (`ulimit -f`, `fsize` in limits.conf), File > Save
// fails as a write fails: the program goes on, says why, and keeps the file and the chart's changes;
// without the limit the next save works.
TEST_F(ChartSaveCases, SavePastTheFileSizeLimitKeepsTheFileAndSaysWhy) {
    const QString file = path("Cockerel.chart");
    ASSERT_TRUE(QFile::copy(
        testDataPath(QStringLiteral("../../resources/support/sample charts/Cockerel.chart")), file));
    const QByteArray original = readAll(file);
    DesignWindow* win = open(file);
    ASSERT_NE(win, nullptr);
    const int before = win->cul1(2, 2);
    const int drawn = before == 1 ? 2 : 1;
    win->Add_Stitch(2, 2, Chart::kFull, drawn);
    win->bchangedsincesave(true);
    {
        rlimit old{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit limited = old;
        limited.rlim_cur = rlim_t(original.size() / 2);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        win->_FileSave_Action();
        ::setrlimit(RLIMIT_FSIZE, &old);
    }
    EXPECT_EQ(dialogs.messages(),
              QStringList{
                  QStringLiteral("\"Cockerel.chart\" would be larger than the largest file this system lets "
                                 "the program write (its file size limit). The chart was not saved.")});
    EXPECT_EQ(readAll(file), original);
    EXPECT_TRUE(hiddenLeftovers().isEmpty()) << hiddenLeftovers().join(u' ').toStdString();
    EXPECT_TRUE(win->bchangedsincesave());

    dialogs.clear();
    win->_FileSave_Action();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    EXPECT_EQ(stitchAt(file, 2, 2), drawn);
    EXPECT_FALSE(win->bchangedsincesave());
}

} // namespace
