/*
 * Produces two-colour crochet output from a window's chart: filet instructions, RTF instructions
 * with pictures, and a fabric preview. For the instructions, preparedCopy makes a checked copy,
 * the crafts functions turn it into text or images, and writeWhole puts the finished bytes on disk
 * before the file is opened. The colour A/B form goes instead to a replaceable PDF writer kept in
 * one shared slot. The preview renders from the window itself, without that check. The menu
 * actions catch standard exceptions and log them.
 */
#include "crafts/ui/TwoColourCrochetCommands.h"

#include "app/ApplicationCommands.h"
#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "crafts/CrochetView.h"
#include "crafts/TwoColourCrochet.h"
#include "crafts/TwoColourPictures.h"
#include "crafts/ui/TunisianCommands.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <exception>
#include <memory>

namespace {

// The Tunisian instructions' PDF writer, unless another was installed.
InstructionPdfWriter defaultPdfWriter() {
    // Passing the chart's address makes TunisianPDF draw this prepared copy instead of merging one
    // from the window. Its bool result is dropped, because the writer type returns nothing.
    return [](DesignWindow& win, const Chart& chart, const QString& title, const QString& body, bool bobble) {
        TunisianPDF(win, title, QString(), body, bobble, &chart);
    };
}

// The one slot shared by filetColourAB and setInstructionPdfWriter. It is filled with the default
// on first use and returned by reference, so assigning to the result replaces the installed
// writer.
InstructionPdfWriter& pdfWriter() {
    static InstructionPdfWriter writer = defaultPdfWriter();
    return writer;
}

Kestrova* app() {
    return Routines::theapp;
}

// Empty without an app. QDir takes an empty path as the current directory, so suggested file names
// are then relative to it.
QString documentsFolder() {
    return app() ? app()->specialfolderdocuments : QString();
}

// The chart's title less its first ".chart", or "Untitled", with the output's extension.
QString suggestedName(const Chart& chart, const QString& extension) {
    // A chart titled "Rose.chart" suggests "Rose.csv" for the CSV form and "Rose.rtf" for the RTF
    // form.
    const QString title = crafts::titleWithoutChartSuffix(chart.ChartTitle);
    return (chart.ChartTitle.isEmpty() ? Strings::get("lUntitled") : title) + extension;
}

// Asks for the file; empty when cancelled (`cancelled` set). Whether it can be written shows in the
// write itself, which leaves an existing file whole when it fails.
QString chooseOutput(const Chart& chart, const QString& extension, const QString& filter,
                     bool* cancelled = nullptr) {
    const QString chosen = chooseSaveTarget(Routines::gProgName(),
                                            QDir(documentsFolder()).filePath(suggestedName(chart, extension)),
                                            filter, extension);
    // Set on both outcomes, so the caller's earlier value does not survive a successful choice.
    if (cancelled) *cancelled = chosen.isEmpty();
    return chosen;
}

// Replaces the file only once the whole new content is written; false after telling the user.
bool writeWhole(const QString& path, const QByteArray& data) {
    QString why;
    if (!platform::replaceFileContent(path, data, &why)) {
        platform::showMessage(Strings::get("msgWriteErrorIn") + QDir::toNativeSeparators(path) + u'\n' + why,
                              platform::MessageIcon::Warning);
        return false;
    }
    return true;
}

bool writeText(const QString& path, const QString& text) {
    // One platform line end after the text, as a write-line call gives.
    return writeWhole(path, (text + QLatin1Char('\n')).toUtf8());
}

// The picture is encoded in memory first, so a failed encoding never touches the file on disk. A
// null picture is refused here with a message, which lets SaveCrochetPreviews pass on a rendering
// without testing it.
bool writePng(const QString& path, const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
        platform::showMessage(Strings::get("msgWriteErrorIn") + QDir::toNativeSeparators(path),
                              platform::MessageIcon::Warning);
        return false;
    }
    return writeWhole(path, bytes);
}

void openWithSystem(const QString& path) {
    HelpPages::openLocal(path);
}

