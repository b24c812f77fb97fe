// The reward fly-ins on the level map's display: coins credited one by one
// as they land, boosters flying into the booster panel, and the gift pack
// that chains both.
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Clock.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/ToolNumShowLayer.h"
#include "meta/WatchVideoDoubleLayer.h"

namespace {

// Every test starts on a level map that has been running for a second, with 5 coins, no boosters
// and a cleared sound record, and drives the display directly.
class RewardFlyInTest : public meta_testing::MetaFixture {
 protected:
  void SetUp() override {
    MetaFixture::SetUp();
    // A skip raised in the base SetUp only leaves that function, so this one has to stop by itself
    // before it touches a device that may not be ready.
    if (IsSkipped()) return;
    startDevice(10, 5);
    showMap();
    hud = display();
    ASSERT_NE(hud, nullptr);
    advance(1);
    // Drops the sounds made while the map was opening, so that the effect counts in the tests
    // start from zero.
    audio().clear();
  }
  // Flying coins are recognised by type alone, as armatures that are direct children of the
  // display. Any other armature placed there would be counted too.
  std::vector<engine::Armature*> flyingCoins() const {
    std::vector<engine::Armature*> coins;
    for (engine::Node* child : hud->getChildren())
      if (auto* coin = dynamic_cast<engine::Armature*>(child)) coins.push_back(coin);
    return coins;
  }
  static int coins() { return GlobalData::instance().getTotalCoin(); }
  static std::vector<int> boosters() {
    const GlobalData& data = GlobalData::instance();
    return {data.getToolNum(1), data.getToolNum(2), data.getToolNum(3)};
  }
  // Runs frame by frame until nothing flies, noting each balance the coin label showed.
  std::vector<int> balancesWhileLanding(double seconds) {
    // Only changes are noted, so a balance that stays for many frames appears once. Two coins of 2
    // landing on a balance of 5 give 5, 7, 9.
    std::vector<int> shown;
    // The result of advanceUntil is not checked here: if the coins are still flying when the time
    // is up, the list is merely short and the caller's comparison fails.
    advanceUntil(seconds, [&] {
      const int balance = std::stoi(hud->getCoinLabel()->getString());
      if (shown.empty() || shown.back() != balance) shown.push_back(balance);
      return !hud->IsPayingOut();
    });
    return shown;
  }

