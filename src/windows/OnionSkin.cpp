/*
 * Lets the user choose a picture, previews it on a 200 x 200 canvas and, on OK, hands it to the
 * chart. choose fills a_pic, which the preview and OK both read but do not alter, so the boxes can
 * be ticked and unticked freely. OK builds the chart's OnionPic from a_pic, stretching first and
 * paling second, and needs cht to be set by then. Leaving through reject clears OnionPicPath,
 * while accept keeps it.
 */
#include "windows/OnionSkin.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"
#include "platform/PictureReading.h"
#include "windows/PaintedCanvas.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>

namespace {

iconButton* textButton(QWidget* parent, const char* name, const QString& caption, QRect where) {
    auto* b = new iconButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->setGeometry(where);
    b->setIconSize(-1);
    b->setTextSize(12);
    return b;
}

} // namespace

OnionSkin::OnionSkin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OnionSkin"));
    setWindowTitle(Strings::get("wOnionSkin"));
    setFixedSize(254, 362);
    mCanvas = new PaintedCanvas(QStringLiteral("Canvas1"), this);
    mCanvas->setGeometry(27, 22, 200, 200);
    // The canvas is a child of this dialog and goes with it, so the captured pointer stays valid
    // for as long as the canvas can paint.
    mCanvas->paint = [this](QPainter& g) { paintPreview(g); };
    mSelect = textButton(this, "BevelButton1", Strings::get("lSelIm"), QRect(27, 230, 200, 21));
    mPale = new QCheckBox(Strings::get("lPale"), this);
    mPale->setObjectName(QStringLiteral("bPale"));
    mPale->setGeometry(27, 258, 199, 25);
    mStretch = new QCheckBox(QStringLiteral("Stretch to Fit"), this);
    mStretch->setObjectName(QStringLiteral("bStretch"));
    mStretch->setGeometry(27, 285, 199, 25);
    mCancel = textButton(this, "PushButton2", Strings::get("bCancel"), QRect(14, 322, 100, 28));
    mOK = textButton(this, "PushButton1", QStringLiteral("OK"), QRect(140, 322, 100, 28));
    connect(mSelect, &iconButton::action, this, [this] { BevelButton1_action(); });
    connect(mOK, &iconButton::action, this, [this] { PushButton1_action(); });
    connect(mCancel, &iconButton::action, this, [this] { PushButton2_Action(); });
    connect(mPale, &QCheckBox::toggled, mCanvas, qOverload<>(&QWidget::update));
    connect(mStretch, &QCheckBox::toggled, mCanvas, qOverload<>(&QWidget::update));
}

void OnionSkin::BevelButton1_action() {
    try {
        const QString path =
            platform::dialogs().openFile(Strings::get("lSelIm"), QDir::homePath(), QString());
        // An empty path means no file was picked, and the earlier picture and path stay.
        if (!path.isEmpty()) choose(path);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in onion ") + QString::fromUtf8(e.what()));
        reject();
    }
}

void OnionSkin::choose(const QString& path) {
    // The old picture is replaced before the check, so a failed read also drops an earlier good
    // one: the preview turns white and OK refuses.
    a_pic = platform::readPicture(path);
    if (a_pic.isNull()) {
        platform::showMessage(Strings::get("msgNotAPicture"));
        OnionPicPath.clear();
    } else {
        OnionPicPath = QFileInfo(path).absoluteFilePath();
    }
    mCanvas->update();
}

void OnionSkin::paintPreview(QPainter& g) {
    const int W = mCanvas->width(), H = mCanvas->height();
    if (a_pic.isNull()) {
        g.fillRect(0, 0, W, H, Qt::white);
        return;
    }
    QImage work(W, H, QImage::Format_RGB32);
    // White shows through transparent parts of the picture and fills the strip beside it; paling
    // leaves white unchanged.
    work.fill(Qt::white);
    {
        QPainter p(&work);
        const int w = a_pic.width(), h = a_pic.height();
        // The longer side fills the canvas and the shorter follows in whole pixels: 400 x 100 is
        // drawn 200 x 50. Small pictures are enlarged too.
        if (h < w)
            p.drawImage(QRect(0, 0, W, h * W / w), a_pic);
        else
            p.drawImage(QRect(0, 0, w * H / h, H), a_pic);
    }
    // Works on the canvas-sized copy, so unticking the box brings the full colours back.
    if (mPale->isChecked()) makePale(work);
    g.drawImage(0, 0, work);
}

void OnionSkin::makePale(QImage& picture) {
    // The loop below reads each pixel as a 32-bit QRgb with plain, not premultiplied, channels, so
    // other formats are converted first.
    if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_RGB32)
        picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // One table serves all three colour channels: 100 becomes 180, and 175 and above become 255.
    // Alpha is kept.
    std::array<uchar, 256> pale{};
    for (int v = 0; v < 256; ++v)
        pale[size_t(v)] = uchar(std::min(v + 80, 255));
    for (int y = 0; y < picture.height(); ++y) {
        // scanLine detaches shared pixel data, so images copied from this one keep their colours.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = line[x];
            line[x] =
                qRgba(pale[size_t(qRed(c))], pale[size_t(qGreen(c))], pale[size_t(qBlue(c))], qAlpha(c));
        }
    }
}

QImage OnionSkin::stretchToChart(const QImage& picture, int chartWidth, int chartHeight) {
    if (picture.isNull() || chartWidth <= 0 || chartHeight <= 0) return picture;
    const double r = double(chartWidth) / chartHeight;
    const double p = double(picture.width()) / picture.height();
    // Only one side grows and neither shrinks. A 100 x 100 picture becomes 200 x 100 for a 200 x
    // 100 chart, and 100 x 200 for a 100 x 200 chart.
    const QSize size = p < r ? QSize(int(picture.width() * r / p), picture.height())
                             : QSize(picture.width(), int(picture.height() * p / r));
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void OnionSkin::PushButton1_action() {
    try {
        if (a_pic.isNull()) throw std::runtime_error("no picture was chosen");
        // cht is a QPointer, so it also reads as null once the chart has been destroyed. Both
        // throws end in the outer catch, which logs and leaves the window open.
        if (!cht) throw std::runtime_error("no chart");
        cht->OnionPic = a_pic;
        if (mStretch->isChecked()) cht->OnionPic = stretchToChart(a_pic, cht->ChartWidth, cht->ChartHeight);
        if (mPale->isChecked()) {
            try {
                // Paling a copy means a failure here leaves OnionPic whole but unpaled, and the
                // dialog still closes with OK.
                QImage pale = cht->OnionPic;
                makePale(pale);
                cht->OnionPic = pale;
            } catch (const std::exception&) {
                Routines::WriteLog(QStringLiteral("error in transform"));
            }
        }
        accept();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in onionpic ") + QString::fromUtf8(e.what()));
    }
}

void OnionSkin::PushButton2_Action() {
    reject();
}

void OnionSkin::reject() {
    OnionPicPath.clear();
    QDialog::reject();
}

// Every key is taken here; Escape acts as Cancel, Return presses nothing.
void OnionSkin::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) PushButton2_Action();
    event->accept();
}
