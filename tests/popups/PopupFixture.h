#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "support/AppFixture.h"

class BlastPlayingScene;
class CompleteGameLayer;
class RelifeTimeLayer;
namespace engine {
class Node;
class ScriptedRandom;
}  // namespace engine

namespace popup_testing {

// A level of the generated pack running, with the animations the popups play
// registered as the boot screen registers them, music and sound on, and the
// result popup and the continue offer opened over it as the level's end opens
// them. Skips when this build has no generated pack.
class PopupFixture : public testing_support::AppFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override;
  void TearDown() override;

  // Runs level index `levelIndex` with `highestLevel` unlocked (at least the
  // level) until play has started.
  BlastPlayingScene* openLevel(int levelIndex, int highestLevel = -1);
  BlastPlayingScene* runningLevel() const;
  // The level's end after a win with these stars, or after a loss (0 stars):
  // the result popup on the running scene, still sliding in.
  CompleteGameLayer* endLevel(bool won, int stars, int score = 1000);
  // The continue offer after a loss by moves (FailType 1) or a bomb (0), still sliding in.
  RelifeTimeLayer* offerContinue(int failType);
  // Scripts the game's random draws from now on; the source, to count its draws.
  engine::ScriptedRandom* scriptRandom(std::vector<int> values);

  // Taps the middle of a node as it stands on the screen now.
  void tapOn(const engine::Node* node);
  engine::Vec2 onScreen(const engine::Node* node) const;
  int effectCount(const std::string& file);
  // Runs frame by frame for up to `seconds` and gives the time (from now) at
  // which each effect was first heard, -1 for those never heard.
  std::vector<double> whenHeard(double seconds, const std::vector<std::string>& files);
  // What the store reads now (held writes included).
  int stored(const std::string& key, int fallback = 0) { return store().getInteger(key, fallback); }
  // Seconds since 1970 on the test's wall clock.
  std::uint32_t wallClock() const;
};

}  // namespace popup_testing
