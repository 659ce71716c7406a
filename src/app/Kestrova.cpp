#include "app/Kestrova.h"

#include "app/CommandRegistry.h"
#include "app/MenuBarBuilder.h"
#include "app/NoChartWindow.h"
#include "app/RecoveryCopies.h"
#include "app/StartWindow.h"
#include "app/WebSite.h"

#include "base/FileTypes.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/ChartCipher.h"
#include "chart/ChartOpening.h"
#include "controls/DirViewList.h"
#include "design/ForeignFormats.h"
#include "formats/MotifThumbnail.h"
#include "import/ui/ImportCommands.h"
#include "pdf/PDFSettings.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "platform/SystemPaths.h"
#include "render/RenderSettings.h"
#include "render/SymbolFont.h"
#include "render/SymbolSheet.h"
#include "threads/ThreadsFile.h"
#include "windows/Browser.h"
#include "windows/dlgNewSize.h"
#include "windows/frmLaunch.h"

#include <QDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <exception>

namespace {
constexpr auto kNone = "<none>";
} // namespace

Kestrova::Kestrova(const QString& documents, const QString& appData, QObject* parent)
    : QObject(parent),
      specialfolderdocuments(documents.isEmpty() ? platform::documentsFolder() : QDir::cleanPath(documents)),
      folder_appdata(appData.isEmpty() ? platform::appDataFolder() : QDir::cleanPath(appData)) {
    QDir().mkpath(specialfolderdocuments);
    QDir().mkpath(folder_appdata);
    Routines::setLogFolders(specialfolderdocuments, folder_appdata);
    Routines::theapp = this;
    for (int i = 0; i <= kRecentFiles; ++i) recentfiles.append(QString::fromLatin1(kNone));
    FaveSymbols.fill(-1); // no favourites until the preferences load
    mRenderSettings = std::make_unique<RenderSettings>(RenderSettings::defaults());
    applySettings();
    // Motif lists draw their thumbnails from the motif files, cached beside them.
    DirViewList::setMotifThumbnailer(prevmotif);
}

Kestrova::~Kestrova() {
    // A copy still being written to the recent clips finishes before the folders go.
    recentClipSaving.waitForFinished();
    delete frmHelpPages.data();
    SymbolFont::deactivate();
    if (Routines::theapp == this) Routines::theapp = nullptr;
}

void Kestrova::step(const char* label) {
    if (Routines::bDebug) Routines::WriteLog(QString::fromLatin1(label));
}

bool Kestrova::isSetUp() const { return !folder_support.isEmpty() && QFileInfo(folder_support).isDir(); }

void Kestrova::Event_Open() {
    try {
        // A file "veskdebug.txt" in Documents switches trace logging on.
        Routines::bDebug = QFileInfo::exists(QDir(specialfolderdocuments).filePath(QStringLiteral("veskdebug.txt")));
        step("Open1");
        if (!isSetUp()) setusup();
        step("Open2");
        WebSite::loadSettings();
        step("Open3");
        // The site probe and update check go on in the background; start-up does not wait.
        WebSite::startProbe();
        // A Documents write test, on a file of the program's own: it cannot keep its log or
        // charts without it.
        const QString probe = QDir(specialfolderdocuments).filePath(QStringLiteral(".kestrova-write-test"));
        const platform::StagedFile staged = platform::writeStaged(probe, QByteArrayLiteral("1\n"));
        if (staged.path.isEmpty() || !platform::replaceWithStaged(staged, probe))
            platform::showMessage(Strings::get("msgDocumentsNotWritable"), platform::MessageIcon::Warning);
        QFile::remove(probe);
        step("Open8");
        loadSymbolOverrides();
        step("Open9");
        loadToolbarExclusions();
        step("Open12");
        SaveDefaults();
        step("Open19");
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("Event_Open"), QString::fromUtf8(e.what()));
    }
}

