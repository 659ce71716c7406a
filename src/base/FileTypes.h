#pragma once
// The document types the program reads and writes, by extension (without the dot).
#include <QString>

namespace FileTypes {

struct FileType {
    const char* name;      // shown in file dialogs
    const char* extension; // lower case, no dot
    // "Name (*.ext)" for a file dialog.
    QString filter() const;
};

inline constexpr FileType VESK_XStitchChart{"Cross Stitch Chart", "chart"};
inline constexpr FileType VESK_XStitchBorder{"Cross Stitch Border", "border"};
inline constexpr FileType VESK_Motif{"Cross Stitch Motif", "motif"};
inline constexpr FileType VESK_Palette{"Cross Stitch Palette", "palette"};
inline constexpr FileType VESK_Threads{"Thread Library", "threads"};
inline constexpr FileType PCStitchPattern{"PC Stitch Pattern", "pat"};

// What an opened document becomes, decided by its upper-cased extension.
enum class DocumentKind { Chart, Motif, Border, PCStitch, Threads, Picture };
DocumentKind kindOf(const QString& path);

} // namespace FileTypes
