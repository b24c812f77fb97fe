// The booster hint: which kind of hint a level's situation calls for, which
// button the hand points at, and the unlock levels that keep it away.

#include <gtest/gtest.h>

#include <memory>

#include "PlayFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Random.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/board/BoardTags.h"

namespace play_testing {
namespace {

const char* kRow = "1 1 1 2 2 2 3 3";

class BoosterHintsTest : public PlayFixture {
 protected:
  // The owned counts are listed as lollipop, rainbow bomb, reorder, so booster k takes entry k -
  // 1. The default level of 12 keeps unlock levels from blocking a hint.
  BlastPlayingScene* playOwning(std::array<int, 3> owned, int highestLevel = 12,
                                const std::string& targets = "1,30") {
    for (int k = 1; k <= 3; ++k) GlobalData::instance().setToolNum(k, owned[static_cast<std::size_t>(k - 1)]);
    return play(level(board({kRow, kRow}), targets), highestLevel);
  }
  // Replaces the engine's random source with one that hands out these draws in order.
  void script(std::vector<int> draws) {
    engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
  }
  // The button the hint's hand points at; 0 when no hint shows.
  int pointedAt() const {
    // The booster caption uses the same tag as the hand, so only an armature counts as a hint. A
    // hand that stands at none of the buttons gives -1, which no case expects.
    engine::Node* hand = layer->getChildByTag(BoardTag::BoosterCaption);
    if (!dynamic_cast<engine::Armature*>(hand)) return 0;
    for (int k = 1; k <= 3; ++k)
      if (layer->boosters.boosterButtons[k]->getPosition() == hand->getPosition()) return k;
    return -1;
  }
};

TEST_F(BoosterHintsTest, TheLevelsSituationDecidesTheKindOfHint) {
  struct Case {
    const char* what;
    std::string targets;
    std::vector<std::string> rows;
    int score;
    int kind;
  };
  const std::string honey = "-10 -10 -10 -10 -5 -6 -9 -10";
  // Targets are pairs of kind and number left, except the single number of a score. With 900
  // wanted, a score of 400 misses 500 and gives kind 1, while 700 misses only 200 and gives none.
  // The first pair decides when there are two. The last case has the same target as the 30 fruit
  // one, yet its honey row turns kind 2 into 5.
  const Case cases[] = {
      {"a score missing 251..799", "900", {kRow}, 400, 1},
      {"a score missing less", "900", {kRow}, 700, 0},
      {"30 fruit left", "1,30", {kRow}, 0, 2},
      {"45 fruit left", "1,45", {kRow}, 0, 5},
      {"ice with 10 left, then fruit", "20,10,1,30", {kRow}, 0, 3},
      {"fruit first, then ice", "1,30,20,10", {kRow}, 0, 2},
      {"two keys left", "15,2", {kRow}, 0, 3},
      {"barrels with 12 left", "-2,12", {kRow}, 0, 4},
      {"honey with 5 left", "-10,5", {kRow}, 0, 4},
      {"eight cells of honey and jars", "1,30", {kRow, honey}, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board(c.rows), c.targets), 12));
    layer->cut.totalScore = c.score;
    EXPECT_EQ(layer->CheckTargetTool(), c.kind);
    // Once the tip flag is set, the same situation must call for no hint.
    layer->level.freeBoosterTip = 1;
    EXPECT_EQ(layer->CheckTargetTool(), 0);
  }
}

TEST_F(BoosterHintsTest, TheHandPointsAtAButtonByWhatIsOwnedAndWhatTheLevelNeeds) {
  struct Case {
    const char* what;
    std::array<int, 3> owned;
    int mode;
    int kind;
    std::vector<int> draws;
    int highestLevel;
    int pointed;
  };
  // With nothing owned, a first draw of 1 picks the reorder; a 2 leads to a second draw, where 1
  // is the rainbow bomb and 2 the lollipop. When only reorders are owned in mode 0, no draw is
  // needed. In mode 1 the hand can point at a booster that is not owned.
  const Case cases[] = {
      {"nothing owned, 30 fruit: the reorder", {0, 0, 0}, 0, 2, {1}, 12, 3},
      {"nothing owned, 30 fruit: the rainbow bomb", {0, 0, 0}, 0, 2, {2, 1}, 12, 2},
      {"nothing owned, 30 fruit: the lollipop", {0, 0, 0}, 0, 2, {2, 2}, 12, 1},
      {"the reorder is still locked", {0, 0, 0}, 0, 2, {1}, 11, 0},
      {"nothing shows before the sixth level", {0, 0, 0}, 0, 2, {2, 2}, 5, 0},
      {"both owned", {1, 1, 0}, 0, 5, {1}, 12, 2},
      {"only the lollipop owned", {2, 0, 0}, 0, 5, {0}, 12, 1},
      {"the lollipop and reorders owned", {2, 0, 1}, 0, 5, {3}, 12, 3},
      {"only reorders owned", {0, 0, 4}, 0, 5, {}, 12, 3},
      {"a bomb about to go off, both owned", {1, 1, 0}, 1, 0, {3}, 12, 1},
      {"a bomb about to go off, only reorders", {0, 0, 4}, 1, 0, {1}, 12, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(playOwning(c.owned, c.highestLevel));
    audio().clear();
    // Installed after the level has opened, so that setting up the board does not use up the
    // scripted draws.
    script(c.draws);
    layer->ToolFigerShow(c.mode, c.kind);
    EXPECT_EQ(pointedAt(), c.pointed);
    EXPECT_EQ(effectCount("Music/Star_Achieved.mp3"), c.pointed ? 1 : 0);
    // Set even in the cases where a locked button keeps the hand away.
    EXPECT_EQ(layer->level.freeBoosterTip, 1);
  }
}

TEST_F(BoosterHintsTest, TheButtonPulsesUntilPressedAndNoHintCoversAnotherOrAFreeBooster) {
  ASSERT_TRUE(playOwning({0, 3, 0}));
  // Only the rainbow bomb is owned, so the hand's place does not depend on a draw.
  layer->ToolFigerShow(0, 5);
  engine::MenuItemImage* rainbow = layer->boosters.boosterButtons[2];
  ASSERT_EQ(pointedAt(), 2);
  advance(0.65);
  EXPECT_NE(rainbow->getActionByTag(ActionTag::BoosterHint), nullptr);
  EXPECT_GT(rainbow->getScale(), 1.0f);
  // Pressing must stop the pulse and also restore the scale, which the pulse may have left above
  // 1.
  layer->ToolSpecialCall(rainbow);
  EXPECT_EQ(rainbow->getActionByTag(ActionTag::BoosterHint), nullptr);
  EXPECT_EQ(rainbow->getScale(), 1.0f);
  EXPECT_EQ(layer->boosters.selectedBooster, 2);

  // A caption up, or a free booster among those considered: no hint.
  layer->level.freeBoosterTip = 0;
  // The selected rainbow bomb has its caption up, so the call is refused and the tip flag, cleared
  // just before, stays 0.
  layer->ToolFigerShow(1, 0);
  EXPECT_EQ(layer->level.freeBoosterTip, 0);
  // A second press deselects the booster and takes the caption away, leaving the free lollipop as
  // the only reason to refuse.
  layer->ToolSpecialCall(rainbow);
  layer->boosters.boosterCounts[1] = -1;
  layer->ToolFigerShow(1, 0);
  EXPECT_EQ(pointedAt(), 0);
  EXPECT_EQ(layer->level.freeBoosterTip, 0);
}

}  // namespace
}  // namespace play_testing
