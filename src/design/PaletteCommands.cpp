// The Palette menu's commands and the window forms of the palette file operations.
#include "design/PaletteCommands.h"

#include "app/CommandRegistry.h"
#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "base/Preferences.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "chart/PaletteEdits.h"
#include "chart/Usage.h"
#include "controls/QKBar.h"
#include "design/ColourEditCommands.h"
#include "design/DesignWindow.h"
#include "formats/PaletteFile.h"
#include "platform/ColourChooser.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "render/SymbolTiles.h"
#include "threads/PaletteConversion.h"
#include "windows/ChooserCommands.h"
#include "windows/frmEditThreads.h"
#include "windows/frmPalOrder.h"
#include "windows/frmSearchReplace.h"
#include "windows/frmThreadChoices.h"
#include "windows/frmThreadDB.h"
#include "windows/frmThreadEdit.h"
#include "windows/winHist.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

const char kPaletteFilter[] = "Vesk Software Palettes (*.palette)";
const char kMergeFilter[] = "Vesk Software palettes (*.palette)";

// Null application gives an empty folder, which QDir reads as the current directory, so paths
// built from it become relative to the working directory.
QString threadsFolder() {
    return Routines::theapp ? Routines::theapp->Folder_Threads : QString();
}

// An absolute name comes back unchanged, since QDir::filePath puts the folder only before relative
// ones.
QString inThreads(const QString& name) {
    return QDir(threadsFolder()).filePath(name);
}

void message(const QString& text) {
    platform::showMessage(text);
}

// The thread-list chooser of the conversion commands; the chosen list's file name, or empty.
QString chooseThreadList(DesignWindow&, const QString& caption) {
    frmThreadChoices chooser;
    chooser.theCaption = caption;
    platform::dialogs().runDialog(chooser);
    return chooser.Threadname;
}

// A window with a negative thisinstance has no document number to activate, so the active document
// then stays as it is.
void makeActive(DesignWindow& win) {
    if (Kestrova* app = Routines::theapp; app && win.thisinstance >= 0)
        app->ChangeActiveDoc(win.thisinstance);
}

// Before the first change of a command, so that undo gives back the chart as it was.
void startChange(DesignWindow& win) {
    win.CopyToStore();
}

// The counterpart of startChange: it marks the chart as differing from its saved file. It takes no
// snapshot itself, so a command calls it after the change and calls startChange before.
void finishChange(DesignWindow& win) {
    win.bchangedsincesave(true);
}

// The last palette index that may be used. Slot arrays hold kPaletteSlots elements, so a count
// equal to kPaletteSlots is cut to kPaletteSlots - 1, and a negative count becomes 0, which makes
// the loops that start at 1 do nothing.
int lastEntry(const DesignWindow& win) {
    return std::clamp(win.palTotalcols, 0, DesignWindow::kPaletteSlots - 1);
}

// The file a load or merge names: a full path, or a name in the threads folder.
QString paletteFilePath(const QString& name, bool isPath) {
    return isPath ? name : inThreads(name);
}

// The thread list of a conversion, or nothing after telling the user it could not be read.
std::optional<QList<ThreadEntry>> readThreadList(const QString& listName) {
    try {
        // A name that is not a plain file name is never looked up. It leaves the path empty and so
        // ends in the same log entry and message as a list that was not found.
        const QString path = ThreadsFile::isPlainFileName(listName)
                                 ? ThreadsFile::findFile(threadsFolder(), listName)
                                 : QString();
        if (path.isEmpty()) throw ThreadsFileError("no such thread list");
        ThreadsFile::Contents contents = ThreadsFile::read(path, PaletteConversion::kMaxListThreads);
        // An empty list is returned as a value, not as nothing. Callers test for both, because the
        // user has been told about a failed read but not about a list without threads.
        return contents.threads;
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Thread list ") + listName + QStringLiteral(": ") +
                           QString::fromUtf8(e.what()));
        message(Strings::get("msgThreadsFileProblem"));
        return std::nullopt;
    }
}

// A failure here is logged and not shown, and the palette load that asked for the list carries on.
void writeConvertList(DesignWindow& win) {
    try {
        ThreadsFile::write(inThreads(QString::fromLatin1(ThreadsFile::kConvert)),
                           PaletteFile::asThreadList(win));
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("writing convert.threads"), QString::fromUtf8(e.what()));
    }
}

