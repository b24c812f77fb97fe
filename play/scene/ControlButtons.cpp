/*
 * Builds the pause button and the booster bar, and decides for each booster whether it is locked,
 * owned or free on this level. build loads the owned counts first, because setUpBooster picks each
 * badge from them and may replace one with -1, which stands for unlimited. The finished buttons
 * are then gathered in one menu, which stays disabled until StartPlayGame enables it.
 */
#include "play/scene/ControlButtons.h"

#include <algorithm>

#include "app/GlobalData.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/BlastPlayingScene.h"
#include "play/hud/ShowLevelTime.h"

namespace control_buttons {
namespace {

constexpr engine::Vec2 kPauseButtonAt{40, 105};
constexpr engine::Vec2 kBoosterBarAt{240, 107};
constexpr float kBoosterButtonY = 110;  // the bar's base height 107 + 3
constexpr int kBoosterLabelY = 111;     // the bar's base height 107 + 4

// Unlocked boosters may be free on their levels; locked ones only show a count they own.
void setUpBooster(BlastPlayingScene& scene, const BoosterButtonSpec& spec, engine::MenuItemImage* button) {
  // A reference, so that the -1 written below for a free booster lands in the scene's own counts
  // and not just in a local copy.
  int& count = scene.boosters.boosterCounts[spec.booster];
  const bool unlocked = scene.level.highestLevel >= spec.unlockedFrom;
  if (!unlocked) {
    // A locked booster with a count of 0 gets no badge at all, unlike an unlocked one, which then
    // shows the 0 picture.
    if (count >= 1) putBadge(button, count);
    button->setEnabled(false);
    return;
  }
  const bool freeHere = std::find(spec.freeOn.begin(), spec.freeOn.end(), scene.level.levelIndex) != spec.freeOn.end();
  // Booster 1 is free on level index 5 while the highest level is between 6 and 49. From 50 on,
  // the same level shows the owned count.
  if (freeHere && scene.level.highestLevel <= FreeBoostersUpToLevel) {
    count = -1;
    // StartPlayGame reads this to show the booster's tip once play begins.
    scene.level.freeBoosterTip = spec.booster;
  }
  putBadge(button, count);
  if (count == -1 && scene.level.levelHud) scene.level.levelHud->SetToolNumUnvisible(spec.booster);
}

}  // namespace

const char* badgePicture(int count) {
  if (count == -1) return "Booster_Num_Infinite.png";
  // The count board carries the number the heads-up display writes; an empty one says 0.
  return count == 0 ? "Booster_Num_0.png" : "Booster_Num_Board.png";
}

void putBadge(engine::MenuItemImage* button, int count, float lift) {
  engine::Sprite* badge = engine::Sprite::create(badgePicture(count));
  if (!badge) return;
  const engine::Size size = button->getContentSize();
  badge->setPosition(size.width / 2, size.height / 2 + lift);
  button->addChild(badge, 1, BadgeTag);
}

void build(BlastPlayingScene& scene) {
  // The check for a board without moves does nothing while touchPoint.x is above 0, so the level
  // starts with no touch recorded.
  scene.chain.touchPoint = {0, 0};
  // Counts and buttons are indexed by booster number, which starts at 1.
  for (int k = 1; k <= 3; ++k) scene.boosters.boosterCounts[k] = GlobalData::instance().getToolNum(k);

  scene.level.pauseButton = engine::MenuItemImage::create(
      "QX_Game_StopBtn_1.png", "QX_Game_StopBtn_2.png", [&scene](engine::Node* sender) { scene.PlayPause(sender); });
  if (scene.level.pauseButton) scene.level.pauseButton->setPosition(kPauseButtonAt);

  if (engine::Sprite* bar = engine::Sprite::create("Booster_Background.png")) {
    bar->setPosition(kBoosterBarAt);
    bar->setScaleY(0.9f);
    scene.addChild(bar, 1);
  }

  for (const BoosterButtonSpec& spec : BoosterButtons) {
    engine::MenuItemImage* button = engine::MenuItemImage::create(
        spec.normal, spec.normal, spec.disabled, [&scene](engine::Node* sender) { scene.ToolSpecialCall(sender); });
    // Stored even when creation failed, so the slot holds null and no older pointer.
    scene.boosters.boosterButtons[spec.booster] = button;
    if (!button) continue;
    // All three buttons share one handler, which gets only the sender; the tag carries the booster
    // number.
    button->setTag(spec.booster);
    button->setPosition(spec.x, kBoosterButtonY);
    setUpBooster(scene, spec, button);
  }

  if (scene.level.levelHud) scene.level.levelHud->UpdateToolNumPositionY(kBoosterLabelY);

  const auto& buttons = scene.boosters.boosterButtons;
  scene.level.controlMenu = engine::Menu::create({scene.level.pauseButton, buttons[1], buttons[2], buttons[3]});
  if (engine::Menu* menu = scene.level.controlMenu) {
    menu->setPosition(0, 0);
    scene.addChild(menu, 2);
    menu->setEnabled(false);
  }
}

}  // namespace control_buttons
