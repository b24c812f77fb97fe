#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"
#include "meta/OpenerLinks.h"

namespace engine {
class Armature;
class FiniteTimeAction;
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The continue offer after a lost level, on the level layer. It prices a
// continue by how many offers this level has made, shows the moves it brings
// (more after the newest level was lost several times), takes the coins or
// runs a rewarded video, and opens the coin store over itself when coins are
// short. As it goes it calls the level back once: ContinueGameStart with the
// moves, or LevelFailShow when the player gives up. It swallows every touch
// and handles no keys.
class RelifeTimeLayer : public engine::Layer, public CoinCounterOpener {
 public:
  // What the popup handed to the level scene as it went.
  enum class Outcome { None, Continued, GaveUp };

  // The coin price of a continue by offer number 1..5.
  static int priceOf(int offerNumber);

  static RelifeTimeLayer* create() { return engine::create<RelifeTimeLayer>(); }
  bool init() override;
  // A continue paid for and never handed to the level (the level was won, or
  // left, before the popup went) is paid back.
  void onExit() override;
  bool onTouchBegan(engine::Touch&) override { return true; }

  // Re-reads the balance (the coin store calls it as its coins land).
  void SetCoinNewNum() override;

  // ---- buttons
  void ReturnToolCallBack(engine::Node* sender);
  void NextSceneCallBack(engine::Node* sender);
  void WatchVideoCallBack(engine::Node* sender);
  // One answer of the video poll; true once the poll is done.
  bool CheckTheRewardNum(int videoPlayStatus);
  // ---- timers and the ends of actions
  void ShowRelifeNum(float dt);
  void AddMoveFlyOverItself(engine::Node* node);
  void ContinueRemoveItself(engine::Node* node);
  void RemoveItself(engine::Node* node);

  // ---- what the popup shows and keeps
  int getOfferNumber() const { return offerNumber; }
  int getFailType() const { return failType; }
  int getGrantMoves() const { return grantMoves; }
  int getCoins() const { return coins; }
  bool isTwoButtonLayout() const { return videoButton != nullptr; }
  engine::Sprite* getBoard() const { return board; }
  engine::Sprite* getTitle() const { return title; }
  engine::Sprite* getMovesPicture() const { return movesPicture; }
  engine::Sprite* getPricePicture() const { return pricePicture; }
  engine::Label* getGrantLabel() const { return grantLabel; }
  engine::Label* getCoinLabel() const { return coinLabel; }
  engine::Armature* getOfferAnimation() const { return offerAnimation; }
  engine::Menu* getButtonGroup() const { return buttonGroup; }
  engine::MenuItemImage* getBuyButton() const { return buyButton; }
  engine::MenuItemImage* getVideoButton() const { return videoButton; }
  engine::MenuItemImage* getCloseButton() const { return closeButton; }
  Outcome getOutcome() const { return outcome; }
  int getOutcomeMoves() const { return outcomeMoves; }

 private:
  void buildButtons(bool twoButtons);
  void addMovesPicture();
  void addDifficultyBonus(int bonus);
  // The first choice that ends the offer (a paid continue, a video answer,
  // giving up) switches the buttons and the video poll off, so that nothing
  // else can charge or end the level a second time.
  void decide();
  void slideOut(engine::FiniteTimeAction* slide, float dimSeconds, bool continues);

  engine::Size visibleSize;
  int dynamicDifficulty = 0;
  int grantMoves = 5;
  engine::Label* grantLabel = nullptr;
  int offerNumber = 1;
  engine::Armature* offerAnimation = nullptr;
  engine::Label* coinLabel = nullptr;
  engine::Sprite* board = nullptr;
  int coins = 0;
  int failType = 1;
  engine::Sprite* dim = nullptr;
  engine::Layer* counterLayer = nullptr;

  engine::Sprite* title = nullptr;
  engine::Sprite* movesPicture = nullptr;
  engine::Sprite* pricePicture = nullptr;
  engine::Menu* buttonGroup = nullptr;
  engine::MenuItemImage* buyButton = nullptr;
  engine::MenuItemImage* videoButton = nullptr;
  engine::MenuItemImage* closeButton = nullptr;
  bool decided = false;
  int paidPrice = 0;
  Outcome outcome = Outcome::None;
  int outcomeMoves = 0;
};
