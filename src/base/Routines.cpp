#include "base/Routines.h"

#include "base/Strings.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "platform/SystemPaths.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>

#include <stdexcept>

#include <unistd.h>

namespace Routines {

Kestrova* theapp = nullptr;
bool bDebug = false;
bool bRoundtoHalves = true;

namespace {
QString documentsOverride;
QString appDataOverride;
QMutex logMutex;

constexpr qint64 kLogLimit = 10000;
constexpr int kLogKeep = 5000;

// __DATE__ is "Mmm dd yyyy"; the stamp is its digits as yyyymmdd.
QString compileDateDigits() {
    QDate d = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}
} // namespace

int buildNumber() { return 1; }

QString buildStamp() {
    static const QString stamp = compileDateDigits();
    return stamp;
}

QString gProgName() { return Strings::lookup(QStringLiteral("Routines.gProgName")); }
QString lMultiply() { return Strings::lookup(QStringLiteral("Routines.lMultiply")); }
QString msNone() { return Strings::lookup(QStringLiteral("Routines.msNone")); }
QString SeeHelp() { return Strings::lookup(QStringLiteral("Routines.SeeHelp")); }
QString tOpenAsChart() { return Strings::lookup(QStringLiteral("Routines.tOpenAsChart")); }

void setLogFolders(const QString& documents, const QString& appData) {
    QMutexLocker lock(&logMutex);
    documentsOverride = documents;
    appDataOverride = appData;
}

QString debugLogPath() {
    QString folder = documentsOverride.isEmpty() ? platform::documentsFolder() : documentsOverride;
    return QDir(folder).filePath(QStringLiteral("stitchdebug.txt"));
}

QString appDataFolder() {
    QMutexLocker lock(&logMutex);
    return appDataOverride.isEmpty() ? platform::appDataFolder() : appDataOverride;
}

QString saveLogPath() { return QDir(appDataFolder()).filePath(QStringLiteral("Savedfiles.log")); }

namespace {

bool openOwnLog(QFile& file, const QString& path, bool append) {
    const int fd = platform::openOwnFileForWriting(path, append);
    if (fd < 0) return false;
    const QIODevice::OpenMode mode = append ? QIODevice::Append | QIODevice::Text : QIODevice::WriteOnly;
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
}

} // namespace

void WriteLog(const QString& text) {
    if (text.trimmed().isEmpty()) return;
    bool failed = false;
    {
        QMutexLocker lock(&logMutex);
        const QString path = debugLogPath();
        const QString line = QString::number(buildNumber()) + buildStamp() + u' ' +
                             QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat) + u' ' + text +
                             u'\n';
        // The log's name is the program's own: never written through a link planted there.
        QFile f;
        if (!openOwnLog(f, path, true) || f.write(line.toUtf8()) < 0) {
            failed = true;
        } else {
            f.close();
            QFile in(path);
            if (QFileInfo(path).size() > kLogLimit && in.open(QIODevice::ReadOnly)) {
                QString all = QString::fromUtf8(in.readAll());
                in.close();
                QFile out;
                if (openOwnLog(out, path, false))
                    out.write(all.right(kLogKeep).toUtf8());
                else
                    failed = true;
            }
        }
    }
    if (failed) platform::showMessage(Strings::get("msgLogNotWritten"));
}

void WriteSaveLog(const QString& text) {
    if (text.trimmed().isEmpty() || text.contains(QStringLiteral("redo"), Qt::CaseInsensitive)) return;
    const QString path = saveLogPath(); // takes the lock itself
    QMutexLocker lock(&logMutex);
    QFile f;
    if (!openOwnLog(f, path, true)) return;
    f.write((QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat) + u' ' + text + u'\n').toUtf8());
}

void LogException(const QString& where, const QString& message) {
    WriteLog(QStringLiteral("Exception in ") + where + u' ' + message);
}

bool ChooseYN(const QString& message) {
    const QStringList buttons{Strings::get("mbYes"), Strings::get("mbNo")};
    return platform::dialogs().ask(message, buttons, 0, 1, platform::MessageIcon::Question, QString()) == 0;
}

QString SpecialfolderResources() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"));
}

QColor GetRGB(const QString& text) {
    // The number at the start of the text; anything else reads as 0.
    QStringView s = QStringView(text).trimmed();
    qsizetype end = 0;
    if (end < s.size() && (s[end] == u'-' || s[end] == u'+')) ++end;
    while (end < s.size() && s[end].isDigit()) ++end;
    bool ok = false;
    qint64 v = s.left(end).toLongLong(&ok);
    if (!ok) v = 0;
    return QColor(int(v & 255), int((v / 256) & 255), int((v / 65536) & 255));
}

QString RGBText(const QColor& c) {
    return QString::number(qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue()));
}

QColor darken(const QColor& c) {
    return QColor(qMax(0, c.red() - 50), qMax(0, c.green() - 50), qMax(0, c.blue() - 50));
}

QColor lighten(const QColor& c) {
    auto up = [](int v) { return v + 20 > 235 ? 254 : v + 20; };
    return QColor(up(c.red()), up(c.green()), up(c.blue()));
}

void Copyfolder(const QString& source, const QString& destination) {
    QDir src(source);
    if (!src.exists()) throw std::runtime_error("Copyfolder: source folder does not exist");
    QDir dst(destination);
    if (dst.exists() && !dst.removeRecursively())
        throw std::runtime_error("Copyfolder: cannot delete the destination folder");
    if (!QDir().mkpath(destination)) throw std::runtime_error("Copyfolder: cannot create the destination folder");
    const auto entries = src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& fi : entries) {
        const QString target = QDir(destination).filePath(fi.fileName());
        if (fi.isDir())
            Copyfolder(fi.absoluteFilePath(), target);
        else if (!QFile::copy(fi.absoluteFilePath(), target))
            throw std::runtime_error("Copyfolder: cannot copy " + fi.fileName().toStdString());
    }
}

} // namespace Routines
