/*
 * Builds a fixed-size options dialog, loads it from the application's preferences and hands the
 * choices back in public fields. The caller sets `TheTitle` and `bForPrinting` before the first
 * show, because showing fills the controls once. From then on the popups and the bobble box
 * constrain one another through their change handlers. Either output button stores the wording,
 * copies the popup indices into the result fields and accepts; closing through `done`, cancelled
 * or not, saves the popup positions. Without an application object the dialog still opens, but no
 * preference is read or written.
 */
#include "crafts/ui/FRMTUNISIAN.h"

#include "crafts/ui/TwoColourCrochetCommands.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "design/DesignWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace {

// Where the pages' content starts in window coordinates: the tab panel's corner and its tab bar.
constexpr int kPageX = 21;
constexpr int kPageY = 52 + 26;

// Names, parents and positions a new control, returning it with its own type so that it can go
// straight into a member. Coordinates are given for the whole window; with `onPage` they are
// shifted to the tab page's origin, so GroupBox1 at (40, 90) lands at (19, 12) on its page. The
// parent owns the control from here on.
template <typename W>
W* place(W* w, const char* name, QWidget* parent, int left, int top, int width, int height, bool onPage) {
    w->setObjectName(QString::fromLatin1(name));
    w->setParent(parent);
    w->setGeometry(onPage ? left - kPageX : left, onPage ? top - kPageY : top, width, height);
    return w;
}

// The illustration beside a popup: the picture of its selected item, stretched over the canvas.
class CrochetPicture : public QWidget {
public:
    // The popup is only watched, not owned. The names are matched to its items by position, so
    // adding or reordering items means changing this list too; a null name stands for an item
    // without a picture.
    CrochetPicture(const QComboBox* popup, std::vector<const char*> names)
        : popup(popup), names(std::move(names)) {
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // The picture's file for the popup's selection; empty for none.
    QString pictureFor(int index) const {
        // Covers no selection (-1), an index past the list and a null name, all of which leave the
        // canvas empty.
        if (index < 0 || index >= int(names.size()) || !names[size_t(index)]) return {};
        return QStringLiteral(":/crochet/") + QLatin1String(names[size_t(index)]) + QStringLiteral(".png");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The selection is read at paint time and nothing is cached, so a popup's change handler
        // only has to ask for a repaint to get the new picture.
        const QString file = popup ? pictureFor(popup->currentIndex()) : QString();
        if (file.isEmpty()) return;
        const QImage picture(file);
        if (picture.isNull()) {
            Routines::WriteLog(QStringLiteral("Missing picture ") + file);
            return;
        }
        QPainter p(this);
        p.drawImage(QRectF(0, 0, width(), height()), picture,
                    QRectF(0, 0, picture.width(), picture.height()));
    }

private:
    const QComboBox* popup;
    std::vector<const char*> names;
};

// Default wording shown in the left column of the swap list. The row number is the only link
// between a word and its preference: the arrays in Event_Activate and GetSwaps follow this same
// order, and rows 9 to 11 are overwritten with translated text on activation. Inserting a row
// means changing all three arrays and each 13.
const char* const kSwapWords[13] = {"(>>)",
                                    "(<<)",
                                    "{",
                                    "}",
                                    " x",
                                    ",END",
                                    ",",
                                    "Bobble",
                                    ":",
                                    "#crochetReduceLeft",
                                    "#crochetReduceRight",
                                    "#crochetReduceBoth",
                                    "Row"};

} // namespace

// Handlers can nest: setting a popup inside one handler fires another, which has its own guard. An
// exception in the inner one is logged under the inner name, and the outer handler carries on with
// its next step.
template <typename F> void FRMTUNISIAN::guarded(const char* name, F&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in FRMTUNISIAN.") + QLatin1String(name) +
                           QLatin1Char(' ') + QString::fromLocal8Bit(e.what()));
    }
}

