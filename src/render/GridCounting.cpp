/*
 * Counts grid lines from either edge and derives the thick ones from that count.
 */
#include "render/GridCounting.h"

int gridLineCount(int line, int cells, bool fromFarEnd) {
    return fromFarEnd ? cells - line : line;
}

bool majorGridLine(int line, int every, int cells, bool fromFarEnd) {
    const int k = gridLineCount(line, cells, fromFarEnd);
    return every == 0 ? k == 0 : k % every == 0;
}
