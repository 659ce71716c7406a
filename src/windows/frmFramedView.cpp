/*
 * Composes a chart picture with a frame, two mounts and a wall, shows the result and lets the user
 * export, print or copy it, or hand it to the PDF settings. An opener draws the chart into
 * preview, creates the window and fills in its public members; after that the controls only change
 * state and ask the display to repaint. Painting calls render, which gathers that state into a
 * FramedInput and leaves the composition in thisPic, the picture the outputs use. Colourway
 * changes act on the chart window itself, so closing has to put its original colourway back.
 */
#include "windows/frmFramedView.h"

#include "app/CommandRegistry.h"
#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "base/FileTypes.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "controls/RowPictures.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/ToolbarPictures.h"
#include "pdf/PDFSettings.h"
#include "platform/ColourChooser.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "platform/PictureReading.h"
#include "platform/PopupMenu.h"
#include "print/ui/PrintCopy.h"
#include "render/ChartRenderer.h"
#include "render/Colourways.h"
#include "render/PageRenderer.h"
#include "render/SymbolTiles.h"

#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QSlider>
#include <QStandardPaths>

namespace {

const QColor kDisplayBackground(240, 240, 240);
// The chart picture the openers draw is bounded, whatever the chart's size: the composition
// shrinks it to 1500 pixels anyway.
constexpr qint64 kMaxPreviewPixels = 16'000'000;

// The paint surface of the composition.
class FramedDisplay : public QWidget {
public:
    FramedDisplay(frmFramedView* owner, QWidget* parent) : QWidget(parent), mOwner(owner) {
        // Qt does not erase this widget before painting, so displayarea_Paint has to cover the
        // whole area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        mOwner->displayarea_Paint(g);
    }

private:
    frmFramedView* mOwner;
};

// The window's small icons, drawn here: square, 40 px (shown at 20).
QImage drawnIcon(const QString& name) {
    if (name == QLatin1String("A_design")) return ToolbarPictures::picture(QStringLiteral("a_design"));
    if (name == QLatin1String("color_palette_icon")) return RowPictures::colourPalette();
    QImage pic(40, 40, QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::transparent);
    QPainter g(&pic);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(QPen(QColor(60, 60, 60), 3));
    if (name == QLatin1String("A_recthollow")) {
        g.drawRect(QRectF(6, 10, 28, 20));
    } else if (name == QLatin1String("A_circhollow")) {
        g.drawEllipse(QRectF(6, 8, 28, 24));
    } else if (name == QLatin1String("frame")) {
        g.setBrush(QColor(150, 100, 50));
        g.drawRect(QRectF(4, 4, 32, 32));
        g.setBrush(QColor(230, 230, 240));
        g.drawRect(QRectF(12, 12, 16, 16));
    } else {
        // This branch is also the fallback: a name matched nowhere above is drawn as the blue
        // swatch.
        const QColor c = name == QLatin1String("redadj")     ? QColor(220, 40, 40)
                         : name == QLatin1String("greenadj") ? QColor(40, 170, 40)
                                                             : QColor(40, 80, 220);
        g.setBrush(c);
        g.drawRoundedRect(QRectF(6, 6, 28, 28), 5, 5);
    }
    return pic;
}

iconButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& icon,
                       qint64 iconSize, qint64 layout, bool menu, bool pushed, bool enabled) {
    auto* b = new iconButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!icon.isEmpty()) b->setIcon(drawnIcon(icon));
    b->setCaption(caption);
    b->setIconSize(iconSize);
    b->setPosition(layout);
    b->setCaptionPosition(layout == 2 ? 1 : 0);
    b->HasMenu = menu;
    b->IsPushed = pushed;
    b->setTextFont(QStringLiteral("System"));
    b->setTextSize(0);
    b->setEnabled(enabled);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QSlider* makeSlider(QWidget* parent, const char* name, int lo, int hi, int value) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(lo, hi);
    s->setValue(value);
    s->setSingleStep(1);
    s->setPageStep(20);
    s->setTickPosition(QSlider::NoTicks);
    // Composing the picture is costly, and a drag would otherwise ask for it at every step.
    s->setTracking(false); // reported when the thumb is released
    return s;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

// Places a control given in window coordinates inside its container.
void place(QWidget* w, int left, int top, int width, int height) {
    // Positions are written in window coordinates, but setGeometry wants them relative to the
    // parent, so the container's own position is subtracted. The slider border1width, given at
    // (88, 249) in a container at (0, 139), lands at (88, 110). The container must therefore be
    // placed before its children, and only one level of nesting works out.
    const QPoint origin = w->parentWidget() ? w->parentWidget()->pos() : QPoint();
    QWidget* top_ = w->window();
    // A control directly in the window is not shifted: the window's pos() is its place on the
    // screen, not an offset inside it.
    const QPoint at =
        w->parentWidget() && w->parentWidget() != top_ ? QPoint(left, top) - origin : QPoint(left, top);
    w->setGeometry(at.x(), at.y(), width, height);
}

