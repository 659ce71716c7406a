#pragma once
// The preferences dialog: a tab panel whose first tab is the property sheet of the preferences.
// It fills itself from the application when made; OK reads every row back, stores and saves the
// preferences and refreshes the open charts. Cancel, the close box and Escape drop every edit.
#include <QDialog>
#include <QStringList>

#include <memory>

class Kestrova;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTableWidget;
class QLabel;
class QLineEdit;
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
    QTableWidget* lstStimates() const { return mEstimates; }
    QCheckBox* chkMultiply() const { return mMultiply; }
    QTableWidget* lstThreadsExclude() const { return mThreadSets; }
    QPlainTextEdit* lstExcludes() const { return mExcludes; }
    QComboBox* mnuSymbolset() const { return mSymbolset; }
    QLineEdit* strFolder() const { return mFolder; }
    QLineEdit* strMotFolder() const { return mMotFolder; }
    QLineEdit* strStitchviewFolder() const { return mStitchFolder; }
    QLineEdit* strLogo() const { return mLogo; }
    iconButton* BevelButton1() const { return mFolderButton; }
    iconButton* btnMotFolder() const { return mMotFolderButton; }
    iconButton* btnStitchfolder() const { return mStitchFolderButton; }
    iconButton* BrowseLogo() const { return mLogoButton; }

    // The folder and logo buttons store their choice in the application at once.
    // A value cell of the estimates starts editing at once.
    bool lstStimates_CellClick(int row, int column);
    // A motif box ticked leaves no other ticked; a palette row's empty motif cell unticks all.
    bool lstThreadsExclude_CellClick(int row, int column);
    void BevelButton1_action();
    void btnMotFolder_action();
    void btnStitchfolder_action();
    void BrowseLogo_action();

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
    void fillEstimates();
    void fillThreadSets();
    void threadSetStep();
    void discontinuedStep();
    void symbolSetStep();
    void folderAndLogoStep();

    Kestrova& mApp;
    std::unique_ptr<classProperties> mProps;
    QTabWidget* mTabs = nullptr;
    pInspector* mInsp = nullptr;
    iconButton* mOK = nullptr;
    iconButton* mCancel = nullptr;
    QTableWidget* mEstimates = nullptr;
    QCheckBox* mMultiply = nullptr;
    QTableWidget* mThreadSets = nullptr;
    QPlainTextEdit* mExcludes = nullptr;
    QComboBox* mSymbolset = nullptr;
    QLineEdit* mFolder = nullptr;
    QLineEdit* mMotFolder = nullptr;
    QLineEdit* mStitchFolder = nullptr;
    QLineEdit* mLogo = nullptr;
    QString mStoredLogo; // the logo path as the dialog opened: kept when a chosen one is refused
    iconButton* mFolderButton = nullptr;
    iconButton* mMotFolderButton = nullptr;
    iconButton* mStitchFolderButton = nullptr;
    iconButton* mLogoButton = nullptr;
};

// Opens the preferences dialog modally; afterwards the active chart lays itself out anew.
void openprefs(Kestrova& app);
