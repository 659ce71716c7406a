#pragma once
// One file fetched over libcurl into a local file, its progress shown through a caption callback.
// The file is written under a temporary name beside the target, closed, checked against a detached
// Ed25519 signature fetched from the same address + ".sig", and only then renamed into place; a
// failed, cancelled or unsigned download leaves no file. Nothing downloaded is ever run.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <atomic>
#include <functional>

namespace platform {

// https anywhere; http only to a loopback address (a local server in tests).
bool isAllowedDownloadAddress(const QString& url);

// The SHA-256 of a file's bytes, read in blocks; empty when the file cannot be read.
QByteArray fileSha256(const QString& path);
// Whether signature (64 bytes) is a valid Ed25519 signature by publicKey (32 raw bytes) over the
// SHA-256 of the file. Any error counts as a failed check.
bool verifyFileSignature(const QString& path, const QByteArray& signature, const QByteArray& publicKey);

class DownloadCurl {
public:
    DownloadCurl();
    ~DownloadCurl();
    DownloadCurl(const DownloadCurl&) = delete;
    DownloadCurl& operator=(const DownloadCurl&) = delete;

    QString OptionURL;
    // The target file; it appears only after a good signature check.
    QString dest;
    // Sets the caption of the button that shows the progress ("Downloading...", "Downloading 25%",
    // "Failed"); called at most ten times a second, and always for the last figure.
    std::function<void(const QString&)> but;
    // Lets the program handle pending events during the transfer (which runs on the UI thread).
    std::function<void()> processEvents;
    // The signing key the installer must carry (32 raw bytes of an Ed25519 public key).
    QByteArray publicKey;
    // Told the kept file after a good check: the program shows it in its folder (never runs it).
    std::function<void(const QString&)> accepted;
    // Certificate authorities to trust (PEM) instead of the system's; tests trust their own.
    QString caFile;
    // Set by a caller to stop the running transfer; a cancelled download keeps no file.
    std::atomic<bool> Cancel{false};
    // A larger installer is not the program's: the transfer stops and keeps nothing.
    qint64 maxBytes = qint64(512) * 1024 * 1024;

    // Runs the transfer synchronously; the handlers below run inside. True when the file was kept.
    bool Perform();
    // The HTTP status of the last answer (0 when none came).
    long GetInfoResponseCode() const { return responseCode; }
    // Why the last transfer kept no file, in words ("no network", "certificate refused",
    // "signature not valid", "too large", ...); empty after success or a cancel.
    QString failure() const { return mFailure; }
    bool isRunning() const { return running; }

    // The transfer's handlers (public for the transfer callbacks).
    bool Event_Progress(qint64 dltotal, qint64 dlnow);
    size_t Event_Write(const char* data, size_t size);
    void Event_Finished();

private:
    void setCaption(const QString& text, bool force);
    QString partPath() const;
    // The detached signature at OptionURL + ".sig"; empty when it cannot be had.
    QByteArray fetchSignature();
    void discard();
    void fail(const QString& why);

    QFile b;
    long responseCode = 0;
    bool running = false;
    bool kept = false;
    bool writeFailed = false;
    bool tooLarge = false;
    int transferResult = 0; // libcurl's code of the transfer
    qint64 received = 0;
    QString mFailure;
    QString lastCaption;
    QElapsedTimer sinceCaption;
};

} // namespace platform
