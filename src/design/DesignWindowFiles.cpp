// Opening and saving the chart of a design window: the chart file, motifs opened as charts,
// border files, templates and alphabet sheets.
#include "base/SaveTarget.h"
#include "chart/ChartNames.h"
#include "design/DesignWindow.h"

#include "base/FileTypes.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/ChartFile.h"
#include "chart/ChartOpening.h"
#include "chart/ChartSaving.h"
#include "chart/LayerPictureLoad.h"
#include "chart/LegacyChartFile.h"
#include "chart/PaletteEdits.h"
#include "chart/Usage.h"
#include "render/RenderSettings.h"
#include "design/ForeignFormats.h"
#include "design/ShellCanvases.h"
#include "formats/AlphabetFiles.h"
#include "formats/MotifFile.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "platform/PictureReading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>

#include <exception>
#include <stdexcept>

namespace {

QByteArray cipherKey() {
    const Kestrova* app = Routines::theapp;
    const QByteArray key = app ? app->ChartCipherKey.toLatin1() : QByteArray();
    return key.size() == 11 ? key : QByteArray(kDefaultChartCipherKey);
}

// What a file is read into: the window's settings, but none of its content. The default palette
// the window was set up with, and anything it held, would otherwise show where the file defines
// nothing (a palette entry or a cell no element names keeps its value).
Chart emptiedForOpening(const Chart& window) {
    Chart opened = window;
    clearPalette(opened);
    for (CellPlane* plane : {&opened.Stitches1, &opened.Stitches2, &opened.StitchesDir, &opened.StitchesMarkup})
        plane->clear();
    opened.bThereIsMarkup = false;
    opened.colBackStitches = {};
    opened.colKnots = {};
    opened.mCommentBoxes.clear();
    opened.layerRows.clear();
    opened.selectedLayerRow = -1;
    opened.BundledPics.clear();
    opened.layerinfo.clear();
    return opened;
}

// The file a window's chart was opened from, when that file holds layers or layer pictures the
// chart did not open (too deep, too large); empty otherwise. Kept on the window, beside its file.
constexpr char kLeftOutOf[] = "leftOutOfFile";

QString leftOutOf(const DesignWindow& w) {
    return w.property(kLeftOutOf).toString();
}

void setLeftOutOf(DesignWindow& w, const QString& path) {
    w.setProperty(kLeftOutOf, path);
}

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo x(a), y(b);
    if (x.absoluteFilePath() == y.absoluteFilePath()) return true;
    // Through a link or another spelling of the folder: the same file on disk.
    const QString cx = x.canonicalFilePath(), cy = y.canonicalFilePath();
    return !cx.isEmpty() && cx == cy;
}

// A save over the file that holds layers or layer pictures this chart did not open would drop
// them for good: the user chooses first. True when the save may go ahead.
bool keepsWhatWasLeftOut(const DesignWindow& w, const QString& target) {
    if (!sameFile(target, leftOutOf(w))) return true;
    const int answer = platform::dialogs().ask(
        Strings::get("msSaveDropsLeftOutLayers").arg(QFileInfo(target).fileName()),
        {Strings::get("bSaveWithoutLeftOut"), Strings::get("bKeepOriginalFile")}, 1, 1,
        platform::MessageIcon::Warning, Routines::gProgName());
    return answer == 0;
}

} // namespace