void logException(const char* where, const std::exception& e) {
    Routines::LogException(QString::fromLatin1(where), QString::fromUtf8(e.what()));
}

} // namespace

// ---- form ----

frmFramedView::frmFramedView(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFramedView"));
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setMinimumSize(900, 628);
    setMaximumSize(1600, 1200);
    resize(914, 628);
    buildForm();
    // Comes after buildForm because it sets the sliders and shows or hides controls. The opener
    // has not set parentwin yet, so whatever depends on the chart window waits for Event_Activate.
    Event_Open();
}

frmFramedView::~frmFramedView() = default;

void frmFramedView::buildForm() {
    mChooser = new QWidget(this);
    mChooser->setObjectName(QStringLiteral("Chooser"));
    place(mChooser, 0, 0, 178, 129);
    mFramewidth = makeSlider(mChooser, "framewidth", 5, 350, 40);
    place(mFramewidth, 92, 106, 81, 18);
    place(makeLabel(mChooser, "lblSize", Strings::get("lSize")), 0, 95, 92, 29);
    mTint = makeButton(mChooser, "cmdtint", Strings::get("lColor"), QStringLiteral("color_palette_icon"), 1,
                       2, true, false, true);
    place(mTint, 0, 60, 178, 30);
    // Disabled, drawn pushed and connected to nothing: it serves as a heading. The mount headings
    // and mWalls are made the same way.
    place(makeButton(mChooser, "cmdFrames1", Strings::get("lFrame"), {}, 0, 0, false, true, false), 0, 0, 178,
          30);
    mFrames = makeButton(mChooser, "cmdFrames", Strings::get("tShapes"), QStringLiteral("frame"), 1, 2, true,
                         false, true);
    place(mFrames, 0, 30, 178, 30);

    mDisplay = new FramedDisplay(this, this);
    mDisplay->setObjectName(QStringLiteral("displayarea"));
    mExport = makeButton(this, "cmd_export", Strings::get("mFileExport"), {}, 0, 0, false, false, true);
    mPrint = makeButton(this, "cmd_print", Strings::get("bPrint"), {}, 0, 0, false, false, true);
    mCopy =
        makeButton(this, "cmd_Copy", Strings::get("mEditCopy").remove(u'&'), {}, 0, 0, false, false, true);
    mClose = makeButton(this, "cmdClose", Strings::get("bCancel"), {}, 0, 0, false, false, true);

    // The two mount sections differ only in names and positions.
    struct MountSection {
        const char *canvas, *label, *slider, *oval, *colour, *heading, *headingText;
        QRect box;
        int labelTop, sliderLeft, sliderTop, sliderWidth, sliderMax, sliderValue, ovalTop, colourTop;
    };
    // The new controls come back through the reference parameters, so that one routine can fill
    // either set of members. All tops in the table are window coordinates, which place converts;
    // for that the canvas is positioned before anything is put into it.
    auto buildMount = [this](const MountSection& m, QSlider*& slider, iconButton*& oval,
                             iconButton*& colour) {
        auto* canvas = new QWidget(this);
        canvas->setObjectName(QString::fromLatin1(m.canvas));
        place(canvas, m.box.x(), m.box.y(), m.box.width(), m.box.height());
        place(makeLabel(canvas, m.label, Strings::get("lSize")), 0, m.labelTop, 92, 29);
        slider = makeSlider(canvas, m.slider, 0, m.sliderMax, m.sliderValue);
        place(slider, m.sliderLeft, m.sliderTop, m.sliderWidth, 18);
        oval = makeButton(canvas, m.oval, Strings::get("lStyle"), QStringLiteral("A_recthollow"), 1, 2, false,
                          false, true);
        place(oval, 0, m.ovalTop, 178, 30);
        colour = makeButton(canvas, m.colour, Strings::get("lColor"), QStringLiteral("color_palette_icon"), 1,
                            2, true, false, true);
        place(colour, 0, m.colourTop, 178, 30);
        place(makeButton(canvas, m.heading, Strings::get(m.headingText), {}, 0, 0, false, true, false), 0,
              m.box.y(), 178, 30);
    };
    // The numbers after the box follow the order of the struct's int members. Here the label is at
    // 237, the slider at (88, 249) is 81 wide and runs from 0 to 150 starting at 10, and the two
    // buttons are at 169 and 199.
    buildMount({"Canvas1", "lblSize3", "border1width", "cmdBorder1oval", "cmdBorder1Color1", "cmdFrames2",
                "OuterMount", QRect(0, 139, 178, 143), 237, 88, 249, 81, 150, 10, 169, 199},
               mBorder1, mOval1, mColour1);
    buildMount({"Canvas2", "lblSize5", "border2width", "cmdBorder2Oval", "cmdBorder2Color1", "cmdFrames3",
                "InnerMount", QRect(0, 292, 179, 144), 389, 83, 401, 85, 500, 20, 321, 350},
               mBorder2, mOval2, mColour2);

    mColorways = makeButton(this, "cmd_colorways", QStringLiteral("Colorway:"), QStringLiteral("A_design"), 2,
                            2, true, false, true);
    mWalls = makeButton(this, "cmdWalls", QStringLiteral("Wall Effect"), {}, 0, 0, false, true, false);
    place(mWalls, 0, 455, 178, 30);
    mLblWalls = makeLabel(this, "lblWalls", Strings::get("lMargin"));
    place(mLblWalls, 0, 529, 92, 29);
    mMargin = makeSlider(this, "marginwidth", 0, 25, 10);
    place(mMargin, 81, 540, 85, 18);
    mChooseWall = makeButton(this, "cmdchoosewall", Strings::get("lStyle"), QStringLiteral("A_recthollow"), 1,
                             2, true, false, true);
    place(mChooseWall, 0, 484, 178, 30);

    // Handlers last, so building the form calls none of them.
    connect(mFramewidth, &QSlider::valueChanged, this, [this] { framewidth_ValueChanged(); });
    connect(mBorder1, &QSlider::valueChanged, this, [this] { border1width_ValueChanged(); });
    connect(mBorder2, &QSlider::valueChanged, this, [this] { border2width_ValueChanged(); });
    connect(mMargin, &QSlider::valueChanged, this, [this] { marginwidth_ValueChanged(); });
    connect(mTint, &iconButton::action, this, [this] { cmdtint_Action(); });
    connect(mFrames, &iconButton::action, this, [this] { cmdFrames_action(); });
    connect(mExport, &iconButton::action, this, [this] { cmd_export_action(); });
    connect(mPrint, &iconButton::action, this, [this] { cmd_print_Action(); });
    connect(mCopy, &iconButton::action, this, [this] { cmd_Copy_action(); });
    connect(mClose, &iconButton::action, this, [this] { cmdClose_action(); });
    connect(mOval1, &iconButton::action, this, [this] { cmdBorder1oval_action(); });
    connect(mColour1, &iconButton::action, this, [this] { cmdBorder1Color1_Action(); });
    connect(mOval2, &iconButton::action, this, [this] { cmdBorder2Oval_action(); });
    connect(mColour2, &iconButton::action, this, [this] { cmdBorder2Color1_Action(); });
    connect(mColorways, &iconButton::action, this, [this] { cmd_colorways_action(); });
    connect(mChooseWall, &iconButton::action, this, [this] { cmdchoosewall_action(); });
}

