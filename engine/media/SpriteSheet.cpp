// Reading sprite-sheet property lists into the frame cache.
#include <cctype>
#include <cmath>
#include <charconv>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/media/SpriteFrame.h"
#include "engine/platform/PropertyList.h"

namespace engine {
namespace {

// The numbers of a "{{x,y},{w,h}}" or "{w,h}" string, when it holds exactly `count`.
std::optional<std::vector<float>> readNumbers(std::string_view text, std::size_t count) {
  std::vector<float> numbers;
  std::size_t at = 0;
  while (at < text.size()) {
    char c = text[at];
    if (c == '{' || c == '}' || c == ',' || std::isspace(static_cast<unsigned char>(c))) {
      ++at;
      continue;
    }
    float value = 0;
    auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    numbers.push_back(value);
    at = static_cast<std::size_t>(end - text.data());
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

void warn(std::string_view plist, const std::string& what) {
  log(LogLevel::Warning, "spritesheet", std::string(plist) + ": " + what);
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist) {
  if (isSheetLoaded(plist)) return true;
  std::optional<PlistValue> root = PropertyList::parseFile(FileSystem::instance().fullPath(plist));
  if (!root) return false;
  const PlistValue& frames = (*root)["frames"];
  const std::string& textureName = (*root)["metadata"]["textureFileName"].asString();
  if (!frames.isDict() || textureName.empty()) {
    warn(plist, "not a sprite sheet");
    return false;
  }
  std::filesystem::path folder = std::filesystem::path(std::string(plist)).parent_path();
  Texture* texture = TextureCache::instance().addImage((folder / textureName).generic_string());
  if (!texture) {
    warn(plist, "its picture " + textureName + " is missing");
    return false;
  }
  // Every frame is checked before any is added, so a bad sheet adds nothing.
  Size sheetSize = texture->getPixelSize();
  std::vector<std::pair<std::string_view, Rect>> found;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const PlistValue& frame = frames[i];
    std::optional<std::vector<float>> rect = readNumbers(frame["frame"].asString(), 4);
    Rect area = rect ? Rect((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]) : Rect();
    bool fits = rect && area.minX() >= 0 && area.minY() >= 0 && area.size.width > 0 && area.size.height > 0 &&
                area.maxX() <= sheetSize.width && area.maxY() <= sheetSize.height;
    // Rotated frames are not drawn by this engine; the sheets it reads never rotate.
    if (!fits || frame["rotated"].asBool()) {
      warn(plist, "frame " + std::string(frames.keyAt(i)) + " is malformed");
      return false;
    }
    found.emplace_back(frames.keyAt(i), area);
  }
  // A name already known keeps its frame, so sprites that show it do not change.
  for (const auto& [name, area] : found)
    if (!getSpriteFrameByName(name)) addSpriteFrame(SpriteFrame::create(texture, area), name);
  sheets_.insert(std::string(plist));
  return true;
}

}  // namespace engine
