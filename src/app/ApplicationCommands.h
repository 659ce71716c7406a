#pragma once
// Menu commands the application object answers, with or without a chart window: documents,
// folders, preferences, the Window menu and the Help menu.
#include <QString>
#include <QUrl>

class CommandRegistry;
class Kestrova;
class QWidget;

void registerApplicationCommands(CommandRegistry& registry);
void registerHelpCommands(CommandRegistry& registry);

namespace HelpPages {
// The program's web host; help pages are opened from it alone, over https.
inline constexpr char kWebHost[] = "kestrova.org";
// The page of a Help item by item name (matched without regard to case); invalid for others.
QUrl pageOf(const QString& itemName);
// Whether the address is an https page of the program's web host.
bool isOwnPage(const QUrl& url);
// Hands an address of the program's web host to the desktop's browser through the dialog seam;
// any other address is refused and logged. False when refused or the desktop could not open it;
// then a message shows the address.
bool open(const QUrl& url);
// The message that no program could open an address, with the address in it.
void cannotOpen(const QString& address);

// The installed help page of that file name under the support folder's "context" folder; empty
// when the pages are not installed.
QString localPage(const Kestrova& app, const QString& name);
// Shows that installed page in the help window, brought to the front (in front of caller's window
// when it is modal); false when it is not installed.
bool showLocal(Kestrova& app, const QString& name, QWidget* caller = nullptr);
// A file or folder of this computer opened with the desktop's opener; when none can, a message
// says where it is. False then.
bool openLocal(const QString& path);
} // namespace HelpPages
