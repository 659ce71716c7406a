#include "crafts/ui/frmBackLetters.h"

#include "base/Routines.h"

#include <QString>

void openBackLetters(DesignWindow&) {
    Routines::WriteLog(QStringLiteral("Backstitch lettering is not available yet"));
}
