/*
 * Converts between the side file's lines and a set of hidden tool tags, and tests buttons against
 * that set. Reading passes each line through insert, which grows an ordered list and a lower-cased
 * lookup set together. Writing composes the whole text before the file is replaced.
 */
#include "base/ToolbarExclusions.h"
#include "platform/FileReplace.h"

#include <QFile>

// The first spelling wins: after "Zoom", inserting "ZOOM" changes nothing.
void ToolbarExclusionSet::insert(const QString& tag) {
    if (mLower.contains(tag.toLower())) return;
    mTags.append(tag);
    mLower.insert(tag.toLower());
}

namespace Routines {
ToolbarExclusionSet ToolbarExclusions;
} // namespace Routines

namespace ToolbarExclusions {

ToolbarExclusionSet parse(const QByteArray& text) {
    ToolbarExclusionSet set;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        set.insert(QString::fromUtf8(text.mid(start, i - start)));
        // In "a\r\nb" the CR ends "a"; without skipping the LF, an empty tag would follow it.
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a line end still counts, while text ending in LF adds no empty tag.
    if (start < n) set.insert(QString::fromUtf8(text.mid(start)));
    return set;
}

QByteArray compose(const QStringList& tags) {
    QByteArray out;
    for (const QString& tag : tags) {
        out += tag.toUtf8();
        out += '\n';
    }
    return out;
}

ToolbarExclusionSet read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return parse(f.readAll());
}

// The file is the program's own, in its support folder: never written through a link planted there.
bool write(const QString& path, const QStringList& tags, QString* why) {
    return platform::replaceOwnFile(path, compose(tags), why);
}

bool hidesButton(const ToolbarExclusionSet& set, const QString& actionWord) {
    if (actionWord.compare(QLatin1String("SELECTAREATOP"), Qt::CaseInsensitive) == 0)
        return set.contains(QStringLiteral("SELECTAREA")) && set.contains(QStringLiteral("SELECTAREAANY"));
    return set.contains(actionWord);
}

} // namespace ToolbarExclusions
