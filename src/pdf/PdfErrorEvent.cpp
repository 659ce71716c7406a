#include "pdf/PdfErrorEvent.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "platform/Dialogs.h"
#include "platform/Dynapdf.h"

int pdfErrorEvent(int code, const QString& message, int type) {
    const QString report = QString::number(code) + QStringLiteral(": ") + message;
    try {
        Routines::WriteLog(report);
    } catch (...) {
    }
    if ((type & Dynapdf::kWarning) == Dynapdf::kWarning) return 0;
    const QString text = Strings::get("msgPdfCodeError") + QStringLiteral("\n\n") + report;
    try {
        // After a failed write the document is over: there is nothing to go on with.
        if (code == Dynapdf::errWrite) {
            platform::showMessage(text, platform::MessageIcon::Warning);
            return 1;
        }
        const int answer =
            platform::dialogs().ask(text, {Strings::get("msgContinue"), Strings::get("bCancel")}, 0, 1,
                                    platform::MessageIcon::Warning, QString());
        return answer == 1 ? 1 : 0;
    } catch (...) {
        // A report that cannot be shown must not stop the document.
    }
    return 0;
}

void useStandardErrorEvent(Dynapdf& pdf) {
    pdf.Event_Error = pdfErrorEvent;
}
