/*
 * Tells whether something is flying to a cell by looking among the scene's children for a node
 * tagged base plus cell, so a reservation lasts as long as that node stays there under that tag.
 */
#include "play/specials/CellReservations.h"

#include <initializer_list>

#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"

namespace cell_reservations {

namespace {

bool anyOf(const BlastPlayingScene& scene, std::initializer_list<int> bases, int cell) {
  for (int base : bases)
    if (scene.getChildByTag(base + cell)) return true;
  return false;
}

}  // namespace

bool spark(const BlastPlayingScene& scene, int cell) {
  return anyOf(scene, {BoardTag::SparkToHorizontal, BoardTag::SparkToVertical, BoardTag::SparkToColourBall}, cell);
}

bool flyer(const BlastPlayingScene& scene, int cell) {
  return anyOf(scene, {BoardTag::FireFly, BoardTag::Bee, BoardTag::Rocket}, cell);
}

}  // namespace cell_reservations
