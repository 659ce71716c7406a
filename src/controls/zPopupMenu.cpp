/*
 * Draws a caption box with a two-part stepper at its left and opens a menu of rows when either
 * part is clicked. The stepper only tells which half was hit; both signals end in popUp, which
 * builds a fresh menu from menuItems, runs it and passes the choice to chosen. Index and caption
 * change through setListIndex or chosen, and each raises Change last, so a listener reads the new
 * values.
 */
#include "controls/zPopupMenu.h"

#include "base/Routines.h"
#include "controls/ControlPainting.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"

#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent) {
    resize(18, 26);
    setFocusPolicy(Qt::TabFocus);
}

void UpDownArrows::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const int W = width();
    const int H = height();
    // States 5 and 1 are the push button's normal colours, so the stepper matches the buttons in
    // both appearances.
    const iconButton::StateColours c = iconButton::coloursOf(Theme::isMyDarkMode() ? 5 : 1);
    ControlPainting::verticalGradient(g, W, H, c.top, c.bottom);
    ControlPainting::outline(g, rect(), c.border);
    g.setPen(c.border);
    g.drawLine(1, H / 2, W - 2, H / 2);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(c.caption);
    const double mid = W / 2.0;
    // The arrows sit around one quarter and three quarters of the height: at 26, q is 6.5, so they
    // span 4.5 to 8.5 and 17.5 to 21.5.
    const double q = H / 4.0;
    g.drawPolygon(QPolygonF({QPointF(mid - 4, q + 2), QPointF(mid + 4, q + 2), QPointF(mid, q - 2)}));
    g.drawPolygon(
        QPolygonF({QPointF(mid - 4, 3 * q - 2), QPointF(mid + 4, 3 * q - 2), QPointF(mid, 3 * q + 2)}));
}

void UpDownArrows::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // A click exactly at mid height counts as Down.
    if (event->position().y() < height() / 2.0)
        emit Up();
    else
        emit Down();
}

zPopupMenu::zPopupMenu(QWidget* parent) : QWidget(parent), mArrows(new UpDownArrows(this)) {
    setObjectName(QStringLiteral("zPopupMenu"));
    mArrows->setObjectName(QStringLiteral("UpDownArrows1"));
    mArrows->setGeometry(0, 0, 18, 26);
    resize(266, 28);
    setFocusPolicy(Qt::NoFocus);
    connect(mArrows, &UpDownArrows::Up, this, &zPopupMenu::UpDownArrows1_Up);
    connect(mArrows, &UpDownArrows::Down, this, &zPopupMenu::UpDownArrows1_Down);
}

void zPopupMenu::showEvent(QShowEvent* event) {
    // The arrows are placed at the first show only, and later height changes do not move them. At
    // the default heights of 28 and 26 they land at y = 3.
    if (!mOpened) {
        mOpened = true;
        // Centred a little low, as the arrows sit beside text drawn on a baseline.
        mArrows->move(0, static_cast<int>((height() - mArrows->height()) / 2.0 + 2));
    }
    QWidget::showEvent(event);
}

// With three rows, 1 selects the second and shows its text, while 7 stores 2 with an empty
// caption. On an empty list last is -1, so 0 stores -1. Negative values are stored as given, with
// no caption.
void zPopupMenu::setListIndex(int v) {
    m_caption.clear();
    const int last = ListCount() - 1;
    if (v <= last) {
        m_listindex = v;
        if (v >= 0) m_caption = List.at(v);
    } else {
        // Past the last row: the last row is current but nothing is shown.
        m_listindex = last;
    }
    update();
    emit Change();
}

void zPopupMenu::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const int W = width();
    const int H = height();
    g.setFont(ControlPainting::font(QString(), H * 0.5));
    g.setPen(Theme::isMyDarkMode() ? QColor(0xF0, 0xF0, 0xF0) : QColor(0, 0, 0));
    // The text starts at 20 to clear the arrows, which are 18 wide.
    g.drawText(QPointF(20, H * 0.7), m_caption);
    g.setPen(QColor(0xC0, 0xC0, 0xC0));
    g.drawLine(0, 0, W, 0);
    g.drawLine(0, 0, 0, H);
    g.drawLine(0, H - 1, W, H - 1);
    g.drawLine(W - 1, 0, W - 1, H - 1);
}

QList<zPopupMenu::MenuItem> zPopupMenu::menuItems() const {
    QList<MenuItem> items;
    if (!BS_ALPHAVERSION) {
        for (const QString& row : List)
            items.append({row, QImage()});
        return items;
    }
    // This test comes first because QDir takes an empty path as the working directory, whose
    // folders would then be listed.
    if (alphabetsFolder.isEmpty()) return items;
    const QDir alphabets(alphabetsFolder);
    if (!alphabets.exists()) return items;
    const QFileInfoList folders =
        alphabets.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& folder : folders) {
        QImage icon(120, 20, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so it is cleared before anything is drawn on
        // it.
        icon.fill(Qt::transparent);
        QPainter g(&icon);
        const QImage sample(QDir(folder.filePath()).filePath(QStringLiteral("sample.png")));
        if (!sample.isNull()) {
            // A sample of other proportions is stretched to 120 x 20.
            g.drawImage(QRect(0, 0, 120, 20), sample);
        } else {
            g.setFont(ControlPainting::font(QString(), 12));
            g.setPen(Qt::black);
            g.drawText(QPointF(2, 18), QStringLiteral("<no preview>"));
        }
        // The painter ends before the image is copied into the list, so no copy is made of an
        // image still being painted.
        g.end();
        items.append({folder.fileName(), icon});
    }
    return items;
}

void zPopupMenu::UpDownArrows1_Up() {
    popUp();
}

void zPopupMenu::UpDownArrows1_Down() {
    popUp();
}

void zPopupMenu::popUp() {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("zPopupMenuList"));
    for (const MenuItem& item : menuItems()) {
        // An ampersand in a row is text, not a shortcut mark.
        QAction* a = menu.addAction(QString(item.text).replace(u'&', QStringLiteral("&&")));
        // The plain text travels as the action's data, because the visible text has its ampersands
        // doubled and would not match a row.
        a->setData(item.text);
        if (!item.icon.isNull()) a->setIcon(QIcon(QPixmap::fromImage(item.icon)));
    }
    // exec blocks until the menu closes and returns null when it is dismissed. The choice belongs
    // to the menu, so it is read before the menu goes out of scope.
    QAction* choice = menu.isEmpty() ? nullptr : menu.exec(QCursor::pos());
    if (choice) chosen(choice->data().toString());
    update();
}

// Finds the row by its text, ignoring case. When no row matches, which can happen with folder
// names in alphabet mode, the caption changes but the index keeps its earlier value.
void zPopupMenu::chosen(const QString& text) {
    m_caption = text;
    // Of several equal rows the last one wins.
    for (int j = 0; j < ListCount(); ++j)
        if (List.at(j).compare(text, Qt::CaseInsensitive) == 0) m_listindex = j;
    emit Change();
}
