/*
 * Holds helpers used across the program: two log files, colour arithmetic, a folder copy, a yes/no
 * question and a few catalogue texts. WriteLog appends a line and trims the file under logMutex,
 * collects the cause of a failure there, and reports it only after letting go of the lock, because
 * the message text comes from the catalogue, which may itself log. The same mutex guards the
 * folder overrides, so functions that take it must not be called by code already holding it.
 */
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
#include <QMetaObject>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstdio>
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

// The limit counts bytes in the file, the kept part UTF-16 units of its text. Keeping half means
// that a plain ASCII log grows by about 5,000 characters before it is rewritten again.
constexpr qint64 kLogLimit = 10000;
constexpr int kLogKeep = 5000;

// __DATE__ is "Mmm dd yyyy"; the stamp is its digits as yyyymmdd.
QString compileDateDigits() {
    // The compiler pads a one-digit day with a second space; simplified() removes it so that the
    // format matches. Eight zeros keep the stamp's length if parsing fails.
    QDate d = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}
} // namespace

int buildNumber() { return 1; }

QString buildStamp() {
    static const QString stamp = compileDateDigits();
    return stamp;
}

// These texts are looked up at each call, so a change of language shows at the next one.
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

// Takes no lock: WriteLog calls it with logMutex held, and locking this non-recursive mutex twice
// would deadlock.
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

// Once the file is open it owns the descriptor and closes it; if opening fails, the descriptor is
// still ours to close.
bool openOwnLog(QFile& file, const QString& path, bool append) {
    const int fd = platform::openOwnFileForWriting(path, append);
    if (fd < 0) return false;
    const QIODevice::OpenMode mode = append ? QIODevice::Append | QIODevice::Text : QIODevice::WriteOnly;
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
}

// One write may take only part of the bytes: after 3 of 10 the next starts at offset 3. An
// interrupted call is repeated, and a result of 0 ends the loop, which would otherwise spin.
bool writeWhole(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// Why the log at path took no line: what stands at its name, else the system's words.
QString whyNotWritten(const QString& path, int error) {
    const QString there = platform::whatStandsAt(path);
    return there.isEmpty() ? platform::failureText(error) : there;
}

// A log that cannot be written is said once a run for each cause, however many lines fail, and
// without waiting for anyone: lines are logged on the way to a shutdown, in a paint, on a thread.
// Under logMutex: true the first time.
bool firstTimeFor(const QString& path, const QString& why) {
    static QSet<QString> told;
    // The path is part of the key, so the same cause is told again after the log folder changes.
    const QString key = path + u'\n' + why;
    if (told.contains(key)) return false;
    told.insert(key);
    return true;
}

// Outside logMutex: the catalogue logs a missing text.
void tellLogNotWritten(const QString& path, const QString& why) {
    const QString text = Strings::get("msgLogNotWritten") + QStringLiteral("\n\n“") +
                         QDir::toNativeSeparators(path) + QStringLiteral("”: ") + why + u'.';
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    // The caller may be on any thread, so the notice is queued to the application object's thread.
    // The text is captured by copy because this call has returned by the time it is shown.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [text] { platform::showNotice(text, platform::MessageIcon::Warning); }, Qt::QueuedConnection);
}

} // namespace

