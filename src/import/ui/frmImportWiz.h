#pragma once
// The import wizard: the picture, the cloth size, the number of colours and photo or clip art,
// then the thread make; Done hands the answers to a hidden import window that makes the chart.
#include <QDialog>
#include <QImage>

class MiniScroll;
class QLabel;
class QListWidget;
class QStackedWidget;
class QTimer;
class iconButton;
class zPopupMenu;

class frmImportWiz : public QDialog {
    Q_OBJECT
public:
    explicit frmImportWiz(QWidget* parent = nullptr);

    QImage locpic;
    int m_page = 0;
    int newwidth = 0;
    int newheight = 0;
    bool Activated = false;
    // Where the thread lists are and which are left out; taken from the application when there is one.
    QString threadsFolder;
    QString exclusions;
    bool metric = false;
    // The slot of the chart Done made, or -1.
    int lastChart = -1;
    // The size the last wizard closed at, taken by the next one; 0 until one has closed.
    static int rememberedWidth;
    static int rememberedHeight;

    iconButton* btnCancel = nullptr;
    iconButton* btnBack = nullptr;
    iconButton* btnNext = nullptr;
    iconButton* btnFinish = nullptr;
    QWidget* Canvas1 = nullptr;
    QStackedWidget* PagePanel1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* listThreads = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblWotSize2 = nullptr;
    QLabel* lblWotSize3 = nullptr;
    QLabel* lblWotSize31 = nullptr;
    QLabel* lblWothpi = nullptr;
    QLabel* lblWothpi1 = nullptr;
    MiniScroll* scroll_hpi = nullptr;
    MiniScroll* Scroll_size = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblWotSize1 = nullptr;
    MiniScroll* scroll_Colors = nullptr;
    QLabel* lblColors = nullptr;
    zPopupMenu* popPhoto = nullptr;
    iconButton* BevelButton1 = nullptr;
    QTimer* Timer1 = nullptr;

    void handle_page_change();
    void shownewsize();
    void btnBack_Action();
    void btnNext_action();
    void btnFinish_Action();
    void BevelButton1_action();
    // Takes a picture as the chosen one (the picture button after reading its file).
    void setPicture(const QImage& picture);
    // The canvas picture: the chosen picture fitted into 200 x 200 with a black frame.
    QImage canvasPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void layoutControls();
};
