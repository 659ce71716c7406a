#pragma once
// The thread library editor: the ".threads" lists of the threads folder, one shown at a time in a
// table of swatch, number and name, edited in place and saved under its own or a new name.
#include <QDialog>

class Kestrova;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class iconButton;

class frmEditThreads : public QDialog {
    Q_OBJECT
public:
    explicit frmEditThreads(QWidget* parent = nullptr);

    bool bSomethingToSave = false;
    QString currentthread;
    bool activated = false;

    QComboBox* Threadnames = nullptr;
    QLabel* StaticText1 = nullptr;
    QTableWidget* Silks = nullptr;
    QPushButton* BevelButton1 = nullptr; // "+"
    QPushButton* BevelButton2 = nullptr; // "-"
    iconButton* btnSave = nullptr;
    iconButton* btnClose = nullptr;
    iconButton* BevelButton3 = nullptr; // delete the shown library
    iconButton* btnSave1 = nullptr;     // Save As

    // Replaces the table's rows by the library of that list name (no ".threads").
    void populatethreadlist(const QString& name);
    // Asks for a file (suggesting name + ".threads") and writes the table there; true when written.
    bool savethreads(const QString& name);

    void Threadnames_Change();
    void Silks_CellClick(int row, int column);
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void btnSave_Action();
    void btnSave1_action();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shareColumns();
    void fillLibraries();
    // Selects entry i of the popup and loads it, as a choice by the user does.
    void selectLibrary(int i);
    void appendRow(const QString& number, const QString& name, const QString& colour);
    QString folder() const;
    // Loading rows must not count as the user's typing.
    bool loading = false;
};

// The application's "Thread Editor" command: the editor, modal; false when it could not be shown.
bool _mnuThread_Action(Kestrova& app);
