// The support folder's content from the support archive, and the context help pages it holds.
#include "app/ApplicationCommands.h"
#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "app/SupportArchive.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "windows/Browser.h"
#include "windows/frmExtract.h"
#include "windows/progwindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPoint>
#include <QProgressBar>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QSize>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <exception>

#include <unistd.h>

namespace {
constexpr auto kArchiveName = "support2020.zip";
// Written after a finished unpacking, so the next start does not unpack again.
constexpr auto kInstalledMarker = ".support-installed";
} // namespace

QString Kestrova::supportArchivePath() const {
    if (!supportArchive.isEmpty()) return QFileInfo(supportArchive).isFile() ? supportArchive : QString();
    const QString beside = QDir(Routines::SpecialfolderResources()).filePath(QString::fromLatin1(kArchiveName));
    if (QFileInfo(beside).isFile()) return beside;
    const QString bundled = QStringLiteral(":/") + QString::fromLatin1(kArchiveName);
    return QFileInfo::exists(bundled) ? bundled : QString();
}

bool Kestrova::supportInstalled() const {
    // Only the program's own mark counts: a link there, dangling or not, was put by someone else.
    return platform::isOwnRegularFile(QDir(folder_support).filePath(QString::fromLatin1(kInstalledMarker)));
}

void Kestrova::ExtractStuff(bool firstStart) {
    try {
        // No support folder is set before the folders are worked out: nothing to unpack into yet.
        if (folder_support.isEmpty()) {
            Routines::WriteLog(QStringLiteral("No support folder is set; the support files are not unpacked"));
            return;
        }
        const QString archive = supportArchivePath();
        if (archive.isEmpty()) {
            platform::showMessage(Strings::get("msgNoSupportArchive"), platform::MessageIcon::Warning);
            return;
        }
        if (!unattendedSetUp && firstStart && Routines::ChooseYN(Routines::SeeHelp()))
            HelpPages::open(HelpPages::pageOf(QStringLiteral("mnuManual")));
        SupportInstallOptions options;
        options.archive = archive;
        options.folder = folder_support;
        if (!unattendedSetUp && Routines::ChooseYN(Strings::get("lChooseSpecific"))) {
            frmExtract chooser(archive, QApplication::activeWindow());
            // Escape or the close box leave nothing out.
            if (platform::dialogs().runDialog(chooser) == QDialog::Accepted) options.exclusions = chooser.Exclusions;
        }
        // Said before the wait begins; the progress window then names the files as they are written.
        if (!unattendedSetUp) platform::showMessage(Strings::get("lUnpacking"));
        progwindow progress;
        progress.show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        options.progress = [&progress](int percent) { progress.progbar->setValue(percent); };
        options.showingFile = [&progress](const QString& name) {
            if (!name.isEmpty()) progress.filename->setText(name);
            progress.progbar->update();
            progress.repaint();
            // No input meanwhile: a second unpacking must not start inside this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        const SupportInstallResult result = installSupportArchive(options);
        progress.close();
        // A file there that opens as no archive, or lists nothing, is damaged rather than missing.
        if (!result.opened && !QFileInfo(archive).isFile()) {
            platform::showMessage(Strings::get("msgNoSupportArchive"), platform::MessageIcon::Warning);
            return;
        }
        if (!result.opened || !result.listed) {
            platform::showMessage(Strings::get("msgSupportArchiveUnreadable").arg(archive),
                                  platform::MessageIcon::Warning);
            return;
        }
        // Marked only when whole: a partial unpacking runs again at the next start.
        if (!result.complete()) {
            platform::showMessage(Strings::get("msgSupportIncomplete").arg(result.notUnpacked()),
                                  platform::MessageIcon::Warning);
            return;
        }
        const QString marker = QDir(folder_support).filePath(QString::fromLatin1(kInstalledMarker));
        // A link at the mark's name made this start unpack again and would make every start do
        // so: the link goes (what it leads to is left alone) and the mark takes its name.
        const QString linkThere = QFileInfo(marker).isSymLink() ? platform::whatStandsAt(marker) : QString();
        QString why;
        const bool marked = (linkThere.isEmpty() || ::unlink(QFile::encodeName(marker).constData()) == 0) &&
                            platform::replaceOwnFile(marker, QByteArrayLiteral("1\n"), &why);
        if (!marked) {
            if (why.isEmpty()) why = linkThere;
            Routines::WriteLog(QStringLiteral("Could not mark the support files installed in ") + marker +
                               QStringLiteral(": ") + why);
            platform::showNotice(
                Strings::get("msgSupportMarkNotWritten").arg(QDir::toNativeSeparators(marker), why));
        } else if (!linkThere.isEmpty()) {
            Routines::WriteLog(QStringLiteral("Link at the support mark replaced: ") + marker);
            platform::showNotice(
                Strings::get("msgSupportMarkLinkReplaced").arg(QDir::toNativeSeparators(marker), linkThere));
        }
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("ExtractStuff"), QString::fromUtf8(e.what()));
    }
}

