/*
 * Builds a reward popup and hands the reward, single or doubled, to its opener. Collect and Close
 * both run NextSceneCallBack for the single reward; a finished video goes through
 * CheckTheRewardNum and BuyOverRemoveItself for the doubled one. Both paths switch on
 * openerWindowType, and types without a case of their own go to a coin flight: SetCoinFlyNum
 * starts it, CoinFlyOverCall counts the landings and SetCoinNewNum ends it. handedOver, set by
 * whichever path comes first, shuts out the other.
 */
#include "meta/WatchVideoDoubleLayer.h"

#include <climits>

#include "app/AdProtocol.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "app/VideoAd.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/CoinFlyIn.h"
#include "meta/OpenerLinks.h"
#include "meta/PopupParts.h"
#include "popups/PopupParts.h"

namespace {

// Openers that only this popup's own fly-in serves; no screen opens it with them yet.
constexpr int kLuckyWheelCoins = 7;
constexpr int kLevelCoins = 9;
// The analytics event of a doubling video: this code and the highest unlocked level.
constexpr int kDoubleVideoEvent = 4;

struct RewardPictures {
  Text64 big;
  Text64 name;
  Text64 onButton;
};

// Any type that is not one of the three boosters counts as coins. The amount matters just for
// coins, where it is part of the file name: 20 gives Reward_Coins_20.png and
// LuckyBonus_BtnCoin_20.png, so a new amount needs both pictures.
RewardPictures picturesOf(int type, int amount) {
  switch (type) {
    case BoosterType::Lollipop:
      return {format64("Reward_Booster_Hammer.png"), format64("Reward_Hammer_1.png"),
              format64("LuckyBonus_BtnHammer_1.png")};
    case BoosterType::RainbowBomb:
      return {format64("Reward_Booster_RainbowBomb.png"), format64("Reward_Blade_1.png"),
              format64("LuckyBonus_BtnBlade_1.png")};
    case BoosterType::Reorder:
      return {format64("Reward_Booster_Rearrange.png"), format64("Reward_Rearrange_1.png"),
              format64("LuckyBonus_BtnRearrange_1.png")};
    default:
      return {format64("Reward_Coins.png"), format64("Reward_Coins_%d.png", amount),
              format64("LuckyBonus_BtnCoin_%d.png", amount)};
  }
}

// The button picture of the reward sits on a button at x, raised 2 points above its middle.
engine::Sprite* addButtonPicture(engine::Node* button, const char* picture, float x) {
  return addPopupSprite(button, picture, {x, button->getContentSize().height / 2 + 2}, 0);
}

}  // namespace

