#pragma once
// Shared routines and globals of the whole program.
#include <QColor>
#include <QString>

class Kestrova;

namespace Routines {

// The application object, set by its constructor.
extern Kestrova* theapp;
// Trace logging, switched on by a file "veskdebug.txt" in Documents.
extern bool bDebug;
// Drawing positions snap to half cells.
extern bool bRoundtoHalves;

// Build number and build-date digits written at the start of every log line.
int buildNumber();
QString buildStamp();

// Program-wide texts of the catalogue.
QString gProgName();
QString lMultiply();
QString msNone();
QString SeeHelp();
QString tOpenAsChart();

// Where the logs live; empty means the user's Documents / application-data folder.
void setLogFolders(const QString& documents, const QString& appData);
QString debugLogPath();
// The application-data folder: the one given to setLogFolders, else the user's.
QString appDataFolder();
QString saveLogPath();

// Appends one line to "stitchdebug.txt": build number, build stamp, a space, the long date, a space,
// the text. A blank text writes nothing; the log is cut to its last 5,000 characters once it passes
// 10,000 bytes. Never throws and never waits: a line the log does not take goes to the standard
// error, and "Error writing to log file" naming the file and the cause is said once a run for each
// cause, as a notice from the event loop.
void WriteLog(const QString& text);
// Appends "<long date> <text>" to "Savedfiles.log"; blank texts and texts holding "redo" are skipped.
void WriteSaveLog(const QString& text);
// Logs "Exception in <where> <message>": the one form every handler uses at its edge.
void LogException(const QString& where, const QString& message);

// A modal yes/no question through the dialog seam; true for Yes.
bool ChooseYN(const QString& message);

// The program's resources folder: "Resources" beside the folder of the executable.
QString SpecialfolderResources();

// Decodes a decimal colour number with red in the low byte (R + 256 G + 65536 B).
QColor GetRGB(const QString& text);
// The decimal colour number of a colour, red in the low byte.
QString RGBText(const QColor& colour);

// Each channel lowered by 50, not below 0.
QColor darken(const QColor& colour);
// Each channel raised by 20; a channel that would pass 235 becomes 254.
QColor lighten(const QColor& colour);

// Copies a folder tree; an existing destination is deleted first. Throws std::runtime_error.
void Copyfolder(const QString& source, const QString& destination);

} // namespace Routines
