/*
 * Lets the user assign symbols to favourite slots by clicking a slot and then a cell of the symbol
 * sheet. The two small widget classes only paint and pass their mouse presses to the dialog, which
 * holds the selected slot. A pick writes straight into the application's FaveSymbols array, from
 * which the slots paint themselves, so it lasts however the window is closed. Only OK turns that
 * array into the preferredSymbols text.
 */
#include "windows/frmFaveSymbols.h"

#include "app/Kestrova.h"
#include "base/Strings.h"
#include "controls/iconButton.h"
#include "render/SymbolSheet.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

// One favourite slot: the symbol's picture, a red frame when selected.
class FaveSymbolSlot : public QWidget {
public:
    FaveSymbolSlot(int index, frmFaveSymbols& owner) : QWidget(&owner), mIndex(index), mOwner(owner) {
        setObjectName(QStringLiteral("FaveSym%1").arg(index));
        // Qt does not erase the background for this widget, so paintEvent has to fill the whole
        // slot first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }
    int index() const { return mIndex; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), palette().window());
        const int fave = mOwner.mApp.FaveSymbols[size_t(mIndex)];
        const SymbolSheet& sheet = mOwner.mApp.symbols(false);
        // A number without a picture leaves the slot blank, frame and all.
        if (fave < 0 || fave >= int(sheet.colsymsorig.size()) || sheet.colsymsorig[size_t(fave)].isNull())
            return;
        g.drawImage(rect(), sheet.colsymsorig[size_t(fave)]);
        if (mIndex == mOwner.m_selectedCanvas) {
            g.setPen(QPen(QColor(255, 0, 0), 3));
            g.drawRect(QRect(1, 1, width() - 2, height() - 2));
        }
    }
    void mousePressEvent(QMouseEvent*) override { mOwner.FaveSym_MouseDown(mIndex); }

private:
    int mIndex;
    frmFaveSymbols& mOwner;
};

// The sheet of symbols 1..255 in 16 rows.
class FaveSymbolSheet : public QWidget {
public:
    explicit FaveSymbolSheet(frmFaveSymbols& owner) : QWidget(&owner), mOwner(owner) {
        setObjectName(QStringLiteral("Canvas1"));
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        const double W = width();
        const double H = height();
        g.fillRect(rect(), Qt::white);
        const QImage& black = mOwner.mApp.symbols(false).BlackSymbols;
        g.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Row r takes sixteen 64-pixel tiles starting one tile in, so row 0 begins with symbol 1
        // and row 1 with symbol 17, at pixel 1088. This has to agree with the numbering in
        // symbolAt.
        for (int r = 0; r < 16; ++r)
            g.drawImage(QRectF(0, r * H / 16, W, H / 16), black, QRectF(1024.0 * r + 64, 0, 1024, 64));
        g.setPen(QColor(0, 0, 0));
        for (int k = 1; k < 16; ++k) {
            g.drawLine(QPointF(0, k * H / 16), QPointF(W, k * H / 16));
            g.drawLine(QPointF(k * W / 16, 0), QPointF(k * W / 16, H));
        }
        g.drawRect(QRect(0, 0, width() - 1, height() - 1));
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPointF p = event->position();
        mOwner.Canvas1_MouseDown(int(p.x()), int(p.y()));
    }

private:
    frmFaveSymbols& mOwner;
};

frmFaveSymbols::frmFaveSymbols(Kestrova& app, QWidget* parent) : QDialog(parent), mApp(app) {
    setObjectName(QStringLiteral("frmFaveSymbols"));
    setWindowTitle(Strings::get("FavouriteSymbols"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(755, 444);
    // The pictures the slots show.
    mApp.loadedSymbols(false);

    mOK = new iconButton(this);
    mOK->setObjectName(QStringLiteral("OKbtn"));
    mOK->setCaption(QStringLiteral("OK"));
    mOK->setTextSize(0);
    mOK->setGeometry(307, 397, 121, 27);
    connect(mOK, &iconButton::action, this, [this] { OKbtn_action(); });
    mSheet = new FaveSymbolSheet(*this);
    mSheet->setGeometry(375, 20, kSheetWidth, kSheetHeight);
    for (int i = 0; i < kSlots; ++i) {
        auto* slot = new FaveSymbolSlot(i, *this);
        // Five slots to a row, 52 pixels apart: slot 7 is column 2 of row 1, at (160, 82).
        slot->setGeometry(56 + 52 * (i % 5), 30 + 52 * (i / 5), 40, 40);
        mSlots[size_t(i)] = slot;
    }
    mLabel = new QLabel(Strings::get("selectaslot"), this);
    mLabel->setObjectName(QStringLiteral("Label1"));
    mLabel->setAlignment(Qt::AlignCenter);
    mLabel->setGeometry(0, 358, 755, 20);
}

// Point (100, 50) lies in column 4 of row 2 and gives 16 * 2 + 4 + 1 = 37. The bottom right cell
// would be 256 and gives 255 like its neighbour. There is no range check here; Canvas1_MouseDown
// makes one before calling.
int frmFaveSymbols::symbolAt(double x, double y) {
    const int c = int(std::floor(x / (kSheetWidth / 16.0)));
    const int r = int(std::floor(y / (kSheetHeight / 16.0)));
    const int symbol = 16 * r + c + 1;
    return symbol == 256 ? 255 : symbol;
}

// With 5 in the selected slot and 9 in slot 3, picking 9 leaves 9 in the selected slot and 5 in
// slot 3. Picking the symbol the slot already holds changes nothing. An index outside the slots is
// ignored.
void frmFaveSymbols::pick(std::array<int, 31>& faves, int selected, int symbol) {
    if (selected < 0 || selected >= kSlots) return;
    for (int i = 0; i < kSlots; ++i) {
        if (i == selected || faves[size_t(i)] != symbol) continue;
        faves[size_t(i)] = faves[size_t(selected)];
        break;
    }
    faves[size_t(selected)] = symbol;
}

QString frmFaveSymbols::preferredText(const std::array<int, 31>& faves) {
    QString text;
    // Only the first kSlots entries are written; the array's last element, index 30, stays out of
    // the text.
    for (int i = 0; i < kSlots; ++i)
        text += QString::number(faves[size_t(i)]) + u'|';
    return text;
}

void frmFaveSymbols::FaveSym_MouseDown(int index) {
    m_selectedCanvas = index;
    update();
    for (QWidget* slot : mSlots)
        slot->update();
}

void frmFaveSymbols::Canvas1_MouseDown(int x, int y) {
    if (x < 0 || y < 0 || x >= mSheet->width() || y >= mSheet->height()) return;
    draggedimage = symbolAt(x, y);
    pick(mApp.FaveSymbols, int(m_selectedCanvas), int(draggedimage));
    update();
    for (QWidget* slot : mSlots)
        slot->update();
    mSheet->update();
}

void frmFaveSymbols::OKbtn_action() {
    mApp.preferredSymbols = preferredText(mApp.FaveSymbols);
    accept();
}

void frmFaveSymbols::keyPressEvent(QKeyEvent* event) {
    // Escape closes; the favourites already picked stay, the preference text is not rebuilt.
    if (event->key() == Qt::Key_Escape) reject();
}
