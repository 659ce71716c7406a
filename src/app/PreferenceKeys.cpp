/*
 * Reads and saves the preferences from one table of rows. A row names a key, its default, a
 * function that finds the variable it fills, and rules such as a range or a condition; a row
 * without a key is a step that repairs or completes values already read. readAll takes the rows
 * from top to bottom, so steps and conditions see what stands above them. writeAll takes the same
 * rows but runs no steps, and the two key lists come from the table too. The type of the variable
 * picks the getter and setter.
 */
#include "app/PreferenceKeys.h"

#include "app/Kestrova.h"
#include "base/PreferenceGlobals.h"
#include "base/Preferences.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/ChartCipher.h"
#include "design/DesignWindow.h"
#include "pdf/PDFSettings.h"
#include "platform/SystemFonts.h"
#include "platform/SystemPaths.h"
#include "windows/PrefsStrip.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace PreferenceKeys {

namespace {

using Ref = std::variant<int*, double*, bool*, QString*, QColor*>;
using Target = std::function<Ref(Kestrova&)>;
using Step = void (*)(Kestrova&);
using Cond = bool (*)(const Kestrova&);
using Fallback = QString (*)(const Kestrova&);

// Joins several lambdas into one object that has all their call operators, so std::visit can pick
// the one for the pointer type at hand.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// The default passed to a getter: a value, a catalogue text, the target's own value, or computed.
struct Def {
    // Current is the first value and the initial one, so an empty Def means "keep what the
    // variable holds".
    enum Kind { Current, Int, Dbl, Bool, Rgb, Text, Catalogue, Computed, ComputedText } kind = Current;
    qint64 i = 0;
    double d = 0;
    bool b = false;
    QRgb rgb = 0;
    // Serves two kinds: for Text it is the default itself, for Catalogue the name under which the
    // text is looked up.
    const char* text = nullptr;
    // Called when the row is read, not when the table is built, so the answer fits the language
    // and fonts of that moment.
    bool (*computed)() = nullptr;
    QString (*computedText)() = nullptr;
};
// These helpers fill Def by position. C(0xFF0000), for instance, passes a kind, three zero values
// and then rgb, so a field added before the last one would shift the values behind it.
constexpr Def I(qint64 v) {
    return {Def::Int, v};
}
constexpr Def D(double v) {
    return {Def::Dbl, 0, v};
}
constexpr Def B(bool v) {
    return {Def::Bool, 0, 0, v};
}
constexpr Def C(QRgb v) {
    return {Def::Rgb, 0, 0, false, v};
}
constexpr Def S(const char* v) {
    return {Def::Text, 0, 0, false, 0, v};
}
constexpr Def T(const char* name) {
    return {Def::Catalogue, 0, 0, false, 0, name};
}
// Used where the variable's value before the read is to be the default, as with the estimates,
// which a step fills in first.
constexpr Def CUR{};
constexpr Def computedBool(bool (*f)()) {
    return {Def::Computed, 0, 0, false, 0, nullptr, f};
}
constexpr Def computedText(QString (*f)()) {
    return {Def::ComputedText, 0, 0, false, 0, nullptr, nullptr, f};
}

// ---- ranges of Integer keys ----
// Each key reads within what its uses can take: a number past either end reads as that end, so no
// file value can overflow an int, divide by zero, index outside a list or ask for a giant window.
// Ranges are wide enough to keep any value the program itself stores.
struct Range {
    qint64 lowest, highest;
};
// A choice or list row: uses show a number they do not know as their first entry.
constexpr Range kChoice{0, 99};
// Also bounds sizes such as GridSize and palsize. It starts at 1, so a stored 0 reads as 1.
constexpr Range kFontPoints{1, 200};
constexpr Range kChannel{0, 255};
constexpr Range kPercent{0, 100};
// A window or panel size in pixels (beyond the largest screens); the steps after the reads turn
// sizes too small to use into their defaults.
constexpr Range kScreenPixels{0, 8192};
// Zero is let through here, for the printthin and printthick keys.
constexpr Range kPenWidth{0, 100};
// Undo depth: at least one step; each step holds a copy of the chart, so the depth stays modest.
constexpr Range kUndoDepth{1, 100};
// Cells of a chart side, and lengths measured in cells.
constexpr Range kChartCells{1, Chart::kMaxChartSide};
// Unlike kChartCells this admits 0, for keys such as bLinesEveryInch where a count of none can be
// stored.
constexpr Range kCellCount{0, Chart::kMaxChartSide};

// One line of the table, either a key with its variable or a step. Rows hold no pointer into an
// application object; the target function is given the application on each read and save, so one
// table serves the whole program.
struct Row {
    const char* key = nullptr; // null: a step between reads
    // Its kind must fit the type of the target; this is checked when the row is read, not when the
    // table is built.
    Def def;
    // A std::function and not a plain function pointer, because the rows for recent files and
    // estimates capture a value.
    Target target;
    Step step = nullptr;
    // In this table it differs from the key in letter case alone, as in "pdfOverlap" read and
    // "pdfOverLap" written.
    const char* saveAs = nullptr; // spelling the save writes; null: the key
    bool saved = true;
    // Tested when the row's turn comes, so it may rest on a key that stands higher up. When it
    // fails the variable keeps its value; the default is not used either.
    Cond readWhen = nullptr;
    // When it fails nothing is written, and an entry stored earlier stays as it was.
    Cond saveWhen = nullptr;
    // For text only: an empty result leaves the variable's present text in place.
    bool assignIfNotEmpty = false;
    Fallback folderFallback = nullptr;         // a folder key: path rules on reading and saving
    std::optional<Range> range = std::nullopt; // every Integer key has one