  // Set in SetUp after the map is shown; a plain pointer that this fixture does not keep alive.
  ChooseLevelUpShow* hud = nullptr;
};

TEST_F(RewardFlyInTest, CoinsFlyAsTotalOverValueAndEachCreditsItsValueWhenItLands) {
  struct Row {
    int value, total;
    int coins;
    float scale;
  };
  // The number of coins is the total divided by the value, rounded down: 35 in coins of 10 gives
  // three coins and the remaining 5 are not paid. A value above the total (5 of 4), a zero value
  // and a negative total all give no coin at all, and the balance stays as it was.
  for (Row row : {Row{2, 10, 5, 0.3f}, Row{10, 35, 3, 0.4f}, Row{1, 3, 3, 0.3f}, Row{5, 4, 0, 0}, Row{0, 10, 0, 0},
                  Row{3, -9, 0, 0}}) {
    SCOPED_TRACE(std::to_string(row.value) + " of " + std::to_string(row.total));
    // The balance carries over from row to row (5, 15, 45, 48), so each row measures from its own
    // start.
    const int before = coins();
    audio().clear();
    hud->SetCoinFlyNum(row.value, row.total);
    std::vector<engine::Armature*> flying = flyingCoins();
    ASSERT_EQ(static_cast<int>(flying.size()), row.coins);
    // The expected-coins counter is compared only for rows that launch coins; the rows without any
    // make no claim about it.
    if (row.coins > 0) {
      EXPECT_EQ(hud->getCoinsExpected(), row.coins);
    }
    for (engine::Armature* coin : flying) {
      EXPECT_EQ(coin->getArmatureName(), "CoinGetAni");
      // A coin carries its value as its tag, which is also how the shop tests find theirs.
      EXPECT_EQ(coin->getTag(), row.value);
      EXPECT_FLOAT_EQ(coin->getScale(), row.scale);
      EXPECT_EQ(coin->getLocalZOrder(), 3);
      EXPECT_FLOAT_EQ(coin->getPositionY(), 360);
    }
    std::vector<int> expected;
    // Starts at k = 0 because the label still shows the old balance before the first landing.
    // Coins of 2 for a total of 10 give 5, 7, 9, 11, 13, 15, and a row without coins gives just
    // the starting balance.
    for (int k = 0; k <= row.coins; ++k) expected.push_back(before + k * row.value);
    EXPECT_EQ(balancesWhileLanding(4), expected) << "credited coin by coin, the label following";
    EXPECT_TRUE(flyingCoins().empty());
    EXPECT_EQ(boosters(), (std::vector<int>{0, 0, 0})) << "no booster chain";
    EXPECT_EQ(effectCount("Music/GetCoin.mp3") > 0, row.coins > 0);
  }
}

TEST_F(RewardFlyInTest, TheGiftPackPaysThirteenHundredCoinsThenThreeOfEachBoosterAndGoesForGood) {
  ASSERT_TRUE(hud->getSuperDealButton()->isVisible());
  hud->GiftRewardsCallBack();
  EXPECT_FALSE(hud->getSuperDealButton()->isVisible());
  // Reading with a default of 1 makes the 0 meaningful: it can only come from a value that was
  // really stored.
  EXPECT_EQ(store().getInteger("m_iDALIBAOXIANSHI", 1), 0) << "offered once, not on every visit";
  // Thirteen coins worth 100 each make up the 1300.
  ASSERT_EQ(flyingCoins().size(), 13u);
  EXPECT_FLOAT_EQ(flyingCoins()[0]->getScale(), 0.4f);

  // When each booster kind lands, and the panel's life.
  double landed[4] = {-1, -1, -1, -1};
  // Minus one stands for "not yet", here and in the landing times, so each moment is recorded
  // once, on the first frame that shows it.
  double panelGone = -1;
  const double start = now();
  // The panel is also missing before the boosters begin to fly. Without this flag its absence on
  // the first frame would be taken for its departure and end the run at once.
  bool panelSeen = false;
  std::vector<int> balances;
  // Ends when the panel has gone, the last step of the chain, and fails if that takes more than 12
  // seconds. A booster kind counts as landed when its stored number reaches 3.
  ASSERT_TRUE(advanceUntil(12, [&] {
    const std::vector<int> owned = boosters();
    for (int kind = 1; kind <= 3; ++kind)
      if (landed[kind] < 0 && owned[kind - 1] == 3) landed[kind] = now() - start;
    if (hud->getBoosterPanel()) panelSeen = true;
    if (panelSeen && !hud->getBoosterPanel() && panelGone < 0) panelGone = now() - start;
    if (balances.empty() || balances.back() != coins()) balances.push_back(coins());
    return panelGone >= 0;
  }));
  EXPECT_EQ(coins(), 5 + 1300);
  // Fourteen distinct balances are the starting 5 and one after each of the thirteen landings, up
  // to 1305. Two coins credited within the same frame would leave fewer.
  EXPECT_EQ(balances.size(), 14u) << "thirteen steps of 100";
  EXPECT_EQ(boosters(), (std::vector<int>{3, 3, 3}));
  // Each booster flies 1.8 s; the rainbow bombs start 0.8 s and the reorders 1.6 s after the lollipops.
  EXPECT_NEAR(landed[2] - landed[1], 0.8, 0.04);
  // The times are sampled frame by frame, hence the tolerance of 0.04 s instead of an exact
  // comparison.
  EXPECT_NEAR(landed[3] - landed[1], 1.6, 0.04);
  EXPECT_NEAR(panelGone - landed[3], 1.5, 0.04) << "1 s wait, then 0.5 s away";
  EXPECT_FALSE(hud->IsPayingOut());
  EXPECT_FALSE(hud->isScheduled("ToolNumCall"));

  // A later booster fly-in brings a new panel.
  hud->SetToolNewNum(2, 1);
  ASSERT_NE(hud->getBoosterPanel(), nullptr);
  advance(2);
  // One more rainbow bomb comes on top of the three from the pack, which makes four; the other
  // kinds keep their three.
  EXPECT_EQ(boosters(), (std::vector<int>{3, 4, 3}));
  EXPECT_NE(hud->getBoosterPanel(), nullptr) << "a rainbow bomb alone leaves the panel in place";
}

TEST_F(RewardFlyInTest, ABoosterGrowsInTheMiddleAndShrinksIntoItsSlotOnThePanelThatSlidesUp) {
  // Kind 3 with a count of 2 gives the picture the tag 3 + 10 x 2 = 23, which is used below to
  // tell it from the display's other sprites.
  hud->SetToolNewNum(3, 2);
  EXPECT_EQ(effectCount("Music/GetReward.mp3"), 1);
  ToolNumShowLayer* panel = hud->getBoosterPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getPosition(), engine::Vec2(0, -400));
  engine::Sprite* picture = nullptr;
  for (engine::Node* child : hud->getChildren())
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getTag() == 23) picture = sprite;
  ASSERT_NE(picture, nullptr) << "tagged kind + 10 x count";
  EXPECT_EQ(picture->getPictureName(), "Reward_Booster_Rearrange.png");
  EXPECT_EQ(picture->getPosition(), engine::Vec2(320, 320));
  EXPECT_FLOAT_EQ(picture->getScale(), 0.3f);
  std::vector<std::string> onPicture;
  for (engine::Node* child : picture->getChildren())
    onPicture.push_back(dynamic_cast<engine::Sprite*>(child)->getPictureName());
  // The order matters as well as the names: the light is the first child and the count picture the
  // second.
  EXPECT_EQ(onPicture, (std::vector<std::string>{"Light.png", "Reward_Booster_2.png"}));

  // The three waits add up to 1.85 s, just past the 1.8 s flight. They stop once with the panel
  // fully up, once with the picture at full size in the middle and once after it has landed.
  advance(0.45);
  EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 0));
  advance(0.1);
  EXPECT_EQ(picture->getPosition(), engine::Vec2(320, 500));
  EXPECT_FLOAT_EQ(picture->getScale(), 1);
  advance(1.3);
  EXPECT_EQ(boosters(), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(effectCount("Music/TargetShow.mp3"), 1);
  EXPECT_EQ(panel->getCountLabel(3)->getString(), "2");

  hud->SetToolNewNum(4, 1);  // no such booster
  hud->SetToolNewNum(0, 1);
  // The count is still the one from the first call, so neither kind outside 1 to 3 started a
  // fly-in with its sound.
  EXPECT_EQ(effectCount("Music/GetReward.mp3"), 1);
}

