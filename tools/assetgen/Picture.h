#pragma once

#include <string>
#include <vector>

#include "Graphics.h"
#include "Manifest.h"

namespace assetgen {

// Draws a picture from its look fields (shape, deco, colours, caption) at the
// given size in pixels (one pixel per point).
Surface renderPicture(const Entry& look, int width, int height);

// Shapes or decorations the entry names that the generator does not know.
std::vector<std::string> lookProblems(const Entry& look);

}  // namespace assetgen
