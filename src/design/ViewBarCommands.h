#pragma once
// Texts and values of the view bar's pop-ups, shared by the commands and their tests.
#include <QList>
#include <QPair>
#include <QString>

// The zoom pop-up: each entry's text and the zoom level it sets (kept within 1..60).
QList<QPair<QString, int>> zoomMenuEntries();
// A fabric-count entry for the View menu's index (twice the count): "55 / 10cm" or "14 per inch".
QString fabricCountText(int index, bool metric);
