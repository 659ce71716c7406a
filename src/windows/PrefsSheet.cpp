/*
 * Carries the whole preferences sheet, with its General, file, print, PDF and Mac sections,
 * between the application and a property list. fill and read both walk the table kRows, and read
 * finds most rows by section and caption but the toolbar and icon rows by the positions fill
 * returned. read only gathers functions and may stop to ask about a font; apply then runs them on
 * Kestrova, its PDF settings and one global. An exception out of read therefore leaves all
 * settings as they were. storeKeys belongs after apply, because it takes its values from the
 * application.
 */
#include "windows/PrefsSheet.h"

#include "app/Kestrova.h"
#include "app/classProperties.h"
#include "base/Preferences.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "pdf/PDFSettings.h"
#include "platform/Dialogs.h"
#include "platform/SystemFonts.h"
#include "render/SymbolSheet.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

// Some of these replace the field altogether: dither, toolbar, rounding, graphics factor and icon
// have no field in the table. The others keep their field and are filled like ordinary rows; font,
// old symbols and symbol percent then get an extra rule in read.
enum class Special {
    None,
    Dither,
    Toolbar,
    RoundHalves,
    Font,
    OldSymbols,
    GraphicsFactor,
    SymbolPercent,
    Icon,
    AllowTabs
};

using Field = std::variant<std::monostate, bool Kestrova::*, int Kestrova::*, QColor Kestrova::*,
                           QString Kestrova::*, bool PDFSettings::*, int PDFSettings::*>;

// A caption or section from the catalogue (when it names a key there) or a literal.
struct Text {
    const char* stringsKey;
    const char* literal;
    // Looked up at each call and not when kRows is built, because the table is set up before main
    // runs.
    QString get() const { return stringsKey ? Strings::get(stringsKey) : QString::fromUtf8(literal); }
};
// S names a catalogue key and L a fixed text. Each leaves the other pointer null, which is what
// get tests.
constexpr Text S(const char* key) {
    return {key, nullptr};
}
constexpr Text L(const char* literal) {
    return {nullptr, literal};
}

// The type held in field decides both where the value lives, in Kestrova or in PDFSettings, and
// which kind of row is shown.
struct Row {
    Text section;
    Text caption;
    Field field;
    Special special = Special::None;
};

