#pragma once
// Dialog answers for tests: scripted in advance, every dialog recorded. A dialog without a
// scripted answer is cancelled (questions get their cancel button), so no test ever blocks.
#include "platform/Dialogs.h"

#include <QQueue>
#include <QVariant>

#include <functional>

struct ShownDialog {
    QString kind; // "ask", "message", "notice", "text", "open", "openFiles", "save", "folder", "url", "dialog"
    QString text; // message, prompt or caption
    QStringList buttons;
    QString initial; // file dialogs: the initial folder or suggested path
    QString filter;  // file dialogs: the type filter
};

class ScriptedDialogs : public platform::DialogSeam {
public:
    // Answers, taken in order by the next dialog of any kind: an int is a button index, a QString a
    // file/folder path or typed text, a QStringList a set of files; an invalid QVariant cancels.
    QQueue<QVariant> answers;
    QList<ShownDialog> shown;

    void answer(const QVariant& a) { answers.enqueue(a); }
    // Acts for the program's own modal windows, taken in order by runDialog: each gets the window
    // (not shown) and returns its result code. Without one the window is cancelled.
    QQueue<std::function<int(QDialog&)>> dialogActs;
    void act(std::function<int(QDialog&)> a) { dialogActs.enqueue(std::move(a)); }

    void clear() {
        answers.clear();
        dialogActs.clear();
        shown.clear();
        urlFails = false;
    }
    QStringList messages() const;
    bool wasShown(const QString& text) const;

    int ask(const QString& message, const QStringList& buttons, int defaultButton, int cancelButton,
            platform::MessageIcon icon, const QString& title) override;
    void message(const QString& text, platform::MessageIcon icon, const QString& title) override;
    // Recorded as kind "notice"; messages() holds them too.
    void notice(const QString& text, platform::MessageIcon icon, const QString& title) override;
    QString askText(const QString& title, const QString& prompt, const QString& initial, bool* ok) override;
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override;
    QStringList openFiles(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& initialPath, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& dir) override;
    // Recorded with the address as text; nothing is opened. Succeeds unless urlFails is set.
    bool openUrl(const QUrl& url) override;
    bool urlFails = false;
    // The program's own dialogs: an action queued with act() runs first; otherwise a QVariantMap
    // answer sets the named controls (a slider or spin box takes a number, a check box a bool, a
    // line edit a text, a combo box or list an index) and then presses the button named by its
    // "button" entry, or OK when there is none; any other answer cancels. Recorded as kind
    // "dialog" with the dialog's object name.
    int runDialog(QDialog& dialog) override;
    // The addresses handed to openUrl, in order.
    QStringList openedUrls() const;

private:
    QVariant next();
};

// The seam the test main installs for every test; cleared before each test.
ScriptedDialogs& scriptedDialogs();
