#pragma once
// The long-text editor of the property grid: a text area with "Ok" and "Cancel".
#include <QDialog>

class QPushButton;
class QTextEdit;

class pInspector_Text : public QDialog {
    Q_OBJECT
public:
    explicit pInspector_Text(QWidget* parent = nullptr);

    // Shows the text modally and returns the edited text on "Ok"; any other way out (Cancel,
    // Escape, the window's close) gives back the text handed in.
    QString GetText(const QString& text);

    QString oldvalue;
    QString result;

    QTextEdit* TextArea1() const { return mText; }
    QPushButton* pbOK() const { return mOK; }
    QPushButton* pbCancel() const { return mCancel; }

    void pbOK_Action();
    void pbCancel_Action();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTextEdit* mText = nullptr;
    QPushButton* mOK = nullptr;
    QPushButton* mCancel = nullptr;
};
