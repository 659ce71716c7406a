#pragma once
// The one road from a save dialog to the file a save writes: whatever the dialog's answer is
// extended to, the question about replacing names that very file.
#include <QString>

#include <functional>

// The name typed with the extension it must have ("Rose" + ".chart" -> "Rose.chart"); a name that
// already ends in it, in any case, stays as it is. An empty extension adds nothing.
QString withSaveExtension(const QString& typed, const QString& extension);

// The file a save to `path` replaces: `path` itself when it exists or nothing does, else a file of
// the same folder whose name differs only in the extension's case ("Rose.chart" for "Rose.CHART").
QString existingSaveFile(const QString& path);

// Asks for the file to write, the dialog opened on `proposed`. A name typed without the proposed
// name's extension gets it; when the file that would be written exists, the user is asked before
// it is replaced, and "No" goes back to the dialog. Absolute; empty when cancelled.
QString chooseSaveTarget(const QString& caption, const QString& proposed, const QString& filter);
// The same with the extension given, for a proposal that has none or another. A target that
// `refused` turns down (after telling the user why) ends the choice before anything is asked.
QString chooseSaveTarget(const QString& caption, const QString& proposed, const QString& filter,
                         const QString& extension, const std::function<bool(const QString&)>& refused = {});
