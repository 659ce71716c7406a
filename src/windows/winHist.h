#pragma once
// One bar per palette entry, as tall as the entry's use, in the entry's colour on a pale cloth; the
// entry under the pointer is named with its estimated thread length.
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRectF>

#include <vector>

class DesignWindow;
class QLineEdit;
class iconButton;
struct ChartUsage;

// A bar's use: cell halves, knots and plain backstitches, each daisy twice.
qint64 histogramTotal(const ChartUsage& usage, int entry);

// The bars of entries 1..n on a canvas canvasWidth wide: the scale is the largest total, at least
// 10; every bar stands on y = 302 and the largest is 300 high. An unused entry shows as a total of 1.
std::vector<QRectF> histogramBars(const ChartUsage& usage, int n, double canvasWidth);

// The entry (1..n) under canvas position x; 0 when there are no entries.
int histogramEntryAt(double x, int n, double canvasWidth);

class winHist : public QDialog {
    Q_OBJECT
public:
    explicit winHist(QWidget* parent = nullptr);

    // The chart drawn; set before the window is shown.
    QPointer<DesignWindow> ch;

    QWidget* Hist() const { return mHist; }
    QLineEdit* displayit() const { return mDisplay; }
    iconButton* cmdOK1() const { return mOK; }

    void Hist_Paint(QPainter& g);
    void Hist_MouseMove(int x);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* mHist = nullptr;
    QLineEdit* mDisplay = nullptr;
    iconButton* mOK = nullptr;
    QImage mCloth; // made once per window in the histogram's own pale colour
};

// Palette > Histogram: recounts the chart, prepares the length texts and shows the window.
void showHistogram(DesignWindow& win);
