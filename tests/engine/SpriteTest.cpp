#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/FileSystem.h"
#include "engine/media/Sprite.h"
#include "support/EngineFixture.h"
#include "support/Paths.h"

namespace {

using namespace engine;

// The smallest valid PNG header chunk set a size reader needs.
void writePngHeader(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height) {
  std::ofstream out(path, std::ios::binary);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.write(reinterpret_cast<const char*>(signature), 8);
  const unsigned char lengthAndType[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  out.write(reinterpret_cast<const char*>(lengthAndType), 8);
  for (std::uint32_t value : {width, height}) {
    unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                              static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    out.write(reinterpret_cast<const char*>(bytes), 4);
  }
}

class SpriteTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    FileSystem::instance().setAssetRoot(folder.path().string());
    writePngHeader(folder / "Fruit1.png", 52, 54);
    writePngHeader(folder / "Sheet.png", 256, 256);
  }
  void TearDown() override {
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAll();
    EngineFixture::TearDown();
  }
  testing_support::TempDir folder;
};

TEST_F(SpriteTest, AMissingPictureFailsCreationAndAFileGivesItsSize) {
  EXPECT_EQ(Sprite::create("Loading_Element_6.png"), nullptr);
  Sprite* fruit = Sprite::create("Fruit1.png");
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->getContentSize(), Size(52, 54));
  EXPECT_EQ(fruit->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_FALSE(fruit->setSpriteFrame("Missing.png"));
  EXPECT_EQ(fruit->getPictureName(), "Fruit1.png");
}

TEST_F(SpriteTest, AFrameOfTheCacheWinsOverAFileOfTheSameName) {
  Texture* sheet = TextureCache::instance().addImage("Sheet.png");
  SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(sheet, Rect(10, 10, 30, 20)), "Fruit1.png");
  Sprite* fruit = Sprite::createWithSpriteFrameName("Fruit1.png");
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->getContentSize(), Size(30, 20));
  EXPECT_EQ(fruit->getSpriteFrame()->getTexture(), sheet);
}

}  // namespace
