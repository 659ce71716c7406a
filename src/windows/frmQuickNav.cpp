/*
 * Shows a small picture of the chart and turns a press on it into a scroll of the chart window.
 * The canvas paints the picture and passes the press position to the dialog, which looks up the
 * active chart window, asks quickNavTarget for the scroll values, sets both bars and redraws once.
 * The window is looked up afresh at each press instead of being stored. The picture has to be
 * drawn before the dialog is made, because the constructor takes it as an argument.
 */
#include "windows/frmQuickNav.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/ShellCanvases.h"
#include "platform/Dialogs.h"
#include "windows/FramedComposition.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

class OverviewCanvas : public QWidget {
public:
    OverviewCanvas(frmQuickNav* owner, const QImage& picture, QWidget* parent)
        : QWidget(parent), mOwner(owner), mPicture(picture) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (mPicture.isNull()) return;
        // Drawn unscaled from the corner, so a press position is also a pixel position in the
        // picture.
        QPainter(this).drawImage(QPoint(0, 0), mPicture);
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        mOwner->NavPic1_MouseDown(at.x(), at.y());
    }

private:
    frmQuickNav* mOwner;
    QImage mPicture;
};

} // namespace

frmQuickNav::frmQuickNav(const QImage& overview, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmQuickNav"));
    setWindowTitle(Strings::get("wNavigator"));
    setWindowFlags(Qt::Sheet | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(241, 327);
    redraw = [](DesignWindow& w) { w.Redraw(false, false); };

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Rectangle1"));
    frame->setGeometry(19, 19, 202, 202);
    frame->setStyleSheet(QStringLiteral("#Rectangle1 { background: white; border: 1px solid black; }"));
    frame->setAttribute(Qt::WA_StyledBackground);
    mPic = new OverviewCanvas(this, overview, frame);
    mPic->setObjectName(QStringLiteral("NavPic1"));
    // One pixel in from each edge of the 202 pixel frame (1 + 200 + 1), which keeps the border
    // visible and press positions within 0 to 199.
    mPic->setGeometry(1, 1, 200, 200);
    mText = new QLabel(Strings::get("lClickAnywhere"), this);
    mText->setObjectName(QStringLiteral("StaticText1"));
    mText->setGeometry(21, 239, 194, 36);
    mText->setWordWrap(true);
    mText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mClose = new iconButton(this);
    mClose->setObjectName(QStringLiteral("btnClose"));
    mClose->setCaption(Strings::get("lDone"));
    mClose->setGeometry(70, 287, 100, 28);
    mClose->setFocusPolicy(Qt::NoFocus);
    connect(mClose, &iconButton::action, this, [this] { btnClose_Action(); });
}

bool frmQuickNav::NavPic1_MouseDown(int x, int y) {
    Kestrova* app = Routines::theapp;
    // The index must lie inside charts before it is used; a negative one, or one past the end,
    // ends the press without scrolling.
    if (!app || app->iActiveDoc < 0 || app->iActiveDoc >= int(app->charts.size())) return false;
    DesignWindow* win = app->charts[size_t(app->iActiveDoc)];
    if (!win) return false;
    QuickNavInput in;
    in.chartWidth = win->ChartWidth;
    in.chartHeight = win->ChartHeight;
    in.gridWidth = win->maingrid()->width();
    in.gridHeight = win->maingrid()->height();
    in.squareSize = win->SquareSize;
    const std::optional<QPoint> to = quickNavTarget(in, x, y);
    if (!to) return false;
    // Disabled bars store their values without redrawing, so one redraw follows.
    QScrollBar* h = win->HScroll();
    QScrollBar* v = win->VScroll();
    h->setEnabled(false);
    v->setEnabled(false);
    // setValue clamps to the bar's range, so a target past the end stops at the end.
    h->setValue(to->x());
    v->setValue(to->y());
    h->setEnabled(true);
    v->setEnabled(true);
    // Calling an empty std::function would throw, so a cleared redraw is skipped.
    if (redraw) redraw(*win);
    return false;
}

void frmQuickNav::btnClose_Action() {
    close();
}

void showQuickNavigator(DesignWindow& win) {
    win.DrawNavigator();
    frmQuickNav nav(win.NavPic()->Backdrop, &win);
    platform::dialogs().runDialog(nav);
}
