#pragma once
// PDF export presets (".PDFX"): one "Preferences" element whose attributes hold the export dialog's
// controls as the user left them (flags, texts, popup rows and the key list's column widths).
// Headless: the controls come in and go out as a dialog snapshot.
#include <QByteArray>
#include <QLocale>
#include <QString>

#include "pdf/PdfDialogModel.h"

// Rows of the popups a preset names by number, so a stored row is held to the list.
struct PdfPresetRows {
    int pages = 18;
    int previews = 8;
    int thick = 18;
    int thin = 14;
};

inline constexpr qint64 kMaxPdfSettingsBytes = 1 << 20;

// The document for the snapshot, attributes in their fixed order; "units" says whether the margin
// texts are millimetres or inches.
QByteArray writePdfSettings(const PdfDialogSnapshot& snapshot, bool metric);

enum class PdfSettingsStatus {
    Applied,    // the snapshot was changed to the preset
    WrongRoot,  // a document whose first element is not "Preferences": nothing changed
    Unreadable, // not a well-formed document, a document type, or too large: nothing changed
};

// Reads a preset over the snapshot. Flags are on only for "true" (any case); cover and footer paths
// are taken only when they name an existing picture or PDF file, and the cover and footer boxes are
// never ticked by a preset; margins in the other unit are converted.
PdfSettingsStatus readPdfSettings(const QByteArray& document, PdfDialogSnapshot& snapshot, bool metric,
                                  const PdfPresetRows& rows = {}, const QLocale& locale = QLocale());

// An existing regular file of a type the book can take as its cover or footer.
bool pdfCoverPathAllowed(const QString& path);
