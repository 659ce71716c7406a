/*
 * Reads and writes thread lists as comma-separated text and finds them by name in a folder.
 * Reading goes from bytes to text to one entry per line, up to a STOP line; saving composes the
 * whole text first and then replaces the file. Quotes do not shield a comma when a line is read,
 * so composing refuses any number or name that would not read back. Failures to read, parse or
 * save throw ThreadsFileError, while a file that is not found gives an empty path.
 */
#include "threads/ThreadsFile.h"

#include "base/Routines.h"
#include "platform/FileReplace.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace ThreadsFile {

namespace {
// Far above any maker's range (a thread line is about 40 bytes); a larger file is not a list.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
// A thread line is some 40 characters; one far longer is no thread line, and splitting it into
// fields would cost its whole length again.
constexpr qsizetype kMaxLineChars = 4096;

// Counts commas from the left and returns the text between two of them, quotes included. In
// "310","Black",0 field 1 is "Black" with its quotes; a field past the last comma is empty, so a
// short line still parses.
QString field(QStringView line, int wanted) {
    int n = 0;
    qsizetype start = 0;
    while (true) {
        const qsizetype comma = line.indexOf(u',', start);
        if (n == wanted) return (comma < 0 ? line.mid(start) : line.mid(start, comma - start)).toString();
        if (comma < 0) return {};
        start = comma + 1;
        ++n;
    }
}

QString withoutQuotes(QString text) {
    return text.remove(u'"');
}

// UTF-8 as the program writes; lists from elsewhere in a one-byte encoding still read.
QString decode(const QByteArray& data) {
    // One malformed sequence has the whole file read again as Latin-1, in which every byte is a
    // character, so the two encodings are never mixed within a list.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(data);
    if (utf8.hasError()) return QString::fromLatin1(data);
    return text;
}

bool unwritable(const QString& text) {
    return text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
}
} // namespace

ThreadEntry parseLine(QStringView line) {
    ThreadEntry entry;
    entry.number = withoutQuotes(field(line, 0));
    entry.name = withoutQuotes(field(line, 1));
    entry.colour = Routines::GetRGB(field(line, 2));
    return entry;
}

// Expects an entry from parseLine, which has already removed the quotes: "STOP" and a bare stop
// both close the list, while a number that merely contains the word does not.
bool isClosingLine(const ThreadEntry& entry) {
    return entry.number.compare(QLatin1String("STOP"), Qt::CaseInsensitive) == 0;
}

// Takes lines until the closing one and ignores whatever follows it. An empty line still makes an
// entry, with empty number and name. A negative maxThreads means no limit.
Contents parse(const QByteArray& data, qsizetype maxThreads) {
    Contents contents;
    const QString text = decode(data);
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        // Tested before the line is split, so an overlong line is never copied into fields.
        if (end - start > kMaxLineChars)
            throw ThreadsFileError(QStringLiteral("The thread list has a line of more than %1 characters.")
                                       .arg(kMaxLineChars)
                                       .toStdString());
        ThreadEntry entry = parseLine(all.mid(start, end - start));
        // Comes before the count test, so a list of exactly maxThreads threads followed by its
        // closing line is accepted.
        if (isClosingLine(entry)) {
            contents.closed = true;
            break;
        }
        if (maxThreads >= 0 && contents.threads.size() >= maxThreads)
            throw ThreadsFileError(
                QStringLiteral("The thread list holds more than %1 threads.").arg(maxThreads).toStdString());
        contents.threads.append(std::move(entry));
        // Steps over the second half of a CR LF pair, which would otherwise read as an empty line
        // and add an entry.
        if (end < all.size() && all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n') ++end;
        start = end + 1;
    }
    return contents;
}

