#pragma once
// The quick navigator: the chart's 200 x 200 overview; a press scrolls the active chart window to
// the pressed area. It stays open for further presses until closed.
#include <QDialog>
#include <QImage>

#include <functional>

class DesignWindow;
class QLabel;
class iconButton;

class frmQuickNav : public QDialog {
    Q_OBJECT
public:
    // overview: the chart window's navigator picture, shown as it is.
    explicit frmQuickNav(const QImage& overview, QWidget* parent = nullptr);

    QWidget* NavPic1() const { return mPic; }
    QLabel* StaticText1() const { return mText; }
    iconButton* btnClose() const { return mClose; }

    // Scrolls the active chart window to the cell shown at (x, y); always false.
    bool NavPic1_MouseDown(int x, int y);
    void btnClose_Action();

    // The one redraw after a press; the chart window's Redraw(false, false) unless replaced.
    std::function<void(DesignWindow&)> redraw;

private:
    QWidget* mPic = nullptr;
    QLabel* mText = nullptr;
    iconButton* mClose = nullptr;
};

// The tool handler's "NAVIGATOR": draws the overview and shows the navigator over it.
void showQuickNavigator(DesignWindow& win);
