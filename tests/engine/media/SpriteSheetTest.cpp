/*
 * Checks how sprite sheets enter the shared frame cache and how sprites then find their pictures
 * by name. The tests write pictures and property lists as assets, load them through the cache and
 * look up frames or create sprites from them. The cache is a singleton, and the tests count on
 * finding it without frames from an earlier test. A sheet is expected to load as a whole or not at
 * all.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/media/Sprite.h"
#include "support/LogCapture.h"
#include "support/MediaFixture.h"

namespace {

using namespace engine;

class SpriteSheetTest : public testing_support::MediaFixture {
 protected:
  SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }
};

TEST_F(SpriteSheetTest, AFrameOfALoadedSheetWinsOverTheFileOfTheSameName) {
  // The file is given another size than the sheet's 32 x 32 frame of the same name, so the content
  // size tells which of the two a sprite took.
  writePicture("Fruit1.png", 52, 54);
  Sprite* before = Sprite::create("Fruit1.png");
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->getContentSize(), Size(52, 54));

  ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet.plist"));
  Sprite* fruit = Sprite::create("Fruit1.png");
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->getContentSize(), Size(32, 32));
  EXPECT_TRUE(fruit->getSpriteFrame()->getTexture()->getPath().ends_with("sheet.png"));
  SpriteFrame* second = cache().getSpriteFrameByName("Fruit2.png");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getRect(), Rect(32, 0, 32, 16));
  // A name that is neither a frame nor a file still fails.
  EXPECT_EQ(Sprite::create("Fruit3.png"), nullptr);
  // The sprite made before the sheet keeps its picture.
  EXPECT_EQ(before->getContentSize(), Size(52, 54));
}

// A second load must succeed without building new frames, since sprites and callers may still hold
// pointers to the first ones.
TEST_F(SpriteSheetTest, LoadingASheetAgainKeepsItsFrames) {
  ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet.plist"));
  SpriteFrame* first = cache().getSpriteFrameByName("Fruit1.png");
  Sprite* fruit = Sprite::create("Fruit1.png");
  ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet.plist"));
  // Compares pointers, not rectangles: an equal but newly made frame would not do.
  EXPECT_EQ(cache().getSpriteFrameByName("Fruit1.png"), first);
  EXPECT_EQ(fruit->getSpriteFrame(), first);
  EXPECT_TRUE(cache().isSheetLoaded("sheet.plist"));
}

TEST_F(SpriteSheetTest, AFrameNameAlreadyKnownKeepsItsFrame) {
  writePicture("Other.png", 8, 8);
  SpriteFrame* own = SpriteFrame::create(TextureCache::instance().addImage("Other.png"), Rect(0, 0, 8, 8));
  // Registered before the sheet is loaded, so the sheet's own Fruit2.png meets a name already
  // taken and has to give way.
  cache().addSpriteFrame(own, "Fruit2.png");
  ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet.plist"));
  EXPECT_EQ(cache().getSpriteFrameByName("Fruit2.png"), own);
  // The clash skips that one name only; the other frames of the sheet still come in.
  EXPECT_NE(cache().getSpriteFrameByName("Fruit1.png"), nullptr);
}

TEST_F(SpriteSheetTest, ASheetInAFolderFindsItsPictureThere) {
  writePicture("Export/anim10.png", 40, 40);
  // The picture is named without its folder, so it has to be looked up beside the property list,
  // as Export/anim10.png. The rectangle is written with spaces inside its braces, which the parser
  // must accept.
  writeAsset("Export/anim10.plist",
             "<plist version=\"1.0\"><dict><key>frames</key><dict>"
             "<key>anim1_a.png</key><dict><key>frame</key><string>{{ 4, 4 }, { 20, 10 }}</string></dict>"
             "</dict><key>metadata</key><dict><key>textureFileName</key><string>anim10.png</string></dict>"
             "</dict></plist>");
  ASSERT_TRUE(cache().addSpriteFramesWithFile("Export/anim10.plist"));
  SpriteFrame* frame = cache().getSpriteFrameByName("anim1_a.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getRect(), Rect(4, 4, 20, 10));
  EXPECT_TRUE(frame->getTexture()->getPath().ends_with("Export/anim10.png"));
}

// A good frame listed first, then the case's own frames and metadata.
std::string sheetWith(const std::string& frames, const std::string& metadata) {
  // Good.png comes before the case's own frames, so a loader that stored frames while still
  // reading would leave it behind when a later frame fails.
  return "<plist version=\"1.0\"><dict><key>frames</key><dict>"
         "<key>Good.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>" +
         frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// Each case breaks one thing, and the whole sheet must then be refused, including the good frame
// listed first.
TEST_F(SpriteSheetTest, AMissingOrMalformedSheetLoadsNothing) {
  const std::string picture = "<key>textureFileName</key><string>sheet.png</string>";
  struct Case {
    const char* what;
    std::string text;  // empty: the file is not written
  };
  // The rectangles fail for different reasons: {8} lacks a height, a is no number, {60,0} with
  // width 8 reaches 68 and so passes the right edge, and {0,8} has no width. A rotated frame is
  // refused even though its rectangle is valid.
  const Case cases[] = {
      {"missing file", ""},
      {"not XML", "{{0,0},{8,8}}"},
      {"not a property list of frames", "<plist version=\"1.0\"><array/></plist>"},
      {"no picture named", sheetWith("", "")},
      {"picture missing", sheetWith("", "<key>textureFileName</key><string>nothere.png</string>")},
      {"frame rect short", sheetWith("<key>Bad.png</key><dict><key>frame</key><string>{{0,0},{8}}</string></dict>",
                                     picture)},
      {"frame rect not numbers",
       sheetWith("<key>Bad.png</key><dict><key>frame</key><string>{{a,0},{8,8}}</string></dict>", picture)},
      {"frame without rect", sheetWith("<key>Bad.png</key><dict/>", picture)},
      {"frame outside the picture",
       sheetWith("<key>Bad.png</key><dict><key>frame</key><string>{{60,0},{8,8}}</string></dict>", picture)},
      {"empty frame", sheetWith("<key>Bad.png</key><dict><key>frame</key><string>{{0,0},{0,8}}</string></dict>",
                                picture)},
      {"rotated frame",
       sheetWith("<key>Bad.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
                 "<key>rotated</key><true/></dict>",
                 picture)},
  };
  testing_support::LogCapture log;
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own file name, so no case can be answered from what was remembered about
    // another.
    std::string name = "case" + std::to_string(index++) + ".plist";
    if (!c.text.empty()) writeAsset(name, c.text);
    EXPECT_FALSE(cache().addSpriteFramesWithFile(name));
    EXPECT_FALSE(cache().isSheetLoaded(name));
    // The cache is not emptied between cases, so a frame leaked by one case would show up in the
    // later ones too.
    EXPECT_EQ(cache().getSpriteFrameByName("Good.png"), nullptr);
  }
  // The well-formed control case loads.
  writeAsset("good.plist", sheetWith("", picture));
  // Shows that the text built by sheetWith is good in itself, so the failures above come from what
  // each case changed.
  EXPECT_TRUE(cache().addSpriteFramesWithFile("good.plist"));
  EXPECT_NE(cache().getSpriteFrameByName("Good.png"), nullptr);
}

}  // namespace