// Gives the records or nothing, and reports a failure in one place. With why set, the text goes to
// the caller and no message opens; without it the user sees the message here. The text is the
// caller's sentence, a space and the reader's own reason.
std::optional<QList<PaletteRecord>> readPaletteRecords(const QString& path, const QString& failure,
                                                       QString* why = nullptr) {
    try {
        return PaletteFile::read(path);
    } catch (const std::exception& e) {
        const QString text = failure + u' ' + QString::fromUtf8(e.what());
        if (why)
            *why = text;
        else
            message(text);
        return std::nullopt;
    }
}

// Puts records already read into the window, so an unreadable file has been turned away before
// this point. It takes no undo snapshot and does not mark the chart as changed; callers that need
// either do it around this call.
void installRecords(DesignWindow& win, const QList<PaletteRecord>& records) {
    PaletteFile::LoadOptions options;
    options.plastic = win.bIsPlastic;
    // Two strands are the fallback when there is no application object to ask for its setting.
    options.defaultStrands = Routines::theapp ? Routines::theapp->iSTrands : 2;
    options.noCanvasName = Strings::get("mNoCanvas");
    PaletteFile::install(win, records, options);
    win.create_col_sym(false, 0);
    // Holding Shift while a palette loads also writes the new palette out as the convert list. The
    // key is queried at this moment, after the file has been read and installed, so it must still
    // be down then.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) writeConvertList(win);
}

// After a load or merge: the chart active, its pictures, canvas and palette list brought up to date.
void refreshAfterFile(DesignWindow& win) {
    makeActive(win);
    win.create_col_sym(false, 0);
    win.refreshit(false);
    win.RefillPalette();
}

// Cancelling and a failing dialog both give an empty string, which callers take as nothing to do.
// When several files are picked, the first is used and the rest are ignored.
QString firstChosen(const char* filter) {
    try {
        const QStringList files =
            platform::dialogs().openFiles(QString(), threadsFolder(), QString::fromLatin1(filter));
        return files.isEmpty() ? QString() : files.first();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("palette open dialog"), QString::fromUtf8(e.what()));
        return {};
    }
}

// ---- handlers ----

void _PaletteLoadaPalette_Action(DesignWindow& win) {
    const QString path = firstChosen(kPaletteFilter);
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    const auto records =
        readPaletteRecords(path, QStringLiteral("An error occurred while trying to load the palette."));
    if (!records) return;
    // A smaller palette would leave stitches in colours it no longer has: the user decides, and
    // the stitches go in the same undo step as the load.
    int entries = int(std::min<qsizetype>(records->size(), PaletteFile::kMaxEntries));
    if (win.bIsPlastic) entries = std::max(entries, 1); // entry 1 is the canvas whatever the file holds
    // With 12 entries in the file and colour 20 the highest in use, the question is asked; with
    // colour 12 the highest, 12 > 12 is false and the load goes straight on.
    const int highest = lastColourInUse(win);
    if (highest > entries) {
        const int answer = platform::dialogs().ask(
            Strings::get("msPaletteLoadOrphans").arg(entries).arg(highest),
            {Strings::get("bLoadPalette"), Strings::get("bCancel")}, 1, 1, platform::MessageIcon::Warning,
            Routines::gProgName());
        // Answer 0 is the first button, Load. Another answer returns here, before the snapshot, so
        // the chart and its undo list are as they were.
        if (answer != 0) return;
    }
    // The order matters: the snapshot precedes the new palette and the clearing of stitches, so
    // that one undo brings back both. The clearing uses the same entries value the question was
    // asked with.
    startChange(win);
    installRecords(win, *records);
    clearColoursAbove(win, entries);
    finishChange(win);
    refreshAfterFile(win);
}

void _PalMergeanotherpalette_Action(DesignWindow& win) {
    const QString path = firstChosen(kMergeFilter);
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    // MergePalette takes the undo snapshot itself once the file has been read, so this handler
    // only marks the change, and only when the merge succeeded. The refresh below runs either way.
    if (MergePalette(win, path, true)) finishChange(win);
    refreshAfterFile(win);
}

