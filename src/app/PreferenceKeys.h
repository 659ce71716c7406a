#pragma once
// The table of preference keys: for every key its default, the value it fills, and the steps that
// correct or complete values between reads. Loading walks it in order; saving writes it back.
#include <QStringList>

class Kestrova;
class Preferences;

namespace PreferenceKeys {

// Reads every key in order into its target, with the correction and closing steps. Throws on an
// unexpected failure; targets read before it keep their new values.
void readAll(Kestrova& app, Preferences& prefs);
// Writes every saved key from its target (the favourite symbols text is rebuilt first).
void writeAll(Kestrova& app, Preferences& prefs);

// Keys in reading order, as the loader spells them.
QStringList readKeys();
// Keys the save writes, as it spells them.
QStringList savedKeys();

} // namespace PreferenceKeys
