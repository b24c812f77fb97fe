/*
 * Checks when Set_Drop_Flag clears cutRunning and when something on the board keeps it set. Each
 * case builds a fresh layer, sets the flag by hand, applies one change to the scene and calls the
 * method directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GravityFixture.h"

namespace {

using namespace play_testing;

class BlastPhaseEndTest : public GravityFixture {};

TEST_F(BlastPhaseEndTest, TheCutEndsUnlessARoadStepTheCreaturesColourBallsOrTheLevelsEndHoldIt) {
  struct Case {
    const char* what;
    std::function<void(BlastPlayingScene&)> adjust;
    bool ends;
  };
  // The callback is empty because only the timer's being scheduled matters; no time is advanced
  // here, so the 5 s do not run out.
  auto arm = [](const char* timer) {
    return [timer](BlastPlayingScene& scene) { scene.scheduleOnce(timer, [](float) {}, 5); };
  };
  // A road timer holds the cut only together with this flag, so the same timer is also tried
  // without it.
  auto withRoads = [](std::function<void(BlastPlayingScene&)> then) {
    return [then](BlastPlayingScene& scene) {
      scene.roads.roadsOnBoard = true;
      then(scene);
    };
  };
  auto withCreatures = [](std::function<void(BlastPlayingScene&)> then) {
    return [then](BlastPlayingScene& scene) {
      scene.board.butterflyKind = 2;
      then(scene);
    };
  };
  const Case cases[] = {
      {"nothing holds it", [](BlastPlayingScene&) {}, true},
      {"a road step about to start", withRoads(arm("RoadStartRollingSch")), false},
      {"a road step rolling", withRoads(arm("RoadRollingOverSch")), false},
      {"a road timer on a board without roads", arm("RoadStartRollingSch"), true},
      {"the creatures' step about to start", withCreatures(arm("ButterFlyColorSchedule")), false},
      {"the creatures' timer on a board without creatures", arm("ButterFlyColorSchedule"), true},
      {"the level is over", [](BlastPlayingScene& scene) { scene.end.levelOver = 1; }, false},
      {"a colour ball still blasting", [](BlastPlayingScene& scene) { scene.colourBall.ballsInAction = 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(columnCells(0, 0, 1));
    layer->level.cutRunning = 1;
    c.adjust(*layer);
    layer->Set_Drop_Flag(0);
    EXPECT_EQ(layer->level.cutRunning, c.ends ? 0 : 1);
    // Takes this case's layer away before the next build.
    layer->removeFromParent();
  }
}

}  // namespace
