/*
 * Runs the gift popup from its build to the handover to the level. A press on the gift or its box
 * goes through ShowGiftAds, which rolls and shows a reward and then calls SpecialToolCallBack
 * without a sender; the close and decline buttons call SpecialToolCallBack directly. That method
 * slides the whole layer up, and the slide ends in RemoveItself, which tells the level to show its
 * targets and removes the popup. The flag closing is shared by both entry points, so whichever
 * press comes first decides the outcome.
 */
#include "popups/BeginLevelLayer.h"

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/LevelChooseLayer.h"
#include "meta/OpenerLinks.h"
#include "popups/PopupParts.h"

namespace {

constexpr int kBackgroundTag = 99;
// More than six levels unlocked: the colour ball joins the gifts.
constexpr int kColourBallFromTopLevel = 7;
// Longer than the 0.3 s fade of the gift box, so SimpleRemoveItself has run before the slide
// begins.
constexpr float kGiftCloseDelay = 0.55f;
constexpr float kLeaveFade = 0.3f;

void playButtonSound() { MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3"); }

}  // namespace

bool BeginLevelLayer::init() {
  if (!engine::Layer::init()) return false;
  removeChildByTag(kBackgroundTag);
  engine::ArmatureDataManager& animations = engine::ArmatureDataManager::instance();
  // Armatures are created by name, so both animations are registered up front: the box is built
  // further down, the prize effect only in ShowGiftAds.
  animations.registerAnimation("Export/GiftAnimation0.png", "Export/GiftAnimation0.plist",
                               "Export/GiftAnimation.ExportJson");
  animations.registerAnimation("Export/PrizeFX0.png", "Export/PrizeFX0.plist", "Export/PrizeFX.ExportJson");

  dim = addPopupDim(this, -3, -1, 1.8f);
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  if (engine::Sprite* board = addPopupSprite(this, "QX_Select_Board.png", {visible.width / 2, visible.height / 2 + 50}, -2))
    board->setScale(1.1f);
  engine::Layer* inner = engine::Layer::create();
  if (inner) addChild(inner, 0);

  GlobalData& data = GlobalData::instance();
  // levelIndex counts from 0 and topLevel from 1: at index 4 the label reads 5, and the level is
  // the newest one when topLevel is 5.
  levelIndex = data.GetCurrentLevel();
  topLevel = data.GetLevelOfCurrent();
  // A snapshot: the buttons built now and the play button built later in SimpleRemoveItself both
  // follow it, so the two picture sets match even if the ad state changes meanwhile. giftVideoDue
  // reads the current state instead.
  adShowAtOpen = data.getAdShow();

  levelLabel = engine::Label::createWithBMFont("Select_Font_LevelNum.fnt", format64("%d", levelIndex + 1));
  if (levelLabel && inner) {
    levelLabel->setPosition(300, 670);
    inner->addChild(levelLabel);
  }
  // The pointer is kept because ShowGiftAds fades this box and SimpleRemoveItself removes it.
  giftAnimation = addPopupArmature(this, "GiftAnimation", {240, 470}, 1, 0);
  if (giftAnimation) giftAnimation->setScale(0.8f);
  buildButtons();

  MusicPlayManager::instance().PlaySoundEffect("Music/BoardSlide.mp3");
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void BeginLevelLayer::buildButtons() {
  auto onGift = [this](engine::Node* sender) { ShowGiftAds(sender); };
  // The sender is passed on as it comes: a non-null one makes SpecialToolCallBack close without
  // the gift's delay.
  auto onClose = [this](engine::Node* sender) { SpecialToolCallBack(sender); };
  // An ad-free period shows the plain gift button and a way to decline; else
  // the gift button carries the video tip.
  if (adShowAtOpen != AdShow::AdFreePeriod) {
    giftButton = engine::MenuItemImage::create("QX_Select_GiftBtn_1.png", "QX_Select_GiftBtn_2.png", onGift);
    if (giftButton) {
      const engine::Size size = giftButton->getContentSize();
      addPopupSprite(giftButton, "BeginLevel_VideoTip.png", {size.width / 2, size.height / 2 + 60}, 0);
    }
  } else {
    giftButton = engine::MenuItemImage::create("New_GiftBtn_1.png", "New_GiftBtn_2.png", onGift);
    declineButton = engine::MenuItemImage::create("New_NoBtn_1.png", "New_NoBtn_2.png", onClose);
    if (declineButton) declineButton->setPosition(240, 240);
  }
  if (giftButton) giftButton->setPosition(240, 300);
  closeButton = engine::MenuItemImage::create("QX_CloseBtn_1.png", "QX_CloseBtn_2.png", onClose);
  if (closeButton) closeButton->setPosition(440, 660);
  // A second way to take the gift: this item lies over the box and shares the gift button's
  // handler, with the same picture pressed or not.
  blankAreaButton = engine::MenuItemImage::create("Gift_blankArea.png", "Gift_blankArea.png", onGift);
  if (blankAreaButton) blankAreaButton->setPosition(GiftX, GiftY);
  // declineButton is still null here unless the ad-free branch has made it.
  buttonMenu = engine::Menu::create({giftButton, closeButton, blankAreaButton, declineButton});
  if (buttonMenu) {
    buttonMenu->setPosition(0, 0);
    addChild(buttonMenu, 1);
  }
}

bool BeginLevelLayer::giftVideoDue() const {
  // Odd indexes are the levels the player sees with even numbers. Index 3, shown as 4, qualifies
  // whatever the difficulty; index 4, shown as 5, qualifies only when topLevel is 5 and the
  // dynamic difficulty is at least 1. Either way the ad state must be AdShow::On or above.
  const bool oddLevel = levelIndex % 2 == 1;
  const bool retryingNewest = GlobalData::instance().getDynamicDifficult() >= 1 && topLevel == levelIndex + 1;
  return (oddLevel || retryingNewest) && GlobalData::instance().getAdShow() >= AdShow::On;
}

int BeginLevelLayer::rollGift() const {
  // With topLevel 6 the draw is 0 or 1: about half the gifts are extra moves and half a line, a
  // quarter for each direction. From topLevel 7 each kind gets about a third, so each line
  // direction gets a sixth.
  const int kinds = topLevel >= kColourBallFromTopLevel ? 3 : 2;
  switch (engine::rand() % kinds) {
    case 1:
      return engine::rand() % 2 == 1 ? GiftType::HorizontalLine : GiftType::VerticalLine;
    case 2:
      return GiftType::ColourBall;
    default:
      return GiftType::ExtraMoves;
  }
}

void BeginLevelLayer::ShowGiftAds(engine::Node*) {
  if (closing) return;
  if (buttonMenu) buttonMenu->setEnabled(false);
  // The gift is granted whether or not the video plays; nothing waits for it.
  if (giftVideoDue()) PlatformBridge::PlayGiftAD();
  if (engine::Armature* prize = addPopupArmature(this, "PrizeFX", {GiftX, GiftY}, 1, 0)) prize->setScale(0.7f);
  // The box fades to an opacity of 180, not to nothing, and is then taken away by the callback at
  // the end of the sequence.
  if (giftAnimation)
    giftAnimation->runAction(engine::Sequence::create(
        engine::FadeTo::create(0.3f, 180),
        engine::CallFuncN::create([this](engine::Node* animation) { SimpleRemoveItself(animation); })));
  if (engine::Sprite* light = addPopupSprite(this, "Gift_light.png", {GiftX, GiftY}, 1))
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 10)));

  const int gift = rollGift();
  // The gift is stored only together with its picture, so the GiftType set here is the one the
  // player sees come out of the box.
  if (engine::Sprite* reward = addPopupSprite(this, format64("reward%d.png", gift).str(), {GiftX, GiftY}, 1)) {
    reward->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(1, 1), engine::ScaleTo::create(1.5f, 0.9f))));
    GlobalData::instance().SetGiftType(gift);
  }
  // The null sender selects the delayed close, which leaves the reward on show for 0.55 s.
  SpecialToolCallBack(nullptr);
}

