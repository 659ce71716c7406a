// A 600 dpi A4 scan from SANE's test backend into the import's working picture (time, peak
// memory), and a 200 MB download from a local server against the curl command line (time, how
// often the caption changed). Run by hand: bench_web.
#include "import/ui/ImportCommands.h"
#include "platform/DownloadCurl.h"
#include "platform/Scanner.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sys/resource.h>

#include <atomic>
#include <thread>

namespace {

// Times a scan through SANE's test backend and a large signed download, each run once. The scan
// gets its own configuration folder and goes on into the import's working picture. The download
// comes from Server, which answers on a thread of its own with blocking socket calls, so the
// client under test is free to use the main thread. The memory figure is the process's highest
// point so far in megabytes, and the scan reports only how far it rose above the level before it.
double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// Serves one body at any path and its signature at paths ending ".sig", until stopped.
class Server {
public:
    // The thread reads body and signature through references, so both must outlive the Server. The
    // constructor returns only once the port is known, so url() can be used at once.
    Server(const QByteArray& body, const QByteArray& signature) {
        std::atomic<bool> ready{false};
        thread = std::thread([&, this] {
            // Created inside the thread that uses it, as Qt sockets belong to their thread. No
            // event loop runs here, so data moves only during the waitFor calls.
            QTcpServer server;
            server.listen(QHostAddress::LocalHost, 0);
            // Port 0 above let the system choose a free one. It is stored before ready is set, so
            // the waiting constructor sees the final value.
            port = server.serverPort();
            ready = true;
            while (!stop) {
                // The short wait lets the loop look at stop about every 20 ms, which keeps the
                // destructor from hanging when nobody connects.
                if (!server.waitForNewConnection(20)) continue;
                QTcpSocket* s = server.nextPendingConnection();
                QByteArray request;
                while (!request.contains("\r\n\r\n") && s->waitForReadyRead(3000)) request += s->readAll();
                // The space is the one after the path in the request line, as in "GET
                // /installer.bin.sig HTTP/1.1", so only a path's end matches there.
                const QByteArray& out = request.contains(".sig ") ? signature : body;
                s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(out.size()) +
                         "\r\n\r\n");
                for (qsizetype at = 0; at < out.size(); at += 1 << 20) {
                    s->write(out.constData() + at, qMin<qsizetype>(1 << 20, out.size() - at));
                    // Holds the queue to about 4 MiB, or the socket would buffer a second copy of
                    // the whole body. A wait that fails or takes over 3 seconds ends the holding
                    // back.
                    while (s->bytesToWrite() > (4 << 20) && s->waitForBytesWritten(3000)) {}
                }
                while (s->bytesToWrite() > 0 && s->waitForBytesWritten(3000)) {}
                s->disconnectFromHost();
                delete s;
            }
        });
        while (!ready) std::this_thread::yield();
    }
    ~Server() {
        stop = true;
        thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/installer.bin").arg(port); }

private:
    // Started in the constructor's body, not its initialiser list, because stop and port are
    // declared after it and must exist before the thread uses them.
    std::thread thread;
    std::atomic<bool> stop{false};
    quint16 port = 0;
};

void BM_ScanA4At600ToImport(benchmark::State& state) {
    QTemporaryDir config;
    writeFile(config.filePath("dll.conf"), "test\n");
    // 210 by 297 mm at 600 dpi makes a picture of about 4960 x 7016 pixels.
    writeFile(config.filePath("test.conf"), "mode Color\ndepth 8\nresolution 600.0\ntest-picture \"Color pattern\"\n"
                                            "br_x 210.0\nbr_y 297.0\n");
    // Set before the session is opened, so that SANE finds these files and loads the test backend
    // alone.
    qputenv("SANE_CONFIG_DIR", config.path().toLocal8Bit());
    const double idle = peakRssMb();
    for (auto _ : state) {
        int status = 0;
        auto session = platform::ScanSession::open(QStringLiteral("test:0"), &status);
        if (!session || session->acquire(nullptr) != 0) {
            state.SkipWithError("the test backend did not scan");
            return;
        }
        const QImage working = import::workingPicture(session->picture(), import::PictureSource::Other);
        benchmark::DoNotOptimize(working.width());
        state.counters["scan_w"] = session->picture().width();
        state.counters["scan_h"] = session->picture().height();
        state.counters["import_w"] = working.width();
    }
    state.counters["peak_rss_above_idle_MB"] = peakRssMb() - idle;
}
BENCHMARK(BM_ScanA4At600ToImport)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Download200MB(benchmark::State& state) {
    QByteArray body(200 << 20, Qt::Uninitialized);
    // Writes one byte in every 4096, so that each memory page of the body is touched before the
    // clock starts.
    for (qsizetype i = 0; i < body.size(); i += 4096) body[i] = char(i >> 12);
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* kctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(kctx);
    EVP_PKEY_keygen(kctx, &key);
    EVP_PKEY_CTX_free(kctx);
    // An Ed25519 public key is 32 raw bytes and a signature 64. n carries the buffer's size into
    // each call, so it is set again before signing.
    QByteArray publicKey(32, '\0'), signature(64, '\0');
    size_t n = 32;
    EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(publicKey.data()), &n);
    // The signature is made over the 32 raw bytes of the SHA-256 digest, not over the body itself.
    const QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    EVP_DigestSignInit(md, nullptr, nullptr, nullptr, key);
    n = 64;
    EVP_DigestSign(md, reinterpret_cast<unsigned char*>(signature.data()), &n,
                   reinterpret_cast<const unsigned char*>(digest.constData()), size_t(digest.size()));
    EVP_MD_CTX_free(md);
    EVP_PKEY_free(key);

    // Declared after body and signature, so it is destroyed first and its thread has ended before
    // they go.
    Server server(body, signature);
    QTemporaryDir folder;
    for (auto _ : state) {
        platform::DownloadCurl d;
        int captions = 0, events = 0;
        d.OptionURL = server.url();
        d.dest = folder.filePath("installer.bin");
        d.publicKey = publicKey;
        d.but = [&captions](const QString&) { ++captions; };
        d.processEvents = [&events] { ++events; };
        QElapsedTimer clock;
        clock.start();
        const bool kept = d.Perform();
        const double seconds = double(clock.elapsed()) / 1000.0;
        if (!kept) state.SkipWithError("the download was not kept");
        // The benchmark's own time covers both downloads, so the two are told apart by these
        // counters.
        state.counters["ours_s"] = seconds;
        state.counters["captions_per_s"] = captions / seconds;
        state.counters["events_per_s"] = events / seconds;

        clock.restart();
        QProcess curl;
        // This time includes starting the curl process, and curl fetches the body alone, without
        // the signature.
        curl.start(QStringLiteral("curl"), {"-s", "-o", folder.filePath("by-curl.bin"), server.url()});
        curl.waitForFinished(120000);
        state.counters["curl_cli_s"] = double(clock.elapsed()) / 1000.0;
    }
}
BENCHMARK(BM_Download200MB)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
