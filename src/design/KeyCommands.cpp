#include "design/KeyCommands.h"

#include "app/CommandRegistry.h"
#include "base/PreferenceGlobals.h"
#include "base/Routines.h"
#include "design/DesignWindow.h"
#include "render/MiniKey.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QClipboard>
#include <QGuiApplication>

#include <exception>

void _mnuMiniLayer_Action(DesignWindow& win) {
    try {
        const SymbolTiles* tiles = win.cellPictures();
        const QImage sheet = win.symbolSheet().BlackSymbols;
        const QImage key = CreateInsertableMiniKey(win, win.iViewMode, tiles ? &tiles->ColSyms : nullptr,
                                                   sheet, Routines::dfIsDark);
        if (key.isNull()) return; // an empty palette has no key to place
        QGuiApplication::clipboard()->setImage(key);
        win.Layer_InsertPicture(QStringLiteral("IMAGECLIP"));
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("mnuMiniLayer"), QString::fromUtf8(e.what()));
    }
}

void registerKeyCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("mnuMiniLayer"), _mnuMiniLayer_Action);
}