// The left column of controls keeps its width of 178 and the bottom strip its height of 46; the
// display takes the rest. The close button is tied to the left edge and the others to the right.
// At 914 by 628 the display is 736 by 582, and colourways, export, print and copy start at 356,
// 510, 694 and 806. The minimum width of 900 keeps the row from overlapping.
void frmFramedView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int W = width(), H = height();
    mDisplay->setGeometry(178, 0, W - 178, H - 46);
    const int top = H - 34;
    mClose->setGeometry(8, top, 100, 28);
    mCopy->setGeometry(W - 8 - 100, top, 100, 28);
    mPrint->setGeometry(W - 120 - 100, top, 100, 28);
    mExport->setGeometry(W - 232 - 172, top, 172, 28);
    mColorways->setGeometry(W - 416 - 142, top, 142, 28);
    update();
}

// ---- opening, activation, closing ----

void frmFramedView::Event_Open() {
    Kestrova* app = Routines::theapp;
    // Three parallel lists, which must grow together. Entry 0 stands for no frame, so the
    // catalogue's frames start at 1, and the same index is the data of the menu entries and the
    // argument of chooseFrame.
    Framefolders = {QString()};
    framepics = {QImage()};
    frameIsWhole = {false};
    const FrameCatalogue cat = readFrameCatalogue(app ? app->folder_frames : QString());
    for (const FrameEntry& e : cat.entries) {
        Framefolders.append(e.folder);
        framepics.append(e.thumbnail);
        frameIsWhole.append(e.whole);
    }
    if (!cat.defaultFolder.isEmpty()) {
        const LoadedFrame f = loadFrame(cat.defaultFolder, false);
        pieces = f.pieces;
        bShowWalls = !f.hasWhole;
    }
    if (app) {
        // The sliders are already connected, and their handlers write back to the application. A
        // stored frame width of 400 is clamped to 350 by the slider; with its signals blocked,
        // that number does not replace the stored one.
        mFramewidth->blockSignals(true);
        mBorder1->blockSignals(true);
        mBorder2->blockSignals(true);
        mFramewidth->setValue(app->nFramewidth);
        mBorder1->setValue(app->nBorder1Width);
        mBorder2->setValue(app->nBorder2Width);
        mFramewidth->blockSignals(false);
        mBorder1->blockSignals(false);
        mBorder2->blockSignals(false);
    }
    showWallControls(true);
}

