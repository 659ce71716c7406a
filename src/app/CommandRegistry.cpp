#include "app/CommandRegistry.h"

namespace {
QString key(const QString& name) {
    return name.toLower();
}
} // namespace

void CommandRegistry::add(const QString& itemName, WindowCommand command) {
    mWindow.insert(key(itemName), std::move(command));
}

void CommandRegistry::addApp(const QString& itemName, AppCommand command) {
    mApp.insert(key(itemName), std::move(command));
}

const CommandRegistry::WindowCommand* CommandRegistry::windowCommand(const QString& itemName) const {
    const auto it = mWindow.constFind(key(itemName));
    return it == mWindow.constEnd() ? nullptr : &it.value();
}

const CommandRegistry::AppCommand* CommandRegistry::appCommand(const QString& itemName) const {
    const auto it = mApp.constFind(key(itemName));
    return it == mApp.constEnd() ? nullptr : &it.value();
}

QStringList CommandRegistry::names() const {
    QStringList all = mWindow.keys() + mApp.keys();
    all.sort();
    all.removeDuplicates();
    return all;
}
