/*
 * Compares the summed needs with the room and takes one of three branches: add the spare room,
 * take from the slack between need and floor, or scale the floors themselves.
 */
#include "render/ColumnShares.h"

#include <algorithm>
#include <cstddef>

std::vector<double> shareColumnWidths(const std::vector<double>& need, const std::vector<double>& floor,
                                      const std::vector<double>& weight, double room) {
    const size_t cols = need.size();
    // A column missing from floor or weight counts as 0, so those lists may be shorter than need.
    const auto at = [](const std::vector<double>& v, size_t c) { return c < v.size() ? v[c] : 0.0; };
    double total = 0, weights = 0;
    for (size_t c = 0; c < cols; ++c) {
        total += need[c];
        weights += std::max(0.0, at(weight, c));
    }
    std::vector<double> out = need;
    if (total <= room) {
        if (weights > 0)
            for (size_t c = 0; c < cols; ++c) out[c] += (room - total) * std::max(0.0, at(weight, c)) / weights;
        return out;
    }
    double give = 0;
    for (size_t c = 0; c < cols; ++c) give += need[c] - std::min(need[c], at(floor, c));
    const double over = total - room;
    if (give >= over && give > 0) {
        // Needs 100 and 50, floors 40 and 50, room 120: over is 30 and give is 60, so the first
        // drops to 70 and the second stays at 50.
        for (size_t c = 0; c < cols; ++c) out[c] = need[c] - (need[c] - std::min(need[c], at(floor, c))) * over / give;
        return out;
    }
    double floors = 0;
    for (size_t c = 0; c < cols; ++c) floors += std::min(need[c], at(floor, c));
    for (size_t c = 0; c < cols; ++c) out[c] = floors > 0 ? std::min(need[c], at(floor, c)) * room / floors : 0;
    return out;
}
