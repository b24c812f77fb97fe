// A spark lands: the fruit it was sent to (or a neighbour, when that one has
// gone) becomes a line clearer or a colour ball; a spark that finds nothing
// to change flies on to another fruit.

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/PieceMarks.h"
#include "play/specials/SparkFlight.h"

namespace spark_flight {

// Each kind owns a block of 100 tags and the offset in the block is the cell: SparkToVertical + 37
// reads as Vertical, cell 37. Offsets 72 to 99 also pass, so the cell must be checked before it
// indexes the board.
Aim aimOf(int tag) {
  if (tag >= BoardTag::SparkToHorizontal && tag < BoardTag::SparkToHorizontal + 100)
    return {Kind::Horizontal, tag - BoardTag::SparkToHorizontal};
  if (tag >= BoardTag::SparkToVertical && tag < BoardTag::SparkToVertical + 100)
    return {Kind::Vertical, tag - BoardTag::SparkToVertical};
  if (tag >= BoardTag::SparkToColourBall && tag < BoardTag::SparkToColourBall + 100)
    return {Kind::ColourBall, tag - BoardTag::SparkToColourBall};
  // A tag outside the three blocks gives Kind::None, on which HightLightFlyDot returns and leaves
  // the node as it is.
  return {};
}

// The inverse of aimOf, which holds only while cell is 0 to 99; a larger one would run out of its
// kind's block.
int tagFor(Kind kind, int cell) {
  switch (kind) {
    case Kind::Horizontal: return BoardTag::SparkToHorizontal + cell;
    case Kind::Vertical: return BoardTag::SparkToVertical + cell;
    case Kind::ColourBall: return BoardTag::SparkToColourBall + cell;
    case Kind::None: break;
  }
  return -1;
}

// With no piece on the cell the spark keeps its old tag and gets no action, so a caller has to
// make sure of the piece first, as HightLightFlyDot does.
void flyTo(BlastPlayingScene& scene, engine::Node* spark, Kind kind, int cell) {
  engine::Node* piece = scene.getChildByTag(cell);
  if (!piece) return;
  // The tag is the only record of the aim: HightLightFlyDot reads kind and cell back from it when
  // the flight ends.
  spark->setTag(tagFor(kind, cell));
  MusicPlayManager::instance().PlaySoundEffect("Music/StripeFruitFlying.mp3");
  engine::Action* flight =
      engine::Sequence::create(engine::MoveTo::create(0.4f, piece->getPosition()),
                               engine::CallFuncN::create([&scene](engine::Node* node) { scene.HightLightFlyDot(node); }));
  flight->setTag(ActionTag::SparkFlight);
  spark->runAction(flight);
}

}  // namespace spark_flight

namespace {

using spark_flight::Kind;

bool onBoard(int cell) { return cell >= 0 && cell < BoardCellCount; }

// The piece the spark lands on: its own cell's, else the first neighbour that holds one.
engine::Sprite* landingPiece(BlastPlayingScene& scene, int cell) {
  // The scene's other children, such as notices and fire-flies, are found by tag too, so only
  // numbers 0 to 71 may be looked up as pieces.
  auto at = [&scene](int c) { return onBoard(c) ? scene.getChildByTag<engine::Sprite>(c) : nullptr; };
  if (engine::Sprite* piece = at(cell)) return piece;
  const int column = cell % BoardColumns;
  // The order decides which neighbour wins: for cell 20 it is 28, 21, 19, 12, then 13. A -1 stands
  // for a neighbour ruled out by the limits and is skipped by at().
  const int candidates[] = {cell <= 61 ? cell + 8 : -1, column < 7 && cell <= 70 ? cell + 1 : -1,
                            column > 0 ? cell - 1 : -1, cell >= 9 ? cell - 8 : -1, cell >= 9 ? cell - 7 : -1};
  for (int c : candidates)
    if (engine::Sprite* piece = at(c)) return piece;
  return nullptr;
}

// Only an idle, unchained fruit of a plain colour takes a spark.
bool takesSpark(BlastPlayingScene& scene, engine::Sprite* piece) {
  // A piece on a road step still bears the tag of the cell it left, so its tag can't yet say which
  // board record to change.
  if (!piece || piece->getActionByTag(ActionTag::RoadMove) || piece->getChildByTag(PieceTag::Highlight)) return false;
  const FruitData* data = scene.board.fruitMap.find(piece);
  if (!data) return false;
  // Codes above 40 go by their last digit, so 43 counts as colour 3, while 12 stays 12 and fails
  // the range test below.
  const int colour = data->code > 40 ? data->code % 10 : data->code;
  return colour >= ElementCode::FruitFirst && colour <= ElementCode::FruitLast;
}

void peelCovers(BlastPlayingScene& scene, engine::Sprite* piece) {
  if (engine::Node* lock = piece->getChildByTag(PieceTag::Lock)) {
    lock->removeFromParent();
    level_effects::burst(scene, "LockSpiece.plist", piece->getPosition(), 1);
  }
  if (engine::Node* shell = piece->getChildByTag(PieceTag::Shell)) {
    shell->removeFromParent();
    level_effects::burst(scene, "WaiPiece.plist", piece->getPosition(), 1);
  }
}

void flash(BlastPlayingScene& scene, engine::Vec2 at, float reach) {
  engine::Sprite* circle = level_effects::picture(scene, "Game_Circle.png", at, 2);
  if (!circle) return;
  circle->setOpacity(150);
  circle->setScale(0.2f);
  circle->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::FadeTo::create(0.4f, 200), engine::ScaleTo::create(0.4f, reach)),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.RemoveItself(node); })));
}

