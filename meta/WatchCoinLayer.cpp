/*
 * Builds a popup that offers videos for coins and tells its opener when it goes. ToolBuyCallBack
 * starts a video and a poll; CheckTheRewardNum counts the videos that ended and either keeps the
 * popup for another or sends the board away, after which BuyOverRemoveItself calls the opener.
 * Close takes a separate path through NextSceneCallBack to RemoveItself. windowType, read once in
 * init, decides how many videos are taken and who is called.
 */
#include "meta/WatchCoinLayer.h"

#include "app/AdProtocol.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/VideoAd.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/OpenerLinks.h"
#include "meta/PopupParts.h"
#include "popups/PopupParts.h"

namespace {
constexpr float kPollInterval = 0.5f;
constexpr float kWatchButtonInterval = 5;
}  // namespace

bool WatchCoinLayer::init() {
  if (!engine::Layer::init()) return false;
  popup_parts::loadMainSheet();
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  GlobalData& data = GlobalData::instance();
  windowType = data.getWindowType();
  dim = addPopupDim(this, -3, -1, 0.6f, 220);

  board = engine::Sprite::create("Bonus_Board.png");
  if (board) {
    board->setPosition(visible.width / 2, 1200);
    addChild(board, 0);
    popup_parts::moveThrough(board, {{{240, 430}, 0.25f}, {{240, 440}, 0.1f}});
  } else {
    // An empty sprite stands in for a missing picture, because the counter, the buttons and both
    // exits use board without a null check.
    board = engine::Sprite::create();
    if (!board) return false;
    addChild(board, 0);
  }
  const engine::Size size = board->getContentSize();
  coins = data.getTotalCoin();
  counterLayer = engine::Layer::create();
  if (counterLayer) {
    board->addChild(counterLayer);
    coinLabel = popup_parts::addCoinCounter(counterLayer, {100, 530}, {115, 535}, coins);
  }

  videosEnded = 0;
  watchButton = engine::MenuItemImage::create("Bonus_Play_1.png", "Bonus_Play_2.png", "Bonus_Buffering.png",
                                              [this](engine::Node* sender) { ToolBuyCallBack(sender); });
  if (watchButton) {
    watchButton->setPosition(size.width / 2, 90);
    watchButton->setEnabled(PlatformBridge::GetVideoADStatus() == 1);
  }
  closeButton = popup_parts::closeButton([this](engine::Node* sender) { NextSceneCallBack(sender); });
  if (closeButton) closeButton->setPosition(size.width - 30, size.height - 40);
  buttons = engine::Menu::create({watchButton, closeButton});
  if (buttons) {
    buttons->setPosition(0, 0);
    board->addChild(buttons, 1);
  }
  setTouchEnabled(true);
  schedule("CheckTheWatchButton", [this](float dt) { CheckTheWatchButton(dt); }, kWatchButtonInterval);
  return true;
}

void WatchCoinLayer::CheckTheWatchButton(float) {
  // Enables but never disables: CheckTheRewardNum switches the button off after each video, and
  // this timer brings it back once another is ready.
  if (watchButton && PlatformBridge::GetVideoADStatus() == 1) watchButton->setEnabled(true);
}

void WatchCoinLayer::ToolBuyCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (leaving) return;
  PlatformBridge::UmengLevelCount(VideoEvent, GlobalData::instance().GetLevelOfCurrent());
  AdProtocol::StartRewardedVideo(VideoAdPlacement::Store);
  AdProtocol::PollVideoPlayStatus(this, "CheckTheRewardNum", kPollInterval,
                                  [this](int status) { return CheckTheRewardNum(status); });
}

bool WatchCoinLayer::CheckTheRewardNum(int playStatus) {
  if (leaving) return true;
  // A video that ended without its reward counts as one that was watched.
  if (playStatus != VideoPlayStatus::Watched && playStatus != VideoPlayStatus::EndedWithoutReward) return false;
  videosEnded += 1;
  if (watchButton) watchButton->setEnabled(false);
  // In a level the first and second video give 1 < 3 and 2 < 3, so this poll ends and the popup
  // stays; the third falls through to the exit. From the map the first already does.
  if (windowType == FromLevel && videosEnded < LevelVideos) return true;
  leaving = true;
  if (buttons) buttons->setEnabled(false);
  // The action runs on the board, so the callback's node is the board and not this layer.
  board->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::MoveBy::create(0.3f, {0, 600}),
      engine::CallFuncN::create([this](engine::Node* node) { BuyOverRemoveItself(node); })));
  if (dim) dim->runAction(engine::FadeTo::create(0.3f, 20));
  return true;
}

void WatchCoinLayer::NextSceneCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (leaving) return;
  leaving = true;
  if (buttons) buttons->setEnabled(false);
  // Close may come while a video is being polled, so the poll is stopped here.
  unschedule("CheckTheRewardNum");
  if (dim) dim->runAction(engine::FadeTo::create(0.08f, 0));
  popup_parts::moveThrough(board, {{{240, 1200}, 0.3f}}, [this](engine::Node* node) { RemoveItself(node); });
}

void WatchCoinLayer::BuyOverRemoveItself(engine::Node*) {
  // Any type other than the map's counts as a level here, while the three-video rule above asks
  // for FromLevel exactly.
  if (windowType == FromMap) {
    if (MapVideoCoinOpener* map = openerLink<MapVideoCoinOpener>(this)) map->GetCoinContinuePlayGame();
  } else if (LevelStoreOpener* level = openerLink<LevelStoreOpener>(this)) {
    level->GetCoinContinuePlayGame();
  }
  board->removeFromParent();
  removeFromParent();
}

void WatchCoinLayer::RemoveItself(engine::Node*) {
  // In a level even a close without a video calls the opener, so that play resumes; from the map
  // nothing is called.
  if (windowType == FromLevel) {
    if (LevelStoreOpener* level = openerLink<LevelStoreOpener>(this)) level->GetCoinContinuePlayGame();
  }
  removeFromParent();
}
