#pragma once

#include <array>
#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
}  // namespace engine

// The booster counter panel: the three boosters with their counts on a strip
// that a booster fly-in brings up from below, so that the flying booster
// lands in its slot and its count rises. It takes no touches of its own; its
// buttons do nothing.
class ToolNumShowLayer : public engine::Layer {
 public:
  static constexpr int BoosterKinds = 3;
  static constexpr int CountBoardTag = 22;

  // Where the panel waits, below the screen, before it rises and after it has gone.
  static constexpr engine::Vec2 HiddenPosition{0, -400};

  static ToolNumShowLayer* create() { return engine::create<ToolNumShowLayer>(); }
  bool init() override;

  // A new panel below the screen, added to `layer` at z, rising to the origin
  // (past it by 20 points, 0.2 s each way); null when it cannot be built.
  static ToolNumShowLayer* riseOn(engine::Node* layer, int z);
  // After `wait` seconds the panel bobs up 20 points and sinks below the
  // screen, then `gone` runs with it.
  void sinkAway(float wait, std::function<void(engine::Node* panel)> gone);

  // Where the button of a booster kind stands in the panel (1 lollipop, 2
  // rainbow bomb, any other value the reorder).
  static engine::Vec2 GetTheToolPosition(int kind);
  // Shows the stored count of a kind (1..3) plus extra; a count of 0 hides it.
  void UpdateToolUsedNum(int kind, int extra);
  // The buttons' handler: nothing happens.
  void ToolSpecialCall(engine::Node* sender);

  int getShownCount(int kind) const { return inKinds(kind) ? counts[kind - 1] : 0; }
  engine::Label* getCountLabel(int kind) const { return inKinds(kind) ? countLabels[kind - 1] : nullptr; }
  engine::MenuItemImage* getBoosterButton(int kind) const { return inKinds(kind) ? boosterButtons[kind - 1] : nullptr; }

 private:
  static bool inKinds(int kind) { return kind >= 1 && kind <= BoosterKinds; }

  engine::Layer* innerLayer = nullptr;
  std::array<engine::Label*, BoosterKinds> countLabels{};
  std::array<int, BoosterKinds> counts{};
  std::array<engine::MenuItemImage*, BoosterKinds> boosterButtons{};
  engine::Menu* buttonGroup = nullptr;
};
