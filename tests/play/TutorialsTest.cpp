// The level tutorial (an overlay and a finger drawing the chain to make) and
// the booster tutorial of a level that gives a booster free.

#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Input.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/board/BoardTags.h"

namespace play_testing {
namespace {

// The same number indexes the owned tools, the booster counts, the buttons and the selected
// booster.
constexpr int kLollipop = 1;
// Stacked rows repeat the same columns, so cells 0 to 2 and cells 8 to 10 are both chains of 1s.
// That lets a test draw a valid chain that is not the one the tutorial asks for.
const char* kRow = "1 1 1 2 2 2 3 3";

// Null gives an empty name, as the cast of a null pointer is null.
std::string pictureOf(const engine::Node* node) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite ? sprite->getPictureName() : std::string();
}

class TutorialsTest : public PlayFixture {
 protected:
  // Level index `index` (its tutorial pictures are "Tutorial_Black_<index + 1>_<step>.png").
  BlastPlayingScene* playTutorial(int index, std::vector<std::string> paths) {
    Record record = level(board({kRow, kRow, kRow}));
    const char* keys[] = {"Tips", "Tips2", "Tips3"};
    // One record entry per step, in order. There are three keys, so at most three paths may be
    // passed.
    for (std::size_t k = 0; k < paths.size(); ++k) record.push_back({keys[k], paths[k]});
    return play(record, 1, index);
  }
  engine::Node* overlay() const { return layer->boosters.tutorialOverlay; }
  engine::Sprite* finger() const { return layer->boosters.tutorialFinger; }
};

TEST_F(TutorialsTest, TheFingerShowsThePathAndOnlyItsFirstCellStartsAChainUntilTheRelease) {
  ASSERT_TRUE(playTutorial(0, {"8,9,10"}));
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(pictureOf(overlay()), "Tutorial_Black_1_1.png");
  EXPECT_EQ(overlay()->getPosition(), engine::Vec2(240, 400));
  EXPECT_EQ(overlay()->getLocalZOrder(), 3);
  ASSERT_NE(finger(), nullptr);
  EXPECT_EQ(pictureOf(finger()), "RC_Tutorial_Finger.png");
  EXPECT_EQ(finger()->getAnchorPoint(), engine::Vec2(0.3f, 0.9f));
  // -1 while the tutorial waits for its chain; it turns to 1 once a chain has been started on the
  // right cell.
  EXPECT_EQ(layer->boosters.tutorialState, -1);
  EXPECT_EQ(layer->boosters.tutorialStep, 0);
  // The finger draws the path: it is on its way from the first cell to the last.
  advance(0.6);
  EXPECT_GT(finger()->getPositionX(), layer->cellCentre(8).x);

  // Three equal pieces in a row, which would normally be a chain. It is refused only because it
  // does not begin on cell 8.
  dragCells({0, 1, 2}, false);
  EXPECT_TRUE(chain().empty());
  lift();
  EXPECT_NE(overlay(), nullptr);

  advance(1);  // the turn end of the refused chain
  // Held so that its parent can still be asked for after the release has taken it down.
  engine::RefPtr<engine::Node> kept(overlay());
  dragCells({8, 9, 10}, false);
  EXPECT_EQ(chain(), (std::vector<int>{8, 9, 10}));
  EXPECT_EQ(layer->boosters.tutorialState, 1);
  lift();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(finger(), nullptr);
  EXPECT_EQ(kept->getParent(), nullptr);
  // Only the second drag cost a move. A single chain in the test without a picture leaves 19 as
  // well, so the refused one was free.
  EXPECT_EQ(layer->level.movesLeft, 19);
}

TEST_F(TutorialsTest, StepsComeOneAfterAnotherAndAShortPathShowsTheTapText) {
  // Level index 1 has pictures for two steps; its second path is too short for the finger.
  ASSERT_TRUE(playTutorial(1, {"8,9,10", "16,17"}));
  EXPECT_EQ(pictureOf(overlay()), "Tutorial_Black_2_1.png");
  // With a second path waiting the step is 1, where the single path of the test above left 0.
  EXPECT_EQ(layer->boosters.tutorialStep, 1);
  dragCells({8, 9, 10});
  advance(2);
  // The second step is asked for by number, once the turn of the first chain has had time to
  // finish.
  layer->TeachTipShow(2);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(pictureOf(overlay()), "Tutorial_Black_2_2.png");
  EXPECT_EQ(finger(), nullptr);
  // There is no path to wait for, so the state is 1 from the start and no chain is refused.
  EXPECT_EQ(layer->boosters.tutorialState, 1);
  bool tapText = false;
  bool arrow = false;
  // The children are searched by picture and type, so the test does not depend on the order in
  // which they were added.
  for (engine::Node* child : overlay()->getChildren()) {
    tapText = tapText || pictureOf(child) == "Tutorial_Txt.png";
    arrow = arrow || dynamic_cast<engine::Armature*>(child);
  }
  EXPECT_TRUE(tapText);
  EXPECT_TRUE(arrow);
  // Any touch ends a step without a path.
  touchDown(centre(20).x, centre(20).y);
  frames(1);
  touchUp(centre(20).x, centre(20).y);
  frames(1);
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(TutorialsTest, AStepWithoutItsPictureIsNotShownNorUsedUp) {
  ASSERT_TRUE(playTutorial(3, {"8,9,10"}));
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(finger(), nullptr);
  EXPECT_EQ(layer->boosters.tutorialStep, 1);
  // Cells 0 to 2 are not the path either, but without an overlay nothing holds the chain back and
  // the move counts.
  dragCells({0, 1, 2});
  EXPECT_EQ(layer->level.movesLeft, 19);
}

TEST_F(TutorialsTest, AFreeBoosterIsShownAtPlayStartAndPressedSpentOnTheTutorialCell) {
  // The player owns none, so whatever can be used below comes from the level and not from the
  // stock.
  GlobalData::instance().setToolNum(kLollipop, 0);
  // Five rows are needed because the tutorial's cell is 35 = 4 * 8 + 3, in the fifth row.
  ASSERT_TRUE(play(level(board({kRow, kRow, kRow, kRow, kRow})), 6, 5));
  // -1 marks the booster as free, in contrast to 0 for none owned.
  EXPECT_EQ(layer->boosters.boosterCounts[kLollipop], -1);
  EXPECT_EQ(layer->level.freeBoosterTip, 0);
  // The board is locked until the booster is pressed, so no move can be made in between.
  EXPECT_FALSE(layer->isTouchEnabled());
  EXPECT_EQ(pictureOf(layer->getChildByTag(BoardTag::BoosterTutorialOverlay)), "Tutorial_Booster_Black1.png");
  engine::Node* board = layer->getChildByTag(BoardTag::BoosterCaption);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(pictureOf(board), "Tutorial_Booster_Board.png");
  advance(0.4);  // it comes down from above the screen
  EXPECT_EQ(board->getPosition(), engine::Vec2(240, 430));
  ASSERT_NE(layer->getChildByTag(BoardTag::BoosterTutorialHand), nullptr);

  engine::MenuItemImage* lollipop = layer->boosters.boosterButtons[kLollipop];
  // Taps are given in world coordinates, while the button's position is relative to the layer.
  const engine::Vec2 at = layer->convertToWorldSpace(lollipop->getPosition());
  tap(at.x, at.y);
  EXPECT_TRUE(layer->isTouchEnabled());
  EXPECT_EQ(layer->getChildByTag(BoardTag::BoosterTutorialOverlay), nullptr);
  EXPECT_EQ(layer->getChildByTag(BoardTag::BoosterTutorialHand), nullptr);
  EXPECT_EQ(pictureOf(layer->getChildByTag(BoardTag::BoosterCaption)), "Booster_Desc_Lollipop.png");
  EXPECT_EQ(layer->boosters.selectedBooster, kLollipop);
  // Only the tutorial's cell stays bright, and the finger points at it.
  auto* spotlight = dynamic_cast<engine::ClippingNode*>(layer->boosters.boosterSpotlight);
  ASSERT_NE(spotlight, nullptr);
  ASSERT_EQ(spotlight->getStencil()->getChildrenCount(), 2u);
  EXPECT_EQ(spotlight->getStencil()->getChildren()[0]->getPosition(), layer->cellCentre(35));
  engine::Node* pointer = layer->getChildByTag(BoardTag::BoosterTutorialFinger);
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->getPosition(), layer->cellCentre(35));
  // The finger leaves the booster alone until it is used.
  tap(at.x, at.y);
  EXPECT_EQ(layer->boosters.selectedBooster, kLollipop);

  touchDown(centre(35).x, centre(35).y);
  frames(2);
  touchUp(centre(35).x, centre(35).y);
  frames(1);
  EXPECT_EQ(layer->boosters.selectedBooster, 0);
  EXPECT_EQ(layer->getChildByTag(BoardTag::BoosterTutorialFinger), nullptr);
  // Using it leaves the mark at -1: a free booster is not counted down.
  EXPECT_EQ(layer->boosters.boosterCounts[kLollipop], -1);
  advance(0.5);
  EXPECT_EQ(layer->board.boardCells[35].state, 0);
}

TEST_F(TutorialsTest, ABoosterIsFreeOnlyForPlayersUpToTheFiftiethLevel) {
  GlobalData::instance().setToolNum(kLollipop, 0);
  // With 50 the count stays at the 0 set above and the board is open at once, whereas 6 in the
  // test before gave the free booster.
  ASSERT_TRUE(play(level(board({kRow})), 50, 5));
  EXPECT_EQ(layer->boosters.boosterCounts[kLollipop], 0);
  EXPECT_EQ(layer->getChildByTag(BoardTag::BoosterTutorialOverlay), nullptr);
  EXPECT_TRUE(layer->isTouchEnabled());
}

}  // namespace
}  // namespace play_testing