// Plastic charts have a default palette file of their own, so saving one default leaves the other
// untouched. SavePalette tells the user how it went.
void _mnuSaveDefPalette_Action(DesignWindow& win) {
    SavePalette(win, inThreads(QString::fromLatin1(win.bIsPlastic ? PaletteFile::kDefaultPlastic
                                                                  : PaletteFile::kDefault)));
}

// Sets the palette list back to a width of 150 and keeps its height. The layout call must follow,
// as it works from the size just set.
void _mnuPalRestore_Action(DesignWindow& win) {
    win.listPal()->resize(150, win.listPal()->height());
    win.movestuffabout();
}

void _PaletteConvertdesigninto_Action(DesignWindow& win) {
    const QString list = chooseThreadList(win, Strings::get("lConvertPaletteInto"));
    if (list.isEmpty()) return;
    // ConvertDesignInto takes the snapshot, marks the change and reports a bad list; what is left
    // here is the drawing.
    ConvertDesignInto(win, list, true);
    win.Redraw(true, true);
    win.RefillPalette();
}

void _Brighten_Action(DesignWindow& win) {
    const QString list = chooseThreadList(win, Strings::get("lBrightenPaletteUsing"));
    if (list.isEmpty()) return;
    const auto threads = readThreadList(list);
    // A list that could not be read or holds no threads ends the command before the palette is
    // brightened, so no half-done change is left.
    if (!threads || threads->isEmpty()) return;
    startChange(win);
    // Calls brightenPalette and not BrightenThePalette, which would take a snapshot of its own.
    // This way brightening and the conversion that follows it form one undo step.
    brightenPalette(win);
    PaletteConversion::convertPalette(win, *threads, true);
    finishChange(win);
    makeActive(win);
    win.create_col_sym(false, 0);
    win.Redraw(true, true);
    win.RefillPalette();
}

void _palChangeComments_Action(DesignWindow& win) {
    const QString list = chooseThreadList(win, Strings::get("ChangeComments"));
    if (list.isEmpty()) return;
    convertcommentsinto(win, list, false);
}

void _mnuReduce_Action(DesignWindow& win) {
    win.GetUsedCount(true);
    // Each entry's weight is its used count plus its knots. An entry with a palUsed of 40 and
    // three knots in its colour is passed on as 43. Knots whose colour lies outside 1 to
    // kPaletteSlots - 1 are skipped, which keeps the index inside the array.
    PaletteCounts counts{};
    for (int i = 0; i < DesignWindow::kPaletteSlots; ++i)
        counts[size_t(i)] = win.palUsed[size_t(i)];
    for (const auto& [key, knot] : std::as_const(win.colKnots))
        if (knot.Cul > 0 && knot.Cul < DesignWindow::kPaletteSlots) ++counts[size_t(knot.Cul)];
    // Reduce on a copy, so the snapshot comes before the first merge and only a real change takes one.
    Chart reduced = static_cast<const Chart&>(win);
    // With a selection shown, the merges stay inside it.
    const ReduceResult result = reducePalette(reduced, counts, colourEditArea(win));
    // Both early returns leave the window's chart untouched, because the merging was done on the
    // copy. No undo step is taken and the chart is not marked as changed.
    if (result.outcome == ReduceResult::TooFew) {
        message(Strings::get("msgTooFewColours"));
        return;
    }
    if (result.outcome == ReduceResult::NothingUsed) {
        message(Strings::get("msgNothingToMerge"));
        return;
    }
    startChange(win);
    // Assigns the chart part of the window alone; members that belong to the window itself keep
    // their values. The copy is moved from here and must not be used afterwards.
    static_cast<Chart&>(win) = std::move(reduced);
    finishChange(win);
    win.create_col_sym(false, 0);
    win.RefillPalette();
    win.Redraw(false, false);
}

void _PaletteRemoveDuplicateThreadColorsfromthePalette_Action(DesignWindow& win) {
    // Works on a copy for the same reason as the reduction: when there are no duplicates the
    // command returns without an undo step or a changed mark.
    Chart cleaned = static_cast<const Chart&>(win);
    if (!removeDuplicateThreads(cleaned)) return;
    startChange(win);
    static_cast<Chart&>(win) = std::move(cleaned);
    finishChange(win);
    win.create_col_sym(false, 0);
    win.RefillPalette();
    win.Redraw(false, false);
}

void _mnuRemoveUnused_Action(DesignWindow& win) {
    removeUnusedFromWindow(win);
    finishChange(win);
}

