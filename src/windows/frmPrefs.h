#pragma once
// The preferences dialog: a tab panel whose first tab is the property sheet of the preferences.
// It fills itself from the application when made; OK reads every row back, stores and saves the
// preferences and refreshes the open charts. Cancel, the close box and Escape drop every edit.
#include <QDialog>
#include <QStringList>

#include <memory>

class Kestrova;
class QTabWidget;
class classProperties;
class iconButton;
class pInspector;

class frmPrefs : public QDialog {
    Q_OBJECT
public:
    explicit frmPrefs(Kestrova& app, QWidget* parent = nullptr);
    ~frmPrefs() override;

    // The property list behind the sheet.
    classProperties& props() { return *mProps; }
    // Positions of the toolbar-captions and chart-icon rows in props.
    int idxToolbar = -1;
    int idxIcon = -1;
    // The installed fonts the print font is checked against; read from the system at OK when empty.
    QStringList fontFamilies;

    pInspector* insp() const { return mInsp; }
    QTabWidget* preftabs() const { return mTabs; }
    iconButton* btnOK() const { return mOK; }
    iconButton* btnCancel() const { return mCancel; }

    // Reads every row back, stores and saves the preferences, closes. A row that cannot be read
    // changes nothing: the button comes back and the failure is logged.
    void btnOK_action();
    void btnCancel_Action();
    void preftabs_Change(int index);

    // Context help is not built yet: says so in the log when it is switched on.
    static void ShowContext(Kestrova& app, const QString& page);
    // The busy picture of the OK button.
    static QImage waitingPicture();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Event_Open();
    void refreshToolbars();
    void restoreOKButton();

    Kestrova& mApp;
    std::unique_ptr<classProperties> mProps;
    QTabWidget* mTabs = nullptr;
    pInspector* mInsp = nullptr;
    iconButton* mOK = nullptr;
    iconButton* mCancel = nullptr;
};

// Opens the preferences dialog modally; afterwards the active chart lays itself out anew.
void openprefs(Kestrova& app);
