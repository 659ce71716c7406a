/*
 * Asks which cloth size to use and stores the answer in the application's settings. The
 * constructor draws one preview per size and puts each on a button. Either button goes through
 * setBigCloth before the dialog ends, so the setting is already in force when the opener resumes.
 * Both buttons are real answers, although one accepts and the other rejects.
 */
#include "windows/frmOver.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "controls/iconButton.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

iconButton* pictureButton(QWidget* parent, const char* name, int left, const QImage& picture) {
    auto* b = new iconButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 14, 70, 70);
    b->setCaption(QString());
    b->setIconSize(iconButton::Icon48);
    b->setLiteIcon(picture);
    return b;
}

void setBigCloth(bool big) {
    if (Kestrova* app = Routines::theapp) {
        app->bBigCloth = big;
        app->applySettings();
    }
}

} // namespace

QImage frmOver::preview(const QImage& texture, bool big) {
    QImage pic(48, 48, QImage::Format_ARGB32_Premultiplied);
    // White shows wherever the texture is smaller than 48 x 48 or transparent.
    pic.fill(Qt::white);
    QPainter g(&pic);
    g.drawImage(0, 0, texture); // unscaled: only the corner the cloth is tiled from lands
    g.setPen(QPen(QColor(0xFF0000), 3));
    if (big) {
        // The two small crosses fill the top-left and bottom-right 24 x 24 quarters.
        g.drawLine(0, 0, 24, 24);
        g.drawLine(0, 24, 24, 0);
        g.drawLine(48, 48, 24, 24);
        g.drawLine(24, 48, 48, 24);
    } else {
        g.drawLine(0, 0, 48, 48);
        g.drawLine(0, 48, 48, 0);
    }
    return pic;
}

frmOver::frmOver(const QImage& texture, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOver"));
    setWindowTitle(QStringLiteral("Cloth"));
    resize(216, 104);
    mCancel = pictureButton(this, "cmdCancel", 20, preview(texture, false));
    mOK = pictureButton(this, "cmdOK", 126, preview(texture, true));
    connect(mOK, &iconButton::action, this, [this] { cmdOK_Action(); });
    connect(mCancel, &iconButton::action, this, [this] { cmdCancel_Action(); });
}

void frmOver::cmdOK_Action() {
    setBigCloth(true);
    accept();
}

// This stores the normal size, unlike Escape, which also rejects but leaves the setting alone. The
// dialog's result therefore cannot tell the two apart.
void frmOver::cmdCancel_Action() {
    setBigCloth(false);
    reject();
}

// Escape closes without an answer: the opener has already chosen the normal size.
void frmOver::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) reject();
    // QDialog's own key handling is not called, and each key, Escape included, is passed on as
    // unhandled.
    event->ignore();
}
