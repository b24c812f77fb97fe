// The pause button and the Back key.

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "meta/LevelChooseLayer.h"
#include "play/BlastPlayingScene.h"
#include "play/scene/LevelSceneTags.h"
#include "popups/PausePlayLayer.h"

namespace {
constexpr float kBackToMapFade = 0.2f;
}

void BlastPlayingScene::PlayPause(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  // One pause popup at a time: a second press, or Back, while it is up opens no other.
  for (engine::Node* child : getChildren())
    if (dynamic_cast<PausePlayLayer*>(child)) return;
  PausePlayLayer* pause = PausePlayLayer::create();
  if (!pause) return;
  pause->setPosition(0, 700);
  addChild(pause, 5, scene_tags::LevelPopup);
  pause->runAction(engine::MoveTo::create(0.3f, {0, 110}));
}

void BlastPlayingScene::onKeyReleased(int keyCode) {
  if (keyCode != engine::KeyCode::Back) return;
  engine::Director& director = engine::Director::instance();
  // The result popup sits on the running scene; the level's own popups are children of this layer.
  engine::Scene* running = director.getRunningScene();
  if (running && running->getChildByTag(scene_tags::LevelPopup)) {
    PlayPause(this);
    return;
  }
  // The level is abandoned: nothing of it is stored.
  if (engine::Scene* map = LevelChooseLayer::scene()) director.replaceScene(map, kBackToMapFade);
}
