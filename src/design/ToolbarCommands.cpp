// Menu items of the tool menus: each sends its tool name to the tool dispatcher, as the tool bar's
// buttons do; and the View menu's switch of the bars.
#include "app/CommandRegistry.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"

namespace {

// Items whose tool name differs from the item's own name.
const struct {
    const char* item;
    const char* tool;
} kRenamed[] = {{"mnuCrop", "DOCROP"},
                {"mToolbarMeasure", "MEASURE"},
                {"mToolbarChainStitch", "CHAINSTITCH"},
                {"mToolbarSelectAny", "SELECTAREAANY"},
                {"mnuSequin", "SEQUIN"},
                {"mMiniKey", "MiniKey"},
                {"Twobytwo", "TwobyTwo"},
                {"ThreebyThree", "Threebythree"}};

// Items that send their own name.
const char* const kSameName[] = {
    "mnuFullstitch",  "mnuBrush2",      "mnuBrush3",      "mnuBrush4",     "mnuBrush5",    "HALF1",
    "HALF2",          "HALF3",          "HALF4",          "mnuBACKSTITCH", "QUARTER",      "KNOTS",
    "LINES",          "FREEBACKSTITCH", "BUGLE",          "DragHand",      "MARKUP",       "EYEDROPR",
    "SELECTAREA",     "SELECTAREAOVAL", "BEAD",           "Bead3",         "Bead5",        "Bead6",
    "Bead8",          "Bead10",         "Bead12",         "BUT6",          "but8",         "but10",
    "but12",          "but20",          "HALFTOP",        "HALFLEFT",      "HALFRIGHT",    "HALF_DL",
    "HALF_DR",        "ThreebyTwo",     "TwobyThree",     "FourbyFour",    "kknit2",       "kknit3",
    "kknit4",         "kknit5",         "kknit6",         "kknit7",        "kknit8",       "mnuSolidCirc",
    "mnuHollowOvals", "bsHoll",         "mnuTRIANG1",     "mnuTRIANG2",    "mnuTRIANG3",   "mnuTRIANG4",
    "mnuTRIANG5",     "mnuTRIANG6",     "mnuDIAMOND",     "CircBeadmenu",  "CircBeadHoll", "mnuSolidRect",
    "mnuHollowRect",  "RectBeadSolid",  "RectBeadHollow", "FONTTEXT",      "BSTEXT",       "FLOODFILLMOTIF",
    "FLOODFILLMARKUP"};

// Tools that work out colours over the whole palette: with 149 threads or more the menu item does
// nothing and the tool in use stays.
const char* const kPaletteGuarded[] = {"AUTOOUT", "AUTOHS", "FLOODFIL"};
constexpr int kGuardedPaletteSize = 149;

void _mnu12mmBugle_Action(DesignWindow& win) {
    // The bugle item sets the tool without the dispatcher's bookkeeping.
    win.iDrawMode = DrawMode::Bugle;
}

void _mViewToolbars_Action(DesignWindow& win) {
    win._mViewToolbars_Action();
}

} // namespace

void registerToolbarCommands(CommandRegistry& registry) {
    for (const auto& r : kRenamed) {
        const QString tool = QString::fromLatin1(r.tool);
        registry.add(QString::fromLatin1(r.item),
                     [tool](DesignWindow& win) { win.Toolbar_handler_full(tool); });
    }
    for (const char* name : kSameName) {
        const QString tool = QString::fromLatin1(name);
        registry.add(tool, [tool](DesignWindow& win) { win.Toolbar_handler_full(tool); });
    }
    for (const char* name : kPaletteGuarded) {
        const QString tool = QString::fromLatin1(name);
        registry.add(tool, [tool](DesignWindow& win) {
            if (win.palTotalcols < kGuardedPaletteSize) win.Toolbar_handler_full(tool);
        });
    }
    registry.add(QStringLiteral("mnu12mmBugle"), _mnu12mmBugle_Action);
    registry.add(QStringLiteral("mViewToolbars"), _mViewToolbars_Action);
}
