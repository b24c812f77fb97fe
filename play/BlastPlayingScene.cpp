/*
 * Builds the level's scene and ends the layer's timers with it.
 */
#include "play/BlastPlayingScene.h"

namespace {
constexpr int kLevelLayerTag = 1;
}

engine::Scene* BlastPlayingScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  // If the layer fails, the caller gets an empty scene, not null.
  if (BlastPlayingScene* layer = create()) scene->addChild(layer, 0, kLevelLayerTag);
  return scene;
}

void BlastPlayingScene::onEnter() { engine::Layer::onEnter(); }

void BlastPlayingScene::onExit() { engine::Layer::onExit(); }

// Timers set by armOnce capture this, so none may outlive it.
BlastPlayingScene::~BlastPlayingScene() { unscheduleAllTimers(); }