    // This and the modifiers below return a changed copy and leave the original alone, so they can
    // be chained, as in key(...).within({0, 20}).savedAs(...).
    Row savedAs(const char* k) const {
        Row r = *this;
        r.saveAs = k;
        return r;
    }
    Row notSaved() const {
        Row r = *this;
        r.saved = false;
        return r;
    }
    Row readOnlyWhen(Cond c) const {
        Row r = *this;
        r.readWhen = c;
        return r;
    }
    Row savedOnlyWhen(Cond c) const {
        Row r = *this;
        r.saveWhen = c;
        return r;
    }
    Row onlyWhenNotEmpty() const {
        Row r = *this;
        r.assignIfNotEmpty = true;
        return r;
    }
    Row within(Range values) const {
        Row r = *this;
        r.range = values;
        return r;
    }
};

// The row keeps the pointer k and not a copy of the text, so k must live as long as the table. The
// callers pass literals or entries of static arrays.
Row key(const char* k, Def d, Target t) {
    return Row{k, d, std::move(t)};
}
Row step(Step s) {
    // The key stays null, which is how reading and saving tell a step from a key.
    Row r;
    r.step = s;
    return r;
}
Row folder(const char* k, Target t, Fallback f) {
    // The empty default stands for "nothing stored"; readRow then leaves the folder the
    // application already has.
    Row r{k, S(""), std::move(t)};
    r.folderFallback = f;
    return r;
}

// These give a function returning the address of a member or global. The alternative of Ref
// follows from the member's type, so a member of a type that Ref lacks does not compile.
#define APP(m) [](Kestrova& a) -> Ref { return &a.m; }
#define PDF(m) [](Kestrova& a) -> Ref { return &pdf(a).m; }
#define GLOBAL(g) [](Kestrova&) -> Ref { return &g; }

PDFSettings& pdf(Kestrova& app) {
    // Reading gets past this because ensurePdfSettings stands above the first PDF row. Saving runs
    // no steps, so the settings must exist before writeAll is called.
    if (!app.pdfSetts) throw std::runtime_error("the PDF settings do not exist");
    return *app.pdfSetts;
}

// ---- defaults by target type ----

[[noreturn]] void badDefault(const char* k) {
    // A mistake in the table and not in the user's file, hence logic_error. As the function never
    // returns, the callers need no value after it.
    throw std::logic_error(std::string("default of ") + k + " does not fit its value");
}

qint64 intDefault(const Row& r, int current) {
    if (r.def.kind == Def::Current) return current;
    // Nothing is converted between kinds: D(4.0) on an int variable ends in badDefault and is not
    // rounded to 4.
    if (r.def.kind == Def::Int) return r.def.i;
    badDefault(r.key);
}
double doubleDefault(const Row& r, double current) {
    if (r.def.kind == Def::Current) return current;
    if (r.def.kind == Def::Dbl) return r.def.d;
    badDefault(r.key);
}
bool boolDefault(const Row& r, bool current) {
    if (r.def.kind == Def::Current) return current;
    // I(1) on a bool variable throws too; a truth value has to be given with B or computedBool.
    if (r.def.kind == Def::Bool) return r.def.b;
    if (r.def.kind == Def::Computed) return r.def.computed();
    badDefault(r.key);
}
QString textDefault(const Row& r, const QString& current) {
    if (r.def.kind == Def::Current) return current;
    if (r.def.kind == Def::Text) return QString::fromUtf8(r.def.text);
    // The catalogue is asked at each read, so a missing key gets the wording of that moment.
    if (r.def.kind == Def::Catalogue) return Strings::get(r.def.text);
    if (r.def.kind == Def::ComputedText) return r.def.computedText();
    badDefault(r.key);
}
QColor colorDefault(const Row& r, const QColor& current) {
    if (r.def.kind == Def::Current) return current;
    // QColor::fromRgb ignores the alpha bits, so 0xFF0000 gives an opaque red although its top
    // byte is zero.
    if (r.def.kind == Def::Rgb) return QColor::fromRgb(r.def.rgb);
    badDefault(r.key);
}

// ---- steps between reads ----

void ensurePdfSettings(Kestrova& a) {
    // An object that exists is kept, so reading a second time does not replace the settings. The
    // two names set here may be changed again by the pdfNameName and pdfNumberName rows further
    // down.
    if (!a.pdfSetts) a.pdfSetts = std::make_unique<PDFSettings>();
    a.pdfSetts->pdfNameName = Strings::get("lname");
    a.pdfSetts->pdfNumberName = Strings::get("lNumber");
}

void fixStitchDescription(Kestrova& a) {
    // A stored "true" in any case is not a wording, so the catalogue text takes its place; other
    // texts stay.
    if (a.StitchDescription.compare(u"True", Qt::CaseInsensitive) == 0)
        a.StitchDescription = Strings::get("msStitchesString");
}

void fillReduceWordings(Kestrova& a) {
    // The rows above have defaults for missing keys. This fills the wordings that are still empty
    // after the read, each by itself.
    if (a.crochetReduceLeft.isEmpty()) a.crochetReduceLeft = Strings::get("tReduceLeft");
    if (a.crochetReduceRight.isEmpty()) a.crochetReduceRight = Strings::get("tReduceRight");
    if (a.crochetReduceBoth.isEmpty()) a.crochetReduceBoth = Strings::get("tReduceBoth");
}

void fixRowWordAndImagesFolder(Kestrova& a) {
    if (a.CrochetRows.isEmpty()) a.CrochetRows = QStringLiteral("Row");
    // The caller must set the Documents folder before readAll. If it is empty the exception leaves
    // readAll, and the rows below this step are not read.
    if (a.specialfolderdocuments.isEmpty()) throw std::runtime_error("the Documents folder is not known");
    // The images folder has no key of its own. It follows the Documents folder on each read, or
    // the platform's answer if that path is no directory.
    a.Folder_images = a.specialfolderdocuments;
    if (!QFileInfo(a.Folder_images).isDir()) a.Folder_images = platform::documentsFolder();
}

void fixWindowSize(Kestrova& a) {
    // The range of these keys begins at 0, so small values arrive here: a width of 99 becomes 1024
    // and one of 100 stays. Width and height are judged separately.
    if (a.lastwidth < 100) a.lastwidth = 1024;
    if (a.lastheight < 100) a.lastheight = 700;
}

QString platformDefaultFont() {
    return platform::defaultTextFont();
}

bool metricDefault() {
    // Tells the language by its word for yes: "Yes" in any case gives false, so an English
    // catalogue starts without metric units, while "Ja" gives true.
    return Strings::get("mbYes").compare(u"Yes", Qt::CaseInsensitive) != 0;
}

void fixBSDivide(Kestrova& a) {
    if (a.iBSDivide < 2) a.iBSDivide = 5;
}

void splitFavourites(Kestrova& a) {
    QString& text = a.preferredSymbols;
    if (text.isEmpty()) {
        // The two loops give 25 and 6 numbers, 31 in all. Only thirty are taken below, so the
        // favourites end with 220 and 221 is left over.
        for (int n = 182; n <= 206; ++n)
            text += QString::number(n) + u'|';
        for (int n = 216; n <= 221; ++n)
            text += QString::number(n) + u'|';
    } else {
        // Completes a stored list that holds fewer than thirty numbers.
        for (int n = 2; n <= 30; ++n)
            text += QString::number(n) + u'|';
    }
    // A stored "7|9|" has by now become "7|9|2|3|" and so on up to "30|", so the slots get 7, 9
    // and then 2 to 29. This rests on the closing bar that writeAll puts after each number. With
    // thirty numbers stored, the added ones fall past the end and are not used.
    const QStringList items = text.split(u'|');
    for (int i = 0; i < 30; ++i) {
        if (i >= items.size()) {
            a.FaveSymbols[i] = i + 1;
            continue;
        }
        // The fraction is cut off, 12.9 giving 12, and the limits are applied while the number is
        // still a double, because casting a double outside the range of int is undefined in C++.
        const double n = std::trunc(Preferences::leadingNumber(items[i]));
        a.FaveSymbols[i] = int(
            std::clamp(n, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
    }
}

void fixEstimateFactor(Kestrova& a) {
    // Catches zero and negative factors as well as tiny ones; 0.1 itself stays.
    if (a.dfEstimate < 0.1) a.dfEstimate = 1.2;
}

void fixPalWidth(Kestrova& a) {
    // Applies below 16, whereas saving asks for at least 20: a width of 18 is used as it is but
    // not written.
    if (a.defpalwidth < 16) a.defpalwidth = 166;
}

void fixStrands(Kestrova& a) {
    // Replaces zero alone. A negative count stays as it was read, and saving writes it back
    // unchanged.
    if (a.iSTrands == 0) a.iSTrands = 2;
}

// Ties a key to the global text it fills and to the text used when nothing fitting is stored.
struct Estimate {
    const char* key;
    QString* global;
    const char* builtIn;
};

const std::vector<Estimate>& estimates() {
    using namespace Routines;
    // Holds the addresses of the globals and not their texts, so the table can be made once and
    // still reach the current values.
    static const std::vector<Estimate> table{
        {"Estimate1", &Estimate1, "3.4knot3.4"},
        {"Estimate2", &Estimate2, "3knot3"},
        {"Estimate4", &Estimate4, "2knot2"},
        {"Estimate5", &Estimate5, "1.3knot1.3"},
        {"Estimate5A", &Estimate5A, "1.2knot1.2"},
        {"Estimate6", &Estimate6, "1.038knot1.038"},
        {"Estimate7", &Estimate7, "0.998knot0.998"},
        {"Estimate8", &Estimate8, "0.95knot0.95"},
        {"Estimate10", &Estimate10, "0.87knot0.87"},
        {"Estimate11", &Estimate11, "0.83knot0.83"},
        {"Estimate12", &Estimate12, "0.8knot0.8"},
        {"Estimate13", &Estimate13, "0.75knot0.75"},
        {"Estimate13a", &Estimate13a, "0.74knot0.75"},
        {"Estimate14", &Estimate14, "0.708knot0.708"},
        {"Estimate16", &Estimate16, "0.629knot0.629"},
        {"Estimate18", &Estimate18, "0.566knot0.566"},
        {"Estimate20", &Estimate20, "0.4785knot0.4785"},
        {"Estimate22", &Estimate22, "0.3987knot0.3987"},
        {"Estimate25", &Estimate25, "0.234knot0.234"},
        {"Estimate27", &Estimate27, "0.2knot0.2"},
        {"Estimate28", &Estimate28, "0.2knot0.2"},
        {"Estimate29", &Estimate29, "0.2knot0.2"},
        {"Estimate30", &Estimate30, "0.2knot0.2"},
        {"Estimate36", &Estimate36, "0.2knot0.2"},
        {"Estimate40", &Estimate40, "0.2knot0.2"},
        {"Estimate50", &Estimate50, "0.2knot0.2"},
        {"Estimate60", &Estimate60, "0.2knot0.2"},
        {"Estimate70", &Estimate70, "0.2knot0.2"},
        {"Estimate80", &Estimate80, "0.2knot0.2"},
        {"Estimate100", &Estimate100, "0.2knot0.2"},
    };
    return table;
}

void setBuiltInEstimates(Kestrova&) {
    // Overwrites what an earlier read or the user put there, so a second readAll starts from the
    // built-in texts again.
    for (const Estimate& e : estimates())
        *e.global = QString::fromLatin1(e.builtIn);
}

void checkEstimates(Kestrova&) {
    // The limit itself passes: a leading number of 2000 stays, one above it brings the built-in
    // text back.
    for (const Estimate& e : estimates())
        if (Preferences::leadingNumber(*e.global) > 2000) *e.global = QString::fromLatin1(e.builtIn);
}

void checkCoverFile(Kestrova& a) {
    try {
        QString& cover = pdf(a).pdfcoverDocument;
        // Only an absolute path to a file that is gone is cleared. A relative name is left alone,
        // because whether it exists would depend on the current directory.
        if (!cover.isEmpty() && QFileInfo(cover).isAbsolute() && !QFileInfo::exists(cover)) cover.clear();
    } catch (...) {
        // a failing test leaves the cover document as it was
        Routines::WriteLog(QStringLiteral("Exception in checkCoverFile"));
    }
}

void checkCipherKey(Kestrova& a) {
    const QString& k = a.ChartCipherKey;
    // Accepts the codes 32 to 126, so a space counts as plain and a tab does not. An empty text
    // passes this test, as all_of is true for no characters; the length test is what turns it
    // down.
    const bool ascii =
        std::all_of(k.begin(), k.end(), [](QChar c) { return c.unicode() > 31 && c.unicode() < 127; });
    if (k.size() == 11 && ascii) return;
    Routines::WriteLog(
        QStringLiteral("ChartCipherKey must be 11 plain characters: the built-in key is used"));
    // The replacement goes into the application's own setting, so the next save stores it over the
    // unfit one.
    a.ChartCipherKey = QString::fromLatin1(kDefaultChartCipherKey);
}

void loadLogo(Kestrova& a) {
    const QFileInfo info(a.logoname);
    // Leaves without touching the picture or the setting, also for a relative name.
    if (a.logoname.isEmpty() || !info.isAbsolute() || !info.exists()) return;
    // Read as the preferences dialog reads it, so a PDF logo it accepted is a logo here too. A
    // file that is there but no picture is no logo: Preferences must not name one the book lacks.
    // A missing file keeps its setting, as it may be back at the next start.
    QString error;
    try {
        a.mLogopic = PrefsStrip::readLogo(a.logoname, &error);
    } catch (...) {
        // An exception is treated like an unreadable picture: the null image leads into the branch
        // below, with whatever text error holds by then.
        a.mLogopic = QImage();
    }
    if (a.mLogopic.isNull()) {
        Routines::WriteLog(QStringLiteral("The logo cannot be used: ") + error);
        // With the name emptied, the next save stores an empty logoname as well.
        a.logoname.clear();
    }
}

void loadStitchPicture(Kestrova& a) {
    // Drawn by tools/symbols/ and bundled beside the other stitch textures.
    const QImage stitch(QStringLiteral(":/stitches/virtualstitch.png"));
    if (stitch.isNull())
        Routines::WriteLog(QStringLiteral("The stitched-view picture virtualstitch.png could not be read"));
    // Assigned even when loading failed, so the picture can be null after a read.
    a.ChosenStitchPic = stitch;
}

// ---- saving rules ----

bool palWidthWorthSaving(const Kestrova& a) {
    // A narrower panel leaves the stored width alone, so the next start gets the last width of 20
    // or more that was saved.
    return a.defpalwidth >= 20;
}
bool lastChartSet(const Kestrova& a) {
    // With no last chart known, the name saved earlier is kept and not overwritten with an empty
    // one.
    return !a.LastChart.isEmpty();
}
bool hasCoverDocument(const Kestrova& a) {
    // Tests the pointer itself where pdf() would throw. The pdfCover row uses this as its read
    // condition, so pdfcoverDocument has to be read before it.
    return a.pdfSetts && !a.pdfSetts->pdfcoverDocument.isEmpty();
}
bool hasFooterDocument(const Kestrova& a) {
    return a.pdfSetts && !a.pdfSetts->pdfcoverDocumentFooter.isEmpty();
}

QString documentsNow(const Kestrova&) {
    // Asks the platform each time, while documentsAtStart gives the path the application already
    // holds. The two may differ, and each folder row picks one.
    return platform::documentsFolder();
}
QString motifFolder(const Kestrova& a) {
    return a.Folder_Motif;
}
QString documentsAtStart(const Kestrova& a) {
    return a.specialfolderdocuments;
}

// Version written as "LastInstall": major and minor digits, no separator.
constexpr int kMajorVersion = 0;
constexpr int kMinorVersion = 1;

// ---- the table, in reading order ----

std::vector<Row> buildTable() {
    // The order of the rows carries meaning. ensurePdfSettings stands before the first PDF row, a
    // document name before the flag whose condition tests it, and a repairing step after the key
    // it repairs. A row moved across its step would be left unrepaired or would overwrite the
    // step's result.
    std::vector<Row> t{
        // PDF export choices, editing behaviour and crochet wording.
        key("OverridePrintQuality", D(0.0), APP(OverridePrintQuality)),
        step(ensurePdfSettings),
        key("pdfCommentsName", T("lComments"), PDF(pdfCommentsName)),
        key("pdfBPCompensation", B(false), PDF(pdfBPCompensation)),
        key("pdfColorways", B(false), PDF(bColorways)),
        key("bWants0_blocks", B(false), PDF(bWants0_blocks)),
        key("bWants1_symbols", B(false), PDF(bWants1_symbols)),
        key("bWants2_colsymbols", B(false), PDF(bWants2_colsymbols)),
        key("bWants3_symoncolor", B(false), PDF(bWants3_symoncolor)),
        key("bWants4_stitches", B(false), PDF(bWants4_stitches)),
        key("bWants5_tent", B(false), PDF(bWants5_tent)),
        key("bWants6_canvas", B(false), PDF(bWants6_canvas)),
        key("bWants7_diamonds", B(false), PDF(bWants7_diamonds)),
        key("StitchDescription", T("msStitchesString"), APP(StitchDescription)),
        step(fixStitchDescription),
        key("allow_scrollwheelevents", B(true), APP(allowscrollwheelevents)),
        key("scrollwheelreverse", B(true), APP(scrollwheelreverse)),
        key("scrollwheelreversezoom", B(true), APP(scrollwheelreversezoom)),
        key("bKeyChangesAffectPalette", B(false), PDF(bKeyChangesAffectPalette)),
        // Cards across a page: the page width is divided by it.
        key("sortcols", I(4), PDF(sortcols)).within({1, 50}),
        key("pdfEstimateName", T("msEstLength"), PDF(pdfEstimateName)),
        key("pdfNameName", T("lname"), PDF(pdfNameName)),
        key("pdfNumberName", T("lNumber"), PDF(pdfNumberName)),
        key("bRoundtoHalves", B(true), GLOBAL(Routines::bRoundtoHalves)),
        key("bhighliteBMP", B(false), APP(bhighliteBMP)),
        key("pdfcoverDocument", S(""), PDF(pdfcoverDocument)),
        key("pdfCover", B(false), PDF(PdfCover)).readOnlyWhen(hasCoverDocument),
        key("MentionedScreenSize", B(false), APP(bMentionedSCreenSize)),
        key("pdfcoverDocumentFooter", S(""), PDF(pdfcoverDocumentFooter)),
        key("pdfCoverFooter", B(false), PDF(PdfCoverFooter)).readOnlyWhen(hasFooterDocument),
        key("UseCursors", B(true), APP(UseCursors)),
        key("DashLinesbecomeSolid", B(false), APP(DashLinesbecomeSolid)),
        key("ExplodedBobble", B(false), APP(bExplodedBobble)),
        key("ExtraKeyItems", B(true), APP(ExtraKeyItems)),
        key("UseSkeins", B(false), PDF(bUseSkeins)),
        key("ResizeAfterInsertDelete", B(false), APP(ResizeAfterInsertDelete)),
        key("bUseTTFFontsForPDF", B(false), APP(bUseTTFFontsForPDF)),
        key("OutlineTTF", B(false), APP(bOutlineTTF)),
        key("mTunisianPDFSize", CUR, APP(mTunisianPDFSize)),
        key("AddlinestoTunisian", B(false), APP(bAddlinestoTunisian)),
        key("makebackups", B(true), APP(makebackups)),
        key("HighLiteColor", C(0xFF0000), APP(HighlightColor)),
        key("printclothcolor", B(false), APP(printclothcolor)),
        key("jpgQuality", I(60), PDF(jpgQuality)).within(kPercent),
        key("GridSize", I(12), PDF(GridSize)).within(kFontPoints),
        key("AllowTabs", B(false), APP(bAllowTabs)),
        key("bautosave", B(true), APP(bautosave)),
        key("bScrollAtEdges", B(true), APP(bScrollAtEdges)),
        key("bZoomWhenPaste", B(true), APP(bZoomWhenPaste)),
        key("ShowBSinPreview", B(true), APP(bShowBSinPreview)),
        key("busecompressionforundo", B(true), APP(busecompressionforundo)),
        key("preferletters", B(true), APP(preferletters)),
        key("saverecentclips", B(true), APP(saverecentclips)),
        key("userselectedfont", S("newsymbols.png"), APP(userselectedfont)),
        key("MarkupColor", C(0x20FF20), APP(markupcolor)),
        key("newbobblewords", S(""), APP(newbobblewords)).onlyWhenNotEmpty(),
        key("bobbleSCFirst", B(false), APP(bobbleSCFirst)),
        // Missing keys give the marks themselves: empty ones would leave rows without a direction.
        key("CrochetHeadingLeft", S("(<<)"), APP(CrochetHeadingLeft)),
        key("CrochetHeadingRight", S("(>>)"), APP(CrochetHeadingRight)),
        key("CrochetLBracket", S("{"), APP(CrochetLBracket)),
        key("CrochetRBracket", S("}"), APP(CrochetRBracket)),
        key("StitchEffect", I(50), APP(StitchEffect)).within(kPercent),
        key("CrochetColon", S(":"), APP(CrochetColon)),
        key("PrintedKeySize", I(18), APP(PrintedKeySize)).within(kFontPoints),

        // Crochet wording, screen, print and editing settings, with the PDF export settings.
        key("crochetReduceLeft", T("tReduceLeft"), APP(crochetReduceLeft)),
        key("crochetReduceRight", T("tReduceRight"), APP(crochetReduceRight)),
        key("crochetReduceBoth", T("tReduceBoth"), APP(crochetReduceBoth)),
        step(fillReduceWordings),
        key("crochetRows", S("Row"), APP(CrochetRows)),
        key("CrochetTimes", S("x"), APP(CrochetTimes)),
        key("CrochetEnd", S(",END"), APP(CrochetEnd)),
        key("CrochetComma", S(","), APP(CrochetComma)),
        key("crochetBefore", S(""), APP(crochetBefore)),
        key("crochetAfter", S(""), APP(crochetAfter)),
        key("crochetNotes", S(""), APP(crochetNotes)),
        step(fixRowWordAndImagesFolder),
        key("keepselector", B(true), APP(keepselector)),
        key("UseOldSymbols", B(false), APP(UseOldSymbols)),
        key("CrochetPDFPMARGIN", D(0.0), APP(CrochetPDFPMARGIN)),
        key("ExcludeThreads", S(""), APP(mExclude)),
        key("MotifThreads", S(""), APP(mMotifThreads)),
        key("ShowCloth", B(true), APP(bshowaida)),
        key("mThinDash", B(true), APP(mThinDash)),
        key("bPrintUsedOnly", B(false), APP(bPrintUsedOnly)),
        key("m_printmap", B(true), APP(m_printmap)),
        key("bShowThumbs", B(true), APP(bShowThumbs)).notSaved(),
        key("bShowContext", B(true), APP(bShowContext)),
        key("bLinesEveryInch", I(10), APP(bLinesEveryInch)).within(kCellCount),
        key("CrochetFSize", I(9), APP(CrochetFSize)).within(kFontPoints),
        key("defCopyright", S(""), APP(defcopyright)).notSaved(),
        // The preview styles.
        key("thumbstyle", I(0), PDF(thumbstyle)).within({0, 7}),
        key("bCentreLines", B(true), PDF(bCentreLines)),
        key("pdfSorter", B(false), PDF(chkSorter)),
        key("maxclipboards", I(20), APP(maxclipboards)).within(kUndoDepth),
        key("bPageMap", B(false), PDF(bPageMap)),
        key("toolbarshortcuts", I(0), APP(toolbarshortcuts)).within(kChoice),
        key("mDitherMethod", I(1), APP(mDitherMethod)).within(kChoice),
        key("bGrid", B(true), PDF(bGrid)),
        key("bdashed", B(true), PDF(bdashed)),
        key("numberrows", B(true), PDF(numberrows)),
        key("outputstyle", I(1), PDF(outputstyle)).within(kChoice),
        key("m_pdfPagenos", B(true), PDF(m_PdfPagenos)),
        key("mPdfCopyrite", B(false), PDF(mPdfCopyrite)),
        key("pdftitlewanted", B(true), PDF(pdfTitleWanted)),
        key("pdfsizewanted", B(false), PDF(pdfSizeWanted)),
        key("BackStitchKey", B(true), PDF(BackStitchKey)),
        key("palsize", I(16), APP(palsize)).within(kFontPoints),
        key("gmaxwid", I(60), PDF(gmaxwid)).within(kChartCells),
        key("bUseAlt", B(false), PDF(bUseAlt)),
        key("bUsedAreaOnly", B(false), PDF(bUsedAreaOnly)),
        key("bkey", B(true), PDF(bkey)),
        key("bkeyPerPage", B(false), PDF(bKeyPerPage)),
        key("bcolBeads", B(true), PDF(bcolBeads)),
        key("bLayerRetainAspect", B(true), APP(bLayerRetainAspect)),
        key("bcolcomments", B(false), PDF(bcolcomments)),
        key("bColEstimate", B(true), PDF(bColEstimate)),
        key("bColknots", B(false), PDF(bColknots)),
        key("bcolname", B(true), PDF(bcolname)),
        key("bcolnumber", B(true), PDF(bcolnumber)),
        key("bstitches", B(true), PDF(bstitches)),
        key("bstrands", B(true), PDF(bstrands)),
        key("thk", D(6.0), PDF(thk)),
        key("thn", D(4.0), PDF(thn)),
        key("cPallistbackcol", C(0xF0F0F0), APP(cPalListBackCol)),
        key("pdfThnColor", C(0xF0F0F0), PDF(pdfThnColor)),
        key("pdfThkColor", C(0x000000), PDF(pdfThkColor)),
        key("pdfOverLapColor", C(0x5050F0), PDF(pdfOverlapColor)),
        // Repeated rows and columns stay well below a page.
        key("pdfOverlap", I(0), PDF(pdfOverlap)).within({0, 20}).savedAs("pdfOverLap"),
        key("pdfFromBott", B(false), PDF(FromBott)),
        key("marginleft_mm", D(10.0), PDF(marginleft_mm)),
        key("marginright_mm", D(10.0), PDF(marginright_mm)),
        key("margintop_mm", D(15.0), PDF(margintop_mm)),
        key("marginbottom_mm", D(15.0), PDF(marginbottom_mm)),
        key("Pagesize", S("A4"), PDF(PageSize)),
        key("keywidth0", I(30), PDF(keywidth0)).within(kScreenPixels),
        key("keywidth1", I(80), PDF(keywidth1)).within(kScreenPixels),
        key("keywidth2", I(100), PDF(keywidth2)).within(kScreenPixels),
        key("keywidth3", I(30), PDF(keywidth3)).within(kScreenPixels),
        key("keywidth4", I(30), PDF(keywidth4)).within(kScreenPixels),
        key("keywidth5", I(30), PDF(keywidth5)).within(kScreenPixels),
        key("keywidth6", I(30), PDF(keywidth6)).within(kScreenPixels),
        key("keywidth7", I(30), PDF(keywidth7)).within(kScreenPixels),
        key("keywidth8", I(30), PDF(keywidth8)).within(kScreenPixels),
        key("nTunMethod", I(0), APP(nTunMethod)).within(kChoice),
        key("nTunSeq", I(3), APP(nTunSeq)).within(kChoice),
        key("nTunIdent", I(1), APP(nTunIdent)).within(kChoice),
        key("nTunTopDown", I(1), APP(nTunTopDown)).within(kChoice),
        // A font this system has: "Arial" where it is installed, else a sans face that is.
        key("DefFont", computedText(platformDefaultFont), APP(fontname)),
        key("optMultiply", B(false), APP(optMultiply)),
        key("bColor", C(0xC0C0C0), APP(bColor)),
        key("chkGrid", CUR, APP(chkGrid)),
        // Share of a cell, per cent.
        key("pdfScale2", I(80), PDF(pdfScale)).within({1, 100}),
        key("Blines", I(0), APP(BLines)).within(kChoice),
        key("nFrameWidth", I(40), APP(nFramewidth)).within(kScreenPixels),
        key("nBorder2Width", I(10), APP(nBorder2Width)).within(kScreenPixels),
        key("nBorder1Width", I(20), APP(nBorder1Width)).within(kScreenPixels),
        key("FavThreads", S("DMC"), APP(mFavThreads)),
        key("ThinRed", I(160), APP(m_thinRed)).within(kChannel),
        key("ThinGreen", I(160), APP(m_thingreen)).within(kChannel),
        key("ThinBlue", I(160), APP(m_thinblue)).within(kChannel),
        key("ThickRed", I(0), APP(m_thickRed)).within(kChannel),
        key("ThickGreen", I(0), APP(m_thickGreen)).within(kChannel),
        key("ThickBlue", I(0), APP(m_thickBlue)).within(kChannel),
        key("ThreadChoice", I(0), APP(iprefered)).within(kChoice),
        key("m_printstyle", I(0), APP(m_printstyle)).within(kChoice),
        key("m_printoutputindex", I(0), APP(m_printoutputindex)).within(kChoice),
        key("m_printchart", B(true), APP(m_printchart)),
        key("m_printkey", B(true), APP(m_printkey)),
        key("bprintRealCols", B(false), APP(bprintRealCols)),
        key("bShowcount", I(1), APP(bShowcount)).within(kChoice),
        key("bShowPageNo", B(true), APP(bShowPageNo)),
        key("Floodstops", B(true), APP(bFloodStops)).savedAs("floodstops"),
        key("pastestops", B(true), APP(bpastestops)),
        key("lastheight", I(700), APP(lastheight)).within(kScreenPixels),
        key("lastwidth", I(1024), APP(lastwidth)).within(kScreenPixels),
        step(fixWindowSize),
        key("Estimate", D(1.2), APP(dfEstimate)),
        key("DefZoom", I(6), APP(iDefZoom)).within({DesignWindow::kMinZoom, DesignWindow::kMaxZoom}),
        key("Metric", computedBool(metricDefault), APP(bMetric)),
        key("ImperialAsYards", B(true), APP(ImperialAsYards)),
        key("Overlap", B(false), APP(bOverLap)),
        key("DefIcon", I(0), APP(M_deficon)).within(kChoice).savedAs("Deficon"),
        key("bAllowAero", B(true), APP(bAllowAero)),
        key("bAllowClip", B(true), APP(bAllowClip)),
        key("BSGrey", B(false), APP(bBSGrey)),
        key("Centres", B(true), APP(bPrintCentres)),
        key("ViewCentres", B(true), APP(bViewCentres)),
        key("m_PrintSize", D(18.0), APP(m_PrintSize)),
        // A divisor; the next step turns one below 2 into 5.
        key("BSThickness", I(5), APP(iBSDivide)).within({0, 100}),
        step(fixBSDivide),
        key("preferredsymbols", S(""), APP(preferredSymbols)),
        step(splitFavourites),
        key("optZipArchive", CUR, APP(bZip)),
        key("nDefRatio", I(0), APP(nDefRatio)).within(kChoice),
        step(fixEstimateFactor),

        // Folders, new-chart and print settings, recent files and thread estimates.
        folder("DefFolder", APP(folder_mycharts), documentsNow),
        folder("DefMotifFolder", APP(folder_myMotifs), motifFolder).savedAs("defMotiffolder"),
        folder("DefStitchedViewFolder", APP(folder_stitchedviews), documentsNow),
        folder("DefPDFFolder", APP(folder_myPDF), documentsAtStart).savedAs("defPDFfolder"),
        key("DefHeight", I(200), APP(iDefHeight)).within(kChartCells),
        key("DefWidth", I(200), APP(iDefWidth)).within(kChartCells),
        key("DefHPI", D(14.0), APP(dfDefHPI)),
        key("palwidth", I(166), APP(defpalwidth)).within(kScreenPixels).savedOnlyWhen(palWidthWorthSaving),
        step(fixPalWidth),
        key("PasteLines", B(true), APP(bPasteLines)),
        key("bColorKey", B(true), PDF(bColorKey)),
        key("Filecompatible", B(false), APP(bKeepcompatible)).notSaved(),
        // Uses take a count below 1 as 2.
        key("DefStrandsNew", I(2), APP(iSTrands)).within({-99, 99}),
        step(fixStrands),
        key("FavFont", S("DMC"), APP(mFavFont)),
        key("logoname", S(""), APP(logoname)),
        key("RulerCount", B(false), APP(bRulerCount)),
        key("optoutlines", CUR, APP(bOutlines)),
        key("LastChart", S(""), APP(LastChart)).savedOnlyWhen(lastChartSet),
        key("m_PrintQuality", S("Med"), APP(m_PrintQuality)),
        key("printRowNumbers", CUR, APP(printRowNumbers)),
        key("printleftmargin", D(10.0), APP(printleftmargin)),
        key("printtopmargin", D(10.0), APP(printtopmargin)),
        key("printbottommargin", D(10.0), APP(printbottommargin)),
        key("printrightmargin", D(10.0), APP(printrightmargin)),
        key("printtitle", B(true), APP(printtitle)),
        key("printthin", I(2), APP(printthin)).within(kPenWidth),
        key("printthick", I(5), APP(printthick)).within(kPenWidth),
        key("LetterSize", I(10), APP(mLetterSize)).within(kCellCount),
        key("border1color", CUR, APP(border1color)),
        key("border2color", CUR, APP(border2color)),
        // The four tent masks.
        key("mpdfFatTent", CUR, PDF(mPDFFatTent)).within({0, 3}),
    };
    // Recent files: written by the recent-file list itself, never by the save.
    static const char* const kFiles[] = {"File0", "File1", "File2", "File3", "File4",
                                         "File5", "File6", "File7", "File8", "File9"};
    // The index is captured by value, since the lambda runs long after the loop has ended.
    for (int i = 0; i < 10; ++i)
        t.push_back(key(kFiles[i], S(""), [i](Kestrova& a) -> Ref {
                        // The list must already have ten entries when readAll is called. A shorter
                        // one stops the read here, before the estimates, the cipher key and the
                        // logo.
                        if (a.recentfiles.size() <= i)
                            throw std::runtime_error("the recent-file list is too short");
                        return &a.recentfiles[i];
                    }).notSaved());
    // Three parts in a fixed order: the built-in texts go in, the rows below use them as their
    // defaults through CUR, and checkEstimates then judges the result. With this step after the
    // rows, the stored estimates would be lost.
    t.push_back(step(setBuiltInEstimates));
    for (const Estimate& e : estimates()) {
        // Captures the address of the global text, so the row reads into it and saves from it
        // directly.
        QString* global = e.global;
        t.push_back(key(e.key, CUR, [global](Kestrova&) -> Ref { return global; }));
    }
    t.push_back(step(checkEstimates));
    t.push_back(step(checkCoverFile));
    t.push_back(key("mpdfNotes", CUR, PDF(strnotes)));
    t.push_back(key("ChartCipherKey", S(kDefaultChartCipherKey), APP(ChartCipherKey)));
    // Must follow the key's row directly or later; before it, an unfit stored value would replace
    // the checked one.
    t.push_back(step(checkCipherKey));
    t.push_back(step(loadLogo));
    t.push_back(step(loadStitchPicture));
    return t;
}

const std::vector<Row>& table() {
    // Built on the first call and kept for the rest of the program. Reading, saving and both key
    // lists share it, so a key added to the table turns up in all of them.
    static const std::vector<Row> rows = buildTable();
    return rows;
}

QString keyText(const char* k) {
    return QString::fromLatin1(k);
}

void readRow(Kestrova& app, Preferences& prefs, const Row& r) {
    if (!r.key) {
        r.step(app);
        return;
    }
    // Leaving here keeps the variable's value: without a cover document, for instance, PdfCover
    // stays as it was before the read.
    if (r.readWhen && !r.readWhen(app)) return;
    const QString k = keyText(r.key);
    // The target gives a pointer to the variable, and its type chooses the lambda. The lambdas
    // pass the present value along as well, because a CUR default means that value.
    std::visit(Overloaded{
                   [&](int* v) {
                       // Checked on each read, whether or not the key is stored, so an Integer row
                       // written without within() shows up at the first readAll.
                       if (!r.range)
                           throw std::logic_error(std::string("Integer key ") + r.key + " has no range");
                       *v = int(prefs.GetPrefInt(k, intDefault(r, *v), r.range->lowest, r.range->highest));
                   },
                   [&](double* v) { *v = prefs.GetPrefDouble(k, doubleDefault(r, *v)); },
                   [&](bool* v) { *v = prefs.GetPrefBoolean(k, boolDefault(r, *v)); },
                   [&](QColor* v) { *v = prefs.GetPrefColor(k, colorDefault(r, *v)); },
                   [&](QString* v) {
                       const QString text = prefs.GetPrefString(k, textDefault(r, *v));
                       if (r.folderFallback) {
                           if (text.isEmpty()) return; // no choice stored: the start-up folder stays
                           // An absolute path that exists is tidied, "/a/b/../c" becoming "/a/c".
                           // A relative or vanished one is replaced by the row's fallback folder.
                           const QFileInfo info(text);
                           *v = info.isAbsolute() && info.exists() ? QDir::cleanPath(text)
                                                                   : r.folderFallback(app);
                       } else if (!(r.assignIfNotEmpty && text.isEmpty())) {
                           *v = text;
                       }
                   },
               },
               r.target(app));
}

void writeRow(Kestrova& app, Preferences& prefs, const Row& r) {
    // Steps are not repeated on saving, so values go out as the program holds them at that moment.
    if (!r.key || !r.saved) return;
    if (r.saveWhen && !r.saveWhen(app)) return;
    const QString k = keyText(r.saveAs ? r.saveAs : r.key);
    if (r.folderFallback) {
        // Only a folder that exists is kept; otherwise the stored path stays as it was.
        try {
            // std::get throws if a folder row points at something other than text. That and a
            // failing target are logged, and the save goes on with the next row, whereas an
            // exception from a plain row below reaches the caller of writeAll.
            const QString path = *std::get<QString*>(r.target(app));
            const QFileInfo info(path);
            if (!path.isEmpty() && info.exists()) prefs.SetPref(k, info.absoluteFilePath());
        } catch (...) {
            Routines::WriteLog(QStringLiteral("Exception in writeRow"));
        }
        return;
    }
    // The type of the variable selects the SetPref overload. No range is applied here; a number
    // outside it is brought back at the next read.
    std::visit([&](auto* v) { prefs.SetPref(k, *v); }, r.target(app));
    if (Routines::bDebug && k == u"Estimate1")
        Routines::WriteLog(QStringLiteral("Estimate1 on saving is ") + Routines::Estimate1);
}

} // namespace

void readAll(Kestrova& app, Preferences& prefs) {
    // An exception from a row ends the loop: rows above it have taken effect, those below keep
    // their earlier values.
    for (const Row& r : table())
        readRow(app, prefs, r);
}

void writeAll(Kestrova& app, Preferences& prefs) {
    // Made anew from the thirty slots, because the text may still hold the filler numbers that
    // splitFavourites added. This must come before the loop, which writes the text under
    // "preferredsymbols". Each number gets a bar after it, including the last.
    app.preferredSymbols.clear();
    for (int i = 0; i < 30; ++i)
        app.preferredSymbols += QString::number(app.FaveSymbols[i]) + u'|';
    for (const Row& r : table())
        writeRow(app, prefs, r);
    // Written apart from the table, as no variable stands behind it. With the constants above the
    // text is "01".
    prefs.SetPref(QStringLiteral("LastInstall"),
                  QString::number(kMajorVersion) + QString::number(kMinorVersion));
}

QStringList readKeys() {
    QStringList out;
    // Gives the spelling used for reading, in table order, and includes keys that are read but not
    // saved.
    for (const Row& r : table())
        if (r.key) out.append(keyText(r.key));
    return out;
}

QStringList savedKeys() {
    QStringList out;
    // Gives the spelling used for saving. Keys with a save condition are listed too, so this names
    // what a save can write and not what the last one wrote.
    for (const Row& r : table())
        if (r.key && r.saved) out.append(keyText(r.saveAs ? r.saveAs : r.key));
    // Has no row, so it is added by hand to match what writeAll stores after its loop.
    out.append(QStringLiteral("LastInstall"));
    return out;
}

} // namespace PreferenceKeys
