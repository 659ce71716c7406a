#pragma once
// What the program does with a PDF document's error reports: every report is logged; one without
// the warning flag is also shown, and the document carries on either way.
#include <QString>

class Dynapdf;

// Logs "code: message"; unless type has Dynapdf::kWarning, shows it under "An error occurred while
// processing your PDF code." with Continue and Cancel, which do the same. Always 0: carry on.
int pdfErrorEvent(int code, const QString& message, int type);

// Routes the document's reports to pdfErrorEvent.
void useStandardErrorEvent(Dynapdf& pdf);
