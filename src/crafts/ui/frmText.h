#pragma once
// The text tool: typed text in an installed font becomes stitches on the chart, or a paste. The
// window renders the text at one pixel per chart cell and previews it, ten times larger, over the
// chart; its buttons stamp the text in or leave it in the clip for the chart to paste.
#include <QDialog>
#include <QImage>
#include <QPointer>

#include <functional>

class DesignWindow;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QSlider;
class QTableWidget;
class QTextCharFormat;
class QTextEdit;
class QToolButton;
class iconButton;

// Opens the text tool over the chart, modally, and acts on how it ended.
void openTextTool(DesignWindow& win);

// A row of toggle segments: exclusive (one selected at a time) or each switched by itself.
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    SegmentedControl(bool exclusive, QWidget* parent = nullptr);
    // Appends a segment with a title or an icon, `width` wide, and sizes the control to fit.
    QToolButton* addSegment(const QString& title, const QImage& icon, int width, bool selected);
    QToolButton* segment(int index) const;
    bool isSelected(int index) const;
    // The first selected segment; -1 for none.
    int selectedIndex() const;

signals:
    void segmentPressed(int index);

private:
    QButtonGroup* mGroup;
    int mWidth = 0;
};

class frmText : public QDialog {
    Q_OBJECT
public:
    // Form size.
    static constexpr int kWidth = 901;
    static constexpr int kHeight = 578;

    explicit frmText(QWidget* parent = nullptr);
    ~frmText() override;

    // ---- state ----
    QPointer<DesignWindow> parentwin; // the chart the text goes into; set by the opener
    QImage p;                         // the text picture, one pixel per chart cell
    QImage p2;                        // the preview, ten pixels per cell
    QImage pic_backdrop;              // the chart at one pixel per cell
    QString DisplayText;              // the text as last drawn
    int _maxwidth = 0;                // widest line of the last drawing, in cells
    QString palname;
    QString palnum;
    QColor palrgb;
    int selectedcolor = 0;
    int offsetx = 0;
    int offsety = 0;
    int displayoffset_x = 0;
    int displayoffset_y = 0;
    // How the window ended: 0 cancelled, 1 stamped, 2 paste as a layer, 3 paste on the cells.
    int result = 0;

    // ---- controls ----
    QWidget* Drawarea() const { return mDrawarea; }
    iconButton* PushButton1(int index) const;
    iconButton* PushButton2() const { return mPushButton2; }
    QListWidget* popfonts() const { return mPopfonts; }
    QCheckBox* chkPetit() const { return mChkPetit; }
    QWidget* Canvas1() const { return mCanvas1; }
    // The zoom slider; it hides QWidget::size(), so the window's own size is QDialog::size().
    QSlider* size() const { return mSize; }
    QLineEdit* txtSize() const { return mTxtSize; }
    QLabel* Label1() const { return mLabel1; }
    QSlider* sldRotateAngle() const { return mSldRotateAngle; }
    QWidget* Canvas2() const { return mCanvas2; }
    QWidget* Canvas3() const { return mCanvas3; }
    SegmentedControl* Align() const { return mAlign; }
    SegmentedControl* segStyle() const { return mSegStyle; }
    iconButton* nudgedown1() const { return mNudgedown1; }
    iconButton* nudgeleft1() const { return mNudgeleft1; }
    iconButton* nudgeright1() const { return mNudgeright1; }
    iconButton* nudgeup1() const { return mNudgeup1; }
    QScrollBar* displayoffsety() const { return mDisplayoffsety; }
    QScrollBar* displayoffsetx() const { return mDisplayoffsetx; }
    QLabel* Label2() const { return mLabel2; }
    QTableWidget* popthreads() const { return mPopthreads; }
    QTextEdit* txtTheWords() const { return mTxtTheWords; }
    QLabel* Label3() const { return mLabel3; }

    // ---- drawing ----
    void DrawImage();
    void UpdateAll();
    void make_pic_backdrop();
    // One-character symbol maker: the petit-point box hidden, the size field at 90.
    void MakeSymbol();
    void SetText(const QString& text, int instance);

    // ---- events and handlers ----
    void Event_Open();
    void Event_Activate();
    bool Event_KeyDown(const QString& key);
    void txtTheWords_TextChange();
    void txtSize_TextChange();
    void size_ValueChanged();
    void Align_Action(int index);
    void segStyle_Action(int index);
    void chkPetit_Action();
    void nudgeleft1_action();
    void nudgeright1_action();
    void nudgeup1_action();
    void nudgedown1_action();
    void displayoffsetx_ValueChanged();
    void displayoffsety_ValueChanged();
    void popfonts_Change();
    bool popfonts_KeyDown(const QString& key);
    void popthreads_Change();
    void PushButton1_action(int index);
    void PushButton2_action();
    void Canvas1_Paint(QPainter& g);
    void Drawarea_Paint(QPainter& g);

    // The most characters the text takes; 0 for no limit.
    int maxCharacters() const { return mMaxCharacters; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Layout();
    void CreateControls();
    void fillFonts();
    void fillThreads();
    QString selectedFont() const;
    void applyCharFormat(int from, int to, const std::function<void(QTextCharFormat&)>& change);

    QWidget* mDrawarea = nullptr;
    iconButton* mPushButton1[4] = {};
    iconButton* mPushButton2 = nullptr;
    QListWidget* mPopfonts = nullptr;
    QCheckBox* mChkPetit = nullptr;
    QWidget* mCanvas1 = nullptr;
    QSlider* mSize = nullptr;
    QLineEdit* mTxtSize = nullptr;
    QLabel* mLabel1 = nullptr;
    QSlider* mSldRotateAngle = nullptr;
    QWidget* mCanvas2 = nullptr;
    QWidget* mCanvas3 = nullptr;
    SegmentedControl* mAlign = nullptr;
    SegmentedControl* mSegStyle = nullptr;
    iconButton* mNudgedown1 = nullptr;
    iconButton* mNudgeleft1 = nullptr;
    iconButton* mNudgeright1 = nullptr;
    iconButton* mNudgeup1 = nullptr;
    QScrollBar* mDisplayoffsety = nullptr;
    QScrollBar* mDisplayoffsetx = nullptr;
    QLabel* mLabel2 = nullptr;
    QTableWidget* mPopthreads = nullptr;
    QTextEdit* mTxtTheWords = nullptr;
    QLabel* mLabel3 = nullptr;

    int mMaxCharacters = 0;
    bool mActivated = false;
    bool mUpdating = false;
};