void Kestrova::setusup() {
    try {
        folder_support = QDir(specialfolderdocuments).filePath(QStringLiteral("kestrova"));
        const bool firstStart = !QFileInfo(folder_support).isDir();
        if (firstStart && !QDir().mkpath(folder_support))
            throw std::runtime_error("cannot create the support folder");
        // An unpacking cut short (or never finished) runs again at the next start.
        if (firstStart || !supportInstalled()) ExtractStuff(firstStart);
        SetFolderPaths();
        // Scratch list of the palette loader; never kept across starts.
        QFile::remove(QDir(Folder_Threads).filePath(QStringLiteral("convert.threads")));
        GetDefaults(false);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("setusup"), QString::fromUtf8(e.what()));
    }
}

void Kestrova::SetFolderPaths() {
    QDir support(folder_support);
    auto sub = [&](const char* name) {
        const QString path = support.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return path;
    };
    // The chart folder keeps its English name: a translation must not move the user's charts.
    folder_mycharts = sub("Your Charts Here");
    folder_templates = sub("templates");
    folder_borders = sub("borders");
    folder_alphabets = sub("alphabets");
    folder_samples = sub("sample charts");
    folder_specials = sub("specialstitches");
    folder_shapes = sub("shapes");
    folder_frames = support.filePath(QStringLiteral("frames"));
    folder_RecentClips = sub("RecentClips");
    folder_stitchedviews = sub("stitchedviews");
    folder_autosaves = sub("autosaves");
    Folder_Threads = sub("threads");
    Folder_Motif = sub("motifs");
    folder_myPDF = specialfolderdocuments;
    folder_myMotifs = Folder_Motif;
    folder_temp = QDir(folder_appdata).filePath(QStringLiteral("temp"));
    QDir().mkpath(folder_temp);
    if (LastFolder.isEmpty()) LastFolder = folder_mycharts;

    // An older preferences file kept in the support folder moves to the application-data folder.
    const QString prefs = QDir(folder_appdata).filePath(QStringLiteral("StitchPrefsNew.txt"));
    const QString old = support.filePath(QStringLiteral("stitchprefsnew"));
    if (!QFileInfo::exists(prefs) && QFileInfo::exists(old)) {
        if (QFile::copy(old, prefs))
            QFile::remove(old);
        else
            Routines::WriteLog(QStringLiteral("couldnt copy old stitchprefs file"));
    }
}

void Kestrova::openStartupDocuments(const QStringList& files) {
    // Charts without a file that were kept when the program last ended without asking.
    const int recovered = RecoveryCopies::offerCopiesWithoutFile(*this);
    for (const QString& file : files)
        Event_OpenDocument(file);
    // A file named on the command line (a chart, a picture, a border, a motif, a thread list) or a
    // kept chart opened again is what the user came for: no start window over it.
    const bool opened = !files.isEmpty() || recovered > 0;
    if (!StartWindow::dontShowLauncher(*this) && !opened) StartWindow::showLauncher(*this);
    else if (!opened) CreateNewDoc(iDefWidth, iDefHeight, dfDefHPI, true, false, false, false, false);
    // Nothing could be opened: the menu bar must still be there to open something else.
    if (openChartCount() == 0) showNoChartWindow();
}

