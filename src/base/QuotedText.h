#pragma once
// What a message quotes of a file's content.
#include <QString>

namespace Routines {

// The start of what was read, at most max characters, with "..." when cut: a hostile file's
// megabyte line never reaches a message box, whose layout would take minutes.
inline QString quotedStart(const QString& read, int max = 80) {
    if (read.size() <= max) return read;
    qsizetype cut = max;
    if (read.at(cut - 1).isHighSurrogate()) --cut; // never half a character
    return read.left(cut) + QStringLiteral("...");
}

} // namespace Routines
