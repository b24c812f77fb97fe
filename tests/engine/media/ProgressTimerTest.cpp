/*
 * Checks how a percentage becomes the visible part of a picture, as a bar that grows along its
 * axes or as a radial sweep, and how progress actions drive that percentage over time. The tests
 * set up a timer around a sprite, set or animate its percentage, draw the scene and compare the
 * recorded geometry with expected rectangles, points or areas. A percentage of 0 is checked by the
 * absence of a draw call. The picture sizes written in SetUp are the base of the expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Actions.h"
#include "engine/media/ProgressTimer.h"
#include "support/MediaFixture.h"
#include "support/RecordingRenderer.h"

namespace {

using namespace engine;
using testing_support::DrawCall;

// Compares with a small tolerance, since the visible part is computed in floats and may miss a
// whole number by a rounding error.
void expectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.minX(), expected.minX(), 1e-4f);
  EXPECT_NEAR(actual.minY(), expected.minY(), 1e-4f);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-4f);
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-4f);
}

class ProgressTimerTest : public testing_support::MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    writePicture("EnergyCircle.png", 40, 100);
    writePicture("LuckyWheel_Progress.png", 100, 100);
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
  }
  ProgressTimer* barOf(const char* picture, Vec2 midpoint, Vec2 rate) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(picture));
    bar->setType(ProgressType::Bar);
    bar->setMidpoint(midpoint);
    bar->setBarChangeRate(rate);
    scene()->addChild(bar);
    return bar;
  }
  // Draws one frame and returns its single call. Read the result before drawing again, because the
  // next draw records anew.
  const DrawCall& drawOnly() {
    director().drawScene(renderer);
    return renderer.only();
  }
  testing_support::RecordingRenderer renderer;
};

TEST_F(ProgressTimerTest, AMissingPictureFailsAndThePercentageStaysWithin0And100) {
  // The missing file makes Sprite::create return null, and the timer's create must pass that
  // failure on as null.
  EXPECT_EQ(ProgressTimer::create(Sprite::create("Machine_7_Energe.png")), nullptr);
  ProgressTimer* bar = ProgressTimer::create(Sprite::create("EnergyCircle.png"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercentage(), 0);
  EXPECT_EQ(bar->getContentSize(), Size(40, 100));
  struct Case {
    float asked;
    float kept;
  };
  // NaN compares false with both limits, so an ordinary clamp would let it through; it has to end
  // up as 0.
  for (Case c : {Case{42.9f, 42.9f}, Case{100.1f, 100}, Case{-3, 0}, Case{100, 100},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    bar->setPercentage(c.asked);
    EXPECT_EQ(bar->getPercentage(), c.kept) << c.asked;
  }
}

TEST_F(ProgressTimerTest, ProgressToStartsFromTheCurrentPercentageAndEndsExactly) {
  ProgressTimer* bar = barOf("EnergyCircle.png", {0, 0}, {0, 1});
  bar->setPercentage(20);
  // The target is computed in float here and again in the check below, so the exact comparison
  // sees the same value on both sides.
  bar->runAction(ProgressTo::create(1, 3 * 14.3f));
  advance(0.5);
  // Halfway from 20 to 42.9 is about 31.45. The tolerance of 1 leaves room for time moving in
  // whole frames.
  EXPECT_NEAR(bar->getPercentage(), 20 + (3 * 14.3f - 20) / 2, 1.0f);
  advance(0.6);
  EXPECT_EQ(bar->getPercentage(), 3 * 14.3f);

  // A fill past the top stops at 100.
  bar->runAction(ProgressTo::create(0.2f, 100.1f));
  advance(0.3);
  EXPECT_EQ(bar->getPercentage(), 100);
  // A full meter: up to 99, then emptied to 0.
  bar->runAction(Sequence::create(ProgressTo::create(0.2f, 99), ProgressTo::create(2, 0)));
  // Half of the first step has run, so the value is near 99.5.
  advance(0.1);
  EXPECT_GT(bar->getPercentage(), 99);
  // At 0.25 s the second step has had about 0.05 of its 2 s, which puts the value near 96.5.
  advance(0.15);
  EXPECT_LT(bar->getPercentage(), 99);
  advance(2);
  EXPECT_EQ(bar->getPercentage(), 0);

  bar->setPercentage(5);
  // This action brings its own start, so the 5 set above must be gone after one frame and the
  // value just under 80.
  bar->runAction(ProgressFromTo::create(1, 80, 58));
  frames(1);
  EXPECT_GT(bar->getPercentage(), 79);
  advance(1);
  EXPECT_EQ(bar->getPercentage(), 58);
}

TEST_F(ProgressTimerTest, AStoppedFillStaysWhereItWas) {
  ProgressTimer* bar = barOf("EnergyCircle.png", {0, 0}, {0, 1});
  Action* fill = ProgressTo::create(0.3f, 60);
  // The tag is the only handle the later stop uses, so it is set before the action runs.
  fill->setTag(22);
  bar->runAction(fill);
  advance(0.1);
  bar->stopActionByTag(22);
  float stopped = bar->getPercentage();
  EXPECT_GT(stopped, 0);
  EXPECT_LT(stopped, 60);
  // Longer than the 0.2 s the fill had left, so an action still running would have changed the
  // value by now.
  advance(0.5);
  EXPECT_EQ(bar->getPercentage(), stopped);
}

// On each axis the shown share is 1 - rate + rate * percentage / 100, and the midpoint says where
// that share sits. From the right at 25 %, 10 of 40 pixels show, starting at 1 * (40 - 10) = 30.
// At half rate and 0 %, 1 - 0.5 leaves 50 of 100 pixels. Reversing a bottom bar moves its part to
// the top.
TEST_F(ProgressTimerTest, ABarShowsThePartOfItsPictureThatItsMidpointAndRateGive) {
  struct Case {
    const char* what;
    Vec2 midpoint;
    Vec2 rate;
    bool reverse;
    float percentage;
    Rect local;   // drawn part of the 40 x 100 picture, y up
    // The two rectangles differ in y by the flip of the axis: a part 25 high from y 0 has its
    // source top at 100 - 25 = 75.
    Rect source;  // same part in the picture's pixels, y down
  };
  const Case cases[] = {
      {"from the bottom", {0, 0}, {0, 1}, false, 25, {0, 0, 40, 25}, {0, 75, 40, 25}},
      {"from the left", {0, 1}, {1, 0}, false, 50, {0, 0, 20, 100}, {0, 0, 20, 100}},
      {"from the right", {1, 0}, {1, 0}, false, 25, {30, 0, 10, 100}, {30, 0, 10, 100}},
      {"from the top", {0, 1}, {0, 1}, false, 10, {0, 90, 40, 10}, {0, 0, 40, 10}},
      {"reversed bottom", {0, 0}, {0, 1}, true, 10, {0, 90, 40, 10}, {0, 0, 40, 10}},
      {"from the middle", {0.5f, 0.5f}, {1, 1}, false, 50, {10, 25, 20, 50}, {10, 25, 20, 50}},
      {"half rate", {0, 0}, {0, 0.5f}, false, 0, {0, 0, 40, 50}, {0, 50, 40, 50}},
      {"full", {0, 0}, {0, 1}, false, 100, {0, 0, 40, 100}, {0, 0, 40, 100}},
  };
  // One bar serves all the cases, so each case has to set all four properties or it would inherit
  // them from the one before.
  ProgressTimer* bar = barOf("EnergyCircle.png", {0, 0}, {0, 1});
  bar->setAnchorPoint({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setReverseDirection(c.reverse);
    bar->setPercentage(c.percentage);
    const DrawCall& call = drawOnly();
    EXPECT_EQ(call.kind, DrawCall::Kind::Texture);
    expectNear(call.local, c.local);
    expectNear(call.source, c.source);
  }
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({0, 1});
  // With the full rate nothing is left at 0 %, so no call is made, unlike the half rate case that
  // still shows half the picture.
  bar->setPercentage(0);
  director().drawScene(renderer);
  EXPECT_TRUE(renderer.calls().empty());
}

TEST_F(ProgressTimerTest, ABarOfASheetFrameTakesItsPartOfTheFrameWithTheSpritesLook) {
  ProgressTimer* bar = barOf("Fruit2.png", {0, 1}, {1, 0});  // 32 x 16 at (32, 0) of the sheet
  // Flip and blend mode are set on the inner sprite, opacity and colour on the timer itself; the
  // one draw call has to combine both.
  bar->getSprite()->setFlippedX(true);
  bar->getSprite()->setBlendMode(BlendMode::Additive);
  bar->setOpacity(128);
  bar->setColor({255, 0, 0});
  bar->setPercentage(25);
  const DrawCall& call = drawOnly();
  EXPECT_TRUE(call.texture.ends_with("sheet.png"));
  // The left quarter of the mirrored picture is the right quarter of the frame.
  EXPECT_EQ(call.source, Rect(32 + 24, 0, 8, 16));
  // Mirroring moves only the source. The drawn part still starts at the left, 25 % of 32 = 8
  // pixels wide.
  EXPECT_EQ(call.local, Rect(0, 0, 8, 16));
  EXPECT_TRUE(call.flipX);
  EXPECT_EQ(call.blend, BlendMode::Additive);
  EXPECT_EQ(call.tint, (Color4B{255, 0, 0, 128}));
}

// No type is set, so this also relies on radial being the default, turning about the picture's
// middle.
TEST_F(ProgressTimerTest, ARadialSweepTurnsClockwiseOrReversedFromStraightUp) {
  ProgressTimer* wheel = ProgressTimer::create(Sprite::create("LuckyWheel_Progress.png"));
  wheel->setPosition(200, 300);  // covers (150..250, 250..350)
  scene()->addChild(wheel);
  struct Case {
    float percentage;
    bool reverse;
    Vec2 shown;   // a point the sweep covers
    Vec2 hidden;  // a point it does not
  };
  // One percent is 3.6 degrees. 58 reversed turns 208.8 degrees, 28.8 past straight down. Seen
  // from the middle (200, 300), the point (210, 255) lies 12.5 degrees past it and is covered,
  // while (230, 255) lies 33.7 past it and is not.
  const Case cases[] = {
      {25, false, {220, 330}, {180, 330}},   // the top-right quarter
      {25, true, {180, 330}, {220, 330}},    // the top-left quarter
      {50, true, {160, 260}, {240, 260}},    // the left half
      {75, false, {160, 260}, {180, 330}},   // all but the top-left quarter
      {58, true, {210, 255}, {230, 255}},    // past the bottom by 8 %, counter-clockwise
      {42, true, {160, 300}, {190, 255}},    // short of the bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percentage << (c.reverse ? " reversed" : ""));
    wheel->setReverseDirection(c.reverse);
    wheel->setPercentage(c.percentage);
    const DrawCall& call = drawOnly();
    EXPECT_EQ(call.kind, DrawCall::Kind::Triangles);
    EXPECT_TRUE(call.covers(c.shown));
    EXPECT_FALSE(call.covers(c.hidden));
    // Area follows the percentage at whole quarters, as 25 gives 2500 of 10000, but not in
    // general: a sweep of 58 covers about 5687 of the square, not 5800.
    if (std::fmod(c.percentage, 25.0f) == 0) {
      EXPECT_NEAR(call.area(), 100 * 100 * c.percentage / 100, 0.01f);
    }
  }
  wheel->setPercentage(100);
  EXPECT_NEAR(drawOnly().area(), 100 * 100, 0.01f);
  // Texture coordinates follow the positions: the picture's top right is its pixel (100, 0).
  wheel->setReverseDirection(false);
  wheel->setPercentage(25);
  const DrawCall& quarter = drawOnly();
  // The loop checks texture coordinates only where a corner matches, so this flag makes the test
  // fail if the sweep never reaches the picture's corner.
  bool foundCorner = false;
  for (std::size_t i = 0; i < quarter.triangleCorners.size(); ++i)
    if (quarter.triangleCorners[i] == Vec2(250, 350)) {
      foundCorner = true;
      EXPECT_EQ(quarter.texCoords[i], Vec2(100, 0));
    }
  EXPECT_TRUE(foundCorner);
  wheel->setPercentage(0);
  director().drawScene(renderer);
  EXPECT_TRUE(renderer.calls().empty());
}

}  // namespace
