#pragma once
// The start window: a new chart, a picture import, the crochet example, a recent chart, a sample,
// a template, the quick-start pages or the contact page. Shown modally; the owner reads Result.
#include "windows/LaunchLists.h"

#include <QDialog>
#include <QImage>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class DownloadCurl;
}

class Kestrova;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextBrowser;
class QTextEdit;
class QTimer;
class iconButton;

// A canvas that shows one launch picture scaled over its whole area.
class LaunchPicture : public QWidget {
    Q_OBJECT
public:
    LaunchPicture(const QImage& picture, QWidget* parent);
    QImage picture;

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
};

class frmLaunch : public QDialog {
    Q_OBJECT
public:
    // Item data roles of the page lists.
    enum Roles { ThumbRole = Qt::UserRole + 1, PathRole, TemplateRole, SortRole };

    explicit frmLaunch(Kestrova& app, QWidget* parent = nullptr);
    ~frmLaunch() override;

    // 0 dismissed, 1 new-chart dialog, 5 default chart, -1 a chart was opened here, 4 help shown.
    int Result = 0;

    // Runs the selected choice.
    void DoAction();
    // Prints the page the help viewer shows, through the print dialog.
    void BevelButton2_action();
    // The waiting picture on btnOK before a lengthy choice; undone when the choice fails.
    void ShowBusy();
    void undoBusy();
    // Lists, captions and the first row; run once when the window opens.
    void Event_Open();
    // The page and btnOK caption of the selected row.
    void ChoicesList_Change();

    // The drawings of the launch pictures (a_new, a_import, ...), 256 x 256.
    static QImage launchPicture(const QString& name);

    QLabel* Textfield1 = nullptr;
    QLabel* lblnameversion = nullptr;
    QListWidget* ChoicesList = nullptr;
    QStackedWidget* PagePanel1 = nullptr;
    iconButton* btnUpdate = nullptr;
    QLabel* lblversion = nullptr;
    iconButton* btnQuit = nullptr;
    iconButton* btnOK = nullptr;
    QTimer* Timer1 = nullptr;
    QRadioButton* chkDefSettings = nullptr;
    QRadioButton* chNewDialog = nullptr;
    LaunchPicture* imgNew = nullptr;
    LaunchPicture* imgimport = nullptr;
    QRadioButton* chkWizard = nullptr;
    QRadioButton* chkImpAdvanced = nullptr;
    LaunchPicture* imgopen = nullptr;
    QLabel* Label5 = nullptr;
    QListWidget* recentslist = nullptr;
    QListWidget* Samples = nullptr;
    QComboBox* popTempHPI = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* Templates = nullptr;
    LaunchPicture* imghelp = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BevelButton1 = nullptr;
    QTextBrowser* contexty = nullptr;
    iconButton* BevelButton2 = nullptr;
    LaunchPicture* imgcontact = nullptr;
    QLineEdit* txtEmail = nullptr;
    QTextEdit* txtQuestion = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QCheckBox* chkDebug = nullptr;
    QTextBrowser* HTMLViewer1 = nullptr;

    // The trash click of a recent row: asks, then moves the file to the trash.
    void recentslist_CellClick(int row);

    // The contact row: posts the e-mail, question and (when ticked) the logs to the program's
    // own site over https; thanks after a good reply, says so when the post failed.
    void sendContact();
    // The update button, by its caption: shows the update page, downloads the installer, or
    // cancels a download and gives the window back.
    void btnUpdate_action();
    // The download of the running or last update; null before the first.
    std::unique_ptr<platform::DownloadCurl> d;
    // Where the installer goes, the key it must be signed with, the certificates trusted for it
    // (empty: the system's) and how the program ends after a good one. Tests change them.
    struct UpdateSetup {
        QString folder;
        QByteArray publicKey;
        QString caFile;
        std::function<void()> quit;
    };
    UpdateSetup updateSetup;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchored {
        QWidget* widget;
        QRect design; // window coordinates at 651 x 452
        QPoint origin; // the parent's origin in window coordinates
        bool left, top, right, bottom;
    };
    // Puts a control at its place in window coordinates (origin: its page's), anchored to the
    // window edges named in anchors ("LTRB"), and names it.
    void place(QWidget* w, QWidget* parent, QPoint origin, int x, int y, int width, int height, const char* anchors,
               const char* name = nullptr);
    void fillSamples();
    void fillTemplates();
    void fillRecents();
    void openChartFile(const QString& path, const QString& name);
    void newFromTemplate();
    static QListWidgetItem* pickedItem(const QListWidget* list);
    void convertImage();
    void crochetExample();
    // A window made for a chart that did not load goes again, without ending the program.
    void dropFailedWindow(int slot);
    void closeWith(int result);

    Kestrova& app;
    std::vector<Anchored> anchored;
    std::vector<Launch::TemplateEntry> templates;
    QString btnOKCaption;
    bool opened = false;
    bool contextTold = false;
};