// The window's chart, cropped and checked: null after the refusal has been shown.
std::unique_ptr<Chart> preparedCopy(const DesignWindow& win, bool stripColours) {
    // Copies only the chart part of the window, so the preparation below can crop and change it
    // freely.
    auto copy = std::make_unique<Chart>(static_cast<const Chart&>(win));
    // Each refusal shows its own message before returning null, so callers just stop on null and
    // add nothing.
    switch (crafts::prepareTwoColour(*copy, stripColours)) {
    case crafts::TwoColourCheck::TooManyColours:
        platform::showMessage(Strings::get("msgFiletTwoColoursOnly"), platform::MessageIcon::Warning);
        return nullptr;
    case crafts::TwoColourCheck::EvenWidth:
        platform::showMessage(Strings::get("msgFiletOddWidth"), platform::MessageIcon::Warning);
        return nullptr;
    case crafts::TwoColourCheck::Ready:
        break;
    }
    return copy;
}

void logException(const char* name, const std::exception& e) {
    Routines::WriteLog(QStringLiteral("Exception in ") + QLatin1String(name) + QLatin1Char(' ') +
                       QString::fromLocal8Bit(e.what()));
}

void filetColourAB(DesignWindow& win) {
    const std::unique_ptr<Chart> copy = preparedCopy(win, true);
    if (!copy) return;
    // The text and the picture the writer draws come from the same copy, so both show the same
    // cropped cells.
    const QString body = crafts::filetColourABText(*copy);
    pdfWriter()(win, *copy, copy->ChartTitle, body, false);
}

} // namespace

void setInstructionPdfWriter(InstructionPdfWriter writer) {
    // The slot never holds an empty function, because calling an empty std::function throws
    // std::bad_function_call.
    pdfWriter() = writer ? std::move(writer) : defaultPdfWriter();
}

void _mnuLocknFilet_Action(DesignWindow& win) {
    try {
        // The answer is the index of the button in the list: 0 is the colour A/B form, 1 the
        // main/accent form. Cancel is 2 and matches neither branch, so nothing happens.
        const int form = platform::dialogs().ask(
            Strings::get("msgFiletWhichForm"),
            {Strings::get("bFiletColourAB"), Strings::get("bFiletMainAccent"), Strings::get("bCancel")}, 0, 2,
            platform::MessageIcon::Question, Routines::gProgName());
        if (form == 1)
            mnuLocknFiletProblem(win);
        else if (form == 0)
            filetColourAB(win);
    } catch (const std::exception& e) {
        logException("_mnuLocknFilet_Action", e);
    }
}

bool mnuLocknFiletProblem(DesignWindow& win) {
    try {
        const std::unique_ptr<Chart> copy = preparedCopy(win, true);
        if (!copy) return false;
        // The chart is checked and the text built before the file dialog opens, so a refused chart
        // never leads to a question about a file.
        const QString text = crafts::FiletRowCSV(*copy);
        const QString path = chooseOutput(*copy, QStringLiteral(".csv"), QStringLiteral("CSV (*.csv)"));
        // The order matters: an empty path stops here before writeText could try to write to it.
        // writeText has already told the user about a failure.
        if (path.isEmpty() || !writeText(path, text)) return false;
        openWithSystem(path);
        return true;
    } catch (const std::exception& e) {
        logException("mnuLocknFiletProblem", e);
        return false;
    }
}

bool _mnuHestrel_Action(DesignWindow& win) {
    try {
        // The colours are not stripped here, unlike in the two filet forms. A refusal returns
        // true, as do a failed write and a caught exception: false is kept for the cancelled
        // dialog.
        const std::unique_ptr<Chart> copy = preparedCopy(win, false);
        if (!copy) return true;
        // Read from the corner cell after cropping. The same value goes to the text and to both
        // pictures, so they agree on which colour it stands for.
        const int mc = copy->cul1(0, 0);
        const QString doc = crafts::twoColourRtf(crafts::twoColourLines(*copy, mc));
        bool cancelled = false;
        const QString path =
            chooseOutput(*copy, QStringLiteral(".rtf"), QStringLiteral("RTF (*.rtf *.RTF)"), &cancelled);
        if (path.isEmpty()) return !cancelled;
        if (!writeText(path, doc)) return true;
        openWithSystem(path);
        QString base = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        // Removes the four characters of the extension in either case, so "scarf.RTF" becomes
        // "scarf" and the pictures "scarf_front.png" and "scarf_back.png". A path with another
        // ending keeps it in the picture names.
        if (base.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive)) base.chop(4);
        if (!Routines::ChooseYN(Strings::get("msgCrochetPreviewPics"))) return true;
        const QString front = base + QStringLiteral("_front.png");
        const QString back = base + QStringLiteral("_back.png");
        // One question covers both pictures, even if just one of them exists. Answering no leaves
        // both alone; the RTF file is already written by then and stays.
        if ((QFileInfo::exists(front) || QFileInfo::exists(back)) &&
            !Routines::ChooseYN(Strings::get("msgCrochetReplacePics")
                                    .arg(QFileInfo(front).fileName(), QFileInfo(back).fileName())))
            return true;
        SaveCrochetPreviews(*copy, mc, base);
        return true;
    } catch (const std::exception& e) {
        logException("_mnuHestrel_Action", e);
        return true;
    }
}

