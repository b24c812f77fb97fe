// What a new piece is when it enters the board, and which colour a new fruit
// gets. The random draws are made in a fixed order, so a level plays the same
// for the same sequence of draws.

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/PictureName.h"
#include "play/board/BoardBuilder.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/GroundCode.h"
#include "play/gravity/GravityCells.h"

namespace {

constexpr int kAboveBoardY = 681;
// A new piece starts 2 points right of its column's cell centre (+37).
constexpr int kStartRightOfColumn = 39;
constexpr std::uint8_t kNewFruitOpacity = 100;
// A new bomb gets a countdown only from this many moves left on.
constexpr int kBombCountdownMoves = 6;
constexpr int kBombMoves = 5;

using gravity::columnOf;
using gravity::onBoard;

bool oneIn(int n) { return n >= 1 && engine::rand() % n == 0; }

// Layers of a layered obstacle: each of the three rates may add a layer; the last success wins.
int drawLayers(const std::array<int, 3>& rates) {
  int layers = 0;
  for (int i = 0; i < 3; ++i)
    if (oneIn(rates[i])) layers = i + 1;
  return layers;
}

// A base picture with up to two more layers, each the child of the one below.
engine::Sprite* layeredPiece(std::string_view base, std::string_view second, std::string_view third, int layers) {
  engine::Sprite* piece = engine::Sprite::create(base);
  if (piece && layers >= 2) {
    engine::Sprite* inner = BoardBuilder::addCentredChild(piece, second, PieceTag::Inner, 1);
    if (layers >= 3) BoardBuilder::addCentredChild(inner, third, PieceTag::Inner, 1);
  }
  return piece;
}

// On a board with drop points a key enters only where no further drop point
// lies between the cell and the exit (or the bottom row) below it.
bool keyMayEnter(const BoardFields& board, int cell) {
  if (board.hasDropPoints == 0) return true;
  for (int below = cell; below < BoardCellCount; below += BoardColumns) {
    const BoardCell& at = board.boardCells[below];
    if (at.ground == GroundCode::DropPoint) return false;
    if (at.attr == CellAttr::KeyExit || below >= BoardCellCount - BoardColumns) return true;
  }
  return true;
}

int countdownForNewBomb(int movesLeft) {
  int count = engine::rand() % 4 + 17;
  if (movesLeft >= 9 && count > movesLeft - 5) count = movesLeft - engine::rand() % 2 - 3;
  if (movesLeft >= 4 && count > movesLeft) count = movesLeft - engine::rand() % 2 - 1;
  return count;
}

// One new piece: its picture and its code.
struct NewPiece {
  engine::Sprite* sprite = nullptr;
  int code = 0;
  bool keepsRecord = true;
};

class Spawner {
 public:
  Spawner(BlastPlayingScene& scene, int destination) : scene_(scene), destination_(destination) {}

  NewPiece key() {
    engine::Sprite* key = engine::Sprite::create("InvisibleGrid.png");
    if (!key) return {};
    if (engine::Armature* walker = BoardBuilder::addArmature(key, "RedMonsterAnimation", PieceTag::KeyAnimation, 1))
      walker->getAnimation()->playByIndex(0);
    return {key, ElementCode::Key, false};
  }

  // A box or a radish box when either drew layers, else a barrel.
  NewPiece layered(int barrelLayers, int boxLayers, int radishLayers) {
    NewPiece piece;
    if (boxLayers || radishLayers) {
      const int layers = std::max(boxLayers, radishLayers);
      const bool radish = radishLayers != 0;
      piece = {layeredPiece(radish ? "DropGem_4.png" : "DropGem_1.png", "DropGem_2.png", "DropGem_3.png", layers),
               (radish ? ElementCode::RadishBoxFirst : ElementCode::BoxFirst) + 1 - layers};
    } else {
      piece = {layeredPiece("obstacleDrop1.png", "obstacleDrop2.png", "obstacleDrop3.png", barrelLayers),
               -barrelLayers};
    }
    // A fruit tree's 2 says more than 1, so a spawned obstacle keeps it.
    if (piece.sprite) scene_.board.obstaclesOnBoard = std::max(scene_.board.obstaclesOnBoard, 1);
    return piece;
  }

  // A coconut, a painted egg, a chameleon or a fruit, in that order of chances.
  NewPiece creatureOrFruit() {
    const LevelRecordFields& level = scene_.record;
    if (oneIn(level.coconutRate)) return {engine::Sprite::create("Coconut_1.png"), ElementCode::Coconut};
    if (scene_.board.levelColourCount < 1) return {};
    if (oneIn(level.eggRate)) {
      const int colour = creatureColour();
      return {engine::Sprite::create(pictureName("PaintedEgg_%d.png", colour)),
              ElementCode::PaintedEggFirst - 1 + colour};
    }
    if (oneIn(level.chameleonRate)) {
      const int colour = creatureColour();
      scene_.board.butterflyKind = 2;
      return {engine::Sprite::create(pictureName("Chameleon_%d.png", colour)),
              ElementCode::ChameleonFirst - 1 + colour};
    }
    return fruit();
  }

 private:
  int drawLevelColour() {
    const BoardFields& board = scene_.board;
    return board.levelColours[engine::rand() % board.levelColourCount];
  }

