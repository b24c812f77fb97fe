// The result popup as it is built: what it records, what it shows, and the
// score panel.

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "popups/CompleteGameLayer.h"
#include "popups/CompleteTimeShow.h"

namespace popup_testing {
namespace {

// Cases that depend on earlier progress write it to the store first, then let GlobalData load it
// the way a fresh start would.
class ResultRecordTest : public PopupFixture {
 protected:
  // A device whose level `levelIndex` has `bestStars` and whose other levels add up to `otherStars`.
  void prepare(int levelIndex, int highest, int bestStars, int otherStars, int dynamic) {
    // The total under Mode1_Stars must include this level's own best. With a best of 1 and 10
    // stars elsewhere it is 11, and a win with 3 stars then has to give 13.
    store().setInteger("Mode1_Level" + std::to_string(levelIndex) + "_Star", bestStars);
    store().setInteger("Mode1_Stars", bestStars + otherStars);
    store().setInteger("m_DynamicTime", dynamic);
    store().setInteger("Mode1_Level", highest);
    store().flush();
    // The old instance goes only after the values are written and flushed; the new one then reads
    // them. In the other order it would keep the earlier progress in memory.
    GlobalData::resetInstance();
    GlobalData::instance().LoadPlayerData();
  }
};

// A level is the newest when its index plus one equals the highest level. Only a win there raises
// the highest level. The m_DynamicTime value goes back to 0 on such a win, grows by one on a loss
// of the newest level, and stays as it was for older levels.
TEST_F(ResultRecordTest, ARecordOfWinsAndLossesByLevelAndStars) {
  struct Case {
    const char* what;
    bool won;
    int stars;
    int levelIndex;
    int highest;  // before the result
    int bestStars;
    int highestAfter;
    int bestAfter;
    int totalAfter;  // with 10 stars from other levels
    int dynamicAfter;  // from 3
  };
  // Stars add only their gain over the best: 3 after a best of 1 turns a total of 11 into 13,
  // while 1 after a best of 2 leaves 12. A win without a star still unlocks the next level, so the
  // highest goes from 5 to 6 with the total at 10.
  const Case cases[] = {
      {"the newest level won", true, 2, 4, 5, 0, 6, 2, 12, 0},
      {"an old level won with more stars", true, 3, 2, 5, 1, 5, 3, 13, 3},
      {"an old level won with fewer stars", true, 1, 2, 5, 2, 5, 2, 12, 3},
      {"the newest level won with no star", true, 0, 4, 5, 0, 6, 0, 10, 0},
      {"the newest level lost", false, 0, 4, 5, 1, 5, 1, 11, 4},
      {"an old level lost", false, 0, 1, 5, 2, 5, 2, 12, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(c.levelIndex, c.highest, c.bestStars, 10, 3);
    openLevel(c.levelIndex, c.highest);
    // Opening the level may log calls of its own, and earlier rounds did, so the count of one
    // event below needs an empty log.
    java().clearCalls();
    audio().clear();
    CompleteGameLayer* result = endLevel(c.won, c.stars);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getStarCount(), c.won ? c.stars : 0);
    EXPECT_EQ(result->getLevelIndex(), c.levelIndex);

    EXPECT_EQ(stored("Mode1_Level"), c.highestAfter);
    EXPECT_EQ(stored("Mode1_Level" + std::to_string(c.levelIndex) + "_Star"), c.bestAfter);
    EXPECT_EQ(stored("Mode1_Stars"), c.totalAfter);
    EXPECT_EQ(stored("m_DynamicTime"), c.dynamicAfter);
    // Lasting, not only held in memory.
    EXPECT_FALSE(store().hasHeldWrites());

    const auto events = java().callsTo("UmengLevelCount");
    ASSERT_EQ(events.size(), 1u);
    // The event carries the level counted from one, then 1 for a win or 2 for a loss: winning
    // index 4 sends 5 and 1.
    EXPECT_EQ(events[0].arguments, (std::vector<int>{c.levelIndex + 1, c.won ? 1 : 2}));
    EXPECT_EQ(effectCount("Music/GameWin.mp3"), c.won ? 1 : 0);
  }
}

TEST_F(ResultRecordTest, AWinAndALossAreLaidOutApart) {
  struct Case {
    bool won;
    int stars;
    const char* title;
    const char* replayPicture;
    engine::Vec2 replayAt;
    engine::Vec2 closeAt;
    bool nextShown;
    // Grey star pictures stand behind the lit ones only after a win with at least one star. A win
    // with none shows no slots, just like a loss.
    int greySlots;
  };
  const Case cases[] = {
      {true, 2, "QX_Win_CompleteTxt.png", "QX_Win_ReplayBtn_1.png", {140, 280}, {440, 730}, true, 3},
      {true, 0, "QX_Win_CompleteTxt.png", "QX_Win_ReplayBtn_1.png", {140, 280}, {440, 730}, true, 0},
      {false, 0, "QX_Fail_GameOverTxt.png", "QX_Win_ReplayBtnLong_1.png", {240, 280}, {440, 720}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.won ? "won" : "lost") << " with " << c.stars);
    openLevel(3);
    CompleteGameLayer* result = endLevel(c.won, c.stars);
    ASSERT_NE(result, nullptr);
    // Checked before any time passes: the popup is built 700 points above its place and slides
    // down in 0.3 s.
    EXPECT_EQ(result->getPosition(), engine::Vec2(0, 700));
    EXPECT_EQ(result->getLocalZOrder(), 2);
    advance(0.3 + kFrame);
    EXPECT_EQ(result->getPosition(), engine::Vec2(0, 0));

    ASSERT_NE(result->getTitlePicture(), nullptr);
    EXPECT_EQ(result->getTitlePicture()->getPictureName(), c.title);
    EXPECT_EQ(result->getTitlePicture()->getPosition(), engine::Vec2(240, 740));
    ASSERT_NE(result->getReplayButton(), nullptr);
    EXPECT_EQ(result->getReplayButton()->getShownPictureName(), c.replayPicture);
    EXPECT_EQ(result->getReplayButton()->getPosition(), c.replayAt);
    EXPECT_EQ(result->getCloseButton()->getPosition(), c.closeAt);
    EXPECT_FLOAT_EQ(result->getCloseButton()->getScale(), 0.9f);
    EXPECT_EQ(result->getNextButton()->isVisible(), c.nextShown);
    // Holds after a loss too, where the button is hidden but keeps its place.
    EXPECT_EQ(result->getNextButton()->getPosition(), engine::Vec2(310, 280));
    EXPECT_EQ(result->getRemoveAdsButton()->getPosition(), engine::Vec2(240, 150));

    // Counts the direct child sprites whose picture name begins with the prefix; rfind with
    // position 0 can match only at the start.
    int grey = 0;
    for (engine::Node* child : result->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
        grey += sprite->getPictureName().rfind("QX_Fail_FailStar", 0) == 0 ? 1 : 0;
    EXPECT_EQ(grey, c.greySlots);
  }
}

TEST_F(ResultRecordTest, ThePopupSwallowsTouchesButItsButtonsWork) {
  openLevel(3);
  // Something beneath the popup that would take any touch.
  struct Beneath : engine::Layer {
    // The count rises with each touch that reaches this layer, and the touch is claimed, so a leak
    // through the popup cannot go unseen.
    int touches = 0;
    bool onTouchBegan(engine::Touch&) override { return ++touches > 0; }
  };
  auto* beneath = engine::create<Beneath>();
  beneath->setTouchEnabled(true);
  // Order 1 puts the layer under the popup, which is added with order 2 and so gets the touch
  // first.
  director().getRunningScene()->addChild(beneath, 1);
  CompleteGameLayer* result = endLevel(false, 0);
  advance(0.4);
  // A point away from the popup's buttons, so only the popup's own swallowing can stop the touch.
  tap(60, 500);
  EXPECT_EQ(beneath->touches, 0);
  tapOn(result->getReplayButton());
  EXPECT_TRUE(director().isInTransition());
}

TEST_F(ResultRecordTest, TheScorePanelShowsTheScoreAndTheBalanceAtTheBuild) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    openLevel(3);
    // The argument is a change to the balance, so this sets it to 250 whatever the round before
    // left.
    GlobalData::instance().setTotalCoin(250 - GlobalData::instance().getTotalCoin());
    // A win with one star at index 3 earns a coin, but only once the star show runs. The case
    // advances no time, so the balance stays at 250.
    CompleteGameLayer* result = endLevel(won, won ? 1 : 0, 4321);
    CompleteTimeShow* panel = result->getScorePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 2);
    ASSERT_NE(panel->getScoreLabel(), nullptr);
    EXPECT_EQ(panel->getScoreLabel()->getString(), "4321");
    EXPECT_EQ(panel->getScoreLabel()->getPosition(), engine::Vec2(240, 390));
    EXPECT_FLOAT_EQ(panel->getScoreLabel()->getScale(), 0.6f);
    ASSERT_NE(panel->getCoinLabel(), nullptr);
    EXPECT_EQ(panel->getCoinLabel()->getString(), "250");
    EXPECT_EQ(panel->getCoinLabel()->getPosition(), engine::Vec2(260, 350));

    // Another popup changes the balance: the figure follows when told.
    GlobalData::instance().setTotalCoin(-50);
    // The label holds the figure from the build; a changed balance alone does not redraw it.
    // SetCoinNewNum reads the balance again, which gives 250 - 50 = 200.
    EXPECT_EQ(panel->getCoinLabel()->getString(), "250");
    result->SetCoinNewNum();
    EXPECT_EQ(panel->getCoinLabel()->getString(), "200");
    EXPECT_EQ(panel->getCoinBalance(), 200);
  }
}

}  // namespace
}  // namespace popup_testing
