#include "app/RecoveryCopies.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/ChartFile.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cerrno>
#include <exception>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RecoveryCopies {

namespace {

constexpr char kRecoverySuffix[] = ".recovery";

QByteArray recoveryCipherKey(const Kestrova& app) {
    const QByteArray key = app.ChartCipherKey.toLatin1();
    return key.size() == 11 ? key : QByteArray(kDefaultChartCipherKey);
}

// The file the window's chart was read from; empty for a chart without one (new, imported, a
// motif, a template). Also while the file is still being read, a message of the reader waiting.
QString ownFileOf(const DesignWindow& win) {
    const QFileInfo file(win.m_originalname);
    return !win.m_originalname.isEmpty() && file.isAbsolute() && file.isFile() ? file.absoluteFilePath()
                                                                               : QString();
}

// A file name for a chart without a file, from its title, that no copy in the folder has yet.
QString freeNameIn(const QString& dir, const DesignWindow& win) {
    QString base = QFileInfo(win.windowTitle()).fileName();
    for (const char* ext : {".chart", ".border"})
        if (base.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) base.chop(qsizetype(qstrlen(ext)));
    base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    base = base.trimmed();
    if (base.isEmpty() || base.startsWith(u'.')) base.prepend(Strings::get("lUntitled"));
    const QString ext = win.bIsborder ? QStringLiteral(".border") : QStringLiteral(".chart");
    QString name = base + ext;
    for (int n = 2; platform::existsAtPath(QDir(dir).filePath(name)); ++n)
        name = base + QStringLiteral(" %1").arg(n) + ext;
    return QDir(dir).filePath(name);
}

// Beside a copy in the program's folder: the path of the chart file it was kept for, when that
// file's own folder took no copy.
QString originPath(const QString& copy) {
    return copy + QStringLiteral(".from");
}

// The copy's name is the program's own: written on that name, never through a link planted there.
bool writeCopy(const QByteArray& bytes, const QString& path) {
    QString why;
    if (platform::replaceOwnFile(path, bytes, &why)) return true;
    Routines::WriteLog(QStringLiteral("Recovery copy not written to ") + path + QStringLiteral(": ") + why);
    return false;
}

QString originOf(const QString& copy) {
    const QString from = originPath(copy);
    if (!platform::isOwnRegularFile(from)) return {};
    QFile file(from);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(64 * 1024)).trimmed();
}

QString whenKept(const QString& copy) {
    return QLocale().toString(QFileInfo(copy).lastModified(), QLocale::ShortFormat);
}

enum class Answer { Open, Discard, Later };

Answer askAbout(const QString& question) {
    const int pressed = platform::dialogs().ask(
        question,
        {Strings::get("bRecoveryOpen"), Strings::get("bRecoveryDiscard"), Strings::get("bRecoveryLater")}, 0,
        2, platform::MessageIcon::Question, Routines::gProgName());
    return pressed == 0 ? Answer::Open : pressed == 1 ? Answer::Discard : Answer::Later;
}

// Removes a copy (and the note of its origin); says so with the cause when it cannot, since it is
// then offered again.
bool removeCopy(const QString& copy) {
    if (::unlink(QFile::encodeName(copy).constData()) != 0 && errno != ENOENT) {
        const int error = errno;
        Routines::WriteLog(QStringLiteral("Recovery copy not removed: ") + copy);
        platform::showMessage(Strings::get("msRecoveryNotRemoved")
                                  .arg(QDir::toNativeSeparators(copy), platform::failureText(error)),
                              platform::MessageIcon::Warning, Routines::gProgName());
        return false;
    }
    ::unlink(QFile::encodeName(originPath(copy)).constData());
    return true;
}

// While a copy is read, the reader's messages are held back: they would speak of the copy as if it
// were the user's chart. Questions still go to the user.
class HeldMessages final : public platform::DialogSeam {
public:
    HeldMessages() : previous(&platform::dialogs()) { platform::setDialogs(this); }
    ~HeldMessages() override { platform::setDialogs(previous); }
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    struct Message {
        QString text;
        platform::MessageIcon icon;
        QString title;
    };
    QList<Message> held;

