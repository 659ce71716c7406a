/*
 * Stores what the rules decide in one record per action and compares with the real items only at
 * the end. item() finds an action through MenuItemIndex and returns a handle whose setters write
 * into the record; the query methods read the same record, so a later rule can build on an earlier
 * one. A handle refers to its pass and must not outlive it.
 */
#include "app/MenuPass.h"

#include "app/MenuItemIndex.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MenuItemMissing::MenuItemMissing(const QString& name)
    : std::runtime_error(QStringLiteral("no menu item %1").arg(name).toStdString()) {}

MenuPass::MenuPass(QMenuBar& bar) : mBar(bar) {}

MenuPass::Item& MenuPass::Item::enabled(bool on) {
    // The first setter used on an item creates its record. Each property is an optional of its
    // own, so setting one leaves the others undecided.
    mPass.mPending[mAction].enabled = on;
    return *this;
}
MenuPass::Item& MenuPass::Item::checked(bool on) {
    mPass.mPending[mAction].checked = on;
    return *this;
}
MenuPass::Item& MenuPass::Item::visible(bool on) {
    mPass.mPending[mAction].visible = on;
    return *this;
}
MenuPass::Item& MenuPass::Item::text(const QString& caption) {
    mPass.mPending[mAction].text = caption;
    return *this;
}

QAction* MenuPass::find(const QString& name) const {
    return MenuItemIndex::of(mBar).item(name);
}

QAction* MenuPass::find(const QString& name, int index) const {
    return MenuItemIndex::of(mBar).item(name, index);
}

QList<QAction*> MenuPass::findAll(const QString& name) const {
    return MenuItemIndex::of(mBar).items(name);
}

MenuPass::Item MenuPass::item(const QString& name) {
    QAction* a = find(name);
    if (!a) throw MenuItemMissing(name);
    return Item(*this, a);
}

MenuPass::Item MenuPass::item(const QString& name, int index) {
    QAction* a = find(name, index);
    if (!a) throw MenuItemMissing(QStringLiteral("%1(%2)").arg(name).arg(index));
    return Item(*this, a);
}

MenuPass::Item MenuPass::item(QAction* action) {
    if (!action) throw MenuItemMissing(QStringLiteral("(none)"));
    return Item(*this, action);
}

std::optional<bool> MenuPass::startEnabled(const QMenuBar& bar, const QAction* a) {
    // Comes before the property test: a menu of the bar starts enabled even if its own action
    // carries autoEnable as false.
    if (a->menu() && bar.actions().contains(const_cast<QAction*>(a))) return true;
    const QVariant autoEnable = a->property("autoEnable");
    if (!autoEnable.isValid()) return std::nullopt;
    return autoEnable.toBool();
}

bool MenuPass::decidedEnabled(const QAction* a) const {
    // Three sources in falling order: a rule's value, the starting state, and for items without
    // one the state the action has now.
    const auto it = mPending.constFind(const_cast<QAction*>(a));
    if (it != mPending.constEnd() && it->enabled) return *it->enabled;
    return startEnabled(mBar, a).value_or(a->isEnabled());
}

const MenuPass::Pending* MenuPass::pending(const QString& name) const {
    // find() may give null here. No record has a null key, because item() throws instead of making
    // such a handle, so an unknown name ends as "not decided".
    const auto it = mPending.constFind(find(name));
    return it == mPending.constEnd() ? nullptr : &it.value();
}

bool MenuPass::enabled(const QString& name) const {
    const QAction* a = find(name);
    return a && decidedEnabled(a);
}

bool MenuPass::enabled(const QString& name, int index) const {
    const QAction* a = find(name, index);
    return a && decidedEnabled(a);
}

std::optional<bool> MenuPass::checked(const QString& name) const {
    const Pending* p = pending(name);
    return p ? p->checked : std::nullopt;
}

std::optional<bool> MenuPass::visible(const QString& name) const {
    const Pending* p = pending(name);
    return p ? p->visible : std::nullopt;
}

std::optional<QString> MenuPass::text(const QString& name) const {
    const Pending* p = pending(name);
    return p ? p->text : std::nullopt;
}

void MenuPass::apply() {
    for (QAction* a : MenuItemIndex::of(mBar).all()) {
        const auto it = mPending.constFind(a);
        const Pending* p = it == mPending.constEnd() ? nullptr : &it.value();
        // The text goes first, because "-" turns the item into a separator and the test below must
        // see that.
        if (p && p->text) {
            if (*p->text == u"-") {
                // A separator keeps no caption: the style would draw it as a greyed label.
                if (!a->isSeparator()) a->setSeparator(true);
                if (!a->text().isEmpty()) a->setText(QString());
            } else if (a->text() != *p->text) {
                a->setText(*p->text);
            }
        }
        // Enabled and checked values do not reach a separator; its visibility is written by the
        // last loop.
        if (a->isSeparator()) continue;
        // An item without the "unbuilt" property reads as false here and follows the decided
        // state.
        const bool on = decidedEnabled(a) && !a->property("unbuilt").toBool();
        if (a->isEnabled() != on) a->setEnabled(on);
        if (p && p->checked && a->isCheckable() && a->isChecked() != *p->checked) a->setChecked(*p->checked);
        // Qt shows a mark only on a checkable item, so checked(true) makes the item checkable
        // first. checked(false) leaves a plain item plain.
        if (p && p->checked && !a->isCheckable() && *p->checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        if (p && p->visible && a->isVisible() != *p->visible) a->setVisible(*p->visible);
    }
    // Separators too may be hidden by a rule.
    for (auto it = mPending.constBegin(); it != mPending.constEnd(); ++it)
        if (it.key()->isSeparator() && it->visible && it.key()->isVisible() != *it->visible)
            it.key()->setVisible(*it->visible);
}