// Asks nothing about existing pictures: _mnuHestrel_Action does that beforehand, so any other
// caller must expect them to be replaced.
void SaveCrochetPreviews(const Chart& chart, int mc, const QString& base) {
    // Sizes are checked before any picture is made: a failed allocation may not show until used.
    if (!crafts::twoColourPicturesFit(chart)) {
        platform::showMessage(Strings::get("msgCrochetPicsTooLarge"), platform::MessageIcon::Warning);
        return;
    }
    const QString front = base + QStringLiteral("_front.png");
    // The two pictures are independent: if the front cannot be written, the back is still tried.
    if (writePng(front, crafts::twoColourFront(chart, mc))) openWithSystem(front);
    const QString back = base + QStringLiteral("_back.png");
    if (writePng(back, crafts::twoColourBack(chart, mc))) openWithSystem(back);
}

namespace {

QImage crochetTexture() {
    return QImage(QStringLiteral(":/crafts/crochettexture.png"));
}

// The returned function keeps a reference to the window, so it must not outlive it. Here it lives
// only for the length of one rendering call.
crafts::CellColour displayColours(const DesignWindow& win) {
    return [&win](int index) { return win.palRGBMethod(index); };
}

} // namespace

QImage GenerateCrochetView(const DesignWindow& win) {
    // The crafts:: prefix selects the renderer, which takes the colours and the texture as
    // arguments. This function only supplies them from the window and the resources.
    return crafts::GenerateCrochetView(win, displayColours(win), crochetTexture());
}

QImage GenerateCrochetView2(const DesignWindow& win) {
    QImage picture = crafts::GenerateCrochetView2(win, displayColours(win), crochetTexture());
    // The message is shown here, whereas GenerateCrochetView stays silent on a null picture and
    // leaves the telling to GenPreview_action.
    if (picture.isNull())
        platform::showMessage(Strings::get("msgCrochetView2TooLarge"), platform::MessageIcon::Warning);
    return picture;
}

void GenPreview_action(const DesignWindow* parentwin) {
    if (!parentwin) return;
    QImage picture;
    // An exception leaves the picture null, so a throwing renderer and one that returns nothing
    // end in the same message below.
    try {
        picture = GenerateCrochetView(*parentwin);
    } catch (const std::exception& e) {
        logException("GenPreview_action", e);
    }
    if (picture.isNull()) {
        platform::showMessage(Strings::get("msgCrochetViewTooLarge"), platform::MessageIcon::Warning);
        return;
    }
    QString folder = app() ? app()->folder_stitchedviews : QString();
    // The stitched-view folder is used only if it exists as a folder; otherwise the preview goes
    // to the documents folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = documentsFolder();
    // The name is fixed, so each preview replaces the one before it in that folder.
    const QString path = QDir(folder).filePath(QStringLiteral("crochetpreview.png"));
    if (writePng(path, picture)) openWithSystem(path);
}

void registerTwoColourCrochetCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("mnuLocknFilet"), [](DesignWindow& w) { _mnuLocknFilet_Action(w); });
    // The bool result is dropped, since a registered command has no use for it.
    registry.add(QStringLiteral("mnuHestrel"), [](DesignWindow& w) { _mnuHestrel_Action(w); });
}
