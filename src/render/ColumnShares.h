#pragma once
// How a table's columns share its width when every column must hold its texts.
#include <vector>

// Widths for columns that need need[c] and can go down to floor[c] (a column of wrapping text: its
// longest word) across room. Room to spare goes to the columns by weight; when the needs are more
// than the room, each column gives up part of what it can spare, in proportion; when even the floors
// are more than the room, every column shrinks alike. A column of weight 0 gets no spare room.
std::vector<double> shareColumnWidths(const std::vector<double>& need, const std::vector<double>& floor,
                                      const std::vector<double>& weight, double room);
