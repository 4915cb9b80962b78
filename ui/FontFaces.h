// The faces the window's layout names, and what draws them on a machine without them.
#pragma once

#include "toolkit/TFont.h"

#include <vector>

std::vector<TFontFace> windowFontFaces();
