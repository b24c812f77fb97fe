#pragma once

#include <array>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The target introduction that opens every level: one icon and amount per
// target (or the score goal) on a panel; 1.2 s after it is built they fly to
// the level's target bar. The first arrival tells the level scene that the
// targets are shown (TargetShowOut), then the panel dips, rises away and, as
// it goes, starts play (StartPlayGame). No buttons, no touch listener.
class TargetShowLayer : public engine::Layer {
 public:
  // The slots of LevelData; more targets than this are not shown.
  static constexpr int MaxTargets = 4;

  // The icon of a target code: the picture and its opacity (a bee target that
  // counts bee fruit is drawn at 254). An empty name: the code has no icon.
  struct TargetIcon {
    std::string picture;
    int opacity = 255;
  };
  static TargetIcon iconOf(int targetCode);

  static TargetShowLayer* create() { return engine::create<TargetShowLayer>(); }
  bool init() override;

  // The flight timer's target.
  void TargetFlyStart(float dt);
  // Starts every flight, once.
  void SpecialToolCallBack(engine::Node* sender);
  // The end of one flight, with the node that arrived.
  void FlyToTarget(engine::Node* node);
  // The end of the panel's exit: play starts and the panel goes.
  void RemoveItself(engine::Node* node);
  // Kept for the panel's other openers; nothing calls them in a level.
  void TansToNextScene(float) {}
  void SimpleRemoveItself(engine::Node* node);
  void ReturnToLevelChoose(engine::Node* sender);

  int getFlyState() const { return flyState; }
  int getTargetCount() const { return targetCount; }
  engine::Sprite* getTargetIcon(int k) const { return inSlots(k) ? targetIcons[k] : nullptr; }
  engine::Label* getAmountLabel(int k) const { return inSlots(k) ? amountLabels[k] : nullptr; }
  engine::Vec2 getTargetPlace(int k) const { return inSlots(k) ? targetPlaces[k] : engine::Vec2{}; }

 private:
  static bool inSlots(int k) { return k >= 0 && k < MaxTargets; }
  // Runs the move, curve and arrival call on a node flying from where it stands to `end`.
  void flyTo(engine::Node* node, engine::Vec2 end);
  // The first arrival (or the hand-over of a level with nothing to fly).
  void firstArrival();

  int flyState = -1;  // -1 waiting, 0 flying, 1 the first node has arrived
  int targetCount = 0;
  int scoreMode = 0;
  std::array<engine::Sprite*, MaxTargets> targetIcons{};
  std::array<engine::Vec2, MaxTargets> targetPlaces{};
  std::array<engine::Label*, MaxTargets> amountLabels{};
};
