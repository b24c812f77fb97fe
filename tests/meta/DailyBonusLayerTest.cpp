/*
 * Opens the daily bonus window for a chosen streak day, runs its animation by advancing time, and
 * checks the bar, the markers on the list, the rewards in GlobalData and the stored date of the
 * last payment. The day is set before the window is built, and the window type decides whether it
 * may pay. That stored date keeps a day from paying twice, even after a restart. Most tests open
 * the window on a probe that records the calls it gets back; the last one uses the map's real
 * display.
 */
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "engine/media/particles/ParticleSystem.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/DailyBonusLayer.h"
#include "meta/LuckyWheelLayer.h"

namespace meta_testing {
namespace {

// Looks at direct children alone, and skips those that are not sprites.
int countShowing(const engine::Node* node, const std::string& picture) {
  int n = 0;
  for (engine::Node* child : node->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    n += sprite && sprite->getPictureName() == picture ? 1 : 0;
  }
  return n;
}

int particlesOn(const engine::Node* node) {
  int n = 0;
  for (engine::Node* child : node->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(child) ? 1 : 0;
  return n;
}

class DailyBonusLayerTest : public MetaFixture {
 protected:
  // The day has to be set first, since the window shows the streak as soon as it is built.
  DailyBonusLayer* openBonus(int day, int windowType) {
    GlobalData::instance().setTheDayReward(day);
    opener = addOpener();
    bonus = openOn<DailyBonusLayer>(opener, windowType);
    return bonus.get();
  }
  // Long enough for the whole grant: the bar step, the scroll, the fill and tomorrow's marker.
  void runGrant() { advance(6.5); }

  // Not owned here: a test that opens several windows takes each opener off the screen before the
  // next pass.
  OpenerProbe* opener = nullptr;
  // Holds a reference so that the window can still be examined after it has closed and left the
  // screen.
  engine::RefPtr<DailyBonusLayer> bonus;
};

TEST_F(DailyBonusLayerTest, EachDayPaysItsRewardOnceTheBarHasFilledToIt) {
  struct Row {
    int day, coins, lollipops, rainbows, reorders;
  };
  // The last three columns are tools 1, 2 and 3 of getToolNum; day 5, for example, pays 60 coins
  // and one of tool 1.
  const Row rows[] = {{1, 20, 0, 0, 0}, {2, 0, 1, 0, 0}, {3, 0, 0, 1, 0}, {4, 40, 0, 0, 1},
                      {5, 60, 1, 0, 0}, {6, 100, 0, 0, 0}, {7, 0, 2, 2, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.day);
    // A new device for each row, so every balance starts at 10 coins and no earlier payment
    // counts.
    startDevice(5, 10);
    setLocalDate(2026, 3, 10);
    openBonus(row.day, DailyBonusLayer::Grant);
    ASSERT_NE(bonus->getBar(), nullptr);
    // The bar opens at the day before: on day 4 it stands at 3 * 14.2 = 42.6.
    EXPECT_FLOAT_EQ(bonus->getBar()->getPercentage(), (row.day - 1) * 14.2f);
    EXPECT_EQ(countShowing(bonus->getList(), "DailyBonus_Done.png"), row.day - 1);
    EXPECT_EQ(countShowing(bonus->getList(), "DailyBonus_Receive.png"), row.day - 1);
    // The fill ends 2.7 s in from day 4 on, 4 s in on days 1 to 3 (they scroll first).
    advance(2.6);
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), 10);
    runGrant();
    // The filled bar uses 14.3 a day, so day 4 ends at 57.2, and day 7 would reach 100.1 without
    // the cap.
    EXPECT_FLOAT_EQ(bonus->getBar()->getPercentage(), std::min(100.0f, row.day * 14.3f));
    GlobalData& data = GlobalData::instance();
    EXPECT_EQ(data.getTotalCoin(), 10 + row.coins);
    EXPECT_EQ(data.getToolNum(1), row.lollipops);
    EXPECT_EQ(data.getToolNum(2), row.rainbows);
    EXPECT_EQ(data.getToolNum(3), row.reorders);
    // Days 2, 3 and 7 pay no coins, and then the opener must get no coin call at all, not even one
    // with 0.
    EXPECT_EQ(opener->count("RebackWindowCoin(" + std::to_string(row.coins) + ")"), row.coins > 0 ? 1 : 0);
    // The date is stored as one number: 2026 * 10000 + 3 * 100 + 10.
    EXPECT_EQ(store().getInteger("m_iDayRewardPaid", 0), 20260310);
    EXPECT_EQ(countShowing(bonus->getList(), "DailyBonus_Done.png"), row.day);
    // Tomorrow's marker, except after the last day.
    EXPECT_EQ(countShowing(bonus->getList(), "DailyBonus_Tomorrow.png"), row.day < 7 ? 1 : 0);
    EXPECT_EQ(particlesOn(bonus.get()), 0);  // the celebration has ended and gone
    opener->removeFromParent();
  }
}

TEST_F(DailyBonusLayerTest, TheLastDayCelebrates) {
  openBonus(7, DailyBonusLayer::Grant);
  // Late enough for the fill that ends at 2.7 s, and early enough that the particles are still
  // there; after a full runGrant they would be gone.
  advance(3.1);
  EXPECT_EQ(particlesOn(bonus.get()), 3);
  EXPECT_EQ(particlesOn(bonus->getList()), 3);
}

TEST_F(DailyBonusLayerTest, OpenedAgainTheSameDayItShowsTheStreakAndPaysNothingUntilTheNextDay) {
  startDevice(5, 0);
  setLocalDate(2026, 3, 10);
  openBonus(2, DailyBonusLayer::Grant);
  runGrant();
  EXPECT_EQ(GlobalData::instance().getToolNum(1), 1);
  opener->removeFromParent();

  // Drops what the process remembers, so the refusal to pay again has to come from the stored
  // date.
  restartProcess();
  openBonus(2, DailyBonusLayer::Grant);
  // Grant was asked for, but the window turns itself into Show because today is already paid.
  EXPECT_EQ(bonus->getWindowType(), DailyBonusLayer::Show);
  // Today is counted from the start here: 28.4, where a grant for day 2 would open at 14.2.
  EXPECT_FLOAT_EQ(bonus->getBar()->getPercentage(), 2 * 14.2f);
  runGrant();
  EXPECT_EQ(GlobalData::instance().getToolNum(1), 1);
  EXPECT_FALSE(bonus->isPaid());
  opener->removeFromParent();

  setLocalDate(2026, 3, 11);
  openBonus(3, DailyBonusLayer::Grant);
  runGrant();
  EXPECT_EQ(GlobalData::instance().getToolNum(2), 1);
  EXPECT_EQ(store().getInteger("m_iDayRewardPaid", 0), 20260311);
}

TEST_F(DailyBonusLayerTest, OtherWindowTypesShowTheStreakWithoutPaying) {
  struct Row {
    int windowType;
    int receive, tomorrow;  // markers on the list
  };
  // Day 4 in both rows. Show marks all four days as received and adds tomorrow's marker; type 2
  // marks three and adds none.
  for (Row row : {Row{DailyBonusLayer::Show, 4, 1}, Row{2, 3, 0}}) {
    SCOPED_TRACE(row.windowType);
    openBonus(4, row.windowType);
    EXPECT_FLOAT_EQ(bonus->getBar()->getPercentage(), 4 * 14.2f);
    runGrant();
    EXPECT_FLOAT_EQ(bonus->getBar()->getPercentage(), 4 * 14.2f);
    EXPECT_EQ(countShowing(bonus->getList(), "DailyBonus_Receive.png"), row.receive);
    EXPECT_EQ(countShowing(bonus->getList(), "DailyBonus_Tomorrow.png"), row.tomorrow);
    // Tool 3 is the one to watch, since a grant on day 4 would pay one of it.
    EXPECT_EQ(GlobalData::instance().getToolNum(3), 0);
    EXPECT_EQ(store().getInteger("m_iDayRewardPaid", 0), 0);
    opener->removeFromParent();
  }
}

TEST_F(DailyBonusLayerTest, TheCaptionsTakeTurnsEveryThreeAndAHalfSeconds) {
  openBonus(1, DailyBonusLayer::Show);
  EXPECT_EQ(bonus->getCaption()->getPictureName(), "DailyBonus_Word1.png");
  // Each wait ends just past a change: 3.6 s is after the one at 3.5, and 3.6 + 3.5 = 7.1 s is
  // after the one at 7.0.
  advance(3.6);
  EXPECT_EQ(bonus->getCaption()->getPictureName(), "DailyBonus_Word2.png");
  advance(3.5);
  EXPECT_EQ(bonus->getCaption()->getPictureName(), "DailyBonus_Word1.png");
  // One caption in total shows that the new picture takes the place of the old one and is not laid
  // over it.
  EXPECT_EQ(countShowing(bonus->getBoard(), "DailyBonus_Word1.png") + countShowing(bonus->getBoard(), "DailyBonus_Word2.png"),
            1);
}

TEST_F(DailyBonusLayerTest, CloseAndBackSlideTheBoardAwayAndHandTheDisplayBackOnce) {
  for (bool back : {false, true}) {
    SCOPED_TRACE(back);
    openBonus(1, DailyBonusLayer::Show);
    // Gives the board time to slide in; the sounds are cleared afterwards so that the opening
    // cannot count as a click.
    advance(0.4);
    audio().clear();
    engine::MenuItemImage* close = nullptr;
    // The close button is taken as the first item of a menu lying directly on the board, so
    // reordering that menu would break the tap.
    for (engine::Node* child : bonus->getBoard()->getChildren())
      if (auto* buttons = dynamic_cast<engine::Menu*>(child)) close = dynamic_cast<engine::MenuItemImage*>(buttons->getChildren()[0]);
    ASSERT_NE(close, nullptr);
    if (back) {
      // The second press comes while the board is already leaving and must do nothing: SetTheTouch
      // is expected once.
      pressBack();
      pressBack();
    } else {
      tapNode(close);
      tapNode(close);
    }
    EXPECT_EQ(effectCount("Music/buttonSub.mp3") > 0, !back);  // Back closes without the click
    advance(0.35);
    EXPECT_FALSE(onScreen(bonus.get()));
    EXPECT_EQ(opener->count("SetTheTouch"), 1);
    opener->removeFromParent();
  }
}

TEST_F(DailyBonusLayerTest, OnTheMapItRefreshesTheCoinsAndTheDisplayThenOffersTheWheel) {
  startDevice(5, 0);
  showMap();
  ChooseLevelUpShow* hud = display();
  ASSERT_NE(hud, nullptr);
  advance(1);  // the daily check: the first day of a streak
  // The real display is the opener here, so its coin label has to follow the payment.
  auto* opened = openOn<DailyBonusLayer>(hud, DailyBonusLayer::Grant);
  ASSERT_NE(opened, nullptr);
  // Day 1 finishes its fill 4 s in, so five seconds cover the payment of 20 coins.
  advance(5);
  EXPECT_EQ(hud->getCoinLabel()->getString(), "20");
  // Has to be in place before Back, because closing on the map draws the number that decides which
  // offer follows.
  engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::vector<int>{1}));  // not the gift offer
  pressBack();
  advance(0.4);
  EXPECT_NE(hud->getChildByTag<LuckyWheelLayer>(ChooseLevelUpShow::PopupTag), nullptr);
}

}  // namespace
}  // namespace meta_testing
