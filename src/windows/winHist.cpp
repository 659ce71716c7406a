/*
 * Draws palette use as a bar chart and names the entry under the pointer. The child canvas passes
 * its painting and mouse moves to winHist, which reads the chart through ch. Bars and hit testing
 * both divide the canvas width by the number of entries, so the pointer picks the column drawn
 * beneath it; a change to one needs the same change in the other.
 */
#include "windows/winHist.h"

#include "base/Strings.h"
#include "chart/Usage.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/PaletteCommands.h"
#include "platform/Dialogs.h"
#include "render/ClothAndCanvasPictures.h"
#include "render/DesignViewState.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Equal to the canvas height set in the constructor, so bars stand on the bottom edge and the
// tallest leaves 2 pixels free above it.
constexpr int kBase = 302;
constexpr int kTallest = 300;

class HistCanvas : public QWidget {
public:
    explicit HistCanvas(winHist* owner) : QWidget(owner), mOwner(owner) {
        setObjectName(QStringLiteral("Hist"));
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        mOwner->Hist_Paint(g);
    }
    void mouseMoveEvent(QMouseEvent* e) override { mOwner->Hist_MouseMove(int(e->position().x())); }

private:
    winHist* mOwner;
};

// Entries count from 1 and serve directly as array indexes, so the highest usable one is
// kPaletteSlots - 1.
int entryCount(const ChartUsage&, int n) {
    return std::clamp(n, 0, int(Chart::kPaletteSlots) - 1);
}

} // namespace

qint64 histogramTotal(const ChartUsage& u, int entry) {
    const auto k = size_t(entry);
    return u.Count_Stitches[k] + u.Count_Knots[k] + std::llround(u.Count_Backstitch[k]) +
           2 * std::llround(u.Count_Daisy[k]);
}

std::vector<QRectF> histogramBars(const ChartUsage& usage, int n, double canvasWidth) {
    n = entryCount(usage, n);
    std::vector<QRectF> bars;
    if (n == 0) return bars;
    const float w = float(canvasWidth) / float(n);
    // The floor of 10 keeps a barely used chart from filling the height and rules out a division
    // by zero: if the largest total is 5, its bar is 150 high.
    qint64 scale = 10;
    for (int k = 1; k <= n; ++k)
        scale = std::max(scale, histogramTotal(usage, k));
    bars.reserve(size_t(n));
    for (int k = 1; k <= n; ++k) {
        const qint64 t = histogramTotal(usage, k);
        // Counting 0 as 1 leaves a visible sliver of the colour: at a scale of 40 it is 7.5 high.
        const float f = float(t == 0 ? 1 : t) / float(scale);
        const double h = double(kTallest * f);
        bars.emplace_back(double((k - 1) * w), kBase - h, double(w), h);
    }
    return bars;
}

int histogramEntryAt(double x, int n, double canvasWidth) {
    n = std::clamp(n, 0, int(Chart::kPaletteSlots) - 1);
    if (n == 0 || canvasWidth <= 0) return 0;
    const float w = float(canvasWidth) / float(n);
    // On 691 pixels with 10 entries a column is 69.1 wide, so x = 70 gives floor(1.01) + 1 = 2.
    // The clamp catches x = 691, which would give 11, and positions left of the canvas.
    return std::clamp(int(std::floor(x / w)) + 1, 1, n);
}

winHist::winHist(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("winHist"));
    setWindowTitle(Strings::get("lHistogram"));
    setFixedSize(731, 410);
    mHist = new HistCanvas(this);
    mHist->setGeometry(20, 14, 691, 302);
    mOK = new iconButton(this);
    mOK->setObjectName(QStringLiteral("cmdOK1"));
    mOK->setCaption(QStringLiteral("OK"));
    mOK->setIconSize(-1);
    mOK->setGeometry((731 - 100) / 2, 368, 100, 28);
    mDisplay = new QLineEdit(this);
    mDisplay->setObjectName(QStringLiteral("displayit"));
    mDisplay->setReadOnly(true);
    mDisplay->setAlignment(Qt::AlignCenter);
    mDisplay->setGeometry((731 - 663) / 2, 330, 663, 22);
    setTabOrder(mOK, mDisplay);
    connect(mOK, &iconButton::action, this, &QDialog::accept);
}

void winHist::Hist_Paint(QPainter& g) {
    const QRect area(0, 0, mHist->width(), mHist->height());
    // The cloth depends on the chart's settings, so it waits for the first paint that has a chart.
    if (ch && mCloth.isNull()) {
        auto view = std::make_unique<DesignViewState>();
        ::SetClothView(*view, ch->settings(), QColor(230, 230, 255));
        mCloth = view->picCloth;
    }
    if (!mCloth.isNull())
        g.fillRect(area, QBrush(mCloth));
    else
        g.fillRect(area, QColor(230, 230, 255));
    if (ch) {
        const std::vector<QRectF> bars = histogramBars(*ch, ch->palTotalcols, area.width());
        // Bar i belongs to entry i + 1, hence the shifted colour index.
        for (size_t i = 0; i < bars.size(); ++i)
            g.fillRect(bars[i], ch->palRGB[i + 1]);
    }
    // The frame comes last so that the bars cannot cover it; a 1-pixel outline reaches one pixel
    // past the rectangle's size, hence the -1.
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::NoBrush);
    g.drawRect(area.adjusted(0, 0, -1, -1));
}

void winHist::Hist_MouseMove(int x) {
    if (!ch) return;
    const int k = histogramEntryAt(x, ch->palTotalcols, mHist->width());
    if (k == 0) return;
    const auto i = size_t(k);
    mDisplay->setText(ch->palNumber[i] + QStringLiteral(" - ") + ch->palName[i] + QStringLiteral("    [") +
                      ch->pdf_Estimates[i] + QStringLiteral("]"));
}

void winHist::keyPressEvent(QKeyEvent* e) {
    // The base handler is not called, so Escape has to be handled here.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Return presses nothing: there is no default button.
    e->ignore();
}

void showHistogram(DesignWindow& win) {
    // Has to come before the window runs, because Hist_MouseMove reads the estimate texts.
    fillThreadEstimates(win);
    winHist w;
    w.ch = &win;
    platform::dialogs().runDialog(w);
}
