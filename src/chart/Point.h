#pragma once
// An integer cell position (lasso and crop outlines).
#include <QtGlobal>

struct point {
    qint64 x = 0;
    qint64 y = 0;

    bool operator==(const point&) const = default;
};
