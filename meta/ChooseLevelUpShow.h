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
}  // namespace engine

// The level map's heads-up display: the top board with the coin balance and
// the total of best stars, the buttons that open the map's popups (coin
// store, gift offer, lucky wheel, balloon board, ad-free offer) and the Back
// button. It runs the daily check shortly after it is built, marks the
// balloon board when a rewarded video can be watched, and is the layer into
// which rewards fly. Only its buttons take touches; every other touch reaches
// the map beneath. The popups it opens call it back through the links it offers.
class ChooseLevelUpShow : public engine::Layer,
                          public CoinCounterOpener,
                          public MapCoinRewardOpener,
                          public GiftPackOpener,
                          public DailyBonusOpener,
                          public MapVideoCoinOpener {
 public:
  // The popups open on the display under this tag, at z 4.
  static constexpr int PopupTag = 800;
  static constexpr int PopupZ = 4;
  static constexpr int CinemaButtonTag = 45;
  static constexpr int VideoMarkerTag = 22;
  // The balloon board is marked this long after its video allowance ran out.
  static constexpr int CinemaWaitSeconds = 30;
  static constexpr float DailyCheckDelay = 0.9f;
  static constexpr float WatchButtonInterval = 3;
  static constexpr float TitleFadeSeconds = 0.5f;
  // The coin counter, where flying coins land.
  static constexpr float CoinCounterX = 270, CoinCounterY = 770;

  static ChooseLevelUpShow* create() { return engine::create<ChooseLevelUpShow>(); }
  bool init() override;

  // Writes the balance into the coin label. Popups call it on the display that
  // opened them after they change the balance.
  void SetCoinNewNum() override;
  // Does what SetCoinNewNum does; the amount is not used.
  void RebackWindowCoin(int amount = 0) override;
  // The gift offer has granted the gift pack: hides the super-deal button for
  // good and pays 1300 coins, then three of each booster.
  void GiftRewardsCallBack() override;
  // The collect-or-double popup's answer: n times the stored double coin, as
  // coins worth 2.
  void RewardCoinContinueGame(int n) override;
  // ---- coins for a rewarded video (no button of the map starts them)
  // Starts a video and polls its outcome every 0.5 s.
  void GetCoinButtonCall(engine::Node* sender);
  void CheckTheRewardNum(float dt);
  // The video was watched: 10 coins, or the collect-or-double popup while
  // another video is ready. The coins-by-video popup calls it too.
  void GetCoinContinuePlayGame() override;
  void ClickIconScreen(engine::Node* sender);
  void RemoveItself(engine::Node* node);

  // Hands the display back after a popup: the buttons take touches again and,
  // unless the window type is 1, the gift offer or the lucky wheel opens.
  void SetTheTouch() override;

  // ---- button handlers
  void ExitToMainScreen(engine::Node* sender);
  void DailyIconCall(engine::Node* sender);      // VIP: the ad-free offer
  void CinemaButtonCall(engine::Node* sender);   // the balloon board
  void BuyCoinButtonCall(engine::Node* sender);  // the coin store
  void GetGiftButtonCall(engine::Node* sender);  // the gift offer
  void GetLuckyWheelCall(engine::Node* sender);  // the lucky wheel
  // Marks the balloon-board button while a rewarded video can be watched.
  void CheckTheWatchButton(float dt);

  // ---- daily check
  void DailyRewardCheck(float dt);
  void GetTimeDay();
  // Whether (month, day) follows the recorded (month, day) by one calendar
  // day, with no year: 28 or 29 February both lead to 1 March.
  static bool DayFollows(int recordedMonth, int recordedDay, int month, int day);
  // The login streak after a check on a new date.
  static int NextStreak(int recordedMonth, int recordedDay, int streak, int month, int day);

  // ---- reward fly-ins
  // total / value coins worth value each fly to the coin counter and are credited as they land.
  void SetCoinFlyNum(int value, int total);
  void CoinFlyOverCall(engine::Node* coin);
  // count boosters of one kind (1..3) grow in the middle and fly into the booster panel.
  void SetToolNewNum(int kind, int count);
  void ToolFlyOverCall(engine::Node* picture);
  // The gift pack's booster steps, every 0.8 s.
  void ToolNumCall(float dt);
  void ToolLayerRemoveIt(engine::Node* panel);

  // Coins or boosters still flying, the gift pack's boosters still to come, or
  // a popup open on the display: leaving the map now would lose a reward.
  bool IsPayingOut() const;

  int getCoinsShown() const { return coinsShown; }
  int getCoinsLanded() const { return coinsLanded; }
  int getCoinsExpected() const { return coinsExpected; }
  int getGiftPackFlag() const { return giftPackFlag; }
  int getCheckMonth() const { return checkMonth; }
  int getCheckDay() const { return checkDay; }
  int getStreak() const { return streak; }
  engine::Label* getCoinLabel() const { return coinLabel; }
  engine::Label* getStarLabel() const { return starLabel; }
  engine::Menu* getButtonGroup() const { return buttonGroup; }
  engine::MenuItemImage* getSuperDealButton() const { return superDealButton; }
  engine::MenuItemImage* getLuckyWheelButton() const { return luckyWheelButton; }
  engine::MenuItemImage* getCinemaButton() const { return cinemaButton; }
  ToolNumShowLayer* getBoosterPanel() const { return boosterPanel.get(); }

 private:
  void buildBoards(engine::Node* boards, float boardsY);
  void buildButtons(float boardsY);
  // Plays the click, stores the window type and opens a new popup on the
  // display; one that cannot be built is left out.
  template <class Popup>
  void openPopup(int windowType);

  engine::Menu* buttonGroup = nullptr;
  engine::Label* coinLabel = nullptr;
  int coinsShown = 0;
  engine::MenuItemImage* superDealButton = nullptr;
  engine::MenuItemImage* luckyWheelButton = nullptr;
  engine::MenuItemImage* cinemaButton = nullptr;
  engine::Label* starLabel = nullptr;
  int giftPackFlag = 0;
  engine::RefPtr<ToolNumShowLayer> boosterPanel;
  int highestUnlocked = 0;
  int checkMonth = 0;
  int checkDay = 0;
  int streak = 0;
  std::int32_t coinsLanded = 0;
  std::int32_t coinsExpected = 0;
  // Rewards in the air, so that leaving the map can wait for them.
  int coinsFlying = 0;
  int boostersFlying = 0;
};
