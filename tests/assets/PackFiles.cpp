/*
 * Reads PNG headers by byte position and property lists by pattern, without a full parser for
 * either. Each of these readers starts from readFile, which returns an empty string for a file it
 * cannot open, so a missing file ends as no value, empty maps or zero sizes instead of an
 * exception. The patterns depend on the order and spacing of the tags.
 */
#include "PackFiles.h"

#include <fstream>
#include <iterator>
#include <regex>

#include "support/Paths.h"

namespace pack {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<PngInfo> pngInfo(const std::filesystem::path& path) {
  std::string bytes = readFile(path);
  static const std::string signature = "\x89PNG\r\n\x1a\n";
  // The last byte read is at index 25: signature 0 to 7, chunk length 8 to 11, IHDR 12 to 15, then
  // width, height, depth and colour type.
  if (bytes.size() < 26 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  // The casts stop bytes from 0x80 up from being widened as negative numbers. The bytes 0, 0, 1, 0
  // give 256.
  auto be32 = [&](size_t at) {
    return static_cast<int>((static_cast<unsigned char>(bytes[at]) << 24) |
                            (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                            (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]));
  };
  return PngInfo{be32(16), be32(20), static_cast<unsigned char>(bytes[24]), static_cast<unsigned char>(bytes[25])};
}

SheetFrames readSheet(const std::filesystem::path& plist) {
  SheetFrames sheet;
  std::string text = readFile(plist);
  // The frame key has to come first in its dict; whatever lies between it and the next sourceSize
  // is skipped.
  static const std::regex frame(
      R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key><string>\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}</string>)"
      R"([\s\S]*?<key>sourceSize</key><string>\{(\d+),(\d+)\}</string>)");
  for (std::sregex_iterator it(text.begin(), text.end(), frame), end; it != end; ++it) {
    const auto& m = *it;
    sheet.frames[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
    sheet.sourceSizes[m[1]] = {0, 0, std::stoi(m[6]), std::stoi(m[7])};
  }
  std::smatch m;
  static const std::regex texture(R"(<key>textureFileName</key><string>([^<]+)</string>)");
  if (std::regex_search(text, m, texture)) sheet.texture = m[1];
  static const std::regex size(R"(<key>size</key><string>\{(\d+),(\d+)\}</string>)");
  if (std::regex_search(text, m, size)) {
    sheet.width = std::stoi(m[1]);
    sheet.height = std::stoi(m[2]);
  }
  return sheet;
}

std::map<std::string, std::string> readFlatPlist(const std::filesystem::path& plist) {
  std::map<std::string, std::string> keys;
  std::string text = readFile(plist);
  // The closing tag has to repeat the opening one. Keys with other kinds of value are passed over,
  // and a repeated key keeps its last value.
  static const std::regex entry(R"(<key>([^<]+)</key><(real|integer|string)>([^<]*)</\2>)");
  for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) keys[(*it)[1]] = (*it)[3];
  return keys;
}

const assetgen::Manifest& manifest() {
  // Parsed on the first call and then shared, so the reference stays valid between tests.
  static const assetgen::Manifest loaded = assetgen::readManifest(testing_support::sourcePath("assets/manifest"));
  return loaded;
}

}  // namespace pack