// Only a mark of the same direction stops this; a piece with the other line's mark gets the second
// one as well.
void makeLineClearer(BlastPlayingScene& scene, engine::Sprite* piece, int cell, bool vertical) {
  if (piece->getChildByTag(vertical ? PieceTag::VerticalLine : PieceTag::HorizontalLine)) return;
  piece->setLocalZOrder(0);
  piece_marks::addLineMark(piece, vertical, vertical ? 0.0f : -2.0f);
  // The glow goes by the full code, without the last-digit reduction of takesSpark, so a piece of
  // code 43 gets its line mark but no glow.
  const int code = scene.board.boardCells[cell].code;
  if (code >= ElementCode::FruitFirst && code <= ElementCode::FruitLast)
    piece_marks::addCentred(piece, piece_marks::glowPicture(code, piece->getChildByTag(PieceTag::BombNumber)),
                            PieceTag::Glow, 1);
}

// The ball takes the bomb's mark and countdown away with it, so no bomb is left
// behind in a piece that is no longer a bomb.
void makeColourBall(BlastPlayingScene& scene, engine::Sprite* piece, int cell) {
  piece->setSpriteFrame("QX_EmptyCube.png");
  piece->removeChildByTag(PieceTag::Shell);
  piece->removeChildByTag(PieceTag::Lock);
  piece->removeChildByTag(PieceTag::BombNumber);
  scene.bombs.bombCountdown[cell] = -1;
  if (engine::Armature* effect = engine::Armature::create("SpecialElement_Effect")) {
    const engine::Size size = piece->getContentSize();
    effect->setPosition(size.width / 2, size.height / 2);
    piece->addChild(effect, 2, PieceTag::Effect);
    effect->getAnimation()->playByIndex(0);
  }
  // The code is kept twice, by cell and by piece, and both must change together: takesSpark reads
  // the piece's entry, the walk in GetFlyDotNum the cell's.
  scene.board.boardCells[cell].code = ElementCode::ColorBall;
  if (FruitData* data = scene.board.fruitMap.find(piece)) data->code = ElementCode::ColorBall;
}

}  // namespace

// Runs at the end of each flight that flyTo starts, so a refused spark can come through here
// several times, keeping its kind, before it lands or is removed.
void BlastPlayingScene::HightLightFlyDot(engine::Node* spark) {
  if (!spark) return;
  const spark_flight::Aim aim = spark_flight::aimOf(spark->getTag());
  if (aim.kind == Kind::None) return;

  engine::Sprite* piece = landingPiece(*this, aim.cell);
  if (!takesSpark(*this, piece)) {
    // GetFlyDotNum answers 72 when it finds no fruit; onBoard turns that down and the spark is
    // removed.
    const int target = GetFlyDotNum();
    if (onBoard(target) && getChildByTag(target))
      spark_flight::flyTo(*this, spark, aim.kind, target);
    else
      spark->removeFromParent();
    return;
  }

  // The piece may be a neighbour of the aimed cell, so the board records are changed under its own
  // tag, not under aim.cell.
  const int cell = piece->getTag();
  MusicPlayManager::instance().PlaySoundEffect("Music/StripeFruitFlyingOver.mp3");
  peelCovers(*this, piece);
  const bool narrow = aim.kind != Kind::Horizontal && end.levelOver == 1;
  flash(*this, piece->getPosition(), narrow ? 2.0f : 4.0f);
  switch (aim.kind) {
    case Kind::Horizontal: makeLineClearer(*this, piece, cell, false); break;
    case Kind::Vertical: makeLineClearer(*this, piece, cell, true); break;
    case Kind::ColourBall: makeColourBall(*this, piece, cell); break;
    case Kind::None: break;
  }
  spark->removeFromParent();
}
