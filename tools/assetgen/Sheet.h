#pragma once

// Packing pictures into one sprite-sheet texture and writing the property
// list that names each frame (assets/FORMATS.md, Sprite sheets).

#include <string>
#include <vector>

#include "Graphics.h"

namespace assetgen {

struct SheetPicture {
  std::string name;
  Surface picture;
};

struct PackedSheet {
  std::string png;
  std::string plist;
  int width = 0, height = 0;
};

// textureName is written into the property list as it stands (relative to
// the property list's folder).
PackedSheet packSheet(std::vector<SheetPicture> pictures, const std::string& textureName);

// XML text with the five characters that must be escaped.
std::string xmlEscape(const std::string& text);

}  // namespace assetgen
