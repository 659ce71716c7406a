/*
 * Turns a symbol number into a character, choosing Courier for a fixed set of numbers and the
 * symbol font with its mapping table for the rest. The font is selected on the document as a side
 * effect, so the character has to be written before another font is set.
 */
#include "pdf/PdfSymbols.h"

#include "base/Strings.h"
#include "platform/Dynapdf.h"

#include <exception>

QString saveasPDFGetSetSymbol(Dynapdf* pdf, double size, qint64 symbol, const QString& symbolFont) {
    try {
        if (!pdf) return QStringLiteral("A");
        if (size < 0.02) size = 0.5;
        QChar courier;
        switch (symbol) {
        case 64:
            courier = u'a';
            break;
        case 100:
            courier = u'e';
            break;
        case 136:
            courier = u'?';
            break;
        case 141:
            courier = u'k';
            break;
        case 146:
            courier = u'@';
            break;
        default:
            // 216 to 229 become codes 49 to 62, '1' to '>'; 230 to 255 become 65 to 90, 'A' to
            // 'Z'.
            if (symbol >= 216 && symbol <= 229) courier = QChar(static_cast<char16_t>(symbol - 167));
            if (symbol >= 230 && symbol <= 255) courier = QChar(static_cast<char16_t>(symbol - 165));
            break;
        }
        if (!courier.isNull()) {
            pdf->SetFont(QStringLiteral("Courier"), 0, size);
            return QString(courier);
        }
        pdf->SetFont(symbolFont, 0, size);
        if (symbol < 0 || symbol > 255) return QStringLiteral("A");
        return Strings::symsubcourier(static_cast<int>(symbol));
    } catch (const std::exception&) {
        return QStringLiteral("A");
    }
}
