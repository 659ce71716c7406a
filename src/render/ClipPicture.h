#pragma once
// The internal clip drawn as the paste preview shows it: its cells, split halves and lines in the
// clip palette's colours, its first column and row at the painter's origin.
#include "chart/InternalClip.h"

class QPainter;

// Pure white threads are drawn a shade darker so that they stay visible on a transparent preview.
void rendermotif(QPainter& g, const InternalClip& clip, int cellWidth, int cellHeight);
