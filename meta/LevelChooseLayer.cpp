#include "meta/LevelChooseLayer.h"

engine::Scene* LevelChooseLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (LevelChooseLayer* layer = create()) scene->addChild(layer, 0);
  return scene;
}
