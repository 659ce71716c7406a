#pragma once
// The tools the user has hidden from the chart windows' main toolbar, by the tag the toolbar adds
// them under, and the side file that keeps them between runs: one tag a line, nothing else.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

class ToolbarExclusionSet {
public:
    // Tags compare without regard to letter case; each is kept as it was given.
    void insert(const QString& tag);
    bool contains(const QString& tag) const { return mLower.contains(tag.toLower()); }
    const QStringList& tags() const { return mTags; }
    bool isEmpty() const { return mTags.isEmpty(); }

private:
    QStringList mTags;
    QSet<QString> mLower;
};

namespace Routines {
// The program's one set, filled at start-up from the side file.
extern ToolbarExclusionSet ToolbarExclusions;
} // namespace Routines

namespace ToolbarExclusions {

inline constexpr const char* kFileName = "toolbar_exclusions.txt";

// Every line becomes one tag exactly as it stands (not trimmed, not case-folded); CR, LF and CR LF
// end lines.
ToolbarExclusionSet parse(const QByteArray& text);
// One tag a line, every line ending in LF; no tags gives no bytes.
QByteArray compose(const QStringList& tags);
// A missing file means no tool is hidden.
ToolbarExclusionSet read(const QString& path);
// Replaces the file whole; on failure the old file stays as it was, false comes back and *why
// says what failed.
bool write(const QString& path, const QStringList& tags, QString* why = nullptr);

// Whether a toolbar button is hidden by the set. The selection button offers the rectangle (with
// the oval) and the lasso: it goes when both are hidden.
bool hidesButton(const ToolbarExclusionSet& set, const QString& actionWord);

} // namespace ToolbarExclusions