bool DesignWindow::LoadChart(const QString& path, bool setTitle) {
    bIsborder = false;
    try {
        if (Routines::bDebug) Routines::WriteLog(QStringLiteral("open binary"));
        ChartFileOpened file = openChartFile(path);
        const auto refuse = [&](const QString& message) {
            Routines::WriteLog(QStringLiteral("LoadChart refused ") + path + QStringLiteral(": ") + message);
            platform::showMessage(message, platform::MessageIcon::Warning);
            return false;
        };
        if (!file.message.isEmpty()) return refuse(file.message);
        if (!file.failure.isEmpty()) throw std::runtime_error(file.failure.toStdString());
        // A current-format chart is read a block at a time; only a legacy one is read whole.
        QByteArray data = file.file->peek(4);
        const bool current = isCurrentChartFormat(data);
        if (!current) {
            ChartFileBytes bytes = readChartFileBytes(file);
            if (!bytes.message.isEmpty()) return refuse(bytes.message);
            if (!bytes.failure.isEmpty()) throw std::runtime_error(bytes.failure.toStdString());
            data = std::move(bytes.bytes);
        }
        if (setTitle) {
            setWindowTitle(QFileInfo(path).fileName());
            setWindowFilePath(QFileInfo(path).absoluteFilePath());
            m_originalname = path;
        }
        if (data.size() < 4) throw std::runtime_error("the file is too short to be a chart");

        Kestrova* app = Routines::theapp;
        Chart opened = emptiedForOpening(*this);
        if (current) {
            const ChartLoadResult read = LoadChartNew(opened, *file.file, cipherKey());
            file.file.reset();
            for (const QString& warning : read.warnings)
                platform::showMessage(warning);
            if (!read.refusedPictures.isEmpty())
                platform::showMessage(layerPicturesMessage(QFileInfo(path).fileName(), read.refusedPictures),
                                      platform::MessageIcon::Warning);
            if (!read.ok) {
                platform::showMessage(read.message, platform::MessageIcon::Warning);
                return false;
            }
            static_cast<Chart&>(*this) = std::move(opened);
            // What was read is what the file holds, unless the file is newer than this program
            // and may hold more than was understood.
            bchangedsincesave(read.newerFormat);
            // What was left out stays in the file until a save over it, which asks first.
            const bool leftOut = read.layersRefused > 0 || !read.refusedPictures.isEmpty();
            setLeftOutOf(*this, leftOut ? QFileInfo(path).absoluteFilePath() : QString());
            if (app) app->prepareChartKeystream(cipherKey(), file.size);
            if (read.switchOffBigCloth && app) {
                app->bBigCloth = false;
                app->applySettings();
            }
            // The chart file does not carry the border mark: the extension does, so that Save
            // writes a border back to its own file rather than to "name.border.CHART".
            if (path.endsWith(QLatin1String(".border"), Qt::CaseInsensitive)) bIsborder = true;
            ChangeViewMode(iViewMode);
        } else {
            if (Routines::bDebug) Routines::WriteLog(QStringLiteral("create binarystream"));
            const LegacyLoadResult read = LoadLegacyChart(opened, data, SquareSize, path);
            if (read.outcome != LegacyLoadResult::Read) {
                platform::showMessage(read.message, platform::MessageIcon::Warning);
                return false;
            }
            static_cast<Chart&>(*this) = std::move(opened);
            // Saving writes the current format: until then the chart differs from its file.
            bchangedsincesave(true);
            if (read.squaresizey > 0) squaresizey = read.squaresizey;
            SetClothView(palRGB[0]);
            bActivating = true;
            if (app) app->ChangeActiveDoc(thisinstance);
            bActivating = false;
            Resize_handler(false);
            if (bReadOnly)
                platform::showMessage(Strings::get("lReadOnlyFile"), platform::MessageIcon::Information,
                                      Routines::gProgName());
            if (bIsKnit) iViewMode = 1;
        }

        if (Routines::bDebug) Routines::WriteLog(QStringLiteral("onion skin?"));
        try {
            Onionpicpath = chartOnionPath(path);
            if (QFileInfo::exists(Onionpicpath)) {
                // The picture beside the chart is read with a bound on its size, like any picked one.
                QString why;
                const QImage onion = platform::readPicture(Onionpicpath, platform::kMaxPicturePixels, &why);
                if (!onion.isNull())
                    OnionPic = onion;
                else
                    Routines::WriteLog(QStringLiteral("onion picture not read: ") + why);
            }
        } catch (const std::exception& e) {
            Routines::LogException(QStringLiteral("LoadChart"), QString::fromUtf8(e.what()));
        }
        data.clear();
        tellOfColoursPastPalette(*this);
        rebuildCellPictures();
        repairDuplicateSymbols();
        SetClothView(palRGB[0]);
        layerRowsChanged(); // the layers panel shows the chart's rows, the first one selected
        Redraw(false, false);
        // The bar's titles are in view at once: those of a read-only chart grey now, even when the
        // window does not come to the front again after the read-only notice.
        Event_EnableMenuItems();
        return true;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("LoadChart"), QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgReadErrorIn") + path, platform::MessageIcon::Warning);
        return false;
    }
}

void DesignWindow::repairDuplicateSymbols() {
    const int last = std::clamp(palTotalcols, 0, kPaletteSlots - 1);
    bool duplicated = false;
    // Every thread of the palette, used or not; symbol 0 is drawn like any other, so two threads
    // on it are as hard to tell apart as two on any symbol. The fabric's entry has no symbol.
    for (int i = 1; i <= last && !duplicated; ++i)
        for (int j = i + 1; j <= last && !duplicated; ++j)
            duplicated = palSymbol[i] == palSymbol[j];
    if (!duplicated || !Routines::ChooseYN(Strings::get("szDupeSymbols"))) return;
    for (int k = 1; k <= last; ++k)
        palSymbol[k] = k;
    bchangedsincesave(true);
}

