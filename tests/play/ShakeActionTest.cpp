/*
 * Checks the shake action on a single node, first step by step with scripted random draws, then as
 * a running action with real frames. An update moves the node away from its starting point by two
 * random amounts that grow with the elapsed fraction, and stopping puts it back exactly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "play/ShakeAction.h"
#include "support/EngineFixture.h"

namespace {

constexpr int kHalf = 1 << 30;     // draws as fractions of 2^31
constexpr int kQuarter = 1 << 29;

class ShakeActionTest : public testing_support::EngineFixture {
 protected:
  void script(std::vector<int> draws) { engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::move(draws))); }
};

TEST_F(ShakeActionTest, EachStepOffsetsTheStartByDrawsScaledWithTheElapsedFraction) {
  struct Case {
    float strength;
    float t;
    int drawX;
    int drawY;
    engine::Vec2 expected;
  };
  // A draw d gives the offset (2d - 1) * strength * t. In the third case the reach is 10 * 0.5 =
  // 5, so draws of 0.75 and 0.25 give +2.5 and -2.5.
  const Case cases[] = {
      {10, 0, 0, 0, {100, 200}},                          // nothing at the start
      {10, 1, 0, kHalf, {90, 200}},                       // full strength: the lowest draw is -strength
      {10, 0.5f, kHalf + kQuarter, kQuarter, {102.5f, 197.5f}},  // x is drawn first
      {0, 1, 0, 0, {100, 200}},                           // no strength, no movement
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "strength " << c.strength << " t " << c.t);
    engine::RefPtr<engine::Node> node(engine::Node::create());
    node->setPosition(100, 200);
    ShakeAction* shake = ShakeAction::create(1, c.strength);
    ASSERT_NE(shake, nullptr);
    // The action is driven by hand and never handed to the node, so the test has to hold its own
    // reference.
    engine::RefPtr<ShakeAction> kept(shake);
    shake->startWithTarget(node.get());
    script({c.drawX, c.drawY});
    shake->update(c.t);
    EXPECT_FLOAT_EQ(node->getPositionX(), c.expected.x);
    EXPECT_FLOAT_EQ(node->getPositionY(), c.expected.y);
    shake->stop();
    EXPECT_EQ(node->getPosition(), engine::Vec2(100, 200));
  }
}

TEST_F(ShakeActionTest, ARunningShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
  engine::Node* node = engine::Node::create();
  scene()->addChild(node);
  node->setPosition(50, 60);
  node->runAction(ShakeAction::create(0.5f, 5));
  bool moved = false;
  // These 25 frames last about 0.42 s, so the shake of 0.5 s is still running at the end of the
  // loop.
  for (int frame = 0; frame < 25; ++frame) {
    frames(1);
    EXPECT_LE(std::abs(node->getPositionX() - 50), 5.0f);
    EXPECT_LE(std::abs(node->getPositionY() - 60), 5.0f);
    // The bounds alone would also hold for a node that never moved.
    moved = moved || node->getPosition() != engine::Vec2(50, 60);
  }
  EXPECT_TRUE(moved);
  advance(0.2);
  EXPECT_EQ(node->getPosition(), engine::Vec2(50, 60));

  // Stopped early, the node is put back too.
  node->runAction(ShakeAction::create(2, 5));
  // Ten frames are far short of the 2 s, so the return comes from the stop and not from the end of
  // the shake.
  frames(10);
  node->stopAllActions();
  EXPECT_EQ(node->getPosition(), engine::Vec2(50, 60));
}

}  // namespace
