// The three phases of the bonus time, each a repeating tick that hands over
// to the next: the specials left fire, the moves left fly to fruits as
// arrows, the line clearers made fire; then the level ends.

#include <algorithm>
#include <cmath>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/PieceMarks.h"
#include "play/bonus/BonusSteps.h"
#include "play/hud/ShowLevelTime.h"
#include "play/specials/ColourBallSteps.h"
#include "play/specials/SparkFlight.h"

namespace {

constexpr float kMovesTick = 0.35f;
constexpr float kClearersTick = 0.32f;
constexpr float kClearerAfterTick = 0.03f;
constexpr int kClearersPerTick = 6;
constexpr engine::Vec2 kMovesCounter{375, 730};
constexpr float kDegreesPerRadian = 57.29747f;
constexpr float kArrowSpeed = 480;

void blastAfter(BlastPlayingScene& scene, engine::Node* piece, float delay) {
  piece->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.FruitCutedBow(node); })));
}

bool unfiredBall(const BlastPlayingScene& scene, int cell, const engine::Node& piece) {
  return scene.board.boardCells[cell].code == ElementCode::ColorBall && piece.getChildByTag(PieceTag::Effect) &&
         !piece.getChildByTag(PieceTag::Highlight) && !piece.getActionByTag(ActionTag::SpecialIdle) &&
         !piece.getActionByTag(ActionTag::BallStart);
}

// The ball strikes a colour of the level; an empty colour list draws none.
void drawBallColour(BlastPlayingScene& scene) {
  const BoardFields& board = scene.board;
  const int count = std::min(board.levelColourCount, static_cast<int>(board.levelColours.size()));
  const int colour = count > 0 ? board.levelColours[static_cast<std::size_t>(engine::rand() % count)] : 0;
  if (colour > 0)
    scene.chain.ChainType = colour;
  else if (scene.chain.ChainType == 0)
    scene.chain.ChainType = board.levelColours[1];
}

// An unfired ball is woken as a chain would wake it, or joins a ball already blasting.
void fireBall(BlastPlayingScene& scene, engine::Node* ball, int order) {
  drawBallColour(scene);
  piece_marks::addCentred(ball, "HLight_Bomb.png", PieceTag::Highlight, 1);
  ColourBallFields& balls = scene.colourBall;
  if (balls.firstBallCell < 1) {
    blastAfter(scene, ball, 1.2f * static_cast<float>(order));
    return;
  }
  // The blasting ball stays where it is and is the pair's partner.
  if (balls.ballsInAction++ > 0) balls.secondBallCell = balls.firstBallCell;
  if (balls.secondBallCell >= 0 && balls.secondBallCell < colour_ball::NeighboursMet &&
      colour_ball::distance(ball->getPosition(), scene.cellCentre(balls.firstBallCell)) < colour_ball::NeighbourReach)
    balls.secondBallCell += colour_ball::NeighboursMet;
  colour_ball::flyInto(scene, ball, balls.firstBallCell, 0.3f);
}

void startClearersPhase(BlastPlayingScene& scene) {
  scene.unschedule("BlastTimeEachCheck1");
  scene.schedule("BlastTimeArr1", [&scene](float dt) { scene.BlastTimeArr1(dt); }, kClearersTick);
}

// Degrees from the moves counter towards a point, turned back by half a turn.
float angleFromCounter(engine::Vec2 at) {
  const float x = at.x;
  const float y = at.y;
  const engine::Vec2 c = kMovesCounter;
  if (y == c.y) return x <= c.x ? 0.0f : 180.0f;
  if (x == c.x) return y > c.y ? 90.0f : 270.0f;
  const float base = x >= c.x ? 180.0f : (y < c.y ? 360.0f : 0.0f);
  return base - std::atan((c.y - y) / (c.x - x)) * kDegreesPerRadian;
}