bool WatchVideoDoubleLayer::init() {
  if (!engine::Layer::init()) return false;
  popup_parts::loadMainSheet();
  GlobalData& data = GlobalData::instance();
  // Copied once, so a later change of the stored window type does not redirect the reward.
  openerWindowType = data.getWindowType();
  const bool collectOnly = openerWindowType == WindowType::LuckyWheelPrize;

  dim = addPopupDim(this, -3, -1, 0.6f, 220);
  board = engine::Sprite::create("LuckyBonus_Board.png");
  if (!board) return false;
  board->setPosition(240, 1200);
  addChild(board, 0);
  PlatformBridge::GoogleLoadAds();
  popup_parts::moveThrough(board, {{{240, 450}, 0.25f}, {{240, 460}, 0.1f}});
  const engine::Size size = board->getContentSize();

  contentLayer = engine::Layer::create();
  if (!contentLayer) return false;
  board->addChild(contentLayer, 0);
  rewardType = data.getDoubleType();
  rewardAmount = data.getDoubleCoin();
  const RewardPictures pictures = picturesOf(rewardType, rewardAmount);
  // Relies on Lollipop having the lowest number of the booster types and coins lying below it.
  const bool booster = rewardType >= BoosterType::Lollipop;
  // One full turn in 12 seconds ends at the starting angle, so the repeat shows no jump.
  if (engine::Sprite* light = addPopupSprite(contentLayer, "LuckyBonus_Light.png", {size.width / 2, 340}, 0))
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(12, -360)));
  if (engine::Sprite* big = addPopupSprite(contentLayer, pictures.big.c_str(), {size.width / 2, 340}, 0))
    big->setScale(booster ? 0.8f : 1.0f);
  if (engine::Sprite* name = addPopupSprite(contentLayer, pictures.name.c_str(), {size.width / 2, 267}, 0))
    name->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(2, 1.1f), engine::ScaleTo::create(2, 1))));

  collectButton = engine::MenuItemImage::create("LuckyBonus_GotBtn_0.png", "LuckyBonus_GotBtn_1.png",
                                                [this](engine::Node* sender) { NextSceneCallBack(sender); });
  if (!collectButton) return false;
  // Collect only leaves out the doubling line and hides the Double button, so Collect moves up
  // from 80 to 120.
  collectButton->setPosition(size.width / 2, collectOnly ? 120 : 80);
  if (!collectOnly) addPopupSprite(contentLayer, "LuckyBonus_DoubleTxt.png", {size.width / 2, 220}, 0);
  addButtonPicture(collectButton, pictures.onButton.c_str(), 80);

  doubleButton =
      engine::MenuItemImage::create("LuckyBonus_VideoBtn_0.png", "LuckyBonus_VideoBtn_1.png",
                                    "LuckyBonus_VideoBtn_2.png", [this](engine::Node* sender) { ToolBuyCallBack(sender); });
  if (!doubleButton) return false;
  doubleButton->setPosition(size.width / 2, 160);
  doubleButton->setEnabled(PlatformBridge::GetVideoADStatus() == 1);
  // The hidden button is still built, because CheckAdsButton and CheckTheRewardNum use it without
  // a null check.
  if (collectOnly)
    doubleButton->setVisible(false);
  else
    doubleButton->setScale(0.8f);
  // Places the reward picture by its kind: a booster at 70, 5 coins at 55, 50 coins at 50.
  const float onDoubleX = booster ? 70 : rewardAmount < 10 ? 55 : 50;
  if (engine::Sprite* onDouble = addButtonPicture(doubleButton, pictures.onButton.c_str(), onDoubleX)) {
    // The X2 sign is a child of that picture and is set from its right edge: -30 for a booster, -5
    // for 5 coins, 5 for 50 and 15 for 200.
    const float dx = booster ? -30 : rewardAmount < 10 ? -5 : rewardAmount < 100 ? 5 : 15;
    const engine::Size picture = onDouble->getContentSize();
    addPopupSprite(onDouble, "LuckyBonus_X2.png", {picture.width + dx, picture.height / 2}, 0);
  }

  closeButton = popup_parts::closeButton([this](engine::Node* sender) { NextSceneCallBack(sender); });
  if (!closeButton) return false;
  closeButton->setPosition(size.width - 30, size.height - 40);
  engine::Menu* buttons = engine::Menu::create({doubleButton, closeButton, collectButton});
  if (!buttons) return false;
  board->addChild(buttons, 1);

  setTouchEnabled(true);
  scheduleOnce("CheckTheWatchButton", [this](float dt) { CheckTheWatchButton(dt); }, 0.7f);
  schedule("CheckAdsButton", [this](float dt) { CheckAdsButton(dt); }, 1.0f);
  return true;
}

void WatchVideoDoubleLayer::CheckTheWatchButton(float) {
  MusicPlayManager::instance().PlaySoundEffect("Music/GetReward.mp3");
}

// This may enable the button again after CheckTheRewardNum disabled it; handedOver is what keeps a
// late press from starting another video.
void WatchVideoDoubleLayer::CheckAdsButton(float) { doubleButton->setEnabled(PlatformBridge::GetVideoADStatus() == 1); }

void WatchVideoDoubleLayer::NextSceneCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (handedOver) return;
  // Set before the opener is called. A poll still running sees it and ends, so collecting during a
  // video settles on the single reward.
  handedOver = true;
  switch (openerWindowType) {
    case WindowType::LevelMapHud:
    case WindowType::ResultBonusVideo:
      if (CoinRewardOpener* opener = openerLink<CoinRewardOpener>(this)) opener->SingleCoinsCallBack();
      break;
    case WindowType::MapAdFreeOrLevelStore:
      // The argument is the multiple of the reward: 1 here, 2 after a video.
      if (MapCoinRewardOpener* opener = openerLink<MapCoinRewardOpener>(this)) opener->RewardCoinContinueGame(1);
      break;
    case WindowType::LuckyWheelPrize:
      if (LuckyGiftOpener* opener = openerLink<LuckyGiftOpener>(this))
        opener->DoubleTheLuckyGift(rewardType, rewardAmount);
      break;
    default:
      // The popup flies the coins itself and returns without slideOut, since it must live until
      // the last coin lands; SetCoinNewNum then closes it. A reward of 10 at 2 a coin is 5 coins.
      SetCoinFlyNum(2, rewardAmount);
      MusicPlayManager::instance().PlaySoundEffect("Music/GetReward.mp3");
      return;
  }
  slideOut();
}

void WatchVideoDoubleLayer::ToolBuyCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (handedOver) return;
  PlatformBridge::UmengLevelCount(kDoubleVideoEvent, GlobalData::instance().GetLevelOfCurrent());
  AdProtocol::StartRewardedVideo(VideoAdPlacement::CollectOrDouble);
  AdProtocol::PollVideoPlayStatus(this, "CheckTheRewardNum", 0.5f,
                                  [this](int status) { return CheckTheRewardNum(status); });
}

