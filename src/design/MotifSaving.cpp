// Saving the clip as a motif: a selection through the save dialog, and every copy kept as a recent
// clip, written off the interface thread.
#include "design/MotifSaving.h"
#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/FileTypes.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "design/DesignWindow.h"
#include "formats/MotifFile.h"
#include "formats/MotifFolders.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"

#include <QDateTime>
#include <QDir>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

QString recentClipName(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-dd HHmmss")) + QStringLiteral(".motif");
}

void saveRecentClip(DesignWindow& win) {
    win.saveasmotif(false, false, recentClipName(QDateTime::currentDateTime()));
}

namespace {

// Writes what was composed; the user hears of a failure and its cause (a full disk is not a
// read-only folder).
bool writeChosenMotif(const QString& target, const QByteArray& bytes) {
    QString why;
    if (writeMotifFile(target, bytes, &why)) return true;
    Routines::WriteLog(QStringLiteral("saveasmotif: ") + target + QStringLiteral(": ") + why);
    const bool readOnly = platform::isReadOnlyFile(platform::resolveSaveTarget(target));
    platform::showMessage(readOnly ? Strings::get("lReadOnlyFile") + QStringLiteral(": ") + target
                                   : Strings::get("msgWriteErrorIn") + QDir::toNativeSeparators(target) + u'\n' +
                                         why,
                          platform::MessageIcon::Warning);
    return false;
}

} // namespace

void DesignWindow::saveasmotif(bool special, bool, const QString& fileName) {
    Kestrova* app = Routines::theapp;
    if (!app) return;
    try {
        if (!fileName.isEmpty()) {
            if (!app->saverecentclips) return;
            const QString folder = app->folder_RecentClips;
            if (folder.isEmpty()) return;
            // Composed and written on a worker from a copy: a full clip is some 15 MB of text.
            auto clip = std::make_shared<const InternalClip>(app->internalClip);
            auto blends = std::make_shared<const std::array<std::optional<QColor>, 258>>(palRGBBlend);
            app->recentClipSaving.waitForFinished(); // one at a time, so trims do not cross
            app->recentClipSaving = QtConcurrent::run([clip, blends, folder, fileName] {
                QDir().mkpath(folder);
                QString why;
                // Failures are only logged: the copy itself has worked.
                if (!writeMotifFile(QDir(folder).filePath(fileName), composeClipMotif(*clip, blends.get()), &why))
                    Routines::WriteLog(QStringLiteral("The recent clip ") + fileName +
                                       QStringLiteral(" was not written: ") + why);
                MotifFolders::trimClips(folder, MotifFolders::kRecentClipsKept);
            });
            return;
        }
        app->CopyToInternalClip(thisinstance);
        const QString folder = special ? app->folder_specials : app->folder_myMotifs;
        const QString target =
            chooseSaveTarget(Strings::get("mFileSaveAs"), QDir(folder).filePath(QStringLiteral("new.motif")),
                             FileTypes::VESK_Motif.filter());
        if (target.isEmpty()) return;
        if (special && !target.contains(QLatin1String("special"), Qt::CaseInsensitive))
            platform::showMessage(Strings::get("msgSpecialElsewhere"));
        writeChosenMotif(target, composeClipMotif(app->internalClip, special ? nullptr : &palRGBBlend));
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("saveasmotif"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgWriteErrorIn"));
    }
}

namespace {

void _EditSaveAreaasMotif_Action(DesignWindow& win) {
    win.saveasmotif(false, false, QString());
}

void _mnuSaveSpecial_Action(DesignWindow& win) {
    win.saveasmotif(true, false, QString());
}

} // namespace

void registerMotifCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("EditSaveAreaasMotif"), _EditSaveAreaasMotif_Action);
    registry.add(QStringLiteral("mnuSaveSpecial"), _mnuSaveSpecial_Action);
}