namespace {

// The help window, made again after the user closed it; over a modal window (the launch window)
// it goes with that window, in front of it, or it would open behind it and take no clicks.
Browser& helpWindow(Kestrova& app, QWidget* w) {
    if (!app.frmHelpPages) {
        app.frmHelpPages = new Browser();
        app.frmHelpPages->setAttribute(Qt::WA_DeleteOnClose);
        app.frmHelpPages->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    Browser& browser = *app.frmHelpPages;
    QWidget* caller = w ? w->window() : nullptr;
    if (caller && caller->isModal() && browser.parentWidget() != caller) {
        const bool shown = browser.isVisible();
        browser.setParent(caller, browser.windowFlags());
        if (shown) browser.show();
        // The help stays open once the dialog is done, as a window of its own again, instead of
        // going with it.
        if (auto* dialog = qobject_cast<QDialog*>(caller))
            QObject::connect(dialog, &QDialog::finished, &browser,
                             [b = QPointer<Browser>(&browser), d = dialog] {
                                 if (!b || b->parentWidget() != d) return;
                                 b->setParent(nullptr, b->windowFlags());
                                 b->show();
                             });
    }
    browser.localRoot = app.folder_support;
    return browser;
}

// The size the window had before it was last narrowed beside a dialog; its own size once the
// user has resized it since.
constexpr char kNarrowedFrom[] = "kestrovaNarrowedFrom";
constexpr char kNarrowedTo[] = "kestrovaNarrowedTo";

QSize wantedSize(const Browser& browser) {
    const QSize from = browser.property(kNarrowedFrom).toSize();
    return from.isValid() && browser.size() == browser.property(kNarrowedTo).toSize() ? from : browser.size();
}

void setNarrowed(Browser& browser, QSize from, QSize to) {
    browser.setProperty(kNarrowedFrom, from.isValid() && from != to ? QVariant(from) : QVariant());
    browser.setProperty(kNarrowedTo, from.isValid() && from != to ? QVariant(to) : QVariant());
}

// A window narrowed for an earlier dialog grows back towards its size for a caller that is no
// dialog, where it stands, as far as its screen leaves room: moving it could bring it over the
// window that asked.
void giveBackSize(Browser& browser) {
    const QSize wanted = wantedSize(browser);
    if (wanted == browser.size()) return;
    QScreen* screen = browser.screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QRect at = browser.frameGeometry();
    const QSize frame = at.size() - browser.size();
    const QSize room(free.right() + 1 - at.left() - frame.width(), free.bottom() + 1 - at.top() - frame.height());
    const QSize size = wanted.boundedTo(room).expandedTo(browser.size());
    if (size != browser.size()) browser.resize(size);
    setNarrowed(browser, wanted, size);
}

// Beside the dialog that asked, so that its buttons stay in reach: right of it, left, below or
// above, the first side with room on its screen; narrowed to the widest side when none has room
// for the whole window; over the dialog only where even that is too small. A help window the user
// has put clear of the dialog stays where it is.
void keepClearOf(Browser& browser, const QWidget& dialog) {
    if (!dialog.isVisible()) return;
    const QRect around = dialog.frameGeometry();
    if (browser.isVisible() && !browser.frameGeometry().intersects(around)) {
        // Clear of this dialog: a narrowed window widens again unless that brings it over it.
        const QRect before = browser.geometry();
        const QSize wanted = wantedSize(browser);
        giveBackSize(browser);
        if (!browser.frameGeometry().intersects(around)) return;
        browser.setGeometry(before);
        setNarrowed(browser, wanted, before.size());
    }
    QScreen* screen = dialog.screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // Before it is first shown the window has no frame yet: allow for a title bar.
    const QSize frame = browser.isVisible() ? browser.frameGeometry().size() - browser.size() : QSize(0, 30);
    const QSize wanted = wantedSize(browser);
    const QSize whole = (wanted + frame).boundedTo(free.size());
    const QSize least = browser.minimumSize() + frame;
    // The room on each side, as wide (or high) as the screen leaves it.
    const QRect sides[] = {
        QRect(QPoint(around.right() + 1, free.top()), free.bottomRight()),
        QRect(free.topLeft(), QPoint(around.left() - 1, free.bottom())),
        QRect(QPoint(free.left(), around.bottom() + 1), free.bottomRight()),
        QRect(free.topLeft(), QPoint(free.right(), around.top() - 1)),
    };
    const auto placed = [&around](const QRect& side, QSize size) {
        size = size.boundedTo(side.size());
        // Level with the dialog's top (or left) edge where the side allows.
        const int x = std::clamp(around.left(), side.left(), side.right() + 1 - size.width());
        const int y = std::clamp(around.top(), side.top(), side.bottom() + 1 - size.height());
        return QRect(QPoint(x, y), size);
    };
    QRect best;
    for (const QRect& side : sides)
        if (side.width() >= whole.width() && side.height() >= whole.height()) {
            best = placed(side, whole);
            break;
        }
    if (best.isNull())
        for (const QRect& side : sides) {
            if (side.width() < least.width() || side.height() < least.height()) continue;
            const QRect r = placed(side, whole);
            if (qint64(r.width()) * r.height() > qint64(best.width()) * best.height()) best = r;
        }
    if (best.isNull()) return;
    if (best.size() - frame != browser.size()) browser.resize(best.size() - frame);
    setNarrowed(browser, wanted, browser.size());
    // Where the platform counts the position from the frame's corner this is no shift at all.
    browser.move(best.topLeft() - (browser.frameGeometry().topLeft() - browser.pos()));
}

void showIn(Browser& browser, const QString& file, const QString& title, QWidget* w) {
    browser.thepage = file;
    browser.load(file);
    browser.setWindowTitle(title);
    QWidget* window = w ? w->window() : nullptr;
    if (qobject_cast<QDialog*>(window)) {
        keepClearOf(browser, *window);
    } else if (!browser.isVisible() && window && window != &browser) {
        // Opening for a chart or the no-chart window: beside it too, rather than where the
        // platform puts a new window, over its menus or past the screen's edge.
        keepClearOf(browser, *window);
    } else {
        giveBackSize(browser);
    }
    if (!browser.isVisible()) browser.show();
    QWidget* caller = w ? w->window() : nullptr;
    // In front of the modal window, but the keys stay with it: Escape closes it, not the help.
    if (caller && caller->isModal()) browser.raise();
}

} // namespace

namespace HelpPages {

QString localPage(const Kestrova& app, const QString& name) {
    if (app.folder_support.isEmpty()) return {};
    const QDir context(QDir(app.folder_support).filePath(QStringLiteral("context")));
    const QString file = context.filePath(name);
    return QFileInfo(file).isFile() ? file : QString();
}

bool showLocal(Kestrova& app, const QString& name, QWidget* caller) {
    try {
        const QString file = localPage(app, name);
        if (file.isEmpty()) return false;
        Browser& browser = helpWindow(app, caller);
        showIn(browser, file, Routines::gProgName(), caller);
        // Asked for, so it comes forward, unlike context help beside the work.
        browser.raise();
        browser.activateWindow();
        return true;
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in showLocal ") + QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace HelpPages

void Kestrova::ShowContext(const QString& page, QWidget* w) {
    try {
        if (!bShowContext || folder_support.isEmpty()) return;
        const QDir context(QDir(folder_support).filePath(QStringLiteral("context")));
        if (!QFileInfo(context.filePath(QStringLiteral("01.html"))).isFile()) return;
        // A page name is a word, never a path.
        static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_-]+$"));
        if (!word.match(page).hasMatch()) {
            Routines::WriteLog(QStringLiteral("No context help page named ") + page);
            return;
        }
        QString file = context.filePath(page + u'/' + page + QStringLiteral(".html"));
        if (!QFileInfo(file).isFile()) file = context.filePath(page + QStringLiteral(".html"));
        if (!QFileInfo(file).isFile()) {
            Routines::WriteLog(QStringLiteral("No context help page ") + page);
            return;
        }
        showIn(helpWindow(*this, w), file, Routines::gProgName() + u' ' + page, w);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in showcontext ") + QString::fromUtf8(e.what()));
    }
}

namespace ContextHelp {

void show(const char* page, QWidget* caller) {
    if (Kestrova* app = Routines::theapp) app->ShowContext(QString::fromLatin1(page), caller);
}

void keepOver(QDialog& dialog) {
    // Queued, so it runs inside the dialog's own event loop, once the dialog is up and modal.
    QTimer::singleShot(0, &dialog, [&dialog] {
        try {
            Kestrova* app = Routines::theapp;
            if (!app || !app->frmHelpPages || !app->frmHelpPages->isVisible()) return;
            Browser& browser = helpWindow(*app, &dialog);
            keepClearOf(browser, dialog);
            browser.raise();
        } catch (const std::exception& e) {
            Routines::WriteLog(QStringLiteral("Exception in showcontext ") + QString::fromUtf8(e.what()));
        }
    });
}

} // namespace ContextHelp
