// The level's result is stored and the result popup opens over the level, once.

#include "app/GlobalData.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "play/BlastPlayingScene.h"
#include "play/scene/LevelSceneTags.h"
#include "popups/CompleteGameLayer.h"

void BlastPlayingScene::TransToGameOver(float) {
  // The flag is set before anything can fail, so a repeated call neither stores the score twice
  // nor opens a second popup.
  if (end.resultShown) return;
  end.resultShown = true;
  GlobalData::instance().SetLevelScore(cut.totalScore);
  engine::Scene* running = engine::Director::instance().getRunningScene();
  CompleteGameLayer* result = running ? CompleteGameLayer::create() : nullptr;
  if (!result) return;
  // It starts 700 points up and slides to the origin in 0.3 seconds.
  result->setPosition(0, 700);
  result->runAction(engine::MoveTo::create(0.3f, {0, 0}));
  running->addChild(result, 2, scene_tags::LevelPopup);
}

void BlastPlayingScene::LevelCrossShow() {
  // Stars are stored first, so GlobalData holds them before the popup is created.
  GlobalData::instance().SetStarOfLevel(scoreBar.starCount);
  TransToGameOver(0);
}
