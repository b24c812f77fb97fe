#pragma once

#include <array>
#include <cstdint>

#include "engine/media/LayerColor.h"
#include "meta/OpenerLinks.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The ad-free offer: coins buy 2 hours, 24 hours or good without
// advertisements. While a timed period runs it counts the time left down
// (h:mm:ss, every second); otherwise it alternates two caption pictures. Too
// few coins opens the coin store over it. Opened by the map's heads-up display
// (window type 1) and by the result popup (window type 2), whose coin counter
// it refreshes after a purchase. Modal; Back closes it.
class RemoveAdsLayer : public engine::LayerColor, public CoinCounterOpener {
 public:
  // Button tags of the price handler.
  static constexpr int TwoHoursTag = 1;
  static constexpr int OneDayTag = 2;
  static constexpr int ForGoodTag = 3;
  static constexpr int VipTag = 4;
  // The board's "time left" picture while the countdown shows.
  static constexpr int LeftTimeTag = 11;

  static RemoveAdsLayer* create() { return engine::create<RemoveAdsLayer>(); }
  bool init() override;

  // Own coin copy and label, then the opener's counter.
  void SetCoinNewNum() override;
  void CoinBuyCallback(engine::Node* sender);
  void GuanbiCallback(engine::Node* sender);
  // The countdown step (every 1 s while a timed period runs).
  void CheckTimeGo(float dt);
  // Shows the next caption picture.
  void TheTipTextTrans(float dt);
  // The end of a tip's rise.
  void RemoveItself(engine::Node* node);
  // The end of the closing slide.
  void RemoveitselfCallBack(engine::Node* node);

  bool onTouchBegan(engine::Touch&) override { return true; }
  void onKeyReleased(int keyCode) override;

  engine::Sprite* getBoard() const { return board; }
  int getOpenerWindowType() const { return openerWindowType; }
  int getCoins() const { return coins; }
  std::uint32_t getDuration() const { return duration; }
  std::uint32_t getStart() const { return start; }
  engine::Label* getCoinLabel() const { return coinLabel; }
  engine::Sprite* getCaption() const { return caption; }
  // The countdown as shown: hours, minutes, seconds ("" for a field at scale 0).
  std::array<std::string, 3> shownCountdown() const;

 private:
  // A tip picture rising over the board from y `from` to y `to`.
  void showTip(const char* picture, float from, float to);
  void startCountdown();
  void closeBoard();

  engine::Sprite* board = nullptr;
  int openerWindowType = 0;
  std::uint32_t duration = 0;
  std::uint32_t start = 0;
  int coins = 0;
  engine::Label* coinLabel = nullptr;
  engine::Label* hoursLabel = nullptr;
  engine::Label* minutesLabel = nullptr;
  engine::Label* secondsLabel = nullptr;
  std::array<engine::Label*, 2> colonLabels{};
  int wordToggle = 1;
  engine::Sprite* caption = nullptr;
};