// The order matters beyond the display: the font row stands before the old-symbols row, so the new
// font name is already set when the symbols are rebuilt. A section and caption pair must stay
// unique, because read looks rows up by it.
const Row kRows[] = {
    {S("General"), S("lShowContext"), &Kestrova::bShowContext},
    {S("General"), S("lUseMetric"), &Kestrova::bMetric},
    {S("General"), S("lspeakinYards"), &Kestrova::ImperialAsYards},
    {S("General"), L("Undo Buffer"), &Kestrova::maxclipboards},
    {S("General"), L("Copyright"), &Kestrova::defcopyright},
    {S("General"), S("lstitchdesc"), &Kestrova::StitchDescription},
    {S("General"), L("Dither"), {}, Special::Dither},
    {S("General"), L("Snap to grid = half the grid size"), {}, Special::RoundHalves},
    {S("General"), L("Resize Chart After Insert/Delete"), &Kestrova::ResizeAfterInsertDelete},
    {S("General"), L("Use custom mouse cursors"), &Kestrova::UseCursors},
    {S("General"), S("cToolbarCaptions"), {}, Special::Toolbar},
    {S("General"), S("mBackColor"), &Kestrova::bColor},
    {S("General"), S("cPaletteColor"), &Kestrova::cPalListBackCol},
    {S("General"), S("lDefStrand"), &Kestrova::iSTrands},
    {S("General"), S("lShowCentres"), &Kestrova::bPasteLines},
    {S("General"), S("wLayerAspects"), &Kestrova::bLayerRetainAspect},
    {S("General"), S("lStopFlood"), &Kestrova::bFloodStops},
    {S("General"), S("lStopPaste"), &Kestrova::bpastestops},
    {S("General"), S("cScrollGrid"), &Kestrova::bScrollAtEdges},
    {S("General"), S("lAllowScroll"), &Kestrova::allowscrollwheelevents},
    {S("General"), S("lreversescroll"), &Kestrova::scrollwheelreverse},
    {S("General"), S("lreversescrollzoom"), &Kestrova::scrollwheelreversezoom},
    {S("General"), S("lKeepSelector"), &Kestrova::keepselector},
    {S("General"), S("ShowSomeCloth"), &Kestrova::bshowaida},
    {S("General"), S("optCopy"), &Kestrova::bAllowClip},
    {S("General"), S("tssize"), &PDFSettings::mPDFFatTent},
    {S("General"), S("cSaveThumb"), &Kestrova::bShowThumbs},
    {S("General"), S("mPrefsAutoSave"), &Kestrova::bautosave},
    {S("General"), S("nZoomWhenPaste"), &Kestrova::bZoomWhenPaste},
    {S("General"), L("Compress undo buffer"), &Kestrova::busecompressionforundo},
    {S("General"), S("lPreferLetters"), &Kestrova::preferletters},
    {S("General"), S("cCopyClipboards"), &Kestrova::saverecentclips},
    {S("General"), S("lshowBS"), &Kestrova::bShowBSinPreview},
    {S("General"), S("DashLinesToSolid"), &Kestrova::DashLinesbecomeSolid},
    {S("General"), S("cThinGrid"), &Kestrova::mThinDash},

    {S("mFileProp"), S("lOldFormat"), &Kestrova::bKeepcompatible},
    {S("mFileProp"), S("cZipArchive"), &Kestrova::bZip},
    {S("mFileProp"), S("lMakeBackups"), &Kestrova::makebackups},
    {S("mPrint"), S("lUseOverLap"), &PDFSettings::pdfOverlap},
    {S("mPrint"), S("lPrintcentres"), &Kestrova::bPrintCentres},
    {S("mPrint"), S("lBsGrey"), &Kestrova::bBSGrey},
    {S("mPrint"), S("lBSThick"), &Kestrova::iBSDivide},
    {S("mPrint"), S("mPrintActual"), &Kestrova::printclothcolor},
    {S("mPrint"), S("mFont"), &Kestrova::fontname, Special::Font},
    {S("mPrint"), S("cUseOldSymbols"), &Kestrova::UseOldSymbols, Special::OldSymbols},
    {S("mPrint"), S("lExtraKeyRows"), &Kestrova::ExtraKeyItems},
    {S("mPrint"), L("Graphics factor (do not adjust)"), {}, Special::GraphicsFactor},
    {L("PDF Export"), L("TTF Font"), &Kestrova::bUseTTFFontsForPDF},
    {L("PDF Export"), S("lOutlines"), &Kestrova::bOutlines},
    {L("PDF Export"), S("cColorBehind"), &PDFSettings::bColorKey},
    {L("PDF Export"), L("Symbol % (if not TTF)"), &PDFSettings::pdfScale, Special::SymbolPercent},
    {L("PDF Export"), S("AllowHighlite"), &Kestrova::bhighliteBMP},
    {L("PDF Export"), S("lchangestopal"), &PDFSettings::bKeyChangesAffectPalette},
    {L("PDF Export"), L("Add grid lines to small Tunisian charts"), &Kestrova::bAddlinestoTunisian},
    {L("Mac"), S("cIcon"), {}, Special::Icon},
    {L("Mac"), S("mAllowTabsInSierra"), &Kestrova::bAllowTabs, Special::AllowTabs},
};

const QString kDitherChoices = QStringLiteral("Floyd Steinberg,Simple");
const QString kToolbarChoices = QStringLiteral("None,Name,Shortcuts");

// The order fixes the entry numbers that fill writes and iconChoice reads: 1 default, 2 current
// view, 3 full chart.
QString iconChoices() {
    return Strings::get("cDefault") + u',' + Strings::get("cCurrentView") + u',' + Strings::get("cFullChart");
}

int wholeOf(const QString& text) {
    const double v = classProperties::plainNumber(text);
    // The negated form sends NaN to 0 as well, along with values too large for int: 3e9 gives 0,
    // while 80.7 gives 80.
    if (!(v > -2.0e9 && v < 2.0e9)) return 0;
    return int(v); // toward zero
}

// PDF settings exist once preferences are loaded; a sheet row of them is skipped before that.
const PDFSettings* pdfOf(const Kestrova& app) {
    return app.pdfSetts.get();
}

} // namespace

