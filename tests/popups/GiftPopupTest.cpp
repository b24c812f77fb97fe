// The gift popup over a new level: its two button sets, the gift video rule,
// the gift roll, and how it hands over to the target introduction.

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "meta/LevelChooseLayer.h"
#include "play/BlastPlayingScene.h"
#include "popups/BeginLevelLayer.h"
#include "popups/TargetShowLayer.h"

namespace popup_testing {
namespace {

// Each test opens a fresh level through openGift, presses something on the popup, and then reads
// what changed in the global data, the recorded sounds and the recorded Java calls. Times are
// counted from the press, and checks sit one frame before or after the expected moment.
class GiftPopupTest : public PopupFixture {
 protected:
  // Level index `levelIndex` built with the gift video available, the popup
  // settled at its place.
  BeginLevelLayer* openGift(int levelIndex, int highestLevel, int adShow = 1) {
    GlobalData& data = GlobalData::instance();
    data.setAdShow(adShow);
    // An ad-free period of two hours that has just begun.
    data.setAdsTimeRecord(wallClock());
    data.setAdsLimit(7200);
    data.setCurrentLevel(levelIndex);
    data.SetLevelOfCurrent(highestLevel);
    // The answer and all the global data above are set before the scene is run, because the level
    // and its popup are built from them.
    java().answer("GetGiftADStatus", 1);
    director().runWithScene(BlastPlayingScene::scene());
    BlastPlayingScene* level = runningLevel();
    // Null when no level is running or it has no child with this tag, so every caller asserts on
    // the result before using it.
    BeginLevelLayer* gift = level ? level->getChildByTag<BeginLevelLayer>(102) : nullptr;
    popup_ = gift;
    advance(0.6 + kFrame);
    // Sounds and Java calls made while the popup was opening are dropped, so a test can compare
    // counts from zero.
    audio().clear();
    java().clearCalls();
    return gift;
  }
  // Reads the parent through popup_, which still holds the popup after the level has let it go. It
  // needs an openGift that found a popup.
  bool gone() const { return popup_->getParent() == nullptr; }
  // Runs frames until `seconds` after `since` (a time of now()).
  void advanceTo(double since, double seconds) { advance(since + seconds - now()); }
  // Counts by type over the level's direct children, so an introduction opened twice shows up as
  // 2. The level must still be the running scene.
  int introductions() const {
    int count = 0;
    for (engine::Node* child : runningLevel()->getChildren()) count += dynamic_cast<TargetShowLayer*>(child) ? 1 : 0;
    return count;
  }
  std::vector<std::string> effects() { return audio().playedEffects(); }
  // Looks at direct children only and returns the first sprite with that picture name, or null if
  // none has it. A picture nested deeper is not found.
  static const engine::Sprite* pictureOn(const engine::Node* parent, const std::string& picture) {
    for (engine::Node* child : parent->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getPictureName() == picture)
        return sprite;
    return nullptr;
  }

