// Loading and saving the application's preferences, and their side files.
#include "app/Kestrova.h"
#include "app/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "base/ToolbarExclusions.h"
#include "chart/PaletteEntryEdits.h"
#include "controls/QKBar.h"
#include "pdf/PDFSettings.h"
#include "platform/FileReplace.h"
#include "render/SymbolFont.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <stdexcept>

namespace {

// The symbol mapping and the overrides live in the support folder, the exclusions in the threads
// folder.
constexpr auto kSymbolMappingFile = "symbolmapping.txt";
constexpr auto kExclusionsFile = "excludes.txt";
constexpr auto kOverridesFile = "overrides.txt";

// Symbol number i maps to character i + 5, except for these four.
QString characterText(qint64 code) {
    // Surrogate halves and numbers above 0x10FFFF are not characters, so they give an empty
    // string.
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    // Going through UCS-4 keeps characters above 0xFFFF whole: 0x1F600 becomes a string of two
    // UTF-16 units.
    const char32_t c = char32_t(code);
    return QString::fromUcs4(&c, 1);
}

bool readWholeText(const QString& path, QString* text) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = f.readAll();
    // readAll returns what it got even after a read error, so the error state is checked before
    // the caller's text is replaced. On failure that text stays unchanged.
    if (f.error() != QFileDevice::NoError) return false;
    *text = QString::fromUtf8(data);
    return true;
}

// Writes a side file whole; the old copy stays until the new one is complete. Side files are the
// program's own names in its folders: nothing planted there (a link, a FIFO) is written through.
bool writeWholeText(const QString& path, const QString& text) {
    return platform::replaceOwnFile(path, text.toUtf8());
}

void readSymbolMapping(const QString& path) {
    QString text;
    if (!readWholeText(path, &text)) return;
    // A damaged line ends the reading; the lines before it stay applied.
    for (const QString& line : splitTextLines(text)) {
        const QStringList fields = line.split(u',');
        if (fields.size() < 2) return;
        const qint64 index = qint64(Preferences::leadingNumber(fields[0]));
        const qint64 code = qint64(Preferences::leadingNumber(fields[1]));
        // A symbol number outside 0 to 255 ends the reading, whereas a code that is no character
        // does not: that symbol is set to an empty string and the next line follows.
        if (index < 0 || index > 255) return;
        Strings::setSymsubcourier(int(index), characterText(code));
    }
}

void writeDefaultSymbolMapping(const QString& path) {
    // The defaults are applied in memory before the file is written, so this run has a mapping
    // even if the folder cannot be written to.
    SymbolFont::applyDefaultSymbolMapping();
    writeWholeText(path, SymbolFont::defaultSymbolMappingText());
    if (!QFileInfo::exists(path))
        Routines::WriteLog(QStringLiteral("Symbol mapping not found.. creating..") +
                           QDir::toNativeSeparators(path));
}

} // namespace

// Side files come first, then the preferences, then the drawing settings. An exception skips the
// rest of the block, so an unset support folder also leaves the preferences unread.
void Kestrova::GetDefaults(bool reset) {
    try {
        // Symbol characters of the PDF output.
        if (folder_support.isEmpty()) throw std::runtime_error("the support folder is not set");
        const QString mapping = QDir(folder_support).filePath(QString::fromLatin1(kSymbolMappingFile));
        if (QFileInfo::exists(mapping))
            readSymbolMapping(mapping);
        else
            writeDefaultSymbolMapping(mapping);

        // Excluded threads add to the table; nothing is removed.
        if (!Folder_Threads.isEmpty()) {
            const QString excludes = QDir(Folder_Threads).filePath(QString::fromLatin1(kExclusionsFile));
            QString text;
            if (QFileInfo::exists(excludes) && readWholeText(excludes, &text)) {
                // The table comes into being only once the exclusions file has been read.
                // SaveDefaults relies on this to tell an empty table from one that was never
                // loaded.
                if (!mExclusions) mExclusions.emplace();
                for (const QString& line : splitTextLines(text))
                    mExclusions->insert(line, line);
            }
        }

        for (int i = 0; i < 10 && i < recentfiles.size(); ++i)
            recentfiles[i] = QStringLiteral("<none>");

        Preferences* prefs = Routines::Brenn_Prefs;
        if (!prefs || reset) prefs = Routines::newBrennPrefs();
        prefs->Initialise();
        // A reset does not read the stored file, so readAll below sees the values that Initialise
        // left.
        if (!reset) prefs->GetPrefs(Preferences::PrefsFile());

        PreferenceKeys::readAll(*this, *prefs);
        // Kept only once the user chose a language (Preferences > Change Language to English).
        if (const auto language = prefs->value(QStringLiteral("Language"))) Strings::setLanguage(*language);
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in getdefaults ") + QString::fromUtf8(e.what()));
    }
    // Standing outside the try block, this runs after a failure too, so the drawing code gets
    // whatever values the fields hold by then.
    applySettings();
}

