// The preferences file reader: any bytes as "StitchPrefsNew.txt", then every key read as each kind
// of value. The store must write back a file that reads as the same store.
#include "FuzzSupport.h"
#include "base/Preferences.h"

#include <QColor>

#include <cstddef>
#include <cstdint>

namespace {
QList<std::pair<QString, QString>> entries(const Preferences& prefs) {
    QList<std::pair<QString, QString>> out;
    for (const QString& key : prefs.keys())
        out.append({key, prefs.value(key).value_or(QString())});
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputFile input(QString::fromLatin1(Preferences::kFileName));
    Preferences prefs;
    prefs.Initialise();
    FUZZ_CHECK(prefs.GetPrefs(input.write(data, size)));

    const QList<std::pair<QString, QString>> read = entries(prefs);
    const QByteArray text = prefs.fileText();
    Preferences again;
    again.Initialise();
    FUZZ_CHECK(
        again.GetPrefs(input.write(reinterpret_cast<const uint8_t*>(text.constData()), size_t(text.size()))));
    FUZZ_CHECK(entries(again) == read);

    for (const QString& key : prefs.keys()) {
        (void)prefs.GetPrefInt(key, 0);
        const qint64 held = prefs.GetPrefInt(key, 5, -100, 100);
        FUZZ_CHECK(held >= -100 && held <= 100);
        (void)prefs.GetPrefDouble(key, 0.5);
        (void)prefs.GetPrefBoolean(key, false);
        FUZZ_CHECK(prefs.GetPrefColor(key, QColor(1, 2, 3)).isValid());
        (void)prefs.GetPrefString(key, QString());
    }
    return 0;
}
