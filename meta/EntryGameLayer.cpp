#include "meta/EntryGameLayer.h"

engine::Scene* EntryGameLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (EntryGameLayer* layer = create()) scene->addChild(layer, -1, SceneTag);
  return scene;
}
