#include "print/PrinterOutput.h"

#include "platform/FileReplace.h"
#include "platform/StagedFileDevice.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

PrinterOutput::PrinterOutput(QPrinter& p) : printer(p) {
    if (printer.outputFormat() == QPrinter::PdfFormat) file = printer.outputFileName();
}

PrinterOutput::~PrinterOutput() {
    // The writer first: it still holds the device.
    pdf.reset();
    staged.reset();
}

bool PrinterOutput::greyPictures() const {
    return !file.isEmpty() && printer.colorMode() == QPrinter::GrayScale;
}

QPagedPaintDevice* PrinterOutput::device() {
    if (file.isEmpty()) return &printer;
    if (pdf) return pdf.get();
    if (staged) return nullptr; // made once and failed
    // QPrinter writes its PDF straight into the chosen file and never says that a write failed:
    // the same pages go through a writer whose every write is checked.
    staged = std::make_unique<platform::StagedFileDevice>(file);
    if (!staged->isOpen()) return nullptr;
    pdf = std::make_unique<QPdfWriter>(staged.get());
    pdf->setPdfVersion(QPagedPaintDevice::PdfVersion(printer.pdfVersion()));
    pdf->setResolution(printer.resolution());
    pdf->setPageLayout(printer.pageLayout());
    pdf->setTitle(printer.docName());
    pdf->setCreator(printer.creator());
    return pdf.get();
}

QString PrinterOutput::finish(QPainter& painter) {
    const bool ended = !painter.isActive() || painter.end();
    if (file.isEmpty()) {
        if (ended && printer.printerState() != QPrinter::Error) return {};
        return QStringLiteral("the printer did not take the job");
    }
    if (!staged) return QStringLiteral("no page was printed");
    pdf.reset();
    if (!ended) {
        const int error = staged->error();
        staged.reset(); // the staging file goes with it
        return error != 0 ? platform::failureText(error) : QStringLiteral("the PDF could not be completed");
    }
    QString why;
    return staged->commit(&why) ? QString() : why;
}

void PrinterOutput::discard() {
    pdf.reset();
    staged.reset();
}

QString printSheets(QPrinter& printer, const std::function<int(QPagedPaintDevice&)>& draw, int* sheets) {
    PrinterOutput output(printer);
    QPagedPaintDevice* device = output.device();
    QPainter ended; // draw ends its own painter
    if (!device) return output.finish(ended);
    const int drawn = draw(*device);
    if (sheets) *sheets = drawn;
    if (drawn <= 0) {
        output.discard();
        return {};
    }
    return output.finish(ended);
}
