#pragma once
// The thread-maker chooser: the maker lists (".threads" files) of the threads folder that are not
// excluded; OK hands back the chosen file's name, Cancel an empty name.
#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class iconButton;

class frmThreadChoices : public QDialog {
    Q_OBJECT
public:
    static constexpr int FileRole = Qt::UserRole;

    explicit frmThreadChoices(QWidget* parent = nullptr);

    // The chosen file's name as the folder spells it ("DMC.threads"), or empty.
    QString Threadname;
    // The prompt above the list.
    QString theCaption;

    QListWidget* lstNames() const { return mList; }
    QLabel* Label1() const { return mLabel; }
    iconButton* cmdOK() const { return mOK; }
    iconButton* cmdClose() const { return mClose; }

    // Lists the folder's maker files (Kestrova's threads folder and exclusions when not given).
    void fillList(const QString& folder, const QString& exclusions);
    void Event_Activate();
    void cmdOK_action();
    void cmdClose_action();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* mList = nullptr;
    QLabel* mLabel = nullptr;
    iconButton* mOK = nullptr;
    iconButton* mClose = nullptr;
};