void frmFramedView::Event_Activate() {
    // Without a chart window there is nothing to take the title or colourways from. That is so
    // before the opener has set parentwin and again after Event_Close. The rest can run at every
    // activation, as it sets the same state each time.
    if (!parentwin) return;
    setWindowTitle(parentwin->windowTitle());
    mColorways->setVisible(parentwin->colorway1used || parentwin->colorway2used || parentwin->colorway3used);
    if (bFromPDFExport) {
        mExport->hide();
        mPrint->hide();
        // For a PDF the copy button becomes the way to hand the picture over, and cmd_Copy_action
        // tests the same flag. Export and print are hidden, which leaves accepting or cancelling.
        mCopy->setCaption(Strings::get("mUseThis"));
        mCopy->update();
    }
}

// Gives the chart window its original colourway back, once. Several paths lead here for a single
// closing: closeEvent, done, which QDialog's own close handling reaches through reject, and the
// explicit call in showFramedViewForPdf.
void frmFramedView::Event_Close() {
    if (!parentwin) return;
    DesignWindow* win = parentwin;
    // Cleared before the work starts, so a second call returns at once, even if the restoring
    // below throws.
    parentwin = nullptr;
    try {
        // The colourway has to be in place before create_col_sym and Redraw run, so that both work
        // with the restored one.
        win->CurrentColorway = origColorway;
        win->create_col_sym(true, 4);
        win->Redraw(false, false);
    } catch (const std::exception& e) {
        logException("frmFramedView.Event_Close", e);
    }
}

void frmFramedView::done(int result) {
    // Escape and other ways of ending a dialog can come through here without a close event, so
    // closeEvent alone would miss them.
    Event_Close();
    QDialog::done(result);
}

void frmFramedView::closeEvent(QCloseEvent* event) {
    Event_Close();
    QDialog::closeEvent(event);
}

void frmFramedView::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void frmFramedView::showWallControls(bool show) {
    for (QWidget* w : {static_cast<QWidget*>(mChooseWall), static_cast<QWidget*>(mWalls),
                       static_cast<QWidget*>(mMargin), static_cast<QWidget*>(mLblWalls)})
        w->setVisible(show);
}

// ---- composition ----

void frmFramedView::render() {
    // Everything is gathered anew on each call and nothing is cached, so a handler need only
    // change the state and update mDisplay. Without a preview thisPic stays as it is, and that is
    // null until the first successful composition.
    if (preview.isNull()) return;
    Kestrova* app = Routines::theapp;
    FramedInput in;
    in.preview = preview;
    in.frameWidth = mFramewidth->value();
    in.mat1 = mBorder1->value();
    in.mat2 = mBorder2->value();
    in.oval1 = mOval1->IsPushed;
    in.oval2 = mOval2->IsPushed;
    // Without an application object the mount colours and the margin keep the defaults of
    // FramedInput.
    if (app) {
        in.colour1 = app->border1color;
        in.colour2 = app->border2color;
        in.marginPercent = app->nmarginwidth;
    }
    in.pieces = pieces;
    in.wholeframe = wholeframe;
    in.showWalls = bShowWalls;
    in.wall = selectedWall;
    thisPic = composeFramed(in);
}

void frmFramedView::displayarea_Paint(QPainter& g) {
    try {
        // Composing happens inside the paint event, so an exception must not get out into Qt's
        // event handling.
        render();
    } catch (const std::exception&) {
        return; // the area keeps what it showed
    }
    if (thisPic.isNull()) return;
    const QSize area = mDisplay->size();
    // The fit concerns the screen only: thisPic keeps its own size, and that is what export, print
    // and copy use. The background shows wherever the fitted picture does not reach.
    const DisplayFit fit = displayFit(thisPic.size(), area);
    g.fillRect(QRect(QPoint(0, 0), area), kDisplayBackground);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    g.drawImage(fit.target, thisPic);
}

// The width is kept in the application object as well, from where Event_Open sets the slider of
// the next window. The two mount sliders work the same way.
void frmFramedView::framewidth_ValueChanged() {
    if (Kestrova* app = Routines::theapp) app->nFramewidth = mFramewidth->value();
    mDisplay->update();
}

void frmFramedView::border1width_ValueChanged() {
    if (Kestrova* app = Routines::theapp) app->nBorder1Width = mBorder1->value();
    mDisplay->update();
}

void frmFramedView::border2width_ValueChanged() {
    if (Kestrova* app = Routines::theapp) app->nBorder2Width = mBorder2->value();
    mDisplay->update();
}

void frmFramedView::marginwidth_ValueChanged() {
    // render reads the margin from the application, not from the slider, so the value must be
    // stored before the repaint. Without an application this slider has no effect on the picture.
    if (Kestrova* app = Routines::theapp) app->nmarginwidth = mMargin->value();
    mDisplay->update();
}

void frmFramedView::ovalToggled(iconButton* b) {
    // IsPushed is more than the button's look: it is the only place where the oval or rectangular
    // shape is kept, and render reads it from there.
    b->IsPushed = !b->IsPushed;
    b->setIcon(drawnIcon(b->IsPushed ? QStringLiteral("A_circhollow") : QStringLiteral("A_recthollow")));
    b->update();
    mDisplay->update();
}

void frmFramedView::cmdBorder1oval_action() {
    ovalToggled(mOval1);
}
void frmFramedView::cmdBorder2Oval_action() {
    ovalToggled(mOval2);
}

