#pragma once
// The cloth-size question: two picture buttons showing the chosen texture under one large cross
// (one texture repeat per stitch) or under two small ones (one repeat per 2 x 2 stitches).
#include <QDialog>

class iconButton;

class frmOver : public QDialog {
    Q_OBJECT
public:
    // texture: the cloth picture just chosen; only its top-left 48 x 48 pixels show.
    explicit frmOver(const QImage& texture, QWidget* parent = nullptr);

    iconButton* cmdOK() const { return mOK; }
    iconButton* cmdCancel() const { return mCancel; }
    // The previews, each 48 x 48: the texture with its crosses.
    static QImage preview(const QImage& texture, bool big);

    void cmdOK_Action();
    void cmdCancel_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    iconButton* mOK = nullptr;
    iconButton* mCancel = nullptr;
};
