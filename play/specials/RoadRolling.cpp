// The road step: once per move, when the move's cascade has settled, every
// piece on a road moves one cell along it, and the piece on a road's last
// cell shrinks away and reappears on its first.

#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/specials/RoadCells.h"

namespace {

constexpr float kMoveSeconds = 0.26f;
constexpr float kWrapHalfSeconds = 0.13f;
constexpr float kSettleSeconds = 0.02f;
constexpr float kStepSeconds = 0.28f;
constexpr float kWrapShift = 25;
constexpr float kWrapScale = 0.3f;

engine::Vec2 centreOf(const BoardCell& cell) { return {static_cast<float>(cell.x), static_cast<float>(cell.y)}; }

void stopRolling(BlastPlayingScene& scene) {
  scene.roads.roadsRolling = 0;
  scene.roads.roadStepDue = 0;
  scene.gravity.boardSettled = 0;
  scene.gravity.specialsPending = 0;
}

const RoadRider* riderOf(const RoadFields& roads, const engine::Node* piece) {
  for (const RoadRider& rider : roads.riders)
    if (rider.piece.get() == piece) return &rider;
  return nullptr;
}

// The piece that moved onto place position of road, when it is still on the board.
engine::Sprite* arrivedAt(const BlastPlayingScene& scene, int road, int position) {
  for (const RoadRider& rider : scene.roads.riders)
    if (rider.road == road && rider.position == position && rider.piece->getParent() == &scene)
      return rider.piece.get();
  return nullptr;
}

}  // namespace

void BlastPlayingScene::RoadStartRollingSch(float) {
  // Roads roll only for a move; a level's end in the meantime calls the step off.
  if (!roads.roadsOnBoard || roads.roadStepDue != 1) {
    roads.roadStepDue = 0;
    roads.roadsRolling = 0;
    return;
  }
  RoadRotateToRolling();
}

void BlastPlayingScene::RoadRotateToRolling() {
  // Nothing moves under the bonus time's or the reorder's notice.
  if (getChildByTag(BoardTag::Notice)) {
    stopRolling(*this);
    return;
  }
  roads.riders.clear();
  for (int r = 0; r < static_cast<int>(roads.roadList.size()); ++r) {
    const std::vector<int>& cells = roads.roadList[r];
    const int n = static_cast<int>(cells.size());
    for (int i = 0; i < n; ++i) {
      const BoardCell& record = board.boardCells[cells[i]];
      engine::Sprite* piece = record.sprite;
      if (record.code == 0 || !piece) continue;
      piece->stopActionByTag(ActionTag::Falling);
      auto walkOver = engine::CallFuncN::create([this](engine::Node* node) { RoadWalkOver(node); });
      engine::Action* move = nullptr;
      if (i < n - 1) {
        roads.riders.push_back({piece, r, i + 1});
        move = engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, centreOf(board.boardCells[cells[i + 1]])),
                                        walkOver, engine::DelayTime::create(kSettleSeconds));
      } else {
        roads.riders.push_back({piece, r, 0});
        const engine::Vec2 past = centreOf(record) + road_cells::along(record.attr, kWrapShift);
        move = engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(kWrapHalfSeconds, past),
                                  engine::ScaleTo::create(kWrapHalfSeconds, kWrapScale)),
            engine::CallFuncN::create([this](engine::Node* node) { RoadStartOverPosition(node); }),
            engine::Spawn::create(engine::MoveTo::create(kWrapHalfSeconds, centreOf(board.boardCells[cells[0]])),
                                  engine::ScaleTo::create(kWrapHalfSeconds, 1)),
            walkOver, engine::DelayTime::create(kSettleSeconds));
      }
      move->setTag(ActionTag::RoadMove);
      piece->runAction(move);
    }
  }
  unschedule("Set_Drop_Flag");
  armOnce("RoadRollingOverSch", &BlastPlayingScene::RoadRollingOverSch, kStepSeconds);
}

void BlastPlayingScene::RoadStartOverPosition(engine::Node* piece) {
  const RoadRider* rider = riderOf(roads, piece);
  if (!rider) return;
  const BoardCell& first = board.boardCells[roads.roadList[rider->road][rider->position]];
  // The piece comes in onto the first cell from behind it.
  piece->setPosition(centreOf(first) - road_cells::along(first.attr, kWrapShift));
}

void BlastPlayingScene::RoadWalkOver(engine::Node* piece) {
  if (const RoadRider* rider = riderOf(roads, piece)) piece->setTag(roads.roadList[rider->road][rider->position]);
}

void BlastPlayingScene::RoadRollingOverSch(float) {
  auto& countdown = bombs.bombCountdown;
  for (int r = 0; r < static_cast<int>(roads.roadList.size()); ++r) {
    const std::vector<int>& cells = roads.roadList[r];
    const int n = static_cast<int>(cells.size());
    if (n == 0) continue;
    const BoardCell last = board.boardCells[cells[n - 1]];
    const int lastCountdown = countdown[cells[n - 1]];
    for (int i = n - 1; i >= 0; --i) {
      const BoardCell& from = i > 0 ? board.boardCells[cells[i - 1]] : last;
      const int fromCountdown = i > 0 ? countdown[cells[i - 1]] : lastCountdown;
      BoardCell& to = board.boardCells[cells[i]];
      to.sprite = arrivedAt(*this, r, i);
      if (to.sprite) {
        to.state = from.state;
        to.code = from.code;
        to.extra = from.extra;
      } else {
        // Nothing arrived: the cell had no piece to take, or another blast took it on the way.
        to.state = 0;
        to.code = 0;
        to.extra = 0;
      }
      countdown[cells[i]] = to.sprite && to.sprite->getChildByTag(PieceTag::BombNumber) ? fromCountdown : -1;
    }
  }
  roads.riders.clear();
  stopRolling(*this);
}