void frmFramedView::pickColour(bool outer) {
    Kestrova* app = Routines::theapp;
    if (!app) return;
    // A reference into the application's settings, so the assignment below both changes the next
    // composition and keeps the colour for later windows.
    QColor& colour = outer ? app->border1color : app->border2color;
    // A cancelled chooser keeps the colour.
    if (const std::optional<QColor> chosen = platform::chooseColour(colour, QString());
        chosen && chosen->isValid())
        colour = *chosen;
    mDisplay->update();
    mChooser->update();
}

void frmFramedView::cmdBorder1Color1_Action() {
    pickColour(true);
}
void frmFramedView::cmdBorder2Color1_Action() {
    pickColour(false);
}

// ---- frames ----

void frmFramedView::cmdFrames_action() {
    cmdFrams_act();
}

void frmFramedView::chooseFrame(int entry) {
    if (entry < 0 || entry >= Framefolders.size()) return;
    // Wall controls are the normal case; only a frame made of one whole picture turns them off
    // further down. Setting this first brings them back when the user moves from such a frame to
    // another kind.
    bShowWalls = true;
    if (entry == 0) {
        pieces = blankFramePieces();
        // A one-picture frame chosen before goes too, or it would go on being drawn.
        wholeframe = QImage();
        wholeframe_mask = QImage();
    } else {
        // The pieces and the whole picture are replaced together, so tints applied to the previous
        // frame go with it and nothing of that frame is left to be drawn.
        const LoadedFrame f = loadFrame(Framefolders[entry], true);
        pieces = f.pieces;
        wholeframe = f.whole;
        wholeframe_mask =
            f.hasWhole
                ? platform::readPicture(QDir(Framefolders[entry]).filePath(QStringLiteral("whole_mask.png")))
                : QImage();
        if (f.hasWhole) bShowWalls = false;
    }
    showWallControls(bShowWalls);
}

void frmFramedView::cmdFrams_act() {
    try {
        QMenu menu;
        if (Framefolders.size() > 1) {
            for (int i = 0; i < Framefolders.size(); ++i) {
                QAction* a = i == 0 ? menu.addAction(QStringLiteral("None"))
                                    : menu.addAction(QIcon(QPixmap::fromImage(framepics.value(i))),
                                                     QFileInfo(Framefolders[i]).fileName());
                // The entry carries its index into the frame lists, so chooseFrame does not depend
                // on the folder name shown, which two frames could share.
                a->setData(i);
            }
        }
        QAction* chosen = platform::popUp(menu, QCursor::pos());
        mChooser->update();
        mDisplay->update();
        if (chosen)
            chooseFrame(chosen->data().toInt());
        else {
            bShowWalls = true;
            showWallControls(true);
        }
    } catch (const std::exception& e) {
        logException("frmFramedView.cmdFrams_act", e);
    }
}

// ---- walls ----

void frmFramedView::cmdchoosewall_action() {
    cmdWalls_act();
    update();
}

void frmFramedView::cmdWalls_act() {
    Kestrova* app = Routines::theapp;
    if (!app || app->folder_support.isEmpty()) return;
    const std::optional<QList<WallEntry>> walls =
        readWalls(QDir(app->folder_support).filePath(QStringLiteral("walls")));
    if (!walls) return; // a missing folder keeps the wall in force
    QMenu menu;
    for (const WallEntry& w : *walls)
        menu.addAction(QIcon(QPixmap::fromImage(w.icon)), w.name)->setData(w.path);
    // Cleared before the menu opens, so dismissing the menu leaves the view without a wall. The
    // menu has no entry of its own for that.
    selectedWall = QImage();
    if (QAction* chosen = platform::popUp(menu, QCursor::pos()))
        selectedWall = platform::readPicture(chosen->data().toString());
    mChooser->update();
    mDisplay->update();
}

// ---- tint and colourways ----

std::optional<std::array<int, 3>> frmFramedView::tintOf(const QString& tag) {
    // A tag is a channel letter and a sign: "R+" gives {40, 0, 0} and "B-" gives {0, 0, -40}. A
    // wrong length, an unknown letter or another second character gives no value, and the caller
    // then tints nothing.
    if (tag.size() != 2) return std::nullopt;
    const int by = tag[1] == u'+' ? 40 : tag[1] == u'-' ? -40 : 0;
    if (by == 0) return std::nullopt;
    switch (tag[0].unicode()) {
    case u'R':
        return std::array<int, 3>{by, 0, 0};
    case u'G':
        return std::array<int, 3>{0, by, 0};
    case u'B':
        return std::array<int, 3>{0, 0, by};
    default:
        return std::nullopt;
    }
}

void frmFramedView::applyTint(int red, int green, int blue) {
    // The pictures are changed in place, so tints add up: choosing R+ twice applies it twice, and
    // R- afterwards works on that result, not on the original. The loop stops at the first null
    // piece, so pieces behind a gap would stay untinted.
    for (QImage& p : pieces) {
        if (p.isNull()) break;
        p = tintPicture(p, red, green, blue);
    }
    if (!wholeframe.isNull()) wholeframe = tintPicture(wholeframe, red, green, blue);
}

