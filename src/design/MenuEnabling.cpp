// The chart window's menu enabling: the rules, in their order, and the hooks that run them.
#include "design/MenuEnabling.h"

#include "app/ApplicationMenuRules.h"
#include "app/ClipboardWatch.h"
#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "app/MenuItemIndex.h"
#include "app/MenuPass.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/UndoHistory.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"
#include "render/RenderSettings.h"
#include "windows/NewSizeValues.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <exception>

namespace {

struct Rules {
    DesignWindow& w;
    Kestrova* app;
    MenuPass& p;
    bool sel; // a selection is shown

    MenuPass::Item item(const char* name) { return p.item(QString::fromLatin1(name)); }
    void enable(const char* name, bool on) { item(name).enabled(on); }
};

// Numbers in captions are written with "." whatever the locale.
QString countCaption(const char* key, int count) {
    QString text = Strings::get(key);
    const qsizetype at = text.indexOf(QStringLiteral("XXX"));
    if (at >= 0) text.replace(at, 3, QString::number(count));
    return text;
}

QString replaceFirst(QString text, const QString& from, const QString& to) {
    const qsizetype at = text.indexOf(from);
    if (at >= 0) text.replace(at, from.size(), to);
    return text;
}

// Twice the count in stitches per inch -> the caption of its item.
QString fabricCountCaption(int index, bool metric) {
    const double count = index / 2.0;
    if (metric) {
        const long perTen = std::lround(count * 10.0 / 2.54 + 0.6);
        QString caption = QString::number(perTen) + QStringLiteral(" / 10cm");
        caption = replaceFirst(caption, QStringLiteral("71 "), QStringLiteral("72 "));
        return replaceFirst(caption, QStringLiteral("56 "), QStringLiteral("55 "));
    }
    return replaceFirst(QString::number(count, 'f', 1), QStringLiteral(".0"), QString()) + u' ' +
           Strings::get("mHolesperinch");
}

// A user's text as a caption: "&" is not an access key here.
QString literalCaption(const QString& text) {
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

void runItem(const QPointer<DesignWindow>& win, const QString& name, int index) {
    if (!win) return;
    win->commandRegistry().run(name, index, win.data(), Routines::theapp);
}

// The comment boxes' submenu: one "tb" member per box, the first always kept.
void commentBoxMembers(Rules& r) {
    QAction* head = r.p.find(QStringLiteral("DelTextBox"));
    if (!head || !head->menu()) throw MenuItemMissing(QStringLiteral("DelTextBox"));
    QMenu* menu = head->menu();
    const qsizetype boxes = r.w.mCommentBoxes.size();
    const qsizetype keep = std::max<qsizetype>(1, boxes);
    while (menu->actions().size() > keep) {
        QAction* last = menu->actions().last();
        menu->removeAction(last);
        last->deleteLater();
    }
    QAction* first = menu->actions().value(0);
    if (!first) throw MenuItemMissing(QStringLiteral("tb(0)"));
    const QPointer<DesignWindow> owner(&r.w);
    for (qsizetype i = menu->actions().size(); i < boxes; ++i) {
        auto* member = new QAction(QStringLiteral("[]"), menu);
        member->setObjectName(QStringLiteral("tb"));
        member->setProperty("index", int(i));
        member->setProperty("menuKind", QStringLiteral("plain"));
        member->setProperty("autoEnable", first->property("autoEnable"));
        member->setProperty("unbuilt", first->property("unbuilt"));
        QObject::connect(member, &QAction::triggered, menu,
                         [owner, i] { runItem(owner, QStringLiteral("tb"), int(i)); });
        menu->addAction(member);
    }
    if (boxes == 0) {
        r.p.item(head).enabled(false);
        return;
    }
    r.p.item(head).enabled(true);
    for (qsizetype i = 0; i < boxes; ++i) {
        const CommentBox& box = r.w.mCommentBoxes.at(i);
        const QString& source = box.Words.compare(QStringLiteral("<<Comments>>"), Qt::CaseInsensitive) == 0
                                    ? r.w.mComments
                                    : box.Words;
        r.p.item(menu->actions().at(i))
            .text(literalCaption(source.left(20)) + QStringLiteral("..."))
            .enabled(true);
    }
}

// Every item of a menu, by position, to one state.
void allOf(Rules& r, const char* menuName, bool on) {
    QAction* head = r.p.find(QString::fromLatin1(menuName));
    if (!head || !head->menu()) throw MenuItemMissing(QString::fromLatin1(menuName));
    for (QAction* a : head->menu()->actions())
        if (!a->isSeparator()) r.p.item(a).enabled(on);
}

using RuleFn = void (*)(Rules&);
struct Rule {
    const char* name;
    RuleFn run;
};

// The rules in order. A later rule on the same property of the same item wins.
const Rule kRules[] = {
    {"framed view", [](Rules& r) { r.enable("mnuFramed", true); }},
    {"chart title", [](Rules& r) { r.w.ChartTitle = r.w.ChartTitle.trimmed(); }},
    {"save as", [](Rules& r) { r.enable("FileSaveAs", true); }},
    {"hide toolbars",
     [](Rules& r) { r.item("mViewToolbars").checked(r.w.MainToolbar() && r.w.MainToolbar()->isHidden()); }},
    {"merge palette", [](Rules& r) { r.enable("PalMergeanotherpalette", true); }},
    {"onion adjust", [](Rules& r) { r.enable("OnionNewAdjust", !r.w.OnionPic.isNull()); }},
    {"progress marker",
     [](Rules& r) {
         // The layer editor's bar has no such item. The side ruler puts the marker on any row,
         // the first one (0) too, and it is shown there.
         if (QAction* a = r.p.find(QStringLiteral("mnuProgressMarker")))
             r.p.item(a).enabled(r.w.ProgressMarker >= 0);
     }},
    // The Preferences menu stays: here no application menu holds the preferences instead.
    {"save as template", [](Rules& r) { r.enable("fileSaveAsTemplate", false); }},
    {"save read-only copy", [](Rules& r) { r.enable("mFilemFileSaveAsReadOnly", false); }},
    {"centre lines",
     [](Rules& r) {
         r.item("mViewCentreLineVisible").checked(r.app ? r.app->bViewCentres : r.w.settings().bViewCentres);
     }},
    {"markup caption",
     [](Rules& r) {
         const bool shown = r.app ? r.app->bShowMarkup : r.w.settings().bShowMarkup;
         r.item("mnuHideMarkup").text(Strings::get(shown ? "ShowMarkupNOT" : "ShowMarkup"));
     }},
    {"bottom to top", [](Rules& r) { r.item("mBottTop").checked(r.w.ReverseCount); }},
    {"highlight", [](Rules& r) { r.item("mnuHighlightStitches").checked(r.w.bHighlightCurrent); }},
    {"companion export",
     [](Rules& r) {
         r.enable("mFileCrossStitchRyx",
                  r.w.ChartWidth <= 200 && r.w.ChartHeight <= 200 && r.w.palTotalcols <= 40);
     }},
    {"new palette", [](Rules& r) { r.enable("palNewPal", !r.w.bchangedsincesave()); }},
    {"colourways",
     [](Rules& r) {
         bool found = false;
         for (int i = 1; i <= 255; ++i)
             if (!r.w.PalColorways[size_t(i)].isEmpty()) found = true;
         r.enable("mnuColorways", found);
     }},
    {"clipboard pictures",
     [](Rules& r) {
         const ClipboardWatch* clip = ClipboardWatch::instance();
         const bool picture = clip && clip->hasPicture();
         r.enable("mnuInsertPicClip", picture);
         r.enable("mnuInsertOnionClip", picture);
     }},
    {"pdf separator", [](Rules& r) { r.item("mFilePDF").text(QStringLiteral("-")); }},
    {"thread comments", [](Rules& r) { r.enable("palChangeComments", true); }},
    {"old save", [](Rules& r) { r.enable("mnuOldSave", false); }},
    {"thread caption",
     [](Rules& r) {
         const int c = r.w.currcolor >= 0 && r.w.currcolor < Chart::kPaletteSlots ? r.w.currcolor : 0;
         QString number = r.w.palNumber[size_t(c)];
         const qsizetype bar = number.indexOf(u'|');
         if (bar >= 0) number.remove(bar, 1);
         r.item("mnuThreadedit")
             .text(Strings::get("mpalEditCur") + QStringLiteral(" (") + literalCaption(number) +
                   QStringLiteral(":    ") + literalCaption(r.w.palName[size_t(c)]) + u')');
     }},
    {"symbol design lock",
     [](Rules& r) {
         const bool chart = !r.w.bIsSymbol;
         for (const char* name :
              {"TheFileMenu", "EditEraseBackstitch", "EditEraseFrenchKnotsBeadsFromThisArea",
               "EditSaveAreaasMotif", "EditChangeDesignArea", "mnuBorder", "mnuShrink",
               "EditAdjustSizeforKnitting", "ToolbarMenu", "mnuView", "mnuPrefs", "palmenu", "mnuSymbol",
               "CircBeadHoll", "CircBeadmenu", "RectBeadSolid", "RectBeadHollow", "mnuBrush3"})
             r.enable(name, chart);
     }},
    {"bead captions",
     [](Rules& r) {
         const struct {
             const char* item;
             const char* text;
         } beads[] = {{"Bead", "2mm"},  {"Bead3", "3mm"},   {"Bead5", "5mm"},   {"Bead6", "6mm"},
                      {"Bead8", "8mm"}, {"Bead10", "10mm"}, {"Bead12", "2.5mm"}};
         for (const auto& b : beads)
             r.item(b.item).text(QString::fromLatin1(b.text));
     }},
    {"button captions",
     [](Rules& r) {
         const bool metric = r.app && r.app->bMetric;
         const struct {
             const char* item;
             const char* metric;
             const char* inches;
         } buttons[] = {{"BUT6", "6mm", "1/4in"},
                        {"but8", "8mm", "5/16in"},
                        {"but10", "10mm", "3/8in"},
                        {"but12", "12mm", "1/2in"},
                        {"but20", "20mm", "3/4in"}};
         for (const auto& b : buttons)
             r.item(b.item).text(QString::fromLatin1(metric ? b.metric : b.inches));
     }},
    {"fabric count captions",
     [](Rules& r) {
         QAction* head = r.p.find(QStringLiteral("mnuHpiChoice"));
         if (!head || !head->menu()) throw MenuItemMissing(QStringLiteral("mnuHpiChoice"));
         const bool metric = r.app && r.app->bMetric;
         for (QAction* a : head->menu()->actions())
             if (!a->isSeparator())
                 r.p.item(a).text(fabricCountCaption(a->property("index").toInt(), metric));
     }},
    {"comment boxes", commentBoxMembers},

    // Undo and redo, the selection, the clipboards, the palette and the kind of chart.
    {"redo", [](Rules& r) { r.enable("EditRedo", r.w.undoHistory().canRedo()); }},
    {"edit menu", [](Rules& r) { r.enable("TheEditMenu", !r.w.bReadOnly); }},
    {"border",
     [](Rules& r) {
         if (r.w.ChartWidth > 500 || r.w.ChartHeight > 500) r.enable("mnuBorder", false);
     }},
    {"add thread",
     [](Rules& r) {
         if (r.w.palTotalcols < 255) r.enable("PaletteAddaColor", true);
     }},
    {"stitch size", [](Rules& r) { r.enable("mnuHpiChoice", true); }},
    {"fabric counts",
     [](Rules& r) {
         for (QAction* a : r.p.findAll(QStringLiteral("mnuHPI"))) {
             const int index = a->property("index").toInt();
             r.p.item(a).enabled(true).checked(index >= 2 && index <= 200 && double(index) == 2 * r.w.hpival);
         }
     }},
    // Choosing a style item ticks it; the one tick shown is the style the window shows, however
    // it was chosen (the view bar, a chart read, a print).
    {"view styles",
     [](Rules& r) {
         for (QAction* a : r.p.findAll(QStringLiteral("mnuViewStyle")))
             r.p.item(a).checked(a->property("index").toInt() == r.w.iViewMode);
     }},
    // Likewise the grid shape: the one whose proportion the cells have (none for a free one).
    {"grid shapes",
     [](Rules& r) {
         for (QAction* a : r.p.findAll(QStringLiteral("Shaper")))
             r.p.item(a).checked(std::abs(NewSize::stitchRatio(a->property("index").toInt()) - r.w.knitfactor) <
                                 1e-9);
     }},
    {"view colours",
     [](Rules& r) {
         r.enable("mnuGridColor", true);
         r.enable("mnuClothCol", true);
         r.enable("mnuGrid2", true);
     }},
    {"palette commands",
     [](Rules& r) {
         if (r.w.palTotalcols <= 0) return;
         r.enable("mnuSaveDefPalette", true);
         r.enable("mnuRemoveUnused", true);
         r.enable("PaletteSaveCurrentPaletteas", true);
         if (r.w.currcolor <= 0) return;
         for (const char* name : {"PaletteRemoveAllStitchesofCurrentColor", "PaletteReplaceActiveColorWith",
                                  "PaletteFlashActiveColor", "PaletteRemoveActiveColor", "mnuSearchReplace"})
             r.enable(name, !r.w.bIsSymbol);
     }},
    {"save close print",
     [](Rules& r) {
         r.enable("FileSave", true);
         r.enable("FileClose", true);
         r.enable("FilePrint", true);
     }},
    {"selection and clipboard",
     [](Rules& r) {
         const bool sel = r.sel;
         const bool paste = r.app && r.app->bSomethingToPaste;
         const bool chart = !r.w.bIsSymbol;
         r.enable("mEditmEditCopy", sel);
         r.enable("EditSaveAreaasMotif", sel && chart);
         r.enable("EditEraseBackstitch", sel && chart);
         r.enable("EditEraseFrenchKnotsBeadsFromThisArea", sel && chart);
         r.enable("EditPaste", paste);
         r.enable("mEditPasteincurrentcolor", paste);
         if (!r.w.bIsLayerEditor)
             for (const char* name : {"RotateClipboard", "FlipFlipClipboardLeftRight",
                                      "FlipFlipclipboardUpsideDown", "EditPasteasnewchart"})
                 r.enable(name, paste);
         r.enable("mnuEditEraseBackGround", sel);
         r.enable("EditAutoCentre", true);
         for (const char* name :
              {"EditCut", "EditRotate", "EditFlipLR", "EditFlipUpsideDown", "mnuPrintSelection",
               "mnuRotate180", "mnuRotate270", "mnuCrop", "rot45L", "rot45R", "mnuSaveSpecial",
               "mnuInsertnRows", "mnuInsertnCols", "mnuDeletenCols", "mnuDeletenRows"})
             r.enable(name, sel);
     }},
    {"row and column counts",
     [](Rules& r) {
         if (!r.sel) return;
         const int columns = std::abs(r.w.selectedxx - r.w.selectedx) + 1;
         const int rows = std::abs(r.w.selectedyy - r.w.selectedy) + 1;
         r.item("mnuInsertnCols").text(countCaption("msInsertCol", columns));
         r.item("mnuInsertnRows").text(countCaption("msInsertRow", rows));
         r.item("mnuDeletenRows").text(countCaption("lDeleteRows", rows));
         r.item("mnuDeletenCols").text(countCaption("lDeleteCols", columns));
     }},
    {"undo and palette files",
     [](Rules& r) {
         const bool chart = !r.w.bIsSymbol;
         r.enable("EditUndo", r.w.undoHistory().bOkToUndo());
         r.enable("PaletteLoadaPalette", chart && r.w.palUsed[1] == 0);
         r.enable("PaletteConvertdesigninto", chart);
         r.enable("Brighten", chart);
         r.enable("palChangeComments", chart);
     }},
    {"grid and backstitch marks",
     [](Rules& r) {
         r.item("mnuGrid").checked(r.w.bGridVisible);
         r.item("mnuBacks").checked(r.w.bBacksVisible);
     }},
    {"chart kinds",
     [](Rules& r) {
         if (r.w.bAlphabetSize) {
             r.enable("FileSave", true);
             r.enable("EditChangeDesignArea", false);
         }
         if (r.w.bIsborder) r.enable("EditChangeDesignArea", false);
         if (r.w.bIsKnit || r.w.bIsPlastic) {
             r.enable("EditAdjustSizeforKnitting", false);
             r.enable("PaletteReOrderthePalette", false);
             allOf(r, "ToolbarMenu", false);
             allOf(r, "mnuHardOptions", false);
             allOf(r, "Autoout1", false);
             allOf(r, "mToolbarBrush", false);
             r.enable("ToolbarMenu", false);
         } else {
             allOf(r, "ToolbarMenu", true);
             r.enable("ToolbarMenu", true);
         }
     }},
    {"guide lines",
     [](Rules& r) {
         int& g = r.w.Guidelines;
         if (g != 0 && g != 9 && g != 16 && g != 25) g = 0;
         r.item("GuideNone").checked(g == 0);
         r.item("Guide9").checked(g == 9);
         r.item("Guide16").checked(g == 16);
         r.item("Guide25").checked(g == 25);
     }},
    {"close caption",
     [](Rules& r) {
         r.item("FileClose")
             .text(r.w.bIsLayerEditor ? QStringLiteral("Close and update original chart")
                                      : Strings::get("mFileClose"));
     }},
    // Late, so that nothing after it saves a read-only chart; only an alphabet sheet keeps Save,
    // which then writes its letters and leaves the sheet's own file alone.
    {"read-only chart",
     [](Rules& r) {
         if (!r.w.bReadOnly) return;
         for (const char* name : {"FileSave", "FileSaveAs", "fileSaveAsTemplate", "mFilemFileSaveAsReadOnly",
                                  "mFileCrossStitchRyx", "FileTunisianCrochet", "mnuOldSave",
                                  "EditSaveAreaasMotif", "mnuSaveSpecial"})
             r.enable(name, false);
         r.p.item(QStringLiteral("mnuVector"), 0).enabled(false);
         if (r.w.bAlphabetSize) r.enable("FileSave", true);
     }},
};

// Runs the pass before the window's shortcuts are matched: the override event comes first to
// whichever widget of the window has the focus, so the hook watches the application's events.
class EnablingHook : public QObject {
public:
    explicit EnablingHook(DesignWindow& win) : QObject(&win), mWin(win) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (ours(watched) && (event != mLastKey || key->timestamp() != mLastTime)) {
                mLastKey = event;
                mLastTime = key->timestamp();
                mWin.Event_EnableMenuItems();
                sayWhyDisabled(*key);
            }
        } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            mLastKey = nullptr;
        } else if (event->type() == QEvent::MouseButtonPress && watched == mWin.menuBar()) {
            // A menu title disabled by an earlier pass may be enabled again before it is pressed.
            mWin.Event_EnableMenuItems();
        } else if (event->type() == QEvent::WindowActivate && watched == &mWin) {
            // The titles are in view before any menu opens: a read-only chart, a symbol design or a
            // knitting chart shows its greyed menus as soon as it is in front. After the window's
            // own activation has run, which may be where its chart was read.
            const QPointer<DesignWindow> win(&mWin);
            QTimer::singleShot(0, &mWin, [win] {
                if (win) win->Event_EnableMenuItems();
            });
        }
        return false;
    }

