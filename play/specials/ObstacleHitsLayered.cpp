// Obstacles that wear away: barrels, jars and boxes lose a layer per hit,
// honey goes at once, a honey monster after its count of hits, and cracked
// ore on the next hit.

#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/end/LevelQuest.h"
#include "play/hud/ShowLevelTime.h"
#include "play/specials/ObstacleHits.h"
#include "play/targets/TargetCode.h"

namespace obstacle_hits {

namespace {

constexpr int kLayerCopyOpacity = 210;

// A kind of layered obstacle, by the hit that finds it with 1, 2 or 3 layers.
struct LayeredKind {
  int oneLayerCode;
  const char* sounds[3];
  const char* effects[3];
  const char* layerCopies[3];  // the picture of a lost layer sent to its target; null for none
  int destroyedQuest;          // -1 none
};

constexpr LayeredKind kBarrel{ElementCode::BarrelFirst,
                              {"Music/StonePiece.mp3", "Music/StonePiece.mp3", "Music/StonePiece.mp3"},
                              {"ObstacleDropPiece1.plist", "ObstacleDropPiece2.plist", "ObstacleDropPiece3.plist"},
                              {nullptr, "obstacleDrop2.png", "obstacleDrop3.png"},
                              LevelQuest::Barrel};
constexpr LayeredKind kJar{ElementCode::JuiceJarFirst,
                           {"Music/JuiceJar1.mp3", "Music/JuiceJar2.mp3", "Music/JuiceJar3.mp3"},
                           {"ObstacleSpiece1.plist", "ObstacleSpiece2.plist", "ObstacleSpiece3.plist"},
                           {nullptr, "obstale2.png", "obstale3.png"},
                           LevelQuest::Jar};
constexpr LayeredKind kBox{ElementCode::BoxFirst,
                           {"Music/Box1.mp3", "Music/Box2.mp3", "Music/Box3.mp3"},
                           {"ObstacleBox1.plist", "ObstacleBox2.plist", "ObstacleBox3.plist"},
                           {nullptr, nullptr, nullptr},
                           -1};
constexpr LayeredKind kRadishBox{ElementCode::RadishBoxFirst,
                                 {"Music/Box1.mp3", "Music/Box2.mp3", "Music/Box3.mp3"},
                                 {"ObstacleBox1.plist", "ObstacleBox2.plist", "ObstacleBox3.plist"},
                                 {nullptr, nullptr, nullptr},
                                 LevelQuest::RadishBox};

const LayeredKind& kindOf(int code) {
  using ElementCode::inRange;
  if (inRange(code, ElementCode::BarrelFirst, ElementCode::BarrelLast)) return kBarrel;
  if (inRange(code, ElementCode::JuiceJarFirst, ElementCode::JuiceJarLast)) return kJar;
  if (inRange(code, ElementCode::BoxFirst, ElementCode::BoxLast)) return kBox;
  return kRadishBox;
}

// The emptied radish box drops its gem, which goes to a gem target or is gone at once.
void dropGem(const Hit& hit) {
  engine::Armature* gem = engine::Armature::create("DropGemItem");
  if (!gem) return;
  gem->setPosition(hit.at);
  hit.scene.addChild(gem, 3);
  gem->getAnimation()->playByIndex(0);
  const int slot = hit.scene.targetSlotOf(TargetCode::Gem);
  if (slot >= 0)
    hit.scene.TheCutFlyToTarget(gem, hit.cell, slot);
  else
    gem->removeFromParent();
}

}  // namespace

void hitLayered(const Hit& hit) {
  // A jar coded -8 is drawn and counted as a jar of two layers, so it is hit as one.
  const int code = hit.code == ElementCode::JuiceJarLast ? ElementCode::JuiceJarFirst - 1 : hit.code;
  const LayeredKind& kind = kindOf(code);
  const int layers = kind.oneLayerCode - code + 1;
  if (layers < 1 || layers > 3) return;
  sound(kind.sounds[layers - 1]);
  markedBurst(hit, kind.effects[layers - 1], -1);
  if (layers == 1) {
    pieceFlies(hit, code);
    leaves(hit);
  } else {
    if (const char* copy = kind.layerCopies[layers - 1]) copyFlies(hit, copy, code, {0, 0}, kLayerCopyOpacity);
    engine::Node* outer = hit.piece->getChildByTag(PieceTag::Inner);
    engine::Node* taken = layers == 3 && outer ? outer->getChildByTag(PieceTag::Inner) : outer;
    if (taken) taken->removeFromParent();
    setCode(hit, code + 1);
  }
  clearCountdown(hit);
  if (layers == 1 && kind.destroyedQuest >= 0) countQuest(hit.scene, kind.destroyedQuest);
  if (layers == 1 && code == ElementCode::RadishBoxFirst) dropGem(hit);
}

void hitHoney(const Hit& hit) {
  BlastPlayingScene& scene = hit.scene;
  sound("Music/StonePiece.mp3");
  if (hit.code == ElementCode::Honey) {
    markedBurst(hit, "Obstacle_Honey.plist", -1);
    pieceFlies(hit, ElementCode::Honey);
    leaves(hit);
    scene.turn.honeyMaySpread = 0;
    countQuest(scene, LevelQuest::Honey, true);
    return;
  }
  // The honey monster takes the hits its counter on the heads-up display shows.
  markedBurst(hit, "Obstacle_Honey.plist", -1, 0.5f);
  const int left = scene.level.levelHud ? scene.level.levelHud->UpdateMonsterNum(hit.cell) : 0;
  if (left > 0) {
    if (auto* monster = hit.piece->getChildByTag<engine::Armature>(PieceTag::HoneyMonster))
      monster->getAnimation()->playByIndex(3);
    return;
  }
  removeAndLeave(hit);
  if (engine::Armature* gone = engine::Armature::create("HoneyMonster")) {
    gone->setPosition(hit.at);
    scene.addChild(gone, 1);
    gone->getAnimation()->playByIndex(2);
  }
}

void hitOre(const Hit& hit) {
  sound("Music/StonePiece.mp3");
  markedBurst(hit, "OreSpiece2.plist", 1);
  removeAndLeave(hit);
  copyFlies(hit, "Ore_2.png", ElementCode::Ore, kAbove);
  clearCountdown(hit);
}

}  // namespace obstacle_hits
