#pragma once

#include <array>

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"

// The booster counter panel that boosters fly into. A stand-in until the
// panel itself is built: it keeps the three counts and knows where each
// booster's slot is, and shows nothing.
class ToolNumShowLayer : public engine::Layer {
 public:
  static ToolNumShowLayer* create() { return engine::create<ToolNumShowLayer>(); }
  bool init() override;

  // The slot of a booster kind in the panel's space: 1 lollipop, 2 rainbow
  // bomb, any other value the reorder.
  engine::Vec2 GetTheToolPosition(int kind) const;
  // The count of a kind becomes the stored count plus extra; other kinds change nothing.
  void UpdateToolUsedNum(int kind, int extra);
  int getShownCount(int kind) const;

 private:
  std::array<int, 3> counts{};
};
