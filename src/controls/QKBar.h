#pragma once
// The program's button bar: a row of iconButtons that its owner adds from left to right, finds
// again by their ActionWord (letter case ignored) and empties; clicks and pointer movement reach
// the owner as ButtonPressed and ButtonMouseOver with the button's ActionWord.
#include <QList>
#include <QWidget>

#include <functional>

class iconButton;
class QImage;

class QKBar : public QWidget {
    Q_OBJECT
public:
    // Answers whether the user has hidden a tool (by its ActionWord); AddButton skips those.
    // The application installs it over its list of hidden tools; by default nothing is hidden.
    using HiddenToolTest = std::function<bool(const QString& actionWord)>;
    static void setHiddenToolTest(HiddenToolTest test);
    static bool isToolHidden(const QString& actionWord);

    explicit QKBar(QWidget* parent = nullptr);

    qint64 IconSize = 1;
    bool Horizontal = false;
    int TextSize = 0;
    int zButtonCount = 0;

    bool ShowCaptions() const { return mShowCaptions; }
    void setShowCaptions(bool show);

    // Adds a full-height button at the running position p and advances p by its width, unless
    // the tool is hidden.
    void AddButton(const QString& actionWord, int& p, int top, int width, const QString& caption,
                   const QImage& lightPicture, const QImage& darkPicture);
    void AddButton(const QString& actionWord, int& p, int top, int width, const QString& caption,
                   const QString& information, const QImage& lightPicture, const QImage& darkPicture);
    // A small square icon-only button at a fixed place; hidden tools are not consulted.
    void AddSmallButton(const QString& actionWord, int left, int top, int size, const QString& caption,
                        const QImage& lightPicture, const QImage& darkPicture);
    void SetPosition(const QString& actionWord, int left, int top, int width, int height);
    void EnableButton(const QString& actionWord, bool enabled);
    void EnableMenu(const QString& actionWord, bool hasMenu);
    // The first button with that word, else the hidden template (never null).
    iconButton* GetButton(const QString& actionWord) const;
    // Shows the buttons with that word pushed and all others not.
    void SelectButton(const QString& actionWord);
    // Removes every added button; the template stays.
    void ClearButtons();
    // The member of the button set with that index (0 is the template), or null.
    iconButton* TB1(int index) const;

    // The bar's buttons in control order, the template first.
    const QList<iconButton*>& controls() const { return mControls; }

signals:
    void ButtonPressed(const QString& actionWord, int index);
    void ButtonMouseOver(const QString& actionWord, int index, const QString& caption,
                         const QString& information);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    iconButton* newMember();
    void TB1_action(iconButton* button);
    void TB1_ButtonMouseOver(iconButton* button, int index, const QString& caption);

    bool mShowCaptions = true;
    QList<iconButton*> mControls;
};
