#include "design/KeyCommands.h"

#include "app/CommandRegistry.h"
#include "base/PreferenceGlobals.h"
#include "base/Routines.h"
#include "chart/LayerEdits.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "render/MiniKey.h"
#include "render/SymbolSheet.h"
#include "render/SymbolTiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

#include <exception>

void _mnuMiniLayer_Action(DesignWindow& win) {
    try {
        const SymbolTiles* tiles = win.cellPictures();
        const QImage sheet = win.symbolSheet().BlackSymbols;
        const QImage key = CreateInsertableMiniKey(win, win.iViewMode, tiles ? &tiles->ColSyms : nullptr,
                                                   sheet, Routines::dfIsDark);
        if (key.isNull()) return; // an empty palette has no key to place
        QGuiApplication::clipboard()->setImage(key);
        // Without a selection to hold it, the key goes into the part of the chart in view, where
        // the user sees it land; the picture insertion takes a selection as its rectangle.
        const bool placed = win.selectedx < 2 && win.selectedxx < 2;
        if (placed) {
            const QWidget* canvas = win.maingrid();
            LayerCells visible;
            visible.left = win.TopLeftX;
            visible.top = win.TopLeftY;
            visible.right = win.TopLeftX + (canvas ? canvas->width() / std::max(1, win.SquareSize) : 0);
            visible.bottom = win.TopLeftY + (canvas ? canvas->height() / std::max(1, win.squaresizey) : 0);
            const LayerCells cells = keyLayerCells(key, win.ChartWidth, win.ChartHeight, visible);
            win.selectedx = cells.left;
            win.selectedy = cells.top;
            win.selectedxx = cells.right;
            win.selectedyy = cells.bottom;
        }
        win.Layer_InsertPicture(QStringLiteral("IMAGECLIP"));
        if (placed) win.selectedx = win.selectedy = win.selectedxx = win.selectedyy = 0;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("mnuMiniLayer"), QString::fromUtf8(e.what()));
    }
}

void registerKeyCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("mnuMiniLayer"), _mnuMiniLayer_Action);
}
