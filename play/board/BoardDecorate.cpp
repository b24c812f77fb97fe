/*
 * Dresses each cell of the level after all pieces are placed: an optional new colour, the board
 * tile, the overlay that the cell's attribute asks for, and the frame along the level's edge. The
 * tile comes before the overlay and the frame because exit markers, lines and corners are its
 * children. Along the way the drawing code also updates play state, such as the ice and monster
 * counts, the bramble flags and the portal table, and it does so even when a picture cannot be
 * loaded.
 */
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/particles/ParticleSystem.h"
#include "play/BlastPlayingScene.h"
#include "play/PictureName.h"
#include "play/board/BoardBuilder.h"
#include "play/board/BoardTags.h"
#include "play/board/CellAttr.h"
#include "play/board/MultiCellPiece.h"

void BoardBuilder::decorate(int cell) {
  if (recolouring_) recolour(cell);
  engine::Sprite* tile = boardTile(cell);
  drawAttr(cell);
  drawFrame(cell, tile);
  if (scene_.roads.roadsOnBoard) scene_.SearchRiverRoadNum(cell);
}

void BoardBuilder::recolour(int cell) {
  BoardCell& record = scene_.board.boardCells[cell];
  if (record.code < 1 || record.code > 6) return;
  // The number is drawn before the piece is looked up, so a fruit without a record still uses one
  // draw and the cells after it get the same numbers either way.
  const int r = engine::rand();
  FruitData* piece = record.sprite ? scene_.board.fruitMap.find(record.sprite) : nullptr;
  // A fruit whose picture could not be made has no record; it keeps its colour.
  if (!piece) return;
  const BoardFields& board = scene_.board;
  const int colour = board.levelColours[r % board.levelColourCount];
  piece->code = colour;
  // Colours map to 1, 2, 3 in turn: colour 3 gives 3, colour 4 gives 1 and colour 5 gives 2.
  piece->param = (colour - 1) % 3 + 1;
  // A countdown from 1 to 20 means the cell holds a bomb, which must keep a bomb picture in its
  // new colour.
  int countdown = scene_.bombs.bombCountdown[cell];
  // A colour without a picture of its own (7..9) leaves the old picture showing.
  record.sprite->setSpriteFrame(pictureName(countdown >= 1 && countdown <= 20 ? "Bomb%d.png" : "Fruit%d.png", colour));
  // The cell and its FruitData each hold the colour, so both have to change together.
  record.code = colour;
}

engine::Sprite* BoardBuilder::boardTile(int cell) {
  // An existing tile is reused, so calling this again for a cell does not stack a second one.
  if (auto* existing = dynamic_cast<engine::Sprite*>(scene_.getChildByTag(BoardTag::Tile + cell))) return existing;
  const BoardCell& record = scene_.board.boardCells[cell];
  int row = cell / BoardColumns, col = cell % BoardColumns;
  // The two pictures alternate like a chessboard: row 2, column 3 adds up to 5, which is odd, and
  // takes the second.
  engine::Sprite* tile = engine::Sprite::create((row + col) % 2 == 0 ? "qx_cube1.png" : "qx_cube2.png");
  if (!tile) return nullptr;
  tile->setPosition(record.x, record.y);
  scene_.addChild(tile, BoardZ::Tile, BoardTag::Tile + cell);
  return tile;
}

void BoardBuilder::drawAttr(int cell) {
  BoardCell& record = scene_.board.boardCells[cell];
  const int attr = record.attr;
  if (attr == CellAttr::Ice || attr == CellAttr::DoubleIce) {
    drawIce(cell, attr == CellAttr::DoubleIce);
  } else if (attr == CellAttr::KeyExit) {
    drawKeyExit(cell);
  } else if (attr == CellAttr::BlueMonsterUnderIce || attr == CellAttr::BlueMonsterUnderDoubleIce) {
    drawBlueMonster(cell, attr == CellAttr::BlueMonsterUnderDoubleIce);
  } else if (attr == CellAttr::Brambles) {
    if (engine::Sprite* brambles = engine::Sprite::create("Brambles_1.png")) {
      brambles->setPosition(record.x, record.y);
      scene_.addChild(brambles, -3, BoardTag::Brambles + cell);
    }
    scene_.turn.bramblesOnBoard = 1;
    scene_.turn.bramblesMayGrow = 1;
  } else if (CellAttr::isRoadTile(attr)) {
    scene_.drawRoadTile(cell);
  } else if (attr >= CellAttr::PortalEntranceFirst && attr <= CellAttr::PortalEntranceLast) {
    // The attribute carries the pair number: an exit with 43 belongs to pair 3, as does an
    // entrance with 23.
    drawPortal(cell, true, attr - 20);
  } else if (attr >= CellAttr::PortalUnpairedFirst && attr <= CellAttr::PortalUnpairedLast) {
    // 41..59 are the exits of pairs 1..19; 40 and 60..99 show an exit that pairs with nothing.
    drawPortal(cell, false, attr - 40);
  } else if (attr >= CellAttr::RoadOverlayFirst && attr <= CellAttr::RoadOverlayLast) {
    scene_.CheckIceOnRoad(cell);
    // The attribute is read again from the record, not from the copy taken above, because
    // CheckIceOnRoad may have changed it.
    if (CellAttr::isRoadTile(record.attr)) scene_.drawRoadTile(cell);
  }
}

