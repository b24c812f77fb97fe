#pragma once

// Bitmap fonts in the text format of assets/FORMATS.md: the glyphs of
// DejaVu Sans Bold, filled and outlined, on one page picture beside the .fnt.

#include <map>
#include <string>

#include "Manifest.h"

namespace assetgen {

// The page picture's path for a font entry ("X.fnt" -> "X_0.png").
std::string fontPage(const Entry& font);

// Both files of a font entry, by path.
std::map<std::string, std::string> buildBitmapFont(const Entry& font);

}  // namespace assetgen
