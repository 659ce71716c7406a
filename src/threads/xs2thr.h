#pragma once
// One row of the built-in DMC card. Rows are shared by reference and never change once made.
#include <QString>
#include <QtGlobal>

struct xs2thr {
    qint64 b = 0;
    QString desc;
    qint64 g = 0;
    qint64 r = 0;
};
