/*
 * Keeps a table of a menu bar's items that lives as a child object of the bar. A walk through the
 * bar and its submenus fills it, and an event filter on each of them marks it stale when an action
 * comes or goes. The look-ups test that mark first and walk again only when it is set.
 */
#include "app/MenuItemIndex.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace {
const char kObjectName[] = "menuItemIndex";
} // namespace

MenuItemIndex::MenuItemIndex(QMenuBar& bar) : QObject(&bar), mBar(bar) {
    setObjectName(QString::fromLatin1(kObjectName));
}

MenuItemIndex& MenuItemIndex::of(const QMenuBar& bar) {
    auto* found = bar.findChild<MenuItemIndex*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
    if (found) return *found;
    // The table belongs to the bar as its child; making it does not change what the bar shows.
    return *new MenuItemIndex(const_cast<QMenuBar&>(bar));
}

bool MenuItemIndex::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
        // Only marks the table. The walk waits for the next look-up, so filling a menu with many
        // items costs one walk.
        mStale = true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void MenuItemIndex::rebuild() const {
    mByName.clear();
    mAll.clear();
    auto* self = const_cast<MenuItemIndex*>(this);
    auto watch = [this, self](QObject* o) {
        // A menu met again in a later walk is passed over, else its destroyed signal would be
        // connected once more by each rebuild.
        if (mWatched.contains(o)) return;
        mWatched.append(o);
        o->installEventFilter(self);
        connect(o, &QObject::destroyed, self, [self](QObject* gone) {
            self->mWatched.removeOne(gone);
            self->mStale = true;
        });
    };
    watch(&mBar);
    QList<QAction*> pending = mBar.actions();
    // Depth first, in menu order: an item's submenu follows it.
    while (!pending.isEmpty()) {
        QAction* a = pending.takeFirst();
        mAll.append(a);
        mByName[a->objectName().toLower()].append(a);
        if (QMenu* m = a->menu()) {
            watch(m);
            // Putting the submenu's items at the front gives the order: a bar of File and Edit,
            // with New in File, is listed as File, New, Edit.
            pending = m->actions() + pending;
        }
    }
    mStale = false;
}

const QList<QAction*>& MenuItemIndex::all() const {
    if (mStale) rebuild();
    return mAll;
}

QList<QAction*> MenuItemIndex::items(const QString& name) const {
    if (mStale) rebuild();
    return mByName.value(name.toLower());
}

QAction* MenuItemIndex::item(const QString& name) const {
    if (mStale) rebuild();
    const auto it = mByName.constFind(name.toLower());
    return it == mByName.constEnd() || it->isEmpty() ? nullptr : it->first();
}

QAction* MenuItemIndex::item(const QString& name, int index) const {
    if (mStale) rebuild();
    const auto it = mByName.constFind(name.toLower());
    if (it == mByName.constEnd()) return nullptr;
    for (QAction* a : *it) {
        const QVariant i = a->property("index");
        // An item without an index gives an invalid value that would convert to 0, so without
        // isValid() it would match index 0.
        if (i.isValid() && i.toInt() == index) return a;
    }
    return nullptr;
}
