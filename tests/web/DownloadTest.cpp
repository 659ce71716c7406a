// The installer download against a local server: progress captions, the status, the signature
// gate, what is left on disk, cancelling, and which addresses and certificates are refused.
#include "AppFixture.h"
#include "LocalServer.h"
#include "Signing.h"
#include "platform/DownloadCurl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The i / 251 term stops the bytes from repeating every 256, so lost, repeated or swapped pieces
// show up in a comparison. Byte 0 is 0, while byte 256 is (1792 + 7 * 0 + 1) & 0xff = 1.
QByteArray content(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// Holds one DownloadCurl and the records its callbacks fill. run() clears none of those records,
// so a test that runs twice must reset captions and acceptedPath itself.
class Download : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Serves the installer (and its signature, unless told otherwise) and runs one download.
    bool run(LocalServer& server, const QString& caFile = {}) {
        d.OptionURL = server.base() + QStringLiteral("/Kestrova-setup.exe");
        d.dest = target();
        d.publicKey = signer.publicKey();
        d.caFile = caFile;
        d.but = [this](const QString& text) { captions << text; };
        d.processEvents = [this] {
            // onEvents is empty in most tests, and calling an empty std::function would throw,
            // hence the check. A hook set there runs inside Perform(), which is how a test acts in
            // mid-transfer.
            ++serviced;
            if (onEvents) onEvents();
        };
        d.accepted = [this](const QString& path) { acceptedPath = path; };
        return d.Perform();
    }
    QString target() const { return folder.filePath(QStringLiteral("Kestrova-setup.exe")); }
    // Hidden files are listed too, so a temporary file with a dot name cannot slip past the
    // checks.
    QStringList leftovers() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
    TestSigner signer;
    platform::DownloadCurl d;
    QStringList captions;
    int serviced = 0;
    std::function<void()> onEvents;
    QString acceptedPath;
};

TEST_F(Download, SignedInstallerIsKeptWholeWithItsProgress) {
    // Four pieces of 65536 bytes with 250 ms between them: the first pause comes at exactly 65536
    // / 262144 = 25%, which holds that caption long enough to be recorded.
    const QByteArray installer = content(4 * 65536);
    LocalServer server;
    server.answer("/Kestrova-setup.exe", {200, installer, true, 4, 250});
    server.answer("/Kestrova-setup.exe.sig", {200, signer.sign(installer)});
    // A file already stands at the target, so the comparison below also shows that it is replaced
    // as a whole.
    writeAll(target(), "an older installer");

    ASSERT_TRUE(run(server));
    EXPECT_EQ(d.GetInfoResponseCode(), 200);
    QFile kept(target());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), installer);
    EXPECT_EQ(acceptedPath, target());
    EXPECT_EQ(leftovers(), QStringList{"Kestrova-setup.exe"}) << "no temporary file stays";
    EXPECT_TRUE(captions.contains("Downloading 25%")) << captions.join(" | ").toStdString();
    EXPECT_EQ(captions.last(), "Downloading 100%");
    EXPECT_GT(serviced, 0) << "the window is serviced during the transfer";
    // At most ten captions a second, however often libcurl reports.
    EXPECT_LE(captions.size(), 15) << captions.join(" | ").toStdString();
}

TEST_F(Download, WithoutALengthTheCaptionStaysIndeterminate) {
    const QByteArray installer = content(3 * 50000);
    LocalServer server;
    // The false leaves out Content-Length, so the client has no total to work a percentage from.
    server.answer("/Kestrova-setup.exe", {200, installer, false, 3, 150});
    server.answer("/Kestrova-setup.exe.sig", {200, signer.sign(installer)});
    ASSERT_TRUE(run(server));
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(captions.isEmpty());
    for (const QString& c : captions) EXPECT_EQ(c, "Downloading...");
}

