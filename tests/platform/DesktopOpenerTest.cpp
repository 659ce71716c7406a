// The desktop's opener as it behaves: one that finds no program for the file exits at once with a
// failure, one that found a viewer exits with success, and a plain desktop's stays until the viewer
// closes. Stand-ins for it on PATH, so nothing on the machine is opened.
#include "platform/DesktopOpener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class DesktopOpener : public ::testing::Test {
protected:
    void SetUp() override { oldPath = qgetenv("PATH"); }
    void TearDown() override { qputenv("PATH", oldPath); }
    // An xdg-open that runs the given shell lines and records what it was asked to open.
    void useOpener(const QByteArray& body) {
        const QString script = QDir(bin.path()).filePath(QStringLiteral("xdg-open"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QDir(bin.path()).filePath("asked").toUtf8() + "'\n" + body + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin.path().toUtf8() + ":/usr/bin:/bin");
    }
    QString asked() const {
        QFile f(QDir(bin.path()).filePath(QStringLiteral("asked")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir bin;
    QByteArray oldPath;
};

TEST_F(DesktopOpener, TellsANoProgramAnswerFromAnOpenedFile) {
    const struct {
        const char* body;
        bool opened;
    } cases[] = {
        {"exit 3", false}, // xdg-open: no program found for the file
        {"exit 4", false}, // the program it found failed
        {"exit 0", true},
        {"sleep 5", true}, // still showing the file when the wait ends
    };
    const QString file = QDir(bin.path()).filePath(QStringLiteral("My Book.pdf"));
    for (const auto& c : cases) {
        useOpener(c.body);
        EXPECT_EQ(platform::openWithDesktop(QUrl::fromLocalFile(file), 500), c.opened) << c.body;
        EXPECT_EQ(asked(), file) << c.body; // the path itself, spaces and all, as one argument
    }
    useOpener("exit 0");
    EXPECT_TRUE(platform::openWithDesktop(QUrl(QStringLiteral("https://kestrova.org/help/manual.pdf"))));
    EXPECT_EQ(asked(), QStringLiteral("https://kestrova.org/help/manual.pdf"));
    EXPECT_FALSE(platform::openWithDesktop(QUrl()));
}

} // namespace
