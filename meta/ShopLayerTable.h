#pragma once

#include <deque>
#include <vector>

#include "engine/core/Input.h"
#include "engine/media/LayerColor.h"
#include "engine/media/widgets/TableView.h"
#include "meta/OpenerLinks.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

class ToolNumShowLayer;

// The coin store: a title board that slides down from above the screen with
// a first page of six offers under it, and after the more button a scrolling
// table of all thirteen (six bundles of coins and boosters, six coin packs,
// the rewarded video). Every grant flies in: coins to the store's counter,
// then a bundle's boosters into a booster bar. The store refreshes the coin
// counter of the screen that opened it, found by the window type stored
// before it was built, and resumes the level when the level opened it.
// Modal; Close waits for rewards in flight, Back closes at once.
class ShopLayerTable : public engine::LayerColor,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate,
                       public CoinRewardOpener {
 public:
  // The layer on the title board (first page) and in the table's cell that holds the buttons.
  static constexpr int ButtonLayerTag = 21;
  // The first page's buttons, by action tag.
  static constexpr int PageVideoTag = 3;
  static constexpr int PageMoreTag = 6;
  // The table's rewarded-video row.
  static constexpr int TableVideoRow = 7;
  // The collect-or-double popup of the video reward.
  static constexpr int RewardPopupTag = 800;

  static ShopLayerTable* create() { return engine::create<ShopLayerTable>(); }
  bool init() override;
  void onExit() override;

  // ---- pages (ShopLayerTable.cpp, ShopPages.cpp)
  void FirstAddButtonGame(engine::Node* layer);
  void chooseCallback(engine::Node* sender, engine::TouchPhase type);
  void ChooseType2Callback(engine::Node* sender, engine::TouchPhase type);
  void GuanbiCallback(engine::Node* sender);
  void VideoWatchCallBack();
  void CheckTheWatchButton(float dt);
  void CheckVideoTheRewardNum(float dt);
  void RemoveitselfCallBack(engine::Node* node);
  void onKeyReleased(int keyCode) override;
  bool onTouchBegan(engine::Touch&) override { return true; }

  // ---- the table of all offers
  int numberOfCells(engine::TableView* table) override;
  engine::Size cellSizeForIndex(engine::TableView* table, int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;

  // ---- grants and their fly-ins (ShopRewards.cpp)
  // Grants currentProduct; afterwards it is -1.
  void SetNewCoinNum(float dt);
  // Starts a coin fly-in of total / value coins worth value each.
  void SetCoinFlyNum(int value, int total);
  void CoinFlyOverCall(engine::Node* coin);
  // Starts the flight of `count` boosters of kind `booster` into the booster bar.
  void SetToolNewNum(int booster, int count);
  void ToolFlyOverCall(engine::Node* picture);
  // The booster steps of bundles, every 0.6 s while some wait.
  void ToolNumCall(float dt);
  void ToolLayerRemoveIt(engine::Node* bar);
  // The store's coin counter and the opener's.
  void SetNewCoinChange();
  // The video reward handed back by the collect-or-double popup.
  void SingleCoinsCallBack() override;
  void DoubleCoinsCallBack() override;

  // ---- what tests and the driver look at
  int getOpenerType() const { return openerType; }
  int getCoinCount() const { return coinCount; }
  int getCurrentProduct() const { return currentProduct; }
  void setCurrentProduct(int product) { currentProduct = product; }
  int getVideoStarted() const { return videoStarted; }
  engine::Sprite* getTitleBoard() const { return titleBoard; }
  engine::Sprite* getPageBoard() const { return pageBoard; }
  engine::Label* getCoinLabel() const { return coinLabel; }
  engine::Button* getVideoButton() const { return videoButton; }
  engine::TableView* getProductTable() const { return productTable; }
  engine::TableViewCell* getTableCell() const { return tableCell; }
  ToolNumShowLayer* getBoosterBar() const { return boosterBar; }
  // Coins of grants in flight, boosters waiting or flying, or the booster bar on screen.
  bool rewardsInFlight() const;

 private:
  // One grant's coins in the air.
  struct CoinGrant {
    int id;
    int value;
    int coinsExpected;
    int coinsLanded;
    int bundle;  // 1..6: its boosters follow the last coin; 0 none
  };
  // A booster flight waiting for its step, or in the air.
  struct BoosterFlight {
    int booster;
    int count;
  };

  // ---- pages
  void openTable();
  void pressed(int product, bool isVideo);
  // ---- rewards
  void startCoinGrant(int value, int total, int bundle);
  void queueBundleBoosters(int bundle);
  void showBoosterBar();
  // What settleRewards credited.
  struct Settled {
    bool coins = false;
    bool boosters = false;
  };
  // Credits what was granted and has not landed yet (the store is closing or
  // leaving its scene).
  Settled settleRewards();
  void refreshOpener();

  int openerType = 0;
  engine::Sprite* titleBoard = nullptr;
  int coinCount = 0;
  engine::Label* coinLabel = nullptr;
  engine::Sprite* pageBoard = nullptr;
  engine::Button* videoButton = nullptr;
  engine::TableView* productTable = nullptr;
  engine::TableViewCell* tableCell = nullptr;
  int currentProduct = -1;
  int videoStarted = 0;

  // Each grant keeps its own landing counters, so that a grant started while
  // an earlier one still flies credits every coin once and never loses a
  // bundle's boosters.
  std::vector<CoinGrant> grants;
  int nextGrant = 1;
  std::deque<BoosterFlight> boostersWaiting;
  std::vector<engine::Node*> boostersFlying;
  ToolNumShowLayer* boosterBar = nullptr;
  bool barLeaving = false;
  // The coins of a video reward whose collect-or-double popup is still open.
  int videoRewardOffered = 0;
  bool closing = false;
};
