/*
 * Checks the popup that presents a reward and offers to double it for a video. openDouble puts the
 * kind and amount of the reward into GlobalData and opens the popup on a recording probe; the
 * window type selects the layout and who pays. For some window types the popup only calls back and
 * the opener pays, for others it flies the coins to a counter and credits them itself. Collect,
 * Close and the end of the video compete to settle the reward, and several tests make sure that
 * just one of them does.
 */
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/MenuItem.h"
#include "engine/platform/ScriptedJavaBridge.h"
#include "meta/WatchVideoDoubleLayer.h"

namespace meta_testing {
namespace {

// The first child sprite of `node` showing `picture`, or null.
engine::Sprite* spriteShowing(const engine::Node* node, const std::string& picture) {
  for (engine::Node* child : node->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    // The cast gives null for children that are no sprites, which are then skipped. Only direct
    // children are looked at, so a picture nested on another sprite has to be searched for on that
    // sprite.
    if (sprite && sprite->getPictureName() == picture) return sprite;
  }
  return nullptr;
}

class WatchVideoDoubleLayerTest : public MetaFixture {
 protected:
  WatchVideoDoubleLayer* openDouble(int windowType, int rewardType = DoubleType::Coins, int amount = 10) {
    opener = addOpener();
    // openOn passes only the window type. Kind and amount must already be in GlobalData when the
    // popup is built, or it would show the reward of an earlier test row.
    GlobalData::instance().setDoubleType(rewardType);
    GlobalData::instance().setDoubleCoin(amount);
    popup = openOn<WatchVideoDoubleLayer>(opener, windowType);
    return popup.get();
  }
  // Where a button of the board stands once the board has come to rest.
  void settle() { advance(0.4); }
  void tapCollect() { tapNode(popup->getCollectButton()); }
  void tapClose() { tapNode(popup->getCloseButton()); }
  void tapDouble() { tapNode(popup->getDoubleButton()); }

