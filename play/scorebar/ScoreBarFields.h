#pragma once

#include <array>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// The score bar and its stars.
struct ScoreBarFields {
  engine::Node* progressBar = nullptr;
  float starBarScale = 0;
  float starBarTarget = 0;
  int starCount = 0;
  std::array<engine::Vec2, 3> starPositions{};
};
