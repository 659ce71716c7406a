/*
 * Lets the user type a line of words, choose an alphabet and a thread colour, and paste the result
 * as back-stitch lettering. openBackLetters creates the dialog, gives it the window and its
 * current colour, runs it, and then pastes according to nResult. The dialog itself only has the
 * application build the clip. The alphabet choice lives in the application's nlastFontChosen, so
 * it carries over to the next dialog, and a colour choice goes to the window at once. Controls are
 * looked up by object name rather than kept in members.
 */
#include "crafts/ui/frmBackLetters.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "design/DesignWindow.h"
#include "design/DrawModes.h"
#include "platform/Dialogs.h"
#include "platform/PopupMenu.h"

#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <exception>

namespace {

// The object name matters: the accessors further down find their controls by it, here and in
// button() alike.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

iconButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* b = new iconButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->setGeometry(place);
    b->setTextSize(0); // the system font at its own size
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Qt hides the cue of a centred field while it has the focus, and this field always has it: the
// cue is drawn here too, so an empty field still says what it is for.
class WordsField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent* e) override {
        QLineEdit::paintEvent(e);
        // Without the focus the base class has already drawn the cue, so drawing is limited to the
        // focused, empty field and the cue is not painted twice.
        if (!text().isEmpty() || !hasFocus() || placeholderText().isEmpty()) return;
        QPainter g(this);
        g.setPen(palette().color(QPalette::PlaceholderText));
        g.drawText(rect(), Qt::AlignCenter, placeholderText());
    }
};

// The last palette entry the window offers: the chart's count, within the palette's slots.
int lastEntry(const DesignWindow& win) {
    // A count of zero or below gives 0. The loops over the palette start at 1, so they then do
    // nothing; entry 0 is never offered.
    return std::clamp(win.palTotalcols, 0, DesignWindow::kPaletteSlots - 1);
}

} // namespace

