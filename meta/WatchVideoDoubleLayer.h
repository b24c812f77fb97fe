#pragma once

#include "engine/core/Scene.h"

namespace engine {
class Layer;
class MenuItemImage;
class Sprite;
}  // namespace engine

// Shows a reward just won (coins, or one kind of booster) and offers to
// collect it or to watch a rewarded video and get it doubled. It pays nothing
// itself: it hands the reward back to the screen that opened it, picked by the
// window type that screen stored before building it (the coin store 0, the
// map's heads-up display 1, the lucky wheel 8, collect only, the result popup
// 11); for any other window type it flies the coins itself. It swallows no
// touch and hears no key.
class WatchVideoDoubleLayer : public engine::Layer {
 public:
  static WatchVideoDoubleLayer* create() { return engine::create<WatchVideoDoubleLayer>(); }
  bool init() override;

  // Collect and Close.
  void NextSceneCallBack(engine::Node* sender);
  // Double: starts the doubling video and its poll.
  void ToolBuyCallBack(engine::Node* sender);
  // The reward jingle, 0.7 s after the build.
  void CheckTheWatchButton(float dt);
  // The Double button follows whether a video is ready (every 1 s).
  void CheckAdsButton(float dt);
  // One answer of the doubling video's poll; true ends the poll.
  bool CheckTheRewardNum(int playStatus);
  // The end of the board's exit after the video: hands the doubled reward over.
  void BuyOverRemoveItself(engine::Node* node);
  // The popup's own coin fly-in: total / perCoin coins worth perCoin.
  void SetCoinFlyNum(int perCoin, int total);
  void CoinFlyOverCall(engine::Node* coin);
  // After the own fly-in: the opener's coin counter, then the popup goes.
  void SetCoinNewNum();
  void RemoveItself(engine::Node* node);

  int getOpenerWindowType() const { return openerWindowType; }
  int getRewardType() const { return rewardType; }
  int getRewardAmount() const { return rewardAmount; }
  engine::Sprite* getDim() const { return dim; }
  engine::Sprite* getBoard() const { return board; }
  engine::Layer* getContentLayer() const { return contentLayer; }
  engine::MenuItemImage* getDoubleButton() const { return doubleButton; }
  engine::MenuItemImage* getCollectButton() const { return collectButton; }
  engine::MenuItemImage* getCloseButton() const { return closeButton; }

 private:
  void slideOut();

  int openerWindowType = 0;
  engine::Sprite* dim = nullptr;
  engine::Sprite* board = nullptr;
  engine::Layer* contentLayer = nullptr;
  int rewardAmount = 0;
  int rewardType = 0;
  int coinsExpected = 0;
  int coinsLanded = 0;
  engine::MenuItemImage* doubleButton = nullptr;
  engine::MenuItemImage* collectButton = nullptr;
  engine::MenuItemImage* closeButton = nullptr;
  // Set once the reward is on its way, single or doubled: later presses and
  // poll answers hand nothing over again.
  bool handedOver = false;
};
