#pragma once

#include <array>

#include "engine/core/Geometry.h"

namespace engine {
class Armature;
class Node;
class Sprite;
}  // namespace engine

// Target slots (up to four) and the target bar.
struct TargetFields {
  std::array<int, 4> targetLeft{};  // amount still to collect per slot
  std::array<engine::Vec2, 4> targetIconPoints{};
  engine::Sprite* targetBar = nullptr;
  engine::Armature* energyGlow = nullptr;
  engine::Node* energyCircle = nullptr;  // bar progress indicator
  int keysFlying = 0;
};
