#pragma once
// Backstitch lettering: a line of words in a lettering alphabet becomes a paste on the chart.
#include "crafts/BackLettering.h"

#include <QDialog>
#include <QImage>

#include <array>

class DesignWindow;
class QLabel;
class QLineEdit;
class QToolButton;
class iconButton;
class zPopupMenu;

// The lettering window: the words, the alphabet and the colour. Paste and Paste as Layer fill the
// internal clip with the words and close with nResult 1 or 2; Cancel, Escape and the close box
// leave 0. The colour picked here becomes the chart's current colour at once.
class frmBackLetters : public QDialog {
    Q_OBJECT
public:
    explicit frmBackLetters(QWidget* parent = nullptr);

    // 0 cancelled or closed, 1 paste the words, 2 paste them as a layer.
    int nResult = 0;
    // The chart the letters are for; set by the opener after the window is built.
    DesignWindow* daddy = nullptr;
    // The palette index the colour button shows; entry 1 until a colour is picked.
    int currcolor = 1;
    // One swatch per palette index, made at the first paint.
    std::array<QImage, BackLettering::kSwatchSlots> colorblob;
    bool bDunnit = false;

    // The swatch of a palette index; none past the table.
    QImage swatchOf(int index) const;

    iconButton* btnPasteWords() const;
    iconButton* btnPasteWordsLayer() const;
    iconButton* btnCancel() const;
    QToolButton* btnChooseColor() const;
    QLabel* Label3() const;
    zPopupMenu* BackStitchOptions() const;
    QLabel* Label1() const;
    QLineEdit* BackStitchText() const;
    QLabel* Label2() const;

    void btnPasteWords_Action();
    void btnPasteWordsLayer_Action();
    void btnCancel_Action();
    void btnChooseColor_Action();
    void BackStitchOptions_Change();
    void BackStitchText_TextChange();

    void Event_Open();
    void Event_Activate();
    // Makes the swatches once there is a chart, and shows the current one on the colour button.
    void Event_Paint();
    void Event_Close();
    // Escape closes the window; every key is taken.
    bool Event_KeyDown(const QString& key);

    void done(int result) override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void _CreateControls0();
    // Both paste buttons: the words into the clip, then close with the code.
    void pasteWords(int code);

    // The palette index whose swatch the colour button has; 0 for none.
    int mSwatchShown = 0;
};

// Opens the lettering window over the chart, modally, and acts on how it ended.
void openBackLetters(DesignWindow& win);
