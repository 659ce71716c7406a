#pragma once
// The support-file chooser: the archive's optional groups and thread files as a checklist; OK
// hands back the tags of the unticked rows.
#include <QDialog>
#include <QSet>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;

class frmExtract : public QDialog {
    Q_OBJECT
public:
    explicit frmExtract(const QString& archivePath, QWidget* parent = nullptr);

    // Tags of the rows unticked when OK was pressed; empty after Escape or the close box.
    QSet<QString> Exclusions;

    // Fills the list on the first activation only, so the user's ticks survive a return to the front.
    void Event_Activate();
    void BevelButton1_action();

    QTreeWidget* ListOptions = nullptr;
    QPushButton* BevelButton1 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString mArchive;
    bool mBuilt = false;
};
