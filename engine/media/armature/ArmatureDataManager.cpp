/*
 * Keeps parsed animations in two maps that share the same immutable data: one by file name, to
 * avoid reading a file twice, and one by the name inside the file, for lookups. load fills both
 * maps, while loadPictures passes the texture and sheet on to their own caches. The two
 * registerAnimation forms differ in where the picture names come from, and so in which step runs
 * first.
 */
#include "engine/media/armature/ArmatureDataManager.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture.h"

namespace engine {
namespace {

constexpr const char* kTag = "armature";

// The views need not end in a zero byte, so their lengths are passed along with the pointers.
void warn(std::string_view file, std::string_view what) {
  logf(LogLevel::Warning, kTag, "%.*s: %.*s", static_cast<int>(file.size()), file.data(), static_cast<int>(what.size()),
       what.data());
}

}  // namespace

ArmatureDataManager& ArmatureDataManager::instance() {
  static ArmatureDataManager manager;
  return manager;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::load(std::string_view animationFile) {
  // A file already read is not looked at again, so changes on disk show only after removeAll.
  if (auto known = byFile_.find(animationFile); known != byFile_.end()) return known->second;
  std::optional<std::string> text;
  if (FileSystem::instance().exists(animationFile)) text = FileSystem::instance().readText(animationFile);
  if (!text) {
    warn(animationFile, "missing");
    return nullptr;
  }
  std::string error;
  std::optional<ArmatureData> data = ArmatureData::fromJson(*text, error);
  if (!data) {
    warn(animationFile, error);
    // Failures are not remembered, so the next registration of this file tries again.
    return nullptr;
  }
  auto stored = std::make_shared<const ArmatureData>(std::move(*data));
  byFile_.emplace(std::string(animationFile), stored);
  // Assignment replaces an earlier entry, so when two files carry the same name, the one read
  // later is found.
  byName_[stored->name] = stored;
  return stored;
}

bool ArmatureDataManager::loadPictures(std::string_view texture, std::string_view sheet,
                                       std::string_view animationFile) {
  // Collects the result instead of returning early, so a missing texture and a missing sheet are
  // both reported in one run.
  bool loaded = true;
  if (!TextureCache::instance().addImage(texture)) {
    warn(animationFile, "its texture " + std::string(texture) + " is missing");
    loaded = false;
  }
  // Only a file is read: a folder name (or "") must not reach the XML reader.
  if (!FileSystem::instance().exists(sheet) || !SpriteFrameCache::instance().addSpriteFramesWithFile(sheet)) {
    warn(animationFile, "its sheet " + std::string(sheet) + " does not load");
    loaded = false;
  }
  return loaded;
}

bool ArmatureDataManager::registerAnimation(std::string_view texture, std::string_view sheet,
                                            std::string_view animationFile) {
  bool pictures = loadPictures(texture, sheet, animationFile);
  // load stands to the left of && so that it runs even when the pictures failed.
  return load(animationFile) != nullptr && pictures;
}

bool ArmatureDataManager::registerAnimation(std::string_view animationFile) {
  // The file must be read first here because it names its pictures. If those fail to load, the
  // result is false but the movements stay stored.
  std::shared_ptr<const ArmatureData> data = load(animationFile);
  if (!data) return false;
  if (data->texture.empty() || data->sheet.empty()) {
    warn(animationFile, "names no texture or sheet");
    return false;
  }
  return loadPictures(data->texture, data->sheet, animationFile);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::find(std::string_view name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

// Both maps must go together: with byFile_ left filled, load would return early and never put the
// name back into byName_. Textures and sprite frames stay in their own caches.
void ArmatureDataManager::removeAll() {
  byName_.clear();
  byFile_.clear();
}

}  // namespace engine
