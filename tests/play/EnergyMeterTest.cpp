/*
 * Follows the energy meter from sparks arriving to fire-flies landing: sparks raise energyPercent,
 * a full meter resets the count and lets three fire-flies go on a timer, and each one tries to
 * turn a fruit into a bee fruit. playWithEnergy starts the level, after which a test drags a
 * chain, hands over sparks directly or sets a fire-fly on a chosen cell. The count changes at once
 * while the bar is animated behind it, so the two are checked separately. Launches are counted by
 * their sound.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"

namespace play_testing {
namespace {

class EnergyMeterTest : public PlayFixture {
 protected:
  // The second number of energy is how many sparks fill the meter: with "1,4" each spark adds 25
  // percent. An empty generate leaves that entry out of the record.
  BlastPlayingScene* playWithEnergy(const std::vector<std::string>& rows, const std::string& energy,
                                    const std::string& generate = "") {
    Record record = level(board(rows), "1,40", 30);
    record.emplace_back("NumOfEnergy", energy);
    if (!generate.empty()) record.emplace_back("Generate", generate);
    return play(record);
  }
  // A spark reaching the meter, as the end of its flight hands it over.
  void spark() {
    engine::Sprite* node = engine::Sprite::create("BombFrame1.png");
    layer->addChild(node, 2);
    layer->LightRemoveItself(node);
  }
  float barPercent() const {
    return dynamic_cast<engine::ProgressTimer*>(layer->targets.energyCircle)->getPercentage();
  }
  bool barFilling() const { return layer->targets.energyCircle->getActionByTag(ActionTag::MeterFill) != nullptr; }
  int launched() { return effectCount("Music/StripeFruitFlying.mp3"); }
  // Bee fruits are told by their opacity. The cells come out in ascending order, so the list can
  // be compared directly with an expected one.
  std::vector<int> beeFruits() const {
    std::vector<int> cells;
    for (int cell = 0; cell < BoardCellCount; ++cell) {
      const engine::Sprite* fruit = layer->board.boardCells[cell].sprite;
      if (fruit && fruit->getOpacity() == PieceOpacity::BeeFruit) cells.push_back(cell);
    }
    return cells;
  }
  void script(std::vector<int> draws) { engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::move(draws))); }
  engine::Sprite* fireFlyOver(int cell) {
    engine::Sprite* fly = engine::Sprite::create("FlyEnergy2.png");
    fly->setPosition(240, 650);
    // The sprite stands at the same spot whatever the cell, so the tag offset alone says where the
    // fire-fly lands.
    layer->addChild(fly, 3, BoardTag::FireFly + cell);
    return fly;
  }
};

const std::vector<std::string> kFruit = {
    "1 1 1 2 3 2 3 2", "2 3 2 3 2 3 2 3", "3 2 3 2 3 2 3 2", "2 3 2 3 2 3 2 3", "3 2 3 2 3 2 3 2",
};

TEST_F(EnergyMeterTest, ChainedEnergyFruitsFillTheMeterAndItsThreeFireFliesEachMakeABeeFruit) {
  ASSERT_TRUE(playWithEnergy(kFruit, "1,3"));
  dragCells({0, 1, 2});
  // An empty count alone could also mean that no spark has arrived yet, so the wait asks for a
  // running fill too.
  advanceUntil(2, [&] { return layer->level.levelHud->getEnergyCount() == 0 && barFilling(); });
  ASSERT_TRUE(layer->isScheduled("ActionZhuFireFly"));
  EXPECT_EQ(layer->energy.energyPercent, 0);
  advance(0.2);
  // The tolerance keeps 100 out: the bar of a full meter stands at 99 here and empties later,
  // though the count is back to 0 already.
  EXPECT_NEAR(barPercent(), 99, 0.5);
  advance(2.3);
  EXPECT_EQ(barPercent(), 0);

  advance(5);
  EXPECT_EQ(launched(), 3);
  EXPECT_FALSE(layer->isScheduled("ActionZhuFireFly"));
  const std::vector<int> bees = beeFruits();
  ASSERT_EQ(bees.size(), 3u);
  for (int cell : bees) {
    // The fruit keeps its colour: the cell's code still gives the number in its picture name.
    const int colour = layer->board.boardCells[cell].code;
    EXPECT_EQ(static_cast<engine::Sprite*>(piece(cell))->getPictureName(), pictureName("Bee_%d.png", colour));
  }
  for (int cell = 0; cell < BoardCellCount; ++cell) EXPECT_EQ(layer->getChildByTag(BoardTag::FireFly + cell), nullptr);
}

TEST_F(EnergyMeterTest, TheBarFollowsTheSparksWhenIdleAndAFullMeterSendsFireFliesOnTheMascotsTicks) {
  ASSERT_TRUE(playWithEnergy(kFruit, "1,4"));
  spark();
  EXPECT_EQ(layer->energy.energyPercent, 25);
  advance(0.1);
  spark();  // during the fill: counted, the bar goes on to 25
  EXPECT_EQ(layer->energy.energyPercent, 50);
  advance(0.3);
  EXPECT_EQ(barPercent(), 25);
  // The third spark finds the bar idle at 25, so one fill takes it straight to 75 and makes up for
  // the second spark.
  spark();
  advance(0.35);
  EXPECT_EQ(barPercent(), 75);

  spark();
  EXPECT_EQ(layer->energy.energyPercent, 0);
  EXPECT_EQ(layer->level.levelHud->getEnergyCount(), 0);
  struct Moment {
    double at;
    int launched;
  };
  double now = 0;
  // The pairs of moments close in on launches near 2.4, 4.1 and 5.8 s, 1.7 s apart; the last one,
  // at 9 s, shows that no fourth follows.
  for (const Moment& m : {Moment{2.35, 0}, Moment{2.45, 1}, Moment{4.05, 1}, Moment{4.15, 2}, Moment{5.75, 2},
                          Moment{5.85, 3}, Moment{9, 3}}) {
    advance(m.at - now);
    now = m.at;
    EXPECT_EQ(launched(), m.launched) << "at " << m.at;
  }
  EXPECT_EQ(effectCount("Music/GirlSetBall.mp3"), 3);
}

TEST_F(EnergyMeterTest, ARefillKeepsOneTimerAndTheFireFliesComeAfterAWinButNotAfterALossActedOn) {
  struct Case {
    const char* what;
    int levelOver;
    int endHandled;
    double secondFill;  // seconds after the first, 0 none
    int launched;
  };
  // One launch has gone by 3 s and the restarted count adds three, hence 4. At 6 s all three have
  // gone, hence 3 + 3 = 6.
  const Case cases[] = {
      {"one fill", 0, 0, 0, 3},
      {"again at 3 s: the count restarts on the running timer", 0, 0, 3.0, 4},
      {"again after the third tick: a new timer", 0, 0, 6.0, 6},
      {"after a win", 1, 1, 0, 3},
      {"after a loss acted on", 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(playWithEnergy(kFruit, "1,1"));
    layer->end.levelOver = c.levelOver;
    layer->end.endHandled = c.endHandled;
    const int before = launched();
    spark();
    if (c.secondFill > 0) {
      advance(c.secondFill);
      spark();
    }
    advance(14 - c.secondFill);
    EXPECT_EQ(launched() - before, c.launched);
  }
}

TEST_F(EnergyMeterTest, AFireFlyTurnsTheFruitItLandsOnOrBesideIntoABeeFruitOrFliesOn) {
  enum Outcome { Bee, FliesOn, Relaunch, Gone };
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::string generate;
    int landing;
    Outcome outcome;
    int taken;  // the cell that becomes a bee fruit
    int colour;
    bool chained = false;
  };
  // An obstacle passes the fire-fly on to its neighbours in the order left, right, above, below,
  // that is cell - 1, + 1, - 8, + 8. Landing on 8 therefore tries cell 7 first, though it lies in
  // the row above. In these rows a special fruit's colour is the last digit of its code: 43 gives
  // 3, 64 gives 4.
  const Case cases[] = {
      {"a plain fruit", {"1 2 1"}, "", 1, Bee, 1, 2},
      {"a chameleon", {"1 43 1"}, "", 1, Bee, 1, 3},
      {"a painted egg", {"1 64 1"}, "1,5,3,5", 1, Bee, 1, 4},
      {"a painted egg where eggs hatch one thing", {"1 64 1"}, "3,5", 1, FliesOn, 0, 0},
      {"a bomb fruit", {"1 93 1"}, "", 1, Bee, 1, 3},
      {"an obstacle: the fruit on its left", {"2 -1 3"}, "", 1, Bee, 0, 2},
      {"then the one on its right", {"-1 -1 3"}, "", 1, Bee, 2, 3},
      {"then the one above", {"1 4 1", "-1 -1 -1"}, "", 9, Bee, 1, 4},
      {"else the one below", {"-1 -1 -1", "-1 -1 -1", "1 5 1"}, "", 9, Bee, 17, 5},
      {"left by number: the last of the row above", {"1 1 1 1 1 1 1 2", "-1 -1 1"}, "", 8, Bee, 7, 2},
      {"a chained fruit", {"1 2 1"}, "", 1, FliesOn, 0, 0, true},
      {"nothing fit anywhere", {"-1 -1 -1"}, "", 1, Relaunch, 0, 0},
      {"no piece in the cell", {"1 . 1"}, "", 1, Gone, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(playWithEnergy(c.rows, "1,10", c.generate));
    if (c.chained) piece(c.landing)->addChild(engine::Node::create(), 0, PieceTag::Highlight);
    // Read before the landing, which takes the number off the piece.
    const bool bomb = c.outcome == Bee && piece(c.taken)->getChildByTag(PieceTag::BombNumber);
    // The reference keeps the sprite alive once it has left the layer, so its parent can still be
    // asked for.
    engine::RefPtr<engine::Sprite> fly = fireFlyOver(c.landing);
    script({0, 0});  // a fire-fly that flies on picks cell 0
    layer->RocketFireFlyDot(fly.get());
    switch (c.outcome) {
      case Bee: {
        EXPECT_EQ(fly->getParent(), nullptr);
        EXPECT_EQ(beeFruits(), std::vector<int>{c.taken});
        auto* fruit = static_cast<engine::Sprite*>(piece(c.taken));
        EXPECT_EQ(fruit->getPictureName(), pictureName("Bee_%d.png", c.colour));
        EXPECT_EQ(layer->board.boardCells[c.taken].code, c.colour);
        EXPECT_EQ(layer->board.fruitMap.find(fruit)->code, c.colour);
        if (bomb) {
          EXPECT_EQ(fruit->getChildByTag(PieceTag::BombNumber), nullptr);
          EXPECT_EQ(layer->bombs.bombCountdown[c.taken], -1);
        }
        break;
      }
      case FliesOn:
        EXPECT_EQ(fly->getParent(), layer);
        EXPECT_EQ(fly->getTag(), BoardTag::FireFly + 0);
        EXPECT_TRUE(beeFruits().empty());
        break;
      case Relaunch:
        EXPECT_EQ(fly->getParent(), nullptr);
        EXPECT_NEAR(dueIn("RocketFireFly"), 1.5, 0.02);
        break;
      case Gone:
        EXPECT_EQ(fly->getParent(), nullptr);
        // A negative value means that no such timer is pending.
        EXPECT_LT(dueIn("RocketFireFly"), 0);
        break;
    }
  }
}

TEST_F(EnergyMeterTest, AFireFlyOnItsWayNeverKeepsTheFingerOffAfterAMovesBonus) {
  ASSERT_TRUE(playWithEnergy(kFruit, "1,10"));
  layer->setTouchEnabled(false);
  layer->unschedule("Check_Fruit_Cut");
  script({3, 3});
  layer->RocketFireFly(0);
  ASSERT_NE(layer->getChildByTag(BoardTag::FireFly + 3), nullptr);
  engine::Node* bonus = engine::Node::create();
  // The bonus and the fire-fly carry the same offset, 3, in different tag ranges. The fire-fly
  // still in flight must not count as a bonus that touch has to wait for.
  layer->addChild(bonus, 4, BoardTag::MovesFlyer + 3);
  layer->MoveUpdate(bonus);
  EXPECT_TRUE(layer->isTouchEnabled());
  EXPECT_TRUE(layer->isScheduled("Check_Fruit_Cut"));
}

}  // namespace
}  // namespace play_testing