void frmFramedView::cmdtint_Action() {
    try {
        QMenu menu;
        for (const char* channel : {"R", "G", "B"}) {
            const QString icon = channel[0] == 'R'   ? QStringLiteral("redadj")
                                 : channel[0] == 'G' ? QStringLiteral("greenadj")
                                                     : QStringLiteral("blueadj");
            const QIcon picture(QPixmap::fromImage(drawnIcon(icon)));
            // Channel and sign are joined into the two-character tag that tintOf takes apart. The
            // captions are the same for all three channels; only the icon's colour tells them
            // apart.
            menu.addAction(picture, QStringLiteral("[-]"))->setData(QString::fromLatin1(channel) + u'-');
            menu.addAction(picture, QStringLiteral("[+]"))->setData(QString::fromLatin1(channel) + u'+');
        }
        if (QAction* chosen = platform::popUp(menu, QCursor::pos()))
            if (const auto amounts = tintOf(chosen->data().toString()))
                applyTint((*amounts)[0], (*amounts)[1], (*amounts)[2]);
    } catch (const std::exception& e) {
        logException("frmFramedView.cmdtint_Action", e);
    }
    mDisplay->update();
}

void frmFramedView::cmd_colorways_action() {
    try {
        // The chart height is a divisor below, so zero has to be turned away here.
        if (!parentwin || preview.isNull() || parentwin->ChartHeight < 1) return;
        QMenu menu;
        const QIcon icon(QPixmap::fromImage(drawnIcon(QStringLiteral("A_design"))));
        for (int i = 0; i < 4; ++i)
            menu.addAction(icon, i == 0 ? QStringLiteral("Original") : QStringLiteral("Colorway%1").arg(i))
                ->setData(i);
        // Recovers the cell size of the present preview, whose height is the chart height times
        // the cell: 6400 pixels for 100 rows gives 64. Redrawing with the same cell keeps the size
        // of the picture while the colours change.
        const int cell = int(double(preview.height()) / parentwin->ChartHeight);
        QAction* chosen = platform::popUp(menu, QCursor::pos());
        if (!chosen) return;
        // framedPreviewPicture takes the colourway from the chart window, so it is set there
        // before drawing. The change lasts only until Event_Close puts origColorway back.
        parentwin->CurrentColorway = chosen->data().toInt();
        parentwin->create_col_sym(true, 4);
        const QImage drawn = framedPreviewPicture(*parentwin, std::max(cell, 1));
        // When drawing fails the previous preview stays, so the window does not lose its picture.
        if (!drawn.isNull()) preview = drawn;
        mDisplay->update();
    } catch (const std::exception& e) {
        logException("frmFramedView.cmd_colorways_action", e);
    }
}

// ---- outputs ----

void frmFramedView::cmd_export_action() {
    try {
        if (thisPic.isNull()) return;
        static constexpr FileTypes::FileType kPng{"PNG Image", "png"};
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path = chooseSaveTarget(Strings::get("wSaveFramedView"),
                                              QDir(documents).filePath(QStringLiteral("Framed View.png")),
                                              kPng.filter(), QStringLiteral(".png"));
        if (path.isEmpty()) return;
        QString why;
        // Failures in here end up in why and are shown to the user; the outer handler only writes
        // to the log. That is the reason for the second try.
        try {
            // Composed again, because thisPic dates from the last paint and a setting may have
            // changed since.
            render();
            QByteArray bytes;
            QBuffer buffer(&bytes);
            // The PNG is encoded in memory first, so an encoding failure is known before anything
            // is written to disk.
            buffer.open(QIODevice::WriteOnly);
            if (thisPic.isNull() || !thisPic.save(&buffer, "PNG")) {
                why = QStringLiteral("the picture could not be encoded");
            } else {
                const QString target = platform::resolveSaveTarget(path);
                const platform::StagedFile staged = platform::writeStaged(target, bytes);
                int error = staged.error;
                // An empty staged path means that writing already failed, and error then holds the
                // code from staging. Otherwise replaceWithStaged runs and reports its own failure
                // through the same variable, so failureText gets the code of the step that went
                // wrong.
                if (staged.path.isEmpty() || !platform::replaceWithStaged(staged, target, &error))
                    why = platform::failureText(error);
            }
        } catch (const std::exception& e) {
            why = QString::fromUtf8(e.what());
        }
        if (!why.isEmpty()) {
            Routines::WriteLog(QStringLiteral("Framed view export to ") + path + QStringLiteral(": ") + why);
            platform::showMessage(Strings::get("msgFileSaveError") + u'\n' + why, platform::MessageIcon::Warning);
        }
    } catch (const std::exception& e) {
        logException("frmFramedView.cmd_export_action", e);
    }
}

