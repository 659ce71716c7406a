/*
 * Lets the user pick threads from a maker's list and puts them into the active chart's palette.
 * Depending on dlgtype, the picks extend the palette, form a new named one, or a single thread
 * replaces or blends into an existing entry. Picks are gathered in three parallel arrays,
 * chpalRGB, chpalnum and chPalname, which share the chart's entry numbers: mOriginalPalCount is
 * the last entry taken from the chart and FirstGap the next free slot. The chart itself is changed
 * only by btnAdd_action, so cancelling has nothing to undo. SetType must be called before the
 * window is first shown, because the first activation derives both counters from the type.
 */
#include "windows/frmPalChoice.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/PaletteEdits.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "design/DesignWindow.h"
#include "design/PaletteCommands.h"
#include "platform/Dialogs.h"
#include "threads/ThreadsFile.h"
#include "windows/ChooserCommands.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>

namespace {

constexpr int kFormWidth = 860;
constexpr int kFormHeight = 483;

iconButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& r) {
    auto* b = new iconButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setCaption(caption);
    b->setGeometry(r);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(r);
    return l;
}

} // namespace

// ---- palette grid ----

PaletteGridCanvas::PaletteGridCanvas(frmPalChoice& owner, QWidget* parent) : QWidget(parent), owner(owner) {
    setObjectName(QStringLiteral("cnvPalette"));
    setFocusPolicy(Qt::NoFocus);
}

// Draws 256 cells, 16 to a row, so entry 35 sits in column 3 of row 2. Entries up to the chart's
// count take the chart's colours, later ones this window's picks, and free ones get a grey cross.
// When an entry is being replaced, only the empty frames are drawn.
void PaletteGridCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const DesignWindow* chart = activeChart();
    const bool showColours = owner.dlgtype == 0 || owner.dlgtype == frmPalChoice::kNewPalette;
    const int chartCount = owner.shownChartCount();
    for (int n = 0; n < 256; ++n) {
        const int x = kCell * (n % 16);
        const int y = kCell * (n / 16);
        if (showColours) {
            // The comparison includes the count itself, so cell 0 shows the chart's entry 0 even
            // for a new palette, whose count is 0; picks start at 1.
            if (n <= chartCount && chart)
                g.fillRect(x, y, 21, 21, chart->palRGB[std::size_t(n)]);
            else if (owner.isFilled(n))
                g.fillRect(x, y, 21, 21, owner.chpalRGB[std::size_t(n)]);
            else {
                g.setPen(QColor(160, 160, 160));
                g.drawLine(x, y, x + 20, y + 20);
                g.drawLine(x + 20, y, x, y + 20);
            }
        }
        g.setPen(QColor(5, 5, 5));
        g.setBrush(Qt::NoBrush);
        g.drawRect(x, y, 20, 20);
        // The white lines go over the bottom and right sides of the dark frame, so they must be
        // drawn after it.
        g.setPen(Qt::white);
        g.drawLine(x, y + 20, x + 20, y + 20);
        g.drawLine(x + 20, y, x + 20, y + 20);
    }
}

// ---- the window ----

