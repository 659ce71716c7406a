#include "design/ForeignFormats.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/QuotedText.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "chart/Usage.h"
#include "design/DesignWindow.h"
#include "formats/ChtFile.h"
#include "formats/PatFile.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "threads/DMCCard.h"
#include "threads/PaletteConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Far above a 999 x 999 pattern with every cell a run of its own; larger is not a pattern.
constexpr qint64 kMaxPatternBytes = 64LL * 1024 * 1024;
// A written ".cht" file is under 1 MB; the same allowance for one with every field used.
constexpr qint64 kMaxChtBytes = 16LL * 1024 * 1024;

// The whole file, or nothing with *why saying what kept it back.
std::optional<QByteArray> readWhole(const QString& path, qint64 limit, QString* why = nullptr) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (why) *why = file.errorString();
        return std::nullopt;
    }
    if (file.size() > limit) {
        if (why) *why = Strings::get("msgPatTooLarge").arg(limit / (1024 * 1024));
        return std::nullopt;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (why) *why = file.errorString();
        return std::nullopt;
    }
    return data;
}

// What the user is told of a pattern that could not be read.
QString patternFailure(const PatLoadResult& read, const QByteArray& data) {
    if (data.isEmpty()) return Strings::get("msgPatEmpty");
    switch (read.failure) {
    case PatLoadResult::NotAPattern:
        return Strings::get("msgPatNotAPattern");
    case PatLoadResult::Damaged:
        return Strings::get("msgPatDamaged").arg(read.damage);
    case PatLoadResult::CutShort:
    case PatLoadResult::NoFailure:
        break;
    }
    return Strings::get("msgPatCutShort");
}

// What an import does once a chart is in: the cloth, the active chart, the title, the layout.
void finishImport(DesignWindow& win, const QString& path) {
    win.SetClothView(win.palRGB[0]);
    win.bActivating = true;
    if (Kestrova* app = Routines::theapp) app->ChangeActiveDoc(win.thisinstance);
    win.setWindowTitle(QFileInfo(path).fileName());
    win.bActivating = false;
    win.Resize_handler(false);
}

// The card as a thread list, so the export finds the nearest DMC threads without a threads file.
QList<ThreadEntry> dmcCardThreads() {
    QList<ThreadEntry> list;
    list.reserve(kDMCCardRows);
    for (const DMCCardRow& row : kDMCCard) {
        const QString desc = QString::fromLatin1(row.desc);
        list.append({QStringLiteral("DMC ") + desc.mid(3, 7).trimmed(), desc.mid(11).trimmed(),
                     QColor(row.r, row.g, row.b)});
    }
    return list;
}

void _ImportPC4_Action(Kestrova& app) {
    if (!app.canOpenAnotherChart(true)) return;
    const QString chosen = platform::dialogs().openFile(Strings::get("pcStitch"), app.specialfolderdocuments,
                                                        QStringLiteral("PC Stitch Files (*.pat *.PAT)"));
    if (chosen.isEmpty() || chosen.right(3).toUpper() != u"PAT") return;
    const int slot = app.CreateNewDoc(100, 100, 14.0, true, false, false, false, false);
    if (slot < 0) return;
    ImportPatternInto(app, chosen, slot);
}

// The name the companion-app export offers: the chart's file name in capitals without ".CHART",
// or "NewChart" for a chart with no file there.
QString suggestedChtName(const DesignWindow& win) {
    if (win.m_originalname.isEmpty() || !QFileInfo(win.m_originalname).isFile()) return QStringLiteral("NewChart");
    QString name = QFileInfo(win.m_originalname).fileName().toUpper();
    const qsizetype at = name.indexOf(QStringLiteral(".CHART"));
    if (at >= 0) name.remove(at, 6);
    return name.isEmpty() ? QStringLiteral("newchart.cht") : name;
}

void _mFileCrossStitchRyx_Action(DesignWindow& win) {
    try {
        Kestrova* app = Routines::theapp;
        const QString folder = app ? app->specialfolderdocuments : QString();
        const QString target =
            chooseSaveTarget(Strings::get("mFileSaveAs"), QDir(folder).filePath(suggestedChtName(win)),
                             QStringLiteral("Cross Stitch Ryx Chart (*.cht)"), QStringLiteral(".cht"));
        if (target.isEmpty()) return;
        platform::showMessage(Strings::get("msgChtExportWarning"));
        if (!Routines::ChooseYN(Strings::get("msgChtConvertToDMC"))) return;
        // One Undo gives back the palette the conversion replaces.
        win.CopyToStore();
        SaveCht(win, target);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Path/file error in file saveas"));
        Routines::LogException(QStringLiteral("mFileCrossStitchRyx"), QString::fromUtf8(e.what()));
    }
}

} // namespace

