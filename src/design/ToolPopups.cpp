// The option pop-ups of the seven group buttons of the tool bar (beads, buttons, hardanger and
// special tools, shapes, automatic tools, selection kinds, fill kinds). Each is built afresh at
// every press and the choice is read from the chosen entry itself, never from its caption.
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/QKBar.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "design/ToolSelection.h"
#include "design/ToolbarPictures.h"
#include "platform/PopupMenu.h"

#include <QHash>
#include <QMenu>

namespace ToolSelection {
namespace {

bool same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// An entry of a tool submenu: the menu item's name, its caption and the tool name its command
// sends. Used to build the pop-up when the window's menu bar has no such submenu.
struct ItemTool {
    const char* item;
    const char* caption; // "@key" for a catalogue text
    const char* tool;
    const char* icon;
};

const ItemTool kHardanger[] = {
    {"HALFTOP", "@tBS_HOR", "HALFTOP", ""},     {"HALFLEFT", "@tVertLeft", "HALFLEFT", ""},
    {"HALF_DL", "@tHalfStitch", "HALF_DL", ""}, {"HALF_DR", "@tHalfStitch", "HALF_DR", ""},
    {"Twobytwo", "2 x 2", "TwobyTwo", ""},      {"ThreebyTwo", "3 x 2", "ThreebyTwo", ""},
    {"TwobyThree", "2 x 3", "TwobyThree", ""},  {"ThreebyThree", "3 x 3", "Threebythree", ""},
    {"FourbyFour", "4 x 4", "FourbyFour", ""},  {"kknit2", "@tknit2", "kknit2", ""},
    {"kknit3", "@tknit3", "kknit3", ""},        {"kknit4", "@tKnit4", "kknit4", ""},
    {"kknit5", "@tKnit5", "kknit5", ""},        {"kknit6", "@tKnit6", "kknit6", ""},
    {"kknit7", "@tKnit7", "kknit7", ""},        {"kknit8", "@tKnit8", "kknit8", ""},
    {"mMiniKey", "@lPrintKey1", "MiniKey", ""}, {"bsHoll", "@tOvalBs", "bsHoll", ""},
};

const ItemTool kShapes[] = {
    {"mnuSolidCirc", "@tSolidOval", "mnusolidcirc", "a_shapes"},
    {"mnuHollowOvals", "@tHollowOval", "mnuHollowOvals", "A_circhollbs"},
    {"mnuSolidRect", "@tSolidRect", "mnusolidrect", "a_rectsolid"},
    {"mnuHollowRect", "@tHollowRect", "mnuHollowRect", "a_select"},
    {"-", "", "", ""},
    {"CircBeadmenu", "@tSolidOvalBead", "CircBeadmenu", "a_bead"},
    {"CircBeadHoll", "@tHollowOvalBeads", "CircBeadHoll", "a_bead"},
    {"RectBeadSolid", "@tSolidRectBeads", "RectBeadSolid", "a_bead"},
    {"RectBeadHollow", "@tHollowRectBeads", "RectBeadHollow", "a_bead"},
    {"mnuTRIANG1", "@tShapes", "mnuTRIANG1", "a_triang1"},
    {"mnuTRIANG2", "@tShapes", "mnuTRIANG2", "a_triang2"},
    {"mnuTRIANG3", "@tShapes", "mnuTRIANG3", "a_triang3"},
    {"mnuTRIANG4", "@tShapes", "mnuTRIANG4", "a_triang4"},
    {"mnuTRIANG5", "@tShapes", "mnuTRIANG5", "a_triang5"},
    {"mnuTRIANG6", "@tShapes", "mnuTRIANG6", "a_triang6"},
    {"mnuDIAMOND", "@tShapes", "mnuDIAMOND", "a_diamond"},
};

const ItemTool kAutomatic[] = {
    {"AUTOOUT", "@tAutoOutline", "AUTOOUT", "a_wand"},
    {"AUTOHS", "@tAutoHalf", "AUTOHS", "a_wand"},
};

QString caption(const char* keyOrText) {
    return keyOrText[0] == '@' ? Strings::get(keyOrText + 1) : QString::fromLatin1(keyOrText);
}

bool dark() {
    return Theme::isMyDarkMode();
}

// Opens the pop-up at the bottom-right corner of the tool's button.
QAction* popUpAt(DesignWindow& win, QMenu& menu, const char* toolName) {
    const iconButton* b = win.MainToolbar()->GetButton(QString::fromLatin1(toolName));
    const QPoint at = b->mapToGlobal(QPoint(b->width(), b->height()));
    return platform::popUp(menu, at);
}

QAction* addEntry(QMenu& menu, const QString& text, const QString& tag, const QString& icon) {
    QAction* a = menu.addAction(text);
    a->setData(tag);
    a->setObjectName(tag);
    if (!icon.isEmpty()) a->setIcon(ToolbarPictures::icon(icon, dark()));
    return a;
}

// A copy of a tool submenu of the window's menu bar, whose chosen entry runs the command of the
// item it was copied from; or, while the menu bar has no such submenu, the same entries from the
// table, whose chosen entry sends the item's tool name.
void copiedSubmenu(DesignWindow& win, const char* submenu, const ItemTool* table, size_t count,
                   const char* toolName) {
    QMenu menu;
    QHash<QAction*, QAction*> originals;
    QAction* source = win.menuItem(QString::fromLatin1(submenu));
    if (source && source->menu()) {
        for (QAction* item : source->menu()->actions()) {
            if (item->isSeparator()) {
                menu.addSeparator();
                continue;
            }
            QAction* copy = menu.addAction(item->icon(), item->text());
            copy->setObjectName(item->objectName());
            copy->setEnabled(item->isEnabled());
            originals.insert(copy, item);
        }
        if (QAction* chosen = popUpAt(win, menu, toolName))
            if (QAction* original = originals.value(chosen)) original->trigger();
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        if (same(QString::fromLatin1(table[i].item), "-")) {
            menu.addSeparator();
            continue;
        }
        addEntry(menu, caption(table[i].caption), QString::fromLatin1(table[i].tool),
                 QString::fromLatin1(table[i].icon))
            ->setObjectName(QString::fromLatin1(table[i].item));
    }
    if (QAction* chosen = popUpAt(win, menu, toolName)) win.Toolbar_handler_full(chosen->data().toString());
}

void beads(DesignWindow& win) {
    const struct {
        const char* caption;
        const char* tag;
        int mode;
    } sizes[] = {{"2mm", "Bead", DrawMode::Bead},     {"2.5mm", "Bead12", DrawMode::Bead12},
                 {"3mm", "Bead3", DrawMode::Bead3},   {"5mm", "Bead5", DrawMode::Bead5},
                 {"6mm", "Bead6", DrawMode::Bead6},   {"8mm", "Bead8", DrawMode::Bead8},
                 {"10mm", "Bead10", DrawMode::Bead10}};
    QMenu menu;
    QHash<QAction*, int> modes;
    for (const auto& s : sizes)
        modes.insert(addEntry(menu, QString::fromLatin1(s.caption), QString::fromLatin1(s.tag),
                              QStringLiteral("a_bead")),
                     s.mode);
    QAction* chosen = popUpAt(win, menu, "BEADY");
    if (!chosen || !modes.contains(chosen)) return;
    win.MainToolbar()->SelectButton(QStringLiteral("BEADY"));
    win.SetDrawMode(modes.value(chosen));
}

void buttons(DesignWindow& win) {
    const struct {
        const char* item;
        const char* metric;
        const char* inches;
        int mode;
    } items[] = {
        {"BUT6", "6mm", "1/4in", DrawMode::Button6},    {"but8", "8mm", "5/16in", DrawMode::Button8},
        {"but10", "10mm", "3/8in", DrawMode::Button10}, {"but12", "12mm", "1/2in", DrawMode::Button12},
        {"but20", "20mm", "3/4in", DrawMode::Button20}, {"mnuSequin", "Sequin", "Sequin", DrawMode::Sequin}};
    QMenu menu;
    QHash<QAction*, int> modes;
    // The pop-up copies the submenu's captions, which the menu enabling sets by the measuring system.
    win.Event_EnableMenuItems();
    const QAction* source = win.menuItem(QStringLiteral("Buttons"));
    const bool metric = Routines::theapp && Routines::theapp->bMetric;
    for (const auto& it : items) {
        const QString name = QString::fromLatin1(it.item);
        QString text = QString::fromLatin1(metric ? it.metric : it.inches);
        // The submenu's own caption, as the menu enabling wrote it, when the menu bar has it.
        if (source && source->menu())
            for (const QAction* a : source->menu()->actions())
                if (a->objectName().compare(name, Qt::CaseInsensitive) == 0) text = a->text();
        const bool sequin = same(name, "mnuSequin");
        modes.insert(
            addEntry(menu, text, name, sequin ? QStringLiteral("A_sequin") : QStringLiteral("A_Button")),
            it.mode);
    }
    QAction* chosen = popUpAt(win, menu, "BUTTONS");
    if (!chosen || !modes.contains(chosen)) return;
    win.SetDrawMode(modes.value(chosen));
    win.MainToolbar()->SelectButton(QStringLiteral("BUTTONS"));
}

void selection(DesignWindow& win) {
    win.MainToolbar()->SelectButton(QStringLiteral("SELECTAREATOP"));
    win.bSelectingAnOval = false;
    QMenu menu;
    // Hidden tools leave the pop-up; the oval goes with the rectangle.
    const bool rectangle = !QKBar::isToolHidden(QStringLiteral("SELECTAREA"));
    if (rectangle)
        addEntry(menu, Strings::get("tSelect"), QStringLiteral("SELECTAREA"), QStringLiteral("a_select"));
    if (!QKBar::isToolHidden(QStringLiteral("SELECTAREAANY")))
        addEntry(menu, QStringLiteral("Lasso"), QStringLiteral("SELECTAREAANY"), QStringLiteral("a_selectany"));
    if (rectangle)
        addEntry(menu, Strings::get("lselectOval"), QStringLiteral("SELECTAREAOVAL"),
                 QStringLiteral("A_circhollbs"));
    if (QAction* chosen = popUpAt(win, menu, "SELECTAREATOP"))
        win.Toolbar_handler_full(chosen->data().toString());
    else
        win.SetDrawMode(DrawMode::Select);
}

void fills(DesignWindow& win) {
    // Plain colour fill is the tool while the pop-up is open, and stays when it is dismissed.
    win.SetDrawMode(DrawMode::Fill);
    win.bFillAsMotif = false;
    win.MainToolbar()->SelectButton(QStringLiteral("FOOLDFIL"));
    QMenu menu;
    addEntry(menu, Strings::get("tFloodfill"), QStringLiteral("FLOODFIL"), QStringLiteral("a_fill"));
    // The motif fill repeats what was last copied, so it is offered only while there is one.
    if (Routines::theapp && Routines::theapp->bSomethingToPaste)
        addEntry(menu, Strings::get("tFloodfillMotif"), QStringLiteral("FLOODFILLMOTIF"),
                 QStringLiteral("a_fill"));
    const QString with = Strings::get("FillWithStitches");
    const struct {
        const char* suffix;
        const char* tag;
    } patterns[] = {{" \\\\", "FLOODFILL\\"}, {" //", "FLOODFILL/"},  {" X", "FLOODFILLX"},
                    {"  =", "FLOODFILL="},    {"  ||", "FLOODFILL|"}, {"  +", "FLOODFILL+"}};
    for (const auto& p : patterns)
        addEntry(menu, with + QString::fromLatin1(p.suffix), QString::fromLatin1(p.tag), QString());
    QAction* markup =
        addEntry(menu, Strings::get("tFloodfillMarkup"), QStringLiteral("FLOODFILLMARKUP"), QString());
    markup->setIcon(ToolbarPictures::icon(QStringLiteral("a_markup"), false));
    if (QAction* chosen = popUpAt(win, menu, "FOOLDFIL")) win.Toolbar_handler_full(chosen->data().toString());
}

} // namespace

bool runToolPopup(DesignWindow& win, const QString& toolName) {
    if (same(toolName, "BEADY"))
        beads(win);
    else if (same(toolName, "BUTTONS"))
        buttons(win);
    else if (same(toolName, "HARDANGER"))
        copiedSubmenu(win, "mnuHardOptions", kHardanger, std::size(kHardanger), "HARDANGER");
    else if (same(toolName, "SOLSHAPES")) {
        copiedSubmenu(win, "CIRC", kShapes, std::size(kShapes), "SOLSHAPES");
        win.MainToolbar()->SelectButton(QStringLiteral("SOLSHAPES"));
    } else if (same(toolName, "AUTOOUT2"))
        copiedSubmenu(win, "Autoout1", kAutomatic, std::size(kAutomatic), "AUTOOUT2");
    else if (same(toolName, "SELECTAREATOP"))
        selection(win);
    else if (same(toolName, "FOOLDFIL"))
        fills(win);
    else
        return false;
    return true;
}

} // namespace ToolSelection
