#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

// The two reward fly-ins that several screens run with their own values: a
// coin that jumps and flies to a coin counter, and a booster picture that
// grows in the middle of the screen and shrinks into its slot on a booster
// panel. Each screen keeps its own counters and decides what a landing pays;
// these build the flying node and run its flight.
namespace reward_flights {

using Landed = std::function<void(engine::Node* flying)>;

// One coin of a coin fly-in.
struct CoinFlight {
  int value = 1;  // what the coin is worth: its tag
  float scale = 0.3f;
  engine::Vec2 start;
  float wait = 0;          // before the jump; none when 0
  float jumpHeight = 200;  // one jump in place
  float jumpSeconds = 0.8f;
  engine::Vec2 end;  // the coin counter
  float endSeconds = 0.3f;
};

// Builds the coin (the skeletal animation "CoinGetAni" playing its first
// movement; a bare node when the animation cannot be built, so that the
// coin still lands and pays), adds it to the layer at z with its value as
// the tag, and calls landed with it at the end of its flight.
engine::Node* launchCoin(engine::Node* layer, int z, const CoinFlight& flight, Landed landed);

// The picture of a booster reward by BoosterType; null outside 1..3.
const char* boosterRewardPicture(int kind);

// One booster picture of a booster fly-in.
struct BoosterFlight {
  int kind = 1;   // BoosterType 1..3
  int count = 1;  // shown as "Reward_Booster_%d.png" when 1..3
  engine::Vec2 start;
  float startScale = 0.3f;
  engine::Vec2 middle;  // reached at scale 1 in growSeconds
  float growSeconds = 0.5f;
  float middleWait = 0.8f;
  engine::Vec2 end;  // the booster's slot
  float endScale = 0.5f;
  float endSeconds = 0.5f;
};

// The tag a flying booster carries: kind + 10 x count.
inline int boosterTag(int kind, int count) { return kind + 10 * count; }
inline int kindOfBoosterTag(int tag) { return tag % 10; }
inline int countOfBoosterTag(int tag) { return tag / 10; }

// Builds the booster picture with its turning light and count, adds it to the
// layer at z with its booster tag, and calls landed with it at the end of its
// flight. Null, and nothing flies, for a kind outside 1..3.
engine::Node* launchBooster(engine::Node* layer, int z, const BoosterFlight& flight, Landed landed);

}  // namespace reward_flights
