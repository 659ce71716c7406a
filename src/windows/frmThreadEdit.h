#pragma once
// The palette-entry editor: number, name, comments, colours, strands, dash pattern, stitch
// direction, symbol and its ink, and the three colourways of the chart's current entry.
#include <QDialog>
#include <QImage>

#include <array>

class DesignWindow;
class PaintedCanvas;
class QLabel;
class QLineEdit;
class iconButton;
class zPopupMenu;

class frmThreadEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmThreadEdit(QWidget* parent = nullptr);

    bool bPopped = false;
    DesignWindow* ch = nullptr;
    bool activated = false;

    QLineEdit* txtNumber() const { return mNumber; }
    QLineEdit* txtName() const { return mName; }
    QLineEdit* txtPalinfo() const { return mInfo; }
    zPopupMenu* popStrands() const { return mStrands; }
    zPopupMenu* popON() const { return mOn; }
    zPopupMenu* popoff() const { return mOff; }
    zPopupMenu* popColSymChoice() const { return mColSym; }
    iconButton* forw(int index) const { return mForw[std::size_t(index & 1)]; }
    QLineEdit* colorwaydesc(int k) const { return mWayDesc[std::size_t(k - 1)]; }
    PaintedCanvas* WayColor(int k) const { return mWayColour[std::size_t(k - 1)]; }
    PaintedCanvas* colorwayselect(int k) const { return mWaySelect[std::size_t(k - 1)]; }
    PaintedCanvas* Canvas1() const { return mCanvas1; }
    PaintedCanvas* Canvas2() const { return mCanvas2; }
    PaintedCanvas* DashPat() const { return mDashPat; }
    PaintedCanvas* RealColor() const { return mRealColour; }
    PaintedCanvas* AltColor() const { return mAltColour; }
    iconButton* btnCol1() const { return mBtnCol1; }
    iconButton* btnAltCol() const { return mBtnAltCol; }
    iconButton* PushButton1() const { return mDone; }
    QColor realColorFill() const { return mRealFill; }
    QColor altColorFill() const { return mAltFill; }

    // Fills the number lists (once).
    void Event_Open();
    // Loads the entry into the controls (once, with ch set).
    void Event_Activate();
    void SetStrands();

    void PushButton1_action();
    void ChangeReal();
    void ChangeAlt();
    void Changecolorway(int k);
    void popStrands_Change();
    void forw_action(int index);
    // Opens the symbol picker for the entry and stores its choice.
    void Canvas1_MouseDown();
    void popColSymChoice_Change();
    void colorwaydesc_TextChange(int k);
    void colorwayselect_MouseDown(int k);

    // The symbol-on-colour swatch: the sheet's tile of symbol scaled to 64 x 64, ink (brightness
    // below 0.1) black or white by the colouring row, every other pixel the ground colour.
    static QImage inkedSymbol(const QImage& sheet, qint64 symbol, const QColor& ground, int row);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int entry() const;
    void buildControls();
    void paintSymbol(QPainter& g);
    void paintInkedSymbol(QPainter& g);
    void paintDash(QPainter& g);
    void paintWayColour(QPainter& g, int k);

    QLineEdit* mNumber = nullptr;
    QLineEdit* mName = nullptr;
    QLineEdit* mInfo = nullptr;
    zPopupMenu* mStrands = nullptr;
    zPopupMenu* mOn = nullptr;
    zPopupMenu* mOff = nullptr;
    zPopupMenu* mColSym = nullptr;
    std::array<iconButton*, 2> mForw{};
    std::array<QLabel*, 3> mWayLabel{};
    std::array<PaintedCanvas*, 3> mWayColour{};
    std::array<QLineEdit*, 3> mWayDesc{};
    std::array<PaintedCanvas*, 3> mWaySelect{};
    PaintedCanvas* mCanvas1 = nullptr;
    PaintedCanvas* mCanvas2 = nullptr;
    PaintedCanvas* mCanvas3 = nullptr;
    PaintedCanvas* mCanvas4 = nullptr;
    PaintedCanvas* mDashPat = nullptr;
    PaintedCanvas* mRealColour = nullptr;
    PaintedCanvas* mAltColour = nullptr;
    iconButton* mBtnCol1 = nullptr;
    iconButton* mBtnAltCol = nullptr;
    iconButton* mDone = nullptr;
    QColor mRealFill = Qt::white;
    QColor mAltFill = Qt::white;
    // Selections made by the editor itself write nothing into the chart.
    bool mPreselecting = false;
};

// Opens the editor on the window's current entry. Colours, strands, symbol and colourways go in
// as they are chosen, Done adds the texts and the dash; whatever changed is one undo step and
// marks the chart changed, however the editor is left.
void openThreadEdit(DesignWindow& win);