void WriteLog(const QString& text) {
    if (text.trimmed().isEmpty()) return;
    QString path;
    QString why;
    {
        QMutexLocker lock(&logMutex);
        path = debugLogPath();
        const QByteArray line = (QString::number(buildNumber()) + buildStamp() + u' ' +
                                 QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat) + u' ' +
                                 text + u'\n')
                                    .toUtf8();
        // The log's name is the program's own: never written through a link planted there, and a
        // FIFO there is refused, not waited on.
        int error = 0;
        const int fd = platform::openOwnFileForWriting(path, true);
        if (fd < 0) {
            // errno is read at once, before another call can overwrite it.
            error = errno;
        } else {
            if (!writeWhole(fd, line)) error = errno;
            // Closing can report a write error that came late; an earlier error is kept as the
            // cause.
            if (::close(fd) != 0 && error == 0) error = errno;
        }
        if (fd < 0 || error != 0) {
            // The line is not lost: the standard error takes it.
            std::fprintf(stderr, "%s", line.constData());
            why = whyNotWritten(path, error);
        } else if (QFileInfo(path).size() > kLogLimit && platform::isOwnRegularFile(path)) {
            // The tail is read completely and the file closed before it is opened again for
            // writing. The cut counts characters, so the first line kept may be a partial one.
            QFile in(path);
            if (in.open(QIODevice::ReadOnly)) {
                const QString all = QString::fromUtf8(in.readAll());
                in.close();
                QFile out;
                // QFile buffers what is written, so a full disk may show only at the flush.
                if (!openOwnLog(out, path, false) || out.write(all.right(kLogKeep).toUtf8()) < 0 || !out.flush())
                    why = whyNotWritten(path, errno);
            }
        }
        // A cause already told is dropped here. This also ends the circle in which the failure
        // message is itself missing from the catalogue and gets logged.
        if (!why.isEmpty() && !firstTimeFor(path, why)) why.clear();
    }
    if (!why.isEmpty()) tellLogNotWritten(path, why);
}

// "redo" counts anywhere in the text and in any letter case. Unlike WriteLog, a failure to open
// this log is silent.
void WriteSaveLog(const QString& text) {
    if (text.trimmed().isEmpty() || text.contains(QStringLiteral("redo"), Qt::CaseInsensitive)) return;
    const QString path = saveLogPath(); // takes the lock itself
    QMutexLocker lock(&logMutex);
    // Declared after the lock, so it is destroyed first: the line is flushed and the file closed
    // while the mutex is still held.
    QFile f;
    if (!openOwnLog(f, path, true)) return;
    f.write((QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat) + u' ' + text + u'\n').toUtf8());
}

void LogException(const QString& where, const QString& message) {
    WriteLog(QStringLiteral("Exception in ") + where + u' ' + message);
}

bool ChooseYN(const QString& message) {
    const QStringList buttons{Strings::get("mbYes"), Strings::get("mbNo")};
    // Yes is button 0; every other answer counts as No.
    return platform::dialogs().ask(message, buttons, 0, 1, platform::MessageIcon::Question, QString()) == 0;
}

QString SpecialfolderResources() {
    // cleanPath resolves the ".." in the text: "/X/Contents/MacOS" leads to
    // "/X/Contents/Resources".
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
    // 1122867 is 51 + 256 * 34 + 65536 * 17, so "1122867 px" gives red 51, green 34, blue 17.
    return QColor(int(v & 255), int((v / 256) & 255), int((v / 65536) & 255));
}

QString RGBText(const QColor& c) {
    return QString::number(qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue()));
}

QColor darken(const QColor& c) {
    return QColor(qMax(0, c.red() - 50), qMax(0, c.green() - 50), qMax(0, c.blue() - 50));
}

QColor lighten(const QColor& c) {
    // 215 becomes 235, while 216 would pass the limit and jumps to 254.
    auto up = [](int v) { return v + 20 > 235 ? 254 : v + 20; };
    return QColor(up(c.red()), up(c.green()), up(c.blue()));
}

void Copyfolder(const QString& source, const QString& destination) {
    QDir src(source);
    // Checked before the destination is touched, so a wrong source path does not cost the existing
    // copy.
    if (!src.exists()) throw std::runtime_error("Copyfolder: source folder does not exist");
    QDir dst(destination);
    if (dst.exists() && !dst.removeRecursively())
        throw std::runtime_error("Copyfolder: cannot delete the destination folder");
    if (!QDir().mkpath(destination)) throw std::runtime_error("Copyfolder: cannot create the destination folder");
    // Hidden entries are listed too, and "." and ".." left out, or the recursion would not end. An
    // exception part way through leaves what was copied so far.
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
