#pragma once
// The chart window's PDF export: hands a copy of its chart, the export settings and the dialog's
// choices to the book writer and waits for it.
#include "pdf/PdfExport.h"

class DesignWindow;
class frm_PDF_Export;
class PDFSettings;

// The dialog's choices; without a dialog, those the settings hold (every colour shown as it is).
PdfDialogChoices pdfDialogChoices(const frm_PDF_Export* frm, const PDFSettings& settings);

// Writes the book of win's chart to a file chosen in a save dialog, or only counts its pages
// (countOnly). Returns the page count; 0 when cancelled, failed or already running. The window is
// disabled while it runs; its chart is never changed.
int saveasPDF(DesignWindow& win, frm_PDF_Export* frm, bool countOnly);
