#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"
#include "meta/OpenerLinks.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine
class CompleteTimeShow;

// The result popup that ends every level, won or lost, on the running scene
// above the level. Building it records the result (the unlock and the stars
// after a win, the analytics event and the dynamic-difficulty counter after
// both); then the stars light up one by one with the rating text, the
// character and a coin per star, or a failure tip shows. Its buttons leave
// the level (Close to the level map, Replay, Next after a win), earn bonus
// coins for a rewarded video, or open the ad-free offer. It swallows every
// touch, answers the Back key with the title screen, and uploads the player's
// progress whenever it leaves the scene. It never removes itself.
class CompleteGameLayer : public engine::Layer, public CoinCounterOpener, public CoinRewardOpener {
 public:
  // Star slots 1..3 of the grey slots and the star effects.
  static engine::Vec2 starSlot(int star);

  static CompleteGameLayer* create() { return engine::create<CompleteGameLayer>(); }
  bool init() override;
  // Pays the coins still in flight and a watched bonus not yet collected,
  // then uploads the progress.
  void onExit() override;
  // Back (key code 6): the title screen.
  void onKeyReleased(int keyCode) override;
  bool onTouchBegan(engine::Touch&) override { return true; }

  // ---- what other popups call
  // Refreshes the score panel's coin figure.
  void SetCoinNewNum() override;
  // The collect-or-double popup: the bonus collected as it is, or doubled.
  void SingleCoinsCallBack() override;
  void DoubleCoinsCallBack() override;
  // The coin fly-in: total / perCoin coins, each adding perCoin as it lands.
  void SetCoinFlyNum(int perCoin, int total);
  // The booster offer closed without a purchase, or after one.
  void ContinuePlayGame();
  void BuyOverContinuePlayGame();
  void RemoveItSelf(engine::Node* node);

  // ---- buttons
  void ReturnToolCallBack(engine::Node* sender);
  void ReplayToolCallBack(engine::Node* sender);
  void NextSceneCallBack(engine::Node* sender);
  void GetFreeCoinToolCall(engine::Node* sender);
  void RemoveADSMenuCall(engine::Node* sender);

  // ---- the bonus video and the coins
  void ShowVideoAD();
  // One answer of the video poll; true once the poll is done.
  bool CheckTheRewardNum(int videoPlayStatus);
  void SetNewCoinNum(float dt);
  void CoinSoundCall(float dt);
  void CoinFlyOverCall(engine::Node* coin);

  // ---- the star show and the failure tips
  void ShowHuiStarPic();
  void ShowStarSchedule(float dt);
  void ShowStarShin1(float dt);
  void ShowStarShin2(float dt);
  void ShowStarShin3(float dt);
  void ShowShinPic(engine::Vec2 slot, int star);
  void ShowPingjia(float dt);
  void RateStarShow(float dt);
  void ShowToolSpecialOff(float dt);

  // ---- what the popup shows and keeps
  int getStarCount() const { return starCount; }
  int getLevelIndex() const { return levelIndex; }
  int getFailTip() const { return failTip; }
  int getDoubleOfferState() const { return doubleOfferState; }
  int getCoinsExpected() const { return coinsExpected; }
  int getCoinsLanded() const { return coinsLanded; }
  int getBonusToCollect() const { return bonusToCollect; }
  engine::Sprite* getTitlePicture() const { return titlePicture; }
  CompleteTimeShow* getScorePanel() const { return scorePanel; }
  engine::Menu* getButtonGroup() const { return buttonGroup; }
  engine::MenuItemImage* getCloseButton() const { return closeButton; }
  engine::MenuItemImage* getReplayButton() const { return replayButton; }
  engine::MenuItemImage* getNextButton() const { return nextButton; }
  engine::MenuItemImage* getBonusButton() const { return bonusButton; }
  engine::MenuItemImage* getRemoveAdsButton() const { return removeAdsButton; }

 private:
  void recordWin(int highestBefore);
  void recordLoss(int highestBefore);
  void buildButtons(bool won);
  void showStar(int star);
  void showFailTip();

  engine::Sprite* titlePicture = nullptr;
  engine::MenuItemImage* removeAdsButton = nullptr;
  CompleteTimeShow* scorePanel = nullptr;
  int starCount = 0;
  int levelIndex = 0;
  int failTip = 0;
  engine::Menu* buttonGroup = nullptr;
  int isLeaving = 0;
  int coinsLanded = 0;
  int coinsExpected = 0;
  int doubleOfferState = 0;

  engine::MenuItemImage* closeButton = nullptr;
  engine::MenuItemImage* replayButton = nullptr;
  engine::MenuItemImage* nextButton = nullptr;
  engine::MenuItemImage* bonusButton = nullptr;
  // The worth of the coins that have taken off and not landed yet: paid when
  // the popup leaves before they land, so that no coin earned is lost.
  int coinsInFlight = 0;
  // The watched bonus while its collect-or-double popup waits for the
  // player: paid as it stands when the popup leaves first.
  int bonusToCollect = 0;
};
