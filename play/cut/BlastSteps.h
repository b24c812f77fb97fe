#pragma once

#include "engine/core/Geometry.h"

class BlastPlayingScene;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The steps of one piece's blast, shared by the files of the cut.
namespace blast {

// One blast under way: the piece, its cell and code, where it stood when the
// blast began, and the cell's covers as they were before the blast.
struct Blast {
  BlastPlayingScene& scene;
  engine::Sprite* piece;
  int cell;
  int code;
  engine::Vec2 at;
  engine::Node* ice = nullptr;
  engine::Node* coconutShell = nullptr;
  engine::Node* bramble = nullptr;
  int colour = 0;
};

// The light rings of a long chain leave as sparks waiting to fly (the shell's
// sparks are fairy frames, the others fairy animations).
void ringsToFlyDots(BlastPlayingScene& scene, engine::Node* piece, engine::Vec2 at, bool fairyFrames);
// A special's idle animation stops and the piece returns to its cell's centre.
void resetSpecialIdle(BlastPlayingScene& scene, engine::Node* piece, int cell);
// The piece is no longer chained: no light, no pulse.
void dropChainLight(engine::Node* piece);
// A key is never blasted: it loses its line marks and its bramble warning.
void stripKey(BlastPlayingScene& scene, engine::Node* key, int cell, engine::Vec2 at);

// A piece without covers or own rules: burst, score, deliveries, neighbours, and the cell emptied.
void resolve(Blast& b);
// The deliveries of a blasted piece to the target slots; how many were made.
int deliverToTargets(Blast& b, bool intoMachine);

}  // namespace blast
