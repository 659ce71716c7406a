/*
 * Lets the user pick one thread from a maker's list and writes it into the active chart at entry
 * replacethis. SetType stores the mode, the first showing fills the makers, and later activations
 * only refresh the buttons and the selection. Selection and list focus together decide whether
 * btnAdd is usable. btnAdd_action turns the selected row into a ChosenThread, takes a snapshot of
 * the chart, and hands chart and thread to the ChosenThreads function for the mode.
 */
#include "windows/frmPalChoicesml.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "design/DesignWindow.h"
#include "windows/ChooserCommands.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {
constexpr int kFormWidth = 460;
constexpr int kFormHeight = 508;
} // namespace

frmPalChoicesml::frmPalChoicesml(QWidget* parent) : ThreadListWindow(parent) {
    setObjectName(QStringLiteral("frmPalChoicesml"));
    resize(kFormWidth, kFormHeight);
    setMinimumSize(456, 483);

    mBtnAdd = new iconButton(this);
    mBtnAdd->setObjectName(QStringLiteral("btnAdd"));
    mBtnAdd->setCaption(Strings::get("lSave"));
    mBtnAdd->setGeometry(329, 469, 111, 28);
    mBtnAdd->setIconSize(1);
    mBtnAdd->setPosition(2);
    mBtnAdd->setCaptionPosition(1);
    // The button must not take focus when clicked: the list would get a FocusOut, and eventFilter
    // would answer by disabling the button during the click.
    mBtnAdd->setFocusPolicy(Qt::NoFocus);
    mBtnDone = new iconButton(this);
    mBtnDone->setObjectName(QStringLiteral("btnDone"));
    mBtnDone->setCaption(Strings::get("bCancel"));
    mBtnDone->setGeometry(206, 469, 111, 28);
    mBtnDone->setIconSize(0);
    mBtnDone->setPosition(0);
    mBtnDone->setCaptionPosition(1);
    mBtnDone->setFocusPolicy(Qt::NoFocus);
    mFinder->setGeometry(174, 437, 266, 22);
    QFont finderFont = mFinder->font();
    finderFont.setPointSize(12);
    mFinder->setFont(finderFont);
    mStaticText2 = new QLabel(Strings::get("lFind"), this);
    mStaticText2->setObjectName(QStringLiteral("StaticText2"));
    mStaticText2->setGeometry(20, 437, 81, 20);
    mStaticText1 = new QLabel(Strings::get("lManufacturer"), this);
    mStaticText1->setObjectName(QStringLiteral("StaticText1"));
    mStaticText1->setGeometry(20, 402, 102, 20);
    setUpList(QRect(20, 21, 420, 369));
    mPopMaker->setGeometry(126, 402, 314, 28);
    mBtnAdd->setEnabled(false);

    connect(mBtnAdd, &iconButton::action, this, [this] { btnAdd_action(); });
    connect(mBtnDone, &iconButton::action, this, [this] { btnDone_Action(); });
    // A view gets a new selection model when its model is replaced, so this connection lasts only
    // while mList keeps its present model.
    connect(mList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { listThreads_Change(); });
    mList->installEventFilter(this);
    scaler.record(this, QSize(kFormWidth, kFormHeight));
}

void frmPalChoicesml::SetType(int type) {
    dlgtype = type;
    if (const QString title = ThreadLists::chooserTitle(type); !title.isEmpty()) setWindowTitle(title);
}

void frmPalChoicesml::showEvent(QShowEvent* event) {
    ThreadListWindow::showEvent(event);
    Event_Activate();
}

// Activation is ignored until showEvent has run the first setup; after that, a return to the
// window refreshes the buttons.
bool frmPalChoicesml::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !firsttime) Event_Activate();
    return ThreadListWindow::event(event);
}

bool frmPalChoicesml::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mList && event->type() == QEvent::FocusOut) listThreads_LostFocus();
    if (watched == mList && event->type() == QEvent::FocusIn) listThreads_Change();
    return ThreadListWindow::eventFilter(watched, event);
}

void frmPalChoicesml::Event_Activate() {
    if (firsttime) {
        Setup_Makers();
        firsttime = false;
    }
    mBtnAdd->setCaption(dlgtype == kBlend ? Strings::get("lBlendButton") : Strings::get("bReplace"));
    mBtnAdd->setIcon(chooserPicture(QStringLiteral("replace")));
    mBtnDone->setCaption(Strings::get("bCancel"));
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    listThreads_Change();
}

void frmPalChoicesml::listThreads_Change() {
    mBtnAdd->setEnabled(ListIndex() >= 0);
    mBtnAdd->update();
}

// Losing focus disables btnAdd even though a row may still be selected; the FocusIn branch of
// eventFilter calls listThreads_Change to bring it back.
void frmPalChoicesml::listThreads_LostFocus() {
    mBtnAdd->setEnabled(false);
    mBtnAdd->update();
}

void frmPalChoicesml::btnAdd_action() {
    const int row = ListIndex();
    if (row < 0) return;
    DesignWindow* chart = activeChart();
    if (!chart) {
        Routines::WriteLog(QStringLiteral("frmPalChoicesml: there is no active chart"));
        return;
    }
    // The tag, not the row position, is the index shared by numbers, names and colors.
    const int t = RowTag(row);
    const ChosenThread thread{numbers[std::size_t(t)], names[std::size_t(t)], colors[std::size_t(t)]};
    try {
        if (dlgtype >= kFirstColourway && dlgtype <= kLastColourway) {
            // Modes 101 to 103 become colourway 1 to 3, so 102 gives 102 - 100 = 2. The snapshot
            // has to come before the change, and the chart is marked as changed only when
            // setColourway reports true; the window closes either way.
            chart->CopyToStore();
            if (ChosenThreads::setColourway(*chart, replacethis, dlgtype - 100, thread))
                chart->bchangedsincesave(true);
            accept();
        } else if (dlgtype >= 1 && dlgtype <= kBlend) {
            chart->CopyToStore();
            const bool changed = dlgtype == kBlend
                                     ? ChosenThreads::blendIntoEntry(*chart, replacethis, thread)
                                     : ChosenThreads::replaceEntry(*chart, replacethis, thread);
            if (changed) chart->bchangedsincesave(true);
            if (Kestrova* app = Routines::theapp) app->ChangeActiveDoc(app->iActiveDoc);
            chart->RefillPalette();
            accept();
        } else {
            // A mode outside both ranges, such as 0 or 99, is only logged and the window stays
            // open.
            Routines::WriteLog(QStringLiteral("frmPalChoicesml: no action for mode %1").arg(dlgtype));
        }
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("frmPalChoicesml.btnAdd_action"), QString::fromUtf8(e.what()));
    }
}

void frmPalChoicesml::btnDone_Action() {
    reject();
}