void _mnuSearchReplace_Action(DesignWindow& win) {
    {
        // The inner block destroys the search window before the chart is rebuilt and redrawn
        // below. The window holds a plain pointer to the chart, which therefore has to outlive it.
        frmSearchReplace window;
        window.ch = &win;
        ContextHelp::show("search", &win);
        ContextHelp::keepOver(window);
        platform::dialogs().runDialog(window);
    }
    // However it closed: a thread swap or a replacement may have changed the palette or the cells.
    win.create_col_sym(false, 0);
    win.Redraw(true, true);
}

// Sets the alternate colours as one undo step. The white and grey menu items pass a fixed colour
// and the reset item passes an empty optional.
void setAlternates(DesignWindow& win, const std::optional<QColor>& colour) {
    startChange(win);
    setAlternateColours(win, colour);
    finishChange(win);
}

void _mViewHighLiteColour_Action(DesignWindow& win) {
    Kestrova* app = Routines::theapp;
    if (!app) return;
    // Cancelling the chooser gives no colour, so neither the application's setting nor the stored
    // preference is touched; the chart is redrawn in both cases.
    if (auto c = platform::chooseColour(app->HighlightColor, QString())) {
        app->HighlightColor = *c;
        // Stored as the colour the preference reader expects, "r,g,b".
        if (Routines::Brenn_Prefs) Routines::Brenn_Prefs->SetPref(QStringLiteral("HighLiteColor"), *c);
        app->settingsChanged();
    }
    win.Redraw(false, false);
}

void _mnuHistogram_Action(DesignWindow& win) {
    showHistogram(win);
}

void _mPalCheckStock_Action(DesignWindow& win) {
    frmThreadDB window;
    window.chtParent = &win;
    platform::dialogs().runDialog(window);
}

// Each handler catches at its edge, so a failed command leaves the program running.
template <typename F> CommandRegistry::WindowCommand guarded(const QString& name, F f) {
    // The returned function keeps its own copies of the name and the handler, since it is called
    // long after registration has ended. A standard exception is logged under the command's name
    // and goes no further; the user sees no message from here.
    return [name, f](DesignWindow& win) {
        try {
            f(win);
        } catch (const std::exception& e) {
            Routines::WriteLog(QStringLiteral("Exception in ") + name + u' ' + QString::fromUtf8(e.what()));
        }
    };
}

} // namespace

// ---- window forms ----

void DesignWindow::create_col_sym(bool, int) {
    // Both arguments are ignored, so a call with (false, 0) does the same full rebuild of the cell
    // pictures as one with other values.
    rebuildCellPictures();
}

int DesignWindow::GetSymbolForThread(const QString& thread) {
    // The tiles are built on first need, so this can be asked before the chart has been drawn. If
    // there are still none, the answer is the number of palette entries, but at least 1: 7 entries
    // give 7, an empty palette gives 1.
    if (!mTiles) rebuildCellPictures();
    return mTiles ? mTiles->GetSymbolForThread(thread) : std::max(1, palTotalcols);
}

void DesignWindow::AssignSymbols() {
    if (!mTiles) rebuildCellPictures();
    if (mTiles) mTiles->AssignSymbols();
}

void DesignWindow::LoadPalette(const QString& name, bool isPath) {
    // Passes no failure pointer, so an unreadable file is shown to the user, and the result is
    // dropped. Callers that need to know whether it worked use loadPaletteFile.
    loadPaletteFile(*this, name, isPath);
}

bool loadPaletteFile(DesignWindow& win, const QString& name, bool isPath, QString* failure) {
    // Looks first where the name points and then in the threads folder. It takes no undo snapshot
    // and does not mark the chart as changed, unlike the menu's load command.
    QString path = paletteFilePath(name, isPath);
    if (!QFileInfo::exists(path)) {
        Kestrova* app = Routines::theapp;
        // Runs before the second look, so that a palette it puts into the threads folder is found.
        // Plastic charts skip it.
        if (!win.bIsPlastic && app) app->ExtractStuff(false);
        // The folder part is dropped for the second look: a path ending in old/blue.palette is now
        // searched as blue.palette in the threads folder.
        path = inThreads(QFileInfo(name).fileName());
        if (!QFileInfo::exists(path)) {
            // With no file in either place the palette is cut to nothing, or to entry 1 on
            // plastic, which is the canvas. The failure text is not filled in this case, so a
            // caller must go by the returned false.
            win.palTotalcols = win.bIsPlastic ? 1 : 0;
            return false;
        }
    }
    const auto records =
        readPaletteRecords(path, QStringLiteral("An error occurred while trying to load the palette."), failure);
    if (!records) return false;
    installRecords(win, *records);
    return true;
}

