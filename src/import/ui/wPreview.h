#pragma once
// The import preview: the converted picture fitted into a white 400 x 400 square, the crop mask
// stretched over it, a line of text, and Done (or Escape) to close.
#include <QDialog>
#include <QImage>

class QLabel;
class iconButton;

class wPreview : public QDialog {
    Q_OBJECT
public:
    explicit wPreview(QWidget* parent = nullptr);

    QString newtitle;
    QImage pic;
    QImage maskpic;

    iconButton* btnClose = nullptr;
    QLabel* StaticText1 = nullptr;

    // Where the picture is drawn inside the square at the window's present width.
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
