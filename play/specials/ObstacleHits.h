#pragma once

#include <string_view>

#include "engine/core/Geometry.h"

class BlastPlayingScene;
namespace engine {
class Armature;
class ParticleSystem;
class Sprite;
}  // namespace engine

// One hit on an obstacle, resolved by the file of its family. The steps a
// family makes its hit from are here: effects that carry the cell's hit mark
// (while one lives the cell ignores further hits), what flies to a target,
// and the piece leaving its cell.
namespace obstacle_hits {

struct Hit {
  BlastPlayingScene& scene;
  engine::Sprite* piece;
  int cell;
  int code;    // the piece's code before the hit
  int colour;  // 1..6 beside a blast; the obstacle's own code for a direct hit
  engine::Vec2 at;

  bool direct() const { return colour < 0; }
};

// Where the copies of whole pieces start: 20 points above the piece.
constexpr engine::Vec2 kAbove{0, 20};

void sound(std::string_view file);
// Effects at the piece, carrying the hit mark of its cell.
engine::ParticleSystem* markedBurst(const Hit& hit, std::string_view plist, int z, float scale = 1);
engine::Armature* markedAnimation(const Hit& hit, std::string_view name, int z, int movement);
// A new picture at the piece, moved by offset, flies to the first target of
// code; nothing is made when the level has no such target.
void copyFlies(const Hit& hit, std::string_view picture, int targetCode, engine::Vec2 offset, int opacity = 255);
// The piece sprite flies to the first target of code, or leaves the layer when there is none.
void pieceFlies(const Hit& hit, int targetCode);
// The piece's record is erased and its cell emptied; its sprite is the caller's.
void leaves(const Hit& hit);
// The piece sprite leaves the layer, then the piece its cell.
void removeAndLeave(const Hit& hit);
// The new code, in the piece's record and its cell alike.
void setCode(const Hit& hit, int code);
void clearCountdown(const Hit& hit);
// A daily-quest count; most count only until the level's end has been handled.
void countQuest(BlastPlayingScene& scene, int id, bool alsoAfterEnd = false);

// The families: ObstacleHitsLayered.cpp (barrels, jars, boxes, radish
// boxes, honey and the honey monster, cracked ore), ObstacleHitsPieces.cpp
// (mushrooms, bows, fishbowls, snails, energy drinks, juice cups),
// FruitTree.cpp, StreetLights.cpp and BoomBoxes.cpp.
void hitLayered(const Hit& hit);
void hitHoney(const Hit& hit);
void hitOre(const Hit& hit);
void hitMushroom(const Hit& hit);
void hitBow(const Hit& hit);
void hitFishbowl(const Hit& hit);
void hitSnail(const Hit& hit);
void hitEnergyDrink(const Hit& hit);
void hitJuiceCup(const Hit& hit);
void hitFruitTree(const Hit& hit);
void hitStreetLight(const Hit& hit);
// A part of a boom box's colour bursts (BoomBoxes.cpp); cell is any cell of the box.
void hitBoomBoxPart(BlastPlayingScene& scene, int cell, int colour);

}  // namespace obstacle_hits