TEST_F(RewardFlyInTest, ThePanelShowsTheStoredCountsAndHidesACountOfNoneOnceUpdated) {
  GlobalData::instance().setToolNum(2, 4);
  // The stored count is changed before the panel is created, because the panel is expected to show
  // it without any update call.
  ToolNumShowLayer* panel = ToolNumShowLayer::create();
  ASSERT_NE(panel, nullptr);
  struct Row {
    int kind;
    engine::Vec2 button;
    engine::Vec2 count;
  };
  // The buttons stand 100 apart, and each count sits 23 to the right of and 14 below its button:
  // 140 + 23 = 163 and 90 - 14 = 76.
  for (Row row : {Row{1, {140, 90}, {163, 76}}, Row{2, {240, 90}, {263, 76}}, Row{3, {340, 90}, {363, 76}}}) {
    EXPECT_EQ(ToolNumShowLayer::GetTheToolPosition(row.kind), row.button);
    EXPECT_EQ(panel->getBoosterButton(row.kind)->getPosition(), row.button);
    EXPECT_EQ(panel->getBoosterButton(row.kind)->getTag(), row.kind);
    EXPECT_NE(panel->getBoosterButton(row.kind)->getChildByTag(ToolNumShowLayer::CountBoardTag), nullptr);
    EXPECT_EQ(panel->getCountLabel(row.kind)->getPosition(), row.count);
    EXPECT_TRUE(panel->getCountLabel(row.kind)->isVisible());
  }
  // A kind that does not exist gets the position of kind 3 instead of an error.
  EXPECT_EQ(ToolNumShowLayer::GetTheToolPosition(9), engine::Vec2(340, 90));
  // A fresh panel shows a count of none as "0"; only an update to zero hides the label, and a
  // later update above zero brings it back.
  EXPECT_EQ(panel->getCountLabel(1)->getString(), "0");
  EXPECT_EQ(panel->getCountLabel(2)->getString(), "4");

  panel->UpdateToolUsedNum(1, 0);
  EXPECT_FALSE(panel->getCountLabel(1)->isVisible());
  panel->UpdateToolUsedNum(1, 2);
  EXPECT_TRUE(panel->getCountLabel(1)->isVisible());
  EXPECT_EQ(panel->getCountLabel(1)->getString(), "2");
  EXPECT_EQ(panel->getShownCount(1), 2);
  panel->UpdateToolUsedNum(4, 3);  // not a booster: nothing changes
  EXPECT_EQ(panel->getShownCount(3), 0);
}

