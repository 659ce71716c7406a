#pragma once
// What the program does with a PDF document's error reports: every report is logged; one without
// the warning flag is also shown. Continue goes on; Cancel, or a failed write, stops the document.
#include <QString>

class Dynapdf;

// Logs "code: message"; unless type has Dynapdf::kWarning, shows it under "An error occurred while
// processing your PDF code.": a failed write (Dynapdf::errWrite) as a message, 1; anything else
// with Continue (0) and Cancel (1, the document stops). Warnings give 0.
int pdfErrorEvent(int code, const QString& message, int type);

// Routes the document's reports to pdfErrorEvent.
void useStandardErrorEvent(Dynapdf& pdf);
