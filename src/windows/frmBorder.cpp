/*
 * Asks for the six sizes of a new border and hands them to the createNewBorder callback. The
 * constructor places six number fields round a drawn picture of a border, and an event filter on
 * each field calls esize_LostFocus to bring its number into range when the focus leaves. OK reads
 * the fields in index order and closes the dialog with accept; Cancel and Escape both end in
 * PushButton1_Action, which rejects it.
 */
#include "windows/frmBorder.h"

#include "base/Strings.h"
#include "controls/iconButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {

// The whole number a field's text begins with; 0 without one.
int leadingWhole(const QString& text) {
    // Leading spaces are skipped and reading ends at the first character that is not a digit, so "
    // 12a" gives 12 and "a12" gives 0.
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    qint64 value = 0;
    bool any = false;
    // No further digit is taken once the value reaches 1000000, so the result is at most 9999999
    // and fits an int.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 1000000; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        any = true;
    }
    return any ? int(value) : 0;
}

// The picture beside the fields: a border's four bands round its middle, with the corners repeated
// where the bands meet, so the six sizes read against it.
QImage borderPicture(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter g(&picture);
    const int band = 36;
    const QColor bandColour(178, 210, 236), cornerColour(120, 160, 205);
    g.fillRect(0, 0, w, band, bandColour);
    g.fillRect(0, h - band, w, band, bandColour);
    g.fillRect(0, 0, band, h, bandColour);
    g.fillRect(w - band, 0, band, h, bandColour);
    // The corners go on after the bands, which overlap there and would otherwise cover them.
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - band, 0), QPoint(0, h - band), QPoint(w - band, h - band)})
        g.fillRect(QRect(corner, QSize(band, band)), cornerColour);
    g.setPen(QPen(QColor(60, 60, 60), 1, Qt::DashLine));
    // A one-pixel pen covers one pixel more than the given width and height, hence the extra -1.
    // In the 188 by 187 picture the dashed frame spans 116 by 115 pixels.
    g.drawRect(band, band, w - 2 * band - 1, h - 2 * band - 1);
    g.setPen(QColor(60, 60, 60));
    g.drawRect(0, 0, w - 1, h - 1);
    return picture;
}

} // namespace

frmBorder::frmBorder(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBorder"));
    setWindowTitle(Strings::get("mNewBorder"));
    setFixedSize(350, 283);
    ImageWell1 = new QLabel(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setGeometry(87, 39, 188, 187);
    ImageWell1->setPixmap(QPixmap::fromImage(borderPicture(188, 187)));
    // Widths in a row above the picture, heights in a column at its left.
    const QRect places[6] = {{87, 14, 62, 21},  {150, 14, 42, 21}, {213, 14, 62, 21},
                             {14, 60, 62, 21},  {14, 122, 62, 21}, {14, 184, 62, 21}};
    // The index fixes each field's meaning: 0 to 2 are left, middle and right widths, 3 to 5 top,
    // middle and bottom heights. btnOK_Action reads them in this same order, so places cannot be
    // reordered alone.
    for (int i = 0; i < 6; ++i) {
        auto* field = new QLineEdit(QStringLiteral("20"), this);
        field->setObjectName(QStringLiteral("esize%1").arg(i));
        field->setGeometry(places[i]);
        field->setAlignment(Qt::AlignCenter);
        field->setMaxLength(2);
        // The pattern also accepts an empty text, so a field can be cleared before a new number is
        // typed.
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), field));
        field->installEventFilter(this);
        esize[size_t(i)] = field;
    }
    PushButton1 = new iconButton(this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setCaption(Strings::get("bCancel"));
    PushButton1->setGeometry(20, 245, 100, 28);
    PushButton1->setFocusPolicy(Qt::NoFocus);
    btnOK = new iconButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setCaption(QStringLiteral("OK"));
    btnOK->setGeometry(230, 245, 100, 28);
    btnOK->setFocusPolicy(Qt::NoFocus);
    connect(btnOK, &iconButton::action, this, [this] { btnOK_Action(); });
    connect(PushButton1, &iconButton::action, this, [this] { PushButton1_Action(); });
}

void frmBorder::btnOK_Action() {
    // The field still holding the focus is read as it stands: the buttons take no focus.
    int v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = leadingWhole(esize[size_t(i)]->text());
    const int L = v[0], M = v[1], R = v[2], T = v[3], N = v[4], B = v[5];
    // An unset callback is skipped, and the dialog is accepted either way.
    if (createNewBorder) createNewBorder(L + M + R + 1, T + N + B, L, M, R, T, N, B);
    accept();
}

void frmBorder::PushButton1_Action() {
    reject();
}

void frmBorder::esize_LostFocus(int index) {
    if (index < 0 || index >= 6) return;
    QLineEdit* field = esize[size_t(index)];
    if (leadingWhole(field->text()) > 99) field->setText(QStringLiteral("99"));
    // An empty field counts as 0, so it becomes "5" just as "3" does.
    if (leadingWhole(field->text()) < 5) field->setText(QStringLiteral("5"));
}

bool frmBorder::Event_KeyDown(const QString& key) {
    if (!key.isEmpty() && key.at(0).unicode() == 27) PushButton1_Action();
    return true;
}

bool frmBorder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < 6; ++i)
            if (watched == esize[size_t(i)]) esize_LostFocus(i);
    // The event still goes on to the field, which needs its own FocusOut handling.
    return QDialog::eventFilter(watched, event);
}

void frmBorder::keyPressEvent(QKeyEvent* event) {
    // No default button: Return does not press OK.
    if (event->key() == Qt::Key_Escape)
        Event_KeyDown(QString(QChar(27)));
    else
        event->accept();
}
