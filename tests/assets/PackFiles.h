#pragma once

// Readers for the files of the generated asset folder, kept small and
// independent of the generator, so the tests check its output as the engine
// would see it.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tools/assetgen/Manifest.h"

namespace pack {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct PngInfo {
  int width = 0, height = 0, bitDepth = 0, colourType = 0;
};

std::string readFile(const std::filesystem::path& path);
// The header of a PNG file, or nothing when it is not one.
std::optional<PngInfo> pngInfo(const std::filesystem::path& path);

struct SheetFrames {
  std::map<std::string, Rect> frames;        // frame rectangle in the texture
  std::map<std::string, Rect> sourceSizes;   // w, h only
  std::string texture;                        // textureFileName
  int width = 0, height = 0;                  // metadata size
};
SheetFrames readSheet(const std::filesystem::path& plist);

// The top-level keys of a flat property list (a particle system) as text.
std::map<std::string, std::string> readFlatPlist(const std::filesystem::path& plist);

// The shared manifest of the source tree.
const assetgen::Manifest& manifest();

}  // namespace pack
