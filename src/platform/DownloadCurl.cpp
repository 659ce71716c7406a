/*
 * Perform streams the body through libcurl's callbacks into a hidden part file and then calls
 * Event_Finished, which decides whether it is kept. The checks run in order: cancel, status and
 * disk errors, signature, rename; the first that fails removes the part file. Callbacks note their
 * trouble in flags (writeFailed, tooLarge) and stop the transfer, and Event_Finished turns those
 * flags into words. The transfer blocks its caller, so the program stays responsive only through
 * processEvents, called from the progress handler.
 */
#include "platform/DownloadCurl.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/evp.h>

#include <memory>

#include <unistd.h>

namespace platform {
namespace {

// The static's initialiser runs once however many downloads are made, and before the first of them
// opens a handle.
void initCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

// Frees the handle on each way out of the function that holds it.
struct CurlHandle {
    CURL* h = curl_easy_init();
    ~CurlHandle() {
        if (h) curl_easy_cleanup(h);
    }
};

// Options every transfer gets: peer and host checks on, no redirects, http(s) only, and no endless
// stall on a dead connection.
void secureOptions(CURL* h, const QByteArray& url, const QString& caFile) {
    // libcurl copies string options, so the caller's temporary byte arrays may go once this
    // returns.
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Only the given address was checked by isAllowedDownloadAddress. A redirect is not followed,
    // and its 3xx status fails the test for 200.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which would be unsafe in a program with
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
    // Together with the next line: under 1 byte a second for 60 seconds ends the transfer as timed
    // out.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
    if (!caFile.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(caFile).constData());
}

size_t writeThunk(char* data, size_t size, size_t count, void* self) {
    return static_cast<DownloadCurl*>(self)->Event_Write(data, size * count);
}

int progressThunk(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    return static_cast<DownloadCurl*>(self)->Event_Progress(qint64(dltotal), qint64(dlnow)) ? 1 : 0;
}

// Taking fewer bytes than offered makes libcurl fail the transfer, so an oversized answer becomes
// an empty signature in fetchSignature.
size_t collectSignature(char* data, size_t size, size_t count, void* out) {
    auto* buffer = static_cast<QByteArray*>(out);
    const size_t n = size * count;
    // A signature is 64 bytes; anything much longer is not one.
    if (buffer->size() + qsizetype(n) > 1024) return 0;
    buffer->append(data, qsizetype(n));
    return n;
}

// A transfer that got no answer, in words.
QString transferFailure(int code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("no network");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("certificate refused");
    default:
        return QString::fromLatin1(curl_easy_strerror(CURLcode(code)));
    }
}

} // namespace

bool isAllowedDownloadAddress(const QString& url) {
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty() || !u.userInfo().isEmpty()) return false;
    if (u.scheme() == u"https") return true;
    if (u.scheme() != u"http") return false;
    // Only a numeric address parses here; the name localhost gives a null address and is refused.
    const QHostAddress host(u.host());
    return !host.isNull() && host.isLoopback();
}

// An empty file still gives a 32-byte digest, so an empty result means an error and nothing else.
QByteArray fileSha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(block.data(), block.size());
        if (n < 0) return {};
        if (n == 0) break;
        if (EVP_DigestUpdate(ctx.get(), block.constData(), size_t(n)) != 1) return {};
    }
    QByteArray digest(32, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) != 1 || length != 32)
        return {};
    return digest;
}

// The signed message is the 32-byte digest, not the file's bytes: whoever signs must sign the raw
// SHA-256.
bool verifyFileSignature(const QString& path, const QByteArray& signature, const QByteArray& publicKey) {
    if (signature.size() != 64 || publicKey.size() != 32) return false;
    const QByteArray digest = fileSha256(path);
    if (digest.isEmpty()) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()), 32),
        EVP_PKEY_free);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // No digest is named because Ed25519 does its own hashing and takes the message in one call.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // 1 alone means valid; a mismatch gives 0 and an error may be negative.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()), 64,
                            reinterpret_cast<const unsigned char*>(digest.constData()), size_t(digest.size())) == 1;
}

DownloadCurl::DownloadCurl() { initCurlOnce(); }

DownloadCurl::~DownloadCurl() {
    if (b.isOpen()) discard();
}

// For a target app.bin this is .app.bin.part in the same folder, so the final rename stays within
// one file system.
QString DownloadCurl::partPath() const {
    const QFileInfo target(dest);
    return target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".part"));
}

void DownloadCurl::discard() {
    b.close();
    b.remove();
}

// Forced, so that "Failed" shows even within 100 ms of the last percentage.
void DownloadCurl::fail(const QString& why) {
    mFailure = why;
    setCaption(QStringLiteral("Failed"), true);
}

void DownloadCurl::setCaption(const QString& text, bool force) {
    if (text == lastCaption) return;
    // A text held back here is not stored in lastCaption, so it can still be shown by a later
    // call. The invalid timer at the start of a run lets the first caption through at once.
    if (!force && sinceCaption.isValid() && sinceCaption.elapsed() < 100) return;
    lastCaption = text;
    sinceCaption.start();
    if (but) but(text);
}

