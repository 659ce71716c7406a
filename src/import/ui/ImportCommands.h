#pragma once
// The ways into picture import: a picture file, the clipboard, a picture handed over by document
// opening or the scanner, and the wizard; and their menu commands.
#include <QImage>
#include <QString>

class CommandRegistry;
class Kestrova;

namespace import {

// Which size rule a picture comes in by: a file's width is a multiple of 4 up to 996; anything
// else has its longer side fitted to 999.
enum class PictureSource { File, Other };

// A picture file as the import reads it: PDFs by their first page; null when it holds no picture,
// *why then saying what the picture reader found.
QImage readImportPicture(const QString& path, QString* why = nullptr);
// Tells the user that the named file was not imported: a picture past the size bound is said to be
// too large, with the bound; anything else is not recognised as a picture.
void tellNotImported(const QString& name, const QString& why);

// The working picture for the import window, white under transparent parts; null when the size
// rule cannot be met (too narrow, or too long for its width).
QImage workingPicture(const QImage& picture, PictureSource source);

// Opens the import window on a picture, modally; "Unable to open" when it cannot be used. Returns
// the slot of the chart made, or -1. Callers with a picture of their own (document opening, the
// scanner) come in here rather than through the user's clipboard.
int importPicture(const QImage& picture, PictureSource source, const QString& name = {});

} // namespace import

// Asks for a picture file and imports it; Shift held turns on the debug log.
void doImport(Kestrova& app);
// Imports the clipboard's picture, or says there is none.
void ImportFromClip(Kestrova& app);

void registerImportCommands(CommandRegistry& registry);