  // A counted reference: it keeps the popup readable after it is removed from the level. The next
  // openGift replaces it, which lets go of the previous case's popup.
  engine::RefPtr<BeginLevelLayer> popup_;
};

TEST_F(GiftPopupTest, AnAdFreePeriodOffersTheGiftWithAWayToDeclineElseTheGiftCarriesTheVideoTip) {
  struct Case {
    int adShow;
    const char* giftPicture;
    bool decline;
  };
  // Only AdShow 0 brings the decline button. Both 1 and -1 give the other set, so the rule is zero
  // against non-zero, not positive against the rest.
  for (const Case& c : {Case{1, "QX_Select_GiftBtn_1.png", false}, Case{0, "New_GiftBtn_1.png", true},
                        Case{-1, "QX_Select_GiftBtn_1.png", false}}) {
    SCOPED_TRACE(testing::Message() << "AdShow " << c.adShow);
    BeginLevelLayer* gift = openGift(6, 9, c.adShow);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getPosition(), engine::Vec2(0, 0));
    // The label counts from one, so level index 6 reads "7".
    EXPECT_EQ(gift->getLevelLabel()->getString(), "7");
    EXPECT_EQ(gift->getLevelLabel()->getPosition(), engine::Vec2(300, 670));
    ASSERT_NE(gift->getGiftButton(), nullptr);
    EXPECT_EQ(gift->getGiftButton()->getPosition(), engine::Vec2(240, 300));
    EXPECT_EQ(gift->getGiftButton()->getShownPictureName(), c.giftPicture);
    // The video tip and the decline button exclude each other, so one flag drives both checks.
    EXPECT_EQ(pictureOn(gift->getGiftButton(), "BeginLevel_VideoTip.png") != nullptr, !c.decline);
    EXPECT_EQ(gift->getDeclineButton() != nullptr, c.decline);
    EXPECT_EQ(gift->getCloseButton()->getPosition(), engine::Vec2(440, 660));
    EXPECT_EQ(gift->getBlankAreaButton()->getPosition(), engine::Vec2(240, 480));
    ASSERT_NE(gift->getGiftAnimation(), nullptr);
    EXPECT_EQ(gift->getGiftAnimation()->getPosition(), engine::Vec2(240, 470));
    // After 0.6 s of a 1.8 s fade to 220 the opacity is about 73. One frame adds about 2, so the
    // tolerance of 3 covers the extra frame that openGift runs.
    EXPECT_NEAR(gift->getDim()->getOpacity(), 220 * 0.6 / 1.8, 3) << "the darkening fades up over 1.8 s";
    advance(1.2 + kFrame);
    EXPECT_EQ(gift->getDim()->getOpacity(), 220);
  }
}

// The video plays on odd levels, and on even ones when the newest level is
// being retried after a loss; only while advertisements are on.
TEST_F(GiftPopupTest, TheGiftVideoPlaysOnOddLevelsAndOnARetriedNewestLevelWhileAdsAreOn) {
  struct Case {
    int levelIndex;
    int highestLevel;
    int difficulty;
    int adShow;
    bool video;
    bool missing = false;  // the Java part has no "PlayGiftAD"
  };
  // Odd and even refer to the level index, not the number shown. Index 4 with 5 levels open is the
  // newest level, so difficulty 1 brings the video and difficulty 0 does not; with 6 open the same
  // level is no longer the newest. Index 5 plays it with 6 or 9 open. The last row would play it
  // too, but the Java method is absent.
  const Case cases[] = {
      {4, 5, 1, 1, true},  {4, 5, 0, 1, false}, {4, 6, 1, 1, false}, {4, 5, 3, 0, false},
      {5, 6, 0, 1, true},  {5, 9, 0, 1, true},  {5, 6, 0, 0, false}, {5, 6, 0, -1, false},
      {5, 6, 0, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.levelIndex << " of " << c.highestLevel << ", difficulty "
                                    << c.difficulty << ", AdShow " << c.adShow << (c.missing ? ", no method" : ""));
    GlobalData::instance().setDynamicDifficult(c.difficulty);
    // Set for every case, true or false, so that one case's setting never carries over into the
    // next.
    java().setMissing("PlayGiftAD", c.missing);
    BeginLevelLayer* gift = openGift(c.levelIndex, c.highestLevel, c.adShow);
    ASSERT_NE(gift, nullptr);
    tapOn(gift->getGiftButton());
    EXPECT_EQ(java().countOf("PlayGiftAD"), c.video ? 1u : 0u);
    EXPECT_NE(GlobalData::instance().GetGiftType(), GiftType::None) << "the gift comes with or without the video";
  }
}

TEST_F(GiftPopupTest, TheGiftIsRolledFromTwoKindsUntilSevenLevelsAreOpenThenFromThree) {
  struct Case {
    int highestLevel;
    std::vector<int> draws;
    int gift;
    std::size_t drawsUsed;
  };
  // The rows fit a remainder rule. With 6 levels open an even first draw gives extra moves and an
  // odd one a line; with 7 open the remainder by three decides, so 3 gives extra moves, 4 a line,
  // 2 and 5 the colour ball. A line takes a second draw, odd for horizontal (7, 1) and even for
  // vertical (4). A first draw of 2 therefore changes its gift between 6 and 7 levels.
  const Case cases[] = {
      {6, {0}, GiftType::ExtraMoves, 1},         {6, {2}, GiftType::ExtraMoves, 1},
      {6, {1, 7}, GiftType::HorizontalLine, 2},  {6, {3, 4}, GiftType::VerticalLine, 2},
      {7, {2}, GiftType::ColourBall, 1},         {7, {5}, GiftType::ColourBall, 1},
      {7, {4, 1}, GiftType::HorizontalLine, 2},  {7, {3}, GiftType::ExtraMoves, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.highestLevel << " levels open, first draw " << c.draws[0]);
    BeginLevelLayer* gift = openGift(3, c.highestLevel);
    ASSERT_NE(gift, nullptr);
    // Scripted only after the level is built, so that draws made during building do not use up the
    // listed values.
    engine::ScriptedRandom* draws = scriptRandom(c.draws);
    // The blank area takes the gift just as the gift button does.
    tapOn(gift->getBlankAreaButton());
    EXPECT_EQ(draws->drawn(), c.drawsUsed);
    EXPECT_EQ(GlobalData::instance().GetGiftType(), c.gift);
    // The reward picture is named by the gift's number, so the picture and the stored type must
    // agree.
    EXPECT_NE(pictureOn(gift, "reward" + std::to_string(c.gift) + ".png"), nullptr);
  }
}

TEST_F(GiftPopupTest, TakingTheGiftShowsItThenThePopupLeavesAndTheTargetsFollowOnce) {
  BeginLevelLayer* gift = openGift(3, 4);
  ASSERT_NE(gift, nullptr);
  // Draw 1 picks a line and draw 2 makes it vertical, which is the gift behind reward2.png.
  engine::ScriptedRandom* draws = scriptRandom({1, 2});
  tapOn(gift->getGiftButton());
  // The tap itself has run a frame, so the press is dated one frame back and the later waits are
  // measured from there.
  const double pressed = now() - kFrame;
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
  EXPECT_EQ(gift->getDim(), nullptr) << "the darkening goes at once";
  EXPECT_NE(pictureOn(gift, "Gift_light.png"), nullptr);
  const engine::Sprite* reward = pictureOn(gift, "reward2.png");
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->getPosition(), engine::Vec2(240, 480));
  EXPECT_EQ(GlobalData::instance().GetGiftType(), GiftType::VerticalLine);

