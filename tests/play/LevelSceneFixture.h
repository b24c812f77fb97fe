#pragma once

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/Scheduler.h"
#include "play/BlastPlayingScene.h"
#include "support/AppFixture.h"

namespace play_testing {

// The application fixture with an asset folder of its own: every picture,
// font and skeletal animation the level scene, its heads-up display, its
// score bar and the target introduction load, and a level file written per
// test. Music and sound are switched on, so the recorder hears both.
class LevelSceneFixture : public testing_support::AppFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  void writeLevels(const std::vector<Record>& records);
  // Builds a level scene for the level index (with the highest unlocked
  // level given) and runs it at once; the level layer.
  BlastPlayingScene* openLevel(int levelIndex, int highestLevel = 1);
  // The level layer of the running scene, or null.
  BlastPlayingScene* levelLayer() const;
  // The pending timer of the node with that name, or null.
  const engine::TimerInfo* pendingTimer(const engine::Node* node, const std::string& name);
  // The pictures of the effects played so far, in order.
  std::vector<std::string> effects() { return audio().playedEffects(); }
  // What the level record hands to GlobalData for the target introduction,
  // as the target set-up would: slots of (code, amount) with their icon places.
  struct Slot {
    int code;
    int amount;
    int x;
    int y;
  };
  static void handOverTargets(const std::vector<Slot>& slots, int scoreMode = 0);

  // Seconds from the level scene's build to the targets shown (the sound of
  // their arrival) and to play started (the finger tick armed).
  struct StartTimes {
    double built = -1;  // from the loading screen's start
    double targetsShown = -1;
    double playStarted = -1;
  };
  // Goes from the loading screen into the level, hands the introduction these
  // targets before it opens, and runs until play has started.
  StartTimes openThroughLoadingScreen(int levelIndex, const std::vector<Slot>& slots, int highestLevel = 1);
  int effectCount(const std::string& file);

  testing_support::TempDir assets;

 private:
  std::vector<engine::TimerInfo> timers_;
};

}  // namespace play_testing
