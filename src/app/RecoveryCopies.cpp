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

#include <exception>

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
    for (int n = 2; QFileInfo::exists(QDir(dir).filePath(name)); ++n)
        name = base + QStringLiteral(" %1").arg(n) + ext;
    return QDir(dir).filePath(name);
}

bool writeCopy(const QByteArray& bytes, const QString& path) {
    QString why;
    if (platform::replaceFileContent(path, bytes, &why)) return true;
    Routines::WriteLog(QStringLiteral("Recovery copy not written to ") + path + QStringLiteral(": ") + why);
    return false;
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

// Reads a copy into the window's chart; the window keeps its file, title and onion picture path.
bool readCopyInto(DesignWindow& win, const QString& copy) {
    const QString onionPath = win.Onionpicpath;
    const bool read = win.LoadChart(copy, false);
    win.Onionpicpath = onionPath;
    if (!read) return false;
    win.CopyToStore();
    win.bchangedsincesave(true);
    win.setwinmenu();
    return true;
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
            // No file, or its folder took no copy: the program's own folder.
            if (written.isEmpty() && QDir().mkpath(folder(app))) {
                const QString path = freeNameIn(folder(app), *win);
                if (writeCopy(bytes, path)) written = path;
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
    if (!QFileInfo(copy).isFile()) return;
    const QString question =
        Strings::get("msRecoveryOffer").arg(QFileInfo(chartFile).fileName(), whenKept(copy));
    switch (askAbout(question)) {
    case Answer::Open:
        // A copy that cannot be read stays where it is: the reader said why.
        if (readCopyInto(win, copy)) QFile::remove(copy);
        return;
    case Answer::Discard:
        QFile::remove(copy);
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
        // The rest wait for a start with a slot free for them.
        if (!app.canOpenAnotherChart(false)) break;
        const QString name = copy.completeBaseName();
        const Answer answer =
            askAbout(Strings::get("msRecoveryOfferUntitled").arg(name, whenKept(copy.filePath())));
        if (answer == Answer::Discard) QFile::remove(copy.filePath());
        if (answer != Answer::Open) continue;
        const int slot = app.CreateNewDoc(100, 100, 14.0, false, false, false, false, false);
        if (slot < 0) break;
        DesignWindow* win = app.charts[slot];
        bool read = false;
        {
            CanvasDrawHold hold(*win);
            read = readCopyInto(*win, copy.filePath());
        }
        if (!read) {
            // The blank window is not what was asked for; the copy stays for another try.
            win->bchangedsincesave(false);
            win->close();
            continue;
        }
        app.ChangeActiveDoc(slot);
        win->setWindowTitle(name);
        win->show();
        QFile::remove(copy.filePath());
        ++opened;
    }
    return opened;
}

} // namespace RecoveryCopies
