// The launch window's contact page and update button against a local https server whose
// certificate only this test trusts.
#include "AppFixture.h"
#include "LocalServer.h"
#include "Signing.h"
#include "app/WebSite.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/iconButton.h"
#include "windows/frmLaunch.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSslConfiguration>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The form's fields by name, decoded as the receiver decodes them.
QMap<QString, QString> decodeForm(const QByteArray& body) {
    QMap<QString, QString> fields;
    for (QByteArray pair : body.split('&')) {
        // Must come before the percent decoding: a literal plus arrives as %2B and would otherwise
        // be turned into a space as well.
        pair.replace('+', ' ');
        const qsizetype eq = pair.indexOf('=');
        // A pair without '=' gives eq = -1 and is stored under an empty name with the whole pair
        // as its value. Of repeated names the last one wins.
        fields.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(pair.left(eq))),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1))));
    }
    return fields;
}

// Gives each test a fresh https server and a launch window whose site addresses point at it. The
// window posts without waiting for the reply, so tests call ask() and then replyMessage(), which
// runs the event loop until a message appears.
class LaunchWeb : public AppFixture {
protected:
    // Runs once per suite, so UpdateButton, which inherits it, gets a certificate of its own. The
    // default configuration is process-wide and applies to connections made after it is set.
    static void SetUpTestSuite() {
        certificate = new TestCertificate(TestCertificate::make());
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificate(QSslCertificate(certificate->certificatePem));
        QSslConfiguration::setDefaultConfiguration(config);
    }
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        useChartFolders();
        app->bShowContext = false;
        // The server has to exist before setSites, because base() contains the port it was given.
        server = std::make_unique<LocalServer>(certificate);
        WebSite::setSites(server->base(), QStringLiteral("https://mirror.kestrova.org"));
        window = std::make_unique<frmLaunch>(*app);
        window->Event_Open();
    }
    void TearDown() override {
        // The window goes before the server it talks to. The site addresses are static state, so
        // they are put back for whatever test runs next.
        window.reset();
        server.reset();
        WebSite::setSites(QString::fromLatin1(WebSite::kPrimary), QString::fromLatin1(WebSite::kMirror));
        closeAllCharts();
        AppFixture::TearDown();
    }

    // Sets every input on each call, so nothing typed by an earlier call remains. Row 7 selects
    // the contact page, and DoAction then acts on it.
    void ask(const QString& email, const QString& question, bool withLogs) {
        window->ChoicesList->setCurrentRow(7);
        window->txtEmail->setText(email);
        window->txtQuestion->setPlainText(question);
        window->chkDebug->setChecked(withLogs);
        window->DoAction();
    }
    // Waits for the reply's message; empty when none came.
    QString replyMessage() {
        (void)QTest::qWaitFor([this] { return !dialogs.messages().isEmpty(); }, 8000);
        return dialogs.messages().value(0);
    }

    // The server holds this pointer, so the certificate must outlive each test's server.
    static inline TestCertificate* certificate = nullptr;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<frmLaunch> window;
};

TEST_F(LaunchWeb, ContactFormIsPostedAndThankedAfterTheReply) {
    server->answer("/register.php", {200, "ok"});
    EXPECT_FALSE(window->chkDebug->isChecked()) << "the logs go only when the user ticks the box";
    // 10001 characters in all, of which the expected text below holds the last 10000.
    const QString debugLog = "A" + QString(10000, u'b');
    writeAll(QDir(documents()).filePath("stitchdebug.txt"), debugLog.toUtf8());
    writeAll(QDir(app->folder_appdata).filePath("Savedfiles.log"), "saved one\n");
    // The '&' would split the field and the '%' would be misread if they were sent unescaped. The
    // non-ASCII characters and the line break check the UTF-8 encoding and that the text is sent
    // unchanged.
    const QString question = QString::fromUtf8("Wie geht's? \xE4\xBD\xA0\xE5\xA5\xBD & 100%\nsecond line");

    ask(" ann@example.org ", question, true);
    // The result is already set when DoAction returns, before the reply has been waited for.
    EXPECT_EQ(window->Result, 4);
    EXPECT_EQ(replyMessage(), Strings::get("lThankyouemail"));
    ASSERT_EQ(server->count("/register.php"), 1);
    const SeenRequest sent = server->requests().front();
    EXPECT_EQ(sent.method, "POST");
    // Checks the raw bytes, since decoding would hide the form: spaces as '+', '@' as %40, and a
    // CR LF after the address. The blanks around the address are sent untrimmed.
    EXPECT_TRUE(sent.body.startsWith("email=+ann%40example.org+%0D%0A&")) << sent.body.left(60).toStdString();
    const auto fields = decodeForm(sent.body);
    EXPECT_EQ(fields.value("serial"), "Feedback");
    EXPECT_EQ(fields.value("action"), "submit");
    // The debug log loses its oldest character; the save log comes after it.
    const QString expected = " ann@example.org  - " + question + "\n" + QCoreApplication::applicationFilePath() +
                             "\n" + QString::number(Routines::buildNumber()) + "\n" + QString(10000, u'b') +
                             "saved one\n";
    // The two spaces before the dash in the expected text are the address's own trailing blank and
    // the one in the separator.
    EXPECT_EQ(fields.value("msg"), expected);
}

