#pragma once
// A word typed in a letter set becomes a clip of stitches in the chart's current colour: one
// letter file per character ("01.motif" for "A"), laid side by side from column 0.
#include <QString>

class Chart;
struct InternalClip;

// The file of a character in a letter set ("01.motif" .. "71.motif"); empty for a character that
// has none and is a blank.
QString letterFileFor(QChar c);

// Fills the clip with the word in letterSetFolder: every cell, knot and line in currcolor, the clip
// palette chart's entries 1..255, mapped to chart slot mappedTo, rows 0..12. A letter starts one
// column past the last coloured cell read so far, or the furthest line end; a space, a character
// without a file or a missing letter file leaves a blank of 2 columns (blanks do not add up). A
// letter file that cannot be read adds nothing. An empty word changes nothing; a missing folder
// shows "Cant find the font folder" and changes nothing. False when the clip was not filled.
bool CopyCreateClipFromLetters(InternalClip& clip, const QString& letterSetFolder, const QString& word,
                               const Chart& chart, int currcolor, int mappedTo);
