/*
 * Carries the General preferences from Kestrova's fields to the rows of a property list and back,
 * both ways driven by the table kRows. fill adds the rows, read turns the edited rows into a list
 * of functions, and apply runs these on the application. Rows are found again by section and
 * caption, except the toolbar row, which needs the index fill returned. storeKeys reads the
 * application's fields, so it has to follow apply to store the new values.
 */
#include "windows/PrefsGeneral.h"

#include "app/Kestrova.h"
#include "app/classProperties.h"
#include "base/Preferences.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "pdf/PDFSettings.h"

#include <stdexcept>
#include <variant>

namespace {

// Marks the rows that a plain Kestrova member cannot describe: two are choice lists, one is a
// global in Routines and one lives in the PDF settings.
enum class Special { None, Dither, Toolbar, RoundHalves, FatTent };

using Field = std::variant<std::monostate, bool Kestrova::*, int Kestrova::*, QColor Kestrova::*,
                           QString Kestrova::*>;

// Exactly one of the two caption pointers is set. A row with a special leaves field empty, and its
// case in fill and read does the work instead.
struct Row {
    const char* stringsKey; // caption from the catalogue, or
    const char* literal;    // a caption that is the same in every language
    Field field;
    Special special = Special::None;
};

// The order here is the order of the rows and of the changes. A new bool, int, colour or text
// preference needs just a line here, with a caption of its own, because read looks rows up by
// caption.
const Row kRows[] = {
    {"lShowContext", nullptr, &Kestrova::bShowContext},
    {"lUseMetric", nullptr, &Kestrova::bMetric},
    {"lspeakinYards", nullptr, &Kestrova::ImperialAsYards},
    {nullptr, "Undo Buffer", &Kestrova::maxclipboards},
    {nullptr, "Copyright", &Kestrova::defcopyright},
    {"lstitchdesc", nullptr, &Kestrova::StitchDescription},
    {nullptr, "Dither", {}, Special::Dither},
    {nullptr, "Snap to grid = half the grid size", {}, Special::RoundHalves},
    {nullptr, "Resize Chart After Insert/Delete", &Kestrova::ResizeAfterInsertDelete},
    {nullptr, "Use custom mouse cursors", &Kestrova::UseCursors},
    {"cToolbarCaptions", nullptr, {}, Special::Toolbar},
    {"mBackColor", nullptr, &Kestrova::bColor},
    {"cPaletteColor", nullptr, &Kestrova::cPalListBackCol},
    {"lDefStrand", nullptr, &Kestrova::iSTrands},
    {"lShowCentres", nullptr, &Kestrova::bPasteLines},
    {"wLayerAspects", nullptr, &Kestrova::bLayerRetainAspect},
    {"lStopFlood", nullptr, &Kestrova::bFloodStops},
    {"lStopPaste", nullptr, &Kestrova::bpastestops},
    {"cScrollGrid", nullptr, &Kestrova::bScrollAtEdges},
    {"lAllowScroll", nullptr, &Kestrova::allowscrollwheelevents},
    {"lreversescroll", nullptr, &Kestrova::scrollwheelreverse},
    {"lreversescrollzoom", nullptr, &Kestrova::scrollwheelreversezoom},
    {"lKeepSelector", nullptr, &Kestrova::keepselector},
    {"ShowSomeCloth", nullptr, &Kestrova::bshowaida},
    {"optCopy", nullptr, &Kestrova::bAllowClip},
    {"tssize", nullptr, {}, Special::FatTent},
    {"cSaveThumb", nullptr, &Kestrova::bShowThumbs},
    {"mPrefsAutoSave", nullptr, &Kestrova::bautosave},
    {"nZoomWhenPaste", nullptr, &Kestrova::bZoomWhenPaste},
    {nullptr, "Compress undo buffer", &Kestrova::busecompressionforundo},
    {"lPreferLetters", nullptr, &Kestrova::preferletters},
    {"cCopyClipboards", nullptr, &Kestrova::saverecentclips},
    {"lshowBS", nullptr, &Kestrova::bShowBSinPreview},
    {"DashLinesToSolid", nullptr, &Kestrova::DashLinesbecomeSolid},
    {"cThinGrid", nullptr, &Kestrova::mThinDash},
};

// Used by both fill and read, so the caption a row is stored under is the one it is looked up by.
QString captionOf(const Row& row) {
    return row.stringsKey ? Strings::get(row.stringsKey) : QString::fromLatin1(row.literal);
}

// A list row's value is the chosen position, counted from 1, then a bar and these choices:
// "02|Floyd Steinberg,Simple" means Simple.
const QString kDitherChoices = QStringLiteral("Floyd Steinberg,Simple");
const QString kToolbarChoices = QStringLiteral("None,Name,Shortcuts");

int wholeOf(const QString& text) {
    const double v = classProperties::plainNumber(text);
    // Written as a negated test so that a NaN fails it too. Values outside the bounds, which int
    // could not hold, give 0; 12.9 gives 12 and -1.5 gives -1.
    if (!(v > -2.0e9 && v < 2.0e9)) return 0;
    return int(v); // toward zero
}

} // namespace

