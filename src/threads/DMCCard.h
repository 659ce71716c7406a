#pragma once
// The built-in DMC colour card: row texts and colours in card order (position 1 first).
// The companion app's chart files name colours by card position, so the order is part of that format.
#include <array>

struct DMCCardRow {
    const char* desc;
    int r;
    int g;
    int b;
};

inline constexpr int kDMCCardRows = 454;

extern const std::array<DMCCardRow, kDMCCardRows> kDMCCard;
