#pragma once

#include <string>
#include <vector>

#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "meta/OpenerLinks.h"
#include "support/AppFixture.h"

namespace engine {
class Button;
}  // namespace engine

class ChooseLevelUpShow;
class EntryGameLayer;
class LevelChooseLayer;

namespace meta_testing {

// A screen that opens the reward popups: it offers every call-back set a
// popup may ask its opener for and records each call, with the balance at
// that moment for the coin-counter refresh.
class OpenerProbe : public engine::Layer,
                    public CoinCounterOpener,
                    public CoinRewardOpener,
                    public MapCoinRewardOpener,
                    public LuckyGiftOpener,
                    public GiftPackOpener,
                    public LevelStoreOpener,
                    public LevelContinueOpener,
                    public DailyBonusOpener {
 public:
  static OpenerProbe* create() { return engine::create<OpenerProbe>(); }

  void SetCoinNewNum() override;
  void SingleCoinsCallBack() override { calls.push_back("SingleCoinsCallBack"); }
  void DoubleCoinsCallBack() override { calls.push_back("DoubleCoinsCallBack"); }
  void RewardCoinContinueGame(int times) override;
  void DoubleTheLuckyGift(int rewardType, int amount) override;
  void GiftRewardsCallBack() override { calls.push_back("GiftRewardsCallBack"); }
  void GetCoinContinuePlayGame() override { calls.push_back("GetCoinContinuePlayGame"); }
  void ToolFreshNumCall() override;
  void ContinueGameStart(int moves) override;
  void MovesZeroToOver(float) override { calls.push_back("MovesZeroToOver"); }
  void RebackWindowCoin(int amount) override;
  void SetTheTouch() override { calls.push_back("SetTheTouch"); }

  int count(const std::string& call) const;

  std::vector<std::string> calls;
  // The balance at each SetCoinNewNum.
  std::vector<int> refreshedBalances;
  // The three booster counts at each ToolFreshNumCall.
  std::vector<std::vector<int>> refreshedBoosters;
};

// The application fixture on the generated asset pack, with the player's
// data loaded as at launch, the skeletal animations the meta screens and
// popups play registered, and sound switched on. Tests that need the pack
// skip without it.
class MetaFixture : public testing_support::AppFixture {
 protected:
  void SetUp() override;

  // Sets the coin balance (GlobalData adds what it is given).
  static void setBalance(int coins);
  // A new opener in the running scene.
  OpenerProbe* addOpener();
  // Stores the window type, builds T and adds it to `opener` at (0, 0) with
  // the z-order and tag, as the openers do; null when the build failed.
  template <class T>
  T* openOn(engine::Node* opener, int windowType, int z = 4, int tag = 800) {
    GlobalData::instance().setWindowType(windowType);
    T* popup = T::create();
    if (!popup) return nullptr;
    popup->setPosition(0, 0);
    opener->addChild(popup, z, tag);
    return popup;
  }
  // A point of a node's own space (from its bottom-left corner) on the screen.
  static engine::Vec2 worldOf(const engine::Node* node, engine::Vec2 local);
  // Taps the middle of a node.
  void tapNode(const engine::Node* node);
  void tapAt(engine::Vec2 point) { tap(point.x, point.y); }
  int effectCount(const std::string& file);
  // Whether the node is still in the running scene.
  static bool onScreen(const engine::Node* node);

  // ---- the title and the level map
  // A device holding this progress (and nothing else), loaded as at launch.
  void startDevice(int highestLevel, int coins = 0);
  // Flushes what the test wrote into the store and loads it as at launch.
  void reloadDevice();
  // Runs a new title scene / level map scene at once; its layer.
  EntryGameLayer* showTitle();
  LevelChooseLayer* showMap();
  // The running scene's first child of the type, or null.
  template <class T>
  static T* running() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
      if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
  }
  // The running map's heads-up display, or null.
  static ChooseLevelUpShow* display();
  // The map's button of a level index, or null.
  static engine::Button* levelButton(const LevelChooseLayer* map, int levelIndex);
  // Sets the wall clock to noon of a local calendar date.
  void setLocalDate(int year, int month, int day);
};

}  // namespace meta_testing
