/*
 * Stands in for the program's dialogs: a call appends a record to shown and returns at once, with
 * a result taken from queues the test filled beforehand. Calls that need an answer record first
 * and then take one through next(), so answers must be queued in the order the program will ask.
 * message, notice and openUrl take none. An answer of the wrong type is still used up and counts
 * as a cancel, so one misplaced answer also shifts those behind it.
 */
#include "ScriptedDialogs.h"

#include "controls/MiniScroll.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

QVariant ScriptedDialogs::next() {
    return answers.isEmpty() ? QVariant() : answers.dequeue();
}

QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const auto& d : shown)
        if (d.kind == u"message" || d.kind == u"notice" || d.kind == u"ask") out << d.text;
    return out;
}

bool ScriptedDialogs::wasShown(const QString& text) const {
    return messages().contains(text);
}

int ScriptedDialogs::ask(const QString& message, const QStringList& buttons, int, int cancelButton,
                         platform::MessageIcon, const QString&) {
    shown.append({QStringLiteral("ask"), message, buttons, {}, {}});
    QVariant a = next();
    // Only an int that is a valid index into buttons counts: with two buttons 1 is returned, while
    // 2, -1 or a QString gives cancelButton.
    if (a.typeId() == QMetaType::Int && a.toInt() >= 0 && a.toInt() < buttons.size()) return a.toInt();
    return cancelButton;
}

void ScriptedDialogs::message(const QString& text, platform::MessageIcon, const QString&) {
    shown.append({QStringLiteral("message"), text, {}, {}, {}});
}

void ScriptedDialogs::notice(const QString& text, platform::MessageIcon, const QString&) {
    shown.append({QStringLiteral("notice"), text, {}, {}, {}});
}

QString ScriptedDialogs::askText(const QString&, const QString& prompt, const QString& initial, bool* ok) {
    shown.append({QStringLiteral("text"), prompt, {}, initial, {}});
    QVariant a = next();
    // Acceptance goes by type and not by content, so an empty QString is an accepted empty text
    // with *ok true. In the file dialogs an empty string reads the same as a cancel.
    const bool accepted = a.typeId() == QMetaType::QString;
    if (ok) *ok = accepted;
    return accepted ? a.toString() : QString();
}

QString ScriptedDialogs::openFile(const QString& caption, const QString& dir, const QString& filter) {
    shown.append({QStringLiteral("open"), caption, {}, dir, filter});
    QVariant a = next();
    return a.typeId() == QMetaType::QString ? a.toString() : QString();
}

QStringList ScriptedDialogs::openFiles(const QString& caption, const QString&, const QString&) {
    shown.append({QStringLiteral("openFiles"), caption, {}, {}, {}});
    QVariant a = next();
    return a.typeId() == QMetaType::QStringList ? a.toStringList() : QStringList();
}

QString ScriptedDialogs::saveFile(const QString& caption, const QString& initialPath, const QString& filter) {
    shown.append({QStringLiteral("save"), caption, {}, initialPath, filter});
    QVariant a = next();
    return a.typeId() == QMetaType::QString ? a.toString() : QString();
}

QString ScriptedDialogs::chooseFolder(const QString& caption, const QString&) {
    shown.append({QStringLiteral("folder"), caption, {}, {}, {}});
    QVariant a = next();
    return a.typeId() == QMetaType::QString ? a.toString() : QString();
}

// Built on the first call and shared from then on, so what a test queues here is what the
// program's calls take.
ScriptedDialogs& scriptedDialogs() {
    static ScriptedDialogs instance;
    return instance;
}

bool ScriptedDialogs::openUrl(const QUrl& url) {
    shown.append({QStringLiteral("url"), url.toString(), {}, {}, {}});
    return !urlFails;
}

QStringList ScriptedDialogs::openedUrls() const {
    QStringList out;
    for (const auto& d : shown)
        if (d.kind == u"url") out << d.text;
    return out;
}

int ScriptedDialogs::runDialog(QDialog& dialog) {
    shown.append({QStringLiteral("dialog"), dialog.objectName(), {}, {}, {}});
    // An act takes the whole dialog over and leaves the answers queue untouched; its return value
    // is passed on as it is.
    if (!dialogActs.isEmpty()) return dialogActs.dequeue()(dialog);
    const QVariant a = next();
    if (a.typeId() != QMetaType::QVariantMap) {
        dialog.reject();
        return QDialog::Rejected;
    }
    const QVariantMap fields = a.toMap();
    // The result starts as Rejected, so a button that does not close the dialog reports a cancel
    // and not a result left from earlier.
    dialog.setResult(QDialog::Rejected);
    // QVariantMap iterates in key order, so the controls are set in the order of their names, not
    // as the test wrote them. That matters where one control's change signal alters another.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() == u"button") continue;
        // A name that matches no child gives null; each cast below then fails too and the entry is
        // skipped without a message.
        QObject* control = dialog.findChild<QObject*>(it.key());
        if (auto* s = qobject_cast<QAbstractSlider*>(control))
            s->setValue(it->toInt());
        else if (auto* m = qobject_cast<MiniScroll*>(control)) {
            // As a drag to the value and the release after it.
            m->value = it->toInt();
            emit m->Changing();
            emit m->Changed();
        } else if (auto* z = qobject_cast<zPopupMenu*>(control))
            z->setListIndex(it->toInt());
        else if (auto* b = qobject_cast<QSpinBox*>(control))
            b->setValue(it->toInt());
        else if (auto* c = qobject_cast<QCheckBox*>(control))
            c->setChecked(it->toBool());
        else if (auto* e = qobject_cast<QLineEdit*>(control))
            e->setText(it->toString());
        else if (auto* p = qobject_cast<QComboBox*>(control))
            p->setCurrentIndex(it->toInt());
        else if (auto* l = qobject_cast<QListWidget*>(control))
            l->setCurrentRow(it->toInt());
    }
    if (fields.contains(QStringLiteral("button"))) {
        const QString name = fields.value(QStringLiteral("button")).toString();
        if (auto* b = dialog.findChild<QAbstractButton*>(name))
            b->click();
        else if (auto* i = dialog.findChild<iconButton*>(name))
            emit i->action();
        return dialog.result();
    }
    // accept() is virtual, so the result is read back rather than assumed: a dialog that refuses
    // to close still reports Rejected.
    dialog.accept();
    return dialog.result();
}
