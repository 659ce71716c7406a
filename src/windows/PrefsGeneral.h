#pragma once
// The General rows of the preferences sheet: filled from the application's fields when the dialog
// opens, read back when OK is pressed. The read-back only collects the new values; nothing changes
// until they are applied, so a failure part-way leaves every field as it was.
#include <functional>
#include <vector>

class Kestrova;
class Preferences;
class classProperties;
class QString;

namespace PrefsGeneral {

// Adds the General rows to the list; returns the position of the toolbar-captions row.
int fill(const Kestrova& app, classProperties& props);

using Change = std::function<void(Kestrova&)>;
// The field changes the rows of the edited list ask for, in row order (with the undo-buffer and
// stitch-effect limits); idxToolbar is the toolbar-captions row's position.
std::vector<Change> read(const Kestrova& app, const classProperties& props, int idxToolbar);
void apply(Kestrova& app, const std::vector<Change>& changes);

// The keys OK stores at once, from the application's fields.
void storeKeys(const Kestrova& app, Preferences& prefs);

// The toolbar-captions choice of a raw entry: "02|" names, "03|" shortcuts, anything else none.
int toolbarChoice(const QString& entry);

} // namespace PrefsGeneral
