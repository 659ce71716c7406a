#pragma once
// Thread lists (".threads" files): one thread per line, "number","name",colour with red in the low
// byte of the decimal colour, then the closing line "STOP","",0. Every reader and writer goes
// through here so that all of them read a list the same way.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

class QByteArray;

struct ThreadEntry {
    QString number;
    QString name;
    QColor colour{0, 0, 0};

    bool operator==(const ThreadEntry&) const = default;
};

// A list that cannot be read or written; what() is a sentence for the user or the log.
class ThreadsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace ThreadsFile {

inline constexpr auto kExtension = "threads";
// Lists the program names itself.
inline constexpr auto kDMC = "DMC.threads";
inline constexpr auto kFavorites = "favorites.threads";
inline constexpr auto kConvert = "convert.threads";
inline constexpr auto kMyThreads = "_My Threads.threads";

struct Contents {
    // The thread lines in file order, up to the closing line.
    QList<ThreadEntry> threads;
    // Whether the closing line was there.
    bool closed = false;
};

// One line by the line rules: split at every comma (quotes do not protect one), quotes dropped
// from number and name, nothing else trimmed; the colour field decodes like GetRGB, else black.
ThreadEntry parseLine(QStringView line);
// The closing line: a number of "STOP" in any letter case.
bool isClosingLine(const ThreadEntry& entry);

// Lines end at CR LF, LF or CR. Reading stops at the closing line; a list without one ends with
// the file and keeps its last line. maxThreads < 0 means no limit; a longer list throws, as does
// a line of more than 4,096 characters.
Contents parse(const QByteArray& data, qsizetype maxThreads = -1);
// Throws ThreadsFileError when the file cannot be read, is too large, or holds too many threads.
Contents read(const QString& path, qsizetype maxThreads = -1);

// One thread line without its line end.
QString threadLine(const ThreadEntry& entry);
// The whole list with its closing line, LF line ends, UTF-8. A number or name holding a comma,
// a double quote or a line break cannot be read back as written and throws ThreadsFileError.
QByteArray compose(const QList<ThreadEntry>& threads);
// Replaces the file only once the whole list is written; a read-only file is left alone. Throws
// ThreadsFileError.
void write(const QString& path, const QList<ThreadEntry>& threads);

// Whether a file name is a thread list's: it ends in ".threads" in any letter case.
bool isThreadsFileName(const QString& fileName);
// The list name shown to the user: the file name without ".threads".
QString listName(const QString& fileName);
// The list names of a folder, sorted without regard to case.
QStringList listNames(const QString& folder);
// A name that stays inside a folder: not empty, no folder separator, not "." or "..".
bool isPlainFileName(const QString& fileName);
// The path of the file of that whole name in the folder, letter case ignored when no file has the
// exact name; empty when there is none. The name must be a plain file name, not a path.
QString findFile(const QString& folder, const QString& fileName);

} // namespace ThreadsFile