private:
    // The shortcut of an item that stands disabled with a reason (no chart slot free) says the
    // reason, as the item's tool tip does: a disabled item's keys would otherwise do nothing at all.
    void sayWhyDisabled(const QKeyEvent& key) const {
        const QKeySequence pressed(key.keyCombination());
        for (const QAction* a : MenuItemIndex::of(*mWin.menuBar()).all()) {
            if (a->isEnabled() || !a->shortcuts().contains(pressed)) continue;
            const QString why = a->property("whyDisabled").toString();
            if (why.isEmpty()) continue;
            // Once the key is through: a message box inside the key's own delivery would take it.
            QTimer::singleShot(0, &mWin, [why] { platform::showMessage(why, platform::MessageIcon::Information); });
            return;
        }
    }

    bool ours(QObject* watched) const {
        if (auto* w = qobject_cast<QWidget*>(watched)) return w->window() == &mWin;
        if (auto* win = qobject_cast<QWindow*>(watched)) return win == mWin.windowHandle();
        return false;
    }

    DesignWindow& mWin;
    // One pass per key, however far its override event travels up the window's widgets.
    const QEvent* mLastKey = nullptr;
    quint64 mLastTime = 0;
};

} // namespace

void runMenuRules(DesignWindow& win, MenuPass& pass) {
    Kestrova* app = Routines::theapp;
    runApplicationMenuRules(pass, app);
    // A layer editor's Preferences menu stays hidden, whatever the application's pass shows.
    if (win.bIsLayerEditor) pass.item(QStringLiteral("mnuPrefs")).visible(false);
    Rules r{win, app, pass, win.selectionShown()};
    for (const Rule& rule : kRules) {
        try {
            rule.run(r);
        } catch (const std::exception& e) {
            Routines::WriteLog(QStringLiteral("Error in menu enabling (") + QString::fromLatin1(rule.name) +
                               QStringLiteral(") ") + QString::fromUtf8(e.what()));
        }
    }
}

