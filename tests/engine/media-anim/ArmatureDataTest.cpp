/*
 * Covers the way from an animation file to an armature: parsing JSON into armature data, storing
 * that data by name along with its picture frames, and creating armatures from the store. The
 * parsing tests work on strings alone, while the registration tests need the fixture's asset
 * folder and emptied store. The store is one shared instance, so what a test registers would
 * otherwise be found by the next.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/media/armature/Armature.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// Wraps movement objects in an otherwise valid header, so that a refusal can be traced to the
// movement. Text in extra goes before the movements member and has to bring its own trailing
// comma.
std::string animationFile(const std::string& movements, const std::string& extra = "") {
  return R"({"format": "ludora-armature", "version": 1, "name": "A", "size": [10, 20], )" + extra +
         R"("movements": [)" + movements + "]}";
}

TEST(ArmatureDataTest, AFileThatDoesNotFitTheFormatIsRefused) {
  const std::string frames = R"("frames": ["a.png"])";
  struct Case {
    const char* what;
    std::string json;
  };
  // Each entry breaks one rule. A movement needs a name, a duration that is not negative, and
  // either frames or a tween but not both. A loop of 1 is refused because only a JSON true or
  // false counts as a flag.
  const std::vector<Case> cases{
      {"not JSON", "{\"format\": "},
      {"another format", R"({"format": "other", "version": 1, "name": "A", "size": [1, 1], "movements": []})"},
      {"another version", R"({"format": "ludora-armature", "version": 2, "name": "A", "size": [1, 1],
                             "movements": []})"},
      {"no name", R"({"format": "ludora-armature", "version": 1, "size": [1, 1], "movements": []})"},
      {"size of one number", R"({"format": "ludora-armature", "version": 1, "name": "A", "size": [1],
                                "movements": []})"},
      {"no movements", R"({"format": "ludora-armature", "version": 1, "name": "A", "size": [1, 1]})"},
      {"movement without duration", animationFile(R"({"name": "m", )" + frames + "}")},
      {"negative duration", animationFile(R"({"name": "m", "duration": -1, )" + frames + "}")},
      {"movement without name", animationFile(R"({"duration": 1, )" + frames + "}")},
      {"loop that is not a flag", animationFile(R"({"name": "m", "duration": 1, "loop": 1, )" + frames + "}")},
      {"nothing to show", animationFile(R"({"name": "m", "duration": 1})")},
      {"frames and a tween",
       animationFile(R"({"name": "m", "duration": 1, )" + frames + R"(, "tween": {"picture": "a.png"}})")},
      {"empty frames", animationFile(R"({"name": "m", "duration": 1, "frames": []})")},
      {"tween without picture", animationFile(R"({"name": "m", "duration": 1, "tween": {"from": {}}})")},
      {"tween value not a number", animationFile(R"({"name": "m", "duration": 1,
                                                    "tween": {"picture": "a.png", "to": {"scale": "big"}}})")},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ArmatureData::fromJson(c.json, error)) << c.what;
    // A refusal has to give a reason, since the caller gets no data to inspect.
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(ArmatureDataTest, MembersLeftOutTakeTheirDefaults) {
  std::string error;
  auto data = ArmatureData::fromJson(animationFile(R"({"name": "a", "duration": 0.5, "frames": ["a.png"]},
                       {"name": "b", "duration": 1, "loop": true, "blend": 0.2,
                        "tween": {"picture": "b.png", "to": {"opacity": 0}}},
                       {"name": "a", "duration": 2, "frames": ["c.png"]})"),
                                     error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->size, Size(10, 20));
  EXPECT_TRUE(data->texture.empty());
  ASSERT_EQ(data->movements.size(), 3u);
  EXPECT_FALSE(data->movements[0].loop);
  EXPECT_EQ(data->movements[0].blend, 0);
  EXPECT_EQ(data->indexOf("a"), 0) << "the first of two movements with one name";
  EXPECT_EQ(data->indexOf("none"), -1);
  // A movement may have no tween, so dereferencing is valid only for one that was given it, here
  // the second.
  const MovementTween& tween = *data->movements[1].tween;
  EXPECT_EQ(tween.from.scale, 1);
  EXPECT_EQ(tween.from.opacity, 255);
  EXPECT_EQ(tween.to.opacity, 0);
  EXPECT_EQ(tween.to.scale, 1);
  TweenPose middle = tween.from.towards(tween.to, 0.5f);
  // Half-way from 255 to 0, kept as a fraction and not rounded to a whole opacity.
  EXPECT_FLOAT_EQ(middle.opacity, 127.5f);
}

class ArmatureRegistrationTest : public testing_support::AnimFixture {
 protected:
  ArmatureDataManager& store() { return ArmatureDataManager::instance(); }
};

TEST_F(ArmatureRegistrationTest, ATripleUsesTheFilesItGivesAndAFileAloneUsesTheFilesItNames) {
  // The animation file names a texture and sheet that do not exist; the triple's own are used.
  EXPECT_TRUE(store().registerAnimation("Export/Glow0.png", "Export/Glow0.plist", "Export/Glow.ExportJson"));
  EXPECT_TRUE(store().isRegistered("GlowEffect")) << "stored under the file's name";
  // The key is the name written inside the file, GlowEffect, not the Glow of its path.
  EXPECT_FALSE(store().isRegistered("Glow"));
  EXPECT_NE(SpriteFrameCache::instance().getSpriteFrameByName("Glow_1.png"), nullptr);

  EXPECT_TRUE(store().registerAnimation("Export/Blink.ExportJson"));
  EXPECT_NE(SpriteFrameCache::instance().getSpriteFrameByName("Blink_0.png"), nullptr);
  Armature* blink = Armature::create("Blink");
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(blink->getContentSize(), Size(40, 40));
  EXPECT_EQ(blink->getAnimation()->getMovementCount(), 3u);
  // Creating an armature plays nothing, so no movement is current yet.
  EXPECT_EQ(blink->getAnimation()->getCurrentMovementName(), "");

  // Again: nothing is read twice and armatures made before keep working.
  auto before = store().find("Blink");
  EXPECT_TRUE(store().registerAnimation("Export/Blink.ExportJson"));
  EXPECT_TRUE(store().registerAnimation("Export/Blink0.png", "Export/Blink0.plist", "Export/Blink.ExportJson"));
  // An equal result means that the stored data was kept, not replaced, whichever form of
  // registration was repeated.
  EXPECT_EQ(store().find("Blink"), before);
}

TEST_F(ArmatureRegistrationTest, AMissingOrDamagedFileIsSkippedAndAnUnregisteredNameMakesNoArmature) {
  testing_support::LogCapture log;
  EXPECT_FALSE(store().registerAnimation("Export/Missing0.png", "Export/Missing0.plist", "Export/Missing.ExportJson"));
  EXPECT_FALSE(store().registerAnimation("Export/Damaged.ExportJson"));
  EXPECT_FALSE(store().registerAnimation("Export/Missing.ExportJson"));
  // A folder and empty paths fail in the same way as a missing file, with a false result.
  EXPECT_FALSE(store().registerAnimation("Export"));
  EXPECT_FALSE(store().registerAnimation("", "", ""));
  EXPECT_FALSE(store().isRegistered("Damaged"));
  EXPECT_EQ(Armature::create("Missing"), nullptr);
  EXPECT_EQ(Armature::create("Damaged"), nullptr);
  EXPECT_EQ(Armature::create("Blink"), nullptr) << "not registered yet";
  // A minimum, because this path is tried twice above and may be logged for both.
  EXPECT_GE(log.count("Export/Missing.ExportJson"), 1u);

  // The next registration of a list still works.
  EXPECT_TRUE(store().registerAnimation("Export/Blink.ExportJson"));
  EXPECT_NE(Armature::create("Blink"), nullptr);

  // An animation whose pictures are missing still keeps its movements and time.
  EXPECT_FALSE(store().registerAnimation("Export/Gone0.png", "Export/Gone0.plist", "Export/Glow.ExportJson"));
  EXPECT_NE(Armature::create("GlowEffect"), nullptr);
}

}  // namespace
