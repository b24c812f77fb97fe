#pragma once

#include <array>

namespace engine {
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// Boosters and the level's tutorial. Arrays by BoosterType 1..3 (slot 0 unused).
struct BoosterFields {
  std::array<engine::MenuItemImage*, 4> boosterButtons{};
  std::array<int, 4> boosterCounts{};  // -1 unlimited on this level
  int selectedBooster = 0;
  engine::Node* boosterSpotlight = nullptr;
  int boosterBarY = 107;
  int tutorialStep = 0;
  int tutorialStepsTotal = 0;
  int tutorialState = 0;
  engine::Sprite* tutorialFinger = nullptr;
  engine::Node* tutorialOverlay = nullptr;
  int tutorialPathType = 0;
};
