/*
 * Gives each test its own copy of the media files as asset root, with empty picture, frame and
 * font caches. SetUp and TearDown wrap those of EngineFixture and restore the earlier root at the
 * end. Pictures written here are bare PNG headers, which carry a size but no pixels.
 */
#include "support/MediaFixture.h"

#include <fstream>

#include "engine/core/FileSystem.h"
#include "engine/media/BMFont.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture.h"

namespace testing_support {
namespace {

void clearMediaCaches() {
  engine::SpriteFrameCache::instance().removeAll();
  engine::TextureCache::instance().removeAll();
  engine::BMFont::clearCache();
}

}  // namespace

void writePngHeader(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height) {
  std::ofstream out(path, std::ios::binary);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.write(reinterpret_cast<const char*>(signature), 8);
  // 13 is the full length of the IHDR data, of which only the first 8 bytes, width and height,
  // follow.
  const unsigned char lengthAndType[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  out.write(reinterpret_cast<const char*>(lengthAndType), 8);
  for (std::uint32_t value : {width, height}) {
    // PNG stores numbers with the high byte first: 480 is written as 0, 0, 1, 224. The file comes
    // to 24 bytes, with the width at offset 16 and the height at 20.
    unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                              static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    out.write(reinterpret_cast<const char*>(bytes), 4);
  }
}

void MediaFixture::SetUp() {
  EngineFixture::SetUp();
  clearMediaCaches();
  std::filesystem::copy(fixturePath("media"), assets_.path(), std::filesystem::copy_options::recursive);
  // The root is remembered before it is replaced, because the file system object outlives the
  // test.
  previousRoot_ = engine::FileSystem::instance().getAssetRoot();
  engine::FileSystem::instance().setAssetRoot(assets_.path().string());
}

void MediaFixture::TearDown() {
  // The engine goes first, so the scene lets go of its pictures before the caches are emptied.
  EngineFixture::TearDown();
  clearMediaCaches();
  engine::FileSystem::instance().setAssetRoot(previousRoot_);
}

void MediaFixture::writeAsset(const std::string& name, const std::string& content) {
  std::filesystem::path path = assets_ / name;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete on return.
  // An existing file is replaced.
  std::ofstream(path, std::ios::binary) << content;
}

void MediaFixture::writePicture(const std::string& name, std::uint32_t width, std::uint32_t height) {
  std::filesystem::path path = assets_ / name;
  std::filesystem::create_directories(path.parent_path());
  writePngHeader(path, width, height);
}

}  // namespace testing_support
