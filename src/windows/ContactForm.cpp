/*
 * Builds the form-encoded body of a feedback message from the user's text, program details and the
 * ends of two log files. readLogs supplies the log text, body joins it into the message, and
 * formEncode escapes the fields; nothing is sent from here.
 */
#include "windows/ContactForm.h"

#include <QFile>
#include <QList>
#include <QPair>

namespace ContactForm {
namespace {

#ifdef Q_OS_WIN
constexpr auto kLineEnd = "\r\n";
#else
constexpr auto kLineEnd = "\n";
#endif

// The text of a log file; a file that is not there is empty, one that cannot be read is an error.
bool readTail(const QString& path, QString& text) {
    text.clear();
    if (!QFile::exists(path)) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    text = QString::fromUtf8(bytes);
    // The limit counts UTF-16 units after decoding, and the end of the log is what stays.
    if (text.size() > kLogLimit) text = text.right(kLogLimit);
    return true;
}

QByteArray encodePart(const QString& text) {
    // Everything but the unreserved characters is escaped; "%20" then becomes "+".
    return text.toUtf8().toPercentEncoding().replace("%20", "+");
}

} // namespace

Logs readLogs(const QString& debugLogPath, const QString& saveLogPath) {
    Logs logs;
    logs.readable = readTail(debugLogPath, logs.debugLog) && readTail(saveLogPath, logs.saveLog);
    // One unreadable log discards both, so partial text is never returned.
    if (!logs.readable) logs = {{}, {}, false};
    return logs;
}

QByteArray formEncode(const QList<QPair<QString, QString>>& fields) {
    QByteArray out;
    for (const auto& [name, value] : fields) {
        if (!out.isEmpty()) out += '&';
        out += encodePart(name) + '=' + encodePart(value);
    }
    return out;
}

QByteArray body(const QString& email, const QString& question, const Logs& logs, const QString& programPath,
                int buildNumber) {
    const QString end = QString::fromLatin1(kLineEnd);
    const QString msg = email + QStringLiteral(" - ") + question + end + programPath + end +
                        QString::number(buildNumber) + end + logs.debugLog + logs.saveLog;
    // The line break added to the address is escaped as "%0D%0A", whatever the platform's line
    // end.
    return formEncode({{QStringLiteral("email"), email + QStringLiteral("\r\n")},
                       {QStringLiteral("msg"), msg},
                       {QStringLiteral("serial"), QStringLiteral("Feedback")},
                       {QStringLiteral("action"), QStringLiteral("submit")}});
}

} // namespace ContactForm
