/*
 * Installed as an event filter on the application object, a watch sees events before their
 * receivers do. User input ends in eventFilter, where a cancel key sets one flag on the way. The
 * job polls cancelled(), which first lets waiting events run through the filter and then takes the
 * flag. Pause lifts the filter for its lifetime and puts it back at the end.
 */
#include "platform/CancelKeys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include <utility>

namespace platform {

namespace {

bool isCancelKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Escape) return true;
    // Ctrl on Linux and Windows; Qt names the Mac's Command key Control too.
    return key.key() == Qt::Key_Period && key.modifiers().testFlag(Qt::ControlModifier);
}

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

CancelKeys::CancelKeys() {
    watch(true);
}

CancelKeys::~CancelKeys() {
    watch(false);
}

void CancelKeys::watch(bool on) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (on)
        app->installEventFilter(this);
    else
        app->removeEventFilter(this);
}

CancelKeys::Pause::Pause(CancelKeys* k) : keys(k) {
    // A null pointer makes the pause do nothing.
    if (keys) keys->watch(false);
}

CancelKeys::Pause::~Pause() {
    if (keys) keys->watch(true);
}

bool CancelKeys::cancelled() {
    // The job's own yields leave user input waiting; here it is read, and dropped by the filter.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Reading clears the flag: two presses before one call give a single true.
    return std::exchange(pressed, false);
}

bool CancelKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Other events, such as paints and timers, go on to their receivers, so windows still redraw.
    if (!isUserInput(type)) return QObject::eventFilter(watched, event);
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)
        if (isCancelKey(*static_cast<QKeyEvent*>(event))) pressed = true;
    // True ends delivery here, for cancel keys as well.
    return true;
}

} // namespace platform
