#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/media/armature/ArmatureData.h"

namespace engine {

// The store of skeletal animations, filled ahead of use. Registering an
// animation file puts its movements in the store under the file's "name" and
// loads its sprite sheet into the frame cache (its texture first). Registering
// a file again is harmless; a file that is missing or damaged is logged and
// skipped, so a caller registering a list goes on with the next entry.
class ArmatureDataManager {
 public:
  static ArmatureDataManager& instance();

  // With the texture and sheet given; the file's own "texture" and "sheet" are not read.
  // True when all three loaded. The movements are stored whenever the animation file
  // itself reads, so an animation whose pictures are missing still keeps its time.
  bool registerAnimation(std::string_view texture, std::string_view sheet, std::string_view animationFile);
  // With the texture and sheet that the file names.
  bool registerAnimation(std::string_view animationFile);

  // The animation registered under the name, or null. Armatures keep their
  // data, so a later registration under the same name does not change them.
  std::shared_ptr<const ArmatureData> find(std::string_view name) const;
  bool isRegistered(std::string_view name) const { return find(name) != nullptr; }
  void removeAll();

 private:
  ArmatureDataManager() = default;
  // Loads and stores the file; null when it does not read.
  std::shared_ptr<const ArmatureData> load(std::string_view animationFile);
  bool loadPictures(std::string_view texture, std::string_view sheet, std::string_view animationFile);

  std::map<std::string, std::shared_ptr<const ArmatureData>, std::less<>> byName_;
  // Animation files read so far, by file name, so a second registration reads nothing.
  std::map<std::string, std::shared_ptr<const ArmatureData>, std::less<>> byFile_;
};

}  // namespace engine
