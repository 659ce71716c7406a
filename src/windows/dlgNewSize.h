#pragma once
// The design-area dialog: width, height, fabric count, title, cloth colour and mask outline.
// Only what the change of design area reads is here; the new-chart command completes it.
#include <QColor>
#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

class dlgNewSize : public QDialog {
    Q_OBJECT
public:
    explicit dlgNewSize(QWidget* parent = nullptr);

    // Opens on these values.
    void SetValues(int width, int height, double hpi, const QString& title);

    QSpinBox* sldWidth = nullptr; // 10..999
    QSpinBox* sldHeight = nullptr;
    QSpinBox* sldHpi = nullptr; // 4..50
    QLineEdit* txtTitle = nullptr;
    QComboBox* PopupAPSTY = nullptr;       // none, oval, rectangle, picture
    QLineEdit* lblApertureWidth = nullptr; // outline inset, up to three digits
    QListWidget* lstBorders = nullptr;
    QCheckBox* DisclosureTriangle1 = nullptr; // add a border
    QLabel* StaticText6 = nullptr;

    // Results, read after the dialog closes.
    bool bReturn = false;
    int wid = 0;
    int hei = 0;
    int hpi = 14;
    bool colchanged = false;
    QColor clothcolor;
    QImage a_pic;
    bool bKnit = false;
    bool bPlastic = false;
    bool bWantsborder = false;

private:
    void okPressed();
};
