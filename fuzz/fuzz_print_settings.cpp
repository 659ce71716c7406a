// The print settings preset reader: any bytes read over the options. A read either changes nothing
// or leaves every number inside the bounds the window's controls can show, and what it read writes
// back as a preset that reads as the same options.
#include "FuzzSupport.h"
#include "print/PrintSettingsFile.h"

#include <cstddef>
#include <cstdint>

namespace {
bool same(const PrintPresetOptions& a, const PrintPresetOptions& b) {
    return a.m_PrintSize == b.m_PrintSize && a.m_printstyle == b.m_printstyle && a.m_printkey == b.m_printkey &&
           a.pdfOverlap == b.pdfOverlap && a.bBSGrey == b.bBSGrey && a.bPrintCentres == b.bPrintCentres &&
           a.chkGrid == b.chkGrid && a.bprintRealCols == b.bprintRealCols && a.printRowNumbers == b.printRowNumbers &&
           a.bShowPageNo == b.bShowPageNo && a.printleftmargin == b.printleftmargin && a.printtitle == b.printtitle &&
           a.chkUsedOnly == b.chkUsedOnly && a.mCopyRite == b.mCopyRite && a.printthick == b.printthick &&
           a.printthin == b.printthin && a.fontname == b.fontname && a.mPdfCopyrite == b.mPdfCopyrite;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    PrintPresetOptions options;
    const PrintPresetOptions start = options;
    if (readPrintSettings(bytes, options) != PrintSettingsStatus::Applied) {
        FUZZ_CHECK(same(options, start));
        return 0;
    }
    using B = PrintPresetBounds;
    FUZZ_CHECK(options.m_PrintSize >= B::kSizeMin && options.m_PrintSize <= B::kSizeMax);
    FUZZ_CHECK(options.m_printstyle >= B::kStyleMin && options.m_printstyle <= B::kStyleMax);
    FUZZ_CHECK(options.pdfOverlap >= B::kOverlapMin && options.pdfOverlap <= B::kOverlapMax);
    FUZZ_CHECK(options.printleftmargin >= B::kMarginMin && options.printleftmargin <= B::kMarginMax);
    FUZZ_CHECK(options.printthick >= B::kThickMin && options.printthick <= B::kThickMax);
    FUZZ_CHECK(options.printthin >= B::kThinMin && options.printthin <= B::kThinMax);

    PrintPresetOptions again;
    FUZZ_CHECK(readPrintSettings(writePrintSettings(options), again) == PrintSettingsStatus::Applied);
    // Texts with characters XML cannot hold do not come back alike; everything else must.
    const auto xmlSafe = [](const QString& s) {
        for (QChar c : s)
            if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE) return false;
        return true;
    };
    if (xmlSafe(options.mCopyRite) && xmlSafe(options.fontname)) FUZZ_CHECK(same(again, options));
    return 0;
}
