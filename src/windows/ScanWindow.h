#pragma once
// The scanner's hidden owner: chooses the device, runs an acquisition on a worker thread, and on
// the UI thread hands the picture to the picture import through the clipboard. The worker's ready
// and close reports arm 100 ms one-shot timers; the device closes only after the import window.
#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class CommandRegistry;
class QTimer;

namespace platform {
class ScanSession;
}

class ScanWindow : public QObject {
    Q_OBJECT
public:
    // The one scanner window of the run, made on first use.
    static ScanWindow& instance();

    // Our device chooser; a cancelled choice keeps the earlier one.
    void DoSelectDevice();
    // Starts a scan on the chosen device (the first one when none was chosen) and returns at once;
    // says so when no scanner is there.
    void doGetPicture();
    // Fetches the ready picture into the import, then closes the device.
    void DoTransfer();
    // Closes the device without importing.
    void DoClose();
    // Stops a running scan (the device then closes with no import).
    void cancel() { cancelFlag = true; }
    bool isBusy() const { return busy; }

    QTimer* CloseTimer = nullptr;
    QTimer* TransferTimer = nullptr;
    // The last SANE status, in decimal (the hidden status text).
    QString StaticText1 = QStringLiteral("Untitled");
    QString chosenDevice;
    // Where a scanned picture goes after the clipboard: the import window, modally. Tests
    // replace it.
    std::function<void(const QImage&)> importPicture;

signals:
    // After the device has been closed, by either road.
    void deviceClosed();

private:
    explicit ScanWindow(QObject* parent);
    void handOver(const QImage& picture, const QString& errorText);
    void finishScan(std::shared_ptr<platform::ScanSession> opened, int status);

    std::shared_ptr<platform::ScanSession> session;
    std::atomic<bool> cancelFlag{false};
    bool busy = false;
};

// "Scan an Image..." and "TWAIN Source...".
void registerScanCommands(CommandRegistry& registry);
