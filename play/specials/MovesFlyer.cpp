// Moves bonuses fly to the moves counter: an energy drink's, a continue's and
// the opening gift's. The flyer's tag carries the moves it is worth.

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"

void BlastPlayingScene::CanFlyToMove(engine::Node* flyer, int, engine::Vec2 target) {
  if (!flyer) return;
  MusicPlayManager::instance().PlaySoundEffect("Music/KeyDrop.mp3");
  flyer->setLocalZOrder(2);
  auto* flight = engine::Spawn::create(engine::CardinalSplineTo::create(1.3f, {flyer->getPosition(), target}, 0.3f),
                                       engine::ScaleTo::create(1.3f, 1.2f));
  flyer->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::EaseOut::create(flight, 0.5f),
      engine::CallFuncN::create([this](engine::Node* arrived) { MoveUpdate(arrived); })));
}

void BlastPlayingScene::MoveUpdate(engine::Node* flyer) {
  if (!flyer) return;
  MusicPlayManager::instance().PlaySoundEffect("Music/GetReward.mp3");
  const int cell = BoardTag::cellOf(flyer->getTag(), BoardTag::MovesFlyer);
  const int moves = cell >= 0 && cell <= BoardTag::MovesFlyerMax ? cell : 0;
  level_effects::playOnce(*this, "Moves_Arrow", flyer->getPosition(), 2, 1);
  if (level.levelHud) level.levelHud->UpdateLimitMove(moves);
  level.movesLeft += moves;
  flyer->removeFromParent();

  // Moves arriving while the level is being lost for want of them may save it.
  if (moves > 0) reconsiderPendingLoss(2.0f);
  if (getChildByTag(BoardTag::MovesFlyer + 1) || getChildByTag(BoardTag::MovesFlyer + 3)) return;
  // After a win, or while a loss is shown, the finger stays off.
  if (end.levelOver != 0 || end.endHandled != 0) return;
  setTouchEnabled(true);
  schedule("Check_Fruit_Cut", [this](float dt) { Check_Fruit_Cut(dt); }, 0.02f);
}
