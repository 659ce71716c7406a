// The application's side of the menus: its command registry, the menu tables, the window for the
// program with no chart open, and the document commands the application object answers.
#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "app/MenuBarBuilder.h"
#include "app/NoChartWindow.h"
#include "base/Routines.h"

#include <QFileInfo>

CommandRegistry& Kestrova::commandRegistry() {
    if (!mCommands) {
        mCommands = std::make_unique<CommandRegistry>();
        registerAllCommands(*mCommands);
    }
    return *mCommands;
}

const MenuCatalogue& Kestrova::menuCatalogue() {
    if (!mMenuCatalogue) mMenuCatalogue = std::make_unique<MenuCatalogue>(MenuCatalogue::load());
    return *mMenuCatalogue;
}

void Kestrova::showNoChartWindow() {
    if (!mNoChartWindow) {
        mNoChartWindow = std::make_unique<NoChartWindow>(*this);
        // Out of the way once a chart is open; its menu bar is the chart window's from then on.
        connect(this, &Kestrova::activeDocChanged, mNoChartWindow.get(), [this](int slot) {
            if (slot >= 0 && mNoChartWindow) mNoChartWindow->hide();
        });
    }
    mNoChartWindow->show();
    mNoChartWindow->raise();
}

// The new-chart dialog is not built yet: the chart takes the preferred size and count.
void Kestrova::NewFile(bool isKnit, bool isPlastic) {
    Routines::WriteLog(QStringLiteral("The new-chart dialog is not available yet"));
    CreateNewDoc(iDefWidth, iDefHeight, dfDefHPI, true, isKnit, isPlastic, false, false);
}

void Kestrova::OpenRecent(int index) {
    if (index < 0 || index >= kRecentFiles || index >= recentfiles.size()) return;
    const QString path = recentfiles[index];
    if (path.isEmpty() || path == u"<none>") return;
    Event_OpenDocument(path);
}