TEST_F(LaunchWeb, ContactFormWithoutLogsOrWithFailures) {
    // The log exists, so its absence from the message comes from the clear box and not from a
    // missing file.
    writeAll(QDir(documents()).filePath("stitchdebug.txt"), "private");
    server->answer("/register.php", {500, "down"});
    ask("ann@example.org", "Hello", false);
    EXPECT_EQ(replyMessage(), Strings::get("msgConnectError"));
    EXPECT_FALSE(dialogs.wasShown(Strings::get("lThankyouemail")));
    ASSERT_EQ(server->count("/register.php"), 1);
    EXPECT_TRUE(decodeForm(server->requests().front().body).value("msg").endsWith(
        "\n" + QString::number(Routines::buildNumber()) + "\n"))
        << "with the box clear no log is read";

    // Blank fields send nothing and say nothing.
    dialogs.clear();
    for (const auto& [email, text] : {std::pair{"   ", "question"}, std::pair{"ann@example.org", "\n\n"}}) {
        // Reset each time, so the 4 below must come from this call and not from the one before.
        window->Result = 0;
        ask(email, text, false);
        EXPECT_EQ(window->Result, 4);
    }
    // Gives a wrongly sent post time to arrive. The count stays at 1, the request from the first
    // part of this test.
    QTest::qWait(200);
    EXPECT_EQ(server->count("/register.php"), 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Only the program's own site over https: a plain-http base is refused before anything is sent.
    LocalServer plain;
    plain.answer("/register.php", {200, "ok"});
    // Both addresses are plain http, so there is no https mirror to fall back on. The window
    // already exists, so this also relies on the address being read at the time of sending.
    WebSite::setSites(plain.base(), plain.base());
    ask("ann@example.org", "Hello", false);
    // Read without waiting: the refusal must be reported before ask() returns.
    EXPECT_EQ(dialogs.messages().value(0), Strings::get("msgConnectError"));
    QTest::qWait(200);
    EXPECT_TRUE(plain.requests().isEmpty());
}

// Adds a signed installer and a stand-alone "Desktop" folder to the launch window. The button
// works in stages: one click leads to "Download now..", the next runs the whole download and
// returns when it has ended.
class UpdateButton : public LaunchWeb {
protected:
    void SetUp() override {
        LaunchWeb::SetUp();
        ASSERT_TRUE(desktop.isValid());
        // Kept beside the "Desktop" folder and not in it, so desktopFiles() lists only what a
        // download leaves there.
        writeAll(desktop.filePath("ca.pem"), certificate->certificatePem);
        window->updateSetup.folder = desktop.filePath("Desktop");
        QDir().mkpath(window->updateSetup.folder);
        window->updateSetup.publicKey = signer.publicKey();
        window->updateSetup.caFile = desktop.filePath("ca.pem");
        // Counts the request to quit instead of ending the test process.
        window->updateSetup.quit = [this] { ++quits; };
    }
    void serve(const ServedAnswer& installer) {
        server->answer("/help/2020/latest/Kestrova-setup-2.exe", installer);
        // Signs the very body being served, so the signature matches whatever content a test
        // chooses.
        server->answer("/help/2020/latest/Kestrova-setup-2.exe.sig", {200, signer.sign(installer.body)});
    }
    QString caption() const { return window->btnUpdate->caption(); }
    QStringList desktopFiles() const {
        return QDir(window->updateSetup.folder).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir desktop;
    TestSigner signer;
    int quits = 0;
};

TEST_F(UpdateButton, NoInstallerKnownShowsThePageOnly) {
    // The update path is static state too, so each test here sets it before its first click.
    WebSite::setUpdatePath({});
    window->btnUpdate_action();
    EXPECT_EQ(window->PagePanel1->currentIndex(), 8);
    EXPECT_EQ(caption(), "Update Available");
}

TEST_F(UpdateButton, SignedInstallerIsFetchedAndShownInItsFolder) {
    WebSite::setUpdatePath("Kestrova-setup-2.exe");
    const QByteArray installer(300000, 'k');
    serve({200, installer});
    window->btnUpdate_action();
    EXPECT_EQ(caption(), "Download now..");
    window->btnUpdate_action();
    EXPECT_EQ(caption(), "complete");
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(readAll(QDir(window->updateSetup.folder).filePath("Kestrova-setup-2.exe")), installer);
    EXPECT_EQ(desktopFiles(), QStringList{"Kestrova-setup-2.exe"});
    const QStringList opened = dialogs.openedUrls();
    EXPECT_TRUE(opened.contains(server->base() + "/help/2020/latest/Kestrova-setup-2.exe"))
        << opened.join(", ").toStdString();
    EXPECT_TRUE(opened.contains(QUrl::fromLocalFile(window->updateSetup.folder).toString()))
        << opened.join(", ").toStdString();
}

TEST_F(UpdateButton, MissingInstallerFailsAndLeavesNothing) {
    WebSite::setUpdatePath("Kestrova-setup-2.exe");
    // Nothing was served, so the server answers 404 to the installer request that the second click
    // makes.
    window->btnUpdate_action();
    window->btnUpdate_action();
    EXPECT_EQ(caption(), "Failed");
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(desktopFiles().isEmpty());
    // A click on "Failed" gives the window back.
    window->btnUpdate_action();
    // The click only goes back a stage; it does not start another download by itself.
    EXPECT_EQ(caption(), "Download now..");
    EXPECT_FALSE(window->btnOK->isHidden());
    EXPECT_TRUE(window->ChoicesList->isEnabled());
}

TEST_F(UpdateButton, NameOutsideTheDesktopIsRefused) {
    serve({200, "x"});
    // "../x" sorts below "1", so it never gets past the update page; the others are refused.
    for (const char* name : {"../x", "x/../../evil.exe", "sub\\evil.exe", "x..exe"}) {
        SCOPED_TRACE(name);
        dialogs.clear();
        // Puts the button back to its first stage, so the two clicks mean the same for each name.
        window->btnUpdate->setCaption("Update Available");
        WebSite::setUpdatePath(QString::fromLatin1(name));
        window->btnUpdate_action();
        window->btnUpdate_action();
        if (QByteArray(name) != "../x") {
            EXPECT_EQ(dialogs.messages(), QStringList{Strings::get("msgDownloadError")});
        }
        // The names are turned down before any connection is made, not after a failed fetch.
        EXPECT_TRUE(server->requests().isEmpty());
        EXPECT_TRUE(desktopFiles().isEmpty());
        // The parent folder is where a name that climbs one level would land. The filter passes
        // over ca.pem, which belongs there.
        EXPECT_TRUE(QDir(desktop.path()).entryList({"*.exe", "x"}, QDir::Files).isEmpty());
    }
}

TEST_F(UpdateButton, ClickDuringTheTransferCancelsIt) {
    WebSite::setUpdatePath("Kestrova-setup-2.exe");
    serve({200, QByteArray(8 * 65536, 'k'), true, 8, 200});
    window->btnUpdate_action();
    QStringList seen;
    // Fires while the second click below is still running, because the transfer services events.
    // The pauses alone last 1.4 s, so 500 ms falls inside it, and the click made here is nested in
    // the outer one.
    QTimer::singleShot(500, window.get(), [this, &seen] {
        seen << caption();
        EXPECT_TRUE(window->btnOK->isHidden());
        EXPECT_FALSE(window->ChoicesList->isEnabled());
        window->btnUpdate_action();
    });
    window->btnUpdate_action();
    // Shows that the timer fired before the outer click returned; otherwise the checks inside it
    // would never have run.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.front().startsWith("Downloading")) << seen.front().toStdString();
    EXPECT_EQ(caption(), "Download now..");
    EXPECT_FALSE(window->btnOK->isHidden());
    EXPECT_TRUE(window->ChoicesList->isEnabled());
    EXPECT_TRUE(window->PagePanel1->isEnabled());
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(desktopFiles().isEmpty());
}

} // namespace
