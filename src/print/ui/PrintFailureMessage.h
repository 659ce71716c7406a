#pragma once
// Telling the user that a print job did not reach its printer or PDF file, and why.
#include <QString>

class QPrinter;

// Shows why as the cause of printer's failed job, naming the PDF file when the job was one; an empty
// why shows nothing.
void showPrintFailure(const QPrinter& printer, const QString& why);