void frmFramedView::cmd_print_Action() {
    try {
        Kestrova* app = Routines::theapp;
        if (thisPic.isNull() || !app) return;
        QPrinter& printer = sharedPrinter(*app);
        QPrintDialog dialog(&printer);
        dialog.setObjectName(QStringLiteral("printDialog"));
        if (platform::dialogs().runDialog(dialog) != QDialog::Accepted) return;
        // Stays false unless the painter both begins and ends successfully. A failed start, a null
        // picture and an exception thus all lead to the one message below, while a cancelled
        // dialog has already returned without any.
        bool printed = false;
        try {
            render();
            QPainter g;
            if (!thisPic.isNull() && g.begin(&printer)) {
                const double pw = thisPic.width(), ph = thisPic.height();
                const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
                const double gw = page.width(), gh = page.height();
                double s = gw / pw;
                // Fits the width first and falls back to the height, so the whole picture stays on
                // one page with its proportions. On a page of 4800 by 6800, a picture of 1000 by
                // 2000 gets 4.8, would be 9600 high, and so ends with 3.4 and prints at 3400 by
                // 6800.
                if (ph * s > gh) s = gh / ph;
                g.setRenderHint(QPainter::SmoothPixmapTransform, true);
                g.drawImage(QRectF(0, 0, pw * s, ph * s), thisPic);
                // The result of end counts too, since a print job can still fail when it is
                // finished.
                printed = g.end();
            }
        } catch (const std::exception& e) {
            Routines::WriteLog(QStringLiteral("Framed view print: ") + QString::fromUtf8(e.what()));
        }
        if (!printed) {
            Routines::WriteLog(QStringLiteral("Framed view: the print job failed"));
            platform::showMessage(Strings::get("msgFramedPrintFailed"));
        }
    } catch (const std::exception& e) {
        logException("frmFramedView.cmd_print_Action", e);
    }
}

void frmFramedView::cmd_Copy_action() {
    if (thisPic.isNull()) {
        close();
        return;
    }
    try {
        render();
        // Thrown to reach the handler below, so a missing picture is logged and reported like any
        // other failure and the window stays open.
        if (thisPic.isNull()) throw std::runtime_error("no framed picture");
        if (bFromPDFExport) {
            // showFramedViewForPdf supplies the target. Without one the application's own PDF
            // settings are used and created on first need; the application owns them, so the plain
            // pointer is enough here.
            PDFSettings* target = pdfTarget;
            if (!target) {
                Kestrova* app = Routines::theapp;
                if (!app) throw std::runtime_error("no application");
                if (!app->pdfSetts) app->pdfSetts = std::make_unique<PDFSettings>();
                target = app->pdfSetts.get();
            }
            target->previewpicture = thisPic;
            target->thumbstyle = 6;
            // Set only after the picture has been stored. It is what showFramedViewForPdf returns,
            // so a cancelled or failed hand-over reports false.
            mHandedOver = true;
        } else {
            QGuiApplication::clipboard()->setImage(thisPic);
        }
    } catch (const std::exception& e) {
        logException("frmFramedView.cmd_Copy_action", e);
        platform::showMessage(Strings::get("msgFramedCopyFailed"));
        return; // the window stays open
    }
    close();
}

void frmFramedView::cmdClose_action() {
    close();
}

// ---- openers ----

int framedPreviewCell(int chartWidth, int chartHeight, bool forPdf) {
    // The longer side picks the starting cell, so small charts get larger cells, and the loop
    // below then cuts it down to the pixel limit. A chart of 100 by 100 starts at 64, which would
    // make 40,960,000 pixels, and ends at 40, which makes exactly 16,000,000.
    const int n = std::max(chartWidth, chartHeight);
    int cell = n <= 200   ? (forPdf ? 20 : 64)
               : n <= 500 ? (forPdf ? 12 : 32)
               : n <= 750 ? (forPdf ? 10 : 16)
                          : 4;
    // The product is formed in 64 bits from its first factor, since large charts would overflow an
    // int. The cell never drops below 1, so a very large chart can still exceed the limit.
    while (cell > 1 &&
           qint64(cell) * cell * std::max(chartWidth, 1) * std::max(chartHeight, 1) > kMaxPreviewPixels)
        --cell;
    return cell;
}