// The preferences are saved first, then the exclusions, then the overrides. An exception in the
// first step skips both side files, while the exclusions have a handler of their own so that
// trouble there does not cost the overrides.
void Kestrova::SaveDefaults() {
    Preferences* prefs = Routines::Brenn_Prefs;
    if (!prefs) return;
    try {
        // Thrown before anything is written, so without PDF settings the stored preferences and
        // both side files remain as they are.
        if (!pdfSetts) throw std::runtime_error("the PDF settings do not exist");
        PreferenceKeys::writeAll(*this, *prefs);
        prefs->SavePrefs();

        // Excluded threads, upper-cased without spaces; an unread table leaves the file alone.
        try {
            if (mExclusions && !Folder_Threads.isEmpty()) {
                // One thread per line, built from the table's keys: a key "dmc 310" is written as
                // DMC310.
                QString text;
                for (auto it = mExclusions->cbegin(); it != mExclusions->cend(); ++it)
                    text += it.key().toUpper().remove(u' ') + u'\n';
                const QString path = QDir(Folder_Threads).filePath(QString::fromLatin1(kExclusionsFile));
                if (!writeWholeText(path, text))
                    Routines::WriteLog(QStringLiteral("Unable to save the excluded threads in ") +
                                       QDir::toNativeSeparators(path));
            }
        } catch (...) {
            Routines::WriteLog(QStringLiteral("Exception in SaveDefaults"));
        }

        // Symbol overrides. An empty table writes an empty file, so a removed override stays removed.
        if (folder_support.isEmpty() || !QFileInfo(folder_support).isDir())
            throw std::runtime_error("the support folder does not exist");
        // A table that was never created leaves the overrides file untouched.
        if (dicOverRides) {
            const QString path = QDir(folder_support).filePath(QString::fromLatin1(kOverridesFile));
            if (!writeWholeText(path, symbolOverridesText(*dicOverRides))) {
                Routines::WriteLog(QStringLiteral("Unable to create symbol overrides in ") +
                                   QDir::toNativeSeparators(path));
                Routines::WriteLog(QStringLiteral("failed to save one of the overrides"));
            }
        }
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in savedefaults ") + QString::fromUtf8(e.what()));
    }
}

// Stores just the list, under the keys File0 to File9, and saves at once. The other preference
// fields are not copied into the store here, unlike in SaveDefaults.
void Kestrova::storeRecentFiles() {
    Preferences* prefs = Routines::Brenn_Prefs;
    if (!prefs) return;
    for (int i = 0; i < 10 && i < recentfiles.size(); ++i)
        prefs->SetPref(QStringLiteral("File%1").arg(i), recentfiles[i]);
    prefs->SavePrefs();
}

void Kestrova::loadToolbarExclusions() {
    Routines::ToolbarExclusions = folder_support.isEmpty()
                                      ? ToolbarExclusionSet()
                                      : ToolbarExclusions::read(QDir(folder_support).filePath(
                                            QString::fromLatin1(ToolbarExclusions::kFileName)));
    // The test reads the shared exclusion set each time it is asked, so the set can be replaced
    // later without installing the test again.
    QKBar::setHiddenToolTest([](const QString& word) {
        return ToolbarExclusions::hidesButton(Routines::ToolbarExclusions, word);
    });
}

void Kestrova::loadSymbolOverrides() {
    try {
        // Created before the early returns, so the table exists, though empty, when there is no
        // support folder or no readable file. It also stays empty if parsing throws.
        dicOverRides.emplace();
        if (folder_support.isEmpty()) return;
        QString text;
        if (!readWholeText(QDir(folder_support).filePath(QString::fromLatin1(kOverridesFile)), &text)) return;
        dicOverRides = readSymbolOverrides(text);
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("loadSymbolOverrides"), QString::fromUtf8(e.what()));
    }
    applySettings();
}
