#include "play/BlastPlayingScene.h"

engine::Scene* BlastPlayingScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (BlastPlayingScene* layer = create()) scene->addChild(layer, 0, 1);
  return scene;
}
