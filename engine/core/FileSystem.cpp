/*
 * Turns asset names into disk paths and reads whole files through one shared instance. The
 * existence check and the read both resolve names with fullPath, so they agree on which file a
 * name means.
 */
#include "engine/core/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

FileSystem& FileSystem::instance() {
  static FileSystem fileSystem;
  return fileSystem;
}

std::string FileSystem::fullPath(std::string_view name) const {
  std::filesystem::path path(name);
  if (path.is_absolute()) return path.string();
  return (std::filesystem::path(assetRoot_) / path).string();
}

bool FileSystem::exists(std::string_view name) const {
  if (name.empty()) return false;
  // With an error code passed in, a failed check answers false instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(fullPath(name), error);
}

std::optional<std::string> FileSystem::readText(std::string_view name) const {
  // A folder opens as a stream that reads as empty: it is not a file.
  if (!exists(name)) return std::nullopt;
  std::ifstream in(fullPath(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace engine
