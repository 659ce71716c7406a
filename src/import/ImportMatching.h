#pragma once
// The import window's thread fields the conversion reads, as a plain struct the window holds, and
// its two nearest-thread look-ups. Arrays are indexed from 1, as the window's are.
#include <QRgb>

#include <vector>

namespace import {

struct ImportThreads {
    static constexpr int kSlots = 1000;
    int paltotalcols = 0;                        // threads in the loaded list
    std::vector<QRgb> PalRGB = std::vector<QRgb>(kSlots + 1, 0); // thread colours
    std::vector<QRgb> colors = std::vector<QRgb>(kSlots + 1, 0); // the window's colour list
    std::vector<int> usage = std::vector<int>(kSlots + 1, 0);    // 1 once BestMatch picked it
};

// Plain squared RGB distance over PalRGB(1..paltotalcols), lowest index on ties. Returns that
// thread's colour and sets t to its index; with no threads returns colors(1) and leaves t alone.
QRgb bestmatch2(const ImportThreads& f, QRgb c, int& t);

// The thread-matching distance over colors(1..paltotalcols); only a distance below 600 counts,
// else thread 1. Marks the pick in usage.
int BestMatch(ImportThreads& f, QRgb c);

} // namespace import