void Kestrova::Event_OpenDocument(const QString& path) {
    // A document arriving while the start window is up replaces it; its Result stays.
    if (frmLaunch* launcher = StartWindow::launcher(*this)) launcher->close();
    try {
        if (!isSetUp()) setusup();
        const QFileInfo info(path);
        if (!info.isFile()) {
            // Something else by that name (a folder called "x.chart") is named for what it is.
            const QString why = info.exists() ? openChartFile(path).message : QString();
            platform::showMessage(why.isEmpty() ? Strings::get("msgFileNotFound").arg(info.fileName()) : why,
                                  platform::MessageIcon::Warning);
            return;
        }
        using FileTypes::DocumentKind;
        const DocumentKind kind = FileTypes::kindOf(path);
        // Everything but a thread list becomes a chart of its own, in one of the four slots.
        if (kind != DocumentKind::Threads && !canOpenAnotherChart(true)) return;
        switch (kind) {
        case DocumentKind::Threads:
            openThreadsFile(info.absoluteFilePath());
            return;
        case DocumentKind::Chart:
        case DocumentKind::Motif:
        case DocumentKind::Border:
            openChartDocument(info.absoluteFilePath());
            return;
        case DocumentKind::PCStitch: {
            // The imported pattern is what the user came for: no start window over it.
            StartWindow::setDontShowLauncher(*this, true);
            const int slot = CreateNewDoc(100, 100, 14.0, true, false, false, false, false);
            if (slot >= 0) ImportPatternInto(*this, info.absoluteFilePath(), slot);
            return;
        }
        case DocumentKind::Picture:
            // The companion app's chart, a text file read into a chart window of its own.
            if (info.suffix().toUpper() == u"CHT") {
                openChartDocument(info.absoluteFilePath());
                return;
            }
            // A picture goes to the import window directly, leaving the user's clipboard alone.
            {
                QString why;
                const QImage picture = import::readImportPicture(info.absoluteFilePath(), &why);
                // Refused for its size, the user is told the bound, as the import menu tells it.
                if (picture.isNull()) import::tellNotImported(info.fileName(), why);
                else import::importPicture(picture, import::PictureSource::Other, info.fileName());
            }
            return;
        }
        Routines::WriteLog(QStringLiteral("Opening this kind of file is not available yet: ") + info.fileName());
        platform::showMessage(Strings::get("msgCannotOpenKind").arg(info.fileName()),
                              platform::MessageIcon::Information);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("Event_OpenDocument"), QString::fromUtf8(e.what()));
    }
}

// A thread library handed to the program replaces the one of the same name in the threads folder,
// once it reads as a list and the user agreed; the list it replaces is kept beside it.
void Kestrova::openThreadsFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (!ThreadsFile::isPlainFileName(name)) return;
    const QString target = QDir(Folder_Threads).filePath(name);
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(path).absoluteFilePath()) return;
    const QString list = ThreadsFile::listName(name);
    bool valid = false;
    try {
        const ThreadsFile::Contents contents = ThreadsFile::read(path);
        valid = !contents.threads.isEmpty();
    } catch (const ThreadsFileError& e) {
        Routines::LogException(QStringLiteral("openThreadsFile"), QString::fromUtf8(e.what()));
    }
    if (!valid) {
        platform::showMessage(Strings::get("msgNotAThreadList").arg(name), platform::MessageIcon::Warning);
        return;
    }
    const QString backup = target + QStringLiteral(".bak");
    const bool replaces = QFileInfo::exists(target);
    const QString question =
        replaces ? Strings::get("msgInstallReplacingList").arg(list, QFileInfo(backup).fileName())
                 : Strings::get("msgInstallList").arg(list);
    if (platform::dialogs().ask(question, {Strings::get("msgInstall"), Strings::get("bCancel")}, 0, 1,
                                platform::MessageIcon::Question, QString()) != 0)
        return;
    // The threads folder's names are the program's own: nothing planted at the list's name or its
    // backup's is written through, and each is replaced whole or not at all.
    QString why; // the cause of a failure, told with it
    const auto readAll = [&why](const QString& file, QByteArray* bytes) {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly)) *bytes = in.readAll();
        if (in.error() == QFileDevice::NoError) return true;
        why = in.errorString();
        return false;
    };
    QByteArray bytes, old;
    bool done = readAll(path, &bytes);
    if (done && platform::existsAtPath(target) && !platform::isOwnRegularFile(target)) {
        why = QStringLiteral("something that is not a file of this user's has that name");
        done = false;
    }
    if (done && replaces) done = readAll(target, &old) && platform::replaceOwnFile(backup, old, &why);
    if (done) done = platform::replaceOwnFile(target, bytes, &why);
    if (!done) {
        platform::showMessage(Strings::get("msgThreadListNotCopied") + u'\n' + why, platform::MessageIcon::Warning);
        return;
    }
    platform::showMessage(Strings::get("msgThreadListInstalled").arg(name),
                          platform::MessageIcon::Information);
}

