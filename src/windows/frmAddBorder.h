#pragma once
// The add-a-border dialog: the border files of the borders folder; OK grows the chosen border
// around the chart that opened it, in a new window.
#include <QDialog>

#include <functional>

class DesignWindow;
class QListWidget;
class QPushButton;

class frmAddBorder : public QDialog {
    Q_OBJECT
public:
    frmAddBorder(const QString& bordersFolder, QWidget* parent = nullptr);

    DesignWindow* originalchart = nullptr;
    QString selectedfile;
    bool result = false;

    QListWidget* lstborders = nullptr;
    QPushButton* btnOK = nullptr;

    // What OK runs with the chosen file in selectedfile; true when a bordered chart was made.
    std::function<bool(frmAddBorder&)> makeBorder;

private:
    void btnOK_action();
    QString folder;
};
