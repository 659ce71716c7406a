#include "pdf/PdfErrorEvent.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "platform/Dialogs.h"
#include "platform/Dynapdf.h"

int pdfErrorEvent(int code, const QString& message, int type) {
    try {
        const QString report = QString::number(code) + QStringLiteral(": ") + message;
        Routines::WriteLog(report);
        if ((type & Dynapdf::kWarning) == Dynapdf::kWarning) return 0;
        // Which button was pressed does not matter: the document goes on.
        platform::dialogs().ask(Strings::get("msgPdfCodeError") + QStringLiteral("\n\n") + report,
                                {Strings::get("msgContinue"), Strings::get("bCancel")}, 0, 1,
                                platform::MessageIcon::Warning, QString());
    } catch (...) {
        // A report must never stop the document.
    }
    return 0;
}

void useStandardErrorEvent(Dynapdf& pdf) {
    pdf.Event_Error = pdfErrorEvent;
}