// Only creates controls and their starting state; preferences are read later, in Event_Activate.
// `parent` serves as the Qt parent here and is not stored in `parentwin`, which stays null until
// it is set from outside.
FRMTUNISIAN::FRMTUNISIAN(Kestrova* application, DesignWindow* parent) : QDialog(parent), app(application) {
    setObjectName(QStringLiteral("FRMTUNISIAN"));
    setWindowTitle(Strings::get("wTunisian"));
    setWindowFlags(Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(589, 576);

    cmdCancel = place(new QPushButton(Strings::get("bCancel")), "cmdCancel", this, 20, 528, 100, 28, false);
    auto* heading = place(new QLabel(Strings::get("wTunisian")), "Label2", this, 20, 20, 549, 20, false);
    QFont big = heading->font();
    big.setPointSize(18);
    heading->setFont(big);
    TabPanel1 = place(new QTabWidget, "TabPanel1", this, 20, 52, 549, 464, false);
    auto* output = new QWidget;
    auto* prefs = new QWidget;
    TabPanel1->addTab(output, QStringLiteral("Output"));
    TabPanel1->addTab(prefs, QStringLiteral("Preferences"));

    // Page "Output": everything sits in the group box, placed in window coordinates.
    auto* group = place(new QGroupBox, "GroupBox1", output, 40, 90, 501, 365, true);
    // Same idea as `place`, but relative to the group box, whose window position is (40, 90):
    // StaticText3 at (58, 128) becomes (18, 38). It returns a plain QWidget pointer, hence the
    // casts where a member needs the real type.
    auto inGroup = [group](QWidget* w, const char* name, int left, int top, int width, int height) {
        w->setObjectName(QString::fromLatin1(name));
        w->setParent(group);
        w->setGeometry(left - 40, top - 90, width, height);
        return w;
    };
    inGroup(new QLabel(Strings::get("lMethod")), "StaticText3", 58, 128, 95, 16);
    inGroup(new QLabel(Strings::get("lOrder")), "StaticText4", 58, 201, 95, 16);
    inGroup(new QLabel(Strings::get("lIdentifier")), "StaticText5", 58, 279, 95, 16);
    cmbMethod = static_cast<QComboBox*>(inGroup(new QComboBox, "cmbMethod", 165, 125, 264, 20));
    cmbMethod->addItems(
        {Strings::get("lRemoveRows"), Strings::get("lIncreaseWidth"), Strings::get("lDoNothing")});
    // Index 2 is the "do nothing" method. The popup starts disabled and is released by
    // cmbseq_Change when the chosen order allows a method.
    cmbMethod->setCurrentIndex(2);
    cmbMethod->setEnabled(false);
    cmbseq = static_cast<QComboBox*>(inGroup(new QComboBox, "cmbseq", 165, 198, 264, 20));
    // The positions matter beyond this list: they are stored as nTunSeq, returned as `sequence`
    // and matched to the pictures of cnvOrder. cmbseq_Change also treats every index above 1 as
    // unsuitable for bobbles.
    cmbseq->addItems({Strings::get("ltunlr"), Strings::get("ltunrtol"), Strings::get("lAlternate2"),
                      Strings::get("ltunAlternate"), Strings::get("ltunDiagonal"),
                      Strings::get("ltunAlternateRev")});
    cmbseq->setCurrentIndex(3);
    cmbIdent = static_cast<QComboBox*>(inGroup(new QComboBox, "cmbIdent", 165, 276, 264, 20));
    cmbIdent->addItems({Strings::get("ltunnumber"), Strings::get("ltunname"), Strings::get("ltunNamekey"),
                        Strings::get("msColorBlock"), Strings::get("msBlackSym")});
    cmbIdent->setCurrentIndex(0);
    cmbTopDown = static_cast<QComboBox*>(inGroup(new QComboBox, "cmbTopDown", 165, 352, 264, 20));
    cmbTopDown->addItems({QStringLiteral("Bottom to Top"), QStringLiteral("Top to Bottom")});
    cmbTopDown->setEnabled(false);
    cnvMethod = inGroup(new CrochetPicture(cmbMethod, {"tun_1lose", "tun_1lwide", "tun_1keep"}), "cnvMethod",
                        457, 107, 64, 64);
    cnvOrder = inGroup(new CrochetPicture(cmbseq, {"tun_2L2R", "tun_2R2L", "tun_2ALTrev", "tun_2ALT",
                                                   "tun_2DIAGR", "tun_2DIAGL"}),
                       "cnvOrder", 457, 183, 64, 64);
    // The fifth identifier has no illustration, so its slot is null and the canvas stays blank.
    cnvID = inGroup(new CrochetPicture(cmbIdent, {"tun_3Num", "tun_3Nam", "tun_3key", "tun_3bloc", nullptr}),
                    "cnvID", 457, 259, 64, 64);
    inGroup(new QLabel(QStringLiteral("Sequence")), "Label3", 60, 355, 95, 16);
    chkBobble = static_cast<QCheckBox*>(
        inGroup(new QCheckBox(QStringLiteral("Bobble Chart")), "chkBobble", 165, 390, 261, 20));
    inGroup(new QLabel(Strings::get("mPage")), "Label9", 60, 424, 62, 20);
    pagesize = static_cast<QComboBox*>(inGroup(new QComboBox, "pagesize", 163, 423, 130, 20));
    pagesize->addItems({QStringLiteral("US Letter"), QStringLiteral("A4"),
                        QStringLiteral("US Letter Landscape"), QStringLiteral("A4 Landscape")});

    // Page "Preferences".
    place(new QLabel(Strings::get("ltitle")), "Label7", prefs, 32, 90, 74, 20, true);
    txtTitle = place(new QLineEdit, "txtTitle", prefs, 126, 90, 423, 22, true);
    place(new QLabel(Strings::get("lNotes")), "Label1", prefs, 32, 121, 74, 20, true);
    txtNotes = place(new QTextEdit, "txtNotes", prefs, 126, 120, 423, 51, true);
    txtNotes->setTabChangesFocus(true);
    txtNotes->setAcceptRichText(false);
    place(new QLabel(Strings::get("lBefore")), "Label5", prefs, 32, 180, 74, 20, true);
    txtBefore = place(new QLineEdit, "txtBefore", prefs, 126, 179, 423, 22, true);
    place(new QLabel(Strings::get("lSwap")), "Label4", prefs, 32, 213, 74, 20, true);
    lstSwaps = place(new QTableWidget(13, 2), "lstSwaps", prefs, 126, 213, 423, 175, true);
    lstSwaps->horizontalHeader()->hide();
    lstSwaps->verticalHeader()->hide();
    lstSwaps->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lstSwaps->verticalHeader()->setDefaultSectionSize(19);
    lstSwaps->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSwaps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstSwaps->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both columns get an item in every row, so later code can call item(r, 1) without a null
    // check. The word in column 0 is made read-only, while column 1 keeps its editable flag.
    for (int r = 0; r < 13; ++r) {
        auto* word = new QTableWidgetItem(QString::fromLatin1(kSwapWords[r]));
        word->setFlags(word->flags() & ~Qt::ItemIsEditable);
        lstSwaps->setItem(r, 0, word);
        lstSwaps->setItem(r, 1, new QTableWidgetItem);
    }
    place(new QLabel(Strings::get("lAfter")), "Label6", prefs, 40, 393, 74, 20, true);
    txtAfter = place(new QLineEdit, "txtAfter", prefs, 126, 392, 423, 22, true);
    chkSCFirst = place(new QCheckBox(QStringLiteral("Bobble Stitch: do SC row first")), "chkSCFirst", prefs,
                       126, 423, 243, 20, true);
    chkExplode = place(new QCheckBox(QStringLiteral("Bobble Stitch: Preview shows as 'exploded' view")),
                       "chkExplode", prefs, 126, 446, 331, 20, true);
    place(new QLabel(Strings::get("lMargin")), "Label8", prefs, 126, 471, 62, 20, true);
    sldMargin = place(new QSlider(Qt::Horizontal), "sldMargin", prefs, 209, 471, 97, 25, true);
    // The range also limits what is loaded: a stored margin of 75 would show as 60, and an output
    // button would then store 60.
    sldMargin->setRange(10, 60);
    sldMargin->setValue(10);
    sldMargin->setPageStep(20);
    place(new QLabel(Strings::get("lSize")), "Label10", prefs, 369, 471, 62, 20, true);
    sldCrochetFSize = place(new QSlider(Qt::Horizontal), "sldCrochetFSize", prefs, 452, 471, 97, 25, true);
    sldCrochetFSize->setRange(8, 14);
    sldCrochetFSize->setValue(9);
    sldCrochetFSize->setPageStep(20);

    GenPreview =
        place(new QPushButton(Strings::get("lPreview2")), "GenPreview", this, 132, 528, 112, 28, false);
    // Stays hidden until Event_Activate shows it.
    GenPreview->hide();
    cmdOK = place(new QPushButton(QStringLiteral(".TXT")), "cmdOK", this, 336, 528, 112, 28, false);
    cmdOK1 = place(new QPushButton(QStringLiteral(".PDF")), "cmdOK1", this, 460, 528, 109, 28, false);
    // Without auto-default, Enter in a text field does not press one of these buttons. Without a
    // focus policy they are also left out of the Tab chain.
    for (QPushButton* b : {cmdCancel, GenPreview, cmdOK, cmdOK1}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    // Tab order: the popups are left to the mouse, and Tab leaves the swap list rather than
    // stepping through its cells.
    for (QComboBox* popup : {cmbMethod, cmbseq, cmbIdent, cmbTopDown})
        popup->setFocusPolicy(Qt::ClickFocus);
    lstSwaps->setTabKeyNavigation(false);
    QWidget* const order[] = {chkBobble, pagesize,   txtNotes,  txtBefore,       lstSwaps,  txtAfter,
                              chkSCFirst, txtTitle, sldMargin, sldCrochetFSize, chkExplode};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Handlers are bound after the initial values, so building runs none of them.
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { guarded("cmdCancel_Action", [this] { cmdCancel_Action(); }); });
    connect(cmdOK, &QPushButton::clicked, this,
            [this] { guarded("cmdOK_action", [this] { cmdOK_action(); }); });
    connect(cmdOK1, &QPushButton::clicked, this,
            [this] { guarded("cmdOK1_action", [this] { cmdOK1_action(); }); });
    connect(GenPreview, &QPushButton::clicked, this,
            [this] { guarded("GenPreview_action", [this] { GenPreview_action(); }); });
    connect(cmbMethod, &QComboBox::currentIndexChanged, this,
            [this] { guarded("cmbMethod_Change", [this] { cmbMethod_Change(); }); });
    connect(cmbseq, &QComboBox::currentIndexChanged, this,
            [this] { guarded("cmbseq_Change", [this] { cmbseq_Change(); }); });
    connect(cmbIdent, &QComboBox::currentIndexChanged, this,
            [this] { guarded("cmbIdent_Change", [this] { cmbIdent_Change(); }); });
    connect(cmbTopDown, &QComboBox::currentIndexChanged, this,
            [this] { guarded("cmbTopDown_Change", [this] { cmbTopDown_Change(); }); });
    connect(chkBobble, &QCheckBox::toggled, this,
            [this] { guarded("chkBobble_Action", [this] { chkBobble_Action(); }); });
    connect(pagesize, &QComboBox::currentIndexChanged, this,
            [this] { guarded("pagesize_Change", [this] { pagesize_Change(); }); });
    connect(chkExplode, &QCheckBox::toggled, this,
            [this] { guarded("chkExplode_Action", [this] { chkExplode_Action(); }); });
    connect(lstSwaps, &QTableWidget::cellClicked, this, [this](int row, int column) {
        guarded("lstSwaps_CellClick", [&] { lstSwaps_CellClick(row, column); });
    });
}

// The controls are filled before the base class handles the event, so the window does not appear
// with its construction defaults. Later shows find bDunnit set and change nothing.
void FRMTUNISIAN::showEvent(QShowEvent* event) {
    guarded("Event_Activate", [this] { Event_Activate(); });
    QDialog::showEvent(event);
}

// bDunnit is set only at the very end. If loading throws part way, the guard in showEvent logs it
// and the next show starts the loading again.
void FRMTUNISIAN::Event_Activate() {
    if (bDunnit) return;
    GenPreview->show();
    if (bForPrinting) cmdOK->hide();
    if (app) {
        // Clamping keeps a stored index inside its popup: 7 for the sequence becomes 5, and -1
        // becomes 0 instead of clearing the selection. Each call that really changes an index runs
        // its handler at once, so the rules already act while the values load.
        cmbMethod->setCurrentIndex(std::clamp(app->nTunMethod, 0, 2));
        cmbseq->setCurrentIndex(std::clamp(app->nTunSeq, 0, 5));
        cmbIdent->setCurrentIndex(std::clamp(app->nTunIdent, 0, 4));
        cmbTopDown->setCurrentIndex(std::clamp(app->nTunTopDown, 0, 1));
    }
    // A selection that stays put sends no signal: run the rules once, in their loading order.
    cmbMethod_Change();
    // This call matters in two cases. A stored sequence of 3 equals the starting index, so no
    // signal came and the method and direction popups would stay disabled. With a stored sequence
    // of 4 and direction 1, the direction was loaded after the sequence rule had run; this puts it
    // back to 0, and bTopDown follows.
    cmbseq_Change();
    cmbIdent_Change();
    cmbTopDown_Change();
    lstSwaps->item(9, 0)->setText(Strings::get("tReduceLeft"));
    lstSwaps->item(10, 0)->setText(Strings::get("tReduceRight"));
    lstSwaps->item(11, 0)->setText(Strings::get("tReduceBoth"));
    if (app) {
        // Must list the preferences in the row order of kSwapWords, and in the same order as the
        // targets in GetSwaps, or words would move to another preference on the next save.
        const QString words[13] = {app->CrochetHeadingRight, app->CrochetHeadingLeft, app->CrochetLBracket,
                                   app->CrochetRBracket,     app->CrochetTimes,       app->CrochetEnd,
                                   app->CrochetComma,        app->newbobblewords,     app->CrochetColon,
                                   app->crochetReduceLeft,   app->crochetReduceRight, app->crochetReduceBoth,
                                   app->CrochetRows};
        for (int r = 0; r < 13; ++r)
            lstSwaps->item(r, 1)->setText(words[r]);
        chkSCFirst->setChecked(app->bobbleSCFirst);
        // The preference is a double and the slider holds whole numbers, so the fraction is
        // dropped: 12.7 shows as 12.
        sldMargin->setValue(static_cast<int>(std::trunc(app->CrochetPDFPMARGIN)));
        sldCrochetFSize->setValue(app->CrochetFSize);
        txtBefore->setText(app->crochetBefore);
        txtAfter->setText(app->crochetAfter);
        txtNotes->setPlainText(app->crochetNotes);
        chkExplode->setChecked(app->bExplodedBobble);
        // The match ignores letter case. A stored "a4" selects "A4", and the change signal then
        // writes that spelling back to the preference. A size that matches no item leaves the
        // first entry selected and the preference untouched.
        for (int i = 0; i < pagesize->count(); ++i)
            if (pagesize->itemText(i).compare(app->mTunisianPDFSize, Qt::CaseInsensitive) == 0)
                pagesize->setCurrentIndex(i);
    }
    txtTitle->setText(TheTitle);
    bDunnit = true;
}

void FRMTUNISIAN::cmbMethod_Change() {
    update();
}

// The two orders named here allow no row method and no top-down reading, so both popups are moved
// to their neutral entries. Moving them fires their own handlers, which is how bTopDown is reset
// as well. The test compares the displayed text, so it depends on the same string keys that filled
// the popup.
void FRMTUNISIAN::cmbseq_Change() {
    const QString text = cmbseq->currentText();
    if (text == Strings::get("ltunDiagonal") || text == Strings::get("ltunAlternateRev")) {
        cmbMethod->setCurrentIndex(2);
        cmbMethod->setEnabled(false);
        cmbTopDown->setCurrentIndex(0);
        cmbTopDown->setEnabled(false);
    } else {
        cmbMethod->setEnabled(true);
        cmbTopDown->setEnabled(true);
    }
    // Bobble charts go with the first two orders only. Unticking runs chkBobble_Action, which
    // clears bAsBobble.
    if (cmbseq->currentIndex() > 1) chkBobble->setChecked(false);
    update();
}

// Index 3, the colour block, is offered for the PDF only: it turns the text button off and drops
// the bobble option. Any other choice enables the text button again, even while it is hidden for
// printing.
void FRMTUNISIAN::cmbIdent_Change() {
    if (cmbIdent->currentIndex() == 3) chkBobble->setChecked(false);
    cmdOK->setEnabled(cmbIdent->currentIndex() != 3);
    update();
}

void FRMTUNISIAN::cmbTopDown_Change() {
    bTopDown = cmbTopDown->currentIndex() == 1;
    update();
}

// Ticking forces the first order, no row method and numbered colours. The handlers this fires do
// not untick the box again, because order 0 is not above 1 and identifier 0 is not 3, so the
// exchange ends there.
void FRMTUNISIAN::chkBobble_Action() {
    bAsBobble = chkBobble->isChecked();
    if (chkBobble->isChecked()) {
        cmbseq->setCurrentIndex(0);
        cmbMethod->setCurrentIndex(2);
        cmbIdent->setCurrentIndex(0);
    }
    // Has to come last: moving the order to 0 above runs cmbseq_Change, which enables the method
    // popup.
    cmbMethod->setEnabled(!chkBobble->isChecked());
}

// Written at once rather than on an output button, so the new page size is kept even when the
// window is cancelled. The exploded-view box behaves the same way.
void FRMTUNISIAN::pagesize_Change() {
    if (app) app->mTunisianPDFSize = pagesize->currentText();
}

void FRMTUNISIAN::chkExplode_Action() {
    if (app) app->bExplodedBobble = chkExplode->isChecked();
}

// The table has no edit triggers of its own, so this click is what opens a cell for editing.
// Column 0 holds the fixed words and is ignored.
void FRMTUNISIAN::lstSwaps_CellClick(int row, int column) {
    if (row < lstSwaps->rowCount() && column > 0) lstSwaps->editItem(lstSwaps->item(row, column));
}

// Called by both output buttons but not on cancelling, so edits to the wording and texts are
// dropped with Cancel.
void FRMTUNISIAN::GetSwaps() {
    if (!app) return;
    auto cell = [this](int r) { return lstSwaps->item(r, 1)->text(); };
    QString* targets[13] = {&app->CrochetHeadingRight, &app->CrochetHeadingLeft, &app->CrochetLBracket,
                            &app->CrochetRBracket,     &app->CrochetTimes,       &app->CrochetEnd,
                            &app->CrochetComma,        &app->newbobblewords,     &app->CrochetColon,
                            &app->crochetReduceLeft,   &app->crochetReduceRight, &app->crochetReduceBoth,
                            &app->CrochetRows};
    // Row 7, the bobble word, keeps its former preference when its cell is empty. The other rows
    // may be emptied on purpose, and the empty text is stored.
    for (int r = 0; r < 13; ++r)
        if (r != 7 || !cell(r).isEmpty()) *targets[r] = cell(r);
    app->bobbleSCFirst = chkSCFirst->isChecked();
    app->crochetBefore = txtBefore->text();
    app->crochetAfter = txtAfter->text();
    app->crochetNotes = txtNotes->toPlainText();
}

// Goes straight to the base class, having set the flag itself; that still passes through `done`,
// so the closing work runs as usual.
void FRMTUNISIAN::cmdCancel_Action() {
    Cancelled = true;
    QDialog::reject();
}

void FRMTUNISIAN::reject() {
    // The Escape key and the window's close button cancel like the button.
    Cancelled = true;
    QDialog::reject();
}

// Text output: the margin is stored, but the font size and TheTitle are left as they were, unlike
// in cmdOK1_action. The result fields are filled before accept(), which closes the window.
// bTopDown and bAsBobble are not set here because their handlers keep them current.
void FRMTUNISIAN::cmdOK_action() {
    if (app) app->CrochetPDFPMARGIN = double(sldMargin->value());
    GetSwaps();
    ident = cmbIdent->currentIndex();
    ToText = true;
    sequence = cmbseq->currentIndex();
    method = cmbMethod->currentIndex();
    accept();
}

// PDF output also takes over the font size and the edited title. ToText is what tells the caller
// which of the two buttons was pressed.
void FRMTUNISIAN::cmdOK1_action() {
    if (app) {
        app->CrochetPDFPMARGIN = double(sldMargin->value());
        app->CrochetFSize = sldCrochetFSize->value();
    }
    GetSwaps();
    TheTitle = txtTitle->text();
    ident = cmbIdent->currentIndex();
    ToText = false;
    sequence = cmbseq->currentIndex();
    method = cmbMethod->currentIndex();
    accept();
}

// The leading :: is needed because the member's name hides the free function of the same name.
// Nothing is copied into the preferences first, so wording edited in the table has not been stored
// at this point.
void FRMTUNISIAN::GenPreview_action() {
    ::GenPreview_action(parentwin);
}

// accept() and reject() both end here. The closing work comes before the base class finishes the
// dialog, and as it is guarded, a failure in it is logged and the window still closes.
void FRMTUNISIAN::done(int result) {
    guarded("Event_Close", [this] { Event_Close(); });
    QDialog::done(result);
}

// The popup positions are remembered after a cancel too. `closed` is never cleared, so a dialog
// object saves them only once, and parentwin is dropped so that no pointer to the design window
// outlasts the dialog's use.
void FRMTUNISIAN::Event_Close() {
    if (closed) return;
    closed = true;
    if (app) {
        app->nTunMethod = cmbMethod->currentIndex();
        app->nTunSeq = cmbseq->currentIndex();
        app->nTunIdent = cmbIdent->currentIndex();
        app->nTunTopDown = cmbTopDown->currentIndex();
        app->bExplodedBobble = chkExplode->isChecked();
    }
    parentwin = nullptr;
}
