#pragma once

#include <functional>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// A coin reward that flies: total / value coins, each tagged with its value,
// jump in place at the middle of the screen one after another and fly to a
// coin counter (reward_flights::launchCoin); every landing hands the coin to
// the layer that runs the fly-in, which credits its tag. Each popup states
// its own timing here.
struct CoinFlyIn {
  // Seconds between the starts of two coins.
  float coinInterval;
  // The jump of coin i: draw q = rand(), k = q mod jumpVariants; height
  // jumpHeight + jumpHeightStep * k, lasting jumpSeconds + jumpSecondsStep * k.
  int jumpVariants;
  float jumpHeight;
  float jumpHeightStep;
  float jumpSeconds;
  float jumpSecondsStep;
  // The flight to the counter.
  engine::Vec2 counter;
  float flySeconds;
  // Coins worth less than smallBelow are drawn at smallScale, less than
  // mediumBelow at mediumScale, the others at largeScale.
  int smallBelow;
  float smallScale;
  int mediumBelow;
  float mediumScale;
  float largeScale;

  // Flies total / value coins on `layer` at z-order 3 (a remainder smaller
  // than one coin is not paid) and plays the coin sound with the first, then
  // every 0.3 s until stopSound. Each coin that arrives is handed to
  // `landed`; every coin also carries `grant` as its user data, so that
  // overlapping fly-ins tell their coins apart. Returns the number of coins.
  int start(engine::Node* layer, int value, int total, int grant,
            const std::function<void(engine::Node* coin)>& landed) const;
  // Ends the repeating coin sound on `layer`.
  static void stopSound(engine::Node* layer);
  float scaleFor(int value) const;
};
