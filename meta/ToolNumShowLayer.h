#pragma once

#include <array>

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"

// The booster counter panel that boosters fly into. A stand-in until the
// panel itself is built: it keeps the three counts and knows where each
// booster's slot is, and shows nothing.
class ToolNumShowLayer : public engine::Layer {
 public:
  static constexpr int BoosterKinds = 3;

  static ToolNumShowLayer* create() { return engine::create<ToolNumShowLayer>(); }
  bool init() override;

  // Where the button of a booster kind stands in the panel (1 lollipop, 2
  // rainbow bomb, any other value the reorder).
  static engine::Vec2 GetTheToolPosition(int kind);
  // The stored count of a kind (1..3) plus extra.
  void UpdateToolUsedNum(int kind, int extra);
  void ToolSpecialCall(engine::Node*) {}

  int getShownCount(int kind) const { return inKinds(kind) ? counts[kind - 1] : 0; }

 private:
  static bool inKinds(int kind) { return kind >= 1 && kind <= BoosterKinds; }
  std::array<int, BoosterKinds> counts{};
};
