#pragma once
// What the targets whose readers take a path or show messages share: a file the input is written
// to, and dialogs that answer nothing and never block.
#include "platform/Dialogs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

class SilentDialogs final : public platform::DialogSeam {
public:
    int ask(const QString&, const QStringList&, int, int cancelButton, platform::MessageIcon,
            const QString&) override {
        return cancelButton;
    }
    void message(const QString&, platform::MessageIcon, const QString&) override {}
    QString askText(const QString&, const QString&, const QString&, bool* ok) override {
        if (ok) *ok = false;
        return {};
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFiles(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    bool openUrl(const QUrl&) override { return false; }
    int runDialog(QDialog&) override { return 0; }
};

// Installs the silent dialogs once and gives the path the input is written to, in a folder of its
// own that goes with the process. The folder is in memory where it can be: a disk write a run costs
// more than the readers.
class InputFile {
public:
    explicit InputFile(const QString& name)
        : folder(QDir(QStringLiteral("/dev/shm")).exists()
                     ? QStringLiteral("/dev/shm/kestrova-fuzz-XXXXXX")
                     : QDir::tempPath() + QStringLiteral("/kestrova-fuzz-XXXXXX")) {
        static SilentDialogs silent;
        platform::setDialogs(&silent);
        if (!folder.isValid()) std::abort();
        path = folder.filePath(name);
    }

    const QString& write(const std::uint8_t* data, std::size_t size) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
        return path;
    }

private:
    QTemporaryDir folder;
    QString path;
};

// A property of the reader that does not hold: a finding, like a crash.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);              \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
