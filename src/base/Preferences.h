#pragma once
// The preferences store: every preference as text under a key, keys compared without regard to
// letter case, and the preferences file "StitchPrefsNew.txt" in the application-data folder.
// Typed values go in and out in fixed, locale-independent text forms.
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The default of the setting "ChartCipherKey" is kDefaultChartCipherKey (chart/ChartCipher.h).

class Preferences {
public:
    static constexpr auto kFileName = "StitchPrefsNew.txt";

    // Gives the store a new, empty dictionary (both are the same).
    void Initialise();
    void Clear();

    void SetPref(const QString& key, qint64 value);
    void SetPref(const QString& key, int value) { SetPref(key, qint64(value)); }
    void SetPref(const QString& key, const QString& value);
    void SetPref(const QString& key, const QColor& value);
    void SetPref(const QString& key, double value);
    void SetPref(const QString& key, bool value);
    // A literal would otherwise turn into a Boolean.
    void SetPref(const QString& key, const char* value) = delete;

    // Each getter stores the default under a missing key and returns it.
    qint64 GetPrefInt(const QString& key, qint64 defaultValue);
    // The same, held to lowest..highest: a stored number past either end, even past 64 bits, reads
    // as that end.
    qint64 GetPrefInt(const QString& key, qint64 defaultValue, qint64 lowest, qint64 highest);
    QString GetPrefString(const QString& key, const QString& defaultValue);
    bool GetPrefBoolean(const QString& key, bool defaultValue);
    QColor GetPrefColor(const QString& key, const QColor& defaultValue);
    double GetPrefDouble(const QString& key, double defaultValue);

    // Writes the whole store to the preferences file; reports failures itself, naming the file and
    // the cause, the same cause once until a save succeeds or the store is read anew (the program
    // saves several times as it starts).
    void SavePrefs();
    // The same without any message: false when the file could not be written (the old one stays),
    // *why then saying what failed in words.
    bool writeFile(QString* why = nullptr) const;
    // Reads a preferences file into the store; true when it was found and read to its end.
    bool GetPrefs(const QString& path);

    // The stored text of a key; nullopt when missing (nothing is stored).
    std::optional<QString> value(const QString& key) const;
    bool contains(const QString& key) const { return value(key).has_value(); }
    int count() const { return int(entries.size()); }
    bool isInitialised() const { return initialised; }
    // Keys in the order the file lists them.
    QStringList keys() const;

    // The file text of the store (CR LF lines and one further line end).
    QByteArray fileText() const;

    // "StitchPrefsNew.txt" in the application's data folder.
    static QString PrefsFile();

    // Text forms shared by the store and its file.
    static QString intText(qint64 value);
    static QString doubleText(double value);
    static QString colorText(const QColor& value);
    static QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    // The decimal number at the start of a text: "-", digits, optionally "." and digits; 0 when none.
    static double leadingNumber(QStringView text);
    // The same number rounded down to a whole number; outside 64 bits: the smallest 64-bit integer.
    static qint64 leadingFloor(QStringView text);
    // The same number held to lowest..highest; outside 64 bits: the end on its side.
    static qint64 leadingFloorWithin(QStringView text, qint64 lowest, qint64 highest);
    // One file line, or nullopt for a line the reader skips.
    static std::optional<std::pair<QString, QString>> parseLine(QStringView line);

private:
    void put(const QString& key, const QString& text);

    bool initialised = false;
    QString toldFailure; // the cause of a failed save last said
    QList<std::pair<QString, QString>> entries; // in first-stored order, first-stored spelling
    QHash<QString, qsizetype> index;            // lower-cased key -> position
};

namespace Routines {
// The one store of the program; null until the preferences are first loaded.
extern Preferences* Brenn_Prefs;
// Replaces the store by a new one (not yet initialised) and returns it.
Preferences* newBrennPrefs();
} // namespace Routines

// Splits a text into lines at CR LF, LF or CR; a final line end does not start a further line.
QStringList splitTextLines(const QString& text);
