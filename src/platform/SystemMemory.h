#pragma once
#include <QtGlobal>

namespace platform {
// Bytes of memory the system could give this program now without swapping or refusing: what it
// reports as available. -1 when it does not say.
qint64 availableMemoryBytes();
} // namespace platform
