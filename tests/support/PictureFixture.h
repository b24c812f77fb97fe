#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/EngineFixture.h"
#include "support/Paths.h"

namespace testing_support {

// The smallest PNG file whose header gives a size: enough for the engine, which
// reads sizes from headers and leaves decoding to a drawing backend.
void writePngHeader(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height);

// An engine fixture whose asset folder is a fresh temporary folder that tests
// fill with pictures of chosen sizes; the picture caches are emptied after.
class PictureFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the picture (sub-folders included) into the asset folder.
  void addPicture(const std::string& name, std::uint32_t width, std::uint32_t height);
  const TempDir& assetFolder() const { return folder_; }

 private:
  TempDir folder_;
};

}  // namespace testing_support
