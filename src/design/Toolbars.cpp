// The chart window's three bars: the tool bar and the view bar by chart kind, the status bar
// items, the side-panel selector and layout that end their set-up, and showing or hiding the bars.
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/DirViewList.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/MenuEnabling.h"
#include "design/ShellCanvases.h"
#include "design/ToolSelection.h"
#include "design/ToolbarPictures.h"
#include "render/SymbolSheet.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>

#include <array>
#include <exception>

namespace {

// Chart-kind conditions of a button.
enum Kind : unsigned {
    // The values are bits joined with |, and applies() wants each condition that is set to hold.
    // Any sets no bit, so it never rejects a chart.
    Any = 0,
    NotPlastic = 1,
    NotSymbol = 2,
    NotKnit = 4,
    NotExtra = 8,
    NotLayerEditor = 16,
    OnlyPlastic = 32,
    OnlySymbol = 64,
    OnlyExtra = 128,
};

// One row of the main bar. addMainButtons turns it into a button when its conditions fit the
// chart; a slot of 0 or more takes the caption from captionTable, and the caption field counts
// only when the slot is -1.
struct ToolButton {
    const char* word;
    int slot;            // caption slot, -1 for a fixed caption
    const char* caption; // the fixed caption
    const char* infoKey; // help text key(s), "" none; "|" joins two
    const char* light;
    bool hasDark;
    // The standard width is 30, or 36 with captions, so a 12 here gives a button 42 or 48 wide.
    int extraWidth; // added to the standard width
    unsigned when;
};

// Main toolbar in bar order; the half-stitch cluster goes where "HALFS" stands.
const ToolButton kMainButtons[] = {
    {"mnufullstitch", 1, "", "ToolbarStrings.tbFull|ToolbarStrings.tbErase", "a_tent", true, 0, OnlyPlastic},
    {"mnufullstitch", 1, "", "ToolbarStrings.tbFuller|ToolbarStrings.tbErase", "A_full", true, 0, NotPlastic},
    {"X2", -1, "2x2", "ToolbarStrings.tb4Stitch|ToolbarStrings.tbErase", "A_2up", true, 0, NotPlastic},
    {"X2r", -1, "2x2.5", "", "A_25up", true, 0, NotPlastic | NotSymbol},
    {"X3", -1, "X3", "ToolbarStrings.tb9Stitch", "A_3up", true, 0, NotPlastic},
    {"X5", -1, "5x5", "", "A_5up", true, 0, NotPlastic},
    {"SP1", -1, "", "", "", false, 0, NotSymbol},
    {"HALFS", 0, "", "", "", false, 0, NotSymbol | NotKnit | NotPlastic},
    {"HARDANGER", 10, "", "ToolbarStrings.tbSpecial", "A_toppic", true, 12, NotPlastic | NotSymbol},
    {"QUARTER", 33, "", "ToolbarStrings.tbQuarters", "A_quarters", true, 0, NotSymbol | NotKnit | NotPlastic},
    {"BEADY", 11, "", "", "a_bead", true, 12, NotSymbol},
    {"KNOTS", 34, "", "ToolbarStrings.tbKnot|ToolbarStrings.tbErase", "a_knot", true, 0,
     NotSymbol | NotKnit | NotPlastic},
    {"BUTTONS", 12, "", "", "A_Button", true, 10, NotSymbol | NotExtra},
    {"EXTRA", 13, "", "ToolbarStrings.tbDetail", "A_adddetail", true, 0, NotSymbol | OnlyExtra},
    {"mnuBACKSTITCH", 14, "", "ToolbarStrings.tbBackStitch", "A_back", true, 0, NotSymbol},
    {"FREEBACKSTITCH", 15, "", "ToolbarStrings.tbRunning", "a_backrunning", true, 0, NotSymbol},
    {"CHAINSTITCH", 16, "", "", "a_backchain", true, 0, NotSymbol},
    {"BUGLE", 17, "", "ToolbarStrings.tbBugle", "A_bugle", true, 0, NotSymbol},
    {"SOLSHAPES", 18, "", "ToolbarStrings.tbFilledShapes|ToolbarStrings.tbErase", "a_shapes", true, 12, Any},
    {"LINES", 19, "", "ToolbarStrings.tbLines", "a_lines", true, 0, Any},
    {"FONTTEXT", 20, "", "ToolbarStrings.tbTTFLetters", "a_letters", true, 12, NotKnit},
    {"BSTEXT", 21, "", "ToolbarStrings.tbBSAlpha", "a_letterbs", true, 12, NotSymbol | NotKnit},
    {"FOOLDFIL", 22, "", "ToolbarStrings.tbFloodFill", "a_fill", true, 12, Any},
    {"SELECTAREATOP", 26, "", "ToolbarStrings.tbSelect", "a_select", true, 12, Any},
    {"AUTOOUT2", 23, "", "", "a_wand", true, 12, NotSymbol | NotKnit | NotPlastic},
    {"DragHand", 24, "", "ToolbarStrings.tbDrag", "a_draghand", true, 0, NotSymbol},
    {"MEASURE", 35, "", "ToolbarStrings.tbMeasure", "a_measure", true, 0, NotSymbol},
    {"EYEDROPR", 25, "", "ToolbarStrings.tbEyeDropper", "a_dropper", true, 0, NotSymbol | NotKnit},
    {"PASTEIT", 28, "", "ToolbarStrings.tbPaste", "A_paste", true, 0, Any},
    {"EDITUNDO2", 29, "", "=Undo", "a_undo", true, 0, Any},
    {"MARKUP", 31, "", "", "a_markup", false, 0, NotSymbol | NotLayerEditor},
    {"WARN", 32, "", "", "warn", false, 0, OnlySymbol},
};

// The buttons that open a pop-up and draw the menu marker.
const char* const kMenuButtons[] = {"HARDANGER", "BEADY",      "BUTTONS",       "SOLSHAPES", "FONTTEXT",
                                    "BSTEXT",    "FOOLDFIL",   "SELECTAREATOP", "AUTOOUT2",  "Colorways",
                                    "Navigator", "Cloth Type", "Cloth Colour",  "HPI"};

// One row of the view bar. Unlike a main bar row it holds its full width and not an addition to a
// standard one, and its texts go through text(), so they may be literal or catalogue keys.
struct ViewButton {
    const char* word;
    const char* caption; // "@key" for a catalogue text
    const char* info;    // "@key" for a catalogue text, "" none
    const char* light;
    bool hasDark;
    // At 0 the width comes from SetupBarsButtonWidth, which is given the caption after its
    // catalogue lookup.
    int width; // 0: measured from the caption
    unsigned when;
};

// Buttons with this mask are left out on symbol, knitting and plastic charts; one matching
// condition is enough to drop them.
const unsigned kStitchLooks = NotSymbol | NotKnit | NotPlastic;

// The rows are added from top to bottom, so their order here is the order in which the bar
// receives them.
const ViewButton kViewButtons[] = {
    {"Colo blocks", "Blocks", "", "a_colblock", false, 70, NotSymbol},
    {"BlackSymbols", "", "", "A_blksym", true, 25, NotSymbol | NotPlastic},
    {"ColorSymbols", "", "", "A_colsym", true, 25, NotSymbol | NotPlastic},
    {"SymbolsColor", "", "", "A_blksymcol", true, 25, NotSymbol | NotPlastic},
    {"Stitches", "", "@ToolbarStrings.tbStitchView", "A_stitch", false, 25, NotSymbol | NotPlastic},
    {"TentStitches", "", "@ToolbarStrings.tbTStitchView", "A_tstitch", true, 25, NotSymbol | NotKnit},
    {"Diamonds", "", "@ToolbarStrings.tbDiamView", "diamond5dred", false, 25, kStitchLooks},
    {"Balloons", "", "@ToolbarStrings.tbDiamView", "balloonred", false, 25, kStitchLooks},
    {"PixelHobby", "", "@ToolbarStrings.tbPixelView", "pixelhobred", false, 25, kStitchLooks},
    {"Perler", "", "@ToolbarStrings.tbPerlerView", "perlercol", false, 25, kStitchLooks},
    {"RoundBeads", "", "@ToolbarStrings.tbRoundBeads", "a_roundbead", false, 25, kStitchLooks},
    {"Canvas", "", "@Strings.tDyedCanvas", "aid_plastic", false, 25, kStitchLooks},
    {"Sp", "", "", "a_sep", false, 20, kStitchLooks},
    {"Colorways", "Original", "View using Colorway colors", "A_design", false, 0,
     kStitchLooks | NotLayerEditor},
    {"Navigator", "@Strings.wNavigator", "@ToolbarStrings.tbThumbnail", "A_exportto", false, 90, NotSymbol},
    {"Cloth Type", "@Strings.lStyle", "@ToolbarStrings.tbClothType", "aid_cloth4", false, 0,
     NotSymbol | NotPlastic},
    {"Cloth Colour", "@Strings.mViewClothColor", "", "A_color", false, 0, NotSymbol | NotPlastic},
    {"HPI", "@Strings.lHPI", "", "A_hpi", true, 0, NotSymbol | NotPlastic | NotLayerEditor},
    {"Grid", "@Strings.msScale", "", "aid_abs2", false, 60, NotSymbol | NotPlastic},
    {"Sp2", "", "", "a_sep", false, 20, NotSymbol},
    {"minus", "<", "<", "", false, 16, Any},
    {"zoom", "50%", "Zoom", "a_zoom", true, 60, Any},
    {"plus", ">", ">", "", false, 16, Any},
};

// "@Strings.lStyle" is looked up as "Strings.lStyle", while "Blocks" is used as it stands. An
// empty literal is fine, since its first character is the terminator and it comes back as an empty
// string; a null pointer is not allowed.
QString text(const char* keyOrText) {
    if (keyOrText[0] == '@') return Strings::lookup(QString::fromLatin1(keyOrText + 1));
    return QString::fromLatin1(keyOrText);
}

// Builds the help text of a main bar button. "=Undo" gives the literal "Undo"; otherwise the keys
// are split at "|" and their catalogue texts are joined with nothing between them, so any space or
// line break must come from the texts themselves.
QString information(const char* keys) {
    if (!*keys) return {};
    if (keys[0] == '=') return QString::fromLatin1(keys + 1);
    QString result;
    for (const QString& key : QString::fromLatin1(keys).split(u'|'))
        result += Strings::lookup(key);
    return result;
}

// The chart key that selects a button's tool; empty when no key does. Two buttons are named apart
// from the tool their key dispatches, and space, the eyedropper's key, is no tool key.
QString chartKeyOf(const QString& button) {
    // Letter case is ignored, so a button word matches however the table spells it.
    auto is = [&](const char* word) { return button.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
    if (is("EYEDROPR")) return ToolbarStrings::get("tbKeySpace");
    if (is("FOOLDFIL")) return ToolSelection::keyOfTool(QStringLiteral("FLOODFIL"));
    if (is("SELECTAREATOP")) return ToolSelection::keyOfTool(QStringLiteral("SELECTAREA"));
    return ToolSelection::keyOfTool(button);
}

// A tool button's tooltip: what it does, then the key that selects it.
QString withChartKey(const QString& information, const QString& button) {
    const QString key = chartKeyOf(button);
    if (key.isEmpty()) return information;
    // The catalogue text holds the place marker that the key's name fills. Without help text the
    // hint stands alone, so the tooltip does not start with an empty line.
    const QString hint = ToolbarStrings::get("tbChartKey").arg(key);
    return information.isEmpty() ? hint : information + u'\n' + hint;
}

// Each test can only reject, so the conditions of a row combine as "and". The EXTRA row, NotSymbol
// | OnlyExtra, fails on a symbol chart at the second test, fails at the last test when the chart
// has no extra detail, and passes otherwise.
bool applies(const DesignWindow& win, unsigned when) {
    if ((when & NotPlastic) && win.bIsPlastic) return false;
    if ((when & NotSymbol) && win.bIsSymbol) return false;
    if ((when & NotKnit) && win.bIsKnit) return false;
    if ((when & NotExtra) && win.bHasExtraDetail) return false;
    if ((when & NotLayerEditor) && win.bIsLayerEditor) return false;
    if ((when & OnlyPlastic) && !win.bIsPlastic) return false;
    if ((when & OnlySymbol) && !win.bIsSymbol) return false;
    if ((when & OnlyExtra) && !win.bHasExtraDetail) return false;
    return true;
}

// Caption table of the "Toolbar Captions" setting: 1 the names, 2 the key hints.
std::array<QString, 51> captionTable(int setting) {
    // Valid slots run from 0 to 50, so a new button needs a slot below 51 or a larger array. Slots
    // that are not filled stay empty strings, and any setting other than 1 or 2 returns the whole
    // table empty.
    std::array<QString, 51> t;
    if (setting != 1 && setting != 2) return t;
    const bool names = setting == 1;
    // Fills one slot with either the name or the hint. Tools given an empty hint therefore have no
    // caption under setting 2: slot 14 becomes "[6]" there, while slot 16 stays empty.
    auto put = [&](int slot, const QString& name, const QString& hint) {
        t[size_t(slot)] = names ? name : hint;
    };
    auto s = [](const char* key) { return Strings::get(key); };
    put(1, QStringLiteral("Full"), QStringLiteral("[1]"));
    put(10, s("tBackStitchShapes"), {});
    put(11, s("tBeads"), {});
    put(12, s("tButtons"), {});
    put(13, QStringLiteral("Petit"), {});
    put(14, s("tBackStitch"), QStringLiteral("[6]"));
    put(15, s("tBackStitch"), QStringLiteral("[7]"));
    put(16, s("lChain"), {});
    put(17, QStringLiteral("Bugle"), {});
    put(18, s("tShapes"), {});
    put(19, s("tlines"), QStringLiteral("[0]"));
    // The T key opens the text tool, so its hint sits there, not on the backstitch alphabets.
    put(20, s("tLetters"), QStringLiteral("[T]"));
    put(21, s("Alphabet1"), {});
    put(22, s("tFill"), QStringLiteral("[F]"));
    put(23, QStringLiteral("Auto..."), {});
    put(24, s("Drag"), QStringLiteral("[8]"));
    put(25, s("tDropper"), QStringLiteral("[SPC]"));
    put(26, s("tSelect"), QStringLiteral("[S]"));
    // Paste and Undo take their hints from the text catalogue, not from a fixed bracketed key.
    put(28, s("mEditPaste2"), s("shrtPaste"));
    put(29, s("mEditUndo2"), s("shrtUndo"));
    put(31, s("ShowMarkupMenu"), {});
    put(33, s("lQuarters"), {});
    put(34, s("tFK"), QStringLiteral("[9]"));
    put(35, s("lMeasure"), {});
    return t;
}

// Adds the main bar's buttons for this chart in table order. The bar must have been cleared first,
// because nothing is removed here. w is the standard button width and H the bar height, from which
// the half-stitch cluster takes its size.
void addMainButtons(DesignWindow& win, QKBar* bar, int w, int H) {
    // Without an application object the setting counts as 0, which leaves the table's captions
    // empty.
    const int setting = Routines::theapp ? Routines::theapp->toolbarshortcuts : 0;
    const std::array<QString, 51> captions = captionTable(setting);
    int p = 0;
    for (const ToolButton& b : kMainButtons) {
        // The word "mnufullstitch" stands in two rows with opposite conditions, OnlyPlastic and
        // NotPlastic, so a chart gets exactly one of them. Keep those conditions exclusive, or two
        // buttons would share one word.
        if (!applies(win, b.when)) continue;
        const QString word = QString::fromLatin1(b.word);
        if (word == QStringLiteral("HALFS")) {
            // Half the bar height gives four square buttons in two rows. At H = 32 each is 16
            // wide, making the cluster 32 against a standard width of 30; at H = 40 it is 40
            // against 36.
            const int s = H / 2;
            // Each button sits where its half lies in the cell.
            const struct {
                const char* word;
                // Column and row in the cluster, each 0 or 1, multiplied by the small button's
                // size. With a size of 16, Half1 at (0, 1) lands at p + 0, 16, the lower left.
                int dx, dy;
                const char* info;
            } halves[] = {{"Half3", 0, 0, "tbHalf3"},
                          {"Half2", 1, 0, "tbHalf2"},
                          {"Half1", 0, 1, "tbHalf1"},
                          {"Half4", 1, 1, "tbHalf4"}};
            for (const auto& h : halves) {
                const QString halfWord = QString::fromLatin1(h.word);
                // The last character of the word picks the picture, so Half3 uses "A_h3" and
                // "A_h3dark". A new half needs a word ending in its picture's digit.
                const QString light = QStringLiteral("A_h") + halfWord.right(1);
                bar->AddSmallButton(halfWord, p + h.dx * s, h.dy * s, s, QString(),
                                    ToolbarPictures::picture(light),
                                    ToolbarPictures::picture(light + QStringLiteral("dark")));
                iconButton* half = bar->GetButton(halfWord);
                // The name is checked before the tooltip is written, so that a lookup which
                // returns some other button does not overwrite that button's help.
                if (half->ActionWord == halfWord)
                    half->Information =
                        withChartKey(ToolbarStrings::get(h.info) + ToolbarStrings::get("tbErase"), halfWord);
            }
            // The cluster takes one standard width; the next button overlaps its edge a little.
            p += w;
            // "HALFS" is only a placeholder: the four small buttons replace it, and the ordinary
            // button code below must not run for it.
            continue;
        }
        // A fixed caption such as "2x2" is passed on whatever the caption setting is; slot
        // captions follow the setting.
        const QString caption = b.slot >= 0 ? captions[size_t(b.slot)] : QString::fromLatin1(b.caption);
        const QString light = QString::fromLatin1(b.light);
        const QImage lightPic = ToolbarPictures::picture(light);
        const QImage darkPic =
            b.hasDark ? ToolbarPictures::picture(light + QStringLiteral("dark")) : QImage();
        // SP1 is a gap between groups, so it stays 10 wide whether captions are shown or not.
        const int width = word == QStringLiteral("SP1") ? 10 : w + b.extraWidth;
        bar->AddButton(word, p, 0, width, caption, withChartKey(information(b.infoKey), word), lightPic,
                       darkPic);
        // Disabled because the gap stands for no tool.
        if (word == QStringLiteral("SP1")) bar->EnableButton(word, false);
    }
}

// Adds the view bar's buttons for this chart to a bar that has just been cleared. p stays 0
// throughout, so the order of the calls is the only order this loop gives the bar.
void addViewButtons(DesignWindow& win, QKBar* bar) {
    int p = 0;
    for (const ViewButton& b : kViewButtons) {
        if (!applies(win, b.when)) continue;
        const QString word = QString::fromLatin1(b.word);
        QString caption = text(b.caption);
        // The colourway shown is the chart's, also after a rebuild.
        if (word == QStringLiteral("Colorways") && win.CurrentColorway > 0)
            caption = QStringLiteral("ColorWay %1").arg(win.CurrentColorway);
        // The measurement uses the table's caption, not the one shown. Colorways is measured as
        // "Original" even while it reads "ColorWay 3", so its width does not depend on the
        // colourway in use.
        const int width = b.width > 0 ? b.width : win.SetupBarsButtonWidth(text(b.caption), true);
        const QString light = QString::fromLatin1(b.light);
        bar->AddButton(word, p, 0, width, caption, text(b.info), ToolbarPictures::picture(light),
                       b.hasDark ? ToolbarPictures::picture(light + QStringLiteral("dark")) : QImage());
        // Separators are ordinary buttons made inert. Being disabled is what makes
        // LowerToolbar_ButtonPressed ignore them, so a new separator must be added to this test as
        // well as to the table.
        if (word == QStringLiteral("Sp") || word == QStringLiteral("Sp2")) {
            iconButton* sep = bar->GetButton(word);
            if (sep->ActionWord != word) continue;
            sep->setPosition(iconButton::Centred);
            sep->setEnabled(false);
            if (word == QStringLiteral("Sp2")) sep->IsPushed = true;
        }
    }
}

// Caption of the mirror item in the status bar. The rotate flag counts only when both directions
// are on: horizontal, vertical and rotate together give "Rotated", but horizontal with rotate
// still gives the horizontal caption.
QString mirrorCaption(const DesignWindow& win) {
    if (win.mirrorwanted && win.vMirrorwanted)
        return win.bRotatewanted ? QStringLiteral("Rotated") : Strings::get("lMirrorBoth");
    if (win.mirrorwanted) return Strings::get("lMirrorHorix");
    if (win.vMirrorwanted) return Strings::get("lMirrorVert");
    return Strings::get("lMirrorNone");
}

// Rebuilds the status bar from empty, so it can run again on each set-up. Items other than the
// colour sample take their text or picture here, and the mirror caption reflects the flags at this
// moment.
void addStatusItems(DesignWindow& win, QKBar* bar) {
    bar->ClearButtons();
    int p = 0;
    // Adds a disabled strip 6 wide with a border. Each call passes its own word, because the
    // button is fetched back by that word right after it is added.
    auto separator = [&](const char* word) {
        bar->AddButton(QString::fromLatin1(word), p, 0, 6, QString(), QImage(), QImage());
        iconButton* b = bar->GetButton(QString::fromLatin1(word));
        b->setEnabled(false);
        b->HasBorder = true;
    };
    // The sample shows the current colour from the start; paint and hover write it later.
    QImage sample(20, 20, QImage::Format_ARGB32_Premultiplied);
    // An index outside the palette falls back to slot 0, which keeps the array access below within
    // bounds.
    const int c = win.currcolor >= 0 && win.currcolor < DesignWindow::kPaletteSlots ? win.currcolor : 0;
    // A new QImage of this kind has undefined pixels, so it must be filled in any case; a slot
    // without a valid colour gives white.
    sample.fill(win.palRGB[size_t(c)].isValid() ? win.palRGB[size_t(c)] : QColor(Qt::white));
    bar->AddButton(QStringLiteral("st_colSample"), p, 0, 30, QString(), sample, QImage());
    separator("sp");
    // A layer editor's status bar ends here, with just the colour sample and one separator.
    if (win.bIsLayerEditor) return;
    bar->AddButton(QStringLiteral("st_Symbol"), p, 0, 50, QString(),
                   ToolbarPictures::picture(QStringLiteral("A_blksym")), QImage());
    bar->GetButton(QStringLiteral("st_Symbol"))->setPosition(iconButton::Centred);
    separator("sp2");
    bar->AddButton(QStringLiteral("st_Strands"), p, 0, 100, Strings::get("lStrands"), QImage(), QImage());
    bar->GetButton(QStringLiteral("st_Strands"))->HasMenu = true;
    separator("sp5");
    bar->AddButton(QStringLiteral("chkMirror"), p, 0, 150, mirrorCaption(win), QImage(), QImage());
    iconButton* mirror = bar->GetButton(QStringLiteral("chkMirror"));
    mirror->setIconSize(1);
    mirror->HasMenu = true;
    separator("sp6");
    bar->AddButton(QStringLiteral("St_ColorName"), p, 0, 460, QStringLiteral(" "), QImage(), QImage());
    bar->GetButton(QStringLiteral("St_ColorName"))->setCaptionPosition(iconButton::CentredText);
    separator("sp3");
}

// Refills the side-panel selector. The rows are palette 0, motifs 1, alphabet 2, special 3,
// clipboard 4 and layers 5; layers comes last, so leaving it out in a layer editor does not shift
// the others. The list always ends up enabled, which is why SetupBars disables it again afterwards
// for symbol designs.
void fillSelector(DesignWindow& win) {
    QListWidget* list = win.Listbox1();
    list->setEnabled(false);
    list->clear();
    list->addItem(Strings::get("lOptionPalette"));
    // Passing the list as parent appends the item at once and makes the list its owner, so no
    // addItem call follows and clear() deletes it on the next refill.
    auto* motifs = new QListWidgetItem(Strings::get("lOptionMotif"), list);
    // The list has one column: the Motifs row carries the repeat-paste switch as its check box.
    motifs->setFlags(motifs->flags() | Qt::ItemIsUserCheckable);
    // The check box shows the opposite of the setting: when pasting stops after one, the box is
    // unchecked. Without an application object it is unchecked too.
    const bool stops = Routines::theapp ? Routines::theapp->bpastestops : true;
    motifs->setCheckState(stops ? Qt::Unchecked : Qt::Checked);
    list->addItem(Strings::get("Alphabet1"));
    list->addItem(Strings::get("Special"));
    list->addItem(Strings::get("lClipboard"));
    if (!win.bIsLayerEditor) list->addItem(Strings::get("lLayers"));
    list->setCurrentRow(0);
    list->setEnabled(true);
}

// The start state of a symbol design: one black thread and symbol 1 of the sheet in the cells.
void startSymbolEditor(DesignWindow& win) {
    // The single thread goes into slot 1, the same number that the loop below writes into the
    // black cells.
    win.palTotalcols = 1;
    win.palRGB[1] = QColor(0, 0, 0);
    win.palName[1] = QStringLiteral("Black/Noir/Schwarz/Nero");
    win.palNumber[1] = QStringLiteral("1");
    win.RefillPalette();
    win.palbutton()->setEnabled(false);
    win.Listbox1()->setEnabled(false);
    // Matches the symbol copied from the sheet below; change the two together.
    win.bSymbolBeingEdited = 1;
    // The design greys its File menu, and Qt drops the keys of a greyed menu's items with it;
    // held by the window too, Close's key still closes the design as its close box does.
    if (QAction* close = win.menuItem(QStringLiteral("FileClose"))) win.addAction(close);
    const QImage sheet = win.symbolSheet().BlackSymbols;
    // Symbol 1 is the second 64-pixel tile of the sheet's top row: cell (0, 0) reads pixel (64, 0)
    // and cell (63, 63) reads pixel (127, 63).
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) {
            // The bounds are tested before the pixel is read, so a small or unloaded sheet gives
            // empty cells. The mask drops the alpha byte, so only the colour part decides and it
            // must be pure black.
            const bool black =
                x + 64 < sheet.width() && y < sheet.height() && (sheet.pixel(x + 64, y) & 0xFFFFFF) == 0;
            win.SetCul1(x, y, black ? 1 : 0);
        }
}

// Chart keys reach the tool keys from the two side-panel lists, which keep none for themselves.
class ChartKeys : public QObject {
public:
    // The window is the parent and deletes the filter, so mWin stays valid while the filter
    // handles keys.
    explicit ChartKeys(DesignWindow* win) : QObject(win), mWin(win) {}

protected:
    // Returning false lets the list handle the event as usual; returning true ends it here, so the
    // list's own key handling, such as moving the selection, does not run.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* list = qobject_cast<QWidget*>(watched);
        // While the palette list is disabled, its keys are not passed to the chart. The selector
        // list has no such test.
        if (list == mWin->listPal() && !list->isEnabled()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QString text = key->text();
        // Escape is set to character 27 and F1 or Help to the help character, so KeyyDown gets a
        // fixed text for keys whose own text may be empty.
        if (key->key() == Qt::Key_Escape) text = QString(QChar(27));
        if (key->key() == Qt::Key_F1 || key->key() == Qt::Key_Help) text = ToolSelection::helpKey();
        // Keys without text, such as Shift alone, also arrive here and pass an empty string.
        mWin->KeyyDown(text);
        return true;
    }

private:
    DesignWindow* mWin;
};

} // namespace

