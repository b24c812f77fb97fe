#pragma once

#include <string_view>

#include "play/board/BoardGeometry.h"

class BlastPlayingScene;
struct BoardCell;
struct LineDataEntry;

namespace engine {
class Armature;
class Node;
class Sprite;
}  // namespace engine

// Builds the board of a level scene from its "LineData": one placement pass
// over the listed cells (ground, piece, marks from extra), then one
// decoration pass over the board (re-colouring, tiles, overlays, frame).
class BoardBuilder {
 public:
  explicit BoardBuilder(BlastPlayingScene& scene) : scene_(scene) {}
  void build();

  // A picture as a child centred on its parent; null when the picture is missing.
  static engine::Sprite* addCentredChild(engine::Node* parent, std::string_view picture, int tag, int z);
  // A skeletal animation centred on its parent, not yet playing; null when it is not registered.
  static engine::Armature* addArmature(engine::Node* parent, std::string_view name, int tag, int z);
  // A bomb's countdown for the cell, with its number and frame on the piece (at z).
  void addBombCountdown(int cell, engine::Sprite* piece, int countdown, int z);

  // Overlays of a cell, which the roads also draw under their own cells
  // (BoardDecorate.cpp). The board tile is made when missing.
  engine::Sprite* boardTile(int cell);
  void drawIce(int cell, bool doubleIce);
  // A hidden blue monster's ground with its ice over it.
  void drawBlueMonster(int cell, bool doubleIce);
  // An exit marker on the cell's tile; on a road it sits a little higher and
  // shows no frog's hole.
  void drawKeyExit(int cell, bool onRoad = false);

 private:
  // Placement pass (BoardBuild.cpp).
  void placeEntry(const LineDataEntry& entry);
  void drawGround(int cell);
  void addExtraMarks(int cell);
  void addLineMark(engine::Sprite* piece, bool vertical);

  // The element table (PiecePlacement.cpp).
  void placePiece(int cell);
  engine::Sprite* placeSprite(int cell, std::string_view picture, bool growsIn);
  void enterRecord(int cell, engine::Sprite* sprite, int code);
  void addLevelColour(int colour);
  void placeFruit(int cell, int colour, bool locked);
  void placeBombFruit(int cell, int colour);
  void addShellChance(engine::Sprite* piece);
  void placeMultiCellAnchor(int cell, int code);
  void placeLayered(int cell, std::string_view base, std::string_view second, std::string_view third, int layers);
  void placeColourMachine(int cell, int colour);
  void placeFishbowl(int cell);
  void placeEnergyDrink(int cell);
  void markObstacle();

  // Decoration pass (BoardDecorate.cpp).
  void decorate(int cell);
  void recolour(int cell);
  void drawAttr(int cell);
  void drawPortal(int cell, bool entrance, int pair);
  void drawFrame(int cell, engine::Sprite* tile);
  bool isOpen(int cell, int dx, int dy) const;

  BlastPlayingScene& scene_;
  board_geometry::Centring centring_;
  bool recolouring_ = false;
};
