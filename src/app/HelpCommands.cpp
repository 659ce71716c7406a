// The Help menu: the installed help pages in the help window, pages of the program's web site in
// the desktop's browser (no page runs inside the program), the about text, the save log and the
// symbol editor.
#include "app/ApplicationCommands.h"
#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "app/WebSite.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "design/ShellCanvases.h"
#include "platform/Dialogs.h"
#include "windows/frmSplash.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <initializer_list>

namespace HelpPages {

QUrl pageOf(const QString& itemName) {
    static constexpr struct {
        const char* item;
        const char* path;
        bool primaryOnly;
    } kPages[] = {
        {"Help", "/help/", false},
        {"mnuHowTo", "/Howto/howto.html", false},
        // The layer editors' "Search Help": the help index, whose pages the site searches.
        {"mnuSearch", "/help/", false},
        {"mnuManual", "/help/manual.pdf", false},
        {"mAboutHelpmchecknew", "/latest.html", false},
        {"aboutWeb", "/", false},
        // The new-features pages are the primary site's own, at its fixed address: they do not
        // follow the probe to the mirror.
        {"mnuNew2019", "/gallery/newin2019/index.html", true},
        {"mnuNew2020", "/gallery/newin2020/index.html", true},
    };
    for (const auto& page : kPages) {
        if (itemName.compare(QLatin1String(page.item), Qt::CaseInsensitive) != 0) continue;
        // Otherwise on the site the start-up probe settled on: the primary or its mirror.
        const QString site =
            page.primaryOnly ? QString::fromLatin1(WebSite::kPrimary) : WebSite::aboutweb1();
        return QUrl(site + QString::fromLatin1(page.path));
    }
    return {};
}

bool isOwnPage(const QUrl& url) {
    if (!url.isValid() || url.scheme() != u"https" || !url.userInfo().isEmpty()) return false;
    return (url.host() == QLatin1String(kWebHost) && url.port() == -1) || WebSite::isOwnSite(url);
}

bool open(const QUrl& url) {
    if (!isOwnPage(url)) {
        Routines::WriteLog(QStringLiteral("Refused to open a page off the program's web site: ") +
                           url.toString());
        return false;
    }
    if (platform::dialogs().openUrl(url)) return true;
    Routines::WriteLog(QStringLiteral("The desktop could not open ") + url.toString());
    HelpPages::cannotOpen(url.toString());
    return false;
}

// Without a browser (none installed, or the desktop refused) the user gets the address to open
// another way.
void cannotOpen(const QString& address) {
    QString text = Strings::get("msNoBrowser");
    const qsizetype at = text.indexOf(QStringLiteral("XXX"));
    if (at >= 0) text.replace(at, 3, address);
    platform::showMessage(text, platform::MessageIcon::Warning);
}

bool openLocal(const QString& path) {
    if (platform::dialogs().openUrl(QUrl::fromLocalFile(path))) return true;
    Routines::WriteLog(QStringLiteral("The desktop could not open ") + path);
    // Not a web address: the user is told where the file is, to open it another way.
    QString text = Strings::get("msgCannotOpenFile");
    const qsizetype at = text.indexOf(QStringLiteral("XXX"));
    if (at >= 0) text.replace(at, 3, QDir::toNativeSeparators(path));
    platform::showMessage(text, platform::MessageIcon::Warning);
    return false;
}

} // namespace HelpPages

namespace {

void openPage(const char* item) {
    HelpPages::open(HelpPages::pageOf(QString::fromLatin1(item)));
}

void aboutBox(Kestrova&) {
    frmSplash box(QApplication::activeWindow());
    box.mode = 1;
    platform::dialogs().runDialog(box);
}

// The save log lists every chart saved, with its path.
void saveLog(Kestrova& app) {
    const QString log = QDir(app.folder_appdata).filePath(QStringLiteral("Savedfiles.log"));
    if (!QFileInfo::exists(log)) {
        platform::showMessage(Strings::get("msgNoSavedCharts"), platform::MessageIcon::Information);
        return;
    }
    HelpPages::openLocal(log);
}

// Help > Help and "How to?": the pages installed with the support files, in the help window; the
// site only when they are not installed.
void localOrWeb(Kestrova& app, const char* item, std::initializer_list<const char*> pages) {
    for (const char* page : pages)
        if (HelpPages::showLocal(app, QString::fromLatin1(page), QApplication::activeModalWidget())) return;
    openPage(item);
}

} // namespace

void registerHelpCommands(CommandRegistry& registry) {
    for (const char* item :
         {"mnuSearch", "mnuManual", "mAboutHelpmchecknew", "aboutWeb", "mnuNew2019", "mnuNew2020"})
        registry.addApp(QString::fromLatin1(item), [item](Kestrova&) { openPage(item); });
    registry.addApp(QStringLiteral("Help"), [](Kestrova& app) { localOrWeb(app, "Help", {"01.html"}); });
    registry.addApp(QStringLiteral("mnuHowTo"),
                    [](Kestrova& app) { localOrWeb(app, "mnuHowTo", {"howto.html", "01.html"}); });
    registry.addApp(QStringLiteral("HelpAboutKestrova"), aboutBox);
    registry.addApp(QStringLiteral("mnuWhere"), saveLog);
}
