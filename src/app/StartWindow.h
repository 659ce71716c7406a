#pragma once
// The start window's owner side: shown at start-up and from File > Launch Wizard, then its Result
// acted on. The window in use and the "do not show" flag live as properties of the application
// object ("mLauncher", "DontShowLauncher"), so that any part of start-up can set the flag.
class Kestrova;
class frmLaunch;

namespace StartWindow {
// Shows the window modally (once at a time), then 1 runs the new-chart dialog and 5 makes a chart
// of the default size; other results need nothing.
void showLauncher(Kestrova& app);
// The window while it is up, else null.
frmLaunch* launcher(const Kestrova& app);
bool dontShowLauncher(const Kestrova& app);
void setDontShowLauncher(Kestrova& app, bool value);
} // namespace StartWindow
