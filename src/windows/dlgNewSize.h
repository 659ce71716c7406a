#pragma once
// The new-chart dialog, also used to change an open chart's design area: size in stitches, fabric
// count, stitch proportion, cloth colour, title, a design-area outline and an optional border.
// One instance serves every showing (Kestrova::newSizeDialog): OK and Cancel hide it and keep its
// values, Escape or the close box drop it.
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

class MiniScroll;
class PaintedCanvas;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QTimer;
class QTreeWidget;
class iconButton;
class zPopupMenu;

class dlgNewSize : public QDialog {
    Q_OBJECT
public:
    // The defaults come from these; the program passes its preference values.
    struct Defaults {
        int width = 200;
        int height = 200;
        double hpi = 14.0;
        int ratioRow = 0;
        QString bordersFolder;
        QString shapesFolder;
    };
    explicit dlgNewSize(const Defaults& defaults, QWidget* parent = nullptr);
    explicit dlgNewSize(QWidget* parent = nullptr) : dlgNewSize(Defaults{}, parent) {}

    // ---- what callers set and read ----
    QImage a_pic;
    bool bKnit = false;
    bool bPlastic = false;
    bool bReturn = false;
    bool bWantsborder = false;
    QColor clothcolor{254, 254, 254};
    QImage cols[4];
    QString fBorderfile;
    int hei = 0;
    int hpi = 0;
    double knitratio = 1.0;
    int wid = 0;
    bool activated = false;
    bool colchanged = false;
    double m_multiplier = -1.0;

    // Presets size, fabric count (cut to a whole number) and title.
    void SetValues(int width, int height, double count, const QString& title);
    // The OK action: results from the sliders, defaults stored when asked, the outline redrawn.
    void do_what_ok_does();
    void btnCancel_Action();
    // Refreshes the count and size texts and the preview; with false also the size fields.
    void doValues(bool fromField);
    void RefillList();
    // Shows again what an earlier showing's caller hid (border chooser, ratio popup), with the
    // form's captions; each caller starts from the whole form.
    void restoreForm();
    // The callers' reset of the border choice.
    void clearBorderChoice();
    // Escape or the close box dropped this instance; the next use makes a new one.
    bool discarded() const { return mDiscarded; }
    // Centres the dialog over a window (the screen's middle without one).
    void centreOver(const QWidget* window);

    // ---- controls, under their documented names ----
    QGroupBox* GroupBox1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* lab1 = nullptr;
    QLineEdit* lblWidtha = nullptr;
    QLineEdit* lblHeighta = nullptr;
    MiniScroll* sldwidth = nullptr;
    MiniScroll* sldheight = nullptr;
    MiniScroll* sldhpi = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLineEdit* lblApertureWidth = nullptr;
    QLabel* StaticText41 = nullptr;
    QLabel* labwidth = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* labheight = nullptr;
    QLabel* StaticText31 = nullptr;
    QWidget* clothcol = nullptr;
    QTreeWidget* lstBorders = nullptr;
    QLabel* StaticText6 = nullptr;
    zPopupMenu* popRatio = nullptr;
    QCheckBox* DisclosureTriangle1 = nullptr;
    zPopupMenu* PopupAPSTY = nullptr;
    QFrame* MaxRect = nullptr;
    PaintedCanvas* ActRect = nullptr;
    QCheckBox* chkKeepRatio = nullptr;
    iconButton* btnOK = nullptr;
    iconButton* btnCancel = nullptr;
    PaintedCanvas* imgNew = nullptr;
    QCheckBox* optDefaults = nullptr;
    QTimer* Timer1 = nullptr;

    // Handlers, public so that tests drive them as the controls do.
    void lblWidtha_TextChange();
    void lblHeighta_TextChange();
    bool lblWidtha_KeyDown(int key);
    bool lblHeighta_KeyDown(int key);
    void sldwidth_Changed();
    void chkKeepRatio_Action();
    void popRatio_Change();
    void clothcol_Action(int segment);
    void PopupAPSTY_Change();
    void lblApertureWidth_TextChange();
    void DisclosureTriangle1_Action();
    void Timer1_Action();
    // Draws the shapes list's thumbnail of a row into a cell whose top-left corner is at.
    void lstBorders_CellTextPaint(QPainter& g, int row, QPoint at) const;
    void Event_Activate();

    // OK uses this to store the defaults (the program writes its preferences file).
    std::function<void(int width, int height, double hpi, int ratioRow)> storeDefaults;
    // OK hands the ratio row to this, which switches the shared cloth texture; a cancelled dialog
    // leaves the texture alone.
    std::function<void(int ratioRow)> changeCloth;

    // Bounding box of the shape drawn in the preview canvas for its current size.
    QRect previewPictureRect() const;

public slots:
    void accept() override { do_what_ok_does(); }
    void reject() override { btnCancel_Action(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void Event_Open(const Defaults& defaults);
    void fillPopups(int ratioRow);
    void applyPresets();
    void buildShapePreview();
    void ActRect_Paint(QPainter& g);
    void setSliderValue(MiniScroll* slider, int value);
    void writeField(QLineEdit* field, int value);
    void drop();

    Defaults mDefaults;
    bool mDiscarded = false;
    // Proportional resizing: each control's place and size in the form's own size.
    struct Placed {
        QWidget* widget;
        QRect rect;
        bool keepSize;
    };
    std::vector<Placed> mPlaced;
    QButtonGroup* mClothButtons = nullptr;
};
