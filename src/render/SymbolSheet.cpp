/*
 * Picks the symbol sheet file, loads it and cuts it into one picture per symbol. dosymbols runs
 * the steps in order: chooseSheetFile settles the path, loadSheet paints the file into
 * BlackSymbols and derives its alpha, and rebuildPictures copies the tiles out. The cutting is
 * skipped unless it is flagged or forced. A failure in any step is logged and shown to the user
 * instead of being passed on.
 */
#include "render/SymbolSheet.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <stdexcept>

namespace {
const QString kStandard = QStringLiteral("newsymbols.png");
} // namespace

// The size set here is a reference for later: loadSheet makes each new sheet as large as this one,
// and chooseSheetFile compares a picked file's width with it.
SymbolSheet::SymbolSheet() : BlackSymbols(kWidth, kTile, QImage::Format_ARGB32) {
    BlackSymbols.fill(Qt::transparent);
}

QString SymbolSheet::standardSheetResource() {
    return QStringLiteral(":/symbols/newsymbols.png");
}
QString SymbolSheet::symbolFontResource() {
    return QStringLiteral(":/symbols/vesksoftware.ttf");
}

QImage SymbolSheet::symbol(qint64 n) const {
    if (n < 0 || n >= kPictures) return {};
    return colsymsorig[static_cast<size_t>(n)];
}

// Later choices override earlier ones: the user's own sheet or the standard one, then an old sheet
// if wanted, then the picked file, and last the knitting sheet.
QString SymbolSheet::chooseSheetFile(bool isKnit) {
    const QDir support(folder_support);
    auto child = [&](const QString& name) { return support.filePath(name); };
    auto exists = [](const QString& path) { return QFileInfo(path).isFile(); };

    QString f = child(QStringLiteral("mysymbols.png"));
    bUsingCustomSymbols = true;
    if (!exists(f)) {
        f = child(kStandard);
        bUsingCustomSymbols = false;
    }
    if (!exists(f)) {
        const QImage standard(standardSheetResource());
        // Not written through whatever is planted at the name; the bundled set is read instead.
        if (standard.isNull() || !platform::replaceOwnFileWithPicture(f, standard, "PNG")) {
            Routines::WriteLog(QStringLiteral("could not save the symbols"));
            f = standardSheetResource();
        }
        bUsingCustomSymbols = false;
    }
    if (UseOldSymbols) {
        for (const char* old : {"oldsymbols.png", "symbols.png"}) {
            if (exists(child(QString::fromLatin1(old)))) {
                f = child(QString::fromLatin1(old));
                bUsingCustomSymbols = true;
                break;
            }
        }
    }
    if (!exists(f)) {
        f = child(kStandard);
        bUsingCustomSymbols = false;
    }
    if (!userselectedfont.isEmpty() || !exists(f)) {
        // The picked name is a file name in the support folder, never a path elsewhere.
        const QString name = QFileInfo(userselectedfont).fileName();
        const QString g = child(name);
        if (!name.isEmpty() && exists(g)) {
            QImageReader reader(g);
            // The reader gives the size without decoding the picture. A file it cannot read has an
            // invalid size of width -1, so it fails the width test and the earlier choice stands.
            const QSize size = reader.size();
            if (!size.isValid()) Routines::WriteLog(QStringLiteral("couldnt open the symbols ") + name);
            if (size.width() == BlackSymbols.width()) {
                f = g;
                bUsingCustomSymbols = name.compare(kStandard, Qt::CaseInsensitive) != 0;
            }
        }
    }
    if (isKnit) {
        const QString knit = child(QStringLiteral("knitsymbols.png"));
        if (exists(knit)) {
            f = knit;
            bUsingCustomSymbols = true;
        } else {
            Routines::WriteLog(QStringLiteral("No knitsymbols.png"));
        }
    }
    return f;
}

void SymbolSheet::loadSheet(const QString& path) {
    QImageReader reader(path);
    // A sheet is one row of tiles; anything far larger is not a sheet and is cut on reading.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > 4 * kWidth || size.height() > 4 * kTile))
        reader.setClipRect(QRect(0, 0, qMin(size.width(), kWidth), qMin(size.height(), kTile)));
    const QImage p = reader.read();
    // A new sheet of the size of the one it replaces, white, then the file over it.
    QImage sheet(BlackSymbols.size(), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    BlackSymbols = sheet;
    // Throwing here skips rebuildPictures, so the symbol pictures cut from an earlier sheet stay
    // in use.
    if (p.isNull()) throw std::runtime_error("the symbol sheet yields no picture");
    {
        QPainter g(&BlackSymbols);
        g.setCompositionMode(QPainter::CompositionMode_SourceOver);
        g.drawImage(0, 0, p);
    }
    // The mask is the same picture: black opaque, white transparent, greys in between.
    for (int y = 0; y < BlackSymbols.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(BlackSymbols.scanLine(y));
        for (int x = 0; x < BlackSymbols.width(); ++x) {
            const QRgb c = line[x];
            // Darkness becomes opacity: black gives alpha 255, white 0, and a grey of 100 gives
            // 155.
            line[x] = qRgba(qRed(c), qGreen(c), qBlue(c), 255 - qGray(c));
        }
    }
}

void SymbolSheet::rebuildPictures() {
    for (int n = 0; n < kTiles; ++n) {
        QImage pic(kTile, kTile, QImage::Format_ARGB32);
        pic.fill(Qt::transparent);
        // The two tiles past the usable ones become transparent pictures rather than null ones, so
        // a test for null does not catch them.
        if (n < kUsable) {
            QPainter g(&pic);
            g.setRenderHint(QPainter::Antialiasing, false);
            g.drawImage(QRect(0, 0, kTile, kTile), BlackSymbols, QRect(kTile * n, 0, kTile, kTile));
        }
        colsymsorig[static_cast<size_t>(n)] = pic;
    }
    symbolsneedrecreating = false;
}

void SymbolSheet::dosymbols(bool isKnit, bool forceRebuild) {
    try {
        const QString f = chooseSheetFile(isKnit);
        loadSheet(f);
        // Without the flag or force the new sheet is loaded but the symbol pictures stay as they
        // were.
        if (symbolsneedrecreating || forceRebuild) rebuildPictures();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in dosymbols ") + QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get("msgSymbolsUnreadable"), platform::MessageIcon::Warning);
    }
}
