/*
 * Takes a picture from a file or the clipboard to the import window, and gives other callers the
 * same way in. A file is read by readImportPicture and a clipboard image is taken as it is; both
 * go through importPicture, which sizes the picture with workingPicture, runs frmImport modally
 * and returns the slot of the chart made there. The wizard runs as a dialog of its own. A null
 * image stands for failure along the path, and the caller that receives it tells the user.
 */
#include "import/ui/ImportCommands.h"

#include "app/CommandRegistry.h"
#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "import/ImportSetup.h"
#include "import/ui/frmImport.h"
#include "import/ui/frmImportWiz.h"
#include "platform/Dialogs.h"
#include "platform/PictureReading.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include <exception>

namespace {

void debugLog(const char* text) {
    if (Routines::bDebug) Routines::WriteLog(QString::fromLatin1(text));
}

} // namespace

namespace import {

// An empty or missing path returns null with *why left untouched, so tellNotImported then reports
// it as not a picture.
QImage readImportPicture(const QString& path, QString* why) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return {};
    QString error;
    QImage picture = platform::readPicture(path, platform::kMaxPicturePixels, &error);
    // The PDF reader is a fallback, chosen by extension in either case and tried once the ordinary
    // reader has given nothing. If it fails too, *why carries the ordinary reader's error.
    if (picture.isNull() && path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        picture = platform::readPdfFirstPage(path, 2000);
    if (picture.isNull() && why) *why = error;
    return picture;
}

// The choice rests on the opening words of the reader's error text, so that wording and this
// prefix must change together; otherwise an oversized picture is reported as no picture.
void tellNotImported(const QString& name, const QString& why) {
    // A picture refused for its size is a picture: the user is told the bound, not that it is none.
    if (why.startsWith(QLatin1String("the picture is too large")))
        platform::showMessage(Strings::get("msImportUnableOpen") + name + QStringLiteral(": ") + why + u'.',
                              platform::MessageIcon::Warning);
    else
        platform::showMessage(Strings::get("msImportUnableOpen") + name + Strings::get("msImportNotPicture"));
}

QImage workingPicture(const QImage& picture, PictureSource source) {
    if (picture.isNull()) return {};
    const std::optional<QSize> size =
        source == PictureSource::File ? fileImportSize(picture.size()) : fitLongerSide999(picture.size());
    if (!size) return {};
    return whiteBackedPicture(picture, *size);
}

int importPicture(const QImage& picture, PictureSource source, const QString& name) {
    const QImage working = workingPicture(picture, source);
    if (working.isNull()) {
        platform::showMessage(Strings::get("msImportUnableOpen") + name + Strings::get("msImportNotPicture"));
        return -1;
    }
    frmImport window;
    window.hide();
    debugLog("setting params");
    window.pic = working;
    window.origpic = working.copy();
    debugLog("initialise import form");
    window.Init_stuff();
    debugLog("display import form");
    ContextHelp::keepOver(window);
    platform::dialogs().runDialog(window);
    debugLog("after import closes ");
    return window.lastChart;
}

} // namespace import

void doImport(Kestrova&) {
    // Shift is sampled as the command starts, before the file dialog opens; nothing here turns the
    // flag off again.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) Routines::bDebug = true;
    try {
        const QString filter = Strings::get("lImportPictures") +
                               QStringLiteral(" (*.png *.jpg *.gif *.tiff *.jpeg *.bmp *.pdf)");
        const QString path = platform::dialogs().openFile(QString(), QString(), filter);
        if (path.isEmpty()) return;
        QString why;
        const QImage picture = import::readImportPicture(path, &why);
        if (picture.isNull()) {
            import::tellNotImported(QFileInfo(path).fileName(), why);
            return;
        }
        import::importPicture(picture, import::PictureSource::File, QFileInfo(path).fileName());
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Error in launch menu") + QString::fromUtf8(e.what()));
    }
}

// Has no handler of its own for exceptions and relies on the one in registerImportCommands.
void ImportFromClip(Kestrova&) {
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull()) {
        platform::showMessage(Strings::get("noclipboard"));
        return;
    }
    import::importPicture(picture, import::PictureSource::Other);
}

void registerImportCommands(CommandRegistry& registry) {
    // The wizard and a picture file offer the import help page first (when context help is on);
    // the clipboard import goes straight to the import window.
    const auto guarded = [](void (*run)(Kestrova&), bool help = true) {
        // Both values are captured by copy because the returned lambda outlives this call.
        return [run, help](Kestrova& app) {
            try {
                // Asked before the help page and the command, so a refusal opens neither.
                if (!app.canOpenAnotherChart(true)) return;
                if (help) app.ShowContext(QStringLiteral("import"));
                run(app);
            } catch (const std::exception&) {
                Routines::WriteLog(QStringLiteral("error in import"));
            }
        };
    };
    // A lambda without captures converts to the plain function pointer that guarded takes; adding
    // a capture would stop this compiling.
    registry.addApp(QStringLiteral("Import2"), guarded([](Kestrova&) {
                        frmImportWiz wizard;
                        ContextHelp::keepOver(wizard);
                        platform::dialogs().runDialog(wizard);
                    }));
    registry.addApp(QStringLiteral("Import1"), guarded(doImport));
    registry.addApp(QStringLiteral("Import3"), guarded(ImportFromClip, false));
}
