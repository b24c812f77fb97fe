// Bear monsters: a chain beside a bear sends its cut pieces into it, each
// taking a hit point, and every blast on one of its cells takes one more.
// After an attacking move the bear may strike back: every third attack it
// shells fruits, on other even attacks it rages. At 0 it vanishes.

#include <cmath>
#include <string>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/GroundCode.h"
#include "play/board/MultiCellPiece.h"
#include "play/board/PieceMarks.h"

namespace {

constexpr float kSmallBearScale = 0.72f;
constexpr int kSpellShells = 5;
constexpr int kSpellPicks = 20;  // a board full of shells would otherwise be picked for ever
constexpr int kWeakBear = 12;    // at most this many hit points, a bear only casts
constexpr int kHurtBear = 16;    // below this, a blast shows the bear hurt

// The body hangs under the anchor piece, so a null anchor or one with no bear drawn on it gives
// null, and callers test the result instead of the cell's code.
engine::Armature* bodyOf(const engine::Node* anchor) {
  return anchor ? anchor->getChildByTag<engine::Armature>(PieceTag::BearBody) : nullptr;
}

// The label shares its tag with the body but sits one level lower, as the body's child. Whether it
// still exists also carries meaning: vanish removes it, and MonsterHurtUpdate reads its absence as
// a bear already leaving.
engine::Label* labelOf(const engine::Armature* body) {
  return body ? body->getChildByTag<engine::Label>(PieceTag::BearBody) : nullptr;
}

// Needs a body that isn't null, unlike bodyOf and labelOf; callers check first.
const std::string& movementOf(const engine::Armature* body) { return body->getAnimation()->getCurrentMovementName(); }

bool movementIsOneOf(const engine::Armature* body, std::initializer_list<std::string_view> names) {
  const std::string& now = movementOf(body);
  for (std::string_view name : names)
    if (now == name) return true;
  return false;
}

// The anchor code alone isn't enough, since boom boxes use multi-cell codes too; Louver ground is
// what marks a bear. The range test comes first so that a -1 from a lookup is simply no bear.
bool isBearAnchor(const BlastPlayingScene& scene, int cell) {
  if (cell < 0 || cell >= BoardCellCount) return false;
  const BoardCell& record = scene.board.boardCells[cell];
  return multi_cell::isAnchorCode(record.code) && record.ground == GroundCode::Louver;
}

bool isBig(const BlastPlayingScene& scene, int anchor) {
  return scene.board.boardCells[anchor].code == ElementCode::BigAnchor;
}

// Looks up with find so that asking never adds an entry. A missing entry reads as 0, which
// MonsterHurtUpdate treats as dead.
int hitPointsOf(const BlastPlayingScene& scene, int anchor) {
  auto found = scene.bears.bearHitPoints.find(anchor);
  return found == scene.bears.bearHitPoints.end() ? 0 : found->second;
}

void showHitPoints(const BlastPlayingScene& scene, const engine::Armature* body, int anchor) {
  if (engine::Label* label = labelOf(body)) label->setString(std::to_string(hitPointsOf(scene, anchor)));
}

void hitEffect(BlastPlayingScene& scene, engine::Vec2 at, bool small) {
  if (engine::Armature* flash = level_effects::playOnce(scene, "BearObstacleAnimation", at, 2, "shoujiguangxiao1"))
    if (small) flash->setScale(kSmallBearScale);
}

// The bear plays its vanishing and leaves the board after a while.
void vanish(BlastPlayingScene& scene, engine::Node* anchor, engine::Armature* body, float leavesAfter) {
  MusicPlayManager::instance().PlaySoundEffect("Music/Monster/Xiaoshi.mp3");
  if (engine::Label* label = labelOf(body)) label->removeFromParent();
  const bool right = anchor->getPositionX() >= scene.level.visibleSize.width / 2;
  body->getAnimation()->play(right ? "xiaoshi" : "xiaoshi_zuo");
  // The removal runs as an action of the anchor, so stopping the anchor's actions after this point
  // would leave the bear on the board.
  anchor->runAction(engine::Sequence::create(
      engine::DelayTime::create(leavesAfter),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.ColorObstaleRemoveItself(node); })));
}

bool isVanishing(const engine::Armature* body) { return movementIsOneOf(body, {"xiaoshi", "xiaoshi_zuo"}); }

