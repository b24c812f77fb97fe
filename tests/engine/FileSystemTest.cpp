/*
 * Builds a small folder under the temporary directory, points the shared FileSystem at it and
 * checks that only an existing file yields text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FileSystem.h"

namespace {

TEST(FileSystemTest, AFolderIsNeitherFoundNorReadAsAFile) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("ludora-fs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(root / "Music");
  // The stream is a temporary, so it is flushed and closed before the file is read.
  std::ofstream(root / "Music" / "a.txt") << "text";
  engine::FileSystem& files = engine::FileSystem::instance();
  std::string saved = files.getAssetRoot();
  files.setAssetRoot(root.string());
  EXPECT_EQ(files.readText("Music/a.txt"), "text");
  EXPECT_FALSE(files.exists("Music"));
  EXPECT_EQ(files.readText("Music"), std::nullopt);
  EXPECT_EQ(files.readText("Music/missing.txt"), std::nullopt);
  files.setAssetRoot(saved);
  fs::remove_all(root);
}

}  // namespace