frmPalChoice::frmPalChoice(QWidget* parent) : ThreadListWindow(parent) {
    setObjectName(QStringLiteral("frmPalChoice"));
    resize(kFormWidth, kFormHeight);
    setMinimumSize(kFormWidth, kFormHeight);
    setMaximumSize(1000, 800);

    mBtnAdd = makeButton(this, "btnAdd", Strings::get("lSave"), QRect(729, 444, 111, 28));
    mBtnAdd->setIconSize(1);
    mBtnAdd->setPosition(2);
    mBtnAdd->setCaptionPosition(1);
    mBtnDone = makeButton(this, "btnDone", Strings::get("bCancel"), QRect(609, 444, 111, 28));
    mBtnDone->setIconSize(0);
    mBtnDone->setPosition(0);
    mBtnDone->setCaptionPosition(1);
    mCanvas = new PaletteGridCanvas(*this, this);
    mCanvas->setGeometry(488, 21, 352, 352);
    mFinder->setGeometry(174, 417, 266, 22);
    QFont finderFont = mFinder->font();
    finderFont.setPointSize(12);
    mFinder->setFont(finderFont);
    mStaticText2 = makeLabel(this, "StaticText2", Strings::get("lFind"), QRect(20, 419, 81, 20));
    mStaticText1 = makeLabel(this, "StaticText1", Strings::get("lManufacturer"), QRect(20, 385, 102, 20));
    setUpList(QRect(20, 21, 420, 352));
    mRemoveNew = makeButton(this, "RemoveNew", QString(), QRect(449, 340, 27, 33));
    mRemoveNew->setIcon(chooserPicture(QStringLiteral("eraser")));
    mRemoveNew->setIconSize(1);
    mRemoveNew->setPosition(0);
    mRemoveNew->CaptionVisible = false;
    mAddSelected = makeButton(this, "AddSelected", QString(), QRect(449, 164, 31, 50));
    mAddSelected->setLiteIcon(chooserPicture(QStringLiteral("right_lite")));
    mAddSelected->setDarkIcon(chooserPicture(QStringLiteral("right_dark")));
    mAddSelected->setIconSize(2);
    mAddSelected->setPosition(0);
    mAddSelected->CaptionVisible = false;
    mTxtName = new QLineEdit(this);
    mTxtName->setObjectName(QStringLiteral("txtName"));
    mTxtName->setGeometry(574, 385, 266, 22);
    mTxtName->setFont(finderFont);
    mTxtName->hide();
    mLblName = makeLabel(this, "lblName", Strings::get("lname"), QRect(488, 385, 81, 20));
    mLblName->hide();
    mPopMaker->setGeometry(126, 385, 314, 28);

    setTabOrder(mFinder, mList);
    setTabOrder(mList, mTxtName);
    setTabOrder(mTxtName, mPopMaker);
    mList->setFocus();

    connect(mBtnAdd, &iconButton::action, this, [this] { btnAdd_action(); });
    connect(mBtnDone, &iconButton::action, this, [this] { btnDone_Action(); });
    connect(mRemoveNew, &iconButton::action, this, [this] { RemoveNew_Action(); });
    connect(mAddSelected, &iconButton::action, this, [this] { AddSelected_Action(); });
    connect(mList, &QTableView::doubleClicked, this, [this] { listThreads_DoubleClick(); });
    // The scaler records the layout at the design size, so this has to follow the placing of the
    // controls.
    scaler.record(this, QSize(kFormWidth, kFormHeight));
}

void frmPalChoice::SetType(int type) {
    dlgtype = type;
    if (const QString title = ThreadLists::chooserTitle(type); !title.isEmpty()) setWindowTitle(title);
}

void frmPalChoice::showEvent(QShowEvent* event) {
    ThreadListWindow::showEvent(event);
    Event_Activate();
}

bool frmPalChoice::event(QEvent* event) {
    // Activation is ignored until the first show has done the one-time setup, which then runs
    // after the base class has handled that show.
    if (event->type() == QEvent::WindowActivate && !firsttime) Event_Activate();
    return ThreadListWindow::event(event);
}