// The reaction runs once the move's pieces have landed; one is queued at a time.
void queueReaction(BlastPlayingScene& scene, engine::Node* anchor, float after) {
  // The first request wins and later ones are dropped, whatever their delay. If a landing piece
  // empties both the hits in flight and the hit points, the 0.6 second request stands and the 2.5
  // second one is ignored.
  if (anchor->getActionByTag(ActionTag::BearReaction)) return;
  auto* reaction = engine::Sequence::create(
      engine::DelayTime::create(after),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.MonsterHurtUpdate(node); }));
  // Without this tag the check at the top would never find the queued reaction, and each request
  // would add another.
  reaction->setTag(ActionTag::BearReaction);
  anchor->runAction(reaction);
}

void castSpell(BlastPlayingScene& scene, engine::Armature* body, const char* movement) {
  MusicPlayManager::instance().PlaySoundEffect("Music/Monster/ShowPower.mp3");
  body->getAnimation()->play(movement);
  level_effects::shakeLayer(scene, 0.2f, 5, 0.35f);
  // The shells come later than the movement: MonsterShowPower is armed for 1.6 seconds after the
  // cast begins.
  scene.armOnce("MonsterShowPower", &BlastPlayingScene::MonsterShowPower, 1.6f);
}

}  // namespace

// Walks the chain in order up to its -1 end and returns the anchor cell of the bear it attacks, or
// -1 for none.
int BlastPlayingScene::CheckMonsterTarget() {
  for (int slot = 0; slot < BoardCellCount && chain.chainCells[slot] != -1; ++slot) {
    const int cell = chain.chainCells[slot];
    if (cell < 0 || cell >= BoardCellCount) continue;
    const engine::Node* piece = getChildByTag(cell);
    // A locked or shelled piece can't be the link to a bear, but the rest of the chain is still
    // searched.
    if (piece && (piece->getChildByTag(PieceTag::Lock) || piece->getChildByTag(PieceTag::Shell))) continue;
    // Above, left, right, below; -1 off the board.
    const int around[] = {multi_cell::cellAt(cell, 0, -1), multi_cell::cellAt(cell, -1, 0),
                          multi_cell::cellAt(cell, 1, 0), multi_cell::cellAt(cell, 0, 1)};
    for (int neighbour : around) {
      if (neighbour < 0) continue;
      const int code = board.boardCells[neighbour].code;
      if (code < ElementCode::SmallAnchor || code > 27) continue;
      // The first multi-cell neighbour decides: a bear is attacked, a boom box is not.
      const int anchor = multi_cell::anchorCellOf(board.boardCells, neighbour);
      // Ends the whole search, not just this cell: a chain that meets a boom box first gets -1
      // even if a later piece touches a bear.
      return isBearAnchor(*this, anchor) ? anchor : -1;
    }
  }
  return -1;
}

