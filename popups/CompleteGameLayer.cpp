#include "popups/CompleteGameLayer.h"

#include "app/GlobalData.h"
#include "app/LoadingTransformLayer.h"
#include "app/MusicPlayManager.h"
#include "engine/core/Director.h"
#include "play/BlastPlayingScene.h"

namespace {
constexpr float kReplaceFade = 0.3f;
}

void CompleteGameLayer::ReplayToolCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (engine::Scene* level = BlastPlayingScene::scene()) engine::Director::instance().replaceScene(level, kReplaceFade);
}

void CompleteGameLayer::ReturnToolCallBack(engine::Node*) { toLoadingScreen(WindowType::ToLevelMap); }

void CompleteGameLayer::NextSceneCallBack(engine::Node*) { toLoadingScreen(WindowType::ToLevelScene); }

void CompleteGameLayer::toLoadingScreen(int windowType) {
  if (leaving) return;
  leaving = true;
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  GlobalData::instance().setWindowType(windowType);
  if (engine::Scene* loading = LoadingTransformLayer::scene())
    engine::Director::instance().replaceScene(loading, kReplaceFade);
}
