#include "AppFixture.h"

#include "base/Routines.h"

#include <QDir>
#include <QFile>

void AppFixture::SetUp() {
    ASSERT_TRUE(tmp.isValid());
    dialogs.clear();
    app = std::make_unique<Kestrova>(documents(), appData());
}

void AppFixture::TearDown() {
    app.reset();
    Routines::bDebug = false;
    Routines::setLogFolders({}, {});
    dialogs.clear();
}

QString AppFixture::readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString testDataPath(const QString& name) { return QDir(QStringLiteral(KESTROVA_TEST_DATA)).filePath(name); }

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