// Sends one cut piece towards bears.attackedBear. The flight ends in MonsterNumUpdate, which takes
// the hit point, so nothing is subtracted here.
void BlastPlayingScene::FruitFlyToMonsterHit(engine::Node* piece) {
  if (!piece) return;
  const int anchor = bears.attackedBear;
  // 0 stands for no attacked bear. The anchor is checked again for each piece, and a piece without
  // a valid one is dropped before it is counted as pending.
  if (anchor < 1 || anchor >= BoardCellCount || !multi_cell::isAnchorCode(board.boardCells[anchor].code)) {
    piece->removeFromParent();
    bears.attackedBear = 0;
    return;
  }
  // Counted as it leaves, so that the reaction waits for exactly the pieces in the air.
  ++bears.pendingBearHits;
  // Marks and lines belong to the piece's place on the board and would otherwise fly along with
  // it.
  for (int tag : {PieceTag::HorizontalLine, PieceTag::VerticalLine, PieceTag::SpecialMark, PieceTag::Highlight})
    piece->removeChildByTag(tag);
  piece->setScale(1);
  piece->setLocalZOrder(3);
  const engine::Vec2 from = piece->getPosition();
  const BoardCell& record = board.boardCells[anchor];
  const int cx = record.x;
  const int cy = record.y;
  // Both offsets lie between -4 and 4, so that pieces don't all land on one point.
  const int r1 = engine::rand() % 9 - 4;
  const int r2 = engine::rand() % 9 - 4;
  int tx = 0;
  int ty = 0;
  // A big bear is hit 50 points to the side of its anchor the piece comes from. With cx 300, a
  // piece at 320 gets tx 350 and, being left of that, the scattered point 22 above cy; a piece at
  // 400 also gets 350 but lands unscattered at 32 above.
  if (isBig(*this, anchor)) {
    tx = from.x > static_cast<float>(cx) ? cx + 50 : cx - 50;
    ty = cy + 32;
    if (from.x <= static_cast<float>(tx)) {
      tx += r1;
      ty = cy + 22 + r2;
    }
  } else if (from.x <= static_cast<float>(cx)) {
    tx = cx + r1;
    ty = cy - 20 + r2;
  } else {
    const int right = multi_cell::cellAt(anchor, 1, 0);
    // A piece from the right aims at the column beside the anchor, which the small bear also
    // covers; with no cell there, one cell width stands in.
    tx = (right >= 0 ? board.boardCells[right].x : cx + board.boardGeometry.cellWidth) - r1;
    ty = cy - 20 + r2;
  }
  const engine::Vec2 to(static_cast<float>(tx), static_cast<float>(ty));
  // The piece first backs off 30 points from its target and rises 40, which gives the curve room
  // to swing in.
  const engine::Vec2 control(to.x > from.x ? from.x - 30 : from.x + 30, from.y + 40);
  const float dx = static_cast<float>(static_cast<int>(from.x) - tx);
  const float dy = static_cast<float>(static_cast<int>(from.y) - ty);
  // 240 points a second over the straight distance: dx 120 and dy 160 make 200 points, about 0.83
  // seconds.
  const float seconds = std::sqrt(dx * dx + dy * dy) / 240;

  piece->stopAllActions();
  // The new tag takes the piece out of lookups by cell and carries the anchor to MonsterNumUpdate,
  // which subtracts IntoMonster to get it back.
  piece->setTag(BoardTag::IntoMonster + anchor);
  auto* flight = engine::Sequence::create(
      engine::MoveTo::create(0.2f, control),
      engine::EaseOut::create(engine::BezierTo::create(seconds, {control, {control.x, (control.y + to.y) / 2}, to}), 1),
      engine::CallFuncN::create([this](engine::Node* node) { MonsterNumUpdate(node); }));
  flight->setTag(ActionTag::TargetFlight);
  piece->runAction(flight);
}

void BlastPlayingScene::MonsterNumUpdate(engine::Node* piece) {
  if (!piece) return;
  if (piece->getTag() <= BoardTag::IntoMonster) {
    piece->removeFromParent();
    return;
  }
  level_effects::shakeLayer(*this, 0.15f, 3);
  const int anchorCell = piece->getTag() - BoardTag::IntoMonster;
  // Tested again on landing, because the bear may have left the board during the flight.
  engine::Node* anchor = isBearAnchor(*this, anchorCell) ? getChildByTag(anchorCell) : nullptr;
  if (!anchor) {
    piece->removeFromParent();
    return;
  }
  const bool big = isBig(*this, anchorCell);
  hitEffect(*this, piece->getPosition(), !big);
  engine::Armature* body = bodyOf(anchor);
  // Rage, spell, poke and vanishing play on undisturbed; the hit still counts below.
  if (body && !movementIsOneOf(body, {"fennu", "fajineng", "fajineng_meishang", "xiaoshi", "xiaoshi_zuo", "dianji"})) {
    MusicPlayManager::instance().PlaySoundEffect("Music/Monster/Hit.mp3");
    // A small bear's middle lies 32 points right of its anchor. With the anchor at 100 the middle
    // is 132, so a piece landing at 110 counts as coming from the left.
    const float middle = static_cast<float>(board.boardCells[anchorCell].x + (big ? 0 : 32));
    const bool fromLeft = middle > piece->getPositionX();
    if (movementIsOneOf(body, {"daiji", "zuoshouji", "youshouji"}))
      body->getAnimation()->playByIndex(fromLeft ? 3 : 4);
    else
      body->getAnimation()->play(fromLeft ? "zuoshouji_shoushang" : "youshouji_shoushang");
  }
  // A reference into the map, so the decrement is stored and showHitPoints reads the new value.
  int& hitPoints = bears.bearHitPoints[anchorCell];
  if (hitPoints >= 1) {
    --hitPoints;
    showHitPoints(*this, body, anchorCell);
  }
  // Only the last piece in the air queues the reaction: with three pending, the count goes 2, 1, 0
  // and the third landing asks for it.
  if (bears.pendingBearHits >= 1 && --bears.pendingBearHits == 0) queueReaction(*this, anchor, 0.6f);
  if (hitPoints == 0) queueReaction(*this, anchor, 2.5f);
  piece->removeFromParent();
}

