/*
 * Builds a popup for a failed level and turns the player's choice into one of two calls on that
 * level. The watch button starts a video and a poll whose answers reach CheckTheRewardNum; the
 * close button skips both. Either way leads to leave, which moves the popup away and then runs
 * ContinueRemoveItself or RemoveItself. The leaving flag, shared by the handlers and the poll,
 * lets the first way out win.
 */
#include "meta/WatchAdLayer.h"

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
}  // namespace

bool WatchAdLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::Layer* pictures = engine::Layer::create();
  if (!pictures) return false;
  addChild(pictures, -3);
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  board = addPopupSprite(pictures, "QX_VideoAd_Board.png", {visible.width / 2, visible.height / 2 + 40}, 0);
  if (board) board->setScale(1.1f);

  failType = GlobalData::instance().GetFailType();
  const bool outOfMoves = failType == FailType::OutOfMoves;
  // For any other fail type title and text stay null and the popup shows the bare board with its
  // buttons.
  if (outOfMoves || failType == FailType::Bomb) {
    title = addPopupSprite(pictures, outOfMoves ? "Continue_Title1.png" : "Continue_Title2.png", {250, 560}, 0);
    text = addPopupSprite(pictures, outOfMoves ? "QX_VideoAd_MoveTxt.png" : "Revive_Bomb.png", {300, 440}, 0);
  }

  closeButton = popup_parts::closeButton([this](engine::Node* sender) { ReturnToolCallBack(sender); });
  watchButton = engine::MenuItemImage::create("QX_VideoAd_WatchBtn_1.png", "QX_VideoAd_WatchBtn_2.png",
                                              [this](engine::Node* sender) { NextSceneCallBack(sender); });
  if (closeButton) closeButton->setPosition(420, 570);
  if (watchButton) watchButton->setPosition(240, 340);
  buttons = engine::Menu::create({closeButton, watchButton});
  if (buttons) {
    buttons->setPosition(0, 0);
    addChild(buttons, 1);
  }
  MusicPlayManager::instance().PlaySoundEffect("Music/BoardSlide.mp3");
  return true;
}

void WatchAdLayer::NextSceneCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  // Watching does not set leaving, so Close still works while the poll runs.
  if (leaving) return;
  PlatformBridge::UmengLevelCount(VideoEvent, GlobalData::instance().GetCurrentLevel());
  AdProtocol::StartRewardedVideo(VideoAdPlacement::ContinueByVideo);
  AdProtocol::PollVideoPlayStatus(this, "CheckTheRewardNum", kPollInterval,
                                  [this](int status) { return CheckTheRewardNum(status); });
}

void WatchAdLayer::ReturnToolCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  leave(&WatchAdLayer::RemoveItself);
}

bool WatchAdLayer::CheckTheRewardNum(int playStatus) {
  if (leaving) return true;
  // Any other status returns false, so the poll asks again half a second later.
  if (playStatus == VideoPlayStatus::Watched)
    leave(&WatchAdLayer::ContinueRemoveItself);
  else if (playStatus == VideoPlayStatus::EndedWithoutReward)
    leave(&WatchAdLayer::RemoveItself);
  else
    return false;
  return true;
}

void WatchAdLayer::leave(void (WatchAdLayer::*then)(engine::Node*)) {
  if (leaving) return;
  leaving = true;
  if (buttons) buttons->setEnabled(false);
  // The same key was given to PollVideoPlayStatus; the two must match for Close to stop a running
  // poll.
  unschedule("CheckTheRewardNum");
  runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, {0, 600}),
                                     engine::CallFuncN::create([this, then](engine::Node* node) { (this->*then)(node); })));
}

void WatchAdLayer::ContinueRemoveItself(engine::Node*) {
  // The opener is looked up and called before the removal, while this layer still has its parent.
  if (LevelContinueOpener* level = openerLink<LevelContinueOpener>(this)) level->ContinueGameStart(ContinueMoves);
  removeFromParent();
}

void WatchAdLayer::RemoveItself(engine::Node*) {
  // Reached by Close and by a video without reward; without a level to call, the popup still goes.
  if (LevelContinueOpener* level = openerLink<LevelContinueOpener>(this)) level->MovesZeroToOver(0);
  removeFromParent();
}