  OpenerProbe* opener = nullptr;
  engine::RefPtr<WatchVideoDoubleLayer> popup;
};

TEST_F(WatchVideoDoubleLayerTest, ShowsTheRewardByKindAndAmount) {
  struct Case {
    int windowType, rewardType, amount;
    std::string big, name, onButton;
    // The last two are horizontal places on the Double button: onDoubleX is where the reward
    // picture stands, and x2Dx is the offset of the X2 mark from that picture's right edge.
    float bigScale, collectY, onDoubleX, x2Dx;
  };
  const Case cases[] = {
      {0, 0, 10, "Reward_Coins.png", "Reward_Coins_10.png", "LuckyBonus_BtnCoin_10.png", 1, 80, 50, 5},
      {11, 0, 2, "Reward_Coins.png", "Reward_Coins_2.png", "LuckyBonus_BtnCoin_2.png", 1, 80, 55, -5},
      {0, 0, 100, "Reward_Coins.png", "Reward_Coins_100.png", "LuckyBonus_BtnCoin_100.png", 1, 80, 50, 15},
      {1, 1, 1, "Reward_Booster_Hammer.png", "Reward_Hammer_1.png", "LuckyBonus_BtnHammer_1.png", 0.8f, 80, 70, -30},
      {8, 2, 1, "Reward_Booster_RainbowBomb.png", "Reward_Blade_1.png", "LuckyBonus_BtnBlade_1.png", 0.8f, 120, 70, -30},
      {8, 3, 1, "Reward_Booster_Rearrange.png", "Reward_Rearrange_1.png", "LuckyBonus_BtnRearrange_1.png", 0.8f, 120, 70,
       -30},
      {8, 0, 30, "Reward_Coins.png", "Reward_Coins_30.png", "LuckyBonus_BtnCoin_30.png", 1, 120, 50, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window type " << c.windowType << ", reward " << c.rewardType << " x "
                                    << c.amount);
    ASSERT_NE(openDouble(c.windowType, c.rewardType, c.amount), nullptr);
    // Expected centres are taken from the board's own width, so they hold whatever the size of its
    // picture.
    const float bw = popup->getBoard()->getContentSize().width;
    engine::Node* content = popup->getContentLayer();
    engine::Sprite* big = spriteShowing(content, c.big);
    engine::Sprite* name = spriteShowing(content, c.name);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(big->getPosition(), engine::Vec2(bw / 2, 340));
    EXPECT_FLOAT_EQ(big->getScale(), c.bigScale);
    EXPECT_EQ(name->getPosition(), engine::Vec2(bw / 2, 267));
    ASSERT_NE(spriteShowing(content, "LuckyBonus_Light.png"), nullptr);
    // In this window the reward can only be collected, so the text that advertises doubling must
    // be absent as well.
    const bool collectOnly = c.windowType == WindowType::LuckyWheelPrize;
    EXPECT_EQ(spriteShowing(content, "LuckyBonus_DoubleTxt.png") != nullptr, !collectOnly);

    engine::MenuItemImage* collect = popup->getCollectButton();
    EXPECT_EQ(collect->getPosition(), engine::Vec2(bw / 2, c.collectY));
    engine::Sprite* onCollect = spriteShowing(collect, c.onButton);
    ASSERT_NE(onCollect, nullptr);
    EXPECT_EQ(onCollect->getPosition(), engine::Vec2(80, collect->getContentSize().height / 2 + 2));

    engine::MenuItemImage* twice = popup->getDoubleButton();
    // The Double button exists in the collect-only window too, merely invisible and at scale 1.
    // That is why its picture and mark are still looked up below for these rows.
    EXPECT_EQ(twice->isVisible(), !collectOnly);
    EXPECT_FLOAT_EQ(twice->getScale(), collectOnly ? 1 : 0.8f);
    engine::Sprite* onDouble = spriteShowing(twice, c.onButton);
    ASSERT_NE(onDouble, nullptr);
    EXPECT_EQ(onDouble->getPosition(), engine::Vec2(c.onDoubleX, twice->getContentSize().height / 2 + 2));
    engine::Sprite* mark = spriteShowing(onDouble, "LuckyBonus_X2.png");
    ASSERT_NE(mark, nullptr);
    const engine::Size picture = onDouble->getContentSize();
    // For 100 coins the mark stands 15 past the right edge of the picture, for a hammer 30 inside
    // it.
    EXPECT_EQ(mark->getPosition(), engine::Vec2(picture.width + c.x2Dx, picture.height / 2));
    opener->removeFromParent();
  }
}

TEST_F(WatchVideoDoubleLayerTest, SlidesInDimsAndPlaysTheJingle) {
  ASSERT_NE(openDouble(WindowType::ResultBonusVideo), nullptr);
  // No time has passed yet, so this is the place above the screen from which the board slides down
  // to 460.
  EXPECT_EQ(popup->getBoard()->getPosition(), engine::Vec2(240, 1200));
  EXPECT_EQ(java().countOf("GoogleLoadAds"), 1u);
  advance(0.4);
  EXPECT_EQ(popup->getBoard()->getPosition(), engine::Vec2(240, 460));
  // The board is at rest but the jingle has not begun; it must start within the next 0.35 s, by
  // which time the dimming has reached 220 too.
  EXPECT_EQ(effectCount("Music/GetReward.mp3"), 0);
  advance(0.35);
  EXPECT_EQ(popup->getDim()->getOpacity(), 220);
  EXPECT_EQ(effectCount("Music/GetReward.mp3"), 1);
}

TEST_F(WatchVideoDoubleLayerTest, CollectAndCloseHandTheRewardToTheOpenerOnce) {
  struct Case {
    int windowType;
    bool close;
    std::string call;
  };
  const Case cases[] = {
      {WindowType::LevelMapHud, false, "SingleCoinsCallBack"},
      {WindowType::LevelMapHud, true, "SingleCoinsCallBack"},
      {WindowType::MapAdFreeOrLevelStore, false, "RewardCoinContinueGame(1)"},
      {WindowType::LuckyWheelPrize, false, "DoubleTheLuckyGift(3,1)"},
      {WindowType::LuckyWheelPrize, true, "DoubleTheLuckyGift(3,1)"},
      {WindowType::ResultBonusVideo, false, "SingleCoinsCallBack"},
      {WindowType::ResultBonusVideo, true, "SingleCoinsCallBack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window type " << c.windowType << (c.close ? ", Close" : ", Collect"));
    const bool wheel = c.windowType == WindowType::LuckyWheelPrize;
    ASSERT_NE(openDouble(c.windowType, wheel ? BoosterType::Reorder : DoubleType::Coins, wheel ? 1 : 10), nullptr);
    // The buttons move with the board, so it has to rest before they are tapped.
    settle();
    const int coins = GlobalData::instance().getTotalCoin();
    c.close ? tapClose() : tapCollect();
    // A second tap while the popup slides out hands nothing over again.
    c.close ? tapClose() : tapCollect();
    // Checked before any time passes: the opener is called at the tap itself and not at the end of
    // the slide.
    EXPECT_EQ(opener->calls, std::vector<std::string>{c.call});
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), coins);  // the opener pays, not the popup
    advance(0.35);
    EXPECT_FALSE(onScreen(popup.get()));
    opener->removeFromParent();
  }
}