void BeginLevelLayer::SimpleRemoveItself(engine::Node* animation) {
  MusicPlayManager::instance().PlaySoundEffect("Music/Gift_Reward.mp3");
  if (animation) animation->removeFromParent();
  // Cleared along with the node, so that getGiftAnimation does not hand out a box that has been
  // removed. Only the pointer values are compared here; the removed node is not read.
  if (animation == giftAnimation) giftAnimation = nullptr;
  if (giftButton) giftButton->removeFromParent();
  const bool plainSet = adShowAtOpen == AdShow::AdFreePeriod;
  giftButton = engine::MenuItemImage::create(plainSet ? "New_PlayBtn_1.png" : "QX_Select_PlayBtn_1.png",
                                             plainSet ? "New_PlayBtn_2.png" : "QX_Select_PlayBtn_2.png",
                                             [this](engine::Node* sender) { SpecialToolCallBack(sender); });
  if (!giftButton) return;
  giftButton->setPosition(240, plainSet ? 330 : 305);
  if (buttonMenu) buttonMenu->addChild(giftButton);
}

void BeginLevelLayer::SpecialToolCallBack(engine::Node* sender) {
  if (closing) return;
  // Set before any action starts, and shared with ShowGiftAds: a late press on either path returns
  // at its first line.
  closing = true;
  if (buttonMenu) buttonMenu->setEnabled(false);
  playButtonSound();
  engine::FiniteTimeAction* slide = engine::MoveBy::create(0.3f, {0, 600});
  // CallFuncN hands over the node that runs the action, which is this layer, so RemoveItself
  // receives the popup itself.
  engine::FiniteTimeAction* done = engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); });
  // After a gift the popup stays a moment, so that the player sees what came out of the box.
  runAction(sender ? engine::Sequence::create(slide, done)
                   : engine::Sequence::create(engine::DelayTime::create(kGiftCloseDelay), slide, done));
  // The dim goes at once, while the board is still waiting or sliding; the pointer is cleared with
  // it.
  if (dim) dim->removeFromParent();
  dim = nullptr;
}

