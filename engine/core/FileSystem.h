#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Asset names are paths relative to the asset folder ("Music/GameBGM.mp3").
// The host sets the folder; the data folder holds the player's store.
class FileSystem {
 public:
  static FileSystem& instance();

  void setAssetRoot(std::string folder) { assetRoot_ = std::move(folder); }
  const std::string& getAssetRoot() const { return assetRoot_; }
  void setDataFolder(std::string folder) { dataFolder_ = std::move(folder); }
  const std::string& getDataFolder() const { return dataFolder_; }

  // The file's path on disk: absolute names as they are, others under the asset folder.
  std::string fullPath(std::string_view name) const;
  bool exists(std::string_view name) const;
  // The content of a file; nothing for a missing file or a folder.
  std::optional<std::string> readText(std::string_view name) const;

 private:
  std::string assetRoot_ = "assets";
  std::string dataFolder_ = ".";
};

}  // namespace engine
