#pragma once
// Which text font the program starts with: one the system has, so that no question about a
// missing font comes before the user has chosen any.
#include <QString>
#include <QStringList>

namespace platform {

// The installed family of that name as the system spells it (letter case ignored); empty for none.
QString installedFontFamily(const QString& name, const QStringList& families);
// The first of the usual text fonts that is among the families ("Arial", then the DejaVu sans face
// the program depends on, then the common Linux sans faces), else the first family listed; "Arial"
// when the list is empty.
QString defaultTextFont(const QStringList& families);
// The same over the fonts installed here (needs the GUI application).
QString defaultTextFont();

} // namespace platform
