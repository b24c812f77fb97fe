// Dragging and flinging the level map: the camera marker moves against the
// finger and the clouds' marker two thirds as far, within the map's bounds.
#include "MetaFixture.h"
#include "engine/media/Sprite.h"
#include "meta/LevelChooseLayer.h"

namespace {

// Left of every level button and below the heads-up display's buttons.
constexpr float kX = 15;

class MapCameraTest : public meta_testing::MetaFixture {
 protected:
  void SetUp() override {
    MetaFixture::SetUp();
    if (IsSkipped()) return;
    map = showMap();
    ASSERT_NE(map, nullptr);
    advance(0.5);
  }
  float markerY() const { return map->getCameraMarker()->getPositionY(); }
  float cloudMarkerY() const { return map->getCloudCameraMarker()->getPositionY(); }
  void move(float y) {
    touchMove(kX, y);
    frames(2);
  }

  LevelChooseLayer* map = nullptr;
};

TEST_F(MapCameraTest, MoveStepsMoveTheMarkersAgainstTheFingerAndOnlyStepsOfSevenPointsMakeADrag) {
  ASSERT_FLOAT_EQ(markerY(), 100) << "40 above the first button";
  touchDown(kX, 300);
  frames(1);
  EXPECT_FLOAT_EQ(markerY(), 401) << "below the lower bound a touch puts it one above it";
  EXPECT_FLOAT_EQ(cloudMarkerY(), 100);

  struct Step {
    float fingerY;
    float marker;
    float cloudMarker;  // (-2m) / 3 in whole points
    bool dragging;
  };
  for (Step step : {Step{290.5f, 410, 106, true}, Step{283.5f, 417, 110, true}, Step{280, 420, 112, false}}) {
    move(step.fingerY);
    EXPECT_FLOAT_EQ(markerY(), step.marker) << step.fingerY;
    EXPECT_FLOAT_EQ(cloudMarkerY(), step.cloudMarker) << step.fingerY;
    EXPECT_EQ(map->isDragging(), step.dragging) << step.fingerY;
  }
  touchUp(kX, 280);
  advance(0.5);
  EXPECT_FLOAT_EQ(markerY(), 420) << "the last step was under 7 points: no fling";
  // The map layer shows the marker at the screen's middle.
  EXPECT_FLOAT_EQ(map->getMapLayer()->getPositionY(), 400 - 420);
}

TEST_F(MapCameraTest, ALiftAfterADragFlingsAndTheFlagCarriesOverToATouchWithoutMoves) {
  touchDown(kX, 300);
  frames(1);
  move(250);  // the marker 401 -> 451, the clouds' 100 -> 133
  touchUp(kX, 250);
  frames(1);
  // v = -50 x 1.8 = -90: 90 points in 0.1 s under an ease-in.
  advance(0.05);
  EXPECT_GT(markerY(), 451);
  EXPECT_LT(markerY(), 541);
  advance(0.1);
  EXPECT_FLOAT_EQ(markerY(), 541);
  EXPECT_FLOAT_EQ(cloudMarkerY(), 193);

  // No move in this touch: the flag of the last one still stands, v = 100 x 1.8.
  touchDown(kX, 200);
  frames(1);
  touchUp(kX, 300);
  advance(0.4);
  EXPECT_FLOAT_EQ(markerY(), 541 - 180);
  EXPECT_FLOAT_EQ(cloudMarkerY(), 193 - 120);
}

TEST_F(MapCameraTest, TheMarkerStopsOnTheBoundsItPasses) {
  touchDown(kX, 300);
  frames(1);
  move(320);  // the finger goes up: the marker comes down to 381
  EXPECT_FLOAT_EQ(markerY(), 381);
  move(340);  // below the lower bound it may not go farther down
  EXPECT_FLOAT_EQ(markerY(), 400);
  move(330);  // ...but it may come back up
  EXPECT_FLOAT_EQ(markerY(), 410);
  touchUp(kX, 330);
  advance(0.5);

  const float upper = map->getMapHeight() - 400.0f;
  map->getCameraMarker()->setPositionY(upper + 500);  // where a fling may leave it
  touchDown(kX, 300);
  frames(1);
  EXPECT_FLOAT_EQ(markerY(), upper) << "a touch puts it back on the upper bound";
  frames(1);
  EXPECT_FLOAT_EQ(map->getMapLayer()->getPositionY(), 800.0f - map->getMapHeight()) << "the top of the map";
  move(280);  // going farther up is refused
  EXPECT_FLOAT_EQ(markerY(), upper);
  move(300);
  EXPECT_FLOAT_EQ(markerY(), upper - 20);
  touchUp(kX, 300);
}

}  // namespace
