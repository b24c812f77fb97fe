// Fire-flies leave the mascot for a plain fruit and turn it into a bee fruit;
// one whose fruit is gone or unfit flies on to another. A fire-fly's tag names
// the cell it flies to, which keeps the pickers from choosing it again.

#include <cmath>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/particles/ParticleSystem.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"

namespace {

constexpr engine::Vec2 kMascotHand{185, 708};
constexpr int kZ = 3;
constexpr float kSecondsPerPoint = 0.0013f;
constexpr float kRelaunchDelay = 1.5f;

engine::Node* pieceIn(BlastPlayingScene& scene, int cell) {
  return cell >= 0 && cell < BoardCellCount ? scene.getChildByTag(cell) : nullptr;
}

// The fire-fly flies from where it is to just above the piece of cell, on the
// side it comes from, nose first, and lands there; a trail follows it.
void flyTo(BlastPlayingScene& scene, engine::Node* fireFly, int cell, engine::Vec2 piece) {
  const engine::Vec2 from = fireFly->getPosition();
  const float side = from.x > piece.x ? 10.f : from.x < piece.x ? -10.f : 0.f;
  const engine::Vec2 aim(piece.x + side, piece.y + 10);
  const int dx = static_cast<int>(from.x - aim.x);
  const int dy = static_cast<int>(from.y - aim.y);
  const int angle = static_cast<int>(std::atan2(dy, dx) * 180 / 3.14);
  const float seconds = kSecondsPerPoint * static_cast<float>(static_cast<int>(std::sqrt(dx * dx + dy * dy)));

  fireFly->setRotation(static_cast<float>(270 - angle));
  fireFly->setTag(BoardTag::FireFly + cell);
  fireFly->setScale(0.7f);
  fireFly->runAction(engine::Sequence::create(
      engine::MoveTo::create(seconds, aim),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.RocketFireFlyDot(node); })));
  if (engine::ParticleSystem* trail = engine::ParticleSystem::create("Rainbow_Particle_3.plist")) {
    trail->setPosition(from);
    scene.addChild(trail, kZ);
    trail->runAction(engine::Sequence::create(
        engine::MoveTo::create(seconds, aim),
        engine::CallFuncN::create([&scene](engine::Node* node) { scene.RemoveItself(node); })));
  }
}

// A cell's colour for a fire-fly: chameleons and painted eggs count as theirs.
int colourOf(const BlastPlayingScene& scene, int cell) {
  const int code = scene.board.boardCells[cell].code;
  if (ElementCode::inRange(code, ElementCode::ChameleonFirst, ElementCode::ChameleonLast)) return code - 40;
  if (code > 60) return code - 60;
  return code;
}

bool isColour(int colour) { return colour >= 1 && colour <= 6; }

// With an obstacle or nothing in the cell, a fruit beside it: left, right or
// above by number, else whatever is below.
int takenCell(BlastPlayingScene& scene, int cell) {
  if (colourOf(scene, cell) >= 1) return cell;
  for (int other : {cell - 1, cell + 1, cell - BoardColumns})
    if (other >= 0 && other < BoardCellCount && isColour(colourOf(scene, other)) && scene.getChildByTag(other))
      return other;
  return cell + BoardColumns;
}

bool unfitToLand(const engine::Node* piece) {
  return piece->getActionByTag(ActionTag::RoadMove) || piece->getChildByTag(PieceTag::Highlight) ||
         piece->getChildByTag(PieceTag::Effect);
}

// The fruit shows its bee; a bomb on it is defused.
void makeBeeFruit(BlastPlayingScene& scene, engine::Sprite* fruit, int cell, int colour) {
  fruit->setSpriteFrame(pictureName("Bee_%d.png", colour));
  fruit->setOpacity(PieceOpacity::BeeFruit);
  fruit->removeChildByTag(PieceTag::BombNumber);
  fruit->removeChildByTag(PieceTag::Effect);
  scene.bombs.bombCountdown[cell] = -1;
  const int tag = fruit->getTag();
  if (tag < 0 || tag >= BoardCellCount) return;
  scene.board.boardCells[tag].code = colour;
  if (FruitData* data = scene.board.fruitMap.find(fruit)) data->code = colour;
}

}  // namespace

void BlastPlayingScene::RocketFireFly(float) {
  const int cell = GetFlyDotNum();
  engine::Node* target = pieceIn(*this, cell);
  if (!target) return;
  engine::Sprite* fireFly = level_effects::picture(*this, "FlyEnergy2.png", kMascotHand, kZ);
  if (!fireFly) return;
  flyTo(*this, fireFly, cell, target->getPosition());
  MusicPlayManager::instance().PlaySoundEffect("Music/StripeFruitFlying.mp3");
  turn.honeyMaySpread = 0;
}

void BlastPlayingScene::RocketFireFlyDot(engine::Node* fireFly) {
  if (!fireFly) return;
  const int tag = fireFly->getTag();
  const int cell = tag >= BoardTag::FireFly ? tag - BoardTag::FireFly : tag;
  if (cell < 0 || cell >= BoardCellCount) return RocketFireFlyDotAgain(fireFly);
  engine::Node* landing = getChildByTag(cell);
  if (!landing) {
    fireFly->removeFromParent();
    return;
  }
  if (unfitToLand(landing)) return RocketFireFlyDotAgain(fireFly);

  const int taken = takenCell(*this, cell);
  const int colour = taken < BoardCellCount ? colourOf(*this, taken) : 0;
  auto* fruit = isColour(colour) ? getChildByTag<engine::Sprite>(taken) : nullptr;
  if (!fruit) return RocketFireFlyDotAgain(fireFly);
  // A level whose eggs hatch one thing only keeps its eggs.
  const FruitData* data = board.fruitMap.find(fruit);
  if (record.eggItems.size() / 2 == 1 && data &&
      ElementCode::inRange(data->code, ElementCode::PaintedEggFirst, ElementCode::PaintedEggLast))
    return RocketFireFlyDotAgain(fireFly);

  makeBeeFruit(*this, fruit, taken, colour);
  if (engine::Armature* blast = level_effects::playOnce(*this, "BeeBlast", landing->getPosition(), 1, 0))
    blast->setScale(0.4f);
  fireFly->removeFromParent();
}

void BlastPlayingScene::RocketFireFlyDotAgain(engine::Node* fireFly) {
  if (!fireFly) return;
  const int cell = GetFlyDotNum();
  engine::Node* target = pieceIn(*this, cell);
  if (!target) {
    // A fresh fire-fly from the mascot takes this one's place.
    fireFly->removeFromParent();
    armOnce("RocketFireFly", &BlastPlayingScene::RocketFireFly, kRelaunchDelay);
    return;
  }
  flyTo(*this, fireFly, cell, target->getPosition());
}