namespace PrefsSheet {

// The setting is the entry's number less one, so "03|None,Name,Shortcuts" gives 2, which fill
// would write as 03 again.
int toolbarChoice(const QString& entry) {
    int choice = 0;
    if (entry.contains(QLatin1String("02|"))) choice = 1;
    if (entry.contains(QLatin1String("03|"))) choice = 2;
    return choice;
}

// The stored numbers run against the list order: entry 1 is 2, entry 2 is 1 and entry 3 is 0. An
// entry with no known mark counts as 1, the current view.
int iconChoice(const QString& entry) {
    int choice = 1;
    if (entry.contains(QLatin1String("01|"))) choice = 2;
    if (entry.contains(QLatin1String("03|"))) choice = 0;
    return choice;
}

QString installedFont(const QString& name, const QStringList& fontFamilies) {
    // read takes an empty result to mean that the font is not installed.
    return platform::installedFontFamily(name, fontFamilies);
}

Positions fill(const Kestrova& app, classProperties& props) {
    Positions at;
    const PDFSettings* pdf = pdfOf(app);
    for (const Row& row : kRows) {
        const QString section = row.section.get();
        const QString caption = row.caption.get();
        switch (row.special) {
        case Special::Dither:
            // A method other than 1 or 2 gets no row, and reading the sheet back then yields
            // method 1.
            if (app.mDitherMethod == 1 || app.mDitherMethod == 2)
                props.List(section, caption, QStringLiteral("0%1|").arg(app.mDitherMethod) + kDitherChoices);
            continue;
        case Special::Toolbar: {
            // Values outside 0..2 are shown as None, so the entry number written is always 01, 02
            // or 03.
            const int t = app.toolbarshortcuts >= 0 && app.toolbarshortcuts <= 2 ? app.toolbarshortcuts : 0;
            props.List(section, caption, QStringLiteral("0%1|").arg(t + 1) + kToolbarChoices);
            // Recorded at once, while the new row is the last; any row added in between would
            // shift it.
            at.idxToolbar = props.ItemCount() - 1;
            continue;
        }
        case Special::RoundHalves:
            props.Put(section, caption, Routines::bRoundtoHalves);
            continue;
        case Special::GraphicsFactor:
            props.Put(section, caption, app.OverridePrintQuality);
            continue;
        case Special::Icon: {
            // The reverse of iconChoice: 2 gives entry 1, 1 gives entry 2, and anything else gives
            // entry 3. A stored 0 therefore comes back as 0.
            const int entry = app.M_deficon == 2 ? 1 : app.M_deficon == 1 ? 2 : 3;
            props.List(section, caption, QStringLiteral("0%1|").arg(entry) + iconChoices());
            at.idxIcon = props.ItemCount() - 1;
            continue;
        }
        default:
            break;
        }
        // Each branch tries one member type, and app.**b follows the member pointer that get_if
        // found. The two PDF branches also need pdf, so without PDF settings those rows are left
        // out.
        if (auto b = std::get_if<bool Kestrova::*>(&row.field))
            props.Put(section, caption, app.**b);
        else if (auto i = std::get_if<int Kestrova::*>(&row.field))
            props.Put(section, caption, app.**i);
        else if (auto c = std::get_if<QColor Kestrova::*>(&row.field))
            props.Put(section, caption, app.**c);
        else if (auto s = std::get_if<QString Kestrova::*>(&row.field))
            props.Put(section, caption, app.**s, -1);
        else if (auto pb = std::get_if<bool PDFSettings::*>(&row.field); pb && pdf)
            props.Put(section, caption, pdf->**pb);
        else if (auto pi = std::get_if<int PDFSettings::*>(&row.field); pi && pdf)
            props.Put(section, caption, pdf->**pi);
    }
    return at;
}

std::vector<Change> read(const Kestrova& app, const classProperties& props, const Positions& at,
                         const QStringList& fontFamilies) {
    std::vector<Change> changes;
    std::vector<Change> last; // toolbar captions, dither and icon follow the font question
    const PDFSettings* pdf = pdfOf(app);
    for (const Row& row : kRows) {
        const QString section = row.section.get();
        const QString caption = row.caption.get();
        switch (row.special) {
        case Special::Dither: {
            // An entry starting "02|" means the second choice, Simple. Everything else, a missing
            // row included, gives method 1.
            const int method = props.Get(section, caption, QString()).contains(QLatin1String("02|")) ? 2 : 1;
            last.push_back([method](Kestrova& a) { a.mDitherMethod = method; });
            continue;
        }
        case Special::Toolbar: {
            // The position comes from an earlier fill, so it is checked against the list as it is
            // now before being used.
            if (at.idxToolbar < 0 || at.idxToolbar >= props.ItemCount())
                throw std::out_of_range("the toolbar captions row is missing");
            const int choice = toolbarChoice(props.Get(at.idxToolbar));
            last.push_back([choice](Kestrova& a) { a.toolbarshortcuts = choice; });
            continue;
        }
        case Special::Icon: {
            if (at.idxIcon < 0 || at.idxIcon >= props.ItemCount())
                throw std::out_of_range("the chart icon row is missing");
            const int choice = iconChoice(props.Get(at.idxIcon));
            last.push_back([choice](Kestrova& a) { a.M_deficon = choice; });
            continue;
        }
        case Special::RoundHalves: {
            // The current global serves as the default, so a row that cannot be found changes
            // nothing.
            const bool v = props.Get(section, caption, Routines::bRoundtoHalves);
            changes.push_back([v](Kestrova&) { Routines::bRoundtoHalves = v; });
            continue;
        }
        case Special::GraphicsFactor: {
            // Kept as a fraction, unlike the whole-number rows, and held within 0..3: 1.5 stays
            // and 5 becomes 3.
            const double v = std::clamp(classProperties::plainNumber(props.Get(
                                            section, caption, QString::number(app.OverridePrintQuality))),
                                        0.0, 3.0);
            changes.push_back([v](Kestrova& a) { a.OverridePrintQuality = v; });
            continue;
        }
        case Special::Font: {
            const QString name = props.Get(section, caption, app.fontname);
            // Three outcomes follow: an installed font is taken under the name the lookup
            // returned, a missing one that was just typed leads to the question below, and a
            // missing one already in use is kept.
            QString font = installedFont(name, fontFamilies);
            // Only a font the user typed is questioned: the one already in use stays as it is.
            if (font.isEmpty() && name != app.fontname) {
                const QString fallback = platform::defaultTextFont(fontFamilies);
                // Asks, for example, "Foo: Not Found. Bar?", where Bar is the default text font
                // that OK would put in its place.
                const int pressed = platform::dialogs().ask(name + QStringLiteral(": Not Found. ") + fallback + u'?',
                                                            {QStringLiteral("OK"), Strings::get("bCancel")},
                                                            0, 1, platform::MessageIcon::Warning, QString());
                // Anything but the first button abandons the whole read. Nothing has been applied
                // yet, so the other edits are dropped with it, and the separate type tells this
                // apart from a missing row.
                if (pressed != 0) throw Cancelled();
                font = fallback;
            }
            // Still empty when the font in use is not installed, or when no fallback was found;
            // the name then stays as it was read.
            if (font.isEmpty()) font = name;
            changes.push_back([font](Kestrova& a) { a.fontname = font; });
            continue;
        }
        default:
            break;
        }
        // A row the grid could not hold (a value with a Tab in it) keeps its field as it was.
        if (auto b = std::get_if<bool Kestrova::*>(&row.field)) {
            const bool v = props.Get(section, caption, app.**b);
            // Copying the member pointer and the value frees the function from the table row and
            // the list, so it can run after both are out of use.
            const auto m = *b;
            changes.push_back([m, v](Kestrova& a) { a.*m = v; });
        } else if (auto i = std::get_if<int Kestrova::*>(&row.field)) {
            int v = wholeOf(props.Get(section, caption, QString::number(app.**i)));
            // The row is recognised by its field, not its caption. The undo buffer is held to
            // 5..40, so 3 becomes 5 and 60 becomes 40.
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
        } else if (auto pb = std::get_if<bool PDFSettings::*>(&row.field); pb && pdf) {
            // Without PDF settings fill made no such row, and here the branch is skipped too, so
            // no change is queued.
            const bool v = props.Get(section, caption, pdf->**pb);
            const auto m = *pb;
            changes.push_back([m, v](Kestrova& a) {
                // Tested again when the change runs, because the settings are reached through the
                // application given to apply.
                if (a.pdfSetts) (*a.pdfSetts).*m = v;
            });
        } else if (auto pi = std::get_if<int PDFSettings::*>(&row.field); pi && pdf) {
            int v = wholeOf(props.Get(section, caption, QString::number(pdf->**pi)));
            // Out-of-range percentages fall back to 80 instead of the nearest bound: 45 and 120
            // both give 80, while 50 and 100 are kept.
            if (row.special == Special::SymbolPercent && (v < 50 || v > 100)) v = 80;
            const auto m = *pi;
            changes.push_back([m, v](Kestrova& a) {
                if (a.pdfSetts) (*a.pdfSetts).*m = v;
            });
        }
        // Queued right after the row's own value, so the symbols are rebuilt with UseOldSymbols
        // already set. It is queued on every read, whether or not the box changed.
        if (row.special == Special::OldSymbols)
            changes.push_back([](Kestrova& a) {
                // The flag goes up before dosymbols is called, so that call already finds it set.
                a.symbols(false).symbolsneedrecreating = true;
                a.dosymbols(false, false);
            });
    }
    // There is no row for this value. The field itself is brought into 0..100 when the changes
    // run: -5 becomes 0.
    changes.push_back([](Kestrova& a) { a.StitchEffect = std::min(std::max(a.StitchEffect, 0), 100); });
    // Dither, toolbar and icon come after all other changes, in table order among themselves.
    changes.insert(changes.end(), last.begin(), last.end());
    return changes;
}

void apply(Kestrova& app, const std::vector<Change>& changes) {
    // The order must be kept, since the symbol rebuild relies on the changes queued before it.
    for (const Change& change : changes)
        change(app);
}

// Writes a fixed set of keys, which is not the same as the rows of the sheet: some rows have no
// key here, and some keys, such as Estimate, have no row. Deficon holds the 0..2 number of
// iconChoice, not the entry number shown in the list.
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

} // namespace PrefsSheet
