/*
 * Scans pictures through the SANE library. open yields a session owning one device handle; acquire
 * runs start, parameters and read for each frame, gathers raw bytes in a band and has placeFrame
 * turn its whole lines into pixels. The picture is published in the session only after the last
 * frame, and close, also run by the destructor, gives the handle back. Library start-up and the
 * count of closed sessions are shared by the whole process.
 */
#include "platform/Scanner.h"

#include <sane/sane.h>

#include <QByteArray>

#include <cstring>
#include <mutex>
#include <vector>

namespace platform {
namespace {

std::atomic<int> closed{0};

// The first call decides for the process: a failed start is remembered and not tried again.
bool initSane() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        SANE_Int version = 0;
        ready = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    });
    return ready;
}

// Lines of one frame into the picture from firstRow on; 8-bit grey, RGB (in one frame or three) and 1-bit line art.
void placeFrame(QImage& image, const SANE_Parameters& p, const QByteArray& data, int lines, int firstRow) {
    // Lines beyond the picture's height are dropped, so a device sending more than it announced
    // cannot write past the image.
    for (int y = 0; y < lines && firstRow + y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * p.bytes_per_line;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(firstRow + y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb& px = out[x];
            int v = 0;
            // Eight pixels share a byte, leftmost in the high bit, and a set bit is black: pixel
            // 10 is bit 5 of byte 1.
            if (p.depth == 1) v = (row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
            else if (p.depth == 16) v = row[(p.format == SANE_FRAME_RGB ? 3 * x : x) * 2 + 1];
            else v = row[p.format == SANE_FRAME_RGB ? 3 * x : x];
            switch (p.format) {
            case SANE_FRAME_RGB: {
                const int step = p.depth == 16 ? 2 : 1;
                const uchar* c = row + qsizetype(3 * x) * step;
                px = p.depth == 16 ? qRgb(c[1], c[3], c[5]) : qRgb(c[0], c[1], c[2]);
                break;
            }
            // A single-colour frame sets its own channel and keeps the other two, so three passes
            // over the same rows add up to full colour.
            case SANE_FRAME_RED: px = qRgb(v, qGreen(px), qBlue(px)); break;
            case SANE_FRAME_GREEN: px = qRgb(qRed(px), v, qBlue(px)); break;
            case SANE_FRAME_BLUE: px = qRgb(qRed(px), qGreen(px), v); break;
            default: px = qRgb(v, v, v); break;
            }
        }
    }
}

} // namespace

bool scannerAvailable() { return initSane(); }

QList<ScannerDevice> scannerDevices() {
    QList<ScannerDevice> list;
    if (!initSane()) return list;
    const SANE_Device** devices = nullptr;
    // SANE_FALSE includes network scanners. The array ends with a null entry and belongs to the
    // library, hence the copies into QString.
    if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices) return list;
    for (int i = 0; devices[i]; ++i) {
        const SANE_Device* d = devices[i];
        list.push_back({QString::fromUtf8(d->name),
                        QString::fromUtf8(d->vendor) + u' ' + QString::fromUtf8(d->model)});
    }
    return list;
}

std::unique_ptr<ScanSession> ScanSession::open(const QString& device, int* status) {
    // Stands when the library did not start; otherwise sane_open's own status replaces it.
    if (status) *status = SANE_STATUS_INVAL;
    if (!initSane()) return nullptr;
    SANE_Handle handle = nullptr;
    const SANE_Status s = sane_open(device.toUtf8().constData(), &handle);
    if (status) *status = s;
    if (s != SANE_STATUS_GOOD || !handle) return nullptr;
    std::unique_ptr<ScanSession> session(new ScanSession());
    session->handle = handle;
    return session;
}

int ScanSession::acquire(const std::atomic<bool>* cancel) {
    if (!handle) return SANE_STATUS_INVAL;
    image = {};
    const auto h = static_cast<SANE_Handle>(handle);
    SANE_Status s = SANE_STATUS_GOOD;
    QImage built;
    for (;;) {
        s = sane_start(h);
        if (s != SANE_STATUS_GOOD) return s;
        SANE_Parameters p{};
        s = sane_get_parameters(h, &p);
        if (s != SANE_STATUS_GOOD) return s;
        // A hand scanner's unknown length (-1) is not supported; so is a picture past what the
        // import can take many times over.
        if (p.lines <= 0 || p.pixels_per_line <= 0 || p.bytes_per_line <= 0 || p.lines > 40000 ||
            p.pixels_per_line > 40000)
            return SANE_STATUS_UNSUPPORTED;
        // Made for the first frame only; later colour frames are merged into the same picture.
        if (built.isNull()) {
            built = QImage(p.pixels_per_line, p.lines, QImage::Format_RGB32);
            if (built.isNull()) return SANE_STATUS_NO_MEM;
            // New image memory is uninitialised, so rows a short frame never delivers stay black.
            built.fill(Qt::black);
        }
        // Lines go into the picture as they arrive; only a band of raw lines is held at a time.
        const qsizetype bandLines = qMax(1, (1 << 20) / p.bytes_per_line);
        // A whole number of lines, about 1 MiB: 7440 bytes a line gives 140 lines. A line longer
        // than that still gets a band of one.
        QByteArray band(bandLines * p.bytes_per_line, Qt::Uninitialized);
        qsizetype filled = 0;
        int row = 0;
        for (;;) {
            // Checked before every read of at most 64 KiB. The handle stays open after a cancel
            // and is released by close.
            if (cancel && cancel->load()) {
                sane_cancel(h);
                return SANE_STATUS_CANCELLED;
            }
            SANE_Int got = 0;
            const auto want = SANE_Int(qMin<qsizetype>(band.size() - filled, 1 << 16));
            s = sane_read(h, reinterpret_cast<SANE_Byte*>(band.data() + filled), want, &got);
            if (s == SANE_STATUS_EOF) break;
            if (s != SANE_STATUS_GOOD) return s;
            if (got < 0) return SANE_STATUS_IO_ERROR;
            filled += got;
            const int whole = int(filled / p.bytes_per_line);
            // Reads may end in mid-line, so bytes collect until the band is full and its lines are
            // complete.
            if (filled == band.size() || whole >= bandLines) {
                placeFrame(built, p, band, whole, row);
                row += whole;
                const qsizetype used = qsizetype(whole) * p.bytes_per_line;
                std::memmove(band.data(), band.constData() + used, size_t(filled - used));
                filled -= used;
            }
        }
        // The lines left in a partly filled band; an incomplete last line is dropped by the
        // division.
        placeFrame(built, p, band, int(filled / p.bytes_per_line), row);
        if (p.last_frame) break;
    }
    // Reached on success alone: after an error or a cancel the picture stays null, as cleared at
    // the start.
    image = built;
    return SANE_STATUS_GOOD;
}

void ScanSession::close() {
    if (!handle) return;
    const auto h = static_cast<SANE_Handle>(handle);
    // Cleared first, so a second close, such as the destructor's, returns early and the session is
    // counted once.
    handle = nullptr;
    sane_cancel(h);
    sane_close(h);
    ++closed;
}

ScanSession::~ScanSession() { close(); }

int ScanSession::closedCount() { return closed.load(); }

} // namespace platform