    // Shows what was held, once the copy was read.
    void release() {
        platform::setDialogs(previous);
        for (const Message& m : std::as_const(held))
            previous->message(m.text, m.icon, m.title);
        held.clear();
    }
    int ask(const QString& message, const QStringList& buttons, int defaultButton, int cancelButton,
            platform::MessageIcon icon, const QString& title) override {
        return previous->ask(message, buttons, defaultButton, cancelButton, icon, title);
    }
    void message(const QString& text, platform::MessageIcon icon, const QString& title) override {
        held.append({text, icon, title});
    }
    // Waits for nobody, and is not about the copy.
    void notice(const QString& text, platform::MessageIcon icon, const QString& title) override {
        previous->notice(text, icon, title);
    }
    QString askText(const QString& title, const QString& prompt, const QString& initial, bool* ok) override {
        return previous->askText(title, prompt, initial, ok);
    }
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override {
        return previous->openFile(caption, dir, filter);
    }
    QStringList openFiles(const QString& caption, const QString& dir, const QString& filter) override {
        return previous->openFiles(caption, dir, filter);
    }
    QString saveFile(const QString& caption, const QString& initialPath, const QString& filter) override {
        return previous->saveFile(caption, initialPath, filter);
    }
    QString chooseFolder(const QString& caption, const QString& dir) override {
        return previous->chooseFolder(caption, dir);
    }
    bool openUrl(const QUrl& url) override { return previous->openUrl(url); }
    int runDialog(QDialog& dialog) override { return previous->runDialog(dialog); }

private:
    platform::DialogSeam* previous;
};

// A reader's message as a sentence of its own in the question about the copy: some are bare
// titles ("Unrecognised File Format"), which would run into the question after them.
QString asSentence(const QString& text) {
    QString sentence = text.trimmed();
    if (!sentence.isEmpty() && !QStringLiteral(".!?…:").contains(sentence.back()) && !sentence.endsWith(QLatin1String(".)")))
        sentence += u'.';
    return sentence;
}

// Reads a copy into the window's chart; the window keeps its file, title and tracing picture. The
// copy is read from the regular file of the user's found at its name, never through a link. False
// with *why (the reader's words) when it could not be read; the window's chart is then untouched.
bool readCopyInto(DesignWindow& win, const QString& copy, QString* why) {
    const int fd = ::open(QFile::encodeName(copy).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        if (fd >= 0) ::close(fd);
        *why = QStringLiteral("it is not a file of yours");
        return false;
    }
    // The very file opened above, whatever is put at the name meanwhile.
    const QString opened = QStringLiteral("/proc/self/fd/%1").arg(fd);
    const QString onionPath = win.Onionpicpath;
    const QImage onion = win.OnionPic;
    HeldMessages messages;
    const bool read = win.LoadChart(QFileInfo::exists(opened) ? opened : copy, false);
    ::close(fd);
    win.Onionpicpath = onionPath;
    if (!read) {
        QStringList said;
        for (const HeldMessages::Message& m : std::as_const(messages.held))
            if (!m.text.trimmed().isEmpty()) said << asSentence(m.text);
        *why = said.isEmpty() ? asSentence(Strings::get("msgUnexpectedError")) : said.join(QStringLiteral("\n\n"));
        return false;
    }
    win.OnionPic = onion;
    messages.release();
    win.CopyToStore();
    win.bchangedsincesave(true);
    win.setwinmenu();
    return true;
}

// A copy that could not be read: the chart stays as last saved, and the copy may go.
void offerToDiscardUnreadable(const QString& copy, const QString& whose, const QString& why) {
    const int pressed = platform::dialogs().ask(
        Strings::get("msRecoveryUnreadable").arg(whose, why),
        {Strings::get("bRecoveryDiscard"), Strings::get("bRecoveryLater")}, 1, 1, platform::MessageIcon::Warning,
        Routines::gProgName());
    if (pressed == 0) removeCopy(copy);
}

} // namespace

QString besidePath(const QString& chartFile) {
    const QFileInfo info(chartFile);
    return info.dir().filePath(u'.' + info.fileName() + QLatin1String(kRecoverySuffix));
}

QString folder(const Kestrova& app) {
    return QDir(app.folder_appdata).filePath(QStringLiteral("recovery"));
}