// Builds or rebuilds the three bars for the chart's kind, refills the selector and stacks the
// widgets below the bars. It may run repeatedly: the bars are cleared first, and the one-time
// steps are guarded by bSetupBar and the "chartKeys" property. The bool argument is not used, and
// an exception is logged, not passed on.
void DesignWindow::SetupBars(bool) {
    try {
        // Must be read before the flag is set on the next line; otherwise no call would count as
        // the first and the starting symbol would never load.
        const bool first = !bSetupBar;
        bSetupBar = true;
        bDrawHollowCirc = false;
        bDrawHollowRect = false;
        QKBar* main = MainToolbar();
        main->ClearButtons();
        const int setting = Routines::theapp ? Routines::theapp->toolbarshortcuts : 0;
        main->setShowCaptions(setting != 0);
        const bool captions = main->ShowCaptions();
        // The bar grows from 32 to 40 and a button from 30 to 36 when captions are shown. Both
        // values feed the button layout, and the height also decides where the widgets below
        // begin.
        const int H = captions ? 40 : 32;
        const int w = captions ? 36 : 30;
        main->resize(main->width(), H);
        addMainButtons(*this, main, w, H);
        // One list serves both bars, so each bar is also given words of buttons that it does not
        // hold.
        for (const char* word : kMenuButtons)
            main->EnableMenu(QString::fromLatin1(word), true);

        QKBar* view = LowerToolbar();
        view->ClearButtons();
        addViewButtons(*this, view);
        for (const char* word : kMenuButtons)
            view->EnableMenu(QString::fromLatin1(word), true);

        // Called after both bars are filled, since refilling them replaces their buttons.
        disableUnbuiltButtons(*this);
        addStatusItems(*this, StatusBar());

        if (Kestrova* app = Routines::theapp) {
            // The spacings 10, 5 and 0 each have a menu item; any other value gives null and marks
            // nothing.
            const char* marked = app->bLinesEveryInch == 10  ? "Lines_10"
                                 : app->bLinesEveryInch == 5 ? "Lines_5"
                                 : app->bLinesEveryInch == 0 ? "Lines_inch"
                                                             : nullptr;
            if (marked)
                if (QAction* a = menuItem(QString::fromLatin1(marked))) a->setChecked(true);
        }
        fillSelector(*this);
        // The property outlives a rebuild, so one filter object is made per window and shared by
        // both lists. Without it each set-up would add another.
        if (!property("chartKeys").toBool()) {
            setProperty("chartKeys", true);
            auto* keys = new ChartKeys(this);
            listPal()->installEventFilter(keys);
            Listbox1()->installEventFilter(keys);
        }
        // Only the first set-up loads the symbol: a rebuild must not replace the one being edited.
        if (bIsSymbol && first) startSymbolEditor(*this);
        // Repeated on each set-up, because fillSelector has just enabled the list again.
        if (bIsSymbol) {
            palbutton()->setEnabled(false);
            Listbox1()->setEnabled(false);
        }
        // From here the widgets are placed from top to bottom, each from the one before, so the
        // order matters. With captions the main bar is 40 high, so the view bar goes to y 40; if
        // that is 30 high, the palette list and ruler go to 70, and a ruler 20 high puts the grid
        // at 91.
        if (view->y() != main->height()) view->move(view->x(), main->height());
        listPal()->move(listPal()->x(), view->y() + view->height());
        hRuler()->move(hRuler()->x(), listPal()->y());
        maingrid()->move(maingrid()->x(), hRuler()->y() + hRuler()->height() + 1);
        LayerList()->move(LayerList()->x(), hRuler()->y());
        // Runs last, once the new positions are in place.
        Resize_handler(false);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in setupbars ") + QString::fromUtf8(e.what()));
    }
}

