#pragma once
// Opens a file, a folder or a web address with the desktop's own program.
#include <QUrl>

namespace platform {

// True when the desktop took the address. The desktop's opener (xdg-open) starts at once and only
// then looks for a program: its exit status is waited for up to waitMs, so that "no program for
// this file" is told apart from a viewer that is still open (the opener of a plain desktop stays
// until the viewer closes).
bool openWithDesktop(const QUrl& url, int waitMs = 2000);

} // namespace platform
