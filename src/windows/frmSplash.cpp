/*
 * Puts up a frameless, modal about box of fixed size, with the picture painted on the window
 * itself and three labels and a button placed below it. The constructor sets the texts once, so
 * the program name, application version and debug flag must be in place before the box is made.
 * The mode field is read later, as the box is shown, so the opener sets it between construction
 * and showing. The button closes the box as accepted, Escape as rejected.
 */
#include "windows/frmSplash.h"

#include "base/Routines.h"
#include "controls/iconButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVersionNumber>

namespace {

QLabel* label(QWidget* parent, const char* name, const QRect& where, int pointSize, bool wrap) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(where);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(wrap);
    l->setAttribute(Qt::WA_TranslucentBackground);
    // The form's sizes are points at 72 per inch, so pixels here.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pointSize);
    l->setFont(f);
    return l;
}

} // namespace

QString frmSplash::versionStamp() { return QStringLiteral("20200427"); }

QString frmSplash::versionText(int major, int minor, int patch) {
    return QString::number(major) + u'.' + QString::number(minor) + QString::number(patch);
}

// Rows of cross stitches on even-weave cloth, shading from the program's blue to a warm red.
QImage frmSplash::picture() {
    QImage pic(256, 256, QImage::Format_ARGB32_Premultiplied);
    pic.fill(QColor(250, 247, 238));
    QPainter g(&pic);
    g.setRenderHint(QPainter::Antialiasing);
    constexpr int cell = 16;
    g.setPen(QPen(QColor(215, 208, 190), 1));
    for (int i = 0; i <= 256; i += cell) {
        g.drawLine(i, 0, i, 256);
        g.drawLine(0, i, 256, i);
    }
    const QPointF centre(7.5, 7.5);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            // A diamond of stitches with a kestrel-feather band across it.
            const double d = std::abs(r - centre.y()) + std::abs(c - centre.x());
            // Both offsets end in .5, so d is a whole number and the stitches kept have d from 1
            // to 7. Row 0 gets none, as its nearest cell (column 7) has d = 7.5 + 0.5 = 8.
            if (d > 7.5) continue;
            const double t = d / 7.5;
            // Dark stitches fall where r + c is 10, 15 or 20, the multiples of five that reach
            // into the diamond. For the others t runs from about 0.13 to 0.93, so red rises from
            // 64 to about 208 while blue falls from 154 to about 58.
            const QColor colour = (r + c) % 5 == 0 ? QColor(70, 60, 50)
                                                   : QColor(int(40 + 180 * t), int(90 - 40 * t), int(170 - 120 * t));
            g.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
            // Three pixels are left free on each side, so the 3-pixel pen and its round caps stay
            // inside the 16-pixel cell.
            const QRectF box(c * cell + 3, r * cell + 3, cell - 6, cell - 6);
            g.drawLine(box.topLeft(), box.bottomRight());
            g.drawLine(box.bottomLeft(), box.topRight());
        }
    return pic;
}

frmSplash::frmSplash(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(439, 454);
    setModal(true);

    // The title's line (22 pixels of text) ends before the credit line begins.
    mTitle = label(this, "StaticText1", QRect(12, 292, 415, 30), 22, false);
    mCredit = label(this, "StaticText2", QRect(12, 326, 415, 18), 10, false);
    mOK = new iconButton(this);
    mOK->setObjectName(QStringLiteral("btnOK"));
    mOK->setCaption(QStringLiteral("OK"));
    mOK->setTextSize(0);
    mOK->setIconSize(-1);
    mOK->setCaptionPosition(iconButton::CentredText);
    mOK->setGeometry(158, 410, 124, 24);
    mOK->hide();
    connect(mOK, &iconButton::action, this, [this] { accept(); });
    mPath = label(this, "Path", QRect(12, 350, 415, 48), 10, true);

    mTitle->setText(Routines::gProgName() + u' ');
    mCredit->setText(QStringLiteral("Charts for counted cross stitch and the crafts of its grid"));
    // With no usable application version the parts are read as zeros and the text starts with
    // "0.00".
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    // The release's stamp, as the launch window shows it; the build date says nothing to a user.
    mPath->setText(versionText(v.majorVersion(), v.minorVersion(), v.microVersion()) + u' ' + versionStamp());
    if (Routines::bDebug) mPath->setText(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
}

void frmSplash::showEvent(QShowEvent* event) {
    if (mode == 1) mOK->show();
    // The parent's top-level window gives screen coordinates, which move needs for a dialog.
    // Without a parent the placement is left to the system.
    if (QWidget* p = parentWidget()) move(p->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
    update();
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const QImage pic = picture();
    // The picture spans y 20 to 276 and so ends above the title, which starts at 292.
    g.drawImage((width() - 256) / 2, 20, pic);
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // The base class is not called, so Return does not press a default button; the key goes on to
    // the parent instead.
    event->ignore();
}
