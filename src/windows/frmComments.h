#pragma once
// One line of words for a new text box on the chart. Done hides the dialog so the opener can read
// the field; Escape and the close box end it without words.
#include <QDialog>

#include <optional>

class QLineEdit;
class iconButton;

class frmComments : public QDialog {
    Q_OBJECT
public:
    explicit frmComments(QWidget* parent = nullptr);

    QLineEdit* thewords() const { return mWords; }
    iconButton* PushButton1() const { return mDone; }

    void PushButton1_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* mWords = nullptr;
    iconButton* mDone = nullptr;
};

// Shows the dialog over parent with the suggested words; the typed words, untrimmed, or nothing
// when the user escaped.
std::optional<QString> askCommentWords(QWidget* parent, const QString& suggestion);
