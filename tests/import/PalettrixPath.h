#pragma once
#include <QString>

// Where the build put the palette calculator library.
QString palettrixPath();
