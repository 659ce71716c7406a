#pragma once
// The items of one menu bar by name, without regard to case: a table kept beside the bar (a child
// object of it) and rebuilt only after an item was added to or removed from one of its menus, so a
// look-up is one hash probe instead of a walk of the whole tree. The enabling pass looks up a few
// hundred items every time a menu opens or a shortcut is tried.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenuBar;

class MenuItemIndex : public QObject {
    Q_OBJECT
public:
    // The table of that bar, made on first use.
    static MenuItemIndex& of(const QMenuBar& bar);

    // The first item of that name in menu order (menus and submenu heads too), or null.
    QAction* item(const QString& name) const;
    // The member of a control array with that index, or null.
    QAction* item(const QString& name, int index) const;
    // Every item of that name in menu order; empty when none.
    QList<QAction*> items(const QString& name) const;
    // Every item of the bar, menus first then their items, in menu order.
    const QList<QAction*>& all() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MenuItemIndex(QMenuBar& bar);
    void rebuild() const;

    QMenuBar& mBar;
    mutable bool mStale = true;
    mutable QHash<QString, QList<QAction*>> mByName; // lower-cased name
    mutable QList<QAction*> mAll;
    mutable QList<QObject*> mWatched;
};
