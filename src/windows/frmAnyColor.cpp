/*
 * Lets the user press a point in a colour picture and turns that pixel into the nearest thread of
 * the loaded maker. The picture canvas passes left presses to Showpic_MouseDown, which reads the
 * pixel, has GetAThread replace it with a thread's colour, name and number, and refreshes the
 * swatch and label. zColor, zName, zNumber and selectone hold the result for the opener; Cancel
 * clears selectone, while OK leaves it as it stands.
 */
#include "windows/frmAnyColor.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "windows/ChooserCommands.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <exception>

ColourPictureCanvas::ColourPictureCanvas(frmAnyColor& owner, QWidget* parent)
    : QWidget(parent), owner(owner) {
    setObjectName(QStringLiteral("Showpic"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::CrossCursor);
}

void ColourPictureCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const QImage& picture = owner.colourPicture();
    if (!picture.isNull())
        g.drawImage(QRect(0, 0, frmAnyColor::kPictureWidth, frmAnyColor::kPictureHeight), picture);
}

void ColourPictureCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    owner.Showpic_MouseDown(p.x(), p.y());
}

SwatchCanvas::SwatchCanvas(frmAnyColor& owner, QWidget* parent) : QWidget(parent), owner(owner) {
    setObjectName(QStringLiteral("sample"));
}

void SwatchCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), owner.samcolor);
}

frmAnyColor::frmAnyColor(QWidget* parent) : ThreadChooserWindow(parent) {
    setObjectName(QStringLiteral("frmAnyColor"));
    setFixedSize(416, 478);
    mStaticText1 = new QLabel(Strings::get("lManufacturer"), this);
    mStaticText1->setObjectName(QStringLiteral("StaticText1"));
    mStaticText1->setGeometry(20, 23, 102, 20);
    mPopMaker->setGeometry(154, 20, 250, 27);
    // makerLoaded enables this canvas through mShowpic, so it has to exist before a maker is
    // loaded.
    mShowpic = new ColourPictureCanvas(*this, this);
    mShowpic->setGeometry(18, 62, kPictureWidth, kPictureHeight);
    mSample = new SwatchCanvas(*this, this);
    mSample->setGeometry(18, 397, 46, 27);
    mLblName = new QLabel(this);
    mLblName->setObjectName(QStringLiteral("lblName"));
    mLblName->setGeometry(76, 397, 320, 27);
    mCancel = new iconButton(this);
    mCancel->setObjectName(QStringLiteral("BevelButton1"));
    mCancel->setCaption(Strings::get("bCancel"));
    mCancel->setGeometry(18, 436, 107, 28);
    mCancel->setCaptionPosition(1);
    mCancel->setIconSize(-1);
    mOK = new iconButton(this);
    mOK->setObjectName(QStringLiteral("Bevelbutton2"));
    mOK->setCaption(QStringLiteral("OK"));
    mOK->setGeometry(289, 436, 107, 28);
    mOK->setCaptionPosition(1);
    mOK->setIconSize(-1);
    connect(mCancel, &iconButton::action, this, [this] { BevelButton1_Action(); });
    connect(mOK, &iconButton::action, this, [this] { Bevelbutton2_Action(); });
    mPicture = chooserPicture(QStringLiteral("colorwheel"));
    // The maker list is ready before the window shows.
    Setup_Makers();
}

void frmAnyColor::makerLoaded() {
    mShowpic->setEnabled(true);
}

void frmAnyColor::Showpic_MouseDown(int x, int y) {
    // A press outside the picture or with no thread loaded keeps the previous result, and without
    // one there is nothing for the opener to take.
    if (mPicture.valid(x, y) && numberofcolors >= 0) {
        // zColor is first the target that GetAThread searches for and then the colour it found, so
        // samcolor is copied after the call and the swatch shows the thread rather than the pixel.
        zColor = mPicture.pixelColor(x, y);
        GetAThread();
        samcolor = zColor;
        selectone = true;
    }
    mSample->update();
    mLblName->setText(zNumber.trimmed() + u' ' + zName);
}

// Linear search in which numberofcolors is the last valid index, not a count: -1 means no threads,
// 0 means one. Only a distance below 900 can match, and the strict comparison keeps the first of
// equals, so distances 40, 12 and 12 give index 1. Without a match the z fields stay as they were.
void frmAnyColor::GetAThread() {
    float best = 900.0f;
    int bestIndex = -1;
    for (int i = 0; i <= numberofcolors; ++i) {
        const float d = Kestrova::RGBDiff(zColor, colors[std::size_t(i)]);
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    if (bestIndex < 0) return;
    zColor = colors[std::size_t(bestIndex)];
    zName = names[std::size_t(bestIndex)];
    zNumber = numbers[std::size_t(bestIndex)];
}

void frmAnyColor::BevelButton1_Action() {
    selectone = false;
    reject();
}

void frmAnyColor::Bevelbutton2_Action() {
    accept();
}