bool MergePalette(DesignWindow& win, const QString& name, bool isPath) {
    const QString path = paletteFilePath(name, isPath);
    if (!QFileInfo::exists(path)) {
        message(Strings::get("msgPaletteMissing"));
        return false;
    }
    const auto records =
        readPaletteRecords(path, QStringLiteral("An error occurred while trying to merge the palette."));
    if (!records) return false;
    // The snapshot is taken after both ways of failing, so a missing or unreadable file adds no
    // undo step. Marking the change is left to the caller.
    startChange(win);
    // Merged threads get their symbols through the window, which builds its tiles first if it has
    // none yet.
    PaletteFile::merge(win, *records,
                       [&win](const QString& number) { return win.GetSymbolForThread(number); });
    win.create_col_sym(false, 0);
    return true;
}

// Reports both outcomes itself, so callers need no message of their own. The success message is
// reached only when the write did not throw.
void SavePalette(DesignWindow& win, const QString& path) {
    try {
        PaletteFile::write(path, win);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("SavePalette: ") + QString::fromUtf8(e.what()));
        // The system's reason beside the question about the disc: a read-only folder is not a full one.
        message(Strings::get("msgPaletteNotSavedDisc") + u'\n' + QString::fromUtf8(e.what()));
        return;
    }
    message(Strings::get("msPalOK"));
}

void PaletteSaveCurrentPaletteas_v(DesignWindow& win) {
    QString path;
    try {
        path = chooseSaveTarget(Strings::lookup(QStringLiteral("Routines.gProgName")),
                                inThreads(QStringLiteral("mypalette.palette")),
                                QString::fromLatin1(kPaletteFilter));
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("PaletteSaveCurrentPaletteas_v"), QString::fromUtf8(e.what()));
        message(Strings::get("msgPaletteNotSaved"));
        return;
    }
    // An empty path means no target was chosen, and nothing is written or said.
    if (path.isEmpty()) return;
    SavePalette(win, path);
}

// Three cases: a list with threads converts the palette as one undo step, an empty list gets the
// message here, and an unreadable one was already reported by readThreadList. The window is
// refreshed in all three.
void ConvertDesignInto(DesignWindow& win, const QString& listName, bool colourOnly) {
    const auto threads = readThreadList(listName);
    if (threads && !threads->isEmpty()) {
        startChange(win);
        PaletteConversion::convertPalette(win, *threads, colourOnly);
        finishChange(win);
    } else if (threads) {
        message(Strings::get("msgThreadsFileProblem"));
    }
    makeActive(win);
    win.create_col_sym(false, 0);
    win.RefillPalette();
}

// Brightening as an undo step of its own. Nothing is redrawn here; that is left to the caller.
void BrightenThePalette(DesignWindow& win) {
    startChange(win);
    brightenPalette(win);
    finishChange(win);
}

void convertcommentsinto(DesignWindow& win, const QString& listName, bool colourOnly) {
    (void)colourOnly; // the comments always prefer a thread of the same number
    const auto threads = readThreadList(listName);
    // The message was already shown by readThreadList, and returning before startChange keeps the
    // undo list free of an empty step.
    if (!threads) return;
    startChange(win);
    PaletteConversion::putNumbersIntoComments(win, *threads);
    finishChange(win);
    makeActive(win);
    win.create_col_sym(false, 0);
    win.RefillPalette();
}

void paltothreads(DesignWindow& win) {
    try {
        message(PaletteFile::threadListText(win));
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("paltothreads"), QString::fromUtf8(e.what()));
    }
}

void editthethread(DesignWindow& win) {
    // Entry 0 is no thread, and on plastic entry 1 is the canvas, so neither opens the thread
    // editor.
    if (win.currcolor == 0) return;
    if (win.currcolor == 1 && win.bIsPlastic) return;
    openThreadEdit(win);
}

