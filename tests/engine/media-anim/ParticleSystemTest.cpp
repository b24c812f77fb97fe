/*
 * Loads particle systems from small plist files and steps them on the virtual clock, checking
 * settings, lifetime, placement and use of randomness. Burst.plist stands for a finite emitter and
 * Trail.plist for an endless one, and the expected times and counts follow from their duration,
 * lifespan and rate. Placement is judged from the recorded draw calls, which drawnCentres() turns
 * into points, so a test hides one system when it wants to see the other.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AnimFixture.h"
#include "engine/core/IntervalActions.h"
#include "engine/media/particles/ParticleSystem.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

class ParticleSystemTest : public testing_support::AnimFixture {
 protected:
  // Centres of the particles drawn now, in design points.
  std::vector<Vec2> drawnCentres() {
    std::vector<Vec2> centres;
    // Calls are picked by texture name, so anything else in the scene is ignored, but two visible
    // systems that share Dot.png are returned mixed together.
    for (const auto& call : drawNow())
      if (call.texture.ends_with("Dot.png")) centres.push_back(centreOf(call));
    return centres;
  }
};

TEST_F(ParticleSystemTest, AMissingOrMalformedFileGivesNoSystem) {
  testing_support::LogCapture log;
  for (const char* file : {"Missing.plist", "NotAnEmitter.plist", "Broken.plist", "", "Sub"})
    EXPECT_EQ(ParticleSystem::create(file), nullptr) << file;
}

TEST_F(ParticleSystemTest, SettingsComeFromTheFileAndThePictureIsRelativeToIt) {
  ParticleSystem* burst = ParticleSystem::create("Burst.plist");
  ASSERT_NE(burst, nullptr);
  const ParticleSettings& settings = burst->getSettings();
  EXPECT_EQ(settings.maxParticles, 20);
  EXPECT_FLOAT_EQ(burst->getDuration(), 0.5f);
  // The file's limit of 20 particles over a life of 0.3 s gives about 66.7 a second, the rate that
  // just keeps the system full.
  EXPECT_FLOAT_EQ(settings.emissionRate(), 20 / 0.3f);
  EXPECT_EQ(settings.blend, BlendMode::Additive);
  EXPECT_EQ(settings.picture, "Dot.png");
  EXPECT_TRUE(burst->isActive());
  EXPECT_EQ(burst->getPositionType(), ParticleSystem::PositionType::Free);

  ParticleSystem* trail = ParticleSystem::create("Trail.plist");
  ASSERT_NE(trail, nullptr);
  EXPECT_LT(trail->getDuration(), 0) << "endless";
  EXPECT_EQ(trail->getSettings().blend, BlendMode::Normal);

  testing_support::LogCapture log;
  ParticleSystem* unseen = ParticleSystem::create("Sub/NoPicture.plist");
  ASSERT_NE(unseen, nullptr) << "a missing picture does not stop the system";
  // The stored path has the plist's folder put in front of it and is kept even though no such
  // picture exists. The log must name it exactly once.
  EXPECT_EQ(unseen->getSettings().picture, "Sub/Gone.png");
  EXPECT_EQ(log.count("Sub/Gone.png"), 1u);
}

TEST_F(ParticleSystemTest, AFiniteSystemRemovesItselfOnceItsDurationHasPassedAndItsLastParticleHasDied) {
  // These references keep the systems alive after they leave the scene, so getParent() can still
  // be asked once a system has removed itself.
  RefPtr<ParticleSystem> removing = ParticleSystem::create("Burst.plist");
  RefPtr<ParticleSystem> staying = ParticleSystem::create("Burst.plist");
  RefPtr<ParticleSystem> unseen = ParticleSystem::create("Sub/NoPicture.plist");
  removing->setAutoRemoveOnFinish(true);
  unseen->setAutoRemoveOnFinish(true);
  for (ParticleSystem* system : {removing.get(), staying.get(), unseen.get()}) scene()->addChild(system);

  advance(0.25);
  EXPECT_TRUE(removing->isActive());
  EXPECT_GT(removing->getParticleCount(), 0u);
  advance(0.26);  // the 0.5 s of emission have passed; the last particles live 0.3 s more
  EXPECT_FALSE(removing->isActive());
  EXPECT_GT(removing->getParticleCount(), 0u);
  EXPECT_EQ(removing->getParent(), scene());

  ASSERT_TRUE(advanceUntil(2, [&] { return removing->getParent() == nullptr; }));
  // Emission lasts 0.5 s and the last particles live 0.3 s, which makes 0.8 s, with two frames of
  // slack. now() is compared directly, so this relies on the clock starting at zero for the test.
  EXPECT_NEAR(now(), 0.8, 2.0 / 60);
  EXPECT_EQ(unseen->getParent(), nullptr) << "a system without a picture keeps its time";
  EXPECT_TRUE(staying->isFinished());
  EXPECT_EQ(staying->getParent(), scene()) << "only systems asked to remove themselves leave";
}

TEST_F(ParticleSystemTest, AnEndlessSystemStaysFullUntilStoppedAndCanStartOver) {
  RefPtr<ParticleSystem> trail = ParticleSystem::create("Trail.plist");
  // Automatic removal is on from the start but must have no effect while the system is endless; it
  // matters only after stopSystem() below.
  trail->setAutoRemoveOnFinish(true);
  scene()->addChild(trail.get());
  advance(10);
  EXPECT_TRUE(trail->isActive());
  // 30 a second for 2 s lives: full, give or take the one due this frame.
  EXPECT_GE(trail->getParticleCount(), 59u);
  EXPECT_LE(trail->getParticleCount(), 60u);

  // A reset drops the living particles at once and emits afresh. Three frames are 0.05 s, which at
  // 30 a second is time for about one and a half particles.
  trail->resetSystem();
  EXPECT_EQ(trail->getParticleCount(), 0u);
  frames(3);
  EXPECT_TRUE(trail->isActive());
  EXPECT_GT(trail->getParticleCount(), 0u);

  // Three seconds exceed the 2 s life, so the system is full again when it stops. After 1.9 s the
  // youngest particles still have about 0.1 s left; 0.2 s later they are dead and the system
  // leaves the scene.
  advance(3);
  trail->stopSystem();
  EXPECT_FALSE(trail->isActive());
  advance(1.9);
  EXPECT_GT(trail->getParticleCount(), 0u) << "stopping lets the particles live out their lives";
  EXPECT_EQ(trail->getParent(), scene());
  advance(0.2);
  EXPECT_EQ(trail->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyWereEmittedWhileRelativeOnesFollowTheEmitter) {
  Node* layer = Node::create();
  layer->setPosition(0, 100);
  scene()->addChild(layer);
  ParticleSystem* free = ParticleSystem::create("Trail.plist");
  ParticleSystem* relative = ParticleSystem::create("Trail.plist");
  relative->setPositionType(ParticleSystem::PositionType::Relative);
  // Both emitters take the same path, from x 100 to 300 in one second, inside a layer raised by
  // 100, so the position type is the only difference between them.
  for (ParticleSystem* system : {free, relative}) {
    system->setPosition(100, 0);
    system->runAction(MoveTo::create(1, {300, 0}));
    layer->addChild(system);
  }
  advance(1);
  // The systems draw the same picture, so one is hidden to keep its particles out of the list.
  relative->setVisible(false);
  std::vector<Vec2> trail = drawnCentres();
  ASSERT_GT(trail.size(), 20u);
  // After one second no particle has reached the end of its 2 s life, so the trail spans the whole
  // path. The emitter covers about 6.7 points between two emissions at 30 a second, which the
  // tolerance of 10 allows for.
  auto [left, right] = std::minmax_element(trail.begin(), trail.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  EXPECT_NEAR(left->x, 100, 10);
  EXPECT_NEAR(right->x, 300, 10);
  for (Vec2 centre : trail) EXPECT_NEAR(centre.y, 100, 0.01);

  // The trail lies in the parent's space: it moves with the parent, not with the emitter.
  layer->setPosition(0, 150);
  // No time passes after the two moves, so no new particle appears at x 400. The old ones rise by
  // 50 with the layer and stay left of 310.
  free->setPosition(400, 0);
  for (Vec2 centre : drawnCentres()) {
    EXPECT_NEAR(centre.y, 150, 0.01);
    EXPECT_LT(centre.x, 310);
  }

  free->setVisible(false);
  relative->setVisible(true);
  std::vector<Vec2> attached = drawnCentres();
  ASSERT_GT(attached.size(), 20u);
  // The emitter stopped at x 300 in a layer now at y 150. Exact equality is possible only while
  // Trail.plist gives its particles no movement or spread of their own.
  for (Vec2 centre : attached) EXPECT_EQ(centre, Vec2(300, 150));
}

TEST_F(ParticleSystemTest, SpreadNeverDrawsFromTheGamesRandomSource) {
  auto scripted = std::make_unique<ScriptedRandom>(std::vector<int>{7});
  // The reference is taken before ownership moves to setRandomSource(), so the number of draws can
  // still be read. One second covers the burst's full 0.8 s.
  ScriptedRandom& game = *scripted;
  setRandomSource(std::move(scripted));
  scene()->addChild(ParticleSystem::create("Burst.plist"));
  advance(1);
  EXPECT_EQ(game.drawn(), 0u);
}

}  // namespace
