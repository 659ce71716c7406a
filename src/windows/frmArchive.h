#pragma once
// The chart archive browser: every chart kept in the monthly archives of the Documents folder, by
// entry name and date; Open copies the chosen one out beside them and opens it.
#include <QDialog>

class CommandRegistry;
class DesignWindow;
class iconButton;
class QTreeWidget;

class frmArchive : public QDialog {
    Q_OBJECT
public:
    // folder: where the archives are and the chart goes; empty for the user's Documents folder.
    explicit frmArchive(const QString& folder = QString(), QWidget* parent = nullptr);

    QTreeWidget* lstOldFiles() const { return mList; }
    iconButton* btnOpen() const { return mOpen; }
    iconButton* btnCancel() const { return mCancel; }

    void btnOpen_Action();
    void btnCancel_Action();

    // The largest chart copied out of an archive.
    static constexpr qint64 kMaxEntryBytes = 512LL * 1024 * 1024;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Event_Open();

    QString mFolder;
    QTreeWidget* mList = nullptr;
    iconButton* mCancel = nullptr;
    iconButton* mOpen = nullptr;
};

void _testy_Action(DesignWindow& win);
void registerArchiveCommands(CommandRegistry& registry);
