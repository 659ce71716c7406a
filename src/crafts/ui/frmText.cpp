#include "crafts/ui/frmText.h"

#include "base/Routines.h"

#include <QString>

void openTextTool(DesignWindow&) {
    Routines::WriteLog(QStringLiteral("The text tool is not available yet"));
}
