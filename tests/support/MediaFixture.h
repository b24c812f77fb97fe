#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/EngineFixture.h"
#include "support/Paths.h"

namespace testing_support {

// Writes the start of a PNG file: enough for the engine, which reads only a
// picture's size (the pixels are left out).
void writePngHeader(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height);

// An engine fixture whose asset folder is a fresh folder holding a copy of
// tests/fixtures/media (a sprite sheet "sheet.plist" of "sheet.png" with
// frames "Fruit1.png" 32x32 and "Fruit2.png" 32x16, and a bitmap font
// "digits.fnt"). Tests may add files to it. Picture, frame and font caches
// start and end empty.
class MediaFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  const TempDir& assets() const { return assets_; }
  // Writes a file into the asset folder (creating its folders).
  void writeAsset(const std::string& name, const std::string& content);
  void writePicture(const std::string& name, std::uint32_t width, std::uint32_t height);

 private:
  TempDir assets_;
  std::string previousRoot_;
};

}  // namespace testing_support
