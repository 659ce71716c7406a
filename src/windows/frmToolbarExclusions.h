#pragma once
// The toolbar customisation window: one row per tool of the main toolbar with its icon, a short
// caption and a tick (shown) or none (hidden). OK stores the choice for good and rebuilds every
// chart window's toolbars; Escape leaves everything as it was.
#include <QDialog>
#include <QImage>

class CommandRegistry;
class DesignWindow;
class iconButton;
class QTableWidget;

class frmToolbarExclusions : public QDialog {
    Q_OBJECT
public:
    explicit frmToolbarExclusions(QWidget* parent = nullptr);

    QTableWidget* listToolbarItems() const { return mList; }
    iconButton* btnDone() const { return mDone; }

    // Set by any press in the list, or a tick changed from the keyboard; never reset.
    bool bSomethingchanged = false;

    // Appends one row: its icon is the dark one while the program is dark at this moment.
    void AddItem(const QString& caption, const QImage& lightIcon, const QImage& darkIcon, const QString& tag);
    void btnDone_action();

    // The row's tag and whether it is ticked (shown).
    QString tagOf(int row) const;
    bool isTicked(int row) const;

    // Where the choice is written; empty uses the support folder's file.
    QString sideFilePath;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Event_Open();

    QTableWidget* mList = nullptr;
    iconButton* mDone = nullptr;
};

// The tool tags the window lists, in row order.
QStringList toolbarCustomisationTags();

void _mnuCustomTB_Action(DesignWindow& win);
void registerToolbarCustomisationCommands(CommandRegistry& registry);