frmBackLetters::frmBackLetters(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBackLetters"));
    setWindowTitle(Strings::get("wInsertLettering"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(582, 259);
    // The controls must exist before Event_Open, which looks them up by name. daddy is set by
    // openBackLetters only after construction, so nothing called from here may rely on the window.
    _CreateControls0();
    Event_Open();
}

void frmBackLetters::_CreateControls0() {
    label(this, "Label2", Strings::get("lLineofText"), QRect(78, 20, 426, 28));

    auto* words = new WordsField(this);
    words->setObjectName(QStringLiteral("BackStitchText"));
    words->setGeometry(40, 50, 502, 28);
    words->setPlaceholderText(Strings::get("tYourWords"));
    words->setMaxLength(BackLettering::kMaxTypedChars);
    words->setAlignment(Qt::AlignCenter);
    words->setFont(QFont(QStringLiteral("Arial"), 12));
    words->setFrame(true);
    QPalette colours = words->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    words->setPalette(colours);

    label(this, "Label1", Strings::get("lStyle"), QRect(40, 90, 79, 29));
    auto* alphabets = new zPopupMenu(this);
    alphabets->setObjectName(QStringLiteral("BackStitchOptions"));
    alphabets->setGeometry(144, 90, 398, 36);

    label(this, "Label3", Strings::get("lColor"), QRect(40, 145, 79, 29));
    auto* colour = new QToolButton(this);
    colour->setObjectName(QStringLiteral("btnChooseColor"));
    colour->setGeometry(144, 145, 39, 28);
    colour->setFocusPolicy(Qt::NoFocus);
    colour->setIconSize(QSize(BackLettering::kSwatchEdge, BackLettering::kSwatchEdge));
    colour->setToolButtonStyle(Qt::ToolButtonIconOnly);
    colour->setStyleSheet(QStringLiteral("QToolButton { background-color: rgb(0, 128, 255); border: 1px solid "
                                         "rgb(0, 90, 180); border-radius: 3px; }"));

    button(this, "btnCancel", Strings::get("bCancel"), QRect(20, 211, 130, 28));
    button(this, "btnPasteWordsLayer", Strings::get("lLayersPaste"), QRect(243, 211, 159, 28));
    button(this, "btnPasteWords", Strings::get("mEditPaste2"), QRect(414, 211, 148, 28));

    // Only the words take the keyboard.
    words->setFocus();
    // The signals are connected before the constructor calls Event_Open, so the list selection
    // made there already reaches BackStitchOptions_Change.
    connect(btnPasteWords(), &iconButton::action, this, [this] { btnPasteWords_Action(); });
    connect(btnPasteWordsLayer(), &iconButton::action, this, [this] { btnPasteWordsLayer_Action(); });
    connect(btnCancel(), &iconButton::action, this, [this] { btnCancel_Action(); });
    connect(colour, &QToolButton::clicked, this, [this] { btnChooseColor_Action(); });
    connect(alphabets, &zPopupMenu::Change, this, [this] { BackStitchOptions_Change(); });
    connect(words, &QLineEdit::textChanged, this, [this] { BackStitchText_TextChange(); });
}

// Each accessor searches the children by name on every call and gives null when none matches. The
// callers use the pointer without a test, so a name changed in _CreateControls0 must be changed
// here too.
iconButton* frmBackLetters::btnPasteWords() const {
    return findChild<iconButton*>(QStringLiteral("btnPasteWords"));
}
iconButton* frmBackLetters::btnPasteWordsLayer() const {
    return findChild<iconButton*>(QStringLiteral("btnPasteWordsLayer"));
}
iconButton* frmBackLetters::btnCancel() const {
    return findChild<iconButton*>(QStringLiteral("btnCancel"));
}
QToolButton* frmBackLetters::btnChooseColor() const {
    return findChild<QToolButton*>(QStringLiteral("btnChooseColor"));
}
QLabel* frmBackLetters::Label3() const {
    return findChild<QLabel*>(QStringLiteral("Label3"));
}
zPopupMenu* frmBackLetters::BackStitchOptions() const {
    return findChild<zPopupMenu*>(QStringLiteral("BackStitchOptions"));
}
QLabel* frmBackLetters::Label1() const {
    return findChild<QLabel*>(QStringLiteral("Label1"));
}
QLineEdit* frmBackLetters::BackStitchText() const {
    return findChild<QLineEdit*>(QStringLiteral("BackStitchText"));
}
QLabel* frmBackLetters::Label2() const {
    return findChild<QLabel*>(QStringLiteral("Label2"));
}

// Gives a null image both for an index without a slot and for a slot not filled yet. Callers test
// isNull() and then show no icon.
QImage frmBackLetters::swatchOf(int index) const {
    return BackLettering::hasSwatchSlot(index) ? colorblob[size_t(index)] : QImage();
}

void frmBackLetters::Event_Open() {
    // QLineEdit raises textChanged only when the text really changes. The new field is already
    // empty, so the handler has to be called directly below.
    BackStitchText()->setText(QString());
    // The paste buttons follow the words from the start: nothing typed, nothing to paste.
    BackStitchText_TextChange();
    zPopupMenu* list = BackStitchOptions();
    list->BS_ALPHAVERSION = true;
    list->DeleteAllRows();
    Kestrova* app = Routines::theapp;
    // Without an app the alphabet list stays empty, but the words field and the paste buttons are
    // already in their starting state.
    if (!app) return;
    const QString support = app->folder_support;
    if (!support.isEmpty()) list->alphabetsFolder = QDir(support).filePath(QStringLiteral("bsalphabets"));
    list->List = BackLettering::alphabetNames(support);
    // Raises Change, which stores the index the list settled on (-1 with no alphabets).
    list->setListIndex(app->nlastFontChosen);
}

void frmBackLetters::Event_Activate() {
    // Both the show and the activation event lead here. The flag lets only the first one through,
    // so returning to the window later does not select the list entry again.
    if (bDunnit) return;
    bDunnit = true;
    zPopupMenu* list = BackStitchOptions();
    // Needs at least two alphabets: with one, 1 - 1 is not above 0 and the selection from
    // Event_Open stands; with two, the stored index is selected again.
    if (list->ListCount() - 1 > 0 && Routines::theapp) list->setListIndex(Routines::theapp->nlastFontChosen);
}

void frmBackLetters::BackStitchOptions_Change() {
    if (Routines::theapp) Routines::theapp->nlastFontChosen = BackStitchOptions()->ListIndex();
}

// Both paste buttons follow the same test, which pasteWords repeats before it builds anything. The
// palette is copied, changed and set back, so the white base colour given at creation is kept.
void frmBackLetters::BackStitchText_TextChange() {
    QLineEdit* words = BackStitchText();
    const QString typed = words->text();
    QPalette colours = words->palette();
    colours.setColor(QPalette::Text, BackLettering::wordsColour(typed));
    words->setPalette(colours);
    const bool some = BackLettering::canPaste(typed);
    btnPasteWords()->setEnabled(some);
    btnPasteWordsLayer()->setEnabled(some);
}

void frmBackLetters::Event_Paint() {
    // The swatches are made on the first paint, since the window is not known during construction.
    // A null first swatch means they are still to be made; once it is filled they are kept for the
    // life of the dialog.
    if (daddy && colorblob[1].isNull()) {
        // The smaller limit keeps the loop inside both the window's palette and colorblob. A chart
        // with three colours fills slots 1 to 3.
        const int last = std::min(lastEntry(*daddy), BackLettering::kSwatchSlots - 1);
        for (int i = 1; i <= last; ++i)
            colorblob[size_t(i)] = BackLettering::swatch(daddy->palRGB[size_t(i)]);
    }
    // Only a change of swatch touches the button, so painting does not repaint it again.
    const QImage shown = swatchOf(currcolor);
    // Here 0 stands for a button without an icon. Two colours in a row that have no swatch both
    // count as 0, so the second leaves the button alone.
    const int showing = shown.isNull() ? 0 : currcolor;
    QToolButton* colour = btnChooseColor();
    if (showing == mSwatchShown) return;
    mSwatchShown = showing;
    colour->setIcon(shown.isNull() ? QIcon() : QIcon(QPixmap::fromImage(shown)));
}

void frmBackLetters::btnChooseColor_Action() {
    if (!daddy) return;
    try {
        // The swatches are normally made by the first paint; a menu before it has them too.
        Event_Paint();
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("LetteringColours"));
        menu.setTitle(Strings::get("lLetteringPalette"));
        // Runs to the end of the palette, even past the swatch slots. Entries beyond those appear
        // without an icon and disabled, so the user still sees the whole palette.
        for (int i = 1; i <= lastEntry(*daddy); ++i) {
            QAction* item = menu.addAction(daddy->palNumber[size_t(i)]);
            const QImage icon = swatchOf(i);
            if (!icon.isNull()) item->setIcon(QIcon(QPixmap::fromImage(icon)));
            // Cells hold colours up to 255: letters of whole stitches could not take the others.
            item->setEnabled(BackLettering::hasSwatchSlot(i));
            // The palette index travels with the item, because the item's place in the menu
            // differs from it: entry 1 is the first item, at position 0.
            item->setData(i);
        }
        // A chart without colours gives an empty menu, which is not shown at all. A null result
        // ends the choice with both colours unchanged.
        QAction* chosen = menu.isEmpty() ? nullptr : platform::popUp(menu, QCursor::pos());
        if (!chosen || !chosen->isEnabled()) return;
        const int index = chosen->data().toInt();
        currcolor = index;
        // The window's current colour changes at once, not at paste time, so it stays changed even
        // if the dialog is cancelled afterwards.
        daddy->currcolor = index;
        // Schedules a paint, in which Event_Paint puts the new swatch on the button.
        update();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in choosecolor ") + QString::fromUtf8(e.what()));
    }
}

void frmBackLetters::btnCancel_Action() {
    // openBackLetters pastes only for 1 and 2, so 0 leaves it with nothing to do.
    nResult = 0;
    reject();
}

void frmBackLetters::btnPasteWords_Action() {
    pasteWords(1);
}

void frmBackLetters::btnPasteWordsLayer_Action() {
    pasteWords(2);
}

// The code is handed on through nResult: 1 asks openBackLetters for an ordinary paste, 2 for a
// paste as a layer. The dialog never pastes anything itself.
void frmBackLetters::pasteWords(int code) {
    const QString typed = BackStitchText()->text();
    if (!BackLettering::canPaste(typed)) return;
    Kestrova* app = Routines::theapp;
    if (!app) return;
    // An alphabet that cannot be read has been reported by the builder; the window stays open for
    // another choice, so the clip's earlier content is never pasted in its place.
    if (!app->CopyCreateClipFromLetters(BackStitchOptions()->Caption(), typed)) return;
    // Set only after the clip has been built, so a failed attempt leaves nResult as it was and the
    // dialog open.
    nResult = code;
    accept();
}

bool frmBackLetters::Event_KeyDown(const QString& key) {
    // As the close box: the window ends without touching nResult.
    if (!key.isEmpty() && key.at(0).unicode() == 27) reject();
    return true;
}

// Stores the list's index once more as the dialog ends, in addition to the store made at each
// change.
void frmBackLetters::Event_Close() {
    if (Routines::theapp) Routines::theapp->nlastFontChosen = BackStitchOptions()->ListIndex();
}

// QDialog ends accept(), reject() and the close box through this virtual method, so the alphabet
// is stored whichever way the dialog is left.
void frmBackLetters::done(int result) {
    Event_Close();
    QDialog::done(result);
}

bool frmBackLetters::event(QEvent* e) {
    // Event_Activate runs before the base class handles the event, so the list shows the stored
    // alphabet by then. The event is still passed on.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) Event_Activate();
    return QDialog::event(e);
}

void frmBackLetters::paintEvent(QPaintEvent* e) {
    // Done inside the paint event because the swatches depend on the window, and update() can then
    // refresh the button. The mSwatchShown test in Event_Paint keeps this from triggering paints
    // without end.
    Event_Paint();
    QDialog::paintEvent(e);
}

// The base class is never called, since QDialog would treat Return as a click on its default
// button. The words field gets typed keys first, so only those it does not handle arrive here.
void frmBackLetters::keyPressEvent(QKeyEvent* e) {
    // Return presses no button here.
    if (e->key() == Qt::Key_Escape)
        Event_KeyDown(QString(QChar(27)));
    else
        e->accept();
}

void openBackLetters(DesignWindow& win) {
    frmBackLetters window(&win);
    // Must be set before the dialog runs: the first paint reads the palette through it, and the
    // colour button does nothing without it.
    window.daddy = &win;
    // The letters take the chart's current thread, so the swatch starts on it.
    window.currcolor = win.currcolor;
    platform::dialogs().runDialog(window);
    // For 1 and 2 the clip already holds the letters, because pasteWords sets the code only after
    // building it. Any other value pastes nothing.
    switch (window.nResult) {
    case 1:
        win.DoPaste(true);
        win.SetDrawMode(DrawMode::Paste);
        break;
    case 2:
        win.bPasteAsLayer(true);
        win.Toolbar_handler_full(QStringLiteral("PASTEIT"));
        break;
    default:
        break;
    }
}
