/*
 * Registers the symbol font with Qt for this process and supplies the default table from symbol
 * number to character code. The table is computed in one place; the text form and the copy into
 * Strings are both made from it, so they cannot drift apart. The font's registration id is kept
 * between calls, which lets activate replace its own earlier font and deactivate remove it.
 */
#include "render/SymbolFont.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "render/SymbolSheet.h"

#include <QFileInfo>
#include <QFontDatabase>

#include <exception>

namespace SymbolFont {

namespace {
// Id of the font that activate registered, or -1 when there is none to remove.
int gFontId = -1;
QString gFontFile;
} // namespace

const QString& family() {
    static const QString name = QStringLiteral("Vesksoftware");
    return name;
}

std::array<int, kMappedSymbols> defaultSymbolMapping() {
    std::array<int, kMappedSymbols> codes{};
    for (int i = 0; i < kMappedSymbols; ++i)
        codes[static_cast<size_t>(i)] = i + 5;
    // The plain rule is n + 5. Entry 1 moves to 68, which entry 63 would have had (63 + 5), so 63
    // moves too. Codes from 266 up are free because the rule ends at 254 + 5 = 259.
    codes[1] = 68;
    codes[4] = 246;
    codes[63] = 266;
    codes[168] = 257;
    // 241 and 252 would share 246 and 257 with the moved entries 4 and 168, and two symbols would
    // print alike; they get codes of their own.
    codes[241] = 267;
    codes[252] = 268;
    return codes;
}

QString defaultSymbolMappingText(const QString& lineEnd) {
    QString text;
    const auto codes = defaultSymbolMapping();
    for (int i = 0; i < kMappedSymbols; ++i)
        text += QString::number(i) + u',' + QString::number(codes[static_cast<size_t>(i)]) + lineEnd;
    return text;
}

void applyDefaultSymbolMapping() {
    const auto codes = defaultSymbolMapping();
    for (int i = 0; i < kMappedSymbols; ++i)
        Strings::setSymsubcourier(i, QString(QChar(static_cast<char16_t>(codes[static_cast<size_t>(i)]))));
}

bool activate(const QString& fontFile) {
    int status = 0;
    try {
        try {
            const QString file = fontFile.isEmpty() ? SymbolSheet::symbolFontResource() : fontFile;
            const bool present = QFileInfo::exists(file);
            // Drop whatever an earlier call added, so the family comes from this file once.
            for (int i = 0; i < 10; ++i) {
                // A missing file leaves an earlier registration as it is.
                if (!present) continue;
                if (gFontId >= 0) {
                    status = QFontDatabase::removeApplicationFont(gFontId) ? 0 : 1;
                    gFontId = -1;
                } else {
                    status = 0;
                }
            }
            // The family may still be listed after the removal above, for instance from the
            // system's own fonts. Then nothing is added, gFontId stays -1 and deactivate leaves
            // that font alone.
            bool installed = false;
            for (const QString& f : QFontDatabase::families())
                if (f.compare(family(), Qt::CaseInsensitive) == 0) {
                    installed = true;
                    break;
                }
            if (!installed && present) {
                gFontId = QFontDatabase::addApplicationFont(file);
                gFontFile = file;
                status = gFontId >= 0 ? 0 : 1;
                if (status != 0)
                    Routines::WriteLog(QStringLiteral("Unable to install the custom symbol font"));
            }
        } catch (const std::exception&) {
            Routines::WriteLog(QStringLiteral("error in font stuff"));
        }
        return status == 0;
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in addfont ") + QString::fromUtf8(e.what()));
        return false;
    }
}

void deactivate() {
    if (gFontId >= 0) QFontDatabase::removeApplicationFont(gFontId);
    // Resetting the id makes a second call do nothing.
    gFontId = -1;
}

} // namespace SymbolFont