// Acts on the current colour as one undo step. The list is refilled as well as the chart redrawn,
// since both show the entry.
void unblendActive(DesignWindow& win) {
    startChange(win);
    unblendEntry(win, win.currcolor);
    finishChange(win);
    win.RefillPalette();
    win.Redraw(false, true);
}

void fillThreadEstimates(DesignWindow& win) {
    // To W and H, not W - 1 and H - 1: a backstitch along the right or bottom edge ends on the grid
    // line after the last cell.
    win.Get_usage(0, 0, win.ChartWidth, win.ChartHeight, false);
    // The counts filled by Get_usage are read below, so that call has to come first. Without an
    // application object both preferences count as off.
    Kestrova* app = Routines::theapp;
    for (int i = 1; i <= lastEntry(win); ++i) {
        const auto s = size_t(i);
        const ThreadEstimate e =
            estimateThread(double(win.Count_Stitches[s]), double(win.Count_Knots[s]),
                           win.Count_BackstitchInches[s], win.dfStitchLength, win.dfKnotLength,
                           win.palStrands[s], app && app->optMultiply, app && app->bMetric);
        win.pdf_Estimates[s] = e.length;
        win.pdf_SkeinEstimates[s] = e.skeins;
    }
}

bool addColoursToMyThreads(DesignWindow& win) {
    try {
        const QString path = inThreads(QString::fromLatin1(ThreadsFile::kMyThreads));
        QByteArray existing;
        if (QFileInfo::exists(path)) {
            QFile file(path);
            // An unreadable list is not rewritten: its threads would be lost.
            if (!file.open(QIODevice::ReadOnly)) return false;
            // A read that breaks off partway is refused like a failed open, since writing back a
            // shortened list would drop threads. The block also closes the file before it is
            // replaced further down.
            existing = file.readAll();
            if (file.error() != QFileDevice::NoError) return false;
        }
        win.GetUsedCount(true);
        QList<ThreadEntry> used;
        for (int i = 1; i <= lastEntry(win); ++i) {
            const auto s = size_t(i);
            // An entry counts as used through stitches or backstitches: one with no stitches and
            // three backstitches is still added. Entry 0 is left out by the loop's start.
            if (win.palUsed[s] != 0 || win.PalUsedBacks[s] != 0)
                used.append({win.palNumber[s], win.palName[s], win.palRGB[s]});
        }
        const QByteArray text = PaletteConversion::addToThreadList(existing, used);
        QString why;
        // A read-only file fills in the reason beforehand. The write is then skipped, as it runs
        // only while the reason is empty, and the same message below serves both failures.
        if (platform::isReadOnlyFile(path)) why = QStringLiteral("the file is read-only");
        if (why.isEmpty() && platform::replaceFileContent(path, text, &why)) return true;
        // The colours seem added unless the user hears otherwise, and why.
        platform::showMessage(Strings::get("msgWriteErrorIn") + QDir::toNativeSeparators(path) + u'\n' + why,
                              platform::MessageIcon::Warning);
        return false;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("_mnuAddToFaves_Action"), QString::fromUtf8(e.what()));
        return false;
    }
}

void _mnuHighlightStitches_Action(DesignWindow& win) {
    // The flag is flipped first because the menu mark, the lighter colours and the rebuilt
    // pictures all follow from it. The picture rebuild comes after CreateLighter so that it can
    // use the new colours.
    win.bHighlightCurrent = !win.bHighlightCurrent;
    if (QAction* item = win.menuItem(QStringLiteral("mnuHighlightStitches")))
        item->setChecked(win.bHighlightCurrent);
    win.CreateLighter();
    if (!win.bHighlightCurrent) win.doKiller2(QStringLiteral("Colo Blocks"));
    win.create_col_sym(false, 0);
    win.Redraw(false, false);
}

void _PaletteReOrderthePalette_Action(DesignWindow& win) {
    // The counts are brought up to date before the window opens on this chart, and taken again
    // after it closes.
    win.GetUsedCount(false);
    {
        frmPalOrder window;
        window.parent_chart = &win;
        platform::dialogs().runDialog(window);
    }
    // The use counts follow the entries to their new places.
    win.GetUsedCount(false);
    win.create_col_sym(false, 0);
    win.RefillPalette();
    win.doKiller2(QStringLiteral("Colo Blocks"));
    if (QKBar* bar = win.LowerToolbar()) bar->SelectButton(QStringLiteral("Colo Blocks"));
}

