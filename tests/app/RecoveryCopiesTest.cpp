// The changes kept by an unanswered shutdown, as the user meets them again: offered by every way
// of opening their chart, and, when the copy cannot be read or removed, told so in words.
#include "AppFixture.h"
#include "ChartWindows.h"
#include "UnwritableFolder.h"
#include "app/Kestrova.h"
#include "app/RecoveryCopies.h"
#include "app/StartWindow.h"
#include "base/Strings.h"
#include "chart/ChartXml.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "platform/FileReplace.h"
#include "windows/frmLaunch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>

#include <cerrno>
#include <optional>

namespace {

// The shipped sample copied into a folder of its own, opened, drawn on and kept as an unanswered
// shutdown keeps it; every window closed after.
class KeptChanges : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->setusup();
        app->bShowThumbs = false;
        app->bShowContext = false;
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    void keepAnEditOf(const QString& folder) {
        ASSERT_TRUE(QDir().mkpath(folder));
        chart = QDir(folder).filePath(QStringLiteral("My Cockerel.chart"));
        ASSERT_TRUE(QFile::copy(QDir(app->folder_samples).filePath(QStringLiteral("Cockerel.chart")), chart));
        original = readAll(chart);
        app->Event_OpenDocument(chart);
        ASSERT_GE(app->iActiveDoc, 0);
        DesignWindow* win = app->charts[app->iActiveDoc];
        win->currcolor = 2;
        win->setZoom(10);
        const QPoint at = cellCentre(*win, win->TopLeftX, win->TopLeftY);
        QTest::mousePress(win->maingrid(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(win->maingrid(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(win->bchangedsincesave());
        edited = writeChartXml(*win, {});
        ASSERT_EQ(RecoveryCopies::keepChangedCharts(*app), QStringList{RecoveryCopies::besidePath(chart)});
        closeAllCharts();
        dialogs.clear();
    }
    DesignWindow* active() const { return app->iActiveDoc >= 0 ? app->charts[app->iActiveDoc] : nullptr; }
    QString charts() const { return QDir(documents()).filePath(QStringLiteral("Charts")); }

    QString chart;
    QByteArray original;
    QByteArray edited;
};

enum class Way { FileOpen, CommandLine, LaunchRecent, LaunchSample };

struct WayCase {
    const char* name;
    Way way;
};

class KeptChangesOffered : public KeptChanges, public ::testing::WithParamInterface<WayCase> {};

// However the chart is opened, its kept changes are offered, and taken they come back.
TEST_P(KeptChangesOffered, ByEveryWayOfOpeningTheChart) {
    const Way way = GetParam().way;
    keepAnEditOf(way == Way::LaunchSample ? app->folder_samples : charts());
    dialogs.answer(0);
    switch (way) {
    case Way::FileOpen: app->Event_OpenDocument(chart); break;
    case Way::CommandLine: app->openStartupDocuments({chart}); break;
    case Way::LaunchRecent:
    case Way::LaunchSample:
        app->recentfiles = QStringList{chart};
        dialogs.act([&](QDialog& d) {
            auto& w = static_cast<frmLaunch&>(d);
            w.ChoicesList->setCurrentRow(way == Way::LaunchRecent ? 3 : 4);
            if (way == Way::LaunchRecent) {
                EXPECT_EQ(w.recentslist->count(), 1);
                w.recentslist->setCurrentRow(0);
            } else {
                const QList<QListWidgetItem*> rows =
                    w.Samples->findItems(QFileInfo(chart).fileName(), Qt::MatchExactly);
                EXPECT_EQ(rows.size(), 1);
                if (rows.isEmpty()) return int(QDialog::Rejected);
                w.Samples->setCurrentItem(rows[0]);
            }
            w.DoAction();
            return int(d.result());
        });
        StartWindow::showLauncher(*app);
        break;
    }
    QStringList asked;
    for (const ShownDialog& d : dialogs.shown)
        if (d.kind == u"ask") asked << d.text;
    ASSERT_EQ(asked.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("My Cockerel.chart")));
    DesignWindow* win = active();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(writeChartXml(*win, {}), edited);
    EXPECT_TRUE(win->bchangedsincesave());
    EXPECT_EQ(win->windowFilePath(), chart);
    EXPECT_EQ(readAll(chart), original);
    EXPECT_FALSE(QFileInfo::exists(RecoveryCopies::besidePath(chart)));
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptChangesOffered,
                         ::testing::Values(WayCase{"FileOpen", Way::FileOpen}, WayCase{"CommandLine", Way::CommandLine},
                                           WayCase{"LaunchRecent", Way::LaunchRecent},
                                           WayCase{"LaunchSample", Way::LaunchSample}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnremovableCase {
    const char* name;
    int answer; // of the offer: 0 Open Kept Changes, 1 Discard Them
};

class KeptCopyUnremovable : public KeptChanges, public ::testing::WithParamInterface<UnremovableCase> {};

// The copy's folder became read-only: whatever the answer, the user is told the copy stays, and why.
TEST_P(KeptCopyUnremovable, SaysSoWithTheCause) {
    keepAnEditOf(charts());
    const QString copy = RecoveryCopies::besidePath(chart);
    std::optional<UnwritableFolder> readOnly(std::in_place, charts());
    if (!readOnly->holds()) GTEST_SKIP() << "no way to make a folder read-only here";
    dialogs.answer(GetParam().answer);
    app->Event_OpenDocument(chart);
    const QStringList messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
    const QString told = messages[1];
    EXPECT_TRUE(told == Strings::get("msRecoveryNotRemoved")
                            .arg(QDir::toNativeSeparators(copy), platform::failureText(EACCES)) ||
                told == Strings::get("msRecoveryNotRemoved")
                            .arg(QDir::toNativeSeparators(copy), platform::failureText(EPERM)))
        << told.toStdString();
    EXPECT_TRUE(QFileInfo::exists(copy));
    DesignWindow* win = active();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->bchangedsincesave(), GetParam().answer == 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, KeptCopyUnremovable,
                         ::testing::Values(UnremovableCase{"Open", 0}, UnremovableCase{"Discard", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamagedCase {
    const char* name;
    bool cutShort; // the copy's first half; otherwise bytes of no chart at all
};

class KeptCopyDamaged : public KeptChanges, public ::testing::WithParamInterface<DamagedCase> {};

// A copy that cannot be read: one question says so, that the chart is as last saved, and offers
// to discard the copy; the chart stays as its file holds it.
TEST_P(KeptCopyDamaged, IsToldOfAndMayBeDiscarded) {
    keepAnEditOf(charts());
    const QString copy = RecoveryCopies::besidePath(chart);
    const QByteArray whole = readAll(copy);
    writeAll(copy, GetParam().cutShort ? whole.left(whole.size() / 2) : QByteArray("no chart at all\n"));
    dialogs.answer(0); // Open Kept Changes
    dialogs.answer(0); // Discard Them
    app->Event_OpenDocument(chart);
    const QStringList messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("The changes kept for My Cockerel.chart could not be read, so "
                                                      "the chart is as it was last saved.")))
        << messages[1].toStdString();
    // The reader's words a sentence and a paragraph of their own between the two.
    const QString reason = messages[1].section(QStringLiteral("\n\n"), 1, -2);
    if (!GetParam().cutShort) {
        EXPECT_EQ(reason, QStringLiteral("Unrecognised File Format."));
    }
    EXPECT_TRUE(reason.endsWith(u'.')) << messages[1].toStdString();
    EXPECT_TRUE(messages[1].endsWith(QStringLiteral(".\n\nDiscard the kept copy?"))) << messages[1].toStdString();
    EXPECT_EQ(dialogs.shown[1].kind, QStringLiteral("ask"));
    EXPECT_FALSE(QFileInfo::exists(copy));
    DesignWindow* win = active();
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->bchangedsincesave());
    EXPECT_EQ(win->windowFilePath(), chart);
    EXPECT_NE(writeChartXml(*win, {}), edited);
    EXPECT_EQ(readAll(chart), original);
}

INSTANTIATE_TEST_SUITE_P(Copies, KeptCopyDamaged,
                         ::testing::Values(DamagedCase{"CutShort", true}, DamagedCase{"NotAChart", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
