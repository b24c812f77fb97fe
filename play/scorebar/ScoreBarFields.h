#pragma once

#include <array>

#include "engine/core/Geometry.h"

namespace engine {
class ProgressTimer;
}

// The score bar and its stars.
struct ScoreBarFields {
  engine::ProgressTimer* progressBar = nullptr;  // percent 0..100
  float starBarScale = 0;  // bar points per score point: 150 over the third star score
  int starBarTarget = 0;   // percentage the bar creeps towards
  int starCount = 0;       // stars lit so far, 0..3
  std::array<engine::Vec2, 3> starPositions{};
};