void DesignWindow::Event_EnableMenuItems() {
    try {
        MenuPass pass(*menuBar());
        runMenuRules(*this, pass);
        pass.apply();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("Event_EnableMenuItems"), QString::fromUtf8(e.what()));
    }
}

void installMenuEnabling(DesignWindow& win) {
    QPointer<DesignWindow> owner(&win);
    for (QMenu* m : win.menuBar()->findChildren<QMenu*>())
        QObject::connect(m, &QMenu::aboutToShow, &win, [owner] {
            if (owner) owner->Event_EnableMenuItems();
        });
    // A menu closed with Escape leaves the bar with the keyboard focus when no widget of the chart
    // had it (the canvas takes none): the bar would then take every Escape and open a menu for a
    // tool letter. Once no menu is open any more, the keys go back to the chart.
    QMenuBar* bar = win.menuBar();
    for (QAction* title : bar->actions())
        if (QMenu* m = title->menu())
            QObject::connect(m, &QMenu::aboutToHide, &win, [bar] {
                QTimer::singleShot(0, bar, [bar] {
                    if (!QApplication::activePopupWidget() && bar->hasFocus()) bar->clearFocus();
                });
            });
    auto* hook = new EnablingHook(win);
    qApp->installEventFilter(hook);
    win.menuBar()->installEventFilter(hook);
}