// Passes a view bar click on to doKiller2 and returns an empty string on every path. The number
// argument is not used.
QString DesignWindow::LowerToolbar_ButtonPressed(const QString& actionWord, int) {
    try {
        // Separators are disabled and answer no click.
        iconButton* b = LowerToolbar()->GetButton(actionWord);
        // The word is compared because the lookup may return a different button; a word that
        // matches no button still goes on to doKiller2.
        if (b->ActionWord.compare(actionWord, Qt::CaseInsensitive) == 0 && !b->isEnabled()) return {};
        doKiller2(actionWord);
        LowerToolbar()->update();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("LowerToolbar_ButtonPressed"), QString::fromUtf8(e.what()));
    }
    return {};
}

// Shows or hides both bars together with the side panel and lays the chart out again. Hiding
// shrinks the palette list to no width and maximises the window. restore matters only when
// showing, where it returns the window to its normal state.
void DesignWindow::ShowToolbars(bool show, bool restore) {
    // Whatever happens below, zoom and scrolling work again afterwards.
    struct Reenable {
        DesignWindow* w;
        // The guard is declared outside the try block, so its destructor runs after the layout and
        // also after the catch handler.
        ~Reenable() {
            w->slidezoom()->setEnabled(true);
            w->VScroll()->setEnabled(true);
            w->HScroll()->setEnabled(true);
        }
    } reenable{this};
    try {
        slidezoom()->setEnabled(false);
        VScroll()->setEnabled(false);
        HScroll()->setEnabled(false);
        QKBar* main = MainToolbar();
        QKBar* view = LowerToolbar();
        view->setVisible(show);
        main->setVisible(show);
        // While hidden, the view bar is parked just above the top edge: a bar 30 high goes to y
        // -30.
        view->move(view->x(), show ? main->height() : -view->height());
        QListWidget* pal = listPal();
        const int preferred = Routines::theapp ? Routines::theapp->defpalwidth : 166;
        if (show)
            pal->resize(preferred, pal->height());
        else
            pal->resize(0, area()->height());
        // Read back after the resize, because Qt keeps a widget within its minimum and maximum
        // size. The offsets below use this real width, not the preferred one.
        const int pw = pal->width();
        pal->move(pal->x(), show ? view->y() + view->height() : 0);
        LayerList()->move(LayerList()->x(), hRuler()->y());
        for (QWidget* c : {static_cast<QWidget*>(hRuler()), static_cast<QWidget*>(maingrid()),
                           static_cast<QWidget*>(HScroll())})
            c->move(pw + 1, c->y());
        // Puts the splitter's right edge on the palette list's right edge, whatever its own width.
        splitter()->move(pw - splitter()->width(), pal->y());
        DirView1()->move(DirView1()->x(), pal->y());
        splitter()->setEnabled(show);
        splitter()->resize(splitter()->width(),
                           hRuler()->height() + maingrid()->height() + HScroll()->height());
        // Must follow the move of the grid, since it uses the grid's new x. In an area 1000 wide,
        // with the grid at 167, a ruler of 20 and a scroll bar of 16, it gives 1000 - 167 - 20 -
        // 16 - 2 = 795.
        const int gridWidth = area()->width() - maingrid()->x() - vRuler()->width() - VScroll()->width() - 2;
        // In a very narrow window the result can be zero or negative; the grid then stays 1 wide.
        // The ruler and scroll bar copy the grid's width, so they are sized after it.
        maingrid()->resize(std::max(1, gridWidth), maingrid()->height());
        hRuler()->resize(maingrid()->width(), hRuler()->height());
        HScroll()->resize(maingrid()->width(), HScroll()->height());
        for (QWidget* c : {static_cast<QWidget*>(palbutton()), static_cast<QWidget*>(Listbox1()),
                           static_cast<QWidget*>(Thumbnailer())})
            c->resize(pw, c->height());
        maingrid()->setEnabled(!bReadOnly);
        // Replaces the full area height set earlier with the grid's height.
        if (!show) pal->resize(pal->width(), maingrid()->height());
        // Showing the bars without restore leaves the window state as it is.
        if (!show)
            showMaximized();
        else if (restore)
            showNormal();
        movestuffabout();
        Resize_handler(false);
        main->setEnabled(true);
        Redraw(false, false);
        Listbox1()->setVisible(show);
        palbutton()->setEnabled(show);
        // The palette list is shown even with the bars hidden, when it was asked to take width 0.
        pal->show();
        // Both panels are only hidden here; when the bars are shown, their visibility is left as
        // it is.
        if (!show) {
            LayerList()->hide();
            DirView1()->hide();
        }
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("ShowToolbars"), QString::fromUtf8(e.what()));
    }
}