void Kestrova::Event_UnhandledException(const QString& className, const QString& message) {
    Routines::WriteLog(QStringLiteral("Unhandled exception ") + className + u' ' + message);
}

void Kestrova::Event_Close() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    closeOnScreenOfWidth(screen ? screen->geometry().width() : 0);
}

void Kestrova::closeOnScreenOfWidth(int screenWidth) {
    // On such a screen the windows may come up tiny; said once, not at every quit.
    if (screenWidth > 4000 && !bMentionedSCreenSize) {
        platform::showMessage(Strings::get("msgVeryLargeScreen"), platform::MessageIcon::Information);
        bMentionedSCreenSize = true;
    }
    try {
        SaveDefaults();
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Unable to write defaults in CancelClose"));
    }
}

void Kestrova::ChangeActiveDoc(int slot) {
    if (slot < -1 || slot >= kMaxCharts) return;
    iActiveDoc = slot;
    emit activeDocChanged(slot);
}

int Kestrova::firstFreeSlot() const {
    for (int i = 0; i < kMaxCharts; ++i)
        if (!charts[i]) return i;
    return -1;
}

int Kestrova::NextAvailDoc() const {
    for (int i = 0; i < 4; ++i)
        if (!charts[i]) return i;
    return -1;
}

bool Kestrova::canOpenAnotherChart(bool tell) const {
    if (NextAvailDoc() >= 0) return true;
    if (tell) platform::showMessage(fourChartsText(), platform::MessageIcon::Information);
    return false;
}

QString Kestrova::fourChartsText() {
    return Strings::get("tNoMoreWindows") + u'\n' + Strings::get("msgFourChartsOpen");
}

int Kestrova::openChartCount() const {
    int n = 0;
    for (auto* c : charts) n += c != nullptr;
    return n;
}

void Kestrova::WindowClosing(int slot) {
    if (slot < 0 || slot >= kMaxCharts) return;
    charts[slot] = nullptr;
    // The clip's colour numbers no longer name a palette: a chart opened in this slot is another.
    internalClip.ColorsMappedTo = InternalClip::kNoChart;
    if (iActiveDoc == slot) {
        int next = -1;
        for (int i = 0; i < kMaxCharts && next < 0; ++i)
            if (charts[i]) next = i;
        ChangeActiveDoc(next);
    }
    if (openChartCount() == 0) {
        mKeystream.reset(); // as large as the largest file saved
        emit lastChartClosed();
    }
}

std::shared_ptr<ChartKeystream> Kestrova::chartKeystream(const QByteArray& key) {
    if (key.isEmpty()) return nullptr;
    if (!mKeystream || mKeystream->key() != key) mKeystream = std::make_shared<ChartKeystream>(key);
    return mKeystream;
}

void Kestrova::prepareChartKeystream(const QByteArray& key, qint64 fileSize) {
    std::shared_ptr<ChartKeystream> kept = chartKeystream(key);
    if (!kept || fileSize <= 0) return;
    // The pool waits for it when the program ends; the stream outlives this object if need be.
    (void)QtConcurrent::run([kept, fileSize] { kept->stream(qsizetype(fileSize)); });
}

void Kestrova::AddRecentFile(const QString& path, const QString&) {
    try {
        for (int i = 0; i < 9; ++i)
            if (recentfiles[i].compare(path, Qt::CaseInsensitive) == 0) return;
        for (int i = 9; i > 0; --i) recentfiles[i] = recentfiles[i - 1];
        recentfiles[0] = path;
        storeRecentFiles();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in addrecentfiles ") + QString::fromUtf8(e.what()));
    }
}