void applySharedMenuState(DesignWindow& win) {
    const Kestrova* app = Routines::theapp;
    if (!app) return;
    if (QAction* a = win.menuItem(QStringLiteral("RulerCount"))) a->setChecked(app->bRulerCount);
    if (QAction* a = win.menuItem(QStringLiteral("RulerSize"))) a->setChecked(!app->bRulerCount);
    if (QAction* a = win.menuItem(QStringLiteral("mViewOnionSkin"))) {
        a->setCheckable(true);
        a->setChecked(win.bIsLayerEditor ? app->bLayerOnionSkinMark : app->bOnionSkinMark);
    }
}

namespace {

enum class Bar { Main, Lower };

// Buttons of the two bars that run a command of the menus, or one of their own (the lettering
// button has no menu item).
const struct {
    Bar bar;
    const char* word;
    const char* command;
} kButtonCommands[] = {
    {Bar::Main, "FONTTEXT", "FONTTEXT"},
    {Bar::Main, "BSTEXT", "BSTEXT"},
    {Bar::Lower, "Navigator", "NAVIGATOR"},
};

// Tool names of the dispatcher that do a command's work.
const struct {
    const char* tool;
    const char* command;
} kToolCommands[] = {
    {"FONTTEXT", "FONTTEXT"},
    {"BSTEXT", "BSTEXT"},
    {"NAVIGATOR", "NAVIGATOR"},
    {"PRINTITT", "FilePrint"},
};

} // namespace

