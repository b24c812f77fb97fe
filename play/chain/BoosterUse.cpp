/*
 * Spends the selected booster on a piece: the selection is cleared, one is taken off the count,
 * and the booster's own effect starts. The reorder hands over to the scene at once, while the
 * other two mark a cut as running, play their animation and leave the rest to timed calls on the
 * scene. These calls come after spend has returned, so the board has not finished changing by
 * then. The count lives in the scene's boosterCounts and is copied to GlobalData, except for a
 * free booster.
 */
#include "play/chain/BoosterUse.h"

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/ShakeAction.h"
#include "play/board/BoardTags.h"
#include "play/boosters/BoosterBar.h"
#include "play/hud/ShowLevelTime.h"
#include "play/scene/ControlButtons.h"

namespace booster_use {

namespace {

constexpr int kLollipop = 1;
constexpr int kRainbowBomb = 2;
constexpr int kReorder = 3;

// A count of 2 becomes 1, which goes on the badge and into GlobalData. A count of 1 becomes 0,
// which hides the number on the display and is saved too. A free booster stays at -1, and the last
// check keeps that -1 out of the saved number.
void countOneUsed(BlastPlayingScene& scene, int booster) {
  int& count = scene.boosters.boosterCounts[booster];
  if (count > 0) --count;
  if (engine::MenuItemImage* button = scene.boosters.boosterButtons[booster]) {
    button->removeChildByTag(control_buttons::BadgeTag);
    control_buttons::putBadge(button, count, booster == kLollipop ? 3 : 0);
  }
  if (ShowLevelTime* hud = scene.level.levelHud) {
    if (count < 1)
      hud->SetToolNumUnvisible(booster);
    else
      hud->UpdateToolUsedNum(booster, -1);
  }
  if (count >= 0) GlobalData::instance().setToolNum(booster, count);
}

void playOnce(BlastPlayingScene& scene, const char* name, engine::Vec2 at, int z, int opacity) {
  if (engine::Armature* animation = level_effects::playOnce(scene, name, at, z, 0))
    animation->setOpacity(static_cast<std::uint8_t>(opacity));
}

void useRainbowBomb(BlastPlayingScene& scene, engine::Vec2 at) {
  MusicPlayManager::instance().PlaySoundEffect("Music/RainbowBombUse.mp3");
  scene.level.cutRunning = 1;
  scene.runAction(engine::Sequence::create(
      ShakeAction::create(0.5f, 10), engine::CallFuncN::create([&scene](engine::Node* node) { scene.SetPositionToZero(node); })));
  engine::ArmatureDataManager::instance().registerAnimation("Export/anim10.png", "Export/anim10.plist",
                                                            "Export/anim1.ExportJson");
  playOnce(scene, "anim1", at, -2, 160);
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile("GumbloomPNG.plist");
  // Only one knife spins at a time: while the field is set, no second one is made. Its rotation
  // repeats without end, so it stops only when the sprite is removed or its actions are stopped.
  if (!scene.turn.knifeSprite) {
    if (engine::Sprite* knife = engine::Sprite::create("FireKnife.png")) {
      knife->setPosition(at);
      scene.addChild(knife, -2);
      knife->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, -360)));
      scene.turn.knifeSprite = knife;
    }
  }
  scene.armOnce("SpecialFreezeEnd", &BlastPlayingScene::SpecialFreezeEnd, 0.7f);
}

void useLollipop(BlastPlayingScene& scene, engine::Node* piece) {
  MusicPlayManager::instance().PlaySoundEffect("Music/LollipopUse.mp3");
  engine::ArmatureDataManager::instance().registerAnimation(
      "Export/bangbangtang0.png", "Export/bangbangtang0.plist", "Export/bangbangtang.ExportJson");
  playOnce(scene, "bangbangtang", piece->getPosition(), 2, 255);
  scene.level.cutRunning = 1;
  // The piece is cut 0.35 seconds in, during the animation, and Set_Drop_Flag follows at 0.8,
  // about 0.45 seconds after the cut. Changing either time must keep the cut first.
  piece->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.35f), engine::CallFuncN::create([&scene](engine::Node* node) { scene.FruitCutedBow(node); })));
  scene.armOnce("Set_Drop_Flag", &BlastPlayingScene::Set_Drop_Flag, 0.8f);
}

}  // namespace

void spend(BlastPlayingScene& scene, engine::Node* piece) {
  // Read before clearSelection, which sets the field back to 0. The reorder makes no use of the
  // piece, but the other two need one that is not null.
  const int booster = scene.boosters.selectedBooster;
  booster_bar::clearSelection(scene);
  countOneUsed(scene, booster);
  switch (booster) {
    case kReorder:
      scene.Switch_The_Blank();
      break;
    case kRainbowBomb:
      useRainbowBomb(scene, piece->getPosition());
      break;
    case kLollipop:
      useLollipop(scene, piece);
      break;
    default:
      break;
  }
  GlobalData::instance().SetLevelToolUsed(booster);
  if (engine::Sprite* finger = scene.boosters.tutorialFinger) {
    finger->removeFromParent();
    scene.boosters.tutorialFinger = nullptr;
  }
}

}  // namespace booster_use
