#include "app/Kestrova.h"
#include "app/Routines.h"

// The preferences store is not built yet: say so once instead of pretending to load or save.
void Kestrova::GetDefaults(bool) {
    Routines::WriteLog(QStringLiteral("Preferences are not available yet: defaults in use"));
}

void Kestrova::SaveDefaults() {}
