#include "play/BlastPlayingScene.h"

#include "app/GlobalData.h"

namespace {
constexpr int kLevelLayerTag = 1;
}

engine::Scene* BlastPlayingScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (BlastPlayingScene* layer = create()) scene->addChild(layer, 0, kLevelLayerTag);
  return scene;
}

bool BlastPlayingScene::init() {
  if (!engine::Layer::init()) return false;
  // The per-level reset and the level record, board and targets inside it.
  GlobalData& player = GlobalData::instance();
  level.highestLevel = player.GetLevelOfCurrent();
  InitBlankData();
  level.levelIndex = player.GetCurrentLevel();
  readLevelRecord(playerLevelInputs(), playerLevelHandOver());
  return true;
}

void BlastPlayingScene::onEnter() { engine::Layer::onEnter(); }

void BlastPlayingScene::onExit() { engine::Layer::onExit(); }

BlastPlayingScene::~BlastPlayingScene() { unscheduleAllTimers(); }