void _PaletteRemoveActiveColor_Action(DesignWindow& win) {
    if (win.bIsPlastic && win.currcolor == 1) return;
    // Keeps the index inside the palette: with 10 entries, 0 and 11 are both refused. Nothing has
    // been changed or marked at this point.
    if (win.currcolor < 1 || win.currcolor > lastEntry(win)) return;
    removeColourFromWindow(win, win.currcolor, true);
    finishChange(win);
}

void _PaletteRemoveAllStitchesofCurrentColor_Action(DesignWindow& win) {
    if (win.currcolor < 1 || win.currcolor > lastEntry(win)) return;
    // Differs from removing the active colour by the last argument, false here and true there. The
    // canvas entry of plastic is not refused in this command.
    removeColourFromWindow(win, win.currcolor, false);
    finishChange(win);
}

void chooseColourway(DesignWindow& win, int n) {
    // The chooser gets the colourway number shifted by 100, so colourway 2 is passed as 102, along
    // with the current colour it is meant for.
    openSmallThreadChooser(win, 100 + n, win.currcolor);
}

void registerPaletteCommands(CommandRegistry& registry) {
    // The item name serves twice, as the key the command is registered under and as the name an
    // exception is logged with.
    auto add = [&registry](const char* name, auto f) {
        const QString item = QString::fromLatin1(name);
        registry.add(item, guarded(item, f));
    };
    add("PaletteLoadaPalette", _PaletteLoadaPalette_Action);
    add("PalMergeanotherpalette", _PalMergeanotherpalette_Action);
    add("mnuSaveDefPalette", _mnuSaveDefPalette_Action);
    add("PaletteSaveCurrentPaletteas", PaletteSaveCurrentPaletteas_v);
    add("mnuPalRestore", _mnuPalRestore_Action);
    // One item per text size, told apart by its index (the size).
    registry.addIndexed(QStringLiteral("PalSize"), [](DesignWindow& win, int size) {
        // guarded wraps handlers that take just a window, so the size is captured in a small
        // handler built anew for each call.
        guarded(QStringLiteral("PalSize"), [size](DesignWindow& w) { w.PalSize_v(size); })(win);
    });
    add("PaletteConvertdesigninto", _PaletteConvertdesigninto_Action);
    add("Brighten", _Brighten_Action);
    add("palChangeComments", _palChangeComments_Action);
    add("mnuReduce", _mnuReduce_Action);
    add("PaletteRemoveDuplicateThreadColorsfromthePalette",
        _PaletteRemoveDuplicateThreadColorsfromthePalette_Action);
    add("mnuRemoveUnused", _mnuRemoveUnused_Action);
    add("PaletteRemoveActiveColor", _PaletteRemoveActiveColor_Action);
    add("PaletteRemoveAllStitchesofCurrentColor", _PaletteRemoveAllStitchesofCurrentColor_Action);
    add("PaletteReOrderthePalette", _PaletteReOrderthePalette_Action);
    add("mnuSearchReplace", _mnuSearchReplace_Action);
    add("AlternateSymbolColorsMakeAllAlternateColorsBeWhite",
        [](DesignWindow& win) { setAlternates(win, QColor(255, 255, 255)); });
    add("AlternateSymbolColorsMakeAllAlternateColorsBeGrey",
        [](DesignWindow& win) { setAlternates(win, QColor(140, 140, 140)); });
    add("AlternateSymbolColorsResetToOriginalThreadColor",
        [](DesignWindow& win) { setAlternates(win, std::nullopt); });
    add("mnuThreadedit", editthethread);
    add("mnuHighlightStitches", _mnuHighlightStitches_Action);
    add("mViewHighLiteColour", _mViewHighLiteColour_Action);
    add("PaletteFlashActiveColor", [](DesignWindow& win) { win.FlashCurrent(); });
    add("mnuHistogram", _mnuHistogram_Action);
    add("mPalCheckStock", _mPalCheckStock_Action);
    // The result is dropped; a failed write has already been shown by the function itself.
    add("mnuAddToFaves", [](DesignWindow& win) { addColoursToMyThreads(win); });
    // Registered for the application and not for a window, so it does not pass through guarded.
    registry.addApp(QStringLiteral("mnuThread"), [](Kestrova& app) { _mnuThread_Action(app); });
}
