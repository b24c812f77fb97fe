/*
 * Checks where a sprite's picture comes from: a file in the asset folder or a named frame in the
 * cache, written or added by the test itself.
 */
#include <gtest/gtest.h>

#include "engine/media/Sprite.h"
#include "support/MediaFixture.h"

namespace {

using namespace engine;

class SpriteTest : public testing_support::MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    writePicture("Fruit1.png", 52, 54);
    writePicture("Sheet.png", 256, 256);
  }
};

TEST_F(SpriteTest, AMissingPictureFailsCreationAndAFileGivesItsSize) {
  EXPECT_EQ(Sprite::create("Loading_Element_6.png"), nullptr);
  Sprite* fruit = Sprite::create("Fruit1.png");
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->getContentSize(), Size(52, 54));
  EXPECT_EQ(fruit->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // A name that is not found leaves the sprite on the picture it had.
  EXPECT_FALSE(fruit->setSpriteFrame("Missing.png"));
  EXPECT_EQ(fruit->getPictureName(), "Fruit1.png");
}

TEST_F(SpriteTest, AFrameOfTheCacheWinsOverAFileOfTheSameName) {
  Texture* sheet = TextureCache::instance().addImage("Sheet.png");
  // The file of this name is 52 x 54, so a size of 30 x 20 can only come from the cached frame.
  SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(sheet, Rect(10, 10, 30, 20)), "Fruit1.png");
  Sprite* fruit = Sprite::createWithSpriteFrameName("Fruit1.png");
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->getContentSize(), Size(30, 20));
  EXPECT_EQ(fruit->getSpriteFrame()->getTexture(), sheet);
}

}  // namespace