QImage framedPreviewPicture(DesignWindow& win, int cell) {
    try {
        if (win.ChartWidth < 1 || win.ChartHeight < 1 || cell < 1) return {};
        PrintCopy copy(win, false);
        if (Kestrova* app = Routines::theapp) copy.applyOptions(*app);
        // Has to come before setupcolorways, which works from this view. It makes the picture
        // follow the colourway chosen in the chart window.
        copy.view.CurrentColorway = win.CurrentColorway;
        setupcolorways(copy.chart, copy.view);
        // The callback holds copy by reference, which works because copy lives until the end of
        // this function, after the rendering is done.
        copy.tiles->palRGBMethod = [&copy](int i) {
            return palRGBMethod(copy.chart, copy.view, copy.settings, i);
        };
        // Backstitched lines only when the preferences want them in previews.
        if (const Kestrova* app = Routines::theapp; app && !app->bShowBSinPreview)
            copy.chart.colBackStitches.clear();
        copy.create_col_sym(kPageStitched);
        Chart& c = copy.chart;
        // The page renderer draws from row 1 of its picture; the extra row is cut off.
        QImage page(c.ChartWidth * cell, c.ChartHeight * cell + 1, QImage::Format_RGB32);
        if (page.isNull()) return {};
        page.fill(c.palRGB[0].isValid() ? c.palRGB[0] : QColor(Qt::white));
        PagePrefs prefs = copy.job->pagePrefs;
        // Switches off what belongs to a printed page, such as grid, title and page number, so
        // that only the stitched chart remains. prefs is a copy, and the job's own preferences
        // keep their values.
        prefs.bPrintCentres = prefs.chkGrid = prefs.printRowNumbers = prefs.bShowPageNo = prefs.printtitle =
            false;
        prefs.printclothcolor = true;
        PageSource src{c,     copy.view, *copy.tiles, copy.settings, prefs, 0, 0, QString(), false,
                       false, [](const QString& m) { platform::showMessage(m, platform::MessageIcon::Warning); }};
        PageRenderArgs a;
        a.type = kPageStitched;
        // nx and ny are the last column and row, counted from 0, while totalW and totalH are
        // counts. A chart 80 wide gives nx 79, centreX 40 and totalW 80.
        a.nx = c.ChartWidth - 1;
        a.ny = c.ChartHeight - 1;
        a.cell = cell;
        a.centreX = c.ChartWidth / 2;
        a.centreY = c.ChartHeight / 2;
        a.totalW = c.ChartWidth;
        a.totalH = c.ChartHeight;
        {
            // The painter lives in a block of its own so that it has finished with the page before
            // the page is copied.
            QPainter g(&page);
            renderpage(src, &g, a);
        }
        // The result measures exactly chart size times cell, which cmd_colorways_action relies on
        // when it works out the cell from the height.
        return page.copy(0, 1, c.ChartWidth * cell, c.ChartHeight * cell);
    } catch (const std::exception& e) {
        logException("framedPreviewPicture", e);
        // An empty picture is the failure signal of this function, and its callers test for it
        // with isNull.
        return {};
    }
}

namespace {

// Draws the chart before making the window, so a failure gives a message and a null pointer and
// leaves no half-filled window behind. The caller owns the window it gets and settles its lifetime
// and modality. The PDF variant has the chart window as its parent, the other one has none.
frmFramedView* openFramedView(DesignWindow& win, bool forPdf) {
    const QImage picture =
        framedPreviewPicture(win, framedPreviewCell(win.ChartWidth, win.ChartHeight, forPdf));
    if (picture.isNull()) {
        platform::showMessage(Strings::get("msgRenderWholeImage"));
        return nullptr;
    }
    auto* view = new frmFramedView(forPdf ? static_cast<QWidget*>(&win) : nullptr);
    view->preview = picture;
    view->parentwin = &win;
    // Both openers give the chart window back its colourway at closing.
    view->origColorway = win.CurrentColorway;
    view->bFromPDFExport = forPdf;
    return view;
}

} // namespace

frmFramedView* _mnuFramed_Action(DesignWindow& win) {
    try {
        frmFramedView* view = openFramedView(win, false);
        if (!view) return nullptr;
        // The window has no parent to delete it, so it deletes itself on closing. The returned
        // pointer is therefore valid only while the window is open.
        view->setAttribute(Qt::WA_DeleteOnClose);
        // A modal window that the command does not wait for.
        view->setWindowModality(Qt::ApplicationModal);
        view->show();
        // Called directly because parentwin was still unset during construction; title and buttons
        // are then right without waiting for an activation event.
        view->Event_Activate();
        view->displayarea()->update();
        ContextHelp::show("frame", &win);
        ContextHelp::keepOver(*view);
        return view;
    } catch (const std::exception& e) {
        logException("_mnuFramed_Action", e);
        return nullptr;
    }
}

bool showFramedViewForPdf(DesignWindow& win, PDFSettings& target) {
    try {
        // Owned here, unlike the window of _mnuFramed_Action: handedOver is read after the dialog
        // has ended, so the window must not delete itself on closing. Being destroyed on return,
        // it also leaves its parent's child list at once.
        std::unique_ptr<frmFramedView> view(openFramedView(win, true));
        if (!view) return false;
        // Must be set before the dialog runs, or the picture would go to the application's own PDF
        // settings. The pointer is used only during the run, while the caller's object is sure to
        // exist.
        view->pdfTarget = &target;
        view->setModal(true);
        view->Event_Activate();
        platform::dialogs().runDialog(*view);
        view->Event_Close(); // also when the run ended without closing it
        return view->handedOver();
    } catch (const std::exception& e) {
        logException("showFramedViewForPdf", e);
        return false;
    }
}

void registerFramedViewCommands(CommandRegistry& registry) {
    // The returned window can be dropped here because it deletes itself when closed.
    registry.add(QStringLiteral("mnuFramed"), [](DesignWindow& w) { _mnuFramed_Action(w); });
}