namespace PrefsGeneral {

// Undoes the t + 1 of fill: "02|None,Name,Shortcuts" gives 1. An entry with neither mark counts as
// None.
int toolbarChoice(const QString& entry) {
    int choice = 0;
    if (entry.contains(QLatin1String("02|"))) choice = 1;
    if (entry.contains(QLatin1String("03|"))) choice = 2;
    return choice;
}

int fill(const Kestrova& app, classProperties& props) {
    const QString section = Strings::get("General");
    int idxToolbar = -1;
    for (const Row& row : kRows) {
        const QString caption = captionOf(row);
        switch (row.special) {
        case Special::Dither:
            // Any other method adds no row. read then finds no "02|" in its empty default and
            // settles on method 1.
            if (app.mDitherMethod == 1 || app.mDitherMethod == 2)
                props.List(section, caption, QStringLiteral("0%1|").arg(app.mDitherMethod) + kDitherChoices);
            continue;
        case Special::Toolbar: {
            // An out-of-range setting is shown as None. A setting of 1 is written as
            // "02|None,Name,Shortcuts".
            const int t = app.toolbarshortcuts >= 0 && app.toolbarshortcuts <= 2 ? app.toolbarshortcuts : 0;
            props.List(section, caption, QStringLiteral("0%1|").arg(t + 1) + kToolbarChoices);
            // Taken right after the row is added, while it is still the last one.
            idxToolbar = props.ItemCount() - 1;
            continue;
        }
        case Special::RoundHalves:
            props.Put(section, caption, Routines::bRoundtoHalves);
            continue;
        case Special::FatTent:
            // Without PDF settings the row still appears, showing 3, and the change read makes for
            // it then does nothing.
            props.Put(section, caption, app.pdfSetts ? app.pdfSetts->mPDFFatTent : 3);
            continue;
        case Special::None:
            break;
        }
        // get_if yields a pointer to the stored member pointer, so app.**b first fetches the
        // member pointer and then the field in app. Its type selects the matching Put.
        if (auto b = std::get_if<bool Kestrova::*>(&row.field))
            props.Put(section, caption, app.**b);
        else if (auto i = std::get_if<int Kestrova::*>(&row.field))
            props.Put(section, caption, app.**i);
        else if (auto c = std::get_if<QColor Kestrova::*>(&row.field))
            props.Put(section, caption, app.**c);
        else if (auto s = std::get_if<QString Kestrova::*>(&row.field))
            props.Put(section, caption, app.**s, -1);
    }
    return idxToolbar;
}

std::vector<Change> read(const Kestrova& app, const classProperties& props, int idxToolbar) {
    const QString section = Strings::get("General");
    std::vector<Change> changes;
    for (const Row& row : kRows) {
        const QString caption = captionOf(row);
        switch (row.special) {
        case Special::Dither: {
            const int method = props.Get(section, caption, QString()).contains(QLatin1String("02|")) ? 2 : 1;
            changes.push_back([method](Kestrova& a) { a.mDitherMethod = method; });
            continue;
        }
        case Special::Toolbar: {
            // Throwing here costs nothing, since the changes gathered so far have not been run.
            if (idxToolbar < 0 || idxToolbar >= props.ItemCount())
                throw std::out_of_range("the toolbar captions row is missing");
            const int choice = toolbarChoice(props.Get(idxToolbar));
            changes.push_back([choice](Kestrova& a) { a.toolbarshortcuts = choice; });
            continue;
        }
        case Special::RoundHalves: {
            const bool v = props.Get(section, caption, Routines::bRoundtoHalves);
            // The target is a global, so the application passed in is not used. Even so it is set
            // only in apply, together with the rest.
            changes.push_back([v](Kestrova&) { Routines::bRoundtoHalves = v; });
            continue;
        }
        case Special::FatTent: {
            const int v = wholeOf(props.Get(section, caption, QStringLiteral("3")));
            changes.push_back([v](Kestrova& a) {
                // Tested when the change runs, since the application passed to apply is the one
                // that must have PDF settings.
                if (a.pdfSetts) a.pdfSetts->mPDFFatTent = v;
            });
            continue;
        }
        case Special::None:
            break;
        }
        // A row the grid could not hold (a value with a Tab in it) keeps its field as it was.
        if (auto b = std::get_if<bool Kestrova::*>(&row.field)) {
            const bool v = props.Get(section, caption, app.**b);
            // The value and the member pointer are copied into the function, so it needs neither
            // the list nor the table row later.
            const auto m = *b;
            changes.push_back([m, v](Kestrova& a) { a.*m = v; });
        } else if (auto i = std::get_if<int Kestrova::*>(&row.field)) {
            // Numbers are read as text and cut to whole ones here; the current value, as text, is
            // the default.
            int v = wholeOf(props.Get(section, caption, QString::number(app.**i)));
            // The undo buffer keeps 5 to 40 steps: 100 becomes 40, and a text that reads as 0
            // becomes 5.
            if (*i == &Kestrova::maxclipboards) v = std::min(std::max(v, 5), 40);
            const auto m = *i;
            changes.push_back([m, v](Kestrova& a) { a.*m = v; });
        } else if (auto c = std::get_if<QColor Kestrova::*>(&row.field)) {
            const QColor v = props.Get(section, caption, app.**c);
            const auto m = *c;
            changes.push_back([m, v](Kestrova& a) { a.*m = v; });
        } else if (auto s = std::get_if<QString Kestrova::*>(&row.field)) {
            const QString v = props.Get(section, caption, app.**s);
            const auto m = *s;
            changes.push_back([m, v](Kestrova& a) { a.*m = v; });
        }
    }
    // Not a row of the list: whatever value the application holds when the changes run is brought
    // into 0..100, so 120 becomes 100.
    changes.push_back([](Kestrova& a) { a.StitchEffect = std::min(std::max(a.StitchEffect, 0), 100); });
    return changes;
}

void apply(Kestrova& app, const std::vector<Change>& changes) {
    // Runs in the order read gathered them. An exception from one would leave the earlier ones in
    // force.
    for (const Change& change : changes)
        change(app);
}

// Covers only some of the fields edited above, plus several that have no General row, such as the
// icon and font. Key names differ from field names in places, so renaming a field must leave its
// key alone.
void storeKeys(const Kestrova& app, Preferences& prefs) {
    prefs.SetPref(QStringLiteral("ShowCloth"), app.bshowaida);
    prefs.SetPref(QStringLiteral("Deficon"), app.M_deficon);
    prefs.SetPref(QStringLiteral("DefFont"), app.fontname);
    prefs.SetPref(QStringLiteral("Metric"), app.bMetric);
    prefs.SetPref(QStringLiteral("Overlap"), app.bOverLap);
    prefs.SetPref(QStringLiteral("BSGrey"), app.bBSGrey);
    prefs.SetPref(QStringLiteral("Centres"), app.bPrintCentres);
    prefs.SetPref(QStringLiteral("ViewCentres"), app.bViewCentres);
    prefs.SetPref(QStringLiteral("BSThickness"), app.iBSDivide);
    prefs.SetPref(QStringLiteral("Estimate"), app.dfEstimate);
    prefs.SetPref(QStringLiteral("saverecentclips"), app.saverecentclips);
    prefs.SetPref(QStringLiteral("bAllowClip"), app.bAllowClip);
    prefs.SetPref(QStringLiteral("PasteLines"), app.bPasteLines);
    prefs.SetPref(QStringLiteral("DefStrandsNew"), app.iSTrands);
    prefs.SetPref(QStringLiteral("Floodstops"), app.bFloodStops);
    prefs.SetPref(QStringLiteral("FileCompatible"), app.bKeepcompatible);
    prefs.SetPref(QStringLiteral("optOutlines"), app.bOutlines);
    prefs.SetPref(QStringLiteral("optZipArchive"), app.bZip);
    prefs.SetPref(QStringLiteral("preferletters"), app.preferletters);
    prefs.SetPref(QStringLiteral("ShowBSinPreview"), app.bShowBSinPreview);
    prefs.SetPref(QStringLiteral("DefCopyright"), app.defcopyright);
}

} // namespace PrefsGeneral
