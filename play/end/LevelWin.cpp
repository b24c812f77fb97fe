// A won level: the banner, then the bonus time or the level's end with its
// stars and daily-quest counts.

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/EaseActions.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/end/LevelEnd.h"
#include "play/end/LevelQuest.h"

namespace {

constexpr float kBannerToEnd = 2.0f;
constexpr int kVideosStartedQuest = GlobalData::VideosStartedQuest;

}  // namespace

void BlastPlayingScene::LevelCompleteShow(float) {
  MusicPlayManager::instance().PlaySoundEffect("Music/TargetComplete.mp3");
  if (engine::Sprite* banner = engine::Sprite::create("levelComplete_Txt.png")) {
    banner->setPosition(240, 900);
    addChild(banner, 4);
    auto* drop = engine::EaseInOut::create(
        engine::Sequence::create(engine::MoveTo::create(0.3f, {240, 390}), engine::MoveTo::create(0.25f, {240, 410})),
        0.5f);
    banner->runAction(engine::Sequence::create(drop, engine::DelayTime::create(0.6f),
                                               engine::MoveTo::create(0.3f, {240, 910}), engine::RemoveSelf::create()));
  }
  level_end::clearBoosterHints(*this);
  // The winning move ends the turn before its praise, so its points reach the star bar here.
  aimStarBarAtScore();
  // The first level, and a level won on its last move, have no bonus time.
  if (level.levelIndex > 0 && level.movesLeft > 0)
    armOnce("BlastTimeStart", &BlastPlayingScene::BlastTimeStart, kBannerToEnd);
  else
    armOnce("LevelShowOver", &BlastPlayingScene::LevelShowOver, kBannerToEnd);
}

void BlastPlayingScene::LevelShowOver(float) {
  if (end.resultShown) return;
  GlobalData& data = GlobalData::instance();
  data.SetPlayChance(PlayChance::MarkWon);
  data.SetStarOfLevel(scoreBar.starCount);
  for (int id = LevelQuest::FirstCopied; id < GlobalData::DailyLevelQuestCount; ++id)
    if (id != kVideosStartedQuest) data.setDailyLevelQuest(id, end.levelQuestCounters[id]);
  TransToGameOver(0);
}
