#pragma once
// The new-alphabet dialog: the letter set's name and the size of its letters.
#include <QDialog>
#include <QSize>

class QComboBox;
class QLabel;
class QLineEdit;
class iconButton;

class AlphaChoice : public QDialog {
    Q_OBJECT
public:
    // Letter sizes offered, columns x rows.
    static QList<QSize> letterSizes();
    // The chart that holds 6 x 12 letters of this size: one spare column, and no higher than a
    // chart can be, so the tallest letters are cut to the rows that fit.
    static QSize sheetSize(QSize letter);
    // The name as a plain file name: the characters a path or the chart's name would take
    // (":", ".", "/", "\", "@", "$", "!") removed wherever they are.
    static QString cleanName(const QString& typed);

    AlphaChoice(const QString& alphabetsFolder, QWidget* parent = nullptr);

    int nSize = -1;  // index into letterSizes(); -1 until OK accepts one
    QString szName;  // the cleaned name, lower case after OK

    QLabel* StaticText1 = nullptr;
    QLineEdit* txtAlphaName = nullptr;
    QLabel* StaticText2 = nullptr;
    QComboBox* cmbSize = nullptr;
    iconButton* cmdCancel = nullptr;
    iconButton* cmdOK = nullptr;

    void txtAlphaName_TextChange();
    void cmdOK_action();
    void cmdCancel_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString folder;
};
