// The generated pack as the engine reads it: every sheet, animation, particle
// system, font and picture of the manifest loads through the engine's own readers.
#include <gtest/gtest.h>

#include "engine/core/FileSystem.h"
#include "engine/media/Label.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "engine/media/particles/ParticleSystem.h"
#include "PackFiles.h"
#include "support/EngineFixture.h"
#include "support/Paths.h"

namespace {

using namespace engine;

// Loads the pack through the engine's own readers and compares the results with the manifest.
// Set-up points the file system at the asset folder. The tests then fill the shared caches for
// animation data, frames and textures, and tear-down empties them so that the next test has to
// load from the files again.
class EngineLoadsPackTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    FileSystem::instance().setAssetRoot(testing_support::assetPath().string());
  }
  void TearDown() override {
    // The caches are emptied while the engine is still up, before the base class tears it down.
    // Animation data and frames go before the textures they draw from.
    ArmatureDataManager::instance().removeAll();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAll();
    EngineFixture::TearDown();
  }
};

TEST_F(EngineLoadsPackTest, EveryPictureResolvesAndEverySheetFrameIsInTheCache) {
  // The sheet has to be loaded first, as the lookups by frame name below search the cache and not
  // the disk.
  ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("GumbloomPNG.plist"));
  for (const auto& entry : pack::manifest().entries) {
    if (!entry.isPicture()) continue;
    if (entry.inSheet()) {
      EXPECT_NE(SpriteFrameCache::instance().getSpriteFrameByName(entry.name), nullptr) << entry.name;
    }
    SpriteFrame* frame = resolvePicture(entry.name);
    // Stops the test on null, because the next line uses the pointer.
    ASSERT_NE(frame, nullptr) << entry.name;
    EXPECT_EQ(frame->getOriginalSize(), Size(entry.width, entry.height)) << entry.name;
  }
}

TEST_F(EngineLoadsPackTest, EveryAnimationRegistersAndPlaysEachMovementByIndexUnderItsName) {
  for (const auto* anim : pack::manifest().ofKind("anim")) {
    auto files = assetgen::animationFiles(*anim);
    // Registration comes before create, which finds the armature by name among the registered
    // data.
    ASSERT_TRUE(ArmatureDataManager::instance().registerAnimation(files.texture, files.sheet, files.data))
        << anim->name;
    Armature* armature = Armature::create(files.armature);
    ASSERT_NE(armature, nullptr) << files.armature;
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(armature->getAnimation()->getMovementCount(), anim->moves.size()) << anim->name;
    for (std::size_t i = 0; i < anim->moves.size(); ++i) {
      // The game plays movements by number, so position i in the data has to be entry i of the
      // manifest. The name check below catches a changed order.
      ASSERT_TRUE(armature->getAnimation()->playByIndex(static_cast<int>(i))) << anim->name << " " << i;
      EXPECT_EQ(armature->getAnimation()->getCurrentMovementName(), anim->moves[i].name) << anim->name << " " << i;
    }
  }
}

TEST_F(EngineLoadsPackTest, EveryParticleSystemAndFontLoads) {
  // A null result means that the file could not be loaded, for particle systems as for the fonts
  // below.
  for (const auto* particle : pack::manifest().ofKind("particle"))
    EXPECT_NE(ParticleSystem::create(particle->name), nullptr) << particle->name;
  for (const auto* font : pack::manifest().ofKind("font"))
    EXPECT_NE(Label::createWithBMFont(font->name, "0123456789"), nullptr) << font->name;
}

}  // namespace
