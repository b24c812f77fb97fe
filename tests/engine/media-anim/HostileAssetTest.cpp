// Animation and particle files that once hung a frame, overflowed the stack or
// turned numbers too large for a float into undefined conversions. Each must
// load as refused or as a harmless system, and a frame must stay a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "AnimFixture.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/particles/ParticleSystem.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

class HostileAssetTest : public testing_support::AnimFixture {};

TEST_F(HostileAssetTest, ALoopShorterThanAFrameTimeEndsEachFrameAndReportsBoundedCycles) {
  // Each duration is far below a frame of 1/60 s. One frame spans about 167 loops of 1e-4 s and
  // more than 16,000 of 1e-6 s, and for a duration of 0 the number of loops has no end, so the
  // player needs a limit of its own.
  for (const char* duration : {"0", "1e-7", "1e-6", "2e-6", "1e-4"}) {
    SCOPED_TRACE(duration);
    // Each pass registers an animation under the same name, "A", so the data of the previous
    // duration has to go before the new file is read.
    ArmatureDataManager::instance().removeAll();
    writeAsset("Hostile/Loop.ExportJson",
               std::string(R"({"format":"ludora-armature","version":1,"name":"A","size":[1,1],"movements":[)") +
                   R"({"name":"m","duration":)" + duration + R"(,"loop":true,"frames":["Blink_1.png"]}]})");
    ASSERT_TRUE(ArmatureDataManager::instance().registerAnimation("Export/Blink0.png", "Export/Blink0.plist",
                                                                  "Hostile/Loop.ExportJson"));
    Armature* armature = Armature::create("A");
    ASSERT_NE(armature, nullptr);
    int cycles = 0;
    // The callback keeps a reference to the local counter, which is why the armature is taken out
    // of the scene before the pass ends.
    armature->getAnimation()->setMovementEventCallback([&cycles](Armature*, MovementEventType type, const std::string&) {
      if (type == MovementEventType::LoopComplete) ++cycles;
    });
    scene()->addChild(armature);
    ASSERT_TRUE(armature->getAnimation()->playByIndex(0));
    // Real time is measured here because the virtual clock advances by the same amount however
    // long a frame takes to compute.
    auto started = std::chrono::steady_clock::now();
    frames(10);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    // Ten frames may fall one completion short but no more. The upper limit is the per-frame cap
    // times the ten frames.
    EXPECT_GE(cycles, 9) << "a loop still completes";
    EXPECT_LE(cycles, 10 * ArmatureAnimation::kMostLoopsPerFrame);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    armature->removeFromParent();
  }
  // The file found by attack loads and plays too.
  ArmatureDataManager::instance().removeAll();
  ASSERT_TRUE(ArmatureDataManager::instance().registerAnimation("Export/Blink0.png", "Export/Blink0.plist",
                                                                "Hostile/TinyLoop.ExportJson"));
  Armature* found = Armature::create("A");
  scene()->addChild(found);
  ASSERT_TRUE(found->getAnimation()->playByIndex(0));
  frames(3);
  EXPECT_TRUE(found->getAnimation()->isPlaying());
}

TEST_F(HostileAssetTest, AnimationNumbersBeyondAFloatOrNestingWithoutEndAreRefused) {
  // The text stops inside the open movements array. Most cases add one movement and close the
  // brackets; the nesting case goes on opening them instead.
  const std::string head = R"({"format":"ludora-armature","version":1,"name":"A","size":[1,1],"movements":[)";
  struct Case {
    const char* what;
    std::string json;
  };
  // 1e39 is a valid JSON number and fits a double, but the largest float is about 3.4e38, so the
  // refusal has to come before the value is narrowed. The scale case does the same on the negative
  // side. The 200,000 brackets would exhaust the stack of a parser that recursed once for each.
  const std::vector<Case> cases{
      {"opacity", head + R"({"name":"m","duration":1,"tween":{"picture":"p.png","from":{"opacity":1e39}}}]})"},
      {"scale", head + R"({"name":"m","duration":1,"tween":{"picture":"p.png","to":{"scale":-1e300}}}]})"},
      {"duration", head + R"({"name":"m","duration":1e39,"frames":["p.png"]}]})"},
      {"blend", head + R"({"name":"m","duration":1,"blend":1e39,"frames":["p.png"]}]})"},
      {"size", R"({"format":"ludora-armature","version":1,"name":"A","size":[1e39,1],"movements":[]})"},
      {"nesting", head + std::string(200000, '[')},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ArmatureData::fromJson(c.json, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  testing_support::LogCapture log;
  // A refused file must also leave nothing registered, so creating "A" afterwards has to fail.
  EXPECT_FALSE(ArmatureDataManager::instance().registerAnimation("Hostile/HugeOpacity.ExportJson"));
  EXPECT_EQ(Armature::create("A"), nullptr);
}

TEST_F(HostileAssetTest, ParticleNumbersBeyondAFloatReadAsLeftOutAndEmissionStaysBounded) {
  RefPtr<ParticleSystem> colour = ParticleSystem::create("Hostile/HugeColour.plist");
  ASSERT_NE(colour, nullptr);
  // An oversized colour value counts as absent and leaves 0, while the rest of the file still
  // makes a system.
  EXPECT_EQ(colour->getSettings().startColor.r, 0);
  EXPECT_EQ(colour->getSettings().startColorVariance.r, 0);

  RefPtr<ParticleSystem> brief = ParticleSystem::create("Hostile/TinyLifespan.plist");
  ASSERT_NE(brief, nullptr);
  // The rate is the particle limit divided by the lifespan, so a lifespan close to zero could push
  // it past the range of a float.
  EXPECT_TRUE(std::isfinite(brief->getSettings().emissionRate()));

  for (ParticleSystem* system : {colour.get(), brief.get()}) {
    scene()->addChild(system);
    frames(30);
    // The limit has to hold after half a second of emission, however high the rate. The cast is
    // there because the count is unsigned and the setting is not.
    EXPECT_LE(system->getParticleCount(), static_cast<std::size_t>(system->getSettings().maxParticles));
    drawNow();
  }
}

}  // namespace
