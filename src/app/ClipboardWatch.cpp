/*
 * Keeps one flag up to date from the clipboard's change signal, so that asking for it costs no
 * clipboard access.
 */
#include "app/ClipboardWatch.h"

#include "base/Routines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <exception>

namespace {
const char kObjectName[] = "clipboardWatch";
} // namespace

ClipboardWatch* ClipboardWatch::instance() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return nullptr;
    // The application object holds the only reference, found by object name among its direct
    // children, and deletes the watch when it goes.
    if (auto* found =
            app->findChild<ClipboardWatch*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly))
        return found;
    return new ClipboardWatch(app);
}

ClipboardWatch::ClipboardWatch(QObject* parent) : QObject(parent) {
    // instance() searches for this name; without it every call would make another watch.
    setObjectName(QString::fromLatin1(kObjectName));
    if (QClipboard* clip = QGuiApplication::clipboard())
        connect(clip, &QClipboard::dataChanged, this, &ClipboardWatch::refresh);
    // dataChanged reports later changes only, so what the clipboard already holds is read once
    // here.
    refresh();
}

void ClipboardWatch::refresh() {
    try {
        const QClipboard* clip = QGuiApplication::clipboard();
        const QMimeData* data = clip ? clip->mimeData() : nullptr;
        mHasPicture = data && data->hasImage();
    } catch (const std::exception& e) {
        mHasPicture = false;
        Routines::LogException(QStringLiteral("clipboard watch"), QString::fromUtf8(e.what()));
    }
}
