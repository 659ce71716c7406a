// The application object's thread card and colour distance.
#include "app/Kestrova.h"
#include "threads/ColourDistance.h"
#include "threads/DMCCard.h"
#include "threads/xs2thr.h"

#include <QColor>

namespace {
// Positions 0..500: the card fills 1..454, the rest share one blank row.
constexpr int kDMCThreadsLast = 500;
} // namespace

std::shared_ptr<const xs2thr> Kestrova::CreateNewDMC(const QString& desc, qint64 r, qint64 g, qint64 b) {
    auto row = std::make_shared<xs2thr>();
    row->desc = desc;
    row->r = r;
    row->g = g;
    row->b = b;
    return row;
}

void Kestrova::CreateThreads() {
    // Built once per run; a second call must not grow or replace the table readers hold rows of.
    if (DMCThreads.size() > 1) return;
    DMCThreads.clear();
    const auto blank = std::make_shared<const xs2thr>();
    DMCThreads.assign(kDMCThreadsLast + 1, blank);
    for (int position = 1; position <= kDMCCardRows; ++position) {
        const DMCCardRow& row = kDMCCard[static_cast<std::size_t>(position - 1)];
        DMCThreads[static_cast<std::size_t>(position)] =
            CreateNewDMC(QString::fromLatin1(row.desc), row.r, row.g, row.b);
    }
}

float Kestrova::RGBDiff(const QColor& first, const QColor& second) {
    return threads::colourDistance(first, second);
}
