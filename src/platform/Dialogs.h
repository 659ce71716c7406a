#pragma once
// The one seam through which the program asks questions, shows messages and picks files.
// The program installs Qt dialogs; tests install scripted answers so nothing blocks.
#include <QString>
#include <QStringList>
#include <QUrl>

class QDialog;

namespace platform {

enum class MessageIcon { None, Information, Warning, Critical, Question };

class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // Shows a question with the given buttons; returns the index of the pressed button, or
    // cancelButton when the dialog is dismissed another way.
    virtual int ask(const QString& message, const QStringList& buttons, int defaultButton, int cancelButton,
                    MessageIcon icon, const QString& title) = 0;
    virtual void message(const QString& text, MessageIcon icon, const QString& title) = 0;
    // A message that waits for nobody: shown beside the windows, which go on taking input (a save,
    // a shutdown). For what the user should know but need not answer. By default a message.
    virtual void notice(const QString& text, MessageIcon icon, const QString& title);
    // Empty text (and *ok false) when cancelled.
    virtual QString askText(const QString& title, const QString& prompt, const QString& initial,
                            bool* ok) = 0;
    // File dialogs return empty results when cancelled. saveFile asks nothing about an existing
    // file: saves go through chooseSaveTarget, which asks about the file it will write.
    virtual QString openFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QStringList openFiles(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& initialPath, const QString& filter) = 0;
    virtual QString chooseFolder(const QString& caption, const QString& dir) = 0;
    // Hands an address (a web page, or a local file or folder) to the desktop's default
    // application; false when the desktop refused it.
    virtual bool openUrl(const QUrl& url);
    // Runs one of the program's own modal windows (a question with picture buttons, a picker)
    // and returns its result code (QDialog::Accepted or Rejected).
    virtual int runDialog(QDialog& dialog);
};

// Qt's own dialogs, parented to the active window.
class QtDialogs final : public DialogSeam {
public:
    int ask(const QString& message, const QStringList& buttons, int defaultButton, int cancelButton,
            MessageIcon icon, const QString& title) override;
    void message(const QString& text, MessageIcon icon, const QString& title) override;
    void notice(const QString& text, MessageIcon icon, const QString& title) override;
    QString askText(const QString& title, const QString& prompt, const QString& initial, bool* ok) override;
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override;
    QStringList openFiles(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& initialPath, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& dir) override;
};

// The installed seam (Qt dialogs unless another was installed).
DialogSeam& dialogs();
// Installs a seam; nullptr goes back to Qt dialogs. The caller keeps ownership.
void setDialogs(DialogSeam* seam);

// Conveniences over dialogs().
void showMessage(const QString& text, MessageIcon icon = MessageIcon::None, const QString& title = {});
void showNotice(const QString& text, MessageIcon icon = MessageIcon::Warning, const QString& title = {});

} // namespace platform
