// Shared main of every test executable: headless Qt, a private HOME, scripted dialogs.
#include "ScriptedDialogs.h"
#include "app/Application.h"
#include "platform/PopupMenu.h"

#include <QApplication>
#include <QCursor>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A pop-up that a test does not answer is dismissed rather than waited on.
QAction* dismissPopup(QMenu&, const QPoint&) {
    return nullptr;
}

// Each test starts with no scripted answers and pop-ups dismissed, whatever the test before it
// left installed (a real menu's exec would wait for a click that never comes), and with the pointer
// over no window: a window shown under the pointer a test left behind gets its enter event (over
// the palette list that switches the chart canvas off).
class ClearDialogs : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        scriptedDialogs().clear();
        platform::setPopupChooser(dismissPopup);
        QCursor::setPos(-10000, -10000);
    }
};
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing a test does may reach the real user's folders.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kestrova-test-XXXXXX"));
    if (!home.isValid()) return 2;
    const QByteArray h = home.path().toLocal8Bit();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_RUNTIME_DIR", h + "/.runtime");
    QDir().mkpath(home.path() + QStringLiteral("/.runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/.runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("LANG", "en_US.UTF-8");

    ::testing::InitGoogleTest(&argc, argv);
    QApplication qapp(argc, argv);
    // The process as the program's own start-up prepares it (a write past a file-size limit fails
    // instead of ending the process), so the tests meet what users meet.
    KestrovaApplication::prepareProcess();
    KestrovaApplication::setIdentity();
    platform::setDialogs(&scriptedDialogs());
    platform::setPopupChooser(dismissPopup);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearDialogs);
    return RUN_ALL_TESTS();
}
