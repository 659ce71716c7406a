// The design window's own menu commands, by item name.
#include "design/DesignWindowMenuCommands.h"

#include "app/CommandRegistry.h"
#include "design/DesignWindow.h"

// Fills the given registry with the design window's menu commands, pairing each menu item name
// with a small function that receives the window to act on. Plain names go through the local add
// helper, while names that stand for a set of items use addIndexed and hand the index on to the
// window. Registering runs none of the commands, and no window needs to exist at that point.
void registerDesignWindowCommands(CommandRegistry& r) {
    using W = DesignWindow;
    // The function pointer parameter accepts only lambdas without captures, so a command cannot
    // hold on to r or to a window that may later be gone.
    auto add = [&r](const char* name, void (*command)(W&)) { r.add(QString::fromLatin1(name), command); };

    add("FileSave", [](W& w) { w._FileSave_Action(); });
    add("FileSaveAs", [](W& w) { w._FileSaveAs_Action(); });
    add("fileSaveAsTemplate", [](W& w) { w._fileSaveAsTemplate_Action(); });
    add("mnuOldSave", [](W& w) { w._mnuOldSave_Action(); });
    // close() sends a close event, which the window may refuse, so the window can still be open
    // afterwards.
    add("FileClose", [](W& w) { w.close(); });
    // Shown as a separator in every chart window, so nothing ever runs it.
    add("mFilePDF", [](W&) {});
    add("WinMinimise", [](W& w) { w.showMinimized(); });

    add("EditUndo", [](W& w) { w._EditUndo_Action(); });
    add("EditRedo", [](W& w) { w._EditRedo_Action(); });

    // Goes through the toolbar handler under the toolbar's own name instead of an action of its
    // own.
    add("NAVIGATOR", [](W& w) { w.Toolbar_handler_full(QStringLiteral("NAVIGATOR")); });
    r.addIndexed(QStringLiteral("mnuViewStyle"), [](W& w, int i) { w._mnuViewStyle_Action(i); });
    add("mnuClothCol", [](W& w) { w._mnuClothCol_Action(); });
    r.addIndexed(QStringLiteral("mnuHPI"), [](W& w, int i) { w._mnuHPI_Action(i); });
    r.addIndexed(QStringLiteral("Shaper"), [](W& w, int i) { w._Shaper_Action(i); });
    // The three Lines items share one action and differ only in the argument, with 0 standing for
    // the inch item.
    add("Lines_10", [](W& w) { w._Lines_Action(10); });
    add("Lines_5", [](W& w) { w._Lines_Action(5); });
    add("Lines_inch", [](W& w) { w._Lines_Action(0); });
    add("GuideNone", [](W& w) { w._GuideNone_Action(); });
    add("Guide9", [](W& w) { w._Guide_Action(9); });
    add("Guide16", [](W& w) { w._Guide_Action(16); });
    add("Guide25", [](W& w) { w._Guide_Action(25); });
    add("RulerSize", [](W& w) { w._RulerSize_Action(); });
    add("RulerCount", [](W& w) { w._RulerCount_Action(); });
    add("mBottTop", [](W& w) { w._mBottTop_Action(); });
    add("OnionSkincancel", [](W& w) { w._OnionSkincancel_Action(); });
    add("PLUS", [](W& w) { w._PLUS_Action(); });
    add("MINUS", [](W& w) { w._MINUS_Action(); });
    add("mnuGridColor", [](W& w) { w._mnuGridColor_Action(); });
    add("mnuGrid2", [](W& w) { w._mnuGrid2_Action(); });
    add("mnuGrid", [](W& w) { w._mnuGrid_Action(); });
    add("mViewCentreLineVisible", [](W& w) { w._mViewCentreLineVisible_Action(); });
    add("mnuBacks", [](W& w) { w._mnuBacks_Action(); });

    add("mnuHideMarkup", [](W& w) { w._mnuHideMarkup_Action(); });
    add("mnuRemoveAllMarkup", [](W& w) { w._mnuRemoveAllMarkup_Action(); });
    add("mViewMarkupColour", [](W& w) { w._mViewMarkupColour_Action(); });
    add("mnuProgressMarker", [](W& w) { w._mnuProgressMarker_Action(); });
    add("mViewToolbars", [](W& w) { w._mViewToolbars_Action(); });
}
