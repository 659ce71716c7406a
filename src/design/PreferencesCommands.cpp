#include "design/PreferencesCommands.h"

#include "app/CommandRegistry.h"
#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"
#include "windows/frmPrefs.h"

namespace {

// The same dialog as the application's command, without laying the window out afterwards.
void _mPrefs2_Action(DesignWindow&) {
    Kestrova* app = Routines::theapp;
    if (!app) return;
    frmPrefs dialog(*app);
    ContextHelp::keepOver(dialog);
    platform::dialogs().runDialog(dialog);
}

} // namespace

void registerPreferencesCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("mPrefs2"), _mPrefs2_Action);
}