TEST_F(WatchVideoDoubleLayerTest, DoublingVideoPaysDoubleOnWatchedAndOnEndedWithoutReward) {
  struct Case {
    int windowType;
    int status;
    std::string call;
    // The result window takes 1.1 s and the others 0.8 s, the difference being the extra slide of
    // about 0.3 s.
    double goneAfter;  // seconds after the answer: at once after the board's exit, or after sliding out too
  };
  const Case cases[] = {
      {WindowType::LevelMapHud, 1, "DoubleCoinsCallBack", 0.8},
      {WindowType::LevelMapHud, 2, "DoubleCoinsCallBack", 0.8},
      {WindowType::MapAdFreeOrLevelStore, 1, "RewardCoinContinueGame(2)", 0.8},
      {WindowType::ResultBonusVideo, 1, "DoubleCoinsCallBack", 1.1},
      {WindowType::ResultBonusVideo, 2, "DoubleCoinsCallBack", 1.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window type " << c.windowType << ", status " << c.status);
    // The counts of exactly one call below hold per row only because earlier rows are wiped here.
    java().clearCalls();
    java().answer("GetVideoADStatus", 1);
    java().answer("GetVideoADPlayStatus", 0);
    GlobalData::instance().SetLevelOfCurrent(37);
    ASSERT_NE(openDouble(c.windowType), nullptr);
    settle();
    tapDouble();
    const auto umeng = java().callsTo("UmengLevelCount");
    ASSERT_EQ(umeng.size(), 1u);
    EXPECT_EQ(umeng[0].arguments, (std::vector<int>{4, 37}));
    const auto play = java().callsTo("PlayVideoAD");
    // The second number sent is the level set above, 37.
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(play[0].arguments, std::vector<int>{2});
    EXPECT_EQ(GlobalData::instance().getSplashTimeRecord(), static_cast<std::uint32_t>(kStartUnixTime + 30));

    advance(1.1);  // the video still plays: polled twice, nothing handed over
    EXPECT_GE(java().countOf("GetVideoADPlayStatus"), 2u);
    EXPECT_TRUE(opener->calls.empty());
    java().answer("GetVideoADPlayStatus", c.status);
    // The poll's next answer disables the button; the board then waits and leaves.
    EXPECT_TRUE(advanceUntil(0.55, [&] { return !popup->getDoubleButton()->isEnabled(); }));
    EXPECT_TRUE(opener->calls.empty());
    // Time is counted from the moment the button went dead and not from the tap, so the phase of
    // the half-second poll does not blur goneAfter.
    advance(c.goneAfter);
    // A status of 2, ended without reward, gives the same doubled call as 1.
    EXPECT_EQ(opener->calls, std::vector<std::string>{c.call});
    EXPECT_FALSE(onScreen(popup.get()));
    opener->removeFromParent();
  }
}

TEST_F(WatchVideoDoubleLayerTest, CollectingWhileTheVideoRunsPaysTheSingleRewardOnly) {
  java().answer("GetVideoADStatus", 1);
  java().answer("GetVideoADPlayStatus", 0);
  ASSERT_NE(openDouble(WindowType::ResultBonusVideo), nullptr);
  settle();
  tapDouble();
  // Stays short of the first poll, so Collect comes before the video has given any answer.
  advance(0.4);
  tapCollect();
  java().answer("GetVideoADPlayStatus", 1);  // the video reports in while the popup slides out
  // Two seconds leave room for several polls and for the whole exit; a poll that still counted
  // would add DoubleCoinsCallBack to the list.
  advance(2);
  EXPECT_EQ(opener->calls, std::vector<std::string>{"SingleCoinsCallBack"});
  EXPECT_FALSE(onScreen(popup.get()));
}

TEST_F(WatchVideoDoubleLayerTest, CollectAfterTheVideoHasAnsweredHandsNothingMore) {
  java().answer("GetVideoADStatus", 1);
  java().answer("GetVideoADPlayStatus", 1);
  ASSERT_NE(openDouble(WindowType::LevelMapHud), nullptr);
  settle();
  tapDouble();
  advance(0.55);  // answered: the board waits before it leaves
  // The mirror image of the test above: the video has settled the reward, so both taps fall into
  // the wait before the board leaves and must add no SingleCoinsCallBack.
  tapCollect();
  tapClose();
  advance(1);
  EXPECT_EQ(opener->calls, std::vector<std::string>{"DoubleCoinsCallBack"});
}

TEST_F(WatchVideoDoubleLayerTest, DoubleButtonFollowsVideoReadinessWithinASecond) {
  java().answer("GetVideoADStatus", 0);
  ASSERT_NE(openDouble(WindowType::ResultBonusVideo), nullptr);
  EXPECT_FALSE(popup->getDoubleButton()->isEnabled());
  java().answer("GetVideoADStatus", 1);
  advance(1.0);
  EXPECT_TRUE(popup->getDoubleButton()->isEnabled());
  // A readiness method that cannot be found counts as no video, so the button goes dead again.
  java().setMissing("GetVideoADStatus");
  advance(1.0);
  EXPECT_FALSE(popup->getDoubleButton()->isEnabled());
  // A disabled Double takes no press.
  settle();
  tapDouble();
  EXPECT_EQ(java().countOf("PlayVideoAD"), 0u);
}

TEST_F(WatchVideoDoubleLayerTest, OtherOpenersGetTheCoinsFlownByThePopupItself) {
  struct Case {
    int windowType;
    bool doubled;
    int credited;
    // Where the coins land, which depends on the window type: the same 10 coins end at (120, 650)
    // for the continue offer's store and at (150, 750) for window type 7.
    engine::Vec2 counter;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {WindowType::ContinueOfferStore, false, 10, {120, 650}, {"SetCoinNewNum"}},
      {WindowType::ContinueOfferStore, true, 20, {120, 650}, {"SetCoinNewNum"}},
      {9, false, 10, {120, 650}, {"GetCoinContinuePlayGame"}},
      {7, false, 10, {150, 750}, {"SetCoinNewNum"}},
      {WindowType::LuckyWheelStore, true, 20, {150, 750}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window type " << c.windowType << (c.doubled ? ", doubled" : ""));
    java().answer("GetVideoADStatus", 1);
    java().answer("GetVideoADPlayStatus", 1);
    // Rows add to one balance, so each is measured against what it started with.
    const int before = GlobalData::instance().getTotalCoin();
    ASSERT_NE(openDouble(c.windowType), nullptr);
    settle();
    if (c.doubled) {
      tapDouble();
      advance(1.4);  // answered, the board has left
    } else {
      // Collect launches the coins at once, so they can be counted without any time passing.
      tapCollect();
    }
    // Coins worth 2 each, as many as the amount allows.
    int flying = 0;
    for (engine::Node* child : popup->getChildren()) flying += child->getTag() == 2 ? 1 : 0;
    // For 10 coins 5 sprites fly, for a doubled reward of 20 it is 10.
    EXPECT_EQ(flying, c.credited / 2);
    // The reference keeps the sprite alive after the popup has dropped it, so that its last
    // position can be read.
    engine::RefPtr<engine::Node> firstCoin(popup->getChildByTag(2));
    ASSERT_NE(firstCoin.get(), nullptr);
    advanceUntil(5, [&] { return !onScreen(popup.get()); });
    EXPECT_EQ(firstCoin->getPosition(), c.counter);  // where it landed
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), before + c.credited);
    EXPECT_EQ(opener->calls, c.calls);
    EXPECT_FALSE(onScreen(popup.get()));
    opener->removeFromParent();
  }
}

TEST_F(WatchVideoDoubleLayerTest, AParentWithoutTheCallBacksIsNotCalled) {
  // openDouble would supply a probe that has the callbacks, so the popup is opened by hand on a
  // bare layer.
  engine::Layer* plain = engine::Layer::create();
  scene()->addChild(plain);
  GlobalData::instance().setDoubleType(DoubleType::Coins);
  GlobalData::instance().setDoubleCoin(10);
  engine::RefPtr<WatchVideoDoubleLayer> lonely(openOn<WatchVideoDoubleLayer>(plain, WindowType::ResultBonusVideo));
  ASSERT_NE(lonely.get(), nullptr);
  // tapCollect works on the fixture's popup, so this one is put in its place.
  popup = lonely;
  settle();
  tapCollect();
  advance(0.4);
  // The popup must still close by itself when there is nobody to call.
  EXPECT_FALSE(onScreen(lonely.get()));
}

}  // namespace
}  // namespace meta_testing
