/*
 * Runs a scan from menu command to import. A worker thread opens the device and acquires the
 * picture, then queues finishScan back to the window's own thread, which takes over the session
 * and arms one of two timers: transfer when there is a picture, close otherwise. Both roads end in
 * DoClose, which releases the session and clears the busy flag that blocks a second scan. If the
 * device cannot be opened, finishScan clears the flag itself and no timer runs.
 */
#include "windows/ScanWindow.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "import/ui/ImportCommands.h"
#include "platform/Dialogs.h"
#include "platform/Scanner.h"

#include <QApplication>
#include <QClipboard>
#include <QThread>
#include <QTimer>

#include <stdexcept>

namespace {

void noScanner() { platform::showMessage(Strings::get("msgNoScanner"), platform::MessageIcon::Warning); }

} // namespace

ScanWindow& ScanWindow::instance() {
    // Parented to the application object, which deletes it, so nothing else should.
    static ScanWindow* window = new ScanWindow(qApp);
    return *window;
}

ScanWindow::ScanWindow(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("ScanWindow"));
    CloseTimer = new QTimer(this);
    TransferTimer = new QTimer(this);
    for (QTimer* timer : {CloseTimer, TransferTimer}) {
        timer->setSingleShot(true);
        timer->setInterval(100);
    }
    connect(CloseTimer, &QTimer::timeout, this, &ScanWindow::DoClose);
    connect(TransferTimer, &QTimer::timeout, this, &ScanWindow::DoTransfer);
    importPicture = [](const QImage& picture) {
        import::importPicture(picture, import::PictureSource::Other, QStringLiteral("Scan"));
    };
}

void ScanWindow::DoSelectDevice() {
    const QList<platform::ScannerDevice> devices = platform::scannerDevices();
    if (devices.isEmpty()) return noScanner();
    QStringList buttons;
    for (const auto& device : devices) buttons << device.description + QStringLiteral(" (") + device.name + u')';
    buttons << Strings::get("bCancel");
    const int chosen = platform::dialogs().ask(Strings::get("lScannerChoice"), buttons, 0, int(devices.size()),
                                               platform::MessageIcon::Question, QStringLiteral("TWAIN"));
    // Cancel is the last button, at index devices.size(): with two scanners it is 2. That answer
    // and a negative one both fail this test and leave the earlier choice in place.
    if (chosen >= 0 && chosen < devices.size()) chosenDevice = devices[chosen].name;
}

void ScanWindow::doGetPicture() {
    // The flag stays set through the import window too, so a request made during a scan or its
    // import is silently dropped.
    if (busy) return;
    QString device = chosenDevice;
    if (device.isEmpty()) {
        const QList<platform::ScannerDevice> devices = platform::scannerDevices();
        if (devices.isEmpty()) return noScanner();
        device = devices.front().name;
    }
    busy = true;
    // Cleared before the worker starts; a cancel left over from an earlier scan would otherwise
    // stop this one.
    cancelFlag = false;
    // Open, start and read off the UI thread; the outcome comes back as a queued call.
    QThread* worker = QThread::create([this, device] {
        // The device name was captured by value, so choosing another scanner meanwhile does not
        // touch the running scan.
        int status = 0;
        std::shared_ptr<platform::ScanSession> opened = platform::ScanSession::open(device, &status);
        // The worker gets the address of the atomic flag, which is how cancel() reaches it from
        // another thread. If opening failed, the status set by open is passed on instead.
        if (opened) status = opened->acquire(&cancelFlag);
        QMetaObject::invokeMethod(this, [this, opened, status] { finishScan(opened, status); }, Qt::QueuedConnection);
    });
    // The thread object deletes itself once it has finished, as nobody keeps a pointer to it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void ScanWindow::finishScan(std::shared_ptr<platform::ScanSession> opened, int status) {
    StaticText1 = QString::number(status);
    if (!opened) {
        busy = false;
        Routines::WriteLog(Strings::get("msgScannerProblem"));
        platform::showMessage(Strings::get("msgScannerProblem"), platform::MessageIcon::Warning);
        return;
    }
    // The worker is done with it: from here the UI thread owns the device and closes it.
    session = std::move(opened);
    // Any other outcome, a cancelled scan included, closes the device without a message.
    if (status == 0 && !session->picture().isNull()) TransferTimer->start();
    else CloseTimer->start();
}

void ScanWindow::handOver(const QImage& picture, const QString& errorText) {
    // Exceptions must not escape into Qt's event loop, since this runs from a timer. The clipboard
    // is filled first, so a failed import still leaves the picture there.
    try {
        // The scan takes the clipboard's place, as a picture copied from elsewhere would.
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(picture);
        if (importPicture) importPicture(picture);
    } catch (const std::exception& e) {
        Routines::WriteLog(errorText + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        platform::showMessage(errorText, platform::MessageIcon::Warning);
    }
}

void ScanWindow::DoTransfer() {
    // The device may have been closed between arming the timer and its firing.
    if (!session) return;
    // Closed on every way out of here, after the import window.
    struct CloseAfter {
        ScanWindow* w;
        ~CloseAfter() { w->DoClose(); }
    } closeAfter{this};
    const QImage picture = session->picture();
    if (picture.isNull()) Routines::WriteLog(QStringLiteral("TransferImage returned nil picture."));
    else handOver(picture, Strings::get("msgScanTransfer"));
}

void ScanWindow::DoClose() {
    // Works without a session as well: the state is still reset and the signal sent. The busy flag
    // is cleared before the signal, so a receiver can start the next scan at once.
    if (session) session->close();
    session.reset();
    StaticText1 = QStringLiteral("0");
    busy = false;
    emit deviceClosed();
}

void registerScanCommands(CommandRegistry& registry) {
    registry.addApp(QStringLiteral("AdvancedImageImportScananImage"), [](Kestrova& app) {
        // The scan becomes a new chart: with four open, say so before the scanner starts.
        if (!app.canOpenAnotherChart(true)) return;
        // Catches only what is thrown before the worker takes over; a device that fails to open is
        // reported later by finishScan.
        try {
            ScanWindow::instance().doGetPicture();
        } catch (const std::exception&) {
            Routines::WriteLog(Strings::get("msgScannerProblem"));
            platform::showMessage(Strings::get("msgScannerProblem"), platform::MessageIcon::Warning);
        }
    });
    registry.addApp(QStringLiteral("TWAINSource"), [](Kestrova&) {
        try {
            ScanWindow::instance().DoSelectDevice();
        } catch (const std::exception&) {
        }
    });
}
