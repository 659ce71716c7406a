#pragma once
// The small thread chooser: one thread of any maker replaces a palette entry's thread (modes 1
// and 2), becomes its blend partner (3) or one of its three colourways (101 to 103).
#include "windows/ThreadLists.h"

class QLabel;
class iconButton;

class frmPalChoicesml : public ThreadListWindow {
    Q_OBJECT
public:
    static constexpr int kBlend = 3;
    static constexpr int kFirstColourway = 101;
    static constexpr int kLastColourway = 103;

    explicit frmPalChoicesml(QWidget* parent = nullptr);

    bool firsttime = true;

    iconButton* btnAdd() const { return mBtnAdd; }
    iconButton* btnDone() const { return mBtnDone; }

    void SetType(int type);
    // The first activation fills the makers; every one sets the buttons and single selection.
    void Event_Activate();
    // Add is usable exactly while a thread is selected.
    void listThreads_Change();
    void listThreads_LostFocus();
    // Writes the selected thread into the active chart's entry replacethis and closes.
    void btnAdd_action();
    void btnDone_Action();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    iconButton* mBtnAdd = nullptr;
    iconButton* mBtnDone = nullptr;
    QLabel* mStaticText2 = nullptr;
    QLabel* mStaticText1 = nullptr;
};
