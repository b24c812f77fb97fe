#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// Small hand-made files that tests read (tests/fixtures).
std::filesystem::path fixturePath(const std::string& relative);
// A file of the source tree (for example "assets/manifest").
std::filesystem::path sourcePath(const std::string& relative);
// The generated asset folder of this build.
std::filesystem::path assetPath(const std::string& relative = "");

// A fresh folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
