#pragma once

#include "engine/media/LayerColor.h"
#include "engine/media/widgets/TableView.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

// The seven-day bonus of the login streak: a bar of seven days in a
// scrolling list. Opened to grant (window type 0) it fills the bar up to
// today's day of the streak and pays that day's reward, once a calendar day:
// opened again the same day it only shows the streak. Opened to show (window
// type 1) it marks today and tomorrow; any other window type shows the bar
// alone. Its opener is the map's heads-up display, whose coin counter it
// refreshes and which it hands back to when it closes. Modal; Back closes it.
class DailyBonusLayer : public engine::LayerColor,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
 public:
  static constexpr int Grant = 0;
  static constexpr int Show = 1;
  static constexpr int Days = 7;
  static constexpr float CellHeight = 698;

  // One day's reward: coins and boosters by BoosterType 1..3.
  struct Reward {
    int coins;
    int boosters[3];
    bool celebrate;
  };
  // Day 1..7; nothing for any other day.
  static Reward RewardOf(int day);
  // The height in the list at which row i (day i + 1) starts.
  static float RowOffset(int i);

  static DailyBonusLayer* create() { return engine::create<DailyBonusLayer>(); }
  bool init() override;
  bool onTouchBegan(engine::Touch&) override { return true; }
  void onKeyReleased(int keyCode) override;

  // ---- the table of one cell
  int numberOfCells(engine::TableView* table) override;
  engine::Size cellSizeForIndex(engine::TableView* table, int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;

  void GuanbiCallback(engine::Node* sender);
  void TheBarProgressRun(float dt);
  void TheStartShinRun(float dt);
  void PregressOverShin(engine::Node* node);
  void TodayGiftOverTomorrow(engine::Node* node);
  void TheTipTextTrans(float dt);
  void RemoveItself(engine::Node* node);
  void RemoveitselfToCoin(engine::Node* node);

  // Today's local date as stored once its bonus is paid (yyyymmdd).
  static int Today();

  int getWindowType() const { return windowType; }
  int getDay() const { return day; }
  bool isPaid() const { return paid; }
  engine::Sprite* getBoard() const { return board; }
  engine::Sprite* getList() const { return list; }
  engine::ProgressTimer* getBar() const { return bar; }
  engine::Sprite* getCaption() const { return caption; }
  engine::TableView* getTable() const { return table; }

 private:
  void closeBoard();
  // A marker picture on the list at (x, y), z 1 unless told.
  engine::Sprite* addMarker(const char* picture, float x, float y, int z = 1);
  void payReward();

  engine::Sprite* board = nullptr;
  int windowType = 0;
  int day = 1;
  engine::TableView* table = nullptr;
  engine::Sprite* list = nullptr;
  engine::ProgressTimer* bar = nullptr;
  engine::Sprite* caption = nullptr;
  int captionToggle = 0;
  bool paid = false;
  bool closing = false;
};