bool DownloadCurl::Perform() {
    // processEvents may run a click handler that calls Perform again; the inner call returns here
    // without touching the running transfer. Cancel is not reset below: left true, it makes the
    // new run keep no file.
    if (running) return false;
    running = true;
    kept = false;
    writeFailed = false;
    tooLarge = false;
    transferResult = 0;
    received = 0;
    mFailure.clear();
    responseCode = 0;
    lastCaption.clear();
    sinceCaption.invalidate();
    // Clears running on every return, the early failures included.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running};

    if (dest.isEmpty() || !isAllowedDownloadAddress(OptionURL)) {
        fail(QStringLiteral("address not allowed"));
        return false;
    }
    b.setFileName(partPath());
    if (!b.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QStringLiteral("cannot write the file: ") + b.errorString());
        return false;
    }
    CurlHandle curl;
    if (!curl.h) {
        discard();
        fail(QStringLiteral("no network"));
        return false;
    }
    secureOptions(curl.h, OptionURL.toUtf8(), caFile);
    curl_easy_setopt(curl.h, CURLOPT_WRITEFUNCTION, writeThunk);
    curl_easy_setopt(curl.h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl.h, CURLOPT_XFERINFOFUNCTION, progressThunk);
    curl_easy_setopt(curl.h, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl.h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    // The transfer's own result does not decide: the status, the file and the signature do. It
    // only names the cause of a failure.
    transferResult = int(curl_easy_perform(curl.h));
    curl_easy_getinfo(curl.h, CURLINFO_RESPONSE_CODE, &responseCode);
    Event_Finished();
    return kept;
}

bool DownloadCurl::Event_Progress(qint64 dltotal, qint64 dlnow) {
    if (dltotal <= 0) {
        setCaption(QStringLiteral("Downloading..."), false);
    } else {
        // Adding half the total rounds to the nearest percent: 2 of 3 bytes gives (200 + 1) / 3 =
        // 67. The last figure is forced past the time limit.
        const qint64 percent = (dlnow * 100 + dltotal / 2) / dltotal;
        setCaption(QStringLiteral("Downloading ") + QString::number(percent) + u'%', dlnow >= dltotal);
    }
    // Before Cancel is read, so a cancelling click handled here stops the transfer in this same
    // call.
    if (processEvents) processEvents();
    return Cancel.load();
}

size_t DownloadCurl::Event_Write(const char* data, size_t size) {
    if (size == 0) return 0;
    received += qint64(size);
    // Counted from the bytes that arrive, so the limit holds even when the server declares no
    // size. Exactly maxBytes still passes.
    if (received > maxBytes) {
        tooLarge = true;
        return 0;
    }
    // A short write, as on a full disk, returns 0 so that libcurl stops.
    const qint64 written = b.write(data, qint64(size));
    if (written != qint64(size)) {
        writeFailed = true;
        return 0;
    }
    return size;
}

void DownloadCurl::Event_Finished() {
    // Every byte is on disk and the file closed before anything looks at it.
    const bool flushed = b.flush() && (!b.isOpen() || ::fsync(b.handle()) == 0);
    b.close();
    // Tested before the failures, since a cancelled transfer would otherwise be reported as
    // failed.
    if (Cancel.load()) {
        // The caption stays as the cancelling click left it.
        b.remove();
        return;
    }
    // A body cut short after a 200 status can pass this test; the signature check then refuses it.
    if (responseCode != 200 || writeFailed || !flushed || tooLarge || !QFileInfo::exists(b.fileName())) {
        b.remove();
        fail(tooLarge || transferResult == CURLE_FILESIZE_EXCEEDED
                 ? QStringLiteral("too large (more than %1 MB)").arg(maxBytes / (1024 * 1024))
             : writeFailed || !flushed ? QStringLiteral("cannot write the file")
             : responseCode != 0       ? QStringLiteral("the server answered %1").arg(responseCode)
                                       : transferFailure(transferResult));
        return;
    }
    // An empty result needs no test of its own: verifyFileSignature refuses any length but 64.
    const QByteArray signature = fetchSignature();
    if (!verifyFileSignature(b.fileName(), signature, publicKey)) {
        b.remove();
        fail(QStringLiteral("signature not valid"));
        return;
    }
    // QFile::rename does not overwrite, so an older target has to go first.
    QFile::remove(dest);
    if (!b.rename(dest)) {
        b.remove();
        fail(QStringLiteral("cannot write the file: ") + b.errorString());
        return;
    }
    kept = true;
    // running is still true during this call, so a Perform started from the handler returns false.
    if (accepted) accepted(dest);
}

QByteArray DownloadCurl::fetchSignature() {
    CurlHandle curl;
    if (!curl.h) return {};
    QByteArray signature;
    secureOptions(curl.h, (OptionURL + QStringLiteral(".sig")).toUtf8(), caFile);
    curl_easy_setopt(curl.h, CURLOPT_WRITEFUNCTION, collectSignature);
    curl_easy_setopt(curl.h, CURLOPT_WRITEDATA, &signature);
    // Unlike the body, the signature needs a transfer without error as well as status 200.
    if (curl_easy_perform(curl.h) != CURLE_OK) return {};
    long status = 0;
    curl_easy_getinfo(curl.h, CURLINFO_RESPONSE_CODE, &status);
    return status == 200 ? signature : QByteArray();
}

} // namespace platform