bool commandBuilt(const CommandRegistry& registry, const QString& command) {
    return registry.hasWindowCommand(command) || registry.hasAppCommand(command);
}

bool commandBuilt(DesignWindow& win, const QString& command) {
    return commandBuilt(win.commandRegistry(), command);
}

QString commandOfTool(const QString& toolName) {
    for (const auto& t : kToolCommands)
        if (toolName.compare(QLatin1String(t.tool), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t.command);
    return {};
}

QStringList commandsOfControls() {
    QStringList out;
    for (const auto& b : kButtonCommands)
        out.append(QString::fromLatin1(b.command));
    for (const auto& t : kToolCommands)
        out.append(QString::fromLatin1(t.command));
    out.removeDuplicates();
    return out;
}

namespace {

// The bars draw a disabled button's background only; its picture is faded here so that it reads
// as disabled too.
QImage faded(const QImage& picture) {
    if (picture.isNull()) return picture;
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    return out;
}

} // namespace

void disableUnbuiltButtons(DesignWindow& win) {
    for (const auto& b : kButtonCommands) {
        QKBar* bar = b.bar == Bar::Main ? win.MainToolbar() : win.LowerToolbar();
        const QString word = QString::fromLatin1(b.word);
        if (!bar || commandBuilt(win, QString::fromLatin1(b.command))) continue;
        bar->EnableButton(word, false);
        // A disabled button opens no pop-up either.
        bar->EnableMenu(word, false);
        for (iconButton* button : bar->controls())
            if (button->ActionWord.compare(word, Qt::CaseInsensitive) == 0) {
                button->setLiteIcon(faded(button->liteIcon()));
                button->setDarkIcon(faded(button->darkIcon()));
            }
    }
}

void setOnionSkinMark(DesignWindow& win, bool on) {
    if (Kestrova* app = Routines::theapp) {
        bool& mark = win.bIsLayerEditor ? app->bLayerOnionSkinMark : app->bOnionSkinMark;
        mark = on;
    }
    if (QAction* a = win.menuItem(QStringLiteral("mViewOnionSkin"))) {
        a->setCheckable(true);
        a->setChecked(on);
    }
}