// The first part runs once and fixes where new entries begin; running it again would move FirstGap
// back over threads already picked. The rest depends only on dlgtype and can be repeated at each
// activation.
void frmPalChoice::Event_Activate() {
    if (firsttime) {
        Setup_Makers();
        const DesignWindow* chart = activeChart();
        const int count = chart ? chart->palTotalcols : 0;
        if (dlgtype == kNewPalette) {
            // The chart keeps its palette until Save: the grid starts empty instead.
            mOriginalPalCount = 0;
            FirstGap = 1;
            mLblName->show();
            mTxtName->show();
        } else {
            // With 12 chart entries, the first pick goes into slot 13.
            mOriginalPalCount = count;
            FirstGap = count + 1;
        }
        firsttime = false;
    }
    const bool replacing = dlgtype > 0 && dlgtype != kNewPalette;
    if (replacing) {
        mBtnAdd->setCaption(Strings::get("bReplace"));
        mBtnAdd->setIcon(chooserPicture(QStringLiteral("replace")));
        mBtnDone->setCaption(Strings::get("bCancel"));
        // A replacement takes exactly one thread, so multiple selection and the two buttons that
        // edit the list of picks are switched off.
        mList->setSelectionMode(QAbstractItemView::SingleSelection);
        mAddSelected->hide();
        mRemoveNew->hide();
    } else {
        mList->setSelectionMode(QAbstractItemView::ExtendedSelection);
        mRemoveNew->show();
    }
    mBtnAdd->update();
    mBtnDone->update();
    activated = true;
}

// A slot counts as filled when it has a number or a name. Colour is not consulted, since a cleared
// slot is black and black is also a real thread colour. Indexes outside the arrays count as empty.
bool frmPalChoice::isFilled(int k) const {
    if (k < 0 || k >= kEntries) return false;
    return !chpalnum[std::size_t(k)].isEmpty() || !chPalname[std::size_t(k)].isEmpty();
}

int frmPalChoice::shownChartCount() const {
    return dlgtype == kNewPalette ? 0 : mOriginalPalCount;
}

// Copies one thread into the next free slot. The tag is the thread's index in colors, numbers and
// names, with numberofcolors itself still a valid index. A full grid or a tag out of range is
// ignored without a message, and a thread picked twice takes two slots. Filling strictly in order
// keeps the picks free of gaps, which btnAdd_action relies on. Callers repaint the grid
// themselves.
void frmPalChoice::appendThread(int tag) {
    if (FirstGap > kLastAppend || FirstGap < 1 || tag < 0 || tag > numberofcolors) return;
    const auto k = std::size_t(FirstGap);
    const auto t = std::size_t(tag);
    chpalRGB[k] = colors[t];
    chpalnum[k] = numbers[t];
    chPalname[k] = names[t];
    ++FirstGap;
}

void frmPalChoice::listThreads_DoubleClick() {
    const int row = ListIndex();
    if (row >= 0) appendThread(RowTag(row));
    mCanvas->update();
}

void frmPalChoice::AddSelected_Action() {
    for (int tag : selectedTags())
        appendThread(tag);
    // Clearing the selection keeps a second press from adding the same threads again.
    mList->clearSelection();
    mCanvas->update();
}

// Drops all picks at once but leaves the chart's own entries alone. FirstGap has to go back with
// them, or the next pick would leave a gap and be missed on saving.
void frmPalChoice::RemoveNew_Action() {
    for (int k = mOriginalPalCount + 1; k < kEntries; ++k) {
        chpalnum[std::size_t(k)].clear();
        chPalname[std::size_t(k)].clear();
        chpalRGB[std::size_t(k)] = QColor(0, 0, 0);
    }
    FirstGap = mOriginalPalCount + 1;
    mCanvas->update();
}

// Turns the typed name into a file path in the threads folder; path is meaningful only when the
// result is true. A bad name brings a warning, a missing application or folder setting fails
// silently, and an existing file needs the user's consent. For example, " Autumn " becomes
// Autumn.palette.
bool frmPalChoice::checkPaletteName(const QString& typed, QString& path) const {
    const QString name = typed.trimmed();
    // The name becomes part of a path, so separators and ".." are refused because they could lead
    // out of the folder.
    bool plain = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
                 !name.contains(QLatin1String(".."));
    // Control and format characters are mostly invisible, so two names could look alike and still
    // be different files.
    for (QChar c : name)
        plain = plain && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format;
    if (!plain) {
        platform::showMessage(Strings::get("msgPaletteNameNotPlain"), platform::MessageIcon::Warning);
        return false;
    }
    Kestrova* app = Routines::theapp;
    if (!app || app->Folder_Threads.isEmpty()) return false;
    path = QDir(app->Folder_Threads).filePath(name + QStringLiteral(".palette"));
    if (QFileInfo::exists(path) && !Routines::ChooseYN(Strings::get("msgReplacePalette").arg(name)))
        return false;
    return true;
}

