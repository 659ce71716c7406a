#pragma once
// The about box: a picture, the program's name and its version with the release's stamp (or, while
// debug logging is on, where the running program lives). OK or Escape closes it.
#include <QDialog>
#include <QImage>

class iconButton;
class QLabel;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // 1 when opened from the menu: only then is OK shown.
    int mode = 0;

    QLabel* StaticText1() const { return mTitle; }
    QLabel* StaticText2() const { return mCredit; }
    QLabel* Path() const { return mPath; }
    iconButton* btnOK() const { return mOK; }

    // "20.04" for 20.0.4: major, ".", then minor and patch with nothing between.
    static QString versionText(int major, int minor, int patch);
    // The release's version stamp, shown here and in the launch window.
    static QString versionStamp();
    // The box's picture, drawn here.
    static QImage picture();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* mTitle = nullptr;
    QLabel* mCredit = nullptr;
    QLabel* mPath = nullptr;
    iconButton* mOK = nullptr;
};