bool WatchVideoDoubleLayer::CheckTheRewardNum(int playStatus) {
  // Collected while the video ran: the single reward is already on its way.
  if (handedOver) return true;
  // A video that ended without its reward still doubles.
  if (playStatus != VideoPlayStatus::Watched && playStatus != VideoPlayStatus::EndedWithoutReward) return false;
  handedOver = true;
  doubleButton->setEnabled(false);
  // The reward is handed over when the board has left, 0.8 s after this answer.
  board->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::MoveBy::create(0.3f, {0, 600}),
      engine::CallFuncN::create([this](engine::Node* node) { BuyOverRemoveItself(node); })));
  if (dim) dim->runAction(engine::FadeTo::create(0.3f, 20));
  return true;
}

void WatchVideoDoubleLayer::BuyOverRemoveItself(engine::Node*) {
  switch (openerWindowType) {
    case WindowType::LevelMapHud:
      if (CoinRewardOpener* opener = openerLink<CoinRewardOpener>(this)) opener->DoubleCoinsCallBack();
      break;
    case WindowType::MapAdFreeOrLevelStore:
      if (MapCoinRewardOpener* opener = openerLink<MapCoinRewardOpener>(this)) opener->RewardCoinContinueGame(2);
      break;
    case WindowType::ResultBonusVideo:
      if (CoinRewardOpener* opener = openerLink<CoinRewardOpener>(this)) opener->DoubleCoinsCallBack();
      // The board already went up by 600, from 460 to 1060; slideOut takes it on to 1200 and
      // removes the popup at the end of that move.
      slideOut();
      return;
    case WindowType::LuckyWheelPrize:
      // Collect only: there is no doubled prize to hand over.
      break;
    default:
      // The doubled total flies with the same worth per coin, so a reward of 10 takes 10 coins
      // instead of 5. The layer stays for the flight though its board has moved away.
      SetCoinFlyNum(2, 2 * rewardAmount);
      MusicPlayManager::instance().PlaySoundEffect("Music/GetReward.mp3");
      return;
  }
  board->removeFromParent();
  removeFromParent();
}

void WatchVideoDoubleLayer::slideOut() {
  if (dim) dim->runAction(engine::FadeTo::create(0.08f, 0));
  popup_parts::moveThrough(board, {{{240, 1200}, 0.3f}}, [this](engine::Node* node) { RemoveItself(node); });
}

void WatchVideoDoubleLayer::SetCoinFlyNum(int perCoin, int total) {
  const bool toContinueOffer = openerWindowType == WindowType::ContinueOfferStore || openerWindowType == kLevelCoins;
  CoinFlyIn flight{0.15f, 4, 200, 30, 0.8f, 0.1f, toContinueOffer ? engine::Vec2(120, 650) : engine::Vec2(150, 750),
                   0.1f, 10, 0.3f, INT_MAX, 0.4f, 0.4f};
  coinsLanded = 0;
  coinsExpected = flight.start(this, perCoin, total, 0, [this](engine::Node* coin) { CoinFlyOverCall(coin); });
  // Nothing to fly (a reward below one coin): the popup must still go.
  if (coinsExpected < 1) SetCoinNewNum();
}

void WatchVideoDoubleLayer::CoinFlyOverCall(engine::Node* coin) {
  ++coinsLanded;
  // The tag replaces the stored total rather than being added to it, so the last coin to land sets
  // the final value.
  GlobalData::instance().setTotalCoin(coin->getTag());
  coin->removeFromParent();
  // With 5 coins expected, the first four landings stop here and the fifth closes the flight.
  if (coinsLanded < coinsExpected) return;
  CoinFlyIn::stopSound(this);
  SetCoinNewNum();
}

void WatchVideoDoubleLayer::SetCoinNewNum() {
  switch (openerWindowType) {
    case WindowType::ContinueOfferStore:
    case kLuckyWheelCoins:
    case WindowType::ResultBonusVideo:
      if (CoinCounterOpener* opener = openerLink<CoinCounterOpener>(this)) opener->SetCoinNewNum();
      break;
    case kLevelCoins:
      if (LevelStoreOpener* opener = openerLink<LevelStoreOpener>(this)) opener->GetCoinContinuePlayGame();
      break;
    default:
      break;
  }
  // With no coins both counters are 0 and the test holds, so the popup goes; a call while coins
  // are in the air updates the opener but leaves the popup up.
  if (coinsLanded >= coinsExpected) slideOut();
}

void WatchVideoDoubleLayer::RemoveItself(engine::Node*) { removeFromParent(); }