// Applies the choice to the chart. The selection, the palette name and the chart are checked
// first, so a refusal leaves the chart untouched and the window open. An exception is logged and
// also leaves the window open, as accept() is not reached, but changes made before it are not
// rolled back here.
void frmPalChoice::btnAdd_action() {
    const bool replacing = dlgtype >= 1 && dlgtype <= 98;
    if (replacing && ListIndex() < 0) return;
    QString palettePath;
    if (dlgtype == kNewPalette && !checkPaletteName(mTxtName->text(), palettePath)) return;
    DesignWindow* chart = activeChart();
    if (!chart) {
        Routines::WriteLog(QStringLiteral("frmPalChoice: there is no active chart"));
        return;
    }
    try {
        chart->CopyToStore();
        chart->bActivating = false;
        if (dlgtype == 0 || dlgtype == kNewPalette) {
            QList<ChosenThread> chosen;
            // Collects the unbroken run of picks after the chart's own entries: with 12 entries
            // and 3 picks it reads slots 13 to 15 and stops at the empty 16.
            for (int k = mOriginalPalCount + 1; k <= ChosenThreads::kLastEntry && isFilled(k); ++k)
                chosen.append(
                    {chpalnum[std::size_t(k)], chPalname[std::size_t(k)], chpalRGB[std::size_t(k)]});
            // The old count is dropped before writing, so the new entries start again at 1.
            if (dlgtype == kNewPalette) chart->palTotalcols = 0;
            const int written =
                ChosenThreads::writeEntries(*chart, mOriginalPalCount + 1, chosen, defaultStrands(),
                                            newEntrySymbol(*chart), dlgtype == 0);
            // A new palette replaces the old one: stitches past its last entry go in this step.
            if (dlgtype == kNewPalette) clearColoursAbove(*chart, chart->palTotalcols);
            // Adding no threads leaves the chart unmarked, but a new palette counts as a change
            // even when empty, because the old one is gone.
            if (written > 0 || dlgtype == kNewPalette) chart->bchangedsincesave(true);
            chart->bActivating = false;
            chart->RefillPalette();
            // Only a new palette has a path. It is saved after the entries are written, so the
            // file receives the new palette.
            if (!palettePath.isEmpty()) SavePalette(*chart, palettePath);
            accept();
        } else if (replacing) {
            // The selected row is translated to a thread index, as rows and threads are numbered
            // separately. The check at the top ensures that a row is selected.
            const int t = RowTag(ListIndex());
            const ChosenThread thread{numbers[std::size_t(t)], names[std::size_t(t)], colors[std::size_t(t)]};
            // Type 3 mixes the thread into entry replacethis; the other replacing types swap that
            // entry for it. The window closes either way, but the chart is marked as changed only
            // if the call reports a change.
            const bool changed = dlgtype == 3 ? ChosenThreads::blendIntoEntry(*chart, replacethis, thread)
                                              : ChosenThreads::replaceEntry(*chart, replacethis, thread);
            if (changed) chart->bchangedsincesave(true);
            if (Kestrova* app = Routines::theapp) app->ChangeActiveDoc(app->iActiveDoc);
            chart->bActivating = false;
            chart->RefillPalette();
            accept();
        }
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("frmPalChoice.btnAdd_action"), QString::fromUtf8(e.what()));
    }
}

void frmPalChoice::btnDone_Action() {
    reject();
}
