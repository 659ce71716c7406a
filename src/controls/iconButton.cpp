/*
 * Paints a push button anew on every paint event and turns mouse events into signals. The mouse
 * handlers keep the inside and pressed flags and ask for a repaint. paintEvent then lets getColors
 * combine those flags with IsPushed, the enabled state and the appearance into one colour state,
 * whose four colours stay in fields for the rest of the pass. The same pass tidies the stored
 * caption, so painting also changes what callers read back.
 */
#include "controls/iconButton.h"

#include "controls/ControlPainting.h"
#include "controls/Theme.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

iconButton::StateColours iconButton::coloursOf(int state) {
    // top, bottom, caption, border for states 1-8; hover is the normal gradient upside down.
    static const std::array<std::array<QRgb, 4>, 8> table{{
        {0xDCDCDC, 0xF5F5F5, 0x1B1B1B, 0x9F9F9F},
        {0xA0A0A0, 0xB9B9B9, 0x1B1B1B, 0xC3C3C3},
        {0xE2E2E2, 0xEDEDED, 0xA3A3A3, 0xC3C3C3},
        {0xF5F5F5, 0xDCDCDC, 0x1B1B1B, 0x9F9F9F},
        {0x282828, 0x4E4E4E, 0xDDDDDD, 0x525252},
        {0x434343, 0x525252, 0xE1E1E1, 0x525252},
        {0x2E2E2E, 0x323232, 0x595959, 0x3B3B3B},
        {0x4E4E4E, 0x282828, 0xF0F0F0, 0x525252},
    }};
    // The table starts at state 1, so state 6 reads row 5. A state outside 1 to 8 gives four
    // invalid colours.
    if (state < 1 || state > 8) return {};
    const auto& row = table[static_cast<size_t>(state - 1)];
    return {QColor(row[0]), QColor(row[1]), QColor(row[2]), QColor(row[3])};
}

int iconButton::iconEdge(qint64 size) {
    switch (size) {
    case Icon10:
        return 10;
    case Icon20:
        return 20;
    case Icon32:
        return 32;
    case Icon48:
        return 48;
    case Icon20Too:
        return 20;
    default:
        return 0;
    }
}

iconButton::iconButton(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Qt no longer clears the widget before a paint, so paintEvent has to cover the whole
    // rectangle itself; the full-size gradient does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void iconButton::setPosition(qint64 layout) {
    if (layout == zIconPosition) return;
    zIconPosition = layout;
    update();
}

void iconButton::setIconSize(qint64 size) {
    if (size == zIconSize) return;
    zIconSize = size;
    update();
}

// Later tests override earlier ones, so their order is the priority: IsPushed wins even over a
// disabled button. A req of 1 or more replaces the result, but the dark offset is still added
// afterwards, so a forced 1 becomes 5 in the dark appearance.
int iconButton::colourState(int req) const {
    int state = 1;
    if (zIsMousedown) state = 2;
    if (zIsInside) state = 4;
    if (!isEnabled()) state = 3;
    if (IsPushed) state = 2;
    if (req >= 1) state = req;
    if (Theme::isMyDarkMode()) state += 4;
    return state;
}

void iconButton::getColors(int req) {
    const int state = colourState(req);
    // An out-of-range state, such as a forced 5 that the dark offset raises to 9, leaves the
    // colour fields as they were.
    if (state < 1 || state > 8) return;
    const StateColours c = coloursOf(state);
    zBackColor = {c.top, c.bottom};
    zCaptionColor = c.caption;
    zBorderColor = c.border;
}

void iconButton::GetBothColors(QColor& top, QColor& bottom, int /*state*/) {
    // The fields keep these colours only until the next paint, which works them out again from the
    // live state.
    getColors(1);
    top = zBackColor[0];
    bottom = zBackColor[1];
}

void iconButton::PaintBackground(QPainter&, int) {}

// A bar narrower than its buttons hides their right ends, and a status read-out beside it stands
// there: a centred caption that would run into the hidden part moves left until it ends inside
// the part shown, and starts at the left margin when it is wider than that part.
int iconButton::centredInShownPart(int width, double captionWidth) const {
    // With a width of 100, a caption of 60 and 70 shown, centring starts at 20 and would end at
    // 80, so the start moves to 70 - 4 - 60 = 6.
    const int centred = static_cast<int>((width - captionWidth) / 2.0);
    const QWidget* bar = parentWidget();
    // x() is measured inside the parent, so the difference is what lies left of the bar's right
    // end. It is zero or less when the button is wholly beyond it, and plain centring is then
    // kept.
    const int shown = bar ? std::min(width, bar->width() - x()) : width;
    if (shown <= 0 || centred + captionWidth <= shown) return centred;
    return std::max(4, static_cast<int>(shown - 4 - captionWidth));
}

