// Scanning with SANE's "test" backend: the picture reaches the clipboard and the import window,
// and the device is closed after the import on every road (picture, cancel, failed import).
#include "AppFixture.h"
#include "base/Strings.h"
#include "import/ui/ImportCommands.h"
#include "platform/Scanner.h"
#include "windows/ScanWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// With no scanner the commands say so, and nothing is left running. SANE reads its configuration
// once per process, so this runs in a child process of its own with an empty one.
TEST(NoScanner, BothCommandsSaySo) {
    if (qEnvironmentVariableIsSet("KESTROVA_NO_SCANNER_CHILD")) {
        ScriptedDialogs& dialogs = scriptedDialogs();
        dialogs.clear();
        ScanWindow& w = ScanWindow::instance();
        w.doGetPicture();
        w.DoSelectDevice();
        EXPECT_EQ(dialogs.messages(), QStringList(2, Strings::get("msgNoScanner")));
        EXPECT_FALSE(w.isBusy());
        return;
    }
    QTemporaryDir config;
    writeAll(config.filePath("dll.conf"), "");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KESTROVA_NO_SCANNER_CHILD", "1");
    env.insert("SANE_CONFIG_DIR", config.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=NoScanner.BothCommandsSaySo"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

class Scanning : public AppFixture {
protected:
    static void SetUpTestSuite() {
        // The "test" backend is off in the system's configuration; this run names it alone. Reads
        // are slowed so a cancel lands while the scan runs.
        config = new QTemporaryDir();
        writeAll(config->filePath("dll.conf"), "test\n");
        writeAll(config->filePath("test.conf"), "number_of_devices 2\nmode Color\ndepth 8\nresolution 50.0\n"
                                                "test-picture \"Color pattern\"\nread-limit true\n"
                                                "read-limit-size 4096\nread-delay true\nread-delay-duration 20000\n"
                                                "br_x 80.0\nbr_y 100.0\n");
        qputenv("SANE_CONFIG_DIR", config->path().toLocal8Bit());
    }
    void SetUp() override {
        AppFixture::SetUp();
        ScanWindow& w = ScanWindow::instance();
        w.chosenDevice.clear();
        w.importPicture = [this](const QImage& picture) {
            imported = picture;
            closedDuringImport = platform::ScanSession::closedCount() != closedBefore;
            clipboardDuringImport = QGuiApplication::clipboard()->image();
            if (importFails) throw std::runtime_error("import window failed");
        };
        closedBefore = platform::ScanSession::closedCount();
    }
    // Scans and waits until the device is closed; false when it never was.
    bool scan(bool cancelAtOnce = false) {
        ScanWindow& w = ScanWindow::instance();
        QSignalSpy closed(&w, &ScanWindow::deviceClosed);
        w.doGetPicture();
        if (cancelAtOnce) w.cancel();
        return closed.wait(20000);
    }

    static inline QTemporaryDir* config = nullptr;
    QImage imported, clipboardDuringImport;
    bool closedDuringImport = true;
    bool importFails = false;
    int closedBefore = 0;
};

TEST_F(Scanning, PictureGoesThroughTheClipboardIntoTheImportBeforeTheClose) {
    ASSERT_TRUE(scan());
    ASSERT_FALSE(imported.isNull());
    // 80 x 100 mm at 50 dpi.
    EXPECT_NEAR(imported.width(), 157, 1);
    EXPECT_NEAR(imported.height(), 196, 1);
    EXPECT_GT(imported.pixelColor(imported.width() / 2, imported.height() / 2).saturation(), 0)
        << "the colour pattern arrives in colour";
    EXPECT_EQ(clipboardDuringImport.convertToFormat(QImage::Format_RGB32), imported.convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(closedDuringImport) << "the device stays open until the import window has closed";
    EXPECT_EQ(platform::ScanSession::closedCount(), closedBefore + 1);
    EXPECT_FALSE(ScanWindow::instance().isBusy());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Scanning, CancelClosesTheDeviceWithNoImport) {
    ASSERT_TRUE(scan(true));
    EXPECT_TRUE(imported.isNull());
    EXPECT_EQ(platform::ScanSession::closedCount(), closedBefore + 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Scanning, FailedImportIsToldAndTheDeviceStillCloses) {
    importFails = true;
    ASSERT_TRUE(scan());
    EXPECT_FALSE(imported.isNull());
    EXPECT_EQ(dialogs.messages(), QStringList{Strings::get("msgScanTransfer")});
    EXPECT_EQ(platform::ScanSession::closedCount(), closedBefore + 1);
}

TEST_F(Scanning, OurChooserPicksTheDeviceOfLaterScans) {
    ScanWindow& w = ScanWindow::instance();
    dialogs.answer(1);
    w.DoSelectDevice();
    EXPECT_EQ(w.chosenDevice, "test:1");
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown.front().buttons.size(), 3) << "two devices and Cancel";
    // Cancelling the chooser keeps the earlier choice.
    w.DoSelectDevice();
    EXPECT_EQ(w.chosenDevice, "test:1");
    ASSERT_TRUE(scan());
    EXPECT_FALSE(imported.isNull());
}

// The real import window opens on the scan (the scripted user closes it).
TEST_F(Scanning, ImportWindowOpensOnTheScan) {
    useChartFolders();
    ScanWindow::instance().importPicture = [](const QImage& picture) {
        import::importPicture(picture, import::PictureSource::Other, QStringLiteral("Scan"));
    };
    QString shownWindow;
    dialogs.act([&shownWindow](QDialog& d) {
        shownWindow = d.objectName();
        d.resize(d.sizeHint().expandedTo(d.size()));
        const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
        if (!folder.isEmpty()) d.grab().save(QDir(folder).filePath("scan-import.png"));
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(scan());
    EXPECT_FALSE(shownWindow.isEmpty());
    EXPECT_EQ(platform::ScanSession::closedCount(), closedBefore + 1);
}

} // namespace