void BeginLevelLayer::RemoveItself(engine::Node* node) {
  // Both the closing slide and FlyToTarget end here, so the flag keeps the level from being told
  // twice. The level is called before the popup is removed.
  if (!handedOver) {
    handedOver = true;
    if (LevelPopupOpener* level = openerLink<LevelPopupOpener>(this)) level->ShowTargetLayer(0);
  }
  if (node) node->removeFromParent();
}

void BeginLevelLayer::FlyToTarget(engine::Node* node) {
  // The flight starts once, but the node passed in is removed on every call. The popup waits 0.6 s
  // and slides for 0.4 s, so it reaches RemoveItself after about one second.
  if (!flownToTarget) {
    flownToTarget = true;
    MusicPlayManager::instance().PlaySoundEffect("Music/TargetShow.mp3");
    if (LevelPopupOpener* level = openerLink<LevelPopupOpener>(this)) level->TargetShowOut();
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.6f), engine::MoveBy::create(0.4f, {0, 600}),
        engine::CallFuncN::create([this](engine::Node* popup) { RemoveItself(popup); })));
  }
  if (node) node->removeFromParent();
}

void BeginLevelLayer::ReturnToLevelChoose(engine::Node*) {
  // The sound comes before the guard: a repeated press still clicks but does not ask for a second
  // scene change.
  playButtonSound();
  if (leavingToMap) return;
  leavingToMap = true;
  if (engine::Scene* map = LevelChooseLayer::scene()) engine::Director::instance().replaceScene(map, kLeaveFade);
}
