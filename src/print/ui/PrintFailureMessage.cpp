/*
 * Turns the cause of a failed print job into one warning box, worded for a PDF file or for a
 * printer.
 */
#include "print/ui/PrintFailureMessage.h"

#include "base/Strings.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QPrinter>

void showPrintFailure(const QPrinter& printer, const QString& why) {
    if (why.isEmpty()) return;
    // A PDF job without a file name gets the printer wording.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    platform::showMessage(
        toFile ? Strings::get("psPdfNotWritten").arg(QDir::toNativeSeparators(printer.outputFileName()), why)
               : Strings::get("psNotPrinted").arg(why),
        platform::MessageIcon::Warning);
}
