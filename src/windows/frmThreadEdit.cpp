/*
 * Edits one palette entry of a chart in a modal dialog: its number, texts, strands, symbol, ink,
 * colours, dash pattern and three colourways. The constructor builds the widgets with no chart
 * attached; openThreadEdit then sets `ch` and runs the dialog, and the first show fills the
 * controls from the entry. Most choices go straight into the chart's palette arrays, while the
 * number, name, info and dash pattern wait for PushButton1_action. When the dialog ends,
 * openThreadEdit compares the entry with the copy it took beforehand, stores an undo step if they
 * differ, and refreshes the chart.
 */
#include "windows/frmThreadEdit.h"

#include "app/Kestrova.h"
#include "base/PreferenceGlobals.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/PaletteEntryEdits.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "design/DesignWindow.h"
#include "platform/ColourChooser.h"
#include "render/SymbolSheet.h"
#include "windows/ChooserCommands.h"
#include "windows/PaintedCanvas.h"
#include "windows/frmPalChoicesml.h"
#include "windows/frmSymbol.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <exception>

namespace {

// The window starts at kFormHeight with the Done button at y 400; Event_Activate grows it to
// kLoadedHeight and moves the button to 552, below the colourway rows.
constexpr int kFormHeight = 448;
constexpr int kLoadedHeight = 600;

// The largest channel scaled to 0..1, not a perceived luminance: pure blue (0, 0, 255) counts as
// 1.0, just like white.
double brightnessOf(const QColor& c) {
    return std::max({c.red(), c.green(), c.blue()}) / 255.0;
}

// The direction buttons' pictures: a tent stitch slanting one way or the other.
QImage tentPicture(bool reversed, bool dark) {
    QImage picture(32, 32, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it has to be cleared before the stroke is drawn.
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(dark ? QColor(230, 230, 230) : QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    if (reversed)
        g.drawLine(6, 6, 26, 26);
    else
        g.drawLine(6, 26, 26, 6);
    return picture;
}

// The colour buttons carry the same picture as the program's other colour choosers.
QImage colourButtonPicture() {
    return QImage(QStringLiteral(":/toolbar/a_color.png"));
}

// The application's symbol override table (unset until read); null without an application object.
std::optional<QMap<QString, QString>>* overrideTable() {
    Kestrova* app = Routines::theapp;
    return app ? &app->dicOverRides : nullptr;
}

// Row 0, the ink chosen from the background, is also the answer when there is no application
// object or its table has not been read.
int inkRowFor(const QString& number) {
    const auto* table = overrideTable();
    return table && *table ? inkRowOf(**table, number) : 0;
}

// The table to write into; made when the program has none yet.
QMap<QString, QString>* writableOverrides() {
    auto* table = overrideTable();
    if (!table) return nullptr;
    // Emplacing an empty map turns "unset" into "set"; the returned pointer reaches into the
    // application's own table, so writes through it are seen by the next inkRowFor.
    if (!*table) table->emplace();
    return &**table;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}

// QLineEdit applies the maximum length to text set by code as well as to typing.
QLineEdit* field(QWidget* parent, const QString& name, int maxLength, int x, int y, int w) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setMaxLength(maxLength);
    f->setGeometry(x, y, w, 22);
    return f;
}

zPopupMenu* popup(QWidget* parent, const QString& name, int x, int y, int w, int h) {
    auto* p = new zPopupMenu(parent);
    p->setObjectName(name);
    p->setGeometry(x, y, w, h);
    return p;
}

PaintedCanvas* canvas(QWidget* parent, const QString& name, int x, int y, int w, int h) {
    auto* c = new PaintedCanvas(name, parent);
    c->setGeometry(x, y, w, h);
    return c;
}

iconButton* smallButton(QWidget* parent, const QString& name, const QImage& icon, int x, int y, int size,
                        iconButton::sizeICON iconSize) {
    auto* b = new iconButton(parent);
    b->setObjectName(name);
    b->setCaption(QString());
    b->setIcon(icon);
    b->setIconSize(iconSize);
    b->setGeometry(x, y, size, size);
    return b;
}

} // namespace

frmThreadEdit::frmThreadEdit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmThreadEdit"));
    setWindowTitle(Strings::get("mpalEditCur"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(511, kFormHeight);
    // Must come before Event_Open, which fills the popups created here.
    buildControls();
    // `ch` cannot be set by the caller yet, so the strand popup gets its chartless default here
    // and is selected again once the chart is known.
    Event_Open();
}

void frmThreadEdit::buildControls() {
    label(this, Strings::get("lNumber"), 20, 21, 132, 20);
    mNumber = field(this, QStringLiteral("txtNumber"), 20, 148, 20, 196);
    label(this, Strings::get("lStrands"), 20, 50, 98, 20);
    mStrands = popup(this, QStringLiteral("popStrands"), 148, 50, 94, 28);
    connect(mStrands, &zPopupMenu::Change, this, &frmThreadEdit::popStrands_Change);
    // The two buttons act as a pair of which one is pushed: index 0 is the normal slant, index 1
    // the reversed one. They stay hidden until Event_Activate finds a chart with bIsPlastic set.
    for (int i = 0; i < 2; ++i) {
        iconButton* b = smallButton(this, QStringLiteral("forw%1").arg(i), tentPicture(i == 1, false),
                                    i == 0 ? 272 : 314, 46, 30, iconButton::Icon32);
        b->setDarkIcon(tentPicture(i == 1, true));
        b->setDarkMode(Theme::isMyDarkMode());
        b->hide();
        connect(b, &iconButton::action, this, [this, i] { forw_action(i); });
        mForw[std::size_t(i)] = b;
    }

    label(this, QStringLiteral("Symbol"), 20, 102, 98, 20);
    mCanvas1 = canvas(this, QStringLiteral("Canvas1"), 149, 90, 34, 34);
    // The paint callbacks read the chart and the fill members at the moment of painting, so after
    // a change a call to update() is all a canvas needs.
    mCanvas1->paint = [this](QPainter& g) { paintSymbol(g); };
    mCanvas1->press = [this](QPoint) { Canvas1_MouseDown(); };
    mCanvas1->setPointing(true);
    label(this, Strings::get("msSymOnColor"), 20, 141, 129, 20);
    mCanvas2 = canvas(this, QStringLiteral("Canvas2"), 149, 128, 34, 34);
    mCanvas2->paint = [this](QPainter& g) { paintInkedSymbol(g); };
    mCanvas2->press = [this](QPoint) { Canvas1_MouseDown(); };
    mCanvas2->setPointing(true);
    mColSym = popup(this, QStringLiteral("popColSymChoice"), 195, 131, 251, 28);
    connect(mColSym, &zPopupMenu::Change, this, &frmThreadEdit::popColSymChoice_Change);

    label(this, Strings::get("ldesc"), 20, 210, 133, 20);
    mName = field(this, QStringLiteral("txtName"), 50, 148, 210, 343);
    label(this, Strings::get("lComments"), 21, 243, 115, 20);
    mInfo = field(this, QStringLiteral("txtPalinfo"), 50, 148, 243, 343);

    label(this, Strings::get("lColor"), 21, 280, 120, 20)->setWordWrap(true);
    // The lambda keeps a pointer to the fill member, not a copy of the colour, so later
    // assignments to mRealFill or mAltFill show at the next repaint. The pointer must therefore
    // refer to something that lives as long as the canvas.
    const auto swatch = [this](const QString& name, int y, const QColor* fill) {
        PaintedCanvas* c = canvas(this, name, 232, y, 225, 22);
        c->paint = [c, fill](QPainter& g) {
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(Qt::black);
            g.setBrush(*fill);
            // The half-pixel inset centres the one-pixel outline on pixel centres and keeps it
            // inside the widget: at width 225 it runs from 0.5 to 224.5.
            g.drawRoundedRect(QRectF(c->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        };
        return c;
    };
    mRealColour = swatch(QStringLiteral("RealColor"), 277, &mRealFill);
    mRealColour->press = [this](QPoint) { ChangeReal(); };
    mBtnCol1 =
        smallButton(this, QStringLiteral("btnCol1"), colourButtonPicture(), 469, 277, 22, iconButton::Icon20);
    connect(mBtnCol1, &iconButton::action, this, &frmThreadEdit::ChangeReal);
    label(this, Strings::get("AltColor2"), 21, 311, 180, 20)->setWordWrap(true);
    mAltColour = swatch(QStringLiteral("AltColor"), 310, &mAltFill);
    mAltColour->press = [this](QPoint) { ChangeAlt(); };
    mBtnAltCol = smallButton(this, QStringLiteral("btnAltCol"), colourButtonPicture(), 469, 310, 22,
                             iconButton::Icon20);
    connect(mBtnAltCol, &iconButton::action, this, &frmThreadEdit::ChangeAlt);

    label(this, Strings::get("lDashPat"), 20, 344, 202, 20)->setWordWrap(true);
    const auto onOff = [this](const QString& name, int x, bool on) {
        PaintedCanvas* c = canvas(this, name, x, 344, 53, 27);
        c->paint = [c, on](QPainter& g) {
            g.fillRect(c->rect(), on ? Qt::black : Qt::white);
            g.setPen(on ? Qt::white : Qt::black);
            g.drawText(20, 18, on ? QStringLiteral("On") : QStringLiteral("Off"));
        };
        return c;
    };
    mCanvas4 = onOff(QStringLiteral("Canvas4"), 234, true);
    mOn = popup(this, QStringLiteral("popON"), 304, 344, 55, 27);
    mCanvas3 = onOff(QStringLiteral("Canvas3"), 371, false);
    mOff = popup(this, QStringLiteral("popoff"), 436, 344, 55, 27);
    mDashPat = canvas(this, QStringLiteral("DashPat"), 232, 378, 259, 11);
    mDashPat->paint = [this](QPainter& g) { paintDash(g); };
    connect(mOn, &zPopupMenu::Change, mDashPat, qOverload<>(&QWidget::update));
    connect(mOff, &zPopupMenu::Change, mDashPat, qOverload<>(&QWidget::update));

    const int tops[3] = {438, 470, 501};
    for (int k = 1; k <= 3; ++k) {
        // `k` is the colourway number 1 to 3 that the handlers and the colourway helpers expect;
        // `s` is the matching array index 0 to 2.
        const auto s = std::size_t(k - 1);
        const int top = tops[s];
        mWayLabel[s] = label(this, QStringLiteral("Colorway %1").arg(k), 20, top, 100, 20);
        mWayColour[s] = canvas(this, QStringLiteral("WayColor%1").arg(k), 148, top, 100, 22);
        mWayColour[s]->paint = [this, k](QPainter& g) { paintWayColour(g, k); };
        mWayColour[s]->press = [this, k](QPoint) { Changecolorway(k); };
        mWayDesc[s] = field(this, QStringLiteral("colorwaydesc%1").arg(k), 50, 273, top, 178);
        // Only typing stores a label: the loading's own assignments write nothing.
        connect(mWayDesc[s], &QLineEdit::textEdited, this, [this, k] { colorwaydesc_TextChange(k); });
        mWaySelect[s] = canvas(this, QStringLiteral("colorwayselect%1").arg(k), 459, top - 2, 24, 24);
        mWaySelect[s]->paint = [](QPainter& g) {
            const QImage picture(QStringLiteral(":/toolbar/a_design.png"));
            if (!picture.isNull())
                g.drawImage(QRect(0, 0, 24, 24), picture);
            else
                g.fillRect(QRect(0, 0, 24, 24), QColor(120, 120, 200));
        };
        mWaySelect[s]->press = [this, k](QPoint) { colorwayselect_MouseDown(k); };
        // The starting height of 448 would cut through the first row at 438 and leave the others
        // outside the window, so the rows stay hidden until Event_Activate has enlarged it.
        mWayLabel[s]->hide();
        mWayColour[s]->hide();
        mWayDesc[s]->hide();
        mWaySelect[s]->hide();
    }

    mDone = new iconButton(this);
    mDone->setObjectName(QStringLiteral("PushButton1"));
    mDone->setCaption(Strings::get("lDone"));
    mDone->setGeometry(176, kFormHeight - 48, 151, 28);
    connect(mDone, &iconButton::action, this, &frmThreadEdit::PushButton1_action);
    // Each call places its second widget after its first, so the pairs must be chained in this
    // order to give number, name, info and then the three labels.
    setTabOrder(mNumber, mName);
    setTabOrder(mName, mInfo);
    setTabOrder(mInfo, mWayDesc[0]);
    setTabOrder(mWayDesc[0], mWayDesc[1]);
    setTabOrder(mWayDesc[1], mWayDesc[2]);
}

// An index that is always within the palette: a currcolor of -1 gives 0, and one past the end
// gives the last slot. It also returns 0 without a chart, so callers must check `ch` themselves
// before indexing.
int frmThreadEdit::entry() const {
    return ch ? std::clamp(ch->currcolor, 0, DesignWindow::kPaletteSlots - 1) : 0;
}

void frmThreadEdit::Event_Open() {
    // A second run would append the same rows to the popups again.
    if (activated) return;
    activated = true;
    for (int i = 1; i <= 6; ++i) {
        mOn->List << QString::number(i);
        mStrands->List << QString::number(i);
        // Strands and "on" lengths run from 1 to 6 but "off" lengths from 0 to 5, so an "off" row
        // number equals its value while the other two are one less than theirs.
        mOff->List << QString::number(i - 1);
    }
    mOn->setListIndex(0);
    mOff->setListIndex(0);
    SetStrands();
}

// Selects the row for the entry's strand count, which is the count less one: 3 strands select row
// 2. Without a chart it selects row 1, "2". The mPreselecting flag stops popStrands_Change from
// treating this selection as the user's and writing it to the chart.
void frmThreadEdit::SetStrands() {
    mPreselecting = true;
    mStrands->setListIndex(ch ? int(ch->palStrands[std::size_t(entry())]) - 1 : 1);
    mPreselecting = false;
}

void frmThreadEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

void frmThreadEdit::Event_Activate() {
    // Runs at every show but fills the controls once, so showing the window again does not
    // overwrite what has been typed. Without a chart bPopped stays false and a later show can
    // still do the filling.
    if (bPopped || !ch) return;
    const auto s = std::size_t(entry());
    const QString number = ch->palNumber[s];
    // The stored number can carry a direction mark; the field shows it without the mark, and the
    // direction buttons show the mark instead.
    mNumber->setText(withoutDirectionMark(number));
    mName->setText(ch->palName[s]);
    mInfo->setText(ch->palInfo[s]);
    mRealFill = ch->palRGB[s];
    mAltFill = ch->palrgbalt[s];
    const bool reversed = hasDirectionMark(number);
    for (int i = 0; i < 2; ++i) {
        mForw[std::size_t(i)]->setVisible(ch->bIsPlastic);
        // Pushes exactly one button: a reversed number pushes button 1, any other pushes button 0.
        mForw[std::size_t(i)]->IsPushed = (i == 1) == reversed;
        mForw[std::size_t(i)]->update();
    }
    const DashRows rows = dashRowsOf(ch->PalDashPat[s]);
    mOn->setListIndex(rows.on);
    mOff->setListIndex(rows.off);

    setFixedSize(width(), kLoadedHeight);
    mDone->move(mDone->x(), kLoadedHeight - 48);
    for (int k = 1; k <= 3; ++k)
        mWayDesc[std::size_t(k - 1)]->setText(colourwayLabel(ch->PalColorways[s], k));
    for (auto* w : mWayLabel)
        w->show();
    for (auto* w : mWayColour)
        w->show();
    for (auto* w : mWayDesc)
        w->show();
    for (auto* w : mWaySelect)
        w->show();

    // The disabled state doubles as a guard: popColSymChoice_Change returns while the popup is
    // disabled, so selecting the stored row neither writes to the override table nor creates it.
    mColSym->setEnabled(false);
    mColSym->List = {Strings::get("lBlackUnlessDark"), Strings::get("lBlackAlways"),
                     Strings::get("lWhiteAlways")};
    mColSym->setListIndex(inkRowFor(number));
    mColSym->setEnabled(true);

    bPopped = true;
    SetStrands();
    update();
}

void frmThreadEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmThreadEdit::PushButton1_action() {
    if (!ch) return;
    EntryTexts texts;
    texts.number = mNumber->text();
    // Button 1 is the reversed slant; forw_action changes only the buttons, so the direction
    // reaches the chart here.
    texts.reversed = ch->bIsPlastic && mForw[1]->IsPushed;
    texts.name = mName->text();
    texts.info = mInfo->text();
    // The strand list writes at once; a count the list cannot show (above 6) stays as it was.
    texts.strands = ch->palStrands[std::size_t(entry())];
    // The "on" length is passed as the row's text and the "off" length as the row number, which is
    // its value: rows 2 and 1 give "3" and 1. With no "on" row selected the text is empty.
    texts.dashPattern = dashPatternOf(mOn->ListIndex() >= 0 ? mOn->List.value(mOn->ListIndex()) : QString(),
                                      mOff->ListIndex());
    writeEntryTexts(*ch, entry(), texts);
    accept();
}

// Sets the real and the alternate colour together, so an alternate chosen earlier is replaced; a
// different one has to be picked after this. Cancelling the chooser changes nothing.
void frmThreadEdit::ChangeReal() {
    if (!ch) return;
    const auto s = std::size_t(entry());
    const std::optional<QColor> c =
        platform::chooseColour(ch->palRGB[s], QStringLiteral("Override Color for this design"));
    if (!c) return;
    ch->palRGB[s] = *c;
    ch->palrgbalt[s] = *c;
    mRealFill = *c;
    mAltFill = *c;
    mRealColour->update();
    mAltColour->update();
    // The symbol on colour uses mRealFill as its background, and with ink row 0 its ink depends on
    // it too.
    mCanvas2->update();
}

void frmThreadEdit::ChangeAlt() {
    if (!ch) return;
    const auto s = std::size_t(entry());
    const std::optional<QColor> c =
        platform::chooseColour(ch->palRGB[s], QStringLiteral("Override Color for this design"));
    if (!c) return;
    ch->palrgbalt[s] = *c;
    mAltFill = *c;
    mAltColour->update();
}

void frmThreadEdit::popStrands_Change() {
    // Selections made by SetStrands are ignored here; only a change by the user is stored, as row
    // plus one.
    if (!ch || mPreselecting) return;
    ch->palStrands[std::size_t(entry())] = mStrands->ListIndex() + 1;
}

void frmThreadEdit::forw_action(int index) {
    for (int i = 0; i < 2; ++i) {
        mForw[std::size_t(i)]->IsPushed = i == index;
        mForw[std::size_t(i)]->repaint();
    }
}

void frmThreadEdit::Canvas1_MouseDown() {
    if (!ch) return;
    const auto s = std::size_t(entry());
    frmSymbol picker;
    picker.thethread = ch->palNumber[s];
    picker.SetThevalue(ch, int(ch->palSymbol[s]));
    picker.exec();
    // The result of exec() is not consulted: whatever TheValue holds when the picker closes
    // becomes the entry's symbol.
    ch->palSymbol[s] = picker.TheValue;
    // The override table is asked for only when bRememberThis is set, so a one-off choice does not
    // create it.
    if (QMap<QString, QString>* table = picker.bRememberThis ? writableOverrides() : nullptr)
        rememberSymbol(*table, ch->palNumber[s], picker.TheValue);
    mCanvas1->update();
    mCanvas2->update();
}

void frmThreadEdit::popColSymChoice_Change() {
    if (!mColSym->isEnabled() || !ch) return;
    // This is a slot, and Qt does not support exceptions passing through its signal delivery, so a
    // failure is logged and ends here.
    try {
        QMap<QString, QString>* table = writableOverrides();
        if (!table) return;
        setInkChoice(*table, mNumber->text(), ch->palSymbol[std::size_t(entry())], mColSym->ListIndex());
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("error in set colsymchoice ") + QString::fromUtf8(e.what()));
        return;
    }
    mCanvas2->update();
}

void frmThreadEdit::Changecolorway(int k) {
    if (!ch) return;
    const auto s = std::size_t(entry());
    const std::optional<QColor> c = platform::chooseColour(ch->palRGB[s], QStringLiteral("Colorway"));
    if (c) {
        QLineEdit* desc = mWayDesc[std::size_t(k - 1)];
        // An empty label becomes "?" before the colourway is stored. setText does not emit
        // textEdited, so colorwaydesc_TextChange does not run and withColourway below is what
        // stores the label.
        if (desc->text().isEmpty()) desc->setText(QStringLiteral("?"));
        ch->PalColorways[s] =
            withColourway(ch->PalColorways[s], k, *c, desc->text(), ch->palRGB[s], ch->palNumber[s]);
    }
    for (auto* w : mWayColour)
        w->update();
}

// Stores the label at each edit by the user, so it is in the chart without waiting for Done.
void frmThreadEdit::colorwaydesc_TextChange(int k) {
    if (!ch) return;
    const auto s = std::size_t(entry());
    ch->PalColorways[s] = withColourwayLabel(ch->PalColorways[s], k, mWayDesc[std::size_t(k - 1)]->text(),
                                             mRealFill, ch->palNumber[s]);
}

void frmThreadEdit::colorwayselect_MouseDown(int k) {
    if (!ch) return;
    // Colourways 1 to 3 map to kFirstColourway and the two values after it.
    openSmallThreadChooser(*ch, frmPalChoicesml::kFirstColourway + k - 1, entry());
    // Read again after the chooser has closed, so that the label and box follow what the chart
    // holds now. The label field is replaced only if field `k` of that text is not empty;
    // otherwise the typed label stays.
    const QString text = ch->PalColorways[std::size_t(entry())];
    if (!colourwayFields(text)[k].isEmpty()) mWayDesc[std::size_t(k - 1)]->setText(colourwayLabel(text, k));
    mWayColour[std::size_t(k - 1)]->update();
    update();
}

// Draws one symbol from the sheet in a chosen ink on a `ground` colour. Cells are 64 pixels apart,
// so symbol 3 starts at x 192. Row 0 picks black or white by the brightness of the ground, row 2
// is white, and any other row, including -1 for no selection, is black.
QImage frmThreadEdit::inkedSymbol(const QImage& sheet, qint64 symbol, const QColor& ground, int row) {
    QImage work(64, 64, QImage::Format_RGB32);
    // Transparent parts of the sheet stay white and so become ground in the loop below.
    work.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels of the same image are changed
        // directly.
        QPainter g(&work);
        // Smoothing would blend the symbol's edges into greys, which the threshold below would
        // then assign to the ground.
        g.setRenderHint(QPainter::SmoothPixmapTransform, false);
        g.drawImage(QRect(0, 0, 64, 64), sheet, QRect(int(64 * symbol), 0, 63, 63));
    }
    QColor ink = Qt::black;
    // With a threshold of 0.5, for instance, a ground of (200, 30, 30) has brightness 0.78 and
    // gets black ink, while (90, 30, 30) has 0.35 and gets white.
    if (row == 0) ink = brightnessOf(ground) > Routines::dfIsDark ? Qt::black : Qt::white;
    if (row == 2) ink = Qt::white;
    // Every pixel becomes either ink or ground. Ink is where the largest channel is at most 25, as
    // 25/255 is 0.098 and 26/255 is 0.102.
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            work.setPixelColor(x, y, brightnessOf(work.pixelColor(x, y)) < 0.1 ? ink : ground);
    return work;
}

void frmThreadEdit::paintSymbol(QPainter& g) {
    if (!ch) return;
    g.fillRect(mCanvas1->rect(), Qt::white);
    const qint64 symbol = ch->palSymbol[std::size_t(entry())];
    g.drawImage(QRect(0, 0, 32, 32), ch->symbolSheet().BlackSymbols, QRect(int(64 * symbol), 0, 63, 63));
    g.setPen(Qt::black);
    // With a one-pixel pen drawRect paints one pixel beyond the rectangle's width and height, so
    // it is shrunk to keep the right and bottom edges visible.
    g.drawRect(mCanvas1->rect().adjusted(0, 0, -1, -1));
}

void frmThreadEdit::paintInkedSymbol(QPainter& g) {
    if (!ch) return;
    // Takes the ink from the popup's current row rather than from the override table, so a new
    // choice shows as soon as the canvas repaints.
    const QImage work = inkedSymbol(ch->symbolSheet().BlackSymbols, ch->palSymbol[std::size_t(entry())],
                                    mRealFill, mColSym->ListIndex());
    g.drawImage(QRect(1, 1, 32, 32), work);
    g.setPen(Qt::black);
    g.drawRect(mCanvas2->rect().adjusted(0, 0, -1, -1));
}

// Lays the runs end to end, even indexes black for "on" and odd ones white for "off": runs of 22,
// 11 and 22 cover x 0 to 21 in black, 22 to 32 in white and 33 to 54 in black.
void frmThreadEdit::paintDash(QPainter& g) {
    const int h = mDashPat->height();
    const QList<int> runs = dashPreviewRuns(mOn->ListIndex(), mOff->ListIndex(), h, mDashPat->width());
    int x = 0;
    for (int i = 0; i < runs.size(); ++i) {
        g.fillRect(x, 0, runs[i], h, i % 2 == 0 ? Qt::black : Qt::white);
        x += runs[i];
    }
}

void frmThreadEdit::paintWayColour(QPainter& g, int k) {
    if (!ch) return;
    const auto s = std::size_t(entry());
    // A colourway without a colour of its own is shown in the entry's real colour.
    const QColor colour = colourwayColour(ch->PalColorways[s], k).value_or(ch->palRGB[s]);
    PaintedCanvas* box = mWayColour[std::size_t(k - 1)];
    g.fillRect(box->rect(), colour);
    g.setPen(Qt::black);
    g.drawRect(box->rect().adjusted(0, 0, -1, -1));
}

void openThreadEdit(DesignWindow& win) {
    // Clamped the same way as entry(), so the copies taken here describe the slot the editor
    // changes.
    const int index = std::clamp(win.currcolor, 0, DesignWindow::kPaletteSlots - 1);
    const PaletteEntry before = paletteEntry(win, index);
    // An exception from the editor is logged and the code after it still runs, so changes already
    // written to the palette are still compared and get their undo step.
    try {
        frmThreadEdit editor;
        editor.ch = &win;
        editor.SetStrands();
        editor.exec();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("frmThreadEdit"), QString::fromUtf8(e.what()));
    }
    // Colours, strands, symbol and colourways go in as they are chosen and stay however the
    // editor is left; Done adds the texts and the dash pattern.
    const PaletteEntry after = paletteEntry(win, index);
    // An entry left as it was adds no undo step and does not mark the chart as changed.
    if (!(after == before)) {
        // The undo step holds the entry as it was before the editor opened.
        restorePaletteEntry(win, index, before);
        win.CopyToStore();
        // Has to follow CopyToStore; without it the chart would be left with the old entry and the
        // edits would be lost.
        restorePaletteEntry(win, index, after);
        win.bchangedsincesave(true);
    }
    // Done even when the entry is unchanged, because an ink choice goes to the application's
    // override table and not to the palette arrays.
    win.create_col_sym(false, 0);
    win.RefillPalette();
    win.Redraw(true, true);
}
