#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "meta/OpenerLinks.h"
#include "meta/ToolNumShowLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class ProgressTimer;
class Sprite;
}  // namespace engine

// The lucky wheel of the level map: a wheel of ten sectors turned for 50
// coins or, once a calendar day, for a rewarded video. The sector it stops on
// names a prize, which the collect popup hands back for the wheel to fly in:
// coins to the coin counter, a booster into a booster panel. Every spin moves
// a counter on; at 10 the gift button pays 50 coins, a lollipop and a reorder.
// Opened by the map's heads-up display, whose coin counter it refreshes. It
// swallows every touch and handles no key.
class LuckyWheelLayer : public engine::Layer, public LuckyGiftOpener, public CoinCounterOpener {
 public:
  static constexpr int Sectors = 10;
  static constexpr int SpinPrice = 50;
  static constexpr int GiftSpins = 10;
  // The collect popup of a prize stands on the wheel under this tag.
  static constexpr int PrizePopupTag = 800;
  // The tip on the video-spin button.
  static constexpr int VideoTipTag = 33;

  // A prize: 0 coins, else a BoosterType, and how many.
  struct Prize {
    int type;
    int amount;
  };
  static Prize PrizeOf(int sector);
  // The radial bar's percentage for a spin counter (42 at 0, 58 at 10).
  static int BarPercentOf(int spins);

  static LuckyWheelLayer* create() { return engine::create<LuckyWheelLayer>(); }
  bool init() override;
  bool onTouchBegan(engine::Touch&) override { return true; }

  // The collect popup's answer: pays the prize.
  void DoubleTheLuckyGift(int rewardType, int amount) override;
  // Re-reads the balance into the counter, then the opener's counter.
  void SetCoinNewNum() override;

  // ---- buttons
  void ReturnToolCallBack(engine::Node* sender);  // close
  void WatchVideoCallBack(engine::Node* sender);  // video spin
  void NextSceneCallBack(engine::Node* sender);   // coin spin
  void GiftToolCallBack(engine::Node* sender);    // the 10-spin gift
  // One answer of the video poll; true ends the poll.
  bool CheckTheRewardNum(int playStatus);

  // ---- the spin
  void LuckyWheelStartRotate();
  void StopRotateItself(engine::Node* wheel);
  // Hand a prize to the collect popup.
  void SetToolNewNum(int type, int count);
  void SetCoinFlyNum(int unused, int amount);

  // ---- fly-ins (meta/wheel/WheelPayout.cpp)
  // total / value coins worth value fly to the coin counter.
  void SetCoinFlyNumCall(int value, int total);
  void CoinFlyOverCall(engine::Node* coin);
  // count boosters of one type fly into the booster panel.
  void SetToolNewNumCall(int type, int count);
  void ToolFlyOverCall(engine::Node* picture);
  // The gift's boosters, every 0.8 s.
  void ToolNumCall(float dt);
  void ToolLayerRemoveIt(engine::Node* panel);
  void RemoveItself(engine::Node* node);

  // Coins expected or the booster panel up: a prize is still being paid.
  bool IsPayingOut() const { return coinsExpected > 0 || boosterPanel; }

  int getSpinCounter() const { return spinCounter; }
  int getCoinValue() const { return coinValue; }
  int getSector() const { return sector; }
  int getCoinsLanded() const { return coinsLanded; }
  int getCoinsExpected() const { return coinsExpected; }
  engine::Sprite* getDim() const { return dim; }
  engine::Sprite* getBoard() const { return board; }
  engine::Sprite* getWheel() const { return wheel; }
  engine::ProgressTimer* getRadialBar() const { return radialBar; }
  engine::Label* getSpinLabel() const { return spinLabel; }
  engine::Label* getCoinLabel() const { return coinLabel; }
  engine::Menu* getButtonGroup() const { return buttonGroup; }
  engine::MenuItemImage* getSpinButton() const { return spinButton; }
  engine::MenuItemImage* getGiftButton() const { return giftButton; }
  engine::MenuItemImage* getCloseButton() const { return closeButton; }
  bool isVideoSpinButton() const { return videoSpin; }
  ToolNumShowLayer* getBoosterPanel() const { return boosterPanel.get(); }

 private:
  // The video-spin button while today's free spin is left and a video is
  // ready, else the coin-spin button; at the bottom of the board.
  engine::MenuItemImage* makeSpinButton(bool video);
  void startGiftPulse();
  // Keeps the spin counter in memory, on the label and in the store.
  void setSpinCounter(int spins);
  void refreshOpener();

  engine::Sprite* dim = nullptr;
  engine::Sprite* board = nullptr;
  engine::Sprite* wheel = nullptr;
  std::int32_t spinCounter = 0;
  engine::Label* spinLabel = nullptr;
  engine::Label* coinLabel = nullptr;
  std::int32_t coinValue = 0;
  engine::ProgressTimer* radialBar = nullptr;
  std::int32_t sector = 0;
  engine::MenuItemImage* spinButton = nullptr;
  bool videoSpin = false;
  engine::MenuItemImage* giftButton = nullptr;
  engine::MenuItemImage* closeButton = nullptr;
  engine::RefPtr<ToolNumShowLayer> boosterPanel;
  engine::Menu* buttonGroup = nullptr;
  std::int32_t coinsLanded = 0;
  std::int32_t coinsExpected = 0;
};
