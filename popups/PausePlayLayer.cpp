#include "popups/PausePlayLayer.h"

#include "app/GlobalData.h"
#include "app/LoadingTransformLayer.h"
#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "play/BlastPlayingScene.h"

namespace {
constexpr float kReplaceFade = 0.3f;
}

void PausePlayLayer::NextSceneCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, {0, 700}),
                                     engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); })));
}

void PausePlayLayer::ReplayToolCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (engine::Scene* level = BlastPlayingScene::scene()) engine::Director::instance().replaceScene(level, kReplaceFade);
}

void PausePlayLayer::ReturnToolCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (leaving) return;
  leaving = true;
  MusicPlayManager::instance().StopCurrentBgMusic(true);
  GlobalData::instance().setWindowType(WindowType::ToLevelMap);
  if (engine::Scene* loading = LoadingTransformLayer::scene())
    engine::Director::instance().replaceScene(loading, kReplaceFade);
}

void PausePlayLayer::RemoveItself(engine::Node* node) {
  if (auto* level = dynamic_cast<BlastPlayingScene*>(getParent())) level->ContinuePlayGame();
  if (node) node->removeFromParent();
}