  // A second press rolls nothing and closes nothing more.
  tapOn(gift->getBlankAreaButton());
  tapOn(gift->getCloseButton());
  EXPECT_EQ(draws->drawn(), 2u);
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);

  advanceTo(pressed, 0.3 + kFrame);
  EXPECT_EQ(effectCount("Music/Gift_Reward.mp3"), 1);
  EXPECT_EQ(gift->getGiftAnimation(), nullptr);
  // Fetched again because the popup now shows a play button in this place, five units higher than
  // the gift button stood.
  ASSERT_NE(gift->getGiftButton(), nullptr);
  EXPECT_EQ(gift->getGiftButton()->getShownPictureName(), "QX_Select_PlayBtn_1.png");
  EXPECT_EQ(gift->getGiftButton()->getPosition(), engine::Vec2(240, 305));
  EXPECT_EQ(gift->getGiftButton()->getParent(), gift->getButtonMenu());

  // One check a frame before 0.85 s and one a frame after pin the moment of leaving; a single late
  // check would also pass if the popup left too early.
  advanceTo(pressed, 0.85 - kFrame);
  EXPECT_FALSE(gone());
  EXPECT_EQ(introductions(), 0);
  advanceTo(pressed, 0.85 + kFrame);
  EXPECT_TRUE(gone());
  EXPECT_EQ(introductions(), 1);
  EXPECT_EQ(GlobalData::instance().GetGiftType(), GiftType::VerticalLine);
}

TEST_F(GiftPopupTest, CloseAndDeclineLeaveNoGiftAndOpenTheTargetsAfterTheSlide) {
  for (bool decline : {false, true}) {
    SCOPED_TRACE(decline ? "decline" : "close");
    // The decline button exists only with AdShow 0, so that round has to run with advertisements
    // off.
    BeginLevelLayer* gift = openGift(3, 4, decline ? 0 : 1);
    ASSERT_NE(gift, nullptr);
    tapOn(decline ? gift->getDeclineButton() : gift->getCloseButton());
    const double pressed = now() - kFrame;
    // Compares the whole list, so any sound besides the one click fails as well.
    EXPECT_EQ(effects(), std::vector<std::string>{"Music/buttonSub.mp3"});
    EXPECT_EQ(gift->getDim(), nullptr);
    // A gift press during the slide must be ignored. Index 3 is odd, so in the close round, with
    // advertisements on, an accepted press would play the video and roll a gift; the last two
    // checks would catch both.
    tapOn(gift->getGiftButton());
    advanceTo(pressed, 0.3 - kFrame);
    EXPECT_EQ(introductions(), 0);
    advanceTo(pressed, 0.3 + kFrame);
    EXPECT_TRUE(gone());
    EXPECT_EQ(introductions(), 1);
    EXPECT_EQ(GlobalData::instance().GetGiftType(), GiftType::None);
    EXPECT_EQ(java().countOf("PlayGiftAD"), 0u);
  }
}

// The popup handles no key: Back is the level's, which leaves for the map.
TEST_F(GiftPopupTest, BackLeavesTheLevelForTheMapWithNoGift) {
  BeginLevelLayer* gift = openGift(3, 4);
  ASSERT_NE(gift, nullptr);
  director().getEventDispatcher().queueKeyReleased(engine::KeyCode::Back);
  advance(0.2 + 2 * kFrame);
  // The level is no longer the running scene here, so the screen is read from the director instead
  // of runningLevel().
  engine::Scene* running = director().getRunningScene();
  ASSERT_NE(running, nullptr);
  EXPECT_NE(dynamic_cast<LevelChooseLayer*>(running->getChildren().front()), nullptr);
  EXPECT_EQ(GlobalData::instance().GetGiftType(), GiftType::None);
}

}  // namespace
}  // namespace popup_testing