// Decides one reaction in a fixed order: death, spell, rage. With 20 hit points, 3 attacks cast
// fajineng_meishang, 4 bring rage or a poke and 5 bring nothing; with 10 hit points, 3 attacks
// cast fajineng and 4 bring nothing.
void BlastPlayingScene::MonsterHurtUpdate(engine::Node* anchor) {
  if (!anchor) return;
  const int cell = anchor->getTag();
  engine::Armature* body = bodyOf(anchor);
  if (cell < 1 || cell >= BoardCellCount || !body) return;
  const int hitPoints = hitPointsOf(*this, cell);
  auto counted = bears.bearAttackCount.find(cell);
  const int attacks = counted == bears.bearAttackCount.end() ? 0 : counted->second;
  if (hitPoints <= 0) {
    // Without its label the bear is already on its way out.
    if (labelOf(body)) vanish(*this, anchor, body, 2.2f);
    return;
  }
  // Has no lower bound on attacks, so a weak bear with a count of 0 casts as well; the next line
  // asks for at least one.
  if (hitPoints <= kWeakBear && attacks % 3 == 0) return castSpell(*this, body, "fajineng");
  if (attacks >= 1 && attacks % 3 == 0) return castSpell(*this, body, "fajineng_meishang");
  if (hitPoints > kWeakBear && attacks % 2 == 0) {
    const bool poke = engine::rand() % 3 == 0;
    MusicPlayManager::instance().PlaySoundEffect(poke ? "Music/Monster/Dianji.mp3" : "Music/Monster/FenuNu.mp3");
    body->getAnimation()->play(poke ? "dianji" : "fennu");
  }
}

void BlastPlayingScene::MonsterShowPower(float) {
  int counted = 0;
  for (int pick = 0; pick < kSpellPicks && counted < kSpellShells; ++pick) {
    const int cell = GetFlyDotNum();
    engine::Node* piece = cell >= 0 && cell < BoardCellCount ? getChildByTag(cell) : nullptr;
    // An already shelled piece costs a pick but no shell, while a pick that finds no piece does
    // use up one of the five. Shelled, free, none, free, free, free ends after six picks with four
    // new shells.
    if (piece && piece->getChildByTag(PieceTag::Shell)) continue;  // picked again
    if (piece) piece_marks::addCentred(piece, "WaiPiece.png", PieceTag::Shell, 2);
    ++counted;
  }
}

// Accepts any cell the bear covers and charges the hit to its anchor, under which the hit points
// are kept.
void BlastPlayingScene::MonsterSpecialHit(int cell) {
  const int anchorCell = multi_cell::anchorCellOf(board.boardCells, cell);
  if (anchorCell < 0) return;
  engine::Node* anchor = getChildByTag(anchorCell);
  engine::Armature* body = bodyOf(anchor);
  // Boom boxes have no body; a bear already vanishing takes nothing more.
  if (!body || isVanishing(body)) return;
  int& hitPoints = bears.bearHitPoints[anchorCell];
  if (!movementIsOneOf(body, {"fajineng_meishang", "fajineng", "fennu"})) {
    // Judged before this hit is taken: at 16 the bear still plays the unhurt movement, though 15
    // are left afterwards.
    const bool hurt = hitPoints < kHurtBear;
    if (anchor->getPositionX() > level.visibleSize.width / 2)
      body->getAnimation()->play(hurt ? "zuoshouji_shoushang" : "zuoshouji");
    else
      body->getAnimation()->play(hurt ? "youshouji_shoushang" : "youshouji");
  }
  if (hitPoints >= 1) --hitPoints;
  hitEffect(*this, anchor->getPosition(), cell == anchorCell && !isBig(*this, anchorCell));
  // At 0 with pieces still in flight the bear waits. Their landing finds no hit points left and
  // queues the reaction that makes it vanish.
  if (hitPoints > 0 || bears.pendingBearHits > 0) {
    showHitPoints(*this, body, anchorCell);
    return;
  }
  // The last hit point, with no piece still on its way: the bear dies at once.
  anchor->stopAllActions();
  // Must follow the stop, which also cancels a queued reaction; the other way round, the stop
  // would cancel the removal vanish has just started.
  vanish(*this, anchor, body, 2.0f);
}
