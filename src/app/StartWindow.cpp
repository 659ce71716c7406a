/*
 * Runs the launcher dialog and opens a chart according to its result. The running dialog and the
 * "don't show" flag are kept as dynamic properties on the application object, so this code holds
 * no state of its own.
 */
#include "app/StartWindow.h"

#include "app/Kestrova.h"
#include "platform/Dialogs.h"
#include "windows/frmLaunch.h"

#include <QPointer>
#include <QVariant>

namespace StartWindow {

namespace {
constexpr char kLauncher[] = "mLauncher";
constexpr char kDontShow[] = "DontShowLauncher";
} // namespace

frmLaunch* launcher(const Kestrova& app) {
    // Null while the property is unset or cleared, which showLauncher relies on to refuse a second
    // launcher.
    return qobject_cast<frmLaunch*>(app.property(kLauncher).value<QObject*>());
}

bool dontShowLauncher(const Kestrova& app) {
    return app.property(kDontShow).toBool();
}

void setDontShowLauncher(Kestrova& app, bool value) {
    app.setProperty(kDontShow, value);
}

void showLauncher(Kestrova& app) {
    if (launcher(app)) return;
    if (!app.isSetUp()) app.setusup();
    frmLaunch window(app);
    app.setProperty(kLauncher, QVariant::fromValue<QObject*>(&window));
    window.Event_Open();
    platform::dialogs().runDialog(window);
    const int result = window.Result;
    // The window lives on this stack frame, so the pointer is cleared before the function returns.
    app.setProperty(kLauncher, QVariant::fromValue<QObject*>(nullptr));
    if (result == 1) {
        app.NewFile(false, false);
    } else if (result == 5) {
        app.CreateNewDoc(app.iDefWidth, app.iDefHeight, app.dfDefHPI, true, false, false, false, false);
        // Falls back to fixed values if the defaults left no chart open.
        if (app.openChartCount() == 0) app.CreateNewDoc(200, 200, 14.0, true, false, false, false, false);
    }
}

} // namespace StartWindow
