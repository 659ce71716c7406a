#pragma once
// Scanning over SANE: the devices it sees, and one acquisition from a device into a QImage. The
// device stays open until its ScanSession goes, so whatever the caller does with the picture comes
// before the close; every path out closes it.
#include <QImage>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

namespace platform {

struct ScannerDevice {
    QString name;        // SANE's device name, used to open it
    QString description; // vendor and model, for the chooser
};

// Initialises SANE once per run; false when it cannot be used.
bool scannerAvailable();
// The devices SANE sees now (none when it cannot be used).
QList<ScannerDevice> scannerDevices();

// One open device and, after acquire(), its picture. Closing (cancel, then close) happens in
// close() or the destructor, whichever comes first.
class ScanSession {
public:
    ~ScanSession();
    ScanSession(const ScanSession&) = delete;
    ScanSession& operator=(const ScanSession&) = delete;

    // Opens a device by its SANE name; null (with a SANE status in *status) when it cannot be.
    static std::unique_ptr<ScanSession> open(const QString& device, int* status);

    // Starts the device and reads every frame into a picture; cancel (checked between blocks)
    // stops it. Returns the SANE status of the read (0 when the picture is whole).
    int acquire(const std::atomic<bool>* cancel);
    const QImage& picture() const { return image; }
    bool isOpen() const { return handle != nullptr; }
    void close();

    // How many sessions were closed in this run (tests check that every path closes).
    static int closedCount();

private:
    ScanSession() = default;
    void* handle = nullptr;
    QImage image;
};

} // namespace platform
