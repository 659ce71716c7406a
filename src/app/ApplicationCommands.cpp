// The menu commands the application object answers: new and opened charts, recent files, the
// support folders, preferences, the language and the Window menu.
#include "app/ApplicationCommands.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "app/StartWindow.h"
#include "base/Preferences.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"
#include "windows/frmFaveSymbols.h"
#include "windows/frmPrefs.h"

#include <QDir>

#include <exception>

namespace {

void openFolder(const QString& folder, const char* what) {
    // The empty test has to come first: QDir takes an empty path as the current directory, which
    // exists, and that folder would be opened instead.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        Routines::WriteLog(QStringLiteral("Error in ") + QString::fromLatin1(what) +
                           QStringLiteral(": no folder"));
        return;
    }
    // openLocal has already told the user and logged the path; this second entry adds which menu
    // command it was.
    if (!HelpPages::openLocal(folder)) Routines::WriteLog(QStringLiteral("Error in ") + QString::fromLatin1(what));
}

// The chart of a Window-menu entry to the front; an empty slot does nothing.
void bringToFront(Kestrova& app, int slot) {
    DesignWindow* win = app.charts[size_t(slot)];
    if (!win) return;
    // A minimized window stays minimized under show, so it is restored first. After that, raise
    // puts it above the others and activateWindow asks for the keyboard focus.
    if (win->isMinimized()) win->showNormal();
    win->show();
    win->raise();
    win->activateWindow();
    app.ChangeActiveDoc(slot);
}

// The language is a preference; the catalogue takes it at the next start.
void changeLanguageToEnglish(Kestrova& app) {
    Preferences* prefs = Routines::Brenn_Prefs;
    if (!prefs) {
        Routines::WriteLog(QStringLiteral("Error in mnuchangeLang: the preferences are not loaded"));
        return;
    }
    prefs->SetPref(QStringLiteral("Language"), QStringLiteral("en"));
    // Saved before the quit is tried, so the choice of language holds even when a chart stays open
    // and the program goes on.
    app.SaveDefaults();
    platform::showMessage(Strings::get("msgRestartForLanguage"));
    // Each chart asks about its unsaved changes; one kept open stops the quit.
    if (app._FileQuit_Action() && app.openChartCount() == 0) emit app.lastChartClosed();
}

void openPreferences(Kestrova& app) {
    // An exception caught here does not reach CommandRegistry::run, so the failure is logged once,
    // under this wording.
    try {
        frmPrefs::ShowContext(app, QStringLiteral("prefs"));
        openprefs(app);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in openprefs ") + QString::fromUtf8(e.what()));
    }
}

// Resets every preference and writes the file at once.
void deletePreferences(Kestrova& app) {
    try {
        // A "no" leaves before anything has changed. After a "yes" the defaults are loaded first,
        // then saved, and settingsChanged comes last so that it acts on the new values.
        if (!Routines::ChooseYN(Strings::get("msgDeletePrefsSure"))) return;
        app.GetDefaults(true);
        app.SaveDefaults();
        app.settingsChanged();
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("Error in delete prefs"));
    }
}

} // namespace

// Fills the registry with commands that need only the application object, so they also work with
// no chart window in front. Each handler gets the application when it runs and reads folders and
// slots at that moment, not at registration.
void registerApplicationCommands(CommandRegistry& registry) {
    // The two flags pick the kind of chart: mnuKnit sets the first, mnuPlastic the second, and a
    // plain new chart neither.
    registry.addApp(QStringLiteral("FileNew"), [](Kestrova& app) { app.NewFile(false, false); });
    registry.addApp(QStringLiteral("mnuKnit"), [](Kestrova& app) { app.NewFile(true, false); });
    registry.addApp(QStringLiteral("mnuPlastic"), [](Kestrova& app) { app.NewFile(false, true); });
    registry.addApp(QStringLiteral("FileOpen"), [](Kestrova& app) { app._FileOpen_Action(); });
    registry.addApp(QStringLiteral("mnuLaunch"), [](Kestrova& app) { StartWindow::showLauncher(app); });
    // Here the first flag stands for the samples and the second for the autosaves.
    registry.addApp(QStringLiteral("FileOpenSample"), [](Kestrova& app) { app.doWhatOpenDoes(true, false); });
    registry.addApp(QStringLiteral("mnuAutoSaves"), [](Kestrova& app) { app.doWhatOpenDoes(false, true); });
    // Registered with an index because one name serves the whole list: choosing index 2 calls
    // OpenRecent(2).
    registry.addAppIndexed(QStringLiteral("recent"), [](Kestrova& app, int index) { app.OpenRecent(index); });
    registry.addApp(QStringLiteral("FileQuit"), [](Kestrova& app) {
        // lastChartClosed goes out only when the quit was accepted and no chart is left open.
        // changeLanguageToEnglish ends with the same test, so keep the two alike.
        if (app._FileQuit_Action() && app.openChartCount() == 0) emit app.lastChartClosed();
    });
    // Item names count from 1 and slots from 0: slot 2 is registered as "win3" and brings
    // charts[2] forward. The slot is captured by value because the handler outlives the loop.
    for (int slot = 0; slot < 4; ++slot)
        registry.addApp(QStringLiteral("win%1").arg(slot + 1),
                        [slot](Kestrova& app) { bringToFront(app, slot); });

    registry.addApp(QStringLiteral("mnuSupport"),
                    [](Kestrova& app) { openFolder(app.folder_support, "support"); });
    registry.addApp(QStringLiteral("mViewThreadsFolder"),
                    [](Kestrova& app) { openFolder(app.Folder_Threads, "threads folder"); });
    registry.addApp(QStringLiteral("mViewAutoSavesFolder"),
                    [](Kestrova& app) { openFolder(app.folder_autosaves, "autosaves folder"); });
    registry.addApp(QStringLiteral("mViewRecentClipsFolder"),
                    [](Kestrova& app) { openFolder(app.folder_RecentClips, "recent clips folder"); });

    registry.addApp(QStringLiteral("mnuReinstall"), [](Kestrova& app) { app.reinstallSupportFiles(); });
    // Unlike deletePreferences, this neither asks first nor calls SaveDefaults.
    registry.addApp(QStringLiteral("mnuresetPrefs"), [](Kestrova& app) {
        app.GetDefaults(true);
        app.settingsChanged();
    });
    registry.addApp(QStringLiteral("mnuchangeLang"), changeLanguageToEnglish);
    registry.addApp(QStringLiteral("mnuPrefsDialog"), openPreferences);
    registry.addApp(QStringLiteral("mPrefsDeleteAllPreferences"), deletePreferences);
    registry.addApp(QStringLiteral("PreferencesFavouriteSymbols"), [](Kestrova& app) {
        {
            // The inner block destroys the window before settingsChanged runs, so anything its
            // closing or destructor does is finished by then.
            frmFaveSymbols window(app);
            platform::dialogs().runDialog(window);
        }
        // New threads take their symbols from the favourites as they now stand, however the window closed.
        app.settingsChanged();
    });
}
