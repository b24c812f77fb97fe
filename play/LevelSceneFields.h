#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Armature;
class Menu;
class MenuItemImage;
}  // namespace engine
class ShowLevelTime;

// The scene's own values: which level, the moves, the screen-wide nodes.
struct LevelSceneFields {
  int levelIndex = 0;    // 0-based level being played
  int highestLevel = 1;  // highest unlocked level, 1-based
  int movesLeft = 0;
  int cutRunning = 0;    // 1 while the blasts of a move run
  ShowLevelTime* levelHud = nullptr;
  engine::Menu* controlMenu = nullptr;  // pause and booster buttons, off until play starts
  engine::MenuItemImage* pauseButton = nullptr;
  engine::Armature* mascotArmature = nullptr;
  engine::Armature* targetEffectArmature = nullptr;
  int freeBoosterTip = 0;  // BoosterType free on this level, 0 none
  int languageChoice = 0;
  engine::Size visibleSize;
};
