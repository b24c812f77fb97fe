// Bought boosters fly from the middle of the screen to their button. They
// were counted when they were paid for; the flight only shows them arriving.

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/BlastPlayingScene.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/boosters/BoosterBar.h"
#include "play/boosters/BoosterPictures.h"

namespace {

constexpr engine::Vec2 kFromAt{240, 320};
constexpr engine::Vec2 kShownAt{240, 500};
constexpr int kMostCountPictured = 49;

}  // namespace

// The count only picks the number picture, and the owned count is left alone. For a valid kind the
// button is refreshed by showOwned, at once when there is no flight, otherwise through
// ToolFlyOverCall. A kind outside 1 to 3 is dropped before it can index the buttons.
void BlastPlayingScene::SetToolNewNum(int booster, int count) {
  if (booster < 1 || booster > 3) return;
  MusicPlayManager::instance().PlaySoundEffect("Music/GetReward.mp3");
  engine::Sprite* flyIn = engine::Sprite::create(booster_pictures::of(booster).flyIn);
  engine::MenuItemImage* button = boosters.boosterButtons[booster];
  // No flight means no ToolFlyOverCall, so the button must get its count here.
  if (!flyIn || !button) {
    booster_bar::showOwned(*this, booster, 0);
    return;
  }
  flyIn->setPosition(kFromAt);
  flyIn->setScale(0.3f);
  flyIn->setUserData(count);
  // The tag carries the kind to ToolFlyOverCall, which subtracts the base again.
  addChild(flyIn, 2, BoardTag::BoosterFlyIn + booster);
  const engine::Size size = flyIn->getContentSize();
  if (engine::Sprite* light = engine::Sprite::create("Light.png")) {
    light->setPosition(size.width / 2, size.height / 2);
    flyIn->addChild(light, -1);
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, -270)));
  }
  // A count outside 1 to 49 flies without a number.
  if (count >= 1 && count <= kMostCountPictured) {
    if (engine::Sprite* number = engine::Sprite::create(pictureName("Reward_Booster_%d.png", count))) {
      number->setPosition(size.width / 2 + 40, size.height / 2 - 50);
      flyIn->addChild(number, 1);
    }
  }
  // The flight lasts 0.5 + 0.8 + 0.5 = 1.8 seconds. The button's position is read now, so a button
  // moved meanwhile would be missed.
  flyIn->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(0.5f, 1), engine::MoveTo::create(0.5f, kShownAt)),
      engine::DelayTime::create(0.8f),
      engine::Spawn::create(engine::ScaleTo::create(0.5f, 0.5f), engine::MoveTo::create(0.5f, button->getPosition())),
      engine::CallFuncN::create([this](engine::Node* node) { ToolFlyOverCall(node); })));
}

void BlastPlayingScene::ToolFlyOverCall(engine::Node* flyIn) {
  if (!flyIn) return;
  MusicPlayManager::instance().PlaySoundEffect("Music/TargetShow.mp3");
  // The kind is read before the removal, which may destroy the node.
  const int booster = flyIn->getTag() - BoardTag::BoosterFlyIn;
  flyIn->removeFromParent();
  if (booster >= 1 && booster <= 3) booster_bar::showOwned(*this, booster, 0);
}
