#pragma once
// The options window of the crochet instructions, in its least form: it takes the choices stored
// with the preferences, asks only for the title and offers the text and PDF buttons.
#include <QDialog>

class DesignWindow;
class Kestrova;
class QLineEdit;
class QPushButton;

class FRMTUNISIAN : public QDialog {
public:
    FRMTUNISIAN(Kestrova* app, bool forPrinting, DesignWindow* parent);

    bool bForPrinting = false;
    DesignWindow* parentwin = nullptr;
    bool Cancelled = true;
    int method = 0;
    int sequence = 0;
    int ident = 0;
    bool bTopDown = false;
    bool ToText = false;
    bool bAsBobble = false;
    QString TheTitle;

private:
    void finish(bool toText);

    QLineEdit* txtTitle = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdOK1 = nullptr;
    QPushButton* cmdCancel = nullptr;
};
