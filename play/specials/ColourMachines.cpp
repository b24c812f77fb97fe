// Colour machines fill with the blasted fruits of their colour; a full one
// fires: it blasts up to nine pieces in the way it faces, then shoots off the
// screen that way and leaves its cell to the refill.

#include <algorithm>
#include <cmath>

#include "engine/core/Actions.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"

namespace {

constexpr int kReach = 9;
constexpr float kOffScreen = 60;
constexpr float kPointsPerSecond = 388;
constexpr float kLongestTimedWay = 1939;

bool onBoard(int cell) { return cell >= 0 && cell < BoardCellCount; }

engine::Vec2 centreOf(const BlastPlayingScene& scene, int cell) {
  const BoardCell& record = scene.board.boardCells[cell];
  return {static_cast<float>(record.x), static_cast<float>(record.y)};
}

// Where a machine fires: the cell step back from each cell it reaches, and
// the point off the screen it flies to. Facing (the cell's extra): 2 down, 3
// left, 4 right, anything else up.
struct Firing {
  int step;
  engine::Vec2 exit;
};

Firing firingOf(const BlastPlayingScene& scene, int cell) {
  const engine::Vec2 at = centreOf(scene, cell);
  const engine::Size screen = scene.level.visibleSize;
  switch (scene.board.boardCells[cell].extra) {
    case 2: return {-BoardColumns, {at.x, -kOffScreen}};
    case 3: return {1, {-kOffScreen, at.y}};
    case 4: return {-1, {screen.width + kOffScreen, at.y}};
    default: return {BoardColumns, {at.x, screen.height + kOffScreen}};
  }
}

// 0.9 s for a short way, a second per 388 points, 4 s at most.
float flightSeconds(float distance) {
  if (distance < kPointsPerSecond) return 0.9f;
  if (distance > kLongestTimedWay) return 4.0f;
  return std::floor(distance / kPointsPerSecond);
}

// The machine's fill effect, sized by the fruit that brought it, and its bar.
void showFill(BlastPlayingScene& scene, engine::Node* machine, engine::Size fruitSize, int fill) {
  if (!machine->getChildByTag(PieceTag::MachineFill)) {
    if (engine::Armature* effect = engine::Armature::create("MachineEnergyAdd")) {
      effect->setPosition(fruitSize.width / 2, fruitSize.height / 2);
      machine->addChild(effect, 0, PieceTag::MachineFill);
      effect->getAnimation()->setMovementEventCallback(
          [&scene](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            scene.ArmatureRemoveItself(armature, type, movement);
          });
      effect->getAnimation()->playByIndex(0);
    }
  }
  if (engine::Node* bar = machine->getChildByTag(PieceTag::Effect)) {
    engine::Action* progress = engine::ProgressTo::create(0.2f, static_cast<float>(fill));
    progress->setTag(ActionTag::MachineFiring);
    bar->runAction(progress);
  }
}

// Blasts up to nine pieces in the machine's way, stopping at the board's edge;
// a piece still falling makes it and every later one wait longer. The factor
// of that wait.
int fireAlong(BlastPlayingScene& scene, int cell, int step) {
  int wait = 1;
  const int row = cell / BoardColumns;
  const bool sideways = step == 1 || step == -1;
  for (int k = 1; k <= kReach; ++k) {
    const int target = cell - k * step;
    if (!onBoard(target) || (sideways && target / BoardColumns != row)) break;
    engine::Node* piece = scene.getChildByTag(target);
    if (!piece) continue;
    if (piece->getActionByTag(ActionTag::Falling)) wait = 2;
    if (engine::Sprite* marker = engine::Sprite::create("InvisibleGrid.png")) piece->addChild(marker, 1, PieceTag::MachineMarker);
    piece->runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(wait) * 0.3f + static_cast<float>(k) * 0.12f),
        engine::CallFuncN::create([&scene](engine::Node* node) { scene.FruitCutedBow(node); })));
  }
  return wait;
}

void fire(BlastPlayingScene& scene, ColourMachine& machine) {
  const Firing firing = firingOf(scene, machine.cell);
  const int wait = fireAlong(scene, machine.cell, firing.step);
  if (engine::Node* body = scene.getChildByTag(machine.cell)) {
    const engine::Vec2 way = firing.exit - body->getPosition();
    const bool sideways = firing.step == 1 || firing.step == -1;
    body->setLocalZOrder(3);
    auto* sequence = engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(wait) * 0.1f),
        engine::Spawn::create(
            engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)),
            engine::Sequence::create(engine::MoveBy::create(0.1f, {0, 10}), engine::MoveBy::create(0.1f, {0, -10}))),
        engine::MoveTo::create(flightSeconds(std::fabs(sideways ? way.x : way.y)), firing.exit),
        engine::CallFuncN::create([&scene](engine::Node* node) { scene.ColorMachineMoveOver(node); }));
    sequence->setTag(ActionTag::MachineFiring);
    body->runAction(sequence);
    // Touch waits until the machine has flown off (ColorMachineMoveOver).
    scene.level.cutRunning = 1;
  }
  machine.count = 0;
  machine.needed = 0;
}

}  // namespace

void BlastPlayingScene::FruitFlyToMachine(engine::Node* piece, int machineCell, int colour) {
  if (!piece || !onBoard(machineCell)) return;
  for (int tag : {PieceTag::HorizontalLine, PieceTag::VerticalLine, PieceTag::SpecialMark, PieceTag::Highlight})
    piece->removeChildByTag(tag);
  piece->setScale(1);
  piece->setLocalZOrder(3);
  piece->stopAllActions();

  const engine::Vec2 from = piece->getPosition();
  const engine::Vec2 lift = from + engine::Vec2(30, 40);
  const engine::Vec2 machine = centreOf(*this, machineCell);
  const engine::BezierConfig curve{lift, {lift.x, (lift.y + machine.y) / 2}, machine};
  auto* flight = engine::Sequence::create(
      engine::MoveTo::create(0.3f, lift), engine::EaseOut::create(engine::BezierTo::create(0.9f, curve), 1),
      engine::CallFuncN::create([this](engine::Node* arrived) { ColorMachineUpdate(arrived); }));
  flight->setTag(ActionTag::TargetFlight);
  piece->runAction(flight);
  piece->setTag(BoardTag::IntoMachine + colour);
}

void BlastPlayingScene::ColorMachineUpdate(engine::Node* piece) {
  if (!piece) return;
  const int colour = piece->getTag() - BoardTag::IntoMachine;
  // The fruit's size sizes the fill effect; it is read before the fruit goes.
  const engine::Size fruitSize = piece->getContentSize();
  piece->removeFromParent();
  if (colour < 1 || colour > 6) return;
  ColourMachine& machine = machines.colourMachines[static_cast<std::size_t>(colour)];
  ++machine.count;
  if (machine.needed < 1) return;
  const int fill = std::min(100, machine.count * 100 / machine.needed);
  if (engine::Node* body = getChildByTag(machine.cell)) showFill(*this, body, fruitSize, fill);
  if (machine.count >= machine.needed) fire(*this, machine);
}

void BlastPlayingScene::ColorMachineMoveOver(engine::Node* machine) {
  if (!machine) return;
  const int cell = machine->getTag();
  machine->removeFromParent();
  level.cutRunning = 0;
  if (!onBoard(cell)) return;
  BoardCell& record = board.boardCells[cell];
  record.state = 0;
  record.sprite = nullptr;
  record.code = 0;
  gravity.boardSettled = 0;
}
