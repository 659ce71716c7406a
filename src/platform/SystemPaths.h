#pragma once
#include <QString>

namespace platform {
// The user's Documents folder (created when missing).
QString documentsFolder();
// The program's own application-data folder (created when missing).
QString appDataFolder();
} // namespace platform
