/*
 * Turns the level's list of cells into board records and pictures, in two passes. The centring is
 * worked out first, since the position of each cell depends on it. The first pass fills one record
 * per listed entry and draws its ground, piece and marks; the second decorates the cells whose
 * state is no longer -1. InitBlankData has to run before build, because build writes listed cells
 * only and relies on the others being blank.
 */
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardBuilder.h"
#include "play/board/BoardTags.h"
#include "play/board/CellAttr.h"
#include "play/board/ElementCode.h"
#include "play/board/GroundCode.h"
#include "play/board/PieceMarks.h"

void BlastPlayingScene::InitBlankData() {
  for (BoardCell& cell : board.boardCells) {
    // State -1 marks a cell outside the level, 0 a listed cell without a piece and 1 a cell with
    // one. The decoration pass skips -1, and the frame is drawn against such cells.
    cell.state = -1;
    cell.sprite = nullptr;
    cell.code = ElementCode::None;
    cell.attr = CellAttr::None;
  }
  bombs.bombCountdown.fill(-1);
}

void BlastPlayingScene::InitFruitPostion() { BoardBuilder(*this).build(); }

engine::Vec2 BlastPlayingScene::cellCentre(int cell) const {
  return board_geometry::cellCentre(board.boardGeometry, {board.boardOffset, board.rowAdjust}, cell);
}

engine::Sprite* BoardBuilder::addCentredChild(engine::Node* parent, std::string_view picture, int tag, int z) {
  return piece_marks::addCentred(parent, picture, tag, z);
}

void BoardBuilder::build() {
  centring_ = board_geometry::centre(scene_.record.lineData);
  scene_.board.boardOffset = centring_.offset;
  scene_.board.rowAdjust = centring_.rowAdjust;
  scene_.board.boardGeometry = BoardGeometry{};
  scene_.turn.honeyOnBoard = 0;
  // Pairs are numbered from 1. They are emptied here because the decoration pass fills in
  // entrances and exits as it meets them.
  for (int pair = 1; pair <= CellAttr::PortalPairs; ++pair) scene_.roads.portalTable[pair] = PortalPair{};

  for (std::size_t k = 0; k < scene_.record.lineData.size() && k < scene_.chain.chainCells.size(); ++k) {
    scene_.chain.chainCells[k] = -1;
    placeEntry(scene_.record.lineData[k]);
  }

  // At least one level colour is required because recolour takes a random number modulo
  // levelColourCount.
  recolouring_ = scene_.level.highestLevel >= 17 && scene_.boosters.tutorialStep == 0 &&
                 scene_.board.levelColourCount >= 1;
  // This is a loop of its own because framing a cell reads the states of its neighbours, which
  // must all be placed by then.
  for (int cell = 0; cell < BoardCellCount; ++cell)
    if (scene_.board.boardCells[cell].state != -1) decorate(cell);
  // Counted after decoration, so that roads entered in the list during that pass are included.
  scene_.roads.roadCount = static_cast<int>(scene_.roads.roadList.size());
}

void BoardBuilder::placeEntry(const LineDataEntry& entry) {
  BoardCell& cell = scene_.board.boardCells[entry.cell];
  engine::Vec2 centre = board_geometry::cellCentre(scene_.board.boardGeometry, centring_, entry.cell);
  cell.state = entry.code != ElementCode::None ? 1 : 0;
  cell.x = static_cast<int>(centre.x);
  cell.y = static_cast<int>(centre.y);
  cell.ground = entry.ground;
  cell.extra = entry.extra;
  cell.code = entry.code;
  cell.attr = entry.attr;
  // Cleared before placePiece so that no old pointer survives; addExtraMarks runs last because it
  // hangs its marks on this sprite.
  cell.sprite = nullptr;

  drawGround(entry.cell);
  placePiece(entry.cell);
  addExtraMarks(entry.cell);
}

void BoardBuilder::drawGround(int cell) {
  const BoardCell& record = scene_.board.boardCells[cell];
  engine::Sprite* picture = nullptr;
  switch (record.ground) {
    case GroundCode::Louver:
      if ((picture = engine::Sprite::create("Louver.png"))) scene_.addChild(picture, 2, BoardTag::Louver + cell);
      break;
    case GroundCode::CrossbarRight:
    case GroundCode::CrossbarBottom:
      picture = engine::Sprite::create(record.ground == GroundCode::CrossbarRight ? "Crossbar_1.png" : "Crossbar_2.png");
      if (picture) scene_.addChild(picture, 1, BoardTag::Crossbar + cell);
      break;
    case GroundCode::DropPoint:
      // The flag is set even when the picture is missing, so the drop point still counts.
      scene_.board.hasDropPoints = 1;
      if ((picture = engine::Sprite::create("DropPoint.png"))) {
        picture->setScale(0.5f);
        scene_.addChild(picture, 2, BoardTag::DropPoint + cell);
        // The marker sits 39 points above the cell's centre; returning here keeps the shared
        // positioning below from moving it back.
        picture->setPosition(record.x, record.y + 29 + 10);
        return;
      }
      break;
    default:
      break;
  }
  if (picture) picture->setPosition(record.x, record.y);
}

void BoardBuilder::addExtraMarks(int cell) {
  BoardCell& record = scene_.board.boardCells[cell];
  if (ElementCode::inRange(record.code, ElementCode::ColorMachineFirst, ElementCode::ColorMachineLast)) return;
  engine::Sprite* piece = record.sprite;
  // Extra 1 is a lock alone, while 8 to 10 are a lock together with the line marks 5 to 7. Taking
  // off 3 leaves the line part: 10 draws the lock, becomes 7, draws both lines and ends as 0.
  if (record.extra == 1 || (record.extra >= 8 && record.extra <= 10)) {
    if (piece) addCentredChild(piece, "Lock.png", PieceTag::Lock, 2);
    if (record.extra >= 8) record.extra -= 3;
  }
  // Without a piece the line value stays in extra, since it is set to 0 only after the marks are
  // drawn.
  if (record.code <= 0 || !piece || record.extra < 5 || record.extra > 7) return;
  if (record.extra == 5 || record.extra == 7) addLineMark(piece, false);
  if (record.extra == 6 || record.extra == 7) addLineMark(piece, true);
  record.extra = 0;
}

void BoardBuilder::addLineMark(engine::Sprite* piece, bool vertical) { piece_marks::addLineMark(piece, vertical); }
