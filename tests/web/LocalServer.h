#pragma once
// A small HTTP(S) server on the loopback address, on a thread of its own so that code under test
// may block the test's thread. Each path answers as set; every request is recorded.
#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>

#include <atomic>
#include <thread>

struct ServedAnswer {
    ServedAnswer(int status_ = 200, QByteArray body_ = {}, bool sendLength_ = true, int pieces_ = 1, int pauseMs_ = 0,
                 QByteArray extraHeaders_ = {})
        : status(status_), body(std::move(body_)), sendLength(sendLength_), pieces(pieces_), pauseMs(pauseMs_),
          extraHeaders(std::move(extraHeaders_)) {}
    static ServedAnswer silence() {
        ServedAnswer a;
        a.silent = true;
        return a;
    }
    int status = 200;
    QByteArray body;
    bool sendLength = true;     // false: no Content-Length, the end of the body is the close
    int pieces = 1;             // the body goes in this many parts...
    int pauseMs = 0;            // ...with this long a pause after each but the last
    QByteArray extraHeaders;    // e.g. "Location: https://x/\r\n"
    bool silent = false;        // accept, read the request, then say nothing until stopped
};

struct SeenRequest {
    QByteArray method, path, body;
};

// A self-signed certificate for 127.0.0.1 and its key, in PEM.
struct TestCertificate {
    QByteArray certificatePem, keyPem;
    static TestCertificate make();
};

class LocalServer {
public:
    // With a certificate the server speaks TLS.
    explicit LocalServer(const TestCertificate* tls = nullptr);
    ~LocalServer();

    void answer(const QByteArray& path, const ServedAnswer& a);
    QString base() const; // "http(s)://127.0.0.1:port"
    quint16 port() const { return boundPort; }
    QList<SeenRequest> requests() const;
    int count(const QByteArray& path) const;

    // A loopback port nothing listens on.
    static quint16 closedPort();

private:
    void run();
    ServedAnswer answerFor(const QByteArray& path) const;

    const TestCertificate* cert;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<quint16> boundPort{0};
    mutable QMutex lock;
    QMap<QByteArray, ServedAnswer> answers;
    QList<SeenRequest> seen;
};