// A move flies from the counter to the fruit, which becomes a line clearer of the arrow's kind.
void sendArrow(BlastPlayingScene& scene, engine::Node* fruit, int cell, spark_flight::Kind kind) {
  engine::Armature* arrow = engine::Armature::create("Moves_Arrow");
  if (!arrow) return;
  arrow->setAnchorPoint({0.2f, 0.5f});
  arrow->setBlendMode(engine::BlendMode::Additive);
  arrow->setPosition(kMovesCounter);
  arrow->getAnimation()->playByIndex(0);
  scene.addChild(arrow, 3, spark_flight::tagFor(kind, cell));
  const engine::Vec2 to = fruit->getPosition();
  arrow->setRotation(angleFromCounter(to) + 180);
  MusicPlayManager::instance().PlaySoundEffect("Music/MovesCount.mp3");
  const engine::Vec2 whole(std::trunc(to.x), std::trunc(to.y));
  const float seconds = std::clamp(colour_ball::distance(kMovesCounter, whole) / kArrowSpeed, 0.15f, 1.0f);
  engine::Action* flight = engine::Sequence::create(
      engine::MoveTo::create(seconds, to),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.HightLightFlyDot(node); }));
  flight->setTag(ActionTag::SparkFlight);
  arrow->runAction(flight);
}

}  // namespace

void BlastPlayingScene::BlastTimeCheck(float) {
  if (isScheduled("BlastTimeEachCheck1")) return;
  int fired = 0;
  for (int cell = 0; cell < BoardCellCount; ++cell) {
    engine::Node* piece = bonus_time::pieceAt(*this, cell);
    if (!piece) continue;
    if (unfiredBall(*this, cell, *piece)) {
      fireBall(*this, piece, fired++);
    } else if (bonus_time::carriesLineClearer(piece)) {
      if (chain.LineComboState < 0) chain.LineComboState = 0;
      blastAfter(*this, piece, 0.2f * static_cast<float>(fired++));
    }
  }
  if (fired > 0) return;
  unschedule("BlastTimeCheck");
  if (level.movesLeft > 0) {
    schedule("BlastTimeEachCheck1", [this](float dt) { BlastTimeEachCheck1(dt); }, kMovesTick);
    return;
  }
  bonus_time::aimStarBarAtScore(*this);
  bonus_time::endLevel(*this, 1.2f);
}

void BlastPlayingScene::BlastTimeEachCheck1(float) {
  const int draw = engine::rand();
  if (level.movesLeft <= 0) return startClearersPhase(*this);
  const int cell = GetFlyDotNum();
  engine::Node* fruit = bonus_time::pieceAt(*this, cell);
  if (!fruit) {
    // No fruit is left to take a move: the moves left count as points, as a skip counts them.
    bonus_time::scoreMovesLeft(*this);
    if (level.levelHud) level.levelHud->UpdateLimitMove(-level.movesLeft);
    level.movesLeft = 0;
    return startClearersPhase(*this);
  }
  --level.movesLeft;
  if (level.levelHud) level.levelHud->UpdateLimitMove(-1);
  sendArrow(*this, fruit, cell, draw % 2 == 1 ? spark_flight::Kind::Vertical : spark_flight::Kind::Horizontal);
}

void BlastPlayingScene::BlastTimeArr1(float) {
  std::vector<int>& cells = bonus.bonusCells;
  cells.clear();
  const bool fromTheEnd = engine::rand() % 2 == 1;
  for (int k = 0; k < BoardCellCount; ++k) {
    const int cell = fromTheEnd ? BoardCellCount - 1 - k : k;
    if (!bonus_time::carriesLineClearer(bonus_time::pieceAt(*this, cell))) continue;
    cells.push_back(cell);
    if (static_cast<int>(cells.size()) == kClearersPerTick) break;
  }
  armOnce("BlastTimeEachBow1", &BlastPlayingScene::BlastTimeEachBow1, kClearerAfterTick);
  if (!cells.empty()) return;
  unschedule("BlastTimeArr1");
  unschedule("BlastTimeEachBow1");
  bonus_time::aimStarBarAtScore(*this);
  bonus_time::endLevel(*this, 3.3f);
}

void BlastPlayingScene::BlastTimeEachBow1(float) {
  const std::vector<int>& cells = bonus.bonusCells;
  const int n = static_cast<int>(cells.size());
  if (n == 0) return;
  const int chosen = n == 1 ? 0 : engine::rand() % n;
  if (cells[static_cast<std::size_t>(chosen)] < 0) return;
  // The chosen clearer, or the nearest one still there before it in the list, then after it.
  std::vector<int> order;
  for (int i = chosen; i >= 0; --i) order.push_back(i);
  for (int i = chosen + 1; i < n; ++i) order.push_back(i);
  for (int i : order) {
    engine::Node* piece = bonus_time::pieceAt(*this, cells[static_cast<std::size_t>(i)]);
    if (!bonus_time::carriesLineClearer(piece)) continue;
    FruitCutedBow(piece);
    return;
  }
}
