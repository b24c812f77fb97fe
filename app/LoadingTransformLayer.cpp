/*
 * Builds a passing screen and leaves it by timer: scene() wraps a layer whose init() places the
 * pictures and schedules TansToNextScene(), which swaps the scene. Each picture is optional, so
 * missing art leaves a gap while the timer still gets set.
 */
#include "app/LoadingTransformLayer.h"

#include "app/GlobalData.h"
#include "app/Text64.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "meta/LevelChooseLayer.h"
#include "play/BlastPlayingScene.h"

namespace {
constexpr const char* kDecoration = "Loading_Element_%d.png";
constexpr engine::Vec2 kDecorationAt{240, 530};
constexpr engine::Vec2 kCaptionAt{240, 270};
}  // namespace

engine::Scene* LoadingTransformLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (LoadingTransformLayer* layer = create()) scene->addChild(layer);
  return scene;
}

int LoadingTransformLayer::CountDecorations() {
  // Tests for a picture by creating its sprite. Numbers start at 1, hence count + 1; with pictures
  // 1, 2 and 4 present the result is 2, and picture 4 is never drawn.
  int count = 0;
  while (count < DecorationCount && engine::Sprite::create(format64(kDecoration, count + 1))) ++count;
  return count;
}

bool LoadingTransformLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::Size visible = engine::Director::instance().getVisibleSize();
  if (engine::Sprite* background = engine::Sprite::create("Loading_Bg.png")) {
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, 0);
  }
  // Without any decoration picture the screen shows none.
  if (int count = CountDecorations(); count > 0) {
    // The remainder is 0 to count - 1, so adding 1 gives a picture number; the count > 0 test
    // above also prevents a division by zero.
    int n = engine::rand() % count + 1;
    if (engine::Sprite* decoration = engine::Sprite::create(format64(kDecoration, n))) {
      decoration->setPosition(kDecorationAt);
      addChild(decoration, 1);
    }
  }
  // Registered at boot; without it the screen shows no caption.
  if (engine::Armature* caption = engine::Armature::create("LoadingTxtAnimation")) {
    caption->setPosition(kCaptionAt);
    addChild(caption, 1);
    caption->getAnimation()->playByIndex(0);
  }
  scheduleOnce("TansToNextScene", [this](float dt) { TansToNextScene(dt); }, LeaveDelay);
  return true;
}

void LoadingTransformLayer::TansToNextScene(float) {
  // Read after the delay, so a window type changed while this screen shows still decides the
  // destination.
  engine::Scene* next = GlobalData::instance().getWindowType() == WindowType::ToLevelMap ? LevelChooseLayer::scene()
                                                                                          : BlastPlayingScene::scene();
  engine::Director::instance().replaceScene(next, FadeSeconds);
}
