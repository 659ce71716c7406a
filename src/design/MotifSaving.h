#pragma once
// Saving the clip as a motif file, and keeping each copy as a recent clip.
#include <QString>

class CommandRegistry;
class DesignWindow;
class QDateTime;

// "2026-05-01 134501.motif": the name a copy made then is kept under.
QString recentClipName(const QDateTime& when);
// Writes the clip, just filled by a copy, to the recent clips when the preference asks for it.
void saveRecentClip(DesignWindow& win);

void registerMotifCommands(CommandRegistry& registry);