QStringList keepChangedCharts(Kestrova& app) {
    QStringList kept;
    for (DesignWindow* win : app.charts) {
        if (!win || !win->bchangedsincesave() || win->bIsSymbol) continue;
        try {
            const QString own = ownFileOf(*win);
            const QByteArray bytes =
                buildChartFile(*win, false, Routines::gProgName(), recoveryCipherKey(app),
                               own.isEmpty() ? QString() : QFileInfo(own).fileName());
            QString written;
            if (!own.isEmpty() && writeCopy(bytes, besidePath(own))) written = besidePath(own);
            // No file, or its folder took no copy: the program's own folder, with a note of the
            // file it belongs to.
            if (written.isEmpty() && QDir().mkpath(folder(app))) {
                const QString path = freeNameIn(folder(app), *win);
                if (writeCopy(bytes, path)) {
                    written = path;
                    if (own.isEmpty())
                        ::unlink(QFile::encodeName(originPath(path)).constData());
                    else
                        writeCopy(own.toUtf8(), originPath(path));
                }
            }
            if (written.isEmpty()) continue;
            Routines::WriteLog(QStringLiteral("Unsaved changes of ") + win->windowTitle() +
                               QStringLiteral(" kept in ") + written);
            kept << written;
            win->bchangedsincesave(false);
        } catch (const std::exception& e) {
            Routines::LogException(QStringLiteral("keepChangedCharts"), QString::fromUtf8(e.what()));
        }
    }
    return kept;
}

void offerCopyOf(DesignWindow& win, const QString& chartFile) {
    const QString copy = besidePath(QFileInfo(chartFile).absoluteFilePath());
    if (!platform::isOwnRegularFile(copy)) {
        // A link, a FIFO or someone else's file at the copy's name was not kept by this program.
        if (platform::existsAtPath(copy))
            Routines::WriteLog(QStringLiteral("Not offered as kept changes, not a file of the user's: ") + copy);
        return;
    }
    const QString name = QFileInfo(chartFile).fileName();
    switch (askAbout(Strings::get("msRecoveryOffer").arg(name, whenKept(copy)))) {
    case Answer::Open: {
        QString why;
        if (readCopyInto(win, copy, &why))
            removeCopy(copy);
        else
            offerToDiscardUnreadable(copy, name, why);
        return;
    }
    case Answer::Discard:
        removeCopy(copy);
        return;
    case Answer::Later:
        return;
    }
}

int offerCopiesWithoutFile(Kestrova& app) {
    const QDir dir(folder(app));
    if (app.folder_appdata.isEmpty() || !dir.exists()) return 0;
    int opened = 0;
    const QFileInfoList copies = dir.entryInfoList({QStringLiteral("*.chart"), QStringLiteral("*.border")},
                                                   QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& copy : copies) {
        if (!platform::isOwnRegularFile(copy.filePath())) continue;
        // The rest wait for a start with a slot free for them.
        if (!app.canOpenAnotherChart(false)) break;
        const QString name = copy.completeBaseName();
        const QString origin = originOf(copy.filePath());
        const QString whose = origin.isEmpty() ? Strings::get("msRecoveryChartNamed").arg(name)
                                               : QDir::toNativeSeparators(origin);
        const Answer answer =
            askAbout(origin.isEmpty()
                         ? Strings::get("msRecoveryOfferUntitled").arg(name, whenKept(copy.filePath()))
                         : Strings::get("msRecoveryOfferFrom").arg(whose, whenKept(copy.filePath())));
        if (answer == Answer::Discard) removeCopy(copy.filePath());
        if (answer != Answer::Open) continue;
        const int slot = app.CreateNewDoc(100, 100, 14.0, false, false, false, false, false);
        if (slot < 0) break;
        DesignWindow* win = app.charts[slot];
        bool read = false;
        QString why;
        {
            CanvasDrawHold hold(*win);
            read = readCopyInto(*win, copy.filePath(), &why);
        }
        if (!read) {
            // The blank window is not what was asked for.
            win->bchangedsincesave(false);
            win->close();
            offerToDiscardUnreadable(copy.filePath(), whose, why);
            continue;
        }
        app.ChangeActiveDoc(slot);
        win->setWindowTitle(name);
        win->show();
        removeCopy(copy.filePath());
        ++opened;
    }
    return opened;
}

} // namespace RecoveryCopies
