#pragma once
// A thread list made ready for many nearest-colour searches: each thread's channels and hue are
// taken once, instead of once per pixel and thread. The picks equal those of nearestThread.
#include <QColor>
#include <QList>

#include <vector>

struct ThreadEntry;

namespace threads {

class PreparedThreads {
public:
    PreparedThreads() = default;
    explicit PreparedThreads(const QList<ThreadEntry>& threads);
    explicit PreparedThreads(const QList<QColor>& colours);

    qsizetype size() const { return qsizetype(rgb_.size()); }
    // Index of the first thread with the strictly smallest colourDistance; -1 when empty.
    qsizetype nearest(QRgb colour) const;

private:
    void add(const QColor& colour);
    std::vector<QRgb> rgb_;
    std::vector<double> hue_;
};

} // namespace threads
