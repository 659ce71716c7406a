/*
 * Keeps the bar's buttons in one list, with a hidden template at position 0 that GetButton falls
 * back on and that supplies the bar's background colours. IconSize, TextSize and Horizontal are
 * read only while a button is being added, so the owner sets them first. newMember wires each
 * button's signals to the bar, which raises its own with the button's ActionWord. Later calls find
 * buttons by that word, and ClearButtons empties the list down to the template.
 */
#include "controls/QKBar.h"

#include "controls/ControlPainting.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"

#include <QImage>
#include <QPainter>

namespace {
// One test serves all bars; being static inside the function, it is built at first use, whatever
// the start-up order of other files.
QKBar::HiddenToolTest& hiddenToolTest() {
    static QKBar::HiddenToolTest test;
    return test;
}

bool sameWord(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

void QKBar::setHiddenToolTest(HiddenToolTest test) {
    hiddenToolTest() = std::move(test);
}

bool QKBar::isToolHidden(const QString& actionWord) {
    const HiddenToolTest& test = hiddenToolTest();
    // With no test installed the function object is empty and calling it would throw, so that is
    // checked first.
    return test && test(actionWord);
}

QKBar::QKBar(QWidget* parent) : QWidget(parent) {
    resize(432, 60);
    // Qt no longer clears the area before painting, so paintEvent has to cover the whole bar.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The template: never shown, never removed, left of the visible area.
    iconButton* tmpl = newMember();
    tmpl->index = 0;
    tmpl->setGeometry(-51, 0, 49, 48);
    tmpl->hide();
}

iconButton* QKBar::newMember() {
    // A copy of the template's design values.
    auto* b = new iconButton(this);
    b->setTextFont(QStringLiteral("system"));
    b->setPosition(iconButton::IconTop);
    b->setCaptionPosition(iconButton::BesideIcon);
    b->HasBorder = false;
    b->HasMenu = false;
    b->IsPushed = false;
    b->setDarkMode(false);
    b->ActionWord.clear();
    b->setCaption(QStringLiteral("Button"));
    // The lambda holds the pointer, not the word, because ActionWord is filled in after this
    // connection; the handler reads it at the click.
    connect(b, &iconButton::action, this, [this, b] { TB1_action(b); });
    connect(b, &iconButton::ButtonMouseOver, this,
            [this, b](const QString&, int index, const QString& caption, const QString&) {
                TB1_ButtonMouseOver(b, index, caption);
            });
    mControls.append(b);
    return b;
}

void QKBar::setShowCaptions(bool show) {
    mShowCaptions = show;
    for (iconButton* b : std::as_const(mControls)) {
        b->CaptionVisible = show;
        b->update();
    }
}

void QKBar::AddButton(const QString& actionWord, int& p, int top, int width, const QString& caption,
                      const QImage& lightPicture, const QImage& darkPicture) {
    AddButton(actionWord, p, top, width, caption, QString(), lightPicture, darkPicture);
}

void QKBar::AddButton(const QString& actionWord, int& p, int top, int width, const QString& caption,
                      const QString& information, const QImage& lightPicture, const QImage& darkPicture) {
    // Returning before p moves lets the next button take the hidden tool's place: from p 10, a
    // shown button of width 50 leaves 60, a hidden one 10.
    if (isToolHidden(actionWord)) return;
    iconButton* b = newMember();
    // newMember has already appended the button and the template counts too, so the first button
    // added gets index 2 at list position 1.
    b->index = static_cast<int>(mControls.size());
    zButtonCount = b->index;
    b->setIconSize(IconSize);
    b->setCaption(caption);
    b->setTextSize(static_cast<float>(TextSize));
    // Full height of the bar as it is now; the bar never moves its buttons again.
    b->setGeometry(p, top, width, height());
    b->Information = information;
    b->ActionWord = actionWord;
    b->setLiteIcon(lightPicture);
    b->setDarkIcon(darkPicture);
    b->CaptionVisible = mShowCaptions;
    b->setPosition(Horizontal ? iconButton::IconLeft : iconButton::IconTop);
    if (Theme::isMyDarkMode()) b->setDarkMode(true);
    b->show();
    p += width;
}

void QKBar::AddSmallButton(const QString& actionWord, int left, int top, int size, const QString& /*caption*/,
                           const QImage& lightPicture, const QImage& darkPicture) {
    iconButton* b = newMember();
    b->index = static_cast<int>(mControls.size());
    zButtonCount = std::max(zButtonCount, b->index);
    b->setIconSize(iconButton::Icon10);
    // Clears the caption newMember set, so that setShowCaptions, which reaches small buttons too,
    // finds no text to show.
    b->setCaption(QString());
    b->setTextSize(static_cast<float>(TextSize));
    b->setGeometry(left, top, size, size);
    b->ActionWord = actionWord;
    b->setLiteIcon(lightPicture);
    b->setDarkIcon(darkPicture);
    b->CaptionVisible = false;
    if (Theme::isMyDarkMode()) b->setDarkMode(true);
    b->show();
}

void QKBar::SetPosition(const QString& actionWord, int left, int top, int width, int height) {
    for (iconButton* b : std::as_const(mControls))
        if (sameWord(b->ActionWord, actionWord)) b->setGeometry(left, top, width, height);
}

void QKBar::EnableButton(const QString& actionWord, bool enabled) {
    for (iconButton* b : std::as_const(mControls))
        if (sameWord(b->ActionWord, actionWord)) b->setEnabled(enabled);
}

void QKBar::EnableMenu(const QString& actionWord, bool hasMenu) {
    for (iconButton* b : std::as_const(mControls))
        if (sameWord(b->ActionWord, actionWord)) b->HasMenu = hasMenu;
}

iconButton* QKBar::GetButton(const QString& actionWord) const {
    for (iconButton* b : mControls)
        if (sameWord(b->ActionWord, actionWord)) return b;
    // Changes made through this fallback land on the template; compare the result with
    // controls().first() to tell that no button matched.
    return mControls.first();
}

void QKBar::SelectButton(const QString& actionWord) {
    // Starts past the template. A word that matches no button releases them all.
    for (qsizetype i = 1; i < mControls.size(); ++i) {
        iconButton* b = mControls[i];
        b->IsPushed = sameWord(b->ActionWord, actionWord);
        b->update();
    }
}

void QKBar::ClearButtons() {
    // Counts down so that a removal never shifts a position still to be visited. Three added
    // buttons leave zButtonCount at 4 and four list entries, so 4 is skipped and 3, 2 and 1 are
    // removed.
    for (int n = zButtonCount; n >= 1; --n) {
        if (n >= mControls.size()) continue;
        iconButton* b = mControls[n];
        if (b->index == 0) continue;
        mControls.removeAt(n);
        // Later, not now: the button may be the one whose click led here.
        b->hide();
        b->deleteLater();
    }
    zButtonCount = 0;
}

iconButton* QKBar::TB1(int index) const {
    // Compares the stored index, not the list position: with one button added, 2 finds it and 1
    // gives null.
    for (iconButton* b : mControls)
        if (b->index == index) return b;
    return nullptr;
}

void QKBar::paintEvent(QPaintEvent*) {
    QPainter g(this);
    QColor top, bottom;
    mControls.first()->GetBothColors(top, bottom, 1);
    ControlPainting::verticalGradient(g, width(), height(), top, bottom);
    // The buttons paint over the fresh background as Qt paints the bar's children.
}

void QKBar::TB1_action(iconButton* button) {
    emit ButtonPressed(button->ActionWord, button->index);
}

void QKBar::TB1_ButtonMouseOver(iconButton* button, int index, const QString& caption) {
    emit ButtonMouseOver(button->ActionWord, index, caption, button->Information);
}