bool DesignWindow::LoadMotifAsChart(const QString& path, bool) {
    const MotifLoadResult read = ::LoadMotifAsChart(*this, path);
    if (!read.ok) return false;
    iDrawMode = 1;
    SetClothView(palRGB[0]);
    bActivating = true;
    if (Kestrova* app = Routines::theapp) app->ChangeActiveDoc(thisinstance);
    QString title = QFileInfo(path).fileName();
    const qsizetype at = title.indexOf(QLatin1String(".motif"), 0, Qt::CaseInsensitive);
    if (at >= 0) title.replace(at, 6, QStringLiteral(".CHART"));
    setWindowTitle(title);
    bActivating = false;
    Resize_handler(false);
    return true;
}

bool DesignWindow::SaveChart(const QString& file, bool bUserSave, bool bAdoptFile, bool bMarkReadOnly,
                             bool passOn) {
    return SaveChartOf(*this, file, bUserSave, bAdoptFile, bMarkReadOnly, passOn);
}

bool DesignWindow::SaveChartOf(Chart& content, const QString& file, bool bUserSave, bool bAdoptFile,
                               bool bMarkReadOnly, bool passOn) {
    ChartSaveOptions options;
    options.bUserSave = bUserSave;
    options.bAdoptFile = bAdoptFile;
    options.bMarkReadOnly = bMarkReadOnly;
    options.cipherKey = cipherKey();
    if (Kestrova* app = Routines::theapp) {
        options.keystream = app->chartKeystream(options.cipherKey);
        options.bShowThumbs = app->bShowThumbs;
        options.M_deficon = app->M_deficon;
        options.bZip = app->bZip;
        options.documentsFolder = app->specialfolderdocuments;
    }
    options.grabCanvas = [this] {
        QImage grab(512, 512, QImage::Format_RGB32);
        grab.fill(Qt::white);
        QPainter painter(&grab);
        if (QWidget* canvas = maingrid()) canvas->render(&painter);
        return grab;
    };
    const QString target = QFileInfo(file).absoluteFilePath();
    if (!keepsWhatWasLeftOut(*this, target)) return false;
    const bool saved = ::SaveChart(content, target, options, passOn);
    // The file no longer holds what was left out.
    if (saved && sameFile(target, leftOutOf(*this))) setLeftOutOf(*this, QString());
    if (saved && bAdoptFile) {
        setWindowTitle(QFileInfo(target).fileName());
        setWindowFilePath(target);
        if (Kestrova* app = Routines::theapp) {
            app->LastFolder = QFileInfo(target).absolutePath();
            app->AddRecentFile(target);
            app->LastChart = target;
        }
    }
    return saved;
}

void DesignWindow::saveasalphamotif(int left, int right, int top, int bottom, const QString& file) {
    ::saveasalphamotif(*this, left, right, top, bottom, file);
}

namespace {

// Asks where to save an ordinary or border chart; empty when cancelled.
QString chooseChartTarget(DesignWindow& w, bool bTemplate) {
    Kestrova* app = Routines::theapp;
    QString folder = app ? (bTemplate ? app->folder_templates : app->folder_mycharts) : QString();
    if (w.bIsborder && app && QFileInfo(app->folder_borders).isDir()) folder = app->folder_borders;
    if (!QFileInfo(folder).isDir() && app) folder = app->specialfolderdocuments;
    const QString suggested = w.bIsborder ? QStringLiteral("newborder.border")
                                          : suggestedChartFileName(w.m_originalname, w.ChartTitle);
    const FileTypes::FileType& type =
        w.bIsborder ? FileTypes::VESK_XStitchBorder : FileTypes::VESK_XStitchChart;
    // A bare name takes the extension offered, in the case offered ("Rose.CHART" opened: ".CHART").
    QString extension = w.bIsborder ? QStringLiteral(".border") : QStringLiteral(".chart");
    if (suggested.endsWith(extension, Qt::CaseInsensitive)) extension = suggested.right(extension.size());
    return chooseSaveTarget(Strings::get("mFileSaveAs"), QDir(folder).filePath(suggested), type.filter(),
                            extension);
}

// The chart cannot go back to its own file: the user is told and may save it under another name.
// A chart marked read-only stays marked in the copy. True when the copy was written.
bool offerSaveAsInstead(DesignWindow& w, bool bPassOn) {
    const int answer = platform::dialogs().ask(
        Strings::get("lReadOnlyFile") + QStringLiteral(".\n\nDo you want to save it under another name?"),
        {Strings::get("mFileSaveAs"), Strings::get("bCancel")}, 0, 1, platform::MessageIcon::Information,
        Routines::gProgName());
    if (answer != 0) return false;
    const QString target = chooseChartTarget(w, false);
    if (target.isEmpty()) return false;
    const bool saved = w.SaveChart(target, true, true, w.bReadOnly, bPassOn);
    if (Kestrova* app = Routines::theapp; app && !w.bIsborder)
        app->LastFolder = QFileInfo(target).absolutePath();
    w.setwinmenu();
    return saved;
}

} // namespace

