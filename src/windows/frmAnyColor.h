#pragma once
// The any-colour picker: a press on the colour picture finds the chosen maker's thread nearest to
// the colour under the pointer; the opener reads the result (selectone, zNumber, zName, zColor).
#include "windows/ThreadLists.h"

#include <QImage>

class QLabel;
class iconButton;
class frmAnyColor;

class ColourPictureCanvas : public QWidget {
    Q_OBJECT
public:
    ColourPictureCanvas(frmAnyColor& owner, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    frmAnyColor& owner;
};

class SwatchCanvas : public QWidget {
    Q_OBJECT
public:
    SwatchCanvas(frmAnyColor& owner, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    frmAnyColor& owner;
};

class frmAnyColor : public ThreadChooserWindow {
    Q_OBJECT
public:
    static constexpr int kPictureWidth = 378;
    static constexpr int kPictureHeight = 325;

    explicit frmAnyColor(QWidget* parent = nullptr);

    QColor samcolor{0, 0, 0};
    bool selectone = false;
    QColor zColor{0, 0, 0};
    QString zName;
    QString zNumber;

    QWidget* Showpic() const { return mShowpic; }
    QWidget* sample() const { return mSample; }
    QLabel* lblName() const { return mLblName; }
    iconButton* BevelButton1() const { return mCancel; }
    iconButton* Bevelbutton2() const { return mOK; }

    // The colour picture, drawn stretched to the canvas and read where pressed.
    const QImage& colourPicture() const { return mPicture; }
    // Picks the colour of the picture at (x, y) and matches it to a thread.
    void Showpic_MouseDown(int x, int y);
    // zColor becomes the nearest loaded thread's colour, with its name and number.
    void GetAThread();
    void BevelButton1_Action();
    void Bevelbutton2_Action();

protected:
    void makerLoaded() override;

private:
    ColourPictureCanvas* mShowpic = nullptr;
    SwatchCanvas* mSample = nullptr;
    QLabel* mLblName = nullptr;
    QLabel* mStaticText1 = nullptr;
    iconButton* mCancel = nullptr;
    iconButton* mOK = nullptr;
    QImage mPicture;
};
