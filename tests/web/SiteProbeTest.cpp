// The start-up probe of the web site and the update check that follows it, against local servers:
// which answers switch both addresses to the mirror, that start-up is never held up, and which
// installer names the update check accepts.
#include "LocalServer.h"
#include "app/WebSite.h"
#include "base/Routines.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QByteArray kNewer = "<kestrova><version>99999</version><heading>New</heading>"
                          "<newfile>Kestrova-setup-2.exe</newfile></kestrova>";

class SiteProbe : public ::testing::Test {
protected:
    void TearDown() override { WebSite::setSites(QString::fromLatin1(WebSite::kPrimary), QString::fromLatin1(WebSite::kMirror)); }

    // Runs one probe; true when it finished within the wait.
    static bool probe(int waitMs = 5000) {
        auto* checker = new WebSite::SiteChecker();
        QSignalSpy done(checker, &WebSite::SiteChecker::finished);
        checker->start();
        return done.wait(waitMs) || done.count() == 1;
    }
};

TEST_F(SiteProbe, OnlyA200KeepsThePrimarySite) {
    struct Case {
        int status;
        bool switches;
    } cases[] = {{200, false}, {404, true}, {500, true}, {301, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        LocalServer primary, mirror;
        primary.answer("/avatar.jpg", {c.status, "x", true, 1, 0, "Location: " + mirror.base().toUtf8() + "/avatar.jpg\r\n"});
        primary.answer("/help/2020.xml", {200, kNewer});
        mirror.answer("/avatar.jpg", {200, "x"});
        mirror.answer("/help/2020.xml", {200, kNewer});
        WebSite::setSites(primary.base(), mirror.base());

        ASSERT_TRUE(probe());
        const QString expected = c.switches ? mirror.base() : primary.base();
        EXPECT_EQ(WebSite::aboutweb1(), expected);
        EXPECT_EQ(WebSite::helppath(), expected + "/help/");
        EXPECT_EQ(WebSite::onMirror(), c.switches);
        // The update check asks the settled site, once, and the redirect is never followed.
        LocalServer& asked = c.switches ? mirror : primary;
        LocalServer& other = c.switches ? primary : mirror;
        EXPECT_EQ(asked.count("/help/2020.xml"), 1);
        EXPECT_EQ(other.count("/help/2020.xml"), 0);
        EXPECT_EQ(mirror.count("/avatar.jpg"), 0);
        EXPECT_EQ(WebSite::updatepath(), "Kestrova-setup-2.exe");
    }
}

// Answers past their caps are stopped, not held: a huge probe picture still counts as the site
// answering, and a huge update description offers no update; the log says why.
TEST_F(SiteProbe, OversizedAnswersAreStoppedAndLogged) {
    LocalServer primary, mirror;
    primary.answer("/avatar.jpg", {200, QByteArray(3 << 20, 'x'), true, 8});
    primary.answer("/help/2020.xml", {200, kNewer + "<!--" + QByteArray(3 << 20, ' ') + "-->", true, 8});
    WebSite::setSites(primary.base(), mirror.base());
    ASSERT_TRUE(probe());
    EXPECT_FALSE(WebSite::onMirror());
    EXPECT_EQ(WebSite::updatepath(), QString());
    QFile log(Routines::debugLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("The update description is larger than")) << text.right(500).toStdString();
    EXPECT_TRUE(text.contains("The site probe's answer is larger than"));
}

TEST_F(SiteProbe, RefusedConnectionSwitchesAtOnce) {
    LocalServer mirror;
    mirror.answer("/help/2020.xml", {200, kNewer});
    WebSite::setSites(QStringLiteral("http://127.0.0.1:%1").arg(LocalServer::closedPort()), mirror.base());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(probe());
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(WebSite::aboutweb1(), mirror.base());
    EXPECT_EQ(mirror.count("/help/2020.xml"), 1);
}

TEST_F(SiteProbe, SilentSiteSwitchesAfterSixSecondsWhileTheProgramRuns) {
    LocalServer primary, mirror;
    primary.answer("/avatar.jpg", ServedAnswer::silence());
    mirror.answer("/help/2020.xml", {200, kNewer});
    WebSite::setSites(primary.base(), mirror.base());

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(100);
    QElapsedTimer clock;
    clock.start();
    auto* checker = new WebSite::SiteChecker();
    QSignalSpy done(checker, &WebSite::SiteChecker::finished);
    checker->start();
    // Start-up goes on: the probe returned at once and nothing has switched yet.
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_FALSE(WebSite::onMirror());
    ASSERT_TRUE(done.wait(12000));
    EXPECT_GE(clock.elapsed(), 5500);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(WebSite::onMirror());
    EXPECT_GT(ticks, 40) << "the event loop kept running during the wait";
    EXPECT_EQ(mirror.count("/help/2020.xml"), 1);
}

// The update description: a newer version leaves its installer's name only when it is a bare file
// name; anything else is refused and logged.
TEST(UpdateCheck, NewerInstallerNames) {
    struct Case {
        const char* xml;
        const char* expected;
        bool logged;
    } cases[] = {
        {"<k><version>5</version><newfile>Kestrova-5.exe</newfile></k>", "Kestrova-5.exe", false},
        {"<k><version>1</version><newfile>Kestrova-1.exe</newfile></k>", "", false},   // not newer
        {"<k><version>0</version><newfile>Kestrova-0.exe</newfile></k>", "", false},   // older
        {"<k><version>x</version><newfile>Kestrova-x.exe</newfile></k>", "", false},   // no number
        {"<k><version>5</version><newfile>../x</newfile></k>", "", true},
        {"<k><version>5</version><newfile>https://e/x</newfile></k>", "", true},
        {"<k><version>5</version><newfile>sub/x.exe</newfile></k>", "", true},
        {"<k><version>5</version><newfile>sub\\x.exe</newfile></k>", "", true},
        {"<k><version>5</version><newfile>x.exe", "", true},                              // broken XML
    };
    QTemporaryDir logs;
    Routines::setLogFolders(logs.path(), logs.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        QFile::remove(Routines::debugLogPath());
        EXPECT_EQ(WebSite::newerInstaller(c.xml, 1), QString::fromLatin1(c.expected));
        EXPECT_EQ(QFile::exists(Routines::debugLogPath()), c.logged);
    }
    Routines::setLogFolders({}, {});
}

TEST(WebAddresses, OwnSiteAndAllowedAddresses) {
    WebSite::setSites(QStringLiteral("https://kestrova.org"), QStringLiteral("https://mirror.kestrova.org/"));
    EXPECT_EQ(WebSite::helppath(), "https://kestrova.org/help/");
    WebSite::switchToMirror();
    // One "/" between the host and a path appended to the base.
    EXPECT_EQ(WebSite::aboutweb1() + "/avatar.jpg", "https://mirror.kestrova.org/avatar.jpg");
    EXPECT_EQ(WebSite::helppath(), "https://mirror.kestrova.org/help/");
    for (const char* own : {"https://kestrova.org/register.php", "https://mirror.kestrova.org/help/"})
        EXPECT_TRUE(WebSite::isOwnSite(QUrl(own))) << own;
    for (const char* other : {"https://evil.org/register.php", "http://kestrova.org/register.php",
                              "https://kestrova.org.evil.org/", "https://u:p@kestrova.org/", "https://kestrova.org:8443/"})
        EXPECT_FALSE(WebSite::isOwnSite(QUrl(other))) << other;
    EXPECT_TRUE(WebSite::isAllowedAddress(QUrl("http://127.0.0.1:9/x")));
    EXPECT_FALSE(WebSite::isAllowedAddress(QUrl("http://192.168.1.1/x")));
    WebSite::setSites(QString::fromLatin1(WebSite::kPrimary), QString::fromLatin1(WebSite::kMirror));
}

} // namespace
