#pragma once
// The rows of the preferences sheet (General, File, Print, PDF Export, Mac): filled from the
// application's fields when the dialog opens, read back when OK is pressed. The read-back only
// collects the new values; nothing changes until they are applied, so a failure or a cancelled
// question part-way leaves every field as it was.
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

class Kestrova;
class Preferences;
class classProperties;

namespace PrefsSheet {

struct Positions {
    int idxToolbar = -1; // the toolbar-captions row
    int idxIcon = -1;    // the chart-icon row
};
// Adds every row to the list, in sheet order.
Positions fill(const Kestrova& app, classProperties& props);

// The user kept the dialog open at the font question.
struct Cancelled : std::runtime_error {
    Cancelled() : std::runtime_error("cancelled") {}
};

using Change = std::function<void(Kestrova&)>;
// The field changes the rows of the edited list ask for, with their limits. fontFamilies are the
// installed fonts; a newly typed font that is not among them asks whether to use an installed
// default instead (Cancelled when the user says no); the font already in use is never questioned. Throws when a row cannot be read.
std::vector<Change> read(const Kestrova& app, const classProperties& props, const Positions& at,
                         const QStringList& fontFamilies);
void apply(Kestrova& app, const std::vector<Change>& changes);

// The keys OK stores at once, from the application's fields.
void storeKeys(const Kestrova& app, Preferences& prefs);

// The toolbar-captions choice of a raw entry: "02|" names, "03|" shortcuts, anything else none.
int toolbarChoice(const QString& entry);
// The chart-icon choice of a raw entry: "01|" 2, "02|" 1, "03|" 0.
int iconChoice(const QString& entry);
// The installed font of that name (letter case ignored) as the system spells it; empty for none.
QString installedFont(const QString& name, const QStringList& fontFamilies);

} // namespace PrefsSheet
