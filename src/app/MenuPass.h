#pragma once
// One enabling pass over a menu bar. Rules set items' Enabled, Checked, Visible and Text in a fixed
// order; a later rule on the same property wins. The values are collected first and written to the
// items once at the end (apply), so an item switched off and on again within the pass costs nothing
// and the menus never show a half-done state. Items not set by any rule start from their table's
// "auto" setting; items whose command no area registers yet ("unbuilt") stay disabled whatever a
// rule says.
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

class QAction;
class QMenuBar;

// A rule named an item that the bar lacks.
class MenuItemMissing : public std::runtime_error {
public:
    explicit MenuItemMissing(const QString& name);
};

class MenuPass {
public:
    explicit MenuPass(QMenuBar& bar);

    class Item {
    public:
        Item& enabled(bool on);
        Item& checked(bool on);
        Item& visible(bool on);
        // "-" makes the item show as a separator line.
        Item& text(const QString& caption);
        QAction* action() const { return mAction; }

    private:
        friend class MenuPass;
        Item(MenuPass& pass, QAction* action) : mPass(pass), mAction(action) {}
        MenuPass& mPass;
        QAction* mAction;
    };

    // The item by name (any case); throws MenuItemMissing when the bar has none.
    Item item(const QString& name);
    // The member of a control array; throws MenuItemMissing when there is none with that index.
    Item item(const QString& name, int index);
    Item item(QAction* action);
    // Null when the bar has no such item.
    QAction* find(const QString& name) const;
    QAction* find(const QString& name, int index) const;
    // Every item of that name (the members of a control array), in menu order.
    QList<QAction*> findAll(const QString& name) const;
    QMenuBar& bar() const { return mBar; }

    // What the pass decided for an item so far, before "unbuilt" is applied: a rule's value, else
    // the starting state its "auto" setting gives.
    bool enabled(const QString& name) const;
    bool enabled(const QString& name, int index) const;
    std::optional<bool> checked(const QString& name) const;
    std::optional<bool> visible(const QString& name) const;
    std::optional<QString> text(const QString& name) const;

    // Writes the decided state into the items; only changed properties are touched.
    void apply();

    // The state an item starts a pass in: menus of the bar enabled; others by their "auto" setting;
    // nullopt for items that have none (made while the program runs), which keep their state.
    static std::optional<bool> startEnabled(const QMenuBar& bar, const QAction* action);

private:
    struct Pending {
        std::optional<bool> enabled, checked, visible;
        std::optional<QString> text;
    };
    const Pending* pending(const QString& name) const;
    bool decidedEnabled(const QAction* a) const;

    QMenuBar& mBar;
    QHash<QAction*, Pending> mPending;
};
