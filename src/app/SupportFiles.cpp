// The support folder's content from the support archive, and the context help pages it holds.
#include "app/ApplicationCommands.h"
#include "app/Kestrova.h"
#include "app/SupportArchive.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "windows/Browser.h"
#include "windows/frmExtract.h"
#include "windows/progwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>

#include <exception>

namespace {
constexpr auto kArchiveName = "support2020.zip";
// Written after a finished unpacking, so the next start does not unpack again.
constexpr auto kInstalledMarker = ".support-installed";
} // namespace

QString Kestrova::supportArchivePath() const {
    if (!supportArchive.isEmpty()) return QFileInfo(supportArchive).isFile() ? supportArchive : QString();
    const QString beside = QDir(Routines::SpecialfolderResources()).filePath(QString::fromLatin1(kArchiveName));
    if (QFileInfo(beside).isFile()) return beside;
    const QString bundled = QStringLiteral(":/") + QString::fromLatin1(kArchiveName);
    return QFileInfo::exists(bundled) ? bundled : QString();
}

bool Kestrova::supportInstalled() const {
    return QFileInfo::exists(QDir(folder_support).filePath(QString::fromLatin1(kInstalledMarker)));
}

void Kestrova::ExtractStuff(bool firstStart) {
    try {
        const QString archive = supportArchivePath();
        if (archive.isEmpty()) {
            platform::showMessage(Strings::get("msgNoSupportArchive"), platform::MessageIcon::Warning);
            return;
        }
        if (!unattendedSetUp && firstStart && Routines::ChooseYN(Routines::SeeHelp()))
            HelpPages::open(HelpPages::pageOf(QStringLiteral("mnuManual")));
        SupportInstallOptions options;
        options.archive = archive;
        options.folder = folder_support;
        if (!unattendedSetUp && Routines::ChooseYN(Strings::get("lChooseSpecific"))) {
            frmExtract chooser(archive, QApplication::activeWindow());
            // Escape or the close box leave nothing out.
            if (platform::dialogs().runDialog(chooser) == QDialog::Accepted) options.exclusions = chooser.Exclusions;
        }
        if (!unattendedSetUp)
            platform::showMessage(Strings::get("lUnpacking"), platform::MessageIcon::Information);
        progwindow progress;
        progress.show();
        options.progress = [&progress](int percent) { progress.progbar->setValue(percent); };
        options.showingFile = [&progress](const QString& name) {
            if (!name.isEmpty()) progress.filename->setText(name);
            progress.progbar->update();
            progress.repaint();
            // No input meanwhile: a second unpacking must not start inside this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        const SupportInstallResult result = installSupportArchive(options);
        progress.close();
        if (!result.opened) {
            platform::showMessage(Strings::get("msgNoSupportArchive"), platform::MessageIcon::Warning);
            return;
        }
        // Marked only when whole: a partial unpacking runs again at the next start.
        if (!result.complete()) {
            platform::showMessage(Strings::get("msgSupportIncomplete").arg(qMax(1, result.notUnpacked())),
                                  platform::MessageIcon::Warning);
            return;
        }
        const QString marker = QDir(folder_support).filePath(QString::fromLatin1(kInstalledMarker));
        QString why;
        if (QFileInfo(marker).isSymLink() || !platform::replaceFileContent(marker, QByteArrayLiteral("1\n"), &why))
            Routines::WriteLog(QStringLiteral("Could not mark the support files installed: ") + why);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("ExtractStuff"), QString::fromUtf8(e.what()));
    }
}

void Kestrova::ShowContext(const QString& page, QWidget*) {
    try {
        if (!bShowContext || folder_support.isEmpty()) return;
        const QDir context(QDir(folder_support).filePath(QStringLiteral("context")));
        if (!QFileInfo(context.filePath(QStringLiteral("01.html"))).isFile()) return;
        // A page name is a word, never a path.
        static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_-]+$"));
        if (!word.match(page).hasMatch()) {
            Routines::WriteLog(QStringLiteral("No context help page named ") + page);
            return;
        }
        QString file = context.filePath(page + u'/' + page + QStringLiteral(".html"));
        if (!QFileInfo(file).isFile()) file = context.filePath(page + QStringLiteral(".html"));
        if (!QFileInfo(file).isFile()) {
            Routines::WriteLog(QStringLiteral("No context help page ") + page);
            return;
        }
        // Made again after the user closed it; shown beside the work without taking the focus.
        if (!frmHelpPages) {
            frmHelpPages = new Browser();
            frmHelpPages->setAttribute(Qt::WA_DeleteOnClose);
            frmHelpPages->setAttribute(Qt::WA_ShowWithoutActivating);
        }
        frmHelpPages->localRoot = folder_support;
        frmHelpPages->thepage = file;
        frmHelpPages->load(file);
        frmHelpPages->setWindowTitle(Routines::gProgName() + u' ' + page);
        if (!frmHelpPages->isVisible()) frmHelpPages->show();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in showcontext ") + QString::fromUtf8(e.what()));
    }
}
