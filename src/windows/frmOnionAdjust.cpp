/*
 * Converts slider positions into the placement of the tracing picture on a chart and redraws it at
 * once. Sliders hold whole numbers while the chart stores fractions, so each slider's handler
 * scales its position and hands it to changed() with the chart field it belongs to. Event_Activate
 * works the other way, loading chart values into the sliders when the window is shown or
 * activated. Both directions depend on parentwin and do nothing while it is null.
 */
#include "windows/frmOnionAdjust.h"

#include "base/Strings.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

QSlider* adjustSlider(const char* name, int minimum, int maximum, int value) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(QString::fromLatin1(name));
    // The range must come before the value: a new QSlider ends at 99, so a start value of 100
    // would be cut to 99.
    s->setRange(minimum, maximum);
    s->setValue(value);
    s->setSingleStep(1);
    s->setPageStep(10);
    s->setTracking(true);
    s->setTickPosition(QSlider::TicksAbove);
    s->setMinimumWidth(329);
    return s;
}

} // namespace

frmOnionAdjust::frmOnionAdjust(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOnionAdjust"));
    setWindowTitle(Strings::get("mAdjust"));
    mScale = adjustSlider("sldScale", 50, 150, 100);
    mNudge = adjustSlider("sldNudge", 0, 200, 100);
    mNudgeVert = adjustSlider("sldnudgevert", 0, 200, 100);
    mRot = adjustSlider("sldnudgevrot", -180, 180, 0);
    auto* grid = new QGridLayout;
    const struct {
        const char* name;
        QString text;
        QSlider* slider;
    } rows[] = {{"Label1", QStringLiteral("Zoom"), mScale},
                {"Label2", Strings::get("mHorizontal"), mNudge},
                {"Label3", Strings::get("mVertical"), mNudgeVert},
                {"Label4", Strings::get("mRotate"), mRot}};
    int row = 0;
    for (const auto& r : rows) {
        auto* label = new QLabel(r.text);
        label->setObjectName(QString::fromLatin1(r.name));
        label->setFixedWidth(80);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, row, 0);
        grid->addWidget(r.slider, row, 1);
        ++row;
    }
    mClose = new iconButton;
    mClose->setObjectName(QStringLiteral("btnClose"));
    mClose->setCaption(QStringLiteral("OK"));
    mClose->setIconSize(-1);
    mClose->setFixedSize(107, 34);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(mClose);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    resize(470, 286);

    connect(mClose, &iconButton::action, this, &QDialog::accept);
    // Positions are hundredths, so 50 to 150 stores 0.5 to 1.5. Each handler tests parentwin
    // before naming one of its fields, because changed() takes that field by reference.
    connect(mScale, &QSlider::valueChanged, this, [this](int v) {
        if (parentwin) changed(mScale, parentwin->onionscale, v / 100.0);
    });
    // 100 is the middle and means no shift: 150 stores 0.5 and 0 stores -1.
    connect(mNudge, &QSlider::valueChanged, this, [this](int v) {
        if (parentwin) changed(mNudge, parentwin->OnionNudgeX, (v - 100) / 100.0);
    });
    connect(mNudgeVert, &QSlider::valueChanged, this, [this](int v) {
        if (parentwin) changed(mNudgeVert, parentwin->OnionNudgeY, (v - 100) / 100.0);
    });
    // Dividing by 36 and flipping the sign maps -180..180 onto 5..-5, so position 90 stores -2.5.
    connect(mRot, &QSlider::valueChanged, this, [this](int v) {
        if (parentwin) changed(mRot, parentwin->OnionRot, -(v / 36.0));
    });
}

void frmOnionAdjust::changed(QSlider*, double& field, double value) {
    if (!parentwin) return;
    field = value;
    parentwin->Redraw(false, false);
}

// The rotation slider is not loaded: it starts at 0 in each new window.
void frmOnionAdjust::Event_Activate() {
    if (!parentwin) return;
    // Loading writes nothing back and redraws nothing.
    const QSignalBlocker nudge(mNudge), vertical(mNudgeVert), scale(mScale);
    // These reverse the handlers' sums: a nudge of 0.25 gives 125. Rounding is needed because 1.15
    // * 100 lands just under 115 and a plain cast would give 114. A stored value beyond a slider's
    // range shows as the nearest end, but the chart keeps its own until that slider moves.
    mNudge->setValue(int(std::lround(parentwin->OnionNudgeX * 100 + 100)));
    mNudgeVert->setValue(int(std::lround(parentwin->OnionNudgeY * 100 + 100)));
    mScale->setValue(int(std::lround(parentwin->onionscale * 100)));
}

bool frmOnionAdjust::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) Event_Activate();
    return QDialog::event(e);
}

void frmOnionAdjust::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmOnionAdjust::closeEvent(QCloseEvent* e) {
    // Once the chart is let go, later slider changes and activations stop at their null checks.
    parentwin = nullptr;
    QDialog::closeEvent(e);
}
