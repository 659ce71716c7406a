// The least palette-file writer the thread chooser needs until the palette files are built: the
// fixed-width record format, written whole before it replaces an older file.
#include "design/DesignWindow.h"

#include "base/Strings.h"
#include "platform/Dialogs.h"

#include <QByteArray>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

namespace {

// Appends exactly width bytes, since the format has no separators and one byte too many would
// shift all that follows. Each character gives its low byte only; "AB" in width 5 becomes two
// letters and three spaces.
void putText(QByteArray& out, const QString& text, int width) {
    const QString cut = text.left(width);
    for (QChar c : cut)
        out.append(char(c.unicode() & 0xFF));
    out.append(QByteArray(width - int(cut.size()), ' '));
}

} // namespace

void DesignWindow::SavePalette(const QString& path) {
    // The count is written first and must equal the number of records, so both use the clamped
    // value. A record is 5 + 45 + 5 + 20 + 50 = 125 bytes; ten entries make 4 + 1250 = 1254.
    const int count = std::clamp(palTotalcols, 0, kPaletteSlots - 2);
    QByteArray out;
    quint32 bigEndian = qToBigEndian(quint32(count));
    out.append(reinterpret_cast<const char*>(&bigEndian), 4);
    for (int n = 1; n <= count; ++n) {
        const auto i = std::size_t(n);
        out.append(char(palSymbol[i] & 0xFF));
        out.append(char(palStrands[i] & 0xFF));
        out.append(char(palRGB[i].red()));
        out.append(char(palRGB[i].green()));
        out.append(char(palRGB[i].blue()));
        putText(out, palInfo[i], 45);
        if (palRGBBlend[i]) {
            out.append(char(0xFF));
            out.append(char(palRGBBlend[i]->red()));
            out.append(char(palRGBBlend[i]->green()));
            out.append(char(palRGBBlend[i]->blue()));
            out.append(char(0));
        } else {
            // An entry without a blend fills the same five bytes, keeping the records equal in
            // length.
            out.append(QByteArray(5, ' '));
        }
        putText(out, palNumber[i], 20);
        putText(out, palName[i], 50);
    }
    QSaveFile file(path);
    // The commit is reached only after a full write; otherwise QSaveFile drops its temporary file
    // and an older palette stays.
    if (file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.commit())
        platform::showMessage(Strings::get("msPalOK"));
    else
        platform::showMessage(
            QStringLiteral("An error occured while trying to save the palette. Check disc space?"),
            platform::MessageIcon::Warning);
}
