#pragma once
// The new-border dialog: the widths of the left, middle and right parts and the heights of the top,
// middle and bottom parts; OK has a new border chart made of them.
#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class iconButton;

class frmBorder : public QDialog {
    Q_OBJECT
public:
    explicit frmBorder(QWidget* parent = nullptr);

    // Called by OK with width, height, left, middle across, right, top, middle down, bottom.
    std::function<int(int, int, int, int, int, int, int, int)> createNewBorder;

    std::array<QLineEdit*, 6> esize{};
    QLabel* ImageWell1 = nullptr;
    iconButton* btnOK = nullptr;
    iconButton* PushButton1 = nullptr;

    void btnOK_Action();
    void PushButton1_Action();
    // A field left below 5 (or empty) reads "5", above 99 "99".
    void esize_LostFocus(int index);
    // Escape closes as Cancel; every key is taken.
    bool Event_KeyDown(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
