// The level map's heads-up display: its counters, the popups its buttons
// open, its Back button, the balloon board's video marker, and leaving the
// map only once rewards have landed.
#include <memory>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Button.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/EntryGameLayer.h"
#include "meta/GiftSpecialOfferLayer.h"
#include "meta/LevelChooseLayer.h"
#include "meta/LuckyWheelLayer.h"
#include "meta/RemoveAdsLayer.h"
#include "meta/ShopLayerTable.h"
#include "meta/SweetCinemaLayer.h"

namespace {

constexpr const char* kClick = "Music/buttonSub.mp3";
// The top board is 90 high: its middle at 755, the counters and Back at 763 - 5 and 763 - 4.
constexpr engine::Vec2 kBack{40, 759};

class MapDisplayTest : public meta_testing::MetaFixture {
 protected:
  bool titleRuns() const { return running<EntryGameLayer>() != nullptr; }
  // The map is shown and its buttons have scaled in.
  ChooseLevelUpShow* showDisplay() {
    // Each call runs a new map scene, so a display pointer kept from an earlier call belongs to a
    // scene that no longer runs.
    showMap();
    advance(0.5);
    return display();
  }
};

TEST_F(MapDisplayTest, TheBoardShowsTheBalanceAndTheStarsAndTheGiftButtonOnlyWhileTheGiftIsOffered) {
  startDevice(9, 250);
  // The stars go straight into the store after startDevice has loaded GlobalData, so it takes the
  // reload to bring them in.
  store().setInteger("Mode1_Stars", 17);
  reloadDevice();
  ChooseLevelUpShow* hud = showDisplay();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->getLocalZOrder(), 1);
  EXPECT_EQ(hud->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(hud->getCoinLabel()->getString(), "250");
  EXPECT_EQ(hud->getCoinLabel()->getPosition(), engine::Vec2(331, 762));
  EXPECT_EQ(hud->getStarLabel()->getString(), "17");
  EXPECT_EQ(hud->getStarLabel()->getPosition(), engine::Vec2(165, 763));
  EXPECT_TRUE(hud->getSuperDealButton()->isVisible());
  EXPECT_EQ(java().countOf("GoogleLoadAds"), 1u);

  // Balances change under the display; it shows them when told.
  GlobalData::instance().setTotalCoin(-50);
  // setTotalCoin adds its argument, so -50 turns 250 into 200, while the label keeps the old
  // number until SetCoinNewNum.
  EXPECT_EQ(hud->getCoinLabel()->getString(), "250");
  hud->SetCoinNewNum();
  EXPECT_EQ(hud->getCoinLabel()->getString(), "200");
  EXPECT_EQ(hud->getCoinsShown(), 200);

  GlobalData::instance().setGiftPackShow(0);
  EXPECT_FALSE(showDisplay()->getSuperDealButton()->isVisible());
}

TEST_F(MapDisplayTest, EachPopupButtonClicksStoresItsWindowTypeAndOpensItsPopupOnTheDisplay) {
  ChooseLevelUpShow* hud = showDisplay();
  struct Row {
    engine::Vec2 at;
    int windowType;
    bool (*is)(engine::Node*);
  };
  const std::vector<Row> rows = {
      {{440, 580}, 1, [](engine::Node* n) { return dynamic_cast<RemoveAdsLayer*>(n) != nullptr; }},
      {{440, 480}, 0, [](engine::Node* n) { return dynamic_cast<SweetCinemaLayer*>(n) != nullptr; }},
      {{330, 765}, 0, [](engine::Node* n) { return dynamic_cast<ShopLayerTable*>(n) != nullptr; }},
      {{40, 670}, 0, [](engine::Node* n) { return dynamic_cast<GiftSpecialOfferLayer*>(n) != nullptr; }},
      {{440, 680}, 0, [](engine::Node* n) { return dynamic_cast<LuckyWheelLayer*>(n) != nullptr; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.at.x * 1000 + row.at.y);
    // 7 is neither of the expected types 0 and 1, so a button that stored nothing would be caught.
    GlobalData::instance().setWindowType(7);
    audio().clear();
    tap(row.at.x, row.at.y);
    engine::Node* popup = hud->getChildByTag(ChooseLevelUpShow::PopupTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(row.is(popup));
    EXPECT_EQ(popup->getLocalZOrder(), 4);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(GlobalData::instance().getWindowType(), row.windowType);
    EXPECT_EQ(effectCount(kClick), 1);
    // The popups share one tag, so this one must be gone before the next row looks its own up by
    // it.
    popup->removeFromParent();
  }
}

TEST_F(MapDisplayTest, BackShowsAnInterstitialOnlyWhileAdvertisementsAreOnAndGoesToTheTitle) {
  struct Row {
    int adShow;
    bool interstitial;
  };
  for (Row row : {Row{1, true}, Row{0, false}, Row{-1, false}}) {
    SCOPED_TRACE(row.adShow);
    GlobalData& data = GlobalData::instance();
    data.setAdShow(row.adShow);
    // Off for a period holds only while that period lasts: without a start time of now and an
    // hour's limit, reading the switch could end the period and turn advertisements back on.
    if (row.adShow == 0) {  // an ad-free period that has not run out
      data.setAdsTimeRecord(static_cast<std::uint32_t>(engine::unixTime()));
      data.setAdsLimit(3600);
    }
    // A mark both outcomes can be told by: an interstitial moves it to 15 seconds past the
    // present, no interstitial leaves it at 5.
    data.setSplashTimeRecord(5);
    java().clearCalls();
    audio().clear();
    showDisplay();
    tap(kBack.x, kBack.y);
    const auto interstitials = java().callsTo("GoogleShowInterstitial2");
    ASSERT_EQ(interstitials.size(), row.interstitial ? 1u : 0u);
    if (row.interstitial) {
      EXPECT_EQ(interstitials[0].arguments, (std::vector<int>{1, 2, 0}));
      EXPECT_EQ(data.getSplashTimeRecord(), engine::unixTime() + 15);
    } else {
      EXPECT_EQ(data.getSplashTimeRecord(), 5u);
    }
    EXPECT_EQ(effectCount(kClick), 0) << "no click";
    EXPECT_TRUE(titleRuns());
    advance(0.45);
    EXPECT_TRUE(director().isInTransition()) << "a 0.5 s fade";
    advance(0.1);
    EXPECT_FALSE(director().isInTransition());
  }
}

TEST_F(MapDisplayTest, TheBalloonBoardIsMarkedWhileAVideoIsReadyMoreThanHalfAMinuteAfterItsAllowanceRanOut) {
  struct Row {
    int ready;
    int secondsSinceRunOut;
    bool marked;
  };
  // The first two rows fix the limit as strictly more than 30 seconds; the last two have waited
  // long enough but show that an answer of 0 or 2 does not count as ready.
  for (Row row : {Row{1, 31, true}, Row{1, 30, false}, Row{0, 100, false}, Row{2, 100, false}}) {
    SCOPED_TRACE(row.ready * 1000 + row.secondsSinceRunOut);
    java().answer("GetVideoADStatus", row.ready);
    GlobalData::instance().setCinemaOverTime(static_cast<std::uint32_t>(engine::unixTime() - row.secondsSinceRunOut));
    ChooseLevelUpShow* hud = showDisplay();
    auto* marker = hud->getCinemaButton()->getChildByTag<engine::Armature>(ChooseLevelUpShow::VideoMarkerTag);
    ASSERT_EQ(marker != nullptr, row.marked);
    if (!marker) continue;
    EXPECT_EQ(marker->getArmatureName(), "Level_Remind");
    EXPECT_EQ(marker->getAnimation()->getCurrentMovementName(), "gantanhao");
    const engine::Size button = hud->getCinemaButton()->getContentSize();
    // Measured from the button's top right corner, 18 in and 10 down: a button of 100 by 80 would
    // carry it at (82, 70).
    EXPECT_EQ(marker->getPosition(), engine::Vec2(button.width - 18, button.height - 10));
    EXPECT_EQ(marker->getLocalZOrder(), 1);
  }

  // Checked every 3 s: never doubled, and taken away when no video is ready.
  java().answer("GetVideoADStatus", 1);
  // Zero lies far more than 30 seconds in the past, so from here on the answer about the video
  // alone decides.
  GlobalData::instance().setCinemaOverTime(0);
  ChooseLevelUpShow* hud = showDisplay();
  engine::Node* first = hud->getCinemaButton()->getChildByTag(ChooseLevelUpShow::VideoMarkerTag);
  ASSERT_NE(first, nullptr);
  advance(3);
  EXPECT_EQ(hud->getCinemaButton()->getChildrenCount(), 1u);
  EXPECT_EQ(hud->getCinemaButton()->getChildByTag(ChooseLevelUpShow::VideoMarkerTag), first);
  // With the Java method gone there is no answer at all, and the next check must treat that as no
  // video.
  java().setMissing("GetVideoADStatus");
  advance(3);
  EXPECT_EQ(hud->getCinemaButton()->getChildByTag(ChooseLevelUpShow::VideoMarkerTag), nullptr);
}

TEST_F(MapDisplayTest, TheMapIsNotLeftWhileAPopupIsOpenOrCoinsAreFlying) {
  // No coins to begin with, so the balance of 10 at the end is exactly what flew in.
  startDevice(5);
  ChooseLevelUpShow* hud = showDisplay();
  LevelChooseLayer* map = running<LevelChooseLayer>();
  // The wheel, the balloon board and the gift offer take no key: Back would
  // replace the map under a spin or a prize.
  tap(440, 680);
  ASSERT_NE(hud->getChildByTag(ChooseLevelUpShow::PopupTag), nullptr);
  pressBack();
  // Longer than the 0.5 s fade, so a change of scene wrongly begun by the key would show by now.
  advance(0.6);
  EXPECT_EQ(running<LevelChooseLayer>(), map);
  // Taken away by hand so that the flying coins are the one thing left that can hold the map.
  hud->getChildByTag(ChooseLevelUpShow::PopupTag)->removeFromParent();

  hud->SetCoinFlyNum(2, 10);
  pressBack();
  tap(kBack.x, kBack.y);
  tapNode(levelButton(map, 0));
  advance(0.6);
  EXPECT_EQ(running<LevelChooseLayer>(), map) << "Back key, Back button and level buttons wait";
  ASSERT_TRUE(advanceUntil(3, [&] { return !hud->IsPayingOut(); }));
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 10);
  pressBack();
  EXPECT_TRUE(titleRuns());
}

TEST_F(MapDisplayTest, HandedBackAfterAPopupTheDisplayOpensTheGiftOfferOrTheLuckyWheel) {
  struct Row {
    int windowType;
    int giftFlag;
    int draw;  // rand()
    bool gift, wheel;
  };
  // Window type 1 opens neither popup. With type 0 a draw of 2 picks the gift offer and 3 the
  // wheel, but once the gift is no longer offered even a draw of 2 ends at the wheel.
  for (Row row :
       {Row{1, 1, 2, false, false}, Row{0, 1, 2, true, false}, Row{0, 1, 3, false, true}, Row{0, 0, 2, false, true}}) {
    SCOPED_TRACE(row.windowType * 100 + row.giftFlag * 10 + row.draw);
    // Each row starts from a new device, on which the gift is offered, so only the row with flag 0
    // has to change it.
    startDevice(5);
    if (row.giftFlag == 0) GlobalData::instance().setGiftPackShow(0);
    ChooseLevelUpShow* hud = showDisplay();
    // Disabled by hand so that the check after SetTheTouch can tell that it switched the buttons
    // on, in the row without a popup too.
    hud->getButtonGroup()->setEnabled(false);
    GlobalData::instance().setWindowType(row.windowType);
    // Set after the map is built, so that the scripted draw is left for SetTheTouch and not used
    // up on the way.
    engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::vector<int>{row.draw}));
    hud->SetTheTouch();
    EXPECT_TRUE(hud->getButtonGroup()->isEnabled());
    engine::Node* popup = hud->getChildByTag(ChooseLevelUpShow::PopupTag);
    EXPECT_EQ(dynamic_cast<GiftSpecialOfferLayer*>(popup) != nullptr, row.gift);
    EXPECT_EQ(dynamic_cast<LuckyWheelLayer*>(popup) != nullptr, row.wheel);
  }
}

}  // namespace
