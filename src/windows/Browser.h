#pragma once
// The help browser: local help pages of the support folder in a text browser, with Print, a
// context-help switch and Back. Addresses on the web go to the desktop's browser; no page runs
// inside the program, and nothing outside the support folder is shown.
#include <QString>
#include <QUrl>
#include <QWidget>

class QAction;
class QCheckBox;
class QMenuBar;
class QPrinter;
class QPushButton;
class QTextBrowser;

class Browser : public QWidget {
    Q_OBJECT
public:
    explicit Browser(QWidget* parent = nullptr);

    // Loaded at an activation when it is not the page last loaded: a local file's path or a web
    // address; empty means the web site's index page.
    QString thepage;
    // The folder whose pages may be shown (the support folder).
    QString localRoot;

    QTextBrowser* HTMLViewer1 = nullptr;
    QPushButton* BevelButton2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* goBack = nullptr;
    // Its own Edit menu: Copy (enabled while text is selected) and Select All, on the page.
    QMenuBar* EditMenu = nullptr;
    QAction* EditCopy = nullptr;
    QAction* EditSelectAll = nullptr;

    void Event_Activate();
    // Shows a local page when it lies in the local root; a web address goes to the desktop.
    void load(const QString& address);
    void BevelButton2_Action();
    void goBack_action();
    void CheckBox1_Action();
    void printPage(QPrinter& printer);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();
    bool isLocalPage(const QUrl& url) const;
    void follow(const QUrl& url);
    QString mLoaded;    // the address last loaded, so an activation loads only a new one
    QString mHandedOff; // the last web address given to the desktop, so activations do not repeat it
};