TEST_F(RewardFlyInTest, TheCollectOrDoubleAnswerFliesItsRewardAsCoinsWorthTwo) {
  GlobalData::instance().setDoubleCoin(10);
  // The argument multiplies the stored amount: 2 x 10 = 20 coins, which fly as ten coins worth 2
  // each.
  hud->RewardCoinContinueGame(2);
  EXPECT_EQ(flyingCoins().size(), 10u);
  // Called only to let the coins land; the balances it returns are not needed here.
  balancesWhileLanding(4);
  EXPECT_EQ(coins(), 5 + 20);
  EXPECT_EQ(boosters(), (std::vector<int>{0, 0, 0}));
}

TEST_F(RewardFlyInTest, AWatchedCoinsVideoPaysTenCoinsOrOffersToDoubleThemWhileAnotherVideoIsReady) {
  hud->GetCoinButtonCall(nullptr);
  ASSERT_EQ(java().callsTo("PlayVideoAD").size(), 1u);
  EXPECT_EQ(java().callsTo("PlayVideoAD")[0].arguments, (std::vector<int>{1}));
  // The steps of every rewarded video: the splash-time record and the videos' quest counter.
  EXPECT_EQ(GlobalData::instance().getSplashTimeRecord(), static_cast<std::uint32_t>(engine::unixTime()) + 30);
  EXPECT_EQ(GlobalData::instance().getDailyLevelQuest(GlobalData::VideosStartedQuest), 1);
  // The first two answers say the video is still running and the third says it was watched. The
  // polling must therefore reach its third question between 1.4 and 1.6 s and then stop.
  java().answerSequence("GetVideoADPlayStatus", {0, 0, 1});
  advance(1.4);
  EXPECT_TRUE(hud->isScheduled("CheckTheRewardNum")) << "still playing";
  advance(0.2);
  EXPECT_FALSE(hud->isScheduled("CheckTheRewardNum"));
  EXPECT_EQ(flyingCoins().size(), 5u) << "no second video ready: ten coins as five of 2";
  balancesWhileLanding(4);
  EXPECT_EQ(coins(), 5 + 10);

  // With another video ready the same reward leads to the popup instead of flying coins, so
  // calling the continuation directly is enough to show the other branch.
  java().answer("GetVideoADStatus", 1);
  hud->GetCoinContinuePlayGame();
  auto* popup = hud->getChildByTag<WatchVideoDoubleLayer>(ChooseLevelUpShow::PopupTag);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), 2);
  const GlobalData& data = GlobalData::instance();
  EXPECT_EQ(data.getDoubleType(), 0);
  EXPECT_EQ(data.getDoubleCoin(), 10);
  EXPECT_EQ(data.getWindowType(), 1);
  // Coins flying here as well would pay the same ten twice.
  EXPECT_TRUE(flyingCoins().empty()) << "the popup pays";
}

}  // namespace