bool LoadPC4(DesignWindow& win, const QString& path) {
    if (path.isEmpty()) return false;
    QString why;
    const std::optional<QByteArray> data = readWhole(path, kMaxPatternBytes, &why);
    PatLoadResult read;
    if (data) read = PatFile::load(win, *data, win.SquareSize, win.squaresizey);
    if (read.outcome == PatLoadResult::Unrecognised) {
        platform::showMessage(Strings::get("msgPatUnknownVersion"), platform::MessageIcon::Warning);
        return false;
    }
    if (read.outcome != PatLoadResult::Read) {
        if (data) why = patternFailure(read, *data);
        platform::showMessage(Strings::get("msgPatReadFailed") + QStringLiteral(": ") + why,
                              platform::MessageIcon::Warning);
        return false;
    }
    if (read.squaresizey > 0) win.squaresizey = read.squaresizey;
    tellOfColoursPastPalette(win);
    win.bvirgin(false);
    finishImport(win, path);
    win.bchangedsincesave(true);
    win.Redraw(false, false);
    return true;
}

void ImportPatternInto(Kestrova& app, const QString& path, int slot) {
    if (slot < 0 || slot >= Kestrova::kMaxCharts) return;
    DesignWindow* win = app.charts[size_t(slot)];
    if (!win) return;
    const bool read = LoadPC4(*win, path);
    // Never tied to the pattern: saving writes a chart file of its own.
    win->m_originalname.clear();
    win->setWindowFilePath(QString());
    win->setWindowTitle(read ? Routines::gProgName() + QStringLiteral("  ") + QFileInfo(path).fileName()
                             : Strings::get("lUntitled"));
    win->setwinmenu();
    app.internalClip.ColorsMappedTo = InternalClip::kNoChart;
}

bool LoadCHTAsChart(DesignWindow& win, const QString& path) {
    const std::optional<QByteArray> data = readWhole(path, kMaxChtBytes);
    ChtLoadResult read;
    if (data) read = ChtFile::load(win, *data);
    if (read.outcome == ChtLoadResult::Failed) {
        platform::showMessage(Strings::get("msgReadErrorIn") + path, platform::MessageIcon::Warning);
        // What was read before the damage stays in the window, uncut; shown as it now is.
        win.Resize_handler(false);
        win.Redraw(false, false);
        return false;
    }
    // A file of another kind still leaves its window the file's, with the empty chart cut small.
    if (read.outcome == ChtLoadResult::Unrecognised) {
        platform::showMessage(Strings::get("msgUnknownFormat"), platform::MessageIcon::Warning);
        platform::showMessage(Routines::quotedStart(read.firstLine), platform::MessageIcon::Warning);
    } else {
        tellOfColoursPastPalette(win);
    }
    if (Kestrova* app = Routines::theapp) app->internalClip.ColorsMappedTo = InternalClip::kNoChart;
    finishImport(win, path);
    win.Redraw(false, false);
    return read.outcome == ChtLoadResult::Read;
}

void tellOfColoursPastPalette(const Chart& chart) {
    const int highest = lastColourInUse(chart);
    const int entries = std::max(chart.palTotalcols, 0);
    if (highest <= entries) return;
    platform::showMessage(Strings::get("msColoursPastPalette").arg(entries).arg(highest),
                          platform::MessageIcon::Warning);
}

bool SaveCht(DesignWindow& win, const QString& path) {
    // The format holds DMC threads only: the chart itself takes their nearest ones.
    if (PaletteConversion::convertPalette(win, dmcCardThreads(), false)) {
        win.bchangedsincesave(true);
        win.create_col_sym(false, 0);
        win.Redraw(true, true);
        win.RefillPalette();
    }
    const QByteArray data = ChtFile::compose(win);
    QString why;
    if (!platform::replaceFileContent(path, data, &why)) {
        platform::showMessage(Strings::get("msgWriteErrorIn") + path + QStringLiteral("\n") + why,
                              platform::MessageIcon::Warning);
        return false;
    }
    return true;
}

void registerForeignFormatCommands(CommandRegistry& registry) {
    registry.addApp(QStringLiteral("ImportPC4"), [](Kestrova& app) { _ImportPC4_Action(app); });
    registry.add(QStringLiteral("mFileCrossStitchRyx"), [](DesignWindow& w) { _mFileCrossStitchRyx_Action(w); });
}
