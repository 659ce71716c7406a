/*
 * Lets the user pick one of 255 symbols from a grid drawn over the chart's symbol sheet. The
 * opener calls SetThevalue and fills thethread before showing the dialog, since both canvases stay
 * blank without a chart. A press on the grid changes TheValue and repaints; OK keeps that value,
 * while Cancel and Escape put Original back. Hit testing in symbolAt and drawing in Canvas1_Paint
 * share one numbering, row by row from 1, and must be changed together. The window size is handed
 * to the application object on closing and taken up by the next picker.
 */
#include "windows/frmSymbol.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/PaletteEntryEdits.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "render/SymbolSheet.h"
#include "windows/PaintedCanvas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr int kMargin = 20;
constexpr int kGridHeight = 320;

} // namespace

frmSymbol::frmSymbol(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSymbol"));
    setWindowTitle(Strings::get("lChooseSymbol"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setMinimumSize(401, 449);
    resize(401, 491);

    mCanvas2 = new PaintedCanvas(QStringLiteral("Canvas2"), this);
    mCanvas2->paint = [this](QPainter& g) { Canvas2_Paint(g); };
    mLabel = new QLabel(this);
    mLabel->setObjectName(QStringLiteral("lblsymbol"));
    mLabel->setAlignment(Qt::AlignCenter);
    mCanvas1 = new PaintedCanvas(QStringLiteral("Canvas1"), this);
    mCanvas1->paint = [this](QPainter& g) { Canvas1_Paint(g); };
    mCanvas1->press = [this](QPoint at) { Canvas1_MouseDown(at.x(), at.y()); };
    mRemember = new QCheckBox(Strings::get("PrefSymbol"), this);
    mRemember->setObjectName(QStringLiteral("chkRemember"));
    mCancel = new iconButton(this);
    mCancel->setObjectName(QStringLiteral("btnCancel"));
    mCancel->setCaption(Strings::get("bCancel"));
    mOK = new iconButton(this);
    mOK->setObjectName(QStringLiteral("btnOK"));
    mOK->setCaption(QStringLiteral("OK"));
    connect(mOK, &iconButton::action, this, &frmSymbol::btnOK_action);
    connect(mCancel, &iconButton::action, this, &frmSymbol::btnCancel_Action);

    // The open step: the size the picker was last closed at, and the sheet in use.
    if (const Kestrova* app = Routines::theapp) {
        // A width of 0 means that no size has been stored yet. The minimum size set above still
        // limits what is restored.
        if (app->frmSymbol_w != 0) resize(app->frmSymbol_w, app->frmSymbol_h);
        mLabel->setText(app->userselectedfont);
    }
    // Places the controls at once, as Qt holds back the resize event of a window not yet shown.
    // The null event makes the handler skip the base class.
    resizeEvent(nullptr);
}

void frmSymbol::SetThevalue(DesignWindow* chart, int value) {
    par = chart;
    TheValue = value;
    Original = value;
}

void frmSymbol::resizeEvent(QResizeEvent* event) {
    if (event) QDialog::resizeEvent(event);
    const int w = std::max(width() - 2 * kMargin, 1);
    mCanvas2->setGeometry(kMargin, 12, w, 23);
    mLabel->setGeometry(kMargin, 40, w, 20);
    // The grid keeps its height and only widens with the window; extra height goes between the
    // check box and the buttons.
    mCanvas1->setGeometry(kMargin, 64, w, kGridHeight);
    mRemember->setGeometry(kMargin, 64 + kGridHeight + 8, w, 20);
    mCancel->setGeometry(kMargin, height() - 40, 100, 28);
    mOK->setGeometry(width() - kMargin - 100, height() - 40, 100, 28);
}

int frmSymbol::symbolAt(double x, double y, double w, double h) {
    const float cw = float(w / 16.0);
    const float ch = float(h / 16.0);
    if (x < 0 || y < 0 || x > w || y > h || cw <= 0 || ch <= 0) return 0;
    // A press on the far edge belongs to the last cell.
    const int column = std::min(int(std::trunc(float(x) / cw)), 15);
    const int row = std::min(int(std::trunc(float(y) / ch)), 15);
    // In a grid of 361 x 320 a cell is 22.56 x 20, so a press at (50, 45) is column 2, row 2 and
    // gives 16 * 2 + 2 + 1 = 35. The last cell would be 256 and is held to 255.
    return std::min(16 * row + column + 1, 255);
}

void frmSymbol::Canvas1_MouseDown(int x, int y) {
    const int v = symbolAt(x, y, mCanvas1->width(), mCanvas1->height());
    // A press outside the grid leaves the earlier choice standing.
    if (v == 0) return;
    TheValue = v;
    mCanvas1->update();
}

void frmSymbol::Canvas1_Paint(QPainter& g) {
    if (!par) return;
    const double w = mCanvas1->width();
    const double h = mCanvas1->height();
    const double cw = w / 16.0;
    const double ch = h / 16.0;
    g.fillRect(mCanvas1->rect(), Qt::white);
    const QImage& sheet = par->symbolSheet().BlackSymbols;
    for (int i = 0; i < 16; ++i)
        g.drawImage(QRectF(0, i * ch, w, ch), sheet, QRectF(1024.0 * i + 64, 0, 1024, 64));
    g.setPen(Qt::black);
    for (int j = 0; j <= 17; ++j) {
        g.drawLine(QPointF(0, j * ch), QPointF(w, j * ch));
        g.drawLine(QPointF(j * cw, 0), QPointF(j * cw, h));
    }
    // Lines drawn at w and h fall just outside the canvas, so this frame closes the right and
    // bottom edges.
    g.drawRect(QRectF(0, 0, w - 1, h - 1));
    // The reverse of symbolAt: symbol 35 gives l = 34, hence column 2, row 2. Symbol 0 gives
    // column -1, which lies outside the canvas, so nothing is marked for it.
    const auto cellOf = [&](qint64 symbol) {
        const qint64 l = symbol - 1;
        return QRectF(double(l % 16) * cw, double(l / 16) * ch, cw, ch);
    };
    // The tint is translucent, so the symbol drawn beneath stays readable.
    const QColor used(255, 204, 252, 255 - 160);
    const int last = std::clamp(par->palTotalcols, 0, DesignWindow::kPaletteSlots - 1);
    for (int k = 1; k <= last; ++k)
        g.fillRect(cellOf(par->palSymbol[std::size_t(k)]), used);
    // Painted last, so the chosen cell shows blue even when the palette uses that symbol too.
    g.fillRect(cellOf(TheValue), QColor(0, 0, 255, 255 - 160));
}

void frmSymbol::Canvas2_Paint(QPainter& g) {
    if (!par) return;
    const int index = std::clamp(par->currcolor, 0, DesignWindow::kPaletteSlots - 1);
    const QColor colour = par->palRGB[std::size_t(index)];
    g.fillRect(mCanvas2->rect(), colour);
    // The strongest channel decides: pure blue counts as 1.0 and gets black text, a grey of 120
    // counts as 0.47 and gets white.
    const double brightness = std::max({colour.red(), colour.green(), colour.blue()}) / 255.0;
    g.setPen(brightness > 0.5 ? Qt::black : Qt::white);
    const QFontMetrics metrics(g.font());
    g.drawText((mCanvas2->width() - metrics.horizontalAdvance(thethread)) / 2, metrics.height() + 2,
               thethread);
}

void frmSymbol::btnOK_action() {
    // Taken over only on OK, so ticking the box and then cancelling has no effect.
    bRememberThis = mRemember->isChecked();
    accept();
}

void frmSymbol::btnCancel_Action() {
    TheValue = Original;
    reject();
}

void frmSymbol::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        TheValue = Original;
        reject();
        return;
    }
    // Return does not confirm.
    event->accept();
}

void frmSymbol::done(int result) {
    if (Kestrova* app = Routines::theapp) {
        // Accepting and rejecting both pass through here, so the size is kept either way.
        app->frmSymbol_w = width();
        app->frmSymbol_h = height();
    }
    QDialog::done(result);
}