// Every way a download can go wrong ends in "Failed" with no file at the target and nothing
// temporary left beside it.
TEST_F(Download, FailuresLeaveNoFile) {
    const QByteArray installer = content(70000);
    TestSigner stranger;
    QByteArray tampered = installer;
    // Flips the lowest bit of one byte, here 188 to 189, so the signature is well formed but
    // belongs to other content.
    tampered[100] = char(tampered[100] ^ 1);
    struct Case {
        const char* what;
        ServedAnswer file, signature;
    } cases[] = {
        {"404", {404, "no such file"}, {200, signer.sign(installer)}},
        {"500", {500, "oops"}, {200, signer.sign(installer)}},
        {"redirect not followed", {302, "", true, 1, 0, "Location: /elsewhere\r\n"}, {200, signer.sign(installer)}},
        {"no signature", {200, installer}, {404, ""}},
        {"signature by another key", {200, installer}, {200, stranger.sign(installer)}},
        {"signature of other bytes", {200, installer}, {200, signer.sign(tampered)}},
        {"short signature", {200, installer}, {200, signer.sign(installer).left(63)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The records carry over from the case before; without clearing them, an old "Failed"
        // could satisfy this case. The server is new for each case, so its request counts start at
        // zero.
        captions.clear();
        acceptedPath.clear();
        LocalServer server;
        server.answer("/Kestrova-setup.exe", c.file);
        server.answer("/Kestrova-setup.exe.sig", c.signature);
        // A good installer waits behind the redirect, and its signature is served too. A client
        // that followed the redirect would therefore succeed, and the count below would not be 0.
        server.answer("/elsewhere", {200, installer});
        EXPECT_FALSE(run(server));
        // Has to be fatal, because last() must not be called on an empty list.
        ASSERT_FALSE(captions.isEmpty());
        EXPECT_EQ(captions.last(), "Failed");
        EXPECT_TRUE(acceptedPath.isEmpty());
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
        EXPECT_EQ(server.count("/elsewhere"), 0);
    }
}

TEST_F(Download, RefusedAddressesAreNeverFetched) {
    for (const QString& url : {QStringLiteral("http://example.com/x.exe"), QStringLiteral("ftp://127.0.0.1/x.exe"),
                               QStringLiteral("file:///etc/passwd"), QStringLiteral("https://user:pw@example.com/x"),
                               QStringLiteral("not an address")}) {
        SCOPED_TRACE(url.toStdString());
        EXPECT_FALSE(platform::isAllowedDownloadAddress(url));
    }
    // Plain http passes for loopback addresses, which the other tests rely on when they download
    // from an http LocalServer.
    for (const QString& url : {QStringLiteral("https://kestrova.org/help/2020/latest/k.exe"),
                               QStringLiteral("http://127.0.0.1:8080/k.exe"), QStringLiteral("http://[::1]:80/k")})
        EXPECT_TRUE(platform::isAllowedDownloadAddress(url)) << url.toStdString();

    // Set up by hand because run() would point the download at a local server. The caption list
    // must be exactly "Failed", so no "Downloading" caption may come before the refusal.
    d.OptionURL = QStringLiteral("http://example.com/Kestrova-setup.exe");
    d.dest = target();
    d.but = [this](const QString& text) { captions << text; };
    EXPECT_FALSE(d.Perform());
    EXPECT_EQ(captions, QStringList{"Failed"});
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(Download, SelfSignedServerIsRefusedUnlessTrusted) {
    // Declared before the server, which keeps a pointer to it and reads it from its thread until
    // it is destroyed.
    const TestCertificate certificate = TestCertificate::make();
    const QByteArray installer = content(40000);
    LocalServer server(&certificate);
    server.answer("/Kestrova-setup.exe", {200, installer});
    server.answer("/Kestrova-setup.exe.sig", {200, signer.sign(installer)});

    EXPECT_FALSE(run(server));
    EXPECT_EQ(captions.last(), "Failed");
    // The handshake fails before any HTTP reply, so there is no status to report.
    EXPECT_EQ(d.GetInfoResponseCode(), 0);
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(server.requests().isEmpty()) << "nothing is sent over an unchecked connection";

    // The same server with its certificate trusted: the checks pass and the file is kept.
    const QString ca = folder.filePath(QStringLiteral("ca.pem"));
    // Written only now because it lies in the folder that leftovers() lists, and would have failed
    // the check above.
    writeAll(ca, certificate.certificatePem);
    captions.clear();
    EXPECT_TRUE(run(server, ca));
    EXPECT_EQ(acceptedPath, target());
}

TEST_F(Download, CancelStopsTheTransferAndKeepsNothing) {
    const QByteArray installer = content(8 * 65536);
    LocalServer server;
    // Eight pieces with seven pauses of 200 ms keep the transfer going for at least 1.4 s. The
    // first piece is already 12.5% of the file, so the hook below gets its chance early.
    server.answer("/Kestrova-setup.exe", {200, installer, true, 8, 200});
    server.answer("/Kestrova-setup.exe.sig", {200, signer.sign(installer)});
    onEvents = [this] {
        // Once some of the file has come in.
        if (!captions.isEmpty() && captions.last() != "Downloading 0%" && captions.last() != "Downloading...")
            d.Cancel = true;
    };
    EXPECT_FALSE(run(server));
    EXPECT_NE(captions.last(), "Failed") << "a cancel is not a failure";
    EXPECT_TRUE(acceptedPath.isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
    // The signature is not even asked for once the installer's transfer has been cancelled.
    EXPECT_EQ(server.count("/Kestrova-setup.exe.sig"), 0);
}

} // namespace
