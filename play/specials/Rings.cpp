// The level's 0.08 s tick: the line previews of the chain being drawn, the
// light rings of long chains, and the launch of the sparks that ringed fruits
// left waiting above the board.

#include <cstdlib>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/particles/ParticleSystem.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/board/PieceMarks.h"
#include "play/specials/SparkFlight.h"

namespace {

constexpr int kFirstRingSlot = 6;  // the 7th piece of a chain
constexpr int kRingEvery = 3;
constexpr int kRingsAtMost = 13;
constexpr int kFirstRingedLevel = 2;
constexpr float kSparkCeiling = 660;
constexpr float kSparkRise = 3;

bool onBoard(int cell) { return cell >= 0 && cell < BoardCellCount; }

void previewLines(BlastPlayingScene& scene) {
  ChainFields& chain = scene.chain;
  const LineFields& lines = scene.lines;
  switch (chain.LineComboState) {
    case 0:
    case 2:
      if (lines.lineQueueH[0] >= 0) scene.CheckBlankCubeNum(chain.LineComboState);
      break;
    case 1:
      if (lines.lineQueueV[0] >= 0) scene.CheckBlankCubeNum(1);
      break;
    case -1:
      // The chain lost its line clearers: the squares go.
      scene.SetBlankCube(-1);
      chain.LineComboState = -2;
      break;
    default:
      break;
  }
}

// From the 7th piece on every third piece carries a ring, alternating in kind;
// the first kind follows the chain's main way from its first piece.
void ringLongChain(BlastPlayingScene& scene) {
  const auto& cells = scene.chain.chainCells;
  const int seventh = cells[kFirstRingSlot];
  if (!onBoard(seventh)) return;
  const engine::Node* piece = scene.getChildByTag(seventh);
  if (!piece || (piece->getChildByTag(PieceTag::HorizontalRing) && piece->getChildByTag(PieceTag::VerticalRing)))
    return;
  // Seven cells to a row here, not eight: it only decides which kind comes first.
  const int first = cells[0];
  const int across = std::abs(seventh % 7 - first % 7);
  const int down = std::abs(seventh / 7 - first / 7);
  const int firstKind = across >= down ? PieceTag::HorizontalRing : PieceTag::VerticalRing;
  const int otherKind = firstKind == PieceTag::HorizontalRing ? PieceTag::VerticalRing : PieceTag::HorizontalRing;
  for (int i = 0; i < kRingsAtMost && cells[kFirstRingSlot + kRingEvery * i] >= 0; ++i)
    scene.AddLightOnFruit(cells[kFirstRingSlot + kRingEvery * i], i % 2 == 0 ? firstKind : otherKind);
}

// A waiting spark flies once the board has settled; until then it rises.
void tendSpark(BlastPlayingScene& scene, engine::Node* spark, spark_flight::Kind kind) {
  if (spark->getActionByTag(ActionTag::SparkFlight)) return;
  if (scene.gravity.boardSettled != 1) {
    if (spark->getPositionY() < kSparkCeiling) spark->setPositionY(spark->getPositionY() + kSparkRise);
    return;
  }
  const int target = scene.GetFlyDotNum();
  if (!onBoard(target) || !scene.getChildByTag(target)) return;
  if (engine::ParticleSystem* fog = engine::ParticleSystem::create("Bonus_Fog.plist")) {
    fog->setPosition(0, 0);
    spark->addChild(fog, 1);
  }
  spark_flight::flyTo(scene, spark, kind, target);
}

void launchSparks(BlastPlayingScene& scene) {
  if (!scene.rings.flyDotsPending) return;
  bool anyWaiting = false;
  for (int slot = 0; slot < BoardTag::WaitingSparkSlots; ++slot) {
    for (const auto& [base, kind] : {std::pair{BoardTag::WaitingHorizontalSpark, spark_flight::Kind::Horizontal},
                                     std::pair{BoardTag::WaitingVerticalSpark, spark_flight::Kind::Vertical}}) {
      engine::Node* spark = scene.getChildByTag(base + slot);
      if (!spark) continue;
      anyWaiting = true;
      tendSpark(scene, spark, kind);
    }
  }
  if (!anyWaiting) scene.rings.flyDotsPending = 0;
}

// A picture turning by half a turn every period seconds, for ever.
void spin(engine::Node* node, float period) {
  if (node) node->runAction(engine::RepeatForever::create(engine::RotateBy::create(period, 180)));
}

}  // namespace

void BlastPlayingScene::UpdateTotalScore(float) {
  previewLines(*this);
  ringLongChain(*this);
  launchSparks(*this);
}

void BlastPlayingScene::AddLightOnFruit(int cell, int tag) {
  if (level.levelIndex < kFirstRingedLevel || !onBoard(cell)) return;
  engine::Node* fruit = getChildByTag(cell);
  if (!fruit || fruit->getChildByTag(tag)) return;
  MusicPlayManager::instance().PlaySoundEffect("Music/StarShin1.mp3");
  fruit->setLocalZOrder(-1);
  if (engine::Sprite* flash = level_effects::picture(*this, "Ring1.png", fruit->getPosition(), 2)) {
    flash->setScale(0.3f);
    flash->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(0.4f, 255), engine::ScaleTo::create(0.4f, 1.0f)),
        engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); })));
  }
  engine::Sprite* ring = piece_marks::addCentred(fruit, "QX_GameEffect_LightCircle.png", tag, -1);
  spin(ring, 6);
  spin(piece_marks::addCentred(ring, "QX_GameEffect_LightCircle1.png", -1, 1), 8);
}
