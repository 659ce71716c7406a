#pragma once
// The large thread chooser: the user collects threads of any maker and adds them to the active
// chart's palette (mode 0), makes them its new palette and saves it by name (mode 99), or replaces
// or blends one entry with the selected thread (modes 1 to 3). The chart is changed only by Save.
#include "windows/ThreadLists.h"

#include <array>

class QLabel;
class QLineEdit;
class iconButton;
class DesignWindow;

// The grid of the palette being built: the chart's entries, then the chosen threads.
class PaletteGridCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCell = 22;
    explicit PaletteGridCanvas(class frmPalChoice& owner, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    frmPalChoice& owner;
};

class frmPalChoice : public ThreadListWindow {
    Q_OBJECT
public:
    static constexpr int kNewPalette = 99;
    static constexpr int kEntries = 257;
    // Entries are appended up to this index.
    static constexpr int kLastAppend = 254;

    explicit frmPalChoice(QWidget* parent = nullptr);

    // Chosen-thread entries: entry k is palette index k of the palette being built.
    std::array<QString, kEntries> chPalname;
    std::array<QString, kEntries> chpalnum;
    std::array<QColor, kEntries> chpalRGB;
    int FirstGap = 0;
    bool firsttime = true;
    int mOriginalPalCount = 0;
    bool activated = false;

    iconButton* btnAdd() const { return mBtnAdd; }
    iconButton* btnDone() const { return mBtnDone; }
    PaletteGridCanvas* cnvPalette() const { return mCanvas; }
    iconButton* RemoveNew() const { return mRemoveNew; }
    iconButton* AddSelected() const { return mAddSelected; }
    QLineEdit* txtName() const { return mTxtName; }
    QLabel* lblName() const { return mLblName; }

    // Sets the mode and the title that names it.
    void SetType(int type);
    // The first activation sets up makers and counters; every one applies the mode's look.
    void Event_Activate();

    // An entry counts as chosen when its number or name is set.
    bool isFilled(int k) const;
    // Palette entries of the active chart the grid shows before the chosen threads.
    int shownChartCount() const;

    void listThreads_DoubleClick();
    void AddSelected_Action();
    void RemoveNew_Action();
    // Applies the choice to the active chart and closes; refuses a bad palette name first.
    void btnAdd_action();
    void btnDone_Action();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void appendThread(int tag);
    // A name for the new palette's file, or an empty text after telling the user why not.
    bool checkPaletteName(const QString& name, QString& path) const;

    iconButton* mBtnAdd = nullptr;
    iconButton* mBtnDone = nullptr;
    PaletteGridCanvas* mCanvas = nullptr;
    QLabel* mStaticText2 = nullptr;
    QLabel* mStaticText1 = nullptr;
    iconButton* mRemoveNew = nullptr;
    iconButton* mAddSelected = nullptr;
    QLineEdit* mTxtName = nullptr;
    QLabel* mLblName = nullptr;
};
