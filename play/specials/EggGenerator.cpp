// A blasted painted egg hatches one item drawn from the level's weighted
// "Generate" list into its cell: a special fruit, an obstacle, a collectable,
// an overlay or a whole bear.

#include <algorithm>
#include <cstdio>

#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/PictureName.h"
#include "play/board/BoardBuilder.h"
#include "play/board/BoardTags.h"
#include "play/board/PieceMarks.h"
#include "play/specials/EggHatching.h"
#include "play/specials/EggItems.h"

namespace {

using egg_items::Item;
using egg_items::Kind;

constexpr float kGrowSeconds = 0.3f;
constexpr int kOverlayZ = -3;

// The item of the pair a weighted draw falls on; 0 when the list holds no
// whole pair or its weights give nothing to draw from.
int drawItem(const LevelRecordFields& record) {
  const int pairs = std::min(static_cast<int>(record.eggItems.size() / 2), static_cast<int>(record.eggWeightSums.size()));
  if (pairs == 0) return 0;
  const int total = record.eggWeightSums[pairs - 1];
  if (total <= 0) return 0;
  const int r = engine::rand() % total;
  for (int j = 0; j < pairs; ++j)
    if (r < record.eggWeightSums[j]) return record.eggItems[2 * j];
  return 0;
}

// One of the level's colours; -1 when the level has none to draw from.
int drawColour(const BoardFields& board, const Item& item) {
  if (board.levelColourCount < 1) return -1;
  const int count = std::min(board.levelColourCount, static_cast<int>(board.levelColours.size()));
  const int colour = board.levelColours[engine::rand() % count];
  return colour >= 1 ? colour : board.levelColours[item.fallbackSlot];
}

void growIn(engine::Node* node) {
  node->setScale(0);
  node->runAction(engine::ScaleTo::create(kGrowSeconds, 1));
}

// The inner layers, each centred in the one before.
void addLayers(engine::Node* picture, const Item& item) {
  engine::Node* parent = picture;
  for (const char* layer : item.layers)
    if (layer && parent) parent = piece_marks::addCentred(parent, layer, PieceTag::Inner, 1);
}

void addMark(engine::Sprite* piece, const egg_items::Mark& mark) {
  if (mark.picture) piece_marks::addCentred(piece, mark.picture, mark.tag, mark.z);
  if (!mark.animation) return;
  if (engine::Armature* animation = BoardBuilder::addArmature(piece, mark.animation, mark.tag, mark.z))
    animation->getAnimation()->playByIndex(mark.movement);
}

void addWorth(engine::Sprite* drink, int worth) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%d", "+", worth);
  if (engine::Label* label = engine::Label::createWithBMFont("EnergyDrinkFont.fnt", text)) {
    label->setPosition(drink->getContentSize().width / 2, drink->getContentSize().height / 2 - 4);
    drink->addChild(label, 2);
  }
}

// A bomb hatched late in a level goes off before the moves run out.
int bombCountdown(int movesLeft) {
  const int countdown = engine::rand() % 4 + 5;
  return countdown > movesLeft && movesLeft > 3 ? movesLeft - 1 : countdown;
}

void raiseFlags(BlastPlayingScene& scene, unsigned flags) {
  // A fruit tree's 2 says more than 1, as at board building.
  if (flags & egg_items::Obstacles) scene.board.obstaclesOnBoard = std::max(scene.board.obstaclesOnBoard, 1);
  if (flags & egg_items::Bombs) scene.bombs.bombsOnBoard = 1;
  if (flags & egg_items::Honey) scene.turn.honeyOnBoard = 1;
  if (flags & egg_items::Brambles) {
    scene.turn.bramblesMayGrow = 1;
    scene.turn.bramblesOnBoard = 1;
  }
  if (flags & egg_items::Pests) scene.board.butterflyKind = 1;
  if (flags & egg_items::Chameleons) scene.board.butterflyKind = 2;
}

// Brambles and ice go over the cell and leave it as it is, empty for the refill.
void placeOverlay(BlastPlayingScene& scene, const Item& item, int cell) {
  const bool ice = item.kind == Kind::Ice;
  engine::Sprite* cover = level_effects::picture(scene, item.picture, scene.cellCentre(cell), kOverlayZ,
                                                 (ice ? BoardTag::Ice : BoardTag::Brambles) + cell);
  if (!cover) return;
  addLayers(cover, item);
  if (!ice) growIn(cover);
  raiseFlags(scene, item.flags);
}

}  // namespace

namespace egg_hatching {

void placePiece(BlastPlayingScene& scene, engine::Sprite* picture, int cell, int code, engine::Vec2 recordAt) {
  picture->setPosition(scene.cellCentre(cell));
  scene.addChild(picture, BoardZ::Piece, cell);
  growIn(picture);
  BoardCell& record = scene.board.boardCells[cell];
  if (!scene.board.fruitMap.contains(picture))
    scene.board.fruitMap.insert(picture, FruitData{code, record.attr, static_cast<int>(recordAt.x), static_cast<int>(recordAt.y)});
  record.state = 1;
  record.sprite = picture;
  record.code = code;
}

}  // namespace egg_hatching

void BlastPlayingScene::EggGenerateSpecial(int cell) {
  if (cell < 0 || cell >= BoardCellCount) return;
  const Item* item = egg_items::find(drawItem(record));
  if (!item) return;
  int colour = item->code;
  int code = item->code;
  if (item->perColour != 0) {
    colour = drawColour(board, *item);
    code = item->code + item->perColour * colour;
  }
  if (item->kind == Kind::Brambles || item->kind == Kind::Ice) return placeOverlay(*this, *item, cell);

  engine::Sprite* picture = engine::Sprite::create(pictureName(item->picture, colour));
  if (!picture) return;
  addLayers(picture, *item);
  addMark(picture, item->mark);
  switch (item->kind) {
    case Kind::LineFruit:
      piece_marks::addLineMark(picture, engine::rand() % 2 == 1);
      break;
    case Kind::BeeFruit:
      picture->setSpriteFrame(pictureName("Bee_%d.png", colour));
      picture->setOpacity(PieceOpacity::BeeFruit);
      break;
    case Kind::BombFruit:
      BoardBuilder(*this).addBombCountdown(cell, picture, bombCountdown(level.movesLeft), 3);
      break;
    case Kind::EnergyDrink:
      addWorth(picture, item->worth);
      board.boardCells[cell].extra = item->worth;
      break;
    case Kind::Bear:
      if (!egg_hatching::placeBear(*this, cell, code, picture)) return;
      raiseFlags(*this, item->flags);
      return;
    default:
      break;
  }
  egg_hatching::placePiece(*this, picture, cell, code, cellCentre(cell));
  raiseFlags(*this, item->flags);
}