void iconButton::paintEvent(QPaintEvent*) {
    QPainter g(this);
    getColors(-1);

    QImage picture;
    int s = 0;
    // The light icon decides whether there is an icon at all: with only a dark one set, s stays 0
    // and the layout treats the button as having none.
    if (!zLiteIcon.isNull()) {
        picture = (Theme::isMyDarkMode() && !zDarkIcon.isNull()) ? zDarkIcon : zLiteIcon;
        s = iconEdge(zIconSize);
    }

    const QFont font = ControlPainting::font(zTextFont, std::max(0.0f, zTextSize));
    g.setFont(font);
    const QFontMetricsF metrics(font);
    const double h = metrics.height();
    const double a = metrics.ascent();

    double w = 0;
    if (!zCaption.trimmed().isEmpty()) {
        // The tidied text replaces the stored one, so caption() and ButtonMouseOver give it
        // without ampersands once the button has painted.
        zCaption = zCaption.trimmed();
        zCaption.remove(u'&');
        w = metrics.horizontalAdvance(zCaption);
    }

    const int W = width();
    const int H = height();
    ControlPainting::verticalGradient(g, W, H, zBackColor[0], zBackColor[1]);
    // The hook runs here so that a subclass draws over the gradient but under the icon, texts and
    // border.
    PaintBackground(g, 0);

    // Every position is truncated toward zero to a whole pixel.
    const auto px = [](double v) { return static_cast<int>(v); };
    int iconX = 0, iconY = 0, capX = 0, capY = 0;
    switch (zIconPosition) {
    case Centred:
        iconX = px((W - s) / 2.0), iconY = px((H - s) / 2.0);
        capX = px((W - w) / 2.0), capY = px((H - h) / 2.0);
        break;
    case IconTop:
        iconX = px((W - s) / 2.0), iconY = 4;
        capX = px((W - w) / 2.0), capY = px(H - h - 4);
        break;
    case IconLeft:
        iconX = 4, iconY = px((H - s) / 2.0);
        // Next to an icon the placement setting is not consulted: a 20 pixel icon spans 4 to 24
        // and the caption starts at 28.
        capX = s > 0 ? s + 8 : (mtextPosition == CentredText ? centredInShownPart(W, w) : 4);
        capY = px((H - h) / 2.0);
        break;
    case IconRight:
        iconX = W - s - 4, iconY = px((H - s) / 2.0);
        // A caption wider than the room left of the icon would start at a negative position, so it
        // is held at 0.
        capX = mtextPosition == CentredText ? px((W - w) / 2.0) : px(std::max(0.0, W - s - 4 - w));
        capY = px((H - h) / 2.0);
        break;
    case CaptionTop:
        // Caption and icon count as one block with a gap of 4, and the icon takes its lower part:
        // H = 80, s = 32 and h = 12 give 16 + 12 + 4 = 32.
        iconX = px((W - s) / 2.0), iconY = px((H - s - 4 - h) / 2.0 + h + 4);
        capX = px((W - w) / 2.0), capY = 4;
        break;
    default:
        break;
    }

    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (s > 0) g.drawImage(QRect(iconX, iconY, s, s), picture);

    g.setPen(zCaptionColor);
    // drawText expects the baseline while capY is the top of the text, hence the added ascent.
    if (!zCaption.isEmpty() && CaptionVisible) g.drawText(QPointF(capX, capY + a), zCaption);
    if (!RecordCount.isEmpty() && CaptionVisible)
        g.drawText(QPointF(W - 10 - metrics.horizontalAdvance(RecordCount), capY + a), RecordCount);

    if (HasBorder) ControlPainting::outline(g, QRect(0, 0, W, H), zBorderColor);

    if (HasMenu) {
        g.setFont(ControlPainting::font(zTextFont, 8.0f));
        g.setPen(zCaptionColor);
        g.drawText(QPointF(W - 10, zIconPosition == IconLeft ? capY + 8 : capY), QStringLiteral("\u25BC"));
    }
}

void iconButton::setInside(bool inside) {
    if (zIsInside == inside) return;
    zIsInside = inside;
    update();
}

void iconButton::enterEvent(QEnterEvent*) {
    zIsInside = true;
    update();
}

void iconButton::leaveEvent(QEvent*) {
    zIsInside = false;
    update();
}

void iconButton::mousePressEvent(QMouseEvent* event) {
    zIsInside = true;
    zIsMousedown = true;
    update();
    event->accept();
}

void iconButton::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking, switched on in the constructor, delivers moves with no button held; they
    // only report the button to listeners.
    if (event->buttons() == Qt::NoButton) {
        emit ButtonMouseOver(ActionWord, index, zCaption, Information);
        return;
    }
    // Qt holds back the leave notification while the press grabs the mouse: moving out of the
    // button (or back in) while it is held counts as that notification.
    if (zIsMousedown) setInside(rect().contains(event->position().toPoint()));
}

void iconButton::mouseReleaseEvent(QMouseEvent* event) {
    zIsMousedown = false;
    update();
    event->accept();
    // Dragging out before letting go clears the inside flag and so cancels the click. The signal
    // comes last, when the flags are already settled.
    if (zIsInside) emit action();
}

void iconButton::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

// Accepting the event keeps a wheel turn over the button from reaching the parent and scrolling
// it.
void iconButton::wheelEvent(QWheelEvent* event) {
    event->accept();
}