  int creatureColour() {
    const int colour = drawLevelColour();
    return colour < 1 ? scene_.board.levelColours[1] : colour;
  }

  NewPiece fruit() {
    BlastPlayingScene& scene = scene_;
    if (scene.gravity.keyDropColumn >= 0) scene.gravity.keyDropColumn = scene.ChooseTheKeyTag();
    int colour = drawLevelColour();
    if (colour < 1) colour = scene.board.levelColours[0];
    const int moves = scene.level.movesLeft;
    const int difficulty = scene.record.difficultyLevel;
    if (difficulty >= 1 && moves < difficulty + 7 && scene.end.levelOver == 0) {
      const int proposed = scene.DynamicDropDown();
      if (proposed >= 1) colour = proposed;
    }
    // Late in a level a big fruit target gets its colour more often.
    // A score level's one slot holds its goal.
    const int slots = scene.record.levelData.scoreMode == 1 ? 1 : scene.targetSlotCount();
    if (engine::rand() % 5 == 0 && slots >= 1) {
      const int slot = engine::rand() % slots;
      const int left = scene.targets.targetLeft[slot];
      const int code = scene.targetCodeOf(slot);
      if (left >= 11 && code >= 1 && code <= 5 && moves < left / 4) colour = code;
    }
    if (colour >= 7 && colour <= 12) colour %= 6;
    if (colour < 1 || colour > 6) return {};

    const LevelData& rates = scene.record.levelData;
    const bool bomb = oneIn(rates.bombRate) && moves >= kBombMoves;
    engine::Sprite* fruit = engine::Sprite::create(pictureName(bomb ? "Bomb%d.png" : "Fruit%d.png", colour));
    if (!fruit) return {};
    if (oneIn(rates.shellRate)) BoardBuilder::addCentredChild(fruit, "WaiPiece.png", PieceTag::Shell, 1);
    if (bomb && moves >= kBombCountdownMoves)
      BoardBuilder(scene).addBombCountdown(destination_, fruit, countdownForNewBomb(moves), 1);
    fruit->setOpacity(kNewFruitOpacity);
    return {fruit, colour};
  }

  BlastPlayingScene& scene_;
  int destination_;
};

}  // namespace

void BlastPlayingScene::CreateNewFruit(int destination, int source) {
  if (!onBoard(destination)) return;
  const engine::Vec2 start(
      static_cast<float>(board.boardOffset.x + board.boardGeometry.cellWidth * columnOf(source) + kStartRightOfColumn),
      static_cast<float>(onBoard(source) ? board.boardCells[source].y + board.boardGeometry.cellHeight / 2
                                         : kAboveBoardY));

  const LevelData& rates = record.levelData;
  const int barrelLayers = drawLayers(rates.barrelRates);
  const int boxLayers = drawLayers(rates.boxRates);
  const int radishLayers = drawLayers(rates.radishBoxRates);

  Spawner spawner(*this, destination);
  const bool keyEnters =
      gravity.keyDropColumn == columnOf(destination) && keyMayEnter(board, destination) && end.endHandled == 0;
  NewPiece piece;
  if (keyEnters) {
    piece = spawner.key();
  } else if (barrelLayers || boxLayers || radishLayers) {
    piece = spawner.layered(barrelLayers, boxLayers, radishLayers);
  } else {
    piece = spawner.creatureOrFruit();
  }
  if (!piece.sprite) return;

  piece.sprite->setPosition(start);
  addChild(piece.sprite, BoardZ::Piece, destination);
  if (piece.keepsRecord)
    board.fruitMap.insert(piece.sprite, FruitData{piece.code, 0, static_cast<int>(start.x), static_cast<int>(start.y)});
  BoardCell& cell = board.boardCells[destination];
  cell.state = 1;
  cell.sprite = piece.sprite;
  cell.code = piece.code;
  DropFruitDown(piece.sprite, destination, source);

  if (keyEnters) {
    gravity.keyDropColumn = -1;
    gravity.keysToDrop -= 1;
    // Chosen once the key is on its way, so that the choice does not collect
    // the new key at its exit before it has fallen there.
    if (gravity.keysToDrop >= 1) {
      gravity.keyDropColumn = ChooseTheKeyTag();
    } else {
      gravity.keysToDrop = 0;
      gravity.keyDropColumn = -1;
    }
  }
}

int BlastPlayingScene::DynamicDropDown() {
  const int count = board.levelColourCount;
  const int chance = std::max(count, 5) - 1;
  // Only the first fruit target decides, and only when it is far behind the moves left.
  for (int slot = 0; slot < targetSlotCount(); ++slot) {
    const int code = targetCodeOf(slot);
    if (code < 1 || code > 6 || targets.targetLeft[slot] < 3 * level.movesLeft) continue;
    if (engine::rand() % chance == 0) return code;
    break;
  }
  if (engine::rand() % chance == 0) return record.energySpec.empty() ? 0 : record.energySpec[0];
  if (count < 2) return board.levelColours[0];
  const int parity = engine::rand();
  const int pick = engine::rand();
  return board.levelColours[pick % (count - 1) + (parity % 2 == 0 ? 1 : 0)];
}