void BoardBuilder::drawIce(int cell, bool doubleIce) {
  const BoardCell& record = scene_.board.boardCells[cell];
  engine::Sprite* ice = engine::Sprite::create("ice_cube.png");
  if (ice) {
    ice->setPosition(record.x, record.y);
    scene_.addChild(ice, -3, BoardTag::Ice + cell);
    // The second layer is a child of the first, so it moves and disappears with it.
    if (doubleIce) addCentredChild(ice, "ice_cube_double.png", PieceTag::Inner, 1);
  }
  // The count is of layers, not cells: double ice adds 2.
  scene_.board.iceCount += doubleIce ? 2 : 1;
}

void BoardBuilder::drawBlueMonster(int cell, bool doubleIce) {
  const BoardCell& record = scene_.board.boardCells[cell];
  if (engine::Sprite* ground = engine::Sprite::create("Ground24.png")) {
    ground->setPosition(record.x, record.y);
    // At z -4 the ground lies beneath the ice, which drawIce puts at -3.
    scene_.addChild(ground, -4, BoardTag::BlueMonster + cell);
  }
  ++scene_.board.blueMonsterCellCount;
  drawIce(cell, doubleIce);
  scene_.board.blueMonstersOnBoard = true;
}

void BoardBuilder::drawKeyExit(int cell, bool onRoad) {
  // The tile is only looked up, not made, so boardTile must have run for this cell or no exit
  // appears.
  engine::Sprite* tile = dynamic_cast<engine::Sprite*>(scene_.getChildByTag(BoardTag::Tile + cell));
  if (!tile) return;
  const bool bottomRow = cell / BoardColumns == BoardRows - 1;
  const float x = tile->getContentSize().width / 2;
  engine::Sprite* marker = nullptr;
  // On a pest level the exits are the frogs' holes the pests come out of.
  if (scene_.board.butterflyKind == 1) {
    // On a road the marker stays null here, so the check below also leaves out the light.
    if (!onRoad && (marker = engine::Sprite::create("frog_heye.png"))) {
      marker->setPosition(x, bottomRow ? 22 : 12);
      tile->addChild(marker, 2);
    }
  } else if ((marker = engine::Sprite::create("Game_Portal.png"))) {
    marker->setPosition(x, bottomRow ? (onRoad ? 13 : 10) : 0);
    tile->addChild(marker, 2, PieceTag::KeyExit);
  }
  if (!marker) return;
  if (engine::ParticleSystem* light = engine::ParticleSystem::create("Portal_Light.plist")) {
    light->setScale(1.2f);
    light->setPosition(marker->getContentSize().width / 2, marker->getContentSize().height / 2);
    // The light hangs on the marker, centred on it, and so goes when the marker goes.
    marker->addChild(light, 1);
  }
}

void BoardBuilder::drawPortal(int cell, bool entrance, int pair) {
  const BoardCell& record = scene_.board.boardCells[cell];
  if (engine::Armature* portal = engine::Armature::create("SpacePortal_Ani")) {
    // Height grows upward, so an entrance sits 30 points below the cell's centre, near its lower
    // edge, and an exit 30 points above.
    portal->setPosition(record.x, record.y + (entrance ? -30 : 30));
    scene_.addChild(portal, 0, BoardTag::Portal + cell);
    portal->getAnimation()->playByIndex(entrance ? 0 : 1);
  }
  // Pairs outside 1 to PortalPairs get their animation but no table entry, so attribute 40, which
  // gives pair 0, is for show. The two ends of a pair are written by separate calls and may come
  // in either order.
  if (pair < 1 || pair > CellAttr::PortalPairs) return;
  PortalPair& entry = scene_.roads.portalTable[pair];
  (entrance ? entry.entrance : entry.exit) = cell;
}

bool BoardBuilder::isOpen(int cell, int dx, int dy) const {
  // A negative result means the neighbour is off the board. A listed cell without a piece has
  // state 0 and so does not count as open.
  int across = multi_cell::cellAt(cell, dx, dy);
  return across < 0 || scene_.board.boardCells[across].state == -1;
}

void BoardBuilder::drawFrame(int cell, engine::Sprite* tile) {
  if (!tile) return;
  const bool top = isOpen(cell, 0, -1), bottom = isOpen(cell, 0, 1);
  const bool left = isOpen(cell, -1, 0), right = isOpen(cell, 1, 0);
  // Lines are drawn on all open sides first; where two of them meet in a corner, the corner
  // picture below takes their place.
  if (top) addCentredChild(tile, "qx_cube_line1.png", PieceTag::TopLine, 1);
  if (bottom) addCentredChild(tile, "qx_cube_line2.png", PieceTag::BottomLine, 1);
  if (left) addCentredChild(tile, "qx_cube_line3.png", PieceTag::LeftLine, 1);
  if (right) addCentredChild(tile, "qx_cube_line4.png", PieceTag::RightLine, 1);

  struct Corner {
    bool open;
    const char* picture;
    int lineA;
    int lineB;
  };
  // The upper corners need just their two open sides, while the lower ones also need the diagonal
  // cell to be open. With top, left and right open, both upper corners are drawn and all three
  // lines go.
  const Corner corners[] = {
      {top && left, "qx_cube_corner_1.png", PieceTag::TopLine, PieceTag::LeftLine},
      {top && right, "qx_cube_corner_2.png", PieceTag::TopLine, PieceTag::RightLine},
      {bottom && left && isOpen(cell, -1, 1), "qx_cube_corner_3.png", PieceTag::BottomLine, PieceTag::LeftLine},
      {bottom && right && isOpen(cell, 1, 1), "qx_cube_corner_4.png", PieceTag::BottomLine, PieceTag::RightLine},
  };
  for (const Corner& corner : corners) {
    if (!corner.open) continue;
    addCentredChild(tile, corner.picture, -1, 1);
    tile->removeChildByTag(corner.lineA);
    tile->removeChildByTag(corner.lineB);
  }
}