bool DesignWindow::FileSaveAsCode(bool bSaveAs, bool bTemplate, bool bPassOn) {
    try {
        // A read-only alphabet sheet still gives its letters; the sheet itself is not written.
        if (bAlphabetSize && !(bReadOnly && bSaveAs)) return saveAlphabet(bSaveAs, bPassOn);
        if (bReadOnly) return false;
        Kestrova* app = Routines::theapp;
        QString target;
        // A name without its folder is no file of the user's: saved as it stands it would land in
        // the program's working folder, so the user is asked where instead.
        if (!bSaveAs && bSavedAlready && QFileInfo(m_originalname).isAbsolute()) {
            target = withChartExtension(m_originalname, bIsborder);
            // Replacing a file the user protected would quietly undo the protection.
            const QFileInfo existing(target);
            if (existing.exists() && !existing.isWritable()) return offerSaveAsInstead(*this, bPassOn);
        } else {
            target = chooseChartTarget(*this, bTemplate);
            if (target.isEmpty()) return false;
        }
        const bool saved = SaveChart(target, true, true, false, bPassOn);
        if (!bIsborder && app) app->LastFolder = QFileInfo(target).absolutePath();
        setwinmenu();
        return saved;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("save as"), QString::fromUtf8(e.what()));
        return false;
    }
}

bool DesignWindow::saveAlphabet(bool bSaveAs, bool bPassOn) {
    Kestrova* app = Routines::theapp;
    if (!app) return false;
    if (bSaveAs || !QFileInfo(m_originalname).isAbsolute()) {
        const QString folder =
            QFileInfo(app->folder_alphabets).isDir() ? app->folder_alphabets : app->specialfolderdocuments;
        const QString chosen = chooseSaveTarget(QString(), QDir(folder).filePath(QStringLiteral("new.chart")),
                                                FileTypes::VESK_XStitchChart.filter());
        if (chosen.isEmpty()) return false;
        if (!SaveChart(chosen, true, true, false, bPassOn)) return false;
    }
    // Each step below fails on its own; the next one still runs.
    QString folder;
    const QString fileName = QFileInfo(m_originalname).fileName();
    try {
        folder = alphabetFolder(app->folder_alphabets, alphabetName(fileName));
        if (folder.isEmpty()) {
            platform::showMessage(Strings::get("msgNoAlphabetFolder").arg(fileName),
                                  platform::MessageIcon::Warning);
        } else {
            QDir().mkpath(folder);
        }
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("save as"), QString::fromUtf8(e.what()));
    }
    try {
        if (!bReadOnly)
            SaveChart(QDir(app->folder_alphabets).filePath(withChartExtension(fileName, false)), true, true,
                      false, bPassOn);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("save as"), QString::fromUtf8(e.what()));
    }
    if (folder.isEmpty()) return true;
    saveAlphabetLetters(*this, folder);
    const AlphabetLayout layout = alphabetLayout(ChartWidth, ChartHeight);
    try {
        HScroll()->setValue(0);
        VScroll()->setValue(0);
        Redraw(false, false);
        QImage sample(std::max(1, 5 * layout.W * SquareSize), std::max(1, layout.H * SquareSize),
                      QImage::Format_ARGB32);
        sample.fill(Qt::white);
        {
            QPainter painter(&sample);
            painter.drawImage(QPoint(0, 0), OffScreen);
        }
        // Named by the program in its own alphabets folder: never written through a link planted there.
        const QString samplePath = QDir(folder).filePath(QStringLiteral("sample.png"));
        QString why;
        if (!platform::replaceOwnFileWithPicture(samplePath, sample, "PNG", &why))
            Routines::WriteLog(QStringLiteral("Alphabet sample not written, ") + why + QStringLiteral(": ") +
                               samplePath);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("save as"), QString::fromUtf8(e.what()));
    }
    try {
        if (Routines::ChooseYN(Strings::get("UseAsBsFont")))
            Routines::Copyfolder(
                folder, QDir(app->folder_support)
                            .filePath(QStringLiteral("bsalphabets/") + QFileInfo(folder).fileName()));
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("save as"), QString::fromUtf8(e.what()));
    }
    return true;
}

bool DesignWindow::_FileSave_Action() {
    if (bReadOnly && !bAlphabetSize)
        offerSaveAsInstead(*this, false);
    else
        FileSaveAsCode(false, false, false);
    return true;
}
bool DesignWindow::_FileSaveAs_Action() {
    return bReadOnly ? offerSaveAsInstead(*this, false) : FileSaveAsCode(true, false, false);
}
bool DesignWindow::_fileSaveAsTemplate_Action() {
    return FileSaveAsCode(true, true, false);
}
bool DesignWindow::_mnuOldSave_Action() {
    return FileSaveAsCode(true, false, false);
}
