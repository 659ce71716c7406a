/*
 * Serves HTTP or HTTPS on a loopback port from a background thread, one connection at a time, and
 * makes the certificate for the TLS case. The constructor returns only once the port is known, so
 * base() works straight away. For each complete request the thread records it, looks up the answer
 * by path, writes it in pieces and closes the connection. Because recording comes first, a client
 * that has its reply will find its request in requests(). The answers and the record are shared
 * between threads under one mutex.
 */
#include "LocalServer.h"

#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <semaphore>

namespace {

// The pointer leads into the BIO's own buffer; the returned array is a copy, so the caller may
// free the BIO.
QByteArray bioText(BIO* bio) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(n));
}

// Hands over raw descriptors, so each connection can become a TLS socket.
class DescriptorServer : public QTcpServer {
public:
    // Filled in place of QTcpServer's own queue, so the serving loop checks this list to see
    // whether a connection has come.
    QList<qintptr> pending;

protected:
    void incomingConnection(qintptr fd) override { pending.push_back(fd); }
};

} // namespace

TestCertificate TestCertificate::make() {
    TestCertificate out;
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* x = X509_new();
    // Versions count from zero, so 2 means X.509 v3, which the extensions below need.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600 * 24);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate requires.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    // Clients match a numeric host against an IP entry here. X509_add_ext stores a copy, so the
    // extension is freed afterwards.
    if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
        X509_add_ext(x, san, -1);
        X509_EXTENSION_free(san);
    }
    if (X509_EXTENSION* bc = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE")) {
        X509_add_ext(x, bc, -1);
        X509_EXTENSION_free(bc);
    }
    // Comes after all the fields and extensions, because the signature covers them.
    X509_sign(x, key, EVP_sha256());
    BIO* c = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(c, x);
    out.certificatePem = bioText(c);
    BIO_free(c);
    BIO* k = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    out.keyPem = bioText(k);
    BIO_free(k);
    X509_free(x);
    EVP_PKEY_free(key);
    return out;
}

LocalServer::LocalServer(const TestCertificate* tls) : cert(tls) {
    std::binary_semaphore ready(0);
    thread = std::thread([this, &ready] {
        // Created inside the thread, since Qt sockets must be used in the thread they belong to.
        DescriptorServer server;
        server.listen(QHostAddress::LocalHost, 0);
        boundPort = server.serverPort();
        ready.release();
        while (!stop) {
            // The short wait lets the loop notice stop within about 20 ms when idle.
            if (server.pending.isEmpty()) server.waitForNewConnection(20);
            if (server.pending.isEmpty()) continue;
            std::unique_ptr<QSslSocket> socket(new QSslSocket());
            socket->setSocketDescriptor(server.pending.takeFirst());
            if (cert) {
                socket->setLocalCertificate(QSslCertificate(cert->certificatePem));
                socket->setPrivateKey(QSslKey(cert->keyPem, QSsl::Ec));
                socket->startServerEncryption();
                // A client that rejects the certificate ends here, before anything is recorded.
                if (!socket->waitForEncrypted(5000)) continue;
            }
            // The handshake may already have brought the request in.
            QByteArray request = socket->readAll();
            while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(3000)) request += socket->readAll();
            const qsizetype headEnd = request.indexOf("\r\n\r\n");
            if (headEnd < 0) continue;
            const QByteArray head = request.left(headEnd);
            QByteArray body = request.mid(headEnd + 4);
            qsizetype length = 0;
            for (const QByteArray& line : head.split('\n'))
                if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
            while (body.size() < length && socket->waitForReadyRead(3000)) body += socket->readAll();
            const QList<QByteArray> first = head.left(head.indexOf('\r')).split(' ');
            const QByteArray path = first.value(1);
            {
                // Held only for this block: answerFor() takes the same non-recursive mutex and
                // would deadlock.
                QMutexLocker hold(&lock);
                seen.push_back({first.value(0), path, body});
            }
            const ServedAnswer a = answerFor(path);
            if (a.silent) {
                while (!stop) QThread::msleep(20);
                break;
            }
            QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + " Answer\r\nConnection: close\r\n" +
                             a.extraHeaders;
            if (a.sendLength) out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
            out += "\r\n";
            socket->write(out);
            // The last piece takes the remainder: 10 bytes in 3 pieces go as 3, 3 and 4.
            const qsizetype piece = a.body.size() / qMax(1, a.pieces);
            for (int i = 0; i < a.pieces; ++i) {
                const qsizetype from = piece * i;
                const qsizetype n = i + 1 == a.pieces ? a.body.size() - from : piece;
                socket->write(a.body.constData() + from, n);
                // No event loop runs here, so each piece must be pushed out before the pause.
                while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(3000)) {}
                if (a.pauseMs > 0 && i + 1 < a.pieces) QThread::msleep(a.pauseMs);
            }
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState) socket->waitForDisconnected(1000);
        }
    });
    ready.acquire();
}

LocalServer::~LocalServer() {
    // Set before the join, or the thread would never end. A reply in progress is finished first.
    stop = true;
    thread.join();
}

void LocalServer::answer(const QByteArray& path, const ServedAnswer& a) {
    QMutexLocker hold(&lock);
    answers[path] = a;
}

ServedAnswer LocalServer::answerFor(const QByteArray& path) const {
    QMutexLocker hold(&lock);
    return answers.value(path, ServedAnswer{404, "not here"});
}

QString LocalServer::base() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(cert ? QStringLiteral("https") : QStringLiteral("http")).arg(boundPort);
}

QList<SeenRequest> LocalServer::requests() const {
    QMutexLocker hold(&lock);
    return seen;
}

int LocalServer::count(const QByteArray& path) const {
    int n = 0;
    // Works on the copy from requests(), which does its own locking.
    for (const SeenRequest& r : requests()) n += r.path == path;
    return n;
}

quint16 LocalServer::closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close(), after which serverPort() returns 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
