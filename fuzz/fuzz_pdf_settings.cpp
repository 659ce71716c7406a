// The PDF export preset reader: any bytes read over the dialog's controls. A read either changes
// nothing or leaves every popup row inside its list, at most nine key columns and paths only to
// existing files, and what it read writes back as a preset that reads as the same controls.
#include "FuzzSupport.h"
#include "pdf/PdfSettingsFile.h"

#include <cstddef>
#include <cstdint>

namespace {
bool same(const PdfDialogSnapshot& a, const PdfDialogSnapshot& b) {
    return a.pageRow == b.pageRow && a.previewRow == b.previewRow && a.thickRow == b.thickRow &&
           a.thinRow == b.thinRow && a.options == b.options && a.keyWidths == b.keyWidths && a.grid == b.grid &&
           a.key == b.key && a.cover == b.cover && a.coverFile == b.coverFile && a.author == b.author &&
           a.marginLeft == b.marginLeft && a.widthText == b.widthText && a.usedOnly == b.usedOnly;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QLocale c = QLocale::c();
    PdfDialogSnapshot d;
    d.coverFile = QStringLiteral("kept");
    const PdfDialogSnapshot start = d;
    const PdfPresetRows rows;
    if (readPdfSettings(bytes, d, true, rows, c) != PdfSettingsStatus::Applied) {
        FUZZ_CHECK(same(d, start));
        return 0;
    }
    FUZZ_CHECK(d.pageRow >= 0 && d.pageRow < rows.pages);
    FUZZ_CHECK(d.previewRow >= 0 && d.previewRow < rows.previews);
    FUZZ_CHECK(d.thickRow >= 0 && d.thickRow < rows.thick);
    FUZZ_CHECK(d.thinRow >= 0 && d.thinRow < rows.thin);
    FUZZ_CHECK(d.keyWidths.size() <= size_t(kPdfKeyColumnsKept));
    FUZZ_CHECK(!d.cover && !d.coverFooter);
    FUZZ_CHECK(d.coverFile == start.coverFile || pdfCoverPathAllowed(d.coverFile));

    PdfDialogSnapshot again = start;
    FUZZ_CHECK(readPdfSettings(writePdfSettings(d, true), again, true, rows, c) == PdfSettingsStatus::Applied);
    const auto xmlSafe = [](const QString& s) {
        for (QChar ch : s)
            if (ch.unicode() < 0x20 || ch.isSurrogate() || ch.unicode() >= 0xFFFE) return false;
        return true;
    };
    if (xmlSafe(d.author) && xmlSafe(d.marginLeft) && xmlSafe(d.widthText) && xmlSafe(d.coverFile))
        FUZZ_CHECK(same(again, d));
    return 0;
}
