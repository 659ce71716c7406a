#pragma once
// The favourite symbols window: thirty slots on the left, the sheet of symbols on the right. Pick a
// slot, then a symbol; the favourite changes at once (a symbol another slot holds swaps places).
// OK rebuilds the favourites' preference text.
#include <QDialog>

#include <array>

class Kestrova;
class QLabel;
class iconButton;

class frmFaveSymbols : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSlots = 30;
    static constexpr int kSheetWidth = 360;
    static constexpr int kSheetHeight = 320;

    explicit frmFaveSymbols(Kestrova& app, QWidget* parent = nullptr);

    qint64 draggedimage = 0;
    qint64 m_selectedCanvas = 0;

    iconButton* OKbtn() const { return mOK; }
    QWidget* Canvas1() const { return mSheet; }
    QWidget* FaveSym(int index) const { return mSlots.at(size_t(index)); }
    QLabel* Label1() const { return mLabel; }

    void FaveSym_MouseDown(int index);
    void Canvas1_MouseDown(int x, int y);
    void OKbtn_action();

    // The symbol of the sheet cell under a point: 16 x 16 cells of 22.5 x 20, the last giving 255.
    static int symbolAt(double x, double y);
    // Puts the symbol into the selected slot; the lowest other slot that held it gets the slot's old one.
    static void pick(std::array<int, 31>& faves, int selected, int symbol);
    // "n|" for each of the thirty favourites, slot 0 first.
    static QString preferredText(const std::array<int, 31>& faves);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class FaveSymbolSlot;
    friend class FaveSymbolSheet;
    Kestrova& mApp;
    iconButton* mOK = nullptr;
    QWidget* mSheet = nullptr;
    std::array<QWidget*, kSlots> mSlots{};
    QLabel* mLabel = nullptr;
};
