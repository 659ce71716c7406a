#pragma once
// The contact page's form: the two logs it may carry and the url-encoded body it posts.
#include <QByteArray>
#include <QString>

namespace ContactForm {

// At most this many characters of each log go with a question: the newest ones.
inline constexpr qsizetype kLogLimit = 10000;

struct Logs {
    QString debugLog;
    QString saveLog;
    // False when a log exists but could not be read; then nothing is sent.
    bool readable = true;
};

// Both logs, each cut to its last kLogLimit characters; a missing file is empty text.
Logs readLogs(const QString& debugLogPath, const QString& saveLogPath);

// name=value pairs joined by "&", each part percent-encoded as UTF-8 with spaces as "+".
QByteArray formEncode(const QList<QPair<QString, QString>>& fields);

// The form: "email" (as typed, with CR LF), "msg" (email, " - ", question, then the program's path,
// its build number and the logs, on lines of the platform's line end), "serial", "action".
QByteArray body(const QString& email, const QString& question, const Logs& logs, const QString& programPath,
                int buildNumber);

} // namespace ContactForm
