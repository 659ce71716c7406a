#pragma once
// Where a print job's sheets go. A printer gets them itself; a print to a PDF file (the print
// dialog's "Print to File") is written beside the chosen file first and takes its place only when
// whole, so a full disk or a file-size limit leaves an earlier print-out of that name as it was.
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace platform {
class StagedFileDevice;
}

class PrinterOutput {
public:
    explicit PrinterOutput(QPrinter& printer);
    ~PrinterOutput();
    PrinterOutput(const PrinterOutput&) = delete;
    PrinterOutput& operator=(const PrinterOutput&) = delete;

    // The device the sheets are painted on, made at the first call; null when the file beside the
    // chosen one could not be made (finish() then says why).
    QPagedPaintDevice* device();
    // The chosen PDF file; empty for a printer.
    QString fileName() const { return file; }
    // The print dialog asked for grey: a printer does that itself, the file's pictures must come
    // grey already.
    bool greyPictures() const;
    // Ends painter's work on device() and, for a file, puts the sheets in its place. Empty when the
    // sheets reached the printer or the file whole, else the cause in words.
    QString finish(QPainter& painter);
    // Drops what was drawn: an earlier file of that name stays as it was.
    void discard();

private:
    QPrinter& printer;
    QString file;
    std::unique_ptr<platform::StagedFileDevice> staged;
    std::unique_ptr<QPdfWriter> pdf;
};

// Prints the sheets draw paints on the device it is given (beginning and ending its own painter,
// and returning how many it drew) on printer, a PDF file staged as above. When none was drawn an
// earlier file is left alone. Empty when done, else the cause in words; *sheets gets draw's count.
QString printSheets(QPrinter& printer, const std::function<int(QPagedPaintDevice&)>& draw,
                    int* sheets = nullptr);