Contents read(const QString& path, qsizetype maxThreads) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ThreadsFileError(QStringLiteral("The thread list %1 cannot be read: %2")
                                   .arg(path, file.errorString())
                                   .toStdString());
    if (file.size() > kMaxFileBytes)
        throw ThreadsFileError(
            QStringLiteral("The file %1 is too large for a thread list.").arg(path).toStdString());
    // One byte more than the limit is requested, so a file that yields more than its reported size
    // is still noticed without being read whole.
    const QByteArray data = file.read(kMaxFileBytes + 1);
    if (data.size() > kMaxFileBytes)
        throw ThreadsFileError(
            QStringLiteral("The file %1 is too large for a thread list.").arg(path).toStdString());
    return parse(data, maxThreads);
}

QString threadLine(const ThreadEntry& entry) {
    // The three texts go in through a single arg call: with chained calls, a %2 or %3 inside a
    // thread's number or name would be replaced as well.
    return QStringLiteral("\"%1\",\"%2\",%3").arg(entry.number, entry.name, Routines::RGBText(entry.colour));
}

QByteArray compose(const QList<ThreadEntry>& threads) {
    QString text;
    for (qsizetype i = 0; i < threads.size(); ++i) {
        const ThreadEntry& entry = threads[i];
        // Nothing in the format escapes these: written as they are, the line would read back
        // with another name and a black colour, or as two threads.
        if (unwritable(entry.number) || unwritable(entry.name))
            throw ThreadsFileError(
                QStringLiteral("Thread %1 (%2 %3) cannot be saved: a thread number or name may "
                               "not hold a comma, a double quote or a line break.")
                    .arg(i + 1)
                    .arg(entry.number, entry.name)
                    .toStdString());
        text += threadLine(entry);
        text += u'\n';
    }
    text += QStringLiteral("\"STOP\",\"\",0\n");
    return text.toUtf8();
}

void write(const QString& path, const QList<ThreadEntry>& threads) {
    if (platform::isReadOnlyFile(path))
        throw ThreadsFileError(QStringLiteral("The thread list %1 is read-only.").arg(path).toStdString());
    // Composed before the file is touched: an entry that cannot be written throws here and leaves
    // the saved list as it was.
    const QByteArray data = compose(threads);
    QString why;
    if (!platform::replaceFileContent(path, data, &why))
        throw ThreadsFileError(QStringLiteral("The thread list %1 could not be saved: %2")
                                   .arg(path, why)
                                   .toStdString());
}

bool isThreadsFileName(const QString& fileName) {
    const QString ending = QLatin1Char('.') + QLatin1String(kExtension);
    // The length test turns away a name that is nothing but the ending, which would give a list
    // with an empty name.
    return fileName.size() > ending.size() && fileName.endsWith(ending, Qt::CaseInsensitive);
}

QString listName(const QString& fileName) {
    if (!isThreadsFileName(fileName)) return fileName;
    // The extra 1 is the dot, which kExtension does not include.
    return fileName.left(fileName.size() - 1 - qsizetype(qstrlen(kExtension)));
}

QStringList listNames(const QString& folder) {
    QStringList names;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
    for (const QFileInfo& info : files)
        if (isThreadsFileName(info.fileName())) names.append(listName(info.fileName()));
    // Names that differ only in case count as equal here, and std::sort promises no order between
    // them.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

bool isPlainFileName(const QString& fileName) {
    return !fileName.isEmpty() && !fileName.contains(u'/') && !fileName.contains(QChar(0)) &&
           fileName != QLatin1String(".") && fileName != QLatin1String("..");
}

QString findFile(const QString& folder, const QString& fileName) {
    // A setting or file may name the list: never let it reach outside the folder.
    if (!isPlainFileName(fileName)) return {};
    const QDir dir(folder);
    // The exact spelling is tried first, so it wins when two files differ only in case. Otherwise
    // the first entry equal apart from case is returned under its own spelling, which matters on
    // file systems that tell case apart.
    if (QFileInfo(dir.filePath(fileName)).isFile()) return dir.filePath(fileName);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

} // namespace ThreadsFile
