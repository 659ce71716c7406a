#include "app/ApplicationMenuRules.h"

#include "app/Kestrova.h"
#include "app/MenuPass.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"

#include <QAction>
#include <QMenu>

#include <exception>

namespace {

void runRules(MenuPass& p, const Kestrova* app) {
    // Charts open from File and the imports only into the first four slots.
    bool freeSlot = true;
    if (app) {
        freeSlot = false;
        for (int slot = 0; slot < 4; ++slot)
            if (!app->charts[size_t(slot)]) freeSlot = true;
    }
    // With none free they stand disabled, their tool tip saying why.
    const QString why = freeSlot ? QString() : Kestrova::fourChartsText();
    for (const char* name : {"FileOpen", "FileNew", "mnuRecent2", "Import1", "Import2", "Import3"}) {
        MenuPass::Item item = p.item(QString::fromLatin1(name));
        item.enabled(freeSlot);
        item.action()->setToolTip(why);
        // Their keys say it too (the chart window's enabling hook).
        item.action()->setProperty("whyDisabled", why);
        for (QObject* shownIn : item.action()->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(shownIn)) menu->setToolTipsVisible(true);
    }
    p.item(QStringLiteral("FilePrinterSetup")).enabled(true);
    p.item(QStringLiteral("mnuPrefs")).visible(true);
    p.item(QStringLiteral("mPrefsReplaceSymbolspng")).enabled(true);
    p.item(QStringLiteral("mAboutHelpmchecknew")).enabled(false).visible(false);
    p.item(QStringLiteral("mnuSymbol")).enabled(false);
    // The thread library editor is built: its only way in is this item.
    p.item(QStringLiteral("mnuThread")).enabled(true);
    p.item(QStringLiteral("HelpAboutKestrova")).enabled(true);
    p.item(QStringLiteral("mnuPrefsDialog")).enabled(true);
    for (int slot = 0; slot < 4; ++slot) {
        const DesignWindow* chart = app ? app->charts[size_t(slot)] : nullptr;
        MenuPass::Item entry = p.item(QStringLiteral("win%1").arg(slot + 1));
        entry.visible(chart != nullptr);
        if (chart) entry.text(DesignWindow::GetFilenameOnly(chart->windowTitle()));
    }
}

} // namespace

void runApplicationMenuRules(MenuPass& pass, const Kestrova* app) {
    try {
        runRules(pass, app);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("application menu enabling"), QString::fromUtf8(e.what()));
    }
}
