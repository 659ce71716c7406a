/*
 * Shows local help pages in a text viewer and passes web addresses to HelpPages::open. Activating
 * the window compares thepage with the address last loaded and calls load only for a new one,
 * while clicked links go through follow instead. Both paths ask isLocalPage before a file is
 * shown, and a local file that fails the check is logged and refused. Set localRoot before the
 * first load, since with it empty no local page is accepted.
 */
#include "windows/Browser.h"

#include "app/ApplicationCommands.h"
#include "app/Kestrova.h"
#include "app/WebSite.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "platform/Dialogs.h"
#include "windows/frmLaunch.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>

namespace {
constexpr int kWidth = 686;
constexpr int kHeight = 471;
} // namespace

Browser::Browser(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("Browser"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    resize(kWidth, kHeight);
    setMinimumSize(200, 200);
    setMaximumSize(32000, 32000);

    // Enabled, unlike a viewer that cannot scroll; links are checked here, never opened by the viewer.
    HTMLViewer1 = new QTextBrowser(this);
    HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    HTMLViewer1->setOpenLinks(false);
    HTMLViewer1->setOpenExternalLinks(false);
    connect(HTMLViewer1, &QTextBrowser::anchorClicked, this, &Browser::follow);

    BevelButton2 = new QPushButton(this);
    BevelButton2->setObjectName(QStringLiteral("BevelButton2"));
    BevelButton2->setIcon(QPixmap::fromImage(frmLaunch::launchPicture(QStringLiteral("a_print"))));
    BevelButton2->setIconSize(QSize(20, 20));
    connect(BevelButton2, &QPushButton::clicked, this, &Browser::BevelButton2_Action);

    CheckBox1 = new QCheckBox(Strings::get("lShowContext"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // Checked before the signal is connected, so building the window does not write to the
    // application's setting.
    CheckBox1->setChecked(true);
    connect(CheckBox1, &QCheckBox::toggled, this, &Browser::CheckBox1_Action);

    goBack = new QPushButton(QStringLiteral("Back"), this);
    goBack->setObjectName(QStringLiteral("goBack"));
    // Without focus of its own, a click on Back leaves the keyboard focus where it was.
    goBack->setFocusPolicy(Qt::NoFocus);
    connect(goBack, &QPushButton::clicked, this, &Browser::goBack_action);

    // The Edit menu of the help window: Copy and Select All act on the page (the chart windows'
    // Edit menu never reaches this window).
    EditMenu = new QMenuBar(this);
    EditMenu->setObjectName(QStringLiteral("BrowserMenu"));
    QMenu* edit = EditMenu->addMenu(Strings::get("mEdit"));
    edit->setObjectName(QStringLiteral("TheEditMenu"));
    EditCopy = edit->addAction(Strings::get("mEditCopy"), HTMLViewer1, &QTextBrowser::copy);
    EditCopy->setObjectName(QStringLiteral("mEditmEditCopy"));
    EditCopy->setShortcut(QKeySequence::Copy);
    EditCopy->setShortcutContext(Qt::WindowShortcut);
    // Starts disabled because copyAvailable reports only changes, and nothing is selected yet.
    EditCopy->setEnabled(false);
    connect(HTMLViewer1, &QTextBrowser::copyAvailable, EditCopy, &QAction::setEnabled);
    EditSelectAll = edit->addAction(Strings::get("mSelectAll"), HTMLViewer1, &QTextBrowser::selectAll);
    EditSelectAll->setObjectName(QStringLiteral("SelectAll"));
    EditSelectAll->setShortcut(QKeySequence::SelectAll);
    EditSelectAll->setShortcutContext(Qt::WindowShortcut);
    // The actions are attached to the window as well as to the menu, so their shortcuts do not
    // depend on the menu bar alone.
    addAction(EditCopy);
    addAction(EditSelectAll);

    placeControls();
}

// Anchored to the edges: the viewer grows, the buttons keep to the bottom corners.
void Browser::placeControls() {
    const int w = width(), h = height();
    const int top = EditMenu ? EditMenu->sizeHint().height() : 0;
    if (EditMenu) EditMenu->setGeometry(0, 0, w, top);
    // The differences are the margins at the starting size. At 686 x 471 with a menu 22 high, the
    // viewer is 676 wide and 471 - 47 - 22 = 402 high, ending at 424 above the button row at 440.
    // A larger window keeps the same margins.
    HTMLViewer1->setGeometry(0, top, w - (kWidth - 676), h - (kHeight - 424) - top);
    BevelButton2->setGeometry(5, h - (kHeight - 440), 27, 22);
    CheckBox1->setGeometry(44, h - (kHeight - 440), 229, 20);
    goBack->setGeometry(w - (kWidth - 586), h - (kHeight - 440), 80, 20);
}

void Browser::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void Browser::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange arrives both when the window gains and when it loses activation; only the
    // gain may load a page.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void Browser::Event_Activate() {
    // Coming back to the window keeps the page the user followed links to, and the click that
    // activated it reaches that page; only a new page to show is loaded.
    if (!thepage.isEmpty() && thepage == mLoaded) return;
    if (thepage.isEmpty()) {
        // On the site the start-up probe settled on: the primary or its mirror.
        load(WebSite::aboutweb1() + QStringLiteral("/index.html"));
    } else {
        load(thepage);
    }
}

// Canonical paths resolve ".." and symbolic links, so a link inside the folder that points
// elsewhere is judged by its target. A missing file has an empty canonical path and is refused.
// The added slash keeps a sibling out: with root "/support", "/support2/a.html" does not match.
bool Browser::isLocalPage(const QUrl& url) const {
    if (!url.isLocalFile() || localRoot.isEmpty()) return false;
    const QString root = QFileInfo(localRoot).canonicalFilePath();
    const QString page = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return !root.isEmpty() && !page.isEmpty() && page.startsWith(root + u'/');
}

void Browser::load(const QString& address) {
    // Only "://" marks an address with a scheme. A path such as "C:/help/a.html" has none and
    // becomes a file URL, where plain URL parsing would take "C" for the scheme.
    const QUrl url = address.contains(QLatin1String("://")) ? QUrl(address) : QUrl::fromLocalFile(address);
    if (isLocalPage(url)) {
        mLoaded = address;
        // setSource does not read the file again for the address already shown, so that case needs
        // reload.
        if (HTMLViewer1->source() == url)
            HTMLViewer1->reload();
        else
            HTMLViewer1->setSource(url);
        return;
    }
    if (url.isLocalFile()) {
        // mLoaded stays as it was, so the next activation tries the refused page again.
        Routines::WriteLog(QStringLiteral("Refused to show a page outside the support folder: ") + address);
        return;
    }
    mLoaded = address;
    if (mHandedOff == address) return;
    mHandedOff = address;
    HelpPages::open(url);
}

// Relative links resolve against the page on show: "b.html" on "/help/a.html" gives
// "/help/b.html". Neither mLoaded nor mHandedOff changes here, so activation still recognises
// thepage, and clicking the same web link twice opens it twice.
void Browser::follow(const QUrl& link) {
    const QUrl url = HTMLViewer1->source().resolved(link);
    if (isLocalPage(url)) {
        HTMLViewer1->setSource(url);
        return;
    }
    if (url.isLocalFile()) {
        Routines::WriteLog(QStringLiteral("Refused to show a page outside the support folder: ") + url.toString());
        return;
    }
    HelpPages::open(url);
}

void Browser::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Browser::BevelButton2_Action() {
    // Declared before the dialog, which keeps a pointer to it and writes the user's choices into
    // it.
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (platform::dialogs().runDialog(dialog) != QDialog::Accepted) return;
    printPage(printer);
}

void Browser::printPage(QPrinter& printer) {
    HTMLViewer1->document()->print(&printer);
}

void Browser::goBack_action() {
    // The viewer keeps the history of pages set by load and follow; with no earlier page this does
    // nothing.
    HTMLViewer1->backward();
}

void Browser::CheckBox1_Action() {
    if (Routines::theapp) Routines::theapp->bShowContext = CheckBox1->isChecked();
}
